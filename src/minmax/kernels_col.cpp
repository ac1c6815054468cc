// The column kernels by name: one instantiation of the templates in column.h each.
#include "minmax/column.h"
#include "minmax/kernels.h"

namespace ozk {

// Gives the column templates of column.h plain function names per element type, so that the
// maximum, minimum and copy kernels of a type share one signature and can be called through a
// table of pointers. The bodies forward their arguments unchanged; the operation, the element type
// and, for the pair form, the window height are fixed in the template arguments. A kernel gets the
// two planes with their steps, the size and channel count, the fitted window and anchor, a row
// kernel rk and the ring row pointers rp. No state is kept here: the memory behind rp belongs to
// the caller.
void colMaxKernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                     int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colGeneric<OpMax, uint8_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// The height is a compile-time 3, while mh is still passed to keep the common signature.
// rectFilter picks column slot 3 only when mh is 3 and the image has at least 6 rows.
void colMax3Kernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colPair<OpMax, uint8_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// Height 5 goes with its own layout of rp: rectFilter sets up 6 ring rows, repeats them in entries
// 6 to 11 and puts one further row in entry 12.
void colMax5Kernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colPair<OpMax, uint8_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// There is no height among the template arguments, so mh alone carries it. When rectFilter picks
// the general slot 0 it fills 2 x mh ring rows.
void colMinKernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                     int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colGeneric<OpMin, uint8_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// Shares colPair with the maximum and differs only in the operation, so a change to that template
// reaches both filters.
void colMin3Kernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colPair<OpMin, uint8_t, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMin5Kernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colPair<OpMin, uint8_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// ss and ds stay in bytes although s and d point to float: rectFilter checks the steps against
// width times pixel bytes and passes them on as they are.
void colMaxKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colGeneric<OpMax, float>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colMax3Kernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colPair<OpMax, float, 3>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// c is a run-time value, so one function can serve 1, 3 and 4 channels. rk has its channel count
// fixed in its template arguments and must be one built for the same c.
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
// Signed order matters here: the bit pattern 0xFFFF is -1 as int16_t but 65535 as uint16_t, so its
// maximum with 1 is 1 here and 65535 in the 16u kernels.
void colMaxKernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colGeneric<OpMax, int16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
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
// w counts pixels, not bytes: 100 pixels of 16u fill 200 bytes of a row, and the step may be
// larger.
void colMaxKernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                      uint16_t** rp) {
    colGeneric<OpMax, uint16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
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
void colMin5Kernel_16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk,
                       uint16_t** rp) {
    colPair<OpMin, uint16_t, 5>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// No operation is named, because a window one row high has nothing to compare between rows; the
// same copy kernel therefore fits maximum and minimum alike.
void colCopyKernel_8u(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                      int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint8_t> rk, uint8_t** rp) {
    colCopy<uint8_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// The row kernel is still passed, since a window one row high can be several pixels wide: a 7 x 1
// window on a large image gives row slot 7 with column slot 1.
void colCopyKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<float> rk, float** rp) {
    colCopy<float>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
void colCopyKernel_16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<int16_t> rk, int16_t** rp) {
    colCopy<int16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}

}  // namespace ozk
