// Masked means of one-channel images and of one channel of three-channel images.
#include "statistics/mean.h"

#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

// Byte masks of channel 0 in the three 16-byte thirds of 16 three-channel 8-bit pixels.
#define OZK_GATHER8_MASKS                                                    \
    0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF,        \
    0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0,           \
    0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0
// Element masks of channel 0 in the three thirds of 8 three-channel 16-bit pixels, then the
// shuffle of elements 0, 3, 6, 1, 4, 7, 2, 5 into pixel order.
#define OZK_GATHER16_ROWS                                                    \
    0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,        \
    0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF,        \
    0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0,              \
    0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15, 4, 5, 10, 11

// Rows are picked by number in gather8 and gather16, so their order is fixed. The three masks of a
// set keep different byte positions, which lets the masked thirds be or-ed without loss. Pixel 6
// of an 8-bit block, for example, sits at byte 18, which is position 2 of the second third, and
// entry 6 of row 3 is therefore 2.
alignas(16) const uint8_t meanGatherTable[176] = {
    OZK_GATHER8_MASKS,
    // 3: into pixel order
    0, 3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13,
    // 4: the first eight in pixel order, the rest zeroed
    0, 3, 6, 9, 12, 15, 2, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    // 5: sign bits
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    // 6: zero
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 7-10
    OZK_GATHER16_ROWS,
};

// Read by the unordered gathers, which skip the shuffle because a plain sum does not depend on
// pixel order. The 16-bit masks start at row 5 here but at row 7 in meanGatherTable, so gather16
// has to choose its first row along with the table.
alignas(16) const uint8_t meanStdDevGatherTable[144] = {
    OZK_GATHER8_MASKS,
    // 3: four floats 32768.0
    0, 0, 0, 0x47, 0, 0, 0, 0x47, 0, 0, 0, 0x47, 0, 0, 0, 0x47,
    // 4: zero
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 5-8
    OZK_GATHER16_ROWS,
};

#undef OZK_GATHER8_MASKS
#undef OZK_GATHER16_ROWS

namespace {

// Pixel counts from which the 8-bit means sum in 64 bits instead of their kernels' 32 bits.
constexpr int64_t kMean8uLimit = 0x800000;
// Both limits keep a sum inside int32_t even if every pixel is selected at the extreme value:
// 8388607 * 255 = 2139094785 for 8u and 16777215 * -128 = -2147483520 for 8s, against a bound of
// 2^31.
constexpr int64_t kMean8sLimit = 0x1000000;

// Adds up in Total and converts to Sum once at the end, so a 32-bit Sum is correct only if the
// caller has bounded the pixel count. For Ch == 3, src must already point at the wanted channel,
// since elements 0, 3, 6, ... are read from it.
template <class T, int Ch, class Sum, class Total = int64_t>
void maskedSums(const T* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, int32_t width,
                int32_t height, Sum* pSum, int64_t* pCount) {
    const auto t = stat::roiSums<T, Ch, true, false, Total>(src, srcStep, mask, maskStep, width, height);
    *pSum = Sum(t.s);
    *pCount = t.n;
}

// A mask that selects nothing gives a mean of 0.0 instead of the NaN of 0 / 0.
OZK_INLINE double meanOf(double sum, int64_t count) { return count == 0 ? 0.0 : sum / double(count); }

// The 8-bit exports: the 32-bit kernel below the pixel-count limit, 64-bit sums from it on.
template <class T, int Ch, class KernelSum, int64_t kLimit, class Kernel>
double mean8(const T* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, int32_t width,
             int32_t height, int32_t coi, Kernel kernel) {
    // coi counts from 1, so coi 3 starts at element 2. One-channel data ignores it.
    const T* p = src + (Ch == 3 ? coi - 1 : 0);
    int64_t count = 0;
    // The product is formed in 64 bits because a 65536 x 65536 ROI would overflow int32_t. The
    // test uses the ROI area, not the number of selected pixels, which is not known yet and can
    // only be smaller.
    if (int64_t(width) * height < kLimit) {
        // KernelSum must match the type the kernel's sum pointer expects: int64_t for
        // three-channel 8u, int32_t for the other 8-bit kernels.
        KernelSum sum = 0;
        if constexpr (Ch == 1)
            kernel(p, srcStep, mask, maskStep, width, height, &sum, &count);
        else
            kernel(p, srcStep, mask, maskStep, 3 * width, height, coi - 1, &sum, &count);
        return meanOf(double(sum), count);
    }
    int64_t sum = 0;
    // Same summing code as the kernels use, but without narrowing to 32 bits, so crossing the
    // limit does not change how the mean is formed.
    maskedSums<T, Ch>(p, srcStep, mask, maskStep, width, height, &sum, &count);
    return meanOf(double(sum), count);
}

// Channel coi - 1 of a three-channel float image, each selected value widened to double and
// added in raster order.
double mean32fC3(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, int32_t width,
                 int32_t height, int32_t coi) {
    // A single double accumulator makes the result depend on the order of additions; splitting the
    // loop into lanes or threads could change the last bits.
    double sum = 0.0;
    int64_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        // The row offset is in bytes and is applied before the channel offset, which is in floats.
        // Widening y first keeps y * srcStep from overflowing 32 bits on large images.
        const float* s = byteOffset(src, std::ptrdiff_t(y) * srcStep) + (coi - 1);
        const uint8_t* m = mask + std::ptrdiff_t(y) * maskStep;
        // Any nonzero mask byte selects its pixel with full weight; 1 and 255 act alike.
        for (int32_t x = 0; x < width; ++x)
            if (m[x] != 0) {
                sum += double(loadElement(s + std::ptrdiff_t(x) * 3));
                ++count;
            }
    }
    return meanOf(sum, count);
}

}  // namespace

// The sum fits for any mask below kMean8uLimit pixels; mean8 tests this before calling.
void meanKernel_8u_C1M(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                       int32_t width, int32_t height, int32_t* pSum, int64_t* pCount) {
    maskedSums<uint8_t, 1>(pSrc, srcStep, pMask, maskStep, width, height, pSum, pCount);
}
// rowSums adds signed bytes with 128 added to each and takes 128 * count off afterwards: -3 enters
// as 125 and comes back as 125 - 128. The 32-bit result relies on the kMean8sLimit test in mean8.
void meanKernel_8s_C1M(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                       int32_t width, int32_t height, int32_t* pSum, int64_t* pCount) {
    maskedSums<int8_t, 1>(pSrc, srcStep, pMask, maskStep, width, height, pSum, pCount);
}
// Takes the bytes between the end of one row and the start of the next instead of steps, and
// height before width. With 100 pixels and a step of 256 the source skip is 56, and 56 + 2 * 100
// restores the step.
void meanKernel_16u_C1M(const uint16_t* pSrc, const uint8_t* pMask, double* pSum, int64_t* pCount,
                        int32_t srcSkip, int32_t maskSkip, int32_t height, int32_t width) {
    maskedSums<uint16_t, 1, double, double>(pSrc, srcSkip + 2 * width, pMask, maskSkip + width, width, height,
                                            pSum, pCount);
}
// The unnamed channel index is ignored: pSrc must already be advanced to the channel, or channel 0
// is summed.
void meanKernel_8u_C3CM(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t rowBytes, int32_t height, int32_t, int64_t* pSum, int64_t* pCount) {
    maskedSums<uint8_t, 3>(pSrc, srcStep, pMask, maskStep, rowBytes / 3, height, pSum, pCount);
}
void meanKernel_8s_C3CM(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t rowBytes, int32_t height, int32_t, int32_t* pSum, int64_t* pCount) {
    maskedSums<int8_t, 3>(pSrc, srcStep, pMask, maskStep, rowBytes / 3, height, pSum, pCount);
}
// Unlike the 8-bit three-channel kernels, this one takes the width in pixels, not 3 * width.
void meanKernel_16u_C3CM(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                         int32_t width, int32_t height, int32_t, double* pSum, int64_t* pCount) {
    maskedSums<uint16_t, 3, double, double>(pSrc, srcStep, pMask, maskStep, width, height, pSum, pCount);
}

// Four single-precision partial sums carried through the whole ROI: in each group of eight
// pixels, sum k takes pixel k and then pixel k + 4; the pixels after the last group of a row go
// to sum 0 one by one. The four meet in double precision at the end.
void meanKernel_32f_C1M(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t width, int32_t height, double* pSum, int64_t* pCount) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones8 = _mm_set1_epi8(1);
    const int32_t groups = width / 8;
    // Not reset between rows, so rounding carries across the ROI and the result can depend on its
    // shape as well as its values.
    __m128 s = _mm_setzero_ps();
    int64_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        const float* p = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        const uint8_t* m = pMask + std::ptrdiff_t(y) * maskStep;
        __m128i c64 = zero;
        for (int32_t g = 0; g < groups; ++g) {
            // Eight mask bytes become 0xFF where unselected. The upper half of the load must be
            // zero, or the count below would include bytes that belong to no pixel in this group.
            const __m128i z8 = _mm_cmpeq_epi8(simd::loadLow64(m + 8 * g), zero);
            // Sign extension turns 0xFF into a full 32-bit mask, and the and-not replaces
            // unselected values with +0.0, so even a NaN there cannot reach the sum.
            const __m128 lo = _mm_andnot_ps(_mm_castsi128_ps(simd::widen8s32(z8)), simd::loadu4f(p + 8 * g));
            const __m128 hi = _mm_andnot_ps(_mm_castsi128_ps(simd::widen8s32(_mm_srli_si128(z8, 4))),
                                            simd::loadu4f(p + 8 * g + 4));
            // lo is added before hi; adding lo + hi first would round differently.
            s = _mm_add_ps(_mm_add_ps(s, lo), hi);
            // Each selected byte becomes 1, and the sum of absolute differences against zero adds
            // them up, giving 0 to 8 per group.
            c64 = _mm_add_epi64(c64, _mm_sad_epu8(_mm_andnot_si128(z8, ones8), zero));
        }
        count += int64_t(stat::lanes64(c64));
        // The rest of the row is read one pixel at a time, so nothing past width is touched. A
        // width of 19 has two groups and leaves pixels 16 to 18.
        if (groups * 8 < width) {
            float s0 = _mm_cvtss_f32(s);
            for (int32_t x = groups * 8; x < width; ++x) {
                const bool sel = m[x] != 0;
                s0 += sel ? loadElement(p + x) : 0.0f;
                count += sel;
            }
            // Puts the updated sum 0 back and leaves sums 1 to 3 as they were.
            s = _mm_move_ss(s, _mm_set_ss(s0));
        }
    }
    alignas(16) float l[4];
    simd::store4f(l, s);
    *pSum = (double(l[0]) + double(l[2])) + (double(l[1]) + double(l[3]));
    *pCount = count;
}

}  // namespace ozk

using namespace ozk;

namespace {

// Pointers are tested before sizes and steps, so a null pointer decides the result when several
// arguments are bad.
template <class T, int Ch>
OZK_INLINE OzkResult checkMean(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                               OzkRoiSize roi, int32_t coi, const double* pMean) {
    if (anyNull(pSrc, pMask, pMean)) return ozkResultNullPointer;
    return checkStatArgs<T, Ch, true>(srcStep, maskStep, roi.width, roi.height, coi);
}

}  // namespace

OZK_EXPORT OzkResult ozkiMean_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                      int32_t maskStep, OzkRoiSize roiSize, double* pMean) {
    // Any nonzero result code returns here, before *pMean is written, so a failed call leaves the
    // output alone.
    if (OzkResult r = checkMean<uint8_t, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean)) return r;
    *pMean = mean8<uint8_t, 1, int32_t, kMean8uLimit>(pSrc, srcStep, pMask, maskStep, roiSize.width,
                                                       roiSize.height, 1, meanKernel_8u_C1M);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                      int32_t maskStep, OzkRoiSize roiSize, double* pMean) {
    if (OzkResult r = checkMean<int8_t, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean)) return r;
    *pMean = mean8<int8_t, 1, int32_t, kMean8sLimit>(pSrc, srcStep, pMask, maskStep, roiSize.width,
                                                      roiSize.height, 1, meanKernel_8s_C1M);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                       int32_t maskStep, OzkRoiSize roiSize, double* pMean) {
    if (OzkResult r = checkMean<uint16_t, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean)) return r;
    double sum = 0.0;
    int64_t count = 0;
    // Turns the steps into the skips this kernel expects; it adds the same row lengths back.
    meanKernel_16u_C1M(pSrc, pMask, &sum, &count, srcStep - 2 * roiSize.width, maskStep - roiSize.width,
                       roiSize.height, roiSize.width);
    *pMean = meanOf(sum, count);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                       int32_t maskStep, OzkRoiSize roiSize, double* pMean) {
    if (OzkResult r = checkMean<float, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean)) return r;
    double sum = 0.0;
    int64_t count = 0;
    meanKernel_32f_C1M(pSrc, srcStep, pMask, maskStep, roiSize.width, roiSize.height, &sum, &count);
    *pMean = meanOf(sum, count);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                       int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean) {
    if (OzkResult r = checkMean<uint8_t, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean)) return r;
    *pMean = mean8<uint8_t, 3, int64_t, kMean8uLimit>(pSrc, srcStep, pMask, maskStep, roiSize.width,
                                                       roiSize.height, coi, meanKernel_8u_C3CM);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                       int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean) {
    if (OzkResult r = checkMean<int8_t, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean)) return r;
    *pMean = mean8<int8_t, 3, int32_t, kMean8sLimit>(pSrc, srcStep, pMask, maskStep, roiSize.width,
                                                      roiSize.height, coi, meanKernel_8s_C3CM);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                        int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean) {
    if (OzkResult r = checkMean<uint16_t, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean)) return r;
    double sum = 0.0;
    int64_t count = 0;
    // The pointer is moved to the channel here because the kernel does not use the index it is
    // passed.
    meanKernel_16u_C3CM(pSrc + (coi - 1), srcStep, pMask, maskStep, roiSize.width, roiSize.height, coi - 1,
                        &sum, &count);
    *pMean = meanOf(sum, count);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiMean_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                        int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean) {
    // mean32fC3 applies coi itself, so it gets pSrc unshifted; advancing it here as well would
    // select the wrong channel.
    if (OzkResult r = checkMean<float, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean)) return r;
    *pMean = mean32fC3(pSrc, srcStep, pMask, maskStep, roiSize.width, roiSize.height, coi);
    return ozkResultNoError;
}
