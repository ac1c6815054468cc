// Row kernels of the 32f 3x3 chamfer transform. The forward kernels take four pixels a step
// through the pattern table: lane j is the least of the carry from the pixel before the group
// plus the (j + 1)-th multiple of the edge weight, the distance from a zero pixel inside the group
// (table row of the group's zero pattern) and the cells of the row above, which are final. Every
// candidate is clamped to the largest float, so no pixel becomes infinite.
#pragma once

#include <cstdint>
#include <limits>

#include "frame/common.h"
#include "frame/saturate.h"

namespace ozk {

// What the 32f row kernels share: the largest float (the unreached value), the lesser of two
// candidates (the first when it is smaller, the order every rule fixes) and the cap at the largest
// float.
namespace chamfer32f {
inline constexpr float kFmax = std::numeric_limits<float>::max();
OZK_INLINE float lesser(float x, float y) { return minFirstIfSmaller(x, y); }
OZK_INLINE float clamped(float v) { return minFirstIfSmaller(v, kFmax); }
}  // namespace chamfer32f

// chamferPatternTable_32f: 19 rows of four floats, 16-byte aligned. Rows 0..15 by the zero pattern
// p of four pixels (element j +0.0 where bit j is set, else element j - 1 plus a after a set bit,
// else the largest float); row 16 a, row 17 b, row 18 (a, 2a, 3a, 4a) with each multiple one more a.
enum ChamferTableRow32f : int32_t { chamferEdgeRow = 16, chamferDiagonalRow = 17, chamferStepRow = 18 };
constexpr int32_t kChamferPatternRows32f = 19;
void buildChamferPatternTable_32f(float* table, float a, float b);

// The weights of the backward kernel: edge, diagonal, threshold.
struct ChamferWeightRecord {
    float a, b, t;
};

// Forward kernels: source and destination at row 1, rows through the steps (bytes); width is the
// ROI width - 1. Kernels 1 (a != b) and 2 (a == b) do row 0 and then rowCount rows of the full
// form; kernel 3 does rowCount rows of the cross form from row 1.
void chamfer3x3FwdRowKernel1_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount);
void chamfer3x3FwdRowKernel2_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount);
void chamfer3x3FwdRowKernel3_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount);

// Backward pass of the full form over rows height - 2 up to 0, right to left; a pixel not above
// t comes out unchanged (no candidate lies below t). The step is in elements.
void chamfer3x3PassKernel_32f(float* pDst, const ChamferWeightRecord* pWeights, int32_t dstStepElems, int32_t width,
                              int32_t height);

// The regular 5x5 metric. Table rows 16..18 as above with b5 in row 17 and row 19 (c, c, c, c).
constexpr int32_t chamferKnightRow = 19;
constexpr int32_t kChamferPatternRows5x5 = 20;

// Forward pass of rows 2 .. height - 1 (source and destination at row 2); width is the ROI width
// - 4, the count of pixels with the full mask.
void chamfer5x5FwdRowKernel1_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount);

// Weights of the regular 5x5 backward kernel: c, b5, a, threshold a.
struct Chamfer5x5WeightRecord {
    float c, b5, a, t;
};
// Backward pass of rows height - 3 up to 0, right to left; a pixel not above the threshold comes
// out unchanged. The two rows below are final. The step is in elements.
void chamfer5x5PassKernel_32f(float* pDst, const Chamfer5x5WeightRecord* pWeights, int32_t dstStepElems,
                              int32_t width, int32_t height);

// The folded weights of an irregular 5x5 metric (edge ae, diagonal be, knight c, straight and
// diagonal two-steps s2 and d2, threshold t) and eight floats of scratch in which the backward
// kernel keeps the lower-row candidates of eight pixels.
struct ChamferIrregularWeightRecord {
    alignas(32) float scratch[8];
    float c, be, ae, d2, s2, t;
};

// Irregular metric, forward pass of pixels 2 .. width - 3 of one row y, 2 <= y <= height - 2, of a
// ROI at least 5 wide: the source at pixel (2, y), the destination at pixel (2, y - 2), steps in
// bytes (the source step is part of the kernel's argument list; the kernel reads one source row),
// width the ROI width - 4. Reads the source bytes of those pixels, rows y - 2 and y - 1
// from pixel 0 to width - 1 and pixels 0 and 1 of row y; writes only the pixels it computes.
void chamfer5x5FwdRowKernel2_8u32f(const uint8_t* pSrc, float* pDst, const ChamferIrregularWeightRecord* pWeights,
                                   int32_t srcStep, int32_t dstStep, int32_t width);

// Irregular metric, backward pass of rows height - 5 up to 1 (rowCount = height - 5), every pixel
// of each row from its right end, only pixels at or above the threshold; rows height - 4 and
// height - 3 are final. The destination at pixel (width - 5, height - 5), the step in bytes, width
// the ROI width - 4 (at least 1). Reads and writes nothing outside pixels 0 .. width - 1 of rows 1
// to height - 3 and writes only rows 1 to height - 5.
void chamfer5x5BackRowKernel_8u32f(float* pDst, ChamferIrregularWeightRecord* pWeights, int32_t dstStep,
                                   int32_t width, int32_t rowCount);

}  // namespace ozk
