// Pyramid level sizes and the pyramid record.
#include "pyramid/levels.h"

#include <cstring>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "pyramid/pyramid_record.h"

namespace ozk::pyr {

// Computes which sizes neighbouring pyramid levels may have and builds the record that holds a
// whole pyramid's geometry. The upper range of a size is the base rule: the down size is found by
// searching for the size whose range contains the given one, and repeating that gives the chain
// down to 1x1. The exported functions check pointers, then sizes, then the rate, before any of
// this arithmetic runs. At rate 1.5 the sizes 1, 2, 3, 4 have the ranges 1..2, 3..3, 4..4, 5..6.
void upRange(int32_t n, float rate, int64_t& lo, int64_t& hi) {
    // Single-precision products, truncated toward zero.
    const int64_t lower = int64_t(float(n - 1) * rate) + 1, upper = int64_t(float(n) * rate);
    lo = n == 1 ? 1 : (lower > int64_t(n) + 1 ? lower : int64_t(n) + 1);
    hi = upper > int64_t(n) + 1 ? upper : int64_t(n) + 1;
}

static int32_t downDimension(int32_t n, float rate) {
    int32_t d = int32_t(0.5f + float(n) / rate);
    // A small n at a high rate truncates to 0 (n = 1, rate 10 gives 0.6); size 1 is the smallest
    // level, and its range starts at 1.
    if (d < 1) d = 1;
    // The ranges of consecutive sizes join, so the search walks to the one that holds n.
    for (;;) {
        int64_t lo, hi;
        upRange(d, rate, lo, hi);
        if (n < lo)
            --d;
        else if (n > hi)
            ++d;
        else
            return d;
    }
}

OzkRoiSize downSize(OzkRoiSize src, float rate) {
    return OzkRoiSize{downDimension(src.width, rate), downDimension(src.height, rate)};
}

// A returned size d above 1 has a range starting at d + 1 or later, so a dimension above 1 shrinks
// at every step while 1 stays 1. That bounds the chain to max(width, height) entries: 5x3 at rate
// 1.5 has widths 5, 4, 3, 2, 1, four steps.
int32_t downChain(OzkRoiSize src, float rate, OzkRoiSize* chain) {
    int32_t i = 0;
    chain[0] = src;
    while (chain[i].width > 1 || chain[i].height > 1) {
        chain[i + 1] = downSize(chain[i], rate);
        ++i;
    }
    return i;
}

}  // namespace ozk::pyr

using namespace ozk;

OZK_EXPORT OzkResult ozkiGetPyramidUpROI(OzkRoiSize srcRoi, OzkRoiSize* pDstRoiMin, OzkRoiSize* pDstRoiMax,
                                         float rate) {
    if (pDstRoiMin == nullptr || pDstRoiMax == nullptr) return ozkResultNullPointer;
    if (srcRoi.height < 1 || srcRoi.width < 1) return ozkResultBadSize;
    if (pyr::badRate(rate)) return ozkResultBadArgument;
    int64_t wlo, whi, hlo, hhi;
    pyr::upRange(srcRoi.width, rate, wlo, whi);
    pyr::upRange(srcRoi.height, rate, hlo, hhi);
    if (!fitsInt32(whi) || !fitsInt32(hhi)) return ozkResultBadSize;  // nothing written
    *pDstRoiMin = OzkRoiSize{int32_t(wlo), int32_t(hlo)};
    *pDstRoiMax = OzkRoiSize{int32_t(whi), int32_t(hhi)};
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiGetPyramidDownROI(OzkRoiSize srcRoi, OzkRoiSize* pDstRoi, float rate) {
    if (pDstRoi == nullptr) return ozkResultNullPointer;
    if (srcRoi.height < 1 || srcRoi.width < 1) return ozkResultBadSize;
    if (pyr::badRate(rate)) return ozkResultBadArgument;
    *pDstRoi = pyr::downSize(srcRoi, rate);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiPyramidInitAlloc(void** ppPyramid, int32_t level, OzkRoiSize roiSize, float rate) {
    if (ppPyramid == nullptr) return ozkResultNullPointer;
    if (roiSize.height < 1 || roiSize.width < 1) return ozkResultBadSize;
    if (pyr::badRate(rate) || level < 1) return ozkResultBadArgument;
    const int64_t entries = roiSize.width > roiSize.height ? roiSize.width : roiSize.height;
    const int64_t scratchBytes = entries * int64_t(sizeof(OzkRoiSize));
    if (!fitsInt32(scratchBytes)) return ozkResultNoMemory;
    auto* chain = reinterpret_cast<OzkRoiSize*>(vecMalloc_8u(int32_t(scratchBytes)));
    if (chain == nullptr) return ozkResultNoMemory;
    const int32_t steps = pyr::downChain(roiSize, rate, chain);
    // Levels beyond 1x1 are dropped, so the count may be lower than requested, and is 0 for a 1x1
    // base.
    const int32_t count = level < steps ? level : steps;
    const int64_t n = int64_t(count) + 1;
    const int64_t header = roundUpTo(sizeof(PyramidRecord), 8);
    const int64_t roisAt = header, imagesAt = roisAt + n * int64_t(sizeof(OzkRoiSize));
    // The rounding keeps the doubles on 8-byte offsets even where pointers take four bytes and n
    // is odd.
    const int64_t ratesAt = roundUpTo(imagesAt + n * int64_t(sizeof(void*)), 8);
    const int64_t stepsAt = ratesAt + n * int64_t(sizeof(double));
    const int64_t total = stepsAt + n * int64_t(sizeof(int32_t));
    // The total stays in 64 bits until it is known to fit the allocator's 32-bit size.
    uint8_t* block = fitsInt32(total) ? vecMalloc_8u(int32_t(total)) : nullptr;
    if (block == nullptr) {
        vecFree(chain);
        return ozkResultNoMemory;
    }
    auto* rec = reinterpret_cast<PyramidRecord*>(block);
    rec->levelRois = reinterpret_cast<OzkRoiSize*>(block + roisAt);
    rec->levelImages = reinterpret_cast<void**>(block + imagesAt);
    rec->levelRates = reinterpret_cast<double*>(block + ratesAt);
    rec->levelSteps = reinterpret_cast<int32_t*>(block + stepsAt);
    rec->layerState = nullptr;
    rec->levelCount = count;
    const double scale = 1.0 / double(rate);
    // Scales come from repeated multiplication, so rounding accumulates from level to level; rate
    // 2 gives 1, 0.5, 0.25.
    double current = 1.0;
    for (int32_t j = 0; j <= count; ++j) {
        rec->levelRois[j] = chain[j];
        rec->levelRates[j] = current;
        rec->levelImages[j] = nullptr;
        rec->levelSteps[j] = 0;
        current *= scale;
    }
    vecFree(chain);
    *ppPyramid = rec;
    return ozkResultNoError;
}
