// One-dimensional Sobel kernels: the binomial row of order k - d - 1 convolved with d first
// differences, built in place from a single 1 at the last tap.
#include "frame/common.h"

namespace ozk {
namespace {

// T is int16_t (sums wrap modulo 2^16) or float; negation flips the sign bit, so a float zero tap
// of a negated kernel becomes -0.0.
template <class T>
OzkResult genSobelKernel(T* dst, int32_t k, int32_t d, int32_t sign) {
    if (dst == nullptr) return ozkResultNullPointer;
    if (k <= 0 || (k & 1) == 0) return ozkResultBadSize;
    if (d < 0 || d >= k) return ozkResultBadSize;

    for (int32_t m = 0; m < k - 1; ++m) dst[m] = T(0);
    dst[k - 1] = T(1);

    // Each pass walks upwards, so dst[m + 1] still holds its value from before the pass.
    const int32_t s = k - d - 1;
    for (int32_t i = 0; i < s; ++i)
        for (int32_t m = k - 2 - i; m <= k - 2; ++m) dst[m] = T(dst[m] + dst[m + 1]);
    for (int32_t i = 0; i < d; ++i)
        for (int32_t m = k - s - 2 - i; m <= k - 2; ++m) dst[m] = T(dst[m] - dst[m + 1]);

    if (sign < 0)
        for (int32_t m = 0; m < k; ++m) dst[m] = T(-dst[m]);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiGenSobelKernel_16s(int16_t* pDst, int32_t kernelSize, int32_t dx, int32_t sign) {
    return ozk::genSobelKernel(pDst, kernelSize, dx, sign);
}

OZK_EXPORT OzkResult ozkiGenSobelKernel_32f(float* pDst, int32_t kernelSize, int32_t dx, int32_t sign) {
    return ozk::genSobelKernel(pDst, kernelSize, dx, sign);
}
