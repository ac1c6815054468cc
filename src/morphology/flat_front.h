// Front ends of flat dilation and erosion for 8u, 16-bit and 32f images: the checks of both
// interface generations in their order and the dispatch on the state's shape class.
//
// Border-aware generation (a state and a caller work buffer), checks in order:
//   a null pointer                                   ozkResultNullPointer
//   ROI width or height below 1                      ozkResultBadSize
//   a step below one ROI row                         ozkResultBadStep
//   a step not a multiple of the element (16, 32 bit) ozkResultStepNotMultiple
//   borderType & 0xF neither 1 nor 6                 ozkResultBadBorder
//   a state of another type or layout, or damaged    ozkResultBadStateKind
//   ROI wider than the state's maxRoiWidth           ozkResultBadSize
//   a side in memory for a state without vectors     ozkResultBadBorder
//   pSrc equal to pDst                               ozkResultInPlaceNotSupported
// A low nibble of 6 reads all four sides from memory; otherwise the flags 0x10 above, 0x20 below,
// 0x40 left and 0x80 right name them; bits above 0xFF are ignored. With a side in memory every
// class but the empty one takes the general path. The row-run path of 8u and 32f runs in the
// state's work area, that of the 16-bit types in the caller's buffer.
//
// First generation (the state's own work area, replicated border only): the same order with
// borderType other than exactly 1 giving ozkResultBadArgument, and no buffer argument.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "morphology/flat_paths.h"
#include "morphology/mask_kernels.h"
#include "morphology/morph_build.h"
#include "morphology/morph_state.h"
#include "morphology/row_runs.h"

namespace ozk {

namespace flat {

// The decoded border code: a low nibble of 6 sets every side flag; only the low byte counts.
OZK_INLINE int32_t decodeBorder(int32_t borderType) {
    const int32_t code = borderType & 0xFF;
    return (code & 0xF) == ozkEdgeFromMemory ? (code | 0xF0) : code;
}

// First-generation row-run states (their mask is one run a row) that are faster on the general
// path, on the same terms as rowRunsInPlaceOfGeneral: 8u masks whose general rows fold their
// column sets in registers, 32f one-channel masks of at most 3 x 3. The mask and its vectors are
// rebuilt from the row-run record on the stack and the blocks take the row-run work area (which
// holds them: checked). False, with nothing written, otherwise or when the anchor row lies
// outside the record's rows.
template <class T, bool Dilate, int Ch>
bool generalInPlaceOfRowRuns(const FlatMember<T>& mb, const FlatImages<T>& im, const MorphologyState* s,
                             const MaskShapeRecord& rec, uint8_t* rowRunWork) {
    constexpr bool k8u = std::is_same_v<T, uint8_t>, k32f = std::is_same_v<T, float>;
    if constexpr (!k8u && !(k32f && Ch == 1)) {
        return false;
    } else {
        constexpr int32_t kMax = 7;
        const int32_t mW = rec.width, mH = rec.height, ax = rec.anchorX, ay = rec.anchorY;
        if (mW < 1 || mW > kMax || mH < 2 || mH > kMax) return false;
        if (k8u ? !(mW <= 3 || Ch >= 3) : (mW > 3 || mH > 3)) return false;
        if (ax < 0 || ax >= mW || ay < 0 || ay >= mH || rec.rowCount < 1 || rec.rowCount > mH) return false;
        uint8_t mask[kMax * kMax] = {};
        for (int32_t k = 0; k < rec.rowCount; ++k) {
            const int32_t row = loadElement(rec.rowIndex + k), li = loadElement(rec.lengthIndex + k);
            if (row < 0 || row >= mH || li < 0 || li >= rec.lengthCount) return false;
            const int32_t len = loadElement(rec.length + li), start = ax - loadElement(rec.offset + li);
            if (len < 1 || start < 0 || start + len > mW) return false;
            std::memset(mask + row * mW + start, 1, std::size_t(len));
        }
        // The vectors of the operation: every lane the member or the non-member value.
        alignas(16) uint8_t vectors[kMax * kMax * kMaskVectorBytes];
        constexpr T kHigh = k8u ? T(0xFF) : T(FLT_MAX), kLow = k8u ? T(0) : T(-FLT_MAX);
        for (int32_t k = 0; k < mW * mH; ++k)
            for (int32_t l = 0; l < kMaskVectorBytes / int32_t(sizeof(T)); ++l) {
                const T v = (mask[k] != 0) == Dilate ? kHigh : kLow;
                std::memcpy(vectors + k * kMaskVectorBytes + l * int32_t(sizeof(T)), &v, sizeof(T));
            }
        if constexpr (k8u) {
            // The check reads dilation vectors; erosion's are their complement.
            if (!Dilate)
                for (int32_t k = 0; k < mW * mH * kMaskVectorBytes; ++k) vectors[k] = uint8_t(~vectors[k]);
            const bool inRegisters = maskRowsInRegisters_8u(vectors, mW, mH, Ch);
            if (!Dilate)
                for (int32_t k = 0; k < mW * mH * kMaskVectorBytes; ++k) vectors[k] = uint8_t(~vectors[k]);
            if (!inRegisters) return false;
        }
        const int64_t stride = roundUpTo(int64_t(Ch) * int64_t(sizeof(T)) * (int64_t(im.width) + mW), 16);
        if ((2 * int64_t(mH) - 1) * stride >
            rowRunsBufferBytes(s->maxRoiWidth, mH, rec.lengthCount, k8u ? ozkElem8u : ozkElem32f, Ch))
            return false;
        MorphologyState g = *s;
        g.maskCopy = mask;
        g.maskWidth = mW;
        g.maskHeight = mH;
        g.anchorX = ax;
        g.anchorY = ay;
        g.rightExtent = mW - ax - 1;
        g.bottomExtent = mH - ay - 1;
        g.rowStride = int32_t(stride);
        flatGeneralPath<T, Dilate, Ch>(mb, im, &g, vectors, rowRunWork, ozkEdgeReplicate);
        return true;
    }
}

template <class T, bool Dilate, int Ch>
OzkResult dispatch(const FlatMember<T>& mb, const FlatImages<T>& im, const MorphologyState* s, int32_t code,
                   uint8_t* work, uint8_t* rowRunWork) {
    const bool pure = (code & 0xF0) == 0;
    const int32_t cls = s->shapeClass;
    if (cls == maskShapeEmpty) return mb.copy(im.src, im.srcStep, im.dst, im.dstStep, im.width, im.height);
    if (cls == maskShapeGeneral || !pure) {
        flatGeneralPath<T, Dilate, Ch>(mb, im, s, Dilate ? s->dilateVectors : s->erodeVectors, work, code);
        return ozkResultNoError;
    }
    // The shape record is read as a copy (the state may sit at any address).
    const MaskShapeRecord rec = loadShapeRecord(s->shape, cls == maskShapeRowRuns);
    if (cls == maskShapeRectangle) return flatRectanglePath<T, Ch>(mb, im, &rec, work);
    if (generalInPlaceOfRowRuns<T, Dilate, Ch>(mb, im, s, rec, rowRunWork)) return ozkResultNoError;
    return mb.rowRuns(im.src, im.srcStep, im.dst, im.dstStep, im.width, im.height, &rec, rowRunWork);
}

// The newer 8u and 32f builders record a mask of one run a row as a general one. Under pure
// replication such a mask runs faster through the row-run path, with the same result: the caller's
// work buffer (of the size the query reported for this state) holds the mask analysis at
// its end and the row-run work area from its start. False when the mask is no row-run mask or
// the buffer lacks the room; the general path then runs.
template <class T, int Ch>
bool rowRunsInPlaceOfGeneral(const FlatMember<T>& mb, const FlatImages<T>& im, const MorphologyState* s,
                             int32_t dataType, uint8_t* pBuffer) {
    const int32_t mW = s->maskWidth, mH = s->maskHeight;
    if (mH < 2) return false;
    // 8u masks whose general rows fold their column sets in registers are faster there, where the
    // edge columns (computed pixel by pixel) cost little against the rows: three columns, or three
    // and four channels (a 7x7 disc on one channel is faster as row runs).
    if constexpr (std::is_same_v<T, uint8_t>)
        if ((mW <= 3 || Ch >= 3) && maskRowsInRegisters_8u(s->dilateVectors, mW, mH, Ch)) return false;
    int64_t specBytes = 0, bufferBytes = 0;
    if (morphologyBorderSizes(dataType, Ch, s->maxRoiWidth, mW, mH, &specBytes, &bufferBytes) != ozkResultNoError)
        return false;
    const int64_t arrayBytes = maskScratchArrayBytes(mH), recordBytes = maskScratchRecordBytes(mH);
    const int64_t scratchAt = bufferBytes - arrayBytes - recordBytes - 8;
    if (scratchAt < 0) return false;
    int32_t* arrays = alignUpAs<int32_t>(pBuffer + scratchAt, 8);
    uint8_t* record = reinterpret_cast<uint8_t*>(arrays) + arrayBytes;
    std::memset(record, 0, std::size_t(recordBytes));
    const MaskScratch sc = maskScratchAt(arrays, record, mH);
    if (analyseMaskShape(s->maskCopy, mW, mH, s->anchorX, s->anchorY, 0, sc) != maskShapeRowRuns) return false;
    // Small float masks are faster on the general path.
    const int64_t n = int64_t(mW) * mH;
    if (dataType == ozkElem32f && ((Ch == 1 && n <= 9) || (Ch == 3 && n < 17) || (Ch == 4 && n < 49))) return false;
    const MaskShapeRecord* rec = sc.record;
    if (rowRunsBufferBytes(im.width, rec->height, rec->lengthCount, dataType, Ch) > scratchAt) return false;
    mb.rowRuns(im.src, im.srcStep, im.dst, im.dstStep, im.width, im.height, rec, pBuffer);
    return true;
}

}  // namespace flat

// ozkiDilateBorder_* / ozkiErodeBorder_* for 8u, 16s, 16u and 32f (layout Ch, state kind
// dataType). rowRunsInBuffer: the row-run path works in pBuffer (16-bit) instead of the state's
// work area (8u, 32f).
template <class T, bool Dilate, int Ch>
OzkResult flatBorderCall(const FlatMember<T>& mb, int32_t dataType, const T* pSrc, int32_t srcStep, T* pDst,
                         int32_t dstStep, OzkRoiSize roi, int32_t borderType, const OzkMorphologyState* pSpec,
                         uint8_t* pBuffer, bool rowRunsInBuffer) {
    constexpr int32_t pixelBytes = Ch * int32_t(sizeof(T));
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, pixelBytes}, {pDst, dstStep, pixelBytes}},
                                  int32_t(sizeof(T)), {pSpec, pBuffer});
        r != ozkResultNoError)
        return r;
    const int32_t mode = borderType & 0xF;
    if (mode != ozkEdgeReplicate && mode != ozkEdgeFromMemory) return ozkResultBadBorder;
    if (OzkResult r = checkStateKindAt(pSpec, dataType, Ch); r != ozkResultNoError) return r;
    const MorphologyState header = loadMorphologyState(pSpec);
    const MorphologyState* s = &header;
    if (OzkResult r = checkStateKind(s, dataType, Ch); r != ozkResultNoError) return r;
    if (roi.width > s->maxRoiWidth) return ozkResultBadSize;
    const int32_t code = flat::decodeBorder(borderType);
    const bool general = s->shapeClass == maskShapeGeneral || (code & 0xF0) != 0;
    if (s->shapeClass != maskShapeEmpty && general && !hasMaskVectors(s)) return ozkResultBadBorder;
    if (static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return ozkResultInPlaceNotSupported;
    const FlatImages<T> im{pSrc, srcStep, pDst, dstStep, roi.width, roi.height};
    if (!rowRunsInBuffer && code == ozkEdgeReplicate && s->shapeClass == maskShapeGeneral &&
        flat::rowRunsInPlaceOfGeneral<T, Ch>(mb, im, s, dataType, pBuffer))
        return ozkResultNoError;
    return flat::dispatch<T, Dilate, Ch>(mb, im, s, code, pBuffer, rowRunsInBuffer ? pBuffer : s->workArea);
}

// ozkiDilateBorderReplicate_* / ozkiErodeBorderReplicate_* (first generation, 8u and 32f): every
// path works in the state's own work area.
template <class T, bool Dilate, int Ch>
OzkResult flatReplicateCall(const FlatMember<T>& mb, int32_t dataType, const T* pSrc, int32_t srcStep, T* pDst,
                            int32_t dstStep, OzkRoiSize roi, int32_t borderType, OzkMorphologyState* pState) {
    constexpr int32_t pixelBytes = Ch * int32_t(sizeof(T));
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, pixelBytes}, {pDst, dstStep, pixelBytes}},
                                  int32_t(sizeof(T)), {pState});
        r != ozkResultNoError)
        return r;
    if (borderType != ozkEdgeReplicate) return ozkResultBadArgument;
    if (OzkResult r = checkStateKindAt(pState, dataType, Ch); r != ozkResultNoError) return r;
    const MorphologyState header = loadMorphologyState(pState);
    const MorphologyState* s = &header;
    if (OzkResult r = checkStateKind(s, dataType, Ch); r != ozkResultNoError) return r;
    if (roi.width > s->maxRoiWidth) return ozkResultBadSize;
    // Every class but the empty one works in the work area; the general one needs its vectors.
    if (s->shapeClass != maskShapeEmpty &&
        (s->workArea == nullptr || (s->shapeClass == maskShapeGeneral && !hasMaskVectors(s))))
        return ozkResultBadStateKind;
    if (static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return ozkResultInPlaceNotSupported;
    const FlatImages<T> im{pSrc, srcStep, pDst, dstStep, roi.width, roi.height};
    return flat::dispatch<T, Dilate, Ch>(mb, im, s, ozkEdgeReplicate, s->workArea, s->workArea);
}

}  // namespace ozk
