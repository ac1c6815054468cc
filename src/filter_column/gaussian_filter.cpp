// Gaussian smoothing with a prepared filter record: the row cores fill a ring of intermediate rows
// carved from the caller's buffer, and the column kernels compute the destination from it, in
// strips for images taller than the kernel (k rows for 32f, as many as the ring holds otherwise),
// the longer kernels taking each strip in blocks of rows that stay in the cache between the passes.
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "filter_column/column_filter.h"
#include "filter_column/gaussian_filter.h"
#include "filter_column/gaussian_float_rows.h"
#include "filter_column/gaussian_spec.h"
#include "filter_column/gaussian_strips.h"
#include "filter_row/row_pipeline.h"
#include "frame/checks.h"
#include "frame/vector.h"
#include "frame/saturate.h"

namespace ozk {
namespace {


OZK_INLINE void fillRow(int16_t* p, int32_t n, int16_t v) { vecSet_16s(v, p, n); }
OZK_INLINE void fillRow(uint16_t* p, int32_t n, uint16_t v) {
    vecSet_16s(int16_t(v), reinterpret_cast<int16_t*>(p), n);
}
OZK_INLINE void fillRow(float* p, int32_t n, float v) {
    vecSet_32s(std::bit_cast<int32_t>(v), reinterpret_cast<int32_t*>(p), n);
}
OZK_INLINE void copyRow(const int16_t* s, int16_t* d, int32_t n) { vecCopy_16s(s, d, n); }
OZK_INLINE void copyRow(const uint16_t* s, uint16_t* d, int32_t n) {
    vecCopy_16s(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), n);
}
OZK_INLINE void copyRow(const float* s, float* d, int32_t n) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), n);
}

}  // namespace

int64_t gaussianBufferBytes(const GaussianShape& g, OzkRoiSize roi, int64_t k) {
    // The ring alone takes more than 2 k^2 bytes: longer kernels never fit 32 bits.
    if (k > 65535) return INT64_MAX;
    const int64_t w = roi.width, h = roi.height, ch = g.channels;
    const int64_t m = h < k ? h : k, r = k / 2;
    const int64_t f1 = roundUpTo(ch * (w + k), 8), f2 = roundUpTo(ch * (w + k - 1), 8);
    const int64_t rowBytes = g.rowBytes(g.channels, k);
    int32_t colBytes = 0;
    if (k > INT32_MAX || g.colQuery(OzkRoiSize{roi.width, int32_t(m)}, int32_t(k), &colBytes) != ozkResultNoError)
        return INT64_MAX;
    const int64_t ptr = int64_t(sizeof(void*));
    if (g.type == ozkElem32f)
        return 4 * (m + k) * f1 + 4 * k * f1 + 96 + rowBytes + 32 + colBytes + 32 + ptr * (m + k) + 32;
    return 2 * (m + k) * f1 + 4 * r * f2 + 96 + rowBytes + 32 + colBytes + 32 + ptr * (h + k) + 32;
}

namespace {

// One member of the family: element types, the row cores and the column kernels. The integer
// members differ only in their types and kernel names.
template <class S_, class I_, class D_, class Tap_, int32_t Type, auto RowC1, auto RowC3, auto Col3, auto Col5,
          auto ColN>
struct GaussIntMember {
    using S = S_;
    using I = I_;
    using D = D_;
    using Tap = Tap_;
    static constexpr int32_t type = Type;
    static OzkResult row(const S* s, int32_t st, I** d, int32_t w, int32_t n, const Tap* t, int32_t k, int32_t a,
                         int32_t b, S v, int32_t div, uint8_t* buf) {
        return RowC1(s, st, d, w, n, t, k, a, b, v, div, buf);
    }
    static OzkResult row(const S* s, int32_t st, I** d, int32_t w, int32_t n, const Tap* t, int32_t k, int32_t a,
                         int32_t b, const S* v, int32_t div, uint8_t* buf) {
        return RowC3(s, st, d, w, n, t, k, a, b, v, div, buf);
    }
    static OzkResult col(const I* const* s, D* d, int32_t st, int32_t w, int32_t n, const Tap* t, int32_t k,
                         int32_t div, uint8_t* buf) {
        if (k == 3) return Col3(s, d, st, w, n, t, div, buf);
        if (k == 5) return Col5(s, d, st, w, n, t, div, buf);
        return ColN(s, d, st, w, n, t, k, div, buf);
    }
};

using Gauss8u = GaussIntMember<uint8_t, int16_t, uint8_t, int16_t, ozkElem8u, filterRowBorder_8u16s_C1,
                               filterRowBorder_8u16s_C3, colFilter3Kernel_16s8u, colFilter5Kernel_16s8u,
                               colFilterKernel_16s8u>;
using Gauss16s = GaussIntMember<int16_t, int16_t, int16_t, int16_t, ozkElem16s, filterRowBorder_16s_C1,
                                filterRowBorder_16s_C3, colFilter3Kernel_16s, colFilter5Kernel_16s,
                                colFilterKernel_16s>;
using Gauss16u = GaussIntMember<uint16_t, uint16_t, uint16_t, uint16_t, ozkElem16u, filterRowBorder_16u_C1,
                                filterRowBorder_16u_C3, colFilter3Kernel_16u, colFilter5Kernel_16u,
                                colFilterKernel_16u>;

struct Gauss32f {
    using S = float;
    using I = float;
    using D = float;
    using Tap = float;
    static constexpr int32_t type = ozkElem32f;
    static OzkResult row(const S* s, int32_t st, I** d, int32_t w, int32_t n, const Tap* t, int32_t k, int32_t a,
                         int32_t b, S v, int32_t, uint8_t* buf) {
        return filterRowBorder_32f_C1(s, st, d, w, n, t, k, a, b, v, buf);
    }
    static OzkResult row(const S* s, int32_t st, I** d, int32_t w, int32_t n, const Tap* t, int32_t k, int32_t a,
                         int32_t b, const S* v, int32_t, uint8_t* buf) {
        return filterRowBorder_32f_C3(s, st, d, w, n, t, k, a, b, v, buf);
    }
    static OzkResult col(const I* const* s, D* d, int32_t st, int32_t w, int32_t n, const Tap* t, int32_t k,
                         int32_t, uint8_t*) {
        if (k == 3) return colFilter3Kernel_32f(s, d, st, w, n, t);
        if (k == 5) return colFilter5Kernel_32f(s, d, st, w, n, t);
        return colFilterKernel_32f(s, d, st, w, n, t, k);
    }
};

template <class G>
OZK_INLINE const GaussianShape& shapeOf(int channels) {
    return *gaussianShape(G::type, channels);
}

// The value rows outside the image hold for the constant border: the border value itself,
// unscaled, in the intermediate type.
template <class I, class S>
OZK_INLINE void fillValueRow(I* p, int32_t, int32_t count, S value) {
    fillRow(p, count, I(value));
}
template <class I, class S>
OZK_INLINE void fillValueRow(I* p, int32_t width, int32_t, const S* value) {
    for (int32_t x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) p[3 * x + c] = I(value[c]);
}

template <class G, class V>
struct GaussPass {
    using S = typename G::S;
    using I = typename G::I;
    using D = typename G::D;
    using Tap = typename G::Tap;
    using Row = I*;
    const S* src;
    int32_t srcStep;
    D* dst;
    int32_t dstStep;
    I** rows;
    int32_t w, n, k, border, div;
    const Tap* taps;
    V value;
    uint8_t* rowWork;
    uint8_t* colWork;
    void filter(int32_t y, int32_t count, int32_t entry) {
        G::row(byteOffset(src, std::ptrdiff_t(y) * srcStep), srcStep, rows + entry, w, count, taps, k, k / 2,
               border, value, div, rowWork);
    }
    // The length-3 kernels compute the first row of a call from three fresh entries and later rows
    // from the two they keep, so their results depend on where calls start: they keep taking k rows
    // a call in any strip. The other kernels compute every row alike and take a whole strip.
    void column(int32_t y0, int32_t count, int32_t e) {
        const int32_t chunk = k == 3 ? k : count;
        for (int32_t y = y0; y < y0 + count; y += chunk) {
            const int32_t rowsLeft = y0 + count - y < chunk ? y0 + count - y : chunk;
            G::col(rows + e + (y - y0), byteOffset(dst, std::ptrdiff_t(y) * dstStep), dstStep / int32_t(sizeof(D)), n,
                   rowsLeft, taps, k, div, colWork);
        }
    }
    void fill(I* row) { fillValueRow(row, w, n, value); }
    void copy(const I* from, I* to) { copyRow(from, to, n); }
};

// The two-pass filter over a ROI of the filter record's taps. V is the element type (one channel) or a
// pointer to three values.
template <class G, int CH, class V>
OzkResult gaussianBorder(const typename G::S* src, int32_t srcStep, typename G::D* dst, int32_t dstStep,
                         OzkRoiSize roi, V value, const OzkFilterGaussianSpec* spec, uint8_t* buffer) {
    using S = typename G::S;
    using I = typename G::I;
    using D = typename G::D;
    using Tap = typename G::Tap;
    if (anyNull(src, dst, buffer, spec)) return ozkResultNullPointer;
    if (stepTooSmall(srcStep, roi.width, CH * int32_t(sizeof(S))) ||
        stepTooSmall(dstStep, roi.width, CH * int32_t(sizeof(D))))
        return ozkResultBadStep;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if constexpr (sizeof(S) > 1) {
        if (stepsNotMultiple(int32_t(sizeof(S)), srcStep, dstStep)) return ozkResultStepNotMultiple;
    }
    GaussianSpecHeader hdr;
    std::memcpy(&hdr, spec, sizeof(hdr));
    const int32_t k = hdr.kernelSize;
    if (k < 3 || (k & 1) == 0) return ozkResultBadArgument;
    // The initialiser writes 12 or 15; anything else would make no divisor.
    if (G::type != ozkElem32f && (hdr.shift < 0 || hdr.shift > 30)) return ozkResultBadArgument;
    // Taps made for another type are laid out differently (a 32f tap takes 32 bytes).
    if (hdr.dataType != G::type) return ozkResultBadDataType;
    const int32_t border = hdr.borderType;
    const uint32_t c = uint32_t(border) & ~uint32_t(0xF0);
    if (c != ozkEdgeConstant && c != ozkEdgeReplicate && c != ozkEdgeFromMemory) return ozkResultBadBorder;
    if constexpr (CH == 3) {
        if (c == ozkEdgeConstant && value == nullptr) return ozkResultNullPointer;
    }
    // Equal steps are safe in place: a block's destination rows were all filtered as source rows
    // before the column pass writes them, and later blocks read only rows further down.
    if (addressOf(src) == addressOf(dst) && srcStep != dstStep) return ozkResultInPlaceNotSupported;

    const int32_t w = roi.width, h = roi.height, r = k / 2;
    const int32_t m = h < k ? h : k;
    const bool memAbove = c == ozkEdgeFromMemory || (border & ozkEdgeMemAbove) != 0;
    const bool memBelow = c == ozkEdgeFromMemory || (border & ozkEdgeMemBelow) != 0;
    const int32_t div = G::type == ozkElem32f ? 1 : (1 << hdr.shift);
    const Tap* taps = static_cast<const Tap*>(gaussianTaps(spec, hdr.tapOffset));
    const int32_t n = w * CH;  // elements of one row
    const int64_t f1 = roundUpTo(int64_t(CH) * (w + k), 8), f2 = roundUpTo(int64_t(CH) * (w + k - 1), 8);
    const bool is32f = G::type == ozkElem32f;
    const GaussianShape& shape = shapeOf<G>(CH);

    // 8u images taller than the kernel run on float rows where that is exact (every 8u record).
    if constexpr (std::is_same_v<G, Gauss8u>) {
        if (h > k && gaussianFloatRowsExact8u(taps, k, hdr.shift)) {
            const uint8_t* values;
            if constexpr (CH == 1)
                values = &value;
            else
                values = value;
            const int64_t bytes = gaussianBufferBytes(shape, roi, k);
            const bool done = CH == 1 ? gaussianFloatRows8u_C1(src, srcStep, dst, dstStep, roi, k, border, values,
                                                               taps, hdr.shift, buffer, bytes)
                                      : gaussianFloatRows8u_C3(src, srcStep, dst, dstStep, roi, k, border, values,
                                                               taps, hdr.shift, buffer, bytes);
            if (done) return ozkResultNoError;
        }
    }

    // Carve the buffer.
    const int64_t edgeSlot = is32f ? f1 : f2;                       // elements in a top or bottom slot
    const int64_t spacing = is32f ? (CH == 1 ? f1 : f2) : f2;       // elements between slot starts
    // 32f slots start on 32-byte boundaries (every slot size is a multiple of 32 bytes), so the
    // column kernels take their whole-vector path whatever the buffer's own alignment.
    uint8_t* p = alignUp(buffer, is32f ? 32 : 16);
    I* top = reinterpret_cast<I*>(p);
    p = alignUp(p + int64_t(sizeof(I)) * r * edgeSlot, 16);
    I* bottom = reinterpret_cast<I*>(p);
    p = alignUp(p + int64_t(sizeof(I)) * r * edgeSlot, 16);
    I* ring = reinterpret_cast<I*>(p);
    p = alignUp(p + int64_t(sizeof(I)) * (m + k) * f1, 16);
    if (is32f) p += 64;
    uint8_t* rowWork = p;
    p = alignUp(p + shape.rowBytes(CH, k), 16);
    uint8_t* colWork = p;
    int32_t colBytes = 0;
    shape.colQuery(OzkRoiSize{w, m}, k, &colBytes);
    p = alignUp(p + colBytes, is32f ? 32 : 16);
    I** rows = reinterpret_cast<I**>(p);

    auto topSlot = [&](int32_t i) { return top + edgeSlot * i; };
    auto bottomSlot = [&](int32_t i) { return bottom + edgeSlot * i; };
    auto ringSlot = [&](int32_t i) { return ring + spacing * i; };
    // Images taller than the kernel run in strips as tall as the rows the buffer holds allow: the
    // ring's (m + k) f1 elements at a spacing of f2, plus the top and bottom slots when they are not
    // read from memory. Entry 0 .. r-1 stay the top slots (they hold the constant border); the
    // pointer array has h + k entries, so a strip never needs more than h rows.
    int32_t stripRows = k;
    if (!is32f && h > k) {
        const int32_t ringRows = int32_t((m + k) * f1 / f2);
        const int32_t held = ringRows + (memAbove ? 0 : r) + (memBelow ? 0 : r);
        stripRows = held - 2 * r < h ? held - 2 * r : h;
        if (k == 3) stripRows -= stripRows % k;  // column calls start where strips of k start
        const int32_t entries = stripRows + 2 * r;
        int32_t e = 0;
        for (int32_t i = 0; i < r; ++i) rows[e++] = memAbove ? ringSlot(i) : topSlot(i);
        for (int32_t i = memAbove ? r : 0; i < ringRows && e < entries; ++i) rows[e++] = ringSlot(i);
        for (int32_t i = 0; e < entries; ++i) rows[e++] = bottomSlot(i);
    } else {
        for (int32_t i = r; i < r + m; ++i) rows[i] = ringSlot(i);
        for (int32_t i = 0; i < r; ++i) {
            rows[i] = memAbove ? ringSlot(r - 1 - i) : topSlot(i);
            rows[r + m + i] = memBelow ? ringSlot(r + m + i) : bottomSlot(i);
        }
    }
    if (c == ozkEdgeConstant) {
        // One channel fills whole border areas, three channels the first w + k - 1 pixels of each
        // slot.
        for (auto [area, fromMemory] : {std::pair{top, memAbove}, std::pair{bottom, memBelow}}) {
            if (fromMemory) continue;
            if (CH == 1)
                fillValueRow(area, w, int32_t(r * edgeSlot), value);
            else
                for (int32_t i = 0; i < r; ++i) fillValueRow(area + edgeSlot * i, w + k - 1, n, value);
        }
    }

    GaussPass<G, V> pass{src, srcStep, dst, dstStep, rows, w, n, k, border, div, taps, value, rowWork, colWork};
    // Kernels of 7 taps and more read each intermediate row from several groups of output rows:
    // they run a strip in blocks of destination rows whose intermediate rows (with the 2r rows a
    // block shares with the next) take about kBlockBytes, in multiples of six rows (the column
    // kernels' largest group). Shorter kernels measured no faster in blocks and take whole strips.
    int32_t blockRows = stripRows;
    if (!is32f && k >= 7) {
        constexpr int64_t kBlockBytes = 128 * 1024;
        const int64_t fit = kBlockBytes / (int64_t(sizeof(I)) * n) - 2 * r;
        blockRows = fit < 6 ? 6 : int32_t(fit < stripRows ? fit - fit % 6 : stripRows);
    }
    runGaussianStrips(pass, rows, h, k, stripRows, c == ozkEdgeConstant ? OutsideRows::Constant : OutsideRows::Replicate,
                      memAbove, memBelow, blockRows);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiFilterGaussianBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, uint8_t borderValue,
                                                     const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss8u, 1>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, const uint8_t* borderValue,
                                                     const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss8u, 3>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, int16_t borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss16s, 1>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, const int16_t* borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss16s, 3>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, uint16_t borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss16u, 1>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, const uint16_t* borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss16u, 3>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, float borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss32f, 1>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterGaussianBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, const float* borderValue,
                                                      const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    return ozk::gaussianBorder<ozk::Gauss32f, 3>(pSrc, srcStep, pDst, dstStep, roiSize, borderValue, pSpec, pBuffer);
}
