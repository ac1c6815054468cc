// Row kernels from 8-bit unsigned rows to 16-bit signed rows.
//
// Every output is an exact 32-bit sum of products (pixels zero-extended, taps signed). Divisor 1
// saturates it to 16 bits; any other divisor multiplies it, converted to single precision, by
// 1/divisor, clamps, rounds with the current mode and stores. The ends, the vector steps and the
// single outputs of the interiors all use this one conversion, so an output never depends on its
// place in the row.
#include <immintrin.h>

#include "filter_row/row_common.h"
#include "filter_row/row_kernels.h"

namespace ozk {

namespace {

using rowfilter::alignedAfter;

// ---- Conversion of a sum -------------------------------------------------------------------------

OZK_INLINE int16_t scaledOutput(int32_t s, float r) {
    float v = float(s) * r;
    v = v > 32767.0f ? 32767.0f : maxFirstIfGreater(v, -32768.0f);
    return int16_t(roundCurrent(v));
}

template <bool Scaled>
OZK_INLINE int16_t output(int32_t s, float r) {
    if constexpr (Scaled)
        return scaledOutput(s, r);
    else
        return saturate<int16_t>(s);
}

// Eight 32-bit sums in two vectors to eight 16-bit outputs.
template <bool Scaled>
OZK_INLINE __m128i packOutputs(__m128i lo, __m128i hi, __m128 r) {
    if constexpr (Scaled) {
        const __m128 top = _mm_set1_ps(32767.0f), bottom = _mm_set1_ps(-32768.0f);
        const __m128 vlo = _mm_max_ps(_mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(lo), r), top), bottom);
        const __m128 vhi = _mm_max_ps(_mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(hi), r), top), bottom);
        lo = _mm_cvtps_epi32(vlo);
        hi = _mm_cvtps_epi32(vhi);
    }
    return _mm_packs_epi32(lo, hi);
}

// ---- Tap records ---------------------------------------------------------------------------------
// A record is a run of 16-byte fields: eight 16-bit lanes or four floats.

OZK_INLINE void lanes(int16_t* f, int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t g, int16_t h,
                      int16_t i) {
    f[0] = a, f[1] = b, f[2] = c, f[3] = d, f[4] = e, f[5] = g, f[6] = h, f[7] = i;
}
OZK_INLINE int16_t* broadcastField(int16_t* f, int16_t t) {
    lanes(f, t, t, t, t, t, t, t, t);
    return f + 8;
}
// [t 0 t 0 ...] then [0 t 0 t ...]: the even and the odd elements of eight widened pixels.
OZK_INLINE int16_t* pairFields(int16_t* f, int16_t t) {
    lanes(f, t, 0, t, 0, t, 0, t, 0);
    lanes(f + 8, 0, t, 0, t, 0, t, 0, t);
    return f + 16;
}
OZK_INLINE int16_t* scaleField(int16_t* f, float r) {
    float* s = reinterpret_cast<float*>(f);
    s[0] = s[1] = s[2] = s[3] = r;
    return f + 8;
}

OZK_INLINE float rowScale(int32_t divisor) { return 1.0f / float(divisor); }

// Three taps, one channel: t0..t2 broadcast, the two lane-pair patterns, 1/divisor when scaled.
int16_t* record3_C1(uint8_t* buffer, const int16_t* t, bool scaled, float r) {
    int16_t* rec = alignedAfter<int16_t>(buffer, 12);
    int16_t* f = rec;
    for (int j = 0; j < 3; ++j) f = broadcastField(f, t[j]);
    lanes(f, t[0], t[1], t[2], 0, t[0], t[1], t[2], 0);
    lanes(f + 8, 0, t[0], t[1], t[2], 0, t[0], t[1], t[2]);
    if (scaled) scaleField(f + 16, r);
    return rec;
}

int16_t* record5_C1(uint8_t* buffer, const int16_t* t, float r) {
    int16_t* rec = alignedAfter<int16_t>(buffer, 20);
    int16_t* f = rec;
    for (int j = 0; j < 5; ++j) f = broadcastField(f, t[j]);
    f = scaleField(f, r);
    lanes(f, t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3]);
    return rec;
}

// Any length, one channel: 1/divisor, each tap broadcast, then the taps in runs of four twice.
// Returns the address of the first tap field.
int16_t* recordAny_C1(uint8_t* buffer, const int16_t* t, int32_t k, float r) {
    int16_t* f = scaleField(alignedAfter<int16_t>(buffer, 4 * std::ptrdiff_t(k)), r);
    int16_t* first = f;
    for (int32_t j = 0; j < k; ++j) f = broadcastField(f, t[j]);
    for (int32_t g = 0; g < k / 4; ++g, f += 8) {
        const int16_t* q = t + 4 * g;
        lanes(f, q[0], q[1], q[2], q[3], q[0], q[1], q[2], q[3]);
    }
    return first;
}

int16_t* record3_C3(uint8_t* buffer, const int16_t* t, float r) {
    int16_t* rec = alignedAfter<int16_t>(buffer, 36);
    int16_t* f = rec;
    for (int j = 0; j < 3; ++j) f = pairFields(f, t[j]);
    lanes(f, t[0], t[0], t[1], t[1], t[1], t[2], t[2], t[2]);
    scaleField(f + 8, r);
    return rec;
}

int16_t* record5_C3(uint8_t* buffer, const int16_t* t, float r) {
    int16_t* rec = alignedAfter<int16_t>(buffer, 60);
    int16_t* f = rec;
    for (int j = 0; j < 5; ++j) f = pairFields(f, t[j]);
    f = scaleField(f, r);
    lanes(f, t[0], t[0], t[0], t[1], t[1], t[1], t[2], t[2]);
    lanes(f + 8, t[2], t[3], t[3], t[3], t[4], t[4], t[4], 0);
    return rec;
}

// Any length, three channels: 1/divisor, then the pair fields of each tap.
int16_t* recordAny_C3(uint8_t* buffer, const int16_t* t, int32_t k, float r) {
    int16_t* rec = alignedAfter<int16_t>(buffer, 12 * std::ptrdiff_t(k));
    int16_t* f = scaleField(rec, r);
    for (int32_t j = 0; j < k; ++j) f = pairFields(f, t[j]);
    return rec;
}

// ---- Interior ------------------------------------------------------------------------------------
// Element e of the output (e < channels * n) is the sum over j of tap j times source element
// e + channels * j. Eight elements a step; the last step of a row moves back so that it ends on
// the last output (recomputing a few, with the same values), so no step reads past the last
// needed element. Rows of fewer than eight elements go one element at a time.

enum class TapForm {
    Broadcast,  // one field per tap: the tap in all eight lanes
    Pairs,      // two fields per tap: the tap in the even lanes, then in the odd lanes
};

template <TapForm F>
constexpr int kFieldsPerTap = F == TapForm::Broadcast ? 1 : 2;

template <TapForm F>
OZK_INLINE void addProducts(__m128i p, const __m128i* f, __m128i& a0, __m128i& a1) {
    if constexpr (F == TapForm::Broadcast) {
        const __m128i lo = _mm_mullo_epi16(p, f[0]), hi = _mm_mulhi_epi16(p, f[0]);
        a0 = _mm_add_epi32(a0, _mm_unpacklo_epi16(lo, hi));
        a1 = _mm_add_epi32(a1, _mm_unpackhi_epi16(lo, hi));
    } else {
        a0 = _mm_add_epi32(a0, _mm_madd_epi16(p, f[0]));
        a1 = _mm_add_epi32(a1, _mm_madd_epi16(p, f[1]));
    }
}

// Sums of elements 0..3 and 4..7 from the two accumulators.
template <TapForm F>
OZK_INLINE void orderSums(__m128i& a0, __m128i& a1) {
    if constexpr (F == TapForm::Pairs) {
        const __m128i lo = _mm_unpacklo_epi32(a0, a1), hi = _mm_unpackhi_epi32(a0, a1);
        a0 = lo, a1 = hi;
    }
}

template <int C, int K, TapForm F, bool Scaled>
OZK_INLINE void interior8u(const uint8_t* src, int16_t* dst, const void* record, const void* scale, int32_t n,
                           int32_t kArg) {
    constexpr int P = kFieldsPerTap<F>;
    const int32_t k = K != 0 ? K : kArg;
    const __m128i* fields = static_cast<const __m128i*>(record);
    const float r = Scaled ? *static_cast<const float*>(scale) : 0.0f;
    const int32_t total = C * n;
    if (total < 8) {
        const int16_t* lane0 = static_cast<const int16_t*>(record);
        for (int32_t e = 0; e < total; ++e) {
            uint32_t s = 0;
            for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(lane0[8 * P * j]) * src[e + C * j]);
            dst[e] = output<Scaled>(int32_t(s), r);
        }
        return;
    }
    __m128i held[K != 0 ? P * K : 1];
    if constexpr (K != 0)
        for (int i = 0; i < P * K; ++i) held[i] = _mm_load_si128(fields + i);
    const __m128 rv = _mm_set1_ps(r);
    auto step = [&](int32_t e) {
        __m128i a0 = _mm_setzero_si128(), a1 = _mm_setzero_si128();
        const uint8_t* p = src + e;
        for (int32_t j = 0; j < k; ++j, p += C) {
            const __m128i px = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
            if constexpr (K != 0)
                addProducts<F>(px, held + P * j, a0, a1);
            else
                addProducts<F>(px, fields + P * j, a0, a1);
        }
        orderSums<F>(a0, a1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + e), packOutputs<Scaled>(a0, a1, rv));
    };
    int32_t e = 0;
    for (; e + 8 <= total; e += 8) step(e);
    if (e < total) step(total - 8);
}

// ---- Bodies --------------------------------------------------------------------------------------

// The end outputs of one pixel, from a window of the work row, with the caller's taps.
template <int C, bool Scaled>
OZK_INLINE void endPixel(const uint8_t* win, int16_t* out, const int16_t* taps, int32_t k, float r) {
    for (int c = 0; c < C; ++c) {
        uint32_t s = 0;
        for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(taps[j]) * win[C * j + c]);
        out[c] = output<Scaled>(int32_t(s), r);
    }
}

template <int C, bool Scaled, class Build, class Interior>
OZK_INLINE OzkResult body8u(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                            int32_t height, const int16_t* taps, int32_t k, int32_t anchor, float r, Build&& build,
                            Interior&& interior) {
    return rowfilter::runRows<uint8_t, int16_t, C, true>(
        src, srcStep, dst, buffer, width, height, k, anchor, build,
        [&](const uint8_t* win, int16_t* out) { endPixel<C, Scaled>(win, out, taps, k, r); }, interior);
}

}  // namespace

// ---- Interiors -----------------------------------------------------------------------------------

void rowInterior3Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    interior8u<1, 3, TapForm::Broadcast, false>(src, dst, record, nullptr, n, 3);
}
void rowInterior3ScaledKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    interior8u<1, 3, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) + 80, n, 3);
}
void rowInterior5Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    interior8u<1, 5, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) + 80, n, 5);
}
void rowInteriorKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n, int32_t k) {
    interior8u<1, 0, TapForm::Broadcast, true>(src, dst, record, static_cast<const uint8_t*>(record) - 16, n, k);
}
void rowInterior3Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    interior8u<3, 3, TapForm::Pairs, true>(src, dst, record, static_cast<const uint8_t*>(record) + 112, n, 3);
}
void rowInterior5Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n) {
    interior8u<3, 5, TapForm::Pairs, true>(src, dst, record, static_cast<const uint8_t*>(record) + 160, n, 5);
}

// ---- Bodies --------------------------------------------------------------------------------------

OzkResult rowFilter3Body_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, int32_t value, int32_t /*divisor*/) {
    const int16_t* rec = record3_C1(buffer, taps, false, 1.0f);
    return body8u<1, false>(
        src, srcStep, dst, buffer, width, height, taps, 3, anchor, 1.0f,
        [&](const uint8_t* row) { return buildBorderRow3_8u_C1(row, buffer, width, 3, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior3Kernel_8u16s_C1(row, out, rec, n); });
}

OzkResult rowFilter3ScaledBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                        int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                        int32_t border, int32_t value, int32_t divisor) {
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
    return body8u<1, true>(
        src, srcStep, dst, buffer, width, height, taps, 5, anchor, r,
        [&](const uint8_t* row) { return buildBorderRow5_8u_C1(row, buffer, width, 5, anchor, border, value); },
        [&](const uint8_t* row, int16_t* out, int32_t n) { rowInterior5Kernel_8u16s_C1(row, out, rec, n); });
}

OzkResult rowFilterBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                 int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                 int32_t border, int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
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
    const int16_t* pairs = rec + 8;
    auto build = [&](const uint8_t* row) {
        return buildBorderRow_8u_C3(row, buffer, width, k, anchor, border, value);
    };
    if (divisor == 1)
        return body8u<3, false>(src, srcStep, dst, buffer, width, height, taps, k, anchor, r, build,
                                [&](const uint8_t* row, int16_t* out, int32_t n) {
                                    interior8u<3, 0, TapForm::Pairs, false>(row, out, pairs, rec, n, k);
                                });
    return body8u<3, true>(src, srcStep, dst, buffer, width, height, taps, k, anchor, r, build,
                           [&](const uint8_t* row, int16_t* out, int32_t n) {
                               interior8u<3, 0, TapForm::Pairs, true>(row, out, pairs, rec, n, k);
                           });
}

// ---- Entries -------------------------------------------------------------------------------------

OzkResult rowFilter3Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor) {
    if (divisor == 1)
        return rowFilter3Body_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value & 0xFF,
                                       divisor);
    return rowFilter3ScaledBody_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border,
                                         value & 0xFF, divisor);
}
OzkResult rowFilter5Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor) {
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
