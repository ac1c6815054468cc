// Row kernels from 8-bit unsigned rows to 16-bit signed rows.
//
// Every output is an exact 32-bit sum of products (pixels zero-extended, taps signed). Divisor 1
// saturates it to 16 bits; any other divisor multiplies it, converted to single precision, by
// 1/divisor, clamps, rounds with the current mode and stores. The ends, the vector steps and the
// single outputs of the interiors all use this one conversion, so an output never depends on its
// place in the row.
#include <immintrin.h>

#include "filter_row/row_common.h"
#include "filter_row/row_int.h"
#include "filter_row/row_kernels.h"
#include "frame/saturate.h"

namespace ozk {

namespace {

using namespace rowint;

// The record shares the caller's buffer with the work row. The first 12 bytes, 4 per tap, stay
// free for the row that starts at buffer and is rebuilt for each source row; the record behind
// them is written once and has to survive every rebuild. The interior loads its fields with
// aligned 16-byte loads, hence the rounding up: with buffer at address 32, the record starts at
// 48, not 44. The buffer must therefore hold up to 12 + 15 + 96 = 123 bytes.
int16_t* record3_C1(uint8_t* buffer, const int16_t* t, bool scaled, float r) {
    return writeRecord3_C1(alignUpAs<int16_t>(byteOffset(buffer, 12), 16), t, scaled, r);
}
// Five taps leave 4 * 5 = 20 bytes for the work row. The 112-byte record behind it may start up to
// 15 bytes later because of the rounding.
int16_t* record5_C1(uint8_t* buffer, const int16_t* t, float r) {
    return writeRecord5_C1(alignUpAs<int16_t>(byteOffset(buffer, 20), 16), t, r);
}
// The pointer returned is the first tap field, not the start of the record: 1/divisor sits in the
// 16 bytes before it. The product is formed in ptrdiff_t so that a large k cannot overflow 32
// bits.
int16_t* recordAny_C1(uint8_t* buffer, const int16_t* t, int32_t k, float r) {
    return writeRecordAny_C1(alignUpAs<int16_t>(byteOffset(buffer, 4 * std::ptrdiff_t(k)), 16), t, k, r);
}

// Three channels need three times the room ahead of the record, 12 bytes per tap. The pair fields
// take 32 bytes per tap, so tap j starts at byte 32 * j and the three taps end at byte 96.
int16_t* record3_C3(uint8_t* buffer, const int16_t* t, float r) {
    int16_t* rec = alignUpAs<int16_t>(byteOffset(buffer, 36), 16);
    int16_t* f = rec;
    for (int j = 0; j < 3; ++j) f = pairFields(f, t[j]);
    lanes(f, t[0], t[0], t[1], t[1], t[1], t[2], t[2], t[2]);
    // The lane pattern fills bytes 96 to 111, which puts 1/divisor at byte 112.
    // rowInterior3Kernel_8u16s_C3 reads it at that fixed offset, so the two must change together.
    scaleField(f + 8, r);
    return rec;
}

// Unlike the three-tap record, 1/divisor comes directly after the pair fields, at byte 5 * 32 =
// 160, and the lane patterns follow it. rowInterior5Kernel_8u16s_C3 depends on that offset.
int16_t* record5_C3(uint8_t* buffer, const int16_t* t, float r) {
    int16_t* rec = alignUpAs<int16_t>(byteOffset(buffer, 60), 16);
    int16_t* f = rec;
    for (int j = 0; j < 5; ++j) f = pairFields(f, t[j]);
    f = scaleField(f, r);
    lanes(f, t[0], t[0], t[0], t[1], t[1], t[1], t[2], t[2]);
    lanes(f + 8, t[2], t[3], t[3], t[3], t[4], t[4], t[4], 0);
    return rec;
}

// Any length, three channels: 1/divisor, then the pair fields of each tap.
int16_t* recordAny_C3(uint8_t* buffer, const int16_t* t, int32_t k, float r) {
    // The start of the record is returned here, with 1/divisor in its first field, so the caller
    // has to step over 16 bytes to reach the taps. recordAny_C1 returns the tap address instead.
    int16_t* rec = alignUpAs<int16_t>(byteOffset(buffer, 12 * std::ptrdiff_t(k)), 16);
    int16_t* f = scaleField(rec, r);
    for (int32_t j = 0; j < k; ++j) f = pairFields(f, t[j]);
    return rec;
}

// ---- Bodies --------------------------------------------------------------------------------------

// The end outputs of one pixel, from a window of the work row, with the caller's taps.
template <int C, bool Scaled>
OZK_INLINE void endPixel(const uint8_t* win, int16_t* out, const int16_t* taps, int32_t k, float r) {
    // Channels are interleaved, so tap j of channel c reads win[C * j + c]; with three channels,
    // tap 2 of channel 1 reads byte 7 of the window.
    for (int c = 0; c < C; ++c) {
        // The sum is kept unsigned so that a long filter with large taps wraps modulo 2^32, as the
        // 32-bit vector additions of the interior do. A signed sum would be undefined on overflow.
        uint32_t s = 0;
        for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(taps[j]) * win[C * j + c]);
        out[c] = output<Scaled>(int32_t(s), r);
    }
}

// Binds the shared row loop to 8-bit input and 16-bit output. The ends use taps and r, while the
// interior uses the record its caller captured, so both must come from the same taps and divisor
// or the ends would differ from the middle. With width 10, k 5 and anchor 2, outputs 0-1 and 8-9
// come from the work row and the 6 between them directly from the source.
template <int C, bool Scaled, class Build, class Interior>
OZK_INLINE OzkResult body8u(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                            int32_t height, const int16_t* taps, int32_t k, int32_t anchor, float r, Build&& build,
                            Interior&& interior) {
    // The true argument turns on the test for null row pointers. It runs as each row is reached,
    // so rows before a null entry are already written when the call returns ozkResultNullPointer.
    return rowfilter::runRows<uint8_t, int16_t, C, true>(
        src, srcStep, dst, buffer, width, height, k, anchor, build,
        [&](const uint8_t* win, int16_t* out) { endPixel<C, Scaled>(win, out, taps, k, r); }, interior);
}

}  // namespace

// ---- Interiors -----------------------------------------------------------------------------------

void rowInterior3Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    // No scale is read in the unscaled form, so null is enough. The tap sizes pick the path: up to
    // a sum of |taps| of 128, 255 * 128 = 32640 fits 16 bits and the sums are formed in 16-bit
    // lanes; from 129 on they need 32-bit lanes.
    interiorExact<uint8_t, 1, 3, TapForm::Broadcast, false>(src, dst, record, nullptr, n, 3);
}
void rowInterior3ScaledKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    // Byte 80 lies behind three broadcast fields (48 bytes) and two lane patterns (32 bytes). The
    // field is filled only when the record was written with scaled set.
    interiorExact<uint8_t, 1, 3, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) + 80, n, 3);
}
void rowInterior5Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    // Here byte 80 is the end of the five broadcast fields, 5 * 16. A scale of exactly 1 makes the
    // interior switch to direct saturation.
    interiorExact<uint8_t, 1, 5, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) + 80, n, 5);
}
void rowInteriorKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n, int32_t k) {
    // record has to be the pointer recordAny_C1 returned, since 1/divisor is read from the 16
    // bytes before it. The template length 0 means k is taken at run time.
    interiorExact<uint8_t, 1, 0, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) - 16, n, k);
}
void rowInterior3Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    // The interior counts elements, not pixels: n = 3 gives 9, done as one step of eight at
    // element 0 and another at element 1 that rewrites seven outputs with the same values. One or
    // two pixels stay below eight elements and go one at a time.
    interiorExact<uint8_t, 3, 3, TapForm::Pairs, true>(src, dst, record, static_cast<const uint8_t*>(record) + 112, n, 3);
}
void rowInterior5Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    // 160 is the size of the ten pair fields, two for each tap.
    interiorExact<uint8_t, 3, 5, TapForm::Pairs, true>(src, dst, record, static_cast<const uint8_t*>(record) + 160, n, 5);
}

// ---- Bodies --------------------------------------------------------------------------------------

OzkResult rowFilter3Body_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, int32_t value, int32_t /*divisor*/) {
    // With scaled false the 1/divisor field stays unwritten, so this record may only go to the
    // unscaled interior. The 1.0f is a placeholder that neither the ends nor the interior use.
    const int16_t* rec = record3_C1(buffer, taps, false, 1.0f);
    return body8u<1, false>(
        src, srcStep, dst, buffer, width, height, taps, 3, anchor, 1.0f,
        [&](const uint8_t* row) { return buildBorderRow3_8u_C1(row, buffer, width, 3, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior3Kernel_8u16s_C1(row, out, rec, n); });
}

OzkResult rowFilter3ScaledBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                        int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                        int32_t border, int32_t value, int32_t divisor) {
    // One rounded reciprocal serves both the ends and the interior, which keeps their results
    // identical. The divisor must be nonzero. With divisor 4, a sum of 10 becomes 2.5 and is
    // stored as 2 under round-to-nearest-even, while 14 becomes 3.5 and is stored as 4.
    const float r = rowScale(divisor);
    const int16_t* rec = record3_C1(buffer, taps, true, r);
    return body8u<1, true>(
        src, srcStep, dst, buffer, width, height, taps, 3, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow3_8u_C1(row, buffer, width, 3, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior3ScaledKernel_8u16s_C1(row, out, rec, n); });
}

OzkResult rowFilter5Body_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
    const int16_t* rec = record5_C1(buffer, taps, r);
    // Divisor 1 also comes this way. The ends then convert through float while the interior
    // saturates directly, yet they agree: sums up to 2^24 in magnitude convert exactly, and larger
    // ones end at the 16-bit bound either way.
    return body8u<1, true>(
        src, srcStep, dst, buffer, width, height, taps, 5, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow5_8u_C1(row, buffer, width, 5, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior5Kernel_8u16s_C1(row, out, rec, n); });
}

OzkResult rowFilterBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                 int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                 int32_t border, int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
    // rec points at the taps, as the interior expects. The lambdas capture by reference, which is
    // sound because the row loop finishes before this function returns.
    const int16_t* rec = recordAny_C1(buffer, taps, k, r);
    return body8u<1, true>(
        src, srcStep, dst, buffer, width, height, taps, k, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow_8u_C1(row, buffer, width, k, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInteriorKernel_8u16s_C1(row, out, rec, n, k); });
}

OzkResult rowFilter3Body_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, const uint8_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    // The record is complete before the first row is built and is reused unchanged for all rows.
    const int16_t* rec = record3_C3(buffer, taps, r);
    return body8u<3, true>(
        src, srcStep, dst, buffer, width, height, taps, 3, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow3_8u_C3(row, buffer, width, 3, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior3Kernel_8u16s_C3(row, out, rec, n); });
}

OzkResult rowFilter5Body_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, const uint8_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    // k is the constant 5 in the ends, the border row and the interior alike, so taps must hold at
    // least five entries.
    const int16_t* rec = record5_C3(buffer, taps, r);
    return body8u<3, true>(
        src, srcStep, dst, buffer, width, height, taps, 5, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow5_8u_C3(row, buffer, width, 5, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior5Kernel_8u16s_C3(row, out, rec, n); });
}

// Its interior is its own loop over the pair fields of its record; divisor 1 saturates the sums
// directly.
OzkResult rowFilterBody_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                 int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                 int32_t border, const uint8_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    const int16_t* rec = recordAny_C3(buffer, taps, k, r);
    // Eight 16-bit lanes are the 16 bytes of the scale field. The interior takes pairs as its tap
    // fields and rec itself as the address of 1/divisor.
    const int16_t* pairs = rec + 8;
    auto build = [&](const uint8_t* row) {
        return buildBorderRow_8u_C3(row, buffer, width, k, anchor, border, value);
    };
    // The choice is made once per call and sets the ends and the interior together, so no row
    // mixes the two conversions.
    if (divisor == 1)
        return body8u<3, false>(src, srcStep, dst, buffer, width, height, taps, k, anchor, r, build,
                                [&](const uint8_t* row, int16_t* out, int32_t n) {
                                    interiorExact<uint8_t, 3, 0, TapForm::Pairs, false>(row, out, pairs, rec, n, k);
                                });
    return body8u<3, true>(src, srcStep, dst, buffer, width, height, taps, k, anchor, r, build,
                           [&](const uint8_t* row, int16_t* out, int32_t n) {
                               interiorExact<uint8_t, 3, 0, TapForm::Pairs, true>(row, out, pairs, rec, n, k);
                           });
}

// ---- Entries -------------------------------------------------------------------------------------

OzkResult rowFilter3Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor) {
    // Divisor 1 gets its own body, which needs no float work. The mask keeps the low byte of the
    // border value before it meets 8-bit pixels: 300 becomes 44 and -1 becomes 255.
    if (divisor == 1)
        return rowFilter3Body_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value & 0xFF,
                                       divisor);
    return rowFilter3ScaledBody_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border,
                                         value & 0xFF, divisor);
}
OzkResult rowFilter5Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor) {
    // There is no separate route for divisor 1 here; the interior detects a scale of 1 itself.
    return rowFilter5Body_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value & 0xFF,
                                   divisor);
}
OzkResult rowFilterKernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                   int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                   int32_t border, int32_t value, int32_t divisor) {
    return rowFilterBody_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value & 0xFF,
                                  divisor);
}
OzkResult rowFilter3Kernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, const uint8_t* value, int32_t divisor) {
    // The three-channel border value is a pointer, passed on as it is, so the low-byte mask of the
    // one-channel entries has no counterpart.
    return rowFilter3Body_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value, divisor);
}
OzkResult rowFilter5Kernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, const uint8_t* value, int32_t divisor) {
    return rowFilter5Body_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value, divisor);
}
OzkResult rowFilterKernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                   int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                   int32_t border, const uint8_t* value, int32_t divisor) {
    return rowFilterBody_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value,
                                  divisor);
}

}  // namespace ozk
