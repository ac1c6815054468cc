// Range flood fills of one channel: every pixel within [seed - lower, seed + upper].
#include "segmentation/scan_fill.h"

using ozk::fill::floodFillRange;

// One-channel fills that compare each pixel with an interval fixed by the seed's value on entry.
// Each export turns its scalar fill value and deltas into one-element arrays by taking their
// addresses, then picks element type and connectivity for floodFillRange, whose result it returns.
// The interval does not move as the region grows, unlike in the gradient fills: from a seed of 10
// with deltas of 5, a row 10, 14, 18 gives only the first two pixels, since 18 is above 15.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta,
                                                     uint8_t upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillRange<uint8_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                             pRegion, pBuffer);
}
// Diagonal neighbours connect as well; the interval test is the same as in the 4-connected fill.
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                     OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta,
                                                     uint8_t upperDelta, OzkFillRegionRecord* pRegion,
                                                     uint8_t* pBuffer) {
    return floodFillRange<uint8_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                            pRegion, pBuffer);
}
// The fill value may itself lie inside the interval: seed 100 with deltas 10 and 20 spans 90 ..
// 120, and a fill of 110 still qualifies after it is written. The fill then relies on a visited
// map to tell done pixels from waiting ones.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta,
                                                      uint16_t upperDelta, OzkFillRegionRecord* pRegion,
                                                      uint8_t* pBuffer) {
    return floodFillRange<uint16_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                              pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta,
                                                      uint16_t upperDelta, OzkFillRegionRecord* pRegion,
                                                      uint8_t* pBuffer) {
    return floodFillRange<uint16_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                             pRegion, pBuffer);
}
// Fill value and deltas are floats in the pixels' own units; imageStep remains a byte count.
OZK_EXPORT OzkResult ozkiFloodFill_Range4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, float fillValue, float lowerDelta,
                                                      float upperDelta, OzkFillRegionRecord* pRegion,
                                                      uint8_t* pBuffer) {
    return floodFillRange<float, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                           pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_Range8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                      OzkPixelPos seed, float fillValue, float lowerDelta,
                                                      float upperDelta, OzkFillRegionRecord* pRegion,
                                                      uint8_t* pBuffer) {
    // The addresses point at this function's parameters, which stay valid until the fill returns.
    return floodFillRange<float, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, &lowerDelta, &upperDelta,
                                          pRegion, pBuffer);
}
