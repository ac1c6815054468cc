// The 8u C3 row kernels by name: one instantiation of the templates in running.h each.
#include "minmax/kernels.h"
#include "minmax/running.h"

namespace ozk {

// Binds the row templates to three-channel uint8_t, with maximum and minimum in matching sets.
// Pixels are interleaved, so values of one channel lie 3 elements apart and a window of 5 pixels
// spans 15 bytes. The channel count and, except in the general form, the width are template
// constants; the kernel choice therefore has to agree with both the image format and the fitted
// window.
void rowMaxKernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMax, uint8_t, 3>(s, d, l, w, a); }
void rowMinKernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMin, uint8_t, 3>(s, d, l, w, a); }
// The third template argument is the channel count and the fourth the width, so 3, 2 is a window
// of 2 pixels over three channels. Swapping them would compile and filter a different format.
void rowMax2Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 2>(s, d, l, w, a); }
// Here the two threes are different things: three channels and a window three pixels wide.
void rowMax3Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 3>(s, d, l, w, a); }
void rowMax4Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 4>(s, d, l, w, a); }
void rowMax5Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 5>(s, d, l, w, a); }
void rowMax6Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 6>(s, d, l, w, a); }
void rowMax7Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 7>(s, d, l, w, a); }
void rowMax9Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 9>(s, d, l, w, a); }
void rowMax11Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 11>(s, d, l, w, a); }
void rowMax13Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 13>(s, d, l, w, a); }
// Fifteen pixels are 45 bytes at three channels. Width limits are counted in pixels, so the slot
// is the same as for one channel.
void rowMax15Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint8_t, 3, 15>(s, d, l, w, a); }
void rowMin2Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 2>(s, d, l, w, a); }
void rowMin3Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 3>(s, d, l, w, a); }
void rowMin4Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 4>(s, d, l, w, a); }
void rowMin5Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 5>(s, d, l, w, a); }
void rowMin6Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 6>(s, d, l, w, a); }
void rowMin7Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 7>(s, d, l, w, a); }
void rowMin9Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 9>(s, d, l, w, a); }
void rowMin11Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 11>(s, d, l, w, a); }
void rowMin13Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 13>(s, d, l, w, a); }
// The three-channel filters hand rectFilter no small-image row table, so widths above 15 go to the
// general kernel for small images too.
void rowMin15Kernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint8_t, 3, 15>(s, d, l, w, a); }

}  // namespace ozk
