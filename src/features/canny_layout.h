// The work-buffer layout shared by the Canny detectors: candidate map, four magnitude ring rows,
// edge stack.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Wide (two int32) stack entries when either side exceeds 65532.
OZK_INLINE bool cannyWideEntries(int32_t w, int32_t h) { return w > 65532 || h > 65532; }

struct CannyLayout {
    uint8_t* map;         // (w + 2) x (h + 2) bytes at the first 32-byte boundary
    int64_t mapBytes;
    uint8_t* ring;        // four rows of w + 2 elements of 32 bits
    uint8_t* stack;       // directly after the ring
    int64_t stackValues;  // stack room in stored values (two per entry)
};

// The derivative detectors' buffer size in 64 bits.
int64_t cannyBufferBytes(int32_t w, int32_t h);
// The bordered detector's buffer size (c = 2 for the 3x3 mask, 4 for 5x5) in 64 bits.
int64_t cannyBorderBufferBytes(int32_t w, int32_t h, int32_t c);

// The regions carved from the caller's buffer; the ring starts ringOffset bytes after the first
// 32-byte boundary past the map. Room for (w + 2)(h + 2) stack entries.
CannyLayout cannyLayout(uint8_t* buffer, int32_t w, int32_t h, int32_t ringOffset);

// The derivative detectors' layout: the ring starts 12 bytes past its boundary, so the first
// magnitude of each ring row (element 1) lies on a 16-byte boundary.
CannyLayout cannyBufferLayout(uint8_t* buffer, int32_t w, int32_t h);
// The bordered detector's layout: the ring on its 32-byte boundary.
CannyLayout cannyBorderBufferLayout(uint8_t* buffer, int32_t w, int32_t h);

}  // namespace ozk
