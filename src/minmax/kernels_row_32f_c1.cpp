// The 32f C1 row kernels by name: one instantiation of the templates in running.h each.
#include "minmax/kernels.h"
#include "minmax/running.h"

namespace ozk {

// Binds the row templates to single-channel float, one general kernel per operation and a set of
// kernels with the width fixed at compile time. They share a signature, so rectFilter can index a
// table of them by the fitted window width and pass the chosen one on. The functions only forward,
// and an image row of at least twice the window is the condition under which a fixed width is
// chosen.
void rowMaxKernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMax, float, 1>(s, d, l, w, a); }
void rowMinKernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMin, float, 1>(s, d, l, w, a); }
// Width 2 comes from the same template as the other fixed widths here, with no separate body
// function. The template takes no element type, as it is written for float alone; its numbers are
// channels, then width.
void rowMax2Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 2>(s, d, l, w, a); }
void rowMax3Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 3>(s, d, l, w, a); }
void rowMax4Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 4>(s, d, l, w, a); }
void rowMax5Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 5>(s, d, l, w, a); }
void rowMax6Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 6>(s, d, l, w, a); }
void rowMax7Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 7>(s, d, l, w, a); }
void rowMax9Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 9>(s, d, l, w, a); }
void rowMax11Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 11>(s, d, l, w, a); }
void rowMax13Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 13>(s, d, l, w, a); }
// A width of 15 needs rows of at least 30 pixels before rectFilter selects slot 15; at 29 pixels
// it falls back to slot 0.
void rowMax15Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMax, 1, 15>(s, d, l, w, a); }
void rowMin2Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 2>(s, d, l, w, a); }
void rowMin3Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 3>(s, d, l, w, a); }
void rowMin4Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 4>(s, d, l, w, a); }
void rowMin5Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 5>(s, d, l, w, a); }
void rowMin6Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 6>(s, d, l, w, a); }
void rowMin7Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 7>(s, d, l, w, a); }
void rowMin9Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 9>(s, d, l, w, a); }
void rowMin11Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 11>(s, d, l, w, a); }
void rowMin13Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 13>(s, d, l, w, a); }
// These kernels carry no finite switch: the finite filters use the same row tables, and their hold
// is applied by the column kernels or the fused stores.
void rowMin15Kernel_32f_C1(const float* s, float* d, int32_t l, int32_t w, int32_t a) { rowFixed32f<OpMin, 1, 15>(s, d, l, w, a); }

}  // namespace ozk
