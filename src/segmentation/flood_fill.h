// Flood fills: the segment stack, the scan-line traversal shared by the plain and range fills,
// and the buffer layouts behind the two size queries. Marker labelling runs the plain fills
// through the same entry points.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// One waiting run of the segment stack: row, first and last column, the span of the run it was
// found from (on row + dir) and the direction. Forward row: row - dir; back row: row + dir.
struct FillSegmentRecord {
    int32_t row;
    int32_t left;
    int32_t right;
    int32_t parentLeft;
    int32_t parentRight;
    int32_t dir;
};
static_assert(sizeof(FillSegmentRecord) == 24, "segment entries are six 32-bit integers");

// Returned by a fill whose segment stack would run past the buffer's end (the fill stops there;
// the image may be partly written, the record is not).
constexpr OzkResult kFillStackFull = ozkResultNoMemory;

// Largest number of runs a plain or range fill of a w x h ROI can push: runs of one row are
// separated by at least one pixel outside every run, so a row holds at most ceil(w / 2) of them.
OZK_INLINE int64_t fillRunCapacity(int32_t w, int32_t h) { return int64_t(h) * ((int64_t(w) + 1) / 2); }
// Bytes of the visited map a range fill keeps when its fill value lies inside the interval.
OZK_INLINE int64_t fillVisitedBytes(int32_t w, int32_t h) { return (int64_t(w) * h + 7) / 8; }
// Largest number of runs a gradient fill pushes: each marks at least one pixel no other run holds.
OZK_INLINE int64_t gradRunCapacity(int32_t w, int32_t h) { return int64_t(w) * h; }

// Buffer sizes in 64 bits (the exports refuse those that do not fit 32 bits).
int64_t floodFillBufferBytes(int32_t w, int32_t h);
int64_t floodFillGradBufferBytes(int32_t w, int32_t h);

// The plain fills with the stack limited to `capacity` entries (the exports pass the capacity of
// a buffer of the queried size); no argument checks. fill points to C values.
template <class T, int C, bool Eight>
OzkResult floodFillPlainKernel(T* pImage, int32_t imageStep, OzkRoiSize roi, OzkPixelPos seed, const T* fill,
                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer, int64_t capacity);

// The checked plain fills behind the exports (and marker labelling).
template <class T, int C, bool Eight>
OzkResult floodFillPlain(T* pImage, int32_t imageStep, OzkRoiSize roi, OzkPixelPos seed, const T* fill,
                         OzkFillRegionRecord* pRegion, uint8_t* pBuffer);

}  // namespace ozk
