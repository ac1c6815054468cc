// Inpainting: the state (box, neighbour list, order keys, two dilation states, planes) and the
// fill, which restores the masked pixels in ascending distance order from the known pixels
// within the radius, weighting them by distance and direction (flag 0: along the distance
// gradient with a gradient correction; flag 1: across the image gradient).
#include <cmath>
#include <cstring>

#include "distance/inpaint_state.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/sort.h"
#include "frame/subtract.h"
#include "frame/threshold.h"
#include "frame/vector.h"

namespace ozk {

namespace {

OZK_INLINE int64_t a64(int64_t v) { return roundUpTo(v, 64); }

// Corner, size and pixel count of the masked area. For an empty mask, count, w and h are 0 and x
// and y hold the ROI size, so count must be tested before the corner is used.
struct MaskBox {
    int64_t count;
    int32_t x, y, w, h;
};

// The count of nonzero mask pixels over the ROI and their bounding box.
MaskBox maskBoundingBox_8u_C1(const uint8_t* pMask, int32_t maskStep, int32_t w, int32_t h) {
    // The minima start at w and h, above any valid index, so the first masked pixel replaces them.
    MaskBox b{0, w, h, 0, 0};
    int32_t x1 = -1, y1 = -1;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* m = pMask + std::ptrdiff_t(y) * maskStep;
        for (int32_t x = 0; x < w; ++x) {
            if (m[x] == 0) continue;
            ++b.count;
            b.x = x < b.x ? x : b.x;
            x1 = x > x1 ? x : x1;
            b.y = y < b.y ? y : b.y;
            // Rows are visited in ascending order, so the latest hit is the lowest row and no
            // comparison is needed.
            y1 = y;
        }
    }
    if (b.count > 0) {
        // Both ends are inclusive: masked columns from 3 to 7 give 7 - 3 + 1 = 5.
        b.w = x1 - b.x + 1;
        b.h = y1 - b.y + 1;
    }
    return b;
}

// The keys of the fill order, in raster order over the box: one per mask pixel, its distance as
// a double whose low kInpaintIndexBits bits are replaced by the pixel's index y * boxWidth + x, so
// sorting the keys orders by distance and then by position. Each mask pixel needs a positive,
// finite distance; the count of keys, or -1 at the first one that has none.
int32_t collectOrderKeys_32f_C1(const float* pDist, int32_t distStride, const uint8_t* pMask, int32_t maskStride,
                                int32_t boxWidth, int32_t boxHeight, InpaintOrderRecord* pKeys) {
    int32_t keys = 0;
    for (int32_t y = 0; y < boxHeight; ++y) {
        const uint8_t* m = pMask + std::ptrdiff_t(y) * maskStride;
        const float* t = byteOffset(pDist, std::ptrdiff_t(y) * distStride);
        for (int32_t x = 0; x < boxWidth; ++x) {
            if (m[x] == 0) continue;
            // The negated comparison also refuses NaN, which would fail a plain t <= 0 test. The
            // caller turns the -1 into ozkResultBadArgument.
            if (!(t[x] > 0.0f) || !std::isfinite(t[x])) return -1;
            uint64_t bits;
            const double v = double(t[x]);
            std::memcpy(&bits, &v, 8);
            // Positive doubles order the same way as their bit patterns, so distances equal in the
            // kept bits fall back to the index order. In a box 10 wide, the pixel x = 3, y = 2
            // stores 2 * 10 + 3 = 23. The index must fit in the replaced bits, which the box size
            // test in inpaintInitAlloc ensures.
            bits = (bits & ~((uint64_t(1) << kInpaintIndexBits) - 1)) | uint64_t(int64_t(y) * boxWidth + x);
            std::memcpy(&pKeys[keys++], &bits, 8);
        }
    }
    return keys;
}

// Whether an offset belongs to the round window. The centre is left out, so the weights built from
// the squared length never see 0. With radius 1.5, (1, 1) is in because 2 <= 2.25, and (2, 0) is
// out because 4 > 2.25.
OZK_INLINE bool inWindow(int32_t dx, int32_t dy, float radius) {
    return !(dx == 0 && dy == 0) && float(dx * dx + dy * dy) <= radius * radius;
}

// Validates the input, finds the mask's box, lays out and allocates one block, then fills it:
// dilation states, copies of mask and distances, neighbour table and sorted keys. A failure up to
// the key collection leaves *ppState untouched and frees what was allocated. After that *ppState
// is set whatever the sort returns, so the caller owns the block even then.
OzkResult inpaintInitAlloc(InpaintState** ppState, const float* pDist, int32_t distStep, const uint8_t* pMask,
                           int32_t maskStep, OzkRoiSize roi, float radius, int32_t flag, int32_t channels) {
    if (anyNull(pMask, pDist, ppState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (stepTooSmall(maskStep, roi.width, 1) || stepTooSmall(distStep, roi.width, 4)) return ozkResultBadStep;
    if ((distStep & 3) != 0) return ozkResultStepNotMultiple;
    if (flag != 0 && flag != 1) return ozkResultBadArgument;
    // Written as a negation so that NaN is refused too. A radius of at least 1 keeps the four
    // direct neighbours inside the window.
    if (!(radius >= 1.0f) || !std::isfinite(radius)) return ozkResultBadArgument;
    // No offset beyond width + height lies in the box, so a larger radius changes nothing.
    const float widest = float(int64_t(roi.width) + roi.height);
    if (radius > widest) radius = widest;
    // Truncation loses no offset: a whole number that is at most radius is also at most r. The
    // clamp above keeps the conversion within int32.
    const int32_t r = int32_t(radius);

    const MaskBox bb = maskBoundingBox_8u_C1(pMask, maskStep, roi.width, roi.height);
    // With nothing to fill, the state is the bare structure. The zeroed maskCount makes inpaint
    // return after its copy, before it touches the null planes, while the ROI size and channels
    // are still set for its checks.
    if (bb.count == 0) {
        auto* s = reinterpret_cast<InpaintState*>(vecMalloc_8u(int32_t(sizeof(InpaintState))));
        if (s == nullptr) return ozkResultNoMemory;
        std::memset(s, 0, sizeof(InpaintState));
        s->roiWidth = roi.width;
        s->roiHeight = roi.height;
        s->channels = channels;
        s->flag = flag;
        s->radius = radius;
        *ppState = s;
        return ozkResultNoError;
    }

    // The box reaches r + 1 pixels beyond the mask on each side, so a masked pixel's window is cut
    // only where the ROI itself ends. Masked columns 10 to 14 with r = 3 give x0 = 6 and bw = 5 +
    // 6 + 2 = 13, which is columns 6 to 18.
    int64_t x0 = int64_t(bb.x) - r - 1, y0 = int64_t(bb.y) - r - 1;
    int64_t bw = int64_t(bb.w) + 2 * int64_t(r) + 2, bh = int64_t(bb.h) + 2 * int64_t(r) + 2;
    // The width must shrink by the negative origin before the origin is reset to 0: x0 = -3 takes
    // 3 columns off. The right and bottom limits below rely on the corrected origin.
    if (x0 < 0) bw += x0, x0 = 0;
    if (y0 < 0) bh += y0, y0 = 0;
    bw = bw < roi.width - x0 ? bw : roi.width - x0;
    bh = bh < roi.height - y0 ? bh : roi.height - y0;
    // Each pixel index in the box, at most bw * bh - 1, has to fit in the low bits of an order
    // key.
    if (bw * bh > (int64_t(1) << kInpaintIndexBits)) return ozkResultBadSize;
    const int32_t boxW = int32_t(bw), boxH = int32_t(bh);

    // Block layout, in 64 bits: fields, the two dilation states, then 64-byte aligned parts.
    const int64_t maskStride = a64(bw), distStride = a64(4 * bw), gradStride = a64(4 * bw * channels);
    // Two int16 values per pixel, needed by flag 0 alone. A zero stride gives the plane no bytes
    // and drops it from the clearing in inpaint.
    const int64_t distGradStride = flag == 0 ? a64(4 * bw) : 0;
    const int64_t side = 2 * int64_t(r) + 1;
    if (side > INT32_MAX / 2) return ozkResultBadSize;

    // Temporary masks for the two dilation states.
    uint8_t* cross = vecMalloc_8u(9);
    if (cross == nullptr) return ozkResultNoMemory;
    // A plus shape, so dilation with it reaches the four direct neighbours, while the square of
    // ones reaches r pixels along both axes.
    const uint8_t crossBits[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    std::memcpy(cross, crossBits, 9);
    const int64_t squareBytes = side * side;
    // A null pointer stands for two cases here, an oversized square and a failed allocation, and
    // the return below tells them apart. For example r = 23170 gives side 46341 and 2147488281
    // bytes, more than INT32_MAX.
    uint8_t* square = squareBytes <= INT32_MAX ? vecMalloc_8u(int32_t(squareBytes)) : nullptr;
    if (square == nullptr) {
        vecFree(cross);
        return squareBytes <= INT32_MAX ? ozkResultNoMemory : ozkResultBadSize;
    }
    vecSet_8u(1, square, int32_t(squareBytes));
    // The common exit: the two temporary masks are freed on success and on failure, the block only
    // when it is passed in. The successful path passes null to keep the block alive.
    auto release = [&](OzkResult status, uint8_t* block) {
        vecFree(square);
        vecFree(cross);
        if (block != nullptr) vecFree(block);
        return status;
    };

    const OzkRoiSize squareSize{int32_t(side), int32_t(side)}, crossSize{3, 3};
    int32_t squareState = 0, crossState = 0;
    if (OzkResult st = ozkiMorphologyGetSize_8u_C1R(boxW, square, squareSize, &squareState); st != 0)
        return release(st, nullptr);
    if (OzkResult st = ozkiMorphologyGetSize_8u_C1R(boxW, cross, crossSize, &crossState); st != 0)
        return release(st, nullptr);

    int64_t at = roundUpTo(int64_t(sizeof(InpaintState)), 16);
    const int64_t squareAt = at;
    at += roundUpTo(squareState, 16);
    const int64_t crossAt = at;
    at += roundUpTo(crossState, 16);
    // Hands out the next part of the block and moves the cursor past it. With at = 100, a part
    // starts at 128 and the cursor ends at 128 + bytes. These offsets count from the aligned base,
    // unlike those of the dilation states, which count from the block itself; as base is never
    // below block, the parts cannot run into the states.
    auto part = [&](int64_t bytes) {
        at = a64(at);
        const int64_t start = at;
        at += bytes;
        return start;
    };
    // Room for the full square, an upper bound: inWindow drops at least the centre, and
    // neighbourCount records how many entries are used.
    const int64_t neighboursAt = part(side * side * int64_t(sizeof(InpaintNeighbourRecord)));
    const int64_t keysAt = part(8 * bb.count);
    const int64_t maskAt = part(bh * maskStride), bandAt = part(bh * maskStride), distAt = part(bh * distStride);
    const int64_t gradAt = part(bh * gradStride);
    const int64_t distGradAt = part(bh * distGradStride);
    const int64_t total = at + 64;  // room to align the parts to 64 bytes
    if (total > INT32_MAX) return release(ozkResultBadSize, nullptr);
    uint8_t* block = vecMalloc_8u(int32_t(total));
    if (block == nullptr) return release(ozkResultNoMemory, nullptr);
    // The fields and states at the block's start; the aligned parts shifted to a 64-byte boundary.
    uint8_t* base = alignUp(block, 64);
    // The structure sits at the very start of the block, not at the aligned base, so the state
    // pointer is also the address that was allocated.
    auto* s = reinterpret_cast<InpaintState*>(block);
    std::memset(s, 0, sizeof(InpaintState));
    s->squareMorph = reinterpret_cast<OzkMorphologyState*>(block + squareAt);
    s->crossMorph = reinterpret_cast<OzkMorphologyState*>(block + crossAt);
    // The anchors {r, r} and {1, 1} are the centres of the two shapes, so the dilations grow
    // evenly on all sides.
    if (OzkResult st = ozkiMorphologyInit_8u_C1R(boxW, square, squareSize, {r, r}, s->squareMorph); st != 0)
        return release(st, block);
    if (OzkResult st = ozkiMorphologyInit_8u_C1R(boxW, cross, crossSize, {1, 1}, s->crossMorph); st != 0)
        return release(st, block);

    s->neighbours = reinterpret_cast<InpaintNeighbourRecord*>(base + neighboursAt);
    s->orderKeys = reinterpret_cast<InpaintOrderRecord*>(base + keysAt);
    s->maskPlane = base + maskAt;
    s->bandPlane = base + bandAt;
    s->distPlane = reinterpret_cast<float*>(base + distAt);
    s->gradPlane = reinterpret_cast<int16_t*>(base + gradAt);
    s->distGradPlane = flag == 0 ? reinterpret_cast<int16_t*>(base + distGradAt) : nullptr;
    s->roiWidth = roi.width;
    s->roiHeight = roi.height;
    s->boxWidth = boxW;
    s->boxHeight = boxH;
    s->channels = channels;
    s->flag = flag;
    s->boxX = int32_t(x0);
    s->boxY = int32_t(y0);
    s->radius = radius;
    s->maskStride = int32_t(maskStride);
    s->distStride = int32_t(distStride);
    s->gradStride = int32_t(gradStride);
    s->distGradStride = int32_t(distGradStride);

    // From here the state works on its own copies of the box. Mask values above 0 become 255, so
    // the planes hold just 0 and 255 whatever nonzero values the caller used.
    const uint8_t* maskBox = pMask + y0 * maskStep + x0;
    const float* distBox = byteOffset(pDist, std::ptrdiff_t(y0) * distStep) + x0;
    thresholdAboveToValue_8u_C1(maskBox, maskStep, s->maskPlane, s->maskStride, {boxW, boxH}, 0, 255);
    // Floats and int32 have the same size, so the distances are copied as raw 32-bit values
    // without conversion.
    copyPlane_32s_C1(reinterpret_cast<const int32_t*>(distBox), distStep, reinterpret_cast<int32_t*>(s->distPlane),
                     s->distStride, boxW, boxH);

    int32_t n = 0;
    // The table is built in raster order, the same order in which Fill::contributors walks a cut
    // window.
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx) {
            if (!inWindow(dx, dy, radius)) continue;
            const float q = float(dx * dx + dy * dy);
            InpaintNeighbourRecord& e = s->neighbours[n++];
            // The offsets are stored negated, and their readers negate them back.
            e.negDx = -dx;
            e.negDy = -dy;
            if (flag == 0) {
                const float c = inpaintRsqrt(q);
                e.weight = (c * c) * c;
            } else {
                // The part of the flag 1 weight that depends on distance alone. A squared distance
                // of 4 gives 1 / ((1 + 16) * 2), about 0.029. The part that depends on the
                // gradient is multiplied in for each pixel by acrossGradient.
                e.weight = 1.0f / ((1.0f + q * q) * std::sqrt(q));
            }
            e.maskOffset = int32_t(int64_t(s->maskStride) * dy + dx);
            e.distOffset = int32_t(int64_t(s->distStride / 4) * dy + dx);
            // Offsets count elements, not bytes, so the byte stride is halved for int16, and each
            // pixel holds an x and a y value per channel. With 3 channels and a stride of 64
            // bytes, dy = 1 and dx = -1 give 32 - 6 = 26.
            e.gradOffset = int32_t(int64_t(s->gradStride / 2) * dy + 2 * channels * dx);
            // This offset depends on the destination step, which is not known yet; inpaint sets it
            // at the start of each fill.
            e.dstOffset = 0;
        }
    s->neighbourCount = n;

    // Must follow the two plane copies above, because the keys are read from them and index into
    // the box, not the ROI.
    const int32_t keys = collectOrderKeys_32f_C1(s->distPlane, s->distStride, s->maskPlane, s->maskStride, boxW, boxH,
                                                 s->orderKeys);
    if (keys < 0) return release(ozkResultBadArgument, block);
    s->maskCount = keys;
    const OzkResult sorted = vecSortIncreasing_64f(s->orderKeys, keys);
    release(ozkResultNoError, nullptr);
    *ppState = s;
    return sorted;
}

// The fill of one pixel: weighted sums over the known pixels of its window.
template <int kCh>
struct Fill {
    // Coordinates in this structure are relative to the box, and dst already points at the box
    // origin.
    const InpaintState& s;
    uint8_t* dst;  // destination at the box origin
    int32_t dstStep;
    int32_t r;

    uint8_t* I(int32_t x, int32_t y) const { return dst + std::ptrdiff_t(y) * dstStep + std::ptrdiff_t(x) * kCh; }
    // Nonzero while a pixel is still to be filled, 0 once its value can be used. During the fill
    // bandPlane starts as a copy of the mask and is cleared pixel by pixel.
    uint8_t work(int32_t x, int32_t y) const { return s.bandPlane[std::ptrdiff_t(y) * s.maskStride + x]; }
    float T(int32_t x, int32_t y) const { return *(byteOffset(s.distPlane, std::ptrdiff_t(y) * s.distStride) + x); }
    const int16_t* grad(int32_t x, int32_t y) const {
        return byteOffset(s.gradPlane, std::ptrdiff_t(y) * s.gradStride) + 2 * kCh * std::ptrdiff_t(x);
    }

    // True when the full square of reach r around the pixel lies in the box. With r = 3 and a
    // width of 13, x may run from 3 to 9. The table path does no bounds checks and depends on
    // this.
    bool whole(int32_t x, int32_t y) const {
        return y - r >= 0 && y + r < s.boxHeight && x - r >= 0 && x + r < s.boxWidth;
    }

    // Calls f(dx, dy, d2, recordWeight) for each contributor in order: the neighbour records of
    // a whole window, the pixels within r of a window cut by the box (record weight 0).
    template <class F>
    void contributors(int32_t x, int32_t y, bool isWhole, F f) const {
        if (isWhole) {
            for (int32_t k = 0; k < s.neighbourCount; ++k) {
                const InpaintNeighbourRecord& e = s.neighbours[k];
                const int32_t dx = -e.negDx, dy = -e.negDy;
                if (work(x + dx, y + dy) != 0) continue;
                f(dx, dy, float(dx * dx + dy * dy), e.weight);
            }
            return;
        }
        const int32_t ya = y - r > 0 ? y - r : 0, yb = y + r < s.boxHeight - 1 ? y + r : s.boxHeight - 1;
        const int32_t xa = x - r > 0 ? x - r : 0, xb = x + r < s.boxWidth - 1 ? x + r : s.boxWidth - 1;
        for (int32_t qy = ya; qy <= yb; ++qy)
            for (int32_t qx = xa; qx <= xb; ++qx) {
                const int32_t dx = qx - x, dy = qy - y;
                // The centre needs no test of its own: the pixel being filled is still marked in
                // bandPlane, so it is skipped and the squared distance passed on is at least 1.
                if (work(qx, qy) != 0 || dx * dx + dy * dy > r * r) continue;
                f(dx, dy, float(dx * dx + dy * dy), 0.0f);
            }
    }

    // The fallback of a window without usable weight: the known 4-neighbours.
    template <class F>
    void fourNeighbours(int32_t x, int32_t y, F f) const {
        const int32_t nx[4] = {x, x - 1, x + 1, x}, ny[4] = {y - 1, y, y, y + 1};
        for (int32_t k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= s.boxWidth || ny[k] >= s.boxHeight) continue;
            if (work(nx[k], ny[k]) == 0) f(nx[k], ny[k]);
        }
    }

    void acrossGradient(int32_t x, int32_t y) const {  // flag 1
        float W[kCh], V[kCh];
        // The tiny starting weight keeps the division defined. If no known pixel is found at all,
        // the result is 0 / 1e-30 and the channel becomes 0.
        for (int32_t c = 0; c < kCh; ++c) W[c] = 1e-30f, V[c] = 0.0f;
        const bool whole = this->whole(x, y);
        contributors(x, y, whole, [&](int32_t dx, int32_t dy, float d2, float weight) {
            const int16_t* g = grad(x + dx, y + dy);
            const uint8_t* q = I(x + dx, y + dy);
            for (int32_t c = 0; c < kCh; ++c) {
                const int32_t gx = g[2 * c], gy = g[2 * c + 1];
                // Equals dx * gy - dy * gx, the cross product of offset and gradient, which is
                // largest when they are perpendicular. For the gradient (10, 0), the offset (0, 2)
                // gives a magnitude of 20 and (2, 0) gives 0, which leaves the small 1e-6 factor.
                // A nonzero product implies a nonzero gradient, so inpaintRsqrt is not given 0.
                const int32_t cross = (-dx) * (-gy) + (-dy) * gx;
                const float a = float(cross < 0 ? -cross : cross);
                const float g2 = float(gx * gx + gy * gy);
                float wt;
                if (whole)
                    wt = weight * (a != 0.0f ? a * inpaintRsqrt(g2) : 1e-6f);
                else
                    wt = (a != 0.0f ? a * inpaintRsqrt(d2 * g2) : 1e-6f) / (d2 * d2 + 1.0f);
                W[c] += wt;
                V[c] += float(q[c]) * wt;
            }
        });
        uint8_t* p = I(x, y);
        for (int32_t c = 0; c < kCh; ++c) {
            // Each channel is judged separately, since its weights come from its own gradient.
            if (W[c] < 1e-4f) {
                if (whole) {
                    float sum = 0.0f, count = 0.0f;
                    fourNeighbours(x, y, [&](int32_t qx, int32_t qy) {
                        sum += float(I(qx, qy)[c]);
                        count += 1.0f;
                    });
                    // The sums are replaced by a plain average, and the factor 255 cancels: three
                    // neighbours adding up to 300 give 76500 / 765 = 100. The leftover weight,
                    // below 1e-4, hardly matters beside it.
                    V[c] = 255.0f * sum;
                    W[c] += 255.0f * count;
                } else {
                    fourNeighbours(x, y, [&](int32_t qx, int32_t qy) {
                        W[c] += 1.0f;
                        V[c] += float(I(qx, qy)[c]);
                    });
                }
            }
            const float v = V[c] / W[c] + 0.5f;
            // The 0.5 added above makes the truncation round to nearest. Values of 256 and more
            // become 255; negative values and NaN fail both comparisons and become 0.
            p[c] = uint8_t(v >= 0.0f && v < 256.0f ? int32_t(v) : (v >= 256.0f ? 255 : 0));
        }
    }

    void alongDistance(int32_t x, int32_t y) const {  // flag 0
        const int16_t* t = byteOffset(s.distGradPlane, std::ptrdiff_t(y) * s.distGradStride) + 2 * std::ptrdiff_t(x);
        const int32_t tx = t[0], ty = t[1];
        const float tp = T(x, y);
        float W = 1e-30f, V[kCh], Sx[kCh], Sy[kCh];
        for (int32_t c = 0; c < kCh; ++c) V[c] = Sx[c] = Sy[c] = 0.0f;
        const bool whole = this->whole(x, y);
        contributors(x, y, whole, [&](int32_t dx, int32_t dy, float d2, float weight) {
            const int32_t negDx = -dx, negDy = -dy;
            const float z = float(tx * negDx + ty * negDy);
            // z is a converted integer, so this catches exactly z = 0, an offset perpendicular to
            // the distance gradient. The tiny substitute keeps that weight from being zero.
            const float zc = std::fabs(z) < 2.5e-25f ? 2.5e-25f : z;
            // Pixels at a similar distance count more: a distance difference of 1 halves the
            // factor compared with equal distances.
            const float k = 0.000244140625f / (std::fabs(T(x + dx, y + dy) - tp) + 1.0f);
            float cw = weight;
            if (!whole) {
                const float c = inpaintRsqrt(d2);
                cw = (c * c) * c;
            }
            // The sign is dropped, so pixels on both sides along the gradient contribute. With tx
            // = 4096, ty = 0, dx = -1, record weight 1 and a distance difference of 1, the result
            // is 4096 / 8192 = 0.5.
            const float e = std::fabs((k * cw) * zc);
            W += e;
            const int16_t* g = grad(x + dx, y + dy);
            const uint8_t* q = I(x + dx, y + dy);
            for (int32_t c = 0; c < kCh; ++c) {
                V[c] += float(q[c]) * e;
                // Subtracting the product with the negated offset adds gradient times dx, weighted
                // by e.
                Sx[c] -= float(g[2 * c] * negDx) * e;
                Sy[c] -= float(g[2 * c + 1] * negDy) * e;
            }
        });
        // One weight sum serves all channels here, because the weights do not depend on the image
        // gradient. The gradient sums are cleared so that the fallback average gets no correction.
        if (W < 1e-4f) {
            for (int32_t c = 0; c < kCh; ++c) Sx[c] = Sy[c] = 0.0f;
            if (whole) {
                float count = 0.0f;
                float sum[kCh] = {};
                fourNeighbours(x, y, [&](int32_t qx, int32_t qy) {
                    for (int32_t c = 0; c < kCh; ++c) sum[c] += float(I(qx, qy)[c]);
                    count += 1.0f;
                });
                for (int32_t c = 0; c < kCh; ++c) V[c] = 255.0f * sum[c];
                W += 255.0f * count;
            } else {
                fourNeighbours(x, y, [&](int32_t qx, int32_t qy) {
                    W += 1.0f;
                    for (int32_t c = 0; c < kCh; ++c) V[c] += float(I(qx, qy)[c]);
                });
            }
        }
        uint8_t* p = I(x, y);
        for (int32_t c = 0; c < kCh; ++c) {
            const float mean = V[c] / W, sum = Sx[c] + Sy[c];
            const float len = float(std::sqrt(double(Sx[c]) * double(Sx[c]) + double(Sy[c]) * double(Sy[c])));
            // The correction is the sum of the two parts over their vector length, so it stays
            // within about 1.42 levels either way. Sx = 3 and Sy = 4 give 7 / 5 = 1.4, and a mean
            // of 100 becomes 101.9, stored as 101. The 1e-20 makes the correction 0 when both
            // parts are 0.
            const double v = double(mean) + 0.5 + double(sum) / (double(len) + 1e-20);
            p[c] = uint8_t(v >= 255.0 ? 255 : (v >= 0.0 ? int32_t(v) : 0));
        }
    }
};

// Copies the image, prepares the gradients in the box, then fills pixel by pixel in key order. The
// state is const in the signature but its offsets, gradient planes and bandPlane are rewritten by
// each call, so two calls must not use one state at the same time.
template <int kCh>
OzkResult inpaint(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, OzkRoiSize roi,
                  const InpaintState* pState) {
    if (anyNull(pSrc, pDst, pState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (roi.width != pState->roiWidth || roi.height != pState->roiHeight) return ozkResultBadSize;
    if (stepTooSmall(srcStep, roi.width, kCh) || stepTooSmall(dstStep, roi.width, kCh)) return ozkResultBadStep;
    // The gradient stride and offsets in the state were computed for one channel count and do not
    // fit another.
    if (pState->channels != kCh) return ozkResultBadStateKind;
    InpaintState& s = *const_cast<InpaintState*>(pState);
    // The fill reads known pixels from the destination, so the whole image has to be there first;
    // this also carries over the pixels outside the box.
    if constexpr (kCh == 1) copyPlane_8u_C1(pSrc, srcStep, pDst, dstStep, roi.width, roi.height);
    else copyPlane_8u_C3(pSrc, srcStep, pDst, dstStep, roi.width, roi.height);
    // A state for an empty mask has null planes and a box width of 0, by which the index is
    // divided below.
    if (s.maskCount == 0) return ozkResultNoError;

    for (int32_t k = 0; k < s.neighbourCount; ++k) {
        InpaintNeighbourRecord& e = s.neighbours[k];
        // The byte offset dy * dstStep + dx * kCh: a step of 640 with 3 channels, dy = -1 and dx =
        // 2 gives -634. It is recomputed on each call because dstStep may change between calls.
        e.dstOffset = int32_t(uint32_t(int64_t(dstStep) * -e.negDy + int64_t(kCh) * -e.negDx));
    }
    const int32_t w = s.boxWidth, h = s.boxHeight;
    const OzkRoiSize box{w, h};
    // One call clears both gradient planes. This works because distGradPlane directly follows
    // gradPlane in the block: their strides are multiples of 64, so no padding falls between them.
    vecZero_8u(reinterpret_cast<uint8_t*>(s.gradPlane), int32_t(int64_t(h) * (s.gradStride + s.distGradStride)));
    const uint8_t* srcBox = pSrc + std::ptrdiff_t(s.boxY) * srcStep + std::ptrdiff_t(s.boxX) * kCh;
    uint8_t* dstBox = pDst + std::ptrdiff_t(s.boxY) * dstStep + std::ptrdiff_t(s.boxX) * kCh;

    // bandPlane serves three purposes in turn: the selection for the ring gradients, the selection
    // for the band gradients, and the map of unknown pixels. Each step overwrites the one before,
    // so the order of these calls is fixed.
    ozkiDilateBorderReplicate_8u_C1R(s.maskPlane, s.maskStride, s.bandPlane, s.maskStride, box, ozkEdgeReplicate,
                                     s.squareMorph);
    subPlane_8u_C1Sfs(s.maskPlane, s.maskStride, s.bandPlane, s.maskStride, s.bandPlane, s.maskStride, w, h, 0);
    const bool abs = s.flag == 1;
    if constexpr (kCh == 1) {
        (abs ? ringAbsGradientKernel_8u_C1 : ringGradientKernel_8u_C1)(srcBox, srcStep, s.gradPlane, s.gradStride,
                                                                       s.bandPlane, s.maskStride, w, h);
    } else {
        (abs ? ringAbsGradientKernel_8u_C3 : ringGradientKernel_8u_C3)(srcBox, srcStep, s.gradPlane, s.gradStride,
                                                                       s.bandPlane, s.maskStride, w, h);
    }
    ozkiDilateBorderReplicate_8u_C1R(s.maskPlane, s.maskStride, s.bandPlane, s.maskStride, box, ozkEdgeReplicate,
                                     s.crossMorph);
    subPlane_8u_C1Sfs(s.maskPlane, s.maskStride, s.bandPlane, s.maskStride, s.bandPlane, s.maskStride, w, h, 0);
    if constexpr (kCh == 1) {
        (abs ? bandAbsGradientKernel_8u_C1 : bandGradientKernel_8u_C1)(
            srcBox, srcStep, s.gradPlane, s.gradStride, s.bandPlane, s.maskStride, s.maskPlane, s.maskStride, w, h);
    } else {
        (abs ? bandAbsGradientKernel_8u_C3 : bandGradientKernel_8u_C3)(
            srcBox, srcStep, s.gradPlane, s.gradStride, s.bandPlane, s.maskStride, s.maskPlane, s.maskStride, w, h);
    }
    // With flag 1 the plane is null and has no bytes, so the kernel must not run.
    if (!abs)
        distGradientKernel_32f16s_C1(s.distPlane, s.distStride, s.distGradPlane, s.distGradStride, s.maskPlane,
                                     s.maskStride, w, h, -12);
    // From here bandPlane marks the pixels still to be filled, with 255 for unknown and 0 for
    // known.
    const OzkResult copied = copyPlane_8u_C1(s.maskPlane, s.maskStride, s.bandPlane, s.maskStride, w, h);

    auto update = kCh == 1 ? (abs ? fillUpdateAbsKernel_8u_C1 : fillUpdateKernel_8u_C1)
                           : (abs ? fillUpdateAbsKernel_8u_C3 : fillUpdateKernel_8u_C3);
    // Truncates the stored, already limited radius, giving the same r that sized the box and the
    // square.
    const Fill<kCh> fill{s, dstBox, dstStep, int32_t(s.radius)};
    for (int32_t k = 0; k < s.maskCount; ++k) {
        uint64_t bits;
        std::memcpy(&bits, &s.orderKeys[k], 8);
        // Undoes the packing of collectOrderKeys_32f_C1: the low bits 23 in a box 10 wide give y =
        // 2 and x = 3.
        const int32_t index = int32_t(bits & ((uint64_t(1) << kInpaintIndexBits) - 1));
        const int32_t y = index / w, x = index % w;
        if (abs) fill.acrossGradient(x, y);
        else fill.alongDistance(x, y);
        // Cleared after the fill, which relies on the mark to skip the pixel itself, and before
        // the update, which then sees the pixel as known. Later pixels can use it as a
        // contributor, so the key order affects the result.
        s.bandPlane[std::ptrdiff_t(y) * s.maskStride + x] = 0;
        update(dstBox, dstStep, s.gradPlane, s.gradStride, s.bandPlane, s.maskStride, w, h, y, x);
    }
    return copied;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

// Fixes the channel count at 1; ozkiInpaint_8u_C3R refuses such a state with
// ozkResultBadStateKind.
OZK_EXPORT OzkResult ozkiInpaintInitAlloc_8u_C1R(OzkInpaintState** ppState, const float* pDist, int32_t distStep,
                                                 const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                                 float radius, int32_t flag) {
    return inpaintInitAlloc(reinterpret_cast<InpaintState**>(ppState), pDist, distStep, pMask, maskStep, roiSize,
                            radius, flag, 1);
}
OZK_EXPORT OzkResult ozkiInpaintInitAlloc_8u_C3R(OzkInpaintState** ppState, const float* pDist, int32_t distStep,
                                                 const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                                 float radius, int32_t flag) {
    return inpaintInitAlloc(reinterpret_cast<InpaintState**>(ppState), pDist, distStep, pMask, maskStep, roiSize,
                            radius, flag, 3);
}
// Needs a state built for one channel and the same ROI size. The state can be used again for
// further images with the same mask and distances.
OZK_EXPORT OzkResult ozkiInpaint_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        OzkRoiSize roiSize, OzkInpaintState* pState) {
    return inpaint<1>(pSrc, srcStep, pDst, dstStep, roiSize, reinterpret_cast<const InpaintState*>(pState));
}
OZK_EXPORT OzkResult ozkiInpaint_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        OzkRoiSize roiSize, OzkInpaintState* pState) {
    return inpaint<3>(pSrc, srcStep, pDst, dstStep, roiSize, reinterpret_cast<const InpaintState*>(pState));
}
