// The library's one border rule: where a pixel at an index outside 0..n-1 of a row or column
// comes from, for every border mode and memory flag.
//
// The low four bits of a border code say how outside pixels are made (0 constant, 1 replicate,
// 2 wrap, 3 mirror without the edge pixel, 4 mirror with it, 6 every side from memory); the flags
// 0x10 / 0x20 / 0x40 / 0x80 read the rows above / below / the columns left / right from the
// memory around the ROI. Along one axis a side read from memory supplies a known number of
// positions (for a kernel of length k with anchor a: a below 0, k-1-a above n-1). A mirrored
// position that lands in such a side is read from memory there; beyond the positions the side
// supplies the mirror folds on, so nothing else around the ROI is ever read.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk::border {

// The low four bits of a code.
OZK_INLINE int32_t modeOf(int32_t code) { return code & 0xF; }

// The sides a code reads from memory (mode 6 reads all four).
struct MemorySides {
    bool above, below, left, right;
};
OZK_INLINE MemorySides memorySides(int32_t code) {
    const bool all = modeOf(code) == ozkEdgeFromMemory;
    return {all || (code & ozkEdgeMemAbove) != 0, all || (code & ozkEdgeMemBelow) != 0,
            all || (code & ozkEdgeMemLeft) != 0, all || (code & ozkEdgeMemRight) != 0};
}

OZK_INLINE int32_t floorMod(int32_t x, int32_t m) {
    const int32_t r = x % m;
    return r < 0 ? r + m : r;
}

// Where an outside pixel comes from: an index along the axis to read (inside 0..n-1 or in a side
// read from memory), or the border value.
struct Source {
    bool constant;
    int32_t pos;
};

// One axis of n pixels under one mode. memLow / memHigh: how many positions below 0 / above n-1
// memory supplies (0 when that side is not read from memory).
struct Axis {
    int32_t n, mode, memLow, memHigh;

    Axis(int32_t length, int32_t modeBits, int32_t below, int32_t above)
        : n(length), mode(modeBits), memLow(below), memHigh(above) {}

    // A position outside the axis that its side supplies from memory.
    OZK_INLINE bool fromMemory(int32_t x) const {
        if (x < 0) return x >= -memLow;
        return x >= n && x <= n - 1 + memHigh;
    }

    // One mirror step at the end x lies beyond.
    OZK_INLINE int32_t mirror(int32_t x) const {
        if (mode == ozkEdgeReflect) return x < 0 ? -x : 2 * (n - 1) - x;
        return x < 0 ? -x - 1 : 2 * n - 1 - x;
    }

    // The source of position x (any x; inside positions map to themselves).
    Source resolve(int32_t x) const {
        if (x >= 0 && x < n) return {false, x};
        if (fromMemory(x)) return {false, x};
        switch (mode) {
            case ozkEdgeConstant: return {true, 0};
            case ozkEdgeReplicate: return {false, x < 0 ? 0 : n - 1};
            case ozkEdgeWrap: return {false, floorMod(x, n)};
            case ozkEdgeReflect:
            case ozkEdgeReflectWithEdge: {
                if (mode == ozkEdgeReflect && n == 1) {
                    // A one-pixel axis has nothing to mirror but itself, unless the mirror points
                    // into a side read from memory.
                    const int32_t y = -x;
                    return {false, fromMemory(y) ? y : 0};
                }
                int32_t y = x;
                do {
                    y = mirror(y);
                    if (fromMemory(y)) return {false, y};
                } while (y < 0 || y >= n);
                return {false, y};
            }
            default: return {false, x < 0 ? 0 : n - 1};  // modes no caller passes: kept inside
        }
    }
};

// The index of an outside position without memory sides, for a mode other than constant.
OZK_INLINE int32_t outsideIndex(int32_t x, int32_t n, int32_t mode) { return Axis(n, mode, 0, 0).resolve(x).pos; }

// The axis of a row of width w filtered by a kernel of length k with anchor a (left side: a
// positions, right side: k-1-a), and of a column of height h (above: a rows, below: k-1-a).
OZK_INLINE Axis rowAxis(int32_t w, int32_t k, int32_t a, int32_t code) {
    const MemorySides m = memorySides(code);
    return Axis(w, modeOf(code), m.left ? a : 0, m.right ? k - 1 - a : 0);
}
OZK_INLINE Axis columnAxis(int32_t h, int32_t k, int32_t a, int32_t code) {
    const MemorySides m = memorySides(code);
    return Axis(h, modeOf(code), m.above ? a : 0, m.below ? k - 1 - a : 0);
}

}  // namespace ozk::border
