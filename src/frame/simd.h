// The library's vector vocabulary: loads and stores (aligned, unaligned, partial, streaming),
// widening, narrowing and saturating packs, three-channel gathers and scatters, lane masks and
// lane traits per element type. Integer data runs in 128-bit lanes, float data in 256-bit lanes
// (AVX without AVX2). Every helper is force-inlined and compiles to the instruction it names.
//
// Families use these instead of writing their own wrappers; a helper that more than one family
// needs belongs here.
#pragma once

#include <immintrin.h>

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/common.h"

namespace ozk::simd {

// ---- 128-bit integer loads and stores -----------------------------------------------------------

OZK_INLINE __m128i load(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
OZK_INLINE __m128i loadu(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
// The low 8 (4, 2) bytes; the other lanes zero. Any address.
OZK_INLINE __m128i loadLow64(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }
OZK_INLINE __m128i loadLow32(const void* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
OZK_INLINE __m128i loadLow16(const void* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return _mm_cvtsi32_si128(v);
}

OZK_INLINE void store(void* p, __m128i v) { _mm_store_si128(static_cast<__m128i*>(p), v); }
OZK_INLINE void storeu(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
OZK_INLINE void storeLow64(void* p, __m128i v) { _mm_storel_epi64(static_cast<__m128i*>(p), v); }
OZK_INLINE void storeLow32(void* p, __m128i v) {
    const int32_t x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}
// Non-temporal store of 16 aligned bytes. A routine that streams ends with fence().
OZK_INLINE void stream(void* p, __m128i v) { _mm_stream_si128(static_cast<__m128i*>(p), v); }
OZK_INLINE void fence() { _mm_sfence(); }

// The first `bytes` (0..16) bytes at p, the rest zero; reads nothing past p + bytes.
OZK_INLINE __m128i loadPartial(const void* p, std::size_t bytes) {
    alignas(16) uint8_t tmp[16] = {};
    std::memcpy(tmp, p, bytes);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(tmp));
}
// Writes the first `bytes` (0..16) bytes of v to p and nothing else.
OZK_INLINE void storePartial(void* p, __m128i v, std::size_t bytes) {
    alignas(16) uint8_t tmp[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(tmp), v);
    std::memcpy(p, tmp, bytes);
}

// ---- 256-bit and 128-bit float loads and stores -------------------------------------------------

OZK_INLINE __m256 load8f(const float* p) { return _mm256_load_ps(p); }
OZK_INLINE __m256 loadu8f(const float* p) { return _mm256_loadu_ps(p); }
OZK_INLINE void store8f(float* p, __m256 v) { _mm256_store_ps(p, v); }
OZK_INLINE void storeu8f(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
OZK_INLINE void stream8f(float* p, __m256 v) { _mm256_stream_ps(p, v); }
OZK_INLINE __m128 load4f(const float* p) { return _mm_load_ps(p); }
OZK_INLINE __m128 loadu4f(const float* p) { return _mm_loadu_ps(p); }
OZK_INLINE void store4f(float* p, __m128 v) { _mm_store_ps(p, v); }
OZK_INLINE void storeu4f(float* p, __m128 v) { _mm_storeu_ps(p, v); }
OZK_INLINE void stream4f(float* p, __m128 v) { _mm_stream_ps(p, v); }

OZK_INLINE __m256d loadu4d(const double* p) { return _mm256_loadu_pd(p); }
OZK_INLINE void storeu4d(double* p, __m256d v) { _mm256_storeu_pd(p, v); }

// All-ones in the first n (0..8) 32-bit lanes, zero in the others.
OZK_INLINE __m256i laneMask8(int n) {
    alignas(32) static constexpr int32_t ramp[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ramp + 8 - n));
}
// The first n (0..8) floats at p, zero in the other lanes; nothing past p + n is read.
OZK_INLINE __m256 loadPartial8f(const float* p, int n) { return _mm256_maskload_ps(p, laneMask8(n)); }
// Writes the first n (0..8) lanes of v to p and nothing else.
OZK_INLINE void storePartial8f(float* p, __m256 v, int n) { _mm256_maskstore_ps(p, laneMask8(n), v); }

// mask ? a : b by the sign bit of each lane of mask, as one vblendvps (vblendvpd). Written out:
// without AVX2 the compiler turns the 256-bit blend intrinsics into per-lane extracts and
// branches, since it rewrites them as a lane comparison of 32-bit (64-bit) integers it cannot
// vectorise. Use these for every 256-bit blend; the 128-bit intrinsics compile as written.
OZK_INLINE __m256 select8f(__m256 mask, __m256 a, __m256 b) {
    __m256 r;
    __asm__("vblendvps %3, %2, %1, %0" : "=x"(r) : "x"(b), "xm"(a), "x"(mask));
    return r;
}
OZK_INLINE __m256d select4d(__m256d mask, __m256d a, __m256d b) {
    __m256d r;
    __asm__("vblendvpd %3, %2, %1, %0" : "=x"(r) : "x"(b), "xm"(a), "x"(mask));
    return r;
}

// ---- Splitting and joining 256-bit registers ----------------------------------------------------

// 32 bytes of integers at any address (AVX moves them whole; the integer work stays in halves).
OZK_INLINE __m256i loadu32(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
OZK_INLINE void storeu32(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
// The same at a 32-byte aligned address, and the non-temporal store (end with fence()).
OZK_INLINE __m256i load32(const void* p) { return _mm256_load_si256(static_cast<const __m256i*>(p)); }
OZK_INLINE void store32(void* p, __m256i v) { _mm256_store_si256(static_cast<__m256i*>(p), v); }
OZK_INLINE void stream32(void* p, __m256i v) { _mm256_stream_si256(static_cast<__m256i*>(p), v); }
OZK_INLINE __m128i lo128(__m256i v) { return _mm256_castsi256_si128(v); }
OZK_INLINE __m128i hi128(__m256i v) { return _mm256_extractf128_si256(v, 1); }
OZK_INLINE __m256i join(__m128i lo, __m128i hi) {
    return _mm256_insertf128_si256(_mm256_castsi128_si256(lo), hi, 1);
}
OZK_INLINE __m128 lo128(__m256 v) { return _mm256_castps256_ps128(v); }
OZK_INLINE __m128 hi128(__m256 v) { return _mm256_extractf128_ps(v, 1); }
OZK_INLINE __m256 join(__m128 lo, __m128 hi) { return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1); }
// Two 16-byte results at p (any address) as one 32-byte store: a loop bound by its stores pays
// for one store instead of two.
OZK_INLINE void storeuPair(void* p, __m128i lo, __m128i hi) { storeu32(p, join(lo, hi)); }

// ---- Widening -------------------------------------------------------------------------------------

// Low or high eight bytes to 16-bit lanes.
OZK_INLINE __m128i widenLo8u16(__m128i v) { return _mm_cvtepu8_epi16(v); }
OZK_INLINE __m128i widenHi8u16(__m128i v) { return _mm_cvtepu8_epi16(_mm_srli_si128(v, 8)); }
OZK_INLINE __m128i widenLo8s16(__m128i v) { return _mm_cvtepi8_epi16(v); }
OZK_INLINE __m128i widenHi8s16(__m128i v) { return _mm_cvtepi8_epi16(_mm_srli_si128(v, 8)); }
// Low or high four 16-bit lanes to 32-bit lanes.
OZK_INLINE __m128i widenLo16s32(__m128i v) { return _mm_cvtepi16_epi32(v); }
OZK_INLINE __m128i widenHi16s32(__m128i v) { return _mm_cvtepi16_epi32(_mm_srli_si128(v, 8)); }
OZK_INLINE __m128i widenLo16u32(__m128i v) { return _mm_cvtepu16_epi32(v); }
OZK_INLINE __m128i widenHi16u32(__m128i v) { return _mm_cvtepu16_epi32(_mm_srli_si128(v, 8)); }
// Low four bytes to 32-bit lanes.
OZK_INLINE __m128i widen8u32(__m128i v) { return _mm_cvtepu8_epi32(v); }
OZK_INLINE __m128i widen8s32(__m128i v) { return _mm_cvtepi8_epi32(v); }
// The low (high) 16 bits of every 32-bit lane as a signed 32-bit value.
OZK_INLINE __m128i low16s32(__m128i v) { return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16); }
OZK_INLINE __m128i high16s32(__m128i v) { return _mm_srai_epi32(v, 16); }

// The 16-bit pair (lo, hi) in every 32-bit lane, lo first: the second operand of a multiply-add
// over interleaved samples.
OZK_INLINE __m128i splatPair16(int32_t lo, int32_t hi) {
    return _mm_set1_epi32(int32_t((uint32_t(uint16_t(hi)) << 16) | uint16_t(lo)));
}

// Eight 32-bit integers (two halves) to eight floats (exact below 2^24).
OZK_INLINE __m256 toFloat8(__m128i lo, __m128i hi) { return _mm256_cvtepi32_ps(join(lo, hi)); }

// Eight elements at p as eight float lanes; the conversions are exact.
OZK_INLINE __m256 load8f(const uint8_t* p) {
    return toFloat8(widen8u32(loadLow32(p)), widen8u32(loadLow32(p + 4)));
}
OZK_INLINE __m256 load8f(const int8_t* p) {
    return toFloat8(widen8s32(loadLow32(p)), widen8s32(loadLow32(p + 4)));
}
// (Two 8-byte loads: each widening becomes one instruction with its load.)
OZK_INLINE __m256 load8f(const uint16_t* p) {
    return toFloat8(widenLo16u32(loadLow64(p)), widenLo16u32(loadLow64(p + 4)));
}
OZK_INLINE __m256 load8f(const int16_t* p) {
    return toFloat8(widenLo16s32(loadLow64(p)), widenLo16s32(loadLow64(p + 4)));
}
OZK_INLINE __m256 load8f(const int32_t* p) {
    return _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

// ---- Narrowing and saturating packs ---------------------------------------------------------------

// Eight floats to eight int32 with the current rounding mode (out of range: INT32_MIN), or by
// truncation.
OZK_INLINE __m256i roundToInt8(__m256 v) { return _mm256_cvtps_epi32(v); }
OZK_INLINE __m256i truncToInt8(__m256 v) { return _mm256_cvttps_epi32(v); }
// Eight floats rounded to integers with the current rounding mode, kept as floats.
OZK_INLINE __m256 roundInFloat8(__m256 v) { return _mm256_round_ps(v, _MM_FROUND_CUR_DIRECTION); }

// Element J of eight floats held as two halves, in element 0 of the result.
template <int J>
OZK_INLINE __m128 lane8f(__m128 lo, __m128 hi) {
    static_assert(J >= 0 && J < 8);
    const __m128 q = J < 4 ? lo : hi;
    if constexpr (J % 4 == 0) return q;
    else if constexpr (J % 4 == 2) return _mm_movehl_ps(q, q);
    else return _mm_shuffle_ps(q, q, J % 4);
}

// Saturating packs of two vectors into one, a's lanes first.
OZK_INLINE __m128i packSat32s16s(__m128i a, __m128i b) { return _mm_packs_epi32(a, b); }
OZK_INLINE __m128i packSat32s16u(__m128i a, __m128i b) { return _mm_packus_epi32(a, b); }
OZK_INLINE __m128i packSat16s8u(__m128i a, __m128i b) { return _mm_packus_epi16(a, b); }
OZK_INLINE __m128i packSat16s8s(__m128i a, __m128i b) { return _mm_packs_epi16(a, b); }

// [a0 a1 a2 a3 b0 b1 b2 b3] (16-bit lanes) to [a0 b0 a1 b1 a2 b2 a3 b3]: sums formed for the even and
// the odd elements of a row in two halves, back in element order.
OZK_INLINE __m128i interleaveHalves16(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15));
}

// Eight int32 lanes saturated to T: 8 bytes (8-bit T) or 16 bytes (16-bit T) in the low lanes.
template <class T>
OZK_INLINE __m128i packSat8(__m256i v) {
    const __m128i lo = lo128(v), hi = hi128(v);
    if constexpr (std::is_same_v<T, uint8_t>) return packSat16s8u(packSat32s16s(lo, hi), _mm_setzero_si128());
    else if constexpr (std::is_same_v<T, int8_t>) return packSat16s8s(packSat32s16s(lo, hi), _mm_setzero_si128());
    else if constexpr (std::is_same_v<T, int16_t>) return packSat32s16s(lo, hi);
    else {
        static_assert(std::is_same_v<T, uint16_t>, "packSat8: 8- or 16-bit element types");
        return packSat32s16u(lo, hi);
    }
}

// Eight int32 lanes saturated to T and stored at p (8 or 16 bytes, any address).
template <class T>
OZK_INLINE void storeSat8(T* p, __m256i v) {
    if constexpr (sizeof(T) == 1) storeLow64(p, packSat8<T>(v));
    else storeu(p, packSat8<T>(v));
}

// Sixteen int32 lanes (lo, then hi) saturated to an 8-bit T and stored at p (16 bytes, any address).
template <class T>
OZK_INLINE void storeSat16(T* p, __m256i lo, __m256i hi) {
    static_assert(sizeof(T) == 1, "storeSat16: 8-bit element types");
    const __m128i a = packSat32s16s(lo128(lo), hi128(lo)), b = packSat32s16s(lo128(hi), hi128(hi));
    if constexpr (std::is_same_v<T, uint8_t>) storeu(p, packSat16s8u(a, b));
    else storeu(p, packSat16s8s(a, b));
}

// ---- Three-channel gathers and scatters -----------------------------------------------------------
// 48 bytes of interleaved three-channel data (16 / 8 / 4 pixels of 1- / 2- / 4-byte elements) to
// three planes, and back. One byte shuffle per register and plane.

namespace detail {

struct Shuffles3 {
    alignas(16) int8_t split[3][3][16];  // [source register][channel][byte]
    alignas(16) int8_t merge[3][3][16];  // [destination register][channel][byte]
};

template <int S>
constexpr Shuffles3 makeShuffles3() {
    Shuffles3 t{};
    constexpr int per = 16 / S;  // pixels per plane register
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 16; ++b) {
                // split: plane c byte b is element (b / S) of channel c: overall byte (3i + c)S + b%S.
                const int i = b / S;
                const int pos = (3 * i + c) * S + b % S;
                t.split[r][c][b] = pos / 16 == r ? int8_t(pos % 16) : int8_t(-128);
                // merge: register r byte b is overall byte 16r + b: element e, channel e % 3.
                const int q = 16 * r + b;
                const int e = q / S;
                t.merge[r][c][b] = e % 3 == c ? int8_t((e / 3) * S + q % S) : int8_t(-128);
                (void)per;
            }
    return t;
}

template <int S>
inline constexpr Shuffles3 kShuffles3 = makeShuffles3<S>();

}  // namespace detail

// Element size S (1, 2 or 4 bytes): p holds 48 interleaved bytes; c0..c2 receive the planes.
template <int S>
OZK_INLINE void gather3(const void* p, __m128i& c0, __m128i& c1, __m128i& c2) {
    const auto& t = detail::kShuffles3<S>;
    const uint8_t* b = static_cast<const uint8_t*>(p);
    const __m128i r0 = loadu(b), r1 = loadu(b + 16), r2 = loadu(b + 32);
    __m128i* out[3] = {&c0, &c1, &c2};
    for (int c = 0; c < 3; ++c)
        *out[c] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r0, load(t.split[0][c])),
                                            _mm_shuffle_epi8(r1, load(t.split[1][c]))),
                               _mm_shuffle_epi8(r2, load(t.split[2][c])));
}

// The inverse of gather3: three planes to 48 interleaved bytes at p.
template <int S>
OZK_INLINE void scatter3(void* p, __m128i c0, __m128i c1, __m128i c2) {
    const auto& t = detail::kShuffles3<S>;
    uint8_t* b = static_cast<uint8_t*>(p);
    for (int r = 0; r < 3; ++r)
        storeu(b + 16 * r, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, load(t.merge[r][0])),
                                                     _mm_shuffle_epi8(c1, load(t.merge[r][1]))),
                                        _mm_shuffle_epi8(c2, load(t.merge[r][2]))));
}

// ---- Mask weights -----------------------------------------------------------------------------------

// Eight mask bytes at m as float lanes: 1.0f (or `on`) under a non-zero byte, +0.0f under a zero one.
OZK_INLINE __m256 maskWeights8(const uint8_t* m, __m256 on = _mm256_set1_ps(1.0f)) {
    const __m128i b = loadLow64(m);
    const __m128i z = _mm_cmpeq_epi8(b, _mm_setzero_si128());
    const __m128i lo = _mm_cvtepi8_epi32(z), hi = _mm_cvtepi8_epi32(_mm_srli_si128(z, 4));
    return _mm256_andnot_ps(_mm256_castsi256_ps(join(lo, hi)), on);
}
// Sixteen mask bytes as byte lanes: 0xFF under a non-zero byte, 0 under a zero one.
OZK_INLINE __m128i maskBytes16(const uint8_t* m) {
    const __m128i b = loadu(m);
    return _mm_xor_si128(_mm_cmpeq_epi8(b, _mm_setzero_si128()), _mm_set1_epi8(-1));
}

// ---- Lane traits per element type ----------------------------------------------------------------
// Lanes<T>: the vector register of T, its lane count, loads and stores, and max/min with the same
// operand rule as the scalar maxFirstIfGreater / minFirstIfSmaller (for floats: the first operand
// only where it is strictly greater/smaller, so a NaN in either operand gives the second).

template <class T>
struct Lanes;

template <class T>
struct IntLanes {
    using Vec = __m128i;
    static constexpr int kCount = 16 / int(sizeof(T));
    static OZK_INLINE Vec load(const T* p) { return simd::loadu(p); }
    static OZK_INLINE Vec loadAligned(const T* p) { return simd::load(p); }
    static OZK_INLINE void store(T* p, Vec v) { simd::storeu(p, v); }
    static OZK_INLINE void storeAligned(T* p, Vec v) { simd::store(p, v); }
    static OZK_INLINE void stream(T* p, Vec v) { simd::stream(p, v); }
    static OZK_INLINE Vec select(Vec mask, Vec a, Vec b) { return _mm_blendv_epi8(b, a, mask); }  // mask ? a : b
};

template <>
struct Lanes<uint8_t> : IntLanes<uint8_t> {
    static OZK_INLINE Vec splat(uint8_t v) { return _mm_set1_epi8(int8_t(v)); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epu8(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epu8(a, b); }
    static OZK_INLINE Vec addSat(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
    static OZK_INLINE Vec subSat(Vec a, Vec b) { return _mm_subs_epu8(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
};
template <>
struct Lanes<int8_t> : IntLanes<int8_t> {
    static OZK_INLINE Vec splat(int8_t v) { return _mm_set1_epi8(v); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epi8(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epi8(a, b); }
    static OZK_INLINE Vec addSat(Vec a, Vec b) { return _mm_adds_epi8(a, b); }
    static OZK_INLINE Vec subSat(Vec a, Vec b) { return _mm_subs_epi8(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
};
template <>
struct Lanes<uint16_t> : IntLanes<uint16_t> {
    static OZK_INLINE Vec splat(uint16_t v) { return _mm_set1_epi16(int16_t(v)); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epu16(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epu16(a, b); }
    static OZK_INLINE Vec addSat(Vec a, Vec b) { return _mm_adds_epu16(a, b); }
    static OZK_INLINE Vec subSat(Vec a, Vec b) { return _mm_subs_epu16(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi16(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
};
template <>
struct Lanes<int16_t> : IntLanes<int16_t> {
    static OZK_INLINE Vec splat(int16_t v) { return _mm_set1_epi16(v); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epi16(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epi16(a, b); }
    static OZK_INLINE Vec addSat(Vec a, Vec b) { return _mm_adds_epi16(a, b); }
    static OZK_INLINE Vec subSat(Vec a, Vec b) { return _mm_subs_epi16(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi16(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
    // Arithmetic right and left shifts of every lane by the count in the low 64 bits of c.
    static OZK_INLINE Vec sra(Vec a, __m128i c) { return _mm_sra_epi16(a, c); }
    static OZK_INLINE Vec sll(Vec a, __m128i c) { return _mm_sll_epi16(a, c); }
};
template <>
struct Lanes<int32_t> : IntLanes<int32_t> {
    static OZK_INLINE Vec splat(int32_t v) { return _mm_set1_epi32(v); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epi32(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epi32(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm_add_epi32(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm_sub_epi32(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
    static OZK_INLINE Vec sra(Vec a, __m128i c) { return _mm_sra_epi32(a, c); }
    static OZK_INLINE Vec sll(Vec a, __m128i c) { return _mm_sll_epi32(a, c); }
};
template <>
struct Lanes<uint32_t> : IntLanes<uint32_t> {
    static OZK_INLINE Vec splat(uint32_t v) { return _mm_set1_epi32(int32_t(v)); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_epu32(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_epu32(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm_add_epi32(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm_sub_epi32(a, b); }
    static OZK_INLINE Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
};
template <>
struct Lanes<float> {
    using Vec = __m256;
    static constexpr int kCount = 8;
    static OZK_INLINE Vec load(const float* p) { return loadu8f(p); }
    static OZK_INLINE Vec loadAligned(const float* p) { return load8f(p); }
    static OZK_INLINE void store(float* p, Vec v) { storeu8f(p, v); }
    static OZK_INLINE void storeAligned(float* p, Vec v) { store8f(p, v); }
    static OZK_INLINE void stream(float* p, Vec v) { stream8f(p, v); }
    static OZK_INLINE Vec splat(float v) { return _mm256_set1_ps(v); }
    // a > b ? a : b and a < b ? a : b, lane by lane.
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm256_max_ps(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm256_min_ps(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm256_add_ps(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm256_sub_ps(a, b); }
    static OZK_INLINE Vec mul(Vec a, Vec b) { return _mm256_mul_ps(a, b); }
    static OZK_INLINE Vec select(Vec mask, Vec a, Vec b) { return select8f(mask, a, b); }
};
template <>
struct Lanes<double> {
    using Vec = __m256d;
    static constexpr int kCount = 4;
    static OZK_INLINE Vec load(const double* p) { return _mm256_loadu_pd(p); }
    static OZK_INLINE Vec loadAligned(const double* p) { return _mm256_load_pd(p); }
    static OZK_INLINE void store(double* p, Vec v) { _mm256_storeu_pd(p, v); }
    static OZK_INLINE void storeAligned(double* p, Vec v) { _mm256_store_pd(p, v); }
    static OZK_INLINE void stream(double* p, Vec v) { _mm256_stream_pd(p, v); }
    static OZK_INLINE Vec splat(double v) { return _mm256_set1_pd(v); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm256_max_pd(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm256_min_pd(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static OZK_INLINE Vec mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static OZK_INLINE Vec select(Vec mask, Vec a, Vec b) { return select4d(mask, a, b); }
};

// Four float lanes in a 128-bit register, with the interface of Lanes<float>: for kernels whose
// pixels or groups are four floats wide.
struct Lanes4f {
    using Vec = __m128;
    static constexpr int kCount = 4;
    static OZK_INLINE Vec load(const float* p) { return loadu4f(p); }
    static OZK_INLINE Vec loadAligned(const float* p) { return load4f(p); }
    static OZK_INLINE void store(float* p, Vec v) { storeu4f(p, v); }
    static OZK_INLINE void storeAligned(float* p, Vec v) { store4f(p, v); }
    static OZK_INLINE void stream(float* p, Vec v) { stream4f(p, v); }
    static OZK_INLINE Vec splat(float v) { return _mm_set1_ps(v); }
    static OZK_INLINE Vec max(Vec a, Vec b) { return _mm_max_ps(a, b); }
    static OZK_INLINE Vec min(Vec a, Vec b) { return _mm_min_ps(a, b); }
    static OZK_INLINE Vec add(Vec a, Vec b) { return _mm_add_ps(a, b); }
    static OZK_INLINE Vec sub(Vec a, Vec b) { return _mm_sub_ps(a, b); }
    static OZK_INLINE Vec mul(Vec a, Vec b) { return _mm_mul_ps(a, b); }
    static OZK_INLINE Vec select(Vec mask, Vec a, Vec b) { return _mm_blendv_ps(b, a, mask); }
};

// Widening of 16 bytes of T into two registers of the next wider signed lanes (Wide), and the
// saturating pack of two such registers back to T.
template <class T>
struct Widen;
template <>
struct Widen<uint8_t> {
    using Wide = int16_t;
    static OZK_INLINE __m128i lo(__m128i v) { return widenLo8u16(v); }
    static OZK_INLINE __m128i hi(__m128i v) { return widenHi8u16(v); }
    static OZK_INLINE __m128i pack(__m128i a, __m128i b) { return packSat16s8u(a, b); }
};
template <>
struct Widen<int8_t> {
    using Wide = int16_t;
    static OZK_INLINE __m128i lo(__m128i v) { return widenLo8s16(v); }
    static OZK_INLINE __m128i hi(__m128i v) { return widenHi8s16(v); }
    static OZK_INLINE __m128i pack(__m128i a, __m128i b) { return packSat16s8s(a, b); }
};
template <>
struct Widen<int16_t> {
    using Wide = int32_t;
    static OZK_INLINE __m128i lo(__m128i v) { return widenLo16s32(v); }
    static OZK_INLINE __m128i hi(__m128i v) { return widenHi16s32(v); }
    static OZK_INLINE __m128i pack(__m128i a, __m128i b) { return packSat32s16s(a, b); }
};
template <>
struct Widen<uint16_t> {
    using Wide = int32_t;
    static OZK_INLINE __m128i lo(__m128i v) { return widenLo16u32(v); }
    static OZK_INLINE __m128i hi(__m128i v) { return widenHi16u32(v); }
    static OZK_INLINE __m128i pack(__m128i a, __m128i b) { return packSat32s16u(a, b); }
};

// ---- Stores chosen at run time ----------------------------------------------------------------------

// Sixteen bytes: streamed (p 16-byte aligned) when `streaming`, else stored at any address.
OZK_INLINE void storeOrStream(void* p, __m128i v, bool streaming) {
    if (streaming) stream(p, v);
    else storeu(p, v);
}
// Sixteen bytes: streamed, else stored aligned when `aligned`, else at any address.
OZK_INLINE void storeOrStream(void* p, __m128i v, bool aligned, bool streaming) {
    if (streaming) stream(p, v);
    else if (aligned) store(p, v);
    else storeu(p, v);
}
OZK_INLINE void storeOrStream4f(float* p, __m128 v, bool streaming) {
    if (streaming) stream4f(p, v);
    else storeu4f(p, v);
}
// Eight floats: streamed as two 16-byte halves (p 16-byte aligned) when `streaming`, else stored
// at any address.
OZK_INLINE void storeOrStream8f(float* p, __m256 v, bool streaming) {
    if (streaming) {
        stream4f(p, lo128(v));
        stream4f(p + 4, hi128(v));
    } else {
        storeu8f(p, v);
    }
}

// ---- Stores and loads chosen at compile time --------------------------------------------------------

// 16 bytes from a 16-byte aligned address (Aligned) or from any address.
template <bool Aligned>
OZK_INLINE __m128i loadAs(const void* p) {
    if constexpr (Aligned) return load(p);
    else return loadu(p);
}
enum class StoreKind { Aligned, Stream, Unaligned };
template <StoreKind K>
OZK_INLINE void storeAs(void* p, __m128i v) {
    if constexpr (K == StoreKind::Aligned) store(p, v);
    else if constexpr (K == StoreKind::Stream) stream(p, v);
    else storeu(p, v);
}
// Eight floats as two unaligned 16-byte halves (Split) or one aligned 32-byte access.
template <bool Split>
OZK_INLINE __m256 load8fAs(const float* p) {
    if constexpr (Split) return join(loadu4f(p), loadu4f(p + 4));
    else return load8f(p);
}
template <bool Split>
OZK_INLINE void store8fAs(float* p, __m256 v) {
    if constexpr (Split) {
        storeu4f(p, lo128(v));
        storeu4f(p + 4, hi128(v));
    } else {
        store8f(p, v);
    }
}

// ---- Four elements as 32-bit lanes ------------------------------------------------------------------

// Four elements at p widened (or loaded) as four int32 lanes; reads 4 x sizeof(T) bytes.
OZK_INLINE __m128i load4i32(const uint8_t* p) { return widen8u32(loadLow32(p)); }
OZK_INLINE __m128i load4i32(const int8_t* p) { return widen8s32(loadLow32(p)); }
OZK_INLINE __m128i load4i32(const uint16_t* p) { return widenLo16u32(loadLow64(p)); }
OZK_INLINE __m128i load4i32(const int16_t* p) { return widenLo16s32(loadLow64(p)); }
OZK_INLINE __m128i load4i32(const int32_t* p) { return loadu(p); }
// |v| of four float lanes (the sign bit cleared, NaN kept).
OZK_INLINE __m128 abs4f(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
// |v| of eight float lanes (the sign bit cleared, NaN kept).
OZK_INLINE __m256 abs8f(__m256 v) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v); }
// Whether no lane of a comparison mask of eight float lanes is set.
OZK_INLINE bool noLane8f(__m256 mask) { return _mm256_testz_ps(mask, mask) != 0; }
// The lanes of v that are a NaN or -0 keep their bits (never all zero); every other lane becomes
// 0: equal to 0 or unordered, then v's own bits (+0 has none). ORed together over many vectors,
// noBits8f then tells whether any lane was either.
OZK_INLINE __m256 nanOrNegativeZeroBits8f(__m256 v) {
    return _mm256_and_ps(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_EQ_UQ), v);
}
// Whether no bit of eight float lanes is set.
OZK_INLINE bool noBits8f(__m256 v) { return _mm256_testz_si256(_mm256_castps_si256(v), _mm256_castps_si256(v)) != 0; }

// Eight floats held to the finite range (+-infinity to +-FLT_MAX; NaN and -0 stay): the constant is
// the first operand of min and max, which return the second unless the first wins strictly.
OZK_INLINE __m256 finite8f(__m256 v) {
    return _mm256_max_ps(_mm256_set1_ps(-FLT_MAX), _mm256_min_ps(_mm256_set1_ps(FLT_MAX), v));
}
// A row of n floats at any address held so, in place.
OZK_INLINE void finiteRow(float* p, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) storeu8f(p + i, finite8f(loadu8f(p + i)));
    for (; i < n; ++i) {
        float v;
        std::memcpy(&v, p + i, 4);
        v = FLT_MAX < v ? FLT_MAX : v;
        v = -FLT_MAX > v ? -FLT_MAX : v;
        std::memcpy(p + i, &v, 4);
    }
}

// All ones in the first n (0..8) of eight 16-bit lanes.
OZK_INLINE __m128i laneMask16(int32_t n) {
    alignas(16) static const int16_t kMask[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    return loadu(kMask + 8 - (n < 8 ? n : 8));
}

// The same as four float lanes (exact conversions); any address.
template <class T>
OZK_INLINE __m128 load4AsFloat(const T* p) { return _mm_cvtepi32_ps(load4i32(p)); }
// Eight 8-bit (zero-extended) or 16-bit elements at p as eight 16-bit lanes; any address.
OZK_INLINE __m128i load8As16(const uint8_t* p) { return widenLo8u16(loadLow64(p)); }
OZK_INLINE __m128i load8As16(const int16_t* p) { return loadu(p); }
// Eight elements as eight float lanes, each half widened straight from memory (a short
// conversion chain); floats are loaded as they are. Any address.
template <class T>
OZK_INLINE __m256 load8AsFloat(const T* p) {
    if constexpr (std::is_same_v<T, float>) return loadu8f(p);
    else return toFloat8(load4i32(p), load4i32(p + 4));
}

}  // namespace ozk::simd
