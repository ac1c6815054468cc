// The 32f column kernels by name: one instantiation of the templates in column.h each (one
// file per element type keeps the builds parallel).
#include "minmax/column.h"
#include "minmax/kernels.h"

namespace ozk {

// Binds the column templates to float in two families with the same signature: ordinary kernels,
// and kernels whose results are held to the finite range. The families differ only by a trailing
// true among the template arguments, so rectFilter can run either one by being given another
// column table. That table has to match the Finite argument of rectFilter itself, because the
// fused passes take the setting from there and the kernels take it from their own instantiation.
void colMaxKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colGeneric<OpMax, float>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// One instance covers all channel counts in use, as c comes in at run time; for 3 channels a row
// of 100 pixels holds 300 floats.
void colMax3Kernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMax, float, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax5Kernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMax, float, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMinKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colGeneric<OpMin, float>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin3Kernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMin, float, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin5Kernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMin, float, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// Copies without a finite hold, so it belongs with the ordinary kernels; the finite tables need
// colCopyFiniteKernel_32f in its place.
void colCopyKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colCopy<float>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}

// The same held to the finite range (ColumnFrame::finite): flat morphology's rectangle filters.
void colMaxFiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                            int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    // For the general form the finite switch is the third template argument, straight after the
    // element type.
    colGeneric<OpMax, float, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax3FiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                             int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    // In the pair form the height comes first and the switch is fourth. Writing true in third
    // place would still compile as a height of 1, because bool converts to int32_t in a template
    // argument list.
    colPair<OpMax, float, 3, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax5FiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                             int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMax, float, 5, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMinFiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                            int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    // The hold applies to minimum as well as maximum, since a window made up entirely of one
    // infinity has that infinity as its result under either operation.
    colGeneric<OpMin, float, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin3FiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                             int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMin, float, 3, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin5FiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                             int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMin, float, 5, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// A window one row high still has to hold its values to the finite range, so this is more than a
// plane copy. For the same reason rectFilter refuses its plane-copy shortcut when Finite is set,
// and a 1 x 1 window reaches the kernel in column slot 1.
void colCopyFiniteKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                             int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colCopy<float, true>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}

}  // namespace ozk
