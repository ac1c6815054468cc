// Advanced morphology: the state shared by opening, closing, top-hat, black-hat and the gradient,
// and the three- and four-channel subtraction forwarders they use.
//
// A state holds two flat-morphology states: the first for the caller's mask and anchor, the second
// for the point reflection of that mask (byte i of the second is byte n - 1 - i of the first) with
// the reflected anchor (mW - 1 - ax, mH - 1 - ay). Two kinds exist:
//   - built in caller memory (ozkiMorphAdvInit_*): one block of 32 + 2 x slot bytes, the header in
//     the first 32 bytes, the first state at offset 32 and the second one slot later; the anchor
//     is the mask centre; the first state serves ROIs up to W + mW - 1 wide (the widened regions
//     of the mixed and in-memory borders), the second up to W. The temporary image lies in the
//     Init buffer, after the two flat work buffers.
//   - allocated (ozkiMorphAdvInitAlloc_*, 8u and 32f): a header block, two first-generation states
//     and the temporary image, each its own block from the core allocator. flatBufferSize is 0.
//     Every operation, the gradient included, uses the state's own temporary image, so no pass
//     ever writes into its own work buffer.
//
// Work buffer of one call (the size ozkiMorphAdvGetSize_* reports): flatBufferSize bytes for the
// first flat pass, flatBufferSize bytes for the second, then the temporary image of a state in
// caller memory (tempBytes bytes). flatBufferSize is the flat work size for the widest region the
// first pass runs on (W + mW - 1), as the flat query reports it; slot is the flat state size for
// W. Nothing is rounded: the second state, the second work area and the temporary image sit at
// whatever address follows, and every pass works at any address.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "morphology/morph_state.h"

struct OzkMorphAdvState {
    ozk::MorphologyState* firstSpec;   // the caller's mask
    ozk::MorphologyState* secondSpec;  // its point reflection
    uint8_t* tempImage;                // temporary image
    int32_t tempBytes;                 // its capacity
    int32_t flatBufferSize;            // work bytes of one flat pass; 0 in allocated states
};

namespace ozk {

using MorphAdvState = ::OzkMorphAdvState;

// Bytes of the header region of a state in caller memory.
constexpr int64_t kMorphAdvHeaderBytes = 32;
static_assert(sizeof(MorphAdvState) <= kMorphAdvHeaderBytes, "header region of the advanced state");
static_assert(sizeof(void*) != 4 || sizeof(MorphAdvState) == 20, "32-bit layout of the advanced state");

// Element type, channels and the bytes a temporary row counts per pixel (1u: one byte a pixel).
struct MorphAdvType {
    int32_t dataType;
    int32_t channels;
    int32_t pixelBytes;
};

// Sizes of a state in caller memory for a W x H ROI and a mW x mH mask (all at least 1), in 64
// bits: the slot of each flat state, the flat work size, the temporary image (H + mH - 1 rows of
// up32((W + mW - 1) x pixelBytes) bytes), the whole state block and the whole work buffer. A size
// beyond 32 bits gives ozkResultBadSize.
struct MorphAdvSizes {
    int64_t slot;
    int64_t flatBuffer;
    int64_t tempBytes;
    int64_t stateBytes;
    int64_t bufferBytes;
};
OzkResult morphAdvSizes(const MorphAdvType& t, OzkRoiSize roi, OzkRoiSize mask, MorphAdvSizes* out);

// True for a state from the allocating builder.
OZK_INLINE bool isAllocatedState(const MorphAdvState* s) { return s->flatBufferSize == 0; }

// Subtraction forwarders: pDst = pSrc2 - pSrc1 over width x channels elements a row (8u saturated
// at 0, 32f plain). A width below 1 gives ozkResultBadSize.
OzkResult subPlane_8u_C3Sfs(const uint8_t* pSrc1, int32_t srcStep1, const uint8_t* pSrc2, int32_t srcStep2,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor);
OzkResult subPlane_8u_C4Sfs(const uint8_t* pSrc1, int32_t srcStep1, const uint8_t* pSrc2, int32_t srcStep2,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor);
OzkResult subPlane_32f_C3(const float* pSrc1, int32_t srcStep1, const float* pSrc2, int32_t srcStep2, float* pDst,
                          int32_t dstStep, int32_t width, int32_t height);
OzkResult subPlane_32f_C4(const float* pSrc1, int32_t srcStep1, const float* pSrc2, int32_t srcStep2, float* pDst,
                          int32_t dstStep, int32_t width, int32_t height);

}  // namespace ozk
