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

#include "frame/border.h"
#include "frame/common.h"
#include "frame/unaligned.h"

namespace ozk {

// The whole family: element type T, C channels, kernel length K (0: any, taken from k).
// `value` points to C border values and is read only where the constant rule makes a pixel.
template <class T, int C, int K>
OZK_INLINE int32_t buildBorderRow(const T* src, T* work, int32_t w, int32_t kArg, int32_t a, int32_t code,
                                   const T* value) {
    const int32_t k = K != 0 ? K : kArg;
    if (k <= 1) return 0;
    const border::Axis axis = border::rowAxis(w, k, a, code);
    auto outside = [&](int32_t x) {
        const border::Source s = axis.resolve(x);
        const T* p = s.constant ? value : src + std::ptrdiff_t(s.pos) * C;
        // The work row may start at any address: the caller's buffer has no alignment.
        for (int c = 0; c < C; ++c) storeElement(work++, loadElement(p + c));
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
