// Box-mean border filter: running column and window sums over the interior and the border strips.
#include "corners/box_mean.h"

#include <immintrin.h>

#include <cstring>

#include "corners/virtual_block.h"
#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// dst[i] = (in1[i] - in0[i]) + src[i], in eight-lane groups (each lane as the scalar formula).
OZK_INLINE void advanceSums(const float* in0, const float* in1, const float* src, float* dst, int32_t n) {
    // Source and destination may be the same array, as each index is loaded before it is stored.
    // The row difference is taken first and then added, and regrouping the terms would change the
    // rounding.
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        simd::storeu8f(dst + i, _mm256_add_ps(_mm256_sub_ps(simd::loadu8f(in1 + i), simd::loadu8f(in0 + i)),
                                              simd::loadu8f(src + i)));
    for (; i < n; ++i) dst[i] = (in1[i] - in0[i]) + src[i];
}

// Column sums of rows 0 .. mh - 1 from 0.0 in row order.
OZK_INLINE void firstSums(const float* in, int32_t inStep, float* sums, int32_t n, int32_t mh) {
    // Each group of eight columns runs down all mh rows with its total in one register, so the
    // sums array is written once per column.
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256 acc = _mm256_setzero_ps();
        for (int32_t j = 0; j < mh; ++j) acc = _mm256_add_ps(acc, simd::loadu8f(imageRow(in, inStep, j) + i));
        simd::storeu8f(sums + i, acc);
    }
    for (; i < n; ++i) {
        float acc = 0.0f;
        for (int32_t j = 0; j < mh; ++j) acc = acc + imageRow(in, inStep, j)[i];
        sums[i] = acc;
    }
}

// Adds left to right and needs mw to be at least 1, because c[0] is read unconditionally.
OZK_INLINE float windowSum(const float* c, int32_t mw) {
    float s = c[0];
    for (int32_t i = 1; i < mw; ++i) s = s + c[i];
    return s;
}

// Rows of outputs from their column sums: R rows at once, each its own running sum.
template <int R>
OZK_INLINE void outputRows(const float* const* c, float* const* out, int32_t outW, int32_t mw, float recip) {
    float s[R];
    for (int j = 0; j < R; ++j) s[j] = windowSum(c[j], mw);
    // The last output is left to the line after the loop. Sliding once more would read c[j][outW -
    // 1 + mw], one past the outW + mw - 1 sums: with outW 5 and mw 3, the final slide reads index
    // 6 of 7.
    for (int32_t x = 0; x + 1 < outW; ++x) {
        for (int j = 0; j < R; ++j) {
            out[j][x] = recip * s[j];
            // The entering column minus the leaving one is added to the running sum, so rounding
            // carries along the row.
            s[j] = s[j] + (c[j][x + mw] - c[j][x]);
        }
    }
    for (int j = 0; j < R; ++j) out[j][outW - 1] = recip * s[j];
}

constexpr int kSumRows = 4;

// The running filter with sumRows arrays of n floats for the column sums of consecutive rows.
void boxMeanRows(const float* in, int32_t inStep, float* out, int32_t outStep, int32_t outW, int32_t outH,
                 int32_t mw, int32_t mh, float* sums, int32_t sumRows) {
    if (outW < 1 || outH < 1) return;
    // Columns touched by one output row: five outputs under a mask three wide need seven column
    // sums.
    const int32_t n = outW + mw - 1;
    const float recip = 1.0f / float(mw * mh);
    // Room for two or three rows of sums still means one row at a time, since outputRows is
    // instantiated for four and one only.
    const int32_t R = sumRows >= kSumRows ? kSumRows : 1;
    float* c[kSumRows];
    for (int j = 0; j < R; ++j) c[j] = sums + std::ptrdiff_t(j) * n;
    firstSums(in, inStep, c[0], n, mh);
    // On entry to each pass c[0] holds the column sums of output row y. With outH 10 and R 4 the
    // passes take 4, 4, 1 and 1 rows.
    for (int32_t y = 0; y < outH;) {
        const int32_t rows = outH - y >= R ? R : 1;
        // Row y + j comes from the row before it by dropping input row y + j - 1 and adding the
        // one mh below, so these calls must run in order.
        for (int32_t j = 1; j < rows; ++j)
            advanceSums(imageRow(in, inStep, y + j - 1), imageRow(in, inStep, y + j - 1 + mh), c[j - 1], c[j], n);
        float* o[kSumRows];
        for (int32_t j = 0; j < rows; ++j) o[j] = imageRow(out, outStep, y + j);
        if (rows == kSumRows)
            outputRows<kSumRows>(c, o, outW, mw, recip);
        else
            outputRows<1>(c, o, outW, mw, recip);
        y += rows;
        // Skipped after the last row, where it would read input row outH + mh - 1, one below the
        // footprint.
        if (y < outH) advanceSums(imageRow(in, inStep, y - 1), imageRow(in, inStep, y - 1 + mh), c[rows - 1], c[0], n);
    }
}

struct Layout {
    int64_t strips, sums, copy, reserve;
};

// Works in 64 bits so that callers can test the range. For W 10, H 8, a 3 x 3 mask and one channel
// it gives strips 528, sums 56, copy 480 and reserve 8 bytes.
OZK_INLINE Layout layoutOf(int32_t W, int32_t H, int32_t mw, int32_t mh, int32_t ch) {
    const int64_t ax = (mw - 1) >> 1, ay = (mh - 1) >> 1;
    Layout l;
    // 2 * mh - ay - 2 equals by + mh - 1, the footprint height of the bottom strip. The top strip
    // is never taller, and the second term does the same for the side strips.
    l.strips = 8 * int64_t(ch) * ((2 * int64_t(mh) - ay - 2) * (int64_t(mw) + W - 1) +
                                  (2 * int64_t(mw) - ax - 2) * (int64_t(mh) + H - 1));
    l.sums = (int64_t(mw) + W + 1) * (ch == 1 ? 4 : 16);
    l.copy = 4 * int64_t(ch) * (int64_t(mw) + W - 1) * (int64_t(mh) + H - 1);
    l.reserve = (ay + 1) * 4;
    return l;
}

// Accepts three kinds in the low four bits, or any kind once all four side flags are set, because
// the kind is then not needed.
OZK_INLINE bool validKind(int32_t border) {
    const int32_t mode = border & 0xF;
    return mode == ozkEdgeConstant || mode == ozkEdgeReplicate || mode == ozkEdgeFromMemory ||
           (border & 0xF0) == 0xF0;
}

OZK_INLINE bool allFromMemory(int32_t border) {
    return (border & 0xF) == ozkEdgeFromMemory || (border & 0xF0) == 0xF0;
}

// The pipeline over a buffer whose copy area may be in use (sums then get only their own area).
OzkResult pipeline(const float* src, int32_t srcStep, float* dst, int32_t dstStep, int32_t W, int32_t H, int32_t mw,
                   int32_t mh, int32_t border, float value, uint8_t* buffer, bool copyAreaFree) {
    // An even mask puts the extra pixel to the right and below: mw 4 gives ax 1 and bx 2.
    const int32_t ax = (mw - 1) >> 1, ay = (mh - 1) >> 1, bx = mw - ax - 1, by = mh - ay - 1;
    const Layout l = layoutOf(W, H, mw, mh, 1);
    float* strip = reinterpret_cast<float*>(buffer);
    float* sums = reinterpret_cast<float*>(buffer + l.strips);
    // The copy area directly follows the sums, so when it is free the sums may spill into it. In
    // the 10 x 8 example with a 3 x 3 mask, 536 bytes hold 11 rows of 12 floats, enough for the
    // four-row path, while 56 bytes hold one.
    const int64_t sumBytes = l.sums + (copyAreaFree ? l.copy : 0);
    auto run = [&](const float* in, int32_t inStep, float* out, int32_t w, int32_t h) {
        const int64_t n = int64_t(w) + mw - 1;
        boxMeanRows(in, inStep, out, dstStep, w, h, mw, mh, sums, int32_t(sumBytes / (4 * n)));
    };
    // Outputs (x, y, w, h) from a bordered strip image of their footprint.
    auto fromStrip = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        // Empty regions must stop here, before run divides by a size derived from w.
        if (w < 1 || h < 1) return;
        const int32_t bw = w + mw - 1, bh = h + mh - 1;
        // Every region reuses the same strip area, which works because run finishes before the
        // next block is built.
        corners::buildVirtualBlock<float>(src, srcStep, W, H, strip, bw, x - ax, y - ay, bw, bh, border, value);
        run(strip, bw * 4, imageRow(dst, dstStep, y) + x, w, h);
    };
    auto fromMemory = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        if (w < 1 || h < 1) return;
        // Moves the source pointer to the window's top-left corner, which may lie before the ROI
        // when a side is read from memory.
        run(imageRow(src, srcStep, int64_t(y) - ay) + (x - ax), srcStep, imageRow(dst, dstStep, y) + x, w, h);
    };

    if (allFromMemory(border)) {
        fromMemory(0, 0, W, H);
        return ozkResultNoError;
    }
    const border::MemorySides m = border::memorySides(border);
    // Outputs whose whole window lies inside the ROI: W 10 and mw 3 leave eight, at x 1 to 8.
    const int32_t iw = W - mw + 1, ih = H - mh + 1;
    fromMemory(ax, ay, iw, ih);
    bool topFull = false, bottomFull = false;
    // Only the middle columns are done here; the corners are left to the side regions, which then
    // start at row 0.
    if (m.above || ay == 0) {
        fromMemory(ax, 0, iw, ay);
    } else {
        // The kind is checked only once a bordered strip is needed, so the interior has already
        // been written when this returns.
        if (!validKind(border)) return ozkResultBadBorder;
        // The strip spans the full width, so it also produces both top corners.
        fromStrip(0, 0, W, ay);
        topFull = true;
    }
    if (m.below || by == 0) {
        fromMemory(ax, H - by, iw, by);
    } else {
        if (!validKind(border)) return ozkResultBadBorder;
        fromStrip(0, H - by, W, by);
        bottomFull = true;
    }
    // Side regions skip the rows that a full-width strip has written. With H 8, mh 3 and both
    // strips full, they cover rows 1 to 6.
    const int32_t y0 = topFull ? ay : 0, y1 = bottomFull ? H - by : H;
    if (ax > 0) {
        if (m.left) {
            fromMemory(0, y0, ax, y1 - y0);
        } else {
            if (!validKind(border)) return ozkResultBadBorder;
            fromStrip(0, y0, ax, y1 - y0);
        }
    }
    if (bx > 0) {
        if (m.right) {
            fromMemory(W - bx, y0, bx, y1 - y0);
        } else {
            if (!validKind(border)) return ozkResultBadBorder;
            fromStrip(W - bx, y0, bx, y1 - y0);
        }
    }
    return ozkResultNoError;
}

OZK_INLINE float valueOf(const int32_t* p) {
    float v = 0.0f;
    // Copies the bits rather than converting the integer; a null pointer yields 0.
    if (p != nullptr) std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

void boxMeanKernel_32f_C1(const float* pIn, int32_t inStep, float* pOut, int32_t outStep, int32_t outWidth,
                          int32_t outHeight, int32_t maskWidth, int32_t maskHeight, float* pColumnSums) {
    // One row of sums forces the single-row path, so the caller's array needs no more than that.
    boxMeanRows(pIn, inStep, pOut, outStep, outWidth, outHeight, maskWidth, maskHeight, pColumnSums, 1);
}

OzkResult boxMeanPipeline_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                                 int32_t roiHeight, int32_t maskWidth, int32_t maskHeight, int32_t border,
                                 const int32_t* pBorderValue, uint8_t* pBuffer) {
    return pipeline(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, maskWidth, maskHeight, border,
                    (border & 0xF) == ozkEdgeConstant ? valueOf(pBorderValue) : 0.0f, pBuffer, true);
}

OzkResult boxMeanBorder_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t W, int32_t H,
                               int32_t mw, int32_t mh, int32_t border, const int32_t* pBorderValue, uint8_t* pBuffer) {
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    if (srcStep < 1 || dstStep < 1) return ozkResultBadStep;
    if (badRoi(W, H)) return ozkResultBadSize;
    if (mw < 1 || mh < 1) return ozkResultBadMaskSize;
    const bool constant = (border & 0xF) == ozkEdgeConstant;
    if (constant && pBorderValue == nullptr) return ozkResultNullPointer;
    const float value = constant ? valueOf(pBorderValue) : 0.0f;
    // In-place calls are excluded because outputs would overwrite pixels that later windows still
    // read. A mask taller than the ROI would make the top and bottom strips overlap: H 3 and mh 5
    // give two rows each.
    if (pSrc != pDst && ((mw < W && mh < H) || border == ozkEdgeFromMemory || (border & 0xF0) == 0xF0))
        return pipeline(pSrc, srcStep, pDst, dstStep, W, H, mw, mh, border, value, pBuffer, true);
    // The whole extended image into the copy area, then the pipeline on it with every side in memory.
    if (!validKind(border)) return ozkResultBadBorder;
    const int32_t ax = (mw - 1) >> 1, ay = (mh - 1) >> 1;
    const Layout l = layoutOf(W, H, mw, mh, 1);
    float* copy = reinterpret_cast<float*>(pBuffer + l.strips + l.sums);
    const int32_t cw = W + mw - 1, ch = H + mh - 1;
    corners::buildVirtualBlock<float>(pSrc, srcStep, W, H, copy, cw, -ax, -ay, cw, ch, border, value);
    // Points at ROI pixel (0, 0) inside the copy, 13 floats in for cw 12 and a 3 x 3 mask. The
    // copy is now the source, so the final false keeps the sums out of it.
    return pipeline(copy + std::ptrdiff_t(ay) * cw + ax, cw * 4, pDst, dstStep, W, H, mw, mh, ozkEdgeFromMemory,
                    0.0f, pBuffer, false);
}

OzkResult boxMeanBufferLayout(int32_t roiWidth, int32_t roiHeight, int32_t maskWidth, int32_t maskHeight,
                              int32_t /*elemType*/, int32_t channels, int32_t* pLayout) {
    const Layout l = layoutOf(roiWidth, roiHeight, maskWidth, maskHeight, channels);
    const int64_t v[4] = {l.strips, l.sums, l.copy, l.reserve};
    // All four areas are tested before any is stored, so pLayout stays untouched on failure.
    for (int64_t b : v)
        if (!fitsInt32(b) || b < 0) return ozkResultBadSize;
    for (int i = 0; i < 4; ++i) pLayout[i] = int32_t(v[i]);
    return ozkResultNoError;
}

OzkResult boxMeanGetBufferSize(int32_t roiWidth, int32_t roiHeight, int32_t maskWidth, int32_t maskHeight,
                               int32_t elemType, int32_t channels, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiWidth, roiHeight)) return ozkResultBadSize;
    if (maskWidth < 1 || maskHeight < 1) return ozkResultBadMaskSize;
    if (elemType != ozkElem8u && elemType != ozkElem16u && elemType != ozkElem16s && elemType != ozkElem32f)
        return ozkResultBadDataType;
    if (channels != 1 && channels != 3 && channels != 4) return ozkResultBadNumChannels;
    // The element type is validated but does not change the size.
    const Layout l = layoutOf(roiWidth, roiHeight, maskWidth, maskHeight, channels);
    return writeSize(l.strips + l.sums + l.copy + l.reserve, pSize);
}

}  // namespace ozk
