// Range flood fills of three-channel images: every channel within its interval around the seed.
#include "segmentation/scan_fill.h"

using ozk::fill::floodFillRange;

// Three-channel fills around the seed's colour, where each channel has its own interval and all
// three must hold at once. The exports differ only in element type and connectivity, and pass the
// caller's pointers straight to floodFillRange. With a seed of (100, 50, 20), lower deltas of 5
// and upper deltas of 10, the pixel (108, 47, 25) belongs to the region, while (108, 47, 31) does
// not, because its last channel is above 30.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const uint8_t* pFillValue,
                                                     const uint8_t* pLowerDelta, const uint8_t* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillRange<uint8_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                             pRegion, pBuffer);
}
// A pixel reached only across a corner counts as connected here; it still has to pass all three
// intervals.
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, const uint8_t* pFillValue,
                                                     const uint8_t* pLowerDelta, const uint8_t* pUpperDelta,
                                                     OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillRange<uint8_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                            pRegion, pBuffer);
}
// pFillValue, pLowerDelta and pUpperDelta must each address three 16-bit values in the channel
// order of the image.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, const uint16_t* pFillValue,
                                                      const uint16_t* pLowerDelta, const uint16_t* pUpperDelta,
                                                      OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillRange<uint16_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                              pRegion, pBuffer);
}
// Lower and upper deltas are separate, so an interval need not be centred on the seed; a delta of
// 0 on both sides asks for the seed's exact value in that channel.
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, const uint16_t* pFillValue,
                                                      const uint16_t* pLowerDelta, const uint16_t* pUpperDelta,
                                                      OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillRange<uint16_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                             pRegion, pBuffer);
}
// The intervals are taken around the seed pixel and not around the neighbour, so a slow ramp stops
// at the interval's end, where a gradient fill could follow it further.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, const float* pFillValue,
                                                      const float* pLowerDelta, const float* pUpperDelta,
                                                      OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillRange<float, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                           pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, const float* pFillValue,
                                                      const float* pLowerDelta, const float* pUpperDelta,
                                                      OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    // pRegion receives one record for the whole fill, and pBuffer is working memory for this call.
    return floodFillRange<float, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pLowerDelta, pUpperDelta,
                                          pRegion, pBuffer);
}
