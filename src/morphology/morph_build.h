// Mask-shape analysis and the builders of the flat-morphology state (both interface generations),
// with the sizes they report.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "morphology/morph_state.h"

namespace ozk {

// ---- Mask analysis ---------------------------------------------------------------------------

// Scratch of one analysis: six arrays of maskHeight int32 and a shape record followed by its four
// arrays of maskHeight int32 (zeroed by the caller).
struct MaskScratch {
    int32_t* rows;           // row of each non-empty mask row
    int32_t* starts;         // its run start
    int32_t* lengths;        // its run length
    int32_t* offsets;        // anchorX - start
    int32_t* sortedLengths;  // the distinct lengths, largest first
    int32_t* sortedOffsets;  // and their offsets
    MaskShapeRecord* record;
};

// Bytes of the two scratch parts for a mask of maskHeight rows: the six row arrays (rounded up to
// 16) and the record with its arrays.
OZK_INLINE int64_t maskScratchArrayBytes(int32_t maskHeight) { return (24 * int64_t(maskHeight) + 15) & ~int64_t(15); }
OZK_INLINE int64_t maskScratchRecordBytes(int32_t maskHeight) { return 16 * int64_t(maskHeight) + kShapeRecordBytes; }

// The scratch laid out over arrays (6 x maskHeight int32) and record bytes.
MaskScratch maskScratchAt(int32_t* arrays, uint8_t* record, int32_t maskHeight);

// Classifies the mask for the anchor. Rows whose run misses the anchor column are counted from
// missCountStart (plus one when the anchor row lies outside the non-empty rows); the row-run class
// needs the count to end at 0. The rectangle class leaves its six words in the scratch record, the
// row-run class the whole record with its arrays (pointing into the scratch).
MaskShapeClass analyseMaskShape(const uint8_t* pMask, int32_t maskWidth, int32_t maskHeight, int32_t anchorX,
                                int32_t anchorY, int32_t missCountStart, const MaskScratch& scratch);

// ---- Sizes -----------------------------------------------------------------------------------

// Bytes of one element of a state's data type (0 for 1u).
int32_t morphElementBytes(int32_t dataType);

// Sizes the newer interface reports for a ROI width and mask size (arguments already checked):
// the state and the work buffer, in 64 bits. The work buffer covers the bordered block of
// the general path ((2 x maskHeight - 1) rows of rowStride bytes) as well as the builders'
// scratch, the rectangular filters and the row-run path.
OzkResult morphologyBorderSizes(int32_t dataType, int32_t channels, int32_t roiWidth, int32_t maskWidth,
                                int32_t maskHeight, int64_t* pSpecSize, int64_t* pBufferSize);

// Sizes the first-generation queries report: at least the size of every state that
// morphologyInitEngine builds for those arguments, whatever the anchor and the class.
// One channel (the mask is not read): the larger of the query's own figure, 33 T + 16 mH + 128 +
// max(A, B) + T + up16(24 mH) + 16 mH + 48 (A the rectangular filters' work size for the whole
// mask, B the row-run work size for mH rows and mH lengths), and the general class's size.
int64_t morphologyFirstGenerationSizeC1(int32_t dataType, int32_t roiWidth, int32_t maskWidth, int32_t maskHeight);
// Three and four channels: the mask is analysed (scratch from the core layer); empty and rectangle
// masks give their class's size, any other the larger of the general size and the row-run size
// when some anchor makes the mask row runs. Checks and results in the order of the engine's size
// mode: pMask null, sizes below 1, scratch allocation (ozkResultNoMemory), pSize null.
OzkResult morphologyFirstGenerationSize(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                        int32_t maskWidth, int32_t maskHeight, int32_t* pSize);

// ---- Builders ---------------------------------------------------------------------------------

// First interface generation. mode 0 writes the state's size to *pSize; mode 1 builds at *ppState
// (memory of that size); mode 2 allocates the block through the core layer, stores its address in
// *ppState and builds there (released by ozkiMorphologyFree).
OzkResult morphologyInitEngine(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                               int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                               MorphologyState** ppState, int32_t* pSize, int32_t mode, int32_t initialMissCount);

// Newer interface, 8u and 32f: builds into *ppSpec with pBuffer as scratch (the int32 argument is
// not read).
OzkResult morphologyBorderInitEngine_8u(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                        int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                                        MorphologyState** ppSpec, int32_t unused, int32_t initialMissCount,
                                        uint8_t* pBuffer);
OzkResult morphologyBorderInitEngine_32f(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                         int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                                         MorphologyState** ppSpec, int32_t unused, int32_t initialMissCount,
                                         uint8_t* pBuffer);

// Newer interface, 16s (dataType 7) and 16u (5), one channel.
OzkResult morphologyBorderInitEngine_16s(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                         int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                                         MorphologyState* pSpec, uint8_t* pBuffer);

// Newer interface, 1u bit images: general or empty class, one byte per mask vector. Checks nothing
// (its caller tests pointers and sizes).
OzkResult morphologyBorderInitEngine_1u(int32_t roiWidth, const uint8_t* pMask, int32_t maskWidth, int32_t maskHeight,
                                        int32_t anchorX, int32_t anchorY, MorphologyState* pSpec, uint8_t* pBuffer);

}  // namespace ozk
