// Gradient flood fills: a pixel joins when it lies within the bounds of the neighbour it is
// reached from. Pixels are taken in a visited mask framed by ones (so no test looks outside the
// ROI) and written only when their run is popped, so every test sees the values on entry.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "segmentation/flood_fill.h"
#include "segmentation/flood_region.h"

namespace ozk {

namespace {

// Acceptance of a candidate c against a reference r, per channel. Integers: r - lower <= c <= r +
// upper, as one unsigned comparison. Floats: |hd + c - r| <= hs in single precision (an unordered
// result, from a NaN pixel or bound, fails).
template <class T, int C>
struct GradStep {
    // Integer types fill and read only lower and span, float only hd and hs; the constructor and
    // the test must choose the same pair.
    int32_t lower[C];
    uint32_t span[C];
    float hd[C];
    float hs[C];

    GradStep(const T* lo, const T* up) {
        for (int c = 0; c < C; ++c) {
            if constexpr (std::is_same_v<T, float>) {
                // The interval is recentred: with lower 2 and upper 4, hd is -1 and hs is 3, so a
                // difference of 4 gives |3| and passes, -2 gives |-3| and passes, and 5 gives 4
                // and fails.
                hd[c] = 0.5f * (lo[c] - up[c]);
                hs[c] = 0.5f * (lo[c] + up[c]);
            } else {
                lower[c] = int32_t(lo[c]);
                // Summed in 32 bits, because two 16-bit deltas can reach 131070.
                span[c] = uint32_t(lo[c]) + uint32_t(up[c]);
            }
        }
    }
    OZK_INLINE bool operator()(const T* cand, const T* ref) const {
        for (int c = 0; c < C; ++c) {
            if constexpr (std::is_same_v<T, float>) {
                const float t = (hd[c] + cand[c]) - ref[c];
                // Written as a negated <= so that a NaN on either side rejects the candidate; a
                // plain > would let it through.
                if (!(std::fabs(t) <= hs[c])) return false;
            } else {
                // With reference 100, lower 5 and upper 10 the span is 15: candidate 95 gives 0
                // and 110 gives 15, both accepted, while 94 gives -1, which wraps to a huge
                // unsigned value and fails the same comparison as 111.
                if (uint32_t(int32_t(cand[c]) - int32_t(ref[c]) + lower[c]) > span[c]) return false;
            }
        }
        return true;
    }
};

// Scan-line traversal with an explicit stack. A run is marked in the mask when it is found,
// pushed, and written to the image only after it is popped and both neighbouring rows have been
// searched from it. Marking early keeps a pixel from entering two runs; writing late keeps the
// original values available as references. An object serves one fill, since run() leaves its marks
// in the mask.
template <class T, int C, bool Eight>
class GradFill {
public:
    // mask is the start of the framed map, (h + 2) rows of w + 2 bytes. Skipping one row and one
    // column puts pixel (0, 0) at mask_[0], so indices -1, w and h land on the frame. For w = 4
    // the offset is 7.
    GradFill(T* image, int32_t step, int32_t w, int32_t h, const GradStep<T, C>& accept, const T* fill, uint8_t* mask)
        : image_(reinterpret_cast<uint8_t*>(image)), step_(step), w_(w), h_(h), accept_(accept),
          mask_(mask + (w + 2) + 1), maskStride_(w + 2) {
        for (int c = 0; c < C; ++c) fill_[c] = fill[c];
    }

    // Fills from the seed, which must lie inside the ROI, and gathers the runs in region. The seed
    // pixel joins without any test, so a success covers at least one pixel.
    OzkResult run(OzkPixelPos seed, FillSegmentRecord* stack, int64_t capacity, FillRegion& region) {
        const T* row = rowAt(seed.y);
        uint8_t* m = maskRow(seed.y);
        m[seed.x] = 1;
        // The mask is tested before the pixel, so at the right edge the frame byte ends the loop
        // before a read past the row. Each step compares with the pixel just added, not with the
        // seed: 10, 14, 18 all join with deltas of 5.
        int32_t xr = seed.x;
        while (m[xr + 1] == 0 && accept_(px(row, xr + 1), px(row, xr))) m[++xr] = 1;
        int32_t xl = seed.x;
        while (m[xl - 1] == 0 && accept_(px(row, xl - 1), px(row, xl))) m[--xl] = 1;
        FillSegmentRecord* top = stack;
        FillSegmentRecord* const end = stack + capacity;
        if (top == end) return kFillStackFull;
        // The seed run has no parent, so its parent span is chosen to make the first back scan
        // cover the whole row and the second one empty. For a run 3 .. 5 in a wide ROI, parentLeft
        // and parentRight are both 7: the scans are 2 .. 6 and 8 .. 6.
        if (Eight)
            *top++ = {seed.y, xl, xr, xr + 2 < w_ ? xr + 2 : w_, xr + 2, 1};
        else
            *top++ = {seed.y, xl, xr, xr + 1, xr, 1};
        bool first = true;
        while (top != stack) {
            const FillSegmentRecord s = *--top;
            // Diagonal contact widens the search by one column on each side. This can give -1 or
            // w, which are frame columns and already marked.
            const int32_t lo = Eight ? s.left - 1 : s.left;
            const int32_t hi = Eight ? s.right + 1 : s.right;
            // The row ahead is searched in full. On the row the run came from, the parent's own
            // columns are all marked already, so only the parts left and right of them are
            // searched.
            if (!scan(s.row - s.dir, lo, hi, s, s.dir, top, end)) return kFillStackFull;
            // A run found here lies back on the parent's side, so it travels the opposite way and
            // its direction is negated; row + dir then still names the row it was found from.
            if (!scan(s.row + s.dir, lo, s.parentLeft - 1, s, -s.dir, top, end)) return kFillStackFull;
            if (!scan(s.row + s.dir, s.parentRight + 1, hi, s, -s.dir, top, end)) return kFillStackFull;
            // Must stay after the three scans: they read this run's pixels as references, and the
            // fill value would change which neighbours are accepted.
            T* out = rowAt(s.row);
            if constexpr (C == 1) {
                std::fill(out + s.left, out + s.right + 1, fill_[0]);
            } else {
                for (int32_t x = s.left; x <= s.right; ++x)
                    for (int c = 0; c < C; ++c) out[std::ptrdiff_t(x) * C + c] = fill_[c];
            }
            // The seed run is alone on the stack at first, so it is the first one popped. It sets
            // the bounding box; add() on the zero defaults would pull row 0 and column 0 into the
            // box.
            if (first) {
                region.start(s.row, s.left, s.right);
                first = false;
            } else {
                region.add(s.row, s.left, s.right);
            }
        }
        return ozkResultNoError;
    }

private:
    // step_ is in bytes, so the offset is applied to a byte pointer, widened first so that large
    // images do not overflow 32 bits.
    T* rowAt(int32_t y) const { return reinterpret_cast<T*>(image_ + std::ptrdiff_t(y) * step_); }
    uint8_t* maskRow(int32_t y) const { return mask_ + std::ptrdiff_t(y) * maskStride_; }
    static OZK_INLINE const T* px(const T* row, int32_t x) { return row + std::ptrdiff_t(x) * C; }

    // Whether (x, Y) is in range of a pixel of the popped run (row ref, span l .. r) at column x
    // (4-connectivity) or at x - 1, x, x + 1 (8-connectivity).
    OZK_INLINE bool fromRun(const T* cand, const T* ref, int32_t x, int32_t l, int32_t r) const {
        if constexpr (Eight) {
            // Only columns inside the popped run count as references. For a run 3 .. 5 and x = 2,
            // columns 1 and 2 are passed over and only 3 is tried.
            for (int32_t k = x - 1; k <= x + 1; ++k)
                if (k >= l && k <= r && accept_(cand, px(ref, k))) return true;
            return false;
        } else {
            return x >= l && x <= r && accept_(cand, px(ref, x));
        }
    }

    // Searches columns from .. to of row Y for unmarked pixels reachable from the popped run s,
    // grows each into a full run and pushes it with s as its parent. Runs may grow beyond from and
    // to. Returns false when the stack has no room left; an empty range returns true.
    OZK_INLINE bool scan(int32_t Y, int32_t from, int32_t to, const FillSegmentRecord& s, int32_t dir,
                         FillSegmentRecord*& top, FillSegmentRecord* end) {
        uint8_t* m = maskRow(Y);  // rows -1 and h are the frame: every byte 1, no pixel read
        const T* row = (Y >= 0 && Y < h_) ? rowAt(Y) : nullptr;
        const T* ref = rowAt(s.row);
        for (int32_t x = from; x <= to;) {
            // A rejected pixel stays unmarked, because another neighbour with a different value
            // may still accept it later.
            if (m[x] != 0 || !fromRun(px(row, x), ref, x, s.left, s.right)) {
                ++x;
                continue;
            }
            m[x] = 1;
            int32_t a = x;
            while (m[a - 1] == 0 && accept_(px(row, a - 1), px(row, a))) m[--a] = 1;
            int32_t e = x;
            // Rightwards a pixel may also join through the popped run, even when it is out of
            // range of its left neighbour. Trying both here keeps touching pixels in one run
            // instead of splitting them.
            while (m[e + 1] == 0 &&
                   (accept_(px(row, e + 1), px(row, e)) || fromRun(px(row, e + 1), ref, e + 1, s.left, s.right)))
                m[++e] = 1;
            if (top == end) return false;
            *top++ = {Y, a, e, s.left, s.right, dir};
            // Column e + 1 has just failed both tests, so the search resumes after it. If a run
            // starting further right can accept it, that run's leftward growth picks it up.
            x = e + 2;
        }
        return true;
    }

    uint8_t* image_;
    int32_t step_, w_, h_;
    GradStep<T, C> accept_;
    uint8_t* mask_;
    int32_t maskStride_;
    T fill_[C];
};

// Checks the arguments, lays out the framed mask and the stack in pBuffer, runs the fill and
// writes the record on success. pBuffer has no size argument, so the caller must provide (w + 2) *
// (h + 2) mask bytes, room for alignment and w * h stack entries of 24 bytes.
template <class T, int C, bool Eight>
OzkResult floodFillGrad(T* pImage, int32_t step, OzkRoiSize roi, OzkPixelPos seed, const T* fill, const T* lower,
                        const T* upper, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    if (OzkResult r = checkImages(roi.width, roi.height, {{pImage, step, int32_t(C * sizeof(T))}}, int32_t(sizeof(T)),
                                  {pRegion, pBuffer, fill, lower, upper});
        r != ozkResultNoError)
        return r;
    // The traversal indexes the mask and the image with the seed directly, so it has to be inside
    // the ROI before anything starts.
    if (seed.x < 0 || seed.x >= roi.width || seed.y < 0 || seed.y >= roi.height) return ozkResultOutOfRange;
    if constexpr (std::is_same_v<T, float>)
        for (int c = 0; c < C; ++c)
            if (lower[c] < 0.0f || upper[c] < 0.0f) return ozkResultOutOfRange;
    const int32_t w = roi.width, h = roi.height;
    const int32_t stride = w + 2;
    // The mask: frame rows and columns 1, the pixels 0.
    vecSetKernel_8u(1, pBuffer, stride);
    // The mask is rebuilt on each call, so the caller need not clear the buffer. Row y of the mask
    // belongs to image row y - 1.
    for (int32_t y = 1; y <= h; ++y) {
        uint8_t* m = pBuffer + std::ptrdiff_t(y) * stride;
        m[0] = 1;
        vecZeroKernel_8u(m + 1, w);
        m[w + 1] = 1;
    }
    vecSetKernel_8u(1, pBuffer + std::ptrdiff_t(h + 1) * stride, stride);
    // The stack follows the mask: for a 4 x 3 ROI the mask takes 6 * 5 = 30 bytes, and in a buffer
    // that starts on a multiple of 8 the entries begin at byte 32.
    FillSegmentRecord* stack =
        alignUpAs<FillSegmentRecord>(pBuffer + std::ptrdiff_t(h + 2) * stride, 8);
    GradFill<T, C, Eight> f(pImage, step, w, h, GradStep<T, C>(lower, upper), fill, pBuffer);
    FillRegion region;
    const OzkResult r = f.run(seed, stack, gradRunCapacity(w, h), region);
    // After a full stack the caller's record keeps its old contents, although some runs may
    // already be in the image.
    if (r == ozkResultNoError) region.write<T, C>(pRegion, fill);
    return r;
}

}  // namespace

}  // namespace ozk

using ozk::floodFillGrad;

// The scalar fill value and deltas are passed on by address, as arrays of one channel; they live
// on this call's stack, which outlasts the fill.
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                    OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta,
                                                    uint8_t upperDelta, OzkFillRegionRecord* pRegion,
                                                    uint8_t* pBuffer) {
    return floodFillGrad<uint8_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                            pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                    OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta,
                                                    uint8_t upperDelta, OzkFillRegionRecord* pRegion,
                                                    uint8_t* pBuffer) {
    return floodFillGrad<uint8_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                           pRegion, pBuffer);
}
// For 16-bit pixels the deltas are in pixel units while imageStep stays in bytes.
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta,
                                                     uint16_t upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillGrad<uint16_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                             pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta,
                                                     uint16_t upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillGrad<uint16_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                            pRegion, pBuffer);
}
// A negative float delta is refused with ozkResultOutOfRange before any pixel is written.
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, float fillValue, float lowerDelta,
                                                     float upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillGrad<float, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                          pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, float fillValue, float lowerDelta,
                                                     float upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillGrad<float, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                         pRegion, pBuffer);
}
// Each of the three pointers addresses three values, and a pixel joins only when all its channels
// are within their own deltas of the same neighbour.
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                    OzkPixelPos seed, const uint8_t* pFillValue,
                                                    const uint8_t* pLowerDelta, const uint8_t* pUpperDelta,
                                                    OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<uint8_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                            pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                    OzkPixelPos seed, const uint8_t* pFillValue,
                                                    const uint8_t* pLowerDelta, const uint8_t* pUpperDelta,
                                                    OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<uint8_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                           pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const uint16_t* pFillValue,
                                                     const uint16_t* pLowerDelta, const uint16_t* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<uint16_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                             pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const uint16_t* pFillValue,
                                                     const uint16_t* pLowerDelta, const uint16_t* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<uint16_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                            pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Grad4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const float* pFillValue,
                                                     const float* pLowerDelta, const float* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<float, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                          pRegion, pBuffer);
}
// In the diagonal case too, all three channels must match one reference pixel; channels accepted
// by different neighbours do not add up.
OZK_EXPORT OzkResult ozkiFloodFill_Grad8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const float* pFillValue,
                                                     const float* pLowerDelta, const float* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillGrad<float, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                         pRegion, pBuffer);
}
