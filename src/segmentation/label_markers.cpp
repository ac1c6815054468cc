// Marker labelling: non-zero markers become the unlabelled value U, then every U pixel met in
// raster order seeds a plain flood fill with the next label, which turns its whole component.
#include "frame/checks.h"
#include "frame/simd.h"
#include "frame/threshold.h"
#include "segmentation/flood_fill.h"

namespace ozk {

// Widens 8u markers into the 32s destination: U where the source is above level, the source
// value elsewhere (the source is not changed).
OzkResult markUnlabelled_8u32s_C1(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, int32_t width,
                                  int32_t height, uint8_t level, int32_t value) {
    // With level 0, as the export below passes it, 0 stays 0 and every source value from 1 to 255
    // becomes value.
    return thresholdToValue_8u32s_C1(pSrc, srcStep, pDst, dstStep, {width, height}, level, value, ozkSideAbove);
}

namespace {

// First column at or after x holding u, or w.
template <class T>
OZK_INLINE int32_t findValue(const T* row, int32_t x, int32_t w, T u) {
    using L = simd::Lanes<T>;
    // Pixels per 16-byte vector: 16, 8 or 4 for 8-bit, 16-bit and 32-bit types.
    constexpr int32_t n = int32_t(16 / sizeof(T));
    const typename L::Vec uv = L::splat(u);
    // A vector is loaded only when it fits before w, so nothing past the row is read; the scalar
    // loop takes the rest.
    for (; x + n <= w; x += n) {
        const unsigned bits = unsigned(_mm_movemask_epi8(L::eq(L::load(row + x), uv)));
        // The mask has one bit per byte, so the bit index is divided by the pixel size: a 16-bit
        // match in lane 3 sets bits 6 and 7, and 6 / 2 gives 3.
        if (bits != 0) return x + int32_t(__builtin_ctz(bits)) / int32_t(sizeof(T));
    }
    while (x < w && row[x] != u) ++x;
    return x;
}

// Labels the U pixels of an image already marked; the first failing fill stops the labelling.
template <class T, bool Eight>
OzkResult labelMarked(T* pImage, int32_t step, OzkRoiSize roi, int32_t firstLabel, int32_t lastLabel, T u,
                      int32_t* pCount, uint8_t* pBuffer) {
    const int64_t capacity = fillRunCapacity(roi.width, roi.height);
    int32_t count = 0;
    int32_t label = firstLabel;
    for (int32_t y = 0; y < roi.height; ++y) {
        const T* row = byteOffset(pImage, std::ptrdiff_t(y) * step);
        // The row is searched again after each fill on the live pixels, so those the fill has just
        // labelled no longer match u.
        for (int32_t x = findValue(row, 0, roi.width, u); x < roi.width; x = findValue(row, x + 1, roi.width, u)) {
            OzkFillRegionRecord region;
            const T value = T(label);
            // The kernel checks no arguments; the exports have done so before this point. The
            // region record is required by the call but not used.
            if (OzkResult r = floodFillPlainKernel<T, 1, Eight>(pImage, step, roi, {x, y}, &value, &region, pBuffer,
                                                                capacity);
                r != ozkResultNoError)
                return r;
            ++count;
            // Labels start over after lastLabel: with 1 .. 3, five components get 1, 2, 3, 1, 2
            // and the count is still 5.
            label = label < lastLabel ? label + 1 : firstLabel;
        }
    }
    *pCount = count;
    return ozkResultNoError;
}

template <class T>
OZK_INLINE OzkResult checkLabels(int32_t firstLabel, int32_t lastLabel, int32_t norm, int64_t u) {
    // Labels must stay above the background 0 and below u. A label equal to u would be found again
    // by the search and its component counted more than once. For 8-bit markers, where u is 255,
    // the last usable label is 254.
    if (firstLabel < 1 || int64_t(lastLabel) >= u || lastLabel < firstLabel ||
        (norm != ozkMetricChessboard && norm != ozkMetricCityBlock))
        return ozkResultBadArgument;
    return ozkResultNoError;
}

template <class T>
OzkResult labelRun(T* pImage, int32_t step, OzkRoiSize roi, int32_t firstLabel, int32_t lastLabel, int32_t norm, T u,
                   int32_t* pCount, uint8_t* pBuffer) {
    // Chessboard distance makes diagonal pixels neighbours, hence 8-connectivity. The other case
    // can only be city block, since checkLabels has refused the rest.
    return norm == ozkMetricChessboard
               ? labelMarked<T, true>(pImage, step, roi, firstLabel, lastLabel, u, pCount, pBuffer)
               : labelMarked<T, false>(pImage, step, roi, firstLabel, lastLabel, u, pCount, pBuffer);
}

}  // namespace

}  // namespace ozk

namespace {

// The size depends on the ROI alone and not on the pixel type, so all three queries share it. A
// size that does not fit 32 bits is refused.
OzkResult labelBufferSize(OzkRoiSize roi, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roi.width, roi.height)) return ozkResultBadSize;
    return ozk::writeSize(ozk::floodFillBufferBytes(roi.width, roi.height), pSize);
}

}  // namespace

OZK_EXPORT OzkResult ozkiLabelMarkersGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return labelBufferSize(roiSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiLabelMarkersGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return labelBufferSize(roiSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiLabelMarkersGetBufferSize_8u32s_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return labelBufferSize(roiSize, pBufferSize);
}

OZK_EXPORT OzkResult ozkiLabelMarkers_8u_C1IR(uint8_t* pMarker, int32_t markerStep, OzkRoiSize roiSize,
                                              int32_t firstLabel, int32_t lastLabel, OzkMetric norm,
                                              int32_t* pComponentCount, uint8_t* pBuffer) {
    if (OzkResult r = ozk::checkImages(roiSize.width, roiSize.height, {{pMarker, markerStep, 1}}, 1,
                                       {pBuffer, pComponentCount});
        r != ozkResultNoError)
        return r;
    // Label errors are caught before the threshold below, so a refused call leaves the markers
    // unchanged.
    if (OzkResult r = ozk::checkLabels<uint8_t>(firstLabel, lastLabel, norm, 255); r != ozkResultNoError) return r;
    // Every non-zero marker becomes 255, so the old values no longer separate components: touching
    // markers 3 and 7 end up under one label.
    ozk::thresholdAboveToValue_8u_C1(pMarker, markerStep, pMarker, markerStep, roiSize, 0, 255);
    return ozk::labelRun<uint8_t>(pMarker, markerStep, roiSize, firstLabel, lastLabel, norm, 255, pComponentCount,
                                  pBuffer);
}

OZK_EXPORT OzkResult ozkiLabelMarkers_16u_C1IR(uint16_t* pMarker, int32_t markerStep, OzkRoiSize roiSize,
                                               int32_t firstLabel, int32_t lastLabel, OzkMetric norm,
                                               int32_t* pComponentCount, uint8_t* pBuffer) {
    if (OzkResult r = ozk::checkImages(roiSize.width, roiSize.height, {{pMarker, markerStep, 2}}, 2,
                                       {pBuffer, pComponentCount});
        r != ozkResultNoError)
        return r;
    if (OzkResult r = ozk::checkLabels<uint16_t>(firstLabel, lastLabel, norm, 65535); r != ozkResultNoError) return r;
    // The unlabelled value is 65535 here, which leaves 1 .. 65534 for labels.
    ozk::thresholdAboveToValue_16u_C1(pMarker, markerStep, pMarker, markerStep, roiSize, 0, 65535);
    return ozk::labelRun<uint16_t>(pMarker, markerStep, roiSize, firstLabel, lastLabel, norm, 65535, pComponentCount,
                                   pBuffer);
}

OZK_EXPORT OzkResult ozkiLabelMarkers_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, int32_t firstLabel, int32_t lastLabel,
                                                OzkMetric norm, int32_t* pComponentCount, uint8_t* pBuffer) {
    if (OzkResult r = ozk::checkImagesEach(roiSize.width, roiSize.height,
                                           {{pSrc, srcStep, 1, 1}, {pDst, dstStep, 4, 4}}, {pBuffer, pComponentCount});
        r != ozkResultNoError)
        return r;
    if (OzkResult r = ozk::checkLabels<int32_t>(firstLabel, lastLabel, norm, INT32_MAX); r != ozkResultNoError) return r;
    // The marked copy goes to pDst and the labelling then works in place there, so pSrc keeps the
    // original markers.
    ozk::markUnlabelled_8u32s_C1(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, 0, INT32_MAX);
    return ozk::labelRun<int32_t>(pDst, dstStep, roiSize, firstLabel, lastLabel, norm, INT32_MAX, pComponentCount,
                                  pBuffer);
}
