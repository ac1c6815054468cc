// One-dimensional memory primitives.
#include "frame/vector.h"

#include <immintrin.h>
#include <x86intrin.h>

#include <cstring>

#include "frame/simd.h"
#include "frame/unaligned.h"
#include "ozkcore.h"

namespace ozk {

namespace {

// Writes b bytes (b < 256) of the 32-byte pattern as a sum of powers of two, largest first.
OZK_INLINE void fillShort(uint8_t* p, uint32_t b, __m256i pat) {
    // The pattern is also kept in memory for the pieces under 16 bytes. Each piece starts on an
    // element boundary, so copying from the start of the pattern keeps it in phase; for 4-byte
    // elements b is a multiple of 4 and the 2 and 1 byte pieces never run.
    alignas(32) uint8_t bytes[32];
    simd::store32(bytes, pat);
    // Each set bit of b is one piece, so 200 bytes are written as 128, 64 and 8, with no loop.
    if (b & 128) {
        simd::storeu32(p, pat);
        simd::storeu32(p + 32, pat);
        simd::storeu32(p + 64, pat);
        simd::storeu32(p + 96, pat);
        p += 128;
    }
    if (b & 64) {
        simd::storeu32(p, pat);
        simd::storeu32(p + 32, pat);
        p += 64;
    }
    if (b & 32) {
        simd::storeu32(p, pat);
        p += 32;
    }
    if (b & 16) {
        simd::storeu(p, simd::lo128(pat));
        p += 16;
    }
    if (b & 8) { std::memcpy(p, bytes, 8); p += 8; }
    if (b & 4) { std::memcpy(p, bytes, 4); p += 4; }
    if (b & 2) { std::memcpy(p, bytes, 2); p += 2; }
    if (b & 1) { std::memcpy(p, bytes, 1); }
}

// The ordinary fill: b bytes of the pattern at p, element-aligned for the element size E.
template <int E>
void fillOrdinary(uint8_t* p, uint32_t b, __m256i pat) {
    if constexpr (E > 1) {
        // If p is not a multiple of the element size, moving it to a 32-byte boundary would shift
        // the pattern: a 4-byte element at 30 modulo 32 would advance by 2 bytes, half an element.
        // Such fills are written one element at a time.
        if (addressOf(p) & (E - 1)) {
            alignas(32) uint8_t bytes[32];
            simd::store32(bytes, pat);
            for (uint32_t i = 0; i < b; i += E) std::memcpy(p + i, bytes, E);
            return;
        }
    }
    if (b < 256) {
        fillShort(p, b, pat);
        return;
    }
    // One unaligned store covers the head, then p moves to the next 32-byte boundary. At 12 modulo
    // 32 it advances 20 bytes, and bytes 20 to 31 are later rewritten with the same values. The
    // step is a multiple of E, so the pattern stays in phase, and b was at least 256, so it can't
    // run out.
    if (const uint32_t mis = addressOf(p) & 31) {
        simd::storeu32(p, pat);
        p += 32 - mis;
        b -= 32 - mis;
    }
    if (b >= 0x8000) {
        // Backward, 64 bytes at a time, after the unaligned last 64 bytes.
        if (b & 63) {
            // These two stores cover the odd tail and overlap the last full block. With b = 0x8014
            // they write offsets 0x7FD4 to 0x8013, and the loop then fills the first 0x8000 bytes.
            simd::storeu32(p + b - 64, pat);
            simd::storeu32(p + b - 32, pat);
            b &= ~63u;
        }
        // p is 32-byte aligned here: each 64-byte block as two aligned 32-byte stores.
        for (uint8_t* q = p + b; q != p;) {
            q -= 64;
            simd::store32(q + 32, pat);
            simd::store32(q, pat);
        }
        return;
    }
    while (b >= 256) {
        for (int i = 0; i < 256; i += 32) simd::store32(p + i, pat);
        p += 256;
        b -= 256;
    }
    fillShort(p, b, pat);
}

// The large-block fill: non-temporal 64-byte blocks when the block is larger than 2 MiB and than
// the largest cache; otherwise the ordinary fill.
template <int E>
void fillLarge(uint8_t* p, uint32_t b, __m256i pat) {
    // A pointer that is not element-aligned goes to the ordinary fill, which has the
    // element-by-element path; the block loop below would put the pattern out of phase.
    if (b <= uint32_t(kVecLargeFillBytes) || (E > 1 && (addressOf(p) & (E - 1)))) {
        fillOrdinary<E>(p, b, pat);
        return;
    }
    int32_t cache = 0;
    // Without a usable cache size, or when the block fits in the cache, ordinary stores are used.
    // Testing for values under 1 first also keeps a negative size from turning into a huge
    // unsigned one.
    if (ozkGetMaxCacheSizeB(&cache) != 0 || cache < 1 || uint32_t(cache) >= b) {
        fillOrdinary<E>(p, b, pat);
        return;
    }
    // a is the distance to the next 64-byte boundary. At 40 modulo 64 it is 24; the two unaligned
    // stores write 64 bytes, which covers any a up to 63, and the surplus is written again by the
    // stream loop.
    if (const uint32_t a = (64 - (addressOf(p) & 63)) & 63) {
        simd::storeu32(p, pat);
        simd::storeu32(p + 32, pat);
        p += a;
        b -= a;
    }
    for (uint32_t blocks = b >> 6; blocks; --blocks) {
        simd::stream32(p, pat);
        simd::stream32(p + 32, pat);
        p += 64;
    }
    b &= 63;
    // After the 64-byte blocks p is still aligned, so the 32 and then the 16 byte piece can be
    // streamed as well.
    if (b & 32) {
        simd::stream32(p, pat);
        p += 32;
    }
    if (b & 16) {
        simd::stream(p, simd::lo128(pat));
        p += 16;
    }
    alignas(32) uint8_t bytes[32];
    simd::store32(bytes, pat);
    if (b & 8) { std::memcpy(p, bytes, 8); p += 8; }
    if (b & 4) { std::memcpy(p, bytes, 4); p += 4; }
    if (b & 2) { std::memcpy(p, bytes, 2); p += 2; }
    if (b & 1) { std::memcpy(p, bytes, 1); }
    // Orders the streamed data before later stores, so another thread that sees a flag set after
    // the fill also sees the filled bytes. The early returns used ordinary stores and need no
    // fence.
    simd::fence();
}

// Byte count of n elements of E bytes; -1 when it does not fit 32 bits.
template <int E>
OZK_INLINE int64_t fillBytes(int32_t n) {
    // The product is taken in 64 bits: 0x40000000 elements of 4 bytes give 2^32 and so -1, while
    // 0x1FFFFFFF elements give 0x7FFFFFFC and fit.
    const int64_t b = int64_t(n) * E;
    return b > INT32_MAX ? -1 : b;
}

// The pointer is tested before the size, so a null pointer with a bad count reports the null
// pointer.
template <int E>
OzkResult fillEntry(uint8_t* p, int32_t n, __m256i pat) {
    if (p == nullptr) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    const int64_t b = fillBytes<E>(n);
    if (b < 0) return ozkResultBadSize;
    // fillLarge makes the same test again because the large kernels call it directly.
    if (b <= kVecLargeFillBytes)
        fillOrdinary<E>(p, uint32_t(b), pat);
    else
        fillLarge<E>(p, uint32_t(b), pat);
    return ozkResultNoError;
}

// Copies b bytes (b < 256) as a sum of powers of two.
OZK_INLINE void copyShort(const uint8_t* s, uint8_t* d, uint32_t b) {
    // The loads of a piece all come before its stores. As in fillShort the bits of b choose the
    // pieces: 100 bytes go as 64, 32 and 4.
    if (b & 128) {
        const __m256i a0 = simd::loadu32(s);
        const __m256i a1 = simd::loadu32(s + 32);
        const __m256i a2 = simd::loadu32(s + 64);
        const __m256i a3 = simd::loadu32(s + 96);
        simd::storeu32(d, a0);
        simd::storeu32(d + 32, a1);
        simd::storeu32(d + 64, a2);
        simd::storeu32(d + 96, a3);
        s += 128;
        d += 128;
    }
    if (b & 64) {
        const __m256i a0 = simd::loadu32(s);
        const __m256i a1 = simd::loadu32(s + 32);
        simd::storeu32(d, a0);
        simd::storeu32(d + 32, a1);
        s += 64;
        d += 64;
    }
    if (b & 32) {
        simd::storeu32(d, simd::loadu32(s));
        s += 32;
        d += 32;
    }
    // b is passed unmasked; the callee looks only at its low five bits.
    copyBytesBelow32(s, d, b);
}

// b must be a multiple of 64, or off would step past zero and wrap. The destination must be
// 16-byte aligned, and with AlignedLoad the source too.
template <bool AlignedLoad>
OZK_INLINE void copy64Backward(const uint8_t* s, uint8_t* d, uint32_t b) {
    for (uint32_t off = b; off != 0;) {
        off -= 64;
        for (int i = 48; i >= 0; i -= 16) {
            const __m128i v = AlignedLoad ? simd::load(s + off + i)
                                          : simd::loadu(s + off + i);
            simd::store(d + off + i, v);
        }
    }
}

}  // namespace

uint8_t* vecMalloc_8u(int32_t n) {
    if (n < 1) return nullptr;
    return static_cast<uint8_t*>(ozkMalloc(n));
}

// A count whose byte size does not fit 32 bits returns null, the same answer as a count below 1,
// so no shortened block is ever handed out.
int16_t* vecMalloc_16s(int32_t n) {
    if (n < 1) return nullptr;
    const int64_t b = fillBytes<2>(n);
    if (b < 0) return nullptr;
    return static_cast<int16_t*>(ozkMalloc(int32_t(b)));
}

int32_t* vecMalloc_32s(int32_t n) {
    if (n < 1) return nullptr;
    const int64_t b = fillBytes<4>(n);
    if (b < 0) return nullptr;
    return static_cast<int32_t*>(ozkMalloc(int32_t(b)));
}

// Counterpart of the vecMalloc functions, which all take their memory from ozkMalloc.
void vecFree(void* p) { ozkFree(p); }

// The kernels from here on test neither pointer nor count. A negative count would become a large
// unsigned one, so callers must rule it out first.
void vecZeroKernel_8u(uint8_t* pDst, int32_t bytes) { fillOrdinary<1>(pDst, uint32_t(bytes), _mm256_setzero_si256()); }
void vecSetKernel_8u(uint8_t value, uint8_t* pDst, int32_t n) {
    fillOrdinary<1>(pDst, uint32_t(n), _mm256_set1_epi8(char(value)));
}
void vecSetKernel_16s(int16_t value, int16_t* pDst, int32_t n) {
    fillOrdinary<2>(reinterpret_cast<uint8_t*>(pDst), uint32_t(n) * 2u, _mm256_set1_epi16(value));
}
void vecSetKernel_32s(int32_t value, int32_t* pDst, int32_t n) {
    fillOrdinary<4>(reinterpret_cast<uint8_t*>(pDst), uint32_t(n) * 4u, _mm256_set1_epi32(value));
}
void vecZeroLargeKernel_8u(uint8_t* pDst, int32_t bytes) { fillLarge<1>(pDst, uint32_t(bytes), _mm256_setzero_si256()); }
void vecSetLargeKernel_8u(uint8_t value, uint8_t* pDst, int32_t n) {
    fillLarge<1>(pDst, uint32_t(n), _mm256_set1_epi8(char(value)));
}
void vecSetLargeKernel_16s(int16_t value, int16_t* pDst, int32_t n) {
    fillLarge<2>(reinterpret_cast<uint8_t*>(pDst), uint32_t(n) * 2u, _mm256_set1_epi16(value));
}
void vecSetLargeKernel_32s(int32_t value, int32_t* pDst, int32_t n) {
    fillLarge<4>(reinterpret_cast<uint8_t*>(pDst), uint32_t(n) * 4u, _mm256_set1_epi32(value));
}

OzkResult vecZero_8u(uint8_t* pDst, int32_t n) { return fillEntry<1>(pDst, n, _mm256_setzero_si256()); }
OzkResult vecZero_16s(int16_t* pDst, int32_t n) {
    // A zero fill is a byte fill of 2n bytes.
    if (pDst == nullptr) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    // Must come before n * 2 below, which would overflow for counts above 0x3FFFFFFF.
    if (fillBytes<2>(n) < 0) return ozkResultBadSize;
    return fillEntry<1>(reinterpret_cast<uint8_t*>(pDst), n * 2, _mm256_setzero_si256());
}
OzkResult vecZero_32s(int32_t* pDst, int32_t n) {
    if (pDst == nullptr) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    if (fillBytes<4>(n) < 0) return ozkResultBadSize;
    // Filling as single bytes also drops the element alignment test, so a misaligned pointer still
    // gets the vector path.
    return fillEntry<1>(reinterpret_cast<uint8_t*>(pDst), n * 4, _mm256_setzero_si256());
}

OzkResult vecSet_8u(uint8_t value, uint8_t* pDst, int32_t n) {
    return fillEntry<1>(pDst, n, _mm256_set1_epi8(char(value)));
}
OzkResult vecSet_16s(int16_t value, int16_t* pDst, int32_t n) {
    return fillEntry<2>(reinterpret_cast<uint8_t*>(pDst), n, _mm256_set1_epi16(value));
}
OzkResult vecSet_32s(int32_t value, int32_t* pDst, int32_t n) {
    return fillEntry<4>(reinterpret_cast<uint8_t*>(pDst), n, _mm256_set1_epi32(value));
}
OzkResult vecSet_32f(float value, float* pDst, int32_t n) {
    // The float is moved as raw bits, so negative zero and NaN payloads are stored exactly.
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    return fillEntry<4>(reinterpret_cast<uint8_t*>(pDst), n, _mm256_set1_epi32(bits));
}

void vecCopyKernel_8u(const uint8_t* s, uint8_t* d, int32_t bytes) {
    uint32_t b = uint32_t(bytes);
    if (b < 256) {
        copyShort(s, d, b);
        return;
    }
    // The first 32 bytes are copied unaligned, then both pointers move by the amount that aligns
    // the destination; the bytes in between are copied twice. From here the destination is aligned
    // and only the source alignment varies.
    if (const uint32_t mis = addressOf(d) & 31) {
        simd::storeu32(d, simd::loadu32(s));
        s += 32 - mis;
        d += 32 - mis;
        b -= 32 - mis;
    }
    // Large copies run from the end to the start and smaller ones forward, so callers can't count
    // on one direction for buffers that partly overlap.
    if (b >= 0x4000) {
        // The last 64 bytes are copied first, unaligned, so that the rest is a whole number of
        // 64-byte blocks as copy64Backward requires.
        if (b & 63) {
            simd::storeu32(d + b - 32, simd::loadu32(s + b - 32));
            simd::storeu32(d + b - 64, simd::loadu32(s + b - 64));
            b &= ~63u;
        }
        if ((addressOf(s) & 31) == 0)
            copy64Backward<true>(s, d, b);
        else
            copy64Backward<false>(s, d, b);
        return;
    }
    if ((addressOf(s) & 31) == 0) {
        for (; b >= 256; b -= 256, s += 256, d += 256)
            for (int i = 0; i < 256; i += 32)
                simd::store32(d + i, simd::load32(s + i));
    } else if ((addressOf(s) & 15) == 0) {
        for (; b >= 256; b -= 256, s += 256, d += 256)
            for (int i = 0; i < 256; i += 32)
                simd::store32(d + i, simd::loadu32(s + i));
    } else {
        for (; b >= 64; b -= 64, s += 64, d += 64)
            for (int i = 0; i < 64; i += 16)
                simd::store(d + i, simd::loadu(s + i));
    }
    // Fewer than 256 bytes remain here, or fewer than 64 when the source was not 16-byte aligned.
    copyShort(s, d, b);
}

namespace {

// count is in units, not bytes. The instruction advances s and d themselves, so the caller
// continues from the updated pointers, and it moves upward only while the direction flag is clear.
template <class Unit>
OZK_INLINE void stringMove(const uint8_t*& s, uint8_t*& d, uintptr_t count) {
    if constexpr (sizeof(Unit) == 1)
        asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
    else if constexpr (sizeof(Unit) == 2)
        asm volatile("rep movsw" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
    else
        asm volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
}

}  // namespace

void vecCopyLargeKernel_8u(const uint8_t* s, uint8_t* d, int32_t bytes) {
    uintptr_t b = uint32_t(bytes);
    // Bit 0x400 of the flags register is the direction flag. If it is set, the string moves would
    // run downward, so it is cleared for the copy and set again at the end for the caller.
    const bool directionSet = (__readeflags() & 0x400) != 0;
    if (directionSet) asm volatile("cld" ::: "memory");
    // Equal low address bits cancel in the XOR, which shows whether one head can align both
    // pointers. Addresses ending in 3 and 7 give 4, whose low two bits are 0, so a single byte
    // brings both to a multiple of 4.
    const uintptr_t ds = addressOf(d) ^ addressOf(s);
    if ((ds & 3) == 0) {
        if (addressOf(d) & 1) { *d++ = *s++; --b; }
        if ((addressOf(d) & 2) && b >= 2) { std::memcpy(d, s, 2); d += 2; s += 2; b -= 2; }
        stringMove<uint32_t>(s, d, b >> 2);
        // The 4-byte moves leave b modulo 4 bytes, given by the two low bits of b.
        if (b & 2) { std::memcpy(d, s, 2); d += 2; s += 2; }
        if (b & 1) { *d = *s; }
    } else if ((ds & 1) == 0) {
        if (addressOf(d) & 1) { *d++ = *s++; --b; }
        stringMove<uint16_t>(s, d, b >> 1);
        if (b & 1) { *d = *s; }
    } else {
        // One address is odd and the other even, so no head can align both and the copy goes by
        // bytes.
        stringMove<uint8_t>(s, d, b);
    }
    if (directionSet) asm volatile("std" ::: "memory");
}

OzkResult vecCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int32_t n) {
    if (pSrc == nullptr || pDst == nullptr) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    if (n < kVecLargeCopyBytes)
        vecCopyKernel_8u(pSrc, pDst, n);
    else
        vecCopyLargeKernel_8u(pSrc, pDst, n);
    return ozkResultNoError;
}

namespace {

// Copies of wider elements go through the byte copy in pieces of at most 0x7FFFFFE0 bytes.
template <int E>
OzkResult copyWide(const uint8_t* s, uint8_t* d, int32_t n) {
    if (s == nullptr || d == nullptr) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    constexpr int32_t limit = 0x7FFFFFFF / E;        // 0x3FFFFFFF or 0x1FFFFFFF elements
    constexpr int32_t piece = 0x7FFFFFE0 / E;        // 0x3FFFFFF0 or 0x1FFFFFF8 elements
    // With 4-byte elements and n = 0x20000000, one piece takes 0x1FFFFFF8 elements and leaves 8,
    // or 32 bytes. Since piece is less than limit, n stays positive when the loop ends, and n * E
    // then fits 32 bits.
    while (n > limit) {
        vecCopy_8u(s, d, 0x7FFFFFE0);
        s += 0x7FFFFFE0;
        d += 0x7FFFFFE0;
        n -= piece;
    }
    // The result is not tested because pointers and count were already checked above, the only
    // reasons vecCopy_8u has to fail.
    vecCopy_8u(s, d, n * E);
    return ozkResultNoError;
}

}  // namespace

OzkResult vecCopy_16s(const int16_t* pSrc, int16_t* pDst, int32_t n) {
    return copyWide<2>(reinterpret_cast<const uint8_t*>(pSrc), reinterpret_cast<uint8_t*>(pDst), n);
}
OzkResult vecCopy_32s(const int32_t* pSrc, int32_t* pDst, int32_t n) {
    return copyWide<4>(reinterpret_cast<const uint8_t*>(pSrc), reinterpret_cast<uint8_t*>(pDst), n);
}

}  // namespace ozk
