// Row kernels of the 8u chamfer transforms. The forward kernels take eight pixels a step (the
// irregular 5x5 scan twelve): the distances that start at zero pixels inside the group come from
// the pattern table, the chain from the pixel before the group adds the multiples of the edge
// weight, and the cells of the rows above are final already; so each group's results equal the
// pixel-by-pixel pass. Every add saturates at 255.
#pragma once

#include <cstdint>

namespace ozk {

// chamferPatternTable: 258 rows of 16 bytes, 16-byte aligned, built per call on the stack.
//   rows 0..255: byte j of row p is min(255, (j - i) a), i the highest set bit of p at or below
//                j (bit j set: pixel j of the group is zero), 255 when there is none;
//   row 256:     bytes 0..7 a, bytes 8..15 the diagonal weight (b, or b5 for 5x5);
//   row 257:     3x3: bytes 0..7 k a for k = 1..8, byte 8 the threshold;
//                5x5: bytes 0..7 c, bytes 8..15 k a for k = 1..8.
constexpr int32_t kChamferPatternRows = 258;
void buildChamferPatternTable(uint8_t* table, int32_t a, int32_t diagonal, int32_t knightOrThreshold, bool five);

// The weight block of the irregular 5x5 scan: five rows of 16 bytes, each one weight repeated:
// c, be, ae, s2, d2.
enum ChamferScanWeight : int32_t { scanKnight, scanDiagonal, scanEdge, scanStraight2, scanDiagonal2, scanWeightCount };
void buildChamferScanWeights(uint8_t* block, int32_t c, int32_t be, int32_t ae, int32_t s2, int32_t d2);

// Forward kernels: src and dst at the first pixel to do, the rows above through dstStep; count
// pixels are offered, whole groups are done and the pixels left over are returned.
using ChamferFwdRowKernel8u = int32_t (*)(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                          const uint8_t* table);
int32_t chamfer3x3FwdDiagRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                      const uint8_t* table);
int32_t chamfer3x3FwdCrossRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                       const uint8_t* table);
int32_t chamfer5x5FwdRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                  const uint8_t* table);
// The table argument is the scan weight block.
int32_t chamfer5x5FwdScanRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                      const uint8_t* table);

// Backward kernel of the 3x3 full form: blocks of 16 pixels right to left, dst at the right end
// of the first block; the row below (dst + dstStep) is read 16-byte aligned at each block.
void chamfer3x3BackRowKernel_8u(uint8_t* dst, int32_t dstStep, int32_t blocks, const uint8_t* table);

}  // namespace ozk
