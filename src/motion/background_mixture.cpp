// Gaussian-mixture background model: layout, rate schedule, the per-pixel update and
// classification (scalar and in groups of four pixels), the background image and the exports.
#include "motion/background_mixture.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"

namespace ozk {

namespace {
// A size rounded up to 32 bytes; a saturated size stays saturated.
int64_t roundUp32(int64_t v) { return v > INT64_MAX - 31 ? INT64_MAX : roundUpTo(v, 32); }
}  // namespace

// Must cover the layout that ozkiFGMMInit_8u_C3R builds: three pointer tables, one count byte per
// pixel, and for each component a 4-byte weight, a 4-byte slot number and a 16-byte record per
// pixel. For 640 x 480 with 5 components this gives 384 + 192 + 307,200 + 12,288,000 + 24,576,000
// = 37,171,776 bytes. Change both functions together.
int64_t fgmmBufferBytes(int32_t width, int32_t height, int32_t maxGaussCount) {
    const int64_t pixels = sizeMul(width, height), n = maxGaussCount;
    const int64_t tables = roundUp32(sizeMul(int64_t(sizeof(void*)), n));
    int64_t bytes = 384;
    bytes = sizeAdd(bytes, sizeMul(3, tables));
    bytes = sizeAdd(bytes, roundUp32(pixels));
    bytes = sizeAdd(bytes, sizeMul(2, roundUp32(sizeMul(sizeMul(4, pixels), n))));
    bytes = sizeAdd(bytes, roundUp32(sizeMul(sizeMul(16, pixels), n)));
    // Sizes too large to represent end up as INT64_MAX, which the 32-bit range test in the init
    // call then refuses.
    return bytes < 0 ? INT64_MAX : bytes;
}

namespace {

using Record = FGMMComponentRecord;

// The planes of one model, read once per call.
struct Planes {
    // Weights are stored by rank, heaviest first, while records stay in a fixed slot. slot[k][idx]
    // tells which record plane holds the component at rank k, so a record is always reached
    // through it and never by rank directly.
    float* const* weight;
    Record* const* record;
    int32_t* const* slot;
    uint8_t* count;
    explicit Planes(const FGMMState& st)
        : weight(st.weightPlanes), record(st.recordPlanes), slot(st.rankPlanes), count(st.countMap) {}
};

// Exchanges weight and slot number only; the 16-byte records do not move. As slots are only ever
// swapped, each pixel's slot numbers remain a permutation and no two ranks share a record.
OZK_INLINE void swapRanks(const Planes& p, int32_t a, int32_t b, std::size_t idx) {
    std::swap(p.weight[a][idx], p.weight[b][idx]);
    std::swap(p.slot[a][idx], p.slot[b][idx]);
}

// A matched component at rank k rises past every lighter component above it; a heavier one
// stops it, an equal one does not.
OZK_INLINE void rise(const Planes& p, int32_t k, float w, std::size_t idx) {
    // w must already be stored at rank k, because the swaps carry the stored weight upwards.
    // Afterwards rank k may hold another component.
    for (int32_t j = k; j > 0 && w >= p.weight[j - 1][idx]; --j) swapRanks(p, j - 1, j, idx);
}

// No component matched: a new one at the rank after the last in use (or replacing the last).
// Returns the new count.
OZK_INLINE int32_t addComponent(const FGMMState& st, const FGMMRates& r, const Planes& p, int32_t k0,
                                std::size_t idx, float x0, float x1, float x2) {
    // With 3 components in use and a limit of 5 the new one takes rank 3 and the count becomes 4.
    // With 5 in use the count stays at 5 and rank 4, the lightest, is replaced.
    const int32_t newCount = minFirstIfSmaller(k0 + 1, st.gaussCount);
    const int32_t t = newCount - 1;
    p.weight[t][idx] = newCount == 1 ? 1.0f : r.alpha;
    // Makes room for the newcomer: at alpha 0.1, weights of 0.7 and 0.3 become 0.63 and 0.27, and
    // the total with the new 0.1 is 1 again. When the last rank is replaced its old weight is lost
    // and the total falls below 1.
    for (int32_t i = 0; i < t; ++i) p.weight[i][idx] = p.weight[i][idx] * r.oneMinus;
    // Goes through the slot of rank t, so it reuses the record of the replaced component or one
    // that was not in use.
    p.record[p.slot[t][idx]][idx] = Record{x0, x1, x2, st.initVariance};
    // Compares against the weights after scaling and lifts the new component over those that are
    // not heavier. The comparison uses alpha since that is its own weight; with a single component
    // the loop does not run.
    for (int32_t i = newCount - 1; i > 0; --i)
        if (p.weight[i - 1][idx] <= r.alpha) swapRanks(p, i - 1, i, idx);
    return newCount;
}

// Whether a pixel that is not background is a shadow of one of its components.
OZK_INLINE bool isShadow(const FGMMState& st, const Planes& p, int32_t count, std::size_t idx, float x0, float x1,
                         float x2) {
    float cum = 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        const Record& c = p.record[p.slot[k][idx]][idx];
        // num / den is the factor that brings the component's mean closest to the pixel. For a
        // mean of (100, 100, 100) and a pixel of (60, 60, 60) it is 18,000 / 30,000 = 0.6: the
        // same colour at 60 percent brightness.
        const float num = c.mean0 * x0 + c.mean1 * x1 + c.mean2 * x2;
        const float den = c.mean0 * c.mean0 + c.mean1 * c.mean1 + c.mean2 * c.mean2;
        // A black mean has no direction to compare with and would divide by zero below. It ends
        // the search for the whole pixel, not just for this component.
        if (den == 0.0f) return false;
        // Only a darkened version qualifies, at most as bright as the mean and not below
        // shadowRatio of it.
        if (num <= den && num >= st.shadowRatio * den) {
            const float a = num / den;
            const float d0 = a * c.mean0 - x0, d1 = a * c.mean1 - x1, d2 = a * c.mean2 - x2;
            const float d = d0 * d0 + d1 * d1 + d2 * d2;
            // The allowed distance shrinks with the square of the brightness factor, because the
            // spread around a darkened mean is scaled down as well.
            if (d < c.variance * st.bgThreshold * a * a) return true;
        }
        cum = cum + p.weight[k][idx];
        // Only the leading components that make up the background share are considered, including
        // the one whose weight crosses bgRatio.
        if (cum > st.bgRatio) return false;
    }
    return false;
}

OZK_INLINE uint8_t maskByte(const FGMMState& st, const Planes& p, bool background, int32_t count, std::size_t idx,
                            float x0, float x1, float x2) {
    // Runs after the pixel's model has been updated, so the shadow search sees the new weights and
    // ranks. It is skipped for background pixels and when detection is switched off.
    if (background) return 0;
    if (st.shadowDetection == 0) return 255;
    return isShadow(st, p, count, idx, x0, x1, x2) ? st.shadowValue : 255;
}

// The whole rule for one pixel.
uint8_t updatePixel(const FGMMState& st, const FGMMRates& r, const Planes& p, std::size_t idx, const uint8_t* px) {
    const float x0 = px[0], x1 = px[1], x2 = px[2];
    // The stored count can exceed the present limit, because a foreground call may bring a model
    // with a smaller gaussCount than the call before.
    const int32_t k0 = minFirstIfSmaller(int32_t(p.count[idx]), st.gaussCount);
    int32_t K = k0;
    bool matched = false, background = false;
    float sum = 0.0f;
    for (int32_t k = 0; k < K; ++k) {
        // Each weight decays and also loses the fixed amount prune, so a component without support
        // reaches the limit in finite time. With alpha 0.1 and prune 0.001 a weight of 0.6 becomes
        // 0.539, and 0.639 if it matches.
        float w = r.oneMinus * p.weight[k][idx] - r.prune;
        bool matchedHere = false;
        if (!matched) {
            Record& c = p.record[p.slot[k][idx]][idx];
            const float d0 = c.mean0 - x0, d1 = c.mean1 - x1, d2 = c.mean2 - x2;
            const float D = d0 * d0 + d1 * d1 + d2 * d2;
            // sum holds the weights of the ranks above only, so the component that crosses bgRatio
            // still counts as background. The test has its own threshold and is separate from the
            // match below: a pixel can be background without matching, or match without being
            // background.
            if (sum < st.bgRatio && D < st.bgThreshold * c.variance) background = true;
            if (D < st.matchThreshold * c.variance) {
                matched = matchedHere = true;
                w = w + r.alpha;
                // A light component adapts faster than a heavy one: at alpha 0.1 a new weight of
                // 0.639 gives rho 0.156, while a weight of 0.2 gives 0.5.
                const float rho = r.alpha / w;
                p.weight[k][idx] = w;
                // D was measured from the old mean, so the variance is updated with the distance
                // before the mean moves towards the pixel.
                const float v = c.variance + rho * (D - c.variance);
                c.mean0 = c.mean0 - rho * (c.mean0 - x0);
                c.mean1 = c.mean1 - rho * (c.mean1 - x1);
                c.mean2 = c.mean2 - rho * (c.mean2 - x2);
                // The lower bound keeps a perfectly still pixel from shrinking its variance until
                // noise no longer matches; the upper one keeps a component from growing until it
                // accepts almost anything.
                c.variance = minFirstIfSmaller(maxFirstIfGreater(v, st.minVariance), st.maxVariance);
                // After this, rank k may hold a component that was handled earlier in the loop and
                // already has its final weight. That is why the writes below are skipped when
                // matchedHere is set; writing w again would overwrite that weight.
                rise(p, k, w, idx);
            }
        }
        if (w < r.prune) {
            // Shortens the walk and the normalisation only. The count stored at the end comes from
            // k0.
            --K;
            if (!matchedHere) p.weight[k][idx] = 0.0f;
        } else {
            sum = sum + w;
            if (!matchedHere) p.weight[k][idx] = w;
        }
    }
    // A pixel without components has a sum of zero and must not be divided. Normalising comes
    // before addComponent, whose scaling expects weights that add up to 1.
    if (sum != 0.0f)
        for (int32_t k = 0; k < K; ++k) p.weight[k][idx] = p.weight[k][idx] / sum;
    const int32_t count = matched ? k0 : addComponent(st, r, p, k0, idx, x0, x1, x2);
    p.count[idx] = uint8_t(count);
    return maskByte(st, p, background, count, idx, x0, x1, x2);
}

// Four pixels idx .. idx + 3 stepping through the ranks together; lanes that have run out of
// ranks, or have matched already, are masked. The result of every lane is that of updatePixel.
void updateGroup(const FGMMState& st, const FGMMRates& r, const Planes& p, std::size_t idx, const uint8_t* px,
                 uint8_t* out) {
    // Turns four interleaved pixels into one array per channel, so that lane i of each vector
    // belongs to pixel idx + i.
    alignas(16) float xs[3][4];
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c) xs[c][i] = px[3 * i + c];
    const __m128 x0 = simd::load4f(xs[0]), x1 = simd::load4f(xs[1]), x2 = simd::load4f(xs[2]);
    const __m128 alpha = _mm_set1_ps(r.alpha), oneMinus = _mm_set1_ps(r.oneMinus), prune = _mm_set1_ps(r.prune);
    const __m128 bgRatio = _mm_set1_ps(st.bgRatio), bgThreshold = _mm_set1_ps(st.bgThreshold);
    const __m128 matchThreshold = _mm_set1_ps(st.matchThreshold);
    const __m128 minVar = _mm_set1_ps(st.minVariance), maxVar = _mm_set1_ps(st.maxVariance);
    const __m128 zero = _mm_setzero_ps();

    const __m128i k0 = _mm_min_epi32(simd::widen8u32(simd::loadLow32(p.count + idx)), _mm_set1_epi32(st.gaussCount));
    __m128i K = k0;
    __m128 matched = zero, background = zero, sum = zero;
    alignas(16) int32_t k0s[4];
    simd::store(k0s, k0);
    // The loop runs to the largest count in the group; lanes with fewer components drop out
    // through the active mask.
    const int32_t ranks = std::max(std::max(k0s[0], k0s[1]), std::max(k0s[2], k0s[3]));
    for (int32_t k = 0; k < ranks; ++k) {
        // K is kept per lane and falls as components are pruned, so a lane can become inactive
        // before its original count is reached.
        const __m128 active = _mm_castsi128_ps(_mm_cmpgt_epi32(K, _mm_set1_epi32(k)));
        if (_mm_movemask_ps(active) == 0) break;
        float* wRow = p.weight[k] + idx;
        const __m128 wOld = simd::loadu4f(wRow);
        __m128 w = _mm_sub_ps(_mm_mul_ps(oneMinus, wOld), prune);
        __m128 matchNow = zero;
        const __m128 test = _mm_andnot_ps(matched, active);
        // Once every active lane has matched, only weights are left to decay, and the costly
        // gathering of records is skipped.
        if (_mm_movemask_ps(test) != 0) {
            alignas(16) int32_t slots[4];
            simd::store(slots, simd::loadu(p.slot[k] + idx));
            Record* rec[4];
            // At the same rank the four pixels may use different slots, so each lane picks its own
            // record plane.
            for (int i = 0; i < 4; ++i) rec[i] = p.record[slots[i]] + idx + i;
            __m128 m0 = simd::loadu4f(&rec[0]->mean0), m1 = simd::loadu4f(&rec[1]->mean0);
            __m128 m2 = simd::loadu4f(&rec[2]->mean0), v = simd::loadu4f(&rec[3]->mean0);
            // Turns four records of three means and a variance into one vector per field. It needs
            // the record to be four consecutive floats with mean0 first.
            _MM_TRANSPOSE4_PS(m0, m1, m2, v);
            const __m128 d0 = _mm_sub_ps(m0, x0), d1 = _mm_sub_ps(m1, x1), d2 = _mm_sub_ps(m2, x2);
            const __m128 D = _mm_add_ps(_mm_add_ps(_mm_mul_ps(d0, d0), _mm_mul_ps(d1, d1)), _mm_mul_ps(d2, d2));
            const __m128 bgNow = _mm_and_ps(_mm_and_ps(test, _mm_cmplt_ps(sum, bgRatio)),
                                            _mm_cmplt_ps(D, _mm_mul_ps(bgThreshold, v)));
            background = _mm_or_ps(background, bgNow);
            matchNow = _mm_and_ps(test, _mm_cmplt_ps(D, _mm_mul_ps(matchThreshold, v)));
            const int hits = _mm_movemask_ps(matchNow);
            if (hits != 0) {
                w = _mm_blendv_ps(w, _mm_add_ps(w, alpha), matchNow);
                // Lanes without a match divide by 1 instead of by a weight that may be zero. Their
                // rho is not used, since only the lanes in hits are stored.
                const __m128 rho = _mm_div_ps(alpha, _mm_blendv_ps(_mm_set1_ps(1.0f), w, matchNow));
                __m128 nv = _mm_add_ps(v, _mm_mul_ps(rho, _mm_sub_ps(D, v)));
                __m128 n0 = _mm_sub_ps(m0, _mm_mul_ps(rho, d0));
                __m128 n1 = _mm_sub_ps(m1, _mm_mul_ps(rho, d1));
                __m128 n2 = _mm_sub_ps(m2, _mm_mul_ps(rho, d2));
                // These instructions return the second operand when one is NaN, so the order of
                // the arguments matters: a NaN variance becomes minVar.
                nv = _mm_min_ps(_mm_max_ps(nv, minVar), maxVar);
                _MM_TRANSPOSE4_PS(n0, n1, n2, nv);
                const __m128 lanes[4] = {n0, n1, n2, nv};
                // Writes lane by lane, because the records of lanes that did not match must keep
                // their values and the targets lie in different planes.
                for (int i = 0; i < 4; ++i)
                    if (hits & (1 << i)) simd::storeu4f(&rec[i]->mean0, lanes[i]);
                matched = _mm_or_ps(matched, matchNow);
            }
        }
        const __m128 pruned = _mm_and_ps(active, _mm_cmplt_ps(w, prune));
        K = _mm_add_epi32(K, _mm_castps_si128(pruned));  // pruned lanes are -1
        sum = _mm_blendv_ps(sum, _mm_add_ps(sum, w), _mm_andnot_ps(pruned, active));
        // A pruned weight becomes zero unless the lane matched at this rank, the same exception
        // that matchedHere makes in updatePixel.
        const __m128 written = _mm_blendv_ps(w, zero, _mm_andnot_ps(matchNow, pruned));
        // Inactive lanes get their old weight back, as the store always covers all four pixels.
        simd::storeu4f(wRow, _mm_blendv_ps(wOld, written, active));
        const int rising = _mm_movemask_ps(matchNow);
        // Has to follow the store of the row: rise moves stored weights, and a later store would
        // undo its swaps. Rank 0 has nothing above it. The lanes cannot disturb each other because
        // each works on its own pixel index.
        if (k > 0 && rising != 0)
            for (int i = 0; i < 4; ++i)
                if (rising & (1 << i)) rise(p, k, p.weight[k][idx + i], idx + i);
    }
    // Normalise the weights of the ranks still in use where the sum is not zero.
    alignas(16) int32_t ks[4];
    simd::store(ks, K);
    const int32_t kept = std::max(std::max(ks[0], ks[1]), std::max(ks[2], ks[3]));
    const __m128 divide = _mm_cmpneq_ps(sum, zero);
    // Lanes with a zero sum divide by 1, and the mask below discards their result.
    const __m128 divisor = _mm_blendv_ps(_mm_set1_ps(1.0f), sum, divide);
    for (int32_t k = 0; k < kept; ++k) {
        float* wRow = p.weight[k] + idx;
        const __m128 wk = simd::loadu4f(wRow);
        const __m128 on = _mm_and_ps(divide, _mm_castsi128_ps(_mm_cmpgt_epi32(K, _mm_set1_epi32(k))));
        simd::storeu4f(wRow, _mm_blendv_ps(wk, _mm_div_ps(wk, divisor), on));
    }
    const int matchedLanes = _mm_movemask_ps(matched), backgroundLanes = _mm_movemask_ps(background);
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = idx + std::size_t(i);
        int32_t count = k0s[i];
        // The new component is added one lane at a time, since its rank depends on the lane's
        // count. As in updatePixel, this comes after normalising and before the shadow search.
        if (!(matchedLanes & (1 << i))) count = addComponent(st, r, p, k0s[i], at, xs[0][i], xs[1][i], xs[2][i]);
        p.count[at] = uint8_t(count);
        out[i] = maskByte(st, p, (backgroundLanes >> i) & 1, count, at, xs[0][i], xs[1][i], xs[2][i]);
    }
}

// The learning rate of this call (frameCount already counts it).
FGMMRates callRates(const FGMMState& st, double learningRate) {
    // The negated comparison also catches NaN. The first frame uses the computed rate even when
    // the caller supplies one.
    double rate = learningRate;
    if (!(learningRate >= 0.0) || st.frameCount == 1) {
        // The rate starts high and settles: with a history of 500 it is 1/2 on frame 1, 1/20 on
        // frame 10, and 1/500 from frame 250 on. A history of zero would divide by zero here;
        // ozkiFGMMForeground_8u_C3R refuses it beforehand.
        const uint32_t twice = 2u * uint32_t(st.frameCount), history = uint32_t(st.historyLength);
        rate = 1.0 / double(twice < history ? twice : history);
    }
    FGMMRates r;
    r.alpha = float(rate);
    r.oneMinus = 1.0f - r.alpha;
    r.prune = float(rate * double(st.decay));
    return r;
}

// Leaves out gaussCount on purpose of the callers' rules: init sets it to the allocated maximum,
// while the foreground call first checks it against that maximum.
void copyParameters(FGMMState& st, const OzkFGMMModelRecord& m) {
    st.historyLength = m.historyLength;
    st.initVariance = m.initVariance;
    st.minVariance = m.minVariance;
    st.maxVariance = m.maxVariance;
    st.bgThreshold = m.bgThreshold;
    st.bgRatio = m.bgRatio;
    st.matchThreshold = m.matchThreshold;
    st.decay = m.decay;
    st.shadowValue = m.shadowValue;
    st.shadowDetection = m.shadowDetection;
    st.shadowRatio = m.shadowRatio;
}

bool badGaussCount(int32_t n) { return n < 1 || n > kFGMMMaxGaussCount; }

}  // namespace

// Handles one row. Writes go only to the planes at this row's pixels and to dst, while st supplies
// parameters. A width of 10 is done as two groups of four and two single pixels, so no group reads
// past the end of the row.
void fgmmForegroundRowKernel_8u_C3(FGMMState& st, const FGMMRates& r, int32_t y, const uint8_t* src, uint8_t* dst) {
    const Planes p(st);
    const std::size_t row = std::size_t(y) * std::size_t(st.width);
    int32_t x = 0;
    for (; x + 4 <= st.width; x += 4) updateGroup(st, r, p, row + std::size_t(x), src + 3 * x, dst + x);
    for (; x < st.width; ++x) dst[x] = updatePixel(st, r, p, row + std::size_t(x), src + 3 * x);
}

void fgmmForegroundRowScalarKernel_8u_C3(FGMMState& st, const FGMMRates& r, int32_t y, const uint8_t* src,
                                         uint8_t* dst) {
    const Planes p(st);
    const std::size_t row = std::size_t(y) * std::size_t(st.width);
    for (int32_t x = 0; x < st.width; ++x) dst[x] = updatePixel(st, r, p, row + std::size_t(x), src + 3 * x);
}

// Background image of one pixel: the weighted mean of the leading components up to the rank at
// which their weights first exceed bgRatio.
static void backgroundPixel(const FGMMState& st, const Planes& p, std::size_t idx, uint8_t* out) {
    // With bgRatio 0.9, weights of 0.6 and 0.35 and means of 100 and 120, the walk stops after the
    // second rank at 0.95, and the result is (60 + 42) / 0.95 = 107.4, stored as 107.
    float cum = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f;
    for (int32_t k = 0; k < int32_t(p.count[idx]); ++k) {
        const float w = p.weight[k][idx];
        const Record& c = p.record[p.slot[k][idx]][idx];
        cum = cum + w;
        s0 = s0 + w * c.mean0;
        s1 = s1 + w * c.mean1;
        s2 = s2 + w * c.mean2;
        if (cum > st.bgRatio) break;
    }
    // True for a pixel that has no components yet; it is shown as black instead of dividing by
    // zero.
    if (cum == 0.0f) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    const float inv = 1.0f / cum;
    out[0] = clampRound<uint8_t>(s0 * inv);
    out[1] = clampRound<uint8_t>(s1 * inv);
    out[2] = clampRound<uint8_t>(s2 * inv);
}

}  // namespace ozk

using ozk::FGMMState;

OZK_EXPORT OzkResult ozkiFGMMGetBufferSize_8u_C3R(OzkRoiSize roiSize, int32_t maxGaussCount, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (ozk::badGaussCount(maxGaussCount)) return ozkResultBadArgument;
    return ozk::writeSize(ozk::fgmmBufferBytes(roiSize.width, roiSize.height, maxGaussCount), pBufferSize);
}

// Lays the whole model out inside the caller's buffer, which must have at least the size reported
// by ozkiFGMMGetBufferSize_8u_C3R; the length is not passed in and cannot be checked. The tables
// hold absolute addresses, so a buffer copied to another place needs a new init.
OZK_EXPORT OzkResult ozkiFGMMInit_8u_C3R(OzkRoiSize roiSize, int32_t maxGaussCount, const OzkFGMMModelRecord* pModel,
                                        uint8_t* pBuffer) {
    if (ozk::anyNull(pModel, pBuffer)) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (ozk::badGaussCount(maxGaussCount)) return ozkResultBadArgument;
    const int64_t bytes = ozk::fgmmBufferBytes(roiSize.width, roiSize.height, maxGaussCount);
    if (!ozk::fitsInt32(bytes)) return ozkResultBadSize;
    // The zeroed count map is what makes every pixel start without components, so the first
    // foreground call creates one for each.
    ozk::vecZero_8u(pBuffer, int32_t(bytes));

    FGMMState& st = *ozk::fgmmState(pBuffer);
    const std::size_t pixels = std::size_t(roiSize.width) * std::size_t(roiSize.height);
    const std::size_t n = std::size_t(maxGaussCount);
    uint8_t* const start = reinterpret_cast<uint8_t*>(&st);
    st.countMap = start + ozk::kFGMMStateBytes;
    ozk::copyParameters(st, *pModel);
    // The component count in the model record is not used here; the model starts with all the
    // planes it has room for.
    st.gaussCount = st.maxGaussCount = maxGaussCount;
    st.frameCount = 0;
    st.width = roiSize.width;
    st.height = roiSize.height;
    // Must round exactly as fgmmBufferBytes does: 5 pointers of 8 bytes take 40 bytes and occupy
    // 64.
    const std::size_t tableBytes = std::size_t(ozk::roundUpTo(int64_t(sizeof(void*) * n), 32));
    uint8_t* const tables = st.countMap + ozk::roundUpTo(int64_t(pixels), 32);
    st.weightPlanes = reinterpret_cast<float**>(tables);
    st.recordPlanes = reinterpret_cast<ozk::FGMMComponentRecord**>(tables + tableBytes);
    st.rankPlanes = reinterpret_cast<int32_t**>(tables + 2 * tableBytes);
    uint8_t* const planes = tables + 3 * tableBytes;
    for (std::size_t k = 0; k < n; ++k) {
        st.weightPlanes[k] = reinterpret_cast<float*>(planes + 4 * pixels * k);
        // The planes follow each other by kind: n weight planes of 4 bytes per pixel, then n
        // record planes of 16, then the rank planes, which therefore begin at 20 * pixels * n.
        st.recordPlanes[k] = reinterpret_cast<ozk::FGMMComponentRecord*>(planes + 4 * pixels * n + 16 * pixels * k);
        st.rankPlanes[k] = reinterpret_cast<int32_t*>(planes + 20 * pixels * n + 4 * pixels * k);
        // Rank k starts out in slot k. The swaps only permute these numbers, so this start is what
        // guarantees each rank a record of its own.
        for (std::size_t i = 0; i < pixels; ++i) st.rankPlanes[k][i] = int32_t(k);
    }
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiFGMMForeground_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                              OzkRoiSize roiSize, uint8_t* pBuffer, const OzkFGMMModelRecord* pModel,
                                              double learningRate) {
    if (ozk::anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    // Steps are tested before the ROI: a step must be positive and hold one row.
    if (srcStep < 1 || dstStep < 1 || ozk::stepTooSmall(srcStep, roiSize.width, 3) ||
        ozk::stepTooSmall(dstStep, roiSize.width, 1))
        return ozkResultBadStep;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    FGMMState& st = *ozk::fgmmState(pBuffer);
    if (st.width != roiSize.width || st.height != roiSize.height) return ozkResultBadSize;
    // Planes exist for maxGaussCount components only, so a model may use fewer than that but not
    // more.
    if (pModel != nullptr && (pModel->gaussCount < 1 || pModel->gaussCount > st.maxGaussCount))
        return ozkResultBadArgument;
    // Repeats the condition of callRates. The frame is not counted yet at this point, so the first
    // frame is 0 here and 1 there.
    const bool computedRate = !(learningRate >= 0.0) || st.frameCount == 0;
    const int32_t history = pModel != nullptr ? pModel->historyLength : st.historyLength;
    if (computedRate && history == 0) return ozkResultBadArgument;

    // Reached only after every check has passed, so a refused call leaves the parameters and the
    // frame count as they were. With a null pModel the parameters of the last call stay in force.
    if (pModel != nullptr) {
        ozk::copyParameters(st, *pModel);
        st.gaussCount = pModel->gaussCount;
    }
    // Adding as unsigned avoids signed overflow, which is undefined, in a stream that runs very
    // long. The increment must come before callRates.
    st.frameCount = int32_t(uint32_t(st.frameCount) + 1u);
    const ozk::FGMMRates rates = ozk::callRates(st, learningRate);
    for (int32_t y = 0; y < roiSize.height; ++y)
        ozk::fgmmForegroundRowKernel_8u_C3(st, rates, y, ozk::byteOffset(pSrc, std::ptrdiff_t(y) * srcStep),
                                           ozk::byteOffset(pDst, std::ptrdiff_t(y) * dstStep));
    return ozkResultNoError;
}

// Only reads the model, so it can be called between foreground calls without influencing them.
// Before the first of those the image is black.
OZK_EXPORT OzkResult ozkiFGMMBackground_8u_C3R(uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, uint8_t* pBuffer) {
    if (ozk::anyNull(pDst, pBuffer)) return ozkResultNullPointer;
    if (dstStep < 1 || ozk::stepTooSmall(dstStep, roiSize.width, 3)) return ozkResultBadStep;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    const FGMMState& st = *ozk::fgmmState(pBuffer);
    if (st.width != roiSize.width || st.height != roiSize.height) return ozkResultBadSize;
    const ozk::Planes p(st);
    for (int32_t y = 0; y < roiSize.height; ++y) {
        uint8_t* row = ozk::byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        for (int32_t x = 0; x < roiSize.width; ++x)
            ozk::backgroundPixel(st, p, std::size_t(y) * std::size_t(roiSize.width) + std::size_t(x), row + 3 * x);
    }
    return ozkResultNoError;
}
