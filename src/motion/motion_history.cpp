// Motion-history update in place: under a non-zero silhouette the MHI takes the timestamp;
// elsewhere a value strictly below timestamp - duration becomes 0 and any other value stays. One
// template over the silhouette type; eight lanes a step by masks, the row tail through masked
// loads and stores, so every element goes through the same comparisons.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/simd.h"
#include "motion/motion_history.h"

namespace ozk {
namespace {

// The first n (1..8) silhouette elements as float lanes (zero beyond n).
template <class S>
OZK_INLINE __m256 loadSilhouette(const S* p, int n) {
    // Float elements are already lanes; integer ones are widened to float, which is exact for 8
    // and 16 bits, so a non-zero element cannot turn into zero.
    if constexpr (std::is_same_v<S, float>) {
        return n == 8 ? simd::loadu8f(p) : simd::loadPartial8f(p, n);
    } else {
        if (n == 8) return simd::load8f(p);
        // A short tail goes through a zeroed copy, so that the eight-element load does not read
        // past the end of the row.
        alignas(16) S tmp[8] = {};
        for (int i = 0; i < n; ++i) tmp[i] = p[i];
        return simd::load8f(static_cast<const S*>(tmp));
    }
}

// The new MHI lanes: motion (silhouette unequal to 0, NaN included) gives the timestamp, else a
// value below the threshold gives +0, else the old value.
OZK_INLINE __m256 updateLanes(__m256 s, __m256 m, __m256 ts, __m256 threshold) {
    // The unordered comparison is true for NaN, so a NaN silhouette counts as motion.
    const __m256 motion = _mm256_cmp_ps(s, _mm256_setzero_ps(), _CMP_NEQ_UQ);
    // The ordered comparison is false for NaN, so a NaN history value is kept, as is one equal to
    // the threshold. With timestamp 10 and duration 3 the threshold is 7: 6.5 becomes 0 and 7
    // stays.
    const __m256 stale = _mm256_cmp_ps(m, threshold, _CMP_LT_OQ);
    // Clearing every bit of a stale lane yields +0. The timestamp is selected afterwards, so
    // motion wins over staleness.
    const __m256 kept = _mm256_andnot_ps(stale, m);
    return simd::select8f(motion, ts, kept);
}

template <class S>
void updateMotionHistory(const S* sil, int32_t silStep, float* mhi, int32_t mhiStep, int32_t width, int32_t height,
                         float timestamp, float duration) {
    // Rounded to single precision once, so each row and the tail compare against the same value.
    const float threshold = timestamp - duration;
    const __m256 ts = _mm256_set1_ps(timestamp), th = _mm256_set1_ps(threshold);
    for (int32_t y = 0; y < height; ++y) {
        // Steps are in bytes, and the product is formed in ptrdiff_t so that a tall image does not
        // overflow 32 bits.
        const S* s = byteOffset(sil, std::ptrdiff_t(y) * silStep);
        float* m = byteOffset(mhi, std::ptrdiff_t(y) * mhiStep);
        int32_t x = 0;
        for (; x + 8 <= width; x += 8)
            simd::storeu8f(m + x, updateLanes(loadSilhouette(s + x, 8), simd::loadu8f(m + x), ts, th));
        // One to seven elements are left. The lanes beyond n get computed too, but the partial
        // store writes n elements only, leaving the row padding untouched.
        if (x < width) {
            const int n = width - x;
            const __m256 v = updateLanes(loadSilhouette(s + x, n), simd::loadPartial8f(m + x, n), ts, th);
            simd::storePartial8f(m + x, v, n);
        }
    }
}

}  // namespace

void updateMotionHistoryKernel_8u32f(const uint8_t* s, int32_t ss, float* m, int32_t ms, int32_t w, int32_t h,
                                     float ts, float d) { updateMotionHistory(s, ss, m, ms, w, h, ts, d); }
void updateMotionHistoryKernel_16u32f(const uint16_t* s, int32_t ss, float* m, int32_t ms, int32_t w, int32_t h,
                                      float ts, float d) { updateMotionHistory(s, ss, m, ms, w, h, ts, d); }
void updateMotionHistoryKernel_32f(const float* s, int32_t ss, float* m, int32_t ms, int32_t w, int32_t h, float ts,
                                   float d) { updateMotionHistory(s, ss, m, ms, w, h, ts, d); }

namespace {

// Has the parameter list of the three kernels, so that the shared export can take the one matching
// its silhouette type.
template <class S>
using MotionKernel = void (*)(const S*, int32_t, float*, int32_t, int32_t, int32_t, float, float);

// Common body of the three exports: image checks first, then the duration, then the kernel, so a
// bad image is reported ahead of a bad duration and the MHI is not written on failure.
template <class S>
OzkResult updateMotionHistoryExport(const S* pSil, int32_t silStep, float* pMhi, int32_t mhiStep, OzkRoiSize roi,
                                    float timestamp, float duration, MotionKernel<S> kernel) {
    constexpr int32_t e = int32_t(sizeof(S));
    if (OzkResult r = checkImagesEach(roi.width, roi.height, {{pSil, silStep, e, e}, {pMhi, mhiStep, 4, 4}});
        r != ozkResultNoError)
        return r;
    // A negative duration would put the threshold above the timestamp and clear even values just
    // stamped. NaN passes this test; its threshold is then NaN, no comparison holds and nothing is
    // cleared.
    if (duration < 0.0f) return ozkResultOutOfRange;
    kernel(pSil, silStep, pMhi, mhiStep, roi.width, roi.height, timestamp, duration);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

// S is deduced from both the silhouette pointer and the kernel, so a kernel of another element
// type does not compile here.
OZK_EXPORT OzkResult ozkiUpdateMotionHistory_8u32f_C1IR(const uint8_t* pSilhouette, int32_t silhouetteStep,
                                                        float* pMhi, int32_t mhiStep, OzkRoiSize roiSize,
                                                        float timestamp, float duration) {
    return ozk::updateMotionHistoryExport(pSilhouette, silhouetteStep, pMhi, mhiStep, roiSize, timestamp, duration,
                                          ozk::updateMotionHistoryKernel_8u32f);
}
OZK_EXPORT OzkResult ozkiUpdateMotionHistory_16u32f_C1IR(const uint16_t* pSilhouette, int32_t silhouetteStep,
                                                         float* pMhi, int32_t mhiStep, OzkRoiSize roiSize,
                                                         float timestamp, float duration) {
    return ozk::updateMotionHistoryExport(pSilhouette, silhouetteStep, pMhi, mhiStep, roiSize, timestamp, duration,
                                          ozk::updateMotionHistoryKernel_16u32f);
}
OZK_EXPORT OzkResult ozkiUpdateMotionHistory_32f_C1IR(const float* pSilhouette, int32_t silhouetteStep, float* pMhi,
                                                      int32_t mhiStep, OzkRoiSize roiSize, float timestamp,
                                                      float duration) {
    return ozk::updateMotionHistoryExport(pSilhouette, silhouetteStep, pMhi, mhiStep, roiSize, timestamp, duration,
                                          ozk::updateMotionHistoryKernel_32f);
}
