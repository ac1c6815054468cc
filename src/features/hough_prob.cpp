// Probabilistic Hough segments: the size query, the angle record, the rounding control and the
// transform (pool of edge points, votes, walks and withdrawals).
//
// The pool is a bit mask with one bit per pixel plus a compact list of (x, y) in 16-bit
// coordinates; drawing a point swaps it with the last entry. Votes go into an angle-major
// accumulator of 16-bit cells while no cell can exceed 32766 votes, else 32-bit cells. Rho indices
// outside 0 .. rhoBins - 1 are dropped, so a vote never lands on a neighbouring angle's cells.
// The buffer is used from its first byte at any alignment: cells and points move through
// loadElement / storeElement.
#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "features/hough.h"
#include "features/hough_bins.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"

namespace ozk {

uint32_t setRoundingMode(uint32_t bits) {
    const uint32_t csr = _mm_getcsr();
    const uint32_t want = (csr & ~0x6000u) | (bits & 0x6000u);
    if (want != csr) _mm_setcsr(want);
    return csr;
}

namespace {

constexpr int32_t kMaxSide = 65536;      // the point list holds coordinates 0 .. 65535
constexpr int32_t kNarrowPoints = 32767;  // fewer edge points than this: 16-bit cells
constexpr uint32_t kTowardZero = 0x6000;

struct ProbSizes {
    int64_t spec;
    int64_t buffer;
    int64_t cells;  // rhoBins x angleCount
    int64_t maskStride;
};

// 8 n + 24 bytes of angle record; 4 rhoBins (n + 1) + h ((w >> 3) + 1) + 4 w h bytes of buffer.
ProbSizes probSizes(int32_t w, int32_t h, const HoughBins& b) {
    ProbSizes s;
    s.spec = sizeAdd(sizeMul(8, b.lastAngle), 24);
    s.cells = sizeMul(b.rhoBins, int64_t(b.lastAngle) + 1);
    s.maskStride = (w >> 3) + 1;
    s.buffer = sizeAdd(sizeAdd(sizeMul(4, s.cells), sizeMul(h, s.maskStride)), sizeMul(sizeMul(4, w), h));
    return s;
}

struct Point {
    uint16_t x, y;
};

// The work buffer from its first byte: the accumulator (sized for 32-bit cells), the edge mask of
// h rows of maskStride bytes, then the point list.
struct ProbBufferLayout {
    uint8_t* accumulator;
    uint8_t* mask;
    Point* points;
};
ProbBufferLayout houghProbLineBufferLayout(uint8_t* buffer, int32_t h, const ProbSizes& s) {
    ProbBufferLayout l;
    l.accumulator = buffer;
    l.mask = buffer + 4 * s.cells;
    l.points = reinterpret_cast<Point*>(l.mask + h * s.maskStride);
    return l;
}

// The transform after the checks, with the rounding mode set to toward zero by the caller.
template <class Cell>
class ProbTransform {
public:
    ProbTransform(const OzkHoughProbLineSpec* spec, const HoughBins& b, int32_t w, int32_t h, Cell* acc,
                  uint8_t* mask, int64_t maskStride)
        : table_(houghProbTable(spec)), bins_(b), w_(w), h_(h), acc_(acc), mask_(mask), maskStride_(maskStride) {}

    bool inPool(int32_t x, int32_t y) const { return (mask_[y * maskStride_ + (x >> 3)] >> (x & 7)) & 1; }
    void leavePool(int32_t x, int32_t y) { mask_[y * maskStride_ + (x >> 3)] &= uint8_t(~(1u << (x & 7))); }

    // Adds `delta` to the cell of every angle for (x, y); returns the first angle holding the
    // largest new value when it reaches threshold, else -1.
    int32_t vote(int32_t x, int32_t y, int32_t delta, int32_t threshold) {
        const int32_t n = bins_.lastAngle, R = bins_.rhoBins, off = bins_.rhoOffset;
        const float fx = float(x), fy = float(y);
        const __m256 xy = _mm256_setr_ps(fx, fy, fx, fy, fx, fy, fx, fy);
        int32_t best = threshold - 1, bestK = -1;
        alignas(16) int32_t idx[8];
        Cell* row = acc_;
        int32_t k = 0;
        auto cast = [&](int32_t kk, int32_t raw) {
            const uint32_t i = uint32_t(raw) + uint32_t(off);
            if (i >= uint32_t(R)) return;
            Cell* c = row + std::ptrdiff_t(kk) * R + i;
            const Cell v = Cell(loadElement(c) + delta);
            storeElement(c, v);
            if (v > best) {
                best = v;
                bestK = kk;
            }
        };
        // Eight angles a step: products of the (cos, sin) pairs, pair sums, truncation.
        for (; k + 8 <= n + 1; k += 8) {
            const __m256 p0 = _mm256_mul_ps(simd::loadu8f(table_ + 2 * k), xy);
            const __m256 p1 = _mm256_mul_ps(simd::loadu8f(table_ + 2 * k + 8), xy);
            const __m256 s = _mm256_hadd_ps(p0, p1);  // angles k+0 k+1 k+4 k+5 | k+2 k+3 k+6 k+7
            const __m256i t = simd::truncToInt8(s);
            simd::store(idx, simd::lo128(t));
            simd::store(idx + 4, simd::hi128(t));
            cast(k + 0, idx[0]);
            cast(k + 1, idx[1]);
            cast(k + 2, idx[4]);
            cast(k + 3, idx[5]);
            cast(k + 4, idx[2]);
            cast(k + 5, idx[3]);
            cast(k + 6, idx[6]);
            cast(k + 7, idx[7]);
        }
        for (; k <= n; ++k) cast(k, truncate(fx * loadElement(table_ + 2 * k) + fy * loadElement(table_ + 2 * k + 1)));
        return delta > 0 ? bestK : -1;
    }

    // Follows the line of angle k through the seed; writes the segment and whether it is accepted.
    bool follow(int32_t x0, int32_t y0, int32_t k, int32_t lineGap, int32_t lineLength, int32_t threshold,
                OzkLineSegment& seg) {
        const float a = loadElement(table_ + 2 * k), b = loadElement(table_ + 2 * k + 1);
        const float fa = std::fabs(a), fb = std::fabs(b);
        int64_t dx, dy, fx, fy;  // steps and the seed in 16.16 fixed point
        const bool alongX = fb > fa;  // the major axis steps by whole pixels, the other carries a half
        if (alongX) {
            dx = -b > 0.0f ? 1 : -1;
            dy = truncate(a * 65536.0f / fb);
            dx <<= 16;
            fx = int64_t(x0) << 16;
            fy = (int64_t(y0) << 16) + 32768;
        } else {
            dy = a > 0.0f ? 1 : -1;
            dx = truncate(-b * 65536.0f / fa);
            dy <<= 16;
            fy = int64_t(y0) << 16;
            fx = (int64_t(x0) << 16) + 32768;
        }
        int32_t ends[2][2];
        for (int dir = 0; dir < 2; ++dir) {
            const int64_t sx = dir == 0 ? dx : -dx, sy = dir == 0 ? dy : -dy;
            int64_t px = fx, py = fy;
            int32_t gap = 0;
            ends[dir][0] = x0;
            ends[dir][1] = y0;
            for (;;) {
                const int64_t ix = px >> 16, iy = py >> 16;
                if (ix < 0 || ix >= w_ || iy < 0 || iy >= h_) break;
                if (inPool(int32_t(ix), int32_t(iy))) {
                    gap = 0;
                    ends[dir][0] = int32_t(ix);
                    ends[dir][1] = int32_t(iy);
                } else if (++gap > lineGap) {
                    break;
                }
                px += sx;
                py += sy;
            }
        }
        const bool accepted = std::abs(ends[1][0] - ends[0][0]) >= lineLength ||
                              std::abs(ends[1][1] - ends[0][1]) >= lineLength;
        for (int dir = 0; dir < 2; ++dir) {
            const int64_t sx = dir == 0 ? dx : -dx, sy = dir == 0 ? dy : -dy;
            int64_t px = fx, py = fy;
            for (;;) {
                const int32_t ix = int32_t(px >> 16), iy = int32_t(py >> 16);
                if (inPool(ix, iy)) {
                    if (accepted) vote(ix, iy, -1, threshold);
                    leavePool(ix, iy);
                }
                if (ix == ends[dir][0] && iy == ends[dir][1]) break;
                px += sx;
                py += sy;
            }
        }
        seg = {ends[0][0], ends[0][1], ends[1][0], ends[1][1]};
        return accepted;
    }

private:
    const float* table_;
    HoughBins bins_;
    int32_t w_, h_;
    Cell* acc_;
    uint8_t* mask_;
    int64_t maskStride_;
};

// Builds the pool: mask bits and the point list of every non-zero byte; returns the point count.
int64_t buildPool(const uint8_t* src, int32_t step, int32_t w, int32_t h, uint8_t* mask, int64_t maskStride,
                  Point* points) {
    std::memset(mask, 0, std::size_t(h * maskStride));
    Point* out = points;
    const __m128i zero = _mm_setzero_si128();
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = byteOffset(src, std::ptrdiff_t(y) * step);
        uint8_t* m = mask + y * maskStride;
        int32_t x = 0;
        for (; x + 16 <= w; x += 16) {
            uint32_t bits = ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadu(row + x), zero))) & 0xFFFFu;
            if (bits == 0) continue;
            m[x >> 3] = uint8_t(bits);
            m[(x >> 3) + 1] = uint8_t(bits >> 8);
            while (bits != 0) {
                storeElement(out++, Point{uint16_t(x + __builtin_ctz(bits)), uint16_t(y)});
                bits &= bits - 1;
            }
        }
        for (; x < w; ++x)
            if (row[x] != 0) {
                m[x >> 3] |= uint8_t(1u << (x & 7));
                storeElement(out++, Point{uint16_t(x), uint16_t(y)});
            }
    }
    return out - points;
}

template <class Cell>
__attribute__((noinline)) OzkResult probLines(const OzkHoughProbLineSpec* spec, const HoughBins& b, int32_t w,
                                              int32_t h, int32_t threshold, int32_t lineLength, int32_t lineGap,
                                              OzkLineSegment* pLine, int32_t maxLineCount, int32_t* pLineCount,
                                              uint8_t* buffer, const ProbSizes& s, Point* points, int64_t count) {
    const ProbBufferLayout lay = houghProbLineBufferLayout(buffer, h, s);
    Cell* acc = reinterpret_cast<Cell*>(lay.accumulator);
    std::memset(acc, 0, std::size_t(s.cells) * sizeof(Cell));
    ProbTransform<Cell> t(spec, b, w, h, acc, lay.mask, s.maskStride);
    HoughProbGenerator gen;
    int32_t lines = 0;
    for (int64_t remaining = count; remaining > 0; --remaining) {
        const uint32_t at = gen.next() % uint32_t(remaining);
        const Point p = loadElement(points + at);
        storeElement(points + at, loadElement(points + remaining - 1));
        if (!t.inPool(p.x, p.y)) continue;
        const int32_t k = t.vote(p.x, p.y, 1, threshold);
        if (k < 0) continue;
        OzkLineSegment seg;
        if (!t.follow(p.x, p.y, k, lineGap, lineLength, threshold, seg)) continue;
        if (lines >= maxLineCount) return ozkResultTooManyResults;
        pLine[lines++] = seg;
        *pLineCount = lines;
    }
    return ozkResultNoError;
}

// The bins of a call, or the code refusing them: steps that are not positive, counts beyond 32
// bits or no rho bin at all.
OzkResult probBins(int32_t w, int32_t h, float deltaRho, float deltaTheta, HoughBins& b) {
    if (!(deltaRho > 0.0f) || !(deltaTheta > 0.0f)) return ozkResultBadArgument;
    if (!houghBins(w, h, deltaRho, deltaTheta, b) || b.rhoBins < 1) return ozkResultBadArgument;
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiHoughProbLineGetSize_8u_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                                     int32_t* pSpecSize, int32_t* pBufferSize) {
    if (anyNull(pSpecSize, pBufferSize)) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    HoughBins b;
    if (OzkResult r = probBins(roiSize.width, roiSize.height, deltaRho, deltaTheta, b); r != ozkResultNoError)
        return r;
    if (roiSize.width > kMaxSide || roiSize.height > kMaxSide) return ozkResultBadSize;
    const ProbSizes s = probSizes(roiSize.width, roiSize.height, b);
    if (!fitsInt32(s.spec) || !fitsInt32(s.buffer)) return ozkResultBadSize;
    *pSpecSize = int32_t(s.spec);
    *pBufferSize = int32_t(s.buffer);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiHoughProbLineInit_8u32f_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                                     OzkCallerHint hint, OzkHoughProbLineSpec* pSpec) {
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (!(deltaRho > 0.0f) || !(deltaTheta > 0.0f)) return ozkResultBadArgument;
    const double angles = kHoughAngleLimit / double(deltaTheta);
    if (!(angles < 2147483000.0)) return ozkResultBadArgument;
    const int32_t n = int32_t(angles);
    if (!fitsInt32(sizeAdd(sizeMul(8, n), 24))) return ozkResultBadSize;
    if (pSpec == nullptr) return ozkResultNullPointer;
    // The record may sit at any address: header and table are stored element by element.
    const OzkHoughProbLineSpec header{deltaRho, deltaTheta, int32_t(hint), 0};
    std::memcpy(static_cast<void*>(pSpec), &header, sizeof header);
    float* table = houghProbTable(pSpec);
    const double r = double(1.0f / deltaRho);
    float angle = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        storeElement(table + 2 * k, float(std::cos(double(angle)) * r));
        storeElement(table + 2 * k + 1, float(std::sin(double(angle)) * r));
        angle += deltaTheta;
    }
    return ozkResultNoError;
}

namespace ozk {
namespace {

// The transform's checks and work; the export keeps the caller's MXCSR around it.
__attribute__((noinline)) OzkResult houghProbLine(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t threshold,
                        int32_t lineLength, int32_t lineGap, OzkLineSegment* pLine, int32_t maxLineCount,
                        int32_t* pLineCount, uint8_t* pBuffer, const OzkHoughProbLineSpec* pSpec) {
    if (anyNull(pSrc, pLine, pLineCount, pBuffer, pSpec)) return ozkResultNullPointer;
    const int32_t w = roiSize.width, h = roiSize.height;
    if (badRoi(w, h) || w > kMaxSide || h > kMaxSide) return ozkResultBadSize;
    if (stepTooSmall(srcStep, w, 1)) return ozkResultBadStep;
    if (threshold < 1 || lineLength < 0 || lineGap < 0) return ozkResultBadArgument;
    HoughBins b;
    OzkHoughProbLineSpec header;  // the record may sit at any address
    std::memcpy(&header, static_cast<const void*>(pSpec), sizeof header);
    if (OzkResult r = probBins(w, h, header.deltaRho, header.deltaTheta, b); r != ozkResultNoError) return r;
    const ProbSizes s = probSizes(w, h, b);
    if (!fitsInt32(s.buffer)) return ozkResultBadSize;
    *pLineCount = 0;

    setRoundingMode(kTowardZero);
    const ProbBufferLayout lay = houghProbLineBufferLayout(pBuffer, h, s);
    Point* points = lay.points;
    const int64_t count = buildPool(pSrc, srcStep, w, h, lay.mask, s.maskStride, points);
    if (count == 0) return ozkResultNoError;
    return count < kNarrowPoints ? probLines<int16_t>(pSpec, b, w, h, threshold, lineLength, lineGap, pLine,
                                                      maxLineCount, pLineCount, pBuffer, s, points, count)
                                 : probLines<int32_t>(pSpec, b, w, h, threshold, lineLength, lineGap, pLine,
                                                      maxLineCount, pLineCount, pBuffer, s, points, count);
}

}  // namespace
}  // namespace ozk

// Toward zero inside; the caller's whole MXCSR word (control and status) is back on every exit.
OZK_EXPORT OzkResult ozkiHoughProbLine_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                 int32_t threshold, int32_t lineLength, int32_t lineGap,
                                                 OzkLineSegment* pLine, int32_t maxLineCount, int32_t* pLineCount,
                                                 uint8_t* pBuffer, const OzkHoughProbLineSpec* pSpec) {
    const uint32_t saved = _mm_getcsr();
    const OzkResult r = houghProbLine(pSrc, srcStep, roiSize, threshold, lineLength, lineGap, pLine, maxLineCount,
                                      pLineCount, pBuffer, pSpec);
    _mm_setcsr(saved);
    return r;
}
