// FAST corner detection: the export's checks and cropping, the per-row corner producers (the general
// segment test of any radius and arc length, and the 16-lane test of radius 3 with arcs of 9), the
// scores, the 3x3 suppression over a ring of three rows, and the orientation bins.
//
// Every row of work goes through a producer that writes, for each pixel of a run, its corner type
// byte (0x40 brighter, 0x80 darker, 0 none) and its score (0 for a non-corner). The plain and
// scored paths then write the region's corners from that row; the suppressed path keeps three
// produced rows and decides the middle one against its eight neighbours.
#include <cmath>
#include <cstring>

#include <immintrin.h>

#include "corners/gradient_math.h"
#include "features/fast.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/simd.h"
#include "frame/vector.h"
#include "ozkcv.h"

namespace ozk {

namespace {

using L8 = simd::Lanes<uint8_t>;

// Offsets of the circle points from the centre's address.
struct Circle {
    std::ptrdiff_t off[kFastNMaxPoints];
    int32_t count;
};

Circle makeCircle(int32_t radius, std::ptrdiff_t step) {
    const FastCircle c = fastCircleTable(radius);
    Circle k{};
    k.count = c.count;
    for (int32_t i = 0; i < c.count; ++i) k.off[i] = std::ptrdiff_t(c.points[2 * i + 1]) * step + c.points[2 * i];
    return k;
}

OZK_INLINE int32_t binOf(float theta, int32_t bins) {
    const float bpr = float(bins) * kFastNInvTwoPi;
    const int32_t bin = int32_t(theta * bpr);
    return bin >= bins ? 0 : bin;  // a theta that rounds up to the full turn is the first bin
}

// ---- General segment test ------------------------------------------------------------------------

// Type byte of the pixel at p, and with `score` its score. Brighter: v - c > t; darker: v - c < -t.
uint8_t segmentTest(const uint8_t* p, const Circle& k, int32_t n, int32_t t, uint8_t* score) {
    const int32_t c = p[0], count = k.count;
    auto kind = [&](int32_t i) -> int32_t {
        const int32_t d = int32_t(p[k.off[i]]) - c;
        return d > t ? 1 : (d < -t ? 2 : 0);
    };
    // Every arc longer than half the circle holds a point of each diametric pair.
    if (kind(count / 4) == 0 && kind(3 * count / 4) == 0) return 0;
    if (kind(0) == 0 && kind(count / 2) == 0) return 0;
    int32_t marks[kFastNMaxPoints];
    int32_t type = 0, len = 0;
    bool corner = false;
    int32_t i = 0;
    for (; i < count; ++i) {
        const int32_t m = kind(i);
        marks[i] = m;
        if (m == 0) {
            type = 0;
            len = 0;
        } else if (m == type) {
            ++len;
        } else {
            type = m;
            len = 1;
        }
        if (len >= n) {
            corner = true;
            break;
        }
    }
    if (!corner && type != 0) {  // the last run goes on round the circle
        for (int32_t j = 0; j < n - 1 && marks[j] == type; ++j)
            if (++len >= n) {
                corner = true;
                break;
            }
    }
    if (!corner) return 0;
    if (score != nullptr) {
        // The best arc: the largest, over windows of n points all of the corner's type, of the
        // smallest difference in the window.
        int32_t a[kFastNMaxPoints];
        for (int32_t j = 0; j < count; ++j) {
            const int32_t d = int32_t(p[k.off[j]]) - c;
            const int32_t v = type == 1 ? d : -d;
            a[j] = v > t ? v : 0;
        }
        int32_t best = t;
        for (int32_t s = 0; s < count; ++s) {
            int32_t m = 255, j = 0;
            for (; j < n; ++j) {
                const int32_t v = a[(s + j) % count];
                if (v <= t) break;
                if (v < m) m = v;
            }
            if (j == n && m > best) best = m;
        }
        *score = uint8_t(best);
    }
    return type == 1 ? uint8_t(ozkFastNBrighter) : uint8_t(ozkFastNDarker);
}

// ---- 16-lane test of radius 3, arcs of 9 ----------------------------------------------------------

// The largest, over the 16 lanes' circles, of the smallest value of 9 contiguous points: lane by
// lane max over k of min(m[k] .. m[k + 8]) (indices modulo 16). The windows run over the sequence
// m[0 .. 15], m[0 .. 7] cut into blocks of 9 (points 0 .. 8, 9 .. 17, 18 .. 23): each window is a
// suffix of one block joined to a prefix of the next, so the blocks' running minima from either
// end give all 16 windows in 57 operations.
OZK_INLINE __m128i bestArc9(const __m128i (&m)[16]) {
    auto e = [&](int i) { return m[i & 15]; };
    // Windows 0 .. 9: prefix minima of points 9 .. 16, then suffix minima of points 8 down to 0.
    __m128i p[8];
    p[0] = e(9);
    for (int j = 1; j < 8; ++j) p[j] = L8::min(p[j - 1], e(9 + j));
    __m128i best = L8::min(p[7], e(17));  // window 9
    __m128i s = e(8);
    best = L8::max(best, L8::min(s, p[7]));  // window 8
    for (int k = 7; k >= 1; --k) {           // window k: points k .. 8 and 9 .. k + 8
        s = L8::min(e(k), s);
        best = L8::max(best, L8::min(s, p[k - 1]));
    }
    best = L8::max(best, L8::min(e(0), s));  // window 0
    // Windows 10 .. 15: prefix minima of points 18 .. 23, suffix minima of points 17 down to 10.
    __m128i q[6];
    q[0] = e(18);
    for (int j = 1; j < 6; ++j) q[j] = L8::min(q[j - 1], e(18 + j));
    s = L8::min(e(16), e(17));
    for (int k = 15; k >= 10; --k) {
        s = L8::min(e(k), s);
        best = L8::max(best, L8::min(s, q[k - 10]));
    }
    return best;
}

// Lanes hi = c + t and lo = c - t saturated, so (v - hi) and (lo - v) saturated are the brighter
// and darker excesses over the threshold. An arc of 9 holds one of points 0 and 8 and one of
// points 4 and 12 of its own kind; brightOk / darkOk are non-zero in the lanes where those points
// allow one (the smaller of the two pairs' combined excesses).
struct Quarters {
    __m128i brightOk, darkOk;
};

OZK_INLINE Quarters quarters16(const uint8_t* q, const Circle& k, __m128i tv) {
    const __m128i c = simd::loadu(q), hi = L8::addSat(c, tv), lo = L8::subSat(c, tv);
    const __m128i v0 = simd::loadu(q + k.off[0]), v4 = simd::loadu(q + k.off[4]);
    const __m128i v8 = simd::loadu(q + k.off[8]), v12 = simd::loadu(q + k.off[12]);
    auto bright = [&](__m128i v) { return L8::subSat(v, hi); };
    auto dark = [&](__m128i v) { return L8::subSat(lo, v); };
    return {L8::min(_mm_or_si128(bright(v0), bright(v8)), _mm_or_si128(bright(v4), bright(v12))),
            L8::min(_mm_or_si128(dark(v0), dark(v8)), _mm_or_si128(dark(v4), dark(v12)))};
}

// True when some lane of v is non-zero.
OZK_INLINE bool anyLane(__m128i v) { return _mm_movemask_epi8(L8::eq(v, _mm_setzero_si128())) != 0xFFFF; }

// Type bytes and scores of the 16 pixels from q, a block whose quarter points allow an arc: of
// the brighter kind in some lane (bit 0 of `kinds`), of the darker kind (bit 1).
OZK_INLINE void block16(const uint8_t* q, const Circle& k, __m128i tv, uint32_t kinds, uint8_t* types,
                        uint8_t* scores) {
    const __m128i zero = _mm_setzero_si128();
    const bool bright = (kinds & 1) != 0, dark = (kinds & 2) != 0;
    const __m128i c = simd::loadu(q), hi = L8::addSat(c, tv), lo = L8::subSat(c, tv);
    __m128i v[16];
    for (int i = 0; i < 16; ++i) v[i] = simd::loadu(q + k.off[i]);
    __m128i sb = zero, sd = zero;
    if (bright) {
        __m128i m[16];
        for (int i = 0; i < 16; ++i) m[i] = L8::subSat(v[i], hi);
        sb = bestArc9(m);
    }
    if (dark) {
        __m128i m[16];
        for (int i = 0; i < 16; ++i) m[i] = L8::subSat(lo, v[i]);
        sd = bestArc9(m);
    }
    const __m128i noB = L8::eq(sb, zero), noD = L8::eq(sd, zero);
    const __m128i type = _mm_or_si128(_mm_andnot_si128(noB, _mm_set1_epi8(0x40)),
                                      _mm_andnot_si128(noD, _mm_set1_epi8(int8_t(0x80))));
    const __m128i s = _mm_or_si128(sb, sd);  // at most one of them is non-zero
    simd::storeu(types, type);
    simd::storeu(scores, _mm_andnot_si128(L8::eq(s, zero), L8::addSat(s, tv)));
}

// ---- Row producers ---------------------------------------------------------------------------------

struct Params {
    Circle circle;
    int32_t n;
    int32_t t;
    bool scores;
};

// n pixels from p: types[i] and scores[i] (scores written only when asked for).
void fastNRowGeneral(const uint8_t* p, int32_t n, uint8_t* types, uint8_t* scores, const Params& q) {
    for (int32_t i = 0; i < n; ++i) {
        uint8_t s = 0;
        types[i] = segmentTest(p + i, q.circle, q.n, q.t, q.scores ? &s : nullptr);
        scores[i] = s;
    }
}

// The same for radius 3 and arcs of 9, 16 pixels a step; the last step overlaps the one before
// it so that no lane lies beyond the run.
void fastNRowRadius3N9(const uint8_t* p, int32_t n, uint8_t* types, uint8_t* scores, const Params& q) {
    if (n < 16) {
        Params all = q;
        all.scores = true;
        fastNRowGeneral(p, n, types, scores, all);
        return;
    }
    // Two passes per chunk of blocks: the quarter test of every block (zeros stored, candidate
    // blocks listed without a branch), then the whole test of the listed blocks.
    const __m128i tv = _mm_set1_epi8(int8_t(uint8_t(q.t))), zero = _mm_setzero_si128();
    constexpr int32_t kChunk = 256;
    int32_t list[kChunk];
    uint8_t kindList[kChunk];
    for (int32_t x0 = 0; x0 < n; x0 += 16 * kChunk) {
        const int32_t x1 = x0 + 16 * kChunk < n ? x0 + 16 * kChunk : n;
        int32_t found = 0;
        for (int32_t x = x0; x < x1; x += 16) {
            const int32_t b = x + 16 <= n ? x : n - 16;  // the last block overlaps the one before it
            const Quarters a = quarters16(p + b, q.circle, tv);
            simd::storeu(types + b, zero);
            simd::storeu(scores + b, zero);
            const uint32_t kinds = uint32_t(anyLane(a.brightOk)) | uint32_t(anyLane(a.darkOk)) << 1;
            list[found] = b;
            kindList[found] = uint8_t(kinds);
            found += kinds != 0;
        }
        for (int32_t i = 0; i < found; ++i)
            block16(p + list[i], q.circle, tv, kindList[i], types + list[i], scores + list[i]);
    }
}

using RowProducer = void (*)(const uint8_t*, int32_t, uint8_t*, uint8_t*, const Params&);

// ---- Orientation --------------------------------------------------------------------------------

// General path: one pixel at a time, per-point sines and cosines in double precision.
struct GeneralOrient {
    static constexpr bool kBins = true;
    const Circle* circle;
    int32_t bins;
    void put(const uint8_t* p, uint8_t* out, uint8_t type) {
        *out = uint8_t(type | fastOrientationGeneral(p, circle->off, circle->count, bins));
    }
    void finish() {}
};

// Radius-3 path: the sums from the symmetry of the 16 points, four corners a time through the
// four-lane arctangent.
struct BatchOrient {
    static constexpr bool kBins = true;
    const Circle* circle;
    int32_t bins;
    uint8_t* out[4];
    uint8_t type[4];
    float ys[4], xs[4];
    int n = 0;

    void put(const uint8_t* p, uint8_t* o, uint8_t t) {
        const std::ptrdiff_t* k = circle->off;
        int32_t v[16];
        for (int i = 0; i < 16; ++i) v[i] = p[k[i]];
        const float s = float(v[4] - v[12]) + 0.38268343f * float(v[1] + v[7] - v[9] - v[15]) +
                        0.70710677f * float(v[2] + v[6] - v[10] - v[14]) +
                        0.9238795f * float(v[3] + v[5] - v[11] - v[13]);
        const float c = float(v[0] - v[8]) + 0.9238795f * float(v[1] - v[7] - v[9] + v[15]) +
                        0.70710677f * float(v[2] - v[6] - v[10] + v[14]) +
                        0.38268343f * float(v[3] - v[5] - v[11] + v[13]);
        out[n] = o;
        type[n] = t;
        ys[n] = c;
        xs[n] = s;
        if (++n == 4) finish();
    }
    void finish() {
        if (n == 0) return;
        for (int i = n; i < 4; ++i) ys[i] = xs[i] = 1.0f;
        float theta[4];
        vecAtan2_32f(ys, xs, theta, 4);
        for (int i = 0; i < n; ++i) {
            float th = theta[i];
            if (th < 0.0f) th += kFastNTwoPi;
            *out[i] = uint8_t(type[i] | binOf(th, bins));
        }
        n = 0;
    }
};

// No orientation: the type byte alone.
struct NoOrient {
    static constexpr bool kBins = false;
    void put(const uint8_t*, uint8_t* out, uint8_t type) { *out = type; }
    void finish() {}
};

// ---- Writing corners -------------------------------------------------------------------------------
// Each region row of the maps is written whole (0 where there is no corner), so the maps need no
// clearing inside the area the detector visits.

OZK_INLINE int32_t corners16(__m128i v) {
    return 16 - __builtin_popcount(uint32_t(_mm_movemask_epi8(L8::eq(v, _mm_setzero_si128()))));
}

// Writes a produced run (types[0 .. n), src at its first pixel) as a row of the maps; a run
// produced in place (types == dst, scores == scoreOut) is not copied.
template <class Orient>
int32_t emitRow(const uint8_t* types, const uint8_t* scores, int32_t n, const uint8_t* src, uint8_t* dst,
                uint8_t* scoreOut, Orient& orient) {
    if (dst != types) std::memcpy(dst, types, std::size_t(n));
    if (scoreOut != nullptr && scoreOut != scores) std::memcpy(scoreOut, scores, std::size_t(n));
    int32_t count = 0, x = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= n; x += 16) {
        const __m128i t = simd::loadu(types + x);
        count += corners16(t);
        if constexpr (Orient::kBins)
            for (uint32_t bits = ~uint32_t(_mm_movemask_epi8(L8::eq(t, zero))) & 0xFFFFu; bits != 0; bits &= bits - 1)
                orient.put(src + x + __builtin_ctz(bits), dst + x + __builtin_ctz(bits), types[x + __builtin_ctz(bits)]);
    }
    for (; x < n; ++x)
        if (types[x] != 0) {
            ++count;
            if constexpr (Orient::kBins) orient.put(src + x, dst + x, types[x]);
        }
    return count;
}

// Decides the middle ring row: entries 1 .. w stand for the region's columns. A corner survives
// when its score is not below any of its eight neighbours' (non-corners score 0 and never
// suppress; ties survive). Writes the row of both maps.
template <class Orient>
int32_t decideRow(const uint8_t* const (&t)[3], const uint8_t* const (&s)[3], int32_t w, const uint8_t* src,
                  uint8_t* dst, uint8_t* scoreOut, Orient& orient) {
    int32_t count = 0;
    const __m128i zero = _mm_setzero_si128();
    int32_t j = 1;
    for (; j + 16 <= w + 1; j += 16) {
        const __m128i m = simd::loadu(s[1] + j);
        if (_mm_movemask_epi8(L8::eq(m, zero)) == 0xFFFF) {
            simd::storeu(dst + j - 1, zero);
            simd::storeu(scoreOut + j - 1, zero);
            continue;
        }
        __m128i nb = L8::max(simd::loadu(s[1] + j - 1), simd::loadu(s[1] + j + 1));
        for (int r = 0; r < 3; r += 2)
            nb = L8::max(nb, L8::max(simd::loadu(s[r] + j - 1),
                                     L8::max(simd::loadu(s[r] + j), simd::loadu(s[r] + j + 1))));
        const __m128i keep = _mm_andnot_si128(L8::eq(m, zero), L8::eq(L8::max(m, nb), m));
        simd::storeu(dst + j - 1, _mm_and_si128(simd::loadu(t[1] + j), keep));
        simd::storeu(scoreOut + j - 1, _mm_and_si128(m, keep));
        uint32_t bits = uint32_t(_mm_movemask_epi8(keep));
        count += __builtin_popcount(bits);
        if constexpr (Orient::kBins)
            for (; bits != 0; bits &= bits - 1) {
                const int32_t e = j + __builtin_ctz(bits);
                orient.put(src + e - 1, dst + e - 1, t[1][e]);
            }
    }
    for (; j <= w; ++j) {
        const uint8_t m = s[1][j];
        const bool keep = t[1][j] != 0 && m >= s[0][j - 1] && m >= s[0][j] && m >= s[0][j + 1] &&
                          m >= s[1][j - 1] && m >= s[1][j + 1] && m >= s[2][j - 1] && m >= s[2][j] &&
                          m >= s[2][j + 1];
        dst[j - 1] = keep ? t[1][j] : 0;
        scoreOut[j - 1] = keep ? m : 0;
        if (keep) {
            ++count;
            if constexpr (Orient::kBins) orient.put(src + j - 1, dst + j - 1, t[1][j]);
        }
    }
    return count;
}

// ---- Drivers ---------------------------------------------------------------------------------------

struct Ring {
    uint8_t* t[3];
    uint8_t* s[3];
};

Ring makeRing(uint8_t* base, int32_t w) {
    const std::ptrdiff_t stride = std::ptrdiff_t(w) + 2;
    return {{base, base + stride, base + 2 * stride}, {base + 3 * stride, base + 4 * stride, base + 5 * stride}};
}

// Plain and scored corner maps: each region row produced straight into the maps' rows (the scores
// into ring row 0 when there is no score map), then finished there.
template <class Orient>
int32_t runPlain(const FastRegion& r, const Params& q, RowProducer produce, uint8_t* ringBase, Orient& orient) {
    const Ring ring = makeRing(ringBase, r.width);
    int32_t count = 0;
    for (int32_t y = 0; y < r.height; ++y) {
        const uint8_t* src = byteOffset(r.src, y * r.srcStep);
        uint8_t* dst = byteOffset(r.dst, y * r.dstStep);
        uint8_t* score = r.score != nullptr ? byteOffset(r.score, y * r.scoreStep) : nullptr;
        produce(src, r.width, dst, score != nullptr ? score : ring.s[0], q);
        count += emitRow(dst, score != nullptr ? score : ring.s[0], r.width, src, dst, score, orient);
    }
    orient.finish();
    return count;
}

// Scores with suppression over the extended area: the region plus the row above, the row below,
// the column left and the column right of it where they lie inside the valid area.
template <class Orient>
int32_t runSuppressed(const FastRegion& r, int32_t radius, const Params& q, RowProducer produce, uint8_t* ringBase,
                      Orient& orient) {
    const int32_t w = r.width;
    const bool above = r.y > radius, below = int64_t(r.y) + radius + r.height < r.imageHeight;
    const bool left = r.x > radius, right = int64_t(r.x) + radius + w < r.imageWidth;
    const int32_t first = left ? 0 : 1;        // first ring entry produced
    const int32_t n = w + 2 - first - (right ? 0 : 1);
    vecZero_8u(ringBase, int32_t(6 * (int64_t(w) + 2)));
    Ring ring = makeRing(ringBase, w);
    int32_t count = 0;
    for (int32_t ry = above ? -1 : 0; ry <= r.height; ++ry) {
        if (ry < r.height || below) {
            produce(byteOffset(r.src, ry * r.srcStep) - 1 + first, n, ring.t[2] + first, ring.s[2] + first, q);
        } else {  // a row of zeros below the region
            std::memset(ring.t[2], 0, std::size_t(w) + 2);
            std::memset(ring.s[2], 0, std::size_t(w) + 2);
        }
        if (ry >= 1) {
            const int32_t oy = ry - 1;
            const uint8_t* const t3[3] = {ring.t[0], ring.t[1], ring.t[2]};
            const uint8_t* const s3[3] = {ring.s[0], ring.s[1], ring.s[2]};
            count += decideRow(t3, s3, w, byteOffset(r.src, oy * r.srcStep), byteOffset(r.dst, oy * r.dstStep),
                               byteOffset(r.score, oy * r.scoreStep), orient);
        }
        // Above takes the old middle, middle the old current, and the old above rows are reused.
        uint8_t* t0 = ring.t[0];
        uint8_t* s0 = ring.s[0];
        ring.t[0] = ring.t[1];
        ring.s[0] = ring.s[1];
        ring.t[1] = ring.t[2];
        ring.s[1] = ring.s[2];
        ring.t[2] = t0;
        ring.s[2] = s0;
    }
    orient.finish();
    return count;
}

template <class Orient>
int32_t runOptions(const FastNSpec& st, const FastRegion& r, const Params& q, RowProducer produce, uint8_t* ring,
                   Orient& orient) {
    return (st.options & ozkFastNSuppression) != 0 ? runSuppressed(r, st.radius, q, produce, ring, orient)
                                                   : runPlain(r, q, produce, ring, orient);
}

}  // namespace

int32_t fastOrientationGeneral(const uint8_t* p, const std::ptrdiff_t* offsets, int32_t count, int32_t bins) {
    const int32_t c = p[0];
    const float stepAngle = kFastNTwoPi / float(count);
    float s = 0.0f, cs = 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        const double d = double(int32_t(p[offsets[k]]) - c);
        const double phi = double(float(k) * stepAngle);
        s += float(d * std::sin(phi));
        cs += float(d * std::cos(phi));
    }
    float theta = float(std::atan2(double(cs), double(s)));
    if (theta < 0.0f) theta = float(double(theta) + 2.0 * M_PI);
    return binOf(theta, bins);
}

int32_t fastNDetect(const FastNSpec& st, const FastRegion& r, uint8_t* pRing, bool allowFastPath) {
    Params q{makeCircle(st.radius, r.srcStep), st.segmentLength, st.thresholdInt,
             (st.options & ozkFastNScore) != 0};
    const bool fast = allowFastPath && st.radius == 3 && st.segmentLength == 9;
    const RowProducer produce = fast ? fastNRowRadius3N9 : fastNRowGeneral;
    if ((st.options & ozkFastNOrientation) == 0) {
        NoOrient o;
        return runOptions(st, r, q, produce, pRing, o);
    }
    if (fast) {
        BatchOrient o{&q.circle, st.orientationBins, {}, {}, {}, {}};
        return runOptions(st, r, q, produce, pRing, o);
    }
    GeneralOrient o{&q.circle, st.orientationBins};
    return runOptions(st, r, q, produce, pRing, o);
}

OzkResult fastNRun(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, uint8_t* pScore,
                   int32_t scoreStep, int32_t* pNumCorners, int32_t x, int32_t y, int32_t width, int32_t height,
                   const uint8_t* pSpecBuffer, uint8_t* pBuffer, bool allowFastPath) {
    if (anyNull(pSrc, pDst, pSpecBuffer, pBuffer, pNumCorners)) return ozkResultNullPointer;
    if (badRoi(width, height)) return ozkResultBadSize;
    FastNSpec st;
    if (OzkResult r = readFastState(pSpecBuffer, &st); r != ozkResultNoError) return r;
    if (badRoi(st.width, st.height)) return ozkResultBadSize;
    if (!fastOptionsValid(st.options)) return ozkResultBadArgument;
    if (!fastBinsValid(st.options, st.orientationBins)) return ozkResultOutOfRange;
    const bool scores = (st.options & ozkFastNScore) != 0;
    if (scores && pScore == nullptr) return ozkResultNullPointer;
    const int32_t count = fastCircleTable(st.radius).count;
    if (count == 0) return ozkResultBadArgument;
    if (!fastLengthValid(count, st.segmentLength)) return ozkResultOutOfRange;
    if (st.thresholdInt < 0) return ozkResultBadThreshold;  // a state the initialiser did not write
    // The source is the whole image of the state's size.
    if (stepTooSmall(srcStep, st.width, 1)) return ozkResultBadStep;

    // Cropping to the image. The maps' first pixel stays the cropped region's first pixel.
    OzkResult status = ozkResultNoError;
    if (x >= st.width || y >= st.height) {
        *pNumCorners = 0;
        return ozkResultRoiTrimmed;
    }
    if (x < 0) {
        width += x;
        x = 0;
        status = ozkResultRoiTrimmed;
    }
    if (y < 0) {
        height += y;
        y = 0;
        status = ozkResultRoiTrimmed;
    }
    if (width < 1 || height < 1) {
        *pNumCorners = 0;
        return ozkResultRoiTrimmed;
    }
    if (int64_t(x) + width > st.width) {
        width = st.width - x;
        status = ozkResultRoiTrimmed;
    }
    if (int64_t(y) + height > st.height) {
        height = st.height - y;
        status = ozkResultRoiTrimmed;
    }
    // The maps hold the cropped region, whose rows are width bytes.
    if (stepTooSmall(dstStep, width, 1) || (scores && stepTooSmall(scoreStep, width, 1))) return ozkResultBadStep;
    // Only pixels radius or more away from every image edge can be corners: the region restricted
    // to them starts (dx, dy) into the maps.
    const int32_t rad = st.radius, mapW = width, mapH = height;
    int32_t dx = 0, dy = 0;
    if (y < rad) {
        dy = rad - y;
        height -= dy;
        y = rad;
    }
    if (int64_t(y) + height > int64_t(st.height) - rad) height = int32_t(int64_t(st.height) - rad - y);
    if (x < rad) {
        dx = rad - x;
        width -= dx;
        x = rad;
    }
    if (int64_t(x) + width > int64_t(st.width) - rad) width = int32_t(int64_t(st.width) - rad - x);
    const bool visit = width >= 1 && height >= 1 && st.thresholdInt < 255;  // else no difference can pass
    // The detector writes every byte of the rows it visits; the rest of the maps is cleared here.
    auto clear = [&](uint8_t* map, int32_t step) {
        if (!visit) {
            setPlane_8u_C1(0, map, step, mapW, mapH);
            return;
        }
        const int32_t below = mapH - dy - height, right = mapW - dx - width;
        if (dy > 0) setPlane_8u_C1(0, map, step, mapW, dy);
        if (below > 0) setPlane_8u_C1(0, byteOffset(map, std::ptrdiff_t(dy + height) * step), step, mapW, below);
        uint8_t* rows = byteOffset(map, std::ptrdiff_t(dy) * step);
        if (dx > 0) setPlane_8u_C1(0, rows, step, dx, height);
        if (right > 0) setPlane_8u_C1(0, rows + dx + width, step, right, height);
    };
    clear(pDst, dstStep);
    if (scores) clear(pScore, scoreStep);
    if (!visit) {
        *pNumCorners = 0;
        return status;
    }
    FastRegion r{};
    r.srcStep = srcStep;
    r.dstStep = dstStep;
    r.scoreStep = scoreStep;
    r.dst = byteOffset(pDst, std::ptrdiff_t(dy) * dstStep + dx);
    r.score = scores ? byteOffset(pScore, std::ptrdiff_t(dy) * scoreStep + dx) : nullptr;
    r.src = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep + x);
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.imageWidth = st.width;
    r.imageHeight = st.height;
    *pNumCorners = fastNDetect(st, r, fastNBufferLayout(pBuffer).rows, allowFastPath);
    return status;
}

}  // namespace ozk

OZK_EXPORT OzkResult ozkiFastN_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                      uint8_t* pScore, int32_t scoreStep, int32_t* pNumCorners, OzkPixelPos roiOffset,
                                      OzkRoiSize roiSize, const uint8_t* pSpecBuffer, uint8_t* pBuffer) {
    return ozk::fastNRun(pSrc, srcStep, pDst, dstStep, pScore, scoreStep, pNumCorners, roiOffset.x, roiOffset.y,
                         roiSize.width, roiSize.height, pSpecBuffer, pBuffer, true);
}
