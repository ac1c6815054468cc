// Wide 32f fixed row kernels by name (first differences and Scharr).
#include "filter_fixed/fixed_row_32f_wide.h"

namespace ozk {

// Gives a plain function name to each pairing of a difference or Scharr kernel with a border rule,
// in single precision. Every function is one call into the wide32f template, which forwards to
// wideRows with the 32f lane type, so neither arithmetic nor border handling lives here. The
// kernel type and the rule number are fixed at compile time, while border also travels on as a
// run-time argument. Rule numbers mean the same in all of them: 0 constant, 1 replicate, 2 wrap, 3
// reflect, 4 reflect edge. Nothing is kept between calls; results go out through rows.
void rowDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border) {
    // The literal 0 is the plane offset: the kernels in this group have one output plane, so
    // callers are not asked for an offset.
    fixed::wide32f<fixed::Diff3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// value is forwarded although the rule is not the constant one. Keeping one signature across the
// border rules lets a single function pointer type hold any of these functions.
void rowDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Diff3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                            float value, int32_t border) {
    fixed::wide32f<fixed::Diff3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border) {
    fixed::wide32f<fixed::Diff3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowScharr3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Scharr3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowScharr3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Scharr3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowScharr3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border) {
    fixed::wide32f<fixed::Scharr3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowScharr3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Scharr3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// NegDiff3 is a kernel type of its own, so what sets it apart from Diff3 is settled when the
// template is instantiated and needs no run-time argument.
void rowNegDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The five-tap kernel has one more border rule than the three-tap ones above: 0 to 4 instead of 0
// to 3.
void rowNegDiff5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff5, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff5, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff5, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowNegDiff5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::NegDiff5, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// With two neighbours per side, the two ways of mirroring differ: left of a b c, repeating the
// edge gives b a, while mirroring around it gives c b. With one neighbour, repeating the edge
// gives just a, the same as replicating.
void rowNegDiff5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border) {
    // The rule number has to be kept in step with the function name by hand; a wrong digit still
    // compiles and gives a different border.
    fixed::wide32f<fixed::NegDiff5, 4>(src, rows, n, rowCount, gapBytes, 0, value, border);
}

}  // namespace ozk
