// Guarded source and destination rows shared by the row-kernel tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ozkcv.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace rowtest {

using ozktest::GuardedBuffer;

// Source rows with `pad` pixels of readable memory on each side; the last row's right padding
// ends on a no-access page.
template <class T>
struct SourceRows {
    SourceRows(int w, int h, int C, int pad, ozktest::Rng& rng, T lo, T hi)
        : step(std::size_t(w + 2 * pad) * C), buf(step * h * sizeof(T)) {
        T* p = buf.as<T>();
        for (std::size_t i = 0; i < step * h; ++i) {
            if constexpr (std::is_floating_point_v<T>)
                p[i] = T(rng.uniformReal(double(lo), double(hi)));
            else
                p[i] = T(rng.uniformInt(int(lo), int(hi)));
        }
        first = p + std::size_t(pad) * C;
    }
    std::size_t step;
    GuardedBuffer buf;
    T* first;
    const T* row(int y) const { return first + step * y; }
};

// One destination row per buffer, each ending on a no-access page.
template <class T>
struct DestRows {
    DestRows(int elems, int h) {
        for (int y = 0; y < h; ++y) {
            bufs.push_back(std::make_unique<GuardedBuffer>(std::size_t(elems) * sizeof(T)));
            ptrs.push_back(bufs.back()->template as<T>());
        }
    }
    std::vector<std::unique_ptr<GuardedBuffer>> bufs;
    std::vector<T*> ptrs;
};

// The replicated tap array: each tap eight times, on a 32-byte boundary.
struct TapVectors {
    explicit TapVectors(const std::vector<float>& taps) : v(taps.size() * 8 + 8) {
        data = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(v.data()) + 31) & ~uintptr_t(31));
        for (std::size_t j = 0; j < taps.size(); ++j)
            for (int l = 0; l < 8; ++l) data[8 * j + l] = taps[j];
    }
    std::vector<float> v;
    float* data;
};

// A signed 16-bit row kernel behind one signature (the any-length kernels take k, the others ignore
// it; one-channel kernels take the first border value).
using Kernel16 = std::function<OzkResult(const int16_t*, int32_t, int16_t**, uint8_t*, int32_t, int32_t,
                                         const int16_t*, int32_t, int32_t, int32_t, const int16_t*, int32_t)>;
struct Entry16 {
    std::string name;
    int C, length;  // length 0: any
    Kernel16 call;
};

template <class F>
Kernel16 fixedC1(F f) {
    return [f](const int16_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t, int32_t,
               int32_t a, int32_t code, const int16_t* v, int32_t div) {
        return f(s, st, d, b, w, h, t, a, code, int32_t(*v), div);
    };
}
template <class F>
Kernel16 anyC1(F f) {
    return [f](const int16_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t, int32_t k,
               int32_t a, int32_t code, const int16_t* v, int32_t div) {
        return f(s, st, d, b, w, h, t, k, a, code, int32_t(*v), div);
    };
}
template <class F>
Kernel16 fixedC3(F f) {
    return [f](const int16_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t, int32_t,
               int32_t a, int32_t code, const int16_t* v, int32_t div) { return f(s, st, d, b, w, h, t, a, code, v, div); };
}

}  // namespace rowtest
