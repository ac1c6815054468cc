// Plain flood fills of three-channel images.
#include "segmentation/scan_fill.h"

using ozk::floodFillPlain;

// Three-channel fills of a region connected to the seed, one export per element type and
// connectivity. Each one only picks the template arguments of floodFillPlain: element type, three
// channels, and whether diagonal neighbours connect. The checks, the traversal and the region
// record sit behind that one call, and its result goes back unchanged.
OZK_EXPORT OzkResult ozkiFloodFill_4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                const uint8_t* pFillValue, OzkFillRegionRecord* pRegion,
                                                uint8_t* pBuffer) {
    // The last template argument false means 4-connectivity: a run reaches only the columns
    // directly above and below it.
    return floodFillPlain<uint8_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
// imageStep counts bytes, not 16-bit elements, as in the other fills.
OZK_EXPORT OzkResult ozkiFloodFill_4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, const uint16_t* pFillValue,
                                                 OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillPlain<uint16_t, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                 const float* pFillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<float, 3, false>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
// With true, runs that touch only at a corner join as well, so a one-pixel diagonal line fills as
// one region.
OZK_EXPORT OzkResult ozkiFloodFill_8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                const uint8_t* pFillValue, OzkFillRegionRecord* pRegion,
                                                uint8_t* pBuffer) {
    return floodFillPlain<uint8_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, const uint16_t* pFillValue,
                                                 OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    return floodFillPlain<uint16_t, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
// pFillValue must point to three floats, one per channel; pBuffer is scratch memory that the
// caller provides.
OZK_EXPORT OzkResult ozkiFloodFill_8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                 const float* pFillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<float, 3, true>(pImage, imageStep, roiSize, seed, pFillValue, pRegion, pBuffer);
}
