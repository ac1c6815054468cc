// Gradient row kernels and the suppression row of the bordered Canny detector.
#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "features/canny.h"
#include "features/canny_grad.h"
#include "frame/simd.h"

namespace ozk {

// Turns the square window around each pixel of a row into a gradient magnitude and a direction
// code, then keeps the pixels that peak along their gradient. The exported row kernels differ
// mainly in which window rows lie inside the ROI; runKernel has kernelRows make row pointers from
// that and passes them to cannyGradRow, which works in blocks of eight where the whole window is
// readable and pixel by pixel elsewhere. Both forms have to give the same magnitudes and codes.
// cannyNmsPushRow runs later, once the magnitude rows above and below are complete.
CannySides cannySides(int32_t border) {
    const int32_t nibble = border & 0xF;
    if (nibble == ozkEdgeFromMemory && (border & 0xF0) == 0) return {true, true, true, true, false};
    // The flags count for each nibble that gets here: replicate with the above flag reads the rows
    // above from memory and repeats edge pixels on the other sides.
    return {(border & ozkEdgeMemAbove) != 0, (border & ozkEdgeMemBelow) != 0, (border & ozkEdgeMemLeft) != 0,
            (border & ozkEdgeMemRight) != 0, nibble == ozkEdgeReplicate};
}

template <int R>
void cannyWindowRows(const uint8_t* src, int32_t step, int32_t y, int32_t h, const CannySides& sides,
                     const uint8_t** rows) {
    // With h = 1, R = 1 and both sides built, replicate gives three pointers to the one row, and a
    // constant border gives null, row, null.
    for (int32_t i = -R; i <= R; ++i) {
        int32_t v = y + i;
        const uint8_t* p = nullptr;
        if (v < 0 && !sides.above) {
            if (sides.replicate) p = src;
        } else if (v >= h && !sides.below) {
            if (sides.replicate) p = src + std::ptrdiff_t(h - 1) * step;
        } else {
            // Reached inside the ROI and also outside it when that side is in memory, so v may be
            // negative or at least h here.
            p = src + std::ptrdiff_t(v) * step;
        }
        rows[i + R] = p;
    }
}
template void cannyWindowRows<1>(const uint8_t*, int32_t, int32_t, int32_t, const CannySides&, const uint8_t**);
template void cannyWindowRows<2>(const uint8_t*, int32_t, int32_t, int32_t, const CannySides&, const uint8_t**);

namespace {

// Pixel u of a window row by the column rule.
OZK_INLINE int32_t pixelAt(const uint8_t* row, int32_t u, int32_t w, const CannySides& s, uint8_t value) {
    // The row is tested before the column, so the corners of a constant-border row take the border
    // value even if the left or right side is in memory.
    if (row == nullptr) return value;
    if (u < 0 && !s.left) return s.replicate ? row[0] : value;
    if (u >= w && !s.right) return s.replicate ? row[w - 1] : value;
    return row[u];
}

// Magnitude and code of one pixel; `blockBound`: t3 as one product, else (ax + ax) + tan22 ax.
OZK_INLINE void finishPixel(int32_t dx, int32_t dy, float* mag, uint8_t* map, int32_t x, bool euclid, float low,
                            bool blockBound) {
    const float ax = float(dx < 0 ? -dx : dx), ay = float(dy < 0 ? -dy : dy);
    float m;
    if (euclid) {
        // The sum is rounded to single as in the vector lanes. A double root rounded to single
        // equals the correctly rounded single root, so it matches _mm256_sqrt_ps.
        const float s = ax * ax + ay * ay;
        m = float(std::sqrt(double(s)));
    } else {
        m = ax + ay;
    }
    // A magnitude equal to low is dropped. The code 4 written here is what the block form leaves
    // in a rejected lane; suppression skips the pixel because its magnitude is 0.
    if (!(m > low)) {
        mag[x] = 0.0f;
        map[x] = 4;
        return;
    }
    mag[x] = m;
    // The two forms can round differently in the last bit. Columns within the block range use the
    // product, so a pixel gets the same code whether a block or this function handles it.
    const float t3 = blockBound ? kCannyTan67 * ax : (ax + ax) + kCannyTan22 * ax;
    uint8_t code;
    // For dx = 10 the bounds are about 24.14 and 4.14: dy = 30 gives 3, dy = 4 gives 1, dy = 5
    // gives 4 and dy = -5 gives 2. A zero dx or dy is settled by the first two tests, so the sign
    // test sees nonzero values only.
    if (ay > t3)
        code = 3;
    else if (ay < kCannyTan22 * ax)
        code = 1;
    else if ((dx < 0) != (dy < 0))
        code = 2;
    else
        code = 4;
    map[x] = code;
}

template <int R>
OZK_INLINE void derivPixel(const uint8_t* const* rows, int32_t x, int32_t w, bool scharr, const CannySides& s,
                           uint8_t value, int32_t& dx, int32_t& dy) {
    // Copying the window first confines the border rule to pixelAt; the sums below need no edge
    // cases.
    int32_t P[2 * R + 1][2 * R + 1];
    for (int i = 0; i <= 2 * R; ++i)
        for (int j = 0; j <= 2 * R; ++j) P[i][j] = pixelAt(rows[i], x + j - R, w, s, value);
    if constexpr (R == 1) {
        const int32_t q0 = scharr ? 3 : 1, q1 = scharr ? 10 : 2;
        // Right minus left and lower minus upper, so dy grows downwards. A vertical step from 0 to
        // 100 between the left and centre columns gives dx = 400 with Sobel and 1600 with Scharr.
        dx = q0 * (P[0][2] - P[0][0]) + q1 * (P[1][2] - P[1][0]) + q0 * (P[2][2] - P[2][0]);
        dy = q0 * (P[2][0] - P[0][0]) + q1 * (P[2][1] - P[0][1]) + q0 * (P[2][2] - P[0][2]);
    } else {
        static constexpr int32_t sm[5] = {1, 4, 6, 4, 1};
        dx = 0, dy = 0;
        for (int i = 0; i < 5; ++i) {
            // Difference weights -1 -2 0 2 1 smoothed by 1 4 6 4 1. The largest result is 16 * 3 *
            // 255 = 12240, which is why the block form can use 16-bit lanes.
            dx += sm[i] * ((P[i][4] - P[i][0]) + 2 * (P[i][3] - P[i][1]));
            dy += sm[i] * ((P[4][i] - P[0][i]) + 2 * (P[3][i] - P[1][i]));
        }
    }
}

// Zero extension leaves room for signed differences of bytes in 16-bit lanes.
OZK_INLINE __m128i load8(const uint8_t* p) { return simd::widenLo8u16(simd::loadLow64(p)); }

// Eight columns from x: dx, dy as 16-bit lanes (exact).
template <int R>
OZK_INLINE void derivBlock(const uint8_t* const* rows, int32_t x, bool scharr, __m128i& dx, __m128i& dy) {
    if constexpr (R == 1) {
        const __m128i q0 = _mm_set1_epi16(scharr ? 3 : 1), q1 = _mm_set1_epi16(scharr ? 10 : 2);
        const __m128i a0 = load8(rows[0] + x - 1), a1 = load8(rows[0] + x), a2 = load8(rows[0] + x + 1);
        // The centre pixel has weight 0 in both derivatives, so it is not loaded.
        const __m128i b0 = load8(rows[1] + x - 1), b2 = load8(rows[1] + x + 1);
        const __m128i c0 = load8(rows[2] + x - 1), c1 = load8(rows[2] + x), c2 = load8(rows[2] + x + 1);
        dx = _mm_add_epi16(_mm_mullo_epi16(q0, _mm_add_epi16(_mm_sub_epi16(a2, a0), _mm_sub_epi16(c2, c0))),
                           _mm_mullo_epi16(q1, _mm_sub_epi16(b2, b0)));
        dy = _mm_add_epi16(_mm_mullo_epi16(q0, _mm_add_epi16(_mm_sub_epi16(c0, a0), _mm_sub_epi16(c2, a2))),
                           _mm_mullo_epi16(q1, _mm_sub_epi16(c1, a1)));
    } else {
        __m128i P[5][5];
        // Loads reach from column x - 2 to x + 9; cannyGradRow has to make sure those bytes are
        // readable.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) P[i][j] = load8(rows[i] + x + j - 2);
        // Computes (e - a) + 2 (d - b), the same difference as in derivPixel; the middle sample
        // has weight 0.
        auto D = [](__m128i a, __m128i b, __m128i d, __m128i e) {
            return _mm_add_epi16(_mm_sub_epi16(e, a), _mm_slli_epi16(_mm_sub_epi16(d, b), 1));
        };
        auto smooth = [](const __m128i* v) {  // 1 4 6 4 1
            const __m128i outer = _mm_add_epi16(v[0], v[4]);
            const __m128i inner = _mm_slli_epi16(_mm_add_epi16(v[1], v[3]), 2);
            // 6v is formed as 4v + 2v, using shifts instead of a multiplication.
            const __m128i mid = _mm_add_epi16(_mm_slli_epi16(v[2], 2), _mm_slli_epi16(v[2], 1));
            return _mm_add_epi16(_mm_add_epi16(outer, inner), mid);
        };
        __m128i hx[5], vy[5];
        // Differences are taken along one axis and smoothed along the other: hx holds one value
        // per window row, vy one per window column.
        for (int i = 0; i < 5; ++i) {
            hx[i] = D(P[i][0], P[i][1], P[i][3], P[i][4]);
            vy[i] = D(P[0][i], P[1][i], P[3][i], P[4][i]);
        }
        dx = smooth(hx);
        dy = smooth(vy);
    }
}

OZK_INLINE __m256 absToFloat(__m128i v) {
    // The derivatives stay within 12240 in size, so the absolute value cannot hit the one int16
    // without a positive counterpart.
    const __m128i a = _mm_abs_epi16(v);
    return simd::toFloat8(simd::widenLo16s32(a), simd::widenHi16s32(a));
}

template <int R>
OZK_INLINE void blockColumns(const uint8_t* const* rows, float* mag, uint8_t* map, int32_t x, bool scharr,
                             bool euclid, __m256 low) {
    __m128i dx, dy;
    derivBlock<R>(rows, x, scharr, dx, dy);
    const __m256 ax = absToFloat(dx), ay = absToFloat(dy);
    const __m256 m = euclid ? _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(ax, ax), _mm256_mul_ps(ay, ay)))
                            : _mm256_add_ps(ax, ay);
    // The same strict comparison as in finishPixel; rejected lanes store 0.
    const __m256 keep = _mm256_cmp_ps(m, low, _CMP_GT_OQ);
    simd::storeu8f(mag + x, _mm256_and_ps(m, keep));
    // Both masks include keep, so a rejected lane ends with code 4. They exclude each other, since
    // ay cannot be above 2.41 ax and below 0.41 ax, and the subtractions below therefore do not
    // add up.
    const __m256 up = _mm256_and_ps(keep, _mm256_cmp_ps(ay, _mm256_mul_ps(_mm256_set1_ps(kCannyTan67), ax), _CMP_GT_OQ));
    const __m256 lo = _mm256_and_ps(keep, _mm256_cmp_ps(_mm256_mul_ps(_mm256_set1_ps(kCannyTan22), ax), ay, _CMP_GT_OQ));
    // The sign bit of dx ^ dy is set when the signs differ; the shift spreads it to a full lane
    // mask, and the widening keeps it all ones in 32 bits.
    const __m128i sx = _mm_srai_epi16(_mm_xor_si128(dx, dy), 15);
    const __m256 diff = _mm256_and_ps(keep, _mm256_castsi256_ps(simd::join(simd::widenLo16s32(sx), simd::widenHi16s32(sx))));
    // 4, less 1 where up (3), 3 where lo (1), 2 where the signs differ and neither holds (2): masks
    // and subtractions of small integers, exact, without a blend (the 256-bit blend of constants
    // is lowered to per-lane branches without AVX2).
    const __m256 upOrLo = _mm256_or_ps(up, lo);
    __m256 code = _mm256_sub_ps(_mm256_set1_ps(4.0f), _mm256_and_ps(up, _mm256_set1_ps(1.0f)));
    code = _mm256_sub_ps(code, _mm256_and_ps(lo, _mm256_set1_ps(3.0f)));
    code = _mm256_sub_ps(code, _mm256_andnot_ps(upOrLo, _mm256_and_ps(diff, _mm256_set1_ps(2.0f))));
    // The codes are exact small integers, so truncation and both saturating packs leave them
    // unchanged.
    const __m256i ci = _mm256_cvttps_epi32(code);
    const __m128i c16 = simd::packSat32s16s(simd::lo128(ci), simd::hi128(ci));
    simd::storeLow64(map + x, simd::packSat16s8u(c16, c16));
}

}  // namespace

template <int R>
void cannyGradRow(const uint8_t* const* rows, float* mag, uint8_t* map, int32_t w, bool scharr, bool euclid,
                  const CannySides& s, uint8_t value, float low, bool blocks) {
    // For w = 19 this is 16: columns 0 to 15 use the block form of the bound even where they are
    // computed singly, columns 16 to 18 use the sum.
    const int32_t blockEnd = blocks ? (w / 8) * 8 : 0;
    // Columns whose whole window is readable directly (inside the ROI or on a side in memory).
    int32_t vecBegin = s.left ? 0 : R, vecEnd = (s.right ? w : w - R) - 7;
    bool rowsDirect = true;
    // One row of border value has no bytes to load, so it sends the whole row to the pixel path.
    for (int i = 0; i <= 2 * R; ++i) rowsDirect = rowsDirect && rows[i] != nullptr;
    if (!blocks || !rowsDirect) vecBegin = w, vecEnd = 0;
    const __m256 lowV = _mm256_set1_ps(low);
    int32_t x = 0;
    while (x < w) {
        // Blocks start at vecBegin, not at multiples of eight. With w = 16, R = 1 and built sides,
        // column 0 is done singly, 1 to 8 as a block and 9 to 15 singly; with the sides in memory
        // two blocks cover the row.
        if (x >= vecBegin && x < vecEnd && x + 8 <= blockEnd) {
            blockColumns<R>(rows, mag, map, x, scharr, euclid, lowV);
            x += 8;
            continue;
        }
        int32_t dx, dy;
        derivPixel<R>(rows, x, w, scharr, s, value, dx, dy);
        finishPixel(dx, dy, mag, map, x, euclid, low, x < blockEnd);
        ++x;
    }
}
template void cannyGradRow<1>(const uint8_t* const*, float*, uint8_t*, int32_t, bool, bool, const CannySides&,
                              uint8_t, float, bool);
template void cannyGradRow<2>(const uint8_t* const*, float*, uint8_t*, int32_t, bool, bool, const CannySides&,
                              uint8_t, float, bool);

namespace {

// Window rows for a kernel whose source pointer designates row `first` of the window (0: the row
// at the top of the window); rows before `builtAbove` and from `builtBelow` on are built from the
// ROI row at index `topRow` / `bottomRow` of the window.
template <int R>
OZK_INLINE void kernelRows(const uint8_t* src, int32_t step, int32_t border, int32_t firstInside, int32_t lastInside,
                           const uint8_t** rows, CannySides& s) {
    s = cannySides(border);
    const std::ptrdiff_t shift = s.left ? R : 0;  // the pointer designates column -R then
    for (int32_t i = 0; i <= 2 * R; ++i) {
        // Clamps a window row to the rows inside the ROI. For the top row with R = 2 (first inside
        // 2), indices 0 and 1 map to ROI row 0 and index 4 to ROI row 2.
        const int32_t k = i < firstInside ? firstInside : i > lastInside ? lastInside : i;
        const uint8_t* p = src + shift + std::ptrdiff_t(k - firstInside) * step;
        // Rows outside the range repeat the nearest one or become null. The above and below flags
        // are not consulted, so the caller has to pick the kernel by them.
        rows[i] = (i == k || s.replicate) ? p : nullptr;
    }
}

template <int R>
OZK_INLINE void runKernel(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, bool scharr,
                          bool euclid, int32_t border, uint8_t value, float low, int32_t firstInside,
                          int32_t lastInside, bool blocks) {
    const uint8_t* rows[2 * R + 1];
    CannySides s;
    kernelRows<R>(src, step, border, firstInside, lastInside, rows, s);
    cannyGradRow<R>(rows, mag, map, w, scharr, euclid, s, value, low, blocks);
}

}  // namespace

// The top and bottom kernels' pointers designate column 0 of their first ROI row.
void cannyGrad3TopRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t filter,
                               int32_t rule, int32_t border, uint8_t value, float low) {
    // Subtracting the left margin cancels the shift that kernelRows adds, since this pointer is at
    // column 0. Window row 0 lies above the ROI.
    runKernel<1>(src - (cannySides(border).left ? 1 : 0), step, mag, map, w, filter != ozkDerivFilterSobel,
                 rule != ozkMagnitudeAbsSum, border, value, low, 1, 2, false);
}
void cannyGrad3RowL1Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t filter,
                              int32_t border, uint8_t value, float low) {
    // The three window rows are read directly; below eight columns the block range is empty and
    // the row is done singly.
    runKernel<1>(src, step, mag, map, w, filter != ozkDerivFilterSobel, false, border, value, low, 0, 2, true);
}
void cannyGrad3RowL2Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t filter,
                              int32_t border, uint8_t value, float low) {
    runKernel<1>(src, step, mag, map, w, filter != ozkDerivFilterSobel, true, border, value, low, 0, 2, true);
}
void cannyGrad3RowScalar_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t filter,
                            int32_t rule, int32_t border, uint8_t value, float low) {
    // Without blocks the bound takes its sum form in every column, as on the top and bottom rows.
    runKernel<1>(src, step, mag, map, w, filter != ozkDerivFilterSobel, rule != ozkMagnitudeAbsSum, border, value,
                 low, 0, 2, false);
}
void cannyGrad3BottomRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w,
                                  int32_t filter, int32_t rule, int32_t border, uint8_t value, float low) {
    // The pointer is the row above the last one, and window row 2 lies below the ROI.
    runKernel<1>(src - (cannySides(border).left ? 1 : 0), step, mag, map, w, filter != ozkDerivFilterSobel,
                 rule != ozkMagnitudeAbsSum, border, value, low, 0, 1, false);
}
void cannyGrad5TopRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t rule,
                               int32_t border, uint8_t value, float low) {
    runKernel<2>(src - (cannySides(border).left ? 2 : 0), step, mag, map, w, false, rule != ozkMagnitudeAbsSum,
                 border, value, low, 2, 4, false);
}
void cannyGrad5SecondRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t rule,
                                  int32_t border, uint8_t value, float low) {
    // For ROI row 1 just window row 0 is outside, so ROI row 0 sits at window index 1.
    runKernel<2>(src - (cannySides(border).left ? 2 : 0), step, mag, map, w, false, rule != ozkMagnitudeAbsSum,
                 border, value, low, 1, 4, false);
}
void cannyGrad5RowL1Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t border,
                              uint8_t value, float low) {
    runKernel<2>(src, step, mag, map, w, false, false, border, value, low, 0, 4, true);
}
void cannyGrad5RowL2Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t border,
                              uint8_t value, float low) {
    runKernel<2>(src, step, mag, map, w, false, true, border, value, low, 0, 4, true);
}
void cannyGrad5RowScalar_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w, int32_t rule,
                            int32_t border, uint8_t value, float low) {
    runKernel<2>(src, step, mag, map, w, false, rule != ozkMagnitudeAbsSum, border, value, low, 0, 4, false);
}
void cannyGrad5SecondLastRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w,
                                      int32_t rule, int32_t border, uint8_t value, float low) {
    // Window row 4 is the one below the ROI; the pointer is ROI row h - 4.
    runKernel<2>(src - (cannySides(border).left ? 2 : 0), step, mag, map, w, false, rule != ozkMagnitudeAbsSum,
                 border, value, low, 0, 3, false);
}
void cannyGrad5BottomRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t w,
                                  int32_t rule, int32_t border, uint8_t value, float low) {
    // Window rows 3 and 4 are below the ROI and take row 2 or the border value.
    runKernel<2>(src - (cannySides(border).left ? 2 : 0), step, mag, map, w, false, rule != ozkMagnitudeAbsSum,
                 border, value, low, 0, 2, false);
}

// Compares each pixel with its two neighbours along the gradient. Neighbours are read from the
// magnitude rows alone, so marking the map does not affect later pixels. The magnitude rows need
// readable zero cells at columns -1 and w, and the stack needs room for two values per strong
// pixel.
void cannyNmsPushRow(const float* above, const float* mag, const float* below, uint8_t* map, int32_t w,
                     int32_t* stack, int32_t* count, float high, const int32_t* offsets, int32_t rowPlus2) {
    const int32_t r = rowPlus2 - 2;
    const int32_t groups = w >= 8 ? (w / 4) * 4 : 0;
    const __m128 zero = _mm_setzero_ps(), highV = _mm_set1_ps(high);
    int32_t x = 0;
    for (; x < groups; x += 4) {
        const __m128 m = simd::loadu4f(mag + x);
        // Groups without a candidate are common in flat areas and are skipped before the map is
        // read.
        if (_mm_movemask_ps(_mm_cmpneq_ps(m, zero)) == 0) continue;
        const __m128i k = simd::widen8u32(simd::loadLow32(map + x));
        const __m128 is1 = _mm_castsi128_ps(_mm_cmpeq_epi32(k, _mm_set1_epi32(1)));
        const __m128 is2 = _mm_castsi128_ps(_mm_cmpeq_epi32(k, _mm_set1_epi32(2)));
        const __m128 is3 = _mm_castsi128_ps(_mm_cmpeq_epi32(k, _mm_set1_epi32(3)));
        // Starts from the code 4 neighbours, upper left and lower right, and replaces lanes by
        // code. In the last group the x + 1 loads can reach column w, the guard cell.
        __m128 a = simd::loadu4f(above + x - 1), b = simd::loadu4f(below + x + 1);  // code 4
        a = _mm_blendv_ps(a, simd::loadu4f(above + x + 1), is2);
        b = _mm_blendv_ps(b, simd::loadu4f(below + x - 1), is2);
        a = _mm_blendv_ps(a, simd::loadu4f(above + x), is3);
        b = _mm_blendv_ps(b, simd::loadu4f(below + x), is3);
        a = _mm_blendv_ps(a, simd::loadu4f(mag + x - 1), is1);
        b = _mm_blendv_ps(b, simd::loadu4f(mag + x + 1), is1);
        // A tie with the second neighbour is accepted for codes 1 and 3, but not with the first.
        // Of two equal magnitudes side by side, as in 0 5 5 0 with code 1, the left one survives
        // and the right one does not; on diagonals equal neighbours suppress each other.
        const __m128 tie = _mm_and_ps(_mm_or_ps(is1, is3), _mm_cmpeq_ps(m, b));
        // A lane with magnitude 0 fails m > a because magnitudes are not negative, so mixed groups
        // need no extra mask.
        const __m128 survive = _mm_and_ps(_mm_cmpgt_ps(m, a), _mm_or_ps(_mm_cmpgt_ps(m, b), tie));
        const int bits = _mm_movemask_ps(survive);
        if (bits == 0) continue;
        for (int i = 0; i < 4; ++i)
            if (bits & (1 << i)) map[x + i] = 0x80;
        // Survivors not above high stay marked in the map and become edges only if the trace
        // reaches them.
        int strong = _mm_movemask_ps(_mm_and_ps(survive, _mm_cmpgt_ps(m, highV)));
        while (strong != 0) {
            const int i = __builtin_ctz(unsigned(strong));
            // Clears the lowest set bit, so entries are pushed in rising column order.
            strong &= strong - 1;
            stack[*count] = r;
            stack[*count + 1] = x + i;
            *count += 2;
        }
    }
    // Takes the columns after the last group, or the whole row below eight columns, by the same
    // rules.
    for (; x < w; ++x) {
        const float m = mag[x];
        if (m == 0.0f) continue;
        const int32_t k = map[x];
        float a, b;
        // Code 1 compares within the row itself, so its entry in offsets is not used.
        if (k == 1) {
            a = mag[x - 1], b = mag[x + 1];
        } else {
            const int32_t o = offsets[k];
            // The offset is mirrored below: code 2 has offset 1 and reads above[x + 1] and below[x
            // - 1].
            a = above[x + o], b = below[x - o];
        }
        if (m > a && (m > b || ((k == 1 || k == 3) && m == b))) {
            map[x] = 0x80;
            if (m > high) {
                stack[*count] = r;
                stack[*count + 1] = x;
                *count += 2;
            }
        }
    }
}

}  // namespace ozk
