// General-mask kernels for 8u (one, three and four channels), 16s and 16u rows: one template over
// element type, channel count and operation.
//
// Rows of at least 16 bytes whose mask holds only member and non-member vectors (as the front
// ends make them) fold the members' window elements alone, in 16-byte blocks: the 3x3 cross, 5x5
// ellipse and 7x7 disc patterns through column row sets held in registers, other masks of at most
// 64 x 64 through the shared column extremes (mask_plan.h), others of at most 128 members one
// load per member; everything else takes the general schedule.
//
// General schedule (L output elements of the flat channel stream):
// - 8u: when L >= 47 and pDst is not 16-byte aligned, a short prologue (8-, 4-, 2-, 1-byte steps
//   for one channel, 8-byte and single steps otherwise) aligns the destination; then 16-byte
//   blocks while 32 or more elements remain, then 8-byte steps, and 4-, 2- and 1-byte steps (one
//   channel) or single elements.
// - 16-bit: single elements until the destination is 16-byte aligned (an odd destination never
//   is), 8-element blocks while 16 or more elements remain, then single elements.
// Blocks are computed four at a time where four remain, sharing each mask vector load. The
// window of a mask column is one unaligned 16-byte load of exactly the bytes the block needs (as
// fast as an aligned load on aligned rows, so there is no separate aligned form), and no load
// reaches past the window. Single elements gather a column of 16 (8u) or 8 (16-bit) mask rows
// into one register.
#include "morphology/mask_kernels.h"

#include <immintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "morphology/mask_plan.h"

namespace ozk {
namespace {

struct Dilate {};
struct Erode {};

// inner combines a mask vector with the window elements under it, outer folds the result into
// the accumulator, kInit is the accumulator's start (the value a non-member contributes).
template <class T, class Op>
struct IntOp {
    using L = simd::Lanes<T>;
    static constexpr bool kDilate = std::is_same_v<Op, Dilate>;
    static constexpr bool kBitwise = std::is_unsigned_v<T>;  // 8u, 16u: AND / OR; 16s: min / max
    static constexpr T kInit = kDilate ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();

    static OZK_INLINE __m128i inner(__m128i v, __m128i s) {
        if constexpr (kBitwise) return kDilate ? _mm_and_si128(v, s) : _mm_or_si128(v, s);
        else return kDilate ? L::min(v, s) : L::max(v, s);
    }
    static OZK_INLINE __m128i outer(__m128i acc, __m128i t) { return kDilate ? L::max(acc, t) : L::min(acc, t); }
    static OZK_INLINE T inner(T v, T s) {
        if constexpr (kBitwise) return kDilate ? T(v & s) : T(v | s);
        else return kDilate ? minFirstIfSmaller(v, s) : maxFirstIfGreater(v, s);
    }
    static OZK_INLINE T outer(T acc, T t) { return kDilate ? maxFirstIfGreater(acc, t) : minFirstIfSmaller(acc, t); }
    // The outer operation over all lanes of v.
    static OZK_INLINE T reduce(__m128i v) {
        v = outer(v, _mm_srli_si128(v, 8));
        v = outer(v, _mm_srli_si128(v, 4));
        v = outer(v, _mm_srli_si128(v, 2));
        if constexpr (sizeof(T) == 1) v = outer(v, _mm_srli_si128(v, 1));
        return T(_mm_cvtsi128_si32(v));
    }
};

template <class T>
OZK_INLINE const uint8_t* vectorAt(const void* vectors, int32_t index) {
    return static_cast<const uint8_t*>(vectors) + std::ptrdiff_t(index) * 16;
}
// The lane value of a mask vector.
template <class T>
OZK_INLINE T laneOf(const void* vectors, int32_t index) {
    return loadElement(reinterpret_cast<const T*>(vectorAt<T>(vectors, index)));
}

// B consecutive 16-byte blocks from stream element e, stored to an aligned destination. The
// window of mask column j for block b is one unaligned load at element e + 8 * b * (16 / size) +
// j * C of the row: exactly the bytes that block needs, so nothing past the window is read.
template <class T, int C, class Op, int B>
OZK_INLINE void blocks(const T* src, int32_t srcStep, T* dst, int32_t e, const void* vectors, int32_t maskWidth,
                       int32_t maskHeight) {
    using O = IntOp<T, Op>;
    constexpr int P = C * int(sizeof(T));
    __m128i acc[B];
    for (int b = 0; b < B; ++b) acc[b] = simd::Lanes<T>::splat(O::kInit);
    const uint8_t* row = reinterpret_cast<const uint8_t*>(src + e);
    const uint8_t* v = static_cast<const uint8_t*>(vectors);
    for (int32_t i = 0; i < maskHeight; ++i, row += srcStep)
        for (int32_t j = 0; j < maskWidth; ++j, v += 16) {
            const __m128i m = simd::loadu(v);
            const uint8_t* p = row + std::ptrdiff_t(j) * P;
            for (int b = 0; b < B; ++b) acc[b] = O::outer(acc[b], O::inner(m, simd::loadu(p + 16 * b)));
        }
    for (int b = 0; b < B; ++b) simd::store(reinterpret_cast<uint8_t*>(dst + e) + 16 * b, acc[b]);
}

// n blocks of 16 bytes from element e, four at a time; returns the element after them.
template <class T, int C, class Op>
OZK_INLINE int32_t runBlocks(const T* src, int32_t srcStep, T* dst, int32_t e, int32_t n, const void* vectors,
                             int32_t maskWidth, int32_t maskHeight) {
    constexpr int N = 16 / int(sizeof(T));
    for (; n >= 4; n -= 4, e += 4 * N) blocks<T, C, Op, 4>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    for (; n > 0; --n, e += N) blocks<T, C, Op, 1>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    return e;
}

// N (8, 4 or 2) output bytes at element e: one N-byte load per mask element.
template <int N, int C, class Op>
OZK_INLINE void shortStep(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t e, const void* vectors,
                          int32_t maskWidth, int32_t maskHeight) {
    using O = IntOp<uint8_t, Op>;
    auto load = [](const uint8_t* p) {
        if constexpr (N == 8) return simd::loadLow64(p);
        else if constexpr (N == 4) return simd::loadLow32(p);
        else return simd::loadLow16(p);
    };
    __m128i acc = simd::Lanes<uint8_t>::splat(O::kInit);
    const uint8_t* row = src + e;
    for (int32_t i = 0; i < maskHeight; ++i, row += srcStep)
        for (int32_t j = 0; j < maskWidth; ++j)
            acc = O::outer(acc, O::inner(simd::loadu(vectorAt<uint8_t>(vectors, i * maskWidth + j)), load(row + j * C)));
    if constexpr (N == 8) simd::storeLow64(dst + e, acc);
    else if constexpr (N == 4) simd::storeLow32(dst + e, acc);
    else simd::storePartial(dst + e, acc, 2);
}

// One output element, mask column by mask column; G mask rows at a time go through one register.
template <class T, int C, class Op>
OZK_INLINE void single(const T* src, int32_t srcStep, T* dst, int32_t e, const void* vectors, int32_t maskWidth,
                       int32_t maskHeight) {
    using O = IntOp<T, Op>;
    constexpr int G = 16 / int(sizeof(T));
    const uint8_t* base = reinterpret_cast<const uint8_t*>(src + e);
    T acc = O::kInit;
    for (int32_t j = 0; j < maskWidth; ++j) {
        const uint8_t* col = base + std::ptrdiff_t(j) * C * int(sizeof(T));
        int32_t i = 0;
        if (maskHeight >= G) {
            __m128i vacc = simd::Lanes<T>::splat(O::kInit);
            for (; i + G <= maskHeight; i += G) {
                __m128i s = _mm_setzero_si128(), v = _mm_setzero_si128();
                [&]<int... r>(std::integer_sequence<int, r...>) {
                    if constexpr (sizeof(T) == 1) {
                        ((s = _mm_insert_epi8(s, col[std::ptrdiff_t(i + r) * srcStep], r),
                          v = _mm_insert_epi8(v, laneOf<T>(vectors, (i + r) * maskWidth + j), r)),
                         ...);
                    } else {
                        ((s = _mm_insert_epi16(
                              s, loadElement(reinterpret_cast<const T*>(col + std::ptrdiff_t(i + r) * srcStep)), r),
                          v = _mm_insert_epi16(v, laneOf<T>(vectors, (i + r) * maskWidth + j), r)),
                         ...);
                    }
                }(std::make_integer_sequence<int, G>{});
                vacc = O::outer(vacc, O::inner(v, s));
            }
            acc = O::outer(acc, O::reduce(vacc));
        }
        for (; i < maskHeight; ++i)
            acc = O::outer(acc, O::inner(laneOf<T>(vectors, i * maskWidth + j),
                                         loadElement(reinterpret_cast<const T*>(col + std::ptrdiff_t(i) * srcStep))));
    }
    storeElement(dst + e, acc);
}

// ---- Pass-through members ---------------------------------------------------------------------
// A vector whose every lane is the type's largest value (dilation) or smallest (erosion) lets the
// window element through inner() unchanged; one whose every lane is kInit contributes kInit,
// which the outer operation ignores. Masks made only of these two (the member and non-member
// vectors of the front ends) fold the members' window elements alone, in any order: integer
// extremes do not depend on it.

constexpr int32_t kMaxPassMembers = 128;

// Byte offsets in the window of the pass-through members, or -1 when a vector is of neither kind
// or the members are more than kMaxPassMembers.
template <class T, int C, class Op>
int32_t passMembers(const void* vectors, int32_t srcStep, int32_t maskWidth, int32_t maskHeight,
                    std::ptrdiff_t* offsets) {
    using O = IntOp<T, Op>;
    const __m128i pass = simd::Lanes<T>::splat(O::kDilate ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
    const __m128i none = simd::Lanes<T>::splat(O::kInit);
    auto every = [](__m128i v, __m128i lanes) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, lanes)) == 0xFFFF; };
    int32_t n = 0;
    for (int32_t i = 0; i < maskHeight; ++i)
        for (int32_t j = 0; j < maskWidth; ++j) {
            const __m128i v = simd::loadu(vectorAt<T>(vectors, i * maskWidth + j));
            if (every(v, pass)) {
                if (n == kMaxPassMembers) return -1;
                offsets[n++] = std::ptrdiff_t(i) * srcStep + std::ptrdiff_t(j) * C * std::ptrdiff_t(sizeof(T));
            } else if (!every(v, none)) {
                return -1;
            }
        }
    return n;
}

// The row from the pass-through members: 16-byte blocks (four at a time), the last one moved
// back to end at the row's end. Each block reads exactly the window bytes it covers.
template <class T, class Op>
void passRow(const T* src, T* dst, int32_t bytes, const std::ptrdiff_t* offsets, int32_t n) {
    using O = IntOp<T, Op>;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(src);
    uint8_t* out = reinterpret_cast<uint8_t*>(dst);
    const __m128i init = simd::Lanes<T>::splat(O::kInit);
    int32_t b = 0;
    for (; bytes - b >= 64; b += 64) {
        __m128i a0 = init, a1 = init, a2 = init, a3 = init;
        for (int32_t k = 0; k < n; ++k) {
            const uint8_t* p = base + offsets[k] + b;
            a0 = O::outer(a0, simd::loadu(p));
            a1 = O::outer(a1, simd::loadu(p + 16));
            a2 = O::outer(a2, simd::loadu(p + 32));
            a3 = O::outer(a3, simd::loadu(p + 48));
        }
        simd::storeu(out + b, a0);
        simd::storeu(out + b + 16, a1);
        simd::storeu(out + b + 32, a2);
        simd::storeu(out + b + 48, a3);
    }
    auto block = [&](int32_t at) {
        __m128i a = init;
        for (int32_t k = 0; k < n; ++k) a = O::outer(a, simd::loadu(base + offsets[k] + at));
        simd::storeu(out + at, a);
    };
    for (; bytes - b >= 16; b += 16) block(b);
    if (b < bytes) block(bytes - 16);
}

// Runs the row from the pass-through members when the mask allows it and the row holds a block.
template <class T, int C, class Op>
OZK_INLINE bool passMemberRow(const T* src, int32_t srcStep, T* dst, int32_t width, const void* vectors,
                              int32_t maskWidth, int32_t maskHeight) {
    const int64_t bytes = int64_t(width) * C * int64_t(sizeof(T));
    if (bytes < 16 || bytes > INT32_MAX) return false;
    std::ptrdiff_t offsets[kMaxPassMembers];
    const int32_t n = passMembers<T, C, Op>(vectors, srcStep, maskWidth, maskHeight, offsets);
    if (n < 0) return false;
    passRow<T, Op>(src, dst, int32_t(bytes), offsets, n);
    return true;
}

// ---- Shared column maxima ---------------------------------------------------------------------
// Member-only masks of at most maskplan::kMaxRows x kMaxColumns run through a plan that folds
// the row sets several mask columns share once per position (maskplan.h).

template <class T, class Op>
struct PlanLanes {
    using Vec = __m128i;
    static constexpr int32_t kBytes = 16;
    static OZK_INLINE Vec load(const uint8_t* p) { return simd::loadu(p); }
    static OZK_INLINE void store(uint8_t* p, Vec v) { simd::storeu(p, v); }
    static OZK_INLINE Vec fold(Vec a, Vec b) { return IntOp<T, Op>::outer(a, b); }
    static OZK_INLINE Vec init() { return simd::Lanes<T>::splat(IntOp<T, Op>::kInit); }
    static OZK_INLINE Vec finish(Vec a) { return a; }
};

template <class T, int C, class Op>
OZK_INLINE bool planRow(const T* src, int32_t srcStep, T* dst, int32_t width, const void* vectors, int32_t maskWidth,
                        int32_t maskHeight) {
    using O = IntOp<T, Op>;
    const __m128i pass = simd::Lanes<T>::splat(O::kDilate ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
    return maskplan::planRow<PlanLanes<T, Op>>(
        reinterpret_cast<const uint8_t*>(src), srcStep, reinterpret_cast<uint8_t*>(dst),
        int64_t(width) * C * int64_t(sizeof(T)), C * int32_t(sizeof(T)), vectors, maskWidth, maskHeight, pass,
        simd::Lanes<T>::splat(O::kInit), [](int32_t, int32_t) { return true; });
}

// ---- Column sets in registers ----------------------------------------------------------------
// Member-only masks of a compiled pattern (maskplan::RegPatternCross3 ..) through column row sets
// held in registers (maskplan::regRow).

template <class T, class Op>
struct RegLanes : PlanLanes<T, Op> {
    template <int R>
    static OZK_INLINE __m128i shift(__m128i hi, __m128i lo) {
        if constexpr (R == 0) return lo;
        else return _mm_alignr_epi8(hi, lo, R);
    }
};

// The row sets of a member-only mask of a width some pattern has; false otherwise.
template <class T, class Op>
OZK_INLINE bool regSetsOf(const void* vectors, int32_t srcStep, int32_t maskWidth, int32_t maskHeight,
                          maskplan::RegSets& rs) {
    using O = IntOp<T, Op>;
    const __m128i pass = simd::Lanes<T>::splat(O::kDilate ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
    return maskplan::regSetsOf(vectors, srcStep, maskWidth, maskHeight, pass, simd::Lanes<T>::splat(O::kInit), rs);
}

// Runs the row through a compiled pattern when the mask is member-only and matches one; false,
// with nothing written, otherwise.
template <class T, int C, class Op>
OZK_INLINE bool regSetRow(const T* src, int32_t srcStep, T* dst, int32_t width, const void* vectors, int32_t maskWidth,
                          int32_t maskHeight) {
    constexpr int P = C * int(sizeof(T));
    const int64_t bytes = int64_t(width) * P;
    if (bytes < 16 || bytes > INT32_MAX) return false;
    maskplan::RegSets rs;
    if (!regSetsOf<T, Op>(vectors, srcStep, maskWidth, maskHeight, rs)) return false;
    return maskplan::regPatternRow<RegLanes<T, Op>, P, T>(reinterpret_cast<const uint8_t*>(src),
                                                          reinterpret_cast<uint8_t*>(dst), int32_t(bytes), maskWidth, rs);
}

template <int C, class Op>
void maskRow8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t width, const void* vectors,
               int32_t maskWidth, int32_t maskHeight) {
    if (regSetRow<uint8_t, C, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    if (planRow<uint8_t, C, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    if (passMemberRow<uint8_t, C, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    const int32_t L = width * C;
    int32_t e = 0;
    auto one = [&] { single<uint8_t, C, Op>(src, srcStep, dst, e++, vectors, maskWidth, maskHeight); };
    auto step = [&]<int N>() {
        shortStep<N, C, Op>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
        e += N;
    };
    if (L >= 47) {
        int32_t a = int32_t((0 - addressOf(dst)) & 15);
        if (a >= 8) step.template operator()<8>(), a -= 8;
        if constexpr (C == 1) {
            if (a >= 4) step.template operator()<4>(), a -= 4;
            if (a >= 2) step.template operator()<2>(), a -= 2;
            if (a == 1) one();
        } else {
            for (; a > 0; --a) one();
        }
        e = runBlocks<uint8_t, C, Op>(src, srcStep, dst, e, (L - e - 16) >> 4, vectors, maskWidth, maskHeight);
    }
    while (L - e >= 8) step.template operator()<8>();
    if constexpr (C == 1) {
        if (L - e >= 4) step.template operator()<4>();
        if (L - e >= 2) step.template operator()<2>();
    }
    while (e < L) one();
}

template <class T, class Op>
void maskRow16(const T* src, int32_t srcStep, T* dst, int32_t width, const void* vectors, int32_t maskWidth,
               int32_t maskHeight) {
    if (regSetRow<T, 1, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    if (planRow<T, 1, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    if (passMemberRow<T, 1, Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight)) return;
    int32_t e = 0;
    for (; e < width && !isAligned(dst + e, 16); ++e) single<T, 1, Op>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    if (width - e >= 16) e = runBlocks<T, 1, Op>(src, srcStep, dst, e, (width - e - 8) >> 3, vectors, maskWidth, maskHeight);
    for (; e < width; ++e) single<T, 1, Op>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
}

}  // namespace

bool maskRowsInRegisters_8u(const void* v, int32_t mw, int32_t mh, int32_t channels) {
    maskplan::RegSets rs;
    if (!regSetsOf<uint8_t, Dilate>(v, 0, mw, mh, rs)) return false;
    if ((mw - 1) * channels > 32) return false;
    return maskplan::regMatches<maskplan::RegPatternCross3>(rs, mw) ||
           maskplan::regMatches<maskplan::RegPatternEllipse5>(rs, mw) ||
           maskplan::regMatches<maskplan::RegPatternDisc7>(rs, mw);
}

void dilateMaskKernel_8u_C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<1, Dilate>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_8u_C3(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<3, Dilate>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_8u_C4(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<4, Dilate>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_8u_C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<1, Erode>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_8u_C3(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<3, Erode>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_8u_C4(const uint8_t* s, int32_t ss, uint8_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow8u<4, Erode>(s, ss, d, w, v, mw, mh); }

void dilateMaskKernel_16s_C1(const int16_t* s, int32_t ss, int16_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow16<int16_t, Dilate>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_16s_C1(const int16_t* s, int32_t ss, int16_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow16<int16_t, Erode>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_16u_C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow16<uint16_t, Dilate>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_16u_C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow16<uint16_t, Erode>(s, ss, d, w, v, mw, mh); }

}  // namespace ozk
