// Element loads and stores at any byte address. Rows of 16- and 32-bit elements are only required
// to have steps that are multiples of the element size, so their first element may sit at an odd
// address; these compile to plain moves. copyBytesBelow32 ends a forward copy at any address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

template <class T>
OZK_INLINE T loadElement(const T* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T>
OZK_INLINE void storeElement(T* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

// The last b & 31 bytes of a forward copy: 16, 8, 4, 2, 1 bytes as the bits of b say.
OZK_INLINE void copyBytesBelow32(const uint8_t* s, uint8_t* d, std::size_t b) {
    if (b & 16) {
        simd::storeu(d, simd::loadu(s));
        s += 16;
        d += 16;
    }
    if (b & 8) { std::memcpy(d, s, 8); s += 8; d += 8; }
    if (b & 4) { std::memcpy(d, s, 4); s += 4; d += 4; }
    if (b & 2) { std::memcpy(d, s, 2); s += 2; d += 2; }
    if (b & 1) *d = *s;
}

}  // namespace ozk
