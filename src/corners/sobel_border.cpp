// Internal Sobel border filters: checks, the strip pipeline, the kernels and the size queries.
#include "corners/sobel_border.h"

#include <cstring>

#include "corners/stencil_lanes.h"
#include "corners/virtual_block.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"

namespace ozk {

namespace {

using corners::Ops32f;
using corners::Ops8u16s;

enum Direction { kX = 0, kY = 1 };

// One output row from the 2r + 1 source rows R[0..2r] (row y - r .. y + r, each at column 0).
template <Direction Dir, int Radius, class O>
OZK_INLINE void sobelRow(const typename O::S* const* R, typename O::D* out, int32_t w) {
    corners::forEachGroup<O>(w, [&](auto ops, int32_t x) {
        using P = decltype(ops);
        auto at = [&](int j, int dx) { return P::load(R[j] + x + dx); };
        if constexpr (Dir == kX && Radius == 1) {
            auto c = [&](int dx) { return P::add(P::add(at(0, dx), at(2, dx)), P::mul(at(1, dx), 2)); };
            P::store(out + x, P::sub(c(-1), c(1)));
        } else if constexpr (Dir == kX) {
            auto c = [&](int dx) {
                return P::add(P::mul(P::add(at(1, dx), at(3, dx)), 4), P::add(P::mul(at(2, dx), 6), P::add(at(0, dx), at(4, dx))));
            };
            P::store(out + x, P::add(P::sub(c(-2), c(2)), P::mul(P::sub(c(-1), c(1)), 2)));
        } else if constexpr (Radius == 1) {
            auto d = [&](int dx) { return P::sub(at(2, dx), at(0, dx)); };
            P::store(out + x, P::add(P::add(d(-1), d(1)), P::mul(d(0), 2)));
        } else {
            auto d = [&](int dx) { return P::add(P::sub(at(4, dx), at(0, dx)), P::mul(P::sub(at(3, dx), at(1, dx)), 2)); };
            P::store(out + x, P::add(P::add(P::add(d(-2), d(2)), P::mul(P::add(d(-1), d(1)), 4)), P::mul(d(0), 6)));
        }
    });
}

// The area kernel. In place (pSrc == pDst), the last r source rows already overwritten are kept
// in a ring of scratch rows (columns -r .. w + r - 1) and each output row goes through a
// temporary row.
template <Direction Dir, int Radius, class O>
void sobelAreaR(const typename O::S* src, int32_t srcStep, typename O::D* dst, int32_t dstStep, int32_t w, int32_t h,
                typename O::S* scratch) {
    using S = typename O::S;
    using D = typename O::D;
    constexpr int r = Radius, k = 2 * r + 1;
    if (w < 1 || h < 1) return;
    const bool inPlace = static_cast<const void*>(src) == static_cast<const void*>(dst);
    const S* R[k];
    if (!inPlace) {
        for (int32_t y = 0; y < h; ++y) {
            for (int j = 0; j < k; ++j) R[j] = imageRow(src, srcStep, int64_t(y) + j - r);
            sobelRow<Dir, r, O>(R, imageRow(dst, dstStep, y), w);
        }
        return;
    }
    if constexpr (sizeof(S) == sizeof(D)) {
        const int32_t rowLen = w + 2 * r;
        S* ring = scratch;
        D* temp = reinterpret_cast<D*>(scratch + std::ptrdiff_t(r) * rowLen);
        for (int32_t y = 0; y < h; ++y) {
            for (int j = 0; j < k; ++j) {
                const int32_t row = y + j - r;
                R[j] = row < 0 || row >= y ? imageRow(src, srcStep, row) : ring + std::ptrdiff_t(row % r) * rowLen + r;
            }
            sobelRow<Dir, r, O>(R, temp, w);
            S* cur = imageRow(dst, dstStep, y);
            std::memcpy(ring + std::ptrdiff_t(y % r) * rowLen, cur - r, std::size_t(rowLen) * sizeof(S));
            std::memcpy(cur, temp, std::size_t(w) * sizeof(D));
        }
    }
}

template <Direction Dir, class O>
void sobelArea(const typename O::S* src, int32_t srcStep, typename O::D* dst, int32_t dstStep, int32_t w, int32_t h,
               int32_t mask, typename O::S* scratch) {
    if (mask == ozkFixedMask3x3)
        sobelAreaR<Dir, 1, O>(src, srcStep, dst, dstStep, w, h, scratch);
    else
        sobelAreaR<Dir, 2, O>(src, srcStep, dst, dstStep, w, h, scratch);
}

// Gather area in elements: (max(W, H) + 2r) x k, k = 3 (r = 1) or 7 (r = 2).
OZK_INLINE int64_t gatherElems(int32_t W, int32_t H, int32_t r) {
    return (int64_t(W > H ? W : H) + 2 * r) * (r == 1 ? 3 : 7);
}

// The pipeline: strips through the gather area (32f results kept aside and copied back last, so
// the filter works in place), the main area straight from the source.
template <Direction Dir, class O>
void sobelBorderPipeline(const typename O::S* src, int32_t srcStep, typename O::D* dst, int32_t dstStep, int32_t W,
                         int32_t H, int32_t mask, int32_t border, typename O::S value, uint8_t* buffer) {
    using S = typename O::S;
    using D = typename O::D;
    constexpr bool k32f = sizeof(S) == 4;
    const int32_t r = mask == ozkFixedMask3x3 ? 1 : 2;
    uint8_t* base = alignUpAs<uint8_t>(buffer, 32);
    S* gather = reinterpret_cast<S*>(base);
    const int64_t gatherBytes = k32f ? roundUpTo(4 * gatherElems(W, H, r), 32) : gatherElems(W, H, r);
    D* topRes = reinterpret_cast<D*>(base + gatherBytes);
    D* bottomRes = topRes + std::ptrdiff_t(r) * W;
    D* leftRes = bottomRes + std::ptrdiff_t(r) * W;
    D* rightRes = leftRes + std::ptrdiff_t(r) * H;
    // Strip outputs (x, y, w, h) from a gathered block of their footprint into out (step outStep).
    auto strip = [&](int32_t x, int32_t y, int32_t w, int32_t h, D* out, int32_t outStep) {
        if (w < 1 || h < 1) return;
        const int32_t bw = w + 2 * r, bh = h + 2 * r;
        corners::buildVirtualBlock<S>(src, srcStep, W, H, gather, bw, x - r, y - r, bw, bh, border, value);
        sobelArea<Dir, O>(gather + std::ptrdiff_t(r) * bw + r, bw * int32_t(sizeof(S)), out, outStep, w, h, mask,
                          nullptr);
    };
    auto main = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        sobelArea<Dir, O>(imageRow(src, srcStep, y) + x, srcStep, imageRow(dst, dstStep, y) + x, dstStep, w, h, mask, gather);
    };
    const int32_t D6 = border & 0xF;
    if (D6 == ozkEdgeFromMemory || (border & 0xF0) == 0xF0) {
        main(0, 0, W, H);
        return;
    }
    const int32_t lo = W < H ? W : H;
    if ((mask == ozkFixedMask5x5 && lo < 4) || (mask == ozkFixedMask3x3 && lo == 1)) {
        strip(0, 0, W, H, dst, dstStep);
        return;
    }
    const bool above = border & ozkEdgeMemAbove, below = border & ozkEdgeMemBelow, left = border & ozkEdgeMemLeft,
               right = border & ozkEdgeMemRight;
    // Where each strip's result goes: aside (32f) or the destination (8u16s).
    auto target = [&](D* aside, int32_t asideStep, int32_t x, int32_t y, int32_t& step) {
        if constexpr (k32f) {
            step = asideStep;
            return aside;
        } else {
            step = dstStep;
            return imageRow(dst, dstStep, y) + x;
        }
    };
    int32_t step = 0;
    const int32_t I = above ? 0 : r, K = below ? 0 : r, M = H - I - K;
    if (!above) {
        D* t = target(topRes, 4 * W, 0, 0, step);
        strip(0, 0, W, r, t, step);
    }
    if (!below) {
        D* t = target(bottomRes, 4 * W, 0, H - r, step);
        strip(0, H - r, W, r, t, step);
    }
    const int32_t L = left ? 0 : r, R = right ? 0 : r;
    if (M > 0) {
        if (!left) {
            D* t = target(leftRes, 4 * r, 0, I, step);
            strip(0, I, r, M, t, step);
        }
        if (!right) {
            D* t = target(rightRes, 4 * r, W - r, I, step);
            strip(W - r, I, r, M, t, step);
        }
        if (W - L - R > 0) main(L, I, W - L - R, M);
    }
    if constexpr (k32f) {
        auto back = [&](const D* res, int32_t resStep, int32_t x, int32_t y, int32_t w, int32_t h) {
            copyPlane_32s_C1(reinterpret_cast<const int32_t*>(res), resStep,
                             reinterpret_cast<int32_t*>(imageRow(dst, dstStep, y) + x), dstStep, w, h);
        };
        if (!above) back(topRes, 4 * W, 0, 0, W, r);
        if (!below) back(bottomRes, 4 * W, 0, H - r, W, r);
        if (M > 0) {
            if (!left) back(leftRes, 4 * r, 0, I, r, M);
            if (!right) back(rightRes, 4 * r, W - r, I, r, M);
        }
    }
}

template <Direction Dir, class O>
OzkResult sobelEntry(const typename O::S* pSrc, int32_t srcStep, typename O::D* pDst, int32_t dstStep, OzkRoiSize roi,
                     int32_t mask, int32_t border, typename O::S value, uint8_t* pBuffer) {
    constexpr bool k32f = sizeof(typename O::S) == 4;
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, kAnyStep, k32f ? 4 : 1}, {pDst, dstStep, kAnyStep, k32f ? 4 : 2}},
                                     {pBuffer});
        r != ozkResultNoError)
        return r;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const int32_t mode = border & 0xF;
    if (uint32_t(border) > 0xFFu || !(mode == ozkEdgeConstant || mode == ozkEdgeReplicate || mode == ozkEdgeReflect ||
                                      mode == ozkEdgeReflectWithEdge || mode == ozkEdgeFromMemory))
        return ozkResultBadArgument;
    sobelBorderPipeline<Dir, O>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, mask, border, value, pBuffer);
    return ozkResultNoError;
}

}  // namespace

OzkResult sobelVertBorder_32f_C1(const float* s, int32_t ss, float* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                 int32_t border, float value, uint8_t* b) {
    return sobelEntry<kX, Ops32f>(s, ss, d, ds, roi, mask, border, value, b);
}
OzkResult sobelHorizBorder_32f_C1(const float* s, int32_t ss, float* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                  int32_t border, float value, uint8_t* b) {
    return sobelEntry<kY, Ops32f>(s, ss, d, ds, roi, mask, border, value, b);
}
OzkResult sobelVertBorder_8u16s_C1(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                   int32_t border, int32_t value, uint8_t* b) {
    return sobelEntry<kX, Ops8u16s>(s, ss, d, ds, roi, mask, border, uint8_t(value & 0xFF), b);
}
OzkResult sobelHorizBorder_8u16s_C1(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, OzkRoiSize roi,
                                    int32_t mask, int32_t border, int32_t value, uint8_t* b) {
    return sobelEntry<kY, Ops8u16s>(s, ss, d, ds, roi, mask, border, uint8_t(value & 0xFF), b);
}

OzkResult sobelGetBufferSizeByType(OzkRoiSize roi, int32_t mask, int32_t srcType, int32_t dstType, int32_t channels,
                                   int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const bool ok = (dstType == ozkElem16s && (srcType == ozkElem8u || srcType == ozkElem16s)) ||
                    (dstType == ozkElem32f && srcType == ozkElem32f);
    if (!ok) return ozkResultBadDataType;
    if (channels != 1) return ozkResultBadNumChannels;
    const int64_t r = mask == ozkFixedMask3x3 ? 1 : 2, W = roi.width, H = roi.height;
    const int64_t A = gatherElems(roi.width, roi.height, int32_t(r));
    int64_t S = A;
    if (srcType != ozkElem8u) {
        const int64_t e = dstType == ozkElem16s ? 2 : 4;
        S = 2 * r * roundUpTo(4 * W, 32) + roundUpTo(2 * (W + H) * r * e, 32) + roundUpTo(A * e, 32);
    }
    return writeSize(roundUpTo(S, 32) + 32, pSize);
}
OzkResult sobelGetBufferSizeByType2(OzkRoiSize roi, int32_t mask, int32_t srcType, int32_t dstType, int32_t channels,
                                    int32_t* pSize) {
    return sobelGetBufferSizeByType(roi, mask, srcType, dstType, channels, pSize);
}
OzkResult sobelVertGetBufferSize_32f_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    return sobelGetBufferSizeByType(roi, mask, ozkElem32f, ozkElem32f, 1, pSize);
}
OzkResult sobelHorizGetBufferSize_32f_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    return sobelGetBufferSizeByType2(roi, mask, ozkElem32f, ozkElem32f, 1, pSize);
}
OzkResult sobelVertGetBufferSize_8u16s_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const int64_t hi = roi.width > roi.height ? roi.width : roi.height;
    return writeSize(roundUpTo(mask == ozkFixedMask3x3 ? 3 * hi + 6 : 7 * hi + 28, 32) + 32, pSize);
}
OzkResult sobelHorizGetBufferSize_8u16s_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    return sobelVertGetBufferSize_8u16s_C1(roi, mask, pSize);
}

void sobelVertStripKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask, float* t) { sobelArea<kX, Ops32f>(s, ss, d, ds, w, h, mask, t); }
void sobelHorizStripKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask, float* t) { sobelArea<kY, Ops32f>(s, ss, d, ds, w, h, mask, t); }
void sobelVertKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask, float* t) { sobelArea<kX, Ops32f>(s, ss, d, ds, w, h, mask, t); }
void sobelHorizKernel_32f(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask, float* t) { sobelArea<kY, Ops32f>(s, ss, d, ds, w, h, mask, t); }
void sobelVertStripKernel_8u16s(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask) { sobelArea<kX, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }
void sobelHorizStripKernel_8u16s(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask) { sobelArea<kY, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }
void sobelVertKernel_8u16s(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask) { sobelArea<kX, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }
void sobelHorizKernel_8u16s(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask) { sobelArea<kY, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }

}  // namespace ozk
