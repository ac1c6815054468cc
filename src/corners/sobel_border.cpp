// Internal Sobel border filters: checks, the strip pipeline, the kernels and the size queries.
#include "corners/sobel_border.h"

#include <cstring>
#include <utility>

#include "corners/stencil_lanes.h"
#include "corners/virtual_block.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"

namespace ozk {

namespace {

using corners::Ops32f;
using corners::Ops8u16s;

// Computes first-derivative images of float or 8-bit sources, making the pixels beyond the image
// by a border rule. Each border filter validates its arguments in sobelEntry, then a pipeline
// takes a strip kernel and a main kernel from the tables by direction. Border strips are computed
// from padded blocks gathered in the caller's buffer, the interior straight from the source. The
// size queries repeat the pipeline's buffer layout, so the two must change together. Scharr,
// Prewitt and diagonal kernels share the tables, but the filters here pass only directions 0 and
// 1.
enum Direction { kX = 0, kY = 1 };

// One output row from the 2r + 1 source rows R[0..2r] (row y - r .. y + r, each at column 0).
template <Direction Dir, int Radius, class O>
OZK_INLINE void sobelRow(const typename O::S* const* R, typename O::D* out, int32_t w) {
    // Every row is reached through R alone, so callers can mix image rows with saved rows. Each
    // must be readable from column -Radius to w - 1 + Radius. For floats the grouping of the sums
    // is part of the result, since another order rounds differently.
    corners::forEachGroup<O>(w, [&](auto ops, int32_t x) {
        using P = decltype(ops);
        auto at = [&](int j, int dx) { return P::load(R[j] + x + dx); };
        if constexpr (Dir == kX && Radius == 1) {
            // Rows weigh 1 2 1 and the result is left minus right: a ramp rising by 1 per column
            // gives 4 * (-1) - 4 * 1 = -8.
            auto c = [&](int dx) { return P::add(P::add(at(0, dx), at(2, dx)), P::mul(at(1, dx), 2)); };
            P::store(out + x, P::sub(c(-1), c(1)));
        } else if constexpr (Dir == kX) {
            // Rows weigh 1 4 6 4 1 (sum 16) and columns 1 2 0 -2 -1. For 8-bit input the largest
            // magnitude is 255 * 16 * 3 = 12240, which fits a signed 16-bit lane.
            auto c = [&](int dx) {
                return P::add(P::mul(P::add(at(1, dx), at(3, dx)), 4), P::add(P::mul(at(2, dx), 6), P::add(at(0, dx), at(4, dx))));
            };
            P::store(out + x, P::add(P::sub(c(-2), c(2)), P::mul(P::sub(c(-1), c(1)), 2)));
        } else if constexpr (Radius == 1) {
            // Lower row minus upper row, the opposite sense to the X case: a ramp rising by 1 per
            // row gives 2 + 2 + 2 * 2 = 8.
            auto d = [&](int dx) { return P::sub(at(2, dx), at(0, dx)); };
            P::store(out + x, P::add(P::add(d(-1), d(1)), P::mul(d(0), 2)));
        } else {
            // The 5x5 X weights transposed with the sign turned: rows weigh -1 -2 0 2 1 from top
            // to bottom, columns 1 4 6 4 1.
            auto d = [&](int dx) { return P::add(P::sub(at(4, dx), at(0, dx)), P::mul(P::sub(at(3, dx), at(1, dx)), 2)); };
            P::store(out + x, P::add(P::add(P::add(d(-2), d(2)), P::mul(P::add(d(-1), d(1)), 4)), P::mul(d(0), 6)));
        }
    });
}

// In place: the last r source rows already overwritten are kept in a ring of scratch rows
// (columns -r .. w + r - 1) and each output row waits until its source row is in the ring: the
// first 2r outputs on the stack, the others in a temporary row. Scratch: r rows of w + 2r
// elements and one of w - 2r, within 2r rows of w elements.
template <Direction Dir, int Radius, class O>
void sobelInPlaceR(typename O::S* img, int32_t step, int32_t w, int32_t h, typename O::S* scratch) {
    using S = typename O::S;
    using D = typename O::D;
    constexpr int r = Radius, k = 2 * r + 1;
    const S* R[k];
    // A saved row keeps its r columns on both sides as well, because later output rows read them
    // at the left and right ends.
    const int32_t rowLen = w + 2 * r;
    // When w is at most 2r the stack array takes the whole row and the part for temp is empty.
    const int32_t head = w < 2 * r ? w : 2 * r;
    S* ring = scratch;
    // The temporary row starts right behind the r ring rows. Viewing it as D relies on S and D
    // having the same size, which holds for the 32f callers.
    D* temp = reinterpret_cast<D*>(scratch + std::ptrdiff_t(r) * rowLen);
    D first[2 * r];
    for (int32_t y = 0; y < h; ++y) {
        for (int j = 0; j < k; ++j) {
            const int32_t row = y + j - r;
            // Rows above the area and rows from y down are still intact in the image; the r rows
            // between come from the ring. With r = 2 and y = 5, rows 3 and 4 come from slots 1 and
            // 0, rows 5 to 7 from the image. The row < 0 test comes first, so the remainder is
            // never taken of a negative row.
            R[j] = row < 0 || row >= y ? imageRow(img, step, row) : ring + std::ptrdiff_t(row % r) * rowLen + r;
        }
        sobelRow<Dir, r, O>(R, first, head);
        // Moves all rows on together, so that column 0 of the second call is column head of the
        // image.
        for (int j = 0; j < k; ++j) R[j] += head;
        sobelRow<Dir, r, O>(R, temp, w - head);
        S* cur = imageRow(img, step, y);
        // Row y has to be saved before the two copies below overwrite it. Its slot held row y - r,
        // the one row that output y + 1 no longer reads.
        std::memcpy(ring + std::ptrdiff_t(y % r) * rowLen, cur - r, std::size_t(rowLen) * sizeof(S));
        std::memcpy(cur, first, std::size_t(head) * sizeof(D));
        std::memcpy(cur + head, temp, std::size_t(w - head) * sizeof(D));
    }
}

// The area kernel; pSrc == pDst (32f only) runs in place.
template <Direction Dir, int Radius, class O>
void sobelAreaR(const typename O::S* src, int32_t srcStep, typename O::D* dst, int32_t dstStep, int32_t w, int32_t h,
                typename O::S* scratch) {
    using S = typename O::S;
    using D = typename O::D;
    constexpr int r = Radius, k = 2 * r + 1;
    if (w < 1 || h < 1) return;
    // Only equal start addresses count as in place. That path uses dstStep for reading and
    // writing, so both steps must then be equal.
    const bool inPlace = static_cast<const void*>(src) == static_cast<const void*>(dst);
    const S* R[k];
    if (!inPlace) {
        for (int32_t y = 0; y < h; ++y) {
            // Rows -r to h - 1 + r are read, so r rows must exist above and below the area, either
            // in the image or in a gathered block.
            for (int j = 0; j < k; ++j) R[j] = imageRow(src, srcStep, int64_t(y) + j - r);
            sobelRow<Dir, r, O>(R, imageRow(dst, dstStep, y), w);
        }
        return;
    }
    // Compiled only when source and result elements have the same size, since results can replace
    // a source row only if they fill the same bytes.
    if constexpr (sizeof(S) == sizeof(D)) {
        // Radius 2 goes through the named in-place kernels, which lead back to sobelInPlaceR with
        // the same direction.
        if constexpr (r == 2)
            (Dir == kX ? sobelVertInPlaceKernel_32f : sobelHorizInPlaceKernel_32f)(dst, dstStep, w, h, scratch);
        else
            sobelInPlaceR<Dir, r, O>(dst, dstStep, w, h, scratch);
    }
}

// Turns the run-time mask into the compile-time radius. Whatever is not 3x3 is treated as 5x5, so
// callers have to check the mask first, as sobelEntry does.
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
    // Sized for the largest block any strip gathers. A normal strip needs 3r lines, which is 3 or
    // 6, but an image too thin to split is gathered whole: up to 1 + 2 = 3 lines for r = 1 and 3 +
    // 4 = 7 for r = 2. A 100 x 3 image with the 5x5 mask takes 104 * 7 = 728 elements.
    return (int64_t(W > H ? W : H) + 2 * r) * (r == 1 ? 3 : 7);
}

// The named builders of the rows around the top and bottom strips, by element type and radius
// (null where the strip is gathered by buildVirtualBlock).
template <class T>
using BorderRowsFn = void (*)(const T*, int32_t, int32_t, int32_t, T*, int32_t, T);
// Indexed by the radius itself, so entry 0 is only a filler. A builder must produce exactly the
// block that the strip lambda would gather, with the same origin, size and row length, because the
// lambda addresses both in the same way.
template <class T>
struct BorderRows;
template <>
struct BorderRows<float> {
    static constexpr BorderRowsFn<float> top[3] = {nullptr, nullptr, sobelBorderRowsTop_32f};
    static constexpr BorderRowsFn<float> bottom[3] = {nullptr, sobelBorderRowsBottom3_32f, sobelBorderRowsBottom5_32f};
};
// Both radius 1 entries are null for bytes, so the 3x3 strips are gathered in the strip lambda.
template <>
struct BorderRows<uint8_t> {
    static constexpr BorderRowsFn<uint8_t> top[3] = {nullptr, nullptr, sobelBorderRowsTop_8u};
    static constexpr BorderRowsFn<uint8_t> bottom[3] = {nullptr, nullptr, sobelBorderRowsBottom_8u};
};
// Runs the builder when there is one; true when the rows are gathered.
template <class T>
OZK_INLINE bool gatherRows(BorderRowsFn<T> fn, const T* s, int32_t ss, int32_t W, int32_t H, T* g, int32_t b, T v) {
    // A null entry leaves the gather area untouched, and the false result makes the strip lambda
    // fill it.
    if (fn == nullptr) return false;
    fn(s, ss, W, H, g, b, v);
    return true;
}

// Kernels of a table entry in the one argument list of each type.
struct Kernel32f {
    SobelKernel32f f;
    void operator()(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask,
                    float* t) const {
        f(s, ss, d, ds, w, h, mask, t);
    }
};
// Accepts a scratch pointer and drops it, so the pipeline can call both element types alike. The
// 8u16s kernels need no scratch because they do not run in place.
struct Kernel8u16s {
    SobelKernel8u16s f;
    void operator()(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask,
                    uint8_t*) const {
        f(s, ss, d, ds, w, h, mask);
    }
};

// The pipeline: strips through the gather area (32f results kept aside and copied back last, so
// the filter works in place), the main area straight from the source.
template <class O, class K>
void sobelBorderPipeline(const typename O::S* src, int32_t srcStep, typename O::D* dst, int32_t dstStep, int32_t W,
                         int32_t H, int32_t mask, int32_t border, typename O::S value, uint8_t* buffer, K stripKernel,
                         K mainKernel) {
    using S = typename O::S;
    using D = typename O::D;
    constexpr bool k32f = sizeof(S) == 4;
    const int32_t r = mask == ozkFixedMask3x3 ? 1 : 2;
    // The alignment can skip up to 31 bytes, which the extra 32 bytes in the size queries pay for.
    uint8_t* base = alignUpAs<uint8_t>(buffer, 32);
    S* gather = reinterpret_cast<S*>(base);
    // The result planes follow the gather area. For a 100 x 50 float image with the 5x5 mask it
    // takes 4 * 728 = 2912 bytes, so the top results start at 2912, the bottom ones at 3712, the
    // left ones at 4512 and the right ones at 4912, ending at 5312.
    const int64_t gatherBytes = k32f ? roundUpTo(4 * gatherElems(W, H, r), 32) : gatherElems(W, H, r);
    D* topRes = reinterpret_cast<D*>(base + gatherBytes);
    D* bottomRes = topRes + std::ptrdiff_t(r) * W;
    D* leftRes = bottomRes + std::ptrdiff_t(r) * W;
    // The side planes are reserved for the full H rows, although the side strips may cover fewer.
    D* rightRes = leftRes + std::ptrdiff_t(r) * H;
    // Strip outputs (x, y, w, h) from a gathered block of their footprint into out (step outStep);
    // built false gathers the block here.
    auto strip = [&](int32_t x, int32_t y, int32_t w, int32_t h, D* out, int32_t outStep, bool built) {
        if (w < 1 || h < 1) return;
        // The block is packed, with a row length of exactly bw elements, and holds r extra pixels
        // on every side of the strip.
        const int32_t bw = w + 2 * r, bh = h + 2 * r;
        // The one gather area is reused by every strip, so a block has to be consumed before the
        // next one is built.
        if (!built) corners::buildVirtualBlock<S>(src, srcStep, W, H, gather, bw, x - r, y - r, bw, bh, border, value);
        // The pointer skips r rows and r columns to the first output pixel. Null scratch suits the
        // Sobel kernels, which touch it only when source and destination coincide; the 32f kernels
        // of slots 2 to 7 always write to theirs.
        stripKernel(gather + std::ptrdiff_t(r) * bw + r, bw * int32_t(sizeof(S)), out, outStep, w, h, mask, nullptr);
    };
    // Reads its neighbours straight from the source, so the r pixels around the given area must be
    // readable. By the time it runs the gather area is free and serves as scratch for in-place
    // work. Any srcStep below 16, negative ones included, takes the strip kernel instead.
    auto main = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        (srcStep < 16 ? stripKernel : mainKernel)(imageRow(src, srcStep, y) + x, srcStep,
                                                  imageRow(dst, dstStep, y) + x, dstStep, w, h, mask, gather);
    };
    const int32_t D6 = border & 0xF;
    // With all four bits of the high nibble set, or the mode that reads from memory, no pixel has
    // to be made and one main call covers the image.
    if (D6 == ozkEdgeFromMemory || (border & 0xF0) == 0xF0) {
        main(0, 0, W, H);
        return;
    }
    const int32_t lo = W < H ? W : H;
    // In both cases the smaller side is below 2r, so opposite strips would overlap. The whole
    // padded image is gathered instead. Writing straight to dst is still correct in place, because
    // the source has been copied before the first result is stored.
    if ((mask == ozkFixedMask5x5 && lo < 4) || (mask == ozkFixedMask3x3 && lo == 1)) {
        strip(0, 0, W, H, dst, dstStep, false);
        return;
    }
    const bool above = border & ozkEdgeMemAbove, below = border & ozkEdgeMemBelow, left = border & ozkEdgeMemLeft,
               right = border & ozkEdgeMemRight;
    // Where each strip's result goes: aside (32f) or the destination (8u16s).
    auto target = [&](D* aside, int32_t asideStep, int32_t x, int32_t y, int32_t& step) {
        // Float results wait outside the image because dst may be the source, and later strips and
        // the main area still read the pixels under them. For 8u16s they go to their final place
        // at once.
        if constexpr (k32f) {
            step = asideStep;
            return aside;
        } else {
            step = dstStep;
            return imageRow(dst, dstStep, y) + x;
        }
    };
    int32_t step = 0;
    // A side with real pixels beyond it gets no strip, and the main area reaches up to it. For 100
    // x 50 with the 5x5 mask and no flags, the strips take rows 0-1 and 48-49, leaving M = 46 rows
    // from row 2. Since H is at least 2r here, M cannot be negative.
    const int32_t I = above ? 0 : r, K2 = below ? 0 : r, M = H - I - K2;
    if (!above) {
        D* t = target(topRes, 4 * W, 0, 0, step);
        // The rows are gathered while the arguments are evaluated, so the block is ready, or known
        // to be missing, when strip starts.
        strip(0, 0, W, r, t, step, gatherRows<S>(BorderRows<S>::top[r], src, srcStep, W, H, gather, border, value));
    }
    if (!below) {
        D* t = target(bottomRes, 4 * W, 0, H - r, step);
        // The bottom block replaces the top one in the gather area, which is fine because the top
        // results are already stored elsewhere.
        strip(0, H - r, W, r, t, step,
              gatherRows<S>(BorderRows<S>::bottom[r], src, srcStep, W, H, gather, border, value));
    }
    const int32_t L = left ? 0 : r, R = right ? 0 : r;
    // The top and bottom strips span the full width and so own the corners; the side strips cover
    // only the M rows between them. With H = 2r and no flags nothing is left here.
    if (M > 0) {
        if (!left) {
            D* t = target(leftRes, 4 * r, 0, I, step);
            strip(0, I, r, M, t, step, false);
        }
        if (!right) {
            D* t = target(rightRes, 4 * r, W - r, I, step);
            strip(W - r, I, r, M, t, step, false);
        }
        // Comes after all the strips: in place, this call overwrites source pixels that the
        // strips' blocks are gathered from. In the 100 x 50 example it covers 96 x 46 pixels from
        // (2, 2).
        if (W - L - R > 0) main(L, I, W - L - R, M);
    }
    if constexpr (k32f) {
        // The float bits are moved as 32-bit integers, so each value arrives unchanged. This waits
        // until the main area is done, since that area reads the border pixels being replaced
        // here.
        auto back = [&](const D* res, int32_t resStep, int32_t x, int32_t y, int32_t w, int32_t h) {
            copyPlane_32s_C1(reinterpret_cast<const int32_t*>(res), resStep,
                             reinterpret_cast<int32_t*>(imageRow(dst, dstStep, y) + x), dstStep, w, h);
        };
        if (!above) back(topRes, 4 * W, 0, 0, W, r);
        if (!below) back(bottomRes, 4 * W, 0, H - r, W, r);
        // Same condition as for the side strips above; without it, planes that were never filled
        // would be copied.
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
    // Steps and pointers are checked before mask and border, so with several bad arguments the
    // image check decides the status. Float steps are checked against 4 bytes on both sides, 8u16s
    // against 1 for the source and 2 for the destination.
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, kAnyStep, k32f ? 4 : 1}, {pDst, dstStep, kAnyStep, k32f ? 4 : 2}},
                                     {pBuffer});
        r != ozkResultNoError)
        return r;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const int32_t mode = border & 0xF;
    // The unsigned comparison also rejects negative codes: -1 becomes 0xFFFFFFFF. The low nibble
    // holds the mode and the high nibble the side flags, so a flag never changes which mode is
    // tested.
    if (uint32_t(border) > 0xFFu || !(mode == ozkEdgeConstant || mode == ozkEdgeReplicate || mode == ozkEdgeReflect ||
                                      mode == ozkEdgeReflectWithEdge || mode == ozkEdgeFromMemory))
        return ozkResultBadArgument;
    // Dir is handed over as a number and becomes the table index: 0 for X, 1 for Y.
    if constexpr (k32f)
        sobelBorderPipeline_32f_C1(pSrc, srcStep, pDst, dstStep, roi, mask, border, value, pBuffer, Dir);
    else
        sobelBorderPipeline_8u16s_C1(pSrc, srcStep, pDst, dstStep, roi, mask, border, value, pBuffer, Dir);
    return ozkResultNoError;
}

}  // namespace

OzkResult sobelVertBorder_32f_C1(const float* s, int32_t ss, float* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                 int32_t border, float value, uint8_t* b) {
    // Here "Vert" selects the X direction, the difference across columns that responds to vertical
    // edges.
    return sobelEntry<kX, Ops32f>(s, ss, d, ds, roi, mask, border, value, b);
}
OzkResult sobelHorizBorder_32f_C1(const float* s, int32_t ss, float* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                  int32_t border, float value, uint8_t* b) {
    return sobelEntry<kY, Ops32f>(s, ss, d, ds, roi, mask, border, value, b);
}
OzkResult sobelVertBorder_8u16s_C1(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, OzkRoiSize roi, int32_t mask,
                                   int32_t border, int32_t value, uint8_t* b) {
    // Only the low byte of the border value is used, so it wraps and does not saturate: 256
    // becomes 0 and -1 becomes 255.
    return sobelEntry<kX, Ops8u16s>(s, ss, d, ds, roi, mask, border, uint8_t(value & 0xFF), b);
}
OzkResult sobelHorizBorder_8u16s_C1(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, OzkRoiSize roi,
                                    int32_t mask, int32_t border, int32_t value, uint8_t* b) {
    return sobelEntry<kY, Ops8u16s>(s, ss, d, ds, roi, mask, border, uint8_t(value & 0xFF), b);
}

OzkResult sobelGetBufferSizeByType(OzkRoiSize roi, int32_t mask, int32_t srcType, int32_t dstType, int32_t channels,
                                   int32_t* pSize) {
    // The order of the checks fixes which status is returned when several arguments are bad:
    // pointer, size, mask, data types, channels.
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const bool ok = (dstType == ozkElem16s && (srcType == ozkElem8u || srcType == ozkElem16s)) ||
                    (dstType == ozkElem32f && srcType == ozkElem32f);
    if (!ok) return ozkResultBadDataType;
    if (channels != 1) return ozkResultBadNumChannels;
    // The sums are formed in 64 bits, so large images do not overflow before writeSize receives
    // the total.
    const int64_t r = mask == ozkFixedMask3x3 ? 1 : 2, W = roi.width, H = roi.height;
    const int64_t A = gatherElems(roi.width, roi.height, int32_t(r));
    int64_t S = A;
    // An 8-bit source needs only the gather area, because its strips write straight to the
    // destination. The other types also need room for results kept aside.
    if (srcType != ozkElem8u) {
        const int64_t e = dstType == ozkElem16s ? 2 : 4;
        // The middle term holds the four result planes: two of r * W elements and two of r * H.
        // For 100 x 50 floats with the 5x5 mask the terms are 4 * 416 = 1664, 2400 and 2912,
        // together 6976, and the returned size is 7008.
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
    // Same amount as gatherElems gives, written out: 3 * (hi + 2) or 7 * (hi + 4) bytes. With hi =
    // 100 and the 3x3 mask that is 306, rounded to 320, plus 32 for the alignment, 352 in all.
    return writeSize(roundUpTo(mask == ozkFixedMask3x3 ? 3 * hi + 6 : 7 * hi + 28, 32) + 32, pSize);
}
OzkResult sobelHorizGetBufferSize_8u16s_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    return sobelVertGetBufferSize_8u16s_C1(roi, mask, pSize);
}

namespace {

// The 8u16s 5x5 main kernels: groups of eight, the last 1..7 pixels of a row through the partial
// kernel.
template <Direction Dir>
void sobelMain5_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return;
    // Width 21 gives body = 16, leaving 5 pixels from column 16 on for the partial kernel.
    const int32_t body = w & ~7;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* R[5];
        for (int j = 0; j < 5; ++j) R[j] = imageRow(src, srcStep, int64_t(y) + j - 2);
        int16_t* out = imageRow(dst, dstStep, y);
        if (body > 0) sobelRow<Dir, 2, Ops8u16s>(R, out, body);
        // Reached only with a remainder, so n lies in 1..7 as the partial kernel requires. R[2] is
        // row y itself; the kernel finds the two rows on either side through srcStep.
        if (body < w)
            (Dir == kX ? sobelVert5PartialKernel_8u16s : sobelHoriz5PartialKernel_8u16s)(R[2] + body, srcStep, out + body,
                                                                                       w - body);
    }
}

// One full group of eight from the n + 4 readable columns of each of the five rows (copied into
// zero-filled rows of 16 bytes), of which the first n results are stored.
template <Direction Dir>
void sobel5Partial(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t n) {
    // A group of eight with two columns on each side spans 12 bytes, so 16 are enough for every
    // load.
    alignas(16) uint8_t rows[5][16] = {};
    const uint8_t* R[5];
    for (int j = 0; j < 5; ++j) {
        // At most 7 + 4 = 11 bytes are copied, starting two columns left of the first pixel.
        // Nothing right of column n + 1 is read from the source, which matters at the end of the
        // last row.
        std::memcpy(rows[j], imageRow(src, srcStep, int64_t(j) - 2) - 2, std::size_t(n) + 4);
        R[j] = rows[j] + 2;
    }
    alignas(16) int16_t out[8];
    sobelRow<Dir, 2, Ops8u16s>(R, out, 8);
    // Result i depends on copied bytes i to i + 4, so the first n never see the zero filling; the
    // remaining lanes do and are dropped.
    std::memcpy(dst, out, std::size_t(n) * 2);
}

// ---- The 3x3 kernels of the other slots ------------------------------------------------------------
// Each is a row stage q(y) of a source row (at(dx) is the pixel dx columns away) and a column
// stage of q(y - 1), q(y), q(y + 1). The 32f kernels keep q of the two rows above in scratch
// (two rows of alignUp32(4 width) bytes) and read each source row before the output row that
// overwrites it, so they work in place; the 8u16s kernels form the three q per group in 16-bit
// lanes, where every order of the sums gives the same values.
enum SepKind { kScharrX, kScharrY, kPrewittX, kPrewittY };

// Splits a 3x3 filter into a part along the row and a part across three rows, so a row's partial
// result can be reused for three output rows. The signs are not uniform: Scharr X is right minus
// left, while Prewitt X, like Sobel X, is left minus right.
template <SepKind K>
struct Sep3 {
    template <class P, class At>
    static OZK_INLINE auto row(At at) {
        if constexpr (K == kScharrX)
            return P::sub(at(1), at(-1));  // right minus left
        else if constexpr (K == kScharrY)
            return P::add(P::mul(P::add(at(-1), at(1)), 3), P::mul(at(0), 10));
        else if constexpr (K == kPrewittX)
            return P::sub(at(-1), at(1));  // left minus right
        else
            return P::add(P::add(at(-1), at(0)), at(1));
    }
    // For each kind one stage takes the difference and the other smooths. The Scharr weights 3 10
    // 3 sum to 16, so 8-bit input stays within 255 * 16 = 4080 in either direction.
    template <class P, class V>
    static OZK_INLINE V col(V up, V mid, V down) {
        if constexpr (K == kScharrX)
            return P::add(P::mul(mid, 10), P::mul(P::add(up, down), 3));
        else if constexpr (K == kPrewittX)
            return P::add(P::add(up, mid), down);
        else
            return P::sub(down, up);  // lower row minus upper row
    }
};

template <SepKind K>
void sep3Kernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return;
    for (int32_t y = 0; y < h; ++y) {
        // The source must be readable one pixel beyond the area on every side.
        const uint8_t* R[3] = {imageRow(src, srcStep, int64_t(y) - 1), imageRow(src, srcStep, y),
                               imageRow(src, srcStep, int64_t(y) + 1)};
        int16_t* out = imageRow(dst, dstStep, y);
        corners::forEachGroup<Ops8u16s>(w, [&](auto ops, int32_t x) {
            using P = decltype(ops);
            auto q = [&](int j) { return Sep3<K>::template row<P>([&](int dx) { return P::load(R[j] + x + dx); }); };
            // All three row parts are recomputed for each output row, so no scratch is needed,
            // unlike in the float version.
            P::store(out + x, Sep3<K>::template col<P>(q(0), q(1), q(2)));
        });
    }
}

template <SepKind K>
void sep3Kernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, int32_t w, int32_t h,
                    float* scratch) {
    if (w < 1 || h < 1) return;
    // Width rounded up to a multiple of 8 floats: for w = 10 the second row starts at element 16.
    const std::ptrdiff_t stride = (std::ptrdiff_t(w) + 7) & ~std::ptrdiff_t(7);
    float* above = scratch;           // q(y - 1)
    float* mid = scratch + stride;    // q(y)
    auto rowStage = [&](const float* srow, float* q) {
        corners::forEachGroup<Ops32f>(w, [&](auto ops, int32_t x) {
            using P = decltype(ops);
            P::store(q + x, Sep3<K>::template row<P>([&](int dx) { return P::load(srow + x + dx); }));
        });
    };
    // Both starting rows are formed before any output is written. In place, output row 0 would
    // otherwise destroy the source of mid.
    rowStage(imageRow(src, srcStep, -1), above);
    rowStage(src, mid);
    for (int32_t y = 0; y < h; ++y) {
        const float* next = imageRow(src, srcStep, int64_t(y) + 1);
        float* out = imageRow(dst, dstStep, y);
        corners::forEachGroup<Ops32f>(w, [&](auto ops, int32_t x) {
            using P = decltype(ops);
            // Only source row y + 1 is read in this pass. In place, rows y - 1 and y may already
            // hold results, but their row parts are in above and mid.
            const auto qn = Sep3<K>::template row<P>([&](int dx) { return P::load(next + x + dx); });
            const auto o = Sep3<K>::template col<P>(P::load(above + x), P::load(mid + x), qn);
            // The new row part takes the place of q(y - 1), whose values for this group were
            // loaded just before and are not needed again.
            P::store(above + x, qn);
            P::store(out + x, o);
        });
        // The old mid becomes the row above, and the buffer just filled with q(y + 1) becomes the
        // middle row of the next pass.
        std::swap(above, mid);
    }
}

// ---- Diagonal differences: s(x, y) - s(x - 1, y - 1), anti-diagonal s(x, y) - s(x + 1, y - 1) ----

template <bool Anti>
void diagKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* up = imageRow(src, srcStep, int64_t(y) - 1);
        const uint8_t* cur = imageRow(src, srcStep, y);
        int16_t* out = imageRow(dst, dstStep, y);
        corners::forEachGroup<Ops8u16s>(w, [&](auto ops, int32_t x) {
            using P = decltype(ops);
            // The difference of two bytes lies within -255..255. One extra column of the upper row
            // is read, on the left for the diagonal and on the right for the anti-diagonal.
            P::store(out + x, P::sub(P::load(cur + x), P::load(up + x + (Anti ? 1 : -1))));
        });
    }
}

// The row above is kept in scratch (width + 2 floats, entry i for column i - 1) and replaced by
// the current row as the row is done: right to left for the diagonal, left to right for the
// anti-diagonal, so each entry is overwritten only once nothing needs it; this also serves a
// destination equal to the source.
template <bool Anti>
void diagKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, int32_t w, int32_t h,
                    float* prev) {
    if (w < 1 || h < 1) return;
    // Takes row -1 from column -1 to w, all of which must be readable, before the first output is
    // written.
    vecCopy_32s(reinterpret_cast<const int32_t*>(imageRow(src, srcStep, -1) - 1), reinterpret_cast<int32_t*>(prev),
                w + 2);
    for (int32_t y = 0; y < h; ++y) {
        const float* cur = imageRow(src, srcStep, y);
        float* out = imageRow(dst, dstStep, y);
        if constexpr (!Anti) {
            int32_t x = w;
            // The odd pixels at the right end go first, so the rest is a whole number of groups: w
            // = 21 handles columns 20 to 16 singly, then 8-15 and 0-7.
            while (x & 7) {
                --x;
                const float t = cur[x];
                out[x] = t - prev[x];
                prev[x + 1] = t;
            }
            while (x >= 8) {
                x -= 8;
                // t is held before the output is stored, since out may be the same row as cur. The
                // old prev values are likewise loaded before the shifted store, which overlaps
                // them in seven of the eight entries.
                const __m256 t = simd::loadu8f(cur + x);
                simd::storeu8f(out + x, _mm256_sub_ps(t, simd::loadu8f(prev + x)));
                simd::storeu8f(prev + x + 1, t);
            }
            // Column -1 is not an output column, so it still holds source data even in place. The
            // last entry, for column w, is left stale because this direction never reads it.
            prev[0] = cur[-1];
        } else {
            int32_t x = 0;
            for (; x + 8 <= w; x += 8) {
                const __m256 t = simd::loadu8f(cur + x);
                // The upper right neighbour of column x is column x + 1, stored at prev[x + 2].
                // The store below ends at prev[x + 8], one short of the first entry the next group
                // loads.
                simd::storeu8f(out + x, _mm256_sub_ps(t, simd::loadu8f(prev + x + 2)));
                simd::storeu8f(prev + x + 1, t);
            }
            for (; x < w; ++x) {
                const float t = cur[x];
                out[x] = t - prev[x + 2];
                prev[x + 1] = t;
            }
            // Supplies the right neighbour for the last pixel of the next row. Entry 0 is not
            // refreshed, as the anti-diagonal never reads it.
            prev[w + 1] = cur[w];
        }
    }
}

}  // namespace

// ---- The kernels by name -------------------------------------------------------------------------

#define OZK_K32F(name) void name(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h, int32_t mask, float* t)
// The byte signature has no scratch parameter, which is why the definitions below pass nullptr to
// the shared templates.
#define OZK_K8U(name) void name(const uint8_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h, int32_t mask)
OZK_K32F(sobelVertStripKernel_32f) { sobelArea<kX, Ops32f>(s, ss, d, ds, w, h, mask, t); }
OZK_K32F(sobelHorizStripKernel_32f) { sobelArea<kY, Ops32f>(s, ss, d, ds, w, h, mask, t); }
// For floats the main and strip kernels run the same code; in both, scratch is used only when
// source and destination are equal.
OZK_K32F(sobelVertKernel_32f) { sobelArea<kX, Ops32f>(s, ss, d, ds, w, h, mask, t); }
OZK_K32F(sobelHorizKernel_32f) { sobelArea<kY, Ops32f>(s, ss, d, ds, w, h, mask, t); }
OZK_K8U(sobelVertStripKernel_8u16s) { sobelArea<kX, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }
OZK_K8U(sobelHorizStripKernel_8u16s) { sobelArea<kY, Ops8u16s>(s, ss, d, ds, w, h, mask, nullptr); }
// Differs from its strip version only for 5x5, where the end of each row goes through the partial
// kernel. Both use the same row formula.
OZK_K8U(sobelVertKernel_8u16s) {
    if (mask == ozkFixedMask3x3)
        sobelAreaR<kX, 1, Ops8u16s>(s, ss, d, ds, w, h, nullptr);
    else
        sobelMain5_8u16s<kX>(s, ss, d, ds, w, h);
}
OZK_K8U(sobelHorizKernel_8u16s) {
    if (mask == ozkFixedMask3x3)
        sobelAreaR<kY, 1, Ops8u16s>(s, ss, d, ds, w, h, nullptr);
    else
        sobelMain5_8u16s<kY>(s, ss, d, ds, w, h);
}

// Slots 2 to 7: the mask is not looked at.
OZK_K32F(scharrVertStripKernel_32f) { sep3Kernel_32f<kScharrX>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(scharrHorizStripKernel_32f) { sep3Kernel_32f<kScharrY>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(prewittVertStripKernel_32f) { sep3Kernel_32f<kPrewittX>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(prewittHorizStripKernel_32f) { sep3Kernel_32f<kPrewittY>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(diagonalDiffStripKernel_32f) { diagKernel_32f<false>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(antiDiagonalDiffStripKernel_32f) { diagKernel_32f<true>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(scharrVertKernel_32f) { sep3Kernel_32f<kScharrX>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(scharrHorizKernel_32f) { sep3Kernel_32f<kScharrY>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(prewittVertKernel_32f) { sep3Kernel_32f<kPrewittX>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(prewittHorizKernel_32f) { sep3Kernel_32f<kPrewittY>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(diagonalDiffKernel_32f) { diagKernel_32f<false>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K32F(antiDiagonalDiffKernel_32f) { diagKernel_32f<true>(s, ss, d, ds, w, h, t); (void)mask; }
OZK_K8U(scharrVertStripKernel_8u16s) { sep3Kernel_8u16s<kScharrX>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(scharrHorizStripKernel_8u16s) { sep3Kernel_8u16s<kScharrY>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(prewittVertStripKernel_8u16s) { sep3Kernel_8u16s<kPrewittX>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(prewittHorizStripKernel_8u16s) { sep3Kernel_8u16s<kPrewittY>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(diagonalDiffStripKernel_8u16s) { diagKernel_8u16s<false>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(antiDiagonalDiffStripKernel_8u16s) { diagKernel_8u16s<true>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(scharrVertKernel_8u16s) { sep3Kernel_8u16s<kScharrX>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(scharrHorizKernel_8u16s) { sep3Kernel_8u16s<kScharrY>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(prewittVertKernel_8u16s) { sep3Kernel_8u16s<kPrewittX>(s, ss, d, ds, w, h); (void)mask; }
OZK_K8U(prewittHorizKernel_8u16s) { sep3Kernel_8u16s<kPrewittY>(s, ss, d, ds, w, h); (void)mask; }
#undef OZK_K32F
#undef OZK_K8U

// In-place 5x5 filtering of an area whose two surrounding rows and columns are readable and stay
// unchanged. The scratch receives two saved rows of width + 4 floats and the temporary row behind
// them.
void sobelVertInPlaceKernel_32f(float* pSrcDst, int32_t step, int32_t width, int32_t height, float* pScratch) {
    sobelInPlaceR<kX, 2, Ops32f>(pSrcDst, step, width, height, pScratch);
}
void sobelHorizInPlaceKernel_32f(float* pSrcDst, int32_t step, int32_t width, int32_t height, float* pScratch) {
    sobelInPlaceR<kY, 2, Ops32f>(pSrcDst, step, width, height, pScratch);
}
// pSrc points at the first wanted pixel in the middle row, not at the top of the window. n must
// not exceed 7, as the main kernel ensures.
void sobelVert5PartialKernel_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t n) {
    sobel5Partial<kX>(pSrc, srcStep, pDst, n);
}
void sobelHoriz5PartialKernel_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t n) {
    sobel5Partial<kY>(pSrc, srcStep, pDst, n);
}

// ---- The kernel tables (by direction: only slots 0 and 1 are taken) ------------------------------

const SobelKernel32f sobelStripKernelTable_32f[8] = {
    sobelVertStripKernel_32f,   sobelHorizStripKernel_32f,   scharrVertStripKernel_32f,
    scharrHorizStripKernel_32f, prewittVertStripKernel_32f,  prewittHorizStripKernel_32f,
    diagonalDiffStripKernel_32f, antiDiagonalDiffStripKernel_32f};
// The slot order has to match the strip table, because one direction value picks from both. Even
// slots 0 to 4 hold the X kernels and the odd slot after each its Y partner; 6 and 7 are the two
// diagonals.
const SobelKernel32f sobelKernelTable_32f[8] = {sobelVertKernel_32f,   sobelHorizKernel_32f,   scharrVertKernel_32f,
                                                scharrHorizKernel_32f, prewittVertKernel_32f,  prewittHorizKernel_32f,
                                                diagonalDiffKernel_32f, antiDiagonalDiffKernel_32f};
const SobelKernel8u16s sobelStripKernelTable_8u16s[8] = {
    sobelVertStripKernel_8u16s,   sobelHorizStripKernel_8u16s,   scharrVertStripKernel_8u16s,
    scharrHorizStripKernel_8u16s, prewittVertStripKernel_8u16s,  prewittHorizStripKernel_8u16s,
    diagonalDiffStripKernel_8u16s, antiDiagonalDiffStripKernel_8u16s};
// The last two slots reuse the strip kernels, so the 8u16s diagonals run the same code in strips
// and interior.
const SobelKernel8u16s sobelKernelTable_8u16s[8] = {
    sobelVertKernel_8u16s,   sobelHorizKernel_8u16s,   scharrVertKernel_8u16s,
    scharrHorizKernel_8u16s, prewittVertKernel_8u16s,  prewittHorizKernel_8u16s,
    diagonalDiffStripKernel_8u16s, antiDiagonalDiffStripKernel_8u16s};

// ---- Pipelines and border rows -------------------------------------------------------------------

void sobelBorderPipeline_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi,
                                int32_t mask, int32_t border, float borderValue, uint8_t* pBuffer, int32_t direction) {
    // direction is not range-checked before indexing. It must be 0 or 1, because the pipeline
    // gives its strip kernels no scratch and takes the radius from the mask.
    sobelBorderPipeline<Ops32f>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, mask, border, borderValue,
                                pBuffer, Kernel32f{sobelStripKernelTable_32f[direction]},
                                Kernel32f{sobelKernelTable_32f[direction]});
}
void sobelBorderPipeline_8u16s_C1(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                  OzkRoiSize roi, int32_t mask, int32_t border, int32_t borderValue, uint8_t* pBuffer,
                                  int32_t direction) {
    sobelBorderPipeline<Ops8u16s>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, mask, border,
                                  uint8_t(borderValue & 0xFF), pBuffer, Kernel8u16s{sobelStripKernelTable_8u16s[direction]},
                                  Kernel8u16s{sobelKernelTable_8u16s[direction]});
}

// Gathers the block for output rows 0 and 1 with radius 2: two rows above, the two rows themselves
// and two below, which makes six rows from (-2, -2).
void sobelBorderRowsTop_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                            int32_t border, float borderValue) {
    corners::buildVirtualBlock<float>(pSrc, srcStep, roiWidth, roiHeight, pRows, roiWidth + 4, -2, -2, roiWidth + 4, 6,
                                      border, borderValue);
}
// Serves the single output row H - 1 with radius 1, so it begins one row higher, at H - 2, and its
// last row lies just beyond the image.
void sobelBorderRowsBottom3_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                                int32_t border, float borderValue) {
    corners::buildVirtualBlock<float>(pSrc, srcStep, roiWidth, roiHeight, pRows, roiWidth + 2, -1, roiHeight - 2,
                                      roiWidth + 2, 3, border, borderValue);
}
// Output rows H - 2 and H - 1 with radius 2 need rows H - 4 to H + 1, of which the last two lie
// outside. For H = 50 that is rows 46 to 51.
void sobelBorderRowsBottom5_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                                int32_t border, float borderValue) {
    corners::buildVirtualBlock<float>(pSrc, srcStep, roiWidth, roiHeight, pRows, roiWidth + 4, -2, roiHeight - 4,
                                      roiWidth + 4, 6, border, borderValue);
}
void sobelBorderRowsTop_8u(const uint8_t* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, uint8_t* pRows,
                           int32_t border, uint8_t borderValue) {
    corners::buildVirtualBlock<uint8_t>(pSrc, srcStep, roiWidth, roiHeight, pRows, roiWidth + 4, -2, -2, roiWidth + 4,
                                        6, border, borderValue);
}
// Same footprint as the float version, in bytes: with W = 100 it fills 104 * 6 = 624 of the 728
// bytes reserved when W is the longer side.
void sobelBorderRowsBottom_8u(const uint8_t* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight,
                              uint8_t* pRows, int32_t border, uint8_t borderValue) {
    corners::buildVirtualBlock<uint8_t>(pSrc, srcStep, roiWidth, roiHeight, pRows, roiWidth + 4, -2, roiHeight - 4,
                                        roiWidth + 4, 6, border, borderValue);
}

}  // namespace ozk
