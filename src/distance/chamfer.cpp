// Chamfer distance transforms: the cheapest path of mask steps from each pixel to a zero pixel
// inside the ROI, into 8u, 16u (saturating) and 32f (unreached pixels at the largest float).
//
// One template over the output type. The 3x3 transform and the 5x5 transform of a regular metric
// are the two-pass scheme (forward raster pass with the causal half of the mask, backward pass
// with the other half, pixels at or below the threshold left alone); a 3x3 diagonal cheaper than
// the edge adds the two-step cells of the last row. An irregular 5x5 metric on a ROI of at least
// 4 x 4 folds the multi-step paths into effective weights: one forward pass, the bottom four rows
// relaxed by columns, one backward pass above them. ROIs under 4 pixels on a side sweep forward
// and backward with the 12-cell half windows of the 5x5 neighbourhood until a pair of sweeps
// lowers nothing, which reaches the cheapest paths exactly.
// Every candidate is clamped to the unreached value, so sums never wrap or overflow.
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <immintrin.h>

#include "distance/chamfer_rows_32f.h"
#include "distance/chamfer_rows_8u.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

template <class T>
struct ChamferOut;

template <class T>
struct IntChamferOut {
    using Weight = int32_t;
    static constexpr int32_t kMax = std::numeric_limits<T>::max();
    static T unreached() { return T(kMax); }
    static T zero() { return T(0); }
    // A weight of kMax or more acts as kMax.
    static int32_t weight(int32_t w) { return w < kMax ? w : kMax; }
    static int32_t twice(int32_t w) { return weight(w + w); }
    static T add(T d, int32_t w) {
        const int32_t s = int32_t(d) + w;
        return T(s < kMax ? s : kMax);
    }
    static T sum(T d, int32_t w) { return add(d, w); }
    static bool badWeight(int32_t w) { return w < 1; }
};
template <>
struct ChamferOut<uint8_t> : IntChamferOut<uint8_t> {};
template <>
struct ChamferOut<uint16_t> : IntChamferOut<uint16_t> {};

template <>
struct ChamferOut<float> {
    using Weight = float;
    static float unreached() { return std::numeric_limits<float>::max(); }
    static float zero() { return 0.0f; }
    static float weight(float w) { return w; }
    static float twice(float w) { return w + w; }
    static float add(float d, float w) {
        const float s = d + w;
        return s < unreached() ? s : unreached();
    }
    // The unclamped sum, for a minimum with a value that is at most the unreached value.
    static float sum(float d, float w) { return d + w; }
    static bool badWeight(float w) { return !(w > 0.0f); }  // NaN refused too
};

// One cell of a half mask: offset and weight.
template <class W>
struct Cell {
    int32_t dx, dy;
    W w;
};

// A plane of T with a step in bytes.
template <class T>
struct Plane {
    T* p;
    int32_t step;
    int32_t w, h;
    T& at(int32_t x, int32_t y) const { return *byteOffset(p + x, std::ptrdiff_t(y) * step); }
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// The minimum of v and the candidates of the cells inside the ROI.
template <class T, class W>
OZK_INLINE T relax(const Plane<T>& d, int32_t x, int32_t y, T v, const Cell<W>* cells, int32_t n) {
    using O = ChamferOut<T>;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t cx = x + cells[k].dx, cy = y + cells[k].dy;
        if (!d.inside(cx, cy)) continue;
        const T c = O::add(d.at(cx, cy), cells[k].w);
        v = c < v ? c : v;
    }
    return v;
}

// Marks features 0 and the rest unreached, reading every source byte before its destination
// place is written (the in-place forms share the plane).
template <class T>
void initialise(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d) {
    for (int32_t y = 0; y < d.h; ++y) {
        const uint8_t* s = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        for (int32_t x = 0; x < d.w; ++x) d.at(x, y) = s[x] == 0 ? ChamferOut<T>::zero() : ChamferOut<T>::unreached();
    }
}

// The candidates of cells known to lie inside the ROI, by byte offset from the pixel.
template <class T, class W>
OZK_INLINE T relaxInside(const T* p, const std::ptrdiff_t* offs, const Cell<W>* cells, int32_t n, T v) {
    using O = ChamferOut<T>;
    for (int32_t k = 0; k < n; ++k) {
        const T c = O::add(*byteOffset(p, offs[k]), cells[k].w);
        v = c < v ? c : v;
    }
    return v;
}

// The cells of other rows for pixels lo .. hi - 1 at once (their values are final for this pass),
// eight float lanes a step: v = min(value + w, v) in that operand order. As v never exceeds the
// unreached value, this equals the minimum with the clamped candidate (an infinite sum loses).
template <class T, class W>
OZK_INLINE bool relaxOtherRows(T* row, int32_t lo, int32_t hi, const std::ptrdiff_t* offs, const Cell<W>* cells,
                               int32_t n) {
    bool lowered = false;
    int32_t x = lo;
    if constexpr (std::is_same_v<T, float>) {
        __m256 any = _mm256_setzero_ps();
        for (; x + 8 <= hi; x += 8) {
            const __m256 v0 = simd::loadu8f(row + x);
            __m256 v = v0;
            for (int32_t k = 0; k < n; ++k) {
                const __m256 c = _mm256_add_ps(simd::loadu8f(byteOffset(row + x, offs[k])), _mm256_set1_ps(cells[k].w));
                v = _mm256_min_ps(c, v);
            }
            any = _mm256_or_ps(any, _mm256_cmp_ps(v, v0, _CMP_LT_OQ));
            simd::storeu8f(row + x, v);
        }
        lowered = _mm256_movemask_ps(any) != 0;
    }
    for (; x < hi; ++x) {
        const T v = relaxInside(row + x, offs, cells, n, row[x]);
        lowered |= v < row[x];
        row[x] = v;
    }
    return lowered;
}

// One pass over a row in the given direction. Every pixel becomes the minimum of itself and its
// candidates: a feature (0) and, in the backward pass, a pixel at or below the threshold cannot
// be lowered, since every candidate is at least the threshold. Pixels whose cells may leave the
// ROI (the first and last two columns, whole rows near the top or bottom) take the checked form;
// the others take the cells of other rows for the whole interior first, then the cells of their
// own row in pass order.
template <class T, class W, int kDir>
OZK_INLINE bool passRow(const Plane<T>& d, int32_t y, const Cell<W>* cells, int32_t n, const std::ptrdiff_t* offs,
                        int32_t nOther, const Cell<W>* extra, int32_t nExtra, bool rowInside) {
    constexpr int32_t edge = 2;
    bool lowered = false;
    T* row = &d.at(0, y);
    auto checked = [&](int32_t x) {
        T& v = row[x];
        const T r = relax(d, x, y, relax(d, x, y, v, extra, nExtra), cells, n);
        lowered |= r < v;
        v = r;
    };
    // The cells of the pixel's own row: one step back at w1, and possibly two steps back at w2.
    using O = ChamferOut<T>;
    W w1 = W(0), w2 = W(0);
    bool two = false;
    for (int32_t k = nOther; k < n; ++k) {
        if (cells[k].dx == -kDir) w1 = cells[k].w;
        else {
            w2 = cells[k].w;
            two = true;
        }
    }
    // Single-precision rows with one own-row cell go four pixels a step: lane j takes the chains
    // from the lanes before it in pass order (u_i + k w1, one rounding for each multiple) and from
    // the pixel before the group (carry + (j + 1) w1); the carry is the group's last result.
    auto groups = [&](int32_t from, int32_t to) -> int32_t {  // returns the first pixel not done
        if constexpr (std::is_same_v<T, float>) {
            if (two) return from;
            const float m1 = w1, m2 = w1 + w1, m3 = w1 + m2, m4 = w1 + m3;
            const __m128 fmax = _mm_set1_ps(O::unreached());
            const __m128 k1 = _mm_set1_ps(m1), k2 = _mm_set1_ps(m2), k3 = _mm_set1_ps(m3);
            const __m128 steps = kDir > 0 ? _mm_setr_ps(m1, m2, m3, m4) : _mm_setr_ps(m4, m3, m2, m1);
            __m128 carry = _mm_set1_ps(row[from - kDir]);
            __m128 any = _mm_setzero_ps();
            int32_t x = from;
            for (; kDir > 0 ? x + 4 <= to : x - 4 >= to; x += 4 * kDir) {
                float* g = kDir > 0 ? row + x : row + x - 3;
                const __m128 u = simd::loadu4f(g);
                const __m128i ui = _mm_castps_si128(u);
                __m128 s1, s2, s3;
                if (kDir > 0) {
                    s1 = _mm_blend_ps(_mm_castsi128_ps(_mm_slli_si128(ui, 4)), fmax, 0x1);
                    s2 = _mm_blend_ps(_mm_castsi128_ps(_mm_slli_si128(ui, 8)), fmax, 0x3);
                    s3 = _mm_blend_ps(_mm_castsi128_ps(_mm_slli_si128(ui, 12)), fmax, 0x7);
                } else {
                    s1 = _mm_blend_ps(_mm_castsi128_ps(_mm_srli_si128(ui, 4)), fmax, 0x8);
                    s2 = _mm_blend_ps(_mm_castsi128_ps(_mm_srli_si128(ui, 8)), fmax, 0xC);
                    s3 = _mm_blend_ps(_mm_castsi128_ps(_mm_srli_si128(ui, 12)), fmax, 0xE);
                }
                __m128 r = _mm_min_ps(_mm_add_ps(s1, k1), u);
                r = _mm_min_ps(_mm_add_ps(s2, k2), r);
                r = _mm_min_ps(_mm_add_ps(s3, k3), r);
                r = _mm_min_ps(_mm_add_ps(carry, steps), r);
                any = _mm_or_ps(any, _mm_cmplt_ps(r, u));
                simd::storeu4f(g, r);
                carry = kDir > 0 ? _mm_shuffle_ps(r, r, 0xFF) : _mm_shuffle_ps(r, r, 0x00);
            }
            lowered |= _mm_movemask_ps(any) != 0;
            return x;
        } else {
            return from;
        }
    };
    auto sameRow = [&](int32_t from, int32_t to) {  // pixels from .. to - 1 in pass order
        T prev1 = row[from - kDir], prev2 = row[from - 2 * kDir];
        bool any = false;
        for (int32_t x = from; x != to; x += kDir) {
            const T v = row[x];
            const T c1 = O::sum(prev1, w1);
            T r = c1 < v ? c1 : v;
            if (two) {
                const T c2 = O::sum(prev2, w2);
                r = c2 < r ? c2 : r;
            }
            any |= r < v;
            row[x] = r;
            prev2 = prev1;
            prev1 = r;
        }
        lowered |= any;
    };
    rowInside = rowInside && nExtra == 0;
    const int32_t lo = rowInside ? (edge < d.w ? edge : d.w) : d.w;
    const int32_t hi = rowInside && d.w - edge > lo ? d.w - edge : lo;
    if (kDir > 0) {
        for (int32_t x = 0; x < lo; ++x) checked(x);
        lowered |= relaxOtherRows(row, lo, hi, offs, cells, nOther);
        if (lo < hi) sameRow(groups(lo, hi), hi);
        for (int32_t x = hi; x < d.w; ++x) checked(x);
    } else {
        for (int32_t x = d.w - 1; x >= hi; --x) checked(x);
        lowered |= relaxOtherRows(row, lo, hi, offs, cells, nOther);
        if (lo < hi) sameRow(groups(hi - 1, lo - 1), lo - 1);
        for (int32_t x = lo - 1; x >= 0; --x) checked(x);
    }
    return lowered;
}

// The forward pass (raster order) and backward pass (reverse order) with half masks of at most
// 12 cells within two rows and columns, the cells of other rows listed before those of the
// pixel's own row; lastFwd / lastBack extend the masks in the last row. Returns whether a pixel
// was lowered.
template <class T, class W>
bool twoPasses(const Plane<T>& d, const Cell<W>* fwd, int32_t nf, const Cell<W>* back, int32_t nb,
               const Cell<W>* lastFwd, int32_t nlf, const Cell<W>* lastBack, int32_t nlb) {
    std::ptrdiff_t fo[12], bo[12];
    int32_t reach = 0, nfo = 0, nbo = 0;  // rows the masks reach; cells in other rows
    for (int32_t k = 0; k < nf; ++k) {
        fo[k] = std::ptrdiff_t(fwd[k].dy) * d.step + std::ptrdiff_t(fwd[k].dx) * std::ptrdiff_t(sizeof(T));
        reach = -fwd[k].dy > reach ? -fwd[k].dy : reach;
        nfo += fwd[k].dy != 0;
    }
    for (int32_t k = 0; k < nb; ++k) {
        bo[k] = std::ptrdiff_t(back[k].dy) * d.step + std::ptrdiff_t(back[k].dx) * std::ptrdiff_t(sizeof(T));
        reach = back[k].dy > reach ? back[k].dy : reach;
        nbo += back[k].dy != 0;
    }
    bool lowered = false;
    if (fwd != nullptr)
        for (int32_t y = 0; y < d.h; ++y)
            lowered |= passRow<T, W, 1>(d, y, fwd, nf, fo, nfo, lastFwd, y == d.h - 1 ? nlf : 0, y >= reach);
    if (back != nullptr)
        for (int32_t y = d.h - 1; y >= 0; --y)
            lowered |= passRow<T, W, -1>(d, y, back, nb, bo, nbo, lastBack, y == d.h - 1 ? nlb : 0, y + reach < d.h);
    return lowered;
}

// The 8u forward pass of ROIs wider than 15 (3x3) or 18 (5x5) pixels: rows from firstRow to
// lastRow go through the row kernel from pixel `from` on, the pixels before and after it and every
// other row by the checked scalar rule. The kernel returns what it left over; the scalar code
// resumes `back` pixels before that point (the kernel's last pixels, recomputed to the same value).
template <class W>
void forwardRows8u(const uint8_t* pSrc, int32_t srcStep, const Plane<uint8_t>& d, const Cell<W>* cells, int32_t n,
                   const Cell<W>* lastCells, int32_t nLast, int32_t firstRow, int32_t lastRow, int32_t from,
                   int32_t count, int32_t back, ChamferFwdRowKernel8u kernel, const uint8_t* table) {
    for (int32_t y = 0; y < d.h; ++y) {
        uint8_t* row = &d.at(0, y);
        const int32_t nl = y == d.h - 1 ? nLast : 0;
        auto scalar = [&](int32_t x0, int32_t x1) {
            for (int32_t x = x0; x < x1; ++x) row[x] = relax(d, x, y, relax(d, x, y, row[x], lastCells, nl), cells, n);
        };
        if (y < firstRow || y > lastRow || nl > 0) {
            scalar(0, d.w);
            continue;
        }
        scalar(0, from);
        const int32_t left = kernel(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep) + from, row + from, d.step, count, table);
        const int32_t done = from + count - left;
        scalar(done - back > from ? done - back : from, d.w);
    }
}

// The backward pass of the 8u 3x3 full form below the last row: the last pixel, then single
// pixels until the row below is 16-byte aligned at a block, then blocks of 16 while more than 15
// pixels besides pixel 0 remain, then the rest.
template <class W>
void backwardRows8u(const Plane<uint8_t>& d, const Cell<W>* cells, int32_t n, const uint8_t* table) {
    for (int32_t y = d.h - 2; y >= 0; --y) {
        uint8_t* row = &d.at(0, y);
        const uint8_t* below = &d.at(0, y + 1);
        auto scalar = [&](int32_t x) { row[x] = relax(d, x, y, row[x], cells, n); };
        scalar(d.w - 1);
        int32_t x = d.w - 2;
        while (x >= 16 && !isAligned(below + x - 15, 16)) scalar(x--);
        if (x >= 16) {
            const int32_t blocks = x / 16;
            chamfer3x3BackRowKernel_8u(row + x, d.step, blocks, table);
            x -= 16 * blocks;
        }
        for (; x >= 0; --x) scalar(x);
    }
}

template <class W>
OZK_INLINE W lesser(W a, W b) {
    return a < b ? a : b;
}

// The 32f 3x3 transform of a ROI at least 2 pixels wide: forward rows through the group
// kernels, the last row of the full form recomputed by the scalar rule with the two-step cell,
// backward by scalar code (cross form, last row) and the pass kernel.
void chamfer3x3Float(const uint8_t* pSrc, int32_t srcStep, const Plane<float>& d, float a, float b) {
    using O = ChamferOut<float>;
    const float fmax = O::unreached();
    const int32_t w = d.w, h = d.h;
    alignas(16) float table[kChamferPatternRows32f * 4];
    buildChamferPatternTable_32f(table, a, b);
    const bool flag = a > b && h > 1;
    const float t = flag ? b : a, s2 = flag ? b + b : a + a;
    auto src = [&](int32_t x, int32_t y) { return byteOffset(pSrc, std::ptrdiff_t(y) * srcStep)[x]; };
    auto lower = [&](float& v, float c) { v = c < v ? c : v; };
    // Row 1, where the forward kernels start (they reach row 0 one step back); used for h > 1.
    const uint8_t* src1 = byteOffset(pSrc, std::ptrdiff_t(h > 1 ? 1 : 0) * srcStep);
    float* dst1 = &d.at(0, h > 1 ? 1 : 0);
    d.at(0, 0) = src(0, 0) == 0 ? 0.0f : fmax;
    if (!(b < a + a)) {
        for (int32_t x = 1; x < w; ++x) d.at(x, 0) = src(x, 0) == 0 ? 0.0f : O::add(d.at(x - 1, 0), a);
        if (h > 1) chamfer3x3FwdRowKernel3_8u32f(src1, dst1, table, srcStep, d.step, w - 1, h - 1);
        float* last = &d.at(0, h - 1);
        for (int32_t x = w - 2; x >= 0; --x)
            if (last[x] > t) lower(last[x], O::add(last[x + 1], a));
        // Rows h - 2 up to 0, each from its right end, in bands of rows: row j of a band works
        // on the pixel lag columns right of the row below it, so the chains of the band overlap.
        constexpr int32_t kBand = 8, kLag = 2;
        for (int32_t y0 = h - 2; y0 >= 0; y0 -= kBand) {
            const int32_t n = y0 + 1 < kBand ? y0 + 1 : kBand;
            for (int32_t i = 0; i < w + (n - 1) * kLag; ++i)
                for (int32_t j = 0; j < n; ++j) {
                    const int32_t x = w - 1 - i + j * kLag;
                    if (x < 0 || x >= w) continue;
                    float* row = &d.at(0, y0 - j);
                    const float* down = &d.at(0, y0 - j + 1);
                    if (!(row[x] > t)) continue;
                    if (x == w - 1) lower(row[x], O::add(down[x], a));
                    else lower(row[x], O::add(row[x + 1] < down[x] ? row[x + 1] : down[x], a));
                }
        }
        return;
    }
    if (h > 1) {
        const auto kernel = a == b ? chamfer3x3FwdRowKernel2_8u32f : chamfer3x3FwdRowKernel1_8u32f;
        kernel(src1, dst1, table, srcStep, d.step, w - 1, h - 1 - (flag ? 1 : 0));
        // The last row once more from scratch, with the two-step cell along the row.
        float* last = &d.at(0, h - 1);
        const float* up = &d.at(0, h - 2);
        for (int32_t x = 0; x < w; ++x) {
            if (src(x, h - 1) == 0) {
                last[x] = 0.0f;
                continue;
            }
            float v = fmax;
            if (x >= 2) lower(v, O::add(last[x - 2], s2));
            if (x >= 1) lower(v, O::add(last[x - 1], a));
            if (x >= 1) lower(v, O::add(up[x - 1], b));
            lower(v, O::add(up[x], a));
            if (x + 1 < w) lower(v, O::add(up[x + 1], b));
            last[x] = v;
        }
    } else {
        for (int32_t x = 1; x < w; ++x) d.at(x, 0) = src(x, 0) == 0 ? 0.0f : O::add(d.at(x - 1, 0), a);
    }
    float* last = &d.at(0, h - 1);
    if (flag) {
        if (last[w - 2] > t) lower(last[w - 2], O::add(last[w - 1], a));
        for (int32_t x = w - 3; x >= 0; --x)
            if (last[x] > t) {
                lower(last[x], O::add(last[x + 2], s2));
                lower(last[x], O::add(last[x + 1], a));
            }
    } else {
        for (int32_t x = w - 2; x >= 0; --x)
            if (last[x] > t) lower(last[x], O::add(last[x + 1], a));
    }
    if (h > 1) {
        const ChamferWeightRecord weights{a, b, t};
        chamfer3x3PassKernel_32f(d.p, &weights, d.step / 4, w, h);
    }
}

template <class T>
void chamfer3x3(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d, typename ChamferOut<T>::Weight a0,
                typename ChamferOut<T>::Weight b0) {
    using O = ChamferOut<T>;
    if constexpr (std::is_same_v<T, float>) {
        if (d.w >= 2) {
            chamfer3x3Float(pSrc, srcStep, d, a0, b0);
            return;
        }
    }
    using W = typename O::Weight;
    const W a = O::weight(a0), b = O::weight(b0);
    const bool cross = !(b < O::twice(a));
    const bool cheapDiagonal = b < a && d.w > 1 && d.h > 1;
    const W s = cheapDiagonal ? O::twice(b) : O::twice(a);
    const Cell<W> fwdCross[] = {{0, -1, a}, {-1, 0, a}};
    const Cell<W> backCross[] = {{0, 1, a}, {1, 0, a}};
    const Cell<W> fwdFull[] = {{-1, -1, b}, {0, -1, a}, {1, -1, b}, {-1, 0, a}};
    const Cell<W> backFull[] = {{1, 1, b}, {0, 1, a}, {-1, 1, b}, {1, 0, a}};
    // The two-step cells of the last row: a zig-zag through the row above when the diagonal is
    // cheaper than the edge (and, in floats, a sum that can round below the one-step chain).
    const Cell<W> lastFwd[] = {{-2, 0, s}};
    const Cell<W> lastBack[] = {{2, 0, s}};
    const int32_t nlf = cross ? 0 : (cheapDiagonal || std::is_same_v<T, float>) ? 1 : 0;
    const int32_t nlb = cheapDiagonal ? 1 : 0;
    initialise(pSrc, srcStep, d);
    if constexpr (std::is_same_v<T, uint8_t>) {
        if (d.w > 15) {
            alignas(16) uint8_t table[kChamferPatternRows * 16];
            buildChamferPatternTable(table, a, b, cheapDiagonal ? b : a, false);
            // The kernel stops before the last pixel, whose upper-right cell lies outside the ROI.
            const int32_t count = (d.w - 2) / 8 * 8;
            if (cross) {
                forwardRows8u(pSrc, srcStep, d, fwdCross, 2, lastFwd, 0, 1, d.h - 1, 1, count, 1,
                              chamfer3x3FwdCrossRowKernel_8u, table);
                twoPasses<T, W>(d, nullptr, 0, backCross, 2, lastFwd, 0, lastBack, 0);
            } else {
                forwardRows8u(pSrc, srcStep, d, fwdFull, 4, lastFwd, nlf, 1, d.h - 1, 1, count, 1,
                              chamfer3x3FwdDiagRowKernel_8u, table);
                for (int32_t x = d.w - 1; x >= 0; --x) {
                    uint8_t& v = d.at(x, d.h - 1);
                    v = relax(d, x, d.h - 1, relax(d, x, d.h - 1, v, lastBack, nlb), backFull, 4);
                }
                backwardRows8u(d, backFull, 4, table);
            }
            return;
        }
    }
    if (cross) twoPasses(d, fwdCross, 2, backCross, 2, lastFwd, 0, lastBack, 0);
    else twoPasses(d, fwdFull, 4, backFull, 4, lastFwd, nlf, lastBack, nlb);
}

// The 5x5 choices, in the arithmetic of the weights. Floats compare with a relative margin of
// 1e-7, so a weight set a rounding away from a boundary takes the simpler way.
OZK_INLINE bool knightNeverPays(int32_t a, int32_t b5, int32_t c) { return int64_t(c) >= int64_t(a) + b5; }
OZK_INLINE bool irregular(int32_t a, int32_t b5, int32_t c) {
    return a >= b5 || int64_t(a) + a >= c || 3 * int64_t(b5) >= 2 * int64_t(c);
}
OZK_INLINE bool knightNeverPays(float a, float b5, float c) {
    return double((c - a) - b5) > -1e-7 * std::fabs(double(a + b5));
}
OZK_INLINE bool atLeastF(double x, double y) { return x - y > -1e-7 * std::fabs(y); }
OZK_INLINE bool irregular(float a, float b5, float c) {
    return double(a - b5) > -1e-7 * std::fabs(double(b5)) || double((a + a) - c) > -1e-7 * std::fabs(double(c)) ||
           atLeastF(1.5 * double(b5), double(c));
}

// Effective weights of an irregular 5x5 metric: the multi-step paths that one forward and one
// backward pass would miss, folded into single cells.
template <class W>
struct FoldedWeights {
    W ae;  // edge: also three knight steps
    W be;  // diagonal: also two knight steps
    W s2;  // straight two-step
    W d2;  // diagonal two-step
    W c;   // knight
    W b5;  // diagonal of a corner pixel, where no two-knight path fits
    W t;   // backward threshold
};

template <class T, class W>
FoldedWeights<W> foldWeights(W a, W b5, W c) {
    using O = ChamferOut<T>;
    FoldedWeights<W> f{};
    if constexpr (std::is_same_v<W, float>) {
        f.ae = lesser(c * 3.0f, a);
        f.be = lesser(c + c, b5);
        f.s2 = lesser(c + c, lesser(f.be + f.be, f.ae + f.ae));
        f.d2 = lesser(c + f.ae, f.be + f.be);
        f.t = lesser(c, lesser(f.be, a));
    } else {
        f.ae = lesser(O::weight(int32_t(int64_t(c) * 3 < O::kMax ? int64_t(c) * 3 : O::kMax)), a);
        f.be = lesser(O::twice(c), b5);
        f.s2 = lesser(O::twice(c), lesser(O::twice(f.be), O::twice(f.ae)));
        f.d2 = lesser(O::weight(int32_t(int64_t(c) + f.ae < O::kMax ? int64_t(c) + f.ae : O::kMax)), O::twice(f.be));
        f.t = lesser(c, lesser(f.be, a));
    }
    f.c = c;
    f.b5 = b5;
    return f;
}

// Irregular 5x5 metric on a ROI of at least 4 x 4: one forward pass over all rows with the 12
// causal cells at the folded weights, then the last four rows relaxed by columns until a pair of
// column sweeps lowers nothing, then one backward pass over the rows above them (row 0 also when
// it lies in the relaxed rows). A diagonal step between a corner pixel and its diagonal neighbour
// has no two-knight detour inside the ROI and costs b5.
template <class T, class W>
void irregularLarge(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d, W a, W b5, W c) {
    using O = ChamferOut<T>;
    const FoldedWeights<W> f = foldWeights<T>(a, b5, c);
    const int32_t w = d.w, h = d.h;
    auto corner = [&](int32_t x, int32_t y, int32_t cx, int32_t cy) {
        auto isCorner = [&](int32_t px, int32_t py) { return (px == 0 || px == w - 1) && (py == 0 || py == h - 1); };
        return isCorner(x, y) || isCorner(cx, cy);
    };
    auto take = [&](T& v, int32_t cx, int32_t cy, W wt) {
        if (!d.inside(cx, cy)) return;
        const T cand = O::add(d.at(cx, cy), wt);
        if (cand < v) v = cand;
    };
    auto diag = [&](int32_t x, int32_t y, int32_t cx, int32_t cy) { return corner(x, y, cx, cy) ? f.b5 : f.be; };
    // The causal half window in raster order (dir 1) or its mirror (dir -1).
    auto rasterCells = [&](T& v, int32_t x, int32_t y, int32_t dir) {
        take(v, x - dir, y, f.ae);
        take(v, x - 2 * dir, y, f.s2);
        take(v, x, y - dir, f.ae);
        take(v, x, y - 2 * dir, f.s2);
        take(v, x - dir, y - dir, diag(x, y, x - dir, y - dir));
        take(v, x + dir, y - dir, diag(x, y, x + dir, y - dir));
        take(v, x - 2 * dir, y - 2 * dir, f.d2);
        take(v, x + 2 * dir, y - 2 * dir, f.d2);
        take(v, x - 2 * dir, y - dir, f.c);
        take(v, x + 2 * dir, y - dir, f.c);
        take(v, x - dir, y - 2 * dir, f.c);
        take(v, x + dir, y - 2 * dir, f.c);
    };
    auto forward = [&](int32_t y, int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x) {
            T v = d.at(x, y);
            rasterCells(v, x, y, 1);
            d.at(x, y) = v;
        }
    };
    [[maybe_unused]] alignas(16) uint8_t scan[scanWeightCount * 16];
    [[maybe_unused]] ChamferIrregularWeightRecord record{};
    if constexpr (std::is_same_v<T, float>) record = {{}, f.c, f.be, f.ae, f.d2, f.s2, f.t};
    if constexpr (std::is_same_v<T, uint8_t>)
        if (w > 18) buildChamferScanWeights(scan, f.c, f.be, f.ae, f.s2, f.d2);
    for (int32_t y = 0; y < h; ++y) {
        // Rows 2 .. h - 2: every cell of pixels 2 .. w - 3 lies inside and none is a corner
        // diagonal, so the row kernels take them.
        if constexpr (std::is_same_v<T, uint8_t>) {
            if (w > 18 && y >= 2 && y <= h - 2) {
                forward(y, 0, 2);
                const int32_t left = chamfer5x5FwdScanRowKernel_8u(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep) + 2,
                                                                   &d.at(2, y), d.step, w - 6, scan);
                forward(y, w - 6 - left, w);
                continue;
            }
        }
        if constexpr (std::is_same_v<T, float>) {
            if (w > 4 && y >= 2 && y <= h - 2) {
                forward(y, 0, 2);
                chamfer5x5FwdRowKernel2_8u32f(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep) + 2, &d.at(2, y - 2),
                                              &record, srcStep, d.step, w - 4);
                forward(y, w - 2, w);
                continue;
            }
        }
        forward(y, 0, w);
    }

    // The last four rows by columns; only cells inside these rows are read.
    const int32_t top = h - 4;
    auto bandTake = [&](T& v, int32_t cx, int32_t cy, W wt, bool& low) {
        if (cx < 0 || cx >= w || cy < top || cy >= h) return;
        const T cand = O::add(d.at(cx, cy), wt);
        if (cand < v) {
            v = cand;
            low = true;
        }
    };
    bool lowered = true;
    while (lowered) {
        lowered = false;
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = top; y < h; ++y) {
                T v = d.at(x, y);
                bandTake(v, x, y - 1, f.ae, lowered);
                bandTake(v, x, y - 2, f.s2, lowered);
                if (x == 1) {
                    bandTake(v, 0, y, f.ae, lowered);
                    bandTake(v, 0, y - 1, y == 1 ? f.b5 : f.be, lowered);
                    bandTake(v, 0, y - 2, f.c, lowered);
                    bandTake(v, 0, y + 1, y == h - 2 ? f.b5 : f.be, lowered);
                    bandTake(v, 0, y + 2, f.c, lowered);
                } else if (x >= 2) {
                    bandTake(v, x - 1, y, f.ae, lowered);
                    bandTake(v, x - 2, y, f.s2, lowered);
                    bandTake(v, x - 1, y - 1, f.b5, lowered);
                    bandTake(v, x - 2, y - 1, f.c, lowered);
                    bandTake(v, x - 1, y - 2, f.c, lowered);
                    bandTake(v, x - 2, y - 2, f.d2, lowered);
                    bandTake(v, x - 1, y + 1, x == w - 1 && y == 0 ? f.b5 : f.be, lowered);
                    bandTake(v, x - 2, y + 1, f.c, lowered);
                    bandTake(v, x - 1, y + 2, f.c, lowered);
                    bandTake(v, x - 2, y + 2, f.d2, lowered);
                }
                d.at(x, y) = v;
            }
        for (int32_t x = w - 1; x >= 0; --x)
            for (int32_t y = h - 1; y >= top; --y) {
                T v = d.at(x, y);
                bandTake(v, x, y + 1, f.ae, lowered);
                bandTake(v, x, y + 2, f.s2, lowered);
                if (x == w - 2) {
                    bandTake(v, w - 1, y, f.ae, lowered);
                    bandTake(v, w - 1, y + 1, y == h - 2 ? f.b5 : f.be, lowered);
                    bandTake(v, w - 1, y + 2, f.c, lowered);
                    bandTake(v, w - 1, y - 1, f.b5, lowered);
                    bandTake(v, w - 1, y - 2, f.c, lowered);
                } else if (x <= w - 3) {
                    bandTake(v, x + 1, y, f.ae, lowered);
                    bandTake(v, x + 2, y, f.s2, lowered);
                    bandTake(v, x + 1, y + 1, x == 0 && y == 0 ? f.b5 : f.be, lowered);
                    bandTake(v, x + 2, y + 1, f.c, lowered);
                    bandTake(v, x + 1, y + 2, f.c, lowered);
                    bandTake(v, x + 2, y + 2, f.d2, lowered);
                    bandTake(v, x + 1, y - 1, f.b5, lowered);
                    bandTake(v, x + 2, y - 1, f.c, lowered);
                    bandTake(v, x + 1, y - 2, f.c, lowered);
                    bandTake(v, x + 2, y - 2, f.d2, lowered);
                }
                d.at(x, y) = v;
            }
    }

    int32_t backFrom = h - 5 >= 0 ? h - 5 : 0;
    if constexpr (std::is_same_v<T, float>) {
        if (h >= 6 && w >= 5) {
            chamfer5x5BackRowKernel_8u32f(&d.at(w - 5, h - 5), &record, d.step, w - 4, h - 5);
            backFrom = 0;
        }
    }
    for (int32_t y = backFrom; y >= 0; --y)
        for (int32_t x = w - 1; x >= 0; --x) {
            T v = d.at(x, y);
            if (!(f.t < v)) continue;
            rasterCells(v, x, y, -1);
            d.at(x, y) = v;
        }
}

// The 32f 5x5 transform of a regular metric on a ROI of at least 4 x 4: rows 0 and 1 (every row
// when the ROI is 4 wide) by the scalar rule, the rest through the forward group kernel; the
// last two rows backward by scalar code, the others through the pass kernel.
void regular5x5Float(const Plane<float>& d, const Cell<float>* fwd, const Cell<float>* back, float a, float b5,
                     float c, const uint8_t* pSrc, int32_t srcStep) {
    const int32_t w = d.w, h = d.h;
    alignas(16) float table[kChamferPatternRows5x5 * 4];
    buildChamferPatternTable_32f(table, a, b5);
    for (int32_t j = 0; j < 4; ++j) table[4 * chamferKnightRow + j] = c;
    for (int32_t y = 0; y < h; ++y) {
        if (y >= 2 && w >= 5) {
            chamfer5x5FwdRowKernel1_8u32f(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep), &d.at(0, y), table, srcStep,
                                          d.step, w - 4, h - y);
            break;
        }
        for (int32_t x = 0; x < w; ++x) d.at(x, y) = relax(d, x, y, d.at(x, y), fwd, 8);
    }
    for (int32_t y = h - 1; y >= 0; --y) {
        if (y <= h - 3 && w >= 5) {
            const Chamfer5x5WeightRecord weights{c, b5, a, a};
            chamfer5x5PassKernel_32f(d.p, &weights, d.step / 4, w, y + 3);
            break;
        }
        for (int32_t x = w - 1; x >= 0; --x)
            if (d.at(x, y) > a) d.at(x, y) = relax(d, x, y, d.at(x, y), back, 8);
    }
}

template <class T>
void chamfer5x5(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d, typename ChamferOut<T>::Weight a0,
                typename ChamferOut<T>::Weight b0, typename ChamferOut<T>::Weight c0) {
    using O = ChamferOut<T>;
    using W = typename O::Weight;
    const W a = O::weight(a0), c = O::weight(c0);
    const W b5 = lesser(O::weight(b0), O::twice(a));
    initialise(pSrc, srcStep, d);
    if (d.w >= 4 && d.h >= 4 && !irregular(a, b5, c)) {
        const Cell<W> fwd[] = {{-2, -1, c}, {-1, -1, b5}, {0, -1, a}, {1, -1, b5},
                               {2, -1, c},  {-1, -2, c},  {1, -2, c}, {-1, 0, a}};
        const Cell<W> back[] = {{2, 1, c},   {1, 1, b5}, {0, 1, a},  {-1, 1, b5},
                                {-2, 1, c},  {1, 2, c},  {-1, 2, c}, {1, 0, a}};
        if constexpr (std::is_same_v<T, uint8_t>) {
            if (d.w > 18) {
                alignas(16) uint8_t table[kChamferPatternRows * 16];
                buildChamferPatternTable(table, a, b5, c, true);
                forwardRows8u(pSrc, srcStep, d, fwd, 8, fwd, 0, 2, d.h - 1, 2, d.w - 6, 2, chamfer5x5FwdRowKernel_8u,
                              table);
                twoPasses<T, W>(d, nullptr, 0, back, 8, fwd, 0, back, 0);
                return;
            }
        }
        if constexpr (std::is_same_v<T, float>) {
            regular5x5Float(d, fwd, back, a, b5, c, pSrc, srcStep);
            return;
        }
        twoPasses(d, fwd, 8, back, 8, fwd, 0, back, 0);
        return;
    }
    if (d.w >= 4 && d.h >= 4) {
        irregularLarge<T>(pSrc, srcStep, d, a, b5, c);
        return;
    }
    const W a2 = O::twice(a), d2 = O::twice(b5);
    const Cell<W> fwd[] = {{-2, -2, d2}, {-1, -2, c}, {0, -2, a2}, {1, -2, c}, {2, -2, d2}, {-2, -1, c},
                           {-1, -1, b5}, {0, -1, a},  {1, -1, b5}, {2, -1, c}, {-2, 0, a2}, {-1, 0, a}};
    Cell<W> back[12];
    for (int32_t k = 0; k < 12; ++k) back[k] = {-fwd[k].dx, -fwd[k].dy, fwd[k].w};
    while (twoPasses(d, fwd, 12, back, 12, fwd, 0, back, 0)) {
    }
}

template <class T>
OzkResult checkChamfer(const uint8_t* pSrc, int32_t srcStep, const T* pDst, int32_t dstStep, OzkRoiSize roi,
                       const typename ChamferOut<T>::Weight* pMetrics, int32_t weights) {
    if (anyNull(pSrc, pDst, pMetrics)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (stepTooSmall(srcStep, roi.width, 1) || stepTooSmall(dstStep, roi.width, int32_t(sizeof(T))))
        return ozkResultBadStep;
    if ((dstStep & int32_t(sizeof(T) - 1)) != 0) return ozkResultStepNotMultiple;
    for (int32_t k = 0; k < weights; ++k)
        if (ChamferOut<T>::badWeight(pMetrics[k])) return ozkResultBadMetric;
    return ozkResultNoError;
}

template <class T>
OzkResult distanceTransform3x3(const uint8_t* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi,
                               const typename ChamferOut<T>::Weight* pMetrics) {
    if (OzkResult r = checkChamfer(pSrc, srcStep, pDst, dstStep, roi, pMetrics, 2); r != 0) return r;
    chamfer3x3<T>(pSrc, srcStep, Plane<T>{pDst, dstStep, roi.width, roi.height}, pMetrics[0], pMetrics[1]);
    return ozkResultNoError;
}

template <class T>
OzkResult distanceTransform5x5(const uint8_t* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi,
                               const typename ChamferOut<T>::Weight* pMetrics) {
    using O = ChamferOut<T>;
    if (OzkResult r = checkChamfer(pSrc, srcStep, pDst, dstStep, roi, pMetrics, 3); r != 0) return r;
    const auto a = O::weight(pMetrics[0]), c = O::weight(pMetrics[2]);
    const auto b5 = lesser(O::weight(pMetrics[1]), O::twice(a));
    const Plane<T> d{pDst, dstStep, roi.width, roi.height};
    if (knightNeverPays(a, b5, c)) chamfer3x3<T>(pSrc, srcStep, d, pMetrics[0], pMetrics[1]);
    else chamfer5x5<T>(pSrc, srcStep, d, pMetrics[0], pMetrics[1], pMetrics[2]);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform3x3<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform5x5<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                      const int32_t* pMetrics) {
    return distanceTransform3x3<uint8_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                      const int32_t* pMetrics) {
    return distanceTransform5x5<uint8_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform3x3<uint16_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform5x5<uint16_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const float* pMetrics) {
    return distanceTransform3x3<float>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const float* pMetrics) {
    return distanceTransform5x5<float>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
