// Fast-marching distance: the unit-speed Eikonal solution on the 4-neighbour grid by raster
// sweeps, alternately downward and upward, until a sweep changes nothing. After the first two
// sweeps only flagged rows are visited, and in them only pixels with a pending bit or reached by
// the carry of a change just before them. With a positive radius the zero pixels around the
// region take negative distances down to -(radius + 1e-5) (the band).
//
// Work buffer, aligned to 32 bytes, A = width rounded up to 32: the pending plane of height + 2
// rows of A bytes (image row y is plane row y + 1, so marks above row 0 and below the last row
// land in margin rows), and height + 2 row flags at byte (height + 34) * A + 4 * height.
// Pending bits: 0x01 / 0x02 the left-to-right / right-to-left pass of a downward sweep, 0x04 /
// 0x08 those of an upward sweep.
#include <cmath>
#include <cstring>

#include "frame/checks.h"
#include "frame/saturate.h"

namespace ozk {

namespace {

constexpr float kStart = 999999.0f;
constexpr float kBoundary = -1e-10f;

// Inner update: the distance from two neighbours' distances.
OZK_INLINE float inner(float a, float b) {
    const float d = a - b;
    if (std::fabs(d) >= 1.0f) return 1.0f + (a < b ? a : b);
    return 0.5f * ((a + b) + std::sqrt(2.0f - d * d));
}

// Outer update of a band pixel from its neighbours' (non-positive) distances.
OZK_INLINE float outer(float a, float b) {
    if (a == 0.0f || b == 0.0f) return (a < b ? a : b) - 1.0f;
    const float d = a - b;
    if (std::fabs(d) >= 1.0f) return (a > b ? a : b) - 1.0f;
    return 0.5f * ((a + b) - std::sqrt(2.0f - d * d));
}

OZK_INLINE float raised(float v) { return v > 0.0f ? v : 0.0f; }

struct March {
    const uint8_t* src;
    int32_t srcStep;
    float* dst;
    int32_t dstStep;
    int32_t w, h;
    uint8_t* pending;  // plane row 0 is the margin above image row 0
    int32_t pendingStride;
    uint8_t* flags;  // flags[y + 1] is the flag of image row y
    float limit;     // band limit, -(radius + 1e-5)

    const uint8_t* srcRow(int32_t y) const { return byteOffset(src, std::ptrdiff_t(y) * srcStep); }
    float* row(int32_t y) const { return byteOffset(dst, std::ptrdiff_t(y) * dstStep); }
    uint8_t* marks(int32_t y) const { return pending + std::ptrdiff_t(y + 1) * pendingStride; }
    uint8_t& flag(int32_t y) const { return flags[y + 1]; }
};

// What a pixel step did: nothing, a new distance, or a band pixel set to the boundary value.
enum class Step { none, taken, boundary };

// One pixel of a later sweep: prev is the pixel of the row visited before, nb the row neighbour
// the pass comes from (absent at x = 0 of a left-to-right pass).
template <bool kBand>
OZK_INLINE Step stepPixel(float& d, uint8_t s, float prev, float nb, bool hasNb, float limit) {
    if (s != 0) {
        float c;
        if constexpr (kBand) c = hasNb ? inner(raised(prev), raised(nb)) : 1.0f + raised(prev);
        else c = hasNb ? inner(prev, nb) : 1.0f + prev;
        if (c < d) {
            d = c;
            return Step::taken;
        }
        return Step::none;
    }
    if constexpr (kBand) {
        if (prev > 0.0f || (hasNb && nb > 0.0f)) {
            d = kBoundary;
            return Step::boundary;
        }
        if (prev < 0.0f || (hasNb && nb < 0.0f)) {
            const float c = hasNb ? outer(prev, nb) : prev - 1.0f;
            if ((d == 0.0f || c > d) && c >= limit) {
                d = c;
                return Step::taken;
            }
        }
    }
    return Step::none;
}

// Row 0 and the first downward sweep, every pixel, no pending bits.
template <bool kBand>
void firstRows(const March& m) {
    const int32_t w = m.w;
    {
        const uint8_t* s = m.srcRow(0);
        float* d = m.row(0);
        d[0] = s[0] != 0 ? kStart : 0.0f;
        for (int32_t x = 1; x < w; ++x) {
            const float h = d[x - 1];
            if (s[x] != 0) d[x] = 1.0f + (kBand ? raised(h) : h);
            else if (kBand && h > 0.0f) d[x] = kBoundary;
            else if (kBand && h < 0.0f && h - 1.0f >= m.limit) d[x] = h - 1.0f;
            else d[x] = 0.0f;
        }
        for (int32_t x = w - 2; x >= 0; --x) {
            const float h = d[x + 1];
            if (s[x] != 0) {
                const float c = 1.0f + (kBand ? raised(h) : h);
                if (c < d[x]) d[x] = c;
            } else if (kBand && h > 0.0f) {
                d[x] = kBoundary;
            } else if (kBand && h < 0.0f) {
                const float c = h - 1.0f;
                if ((d[x] == 0.0f || c > d[x]) && c >= m.limit) d[x] = c;
            }
        }
        m.flag(0) = 1;
        m.flag(1) = 1;
    }
    for (int32_t y = 1; y < m.h; ++y) {
        const uint8_t* s = m.srcRow(y);
        const float* p = m.row(y - 1);
        float* d = m.row(y);
        if (s[0] != 0) d[0] = 1.0f + (kBand ? raised(p[0]) : p[0]);
        else if (kBand && p[0] > 0.0f) d[0] = kBoundary;
        else if (kBand && p[0] < 0.0f && p[0] - 1.0f >= m.limit) d[0] = p[0] - 1.0f;
        else d[0] = 0.0f;
        for (int32_t x = 1; x < w; ++x) {
            const float up = p[x], left = d[x - 1];
            if (s[x] != 0) {
                d[x] = kBand ? inner(raised(up), raised(left)) : inner(up, left);
            } else if (kBand && (up > 0.0f || left > 0.0f)) {
                d[x] = kBoundary;
            } else if (kBand && (up < 0.0f || left < 0.0f)) {
                const float c = outer(up, left);
                d[x] = c >= m.limit ? c : 0.0f;
            } else {
                d[x] = 0.0f;
            }
        }
        for (int32_t x = w - 2; x >= 0; --x) {
            const float up = p[x], right = d[x + 1];
            if (s[x] != 0) {
                const float c = kBand ? inner(raised(up), raised(right)) : inner(up, right);
                if (c < d[x]) d[x] = c;
            } else if (kBand && (up > 0.0f || right > 0.0f)) {
                d[x] = kBoundary;
            } else if (kBand && (up < 0.0f || right < 0.0f)) {
                const float c = outer(up, right);
                if ((d[x] == 0.0f || c > d[x]) && c >= m.limit) d[x] = c;
            }
        }
        m.flag(y - 1) = 1;
        m.flag(y) = 1;
        m.flag(y + 1) = 1;
    }
}

// The row-end flag update; returns whether the row changed.
OZK_INLINE bool endRow(const March& m, int32_t y, bool changed) {
    const uint8_t f = changed ? 1 : 0;
    m.flag(y) = f;
    m.flag(y - 1) |= f;
    m.flag(y + 1) |= f;
    return changed;
}

// The first upward sweep: flagged rows, every pixel, no pending bits read and no carry; a
// change marks the right neighbour 0x01, the left one 0x02 and the pixel below 0x03. A band
// pixel set to the boundary value counts as a change here.
template <bool kBand>
bool firstUpSweep(const March& m) {
    const int32_t w = m.w;
    bool any = false;
    for (int32_t y = m.h - 2; y >= 0; --y) {
        if (m.flag(y) == 0) continue;
        const uint8_t* s = m.srcRow(y);
        const float* p = m.row(y + 1);
        float* d = m.row(y);
        uint8_t* mk = m.marks(y);
        uint8_t* behind = m.marks(y + 1);
        bool changed = false;
        auto mark = [&](int32_t x) {
            if (x + 1 < w) mk[x + 1] |= 0x01;
            if (x > 0) mk[x - 1] |= 0x02;
            behind[x] |= 0x03;
            changed = true;
        };
        if (stepPixel<kBand>(d[0], s[0], p[0], 0.0f, false, m.limit) != Step::none) mark(0);
        for (int32_t x = 1; x < w; ++x)
            if (stepPixel<kBand>(d[x], s[x], p[x], d[x - 1], true, m.limit) != Step::none) mark(x);
        for (int32_t x = w - 2; x >= 0; --x)
            if (stepPixel<kBand>(d[x], s[x], p[x], d[x + 1], true, m.limit) != Step::none) mark(x);
        any |= endRow(m, y, changed);
    }
    return any;
}

// A marked sweep, downward over rows 1 .. h - 1 or upward over rows h - 2 .. 0. In a flagged row
// a pixel is processed when its bit for the pass is set or the carry is on; a change marks the
// neighbours for the sweeps to come and turns the carry on, anything else turns it off. The carry
// runs from one pass into the next and across skipped rows into the next flagged row.
template <bool kBand>
bool marchSweep(const March& m, bool down) {
    const int32_t w = m.w;
    const uint8_t fwdBit = down ? 0x01 : 0x04, backBit = down ? 0x02 : 0x08;
    const uint8_t rightMark = down ? 0x04 : 0x01, leftMark = down ? 0x08 : 0x02;
    const uint8_t behindMark = down ? 0x0C : 0x03, aheadMark = down ? 0x03 : 0x0C;
    const int32_t dir = down ? 1 : -1;
    bool carry = false, any = false;
    for (int32_t y = down ? 1 : m.h - 2; down ? y < m.h : y >= 0; y += dir) {
        if (m.flag(y) == 0) continue;
        const uint8_t* s = m.srcRow(y);
        const float* p = m.row(y - dir);
        float* d = m.row(y);
        uint8_t* mk = m.marks(y);
        uint8_t* behind = m.marks(y - dir);
        uint8_t* ahead = m.marks(y + dir);
        bool changed = false;
        auto visit = [&](int32_t x, uint8_t bit, float nb, bool hasNb) {
            if ((mk[x] & bit) == 0 && !carry) return;
            mk[x] = uint8_t(mk[x] & ~bit);
            if (stepPixel<kBand>(d[x], s[x], p[x], nb, hasNb, m.limit) != Step::taken) {
                carry = false;
                return;
            }
            if (x + 1 < w) mk[x + 1] |= rightMark;
            if (x > 0) mk[x - 1] |= leftMark;
            behind[x] |= behindMark;
            ahead[x] |= aheadMark;
            changed = true;
            carry = true;
        };
        for (int32_t x = 0; x < w; ++x) visit(x, fwdBit, x > 0 ? d[x - 1] : 0.0f, x > 0);
        for (int32_t x = w - 2; x >= 0; --x) visit(x, backBit, d[x + 1], true);
        any |= endRow(m, y, changed);
    }
    return any;
}

bool fastMarchBandFirstKernel_32f(const March& m) { return firstUpSweep<true>(m); }
bool fastMarchSweepKernel_32f(const March& m, bool down) { return marchSweep<false>(m, down); }
bool fastMarchBandSweepKernel_32f(const March& m, bool down) { return marchSweep<true>(m, down); }

OZK_INLINE int64_t pendingStride(int32_t width) { return roundUpTo(width, 32); }

template <bool kBand>
void march(const March& m) {
    firstRows<kBand>(m);
    m.flag(m.h - 1) = 0;
    const bool first = kBand ? fastMarchBandFirstKernel_32f(m) : firstUpSweep<false>(m);
    if (!first) return;
    auto sweep = [&](bool down) { return kBand ? fastMarchBandSweepKernel_32f(m, down) : fastMarchSweepKernel_32f(m, down); };
    for (;;) {
        m.flag(0) = 0;
        if (!sweep(true)) return;
        m.flag(m.h - 1) = 0;
        if (!sweep(false)) return;
    }
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiFastMarchingGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    const int64_t h = roiSize.height;
    return writeSize((h + 34) * (pendingStride(roiSize.width) + 5) + 40, pBufferSize);
}

OZK_EXPORT OzkResult ozkiFastMarching_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, float radius, uint8_t* pBuffer) {
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    if (roiSize.width < 1) return ozkResultBadSize;
    if (roiSize.height < 1) return ozkResultBadSize;
    if (stepTooSmall(srcStep, roiSize.width, 1) || stepTooSmall(dstStep, roiSize.width, 4)) return ozkResultBadStep;
    if ((dstStep & 3) != 0) return ozkResultStepNotMultiple;
    if (!(radius >= 0.0f)) return ozkResultBadArgument;  // NaN refused too
    const int32_t w = roiSize.width, h = roiSize.height;
    const int64_t a = pendingStride(w);
    uint8_t* base = alignUpAs<uint8_t>(pBuffer, 32);
    uint8_t* flags = base + (int64_t(h) + 34) * a + 4 * int64_t(h);
    std::memset(base, 0, std::size_t((int64_t(h) + 2) * a));
    std::memset(flags, 0, std::size_t(h) + 2);
    const March m{pSrc, srcStep, pDst, dstStep, w, h, base, int32_t(a), flags, -(radius + 1e-5f)};
    if (radius > 0.0f) march<true>(m);
    else march<false>(m);
    return ozkResultNoError;
}
