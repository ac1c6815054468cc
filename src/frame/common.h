// Small definitions shared by every source file of the library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ozkcv.h"

#define OZK_INLINE inline __attribute__((always_inline))

// Exported entry points are defined with this so the definition matches the public declaration.
#define OZK_EXPORT extern "C" __attribute__((visibility("default")))

namespace ozk {

// Side code of the internal threshold primitives.
typedef int32_t OzkThresholdSide;
enum : int32_t { ozkSideBelow = 0, ozkSideAbove = 4 };

template <class T>
OZK_INLINE T* byteOffset(T* p, std::ptrdiff_t bytes) {
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) + bytes);
}

OZK_INLINE uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Elements from p to the next address that is a multiple of Bytes (0 when p is one, and also
// when p is not a multiple of the element size, so no aligned address lies on an element). A
// loop of whole-vector stores that may rewrite an element runs its first vector unaligned, then
// skips this many elements: a 16-byte store that straddles two cache lines can cost about as
// much as two (a tight loop of them ran almost twice as long).
template <int Bytes, class T>
OZK_INLINE int32_t elementsToAligned(const T* p) {
    static_assert((Bytes & (Bytes - 1)) == 0 && Bytes % int(sizeof(T)) == 0);
    const uintptr_t mis = addressOf(p) & uintptr_t(Bytes - 1);
    if (mis == 0 || mis % sizeof(T) != 0) return 0;
    return int32_t((uintptr_t(Bytes) - mis) / sizeof(T));
}

// After a first unaligned vector of N elements at d: the element where the aligned vectors begin
// (N when d itself is aligned, or when no aligned address lies on an element).
template <int N, class T>
OZK_INLINE int32_t alignedRestart(const T* d) {
    const int32_t skip = elementsToAligned<N * int(sizeof(T))>(d);
    return skip != 0 ? skip : N;
}

// Whole vectors of N elements written from d: step(e) writes elements e .. e + N - 1, and gives
// the same values wherever e falls. Runs step(0), then steps from the first e at which d + e is a
// multiple of the vector size while N elements remain; returns the first element no step reached
// (fewer than N remain from it; 0 when total < N).
template <int N, class T, class Step>
OZK_INLINE int32_t alignedSteps(const T* d, int32_t total, Step&& step) {
    if (total < N) return 0;
    step(0);
    int32_t e = alignedRestart<N>(d);
    for (; e + N <= total; e += N) step(e);
    return e;
}

// Row y of an image whose rows lie `step` bytes apart, the offset formed in 64 bits.
template <class T>
OZK_INLINE T* imageRow(T* base, int64_t step, int64_t y) {
    return byteOffset(base, std::ptrdiff_t(y * step));
}

}  // namespace ozk
