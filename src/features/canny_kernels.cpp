// Canny magnitude and suppression row kernels, the 16s one-column rules and the trace.
#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "features/canny.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

// Turns rows of x and y derivatives into Canny edges in three stages. The magnitude functions add
// the absolute derivatives and zero whatever the low threshold rejects. Suppression then compares
// each non-zero magnitude with two neighbours along the gradient, marks survivors 0x80 in a
// bordered map, and pushes those above the high threshold on a stack as row, column pairs. The
// trace pops the stack and spreads 255 in dst through touching map candidates. A row can be
// suppressed only once the magnitudes above and below it exist, and the trace needs the finished
// map.
const CannyNmsConstants cannyNmsConstants = {
    {kCannyTan22, kCannyTan22, kCannyTan22, kCannyTan22},
    {kCannyTan67, kCannyTan67, kCannyTan67, kCannyTan67},
    {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}};

// Truncation is harmless for a non-negative threshold because magnitudes are integers: with t =
// 10.7, m > 10 and m > 10.7 both first hold at 11. The cap 65536 is the largest possible sum,
// 32768 + 32768, so a strict comparison against it rejects every pixel.
int32_t cannyThreshold16s(float t) {
    if (!(t < 65536.0f)) return 65536;  // also NaN
    return int32_t(t);
}

// ---- Magnitudes ------------------------------------------------------------------------------------

void cannyMagL1Kernel_16s(const int16_t* dx, const int16_t* dy, int32_t* mag, const int32_t* low, int32_t limit) {
    // All four lanes are read, so low must point to four copies of the threshold.
    const __m128i lo = simd::load(low);
    // The limit is the last permitted block start, not a width. For 20 columns a limit of 12 runs
    // x = 0 and 8, covering 16 columns and leaving four for cannyMagScalar_16s.
    for (int32_t x = 0; x <= limit; x += 8) {
        // The absolute value of -32768 stays 0x8000, which the unsigned addition below reads
        // correctly as 32768.
        const __m128i ax = _mm_abs_epi16(simd::loadu(dx + x));
        const __m128i ay = _mm_abs_epi16(simd::loadu(dy + x));
        const __m128i s = _mm_adds_epu16(ax, ay);
        // Zero extension to 32 bits keeps sums above 32767 positive for the signed comparison with
        // the threshold.
        const __m128i s0 = simd::widenLo16u32(s);
        const __m128i s1 = simd::widenHi16u32(s);
        simd::storeu(mag + x, _mm_and_si128(s0, _mm_cmpgt_epi32(s0, lo)));
        simd::storeu(mag + x + 4, _mm_and_si128(s1, _mm_cmpgt_epi32(s1, lo)));
    }
}

// Handles the half-open range from .. to. Widening to 32 bits before negating lets -32768 become
// 32768, and a magnitude equal to low is dropped, as in the vector kernel.
void cannyMagScalar_16s(const int16_t* dx, const int16_t* dy, int32_t* mag, int32_t low, int32_t from, int32_t to) {
    for (int32_t x = from; x < to; ++x) {
        const int32_t a = int32_t(dx[x]), b = int32_t(dy[x]);
        const int32_t m = (a < 0 ? -a : a) + (b < 0 ? -b : b);
        mag[x] = m > low ? m : 0;
    }
}

// Clears only the sign bit, so -0.0 becomes +0.0 and a NaN stays a NaN.
OZK_INLINE float absf(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    u &= 0x7FFFFFFFu;
    std::memcpy(&v, &u, 4);
    return v;
}

// Here a sum equal to the threshold is kept, unlike in the 16s functions, and low points to a
// single float that is broadcast. A NaN sum fails the comparison and yields 0 in both the vector
// loop and the tail.
void cannyMagL1Kernel_32f(const float* dx, const float* dy, float* mag, const float* low, int32_t width) {
    const __m256 lo = _mm256_set1_ps(*low);
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    // All three rows must be aligned to take the path with aligned 128-bit halves. Both paths
    // compute the same values.
    const bool aligned = isAligned(dx, 16) && isAligned(dy, 16) && isAligned(mag, 16);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256 a, b;
        if (aligned) {
            a = simd::join(simd::load4f(dx + x), simd::load4f(dx + x + 4));
            b = simd::join(simd::load4f(dy + x), simd::load4f(dy + x + 4));
        } else {
            a = simd::loadu8f(dx + x);
            b = simd::loadu8f(dy + x);
        }
        const __m256 s = _mm256_add_ps(_mm256_and_ps(a, absMask), _mm256_and_ps(b, absMask));
        const __m256 v = _mm256_and_ps(s, _mm256_cmp_ps(s, lo, _CMP_GE_OQ));
        if (aligned) {
            simd::store4f(mag + x, simd::lo128(v));
            simd::store4f(mag + x + 4, simd::hi128(v));
        } else {
            simd::storeu8f(mag + x, v);
        }
    }
    for (; x < width; ++x) {
        const float s = absf(dx[x]) + absf(dy[x]);
        mag[x] = s >= *low ? s : 0.0f;
    }
}

// ---- Suppression -----------------------------------------------------------------------------------

namespace {

// Map bytes of four columns from the four-bit survivor mask.
constexpr uint32_t mapBytes(int bits) {
    // Bit i of the mask sets byte i in little-endian order: mask 5 gives 0x00800080, marking
    // columns 0 and 2 of the group.
    return ((bits & 1) ? 0x80u : 0u) | ((bits & 2) ? 0x8000u : 0u) | ((bits & 4) ? 0x800000u : 0u) |
           ((bits & 8) ? 0x80000000u : 0u);
}
constexpr uint32_t kMapBytes[16] = {mapBytes(0),  mapBytes(1),  mapBytes(2),  mapBytes(3),
                                    mapBytes(4),  mapBytes(5),  mapBytes(6),  mapBytes(7),
                                    mapBytes(8),  mapBytes(9),  mapBytes(10), mapBytes(11),
                                    mapBytes(12), mapBytes(13), mapBytes(14), mapBytes(15)};

// Four elements as float lanes (int32 magnitudes up to 65536 and int16 derivatives convert exactly,
// so the comparisons match integer ones).
OZK_INLINE __m128 load4(const float* p) { return simd::loadu4f(p); }
OZK_INLINE __m128 load4(const int32_t* p) { return _mm_cvtepi32_ps(simd::loadu(p)); }
OZK_INLINE __m128 load4(const int16_t* p) { return simd::load4AsFloat(p); }

OZK_INLINE float asFloat(float v) { return v; }
OZK_INLINE float asFloat(int16_t v) { return float(v); }

// The count is in stored values, two per entry, and is advanced here. The caller must have room
// for two more, and row and column must fit E.
template <class E>
OZK_INLINE void push(E* stack, int32_t* count, int32_t row, int32_t col) {
    stack[*count] = E(row);
    stack[*count + 1] = E(col);
    *count += 2;
}

// One pixel: the direction class from the float bounds t67 / t22, the neighbour test, the map
// byte, the push. `writeZero`: a pixel that does not survive gets map byte 0.
template <class D, class M, class E>
OZK_INLINE void nmsPixel(D dxv, D dyv, const M* mag, const M* above, const M* below, uint8_t* map, E* stack,
                         int32_t* count, M high, uint8_t* dst, int32_t x, int32_t row, float t67, float t22,
                         float ay, bool writeZero) {
    const M m = mag[x];
    // The map byte is left untouched here even when writeZero is set, so it must already be 0, or
    // a stale 0x80 would be followed by the trace.
    if (m == M(0)) return;
    M a, b;
    bool tie;
    // Example with dx = 10: the bounds are about 24.1 and 4.14, so dy = 30 compares above and
    // below, dy = 3 compares left and right, and dy = 10 goes to a diagonal.
    if (ay > t67) {
        a = above[x], b = below[x], tie = true;
    } else if (ay < t22) {
        a = mag[x - 1], b = mag[x + 1], tie = true;
    } else if (std::signbit(asFloat(dxv)) != std::signbit(asFloat(dyv))) {
        // Opposite derivative signs select the diagonal from upper right to lower left; equal
        // signs select the other one.
        a = above[x + 1], b = below[x - 1], tie = false;
    } else {
        a = above[x - 1], b = below[x + 1], tie = false;
    }
    // Equality is tolerated on one side only, so a plateau of two keeps one pixel. In the row 5 9
    // 9 5 the first 9 passes (9 > 5, tie on the right) and the second fails against its left
    // neighbour. On diagonals a tie with either neighbour rejects.
    if (m > a && (m > b || (tie && m == b))) {
        map[x] = 0x80;
        // A survivor at or below the high threshold keeps its map byte but is not pushed; it
        // becomes an edge only if the trace reaches it.
        if (m > high) {
            push(stack, count, row, x);
            dst[x] = 255;
        }
    } else if (writeZero) {
        map[x] = 0;
    }
}

// Single-precision form of the pixel rule (the vector kernels and the 32f tails).
template <class D, class M, class E>
OZK_INLINE void nmsPixelSingle(const D* dx, const D* dy, const M* mag, const M* above, const M* below, uint8_t* map,
                               E* stack, int32_t* count, M high, uint8_t* dst, int32_t x, int32_t row) {
    // The bounds are formed as in the vector loop, so a column is classified alike whether it
    // falls in a group of four or in the tail.
    const float ax = absf(asFloat(dx[x])), ay = absf(asFloat(dy[x]));
    nmsPixel(dx[x], dy[x], mag, above, below, map, stack, count, high, dst, x, row, kCannyTan67 * ax,
             kCannyTan22 * ax, ay, true);
}

// Four columns per step from column 0 up to `vecEnd` (a multiple of four), then the single-pixel
// rule up to `end`.
template <class D, class M, class E>
void nmsRow(const D* dx, const D* dy, const M* mag, const M* above, const M* below, uint8_t* map, E* stack,
            int32_t* count, const M* highBlock, uint8_t* dst, int32_t vecEnd, int32_t end, int32_t row) {
    const CannyNmsConstants& k = cannyNmsConstants;
    const __m128 t22 = simd::load4f(k.tan22), t67 = simd::load4f(k.tan67);
    const __m128 absMask = _mm_castsi128_ps(simd::load(k.absMask));
    const __m128 high = load4(highBlock);
    const __m128 zero = _mm_setzero_ps();
    for (int32_t x = 0; x < vecEnd; x += 4) {
        const __m128 m = load4(mag + x);
        // A group without any magnitude is skipped with its map bytes unwritten. In a mixed group
        // all four bytes are stored, including zeros.
        if (_mm_movemask_ps(_mm_cmpneq_ps(m, zero)) == 0) continue;
        const __m128 fdx = load4(dx + x), fdy = load4(dy + x);
        const __m128 ax = _mm_and_ps(fdx, absMask), ay = _mm_and_ps(fdy, absMask);
        const __m128 vert = _mm_cmpgt_ps(ay, _mm_mul_ps(t67, ax));
        const __m128 horiz = _mm_cmpgt_ps(_mm_mul_ps(t22, ax), ay);
        // The xor leaves the sign bit set where the derivative signs differ, and the arithmetic
        // shift spreads it over the lane as a blend mask.
        const __m128 anti = _mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(_mm_xor_ps(fdx, fdy)), 31));
        // Neighbour loads reach from x - 1 to x + 4, so each magnitude row needs one readable
        // element before column 0 and one after the last column.
        const __m128 diagA = _mm_blendv_ps(load4(above + x - 1), load4(above + x + 1), anti);
        const __m128 diagB = _mm_blendv_ps(load4(below + x + 1), load4(below + x - 1), anti);
        const __m128 tie = _mm_or_ps(vert, horiz);
        // Vertical before horizontal, both before the diagonals.
        const __m128 first = _mm_blendv_ps(diagA, _mm_blendv_ps(load4(mag + x - 1), load4(above + x), vert), tie);
        const __m128 second = _mm_blendv_ps(diagB, _mm_blendv_ps(load4(mag + x + 1), load4(below + x), vert), tie);
        // Vector form of the one-sided tie: equality with the second neighbour counts only in the
        // vertical and horizontal classes.
        const __m128 beyond = _mm_or_ps(_mm_cmpgt_ps(m, second), _mm_and_ps(tie, _mm_cmpeq_ps(m, second)));
        const __m128 survive = _mm_and_ps(_mm_cmpgt_ps(m, first), beyond);
        const int bits = _mm_movemask_ps(survive);
        const uint32_t bytes = kMapBytes[bits];
        std::memcpy(map + x, &bytes, 4);
        int strong = _mm_movemask_ps(_mm_and_ps(survive, _mm_cmpgt_ps(m, high)));
        // Takes the lowest set bit first, so columns are pushed in ascending order: strong = 10
        // pushes x + 1, then x + 3.
        while (strong != 0) {
            const int i = __builtin_ctz(unsigned(strong));
            strong &= strong - 1;
            push(stack, count, row, x + i);
            dst[x + i] = 255;
        }
    }
    for (int32_t x = vecEnd; x < end; ++x)
        nmsPixelSingle(dx, dy, mag, above, below, map, stack, count, *highBlock, dst, x, row);
}

// 16s kernels: columns 0 .. 4 floor(w / 4) - 1 with widthArg = w - 4; the ring row is w + 2.
template <class E>
OZK_INLINE void nms16(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* above,
                      const int32_t* below, uint8_t* map, E* stack, int32_t* count, const int32_t* high, uint8_t* dst,
                      int32_t widthArg, int32_t row) {
    // For w = 10 the argument is 6 and groups is 8; columns 8 and 9 are not visited here and are
    // left to cannyNmsScalar_16s.
    const int32_t groups = ((widthArg + 4) / 4) * 4;
    nmsRow(dx, dy, mag, above, below, map, stack, count, high, dst, groups, groups, row);
}
// Row pitch in elements: (w - 4) + 6 = w + 2, the width plus a border element on each side.
OZK_INLINE int32_t ring16(int32_t widthArg) { return widthArg + 6; }

// 32f kernels: the whole row, four columns per step when w >= 8.
template <class E>
OZK_INLINE void nms32(const float* dx, const float* dy, const float* mag, const float* above, const float* below,
                      uint8_t* map, E* stack, int32_t* count, const float* high, uint8_t* dst, int32_t w,
                      int32_t row) {
    // Rows narrower than 8 go entirely through the single-pixel rule; w = 10 takes two groups and
    // then two single pixels.
    const int32_t groups = w >= 8 ? (w / 4) * 4 : 0;
    nmsRow(dx, dy, mag, above, below, map, stack, count, high, dst, groups, w, row);
}

}  // namespace

// Both neighbour rows lie directly before and after mag in memory, so this form does not fit a row
// at either end of the ring.
void cannyNms1Kernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, uint8_t* map, uint16_t* stack,
                         int32_t* count, const int32_t* high, uint8_t* dst, int32_t wa, int32_t row) {
    nms16(dx, dy, mag, mag - ring16(wa), mag + ring16(wa), map, stack, count, high, dst, wa, row);
}
// For a row whose upper neighbour is not stored just before it, as at the start of the ring; the
// caller passes that row.
void cannyNms2Kernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* above, uint8_t* map,
                         uint16_t* stack, int32_t* count, const int32_t* high, uint8_t* dst, int32_t wa, int32_t row) {
    nms16(dx, dy, mag, above, mag + ring16(wa), map, stack, count, high, dst, wa, row);
}
// The counterpart for the last ring row, whose lower neighbour wraps round and is passed in.
void cannyNms3Kernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* below, uint8_t* map,
                         uint16_t* stack, int32_t* count, const int32_t* high, uint8_t* dst, int32_t wa, int32_t row) {
    nms16(dx, dy, mag, mag - ring16(wa), below, map, stack, count, high, dst, wa, row);
}
// The wide forms differ only in storing int32 entries, for images whose coordinates are too large
// for the 16-bit stack.
void cannyNms1WideKernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, uint8_t* map, int32_t* stack,
                             int32_t* count, const int32_t* high, uint8_t* dst, int32_t wa, int32_t row) {
    nms16(dx, dy, mag, mag - ring16(wa), mag + ring16(wa), map, stack, count, high, dst, wa, row);
}
void cannyNms2WideKernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* above,
                             uint8_t* map, int32_t* stack, int32_t* count, const int32_t* high, uint8_t* dst,
                             int32_t wa, int32_t row) {
    nms16(dx, dy, mag, above, mag + ring16(wa), map, stack, count, high, dst, wa, row);
}
void cannyNms3WideKernel_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* below,
                             uint8_t* map, int32_t* stack, int32_t* count, const int32_t* high, uint8_t* dst,
                             int32_t wa, int32_t row) {
    nms16(dx, dy, mag, mag - ring16(wa), below, map, stack, count, high, dst, wa, row);
}
// The 32f kernels take the width itself rather than w - 4, and finish the whole row without a
// separate scalar call.
void cannyNms1Kernel_32f(const float* dx, const float* dy, const float* mag, uint8_t* map, uint16_t* stack,
                         int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, mag - (w + 2), mag + (w + 2), map, stack, count, high, dst, w, row);
}
void cannyNms2Kernel_32f(const float* dx, const float* dy, const float* mag, const float* above, uint8_t* map,
                         uint16_t* stack, int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, above, mag + (w + 2), map, stack, count, high, dst, w, row);
}
void cannyNms3Kernel_32f(const float* dx, const float* dy, const float* mag, const float* below, uint8_t* map,
                         uint16_t* stack, int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, mag - (w + 2), below, map, stack, count, high, dst, w, row);
}
void cannyNms1WideKernel_32f(const float* dx, const float* dy, const float* mag, uint8_t* map, int32_t* stack,
                             int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, mag - (w + 2), mag + (w + 2), map, stack, count, high, dst, w, row);
}
void cannyNms2WideKernel_32f(const float* dx, const float* dy, const float* mag, const float* above, uint8_t* map,
                             int32_t* stack, int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, above, mag + (w + 2), map, stack, count, high, dst, w, row);
}
void cannyNms3WideKernel_32f(const float* dx, const float* dy, const float* mag, const float* below, uint8_t* map,
                             int32_t* stack, int32_t* count, const float* high, uint8_t* dst, int32_t w, int32_t row) {
    nms32(dx, dy, mag, mag - (w + 2), below, map, stack, count, high, dst, w, row);
}

// Covers columns from .. to - 1. Pixels that fail leave their map byte unchanged, so the map must
// be zeroed beforehand.
template <class E>
void cannyNmsScalar_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* above,
                        const int32_t* below, uint8_t* map, E* stack, int32_t* count, int32_t high, uint8_t* dst,
                        int32_t from, int32_t to, int32_t row) {
    for (int32_t x = from; x < to; ++x) {
        const double ax = double(absf(float(dx[x])));
        // The products are formed in double and rounded once to float, so borderline directions
        // are settled by this rounding, not by the single-precision product of nmsPixelSingle.
        const float t67 = float(ax * 2.414213562373095), t22 = float(ax * 0.41421356237309503);
        nmsPixel(dx[x], dy[x], mag, above, below, map, stack, count, high, dst, x, row, t67, t22,
                 absf(float(dy[x])), false);
    }
}
// The template body is only in this source file, so callers elsewhere link to these two
// instantiations, one per stack entry type.
template void cannyNmsScalar_16s<uint16_t>(const int16_t*, const int16_t*, const int32_t*, const int32_t*,
                                           const int32_t*, uint8_t*, uint16_t*, int32_t*, int32_t, uint8_t*, int32_t,
                                           int32_t, int32_t);
template void cannyNmsScalar_16s<int32_t>(const int16_t*, const int16_t*, const int32_t*, const int32_t*,
                                          const int32_t*, uint8_t*, int32_t*, int32_t*, int32_t, uint8_t*, int32_t,
                                          int32_t, int32_t);

// ---- Trace -----------------------------------------------------------------------------------------

template <class E>
bool cannyTrace(const uint8_t* map, int32_t width, E* stack, int64_t count, int64_t capacity, uint8_t* dst,
                int32_t dstStep) {
    // The map has a one-pixel border on each side, while dst has none. The border bytes must keep
    // bit 0x80 clear, or a neighbour step from an edge pixel would write outside dst.
    const std::ptrdiff_t stride = std::ptrdiff_t(width) + 2;
    while (count != 0) {
        count -= 2;
        // The entry is copied out before its slot is released, since the first neighbour pushed
        // below overwrites it.
        const int32_t r = int32_t(stack[count]), c = int32_t(stack[count + 1]);
        const uint8_t* centre = map + (r + 1) * stride + c + 1;
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                if ((centre[dr * stride + dc] & 0x80) == 0) continue;
                uint8_t* d = dst + std::ptrdiff_t(r + dr) * dstStep + (c + dc);
                // A non-zero dst byte doubles as the visited mark, so no pixel is pushed twice by
                // the trace and the loop ends.
                if (*d != 0) continue;
                // Capacity counts stored values, not entries. On failure the pixel is not yet
                // marked, but dst keeps the edges traced so far.
                if (count + 2 > capacity) return false;
                *d = 255;
                stack[count] = E(r + dr);
                stack[count + 1] = E(c + dc);
                count += 2;
            }
        }
    }
    return true;
}
template bool cannyTrace<uint16_t>(const uint8_t*, int32_t, uint16_t*, int64_t, int64_t, uint8_t*, int32_t);
template bool cannyTrace<int32_t>(const uint8_t*, int32_t, int32_t*, int64_t, int64_t, uint8_t*, int32_t);

bool cannyTraceEdges(const uint8_t* map, int32_t* stack, int32_t count, int32_t width, int32_t height, uint8_t* dst,
                     int32_t dstStep, int64_t capacity) {
    // Clearing also removes the 255s written during suppression, so the seeds have to be set again
    // from the stack.
    setPlane_8u_C1(0, dst, dstStep, width, height);
    if (count == 0) return true;
    // All seeds are marked before tracing starts; otherwise a seed touching another would be
    // pushed a second time. Values 2, 5 mark row 2, column 5.
    for (int32_t i = 0; i < count; i += 2) dst[std::ptrdiff_t(stack[i]) * dstStep + stack[i + 1]] = 255;
    return cannyTrace(map, width, stack, count, capacity, dst, dstStep);
}

}  // namespace ozk
