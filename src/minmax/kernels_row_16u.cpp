// The 16u row kernels by name: one instantiation of the templates in running.h each.
#include "minmax/kernels.h"
#include "minmax/running.h"

namespace ozk {

// Binds the row templates to single-channel uint16_t under plain names, so that a table can offer
// them by window width. Width 2 is built in two layers: a body function over n elements, and a
// kernel that receives this body as a template argument. The other fixed widths come from one
// template with the width as its last argument, and the general form has no width fixed at all.
// rectFilter picks one row kernel per call and hands it to the column kernel or to a fused pass.
void rowMax2BodyKernel_16u(const uint16_t* s, uint16_t* d, int32_t n) { rowPairBody<OpMax, uint16_t>(s, d, n); }
void rowMin2BodyKernel_16u(const uint16_t* s, uint16_t* d, int32_t n) { rowPairBody<OpMin, uint16_t>(s, d, n); }
// The body is passed by name as a template argument, so it must be declared above and must use the
// same operation; a minimum body here would compile and give mixed results.
void rowMax2Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowPairKernel<OpMax, uint16_t, rowMax2BodyKernel_16u>(s, d, l, w, a); }
void rowMin2Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowPairKernel<OpMin, uint16_t, rowMin2BodyKernel_16u>(s, d, l, w, a); }

// General form: the only template number is the channel count, so the window is known only from
// the run-time arguments. rectFilter turns to slot 0 for widths above 15, or when the row is
// shorter than twice the window.
void rowMaxKernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMax, uint16_t, 1>(s, d, l, w, a); }
void rowMinKernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMin, uint16_t, 1>(s, d, l, w, a); }
// The last two template arguments are channels and width, in that order: 1, 3 means one channel
// and a window of 3.
void rowMax3Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 3>(s, d, l, w, a); }
void rowMax4Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 4>(s, d, l, w, a); }
void rowMax5Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 5>(s, d, l, w, a); }
void rowMax6Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 6>(s, d, l, w, a); }
void rowMax7Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 7>(s, d, l, w, a); }
void rowMax9Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 9>(s, d, l, w, a); }
void rowMax11Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 11>(s, d, l, w, a); }
void rowMax13Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 13>(s, d, l, w, a); }
void rowMax15Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMax, uint16_t, 1, 15>(s, d, l, w, a); }
void rowMin3Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 3>(s, d, l, w, a); }
void rowMin4Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 4>(s, d, l, w, a); }
void rowMin5Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 5>(s, d, l, w, a); }
void rowMin6Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 6>(s, d, l, w, a); }
void rowMin7Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 7>(s, d, l, w, a); }
void rowMin9Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 9>(s, d, l, w, a); }
void rowMin11Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 11>(s, d, l, w, a); }
void rowMin13Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 13>(s, d, l, w, a); }
// 15 is the largest width with a slot of its own; width 16 already goes to slot 0 in the ordinary
// table.
void rowMin15Kernel_16u_C1(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) { rowFixedInt<OpMin, uint16_t, 1, 15>(s, d, l, w, a); }

}  // namespace ozk
