// Rectangles of the virtual extended image of the corner filters: the ROI surrounded by pixels made
// by a border code whose low four bits are 0 (the border value), 1 (the nearest ROI pixel on every
// axis that is not read from memory) or 6 (everything from memory), plus any of the side flags,
// each of which reads every pixel beyond its side from the memory around the ROI.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/border.h"
#include "frame/common.h"

namespace ozk::corners {

// The axes of a w x h ROI under a border code; a side read from memory supplies every position
// beyond it.
struct VirtualAxes {
    border::Axis x, y;
};

OZK_INLINE VirtualAxes virtualAxes(int32_t w, int32_t h, int32_t code) {
    constexpr int32_t kFar = 1 << 28;
    const border::MemorySides m = border::memorySides(code);
    const int32_t mode = border::modeOf(code);
    return {border::Axis(w, mode, m.left ? kFar : 0, m.right ? kFar : 0),
            border::Axis(h, mode, m.above ? kFar : 0, m.below ? kFar : 0)};
}

// Pixel (x, y) of the virtual image; src is the ROI's first pixel, step in bytes.
template <class T>
OZK_INLINE T virtualPixel(const T* src, std::ptrdiff_t step, const VirtualAxes& a, int32_t x, int32_t y, T value) {
    const border::Source sy = a.y.resolve(y);
    const border::Source sx = a.x.resolve(x);
    if (sy.constant || sx.constant) return value;
    return *byteOffset(src, std::ptrdiff_t(sy.pos) * step + std::ptrdiff_t(sx.pos) * std::ptrdiff_t(sizeof(T)));
}

// Writes the bw x bh rectangle at (x0, y0) of the virtual image of the roiW x roiH ROI at src
// into block (rows blockStride elements apart).
template <class T>
void buildVirtualBlock(const T* src, std::ptrdiff_t srcStep, int32_t roiW, int32_t roiH, T* block,
                       std::ptrdiff_t blockStride, int32_t x0, int32_t y0, int32_t bw, int32_t bh, int32_t code,
                       T value) {
    const VirtualAxes a = virtualAxes(roiW, roiH, code);
    for (int32_t j = 0; j < bh; ++j) {
        T* out = block + std::ptrdiff_t(j) * blockStride;
        const border::Source sy = a.y.resolve(y0 + j);
        if (sy.constant) {
            for (int32_t i = 0; i < bw; ++i) out[i] = value;
            continue;
        }
        const T* row = byteOffset(src, std::ptrdiff_t(sy.pos) * srcStep);
        for (int32_t i = 0; i < bw; ++i) {
            const border::Source sx = a.x.resolve(x0 + i);
            out[i] = sx.constant ? value : row[sx.pos];
        }
    }
}

}  // namespace ozk::corners
