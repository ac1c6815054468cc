// Border-row builders of the row filter pipeline.
//
// A row kernel of length k with anchor a computes its end outputs from a short work row: the a
// outside pixels left of the row, the first min(w, k-1) pixels, the last k-1 pixels (wide rows,
// w >= k only) and the k-1-a outside pixels right of the row. The builder returns the element
// index at which the windows of the right-end outputs start: (a + k - 1) * channels for a wide
// row, a * channels for a narrow one.
//
// Outside pixels follow the low four bits of the border code (0 constant, 1 replicate, 2 wrap,
// 3 mirror without the edge pixel, 4 mirror with it, 6 both sides from memory). The flags 0x40
// and 0x80 read the left or right side from the memory next to the row; 0x10 and 0x20 play no
// part. A mirrored pixel that lands in a side read from memory is read from memory there, as long
// as it lies among the pixels that side supplies (positions -a..-1 on the left, w..w+k-2-a on the
// right); beyond them the mirror folds on, so nothing else around the row is ever read.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/common.h"

namespace ozk {

namespace borderrow {

// Where the pixel at outside position x comes from: a position to read relative to the row start
// (inside the row or in a side read from memory), or the border value.
struct Source {
    bool constant;
    int32_t pos;
};

OZK_INLINE int32_t floorMod(int32_t x, int32_t m) {
    const int32_t r = x % m;
    return r < 0 ? r + m : r;
}

struct Rule {
    int32_t w, k, a, code;
    bool memLeft, memRight;

    Rule(int32_t width, int32_t kLen, int32_t anchor, int32_t border)
        : w(width), k(kLen), a(anchor), code(border & 0xF) {
        const bool all = code == ozkEdgeFromMemory;
        memLeft = all || (border & ozkEdgeMemLeft) != 0;
        memRight = all || (border & ozkEdgeMemRight) != 0;
    }

    // A position outside the row that its side supplies from memory.
    bool fromMemory(int32_t x) const {
        if (x < 0) return memLeft && x >= -a;
        return x >= w && memRight && x <= w + k - 2 - a;
    }

    // One mirror step at the end x lies beyond.
    int32_t mirror(int32_t x) const {
        if (code == ozkEdgeReflect) return x < 0 ? -x : 2 * (w - 1) - x;
        return x < 0 ? -x - 1 : 2 * w - 1 - x;
    }

    Source resolve(int32_t x) const {
        if (fromMemory(x)) return {false, x};
        switch (code) {
            case ozkEdgeConstant: return {true, 0};
            case ozkEdgeReplicate: return {false, x < 0 ? 0 : w - 1};
            case ozkEdgeWrap: return {false, floorMod(x, w)};
            case ozkEdgeReflect:
            case ozkEdgeReflectWithEdge: {
                if (code == ozkEdgeReflect && w == 1) {
                    // A one-pixel row has nothing to mirror but itself, unless the mirror points
                    // into a side read from memory.
                    const int32_t y = -x;
                    return {false, fromMemory(y) ? y : 0};
                }
                int32_t y = x;
                do {
                    y = mirror(y);
                    if (fromMemory(y)) return {false, y};
                } while (y < 0 || y >= w);
                return {false, y};
            }
            default: return {false, x < 0 ? 0 : w - 1};  // codes no caller passes: kept inside the row
        }
    }
};

}  // namespace borderrow

// The whole family: element type T, C channels, kernel length K (0: any, taken from k).
// `value` points to C border values and is read only where the constant rule makes a pixel.
template <class T, int C, int K>
OZK_INLINE int32_t buildBorderRowT(const T* src, T* work, int32_t w, int32_t kArg, int32_t a, int32_t code,
                                   const T* value) {
    const int32_t k = K != 0 ? K : kArg;
    if (k <= 1) return 0;
    const borderrow::Rule rule(w, k, a, code);
    auto outside = [&](int32_t x) {
        const borderrow::Source s = rule.resolve(x);
        const T* p = s.constant ? value : src + std::ptrdiff_t(s.pos) * C;
        for (int c = 0; c < C; ++c) *work++ = p[c];
    };
    for (int32_t x = -a; x < 0; ++x) outside(x);
    const int32_t first = w < k - 1 ? w : k - 1;
    std::memcpy(work, src, std::size_t(first) * C * sizeof(T));
    work += std::ptrdiff_t(first) * C;
    if (w >= k) {
        std::memcpy(work, src + std::ptrdiff_t(w - k + 1) * C, std::size_t(k - 1) * C * sizeof(T));
        work += std::ptrdiff_t(k - 1) * C;
    }
    for (int32_t x = w; x <= w + k - 2 - a; ++x) outside(x);
    return (w >= k ? a + k - 1 : a) * C;
}

// Named members. One-channel members take the border value in a 32-bit argument (8-bit: its low
// 8 bits, 16-bit: its low 16 bits, 32f: the float); three-channel members take a pointer to three
// values, which may be null when the constant rule makes no pixel.
int32_t buildBorderRow3_8u_C1(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              int32_t value);
int32_t buildBorderRow5_8u_C1(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              int32_t value);
int32_t buildBorderRow_8u_C1(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                             int32_t value);
int32_t buildBorderRow3_8u_C3(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              const uint8_t* value);
int32_t buildBorderRow5_8u_C3(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              const uint8_t* value);
int32_t buildBorderRow_8u_C3(const uint8_t* src, uint8_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                             const uint8_t* value);

int32_t buildBorderRow3_16s_C1(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               int32_t value);
int32_t buildBorderRow5_16s_C1(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               int32_t value);
int32_t buildBorderRow_16s_C1(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              int32_t value);
int32_t buildBorderRow3_16s_C3(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               const int16_t* value);
int32_t buildBorderRow5_16s_C3(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               const int16_t* value);
int32_t buildBorderRow_16s_C3(const int16_t* src, int16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              const int16_t* value);

int32_t buildBorderRow3_16u_C3(const uint16_t* src, uint16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               const uint16_t* value);
int32_t buildBorderRow5_16u_C3(const uint16_t* src, uint16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               const uint16_t* value);
int32_t buildBorderRow_16u_C3(const uint16_t* src, uint16_t* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              const uint16_t* value);

int32_t buildBorderRow3_32f_C1(const float* src, float* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               float value);
int32_t buildBorderRow5_32f_C1(const float* src, float* work, int32_t w, int32_t k, int32_t a, int32_t code,
                               float value);
int32_t buildBorderRow_32f_C1(const float* src, float* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              float value);
int32_t buildBorderRow_32f_C3(const float* src, float* work, int32_t w, int32_t k, int32_t a, int32_t code,
                              const float* value);

}  // namespace ozk
