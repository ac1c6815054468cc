// Wide 32f fixed row kernels by name (second differences, smoothing, box and Laplacian).
#include "filter_fixed/fixed_row_32f_wide.h"

namespace ozk {

// Names the single-precision second-difference, smoothing, box and Laplacian row kernels, one
// function per kernel and border rule. Each function picks a wide32f instance by kernel type and
// rule number and hands its arguments on unchanged, so the row walk, the vector work and the
// borders are shared by them all. Two signatures occur: the one-plane kernels fix the plane offset
// at 0, and the Laplacian takes it from the caller. There is no state and no required order of
// calls; the float results are written through the row pointers in rows.
void rowSecondDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border) {
    // The rule is given twice: as the template argument 0, which selects the instance, and as
    // border, which is handed on as it came. A caller should keep the two consistent, since
    // nothing here compares them.
    fixed::wide32f<fixed::SecondDiff3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSecondDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                       int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The functions return nothing, unlike the 8u to 16s ones, which return a status of 0. The two
// families therefore need different function pointer types even before their element types are
// considered.
void rowSecondDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSecondDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The tap count is part of the kernel type, so it does not appear among the arguments. Calling a
// five-tap function where a three-tap one is meant compiles and runs, but each result then depends
// on two neighbours per side instead of one.
void rowSecondDiff5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff5, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSecondDiff5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                       int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff5, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSecondDiff5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff5, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSecondDiff5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff5, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// Rule 4 is instantiated for the five-tap kernels alone in this group. A new five-tap kernel needs
// five functions to match its neighbours, a new three-tap or Laplacian one needs four.
void rowSecondDiff5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                         int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::SecondDiff5, 4>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The smoothing functions share their signature with the second differences, so they are
// interchangeable behind one pointer type and the compiler will not notice when one stands in for
// the other.
void rowSmooth3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border) {
    fixed::wide32f<fixed::Smooth3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// Each pairing of kernel and rule is a separate template instance with its own machine code. That
// is the price of settling the border rule at compile time rather than testing it while the rows
// are processed.
void rowSmooth5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth5, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth5, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border) {
    fixed::wide32f<fixed::Smooth5, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowSmooth5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth5, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The rule number 4 is the sole difference from the reflect function above. It matters because the
// outer tap reaches a second element beyond the end of the row, where the two mirror rules
// disagree.
void rowSmooth5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Smooth5, 4>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// rows holds one output pointer per row, so the output rows need not be evenly spaced in memory,
// whereas the source rows are described by a single gap and must be.
void rowBox3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border) {
    fixed::wide32f<fixed::Box3, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border) {
    fixed::wide32f<fixed::Box3, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                           float value, int32_t border) {
    fixed::wide32f<fixed::Box3, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border) {
    fixed::wide32f<fixed::Box3, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// gapBytes is counted in bytes although src points to float, so a gap of 16 floats is passed as
// 64.
void rowBox5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border) {
    fixed::wide32f<fixed::Box5, 0>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border) {
    fixed::wide32f<fixed::Box5, 1>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                           float value, int32_t border) {
    fixed::wide32f<fixed::Box5, 2>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border) {
    fixed::wide32f<fixed::Box5, 3>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
void rowBox5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Box5, 4>(src, rows, n, rowCount, gapBytes, 0, value, border);
}
// The Laplacian produces a second output plane beside its row sum, and planeOffsetBytes says how
// far that plane lies from the first. It is a byte count: a plane that starts 32 floats further on
// is given as 128.
void rowLaplace3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Laplace3, 0>(src, rows, n, rowCount, gapBytes, planeOffsetBytes, value, border);
}
// planeOffsetBytes comes before value. The types int32_t and float convert to each other
// implicitly, so swapping the two arguments still compiles and would send the border value in as
// an offset.
void rowLaplace3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Laplace3, 1>(src, rows, n, rowCount, gapBytes, planeOffsetBytes, value, border);
}
void rowLaplace3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               int32_t planeOffsetBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Laplace3, 2>(src, rows, n, rowCount, gapBytes, planeOffsetBytes, value, border);
}
// The offset is one number for the whole call, so the second plane must lie at the same distance
// from the first in every output row.
void rowLaplace3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border) {
    fixed::wide32f<fixed::Laplace3, 3>(src, rows, n, rowCount, gapBytes, planeOffsetBytes, value, border);
}

}  // namespace ozk
