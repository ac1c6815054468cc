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

// Row y of an image whose rows lie `step` bytes apart, the offset formed in 64 bits.
template <class T>
OZK_INLINE T* imageRow(T* base, int64_t step, int64_t y) {
    return byteOffset(base, std::ptrdiff_t(y * step));
}

}  // namespace ozk
