// The flat-morphology state: one block that holds a mask copy, the per-element mask vectors of the
// general-mask kernels, the mask's shape record and (first-generation states) a work area, with
// pointers into itself. A state stays where it was built.
//
// Sizes and layouts count pointers as sizeof(void*): on a 32-bit target the header is 80 bytes
// and a shape record 48, and every size the builders report is exact there; 64-bit targets get
// the same regions with wider pointer fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/common.h"
#include "frame/unaligned.h"

namespace ozk {

// How dilation and erosion evaluate a mask.
enum MaskShapeClass : int32_t {
    maskShapeGeneral = 0,    // any mask: the general-mask kernels with the vectors
    maskShapeRectangle = 1,  // one filled rectangle of set bytes (the anchor may lie outside it)
    maskShapeRowRuns = 2,    // one run a row, every run covering the anchor column
    maskShapeEmpty = 3,      // no byte set: the source is copied
};

// The shape of a rectangle or row-run mask. The rectangle class writes words width .. the two
// zero words only; the row-run class all twelve, followed by its four arrays in the order
// rowIndex, lengthIndex, length, offset.
struct MaskShapeRecord {
    int32_t width;        // bounding box of the set bytes: largest run end - smallest run start
    int32_t height;       // rectangle: rows; row runs: last - first non-empty row + 1
    int32_t anchorX;      // anchor column - smallest run start (any value for a rectangle)
    int32_t anchorY;      // anchor row - first non-empty row
    int32_t zero[2];
    int32_t rowCount;     // non-empty mask rows
    int32_t lengthCount;  // distinct run lengths
    int32_t* rowIndex;    // [rowCount] each non-empty row, counted from the first, ascending
    int32_t* lengthIndex; // [rowCount] index into length of each row's run length
    int32_t* length;      // [lengthCount] the distinct run lengths, largest first
    int32_t* offset;      // [lengthCount] anchor column - run start for each length (0 .. length-1)
};

// Header of the block: eighteen fields, the first five pointers.
struct MorphologyState {
    uint8_t* maskCopy;       // the caller's mask, maskWidth bytes a row (empty class: zeroed)
    uint8_t* erodeVectors;   // one vector per mask element (16 bytes; 1u: one byte), or null
    uint8_t* dilateVectors;
    uint8_t* workArea;       // scratch of first-generation operations, or null
    MaskShapeRecord* shape;  // the shape record (empty class: the mask copy; general: null)
    int32_t maskWidth;       // first-generation rectangle and row runs: the shape's bounding box
    int32_t maskHeight;
    int32_t anchorX;
    int32_t anchorY;
    int32_t rightExtent;     // maskWidth - anchorX - 1 (0 where the class has no bordered rows)
    int32_t bottomExtent;    // maskHeight - anchorY - 1 (likewise)
    int32_t rowStride;       // bytes between the rows of a bordered source block, 0 if unused
    int32_t blockSize;       // the size the builder computed (informational)
    int32_t dataType;        // OzkElemType
    int32_t channels;
    int32_t maxRoiWidth;     // widest ROI the state serves
    int32_t reserved;        // -1
    int32_t shapeClass;      // MaskShapeClass
};

// Bytes of the header region and of one shape record (80 and 48 with 4-byte pointers).
constexpr int64_t kStateHeaderBytes = (int64_t(sizeof(MorphologyState)) + 15) & ~int64_t(15);
constexpr int64_t kShapeRecordBytes = int64_t(sizeof(MaskShapeRecord));
// The region a rectangle record takes: its first six words, in 32 bytes.
constexpr int64_t kRectRecordBytes = 32;
static_assert(sizeof(void*) != 4 || (kStateHeaderBytes == 80 && kShapeRecordBytes == 48),
              "32-bit layout of the morphology state");

// A state may sit at any address the caller gives (nothing asks for an alignment), so its header
// and shape record are read and written as whole copies, never through a pointer to the record.
OZK_INLINE MorphologyState loadMorphologyState(const void* p) {
    MorphologyState s;
    std::memcpy(&s, p, sizeof(s));
    return s;
}
OZK_INLINE void storeMorphologyState(void* p, const MorphologyState& s) { std::memcpy(p, &s, sizeof(s)); }
// The rectangle words of a shape record (the row-run words and pointers too when rowRuns).
OZK_INLINE MaskShapeRecord loadShapeRecord(const void* p, bool rowRuns) {
    MaskShapeRecord r{};
    std::memcpy(&r, p, rowRuns ? sizeof(r) : 6 * sizeof(int32_t));
    return r;
}

// Bytes of one mask vector (all lanes one value) in the tables of 8u, 16-bit and 32f states.
constexpr int32_t kMaskVectorBytes = 16;

// The state's kind check of the working functions: a state built for another element type or
// channel count, or whose shape class is none of the four, is refused with ozkResultBadStateKind.
OZK_INLINE OzkResult checkStateKind(const MorphologyState* s, int32_t dataType, int32_t channels) {
    if (s->dataType != dataType || s->channels != channels) return ozkResultBadStateKind;
    if (uint32_t(s->shapeClass) > uint32_t(maskShapeEmpty)) return ozkResultBadStateKind;
    return ozkResultNoError;
}

// The same read from the state's memory field by field, before anything else of its header: the
// element type, the channel count, then the shape class, each refused at once when it does not
// match. A foreign record shorter than the header (another family's state) is thus read no further
// than the field that tells it apart; the working functions copy the whole header after this.
OZK_INLINE OzkResult checkStateKindAt(const void* p, int32_t dataType, int32_t channels) {
    const auto* b = static_cast<const uint8_t*>(p);
    const auto field = [b](std::size_t offset) { return loadElement(reinterpret_cast<const int32_t*>(b + offset)); };
    if (field(offsetof(MorphologyState, dataType)) != dataType) return ozkResultBadStateKind;
    if (field(offsetof(MorphologyState, channels)) != channels) return ozkResultBadStateKind;
    if (uint32_t(field(offsetof(MorphologyState, shapeClass))) > uint32_t(maskShapeEmpty)) return ozkResultBadStateKind;
    return ozkResultNoError;
}

// True when the state carries the vector tables that the general path needs. First-generation
// rectangle, row-run and empty states do not; a call that would send them down the general path
// (a border side read from memory) is refused with ozkResultBadBorder.
OZK_INLINE bool hasMaskVectors(const MorphologyState* s) {
    return s->erodeVectors != nullptr && s->dilateVectors != nullptr;
}

}  // namespace ozk
