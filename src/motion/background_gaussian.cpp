// Five-component Gaussian foreground model with fixed parameters: the state and its blocks, the
// per-pixel match, update (count rule, and the windowed rule on one call), ranking, background and
// mask, and the exports.
#include <cmath>
#include <cstddef>

#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "motion/background_gaussian.h"

namespace ozk {

namespace {

// The history length serves twice: it is the frame number at which the windowed rule runs and the
// divisor H inside that rule.
constexpr int32_t kGaussHistory = 200;
// The match test compares squared distance with 2.5 * 2.5 = 6.25 times the variance. One channel
// at the initial variance of 12.5 accepts distances below sqrt(78.125), so a difference of 8
// matches and 9 does not; at the replacement variance of 900 the limit is 75, itself excluded.
constexpr double kGaussBgRatio = 0.7, kGaussMatchSigma = 2.5, kGaussReplaceVariance = 900.0;
constexpr double kGaussInitVariance = 12.5;

// Component 0 starts as the sole owner of the pixel, with one hit and the full weight. The others
// hold no hits or weight but still get a variance, because the match test reads it without looking
// at hits.
template <int Ch>
void initialPixel(ForegroundGaussianPixelRecord<Ch>& rec, const uint8_t* px) {
    for (int k = 0; k < kGaussComponents; ++k) {
        GaussComponent<Ch>& g = rec.c[k];
        g.hits = k == 0 ? 1 : 0;
        g.weight = k == 0 ? 1.0 : 0.0;
        for (int c = 0; c < Ch; ++c) {
            g.variance[c] = kGaussInitVariance;
            g.mean[c] = k == 0 ? double(px[c]) : 0.0;
        }
    }
}

template <int Ch>
OZK_INLINE double summedVariance(const GaussComponent<Ch>& g) {
    double v = g.variance[0];
    for (int c = 1; c < Ch; ++c) v = v + g.variance[c];
    return v;
}

// Moves mean and variance towards the sample by the fraction rho. The difference is taken before
// the mean moves, and the variance uses that same value: mean 100, variance 12.5, sample 104 and
// rho 0.5 give mean 102 and variance 14.25.
template <int Ch>
OZK_INLINE void moveComponent(GaussComponent<Ch>& g, const double* x, double rho) {
    for (int c = 0; c < Ch; ++c) {
        const double d = x[c] - g.mean[c];
        g.mean[c] = g.mean[c] + rho * d;
        g.variance[c] = g.variance[c] + rho * (d * d - g.variance[c]);
    }
}

// One pixel of one frame; writes its background pixel and mask byte.
template <int Ch>
void updatePixel(ForegroundGaussianPixelRecord<Ch>& rec, const uint8_t* px, bool windowed, uint8_t* bg,
                 uint8_t* mask) {
    double x[Ch];
    for (int c = 0; c < Ch; ++c) x[c] = px[c];
    const double sigma2 = kGaussMatchSigma * kGaussMatchSigma;
    int flags[kGaussComponents] = {};
    int matched = -1;
    // Components are tried in the rank order left by the previous frame and the first hit ends the
    // search, so at most one flag is set even where several would match.
    for (int k = 0; k < kGaussComponents && matched < 0; ++k) {
        const GaussComponent<Ch>& g = rec.c[k];
        double dist = 0.0;
        for (int c = 0; c < Ch; ++c) {
            const double d = g.mean[c] - x[c];
            dist = c == 0 ? d * d : dist + d * d;
        }
        if (sigma2 * summedVariance(g) > dist) matched = k;
    }
    if (matched >= 0) flags[matched] = 1;

    GaussComponent<Ch>* g = rec.c;
    // The previous ranking left the smallest key in the last slot, so this is the component given
    // up when nothing matches.
    GaussComponent<Ch>& last = g[kGaussComponents - 1];
    if (windowed) {
        const double H = kGaussHistory;
        // The weight moves first because the rate uses the new one. A matched weight is then at
        // least 1/200, which keeps the rate at or below 1; a weight of 1 gives a rate of 0.005.
        // Hits stay unchanged on a match here.
        for (int k = 0; k < kGaussComponents; ++k) {
            g[k].weight = g[k].weight + (flags[k] - g[k].weight) / H;
            if (flags[k]) moveComponent(g[k], x, 1.0 / (H * g[k].weight));
        }
        if (matched < 0) {
            last.hits = 1;
            int32_t s = 0;
            for (int k = 0; k < kGaussComponents; ++k) s += g[k].hits;
            last.weight = 1.0 / s;
            for (int c = 0; c < Ch; ++c) {
                last.variance[c] = kGaussReplaceVariance;
                last.mean[c] = x[c];
            }
            for (int k = 0; k < kGaussComponents - 1; ++k) g[k].weight = g[k].weight * (1.0 - 1.0 / H);
        }
    } else {
        // The total is taken before the loop below raises a hit count. With hits 3 and 1 and
        // weights 0.75 and 0.25, a match on the first gives 0.75 + 0.25 / 5 = 0.8, which is again
        // hits over total, 4 / 5.
        int32_t n = 0;
        for (int k = 0; k < kGaussComponents; ++k) n += g[k].hits;
        for (int k = 0; k < kGaussComponents; ++k) {
            g[k].hits += flags[k];
            g[k].weight = g[k].weight + (flags[k] - g[k].weight) / (1.0 + n);
            if (flags[k]) moveComponent(g[k], x, 1.0 / g[k].hits);
        }
        if (matched < 0) {
            last.hits = 1;
            for (int c = 0; c < Ch; ++c) {
                last.variance[c] = kGaussReplaceVariance;
                last.mean[c] = x[c];
            }
            // Weights are rebuilt from the hits, replacing the values just decayed, so they sum to
            // 1 again. Hits 3, 1, 0, 0 and the new 1 give 0.6, 0.2, 0, 0 and 0.2. The new hit also
            // keeps the divisor above zero.
            int32_t s = 0;
            for (int k = 0; k < kGaussComponents; ++k) s += g[k].hits;
            for (int k = 0; k < kGaussComponents; ++k) g[k].weight = double(g[k].hits) / s;
        }
    }

    // Rank by weight over deviation, stable: a component moves up only past strictly smaller keys.
    double key[kGaussComponents];
    // A heavy, narrow component ranks first: weight 0.8 at variance 12.5 gives about 0.226, weight
    // 0.2 at variance 900 about 0.007. Components without hits get 0 and sink to the end.
    for (int k = 0; k < kGaussComponents; ++k)
        key[k] = g[k].hits > 0 ? g[k].weight / std::sqrt(summedVariance(g[k])) : 0.0;
    for (int k = 1; k < kGaussComponents; ++k) {
        // A copy is needed, since the shift below overwrites slot k.
        const GaussComponent<Ch> moving = g[k];
        const double mk = key[k];
        int j = k;
        for (; j > 0 && key[j - 1] < mk; --j) {
            g[j] = g[j - 1];
            key[j] = key[j - 1];
        }
        g[j] = moving;
        key[j] = mk;
    }

    // The background is the mean of the top-ranked component, so it must be read after the sort.
    // Adding 0.5 before truncation rounds to nearest.
    for (int c = 0; c < Ch; ++c) bg[c] = saturate<uint8_t>(truncate(0.5 + g[0].mean[c]));
    // A pixel that matched no component has no flag set and keeps 255.
    uint8_t v = 255;
    double cum = 0.0;
    for (int j = 0; j < kGaussComponents; ++j) {
        if (flags[j]) v = 0;
        cum = cum + g[j].weight;
        // The weight is added before this test, so the component that crosses 0.7 is still
        // included: weights 0.5, 0.3 and 0.2 end the loop at the second.
        if (cum > kGaussBgRatio) break;
    }
    *mask = v;
}

// The cast is valid only for the channel count the state was built with; foreground compares it
// before any record is reached.
template <int Ch>
ForegroundGaussianPixelRecord<Ch>* recordOf(const ForegroundGaussianState& st, std::size_t idx) {
    return static_cast<ForegroundGaussianPixelRecord<Ch>*>(st.pixelRecords[idx]);
}

// All records lie in one block whose start is table slot 0, so that block goes before the table,
// and the state that holds the pointers goes last. initAlloc also calls this on a partly built
// state, where later pointers are null.
void releaseBlocks(ForegroundGaussianState* st) {
    if (st->pixelRecords != nullptr) vecFree(st->pixelRecords[0]);
    vecFree(st->backgroundImage);
    vecFree(st->foregroundMask);
    vecFree(st->pixelRecords);
    vecFree(st);
}

// Builds the state from the first image. The model parameters come from the constants above;
// nothing is read from pModel's contents.
template <int Ch>
OzkResult initAlloc(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roi, const void* pModel,
                    OzkForegroundGaussianState** ppState) {
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, Ch}}, 1, {pModel, ppState});
        r != ozkResultNoError)
        return r;
    const int64_t pixels = sizeMul(roi.width, roi.height);
    const int64_t tableBytes = sizeMul(pixels, int64_t(sizeof(void*)));
    const int64_t imageBytes = sizeMul(pixels, Ch);
    const int64_t recordBytes = sizeMul(pixels, int64_t(sizeof(ForegroundGaussianPixelRecord<Ch>)));
    // The allocator takes a 32-bit size, so each product is formed in 64 bits and tested before it
    // is narrowed. The mask needs no test of its own, as its size never exceeds that of the
    // background image.
    if (!fitsInt32(tableBytes) || !fitsInt32(imageBytes) || !fitsInt32(recordBytes)) return ozkResultBadSize;

    auto* st = reinterpret_cast<ForegroundGaussianState*>(vecMalloc_8u(int32_t(sizeof(ForegroundGaussianState))));
    if (st == nullptr) return ozkResultNoMemory;
    vecSet_8u(0, reinterpret_cast<uint8_t*>(st), int32_t(sizeof(ForegroundGaussianState)));
    st->backgroundStep = roi.width * Ch;
    st->maskStep = roi.width;
    st->historyLength = kGaussHistory;
    st->gaussCount = kGaussComponents;
    st->bgRatio = kGaussBgRatio;
    st->matchSigma = kGaussMatchSigma;
    st->replaceVariance = kGaussReplaceVariance;
    // The initial image is not counted, so the windowed rule falls on the 200th call of
    // foreground.
    st->frameCount = 0;
    st->width = roi.width;
    st->height = roi.height;
    st->channels = Ch;
    st->pixelRecords = reinterpret_cast<void**>(vecMalloc_8u(int32_t(tableBytes)));
    // releaseBlocks reads slot 0 even when a later allocation fails, so it must be null until the
    // records exist.
    if (st->pixelRecords != nullptr) st->pixelRecords[0] = nullptr;
    // Each block is requested only if the one before it was obtained, so the single test of
    // records below covers all four.
    st->backgroundImage = st->pixelRecords ? vecMalloc_8u(int32_t(imageBytes)) : nullptr;
    st->foregroundMask = st->backgroundImage ? vecMalloc_8u(int32_t(pixels)) : nullptr;
    auto* records = st->foregroundMask ? reinterpret_cast<ForegroundGaussianPixelRecord<Ch>*>(
                                             vecMalloc_8u(int32_t(recordBytes)))
                                       : nullptr;
    if (records == nullptr) {
        releaseBlocks(st);
        return ozkResultNoMemory;
    }
    // Slots follow row order, which puts the start of the record block in slot 0, where
    // releaseBlocks expects it.
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* row = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        for (int32_t x = 0; x < roi.width; ++x) {
            const std::size_t idx = std::size_t(y) * std::size_t(roi.width) + std::size_t(x);
            st->pixelRecords[idx] = records + idx;
            initialPixel(records[idx], row + Ch * x);
        }
    }
    *ppState = reinterpret_cast<OzkForegroundGaussianState*>(st);
    return ozkResultNoError;
}

template <int Ch>
OzkResult foreground(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBackground, int32_t bgStep, uint8_t* pForeground,
                     int32_t fgStep, OzkRoiSize roi, OzkForegroundGaussianState* pState) {
    if (anyNull(pSrc, pBackground, pForeground, pState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (OzkResult r = checkSteps(roi.width, {{srcStep, Ch}, {bgStep, Ch}, {fgStep, 1}}); r != ozkResultNoError)
        return r;
    auto& st = *reinterpret_cast<ForegroundGaussianState*>(pState);
    // Size and channel count must equal those of the state, because they determine the record type
    // and the extent of its blocks.
    if (st.width != roi.width || st.height != roi.height || st.channels != Ch) return ozkResultBadSize;
    // The counter stops at INT32_MAX instead of overflowing, so it equals the history length on
    // one call only.
    st.frameCount += st.frameCount < INT32_MAX ? 1 : 0;
    const bool windowed = st.frameCount == st.historyLength;
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* row = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        uint8_t* bg = st.backgroundImage + std::size_t(y) * std::size_t(st.backgroundStep);
        uint8_t* mask = st.foregroundMask + std::size_t(y) * std::size_t(st.maskStep);
        for (int32_t x = 0; x < roi.width; ++x)
            updatePixel(*recordOf<Ch>(st, std::size_t(y) * std::size_t(roi.width) + std::size_t(x)), row + Ch * x,
                        windowed, bg + Ch * x, mask + x);
    }
    // The caller's images are written only after the whole source has been processed into the
    // state's own tightly packed images.
    copyPlane_8u_C1(st.foregroundMask, st.maskStep, pForeground, fgStep, roi.width, roi.height);
    if constexpr (Ch == 1)
        copyPlane_8u_C1(st.backgroundImage, st.backgroundStep, pBackground, bgStep, roi.width, roi.height);
    else
        copyPlane_8u_C3(st.backgroundImage, st.backgroundStep, pBackground, bgStep, roi.width, roi.height);
    return ozkResultNoError;
}

// Releasing needs no channel count, as no record is interpreted, so both free exports share this
// function. A null state is reported as an error.
OzkResult release(OzkForegroundGaussianState* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    releaseBlocks(reinterpret_cast<ForegroundGaussianState*>(pState));
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

// The exports only fix the channel count and pass the opaque state through; the checks are made in
// the templates.
OZK_EXPORT OzkResult ozkiForegroundGaussianInitAlloc_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                           const void* pModel, OzkForegroundGaussianState** ppState) {
    return ozk::initAlloc<1>(pSrc, srcStep, roiSize, pModel, ppState);
}
OZK_EXPORT OzkResult ozkiForegroundGaussianInitAlloc_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                           const void* pModel, OzkForegroundGaussianState** ppState) {
    return ozk::initAlloc<3>(pSrc, srcStep, roiSize, pModel, ppState);
}
OZK_EXPORT OzkResult ozkiForegroundGaussian_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBackground,
                                                  int32_t bgStep, uint8_t* pForeground, int32_t fgStep,
                                                  OzkRoiSize roiSize, OzkForegroundGaussianState* pState) {
    return ozk::foreground<1>(pSrc, srcStep, pBackground, bgStep, pForeground, fgStep, roiSize, pState);
}
OZK_EXPORT OzkResult ozkiForegroundGaussian_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBackground,
                                                  int32_t bgStep, uint8_t* pForeground, int32_t fgStep,
                                                  OzkRoiSize roiSize, OzkForegroundGaussianState* pState) {
    return ozk::foreground<3>(pSrc, srcStep, pBackground, bgStep, pForeground, fgStep, roiSize, pState);
}
OZK_EXPORT OzkResult ozkiForegroundGaussianFree_8u_C1R(OzkForegroundGaussianState* pState) {
    return ozk::release(pState);
}
OZK_EXPORT OzkResult ozkiForegroundGaussianFree_8u_C3R(OzkForegroundGaussianState* pState) {
    return ozk::release(pState);
}
