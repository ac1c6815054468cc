// The 16u column kernels by name: one instantiation of the templates in column.h each (one
// file per element type keeps the builds parallel).
#include "minmax/column.h"
#include "minmax/kernels.h"

namespace ozk {

// Binds the column templates to uint16_t, with the operation and, for the pair form, the height
// settled at compile time. The functions only forward, so the planes, the row kernel rk and the
// ring rows behind rp must all be of the same element type, which the signature enforces. Their
// caller is expected to have checked the arguments and fitted the window already.
void colMaxKernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                      uint16_t** rp) {
    colGeneric<OpMax, uint16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// Picking a fixed height needs an image of at least twice that height in rectFilter: with 5 rows a
// window 3 high still goes to the general slot 0.
void colMax3Kernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                       uint16_t** rp) {
    colPair<OpMax, uint16_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax5Kernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                       uint16_t** rp) {
    colPair<OpMax, uint16_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMinKernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                      uint16_t** rp) {
    colGeneric<OpMin, uint16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin3Kernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                       uint16_t** rp) {
    colPair<OpMin, uint16_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// The ring rows behind rp are 64-byte multiples for 16-bit data, so 100 pixels take 256 bytes, not
// 200.
void colMin5Kernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                       uint16_t** rp) {
    colPair<OpMin, uint16_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}

}  // namespace ozk
