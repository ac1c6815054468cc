// Column filter pipeline exports: argument checks, the 32f tap vectors, and dispatch to the
// column kernel of the kernel length (3, 5 or any other).
#include "filter_column/column_filter.h"
#include "frame/checks.h"
#include "frame/unaligned.h"
#include "frame/saturate.h"

namespace ozk {
namespace {

// The checks shared by every working export, in order; ozkResultNoError when they all pass.
template <class S, class D, class T>
OzkResult checkColumnArgs(const S* const* src, const D* dst, int32_t dstStep, OzkRoiSize roi, const T* taps,
                          int32_t kernelSize, const uint8_t* buffer, int32_t channels) {
    // Null arguments are refused first because the loop below reads through src. The work buffer
    // is left to the end, so a bad size or step is reported ahead of a missing buffer.
    if (anyNull(src, dst, taps)) return ozkResultNullPointer;
    // The ROI has to pass before its height is used to count row pointers.
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // An output row combines kernelSize source rows and the next output row starts one entry
    // further on, so the pointer table holds height + kernelSize - 1 rows. A height of 4 with 3
    // taps needs 6 entries. The sum is taken in 64 bits because a large height plus a large kernel
    // length could pass the 32-bit range.
    const int64_t entries = int64_t(roi.height) + kernelSize - 1;
    // The caller's table must really have that many entries, since they are read here before any
    // kernel runs. The first null row ends the check.
    for (int64_t i = 0; i < entries; ++i)
        if (src[i] == nullptr) return ozkResultNullPointer;
    // This comes after the row scan, so a null row is reported in preference to a bad kernel
    // length. A length of 0 with height 4 scans only 3 entries and is then refused here; a
    // strongly negative length makes the count negative and the scan is skipped.
    if (kernelSize < 1) return ozkResultBadSize;
    // The third argument is the size of one destination pixel in bytes. Three channels of int16_t
    // make 6, so a row 10 pixels wide needs a step of 60 bytes.
    if (stepTooSmall(dstStep, roi.width, channels * int32_t(sizeof(D)))) return ozkResultBadStep;
    // One-byte destinations skip this test, as any step is a whole number of their elements. For
    // wider types it is what makes the later division of the step by the element size exact.
    if constexpr (sizeof(D) > 1)
        if (stepsNotMultiple(int32_t(sizeof(D)), dstStep)) return ozkResultStepNotMultiple;
    // The buffer is required whatever the kernel length, even for the Low_16s kernels that do not
    // use it. Its size is not passed in, so the caller must allocate at least what the matching
    // size query returns.
    if (buffer == nullptr) return ozkResultNullPointer;
    return ozkResultNoError;
}

// Shared body of the integer exports. The three kernels arrive as callables: k3 and k5 have their
// length built in, while kn takes kernelSize as an extra argument before the divisor. S, D and T
// are deduced from the pointers, so one body serves the different source, destination and tap
// types.
template <class S, class D, class T, class K3, class K5, class KN>
OzkResult columnPipelineInt(const S* const* src, D* dst, int32_t dstStep, OzkRoiSize roi, const T* taps,
                            int32_t kernelSize, int32_t divisor, uint8_t* buffer, int32_t channels, K3 k3, K5 k5,
                            KN kn) {
    // A failed check is returned unchanged, before anything is written to dst or the buffer.
    const OzkResult r = checkColumnArgs(src, dst, dstStep, roi, taps, kernelSize, buffer, channels);
    if (r != ozkResultNoError) return r;
    // Tested after the shared checks, so a null pointer, bad size or bad step takes precedence
    // over a zero divisor.
    if (divisor == 0) return ozkResultBadArgument;
    // The kernels count elements, not pixels: a 10-pixel row of three channels is passed as 30
    // elements. Source rows are interleaved the same way, so vertical filtering never mixes
    // channels and one kernel serves both C1 and C3.
    const int32_t width = roi.width * channels;
    // The kernels advance dst in elements while the caller gives bytes: a step of 64 bytes becomes
    // 32 for int16_t and stays 64 for uint8_t.
    const int32_t step = dstStep / int32_t(sizeof(D));
    // Lengths 3 and 5 have their own kernels. Any other length, including 1, 2 and 4, goes to the
    // general one, and the kernel's result is returned as is.
    if (kernelSize == 3) return k3(src, dst, step, width, roi.height, taps, divisor, buffer);
    if (kernelSize == 5) return k5(src, dst, step, width, roi.height, taps, divisor, buffer);
    return kn(src, dst, step, width, roi.height, taps, kernelSize, divisor, buffer);
}

// The float path has no divisor. It uses the caller's buffer to hold the taps in expanded form and
// hands that copy, not the caller's taps, to the kernels.
OzkResult columnPipeline32f(const float* const* src, float* dst, int32_t dstStep, OzkRoiSize roi,
                            const float* taps, int32_t kernelSize, uint8_t* buffer, int32_t channels) {
    const OzkResult r = checkColumnArgs(src, dst, dstStep, roi, taps, kernelSize, buffer, channels);
    if (r != ozkResultNoError) return r;
    // Moves up to the next 32-byte boundary. An address 8 bytes past one skips 24; for an address
    // already aligned the mask turns 32 into 0, so nothing is skipped.
    float* tv = reinterpret_cast<float*>(buffer + ((32 - addressOf(buffer)) & 31));
    // Each tap is repeated eight times, so tap l fills a 32-byte group starting at tv[8 * l]. Five
    // taps take 160 bytes, and with at most 31 bytes of alignment skip they stay within the 32 * 5
    // + 32 = 192 bytes that bufferSize32f reports. A change to this layout must change that
    // formula too.
    for (int32_t l = 0; l < kernelSize; ++l)
        for (int i = 0; i < 8; ++i) tv[8 * l + i] = loadElement(taps + l);
    const int32_t width = roi.width * channels;
    // Exact, because checkColumnArgs has refused steps that are not a multiple of sizeof(float).
    const int32_t step = dstStep / 4;
    // The kernels take the expanded taps, so they must be given tv. The Gaussian filter calls the
    // same kernels with the taps of its record, which also take 32 bytes each.
    if (kernelSize == 3) return colFilter3Kernel_32f(src, dst, step, width, roi.height, tv);
    if (kernelSize == 5) return colFilter5Kernel_32f(src, dst, step, width, roi.height, tv);
    return colFilterKernel_32f(src, dst, step, width, roi.height, tv, kernelSize);
}

// The Low_16s length-3 and general kernels take no buffer.
OzkResult low3(const int16_t* const* s, int16_t* d, int32_t st, int32_t w, int32_t h, const int16_t* t,
               int32_t div, uint8_t*) {
    // Drops the last argument so that this kernel fits the k3 call in columnPipelineInt.
    return colFilter3Kernel_Low_16s(s, d, st, w, h, t, div);
}
// The same adapter for the kn call, with the kernel length passed through. The length-5 kernel
// does take the buffer and is handed to the pipeline directly.
OzkResult lowN(const int16_t* const* s, int16_t* d, int32_t st, int32_t w, int32_t h, const int16_t* t,
               int32_t k, int32_t div, uint8_t*) {
    return colFilterKernel_Low_16s(s, d, st, w, h, t, k, div);
}

// Size queries: computed in 64 bits; a size beyond the 32-bit result is refused.
template <class F>
OzkResult bufferSize(OzkRoiSize roi, int32_t kernelSize, int32_t* size, F formula) {
    // On any refusal *size is left untouched; it is written only after the result is known to fit.
    if (size == nullptr) return ozkResultNullPointer;
    // The height is validated but not passed to the formula, so the reported size depends on width
    // and kernel length alone.
    if (badRoi(roi.width, roi.height) || kernelSize < 1) return ozkResultBadSize;
    // Widening both operands before the call keeps the products in the formulas in 64 bits.
    const int64_t bytes = formula(int64_t(roi.width), int64_t(kernelSize));
    // For the 16s C3 formula, width 59652320 gives 2147483584 bytes and is accepted, while one
    // pixel more rounds up to 59652324 and is refused.
    if (!fitsInt32(bytes)) return ozkResultBadSize;
    *size = int32_t(bytes);
    return ozkResultNoError;
}


// The size grows with the width only; the kernel length is checked but does not enter. Width 10
// rounds up to 12 and gives 12 * 12 + 64 = 208 bytes.
OzkResult bufferSize16sC1(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t) { return 12 * roundUpTo(w, 4) + 64; });
}
// The width is rounded in pixels and then scaled for three channels, so width 10 gives 36 * 12 +
// 64 = 496 bytes.
OzkResult bufferSize16sC3(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t) { return 36 * roundUpTo(w, 4) + 64; });
}
// Unlike the 16s sizes, this one also grows by 32 bytes a tap. Width 10 with 5 taps gives 160 + 96
// + 64 = 320 bytes.
OzkResult bufferSize16uC1(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t kk) { return 32 * kk + 8 * roundUpTo(w, 4) + 64; });
}
// Here the rounding applies to elements, not pixels: width 10 is 30 elements, rounded to 32, so 5
// taps give 160 + 256 + 64 = 480 bytes.
OzkResult bufferSize16uC3(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t kk) { return 32 * kk + 8 * roundUpTo(3 * w, 4) + 64; });
}
// Room for the expanded taps plus the alignment skip of columnPipeline32f. The width plays no
// part, which is why C1 and C3 share this query.
OzkResult bufferSize32f(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t, int64_t kk) { return 32 * kk + 32; });
}
// Same shape as the 16s size but rounded to 8 pixels: width 10 counts as 16 and gives 12 * 16 + 64
// = 256 bytes.
OzkResult bufferSizeLowC1(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t) { return 12 * roundUpTo(w, 8) + 64; });
}
// Width 10 gives 36 * 16 + 64 = 640 bytes.
OzkResult bufferSizeLowC3(OzkRoiSize roi, int32_t k, int32_t* size) {
    return bufferSize(roi, k, size, [](int64_t w, int64_t) { return 36 * roundUpTo(w, 8) + 64; });
}

}  // namespace
}  // namespace ozk

using namespace ozk;

// The C1 and C3 exports of one integer type: taps of the source type, a divisor, the type's three
// kernels.
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s8s_C1R(const int16_t* const* pSrc, int8_t* pDst, int32_t dstStep,
                                                        OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                        int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 1,
                             colFilter3Kernel_16s8s, colFilter5Kernel_16s8s, colFilterKernel_16s8s);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s8s_C3R(const int16_t* const* pSrc, int8_t* pDst, int32_t dstStep,
                                                        OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                        int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    // Only the channel count differs from the C1 export; the kernels are the same because they
    // work on elements.
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 3,
                             colFilter3Kernel_16s8s, colFilter5Kernel_16s8s, colFilterKernel_16s8s);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s8u_C1R(const int16_t* const* pSrc, uint8_t* pDst, int32_t dstStep,
                                                        OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                        int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 1,
                             colFilter3Kernel_16s8u, colFilter5Kernel_16s8u, colFilterKernel_16s8u);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s8u_C3R(const int16_t* const* pSrc, uint8_t* pDst, int32_t dstStep,
                                                        OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                        int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 3,
                             colFilter3Kernel_16s8u, colFilter5Kernel_16s8u, colFilterKernel_16s8u);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s_C1R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                      int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 1,
                             colFilter3Kernel_16s, colFilter5Kernel_16s, colFilterKernel_16s);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16s_C3R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                      int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 3,
                             colFilter3Kernel_16s, colFilter5Kernel_16s, colFilterKernel_16s);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16u_C1R(const uint16_t* const* pSrc, uint16_t* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const uint16_t* pKernel,
                                                      int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    // Taps are unsigned here, like the source, so this type cannot express negative weights.
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 1,
                             colFilter3Kernel_16u, colFilter5Kernel_16u, colFilterKernel_16u);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_16u_C3R(const uint16_t* const* pSrc, uint16_t* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const uint16_t* pKernel,
                                                      int32_t kernelSize, int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 3,
                             colFilter3Kernel_16u, colFilter5Kernel_16u, colFilterKernel_16u);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_Low_16s_C1R(const int16_t* const* pSrc, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize dstRoiSize,
                                                          const int16_t* pKernel, int32_t kernelSize,
                                                          int32_t divisor, uint8_t* pBuffer) {
    // The length-3 and general kernels go in through their adapters.
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 1, low3,
                             colFilter5Kernel_Low_16s, lowN);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_Low_16s_C3R(const int16_t* const* pSrc, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize dstRoiSize,
                                                          const int16_t* pKernel, int32_t kernelSize,
                                                          int32_t divisor, uint8_t* pBuffer) {
    return columnPipelineInt(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, divisor, pBuffer, 3, low3,
                             colFilter5Kernel_Low_16s, lowN);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_32f_C1R(const float* const* pSrc, float* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const float* pKernel,
                                                      int32_t kernelSize, uint8_t* pBuffer) {
    // There is no divisor parameter, so any scaling has to be in the taps already.
    return columnPipeline32f(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, pBuffer, 1);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipeline_32f_C3R(const float* const* pSrc, float* pDst, int32_t dstStep,
                                                      OzkRoiSize dstRoiSize, const float* pKernel,
                                                      int32_t kernelSize, uint8_t* pBuffer) {
    return columnPipeline32f(pSrc, pDst, dstStep, dstRoiSize, pKernel, kernelSize, pBuffer, 3);
}

// Size queries: one body per shape.
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                     int32_t* pBufferSize) {
    // The 16s8s, 16s8u and 16s queries share one formula per channel count, so changing it affects
    // the three types together.
    return bufferSize16sC1(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                     int32_t* pBufferSize) {
    return bufferSize16sC3(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8u_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                     int32_t* pBufferSize) {
    return bufferSize16sC1(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8u_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                     int32_t* pBufferSize) {
    return bufferSize16sC3(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize16sC1(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize16sC3(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize16uC1(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_16u_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize16uC3(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize32f(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_32f_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                   int32_t* pBufferSize) {
    return bufferSize32f(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_Low_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                       int32_t* pBufferSize) {
    return bufferSizeLowC1(roiSize, kernelSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFilterColumnPipelineGetBufferSize_Low_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                       int32_t* pBufferSize) {
    return bufferSizeLowC3(roiSize, kernelSize, pBufferSize);
}
