// Bordered row ends for the narrow rows of the fixed row kernels.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// The index of pixel x (outside 0 .. w-1) of a row extended by the border code: a side whose memory flag is set
// (ozkEdgeMemLeft for x < 0, ozkEdgeMemRight for x >= w) is read beside the row; otherwise the low
// nibble decides (0 value, 1 replicate, 2 wrap, 3 mirror, 4 mirror with the edge pixel). A mirrored
// index still outside is mirrored again at the far end, or read from memory if that side is
// flagged; on a one-pixel row a mirror that reaches no flagged side gives pixel 0. Returns false
// for the constant rule (the pixel is the border value).
OZK_INLINE bool borderIndex(int x, int w, int32_t border, int* index) {
    for (int guard = 0; guard < 64; ++guard) {
        if ((x >= 0 && x < w) || (x < 0 && (border & ozkEdgeMemLeft)) || (x >= w && (border & ozkEdgeMemRight))) {
            *index = x;
            return true;
        }
        switch (border & 0xF) {
            case 1: *index = x < 0 ? 0 : w - 1; return true;
            case 2: *index = ((x % w) + w) % w; return true;
            case 3:
                if (w == 1) {
                    const int m = -x;  // mirrored into the opposite side
                    *index = ((m < 0 && (border & ozkEdgeMemLeft)) || (m > 0 && (border & ozkEdgeMemRight))) ? m : 0;
                    return true;
                }
                x = x < 0 ? -x : 2 * (w - 1) - x;
                break;
            case 4: x = x < 0 ? -1 - x : 2 * w - 1 - x; break;
            default: return false;
        }
    }
    *index = 0;
    return true;
}

template <class T>
OZK_INLINE T borderPixel(const T* s, int x, int w, int32_t border, T value) {
    int i;
    return borderIndex(x, w, border, &i) ? s[i] : value;
}

// Writes, for a k-tap kernel with anchor a: the a left outside pixels (leftmost first), the first
// min(w, k-1) pixels, the last k-1 pixels when w >= k, and the k-1-a right outside pixels. Returns
// the index of the first of the last k-1 pixels when w >= k, else a.
template <class T, int K>
OZK_INLINE int32_t buildFixedBorderRow(const T* s, T* d, int32_t w, int32_t a, int32_t border, T value) {
    int n = 0;
    for (int x = -a; x < 0; ++x) d[n++] = borderPixel(s, x, w, border, value);
    const int first = w < K - 1 ? w : K - 1;
    for (int x = 0; x < first; ++x) d[n++] = s[x];
    int32_t result = a;
    if (w >= K) {
        result = n;
        for (int x = w - (K - 1); x < w; ++x) d[n++] = s[x];
    }
    for (int x = w; x < w + (K - 1 - a); ++x) d[n++] = borderPixel(s, x, w, border, value);
    return result;
}

int32_t buildFixedBorderRow3_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t kernelSize,
                                    int32_t anchor, int32_t border, float value);
int32_t buildFixedBorderRow5_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t kernelSize,
                                    int32_t anchor, int32_t border, float value);

}  // namespace ozk
