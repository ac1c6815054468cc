// Layer-up states and operation: each source sample is spread onto the destination grid through
// the kernel read between its taps, rows first and then columns, and every destination sample is
// normalised by the sum of the weights that reach its coordinate.
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "pyramid/layer_state.h"
#include "pyramid/levels.h"

namespace ozk {
namespace pyr {
namespace {

// Serves as zero in two tests: a coordinate with no fractional part, and a weight sum too small to
// divide by.
constexpr float kTiny = std::numeric_limits<float>::min();

// 8u data shares the 16-bit tap format of 16u; tap width therefore does not follow sample width.
int32_t tapBytesOf(int32_t dataType) { return dataType == ozkElem32f ? 4 : 2; }

// Work cells of a state for a largest destination w x h.
int64_t upWorkCells(int32_t dataType, int32_t w, int32_t h, int32_t k, int32_t ch) {
    // Saturating: an area beyond 64 bits reaches the caller's 32-bit test as INT64_MAX.
    const int64_t m = w > h ? w : h, area = sizeMul(int64_t(w) + k - 1, int64_t(h) + k - 1);
    // Cells are 4 bytes for every type. Example for 8u, one channel, w = 8, h = 4, k = 5: area 12
    // * 8 = 96, plus 2 * 13 - 2 = 24, gives 120 cells or 480 bytes.
    return sizeMul(ch, sizeAdd(area, dataType == ozkElem32f ? m + k - 1 : 2 * (m + k) - 2));
}

}  // namespace

// Validates, normalises the taps into a temporary, then sizes and fills one block. The temporary
// comes first so that a rejected kernel returns before the block is allocated, and *ppState is
// written only on success. width and height are the largest destination that layerUp will later
// accept with this state.
OzkResult createPyramidLayerUpState(void** ppState, int32_t width, int32_t height, float rate, int32_t dataType,
                                    int32_t channels, const void* pKernel, int32_t kernelSize, int32_t mode) {
    if (ppState == nullptr || pKernel == nullptr) return ozkResultNullPointer;
    if (height < 1 || width < 1) return ozkResultBadSize;
    // The kernel must be odd so that it has a centre tap at kernelSize / 2 with equal reach on
    // both sides; spread relies on this.
    if (mode != 2 || badRate(rate) || kernelSize < 3 || (kernelSize & 1) == 0) return ozkResultBadArgument;
    if (channels != 1 && channels != 3) return ozkResultBadNumChannels;
    if (dataType != ozkElem8u && dataType != ozkElem16u && dataType != ozkElem32f) return ozkResultBadDataType;
    const int32_t K = kernelSize, tb = tapBytesOf(dataType);
    std::vector<uint8_t> taps(size_t(K) * tb);
    const OzkResult tapResult =
        dataType == ozkElem32f
            ? normaliseTaps(static_cast<const float*>(pKernel), K, reinterpret_cast<float*>(taps.data()))
            : normaliseTaps(static_cast<const int16_t*>(pKernel), K, TapRule::Up16, reinterpret_cast<int16_t*>(taps.data()));
    // Only negative statuses stop here. Any other status still builds a state and is handed back
    // at the end, so a caller must not take a nonzero result alone as meaning that no state
    // exists.
    if (tapResult < 0) return tapResult;
    // Both offsets are multiples of 32, counted from the start of the block. Five 16-bit taps take
    // 10 bytes, so the work area starts 32 bytes after the kernel; nine float taps take 36 bytes
    // and push it to 64.
    const int64_t kernelAt = roundUpTo(sizeof(PyramidLayerState), 32);
    const int64_t workAt = roundUpTo(kernelAt + int64_t(K) * tb, 32);
    const int64_t total = sizeAdd(workAt, sizeMul(4, upWorkCells(dataType, width, height, K, channels)));
    uint8_t* block = fitsInt32(total) ? vecMalloc_8u(int32_t(total)) : nullptr;
    // A null block has two causes, told apart by repeating the size test: a total beyond 32 bits
    // is a bad size, otherwise the allocation itself failed.
    if (block == nullptr) return fitsInt32(total) ? ozkResultNoMemory : ozkResultBadSize;
    // Clears the header, the kernel slot and the padding only. The work area stays uninitialised
    // because layerUp writes each part of it before reading it.
    std::memset(block, 0, size_t(workAt));
    auto* st = reinterpret_cast<PyramidLayerState*>(block);
    st->kernel = block + kernelAt;
    std::memcpy(st->kernel, taps.data(), taps.size());
    st->workBuffer = block + workAt;
    st->kernelState = nullptr;
    st->levelTable = nullptr;
    st->levelTableCount = 0;
    st->kernelSize = K;
    st->dataType = dataType;
    st->width = width;
    st->height = height;
    st->mode = mode;
    st->rate = rate;
    st->channels = channels;
    // Layer-down states share this struct, so the direction is what lets layerUp refuse one of
    // them.
    st->direction = kLayerUp;
    *ppState = st;
    return tapResult;
}

// Packed copy of the source with reflected borders (the only kind the layer-up uses).
template <class S, int NC>
S* borderedCopy(const S* pSrc, int32_t srcStep, int32_t width, int32_t height, int32_t left, int32_t right,
                int32_t top, int32_t bottom) {
    const int64_t bw = int64_t(width) + left + right, bh = int64_t(height) + top + bottom;
    // The limit applies to the element count, not to bytes, because the allocators below take a
    // 32-bit number of elements.
    const int64_t elems = bw * bh * NC;
    if (!fitsInt32(elems)) return nullptr;
    // uint16_t and float borrow the allocator of the signed or integer type of equal size; only
    // the element size matters here.
    S* B;
    if constexpr (sizeof(S) == 1)
        B = vecMalloc_8u(int32_t(elems));
    else if constexpr (sizeof(S) == 2)
        B = reinterpret_cast<S*>(vecMalloc_16s(int32_t(elems)));
    else
        B = reinterpret_cast<S*>(vecMalloc_32s(int32_t(elems)));
    if (B == nullptr) return nullptr;
    for (int32_t y = 0; y < bh; ++y) {
        // y counts bordered rows, so y - top is the source row, negative above the image and at
        // least height below it; reflectIndex maps it back inside.
        const S* s = byteOffset(pSrc, std::ptrdiff_t(reflectIndex(y - top, height)) * srcStep);
        S* b = B + std::ptrdiff_t(y) * bw * NC;
        std::memcpy(b + std::ptrdiff_t(left) * NC, s, sizeof(S) * size_t(width) * NC);
        // The side columns are filled from this same bordered row, so the middle must already have
        // been copied. With left = 2, bordered column 0 stands for source column -2, and adding
        // left turns the reflected source index back into a bordered one.
        for (int32_t x = 0; x < bw; ++x) {
            if (x >= left && x < left + width) continue;
            const int32_t from = reflectIndex(x - left, width) + left;
            for (int c = 0; c < NC; ++c) b[x * NC + c] = b[from * NC + c];
        }
    }
    // The caller owns the block and releases it with vecFree.
    return B;
}

// Fill is a value for one channel and a pointer for three, which keeps these signatures equal to
// BorderedCopyFn.
#define OZK_BORDER_ARGS(S, Fill)                                                                        \
    const S *pSrc, int32_t srcStep, int32_t width, int32_t height, int32_t kind, Fill, int32_t left, int32_t right, \
        int32_t top, int32_t bottom
#define OZK_BORDER_FWD pSrc, srcStep, width, height, left, right, top, bottom
// kind: ozkEdgeReflect, the only kind the operation passes; the fill value of the constant kind is
// not used by it.
uint16_t* allocBorderedCopy_16u_C1(OZK_BORDER_ARGS(uint16_t, uint16_t)) { (void)kind; return borderedCopy<uint16_t, 1>(OZK_BORDER_FWD); }
uint16_t* allocBorderedCopy_16u_C3(OZK_BORDER_ARGS(uint16_t, const uint16_t*)) { (void)kind; return borderedCopy<uint16_t, 3>(OZK_BORDER_FWD); }
float* allocBorderedCopy_32f_C1(OZK_BORDER_ARGS(float, float)) { (void)kind; return borderedCopy<float, 1>(OZK_BORDER_FWD); }
float* allocBorderedCopy_32f_C3(OZK_BORDER_ARGS(float, const float*)) { (void)kind; return borderedCopy<float, 3>(OZK_BORDER_FWD); }
uint8_t* allocBorderedCopy_8u_C1(OZK_BORDER_ARGS(uint8_t, uint8_t)) { (void)kind; return borderedCopy<uint8_t, 1>(OZK_BORDER_FWD); }
uint8_t* allocBorderedCopy_8u_C3(OZK_BORDER_ARGS(uint8_t, const uint8_t*)) { (void)kind; return borderedCopy<uint8_t, 3>(OZK_BORDER_FWD); }
#undef OZK_BORDER_FWD
#undef OZK_BORDER_ARGS

namespace {

// Spreads source coordinate j onto n accumulators: at an integer position the taps themselves
// (tap index given), between taps the kernel read by linear interpolation (weight given).
template <class F>
OZK_INLINE void spread(int32_t j, float rate, int32_t n, int32_t c, const float* qf, F contribute) {
    // x is where source sample j lands on the destination grid. With rate 2 and c = 2, j = 3 lands
    // on 6 and taps 0 to 4 go to destinations 4 to 8.
    const float x = float(j) * rate;
    // floor, not a cast, because border samples have negative j: -1 at rate 1.5 gives x = -1.5, t
    // = -2 and m = 0.5, keeping m in the range the interpolation needs.
    const float tf = std::floor(x);
    const int32_t t = int32_t(tf);
    const float m = x - tf;
    if (std::fabs(m) <= kTiny) {
        for (int32_t o = -c; o <= c; ++o) {
            const int32_t p = t + o;
            if (p >= 0 && p < n) contribute(p, c + o, 0.0f);
        }
    } else {
        // Between taps only 2 * c destinations are in reach, which also keeps jj + 1 within the
        // kernel. For j = 1, rate 1.5, c = 2: t = 1, m = 0.5, and destinations 0 to 3 each get the
        // mean of two neighbouring taps.
        for (int32_t jj = 0; jj < 2 * c; ++jj) {
            const int32_t p = t - c + 1 + jj;
            // Destination p lies at kernel position jj + 1 - m, hence weight m on the left tap and
            // 1 - m on the right. Tap index -1 tells the callback to use the weight.
            if (p >= 0 && p < n) contribute(p, -1, m * qf[jj] + (1.0f - m) * qf[jj + 1]);
        }
    }
}

// Accumulator and contribution rules per type.
template <class S>
struct UpRules;
// Plain float arithmetic: the factor is one over the weight sum, applied once after the rows and
// once after the columns. The 16-bit tap argument is ignored.
template <>
struct UpRules<float> {
    using Cell = float;
    static OZK_INLINE Cell hTap(float s, float q, int16_t) { return s * q; }
    static OZK_INLINE Cell hWeight(float s, float w) { return w * s; }
    static OZK_INLINE Cell normalise(Cell r, float f) { return r * f; }
    static OZK_INLINE Cell vTap(Cell I, float q, int16_t) { return q * I; }
    static OZK_INLINE Cell vWeight(Cell I, float w) { return w * I; }
    static OZK_INLINE float out(Cell a, float f) { return a * f; }
    static constexpr float kFactorScale = 1.0f;
};
// Accumulates in float with taps at their stored 16-bit scale. That scale cancels, since the
// factors are built from the same taps.
template <>
struct UpRules<uint16_t> {
    using Cell = float;
    static OZK_INLINE Cell hTap(uint16_t s, float q, int16_t) { return float(s) * q; }
    static OZK_INLINE Cell hWeight(uint16_t s, float w) { return w * float(s); }
    static OZK_INLINE Cell normalise(Cell r, float f) { return r * f; }
    static OZK_INLINE Cell vTap(Cell I, float q, int16_t) { return q * I; }
    static OZK_INLINE Cell vWeight(Cell I, float w) { return w * I; }
    static OZK_INLINE uint16_t out(Cell a, float f) {
        float v = a * f;
        // The clamp comes before the conversion so that the integer always fits 16 bits; no half
        // is added first.
        v = v > 65535.0f ? 65535.0f : maxFirstIfGreater(v, 0.0f);
        return uint16_t(truncate(v));
    }
    static constexpr float kFactorScale = 1.0f;
};
// Fixed-point rules. With factor 32768 / sum, normalise leaves row cells at sample * 128, and the
// column pass brings them to sample * 2^22, which out shifts away. A flat area of 100 gives row
// cells of 12800 and ends at 100 again, apart from rounding.
template <>
struct UpRules<uint8_t> {
    using Cell = int32_t;
    static OZK_INLINE Cell hTap(uint8_t s, float, int16_t q) { return int32_t(s) * q; }
    static OZK_INLINE Cell hWeight(uint8_t s, float w) { return truncate(double(w * float(s)) + 0.5); }
    static OZK_INLINE Cell normalise(Cell r, float f) { return truncate(128.0f + float(r) * f) >> 8; }
    // 32-bit products and sums wrap (extreme taps and factors can leave 32 bits).
    static OZK_INLINE Cell vTap(Cell I, float, int16_t q) { return wrapMul32(q, I); }
    static OZK_INLINE Cell vWeight(Cell I, float w) { return truncate(w * float(I)); }
    static OZK_INLINE uint8_t out(Cell a, float f) {
        // 2097152 is 2^21, half of the final 2^22 unit, so the shift rounds to nearest.
        const float v = 2097152.0f + float(a) * f;
        // Such a value does not fit a signed 32-bit integer, so it is answered before the
        // conversion; it would be 512 or more after the shift, well above 255.
        if (v >= 2147483648.0f) return 255;
        return saturate<uint8_t>(truncate(v) >> 22);
    }
    static constexpr float kFactorScale = 32768.0f;
};

// One contribution added to a cell: float cells round, 32-bit integer cells wrap.
template <class Cell>
OZK_INLINE Cell addCell(Cell a, Cell b) {
    if constexpr (std::is_integral_v<Cell>)
        return wrapAdd32(a, b);
    else
        return a + b;
}

// The fill argument of a bordered copy: one value for one channel, one per channel for three.
template <class S, int NC>
using BorderFill = std::conditional_t<NC == 1, S, const S*>;
// The type depends on both S and NC, so passing layerUp the copy function of another sample type
// or channel count does not compile.
template <class S, int NC>
using BorderedCopyFn = S* (*)(const S*, int32_t, int32_t, int32_t, int32_t, BorderFill<S, NC>, int32_t, int32_t,
                              int32_t, int32_t);

// Checks the images and the state, makes a bordered source copy, builds the factors F, spreads
// every source row into rows, then spreads those down each destination column. The state's work
// area is written although pState is const, so two calls must not use one state at the same time.
template <class S, int NC>
OzkResult layerUp(const S* pSrc, int32_t srcStep, OzkRoiSize srcRoi, S* pDst, int32_t dstStep, OzkRoiSize dstRoi,
                  const void* pState, BorderedCopyFn<S, NC> copy) {
    using R = UpRules<S>;
    using Cell = typename R::Cell;
    constexpr int32_t type = sizeof(S) == 1 ? ozkElem8u : sizeof(S) == 2 ? ozkElem16u : ozkElem32f;
    // Must run before the state is read, as this is where pState is screened.
    if (OzkResult r = checkLayerImages<S, NC>(pSrc, srcStep, srcRoi, pDst, dstStep, dstRoi, pState);
        r != ozkResultNoError)
        return r;
    const auto* st = static_cast<const PyramidLayerState*>(pState);
    if (st->direction != kLayerUp || st->dataType != type || st->channels != NC) return ozkResultBadStateKind;
    const float rate = st->rate;
    if (badRate(rate)) return ozkResultBadArgument;
    int64_t wlo, whi, hlo, hhi;
    upRange(srcRoi.width, rate, wlo, whi);
    upRange(srcRoi.height, rate, hlo, hhi);
    // The destination size is not derived but checked: any size within the inclusive range that
    // upRange gives for this source and rate is accepted.
    if (dstRoi.height < hlo || dstRoi.width < wlo || dstRoi.height > hhi || dstRoi.width > whi) return ozkResultBadSize;
    if (dstRoi.width > st->width || dstRoi.height > st->height) return ozkResultBadSize;  // beyond the work area

    const int32_t K = st->kernelSize, c = K / 2, srcW = srcRoi.width, srcH = srcRoi.height;
    const int32_t dstW = dstRoi.width, dstH = dstRoi.height;
    // Number of samples beyond each edge that still reach the image, c / rate rounded. With c = 2
    // and rate 2, g = 1: sample -1 lands on -2 and touches destination 0. For rates of 1 or more g
    // does not exceed c, so reads stay inside the border.
    const int32_t g = int32_t(0.5 + double(float(c) / rate));
    const S zeros[NC] = {};  // the fill of the constant kind, which the reflected border does not read
    BorderFill<S, NC> fill;
    if constexpr (NC == 1)
        fill = zeros[0];
    else
        fill = zeros;
    S* B = copy(pSrc, srcStep, srcW, srcH, ozkEdgeReflect, fill, c, c, c, c);
    if (B == nullptr) return ozkResultNoMemory;
    const int32_t bw = srcW + 2 * c;
    // Takes source coordinates; valid from -c up to c - 1 past the last row or column.
    auto at = [&](int32_t y, int32_t x) { return B + (std::ptrdiff_t(y + c) * bw + (x + c)) * NC; };

    // Taps: as floats for the weights; the 16-bit copy for the 8u integer contributions.
    std::vector<float> qf(K);
    // Sized for float kernels too, where it stays zero, because the tap callbacks index it for
    // every type.
    std::vector<int16_t> q16(K, 0);
    for (int32_t i = 0; i < K; ++i) {
        if constexpr (type == ozkElem32f) {
            qf[i] = static_cast<const float*>(st->kernel)[i];
        } else {
            q16[i] = static_cast<const int16_t*>(st->kernel)[i];
            qf[i] = float(q16[i]);
        }
    }
    // The weight sum depends only on coordinate, rate and kernel, so one table as long as the
    // larger side serves both axes.
    const int32_t f = dstW > dstH ? dstW : dstH;
    // The work area holds F, then the rows, then a single destination column. Changing any of
    // these sizes means changing upWorkCells with it.
    float* F = static_cast<float*>(st->workBuffer);
    Cell* rows = reinterpret_cast<Cell*>(F + f);
    const int32_t rowCells = dstW * NC, rowCount = srcH + 2 * g;
    Cell* column = rows + std::ptrdiff_t(rowCount) * rowCells;

    for (int32_t p = 0; p < f; ++p) F[p] = 0.0f;
    // Sums the weights reaching each coordinate, using the same spread as the image passes so that
    // both agree. With stored taps 1 4 6 4 1 and rate 2, even coordinates get 1 + 6 + 1 and odd
    // ones 4 + 4, so both sum to 8 and the 8u factor is 4096.
    for (int32_t j = -g; j < f + g; ++j)
        spread(j, rate, f, c, qf.data(), [&](int32_t p, int32_t tap, float w) { F[p] = F[p] + (tap >= 0 ? qf[tap] : w); });
    // A coordinate that no weight reaches keeps its near-zero sum instead of being divided by it.
    for (int32_t p = 0; p < f; ++p)
        if (std::fabs(F[p]) > kTiny) F[p] = R::kFactorScale / F[p];

    // Rows outside the image are processed as well, since the column pass needs them; source row y
    // is stored at index y + g.
    for (int32_t y = -g; y < srcH + g; ++y) {
        Cell* Ry = rows + std::ptrdiff_t(y + g) * rowCells;
        for (int32_t i = 0; i < rowCells; ++i) Ry[i] = Cell(0);
        for (int32_t x = -g; x < srcW + g; ++x) {
            const S* s = at(y, x);
            spread(x, rate, dstW, c, qf.data(), [&](int32_t p, int32_t tap, float w) {
                for (int k = 0; k < NC; ++k)
                    Ry[p * NC + k] = addCell(Ry[p * NC + k], tap >= 0 ? R::hTap(s[k], qf[tap], q16[tap]) : R::hWeight(s[k], w));
            });
        }
        // Normalising before the column pass brings the cells to the scale that the vertical rules
        // and out expect.
        for (int32_t p = 0; p < dstW; ++p)
            for (int k = 0; k < NC; ++k) Ry[p * NC + k] = R::normalise(Ry[p * NC + k], F[p]);
    }
    for (int32_t p = 0; p < dstW; ++p) {
        // The one column buffer is reused for every destination column, so it has to be cleared
        // each time.
        for (int32_t i = 0; i < dstH * NC; ++i) column[i] = Cell(0);
        for (int32_t y = -g; y < srcH + g; ++y) {
            const Cell* I = rows + std::ptrdiff_t(y + g) * rowCells + p * NC;
            spread(y, rate, dstH, c, qf.data(), [&](int32_t r, int32_t tap, float w) {
                for (int k = 0; k < NC; ++k)
                    column[r * NC + k] = addCell(column[r * NC + k], tap >= 0 ? R::vTap(I[k], qf[tap], q16[tap]) : R::vWeight(I[k], w));
            });
        }
        // F is indexed by destination row here, where the row pass indexed it by destination
        // column.
        for (int32_t r = 0; r < dstH; ++r)
            for (int k = 0; k < NC; ++k) byteOffset(pDst, std::ptrdiff_t(r) * dstStep)[p * NC + k] = R::out(column[r * NC + k], F[r]);
    }
    // B is the only block allocated with vecMalloc per call, and no return lies between its null
    // test and this release.
    vecFree(B);
    return ozkResultNoError;
}

}  // namespace
}  // namespace pyr
}  // namespace ozk

using namespace ozk;
using namespace ozk::pyr;

// T is the tap type, not the sample type: int16_t for 8u and 16u, float for 32f. roi is the
// largest destination, not the source.
#define OZK_UP_INIT(T) void **ppState, OzkRoiSize roi, float rate, const T *pKernel, int32_t kernelSize, int32_t mode
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_8u_C1R(OZK_UP_INIT(int16_t)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem8u, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_8u_C3R(OZK_UP_INIT(int16_t)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem8u, 3, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_16u_C1R(OZK_UP_INIT(int16_t)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem16u, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_16u_C3R(OZK_UP_INIT(int16_t)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem16u, 3, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_32f_C1R(OZK_UP_INIT(float)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem32f, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerUpInitAlloc_32f_C3R(OZK_UP_INIT(float)) { return createPyramidLayerUpState(ppState, roi.width, roi.height, rate, ozkElem32f, 3, pKernel, kernelSize, mode); }
#undef OZK_UP_INIT

// The state must come from the InitAlloc function with the same type and channel suffix; otherwise
// layerUp returns ozkResultBadStateKind.
#define OZK_UP_ARGS(T) const T *pSrc, int32_t srcStep, OzkRoiSize srcRoi, T *pDst, int32_t dstStep, OzkRoiSize dstRoi, void *pState
#define OZK_UP_FWD pSrc, srcStep, srcRoi, pDst, dstStep, dstRoi, pState
OZK_EXPORT OzkResult ozkiPyramidLayerUp_8u_C1R(OZK_UP_ARGS(uint8_t)) { return layerUp<uint8_t, 1>(OZK_UP_FWD, allocBorderedCopy_8u_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerUp_8u_C3R(OZK_UP_ARGS(uint8_t)) { return layerUp<uint8_t, 3>(OZK_UP_FWD, allocBorderedCopy_8u_C3); }
OZK_EXPORT OzkResult ozkiPyramidLayerUp_16u_C1R(OZK_UP_ARGS(uint16_t)) { return layerUp<uint16_t, 1>(OZK_UP_FWD, allocBorderedCopy_16u_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerUp_16u_C3R(OZK_UP_ARGS(uint16_t)) { return layerUp<uint16_t, 3>(OZK_UP_FWD, allocBorderedCopy_16u_C3); }
OZK_EXPORT OzkResult ozkiPyramidLayerUp_32f_C1R(OZK_UP_ARGS(float)) { return layerUp<float, 1>(OZK_UP_FWD, allocBorderedCopy_32f_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerUp_32f_C3R(OZK_UP_ARGS(float)) { return layerUp<float, 3>(OZK_UP_FWD, allocBorderedCopy_32f_C3); }
#undef OZK_UP_FWD
#undef OZK_UP_ARGS
