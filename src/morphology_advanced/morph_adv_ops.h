// The composite operations over two flat passes: the shared checks, the choice of the region the
// first pass of an opening or closing covers, and the temporary image each operation uses.
//
// Opening = erosion with the first state, then dilation of that with the second (the reflected
// mask); closing the same with the two operations swapped; top-hat = source - opening, black-hat
// = closing - source (both saturated at 0); gradient = dilation - erosion, both with the first
// state. The first pass of an opening or closing writes the temporary image; the second reads it:
//   - replicate border (low nibble 1, no side flag): the ROI itself, both passes with the caller's
//     code;
//   - sides in memory (low nibble 1 with flags): the region grows on each flagged side by what the
//     second pass reads there (left ax2, right mw2 - ax2 - 1, top ay2, bottom mh2 - ay2 - 1), both
//     passes with the caller's code;
//   - all sides in memory (low nibble 6): the region grows by the whole mask, ax2 columns on the
//     left and ay2 rows on top; the second pass reads it with code 6.
// An empty mask copies through either pass, so its region never grows.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"
#include "morphology/morph_state.h"
#include "morphology_advanced/morph_adv.h"

namespace ozk {
namespace adv {

OZK_INLINE int64_t up32(int64_t v) { return roundUpTo(v, 32); }

// A state in caller memory may sit at any address: the operations read its header and the headers
// of its two flat states as copies.
OZK_INLINE MorphAdvState loadAdvState(const MorphAdvState* p) { return loadElement(p); }

// The checks after the common screen: the border's low nibble, the states' kind, the ROI width
// against the first state, and a border an allocated state cannot serve.
OZK_INLINE OzkResult checkStateAndBorder(const MorphAdvState* pState, int32_t width, int32_t borderType,
                                         int32_t dataType, int32_t channels) {
    const int32_t mode = borderType & 0xF;
    if (mode != ozkEdgeReplicate && mode != ozkEdgeFromMemory) return ozkResultBadBorder;
    const MorphAdvState st = loadAdvState(pState);
    if (st.firstSpec == nullptr || st.secondSpec == nullptr) return ozkResultBadStateKind;
    const MorphologyState h1 = loadMorphologyState(st.firstSpec), h2 = loadMorphologyState(st.secondSpec);
    const MorphologyState* s1 = &h1;
    const MorphologyState* s2 = &h2;
    if (OzkResult r = checkStateKind(s1, dataType, channels); r != ozkResultNoError) return r;
    if (OzkResult r = checkStateKind(s2, dataType, channels); r != ozkResultNoError) return r;
    if (width > s1->maxRoiWidth) return ozkResultBadSize;
    // Rectangle and row-run states of the allocating builder have no vectors for the general path
    // that any side in memory takes.
    const bool memory = mode == ozkEdgeFromMemory || (borderType & 0xF0) != 0;
    if (memory) {
        for (const MorphologyState* s : {s1, s2})
            if (s->shapeClass != maskShapeEmpty && !hasMaskVectors(s)) return ozkResultBadBorder;
    }
    return ozkResultNoError;
}

// The border code handed to the flat passes: a low nibble of 6 reads every side from memory
// whatever else is set, so it goes on as 6 alone.
OZK_INLINE int32_t flatCode(int32_t borderType) {
    return (borderType & 0xF) == ozkEdgeFromMemory ? int32_t(ozkEdgeFromMemory) : borderType;
}

// The region of the first pass of an opening or closing, relative to the ROI's first pixel.
struct Region {
    int32_t left, top;    // columns and rows before the ROI
    int32_t width, height;
    int32_t secondCode;   // border code of the second pass
};

OZK_INLINE Region firstPassRegion(const MorphAdvState* st, OzkRoiSize roi, int32_t borderType) {
    borderType = flatCode(borderType);
    const MorphologyState h1 = loadMorphologyState(st->firstSpec), h2 = loadMorphologyState(st->secondSpec);
    const MorphologyState* s1 = &h1;
    const MorphologyState* s2 = &h2;
    Region g{0, 0, roi.width, roi.height, borderType};
    if (s1->shapeClass == maskShapeEmpty || s2->shapeClass == maskShapeEmpty) return g;
    if ((borderType & 0xF) == ozkEdgeFromMemory) {
        g.left = s2->anchorX;
        g.top = s2->anchorY;
        g.width = roi.width + s1->maskWidth - 1;
        g.height = roi.height + s1->maskHeight - 1;
        g.secondCode = ozkEdgeFromMemory;
        return g;
    }
    const int32_t right = (borderType & ozkEdgeMemRight) ? s2->maskWidth - s2->anchorX - 1 : 0;
    const int32_t bottom = (borderType & ozkEdgeMemBelow) ? s2->maskHeight - s2->anchorY - 1 : 0;
    g.left = (borderType & ozkEdgeMemLeft) ? s2->anchorX : 0;
    g.top = (borderType & ozkEdgeMemAbove) ? s2->anchorY : 0;
    g.width = roi.width + g.left + right;
    g.height = roi.height + g.top + bottom;
    return g;
}

// True when rows of rowBytes for `rows` rows exceed the temporary image.
OZK_INLINE bool exceedsTemp(const MorphAdvState* st, int64_t rowBytes, int64_t rows) {
    return sizeMul(rowBytes, rows) > int64_t(st->tempBytes);
}

// The temporary image of an opening or closing: after the two flat work areas of the call's
// buffer for a state in caller memory, the state's own block for an allocated state.
OZK_INLINE uint8_t* openCloseTemp(const MorphAdvState* st, uint8_t* pBuffer) {
    return isAllocatedState(st) ? st->tempImage : pBuffer + 2 * std::ptrdiff_t(st->flatBufferSize);
}

OZK_INLINE const OzkMorphologyState* flatState(const MorphologyState* s) {
    return reinterpret_cast<const OzkMorphologyState*>(s);
}

}  // namespace adv
}  // namespace ozk
