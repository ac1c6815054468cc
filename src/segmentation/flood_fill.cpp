// Plain flood fills of one channel, the buffer sizes and the size queries. The traversal is in
// scan_fill.h; marker labelling runs these fills through floodFillPlain.
#include "segmentation/scan_fill.h"

namespace ozk {

// Computes how much scratch memory a flood fill needs and exposes the one-channel fills as
// exported functions. A caller asks a size query for the byte count of its ROI, allocates that
// much and passes it to a fill as pBuffer. The plain and the gradient fills have separate
// formulas, each adding a per-pixel area and an array of FillSegmentRecord. The fill entry points
// only choose sample type and connectivity and pass everything else to floodFillPlain.
int64_t floodFillBufferBytes(int32_t w, int32_t h) {
    // The extra 7 bytes are enough to move any address up to the next multiple of 8. The run
    // records are counted by fillRunCapacity, so this formula and the buffer use in the traversal
    // have to change together.
    return sizeAdd(7 + fillVisitedBytes(w, h), sizeMul(int64_t(sizeof(FillSegmentRecord)), fillRunCapacity(w, h)));
}

int64_t floodFillGradBufferBytes(int32_t w, int32_t h) {
    // One byte per pixel of the image widened by one pixel on each side: 640 x 480 gives 642 * 482
    // + 7 = 309451 bytes before the records. Both factors are widened to 64 bits first, so the
    // product cannot wrap at 32 bits.
    return sizeAdd((int64_t(w) + 2) * (int64_t(h) + 2) + 7,
                   sizeMul(int64_t(sizeof(FillSegmentRecord)), gradRunCapacity(w, h)));
}

// Explicit instantiations emit these templates here, so other translation units can link to them.
// They cover three integer sample types, each with 4-connectivity (false) and 8-connectivity
// (true).
template OzkResult floodFillPlainKernel<uint8_t, 1, false>(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*,
                                                           OzkFillRegionRecord*, uint8_t*, int64_t);
template OzkResult floodFillPlainKernel<uint8_t, 1, true>(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*,
                                                          OzkFillRegionRecord*, uint8_t*, int64_t);
template OzkResult floodFillPlainKernel<uint16_t, 1, false>(uint16_t*, int32_t, OzkRoiSize, OzkPixelPos,
                                                            const uint16_t*, OzkFillRegionRecord*, uint8_t*, int64_t);
template OzkResult floodFillPlainKernel<uint16_t, 1, true>(uint16_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint16_t*,
                                                           OzkFillRegionRecord*, uint8_t*, int64_t);
template OzkResult floodFillPlainKernel<int32_t, 1, false>(int32_t*, int32_t, OzkRoiSize, OzkPixelPos, const int32_t*,
                                                           OzkFillRegionRecord*, uint8_t*, int64_t);
template OzkResult floodFillPlainKernel<int32_t, 1, true>(int32_t*, int32_t, OzkRoiSize, OzkPixelPos, const int32_t*,
                                                          OzkFillRegionRecord*, uint8_t*, int64_t);
// The same six combinations for the wrapper, which takes no int64_t argument at the end. float is
// in neither list; the 32f entry points name that version in their calls.
template OzkResult floodFillPlain<uint8_t, 1, false>(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*,
                                                     OzkFillRegionRecord*, uint8_t*);
template OzkResult floodFillPlain<uint8_t, 1, true>(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*,
                                                    OzkFillRegionRecord*, uint8_t*);
template OzkResult floodFillPlain<uint16_t, 1, false>(uint16_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint16_t*,
                                                      OzkFillRegionRecord*, uint8_t*);
template OzkResult floodFillPlain<uint16_t, 1, true>(uint16_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint16_t*,
                                                     OzkFillRegionRecord*, uint8_t*);
template OzkResult floodFillPlain<int32_t, 1, false>(int32_t*, int32_t, OzkRoiSize, OzkPixelPos, const int32_t*,
                                                     OzkFillRegionRecord*, uint8_t*);
template OzkResult floodFillPlain<int32_t, 1, true>(int32_t*, int32_t, OzkRoiSize, OzkPixelPos, const int32_t*,
                                                    OzkFillRegionRecord*, uint8_t*);

}  // namespace ozk

using ozk::floodFillPlain;

OZK_EXPORT OzkResult ozkiFloodFillGetSize(OzkRoiSize roiSize, int32_t* pBufferSize) {
    // The pointer is tested first, so a null pointer together with a bad ROI reports the null
    // pointer.
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    // The count stays 64-bit up to this call, and writeSize's result goes back to the caller as it
    // is.
    return ozk::writeSize(ozk::floodFillBufferBytes(roiSize.width, roiSize.height), pBufferSize);
}

OZK_EXPORT OzkResult ozkiFloodFillGetSize_Grad(OzkRoiSize roiSize, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    // A large ROI can need more than an int32_t holds: 50000 x 50000 gives 50002 * 50002 =
    // 2500200004 bytes for the pixel area alone. The size must therefore not be narrowed before
    // writeSize sees it.
    return ozk::writeSize(ozk::floodFillGradBufferBytes(roiSize.width, roiSize.height), pBufferSize);
}

OZK_EXPORT OzkResult ozkiFloodFill_4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                uint8_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    // The fill value is passed by address because the shared template takes a pointer to its
    // channel values. It points at this function's own parameter, so it is valid only until the
    // call returns. The 1 is the channel count.
    return floodFillPlain<uint8_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, uint16_t fillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<uint16_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_4Con_32s_C1IR(int32_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, int32_t fillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<int32_t, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                 float fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    // Uses the same path as the integer types, with the samples handled as float rather than
    // reinterpreted as 32-bit integers.
    return floodFillPlain<float, 1, false>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                uint8_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    // true selects 8-connectivity, so the region can also spread across diagonal neighbours; the
    // arguments are otherwise those of the 4-connected call.
    return floodFillPlain<uint8_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, uint16_t fillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<uint16_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_8Con_32s_C1IR(int32_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                                 OzkPixelPos seed, int32_t fillValue, OzkFillRegionRecord* pRegion,
                                                 uint8_t* pBuffer) {
    return floodFillPlain<int32_t, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
OZK_EXPORT OzkResult ozkiFloodFill_8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                                 float fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    // pRegion and pBuffer are forwarded without a check here, as in the other fill entries, and
    // the result code comes straight from floodFillPlain.
    return floodFillPlain<float, 1, true>(pImage, imageStep, roiSize, seed, &fillValue, pRegion, pBuffer);
}
