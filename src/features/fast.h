// FAST segment-test corners: the detector state in caller memory, the circle tables, the option
// rules shared by every function of the family, and the detection routines behind
// ozkiFastN_8u_C1R (the general per-pixel test for any radius and arc length, and the 16-lane
// path of radius 3 with arcs of 9).
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/common.h"

namespace ozk {

inline constexpr int32_t kFastNKindTag = 0x4B617390;
inline constexpr int32_t kFastNMaxPoints = 52;
inline constexpr float kFastNInvTwoPi = 0.15915494f;  // 1 / (2 pi) in single precision
inline constexpr float kFastNTwoPi = 6.2831855f;

// The detector state. It holds no pointer into itself (circle points to constant data), so a copy
// of the whole buffer is a valid state.
struct FastNSpec {
    int32_t kindTag;
    int32_t dataType;
    int32_t channels;
    int32_t width;  // of the whole image the regions lie in
    int32_t height;
    int32_t radius;
    int32_t segmentLength;
    int32_t orientationBins;
    int32_t options;
    float threshold;
    int32_t thresholdInt;
    const int32_t* circle;  // (dx, dy) pairs of the radius' table
    float binsPerRadian;
};

// The circle of one radius: point count and (dx, dy) pairs. Point 0 is (0, radius), below the
// centre; the points run towards negative dx first, each quarter the previous one turned by
// (dx, dy) -> (-dy, dx).
struct FastCircle {
    int32_t count;
    const int32_t* points;
};
// The circle of radius 1, 2, 3, 5, 7 or 9; count 0 for any other radius.
FastCircle fastCircleTable(int32_t radius);

// Options: ozkFastNCornerMap set, nothing outside 0x27, suppression only with scores.
OZK_INLINE bool fastOptionsValid(int32_t options) {
    return (options & ~0x27) == 0 && (options & 0x04) != 0 && ((options & 0x02) == 0 || (options & 0x20) != 0);
}
OZK_INLINE bool fastBinsValid(int32_t options, int32_t bins) {
    return (options & 0x01) == 0 || (bins >= 1 && bins <= 64);
}
OZK_INLINE bool fastLengthValid(int32_t count, int32_t n) { return n > count / 2 && n < count; }

// The state of a caller buffer: its offset byte must be 1..8 (anything else is not a state this
// library built); the fields are copied out, so the buffer needs no alignment. The kind tag, the
// element type and the channel count are read and checked first, in that order, each before
// anything after it is read (a block of another kind may be shorter than this state): a wrong
// offset or tag gives ozkResultBadStateKind, then ozkResultBadDataType, ozkResultBadNumChannels;
// only then is the rest read.
OzkResult readFastState(const uint8_t* pSpecBuffer, FastNSpec* pState);

// Bytes of the work buffer before the six suppression rows (three int32 arrays of 52 entries).
inline constexpr std::ptrdiff_t kFastRingOffset = 3 * 4 * kFastNMaxPoints;

// The caller's work buffer, from its first byte at any alignment: room for the circle offsets and
// the brighter and darker marks of one pixel (int32 arrays of kFastNMaxPoints entries, byte
// pointers since the buffer need not be aligned), then the six suppression rows of width + 2
// bytes. The detector keeps the offsets and marks of the pixel in hand on its own stack, so only
// the rows are written.
struct FastNBufferLayout {
    uint8_t* offsets;
    uint8_t* brighter;
    uint8_t* darker;
    uint8_t* rows;
};
OZK_INLINE FastNBufferLayout fastNBufferLayout(uint8_t* pBuffer) {
    return {pBuffer, pBuffer + 4 * kFastNMaxPoints, pBuffer + 8 * kFastNMaxPoints, pBuffer + kFastRingOffset};
}

// The detection over a checked and cropped region: state, the source at the region's first pixel
// after the valid-area step, the maps there, the region's size and its place in the image. Writes
// the maps (already cleared) and returns the corner count. `allowFastPath` false runs the general
// test even for radius 3 with arcs of 9 (tests compare the two).
struct FastRegion {
    const uint8_t* src;  // pixel (x, y) of the image
    std::ptrdiff_t srcStep;
    uint8_t* dst;
    std::ptrdiff_t dstStep;
    uint8_t* score;  // null without scores
    std::ptrdiff_t scoreStep;
    int32_t x, y, width, height;  // region inside the valid area, image coordinates
    int32_t imageWidth, imageHeight;
};
int32_t fastNDetect(const FastNSpec& state, const FastRegion& region, uint8_t* pRing, bool allowFastPath);

// The whole export with the choice of path exposed (the export passes true).
OzkResult fastNRun(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, uint8_t* pScore,
                   int32_t scoreStep, int32_t* pNumCorners, int32_t x, int32_t y, int32_t width, int32_t height,
                   const uint8_t* pSpecBuffer, uint8_t* pBuffer, bool allowFastPath);

// Orientation bin of the pixel at p (a corner) on the general path: sums of the raw differences
// against double-precision sines and cosines of the point angles.
int32_t fastOrientationGeneral(const uint8_t* p, const std::ptrdiff_t* offsets, int32_t count, int32_t bins);

}  // namespace ozk
