// Mask-shape analysis, state sizes and the five state builders.
#include "morphology/morph_build.h"

#include <cfloat>
#include <cstring>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "minmax/kernels.h"
#include "morphology/row_runs.h"

namespace ozk {

// ---- Analysis --------------------------------------------------------------------------------

MaskScratch maskScratchAt(int32_t* arrays, uint8_t* record, int32_t maskHeight) {
    // The six per-row arrays lie one after another in a block of 6 x maskHeight 32-bit integers,
    // so with maskHeight 3 starts begins at element 3 and sortedOffsets at element 15. The
    // products are taken in ptrdiff_t so that a tall mask does not overflow 32 bits. The record is
    // a separate pointer because some callers allocate it on its own and bufferScratch places it
    // behind the arrays.
    MaskScratch s;
    s.rows = arrays;
    s.starts = arrays + maskHeight;
    s.lengths = arrays + 2 * std::ptrdiff_t(maskHeight);
    s.offsets = arrays + 3 * std::ptrdiff_t(maskHeight);
    s.sortedLengths = arrays + 4 * std::ptrdiff_t(maskHeight);
    s.sortedOffsets = arrays + 5 * std::ptrdiff_t(maskHeight);
    s.record = reinterpret_cast<MaskShapeRecord*>(record);
    return s;
}

namespace {

// True when any of the n mask bytes is set (eight bytes at a time).
bool anySet(const uint8_t* m, int64_t n) {
    // OR-ing whole words is enough because only zero against non-zero matters, so the byte order
    // within a word has no effect. The memcpy makes the load valid at an address that is not a
    // multiple of 8.
    uint64_t acc = 0;
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, m + i, 8);
        acc |= w;
    }
    for (; i < n; ++i) acc |= m[i];
    return acc != 0;
}

// The first run of set bytes in a mask row: [*start, *end); false for an empty row.
bool firstRun(const uint8_t* row, int32_t mW, int32_t* start, int32_t* end) {
    int32_t s = 0;
    while (s < mW && row[s] == 0) ++s;
    // For an empty row *start and *end keep the caller's values, so they may be read only after a
    // true result.
    if (s == mW) return false;
    int32_t t = s;
    while (t < mW && row[t] != 0) ++t;
    *start = s;
    *end = t;
    return true;
}

}  // namespace

// Walks the rows once and notes the single run of each non-empty row, then tries the classes from
// the most specific: empty, rectangle, row runs, with general as the fallback. Width, height and
// anchor of the record are those of the bounding box of the set bytes. A non-zero missCountStart
// rules out row runs from the outset but not a rectangle, since the rectangle test comes before
// the miss test. A general result may leave the scratch partly filled, so the record is meaningful
// only for rectangle and row runs.
MaskShapeClass analyseMaskShape(const uint8_t* pMask, int32_t mW, int32_t mH, int32_t ax, int32_t ay,
                                int32_t missCountStart, const MaskScratch& sc) {
    if (!anySet(pMask, int64_t(mW) * mH)) return maskShapeEmpty;

    int32_t count = 0, first = -1, last = -1, minS = mW, maxT = 0, misses = missCountStart;
    for (int32_t r = 0; r < mH; ++r) {
        const uint8_t* row = pMask + std::ptrdiff_t(r) * mW;
        int32_t s = 0, t = 0;
        if (!firstRun(row, mW, &s, &t)) continue;
        for (int32_t u = t; u < mW; ++u)
            if (row[u] != 0) return maskShapeGeneral;  // a second run
        sc.rows[count] = r;
        sc.starts[count] = s;
        sc.lengths[count] = t - s;
        // The offset is the distance from the run's start to the anchor column: a run [1, 4) with
        // ax = 2 gives 1. When the anchor lies inside the run it is between 0 and length - 1;
        // otherwise the row counts as a miss below.
        sc.offsets[count] = ax - s;
        ++count;
        minS = s < minS ? s : minS;
        maxT = t > maxT ? t : maxT;
        if (ax < s || ax >= t) ++misses;
        if (first < 0) first = r;
        last = r;
    }
    // An anchor row above the first or below the last non-empty row is a miss too. An empty row
    // between them, even the anchor's own, is not counted here.
    if (ay < first || ay > last) ++misses;

    MaskShapeRecord* rec = sc.record;
    // The anchor is made relative to the bounding box. For a rectangle it can fall outside the
    // box, because misses are not looked at for that class: set columns 2 to 3 with ax = 0 give
    // width 2 and anchorX -2.
    rec->width = maxT - minS;
    rec->anchorX = ax - minS;
    rec->anchorY = ay - first;
    rec->zero[0] = rec->zero[1] = 0;

    // One filled rectangle: consecutive rows with one start and one length.
    if (count == last - first + 1) {
        // The count equals the span only when no empty row lies between the first and last.
        // Comparing offsets is the same as comparing starts, as ax is the same for all rows.
        bool same = true;
        for (int32_t i = 1; i < count && same; ++i)
            same = sc.lengths[i] == sc.lengths[0] && sc.offsets[i] == sc.offsets[0];
        if (same) {
            rec->height = count;
            return maskShapeRectangle;
        }
    }
    if (misses != 0) return maskShapeGeneral;

    // Distinct lengths, largest first; runs of one length must share their place.
    int32_t nL = 0;
    // An insertion sort without duplicates. A 3 x 3 cross with ax = 1 has lengths 1, 3, 1 and
    // offsets 0, 1, 0; it ends with sortedLengths {3, 1}, sortedOffsets {1, 0} and nL = 2.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t len = sc.lengths[i], off = sc.offsets[i];
        int32_t p = 0;
        while (p < nL && sc.sortedLengths[p] > len) ++p;
        if (p < nL && sc.sortedLengths[p] == len) {
            // Each length has one offset slot in the record, so two runs of one length at
            // different places cannot be expressed. With ax = 1 the runs [0, 2) and [1, 3) both
            // have length 2 but offsets 1 and 0, which makes the mask general.
            if (sc.sortedOffsets[p] != off) return maskShapeGeneral;
            continue;
        }
        for (int32_t q = nL; q > p; --q) {
            sc.sortedLengths[q] = sc.sortedLengths[q - 1];
            sc.sortedOffsets[q] = sc.sortedOffsets[q - 1];
        }
        sc.sortedLengths[p] = len;
        sc.sortedOffsets[p] = off;
        ++nL;
    }

    rec->height = last - first + 1;
    rec->rowCount = count;
    rec->lengthCount = nL;
    // The four arrays live in the same allocation right after the record: two of count entries and
    // two of nL entries. As nL <= count <= mH, they take at most 16 x mH bytes. The pointers set
    // here refer to the scratch, so a state must take the record through copyRowRunRecord and not
    // by a plain copy.
    int32_t* arrays = reinterpret_cast<int32_t*>(rec + 1);
    rec->rowIndex = arrays;
    rec->lengthIndex = arrays + count;
    rec->length = arrays + 2 * count;
    rec->offset = arrays + 2 * count + nL;
    for (int32_t i = 0; i < count; ++i) {
        // This search needs no bound, because each run's length was put into sortedLengths above.
        // For the cross it gives lengthIndex {1, 0, 1}.
        int32_t p = 0;
        while (sc.sortedLengths[p] != sc.lengths[i]) ++p;
        rec->rowIndex[i] = sc.rows[i] - first;
        rec->lengthIndex[i] = p;
    }
    for (int32_t j = 0; j < nL; ++j) {
        rec->length[j] = sc.sortedLengths[j];
        rec->offset[j] = sc.sortedOffsets[j];
    }
    return maskShapeRowRuns;
}

// ---- Sizes -----------------------------------------------------------------------------------

int32_t morphElementBytes(int32_t dataType) {
    switch (dataType) {
        case ozkElem32f: return 4;
        case ozkElem16s:
        case ozkElem16u: return 2;
        case ozkElem8u: return 1;
        // A 1u element has no whole-byte size and lands here with 0, which is why blockRowStride
        // handles 1u before it multiplies by this value.
        default: return 0;
    }
}

namespace {

OZK_INLINE int64_t up16(int64_t v) { return roundUpTo(v, 16); }
// The mask area is rounded up so that what follows it keeps its alignment modulo 16: a 5 x 5 mask
// of 25 bytes takes 32. The product is formed in 64 bits before rounding.
OZK_INLINE int64_t maskBytesT(int32_t mW, int32_t mH) { return up16(int64_t(mW) * mH); }
OZK_INLINE int64_t larger(int64_t a, int64_t b) { return a > b ? a : b; }

// Bordered-block row stride: up16(channels x e x (roiWidth + maskWidth)); 1u: up16(roiWidth).
int64_t blockRowStride(int32_t dataType, int32_t channels, int32_t roiWidth, int32_t maskWidth) {
    if (dataType == ozkElem1u) return up16(roiWidth);
    // For 8u with three channels, a 100 pixel row and a 5 wide mask this is 3 x 1 x 105 = 315,
    // rounded up to 320.
    return up16(int64_t(channels) * morphElementBytes(dataType) * (int64_t(roiWidth) + maskWidth));
}

using RectSizeQuery = OzkResult (*)(int32_t, OzkRoiSize, int32_t*);

// The rectangular filters' work size for (roiWidth, w x h) of the type and layout: the larger of
// the maximum and minimum queries (1u: those of 8u C1).
OzkResult rectWorkSize(int32_t dataType, int32_t channels, int32_t roiWidth, int32_t w, int32_t h, int64_t* out) {
    // One state serves erosion as well as dilation, so the work area must suffice for the minimum
    // and the maximum filter. If either query fails, its result is passed on and *out is not
    // written.
    RectSizeQuery qMax, qMin;
    if (dataType == ozkElem16s || dataType == ozkElem16u) {
        qMax = qMin = filterMaxGetBufferSize_16s_C1R;
    } else if (dataType == ozkElem32f) {
        qMax = channels == 1 ? ozkiFilterMaxGetBufferSize_32f_C1R
               : channels == 3 ? ozkiFilterMaxGetBufferSize_32f_C3R : ozkiFilterMaxGetBufferSize_32f_C4R;
        qMin = channels == 1 ? ozkiFilterMinGetBufferSize_32f_C1R
               : channels == 3 ? ozkiFilterMinGetBufferSize_32f_C3R : ozkiFilterMinGetBufferSize_32f_C4R;
    } else if (dataType == ozkElem8u && channels != 1) {
        qMax = channels == 3 ? ozkiFilterMaxGetBufferSize_8u_C3R : ozkiFilterMaxGetBufferSize_8u_C4R;
        qMin = channels == 3 ? ozkiFilterMinGetBufferSize_8u_C3R : ozkiFilterMinGetBufferSize_8u_C4R;
    } else {
        qMax = ozkiFilterMaxGetBufferSize_8u_C1R;
        qMin = ozkiFilterMinGetBufferSize_8u_C1R;
    }
    int32_t a = 0, b = 0;
    if (OzkResult r = qMax(roiWidth, OzkRoiSize{w, h}, &a); r != ozkResultNoError) return r;
    if (OzkResult r = qMin(roiWidth, OzkRoiSize{w, h}, &b); r != ozkResultNoError) return r;
    *out = larger(a, b);
    return ozkResultNoError;
}

// Sizes of a first-generation state of each class (and the blockSize that the newer 8u and 32f
// builders record): empty T + 80, rectangle T + 112 + A, row runs T + 128 + 8 (rows + lengths) +
// B, general 33 T + G + 96 with 4-byte pointers.
OzkResult firstGenerationSize(MaskShapeClass cls, int32_t dataType, int32_t channels, int32_t roiWidth, int32_t mW,
                              int32_t mH, const MaskShapeRecord* rec, int64_t* out) {
    // The record is read only for the rectangle and row-run classes, so callers may pass nullptr
    // for the general one. Only the rectangle case can fail, through rectWorkSize. The terms must
    // match the layout that buildFirstGeneration writes, so a change to one needs the same change
    // in the other.
    const int64_t T = maskBytesT(mW, mH);
    switch (cls) {
        case maskShapeEmpty: *out = T + kStateHeaderBytes; return ozkResultNoError;
        case maskShapeRectangle: {
            int64_t A = 0;
            if (OzkResult r = rectWorkSize(dataType, channels, roiWidth, rec->width, rec->height, &A);
                r != ozkResultNoError)
                return r;
            *out = T + kStateHeaderBytes + kRectRecordBytes + A;
            return ozkResultNoError;
        }
        case maskShapeRowRuns:
            *out = T + kStateHeaderBytes + kShapeRecordBytes + 8 * int64_t(rec->rowCount + rec->lengthCount) +
                   rowRunsBufferBytes(roiWidth, rec->height, rec->lengthCount, dataType, channels);
            return ozkResultNoError;
        default: {
            // The 33 T below are the mask copy plus two tables of 16 bytes per mask byte; a 3 x 3
            // mask has T = 16 and so 528 bytes. G is the work area behind the tables, and the
            // extra 16 bytes leave room for aligning the mask copy to 16.
            const int64_t G = larger(2 * int64_t(mH) * blockRowStride(dataType, channels, roiWidth, mW),
                                     int64_t(channels) * mH * morphElementBytes(dataType));
            *out = 33 * T + G + kStateHeaderBytes + 16;
            return ozkResultNoError;
        }
    }
}

}  // namespace

// Sizes are fixed before the mask's content is known, so the worst case of each class is assumed:
// a rectangle as large as the mask, and row runs with mH rows of mH distinct lengths. The outputs
// are written only on success.
OzkResult morphologyBorderSizes(int32_t dataType, int32_t channels, int32_t roiWidth, int32_t mW, int32_t mH,
                                int64_t* pSpecSize, int64_t* pBufferSize) {
    const int64_t T = maskBytesT(mW, mH);
    int64_t A = 0;
    if (OzkResult r = rectWorkSize(dataType, channels, roiWidth, mW, mH, &A); r != ozkResultNoError) return r;
    // The row-run term as the queries have always counted it: 1u as 8u, 8u with one channel.
    const int32_t runType = dataType == ozkElem1u ? int32_t(ozkElem8u) : dataType;
    const int32_t runChannels = dataType == ozkElem32f ? channels : 1;
    const int64_t B = rowRunsBufferBytes(roiWidth, mH, mH, runType, runChannels);
    const int64_t formula = larger(A, B) + T + maskScratchArrayBytes(mH) + maskScratchRecordBytes(mH);
    const int64_t block = (2 * int64_t(mH) - 1) * blockRowStride(dataType, channels, roiWidth, mW);
    const int64_t buffer = larger(formula, block);
    // Room for the largest fixed part of a state: header, row-run record, 16 bytes per mask row
    // for its four arrays, mask copy and two 16-byte tables. The 16-bit types stop here as their
    // builder sets no work area, while 8u and 32f add the buffer size. A 1u state needs only the
    // mask copy and two tables of one byte per element, hence 3 T.
    const int64_t rowRunSpec = 33 * T + 16 * int64_t(mH) + kStateHeaderBytes + kShapeRecordBytes;
    int64_t spec;
    if (dataType == ozkElem1u) spec = 3 * T + kStateHeaderBytes;
    else if (dataType == ozkElem16s || dataType == ozkElem16u) spec = rowRunSpec;
    else spec = rowRunSpec + buffer;
    // The 8u, 32f and 16-bit builders call this function first and rely on this check when they
    // narrow the mask size and the row stride to 32 bits: T is part of spec, and the block in
    // buffer holds at least one row stride.
    if (!fitsInt32(spec) || !fitsInt32(buffer)) return ozkResultBadSize;
    *pSpecSize = spec;
    *pBufferSize = buffer;
    return ozkResultNoError;
}

// An upper bound from the mask's dimensions alone, without looking at its bytes. INT64_MAX marks a
// size that cannot be built; it does not fit 32 bits, so callers must test the range before
// narrowing it.
int64_t morphologyFirstGenerationSizeC1(int32_t dataType, int32_t roiWidth, int32_t mW, int32_t mH) {
    const int64_t T = maskBytesT(mW, mH);
    // 33 T alone exceeds 32 bits past 2^26 mask bytes; held there, no sum below leaves 64 bits.
    if (T > (int64_t(1) << 26)) return INT64_MAX;
    // A rectangular-filter buffer beyond 32 bits: no state of this size can be built.
    int64_t A = 0;
    if (rectWorkSize(dataType, 1, roiWidth, mW, mH, &A) != ozkResultNoError) return INT64_MAX;
    const int64_t B = rowRunsBufferBytes(roiWidth, mH, mH, dataType, 1);
    const int64_t own = 33 * T + 16 * int64_t(mH) + kStateHeaderBytes + kShapeRecordBytes + larger(A, B) + T +
                        maskScratchArrayBytes(mH) + maskScratchRecordBytes(mH);
    int64_t general = 0;
    // The result is not tested because the general case has no failing path, and it does not touch
    // the null record.
    firstGenerationSize(maskShapeGeneral, dataType, 1, roiWidth, mW, mH, nullptr, &general);
    return larger(own, general);
}

// Finds the size of a state before the anchor is known, by analysing the mask with an anchor
// chosen to favour row runs and then taking a size that covers the general class too. A null pSize
// is reported only after the sizing, so an error in the sizes or the memory takes precedence over
// it.
OzkResult morphologyFirstGenerationSize(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                        int32_t mW, int32_t mH, int32_t* pSize) {
    if (pMask == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1 || mW < 1 || mH < 1) return ozkResultBadSize;
    const int64_t recordBytes = maskScratchRecordBytes(mH);
    if (!fitsInt32(6 * int64_t(mH)) || !fitsInt32(recordBytes) || !fitsInt32(maskBytesT(mW, mH) + kStateHeaderBytes))
        return ozkResultBadSize;
    // A row of roiWidth pixels beyond 32 bits: no state fits (and the sizes stay within 64 bits).
    if (!fitsInt32(int64_t(roiWidth) * channels * morphElementBytes(dataType))) return ozkResultBadSize;

    // An anchor that makes the mask row runs if any does: in every row's first run, on the first
    // non-empty row.
    int32_t maxStart = 0, minEnd = mW, firstRow = -1;
    for (int32_t r = 0; r < mH; ++r) {
        int32_t s = 0, t = 0;
        if (!firstRun(pMask + std::ptrdiff_t(r) * mW, mW, &s, &t)) continue;
        maxStart = s > maxStart ? s : maxStart;
        minEnd = t < minEnd ? t : minEnd;
        if (firstRow < 0) firstRow = r;
    }
    // The first runs share a column exactly when the largest start is below the smallest end. Runs
    // [1, 4) and [2, 5) give maxStart 2 and minEnd 4, so column 2 lies in both. Which shared
    // column is taken does not matter, since moving ax shifts the offsets of all runs equally and
    // leaves the class unchanged. Second runs are not looked at here; analyseMaskShape turns such
    // a mask into general.
    const bool runsPossible = firstRow >= 0 && maxStart < minEnd;
    const int32_t ax = runsPossible ? maxStart : mW >> 1, ay = runsPossible ? firstRow : mH >> 1;

    int32_t* arrays = vecMalloc_32s(6 * mH);
    uint8_t* record = vecMalloc_8u(int32_t(recordBytes));
    OzkResult result = ozkResultNoError;
    int64_t size = 0;
    if (arrays == nullptr || record == nullptr) {
        result = ozkResultNoMemory;
    } else {
        vecZero_8u(record, int32_t(recordBytes));
        const MaskScratch sc = maskScratchAt(arrays, record, mH);
        MaskShapeClass cls = analyseMaskShape(pMask, mW, mH, ax, ay, 0, sc);
        const int64_t n = int64_t(mW) * mH;
        // These limits must stay equal to those in morphologyInitEngine, or the size reported here
        // would belong to another class than the one built.
        if (cls == maskShapeRowRuns && dataType == ozkElem32f &&
            ((channels == 3 && n < 17) || (channels == 4 && n < 49)))
            cls = maskShapeGeneral;
        result = firstGenerationSize(cls, dataType, channels, roiWidth, mW, mH, sc.record, &size);
        // The same row-run mask becomes general when the state is later built with an anchor
        // outside one of its runs, so the reported size has to hold either layout.
        if (result == ozkResultNoError && (cls == maskShapeGeneral || cls == maskShapeRowRuns)) {
            int64_t general = 0;
            firstGenerationSize(maskShapeGeneral, dataType, channels, roiWidth, mW, mH, nullptr, &general);
            size = larger(size, general);
        }
    }
    // Both pointers are tested separately because one allocation may have succeeded while the
    // other failed. The record's arrays lie inside its own block, so nothing else has to be freed.
    if (arrays != nullptr) vecFree(arrays);
    if (record != nullptr) vecFree(record);
    if (result != ozkResultNoError) return result;
    if (pSize == nullptr) return ozkResultNullPointer;
    return writeSize(size, pSize);
}

// ---- Building --------------------------------------------------------------------------------

namespace {

// One mask vector: all lanes of one value.
struct VectorPattern {
    alignas(16) uint8_t bytes[kMaskVectorBytes];
};

template <class T>
VectorPattern splatVector(T v) {
    VectorPattern p;
    // Copies the value's bytes lane by lane: a float fills four lanes, a 16-bit value eight and a
    // byte sixteen. The size of T must divide the vector size, or the tail of the vector would
    // stay unset.
    for (int i = 0; i < kMaskVectorBytes / int(sizeof(T)); ++i) std::memcpy(p.bytes + i * sizeof(T), &v, sizeof(T));
    return p;
}

// Member and non-member values of the erosion and dilation tables of a type.
struct VectorValues {
    VectorPattern erodeSet, erodeUnset, dilateSet, dilateUnset;
};

// Members and non-members get opposite limits of the type. The maximum of a pixel and the lowest
// value is the pixel itself, while with the highest value it is that highest value, which leaves a
// running minimum unchanged; dilation mirrors this with minimum and maximum swapped. The braces
// follow the field order of VectorValues: erodeSet, erodeUnset, dilateSet, dilateUnset. The
// default serves 8u and 1u.
VectorValues vectorValues(int32_t dataType) {
    switch (dataType) {
        case ozkElem32f:
            return {splatVector(-FLT_MAX), splatVector(FLT_MAX), splatVector(FLT_MAX), splatVector(-FLT_MAX)};
        case ozkElem16s:
            return {splatVector(int16_t(-32768)), splatVector(int16_t(32767)), splatVector(int16_t(32767)),
                    splatVector(int16_t(-32768))};
        case ozkElem16u:
            return {splatVector(uint16_t(0)), splatVector(uint16_t(0xFFFF)), splatVector(uint16_t(0xFFFF)),
                    splatVector(uint16_t(0))};
        default:
            return {splatVector(uint8_t(0)), splatVector(uint8_t(0xFF)), splatVector(uint8_t(0xFF)),
                    splatVector(uint8_t(0))};
    }
}

// Both tables, element by element from the mask copy; vectorBytes 16 (1u: 1).
void writeVectors(const uint8_t* mask, int64_t n, uint8_t* erode, uint8_t* dilate, const VectorValues& v,
                  int32_t vectorBytes) {
    // Element i of the mask owns the vectorBytes bytes at i x vectorBytes in both tables. Only n
    // entries are written, so the padding entries from n up to T keep what the memory held before.
    // The builders pass the state's own mask copy, which therefore has to be filled first.
    for (int64_t i = 0; i < n; ++i) {
        const bool set = mask[i] != 0;
        std::memcpy(erode + i * vectorBytes, (set ? v.erodeSet : v.erodeUnset).bytes, std::size_t(vectorBytes));
        std::memcpy(dilate + i * vectorBytes, (set ? v.dilateSet : v.dilateUnset).bytes, std::size_t(vectorBytes));
    }
}

// The header fields common to every class; the class-specific ones follow in the builders.
void writeHeader(MorphologyState* s, int32_t dataType, int32_t channels, int32_t roiWidth, int32_t blockSize,
                 MaskShapeClass cls) {
    // Pointers and geometry are reset first, so a class that has no tables, record or work area
    // leaves null there. The builders must call this before they set their own fields, or those
    // would be wiped.
    s->maskCopy = s->erodeVectors = s->dilateVectors = s->workArea = nullptr;
    s->shape = nullptr;
    s->maskWidth = s->maskHeight = s->anchorX = s->anchorY = 0;
    s->rightExtent = s->bottomExtent = s->rowStride = 0;
    s->blockSize = blockSize;
    s->dataType = dataType;
    s->channels = channels;
    s->maxRoiWidth = roiWidth;
    s->reserved = -1;
    s->shapeClass = cls;
}

// The whole mask with its anchor and extents.
void setWholeMask(MorphologyState* s, int32_t mW, int32_t mH, int32_t ax, int32_t ay) {
    s->maskWidth = mW;
    s->maskHeight = mH;
    s->anchorX = ax;
    s->anchorY = ay;
    // Counts the columns to the right of the anchor, and the next line the rows below it: a mask 5
    // wide with ax = 2 has a right extent of 2, and one with ax = 4 has 0.
    s->rightExtent = mW - ax - 1;
    s->bottomExtent = mH - ay - 1;
}

// The record's six rectangle words, at dst (any address).
void copyRectRecord(uint8_t* dst, const MaskShapeRecord* src) { std::memcpy(dst, src, 6 * sizeof(int32_t)); }

// The twelve row-run words and the four arrays right after the record, at dst (any address); the
// pointers re-based.
void copyRowRunRecord(uint8_t* dst, const MaskShapeRecord* src) {
    const int32_t rc = src->rowCount, lc = src->lengthCount;
    // The record is edited in an aligned local copy and stored with memcpy, since dst may lie at
    // an address unfit for direct access. With 3 rows and 2 lengths the arrays start 0, 12, 24 and
    // 32 bytes after the record and end at 40, which is the 8 x (rows + lengths) counted in
    // firstGenerationSize. The new pointers are absolute, so a finished state cannot be moved by
    // copying its bytes.
    MaskShapeRecord r = *src;
    uint8_t* a = dst + kShapeRecordBytes;
    r.rowIndex = reinterpret_cast<int32_t*>(a);
    r.lengthIndex = reinterpret_cast<int32_t*>(a + 4 * std::size_t(rc));
    r.length = reinterpret_cast<int32_t*>(a + 8 * std::size_t(rc));
    r.offset = reinterpret_cast<int32_t*>(a + 8 * std::size_t(rc) + 4 * std::size_t(lc));
    std::memcpy(dst, &r, sizeof(r));
    std::memcpy(r.rowIndex, src->rowIndex, sizeof(int32_t) * std::size_t(rc));
    std::memcpy(r.lengthIndex, src->lengthIndex, sizeof(int32_t) * std::size_t(rc));
    std::memcpy(r.length, src->length, sizeof(int32_t) * std::size_t(lc));
    std::memcpy(r.offset, src->offset, sizeof(int32_t) * std::size_t(lc));
}

// The checks of the newer 8u and 32f builders and of the first generation: sizes, then the anchor
// inside the mask.
OzkResult checkMaskGeometry(int32_t roiWidth, int32_t mW, int32_t mH, int32_t ax, int32_t ay, bool anchorCheck) {
    // Sizes are tested before the anchor, so a bad size wins when both are wrong. With anchorCheck
    // false an anchor outside the mask is let through, and the analysis then counts it as a miss.
    if (roiWidth < 1 || mW < 1 || mH < 1) return ozkResultBadSize;
    if (anchorCheck && (ax < 0 || ax >= mW || ay < 0 || ay >= mH)) return ozkResultBadAnchor;
    return ozkResultNoError;
}

// Scratch of the newer builders at the start of the work buffer (from its first pointer
// boundary): the row arrays, then the record (cleared).
MaskScratch bufferScratch(uint8_t* pBuffer, int32_t mH, bool clearArrays) {
    // Aligning may skip a few bytes at the start of the buffer. The record is always cleared
    // because analyseMaskShape fills only the fields its class needs. The arrays are written
    // before they are read, so the analysis does not depend on clearing them.
    int32_t* arrays = alignUpAs<int32_t>(pBuffer, alignof(void*));
    const std::size_t arrayBytes = std::size_t(maskScratchArrayBytes(mH));
    uint8_t* record = reinterpret_cast<uint8_t*>(arrays) + arrayBytes;
    if (clearArrays) std::memset(arrays, 0, arrayBytes);
    std::memset(record, 0, std::size_t(maskScratchRecordBytes(mH)));
    return maskScratchAt(arrays, record, mH);
}

// Builds a first-generation state (and records the same layouts for the newer 8u and 32f
// builders' empty and general classes): see morphologyInitEngine.
// The header is made in h and stored at block once complete.
void buildFirstGeneration(uint8_t* block, MaskShapeClass cls, int32_t dataType, int32_t channels,
                          int32_t roiWidth, const uint8_t* pMask, int32_t mW, int32_t mH, int32_t ax, int32_t ay,
                          const MaskShapeRecord* rec, int64_t size) {
    const int64_t n = int64_t(mW) * mH, T = maskBytesT(mW, mH);
    MorphologyState h;
    MorphologyState* s = &h;
    // The size must already fit 32 bits: morphologyInitEngine rejects larger ones and
    // borderInit8u32f passes a capped value.
    writeHeader(s, dataType, channels, roiWidth, int32_t(size), cls);
    uint8_t* p = block + kStateHeaderBytes;
    switch (cls) {
        case maskShapeEmpty:
            // An empty state has no record of its own; maskCopy and shape both point at the mask
            // area, whose n bytes are cleared.
            s->maskCopy = p;
            s->shape = reinterpret_cast<MaskShapeRecord*>(p);
            s->maskWidth = mW;
            s->maskHeight = mH;
            vecZero_8u(p, int32_t(n));
            break;
        case maskShapeRectangle:
            s->shape = reinterpret_cast<MaskShapeRecord*>(p);
            copyRectRecord(p, rec);
            s->maskCopy = p + kRectRecordBytes;
            s->workArea = s->maskCopy + T;
            // Width, height and anchor are those of the bounding box here and in the row-run case,
            // while the mask copy still holds the whole mW x mH mask. Its rows are therefore mW
            // bytes apart, not maskWidth.
            s->maskWidth = rec->width;
            s->maskHeight = rec->height;
            s->anchorX = rec->anchorX;
            s->anchorY = rec->anchorY;
            vecCopy_8u(pMask, s->maskCopy, int32_t(n));
            break;
        case maskShapeRowRuns:
            s->shape = reinterpret_cast<MaskShapeRecord*>(p);
            copyRowRunRecord(p, rec);
            s->maskCopy = p + kShapeRecordBytes + 8 * int64_t(rec->rowCount + rec->lengthCount);
            s->workArea = s->maskCopy + T;
            s->maskWidth = rec->width;
            s->maskHeight = rec->height;
            s->anchorX = rec->anchorX;
            s->anchorY = rec->anchorY;
            vecCopy_8u(pMask, s->maskCopy, int32_t(n));
            break;
        default:
            // Aligning the mask copy is enough for the whole layout: T is a multiple of 16, so
            // both tables and the work area behind them start on a 16-byte boundary as well.
            s->maskCopy = alignUp(p, 16);
            s->erodeVectors = s->maskCopy + T;
            s->dilateVectors = s->erodeVectors + 16 * T;
            s->workArea = s->dilateVectors + 16 * T;
            setWholeMask(s, mW, mH, ax, ay);
            s->rowStride = int32_t(blockRowStride(dataType, channels, roiWidth, mW));
            vecCopy_8u(pMask, s->maskCopy, int32_t(n));
            writeVectors(s->maskCopy, n, s->erodeVectors, s->dilateVectors, vectorValues(dataType), kMaskVectorBytes);
            break;
    }
    storeMorphologyState(block, h);
}

// The newer 8u and 32f builders (one body).
OzkResult borderInit8u32f(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask, int32_t mW,
                          int32_t mH, int32_t ax, int32_t ay, MorphologyState** ppSpec, int32_t missCountStart,
                          uint8_t* pBuffer) {
    if (pMask == nullptr || ppSpec == nullptr || *ppSpec == nullptr || pBuffer == nullptr) return ozkResultNullPointer;
    if (OzkResult r = checkMaskGeometry(roiWidth, mW, mH, ax, ay, true); r != ozkResultNoError) return r;
    // Called for its result only, as the two sizes are not used afterwards. It turns away
    // dimensions whose state or buffer would exceed 32 bits before something is written to the
    // caller's memory.
    int64_t specSize = 0, bufferSize = 0;
    if (OzkResult r = morphologyBorderSizes(dataType, channels, roiWidth, mW, mH, &specSize, &bufferSize);
        r != ozkResultNoError)
        return r;

    const MaskScratch sc = bufferScratch(pBuffer, mH, false);
    // The analysis works inside pBuffer and overwrites its start. What the state needs is copied
    // into the block later, so no pointer into pBuffer remains in it.
    const MaskShapeClass cls = analyseMaskShape(pMask, mW, mH, ax, ay, missCountStart, sc);
    // Only the row-run class can fail the record's size: the newer builders never make it for 8u
    // and 32f, so it falls back to the general class.
    const MaskShapeClass built = cls == maskShapeRowRuns ? maskShapeGeneral : cls;
    int64_t blockSize = 0;
    if (OzkResult r = firstGenerationSize(built, dataType, channels, roiWidth, mW, mH, sc.record, &blockSize);
        r != ozkResultNoError)
        return r;
    uint8_t* block = reinterpret_cast<uint8_t*>(*ppSpec);
    // The block size is only recorded in the header here, so a value beyond 32 bits is capped
    // instead of failing the call.
    const int32_t recorded = fitsInt32(blockSize) ? int32_t(blockSize) : INT32_MAX;
    if (built != maskShapeRectangle) {
        buildFirstGeneration(block, built, dataType, channels, roiWidth, pMask, mW, mH, ax, ay, sc.record, recorded);
        return ozkResultNoError;
    }
    // Rectangle: the record, then the mask and both vector tables; the whole mask and anchor.
    const int64_t n = int64_t(mW) * mH, T = maskBytesT(mW, mH);
    MorphologyState h;
    MorphologyState* s = &h;
    writeHeader(s, dataType, channels, roiWidth, recorded, maskShapeRectangle);
    uint8_t* p = block + kStateHeaderBytes;
    s->shape = reinterpret_cast<MaskShapeRecord*>(p);
    copyRectRecord(p, sc.record);
    // Unlike the first-generation rectangle, this state also carries both vector tables. The
    // record and up to 15 bytes of alignment fit because morphologyBorderSizes counts the larger
    // row-run record and 16 bytes per mask row.
    s->maskCopy = alignUp(p + kRectRecordBytes, 16);
    s->erodeVectors = s->maskCopy + T;
    s->dilateVectors = s->erodeVectors + 16 * T;
    s->workArea = s->dilateVectors + 16 * T;
    // The header describes the whole mask with the caller's anchor, while the bounding box and the
    // anchor relative to it are found only in the record.
    setWholeMask(s, mW, mH, ax, ay);
    s->rowStride = int32_t(blockRowStride(dataType, channels, roiWidth, mW));
    vecCopy_8u(pMask, s->maskCopy, int32_t(n));
    writeVectors(s->maskCopy, n, s->erodeVectors, s->dilateVectors, vectorValues(dataType), kMaskVectorBytes);
    storeMorphologyState(block, h);
    return ozkResultNoError;
}

}  // namespace

// The 8u and 32f entry points share one body and differ in nothing but their name; the element
// type comes from dataType. The unnamed parameter before initialMissCount is accepted but not
// used.
OzkResult morphologyBorderInitEngine_8u(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                        int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                                        MorphologyState** ppSpec, int32_t, int32_t initialMissCount,
                                        uint8_t* pBuffer) {
    return borderInit8u32f(dataType, channels, roiWidth, pMask, maskWidth, maskHeight, anchorX, anchorY, ppSpec,
                           initialMissCount, pBuffer);
}

OzkResult morphologyBorderInitEngine_32f(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                         int32_t maskWidth, int32_t maskHeight, int32_t anchorX, int32_t anchorY,
                                         MorphologyState** ppSpec, int32_t, int32_t initialMissCount,
                                         uint8_t* pBuffer) {
    return borderInit8u32f(dataType, channels, roiWidth, pMask, maskWidth, maskHeight, anchorX, anchorY, ppSpec,
                           initialMissCount, pBuffer);
}

OzkResult morphologyBorderInitEngine_16s(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask,
                                         int32_t mW, int32_t mH, int32_t ax, int32_t ay, MorphologyState* pSpec,
                                         uint8_t* pBuffer) {
    if (anyNull(pMask, pSpec, pBuffer)) return ozkResultNullPointer;
    // The anchor is not checked here, so one outside the mask is no error; it counts as a miss and
    // thereby rules out the row-run class.
    if (OzkResult r = checkMaskGeometry(roiWidth, mW, mH, ax, ay, false); r != ozkResultNoError) return r;
    int64_t specSize = 0, bufferSize = 0;
    if (OzkResult r = morphologyBorderSizes(dataType, channels, roiWidth, mW, mH, &specSize, &bufferSize);
        r != ozkResultNoError)
        return r;

    // The array part of the scratch and the record region of the state start cleared.
    const MaskScratch sc = bufferScratch(pBuffer, mH, true);
    const MaskShapeClass cls = analyseMaskShape(pMask, mW, mH, ax, ay, 0, sc);
    // The clearing has to come before the record and mask are written, since it covers their
    // region. 16 bytes per mask row is the most the four row-run arrays can take.
    std::memset(pSpec, 0, std::size_t(kStateHeaderBytes + kShapeRecordBytes + 16 * int64_t(mH)));

    const int64_t n = int64_t(mW) * mH, T = maskBytesT(mW, mH);
    uint8_t* block = reinterpret_cast<uint8_t*>(pSpec);
    MorphologyState h;
    MorphologyState* s = &h;
    writeHeader(s, dataType, channels, roiWidth, 0, cls);
    setWholeMask(s, mW, mH, ax, ay);
    uint8_t* p = block + kStateHeaderBytes;
    if (cls == maskShapeEmpty) {
        // The caller's anchor stays; nothing reads the extents.
        s->rightExtent = s->bottomExtent = 0;
        s->maskCopy = p;
        s->shape = reinterpret_cast<MaskShapeRecord*>(p);
        vecZero_8u(p, int32_t(n));
        storeMorphologyState(block, h);
        return ozkResultNoError;
    }
    if (cls == maskShapeRectangle) {
        s->shape = reinterpret_cast<MaskShapeRecord*>(p);
        copyRectRecord(p, sc.record);
        p += kRectRecordBytes;
    } else if (cls == maskShapeRowRuns) {
        s->shape = reinterpret_cast<MaskShapeRecord*>(p);
        copyRowRunRecord(p, sc.record);
        // The arrays get their full room of 16 x mH bytes whatever they use: the 3 x 3 cross fills
        // 40 of 48. The place of the mask copy thus depends on the class and mask height, not on
        // the counts of runs, unlike in buildFirstGeneration.
        p += kShapeRecordBytes + 16 * int64_t(mH);
    }
    s->maskCopy = p;
    s->erodeVectors = p + T;
    s->dilateVectors = s->erodeVectors + 16 * T;
    s->rowStride = int32_t(blockRowStride(dataType, channels, roiWidth, mW));
    vecCopy_8u(pMask, s->maskCopy, int32_t(n));
    // Both tables first hold the member value throughout (raw 32-bit patterns), then each element
    // its own.
    const bool is16s = dataType == ozkElem16s;
    const uint32_t erodeFill = is16s ? 0x80008000u : 0x00000000u, dilateFill = is16s ? 0x7FFF7FFFu : 0xFFFFFFFFu;
    // The patterns are carried in floats only because the fill works on 32-bit lanes. 0x7FFF7FFF
    // and 0xFFFFFFFF are NaNs as floats, so they must be moved as bits and never computed with.
    float fe, fd;
    std::memcpy(&fe, &erodeFill, 4);
    std::memcpy(&fd, &dilateFill, 4);
    // 4 T floats are the 16 T bytes of one table. The fill reaches the padding that writeVectors
    // leaves alone: a 3 x 3 mask has T = 16, so entries 9 to 15 keep the member value.
    vecSet_32f(fe, reinterpret_cast<float*>(s->erodeVectors), int32_t(4 * T));
    vecSet_32f(fd, reinterpret_cast<float*>(s->dilateVectors), int32_t(4 * T));
    writeVectors(s->maskCopy, n, s->erodeVectors, s->dilateVectors, vectorValues(dataType), kMaskVectorBytes);
    storeMorphologyState(block, h);
    return ozkResultNoError;
}

// Arguments are taken as already checked by the caller, and the only result is ozkResultNoError.
// No shape analysis is made: a mask is either empty or general, so the work buffer is not needed
// and the parameter has no name.
OzkResult morphologyBorderInitEngine_1u(int32_t roiWidth, const uint8_t* pMask, int32_t mW, int32_t mH, int32_t ax,
                                        int32_t ay, MorphologyState* pSpec, uint8_t*) {
    const int64_t n = int64_t(mW) * mH, T = maskBytesT(mW, mH);
    uint8_t* block = reinterpret_cast<uint8_t*>(pSpec);
    MorphologyState h;
    MorphologyState* s = &h;
    uint8_t* p = block + kStateHeaderBytes;
    if (!anySet(pMask, n)) {
        writeHeader(s, ozkElem1u, 1, roiWidth, 0, maskShapeEmpty);
        s->maskCopy = p;
        s->shape = reinterpret_cast<MaskShapeRecord*>(p);
        s->maskWidth = mW;
        s->maskHeight = mH;
        vecZero_8u(p, int32_t(n));
        storeMorphologyState(block, h);
        return ozkResultNoError;
    }
    writeHeader(s, ozkElem1u, 1, roiWidth, 0, maskShapeGeneral);
    s->maskCopy = p;
    s->erodeVectors = p + T;
    s->dilateVectors = p + 2 * T;
    setWholeMask(s, mW, mH, ax, ay);
    s->rowStride = int32_t(blockRowStride(ozkElem1u, 1, roiWidth, mW));
    vecCopy_8u(pMask, s->maskCopy, int32_t(n));
    // With a vector size of 1 only the first byte of each pattern is stored, so a table entry is a
    // single 0 or 0xFF and each table takes T bytes.
    writeVectors(s->maskCopy, n, s->erodeVectors, s->dilateVectors, vectorValues(ozkElem1u), 1);
    storeMorphologyState(block, h);
    return ozkResultNoError;
}

// ---- First generation ------------------------------------------------------------------------

OzkResult morphologyInitEngine(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask, int32_t mW,
                               int32_t mH, int32_t ax, int32_t ay, MorphologyState** ppState, int32_t* pSize,
                               int32_t mode, int32_t initialMissCount) {
    // Analyses the mask in heap scratch, sizes the state for the class found, and then acts on
    // mode: 0 reports the size, 1 builds in the memory at *ppState, 2 allocates that memory first.
    // Mask, geometry and size errors are returned before mode is looked at, so an unknown mode
    // shows up only when the rest is valid.
    if (pMask == nullptr) return ozkResultNullPointer;
    if (OzkResult r = checkMaskGeometry(roiWidth, mW, mH, ax, ay, true); r != ozkResultNoError) return r;
    // A mask or scratch beyond 32-bit sizes cannot make a state.
    const int64_t recordBytes = maskScratchRecordBytes(mH);
    if (!fitsInt32(6 * int64_t(mH)) || !fitsInt32(recordBytes) || !fitsInt32(maskBytesT(mW, mH) + kStateHeaderBytes))
        return ozkResultBadSize;

    int32_t* arrays = vecMalloc_32s(6 * mH);
    uint8_t* record = vecMalloc_8u(int32_t(recordBytes));
    OzkResult result = ozkResultNoError;
    if (arrays == nullptr || record == nullptr) {
        result = ozkResultNoMemory;
    } else {
        vecZero_8u(record, int32_t(recordBytes));
        const MaskScratch sc = maskScratchAt(arrays, record, mH);
        MaskShapeClass cls = analyseMaskShape(pMask, mW, mH, ax, ay, initialMissCount, sc);
        // Three- and four-channel 32f states take row runs only for masks of 17 and 49 bytes or more.
        const int64_t n = int64_t(mW) * mH;
        if (cls == maskShapeRowRuns && dataType == ozkElem32f &&
            ((channels == 3 && n < 17) || (channels == 4 && n < 49)))
            cls = maskShapeGeneral;
        int64_t size = 0;
        result = firstGenerationSize(cls, dataType, channels, roiWidth, mW, mH, sc.record, &size);
        // The size must fit 32 bits in every mode, because it is narrowed for the allocation and
        // for the header's blockSize.
        if (result == ozkResultNoError && !fitsInt32(size)) result = ozkResultBadSize;
        MorphologyState* s = nullptr;
        if (result == ozkResultNoError) {
            if (mode == 0) {
                result = pSize == nullptr ? ozkResultNullPointer : writeSize(size, pSize);
            } else if (mode == 1) {
                // The size of the caller's block is not known here, so the block must hold at
                // least what mode 0 reports for the same arguments.
                if (ppState == nullptr || *ppState == nullptr) result = ozkResultNullPointer;
                else s = *ppState;
            } else if (mode == 2) {
                if (ppState == nullptr) {
                    result = ozkResultNullPointer;
                } else {
                    // The block comes from vecMalloc_8u and passes to the caller through *ppState.
                    // The pointer is handed over before the state is filled, which is harmless as
                    // building has no failing path.
                    s = reinterpret_cast<MorphologyState*>(vecMalloc_8u(int32_t(size)));
                    if (s == nullptr) result = ozkResultNoMemory;
                    else *ppState = s;
                }
            } else {
                result = ozkResultBadArgument;
            }
        }
        if (s != nullptr)
            buildFirstGeneration(reinterpret_cast<uint8_t*>(s), cls, dataType, channels, roiWidth, pMask, mW, mH, ax, ay, sc.record, size);
    }
    // The scratch may go only after the build, because the row-run arrays are copied out of the
    // record's block.
    if (arrays != nullptr) vecFree(arrays);
    if (record != nullptr) vecFree(record);
    return result;
}

}  // namespace ozk
