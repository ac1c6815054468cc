// Propagation of a marker row along itself under a mask row, the one body behind every
// reconstruction row kernel and the in-row loops of the scan routines.
//
// Dilation grows with the maximum and is bounded by the mask with the minimum; erosion the
// reverse. Two step rules exist for floats:
// - exact (row and row-change kernels): t = p where p > x else x; new = t where t < k else k
//   (erosion mirrored). A NaN mask element becomes the result; a NaN element gives the mask.
// - skipping (merge kernels, the right-to-left loops of the scans): t = x where x > p else p;
//   new = k where k < t else t, with a NaN running value passed over and a NaN t replaced by the
//   mask. A NaN mask element does not bound the value, a NaN element takes the running value.
// For integers both rules are the same recurrence.
//
// An element counts as changed when its old and new values compare unequal and are not both
// NaN (+0 and -0 are equal).
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"

namespace ozk {

extern const uint8_t reconLaneMaskTable[256];

namespace recon {

struct Dilate {
    template <class T>
    static OZK_INLINE T grow(T a, T b) { return maxFirstIfGreater(a, b); }
    template <class T>
    static OZK_INLINE T bound(T a, T b) { return minFirstIfSmaller(a, b); }
    template <class T>
    static OZK_INLINE __m128i growLanes(__m128i a, __m128i b) { return simd::Lanes<T>::max(a, b); }
    template <class T>
    static OZK_INLINE __m128i boundLanes(__m128i a, __m128i b) { return simd::Lanes<T>::min(a, b); }
};

struct Erode {
    template <class T>
    static OZK_INLINE T grow(T a, T b) { return minFirstIfSmaller(a, b); }
    template <class T>
    static OZK_INLINE T bound(T a, T b) { return maxFirstIfGreater(a, b); }
    template <class T>
    static OZK_INLINE __m128i growLanes(__m128i a, __m128i b) { return simd::Lanes<T>::min(a, b); }
    template <class T>
    static OZK_INLINE __m128i boundLanes(__m128i a, __m128i b) { return simd::Lanes<T>::max(a, b); }
};

template <class T>
OZK_INLINE bool isNaN(T v) {
    if constexpr (std::is_floating_point_v<T>) return v != v;
    else return false;
}

template <class T>
OZK_INLINE bool changed(T before, T after) {
    return before != after && !(isNaN(before) && isNaN(after));
}

// One step of the recurrence: p the previous result, x the source element, k the mask element.
template <class Op, bool Skip, class T>
OZK_INLINE T step(T p, T x, T k) {
    if constexpr (!Skip || !std::is_floating_point_v<T>) {
        return Op::bound(Op::grow(p, x), k);
    } else {
        const T t = isNaN(p) ? x : Op::grow(x, p);
        return isNaN(t) ? k : Op::bound(k, t);
    }
}

// Element by element over the row in the given direction, starting with p = the first source
// element. Returns bit 0 set when an element changed.
template <class T, class Op, bool Skip, bool Reverse>
uint32_t scanElements(const T* x, const T* k, T* out, int32_t w) {
    bool any = false;
    const int32_t first = Reverse ? w - 1 : 0;
    T p = loadElement(x + first);
    for (int32_t n = 0; n < w; ++n) {
        const int32_t i = Reverse ? w - 1 - n : n;
        const T before = loadElement(out + i);
        const T r = step<Op, Skip>(p, loadElement(x + i), loadElement(k + i));
        storeElement(out + i, r);
        any |= changed(before, r);
        p = r;
    }
    return any ? 1u : 0u;
}

// ---- 8u and 16u: blocks of eight elements, one lane at a time ----------------------------------
// The running value sits in one lane of V; each lane step grows and bounds V by the block's source
// and mask lanes, keeps that lane through its entry of reconLaneMaskTable and ORs it into the
// block result, then moves V on by one lane. Memory is read and written once per block.

template <class T>
struct Block8;

template <>
struct Block8<uint8_t> {
    static OZK_INLINE __m128i load(const uint8_t* p) { return simd::loadLow64(p); }
    static OZK_INLINE void store(uint8_t* p, __m128i v) { simd::storeLow64(p, v); }
    static OZK_INLINE __m128i laneMask(int entry) { return simd::loadLow64(reconLaneMaskTable + 16 * entry); }
    static OZK_INLINE __m128i eq(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
    // Bit j set when lane j of the equality mask is all ones.
    static OZK_INLINE uint32_t equalLanes(__m128i e) { return uint32_t(_mm_movemask_epi8(e)) & 0xFFu; }
    static OZK_INLINE uint8_t lane0(__m128i v) { return uint8_t(_mm_cvtsi128_si32(v)); }
    static OZK_INLINE uint8_t lane7(__m128i v) { return uint8_t(_mm_extract_epi8(v, 7)); }
};

template <>
struct Block8<uint16_t> {
    static OZK_INLINE __m128i load(const uint16_t* p) { return simd::loadu(p); }
    static OZK_INLINE void store(uint16_t* p, __m128i v) { simd::storeu(p, v); }
    // The byte masks widened with their sign: 0xFFFF in one 16-bit lane.
    static OZK_INLINE __m128i laneMask(int entry) {
        return simd::widenLo8s16(simd::loadLow64(reconLaneMaskTable + 16 * entry));
    }
    static OZK_INLINE __m128i eq(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
    static OZK_INLINE uint32_t equalLanes(__m128i e) {
        return uint32_t(_mm_movemask_epi8(simd::packSat16s8s(e, e))) & 0xFFu;
    }
    static OZK_INLINE uint16_t lane0(__m128i v) { return uint16_t(_mm_cvtsi128_si32(v)); }
    static OZK_INLINE uint16_t lane7(__m128i v) { return uint16_t(_mm_extract_epi16(v, 7)); }
};

// Returns the change bits: bit j for lane j of a whole block of 8 (blocks counted from the row
// start, or from the row end when Reverse), bit 0 for the elements outside whole blocks.
template <class T, class Op, bool Reverse>
uint32_t scanBlocks(const T* x, const T* k, T* out, int32_t w) {
    using B = Block8<T>;
    constexpr int S = int(sizeof(T));
    const int32_t blocks = w / 8;
    const int32_t rest = w - 8 * blocks;
    __m128i equal = _mm_set1_epi8(-1);
    T p;
    if constexpr (!Reverse) {
        __m128i v = _mm_cvtsi32_si128(int32_t(loadElement(x)));
        for (int32_t b = 0; b < blocks; ++b) {
            const int32_t at = 8 * b;
            const __m128i xs = B::load(x + at), ks = B::load(k + at), before = B::load(out + at);
            __m128i r = _mm_setzero_si128();
            for (int j = 0; j < 8; ++j) {
                v = Op::template boundLanes<T>(Op::template growLanes<T>(v, xs), ks);
                v = _mm_and_si128(v, B::laneMask(j));
                r = _mm_or_si128(r, v);
                if (j < 7) v = _mm_slli_si128(v, S);
            }
            v = _mm_srli_si128(v, 7 * S);
            B::store(out + at, r);
            equal = _mm_and_si128(equal, B::eq(r, before));
        }
        p = B::lane0(v);
    } else {
        __m128i v = _mm_slli_si128(_mm_cvtsi32_si128(int32_t(loadElement(x + w - 1))), 7 * S);
        for (int32_t b = 0; b < blocks; ++b) {
            const int32_t at = w - 8 * (b + 1);
            const __m128i xs = B::load(x + at), ks = B::load(k + at), before = B::load(out + at);
            __m128i r = _mm_setzero_si128();
            for (int j = 0; j < 8; ++j) {
                v = Op::template boundLanes<T>(Op::template growLanes<T>(v, xs), ks);
                v = _mm_and_si128(v, B::laneMask(8 + j));
                r = _mm_or_si128(r, v);
                if (j < 7) v = _mm_srli_si128(v, S);
            }
            v = _mm_slli_si128(v, 7 * S);
            B::store(out + at, r);
            equal = _mm_and_si128(equal, B::eq(r, before));
        }
        p = B::lane7(v);
    }
    uint32_t bits = ~B::equalLanes(equal) & 0xFFu;
    // The elements outside whole blocks, one at a time.
    for (int32_t n = 0; n < rest; ++n) {
        const int32_t i = Reverse ? rest - 1 - n : 8 * blocks + n;
        const T before = loadElement(out + i);
        p = step<Op, false>(p, loadElement(x + i), loadElement(k + i));
        storeElement(out + i, p);
        if (before != p) bits |= 1u;
    }
    return bits;
}

// The row in the given direction: blocks for 8u and 16u, elements for floats.
template <class T, class Op, bool Skip, bool Reverse>
OZK_INLINE uint32_t scanRow(const T* x, const T* k, T* out, int32_t w) {
    if constexpr (std::is_floating_point_v<T>) return scanElements<T, Op, Skip, Reverse>(x, k, out, w);
    else return scanBlocks<T, Op, Reverse>(x, k, out, w);
}

// ---- Kernel bodies -------------------------------------------------------------------------

template <class T, class Op>
void rowKernel(const T* pMaskRow, T* pMarkerRow, int32_t width) {
    scanRow<T, Op, false, false>(pMarkerRow, pMaskRow, pMarkerRow, width);
}

template <class T, class Op>
void rowChangeKernel(const T* pMaskRow, T* pMarkerRow, int32_t width, uint8_t* pRowFlag) {
    const uint32_t bits = scanRow<T, Op, false, false>(pMarkerRow, pMaskRow, pMarkerRow, width);
    if constexpr (std::is_same_v<T, uint8_t>) *pRowFlag = uint8_t(bits);
    else if constexpr (std::is_same_v<T, uint16_t>) *pRowFlag = bits != 0 ? 1 : 0;
    else *pRowFlag = uint8_t((*pRowFlag | (bits != 0 ? 1 : 0)) & 1);
}

template <class T, class Op, bool Reverse>
void mergeRowKernel(const T* pMergeRow, const T* pMaskRow, T* pMarkerRow, int32_t width, uint8_t* pRowFlag) {
    const uint32_t bits = scanRow<T, Op, true, Reverse>(pMergeRow, pMaskRow, pMarkerRow, width);
    if constexpr (std::is_same_v<T, uint8_t>) *pRowFlag = uint8_t(bits);
    else *pRowFlag = bits != 0 ? 1 : 0;
}

}  // namespace recon
}  // namespace ozk
