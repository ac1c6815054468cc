// Standard Hough lines: the size query, the buffer layout, the vote and peak row kernels, the
// ordered candidate list and the two exports.
//
// Votes are cast angle by angle from compact edge lists, so only three accumulator rows exist at a
// time (the ring: angle k in slot k mod 3). Each slot carries four guard cells before cell 0 and
// five after the last cell; the whole slot, guards included, is cleared before it is reused.
#include <cmath>
#include <cstring>

#include "features/hough.h"
#include "features/hough_bins.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

constexpr int32_t kLeadGuard = 4;   // cells before cell 0
constexpr int32_t kTrailGuard = 5;  // cells from rhoBins on

// Cells per ring slot: guards included, a multiple of four.
OZK_INLINE int64_t slotCells(int32_t rhoBins) { return roundUpTo(int64_t(rhoBins) + kLeadGuard + kTrailGuard, 4); }

// The buffer size: 16 rhoBins + 16 L + (4 w + 48) h + 8 n + 264, plus 32 bytes of alignment pad so
// that the candidate list never reaches the angle tables.
int64_t houghLineBufferBytes(int32_t w, int32_t h, const HoughBins& b, int32_t maxLineCount) {
    int64_t s = sizeMul(16, b.rhoBins);
    s = sizeAdd(s, sizeMul(16, maxLineCount));
    s = sizeAdd(s, sizeMul(sizeAdd(sizeMul(4, w), 48), h));
    s = sizeAdd(s, sizeMul(8, b.lastAngle));
    return sizeAdd(s, 264 + 32);
}

struct HoughLineLayout {
    int32_t* ring;  // three slots of slotCells each; cell 0 of slot j at ring + j * stride + kLeadGuard
    int64_t stride;
    int32_t* spare;  // cell 0 of a fourth row: the second vote copy, then the peak row
    HoughLineCandidateRecord* list;
    int32_t* cosQ;
    int32_t* sinQ;
    int32_t* counts;
    int32_t* columns;
};

HoughLineLayout houghLineBufferLayout(uint8_t* buffer, int32_t h, const HoughBins& b, int32_t maxLineCount) {
    HoughLineLayout l;
    uint8_t* p = alignUp(buffer, 32);
    l.stride = slotCells(b.rhoBins);
    l.ring = reinterpret_cast<int32_t*>(p);
    l.spare = l.ring + 3 * l.stride + kLeadGuard;
    p += 4 * l.stride * 4;
    l.list = reinterpret_cast<HoughLineCandidateRecord*>(p);
    p += (int64_t(maxLineCount) + 2) * int64_t(sizeof(HoughLineCandidateRecord));
    l.cosQ = reinterpret_cast<int32_t*>(p);
    l.sinQ = l.cosQ + b.lastAngle + 1;
    l.counts = l.sinQ + b.lastAngle + 1;
    l.columns = l.counts + h;
    return l;
}

// Fixed-point angle tables, 10 fraction bits per rho step: angle k by repeated single-precision
// addition, scale 1024 / deltaRho (the reciprocal in single, the product in double), cosine and
// sine in double, truncated.
void houghAngleTables(float deltaRho, float deltaTheta, int32_t n, int32_t* cosQ, int32_t* sinQ) {
    const double scale = 1024.0 * double(1.0f / deltaRho);
    float angle = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        cosQ[k] = truncate(std::cos(double(angle)) * scale);
        sinQ[k] = truncate(std::sin(double(angle)) * scale);
        angle += deltaTheta;
    }
}

// True when the fixed-point votes of a w x h ROI stay inside 32 bits: |x cosQ + y sinQ| + 1024
// with |cosQ|, |sinQ| <= 1024 / deltaRho.
bool houghVotesFit(int32_t w, int32_t h, float deltaRho) {
    const double scale = 1024.0 * double(1.0f / deltaRho);
    return scale < 1073741824.0 && (double(w) + double(h)) * scale + 1024.0 <= double(INT32_MAX);
}

// Column lists of every row; returns the number of edge points.
int64_t houghEdgeLists(const uint8_t* src, int32_t step, int32_t w, int32_t h, int32_t* counts, int32_t* columns) {
    int32_t* out = columns;
    const __m128i zero = _mm_setzero_si128();
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = byteOffset(src, std::ptrdiff_t(y) * step);
        int32_t* start = out;
        int32_t x = 0;
        for (; x + 16 <= w; x += 16) {
            uint32_t m = ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadu(row + x), zero))) & 0xFFFFu;
            while (m != 0) {
                *out++ = x + __builtin_ctz(m);
                m &= m - 1;
            }
        }
        for (; x < w; ++x)
            if (row[x] != 0) *out++ = x;
        counts[y] = int32_t(out - start);
    }
    return out - columns;
}

// Casts one vote at index i: cells -1 .. rhoBins, the guards taking the outermost (an index
// beyond them, which an ROI's points cannot give, is clamped onto them).
OZK_INLINE void castVote(int32_t* row, int32_t i, int32_t rhoBins, int32_t& lo, int32_t& hi) {
    i = i < -1 ? -1 : i;
    i = i > rhoBins ? rhoBins : i;
    ++row[i];
    lo = i < lo ? i : lo;
    hi = i > hi ? i : hi;
}

// The list insertion of one peak: the first record with fewer votes takes it, the rest move down
// (the last record of a full list falls off); equal votes keep the earlier record first.
struct CandidateList {
    HoughLineCandidateRecord* list;
    int32_t capacity;
    int32_t count = 0;
    int32_t minKept = 0;
    bool overflow = false;

    void insert(int32_t r, int32_t k, int32_t v) {
        if (count == capacity) {
            minKept = list[capacity - 1].votes;
            overflow = true;
        } else {
            ++count;
        }
        int32_t a = 0, b = count;  // first index in [0, count) with votes < v (the list is non-increasing)
        while (a < b) {
            const int32_t m = a + (b - a) / 2;
            if (list[m].votes < v) b = m;
            else a = m + 1;
        }
        if (a == count) return;
        std::memmove(list + a + 1, list + a, std::size_t(count - 1 - a) * sizeof(HoughLineCandidateRecord));
        list[a] = {r, k, v, 0};
    }
};

// Scans a peak row (cells first .. last rounded up to groups of four) into the list.
void scanPeakRow(const int32_t* peak, int32_t first, int32_t last, int32_t k, CandidateList& list) {
    for (int32_t r = first; r <= last; r += 4) {
        const __m128i v = simd::load(peak + r);
        if (_mm_testz_si128(v, v)) continue;
        for (int32_t j = 0; j < 4; ++j)
            if (peak[r + j] != 0) list.insert(r + j, k, peak[r + j]);
    }
}

// The common frame of both exports. region is null for the full transform.
struct HoughWindow {
    int32_t rhoLow, rhoHigh;
    float thetaLow, thetaHigh;
};

OzkResult houghLines(const uint8_t* src, int32_t step, int32_t w, int32_t h, float deltaRho, float deltaTheta,
                     int32_t threshold, OzkPolarLine* pLine, int32_t maxLineCount, int32_t* pLineCount,
                     uint8_t* buffer, const HoughBins& b, const HoughWindow* window) {
    const HoughLineLayout l = houghLineBufferLayout(buffer, h, b, maxLineCount);
    const int32_t n = b.lastAngle, R = b.rhoBins;
    std::memset(l.ring, 0, std::size_t(3 * l.stride) * 4);
    std::memset(l.list, 0, (std::size_t(maxLineCount) + 2) * sizeof(HoughLineCandidateRecord));
    houghAngleTables(deltaRho, deltaTheta, n, l.cosQ, l.sinQ);
    const HoughEdgeLists edges{l.counts, l.columns, h};
    const int64_t points = houghEdgeLists(src, step, w, h, l.counts, l.columns);
    CandidateList list{l.list, maxLineCount};

    auto slot = [&](int32_t k) { return l.ring + (k % 3) * l.stride + kLeadGuard; };
    auto inWindow = [&](int32_t k) {
        if (window == nullptr) return true;
        const float angle = float(k) * deltaTheta;
        return angle >= window->thetaLow && angle <= window->thetaHigh;
    };
    // Peak pass and scan of angle k (centre slot k, next k + 1, previous k - 1) over its voted span.
    auto peaks = [&](int32_t k, int32_t lo, int32_t hi) {
        if (!inWindow(k)) return;
        const int32_t first = (lo > 0 ? lo : 0) & ~3;
        if (first > hi) return;
        houghPeakRowKernel_32s(l.spare, threshold, list.minKept, slot(k), slot(k + 1), slot(k + 2), first, hi);
        scanPeakRow(l.spare, first, hi, k, list);
    };

    if (points > 0) {
        int32_t prevLo = R - 1, prevHi = 0;
        for (int32_t k = 0; k <= n; ++k) {
            int32_t* row = slot(k);
            std::memset(row - kLeadGuard, 0, std::size_t(l.stride) * 4);
            int32_t lo = R - 1, hi = 0;
            if (window == nullptr) {
                // Two copies of the row take alternate votes (runs of equal cells do not wait on
                // each other), summed into the slot afterwards.
                std::memset(l.spare - kLeadGuard, 0, std::size_t(l.stride) * 4);
                houghVoteRowKernel_32s(edges, b.rhoOffset, R, l.cosQ[k], l.sinQ[k], row, l.spare, lo, hi);
                for (int64_t i = -kLeadGuard; i < l.stride - kLeadGuard; i += 4)
                    simd::store(row + i, _mm_add_epi32(simd::load(row + i), simd::load(l.spare + i)));
            } else if (inWindow(k)) {
                houghVoteRowExactKernel_32s(edges, b.rhoOffset, R, l.cosQ[k], l.sinQ[k], window->rhoLow,
                                            window->rhoHigh, row, lo, hi);
            }
            if (k >= 1) peaks(k - 1, prevLo, prevHi);
            prevLo = lo;
            prevHi = hi;
        }
        std::memset(slot(n + 1) - kLeadGuard, 0, std::size_t(l.stride) * 4);
        peaks(n, prevLo, prevHi);
    }

    for (int32_t i = 0; i < list.count; ++i) {
        pLine[i].rho = deltaRho * float(l.list[i].rho - b.rhoOffset);
        pLine[i].theta = deltaTheta * float(l.list[i].angle);
    }
    *pLineCount = list.count;
    return list.overflow ? ozkResultTooManyResults : ozkResultNoError;
}

// The working functions' checks after the pointers: the step (at least 1, and not below the row
// once the width is positive), sizes, steps and threshold, then the bin counts and the vote range.
OzkResult checkHoughLine(int32_t srcStep, OzkRoiSize roi, float deltaRho, float deltaTheta, int32_t threshold,
                         int32_t maxLineCount, HoughBins& b) {
    if (srcStep < 1 || stepTooSmall(srcStep, roi.width, 1)) return ozkResultBadStep;
    if (badRoi(roi.width, roi.height) || maxLineCount < 1) return ozkResultBadSize;
    if (!(deltaRho > 0.0f) || deltaRho > float(int64_t(roi.width) + roi.height)) return ozkResultBadArgument;
    if (!(deltaTheta > 0.0f) || double(deltaTheta) > kHoughAngleLimit) return ozkResultBadArgument;
    if (threshold < 1) return ozkResultBadArgument;
    if (!houghBins(roi.width, roi.height, deltaRho, deltaTheta, b) || b.rhoBins < 1 ||
        !houghVotesFit(roi.width, roi.height, deltaRho))
        return ozkResultBadArgument;
    return ozkResultNoError;
}

}  // namespace

void houghVoteRowKernel_32s(const HoughEdgeLists& edges, int32_t rhoOffset, int32_t rhoBins, int32_t cosQ,
                            int32_t sinQ, int32_t* row, int32_t* row2, int32_t& lo, int32_t& hi) {
    const float c = float(cosQ), s = float(sinQ);
    const __m256 cv = _mm256_set1_ps(c);
    const __m128i half = _mm_set1_epi32(512), off = _mm_set1_epi32(rhoOffset);
    // Indices outside -1 .. rhoBins cannot arise from an ROI's points; clamping keeps every store
    // on a cell or a guard cell all the same.
    const __m128i first = _mm_set1_epi32(-1), last = _mm_set1_epi32(rhoBins);
    __m128i vlo = _mm_set1_epi32(lo), vhi = _mm_set1_epi32(hi);
    const int32_t* cols = edges.columns;
    alignas(16) int32_t idx[8];
    auto index4 = [&](__m128i v) {
        const __m128i i = _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(v, half), 10), off);
        return _mm_min_epi32(_mm_max_epi32(i, first), last);
    };
    for (int32_t y = 0; y < edges.height; ++y) {
        const int32_t count = edges.counts[y];
        if (count == 0) continue;
        const float ys = float(y) * s;
        const __m256 yv = _mm256_set1_ps(ys);
        int32_t i = 0;
        for (; i + 8 <= count; i += 8) {
            const __m256 x = _mm256_cvtepi32_ps(simd::loadu32(cols + i));
            const __m256i v = simd::roundToInt8(_mm256_add_ps(_mm256_mul_ps(x, cv), yv));
            const __m128i i0 = index4(simd::lo128(v)), i1 = index4(simd::hi128(v));
            vlo = _mm_min_epi32(vlo, _mm_min_epi32(i0, i1));
            vhi = _mm_max_epi32(vhi, _mm_max_epi32(i0, i1));
            simd::store(idx, i0);
            simd::store(idx + 4, i1);
            ++row[idx[0]], ++row2[idx[1]], ++row[idx[2]], ++row2[idx[3]];
            ++row[idx[4]], ++row2[idx[5]], ++row[idx[6]], ++row2[idx[7]];
        }
        for (; i < count; ++i) {
            const int32_t v = roundCurrent(float(cols[i]) * c + ys);
            castVote(row, ((v + 512) >> 10) + rhoOffset, rhoBins, lo, hi);
        }
        cols += count;
    }
    alignas(16) int32_t l4[4], h4[4];
    simd::store(l4, vlo);
    simd::store(h4, vhi);
    for (int j = 0; j < 4; ++j) {
        lo = l4[j] < lo ? l4[j] : lo;
        hi = h4[j] > hi ? h4[j] : hi;
    }
}

void houghVoteRowExactKernel_32s(const HoughEdgeLists& edges, int32_t rhoOffset, int32_t rhoBins, int32_t cosQ,
                                 int32_t sinQ, int32_t rhoLow, int32_t rhoHigh, int32_t* row, int32_t& lo,
                                 int32_t& hi) {
    const int32_t* cols = edges.columns;
    for (int32_t y = 0; y < edges.height; ++y) {
        const int32_t count = edges.counts[y];
        const int32_t ys = y * sinQ + 512;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t r = ((cols[i] * cosQ + ys) >> 10) + rhoOffset;
            if (r >= rhoLow && r <= rhoHigh) castVote(row, r, rhoBins, lo, hi);
        }
        cols += count;
    }
}

void houghPeakRowKernel_32s(int32_t* peak, int32_t threshold, int32_t minKept, const int32_t* centre,
                            const int32_t* next, const int32_t* prev, int32_t first, int32_t last) {
    const __m128i thr = _mm_set1_epi32(threshold), kept = _mm_set1_epi32(minKept);
    for (int32_t r = first; r <= last; r += 4) {
        const __m128i v = simd::load(centre + r);
        __m128i ok = _mm_cmpgt_epi32(v, thr);
        ok = _mm_andnot_si128(_mm_cmpgt_epi32(kept, v), ok);
        ok = _mm_and_si128(ok, _mm_cmpgt_epi32(v, simd::loadu(centre + r - 1)));
        ok = _mm_andnot_si128(_mm_cmpgt_epi32(simd::loadu(centre + r + 1), v), ok);
        ok = _mm_and_si128(ok, _mm_cmpgt_epi32(v, simd::load(prev + r)));
        ok = _mm_andnot_si128(_mm_cmpgt_epi32(simd::load(next + r), v), ok);
        simd::store(peak + r, _mm_and_si128(ok, v));
    }
}

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiHoughLineGetSize_8u_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                                 int32_t maxLineCount, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (!(deltaRho > 0.0f) || !(deltaTheta > 0.0f)) return ozkResultBadArgument;
    HoughBins b;
    // A rho step that leaves no rho bin sizes no accumulator: refused as the working functions do.
    if (!houghBins(roiSize.width, roiSize.height, deltaRho, deltaTheta, b) || b.rhoBins < 1)
        return ozkResultBadArgument;
    return writeSize(houghLineBufferBytes(roiSize.width, roiSize.height, b, maxLineCount), pBufferSize);
}

OZK_EXPORT OzkResult ozkiHoughLine_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, float deltaRho,
                                             float deltaTheta, int32_t threshold, OzkPolarLine* pLine,
                                             int32_t maxLineCount, int32_t* pLineCount, uint8_t* pBuffer) {
    if (anyNull(pSrc, pLine, pLineCount, pBuffer)) return ozkResultNullPointer;
    HoughBins b;
    if (OzkResult r = checkHoughLine(srcStep, roiSize, deltaRho, deltaTheta, threshold, maxLineCount, b);
        r != ozkResultNoError)
        return r;
    return houghLines(pSrc, srcStep, roiSize.width, roiSize.height, deltaRho, deltaTheta, threshold, pLine,
                      maxLineCount, pLineCount, pBuffer, b, nullptr);
}

OZK_EXPORT OzkResult ozkiHoughLine_Region_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                    OzkPolarLine* pLine, OzkPolarLine* dstRoi, int32_t maxLineCount,
                                                    int32_t* pLineCount, float deltaRho, float deltaTheta,
                                                    int32_t threshold, uint8_t* pBuffer) {
    if (anyNull(pSrc, pLine, pLineCount, pBuffer, dstRoi)) return ozkResultNullPointer;
    HoughBins b;
    if (OzkResult r = checkHoughLine(srcStep, roiSize, deltaRho, deltaTheta, threshold, maxLineCount, b);
        r != ozkResultNoError)
        return r;
    if (dstRoi[1].theta < dstRoi[0].theta || dstRoi[1].rho < dstRoi[0].rho) {
        *pLineCount = 0;
        return ozkResultEmptyRange;
    }
    auto clampTheta = [](float t) {
        const float m = float(double(t) < kHoughAngleLimit ? double(t) : kHoughAngleLimit);
        return m > 0.0f ? m : 0.0f;
    };
    HoughWindow win;
    const float off = float(b.rhoOffset);
    win.rhoLow = truncate(dstRoi[0].rho / deltaRho + off);
    win.rhoHigh = truncate(dstRoi[1].rho / deltaRho + off);
    win.thetaLow = dstRoi[0].theta = clampTheta(dstRoi[0].theta);
    win.thetaHigh = dstRoi[1].theta = clampTheta(dstRoi[1].theta);
    return houghLines(pSrc, srcStep, roiSize.width, roiSize.height, deltaRho, deltaTheta, threshold, pLine,
                      maxLineCount, pLineCount, pBuffer, b, &win);
}
