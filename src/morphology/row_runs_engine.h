// The row-run engine template and the one-pass row routines behind it (ladders of centred runs,
// diamonds down the columns), shared by the engine files (one per element type and operation:
// row_runs_max_8u.cpp .. row_runs_16u.cpp), which instantiate it.
// Internal to the row-run files.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "minmax/running.h"
#include "morphology/row_runs.h"

namespace ozk {
namespace rowruns {

// Row k of the combine: result row lengthIndex[k] of the block at window position rowIndex[k].
template <class T>
OZK_INLINE const T* windowRow(T* const* window, const MaskShapeRecord* s, int32_t k, std::ptrdiff_t rowBytes) {
    // The record's arrays lie in the state, which may sit at any address.
    return byteOffset(window[loadElement(s->rowIndex + k)], std::ptrdiff_t(loadElement(s->lengthIndex + k)) * rowBytes);
}

template <class Op, class T>
OZK_INLINE typename simd::Lanes<T>::Vec laneOp(typename simd::Lanes<T>::Vec a, typename simd::Lanes<T>::Vec b) {
    if constexpr (std::is_same_v<Op, OpMax>) return simd::Lanes<T>::max(a, b);
    else return simd::Lanes<T>::min(a, b);
}

// A destination value on its way out: with Finite (32f, the flat exports' engines) held to the
// finite range (+-infinity to +-FLT_MAX; NaN and -0 kept) in the register, two operations a
// vector. The clamp commutes with max and min, so holding a partial result changes nothing.
template <bool Finite, class T>
OZK_INLINE typename simd::Lanes<T>::Vec finiteLanes(typename simd::Lanes<T>::Vec v) {
    if constexpr (Finite) return simd::finite8f(v);
    else return v;
}
template <bool Finite, class T>
OZK_INLINE T finiteElement(T v) {
    if constexpr (Finite) return finiteOrNaN(v);
    else return v;
}

// dst = op(... op(op(first, rows[0]), rows[1]) ..., rows[n - 1]) over E elements, where first is
// rows[0] itself (fresh) or the destination (continued): the value combined so far is always the
// first operand. One pass over the destination however many rows. Finite: see finiteLanes.
template <class Op, class T, bool Finite>
void combineRows(const T* const* rows, int32_t n, T* dst, int32_t E, bool fresh) {
    using L = simd::Lanes<T>;
    constexpr int32_t V = L::kCount;
    const T* first = fresh ? rows[0] : dst;
    const int32_t j0 = fresh ? 1 : 0;
    int32_t i = 0;
    for (; i + 4 * V <= E; i += 4 * V) {
        typename L::Vec a = L::load(first + i), b = L::load(first + i + V);
        typename L::Vec c = L::load(first + i + 2 * V), d = L::load(first + i + 3 * V);
        for (int32_t j = j0; j < n; ++j) {
            const T* p = rows[j] + i;
            a = laneOp<Op, T>(a, L::load(p));
            b = laneOp<Op, T>(b, L::load(p + V));
            c = laneOp<Op, T>(c, L::load(p + 2 * V));
            d = laneOp<Op, T>(d, L::load(p + 3 * V));
        }
        L::store(dst + i, finiteLanes<Finite, T>(a));
        L::store(dst + i + V, finiteLanes<Finite, T>(b));
        L::store(dst + i + 2 * V, finiteLanes<Finite, T>(c));
        L::store(dst + i + 3 * V, finiteLanes<Finite, T>(d));
    }
    for (; i + V <= E; i += V) {
        typename L::Vec a = L::load(first + i);
        for (int32_t j = j0; j < n; ++j) a = laneOp<Op, T>(a, L::load(rows[j] + i));
        L::store(dst + i, finiteLanes<Finite, T>(a));
    }
    for (; i < E; ++i) {
        T a = loadElement(first + i);
        for (int32_t j = j0; j < n; ++j) a = Op::apply(a, loadElement(rows[j] + i));
        storeElement(dst + i, finiteElement<Finite>(a));
    }
}

// ---- One pass per output row -------------------------------------------------------------------
//
// When the runs are centred odd lengths 2K + 1, 2K - 1, ..., 3, 1 (diamonds, the 3 x 3 plus), the
// results of all lengths come from one walk over the newest source row: each length is the one
// before widened by one element on each side, every element loaded once. The same walk combines
// the window's older result rows with the newest row's result, still in a register, into the
// destination row, in the combine's order. The row's ends, where the runs are cut, go element by
// element. 32f rows holding NaN or -0 keep the row kernels (their results then depend on the order
// of the operations); elsewhere every order gives the same bits.

constexpr int32_t kLadderMaxSteps = 7;
constexpr int32_t kLadderMaxRows = 64;

// K when the record's runs are -i .. i for i = K .. 0 (length index K - i), else 0. A ladder of one
// step (the 3 x 3 plus) runs faster as the row kernel and the combine: its one pass measured slower.
inline int32_t ladderSteps(const MaskShapeRecord* s) {
    const int32_t K = s->lengthCount - 1;
    if (K < 2 || K > kLadderMaxSteps || s->rowCount > kLadderMaxRows) return 0;
    for (int32_t j = 0; j <= K; ++j)
        if (loadElement(s->length + j) != 2 * (K - j) + 1 || loadElement(s->offset + j) != K - j) return 0;
    return K;
}

// Newest source row into its results `res` (length index j at res[j]) and destination row d from
// the window's older rows `win` (n - 1 of them; NR: n fixed at compile time, 0 any) and the
// newest row's result of length index li. Finite: the destination held as combineRows holds it.
template <class Op, class T, int K, int Ch, int NR, bool Finite>
struct LadderRow {
    using L = simd::Lanes<T>;
    using Vec = typename L::Vec;
    static constexpr int32_t V = L::kCount;

    template <int U>
    static OZK_INLINE void vectors(const T* src, T* const (&res)[K + 1], bool keep1, const T* const* win, int32_t n,
                                   int32_t li, T* dst, int32_t e) {
        const T* s = src + e;
        Vec acc[U], newest[U];
        for (int u = 0; u < U; ++u) newest[u] = acc[u] = L::load(s + u * V);
        if (keep1)
            for (int u = 0; u < U; ++u) L::store(res[K] + e + u * V, acc[u]);
#pragma GCC unroll 8
        for (int i = 1; i <= K; ++i) {
            for (int u = 0; u < U; ++u)
                acc[u] = laneOp<Op, T>(laneOp<Op, T>(acc[u], L::load(s + u * V - i * Ch)), L::load(s + u * V + i * Ch));
            for (int u = 0; u < U; ++u) L::store(res[K - i] + e + u * V, acc[u]);
            if (K - i == li)
                for (int u = 0; u < U; ++u) newest[u] = acc[u];
        }
        const int32_t rows = NR > 0 ? NR : n;
        if (rows == 1) {
            for (int u = 0; u < U; ++u) L::store(dst + e + u * V, finiteLanes<Finite, T>(newest[u]));
            return;
        }
        Vec out[U];
        for (int u = 0; u < U; ++u) out[u] = L::load(win[0] + e + u * V);
#pragma GCC unroll 16
        for (int32_t k = 1; k + 1 < rows; ++k)
            for (int u = 0; u < U; ++u) out[u] = laneOp<Op, T>(out[u], L::load(win[k] + e + u * V));
        for (int u = 0; u < U; ++u) L::store(dst + e + u * V, finiteLanes<Finite, T>(laneOp<Op, T>(out[u], newest[u])));
    }

    // Pixels x0 .. x1 - 1 one element at a time, the runs cut to the row's W pixels.
    static void elements(const T* src, T* const (&res)[K + 1], bool keep1, const T* const* win, int32_t n, int32_t li,
                         T* dst, int32_t W, int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t c = 0; c < Ch; ++c) {
                const auto at = [&](int32_t px) { return loadElement(src + (px < 0 ? 0 : px >= W ? W - 1 : px) * Ch + c); };
                const int32_t e = x * Ch + c;
                T acc = at(x), newest = acc;
                if (keep1) storeElement(res[K] + e, acc);
                for (int32_t i = 1; i <= K; ++i) {
                    acc = Op::apply(Op::apply(acc, at(x - i)), at(x + i));
                    storeElement(res[K - i] + e, acc);
                    if (K - i == li) newest = acc;
                }
                T out = n == 1 ? newest : loadElement(win[0] + e);
                for (int32_t k = 1; k + 1 < n; ++k) out = Op::apply(out, loadElement(win[k] + e));
                if (n > 1) out = Op::apply(out, newest);
                storeElement(dst + e, finiteElement<Finite>(out));
            }
    }

    // The whole row: ends element by element, the interior in vectors (the last one moved back to
    // end at the interior's end). The caller made sure the interior holds a vector.
    static void row(const T* src, T* block, std::ptrdiff_t rb, bool keep1, const T* const* winIn, int32_t n,
                    int32_t li, T* dst, int32_t W) {
        T* res[K + 1];
        for (int j = 0; j <= K; ++j) res[j] = byteOffset(block, j * rb);
        const T* win[kLadderMaxRows];
        for (int32_t k = 0; k + 1 < n; ++k) win[k] = winIn[k];
        const int32_t e1 = (W - K) * Ch;
        elements(src, res, keep1, win, n, li, dst, W, 0, K);
        int32_t e = K * Ch;
        for (; e + 2 * V <= e1; e += 2 * V) vectors<2>(src, res, keep1, win, n, li, dst, e);
        if (e < e1) {
            if (e + V < e1) vectors<1>(src, res, keep1, win, n, li, dst, e);
            vectors<1>(src, res, keep1, win, n, li, dst, e1 - V);
        }
        elements(src, res, keep1, win, n, li, dst, W, W - K, W);
    }
};

template <class T>
using LadderFn = void (*)(const T* src, T* block, std::ptrdiff_t rb, bool keep1, const T* const* win, int32_t n,
                          int32_t li, T* dst, int32_t W);

template <class Op, class T, int Ch, bool Finite, int... K>
LadderFn<T> ladderOf(int32_t steps, bool diamondRows, std::integer_sequence<int, K...>) {
    LadderFn<T> f = nullptr;
    ((steps == K + 2 ? (f = diamondRows ? &LadderRow<Op, T, K + 2, Ch, 2 * K + 5, Finite>::row
                                        : &LadderRow<Op, T, K + 2, Ch, 0, Finite>::row)
                     : f),
     ...);
    return f;
}

// The one-pass row routine for `steps` ladder steps and the channel count (16-bit rows: one),
// with the combine unrolled when every mask row is a ladder row in a window of 2 x steps + 1.
template <class Op, class T, bool Finite>
LadderFn<T> ladderRow(int32_t steps, int32_t channels, int32_t rowCount) {
    const bool diamondRows = rowCount == 2 * steps + 1;
    using Steps = std::make_integer_sequence<int, kLadderMaxSteps - 1>;  // 2 .. kLadderMaxSteps
    if (channels == 1) return ladderOf<Op, T, 1, Finite>(steps, diamondRows, Steps{});
    if constexpr (sizeof(T) != 2) {
        if (channels == 3) return ladderOf<Op, T, 3, Finite>(steps, diamondRows, Steps{});
        if (channels == 4) return ladderOf<Op, T, 4, Finite>(steps, diamondRows, Steps{});
    }
    return nullptr;
}

// ---- Diamonds down the columns ---------------------------------------------------------------------
//
// A diamond of 2K + 1 rows anchored at its centre, on integer rows apart from the destination: the
// image goes in strips of a few vectors, each walked from top to bottom. Every source vector is loaded
// once per strip; the runs of lengths 1, 3, .., 2K + 1 come from it and its neighbours in registers and
// go at once into the 2K output rows still open (output row t + d takes length index |d| of source row
// t), so nothing goes through the ring. Integer maxima (minima) give the same bits in any order.

constexpr int32_t kDiamondBand = 64;

template <class Op, class T, int K, int Ch>
struct DiamondColumns {
    using L = simd::Lanes<T>;
    using Vec = typename L::Vec;
    static constexpr int32_t V = L::kCount;

    // Elements e .. e + U x V - 1 of output rows y0 .. y1 - 1, all inside the row's interior.
    template <int U>
    static void strip(const T* pSrc, std::ptrdiff_t sStep, T* pDst, std::ptrdiff_t dStep, int32_t H, int32_t e,
                      int32_t y0, int32_t y1) {
        // open[i]: output row t - K + i while source row t comes in (rows above the image are never stored).
        Vec open[2 * K][U];
        const Vec init = L::load(pSrc + e);
        for (int i = 0; i < 2 * K; ++i)
            for (int u = 0; u < U; ++u) open[i][u] = init;
        for (int32_t t = y0 - K; t < y1 + K; ++t) {
            const int32_t sy = t < 0 ? 0 : t >= H ? H - 1 : t;
            const T* s = byteOffset(pSrc, std::ptrdiff_t(sy) * sStep) + e;
            Vec run[K + 1][U];
            for (int u = 0; u < U; ++u) run[K][u] = L::load(s + u * V);
#pragma GCC unroll 8
            for (int i = 1; i <= K; ++i)
                for (int u = 0; u < U; ++u)
                    run[K - i][u] = laneOp<Op, T>(laneOp<Op, T>(run[K - i + 1][u], L::load(s + u * V - i * Ch)),
                                                  L::load(s + u * V + i * Ch));
#pragma GCC unroll 16
            for (int i = 0; i < 2 * K; ++i)
                for (int u = 0; u < U; ++u) open[i][u] = laneOp<Op, T>(open[i][u], run[i < K ? K - i : i - K][u]);
            if (t >= y0 + K) {
                T* dst = byteOffset(pDst, std::ptrdiff_t(t - K) * dStep) + e;
                for (int u = 0; u < U; ++u) L::store(dst + u * V, open[0][u]);
            }
#pragma GCC unroll 16
            for (int i = 0; i + 1 < 2 * K; ++i)
                for (int u = 0; u < U; ++u) open[i][u] = open[i + 1][u];
            for (int u = 0; u < U; ++u) open[2 * K - 1][u] = run[K][u];
        }
    }

    // One element column x x Ch + c near the row's ends, the runs cut to the row's W pixels.
    static void column(const T* pSrc, std::ptrdiff_t sStep, T* pDst, std::ptrdiff_t dStep, int32_t W, int32_t H,
                       int32_t x, int32_t c) {
        for (int32_t y = 0; y < H; ++y) {
            T out{};
            for (int32_t d = -K; d <= K; ++d) {
                const int32_t sy = y + d < 0 ? 0 : y + d >= H ? H - 1 : y + d;
                const T* s = byteOffset(pSrc, std::ptrdiff_t(sy) * sStep);
                const int32_t half = K - (d < 0 ? -d : d);
                T acc = loadElement(s + x * Ch + c);
                for (int32_t i = 1; i <= half; ++i) {
                    const int32_t l = x - i < 0 ? 0 : x - i, r = x + i >= W ? W - 1 : x + i;
                    acc = Op::apply(Op::apply(acc, loadElement(s + l * Ch + c)), loadElement(s + r * Ch + c));
                }
                out = d == -K ? acc : Op::apply(out, acc);
            }
            storeElement(byteOffset(pDst, std::ptrdiff_t(y) * dStep) + x * Ch + c, out);
        }
    }

    // The whole image; the caller made sure the interior (W - 2K pixels) holds a vector.
    static void image(const T* pSrc, std::ptrdiff_t sStep, T* pDst, std::ptrdiff_t dStep, int32_t W, int32_t H) {
        const int32_t e1 = (W - K) * Ch;
        for (int32_t y0 = 0; y0 < H; y0 += kDiamondBand) {
            const int32_t y1 = H - y0 > kDiamondBand ? y0 + kDiamondBand : H;
            int32_t e = K * Ch;
            for (; e + 2 * V <= e1; e += 2 * V) strip<2>(pSrc, sStep, pDst, dStep, H, e, y0, y1);
            if (e < e1) {
                if (e + V < e1) strip<1>(pSrc, sStep, pDst, dStep, H, e, y0, y1);
                strip<1>(pSrc, sStep, pDst, dStep, H, e1 - V, y0, y1);
            }
        }
        for (int32_t x = 0; x < K; ++x)
            for (int32_t c = 0; c < Ch; ++c) {
                column(pSrc, sStep, pDst, dStep, W, H, x, c);
                column(pSrc, sStep, pDst, dStep, W, H, W - 1 - x, c);
            }
    }
};

template <class T>
using DiamondFn = void (*)(const T* pSrc, std::ptrdiff_t sStep, T* pDst, std::ptrdiff_t dStep, int32_t W, int32_t H);

template <class Op, class T, int Ch, int... K>
DiamondFn<T> diamondOf(int32_t steps, std::integer_sequence<int, K...>) {
    DiamondFn<T> f = nullptr;
    ((steps == K + 2 ? (f = &DiamondColumns<Op, T, K + 2, Ch>::image) : f), ...);
    return f;
}

// Steps whose rows spread over at least 32 of the 64 cache-line places in 4 KiB: a band of rows
// then stays in the first-level cache from one strip to the next. Other steps (a power of two,
// the four-channel rows of 1920 pixels) measured slower down the columns than in rows.
inline bool spreadStep(std::ptrdiff_t step) {
    std::ptrdiff_t g = 4096;
    for (std::ptrdiff_t a = step < 0 ? -step : step; a != 0;) {
        const std::ptrdiff_t r = g % a;
        g = a;
        a = r;
    }
    return g <= 128;
}

// The column routine for a centred diamond of `steps` ladder steps on single-channel 8u rows
// with spread steps, else null.
template <class Op, class T>
DiamondFn<T> diamondColumns(const MaskShapeRecord* s, int32_t steps, int32_t channels, std::ptrdiff_t sStep,
                            std::ptrdiff_t dStep) {
    if constexpr (!std::is_same_v<T, uint8_t>) {
        return nullptr;
    } else {
        if (channels != 1 || !spreadStep(sStep) || !spreadStep(dStep)) return nullptr;
        if (steps == 0 || s->height != 2 * steps + 1 || s->anchorY != steps || s->rowCount != 2 * steps + 1)
            return nullptr;
        for (int32_t k = 0; k < s->rowCount; ++k) {
            const int32_t d = k - steps;
            if (loadElement(s->rowIndex + k) != k || loadElement(s->lengthIndex + k) != (d < 0 ? -d : d)) return nullptr;
        }
        using Steps = std::make_integer_sequence<int, kLadderMaxSteps - 1>;  // 2 .. kLadderMaxSteps
        return diamondOf<Op, T, 1>(steps, Steps{});
    }
}

// Finite (32f): every destination value is held to the finite range (+-infinity to +-FLT_MAX)
// at its store: the flat dilation and erosion give the general rows' values.
template <class Op, class T, bool Finite = false>
void rowRunsEngine(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,
                   int32_t channels, const MaskShapeRecord* s, const MinMaxRowKernel<T>* kernels, T** ring,
                   int32_t rowBytesIn) {
    // Steps and the row pitch in whole elements.
    constexpr int32_t elemMask = ~(int32_t(sizeof(T)) - 1);
    const std::ptrdiff_t sStep = srcStep & elemMask, dStep = dstStep & elemMask, rb = rowBytesIn & elemMask;
    const int32_t H = s->height, L = s->lengthCount, P = H - s->anchorY - 1;
    const int32_t E = roiWidth * channels;

    // A run of one is the source row itself: while the destination overlaps no source row, the
    // combine reads it there and nothing filters it.
    const auto* srcFirst = reinterpret_cast<const uint8_t*>(pSrc);
    const auto* dstFirst = reinterpret_cast<const uint8_t*>(pDst);
    const std::ptrdiff_t rowSpan = std::ptrdiff_t(E) * std::ptrdiff_t(sizeof(T));
    const uint8_t* srcEnd = srcFirst + std::ptrdiff_t(roiHeight - 1) * sStep + rowSpan;
    const uint8_t* dstEnd = dstFirst + std::ptrdiff_t(roiHeight - 1) * dStep + rowSpan;
    const bool apart = srcEnd <= dstFirst || dstEnd <= srcFirst;
    const int32_t oneIndex = apart && L > 0 && loadElement(s->length + L - 1) == 1 ? L - 1 : -1;

    const auto filter = [&](const T* src, T* block) {
        for (int32_t j = 0; j < L; ++j)
            if (j != oneIndex)
                kernels[j](src, byteOffset(block, j * rb), roiWidth, loadElement(s->length + j),
                           loadElement(s->offset + j));
    };
    // Row k of the combine for output row y: its result row in the ring, or the source row.
    const auto rowOf = [&](T* const* window, int32_t y, int32_t k) -> const T* {
        if (oneIndex >= 0 && loadElement(s->lengthIndex + k) == oneIndex) {
            const int32_t sy = y - s->anchorY + loadElement(s->rowIndex + k);
            return byteOffset(pSrc, std::ptrdiff_t(sy < 0 ? 0 : sy >= roiHeight ? roiHeight - 1 : sy) * sStep);
        }
        return windowRow(window, s, k, rb);
    };
    // Output row y of window position r: the mask rows' result rows in order, in groups of kGroup.
    constexpr int32_t kGroup = 16;
    const auto combine = [&](int32_t r, int32_t y, T* dst) {
        T* const* window = ring + (r - H + 1);
        const T* rows[kGroup];
        for (int32_t k0 = 0; k0 < s->rowCount; k0 += kGroup) {
            const int32_t n = s->rowCount - k0 < kGroup ? s->rowCount - k0 : kGroup;
            for (int32_t j = 0; j < n; ++j) rows[j] = rowOf(window, y, k0 + j);
            combineRows<Op, T, Finite>(rows, n, dst, E, k0 == 0);
        }
    };

    // The one-pass rows: a ladder of runs and a row interior of at least one vector.
    const int32_t steps = ladderSteps(s);
    const int32_t n = s->rowCount;
    const LadderFn<T> oneRow =
        steps > 0 && (roiWidth - 2 * steps) * channels >= simd::Lanes<T>::kCount ? ladderRow<Op, T, Finite>(steps, channels, n)
                                                                                : nullptr;
    const int32_t newestLength = n > 0 ? loadElement(s->lengthIndex + n - 1) : 0;
    if (oneRow && apart)
        if (const DiamondFn<T> columns = diamondColumns<Op, T>(s, steps, channels, sStep, dStep)) {
            columns(pSrc, sStep, pDst, dStep, roiWidth, roiHeight);
            return;
        }
    const auto onePass = [&](int32_t r, int32_t y, const T* src, T* dst) {
        // A destination row over the source row it is made from would be read after it is written.
        if (reinterpret_cast<const uint8_t*>(dst) < reinterpret_cast<const uint8_t*>(src) + rowSpan &&
            reinterpret_cast<const uint8_t*>(src) < reinterpret_cast<const uint8_t*>(dst) + rowSpan)
            return false;
        if constexpr (std::is_same_v<T, float>)
            if (!rowHasNoNaNOrNegativeZero(src, E)) return false;
        T* const* window = ring + (r - H + 1);
        const T* rows[kLadderMaxRows];
        for (int32_t k = 0; k + 1 < n; ++k) rows[k] = rowOf(window, y, k);
        oneRow(src, ring[r], rb, oneIndex < 0, rows, n, newestLength, dst, roiWidth);
        return true;
    };

    const T* src = pSrc;
    T* dst = pDst;
    int32_t r = H - 1;
    // Rows below the anchor first; an image shorter than that repeats its last row.
    for (int32_t i = 0; i < P; ++i) {
        filter(src, ring[r]);
        ++r;
        if (i < roiHeight - 1) src = byteOffset(src, sStep);
    }
    int32_t y = 0;
    for (; P + y < roiHeight; ++y) {
        if (!oneRow || !onePass(r, y, src, dst)) {
            filter(src, ring[r]);
            combine(r, y, dst);
        }
        // The second copy of the ring continues in the first, one period earlier.
        r = r + 1 == 3 * H - 1 ? r - H + 1 : r + 1;
        src = byteOffset(src, sStep);
        dst = byteOffset(dst, dStep);
    }
    // Rows below the image reuse the last row's results.
    for (; y < roiHeight; ++y) {
        ring[r] = ring[r - 1];
        combine(r, y, dst);
        ++r;
        dst = byteOffset(dst, dStep);
    }
}

}  // namespace rowruns
}  // namespace ozk

// One engine a line: OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_8u, OpMax, uint8_t, false) defines the
// named engine over the template above (Finite: every destination value held to the finite range
// at its store). Each element type and operation instantiates it in a file of its own, as every
// instantiation takes a while to compile.
#define OZK_ROW_RUNS_ENGINE(name, Op, T, Finite)                                                              \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,   \
              int32_t channels, const MaskShapeRecord* pShape, const MinMaxRowKernel<T>* kernels, T** ring,     \
              int32_t rowBytes) {                                                                               \
        rowruns::rowRunsEngine<Op, T, Finite>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, channels,      \
                                              pShape, kernels, ring, rowBytes);                                 \
    }
