// Opening, closing, top-hat, black-hat and gradient of 8u, 16s, 16u and 32f images: one template
// over the element type and layout, the flat passes and the subtraction of the type.
#include <type_traits>

#include "frame/simd.h"
#include "frame/subtract.h"
#include "frame/threshold.h"
#include "minmax/kernels.h"
#include "minmax/running.h"
#include "morphology_advanced/morph_adv_ops.h"

namespace ozk {
namespace {

// pDst = pSrc2 - pSrc1 over width pixels, one signature for every type.
template <class T>
using SubFn = OzkResult (*)(const T*, int32_t, const T*, int32_t, T*, int32_t, int32_t, int32_t);

// Passes a scale factor of 0 so that the function fits SubFn, which has no slot for one. The 32f
// subtractions take no scale factor and go into AdvMember without such a wrapper. The operand
// order is kept: d = b - a.
OzkResult sub8uC1(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}
// w stays a count of pixels here; subPlane_8u_C3Sfs itself covers width x channels elements a row,
// so a caller must not multiply by 3 first.
OzkResult sub8uC3(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C3Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub8uC4(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C4Sfs(a, as, b, bs, d, ds, w, h, 0);
}
// The 16-bit wrappers exist for one channel, as Adv16s and Adv16u are the 16-bit members of the
// family and both have one channel.
OzkResult sub16s(const int16_t* a, int32_t as, const int16_t* b, int32_t bs, int16_t* d, int32_t ds, int32_t w,
                 int32_t h) {
    return subPlane_16s_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub16u(const uint16_t* a, int32_t as, const uint16_t* b, int32_t bs, uint16_t* d, int32_t ds, int32_t w,
                 int32_t h) {
    return subPlane_16u_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}

// One image type: element, channels, state kind, its flat passes, its subtraction and the running
// maximum and minimum row tables of the rectangle pipelines.
template <class T, int Ch, int32_t DataType, auto Dilate, auto Erode, SubFn<T> Sub,
          const minMaxRowKernelTable<T>& MaxRows, const minMaxRowKernelTable<T>& MinRows>
struct AdvMember {
    using Elem = T;
    // Pixels to elements: the pipelines and the threshold count elements, so they work on width x
    // kChannels of them, while the flat passes and the subtraction are given pixels.
    static constexpr int32_t kChannels = Ch;
    // Bytes from one pixel to the next, for example 3 x 4 = 12 for 32f with three channels. Every
    // byte offset and temporary row size below is built from it.
    static constexpr int32_t kPixelBytes = Ch * int32_t(sizeof(T));
    // Handed to checkStateAndBorder together with kChannels, so that a call is checked against the
    // element type and layout of the member it came through.
    static constexpr int32_t kDataType = DataType;
    // Decides at compile time whether difference() thresholds its result, whether cleanRow scans a
    // row, and whether the hat pipeline is built in.
    static constexpr bool kFloat = DataType == ozkElem32f;
    static const MinMaxRowKernel<T>* rowTable(bool isMax) { return isMax ? MaxRows : MinRows; }
    // Where the rectangle pipelines run (elsewhere they measured slower than the flat passes).
    static constexpr bool kGradientRows = kFloat || (sizeof(T) == 1 && Ch > 1);
    // Stricter than kGradientRows: 8u with three or four channels has a gradient pipeline but no
    // hat pipeline. 16s and 16u have neither, which is why differenceLanes needs no 16-bit branch.
    // Plain opening and closing do not use the flag, since openClose tests for a hat first.
    static constexpr bool kHatRows = kFloat;

    // dilate and erode share one signature, so openClose can pick its first and second pass with a
    // conditional expression. st is one of the two flat states inside the advanced state;
    // flatState turns it into what the exported function takes.
    static OzkResult dilate(const T* s, int32_t ss, T* d, int32_t ds, OzkRoiSize roi, int32_t code, T value,
                            const MorphologyState* st, uint8_t* buf) {
        return Dilate(s, ss, d, ds, roi, code, value, adv::flatState(st), buf);
    }
    static OzkResult erode(const T* s, int32_t ss, T* d, int32_t ds, OzkRoiSize roi, int32_t code, T value,
                           const MorphologyState* st, uint8_t* buf) {
        return Erode(s, ss, d, ds, roi, code, value, adv::flatState(st), buf);
    }
    // pDst = pSrc2 - pSrc1; 32f results below 0 become 0.
    static OzkResult difference(const T* a, int32_t as, const T* b, int32_t bs, T* d, int32_t ds, OzkRoiSize roi) {
        // A failed subtraction returns before the threshold, so the level is applied only to a
        // plane the subtraction has reported as written.
        if (OzkResult r = Sub(a, as, b, bs, d, ds, roi.width, roi.height); r != ozkResultNoError) return r;
        // The threshold runs in place over the plane just written. It is a one-channel function,
        // so the width is given in elements: a ROI 10 pixels wide with three channels is 30
        // elements a row. Integer types skip the step.
        if constexpr (kFloat) {
            return thresholdBelowToLevel_32f_C1(reinterpret_cast<const float*>(d), ds, reinterpret_cast<float*>(d),
                                                ds, OzkRoiSize{roi.width * Ch, roi.height}, 0.0f);
        }
        return ozkResultNoError;
    }
};

using Adv8uC1 = AdvMember<uint8_t, 1, ozkElem8u, ozkiDilateBorder_8u_C1R, ozkiErodeBorder_8u_C1R, sub8uC1,
                          rowMaxKernelTable_8u_C1, rowMinKernelTable_8u_C1>;
using Adv8uC3 = AdvMember<uint8_t, 3, ozkElem8u, ozkiDilateBorder_8u_C3R, ozkiErodeBorder_8u_C3R, sub8uC3,
                          rowMaxKernelTable_8u_C3, rowMinKernelTable_8u_C3>;
using Adv8uC4 = AdvMember<uint8_t, 4, ozkElem8u, ozkiDilateBorder_8u_C4R, ozkiErodeBorder_8u_C4R, sub8uC4,
                          rowMaxKernelTable_8u_C4, rowMinKernelTable_8u_C4>;
using Adv16s = AdvMember<int16_t, 1, ozkElem16s, ozkiDilateBorder_16s_C1R, ozkiErodeBorder_16s_C1R, sub16s,
                         dilateRowRunsTable_16s_C1, erodeRowRunsTable_16s_C1>;
using Adv16u = AdvMember<uint16_t, 1, ozkElem16u, ozkiDilateBorder_16u_C1R, ozkiErodeBorder_16u_C1R, sub16u,
                         dilateRowRunsTable_16u_C1, erodeRowRunsTable_16u_C1>;
using Adv32fC1 = AdvMember<float, 1, ozkElem32f, ozkiDilateBorder_32f_C1R, ozkiErodeBorder_32f_C1R, subPlane_32f_C1,
                           rowMaxKernelTable_32f_C1, rowMinKernelTable_32f_C1>;
using Adv32fC3 = AdvMember<float, 3, ozkElem32f, ozkiDilateBorder_32f_C3R, ozkiErodeBorder_32f_C3R, subPlane_32f_C3,
                           rowMaxKernelTable_32f_C3, rowMinKernelTable_32f_C3>;
using Adv32fC4 = AdvMember<float, 4, ozkElem32f, ozkiDilateBorder_32f_C4R, ozkiErodeBorder_32f_C4R, subPlane_32f_C4,
                           rowMaxKernelTable_32f_C4, rowMinKernelTable_32f_C4>;

// ---- Rectangle pipelines ---------------------------------------------------------------------------
//
// With a rectangular mask whose anchor lies on it and a replicated border, a flat pass is the
// running extreme of every source row over the rectangle's width, then the extreme of those rows
// over its height, both cut to the image. The pipelines below run the passes of a composition row
// by row through a few work rows (the temporary image's memory), so the intermediate rows stay in
// the cache and the destination is written once; the difference of top-hat, black-hat and the
// gradient is taken row by row with the same subtraction. Integer extremes do not depend on the
// order of the operations; a float row with NaN or -0 would (and the flat passes hold infinite
// extremes to the finite range), so the first such source row, or one with an infinity, stops
// the pipeline and the composition runs its flat passes instead.

struct Rect {
    // Width and height of the mask and the anchor within it. Once rectangleOf has filled it, 0 <=
    // ax < w, 0 <= ay < h and 1 <= h <= kPipelineMaxHeight hold; the pipelines rely on this and do
    // not test it again.
    int32_t w, h, ax, ay;
};

// Length of the row pointer arrays the pipelines keep on the stack. rectangleOf turns away taller
// rectangles, so raising or dropping its test without this constant would let the window loops run
// past those arrays.
constexpr int32_t kPipelineMaxHeight = 64;

// The rectangle of a flat state that serves roiWidth, when its anchor lies on it.
inline bool rectangleOf(const MorphologyState* p, int32_t roiWidth, Rect& r) {
    // Works on a copy of the header, because in a block of caller memory the second flat state
    // begins at whatever address follows the first.
    const MorphologyState h = loadMorphologyState(p);
    // False here is no error: the caller then runs the flat passes, which make their own decision
    // about the state. The width test comes first because a state is built for a largest ROI
    // width.
    if (h.shapeClass != maskShapeRectangle || roiWidth > h.maxRoiWidth || h.shape == nullptr) return false;
    const MaskShapeRecord s = loadShapeRecord(h.shape, false);
    // An anchor off the rectangle would let a window miss the pixel's own row or column, and the
    // row counts of the pipelines assume ay < h: the last row of a window is y - ay + h - 1, which
    // is then never above y.
    if (s.width < 1 || s.height < 1 || s.height > kPipelineMaxHeight || s.anchorX < 0 || s.anchorX >= s.width ||
        s.anchorY < 0 || s.anchorY >= s.height)
        return false;
    // r is written on success alone, so after a false return its contents must not be read.
    r = {s.width, s.height, s.anchorX, s.anchorY};
    return true;
}

// True when no byte of the destination's rows lies in the source's rows.
template <class T>
bool imagesApart(const T* pSrc, int32_t srcStep, const T* pDst, int32_t dstStep, int64_t rowBytes, int32_t height) {
    // The pipelines write destination rows while later source rows are still unread, and a
    // pipeline that gives up halfway leaves the flat passes to start again from the source. Both
    // need a source that no destination row has touched.
    const auto s0 = reinterpret_cast<uintptr_t>(pSrc), d0 = reinterpret_cast<uintptr_t>(pDst);
    // One past the last byte of the last row. With height 3, step 100 and rows of 40 bytes that is
    // 2 x 100 + 40 = 240 bytes from the start. The padding between rows counts as occupied, so two
    // images interleaved row by row are reported as not apart and take the flat passes.
    const uintptr_t s1 = s0 + uintptr_t(int64_t(height - 1) * srcStep + rowBytes);
    const uintptr_t d1 = d0 + uintptr_t(int64_t(height - 1) * dstStep + rowBytes);
    // Images that merely touch are apart, since both ends are exclusive.
    return s1 <= d0 || d1 <= s0;
}

// Lets one template body fold vectors with the same tag types (OpMax, OpMin) whose apply() folds
// single elements. Any tag other than OpMax gives the minimum.
template <class Op, class T>
OZK_INLINE typename simd::Lanes<T>::Vec lanesOp(typename simd::Lanes<T>::Vec a, typename simd::Lanes<T>::Vec b) {
    if constexpr (std::is_same_v<Op, OpMax>) return simd::Lanes<T>::max(a, b);
    else return simd::Lanes<T>::min(a, b);
}

// The difference of the compositions, b - a, as the subtraction of the type gives it: 8u saturated
// at 0; 32f the float difference, then the threshold's rule (v > 0 ? v : +0, the vector maximum's
// operand order), so a NaN or -0 difference gives +0.
template <class T>
OZK_INLINE typename simd::Lanes<T>::Vec differenceLanes(typename simd::Lanes<T>::Vec b, typename simd::Lanes<T>::Vec a) {
    // Fails the build if a 16-bit member is ever given a pipeline through kGradientRows or
    // kHatRows: a subtraction for its lanes has to be added here, and in differenceOf, first.
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, uint8_t>);
    // The vector maximum returns its second operand when the operands are unordered or both zero,
    // so the zero vector must stay second. Swapped, a NaN difference would reach the destination.
    if constexpr (std::is_same_v<T, float>) return _mm256_max_ps(_mm256_sub_ps(b, a), _mm256_setzero_ps());
    else return _mm_subs_epu8(b, a);
}
// Single-element twin of differenceLanes. Both must give the same value for the same input,
// because the row length alone decides which of them computes an element.
template <class T>
OZK_INLINE T differenceOf(T b, T a) {
    // The 8u branch compares first because the subtraction is done in int and then narrowed: 50 -
    // 200 is -150, which would wrap to 106 instead of stopping at 0.
    if constexpr (std::is_same_v<T, float>) return maxFirstIfGreater(b - a, 0.0f);
    else return b > a ? T(b - a) : T(0);
}

// block(i) for i = 0, 2V, 4V, ... and one last block moved back to end at E (the same values
// again); pixel(i) for every element of rows shorter than two vectors.
template <int32_t V, class Block, class Pixel>
OZK_INLINE void blocksOfTwoVectors(int32_t E, Block&& block, Pixel&& pixel) {
    // With V = 8 and E = 37, blocks run at 0 and 16; at i = 32 another would end at 48, so the
    // last one starts at 37 - 16 = 21 and redoes elements 21 to 31. With E = 32 the loop ends
    // exactly and no extra block runs.
    int32_t i = 0;
    for (; i + 2 * V <= E; i += 2 * V) block(i);
    // The overlapping block is right only if computing an element twice gives the same value, so a
    // block must not read anything that an earlier block wrote. The output row therefore has to be
    // distinct from every input row. The test E >= 2 * V keeps the start of the moved block from
    // falling below 0.
    if (i < E && E >= 2 * V)
        block(E - 2 * V);
    else
        for (; i < E; ++i) pixel(i);
}

// What the last column pass writes: its extreme, or the difference of a composition.
enum class Out { extreme, gradient, top, black };

// x[i] = Op over the n rows a[k][i] (gradient: also y[i] = the other operation over the rows
// b[k][i]); d[i] = x, x - y (gradient), s - x (top-hat) or x - s (black-hat). N: n fixed at
// compile time (0: any).
template <class Op, Out O, int N, class T>
void columnPassOf(const T* const* a, const T* const* b, int32_t n, const T* s, T* d, int32_t E) {
    // Overwriting n with the constant gives the loops below a trip count known at compile time, so
    // they can be unrolled fully. The caller must pass the same n, as columnPass does.
    if constexpr (N > 0) n = N;
    using L = simd::Lanes<T>;
    using Vec = typename L::Vec;
    using Other = std::conditional_t<std::is_same_v<Op, OpMax>, OpMin, OpMax>;
    constexpr int32_t V = L::kCount;
    // Final step for one vector. y matters to the gradient alone, and s is read for the two hats
    // alone, so the other modes may be given a null s.
    const auto result = [&](Vec x, Vec y, int32_t i) {
        if constexpr (O == Out::gradient) return differenceLanes<T>(x, y);
        else if constexpr (O == Out::top) return differenceLanes<T>(L::load(s + i), x);
        else if constexpr (O == Out::black) return differenceLanes<T>(x, L::load(s + i));
        else return x;
    };
    // Folds all n rows for two vectors of columns before anything is stored, so each destination
    // element is written once and the running extremes stay in registers.
    const auto block = [&](int32_t i0) {
        Vec x0 = L::load(a[0] + i0), x1 = L::load(a[0] + i0 + V);
        // Outside the gradient y0 and y1 are never folded or used; they get a value so that result
        // can take the same arguments in every mode.
        Vec y0 = x0, y1 = x1;
        if constexpr (O == Out::gradient) y0 = L::load(b[0] + i0), y1 = L::load(b[0] + i0 + V);
#pragma GCC unroll 8
        // Row 0 has already seeded the extremes, so folding starts at 1 and n must be at least 1.
        // With n = 1 the loop is empty and the row passes through unchanged.
        for (int32_t k = 1; k < n; ++k) {
            x0 = lanesOp<Op, T>(x0, L::load(a[k] + i0));
            x1 = lanesOp<Op, T>(x1, L::load(a[k] + i0 + V));
            if constexpr (O == Out::gradient) {
                y0 = lanesOp<Other, T>(y0, L::load(b[k] + i0));
                y1 = lanesOp<Other, T>(y1, L::load(b[k] + i0 + V));
            }
        }
        L::store(d + i0, result(x0, y0, i0));
        L::store(d + i0 + V, result(x1, y1, i0 + V));
    };
    // Rows shorter than two vectors come here element by element and must end with the same values
    // as the vector path.
    blocksOfTwoVectors<V>(E, block, [&](int32_t i) {
        T x = a[0][i], y = O == Out::gradient ? b[0][i] : T(0);
        // The same fold as in the block, one element at a time. The rows of a and b are indexed
        // directly because they lie in work rows that carveRows has aligned.
        for (int32_t k = 1; k < n; ++k) {
            x = Op::apply(x, a[k][i]);
            if constexpr (O == Out::gradient) y = Other::apply(y, b[k][i]);
        }
        if constexpr (O == Out::gradient) x = differenceOf(x, y);
        // The source and the destination are caller images at any address, hence loadElement and
        // storeElement for them where the work rows are plainly indexed.
        if constexpr (O == Out::top) x = differenceOf(loadElement(s + i), x);
        if constexpr (O == Out::black) x = differenceOf(x, loadElement(s + i));
        storeElement(d + i, x);
    });
}

// Chooses the instantiation by mask height: 3 and 5 get a fixed row count, every other height the
// general loop. All three compute the same result, so a height can be added or removed here
// without changing any output.
template <class Op, Out O, class T>
void columnPass(const T* const* a, const T* const* b, int32_t n, const T* s, T* d, int32_t E) {
    if (n == 3) return columnPassOf<Op, O, 3>(a, b, n, s, d, E);
    if (n == 5) return columnPassOf<Op, O, 5>(a, b, n, s, d, E);
    columnPassOf<Op, O, 0>(a, b, n, s, d, E);
}

// Two rows of columnPassOf (extremes and hats) whose windows are a[0 .. n - 1] and a[1 .. n - 1]
// then `last` (n >= 2): the n - 1 rows they share are folded once. The rows' extremes do not
// depend on the order (integers, or floats without NaN and -0).
template <class Op, Out O, int N, class T>
void columnPairOf(const T* const* a, const T* last, int32_t n, const T* s0, const T* s1, T* d0, T* d1, int32_t E) {
    // The gradient would need a second set of rows folded with the opposite operation, which this
    // function has no parameters for.
    static_assert(O != Out::gradient);
    if constexpr (N > 0) n = N;
    using L = simd::Lanes<T>;
    using Vec = typename L::Vec;
    constexpr int32_t V = L::kCount;
    const auto result = [&](Vec x, const T* s, int32_t i) {
        if constexpr (O == Out::top) return differenceLanes<T>(L::load(s + i), x);
        else if constexpr (O == Out::black) return differenceLanes<T>(x, L::load(s + i));
        else return x;
    };
    const auto block = [&](int32_t i0) {
        // m holds the extreme of the shared rows a[1 .. n - 1]. For n = 2 the loop is empty and m
        // is a[1] itself; for n = 1 there would be no a[1] to load, so columnPasses keeps that
        // height away.
        Vec m0 = L::load(a[1] + i0), m1 = L::load(a[1] + i0 + V);
#pragma GCC unroll 8
        for (int32_t k = 2; k < n; ++k) {
            m0 = lanesOp<Op, T>(m0, L::load(a[k] + i0));
            m1 = lanesOp<Op, T>(m1, L::load(a[k] + i0 + V));
        }
        // Each output needs one more operation on m: a[0] completes the first window and `last`
        // the second. For n = 5 that is 3 + 2 = 5 operations per vector of columns, against 4 + 4
        // = 8 for two separate passes.
        L::store(d0 + i0, result(lanesOp<Op, T>(L::load(a[0] + i0), m0), s0, i0));
        L::store(d0 + i0 + V, result(lanesOp<Op, T>(L::load(a[0] + i0 + V), m1), s0, i0 + V));
        // The second output is built from m, not from the first output: a[0] has left the window
        // by then, and its value would leak into the second row.
        L::store(d1 + i0, result(lanesOp<Op, T>(m0, L::load(last + i0)), s1, i0));
        L::store(d1 + i0 + V, result(lanesOp<Op, T>(m1, L::load(last + i0 + V)), s1, i0 + V));
    };
    // Single-element form of the block for short rows, with the shared extreme m formed once in
    // the same way.
    blocksOfTwoVectors<V>(E, block, [&](int32_t i) {
        T m = a[1][i];
        for (int32_t k = 2; k < n; ++k) m = Op::apply(m, a[k][i]);
        T x = Op::apply(a[0][i], m), y = Op::apply(m, last[i]);
        // Each row subtracts its own source row: s0 belongs to d0 and s1 to d1. Both pointers are
        // unused, and may be null, when plain extremes are asked for.
        if constexpr (O == Out::top) x = differenceOf(loadElement(s0 + i), x), y = differenceOf(loadElement(s1 + i), y);
        if constexpr (O == Out::black) x = differenceOf(x, loadElement(s0 + i)), y = differenceOf(y, loadElement(s1 + i));
        storeElement(d0 + i, x);
        storeElement(d1 + i, y);
    });
}

// Two rows of columnPass when the second window is the first moved down by one row; otherwise
// each row on its own.
template <class Op, Out O, class T>
void columnPasses(const T* const* a, const T* const* b, int32_t n, const T* s0, const T* s1, T* d0, T* d1,
                  int32_t E) {
    // Here b is the window of the second row, unlike the b of columnPass, which is the gradient's
    // second set of rows. A height of 1 has no row in common between the two windows and goes
    // through columnPass twice.
    bool shared = n >= 2;
    // Compares pointers, not contents: one image row sits in one slot, so equal rows give equal
    // pointers. At the top edge with height 3 and anchor 1 the windows are rows 0, 0, 1 and 0, 1,
    // 2; b[0] = a[1] and b[1] = a[2], so the replicated rows do not prevent sharing.
    for (int32_t k = 0; shared && k + 1 < n; ++k) shared = b[k] == a[k + 1];
    if (!shared) {
        columnPass<Op, O, T>(a, nullptr, n, s0, d0, E);
        columnPass<Op, O, T>(b, nullptr, n, s1, d1, E);
    } else if (n == 3) {
        // b[n - 1] is the one row of the second window that the first does not hold.
        columnPairOf<Op, O, 3>(a, b[n - 1], n, s0, s1, d0, d1, E);
    } else if (n == 5) {
        columnPairOf<Op, O, 5>(a, b[n - 1], n, s0, s1, d0, d1, E);
    } else {
        columnPairOf<Op, O, 0>(a, b[n - 1], n, s0, s1, d0, d1, E);
    }
}

// Work rows: `count` rows of `pitch` bytes from `base` (32-byte aligned).
template <class T>
struct WorkRows {
    // Aligned start within the temporary image's memory. The rows are borrowed, never freed here,
    // and their contents mean nothing once the pipeline returns.
    uint8_t* base;
    std::ptrdiff_t pitch;
    // The offset is computed in ptrdiff_t, as pitch has that type, so a large row index does not
    // overflow 32 bits.
    T* row(int32_t i) const { return reinterpret_cast<T*>(base + i * pitch); }
};

// Cuts the work rows out of memory that was sized for a temporary image, not for them. That is why
// the fit has to be tested, and why a misfit is answered with false and the flat passes rather
// than an error.
template <class T>
bool carveRows(uint8_t* mem, int64_t bytes, int32_t count, int64_t rowBytes, WorkRows<T>& out) {
    uint8_t* base = alignUpAs<uint8_t>(mem, 32);
    const int64_t pitch = roundUpTo(rowBytes, 32);
    // The bytes skipped to reach alignment count against the capacity too. Rows of 100 bytes get a
    // pitch of 128, so 8 of them need 1024 bytes plus up to 31 skipped ones. `out` is left alone
    // when they do not fit.
    if ((base - mem) + pitch * count > bytes) return false;
    out = {base, std::ptrdiff_t(pitch)};
    return true;
}

// E counts elements, not pixels, so every channel is scanned. The check runs on each source row
// just before it is filtered, so a rejected row may turn up after earlier destination rows have
// been written.
template <class M>
bool cleanRow(const typename M::Elem* row, int32_t E) {
    // Infinities too: the flat passes hold results to the finite range, the pipelines would not.
    if constexpr (M::kFloat) return rowHasNoNaNNegativeZeroOrInfinity(row, E);
    else return true;
}

// The vertical half of the replicated border: with H = 4, row -2 gives 0 and row 5 gives 3. The
// horizontal half is left to the row kernels, which receive the width and the anchor.
OZK_INLINE int32_t clampRow(int32_t y, int32_t H) { return y < 0 ? 0 : y >= H ? H - 1 : y; }

// The row kernel of the rectangle's width, chosen as the rectangular filters choose it.
template <class M, class T = typename M::Elem>
MinMaxRowKernel<T> rowKernelOf(bool isMax, int32_t w, int32_t W) {
    // Entries 1 to 15 serve the width equal to their index, provided the row is at least twice as
    // wide. Width 5 on a row of 100 pixels uses entry 5; width 5 on a row of 9, or width 20 on any
    // row, uses entry 0, which must therefore cope with every width.
    return M::rowTable(isMax)[w < 16 && W >= 2 * w ? w : 0];
}

// Gradient: the column maximum and minimum of one set of filtered source rows and their
// difference, row by row. False (nothing final written) on a float row with
// NaN or -0, or when the work rows do not fit.
template <class M, class T = typename M::Elem>
bool gradientRect(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, const Rect& r,
                  uint8_t* mem, int64_t memBytes) {
    const int32_t W = roi.width, H = roi.height, E = W * M::kChannels, h = r.h;
    WorkRows<T> rows;
    // Slots 0 to h - 1 hold the row maxima and slots h to 2h - 1 the row minima of the same source
    // rows. A failure here comes before any destination write.
    if (!carveRows(mem, memBytes, 2 * h, int64_t(E) * int64_t(sizeof(T)), rows)) return false;
    const MinMaxRowKernel<T> kMax = rowKernelOf<M>(true, r.w, W), kMin = rowKernelOf<M>(false, r.w, W);
    const T* maxRows[kPipelineMaxHeight];
    const T* minRows[kPipelineMaxHeight];
    int32_t filtered = 0;  // source rows 0 .. filtered - 1 are in the work rows (row i at slot i mod h)
    for (int32_t y = 0; y < H; ++y) {
        // Filters just the rows that the window of y adds. With h = 3 and ay = 1, y = 0 filters
        // rows 0 and 1, y = 1 adds row 2, and the clamp stops the count at row H - 1. `filtered`
        // never goes back, so each source row is filtered once.
        for (const int32_t last = clampRow(y - r.ay + h - 1, H); filtered <= last; ++filtered) {
            const T* s = imageRow(pSrc, srcStep, filtered);
            // Destination rows above y may already be written at this point. That does no harm, as
            // gradient() then runs the flat passes over the whole ROI and overwrites them, which
            // works because the source is still untouched.
            if (!cleanRow<M>(s, E)) return false;
            kMax(s, rows.row(filtered % h), W, r.w, r.ax);
            kMin(s, rows.row(h + filtered % h), W, r.w, r.ax);
        }
        for (int32_t k = 0; k < h; ++k) {
            // The clamp must come before the modulo, so that rows outside the image fall on the
            // slot of the edge row. With h = 3 and ay = 1, y = 3 needs rows 2, 3, 4 in slots 2, 0,
            // 1. A window spans at most h consecutive rows, so none of them has been overwritten
            // yet.
            const int32_t sy = clampRow(y - r.ay + k, H) % h;
            maxRows[k] = rows.row(sy);
            minRows[k] = rows.row(h + sy);
        }
        // The maximum rows go in as a and the minimum rows as b, folded with the opposite
        // operation. The gradient does not read the source at this stage, hence the null.
        columnPass<OpMax, Out::gradient, T>(maxRows, minRows, h, nullptr, imageRow(pDst, dstStep, y), E);
    }
    return true;
}

// Tells openClose and openCloseRect which difference to take. It is a separate type from Out
// because a hat describes the whole composition, while Out describes a single column pass.
enum class Hat { none, top, black };

// Opening (Open) or closing, then for a hat the difference with the source, row by row: the first
// pass's filtered source rows, one intermediate row at a time into the second pass's filtered
// rows, the second pass into the destination. False as for the gradient.
template <class M, bool Open, Hat D, class T = typename M::Elem>
bool openCloseRect(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, const Rect& r1,
                   const Rect& r2, uint8_t* mem, int64_t memBytes) {
    using First = std::conditional_t<Open, OpMin, OpMax>;
    using Second = std::conditional_t<Open, OpMax, OpMin>;
    // The two rectangles are kept apart (h1, h2 and their own anchors) because the second mask is
    // the point reflection of the first, so its anchor can differ.
    const int32_t W = roi.width, H = roi.height, E = W * M::kChannels, h1 = r1.h, h2 = r2.h;
    // Rows are made two at a time, so each pass keeps one row more than its window: source rows
    // i in slots i mod S1, intermediate rows i in slots S1 + i mod S2, then two column-pass rows.
    const int32_t S1 = h1 + 1, S2 = h2 + 1;
    WorkRows<T> rows;
    // For a 3 x 3 mask this asks for 4 + 4 + 2 = 10 rows. As in the gradient, too little room ends
    // the attempt before anything is written.
    if (!carveRows(mem, memBytes, S1 + S2 + 2, int64_t(E) * int64_t(sizeof(T)), rows)) return false;
    // Opening filters with the minimum first and the maximum second, closing the other way round.
    // The two flags are opposites of each other, in step with First and Second.
    const MinMaxRowKernel<T> k1 = rowKernelOf<M>(!Open, r1.w, W), k2 = rowKernelOf<M>(Open, r2.w, W);
    // Results of the first column pass, not yet filtered along the row. They live just until k2
    // has read them, so two rows are enough for the whole image.
    T* mid[2] = {rows.row(S1 + S2), rows.row(S1 + S2 + 1)};
    // Shared by both passes: the first pass has finished with its windows before the second fills
    // them again.
    const T* window[2][kPipelineMaxHeight];
    // The window of row y of a pass of height h with anchor a over slots from `base`, S of them.
    auto windowOf = [&](const T** w, int32_t y, int32_t a, int32_t h, int32_t base, int32_t S) {
        // Row numbers are clamped to the image and then mapped to a slot of the ring that starts
        // at `base`. Clamping works for intermediate rows too, since they have the same height as
        // the ROI.
        for (int32_t k = 0; k < h; ++k) w[k] = rows.row(base + clampRow(y - a + k, H) % S);
    };
    int32_t filtered = 0;  // source rows 0 .. filtered - 1 are filtered
    int32_t made = 0;      // intermediate rows 0 .. made - 1 are made
    for (int32_t y = 0; y < H;) {
        // The last row of an image with an odd height is made on its own.
        const int32_t ny = y + 1 < H ? 2 : 1;
        // Last intermediate row that the windows of this pair need. With h2 = 3, r2.ay = 1 and a
        // tall image, y = 0 needs rows up to 2, made as a pair (0, 1) and a single (2); y = 2 then
        // needs rows up to 4 and makes 3 and 4.
        for (const int32_t lastMid = clampRow(y + ny - 1 - r2.ay + h2 - 1, H); made <= lastMid;) {
            // Stops exactly at lastMid rather than rounding up to a pair. In that example y = 2
            // reads rows 1 to 4 from S2 = 4 slots; making row 5 early would put it in slot 1, over
            // row 1, which is still needed.
            const int32_t nm = made + 1 <= lastMid ? 2 : 1;
            // Brings in the source rows for the nm intermediate rows about to be made. Their
            // windows together cover h1 + 1 consecutive rows, exactly the S1 slots available.
            for (const int32_t last = clampRow(made + nm - 1 - r1.ay + h1 - 1, H); filtered <= last; ++filtered) {
                const T* s = imageRow(pSrc, srcStep, filtered);
                // Returning false abandons the work rows and any destination rows written so far;
                // openClose goes on with the flat passes, which produce the whole result anew.
                if (!cleanRow<M>(s, E)) return false;
                k1(s, rows.row(filtered % S1), W, r1.w, r1.ax);
            }
            // Must come after the filtering loop, because the windows point into slots which that
            // loop has just filled.
            for (int32_t j = 0; j < nm; ++j) windowOf(window[j], made + j, r1.ay, h1, 0, S1);
            if (nm == 2)
                columnPasses<First, Out::extreme, T>(window[0], window[1], h1, nullptr, nullptr, mid[0], mid[1], E);
            else
                columnPass<First, Out::extreme, T>(window[0], nullptr, h1, nullptr, mid[0], E);
            // `made` moves forward only here, once the row is filtered into its slot, so the
            // windows above can still count from its old value. The slot is taken from the value
            // before the increment.
            for (int32_t j = 0; j < nm; ++j, ++made) k2(mid[j], rows.row(S1 + made % S2), W, r2.w, r2.ax);
        }
        // The second windows are built when every intermediate row up to lastMid is in the ring.
        for (int32_t j = 0; j < ny; ++j) windowOf(window[j], y + j, r2.ay, h2, S1, S2);
        constexpr Out O = D == Hat::top ? Out::top : D == Hat::black ? Out::black : Out::extreme;
        // The source row level with the output row, for the hat's difference. It is read again
        // after being filtered, another reason why the destination must not overlap the source.
        const T* s0 = imageRow(pSrc, srcStep, y);
        T* d0 = imageRow(pDst, dstStep, y);
        if (ny == 2)
            columnPasses<Second, O, T>(window[0], window[1], h2, s0, imageRow(pSrc, srcStep, y + 1), d0,
                                       imageRow(pDst, dstStep, y + 1), E);
        else
            columnPass<Second, O, T>(window[0], nullptr, h2, s0, d0, E);
        // Steps by the number of rows just written, 2 or 1, so the loop ends exactly at H.
        y += ny;
    }
    return true;
}

// The checks every operation of the type makes, in order.
template <class M, class T = typename M::Elem>
OzkResult checkCall(const T* pSrc, int32_t srcStep, const T* pDst, int32_t dstStep, OzkRoiSize roi,
                    int32_t borderType, const MorphAdvState* st, const uint8_t* pBuffer) {
    // The state and the buffer are checked along with the images, before checkStateAndBorder is
    // handed the state to look into. The order also settles which result a call with several bad
    // arguments gets.
    if (OzkResult r = checkImages(roi.width, roi.height,
                                  {{pSrc, srcStep, M::kPixelBytes}, {pDst, dstStep, M::kPixelBytes}},
                                  int32_t(sizeof(T)), {st, pBuffer});
        r != ozkResultNoError)
        return r;
    return adv::checkStateAndBorder(st, roi.width, borderType, M::kDataType, M::kChannels);
}

// Opening (Open) or closing: the first pass into the temporary image over the chosen region, the
// second from it into the destination. *hatDone tells a hat whether its difference is made too
// (the rectangle pipeline).
template <class M, bool Open, Hat D = Hat::none, class T = typename M::Elem>
OzkResult openClose(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
                    T borderValue, const MorphAdvState* pState, uint8_t* pBuffer, bool* hatDone = nullptr) {
    // Nothing is written until the checks, the temporary image's capacity and the in-place rule
    // have all been passed.
    if (OzkResult r = checkCall<M>(pSrc, srcStep, pDst, dstStep, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    // Reads the header once into a local copy, so the code below works on an aligned object
    // wherever the caller's state lies.
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    // The region can be larger than the ROI for borders that read real pixels around it; g.top and
    // g.left say how far it reaches above and to the left. It also supplies the border code of the
    // second pass.
    const adv::Region g = adv::firstPassRegion(st, roi, borderType);
    // Row step of the temporary image, rounded up to a multiple of 32. A region 102 pixels wide in
    // 8u with three channels has 306 bytes a row and gets a step of 320. The arithmetic is in 64
    // bits so that a wide region cannot overflow before the capacity test.
    const int64_t t = adv::up32(int64_t(g.width) * M::kPixelBytes);
    if (adv::exceedsTemp(st, t, g.height)) return ozkResultBadSize;
    // A hat subtracts from the source after the opening or closing has written the destination:
    // in place it is refused where the gradient's dilation refuses it.
    if constexpr (D != Hat::none)
        if (static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return ozkResultInPlaceNotSupported;

    // The conditions run from left to right, so openCloseRect starts only with both rectangles
    // filled in and the images known to be apart. If any of them fails, control simply falls
    // through to the flat passes.
    if constexpr (D != Hat::none && M::kHatRows) {
        Rect r1, r2;
        if (borderType == ozkEdgeReplicate && rectangleOf(st->firstSpec, roi.width, r1) &&
            rectangleOf(st->secondSpec, roi.width, r2) &&
            imagesApart(pSrc, srcStep, pDst, dstStep, int64_t(roi.width) * M::kPixelBytes, roi.height) &&
            openCloseRect<M, Open, D>(pSrc, srcStep, pDst, dstStep, roi, r1, r2, adv::openCloseTemp(st, pBuffer),
                                      st->tempBytes)) {
            // Without this flag hat() could not tell a finished difference from a bare opening or
            // closing, and would subtract a second time.
            if (hatDone) *hatDone = true;
            return ozkResultNoError;
        }
    }

    T* temp = reinterpret_cast<T*>(adv::openCloseTemp(st, pBuffer));
    // The two work areas are flatBufferSize bytes apart. In an allocated state that size is 0 and
    // both start at pBuffer, which is fine because the second pass begins after the first has
    // ended.
    uint8_t* work1 = pBuffer;
    uint8_t* work2 = pBuffer + std::ptrdiff_t(st->flatBufferSize);
    // Moves the source pointer back to the top left corner of the region. With top = 1, left = 1,
    // a step of 640 and 3 bytes a pixel that is 643 bytes. The pixels there must belong to the
    // caller's image, which is what the border code promises.
    const T* from = byteOffset(pSrc, -(std::ptrdiff_t(g.top) * srcStep + std::ptrdiff_t(g.left) * M::kPixelBytes));
    const OzkRoiSize region{g.width, g.height};
    // M::erode and M::dilate have the same type, so each pass is chosen once and called through a
    // pointer.
    const auto first = Open ? M::erode : M::dilate;
    const auto second = Open ? M::dilate : M::erode;
    // Writes to the temporary image alone, so the destination is still unchanged if this pass
    // fails.
    if (OzkResult r = first(from, srcStep, temp, int32_t(t), region, adv::flatCode(borderType), borderValue,
                            st->firstSpec, work1);
        r != ozkResultNoError)
        return r;
    // Undoes the shift made for `from`, now in steps of t: top rows down and left pixels in, so
    // that mid is the pixel that matches pSrc. With top = 1, left = 1, t = 320 and 3 bytes a pixel
    // that is 323 bytes.
    const T* mid = byteOffset(static_cast<const T*>(temp),
                              std::ptrdiff_t(g.top) * t + std::ptrdiff_t(g.left) * M::kPixelBytes);
    // Uses the reflected mask and the region's own border code, since the pixels around mid may be
    // real results of the first pass rather than a border still to be made up.
    return second(mid, int32_t(t), pDst, dstStep, roi, g.secondCode, borderValue, st->secondSpec, work2);
}

// Top-hat (source - opening) or black-hat (closing - source).
template <class M, bool Top, class T = typename M::Elem>
OzkResult hat(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
              T borderValue, const MorphAdvState* st, uint8_t* pBuffer) {
    bool done = false;
    // Top is passed on as Open, because a top-hat is built on the opening and a black-hat on the
    // closing. On the pipeline's success r is ozkResultNoError, so the one return serves both an
    // error and a finished hat.
    if (OzkResult r = openClose<M, Top, Top ? Hat::top : Hat::black>(pSrc, srcStep, pDst, dstStep, roi, borderType,
                                                                     borderValue, st, pBuffer, &done);
        r != ozkResultNoError || done)
        return r;
    // difference() takes the value to subtract first. Here the destination holds the opening,
    // which is subtracted from the source and then replaced by the result.
    if (Top) return M::difference(pDst, dstStep, pSrc, srcStep, pDst, dstStep, roi);
    // The operands are swapped for the black-hat: the source is subtracted from the closing held
    // in the destination.
    return M::difference(pSrc, srcStep, pDst, dstStep, pDst, dstStep, roi);
}

// Gradient: dilation into the destination, erosion into the state's temporary image, then the
// difference.
template <class M, class T = typename M::Elem>
OzkResult gradient(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
                   T borderValue, MorphAdvState* pState, uint8_t* pBuffer) {
    // Runs the same checks as openClose, though the gradient uses just the first flat state: it
    // applies one mask twice to the source and never composes two passes.
    if (OzkResult r = checkCall<M>(pSrc, srcStep, pDst, dstStep, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    // Based on the ROI width, with no widening as in openClose: both passes start from the source,
    // so no pixels beyond the ROI have to be kept in the temporary image.
    const int64_t t = adv::up32(int64_t(roi.width) * M::kPixelBytes);
    if (adv::exceedsTemp(st, t, roi.height)) return ozkResultBadSize;
    if constexpr (M::kGradientRows) {
        Rect rect;
        // The work rows are taken from the memory of the temporary image, which the flat passes
        // have not used yet. If the pipeline gives up, its leftovers there are overwritten by the
        // erosion below.
        if (borderType == ozkEdgeReplicate && rectangleOf(st->firstSpec, roi.width, rect) &&
            imagesApart(pSrc, srcStep, pDst, dstStep, int64_t(roi.width) * M::kPixelBytes, roi.height) &&
            gradientRect<M>(pSrc, srcStep, pDst, dstStep, roi, rect, st->tempImage, st->tempBytes))
            return ozkResultNoError;
    }
    const int32_t code = adv::flatCode(borderType);
    // The maximum goes straight to the destination, so the temporary image is needed for the
    // minimum alone.
    if (OzkResult r = M::dilate(pSrc, srcStep, pDst, dstStep, roi, code, borderValue, st->firstSpec, pBuffer);
        r != ozkResultNoError)
        return r;
    T* temp = reinterpret_cast<T*>(st->tempImage);
    // The source is read again after the destination has been written, so the two must not share
    // pixels. Reusing pBuffer is possible because the dilation has finished with it.
    if (OzkResult r = M::erode(pSrc, srcStep, temp, int32_t(t), roi, code, borderValue, st->firstSpec, pBuffer);
        r != ozkResultNoError)
        return r;
    // Subtracts the erosion from the dilation and writes over the dilation: a maximum of 200 and a
    // minimum of 50 leave 150.
    return M::difference(temp, int32_t(t), pDst, dstStep, pDst, dstStep, roi);
}

}  // namespace
}  // namespace ozk

namespace {
using ozk::Adv16s;
using ozk::Adv16u;
using ozk::Adv32fC1;
using ozk::Adv32fC3;
using ozk::Adv32fC4;
using ozk::Adv8uC1;
using ozk::Adv8uC3;
using ozk::Adv8uC4;
}  // namespace

// ---- Opening -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // The flag true makes the first pass an erosion and the second a dilation. The type argument
    // fixes the element type and channel count that the state is checked against.
    return ozk::openClose<Adv8uC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16s, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                        pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                 uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16u, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                        pBuffer);
}
// The rectangle pipeline is tied to the hats, so a 32f opening runs two flat passes even when the
// mask is a rectangle.
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}

// ---- Closing -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // The flag false swaps the passes: dilation into the temporary image, then erosion into the
    // destination.
    return ozk::openClose<Adv8uC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16s, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16u, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}

// ---- Top-hat -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // The flag true means source minus opening. For 8u this takes three steps over the image: two
    // flat passes and the subtraction.
    return ozk::hat<Adv8uC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// 16s has no hat pipeline, so this runs the opening in full and then subtracts it from the source.
OZK_EXPORT OzkResult ozkiMorphTophatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                   int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv16s, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                   uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv16u, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// With a replicated border, a rectangular mask on its anchor and separate images, the 32f hats try
// the row pipeline first. A NaN, -0 or infinity in the source sends the call back to the flat
// passes.
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}

// ---- Black-hat ---------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // The flag false means closing minus source, with the closing made in the destination first.
    return ozk::hat<Adv8uC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     int16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::hat<Adv16s, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     uint16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::hat<Adv16u, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// Negative or NaN differences come out as +0 by either route: through the threshold after the flat
// passes, or through differenceLanes and differenceOf in the pipeline.
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}

// ---- Gradient ----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // One-channel 8u takes the flat passes whatever the mask, as kGradientRows asks for more than
    // one channel with this element size.
    return ozk::gradient<Adv8uC1>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// Unlike the one-channel form, three- and four-channel 8u can take the row pipeline, where the
// maxima and minima come from a single walk over the source.
OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv8uC3>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv8uC4>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// The 16-bit gradients go through the flat passes: dilation, erosion, then the subtraction of the
// type.
OZK_EXPORT OzkResult ozkiMorphGradientBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     int16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::gradient<Adv16s>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     uint16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::gradient<Adv16u>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
// The 32f gradients may use the pipeline. A row it cannot handle makes the whole image start again
// on the flat passes, so a late one costs most of a second run.
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC1>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC3>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC4>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
