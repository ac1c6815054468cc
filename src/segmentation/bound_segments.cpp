// Segment boundaries: one raster pass in place; a pixel becomes the boundary value when an earlier
// neighbour (final by then) holds another label that is not the boundary value.
#include "frame/checks.h"
#include "frame/common.h"

namespace ozk {

// Draws boundaries between labelled regions in place, in a single raster pass. The exported
// functions go through boundSegments, which checks the arguments and turns the metric into the
// Eight flag. Each pixel is compared with neighbours already finalised, so a fresh boundary pixel
// does not mark the next one: with b = 0, the row 5 5 7 7 becomes 5 5 0 7.
template <class T, bool Eight>
void boundSegmentsKernel(T* pMarker, int32_t step, int32_t w, int32_t h, T b) {
    // An earlier neighbour n marks v when it is not the boundary value and differs.
    auto marks = [b](T n, T v) { return n != b && n != v; };
    T* row = pMarker;
    // The first row has no row above, so only the left neighbour counts.
    for (int32_t x = 0; x + 1 < w; ++x)
        if (marks(row[x], row[x + 1])) row[x + 1] = b;
    for (int32_t y = 1; y < h; ++y) {
        // up must be taken before row moves on; it points at a finished row, boundary values
        // included.
        const T* up = row;
        row = byteOffset(row, step);
        for (int32_t x = 0; x < w; ++x) {
            const T v = row[x];
            bool m = marks(up[x], v) || (x > 0 && marks(row[x - 1], v));
            // The diagonals need their own column guards, as x - 1 or x + 1 may lie outside the
            // row.
            if constexpr (Eight) m = m || (x > 0 && marks(up[x - 1], v)) || (x + 1 < w && marks(up[x + 1], v));
            if (m) row[x] = b;
        }
    }
}

template void boundSegmentsKernel<uint8_t, false>(uint8_t*, int32_t, int32_t, int32_t, uint8_t);
template void boundSegmentsKernel<uint8_t, true>(uint8_t*, int32_t, int32_t, int32_t, uint8_t);
template void boundSegmentsKernel<uint16_t, false>(uint16_t*, int32_t, int32_t, int32_t, uint16_t);
template void boundSegmentsKernel<uint16_t, true>(uint16_t*, int32_t, int32_t, int32_t, uint16_t);

namespace {

template <class T>
OzkResult boundSegments(T* pMarker, int32_t step, OzkRoiSize roi, T b, int32_t norm) {
    // A failed check returns before any pixel is changed.
    if (OzkResult r = checkImages(roi.width, roi.height, {{pMarker, step, int32_t(sizeof(T))}}, int32_t(sizeof(T)));
        r != ozkResultNoError)
        return r;
    if (norm != ozkMetricChessboard && norm != ozkMetricCityBlock) return ozkResultBadArgument;
    // A single column has no diagonal neighbours, so the simpler kernel gives the same result.
    if (norm == ozkMetricCityBlock || roi.width == 1)
        boundSegmentsKernel<T, false>(pMarker, step, roi.width, roi.height, b);
    else
        boundSegmentsKernel<T, true>(pMarker, step, roi.width, roi.height, b);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

OZK_EXPORT OzkResult ozkiBoundSegments_8u_C1IR(uint8_t* pMarker, int32_t markerStep, OzkRoiSize roiSize,
                                               uint8_t boundaryValue, OzkMetric norm) {
    return ozk::boundSegments<uint8_t>(pMarker, markerStep, roiSize, boundaryValue, norm);
}
OZK_EXPORT OzkResult ozkiBoundSegments_16u_C1IR(uint16_t* pMarker, int32_t markerStep, OzkRoiSize roiSize,
                                                uint16_t boundaryValue, OzkMetric norm) {
    return ozk::boundSegments<uint16_t>(pMarker, markerStep, roiSize, boundaryValue, norm);
}
