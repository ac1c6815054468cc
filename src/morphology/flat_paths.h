// The evaluation paths of flat dilation and erosion for 8u, 16-bit and 32f images, shared by both
// interface generations: the copy of an empty mask, the rectangle path (the rectangular max/min
// filter, its anchor moved onto the rectangle and the rest of the ROI replicated in place), the
// row-run path and the general path (bordered blocks in work memory, the general-mask kernels and
// the edge columns computed pixel by pixel). The exports check their arguments and pick a path;
// nothing here checks anything.
//
// General path, with W x H the ROI, mW x mH the mask, (ax, ay) its anchor and be = mH - ay - 1:
//   single block  H < mH: one block of H + mH - 1 rows holds the whole ROI;
//   strips        H >= mH, W < mW: strips of mH output rows, each from its own block;
//   direct        H >= mH, W >= mW: blocks only for the ay top and be bottom rows; the middle rows
//                 read the source in place (the centre by the kernel, the ax left and
//                 mW - ax - 1 right columns pixel by pixel).
// A block never holds more than 2 x mH - 1 rows of rowStride bytes. After each run of kernel rows
// a store fence is issued (the 32f C3 kernels stream their stores).
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "morphology/morph_state.h"

namespace ozk {

// The callees of one dilation or erosion member for element type T.
template <class T>
struct FlatMember {
    void (*kernel)(const T* pSrc, int32_t srcStep, T* pDst, int32_t width, const void* pVectors, int32_t maskWidth,
                   int32_t maskHeight);
    OzkResult (*rect)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, OzkRoiSize mask,
                      OzkPixelPos anchor, uint8_t* pBuffer);
    OzkResult (*rowRuns)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
                         const MaskShapeRecord* pShape, uint8_t* pWork);
    OzkResult (*copy)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height);
    // Replicating block copy (copy form; the in-place form when source and destination are equal).
    OzkResult (*extend)(const T* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, T* pDst, int32_t dstStep,
                        int32_t dstW, int32_t dstH, int32_t top, int32_t left);
    // Block copy with the sides of a border code read from memory.
    OzkResult (*mixed)(const T* pSrc, int32_t srcStep, T* pBlock, int32_t srcWidth, int32_t srcHeight,
                       int32_t blockStep, int32_t blockWidth, int32_t blockHeight, OzkBorderMode borderType,
                       int32_t topRows, int32_t leftColumns);
    int32_t channels;
    bool dilate;
};

// Where a general-path call reads and writes.
template <class T>
struct FlatImages {
    const T* src;
    int32_t srcStep;
    T* dst;
    int32_t dstStep;
    int32_t width;
    int32_t height;
};

namespace flat {

// The edge pixel's combine: (acc > v) ? acc : v for dilation, (acc < v) ? acc : v for erosion.
template <class T, bool Dilate>
OZK_INLINE T combine(T acc, T v) {
    if constexpr (Dilate) return acc > v ? acc : v;
    else return acc < v ? acc : v;
}

// Start value of an edge pixel: the type's lowest value for dilation (32f: -FLT_MAX), its largest
// for erosion.
template <class T, bool Dilate>
OZK_INLINE T startValue() {
    return Dilate ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
}

// The pixel function of the edge columns: every channel of the accumulator pixel combined with
// the source pixel's, in place (a row of 16- or 32-bit elements may start at any address).
template <class T, bool Dilate, int Ch>
OZK_INLINE void combinePixel(T* acc, const T* src) {
    for (int c = 0; c < Ch; ++c) acc[c] = combine<T, Dilate>(acc[c], loadElement(src + c));
}

// The same on pixels passed and returned by value.
template <class T, int Ch>
struct FlatPixel {
    T c[Ch];
};
template <class T, bool Dilate, int Ch>
OZK_INLINE FlatPixel<T, Ch> combinePixelValue(FlatPixel<T, Ch> acc, FlatPixel<T, Ch> src) {
    combinePixel<T, Dilate, Ch>(acc.c, src.c);
    return acc;
}

// The same on a four-channel 8u pixel held in one 32-bit word, channel 0 in its low byte.
template <bool Dilate>
OZK_INLINE uint32_t combineWord(uint32_t acc, uint32_t src) {
    uint8_t a[4], b[4];
    std::memcpy(a, &acc, 4);
    std::memcpy(b, &src, 4);
    combinePixel<uint8_t, Dilate, 4>(a, b);
    std::memcpy(&acc, a, 4);
    return acc;
}

}  // namespace flat

// The pixel functions of the three- and four-channel edge columns by name.
using Pixel32fC3 = flat::FlatPixel<float, 3>;
using Pixel32fC4 = flat::FlatPixel<float, 4>;
using Pixel8uC3 = flat::FlatPixel<uint8_t, 3>;
OZK_INLINE Pixel32fC3 pixelMax_32f_C3(Pixel32fC3 acc, Pixel32fC3 src) {
    return flat::combinePixelValue<float, true>(acc, src);
}
OZK_INLINE Pixel32fC4 pixelMax_32f_C4(Pixel32fC4 acc, Pixel32fC4 src) {
    return flat::combinePixelValue<float, true>(acc, src);
}
OZK_INLINE Pixel32fC3 pixelMin_32f_C3(Pixel32fC3 acc, Pixel32fC3 src) {
    return flat::combinePixelValue<float, false>(acc, src);
}
OZK_INLINE Pixel32fC4 pixelMin_32f_C4(Pixel32fC4 acc, Pixel32fC4 src) {
    return flat::combinePixelValue<float, false>(acc, src);
}
OZK_INLINE Pixel8uC3 pixelMax_8u_C3(Pixel8uC3 acc, Pixel8uC3 src) {
    return flat::combinePixelValue<uint8_t, true>(acc, src);
}
OZK_INLINE Pixel8uC3 pixelMin_8u_C3(Pixel8uC3 acc, Pixel8uC3 src) {
    return flat::combinePixelValue<uint8_t, false>(acc, src);
}
OZK_INLINE uint32_t pixelMax_8u_C4(uint32_t acc, uint32_t src) { return flat::combineWord<true>(acc, src); }
OZK_INLINE uint32_t pixelMin_8u_C4(uint32_t acc, uint32_t src) { return flat::combineWord<false>(acc, src); }

namespace flat {

// The pixel function of the edge columns for a layout: the named functions of three and four
// channels of 8u and 32f (8u C4 on whole words), the element combine for the other layouts.
template <class T, bool Dilate, int Ch>
struct EdgePixel {
    using V = FlatPixel<T, Ch>;
    static OZK_INLINE V load(const T* p) {
        V v;
        for (int c = 0; c < Ch; ++c) v.c[c] = loadElement(p + c);
        return v;
    }
    static OZK_INLINE V start() {
        V v;
        for (int c = 0; c < Ch; ++c) v.c[c] = startValue<T, Dilate>();
        return v;
    }
    static OZK_INLINE V combine(V acc, V src) {
        if constexpr (std::is_same_v<T, float> && Ch == 3) return Dilate ? pixelMax_32f_C3(acc, src) : pixelMin_32f_C3(acc, src);
        else if constexpr (std::is_same_v<T, float> && Ch == 4) return Dilate ? pixelMax_32f_C4(acc, src) : pixelMin_32f_C4(acc, src);
        else if constexpr (std::is_same_v<T, uint8_t> && Ch == 3) return Dilate ? pixelMax_8u_C3(acc, src) : pixelMin_8u_C3(acc, src);
        else return combinePixelValue<T, Dilate, Ch>(acc, src);
    }
    // 32f results stay finite, as the general rows' vectors hold them.
    static OZK_INLINE void store(T* p, V v) {
        for (int c = 0; c < Ch; ++c) {
            if constexpr (std::is_same_v<T, float>) v.c[c] = finiteOrNaN(v.c[c]);
            storeElement(p + c, v.c[c]);
        }
    }
};
template <bool Dilate>
struct EdgePixel<uint8_t, Dilate, 4> {
    using V = uint32_t;
    static OZK_INLINE V load(const uint8_t* p) { return loadElement(reinterpret_cast<const uint32_t*>(p)); }
    static OZK_INLINE V start() { return Dilate ? 0u : 0xFFFFFFFFu; }
    static OZK_INLINE V combine(V acc, V src) { return Dilate ? pixelMax_8u_C4(acc, src) : pixelMin_8u_C4(acc, src); }
    static OZK_INLINE void store(uint8_t* p, V v) { storeElement(reinterpret_cast<uint32_t*>(p), v); }
};

// The ax left and rightExtent right pixels of middle row y (direct strategy: every window row lies
// inside the ROI and W >= mW). A side in memory reads the columns beyond the ROI from memory; a
// replicated side counts its edge column once per mask row that reaches beyond it. Only pixels
// under set mask bytes are read.
template <class T, bool Dilate, int Ch>
void edgeColumns(const FlatImages<T>& im, const MorphologyState* s, int32_t y, bool memLeft, bool memRight) {
    const int32_t W = im.width, mW = s->maskWidth, mH = s->maskHeight, ax = s->anchorX, re = s->rightExtent;
    const uint8_t* mask = s->maskCopy;
    T* dstRow = imageRow(im.dst, im.dstStep, y);
    using P = EdgePixel<T, Dilate, Ch>;
    typename P::V acc;
    auto take = [&](const T* row, int32_t col) { acc = P::combine(acc, P::load(row + std::ptrdiff_t(col) * Ch)); };
    auto put = [&](int32_t x) { P::store(dstRow + std::ptrdiff_t(x) * Ch, acc); };
    for (int32_t x = 0; x < ax; ++x) {
        acc = P::start();
        for (int32_t j = 0; j < mH; ++j) {
            const T* row = imageRow(im.src, im.srcStep, int64_t(y) - s->anchorY + j);
            const uint8_t* m = mask + std::ptrdiff_t(j) * mW;
            int32_t i = 0;
            if (!memLeft) {
                bool outside = false;
                for (; i < ax - x; ++i) outside = outside || m[i] != 0;
                if (outside) take(row, 0);
            }
            for (; i < mW; ++i)
                if (m[i] != 0) take(row, x - ax + i);
        }
        put(x);
    }
    for (int32_t k = 0; k < re; ++k) {
        const int32_t x = W - 1 - k;
        acc = P::start();
        for (int32_t j = 0; j < mH; ++j) {
            const T* row = imageRow(im.src, im.srcStep, int64_t(y) - s->anchorY + j);
            const uint8_t* m = mask + std::ptrdiff_t(j) * mW;
            int32_t i = mW - 1;
            if (!memRight) {
                bool outside = false;
                for (; i > ax + k; --i) outside = outside || m[i] != 0;
                if (outside) take(row, W - 1);
            }
            for (; i >= 0; --i)
                if (m[i] != 0) take(row, x - ax + i);
        }
        put(x);
    }
}

// 32f dilation and erosion give finite results on every path: the general rows' vectors hold
// every window element to the finite range, and the paths that compare the pixels themselves hold
// their results as they store them (the edge columns above, the finite row-run engines and the
// finite rectangle filters of minmax/kernels.h). +-infinity becomes +-FLT_MAX; NaN and -0 stay, so
// the bits of every other result are unchanged.

// The schedule of the general path over a W x H ROI and an mW x mH mask whose anchor row is ay
// with be rows below it. build(first, n, m, t) makes a block of m rows whose rows t .. t + n - 1
// are the n source rows from row first (n may be 0); blockRows(dstRow, count) makes count
// destination rows from dstRow on from block rows 0 on; middle(y0, y1) makes the middle rows
// y0 .. y1 - 1 of the direct strategy straight from the source.
template <class Build, class BlockRows, class Middle>
void generalSchedule(int32_t W, int32_t H, int32_t mW, int32_t mH, int32_t ay, int32_t be, Build&& build,
                     BlockRows&& blockRows, Middle&& middle) {
    if (H < mH) {
        build(0, H, H + mH - 1, ay);
        blockRows(0, H);
        return;
    }
    if (W < mW) {
        for (int32_t y0 = 0; y0 < H; y0 += mH) {
            const int32_t h = H - y0 < mH ? H - y0 : mH;
            int32_t first = 0, n = mH + be, t = ay;
            if (y0 > 0) {
                first = y0 - ay;
                n = mH - 1 + h;
                t = 0;
            }
            if (y0 + h > H - be) n -= (y0 + h) - (H - be);
            build(first, n, mH - 1 + h, t);
            blockRows(y0, h);
            if (H - y0 <= mH) break;
        }
        return;
    }
    if (ay > 0) {
        build(0, mH - 1, mH - 1 + ay, ay);
        blockRows(0, ay);
    }
    if (be > 0) {
        build(H - mH + 1, mH - 1, mH - 1 + be, 0);
        blockRows(H - be, be);
    }
    middle(ay, H - be);
}

}  // namespace flat

// The general path over the whole ROI. code is the decoded border code (its side flags name the
// sides read from memory; none: pure replication); work holds the blocks.
template <class T, bool Dilate, int Ch>
void flatGeneralPath(const FlatMember<T>& mb, const FlatImages<T>& im, const MorphologyState* s,
                     const void* vectors, uint8_t* work, int32_t code) {
    const int32_t W = im.width, H = im.height, mW = s->maskWidth, mH = s->maskHeight;
    const int32_t ax = s->anchorX, ay = s->anchorY, be = s->bottomExtent, stride = s->rowStride;
    const int32_t blockWidth = W + mW - 1;
    const bool pure = (code & 0xF0) == 0;
    T* block = reinterpret_cast<T*>(work);

    // A block of m rows whose rows t .. t + n - 1 are the n source rows from row first.
    auto build = [&](int32_t first, int32_t n, int32_t m, int32_t t) {
        if (n < 1) return;
        const T* from = imageRow(im.src, im.srcStep, first);
        if (pure) mb.extend(from, im.srcStep, W, n, block, stride, blockWidth, m, t, ax);
        else mb.mixed(from, im.srcStep, block, W, n, stride, blockWidth, m, code, t, ax);
    };
    // count destination rows from dstRow on, from block rows 0 on.
    auto blockRows = [&](int32_t dstRow, int32_t count) {
        for (int32_t r = 0; r < count; ++r)
            mb.kernel(imageRow(static_cast<const T*>(block), stride, r), stride,
                      imageRow(im.dst, im.dstStep, int64_t(dstRow) + r), W, vectors, mW, mH);
        simd::fence();
    };

    flat::generalSchedule(W, H, mW, mH, ay, be, build, blockRows, [&](int32_t y0, int32_t y1) {
        const bool memLeft = (code & ozkEdgeMemLeft) != 0, memRight = (code & ozkEdgeMemRight) != 0;
        for (int32_t y = y0; y < y1; ++y) flat::edgeColumns<T, Dilate, Ch>(im, s, y, memLeft, memRight);
        for (int32_t y = y0; y < y1; ++y)
            mb.kernel(imageRow(im.src, im.srcStep, int64_t(y) - ay), im.srcStep,
                      imageRow(im.dst, im.dstStep, y) + std::ptrdiff_t(ax) * Ch, W - mW + 1, vectors, mW, mH);
        simd::fence();
    });
}

// The rectangle path (pure replication): the rectangle and the anchor relative to it from the shape
// record. An anchor outside the rectangle is moved onto its nearest edge and the filtered region
// narrowed; the rest of the ROI then repeats the region's nearest pixels, which is what every
// window beyond it sees.
template <class T, int Ch>
OzkResult flatRectanglePath(const FlatMember<T>& mb, const FlatImages<T>& im, const MaskShapeRecord* shape,
                            uint8_t* work) {
    const int32_t W = im.width, H = im.height, rw = shape->width, rh = shape->height;
    int32_t ax = shape->anchorX, ay = shape->anchorY;
    const T* s = im.src;
    T* d = im.dst;
    int32_t w = W, h = H, left = 0, top = 0;
    bool narrowed = false;
    if (ax < 0) {
        const int32_t sh = int64_t(-int64_t(ax)) < W - 1 ? -ax : W - 1;
        s += std::ptrdiff_t(sh) * Ch;
        w = W - sh;
        ax = 0;
        narrowed = true;
    } else if (ax >= rw) {
        const int32_t sh = int64_t(ax) - rw + 1 < W - 1 ? ax - rw + 1 : W - 1;
        d += std::ptrdiff_t(sh) * Ch;
        w = W - sh;
        left = sh;
        ax = rw - 1;
        narrowed = true;
    }
    if (ay < 0) {
        const int32_t sh = int64_t(-int64_t(ay)) < H - 1 ? -ay : H - 1;
        s = imageRow(s, im.srcStep, sh);
        h = H - sh;
        ay = 0;
        narrowed = true;
    } else if (ay >= rh) {
        const int32_t sh = int64_t(ay) - rh + 1 < H - 1 ? ay - rh + 1 : H - 1;
        d = imageRow(d, im.dstStep, sh);
        h = H - sh;
        top = sh;
        ay = rh - 1;
        narrowed = true;
    }
    const OzkResult r = mb.rect(s, im.srcStep, d, im.dstStep, OzkRoiSize{w, h}, OzkRoiSize{rw, rh},
                                OzkPixelPos{ax, ay}, work);
    if (!narrowed || r != ozkResultNoError) return r;
    return mb.extend(d, im.dstStep, w, h, d, im.dstStep, W, H, top, left);
}

}  // namespace ozk
