// The filled region as a fill counts it (pixels and bounding box) and its record.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

struct FillRegion {
    int64_t area = 0;
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    OZK_INLINE void start(int32_t y, int32_t a, int32_t b) {
        area = int64_t(b) - a + 1;
        x0 = a;
        x1 = b;
        y0 = y1 = y;
    }
    // A run a .. b of row y joins the region.
    OZK_INLINE void add(int32_t y, int32_t a, int32_t b) {
        area += int64_t(b) - a + 1;
        if (a < x0) x0 = a;
        if (b > x1) x1 = b;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
    }
    // All fields of the caller's record at once; value[c] from the fill value, 0 past C channels.
    template <class T, int C>
    OZK_INLINE void write(OzkFillRegionRecord* rec, const T* fill) const {
        OzkFillRegionRecord r;
        r.area = double(area);
        for (int c = 0; c < 3; ++c) r.value[c] = c < C ? double(fill[c]) : 0.0;
        r.boxX = x0;
        r.boxY = y0;
        r.boxWidth = x1 - x0 + 1;
        r.boxHeight = y1 - y0 + 1;
        *rec = r;
    }
};

}  // namespace ozk
