// Bit blocks and general-mask kernels for 1u rows (eight pixels a byte, least significant bit
// first). The kernels compute the unaligned head and the tail one pixel at a time and the rest
// eight pixels per byte step; the block builders move bit runs of up to eight bits at a time and
// touch only the bytes that hold bits they read or write.
#include <cstdint>

#include "frame/border.h"
#include "morphology/mask_kernels.h"

namespace ozk {
namespace {

// Bit `bit` (any sign: floor division) of the bit string at p.
OZK_INLINE bool bitAt(const uint8_t* p, int64_t bit) { return (p[bit >> 3] >> (bit & 7)) & 1; }

OZK_INLINE void setBit(uint8_t* p, int64_t bit, bool on) {
    uint8_t& b = p[bit >> 3];
    const uint8_t m = uint8_t(1u << (bit & 7));
    b = on ? uint8_t(b | m) : uint8_t(b & ~m);
}

// n (1..8) bits from bit `bit` of p, in the low bits; reads the second byte only when the bits
// reach into it.
OZK_INLINE uint32_t readBits(const uint8_t* p, int64_t bit, int n) {
    const uint8_t* b = p + (bit >> 3);
    const int s = int(bit & 7);
    uint32_t v = uint32_t(b[0]) >> s;
    if (s + n > 8) v |= uint32_t(b[1]) << (8 - s);
    return v & ((1u << n) - 1);
}

// Writes the low n (1..8) bits of v at bit `bit` of p; the other bits keep their values.
OZK_INLINE void writeBits(uint8_t* p, int64_t bit, int n, uint32_t v) {
    uint8_t* b = p + (bit >> 3);
    const int s = int(bit & 7);
    const uint32_t m = ((1u << n) - 1) << s;  // up to 15 bits across two bytes
    const uint32_t w = (v << s) & m;
    b[0] = uint8_t((b[0] & ~m) | w);
    if (s + n > 8) b[1] = uint8_t((b[1] & ~(m >> 8)) | (w >> 8));
}

OZK_INLINE void copyBits(const uint8_t* src, int64_t srcBit, uint8_t* dst, int64_t dstBit, int64_t n) {
    for (; n > 0; n -= 8, srcBit += 8, dstBit += 8) {
        const int m = n < 8 ? int(n) : 8;
        writeBits(dst, dstBit, m, readBits(src, srcBit, m));
    }
}

OZK_INLINE void fillBits(uint8_t* dst, int64_t dstBit, int64_t n, bool on) {
    for (; n > 0; n -= 8, dstBit += 8) writeBits(dst, dstBit, n < 8 ? int(n) : 8, on ? 0xFFu : 0u);
}

OzkResult buildBitBlock(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, int32_t srcWidth,
                        int32_t srcHeight, uint8_t* pBlock, int32_t blockStep, int32_t blockWidth,
                        int32_t blockHeight, border::MemorySides sides, int32_t topRows, int32_t leftColumns) {
    if (srcWidth < 1 || srcHeight < 1) return ozkResultNoError;  // nothing to replicate from
    const int64_t rightColumns = int64_t(blockWidth) - leftColumns - srcWidth;
    auto blockRow = [&](int64_t r) { return pBlock + std::ptrdiff_t(r * blockStep); };
    // Block row r from source row y (inside the region or in memory above or below it).
    auto fromSource = [&](int64_t r, int64_t y) {
        const uint8_t* s = pSrc + std::ptrdiff_t(y * srcStep);
        uint8_t* d = blockRow(r);
        if (leftColumns > 0) {
            if (sides.left) copyBits(s, int64_t(srcBitOffset) - leftColumns, d, 0, leftColumns);
            else fillBits(d, 0, leftColumns, bitAt(s, srcBitOffset));
        }
        copyBits(s, srcBitOffset, d, leftColumns, srcWidth);
        if (rightColumns > 0) {
            if (sides.right) copyBits(s, int64_t(srcBitOffset) + srcWidth, d, int64_t(leftColumns) + srcWidth, rightColumns);
            else fillBits(d, int64_t(leftColumns) + srcWidth, rightColumns, bitAt(s, int64_t(srcBitOffset) + srcWidth - 1));
        }
    };
    auto copyRow = [&](int64_t r, int64_t from) { copyBits(blockRow(from), 0, blockRow(r), 0, blockWidth); };

    for (int64_t y = 0; y < srcHeight; ++y) fromSource(topRows + y, y);
    for (int64_t r = int64_t(topRows) + srcHeight; r < blockHeight; ++r) {
        if (sides.below) fromSource(r, r - topRows);
        else copyRow(r, int64_t(topRows) + srcHeight - 1);
    }
    for (int64_t r = 0; r < topRows; ++r) {
        if (sides.above) fromSource(r, r - topRows);
        else copyRow(r, topRows);
    }
    return ozkResultNoError;
}

template <bool Dilate>
struct BitOp {
    // One output pixel: rows top to bottom, columns left to right, the vector byte tested before
    // the source bit; stops at the first element that decides.
    static OZK_INLINE bool pixel(const uint8_t* src, int32_t srcStep, int64_t bit, const uint8_t* vectors,
                                 int32_t maskWidth, int32_t maskHeight) {
        for (int32_t j = 0; j < maskHeight; ++j) {
            const uint8_t* row = src + std::ptrdiff_t(j) * srcStep;
            const uint8_t* v = vectors + std::ptrdiff_t(j) * maskWidth;
            for (int32_t i = 0; i < maskWidth; ++i) {
                if (Dilate ? v[i] != 0 && bitAt(row, bit + i) : v[i] == 0 && !bitAt(row, bit + i)) return Dilate;
            }
        }
        return !Dilate;
    }

    // Eight output pixels from whole source bytes starting at `src` (bit offset 0).
    static OZK_INLINE uint32_t byteStep(const uint8_t* src, int32_t srcStep, const uint8_t* vectors, int32_t maskWidth,
                                        int32_t maskHeight) {
        uint32_t out = Dilate ? 0u : 0xFFu;
        for (int32_t j = 0; j < maskHeight; ++j) {
            const uint8_t* row = src + std::ptrdiff_t(j) * srcStep;
            const uint8_t* v = vectors + std::ptrdiff_t(j) * maskWidth;
            for (int32_t g = 0; 8 * g < maskWidth; ++g) {
                const int32_t cols = maskWidth - 8 * g < 8 ? maskWidth - 8 * g : 8;
                uint32_t s = row[g];
                if (cols > 1) s |= uint32_t(row[g + 1]) << 8;
                const uint8_t* vg = v + 8 * g;
                for (int32_t c = 0; c < cols; ++c) {
                    if (Dilate) out |= (s >> c) & vg[c];
                    else out &= (s >> c) | vg[c];
                }
            }
        }
        return out & 0xFFu;
    }
};

template <bool Dilate>
void maskRow1u(const uint8_t* src, int32_t srcStep, int32_t srcBitOffset, uint8_t* dst, int32_t dstBitOffset,
               int32_t width, const uint8_t* vectors, int32_t maskWidth, int32_t maskHeight) {
    using O = BitOp<Dilate>;
    int32_t x = 0;
    auto one = [&] {
        setBit(dst, int64_t(dstBitOffset) + x,
               O::pixel(src, srcStep, int64_t(srcBitOffset) + x, vectors, maskWidth, maskHeight));
        ++x;
    };
    if (srcBitOffset > 0) {
        const int32_t head = width >= 8 ? 8 - srcBitOffset : width;
        while (x < head) one();
    }
    for (; width - x >= 8; x += 8) {
        const uint32_t out = O::byteStep(src + ((int64_t(srcBitOffset) + x) >> 3), srcStep, vectors, maskWidth, maskHeight);
        const int64_t p = int64_t(dstBitOffset) + x;
        uint8_t* d = dst + (p >> 3);
        const int s = int(p & 7);
        if (s == 0) {
            d[0] = uint8_t(out);
        } else {
            const uint32_t keep = (1u << s) - 1;
            d[0] = uint8_t((d[0] & keep) | (out << s));
            d[1] = uint8_t((d[1] & ~keep) | (out >> (8 - s)));
        }
    }
    while (x < width) one();
}

}  // namespace

void dilateMaskKernel_1u_C1(const uint8_t* s, int32_t ss, int32_t sb, uint8_t* d, int32_t db, int32_t w, const uint8_t* v, int32_t mw, int32_t mh) { maskRow1u<true>(s, ss, sb, d, db, w, v, mw, mh); }
void erodeMaskKernel_1u_C1(const uint8_t* s, int32_t ss, int32_t sb, uint8_t* d, int32_t db, int32_t w, const uint8_t* v, int32_t mw, int32_t mh) { maskRow1u<false>(s, ss, sb, d, db, w, v, mw, mh); }

OzkResult copyBitRows_1u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, int32_t srcWidth,
                            int32_t srcHeight, uint8_t* pBlock, int32_t blockStep, int32_t blockWidth,
                            int32_t blockHeight, int32_t topRows, int32_t leftColumns) {
    return buildBitBlock(pSrc, srcStep, srcBitOffset, srcWidth, srcHeight, pBlock, blockStep, blockWidth,
                         blockHeight, border::MemorySides{false, false, false, false}, topRows, leftColumns);
}

OzkResult copyExtendBorderMixed_1u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, int32_t srcWidth,
                                      int32_t srcHeight, uint8_t* pBlock, int32_t blockStep, int32_t blockWidth,
                                      int32_t blockHeight, OzkBorderMode borderType, int32_t topRows,
                                      int32_t leftColumns) {
    // Exactly 6 reads every side; otherwise only the side flags count.
    const border::MemorySides sides =
        border::memorySides(borderType == ozkEdgeFromMemory ? borderType : (borderType & 0xF0));
    return buildBitBlock(pSrc, srcStep, srcBitOffset, srcWidth, srcHeight, pBlock, blockStep, blockWidth,
                         blockHeight, sides, topRows, leftColumns);
}

}  // namespace ozk
