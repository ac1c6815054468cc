// The 16s column kernels by name: one instantiation of the templates in column.h each (one
// file per element type keeps the builds parallel).
#include "minmax/column.h"
#include "minmax/kernels.h"

namespace ozk {

// Binds the column templates to int16_t under plain names, so that they can be reached through a
// table of function pointers. The general form takes its height from mh, the pair form has it
// fixed at 3 or 5, and the copy form needs no operation. The kernels run on what rectFilter
// prepares: a fitted window, a row kernel of the same type and the ring row pointers.
void colMaxKernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colGeneric<OpMax, int16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// rp is expected in the layout for height 3: entries 0 to 3 name four ring rows, 4 to 7 repeat
// them and 8 names a fifth.
void colMax3Kernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colPair<OpMax, int16_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax5Kernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colPair<OpMax, int16_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMinKernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colGeneric<OpMin, int16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin3Kernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colPair<OpMin, int16_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin5Kernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colPair<OpMin, int16_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// rectFilter leaves the ring pointers unfilled when it picks column slot 1, so a kernel placed in
// that slot must not depend on rp.
void colCopyKernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colCopy<int16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}

}  // namespace ozk
