// Evaluation of one Haar classifier stage at every candidate pixel of a mask.
//
// A form fixes the arithmetic: the table element, the rectangle sum, the weighted sum and its
// comparison with norm * threshold, and the stage sum. One pixel evaluator serves every form;
// the upright forms read corners through a per-call table of 32-bit element offsets, the mixed
// forms address each corner from the pixel position and take tilted weak classifiers from the
// tilted table. Dense runs of candidates are evaluated together, each weak classifier over the
// whole run in eight lanes, with the arithmetic of the pixel evaluator: the upright 32f form whole
// rows when the expected count says so, the other forms with 32-bit weighted sums spans of a row
// whose mask holds enough candidates.
#include <immintrin.h>

#include <cstring>
#include <type_traits>

#include "detection/haar.h"
#include "detection/integral.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"

namespace ozk {

namespace {

// Single-precision tables and classifier. The eight-lane steps of the dense rows repeat the
// scalar arithmetic lane by lane.
struct Form32f {
    using Table = float;
    using Value = float;
    using Norm = float;
    using Weighted = float;
    static float rectSum(float a, float b, float c, float d) { return ((a - b) - c) + d; }
    static float product(float r, float w) { return r * w; }
    static float add(float t, float p) { return t + p; }
    static bool below(float t, float norm, float thr, int32_t) { return t < norm * thr; }

    static constexpr bool kDenseLanes = true;
    using Lanes = __m256;
    static __m256 splat(float v) { return _mm256_set1_ps(v); }
    static __m256 load8(const float* p) { return simd::loadu8f(p); }
    static void store8(float* p, __m256 v) { simd::storeu8f(p, v); }
    static __m256 rectSum8(const float* a, const float* b, const float* c, const float* d) {
        return _mm256_add_ps(_mm256_sub_ps(_mm256_sub_ps(load8(a), load8(b)), load8(c)), load8(d));
    }
    static __m256 weigh8(__m256 t, __m256 r, __m256 w) { return _mm256_add_ps(t, _mm256_mul_ps(r, w)); }
    static __m256 pick8(__m256 s, __m256 t, __m256 norm, __m256 thr, __m256 lo, __m256 hi) {
        const __m256 isBelow = _mm256_cmp_ps(t, _mm256_mul_ps(norm, thr), _CMP_LT_OQ);
        return _mm256_add_ps(s, simd::select8f(isBelow, lo, hi));
    }
};

OZK_INLINE int32_t wrapRectSum(int32_t a, int32_t b, int32_t c, int32_t d) {
    return int32_t(uint32_t(a) - uint32_t(b) - uint32_t(c) + uint32_t(d));
}

// Four wrapping rectangle sums of 32-bit tables.
OZK_INLINE __m128i wrapRectSum4(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d) {
    return _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(simd::loadu(a), simd::loadu(b)), simd::loadu(c)),
                         simd::loadu(d));
}

// 32s tables, 32f classifier: integer rectangle sums, then single precision.
struct Form32s32f : Form32f {
    using Table = int32_t;
    static float rectSum(int32_t a, int32_t b, int32_t c, int32_t d) { return float(wrapRectSum(a, b, c, d)); }
    static __m256 rectSum8(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d) {
        return simd::toFloat8(wrapRectSum4(a, b, c, d), wrapRectSum4(a + 4, b + 4, c + 4, d + 4));
    }
};

// Eight 32-bit integer lanes as two halves.
struct Lanes32s {
    __m128i lo, hi;
};

// Upright 32s: 32-bit wrapping products and sums.
struct Form32s {
    using Table = int32_t;
    using Value = int32_t;
    using Norm = int32_t;
    using Weighted = int32_t;
    static int32_t rectSum(int32_t a, int32_t b, int32_t c, int32_t d) { return wrapRectSum(a, b, c, d); }
    static int32_t product(int32_t r, int32_t w) { return int32_t(uint32_t(r) * uint32_t(w)); }
    static int32_t add(int32_t t, int32_t p) { return int32_t(uint32_t(t) + uint32_t(p)); }
    static bool below(int32_t t, int32_t norm, int32_t thr, int32_t) {
        return t < int32_t(uint32_t(norm) * uint32_t(thr));
    }

    using Lanes = Lanes32s;
    static Lanes32s splat(int32_t v) { return {_mm_set1_epi32(v), _mm_set1_epi32(v)}; }
    static Lanes32s load8(const int32_t* p) { return {simd::loadu(p), simd::loadu(p + 4)}; }
    static void store8(int32_t* p, Lanes32s v) { simd::storeuPair(p, v.lo, v.hi); }
    static Lanes32s rectSum8(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d) {
        return {wrapRectSum4(a, b, c, d), wrapRectSum4(a + 4, b + 4, c + 4, d + 4)};
    }
    static Lanes32s weigh8(Lanes32s t, Lanes32s r, Lanes32s w) {
        return {_mm_add_epi32(t.lo, _mm_mullo_epi32(r.lo, w.lo)), _mm_add_epi32(t.hi, _mm_mullo_epi32(r.hi, w.hi))};
    }
    static __m128i pick4(__m128i s, __m128i t, __m128i norm, __m128i thr, __m128i lo, __m128i hi) {
        const __m128i isBelow = _mm_cmplt_epi32(t, _mm_mullo_epi32(norm, thr));
        return _mm_add_epi32(s, _mm_blendv_epi8(hi, lo, isBelow));
    }
    static Lanes32s pick8(Lanes32s s, Lanes32s t, Lanes32s norm, Lanes32s thr, Lanes32s lo, Lanes32s hi) {
        return {pick4(s.lo, t.lo, norm.lo, thr.lo, lo.lo, hi.lo), pick4(s.hi, t.hi, norm.hi, thr.hi, lo.hi, hi.hi)};
    }
};

// t * 2^k, k in 0 .. 63, saturated to the 64-bit range.
OZK_INLINE int64_t scaleSaturated(int64_t t, int32_t k) {
    if (t > (INT64_MAX >> k)) return INT64_MAX;
    if (t < (INT64_MIN >> k)) return INT64_MIN;
    return int64_t(uint64_t(t) << k);
}

// Mixed 32s: 64-bit products and sums, the sum scaled by 2^-scaleFactor.
struct FormMixed32s : Form32s {
    static constexpr bool kDenseLanes = false;  // no 64-bit lanes: candidate by candidate
    using Weighted = int64_t;
    static int64_t product(int32_t r, int32_t w) { return int64_t(r) * int64_t(w); }
    static int64_t add(int64_t t, int64_t p) { return int64_t(uint64_t(t) + uint64_t(p)); }
    static bool below(int64_t t, int32_t norm, int32_t thr, int32_t shift) {
        return scaleSaturated(t, shift) < int64_t(norm) * int64_t(thr);
    }
};

template <class V>
OZK_INLINE V addValue(V s, V v) {
    if constexpr (std::is_same_v<V, float>) return s + v;
    else return int32_t(uint32_t(s) + uint32_t(v));
}

// The stage sum of one pixel. corners(k, rect, g) gives the four table values of rectangle g
// (index in stored order) of weak classifier k.
template <class F, int kRects, class Corners>
OZK_INLINE typename F::Value weakSums(const HaarClassifierRecord<typename F::Value>* recs, int32_t k0, int32_t k1,
                                      typename F::Norm norm, int32_t shift, typename F::Value s, Corners&& corners) {
    for (int32_t k = k0; k < k1; ++k) {
        const HaarClassifierRecord<typename F::Value>& c = recs[k];
        const int32_t n = kRects > 0 ? kRects : c.rectCount;
        typename F::Weighted t = 0;
        for (int32_t r = 0; r < n; ++r) {
            typename F::Table v[4];
            corners(c, r, v);
            t = F::add(t, F::product(F::rectSum(v[0], v[1], v[2], v[3]), c.rects[r].weight));
        }
        s = addValue(s, F::below(t, norm, c.threshold, shift) ? c.belowValue : c.aboveValue);
    }
    return s;
}

template <class F, class Corners>
OZK_INLINE typename F::Value stageSum(const HaarClassifierState* st, typename F::Norm norm, int32_t shift,
                                      Corners&& corners) {
    const auto* recs = haarClassifiers<typename F::Value>(st);
    typename F::Value s = 0;
    if (st->twoThreeRectCount > 0) {  // the leading groups of the upright builds
        s = weakSums<F, 2>(recs, 0, st->twoRectCount, norm, shift, s, corners);
        s = weakSums<F, 3>(recs, st->twoRectCount, st->twoThreeRectCount, norm, shift, s, corners);
    }
    return weakSums<F, 0>(recs, st->twoThreeRectCount, st->classifierCount, norm, shift, s, corners);
}

// Visits every candidate (non-zero mask byte) of a row, passing over all-zero runs of 8 bytes.
template <class Visit>
OZK_INLINE void forEachCandidate(const uint8_t* m, int32_t w, Visit&& visit) {
    int32_t i = 0;
    for (; i + 8 <= w; i += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, m + i, 8);
        if (bytes == 0) continue;
        for (int32_t k = i; k < i + 8; ++k)
            if (m[k] != 0) visit(k);
    }
    for (; i < w; ++i)
        if (m[i] != 0) visit(i);
}

// Evaluates the candidates of every row with the corner reader made for each row.
template <class F, class RowCorners>
int32_t evaluateSparse(const HaarClassifierState* st, const typename F::Norm* pNorm, int32_t normStep, uint8_t* pMask,
                       int32_t maskStep, OzkRoiSize roi, typename F::Value threshold, int32_t shift,
                       RowCorners&& rowCorners) {
    int32_t passed = 0;
    for (int32_t j = 0; j < roi.height; ++j) {
        uint8_t* m = tableRow(pMask, maskStep, j);
        const typename F::Norm* norm = tableRow(pNorm, normStep, j);
        forEachCandidate(m, roi.width, [&](int32_t i) {
            const typename F::Value s = stageSum<F>(st, norm[i], shift, rowCorners(j, i));
            if (s < threshold) m[i] = 0;
            else ++passed;
        });
    }
    return passed;
}

// The 32-bit element offsets c.y * (srcStep / 4) + c.x of every corner, in stored order.
void cornerOffsets(const HaarClassifierState* st, int32_t srcStep, int32_t* off) {
    const auto* recs = haarClassifiers<float>(st);
    const uint32_t stride = uint32_t(srcStep / 4);
    int32_t g = 0;
    for (int32_t k = 0; k < st->classifierCount; ++k)
        for (int32_t r = 0; r < recs[k].rectCount; ++r, ++g) {
            const HaarRectRecord<float>& q = recs[k].rects[r];
            const OzkPixelPos c[4] = {q.c0, q.c1, q.c2, q.c3};
            for (int32_t e = 0; e < 4; ++e) off[4 * g + e] = int32_t(uint32_t(c[e].y) * stride + uint32_t(c[e].x));
        }
}

// The upright reader: the rectangle's stored index gives its offsets.
template <class F>
struct UprightCorners {
    const typename F::Table* base;  // the element of corner offset 0 for the pixel
    const int32_t* off;
    const HaarRectRecord<typename F::Value>* first;
    OZK_INLINE void operator()(const HaarClassifierRecord<typename F::Value>& c, int32_t r,
                               typename F::Table* v) const {
        const int32_t* o = off + 4 * (c.rects + r - first);
        v[0] = base[o[0]];
        v[1] = base[o[1]];
        v[2] = base[o[2]];
        v[3] = base[o[3]];
    }
};

template <class F>
int32_t evaluateUpright(const typename F::Table* pSrc, int32_t srcStep, const typename F::Norm* pNorm,
                        int32_t normStep, uint8_t* pMask, int32_t maskStep, OzkRoiSize roi,
                        typename F::Value threshold, const HaarClassifierState* st, const int32_t* off) {
    const auto* first = st->rectCount > 0 ? haarClassifiers<typename F::Value>(st)[0].rects : nullptr;
    return evaluateSparse<F>(st, pNorm, normStep, pMask, maskStep, roi, threshold, 0, [&](int32_t j, int32_t i) {
        return UprightCorners<F>{tableRow(pSrc, srcStep, j) + i, off, first};
    });
}

// One pass of the dense strategy over n pixels: the products of kRects consecutive rectangles of
// weak classifier c, from its rectangle r0 on (corner(c, g, r, e): the table element of corner e of
// its rectangle r for the first pixel, g the stored index of its first rectangle; weights w), added
// in order to the weighted sums, which start from 0 (kFirst) or from t; then t holds them, or
// (kLast) the weak classifier's picked value is added into s.
template <class F, int kRects, bool kFirst, bool kLast, class Corner>
OZK_INLINE void densePass(const typename F::Norm* norm, int32_t n, const HaarClassifierRecord<typename F::Value>& c,
                          int32_t g, int32_t r0, const typename F::Value* w, typename F::Weighted* t,
                          typename F::Value* s, const Corner& corner) {
    using L = typename F::Lanes;
    constexpr int kSlots = kRects > 0 ? kRects : 1;
    const typename F::Table* p[kSlots][4];
    L w8[kSlots];
    for (int r = 0; r < kRects; ++r) {
        for (int e = 0; e < 4; ++e) p[r][e] = corner(c, g, r0 + r, e);
        w8[r] = F::splat(w[r]);
    }
    const L zero = F::splat(0), thr = F::splat(c.threshold), lo = F::splat(c.belowValue), hi = F::splat(c.aboveValue);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        L v = kFirst ? zero : F::load8(t + i);
        for (int r = 0; r < kRects; ++r)
            v = F::weigh8(v, F::rectSum8(p[r][0] + i, p[r][1] + i, p[r][2] + i, p[r][3] + i), w8[r]);
        if constexpr (kLast) F::store8(s + i, F::pick8(F::load8(s + i), v, F::load8(norm + i), thr, lo, hi));
        else F::store8(t + i, v);
    }
    for (; i < n; ++i) {
        typename F::Weighted v = kFirst ? typename F::Weighted(0) : t[i];
        for (int r = 0; r < kRects; ++r)
            v = F::add(v, F::product(F::rectSum(p[r][0][i], p[r][1][i], p[r][2][i], p[r][3][i]), w[r]));
        if constexpr (kLast) s[i] = addValue(s[i], F::below(v, norm[i], c.threshold, 0) ? c.belowValue : c.aboveValue);
        else t[i] = v;
    }
}

// The dense row strategy over n pixels of a row (corner as for densePass): per weak classifier,
// the weighted sums of all n pixels, three rectangles a pass with the partial sums in t between
// passes, the picked values added into s.
template <class F, class Corner>
void denseSpan(const typename F::Norm* norm, int32_t n, const HaarClassifierState* st, typename F::Weighted* t,
               typename F::Value* s, const Corner& corner) {
    const auto* recs = haarClassifiers<typename F::Value>(st);
    for (int32_t i = 0; i < n; ++i) s[i] = 0;
    int32_t g = 0;
    for (int32_t k = 0; k < st->classifierCount; ++k) {
        const HaarClassifierRecord<typename F::Value>& c = recs[k];
        typename F::Value w[3];
        for (int32_t r = 0; r < c.rectCount; r += 3) {
            const int32_t m = c.rectCount - r < 3 ? c.rectCount - r : 3;
            for (int32_t q = 0; q < m; ++q) w[q] = c.rects[r + q].weight;
            const bool first = r == 0, last = r + m == c.rectCount;
            if (!last) {  // only the last pass has fewer than three rectangles
                if (first) densePass<F, 3, true, false>(norm, n, c, g, r, w, t, s, corner);
                else densePass<F, 3, false, false>(norm, n, c, g, r, w, t, s, corner);
                continue;
            }
            switch (m + (first ? 3 : 0)) {
                case 1: densePass<F, 1, false, true>(norm, n, c, g, r, w, t, s, corner); break;
                case 2: densePass<F, 2, false, true>(norm, n, c, g, r, w, t, s, corner); break;
                case 3: densePass<F, 3, false, true>(norm, n, c, g, r, w, t, s, corner); break;
                case 4: densePass<F, 1, true, true>(norm, n, c, g, r, w, t, s, corner); break;
                case 5: densePass<F, 2, true, true>(norm, n, c, g, r, w, t, s, corner); break;
                default: densePass<F, 3, true, true>(norm, n, c, g, r, w, t, s, corner);
            }
        }
        if (c.rectCount == 0) densePass<F, 0, true, true>(norm, n, c, g, 0, w, t, s, corner);
        g += c.rectCount;
    }
}

// The upright corner of densePass: row (the element of corner offset 0 for the first pixel) plus
// the corner's offset.
template <class F>
struct UprightSpanCorner {
    const typename F::Table* row;
    const int32_t* off;
    OZK_INLINE const typename F::Table* operator()(const HaarClassifierRecord<typename F::Value>&, int32_t g,
                                                   int32_t r, int e) const {
        return row + off[4 * (g + r) + e];
    }
};

// All ones in the bytes of the eight stage sums at s that are below the stage threshold.
OZK_INLINE __m128i belowWords8(const float* s, __m256 thr) {
    const __m256i b = _mm256_castps_si256(_mm256_cmp_ps(simd::loadu8f(s), thr, _CMP_LT_OQ));
    return _mm_packs_epi32(simd::lo128(b), simd::hi128(b));
}
OZK_INLINE __m128i belowWords8(const int32_t* s, __m128i thr) {
    return _mm_packs_epi32(_mm_cmplt_epi32(simd::loadu(s), thr), _mm_cmplt_epi32(simd::loadu(s + 4), thr));
}

// The stage test of n dense stage sums under the mask, 16 pixels at a time: a candidate whose sum
// is below the threshold has its byte cleared, the others keep theirs; returns the pixels that pass.
template <class V>
OZK_INLINE int32_t stageTest(uint8_t* m, int32_t n, const V* s, V threshold) {
    int32_t passed = 0, i = 0;
    const auto thr = [&] {
        if constexpr (std::is_same_v<V, float>) return _mm256_set1_ps(threshold);
        else return _mm_set1_epi32(threshold);
    }();
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = simd::loadu(m + i);
        const __m128i below = _mm_packs_epi16(belowWords8(s + i, thr), belowWords8(s + i + 8, thr));
        const uint32_t candidates = ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))) & 0xFFFFu;
        if (candidates == 0) continue;
        passed += __builtin_popcount(candidates & ~uint32_t(_mm_movemask_epi8(below)));
        simd::storeu(m + i, _mm_andnot_si128(below, bytes));
    }
    for (; i < n; ++i) {
        if (m[i] == 0) continue;
        if (s[i] < threshold) m[i] = 0;
        else ++passed;
    }
    return passed;
}

// The non-zero bytes of m[0 .. n).
OZK_INLINE int32_t countCandidates(const uint8_t* m, int32_t n) {
    int32_t count = 0, i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16)
        count += 16 - __builtin_popcount(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadu(m + i), zero))));
    for (; i < n; ++i) count += m[i] != 0 ? 1 : 0;
    return count;
}

// Each row in spans of kDenseSpan pixels, a span evaluated densely (stage sums on the stack) when
// at least a tenth of its pixels are candidates (where the two cost about the same), candidate by
// candidate otherwise:
// spanCorner(j, i0) gives the corner of densePass for the span from pixel i0 of row j,
// pixelCorners(j, i) the corner reader of stageSum for pixel (i, j).
constexpr int32_t kDenseSpan = 512;

template <class F, class SpanCorner, class PixelCorners>
int32_t evaluateSpans(const HaarClassifierState* st, const typename F::Norm* pNorm, int32_t normStep, uint8_t* pMask,
                      int32_t maskStep, OzkRoiSize roi, typename F::Value threshold, SpanCorner&& spanCorner,
                      PixelCorners&& pixelCorners) {
    alignas(32) typename F::Weighted t[kDenseSpan];
    alignas(32) typename F::Value s[kDenseSpan];
    int32_t passed = 0;
    for (int32_t j = 0; j < roi.height; ++j) {
        const typename F::Norm* norm = tableRow(pNorm, normStep, j);
        uint8_t* m = tableRow(pMask, maskStep, j);
        for (int32_t i0 = 0; i0 < roi.width; i0 += kDenseSpan) {
            const int32_t n = roi.width - i0 < kDenseSpan ? roi.width - i0 : kDenseSpan;
            const int32_t count = countCandidates(m + i0, n);
            if (count == 0) continue;
            if (10 * count >= n) {
                denseSpan<F>(norm + i0, n, st, t, s, spanCorner(j, i0));
                passed += stageTest(m + i0, n, s, threshold);
            } else {
                forEachCandidate(m + i0, n, [&](int32_t k) {
                    const int32_t i = i0 + k;
                    if (stageSum<F>(st, norm[i], 0, pixelCorners(j, i)) < threshold) m[i] = 0;
                    else ++passed;
                });
            }
        }
    }
    return passed;
}

// The upright 32s-table forms.
template <class F>
int32_t evaluateUprightSpans(const typename F::Table* pSrc, int32_t srcStep, const typename F::Norm* pNorm,
                             int32_t normStep, uint8_t* pMask, int32_t maskStep, OzkRoiSize roi,
                             typename F::Value threshold, const HaarClassifierState* st, const int32_t* off) {
    const auto* first = st->rectCount > 0 ? haarClassifiers<typename F::Value>(st)[0].rects : nullptr;
    return evaluateSpans<F>(
        st, pNorm, normStep, pMask, maskStep, roi, threshold,
        [&](int32_t j, int32_t i0) { return UprightSpanCorner<F>{tableRow(pSrc, srcStep, j) + i0, off}; },
        [&](int32_t j, int32_t i) { return UprightCorners<F>{tableRow(pSrc, srcStep, j) + i, off, first}; });
}

}  // namespace

// The upright 32f evaluation: takes one block for the offsets and two row buffers, chooses the
// dense row strategy when at least a quarter of the pixels are expected to be candidates, and the
// candidate scan otherwise.
OzkResult applyHaarKernel_32f(const float* pSrc, int32_t srcStep, const float* pNorm, int32_t normStep,
                              uint8_t* pMask, int32_t maskStep, OzkRoiSize roi, int32_t* pPassCount, float threshold,
                              const HaarClassifierState* st) {
    const int32_t w = roi.width;
    const int32_t expected = *pPassCount;
    const int32_t area = int32_t(uint32_t(w) * uint32_t(roi.height));
    int32_t passed = 0;
    if (st->rectCount == 0) {
        passed = evaluateUpright<Form32f>(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roi, threshold, st, nullptr);
    } else {
        const int64_t offBytes = roundUpTo(int64_t(st->rectCount) * 16, 16);
        const int64_t rowBytes = roundUpTo(int64_t(w) * 4, 16);
        const int64_t bytes = offBytes + 2 * rowBytes;
        if (!fitsInt32(bytes)) return ozkResultBadSize;
        uint8_t* block = vecMalloc_8u(int32_t(bytes));
        if (block == nullptr) return ozkResultNoMemory;
        auto* off = reinterpret_cast<int32_t*>(block);
        auto* t = reinterpret_cast<float*>(block + offBytes);
        auto* s = reinterpret_cast<float*>(block + offBytes + rowBytes);
        cornerOffsets(st, srcStep, off);
        if (expected >= (area >> 2)) {
            for (int32_t j = 0; j < roi.height; ++j) {
                denseSpan<Form32f>(tableRow(pNorm, normStep, j), w, st, t, s,
                                   UprightSpanCorner<Form32f>{tableRow(pSrc, srcStep, j), off});
                passed += stageTest(tableRow(pMask, maskStep, j), w, s, threshold);
            }
        } else {
            passed = evaluateUpright<Form32f>(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roi, threshold, st, off);
        }
        vecFree(block);
    }
    *pPassCount = passed;
    return ozkResultNoError;
}

namespace {

OZK_INLINE OzkResult checkApply(const void* pSrc, int32_t srcStep, const void* pTilted, int32_t tiltedStep,
                                bool mixed, const void* pNorm, int32_t normStep, const void* pMask,
                                int32_t maskStep, OzkRoiSize roi, const void* pPassCount, const void* pState) {
    const int64_t sums = rowBytes(roi.width, 4);
    return checkImageRows(roi.width, roi.height,
                          {{pSrc, srcStep, sums, 4},
                           {pTilted, tiltedStep, sums, 4, mixed},
                           {pNorm, normStep, sums, 4},
                           {pMask, maskStep, rowBytes(roi.width, 1)}},
                          {pPassCount, pState});
}

template <class F>
OzkResult applyUpright32s(const int32_t* pSrc, int32_t srcStep, const typename F::Norm* pNorm, int32_t normStep,
                          uint8_t* pMask, int32_t maskStep, OzkRoiSize roi, int32_t* pPassCount,
                          typename F::Value threshold, const HaarClassifierState* st) {
    if (OzkResult r = checkApply(pSrc, srcStep, nullptr, 0, false, pNorm, normStep, pMask, maskStep, roi,
                                 pPassCount, st);
        r != 0)
        return r;
    int32_t* off = nullptr;
    if (st->rectCount > 0) {
        off = vecMalloc_32s(4 * st->rectCount);
        if (off == nullptr) return ozkResultNoMemory;
        cornerOffsets(st, srcStep, off);
    }
    *pPassCount = evaluateUprightSpans<F>(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roi, threshold, st, off);
    if (off != nullptr) vecFree(off);
    return ozkResultNoError;
}

template <class F>
OzkResult applyMixed(const typename F::Table* pSrc, int32_t srcStep, const typename F::Table* pTilted,
                     int32_t tiltedStep, const typename F::Norm* pNorm, int32_t normStep, uint8_t* pMask,
                     int32_t maskStep, OzkRoiSize roi, int32_t* pPassCount, typename F::Value threshold,
                     const HaarClassifierState* st, int32_t shift) {
    using Table = typename F::Table;
    using Record = HaarClassifierRecord<typename F::Value>;
    // Corner e of rectangle r of weak classifier c for pixel (i, j), from the tilted table (one row
    // lower, one column further right) when c is tilted.
    auto cornerOf = [=](const Record& c, int32_t r, int e, int32_t j, int32_t i) {
        const HaarRectRecord<typename F::Value>& q = c.rects[r];
        const bool tilted = (c.tag & kHaarTiltedTag) != 0;
        const int32_t d = tilted ? 1 : 0;
        const OzkPixelPos p = e == 0 ? q.c0 : e == 1 ? q.c1 : e == 2 ? q.c2 : q.c3;
        return tableRow(tilted ? pTilted : pSrc, tilted ? tiltedStep : srcStep, j + d + p.y) + std::ptrdiff_t(i) + d + p.x;
    };
    auto pixelCorners = [&](int32_t j, int32_t i) {
        return [=](const Record& c, int32_t r, Table* v) {
            for (int e = 0; e < 4; ++e) v[e] = *cornerOf(c, r, e, j, i);
        };
    };
    int32_t passed = 0;
    if constexpr (F::kDenseLanes) {
        passed = evaluateSpans<F>(
            st, pNorm, normStep, pMask, maskStep, roi, threshold,
            [&](int32_t j, int32_t i0) {
                return [=](const Record& c, int32_t, int32_t r, int e) { return cornerOf(c, r, e, j, i0); };
            },
            pixelCorners);
    } else {
        passed = evaluateSparse<F>(st, pNorm, normStep, pMask, maskStep, roi, threshold, shift, pixelCorners);
    }
    *pPassCount = passed;
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiApplyHaarClassifier_32f_C1R(const float* pSrc, int32_t srcStep, const float* pNorm,
                                                     int32_t normStep, uint8_t* pMask, int32_t maskStep,
                                                     OzkRoiSize roiSize, int32_t* pPassCount, float threshold,
                                                     const OzkHaarClassifierState* pState) {
    if (OzkResult r = checkApply(pSrc, srcStep, nullptr, 0, false, pNorm, normStep, pMask, maskStep, roiSize,
                                 pPassCount, pState);
        r != 0)
        return r;
    return applyHaarKernel_32f(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roiSize, pPassCount, threshold,
                               pState);
}

OZK_EXPORT OzkResult ozkiApplyHaarClassifier_32s32f_C1R(const int32_t* pSrc, int32_t srcStep, const float* pNorm,
                                                        int32_t normStep, uint8_t* pMask, int32_t maskStep,
                                                        OzkRoiSize roiSize, int32_t* pPassCount, float threshold,
                                                        const OzkHaarClassifierState* pState) {
    return applyUpright32s<Form32s32f>(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roiSize, pPassCount,
                                       threshold, pState);
}

// The scale factor has no effect on this form's 32-bit arithmetic.
OZK_EXPORT OzkResult ozkiApplyHaarClassifier_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep, const int32_t* pNorm,
                                                        int32_t normStep, uint8_t* pMask, int32_t maskStep,
                                                        OzkRoiSize roiSize, int32_t* pPassCount, int32_t threshold,
                                                        const OzkHaarClassifierState* pState, int32_t) {
    return applyUpright32s<Form32s>(pSrc, srcStep, pNorm, normStep, pMask, maskStep, roiSize, pPassCount,
                                    threshold, pState);
}

OZK_EXPORT OzkResult ozkiApplyMixedHaarClassifier_32f_C1R(const float* pSrc, int32_t srcStep, const float* pTilted,
                                                          int32_t tiltedStep, const float* pNorm, int32_t normStep,
                                                          uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                                          int32_t* pPassCount, float threshold,
                                                          const OzkHaarClassifierState* pState) {
    if (OzkResult r = checkApply(pSrc, srcStep, pTilted, tiltedStep, true, pNorm, normStep, pMask, maskStep,
                                 roiSize, pPassCount, pState);
        r != 0)
        return r;
    return applyMixed<Form32f>(pSrc, srcStep, pTilted, tiltedStep, pNorm, normStep, pMask, maskStep, roiSize,
                               pPassCount, threshold, pState, 0);
}

OZK_EXPORT OzkResult ozkiApplyMixedHaarClassifier_32s32f_C1R(const int32_t* pSrc, int32_t srcStep,
                                                             const int32_t* pTilted, int32_t tiltedStep,
                                                             const float* pNorm, int32_t normStep, uint8_t* pMask,
                                                             int32_t maskStep, OzkRoiSize roiSize,
                                                             int32_t* pPassCount, float threshold,
                                                             const OzkHaarClassifierState* pState) {
    if (OzkResult r = checkApply(pSrc, srcStep, pTilted, tiltedStep, true, pNorm, normStep, pMask, maskStep,
                                 roiSize, pPassCount, pState);
        r != 0)
        return r;
    return applyMixed<Form32s32f>(pSrc, srcStep, pTilted, tiltedStep, pNorm, normStep, pMask, maskStep, roiSize,
                                  pPassCount, threshold, pState, 0);
}

OZK_EXPORT OzkResult ozkiApplyMixedHaarClassifier_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep,
                                                             const int32_t* pTilted, int32_t tiltedStep,
                                                             const int32_t* pNorm, int32_t normStep, uint8_t* pMask,
                                                             int32_t maskStep, OzkRoiSize roiSize,
                                                             int32_t* pPassCount, int32_t threshold,
                                                             const OzkHaarClassifierState* pState,
                                                             int32_t scaleFactor) {
    if (OzkResult r = checkApply(pSrc, srcStep, pTilted, tiltedStep, true, pNorm, normStep, pMask, maskStep,
                                 roiSize, pPassCount, pState);
        r != 0)
        return r;
    if (scaleFactor > 0 || scaleFactor < -63) return ozkResultBadArgument;
    return applyMixed<FormMixed32s>(pSrc, srcStep, pTilted, tiltedStep, pNorm, normStep, pMask, maskStep, roiSize,
                                    pPassCount, threshold, pState, -scaleFactor);
}
