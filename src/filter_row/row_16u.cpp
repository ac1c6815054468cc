// Row kernels for 16-bit unsigned rows with unsigned taps. Every output, at the ends as in the
// interior, is the single-precision sum in tap order of float(tap) * float(pixel), times
// r = 1/divisor, clamped to 0 .. 65535 and rounded with the current mode; so a window gives the
// same output wherever it lies in the row.
#include <immintrin.h>

#include "filter_row/row_common.h"
#include "filter_row/row_kernels.h"
#include "frame/simd.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"

namespace ozk {

namespace {


// `f[4j]` is the first copy of tap j.
template <int C>
OZK_INLINE float tapSum(const uint16_t* p, const float* f, int32_t k) {
    // The sum starts from the tap 0 product and then adds in tap order, since float addition
    // rounds at each step. With C = 3, tap 2 takes its weight from f[8] and its element from p[6].
    float s = f[0] * float(loadElement(p));
    for (int32_t j = 1; j < k; ++j) s = s + f[4 * j] * float(loadElement(p + C * j));
    return s;
}

// Element e of the output from source elements e + C*j. Four elements a step; the last step moves
// back to end on the last output, so nothing past the last needed element is read.
template <int C, int K>
OZK_INLINE void interior16u(const uint16_t* src, uint16_t* dst, int32_t total, const float* f, int32_t kArg,
                            float r) {
    // A nonzero K makes the loop count a compile-time constant; K = 0 takes the length from kArg.
    const int32_t k = K != 0 ? K : kArg;
    // Under four elements the step back to total - 4 would start before src and dst, so these rows
    // go one element at a time.
    if (total < 4) {
        for (int32_t e = 0; e < total; ++e) dst[e] = clampRound<uint16_t>(tapSum<C>(src + e, f, k) * r);
        return;
    }
    const __m128 rv = _mm_set1_ps(r);
    auto step = [&](int32_t e) {
        const uint16_t* p = src + e;
        __m128 s = _mm_mul_ps(simd::loadu4f(f), simd::load4AsFloat(p));
        // f + 4 * j holds four equal copies of tap j, so all lanes get the same weight. The order
        // of operations has to match tapSum, or the ends and short rows would round differently
        // from the interior.
        for (int32_t j = 1; j < k; ++j) s = _mm_add_ps(s, _mm_mul_ps(simd::loadu4f(f + 4 * j), simd::load4AsFloat(p + C * j)));
        // The four results are 32-bit lanes already within 0 .. 65535, so the unsigned pack only
        // narrows them. Passing v twice fills both halves, and the low 64 bits hold the four
        // outputs.
        const __m128i v = clampRound4<uint16_t>(_mm_mul_ps(s, rv));
        simd::storeLow64(dst + e, _mm_packus_epi32(v, v));
    };
    int32_t e = 0;
    for (; e + 4 <= total; e += 4) step(e);
    // With total = 10 the steps start at 0, 4 and then 6, so elements 6 and 7 are computed twice.
    // They come out the same only while src is unchanged, so dst must not overlay the source row.
    if (e < total) step(total - 4);
}

// Fills 4 * k floats at f, four copies per tap, the layout that tapSum and interior16u index. A
// 16-bit tap converts to float exactly.
OZK_INLINE float* writeTapVectors(float* f, const uint16_t* taps, int32_t k) {
    for (int32_t j = 0; j < k; ++j)
        for (int l = 0; l < 4; ++l) f[4 * j + l] = float(taps[j]);
    return f;
}

// Joins the row builder, the single-pixel sum and the vector interior into one runRows call. The
// callbacks share f, k and r, which keeps ends and interior in agreement. K = 0 means the length
// comes from kArg.
template <int C, int K, class Build>
OZK_INLINE void rows16u(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                        const float* f, int32_t kArg, int32_t anchor, int32_t divisor, uint16_t* work, Build&& build) {
    const int32_t k = K != 0 ? K : kArg;
    // The reciprocal is taken once and multiplied in, which can round differently from dividing
    // each sum. The divisor must not be zero, as r would then be infinite.
    const float r = 1.0f / float(divisor);
    rowfilter::runRows<uint16_t, uint16_t, C, false>(
        src, srcStep, dst, work, width, height, k, anchor, build,
        [&](const uint16_t* win, uint16_t* out) {
            // Channel c starts at win + c and the taps step by C elements, so channels never mix.
            for (int c = 0; c < C; ++c) out[c] = clampRound<uint16_t>(tapSum<C>(win + c, f, k) * r);
        },
        [&](const uint16_t* row, uint16_t* out, int32_t n) { interior16u<C, K>(row, out, C * n, f, k, r); });
}

}  // namespace

// tapVectors is the fourfold array from writeTapVectors, not the plain taps. The source must hold
// n + k - 1 elements: n = 6 and k = 5 read src[0] to src[9].
void rowFilterInterior_16u_C1(const uint16_t* src, uint16_t* dst, int32_t n, const float* tapVectors, int32_t k,
                              int32_t divisor) {
    if (n < 1) return;
    interior16u<1, 0>(src, dst, n, tapVectors, k, 1.0f / float(divisor));
}

// ---- Bodies --------------------------------------------------------------------------------------

OzkResult rowFilter3Body_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                const float* f, int32_t anchor, int32_t border, int32_t value, int32_t divisor,
                                uint8_t* buffer) {
    // The work row starts at the front of buffer, while the entries below put f further along in
    // the same buffer. The row built here must therefore end before f, or it would overwrite the
    // taps.
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    // Keeps the low 16 bits, so 65541 becomes 5. The builder takes a pointer, so v has to live
    // until the last row is done.
    const uint16_t v = uint16_t(value);
    rows16u<1, 3>(src, srcStep, dst, width, height, f, 3, anchor, divisor, work, [&](const uint16_t* row) {
        return buildBorderRow<uint16_t, 1, 3>(row, work, width, 3, anchor, border, &v);
    });
    return ozkResultNoError;
}

OzkResult rowFilter5Body_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                const float* f, int32_t anchor, int32_t border, int32_t value, int32_t divisor,
                                uint8_t* buffer) {
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    const uint16_t v = uint16_t(value);
    rows16u<1, 5>(src, srcStep, dst, width, height, f, 5, anchor, divisor, work, [&](const uint16_t* row) {
        return buildBorderRow<uint16_t, 1, 5>(row, work, width, 5, anchor, border, &v);
    });
    return ozkResultNoError;
}

// Here value is already a pointer and goes to the builder as it is, without the narrowing of the
// one-channel form.
OzkResult rowFilter3Body_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                const float* f, int32_t anchor, int32_t border, const uint16_t* value,
                                int32_t divisor, uint8_t* buffer) {
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    rows16u<3, 3>(src, srcStep, dst, width, height, f, 3, anchor, divisor, work, [&](const uint16_t* row) {
        return buildBorderRow3_16u_C3(row, work, width, 3, anchor, border, value);
    });
    return ozkResultNoError;
}

OzkResult rowFilter5Body_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                const float* f, int32_t anchor, int32_t border, const uint16_t* value,
                                int32_t divisor, uint8_t* buffer) {
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    rows16u<3, 5>(src, srcStep, dst, width, height, f, 5, anchor, divisor, work, [&](const uint16_t* row) {
        return buildBorderRow5_16u_C3(row, work, width, 5, anchor, border, value);
    });
    return ozkResultNoError;
}

// K = 0 selects the run-time length, so k must reach both rows16u and the builder.
OzkResult rowFilterBody_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                               const float* f, int32_t k, int32_t anchor, int32_t border, const uint16_t* value,
                               int32_t divisor, uint8_t* buffer) {
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    rows16u<3, 0>(src, srcStep, dst, width, height, f, k, anchor, divisor, work, [&](const uint16_t* row) {
        return buildBorderRow_16u_C3(row, work, width, k, anchor, border, value);
    });
    return ozkResultNoError;
}

// ---- Entries: the taps as floats, four times each, behind the work row ---------------------------

OzkResult rowFilter3Kernel_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                  int32_t height, const uint16_t* taps, int32_t anchor, int32_t border, int32_t value,
                                  int32_t divisor, uint8_t* buffer) {
    // The offset is 8 bytes per tap, as in the any-length entry. If buffer is 16-byte aligned, the
    // taps start at byte 32 and end at byte 80. They are written once, before any row is
    // processed.
    const float* f = writeTapVectors(alignUpAs<float>(byteOffset(buffer, 24), 16), taps, 3);
    // The mask agrees with the narrowing in the body: -1 gives 65535 either way.
    return rowFilter3Body_16u_C1(src, srcStep, dst, width, height, f, anchor, border, value & 0xFFFF, divisor, buffer);
}

OzkResult rowFilter5Kernel_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                  int32_t height, const uint16_t* taps, int32_t anchor, int32_t border, int32_t value,
                                  int32_t divisor, uint8_t* buffer) {
    // Five taps give offset 40; from an aligned buffer the taps start at byte 48 and take 80
    // bytes.
    const float* f = writeTapVectors(alignUpAs<float>(byteOffset(buffer, 40), 16), taps, 5);
    return rowFilter5Body_16u_C1(src, srcStep, dst, width, height, f, anchor, border, value & 0xFFFF, divisor, buffer);
}

OzkResult rowFilterKernel_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                 const uint16_t* taps, int32_t k, int32_t anchor, int32_t border, int32_t value,
                                 int32_t divisor, uint8_t* buffer) {
    // Widening k first does the multiplication in pointer-difference width rather than in 32 bits.
    const float* f = writeTapVectors(alignUpAs<float>(byteOffset(buffer, 8 * std::ptrdiff_t(k)), 16), taps, k);
    uint16_t* work = reinterpret_cast<uint16_t*>(buffer);
    const uint16_t v = uint16_t(value);
    // This r serves the end pixels, while rowFilterInterior_16u_C1 derives its own from divisor.
    // Both expressions must stay identical, or the outputs could differ where ends and interior
    // meet.
    const float r = 1.0f / float(divisor);
    rowfilter::runRows<uint16_t, uint16_t, 1, false>(
        src, srcStep, dst, work, width, height, k, anchor,
        [&](const uint16_t* row) { return buildBorderRow<uint16_t, 1, 0>(row, work, width, k, anchor, border, &v); },
        [&](const uint16_t* win, uint16_t* out) { out[0] = clampRound<uint16_t>(tapSum<1>(win, f, k) * r); },
        [&](const uint16_t* row, uint16_t* out, int32_t n) { rowFilterInterior_16u_C1(row, out, n, f, k, divisor); });
    return ozkResultNoError;
}

OzkResult rowFilter3Kernel_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                  int32_t height, const uint16_t* taps, int32_t anchor, int32_t border,
                                  const uint16_t* value, int32_t divisor, uint8_t* buffer) {
    // The + 36 counts floats, so the taps lie 144 bytes, or 48 per tap, past the aligned start. As
    // 48 * k is a multiple of 16, this is the same address the any-length entry would compute for
    // k = 3.
    const float* f = writeTapVectors(alignUpAs<float>(buffer, 16) + 36, taps, 3);
    return rowFilter3Body_16u_C3(src, srcStep, dst, width, height, f, anchor, border, value, divisor, buffer);
}

OzkResult rowFilter5Kernel_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                  int32_t height, const uint16_t* taps, int32_t anchor, int32_t border,
                                  const uint16_t* value, int32_t divisor, uint8_t* buffer) {
    // 60 floats are 240 bytes, again 48 per tap; the 20 tap floats end 320 bytes past the aligned
    // start.
    const float* f = writeTapVectors(alignUpAs<float>(buffer, 16) + 60, taps, 5);
    return rowFilter5Body_16u_C3(src, srcStep, dst, width, height, f, anchor, border, value, divisor, buffer);
}

OzkResult rowFilterKernel_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                 const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const uint16_t* value, int32_t divisor, uint8_t* buffer) {
    // The space ahead of the taps grows with k: for k = 7 it is at least 336 bytes, followed by
    // 112 bytes of taps.
    const float* f = writeTapVectors(alignUpAs<float>(byteOffset(buffer, 48 * std::ptrdiff_t(k)), 16), taps, k);
    return rowFilterBody_16u_C3(src, srcStep, dst, width, height, f, k, anchor, border, value, divisor, buffer);
}

}  // namespace ozk
