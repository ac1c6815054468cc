// Element loads and stores at any byte address. Rows of 16- and 32-bit elements are only required
// to have steps that are multiples of the element size, so their first element may sit at an odd
// address; these compile to plain moves.
#pragma once

#include <cstring>

#include "frame/common.h"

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

}  // namespace ozk
