// The six mixed-border block builders: one template over pixel and element size.
#include "morphology/border_mixed.h"

namespace ozk {

// The template makes all the argument checks, so this wrapper adds none and hands its result back
// unchanged. Its fixed signature lets it fill a slot in the member tables of dilate_erode.cpp.
OzkResult copyExtendBorderMixed_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // With E = 1 the step mask ~(E - 1) has all bits set, so steps are used exactly as passed: a
    // step of 101 bytes stays 101.
    return copyExtendBorderMixedT<1, 1>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth,
                                        blockHeight, borderType, topRows, leftColumns);
}
OzkResult copyExtendBorderMixed_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // The first template argument counts bytes, here three one-byte channels: leftColumns = 2
    // places the source region 6 bytes into each block row.
    return copyExtendBorderMixedT<3, 1>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth,
                                        blockHeight, borderType, topRows, leftColumns);
}
OzkResult copyExtendBorderMixed_8u_C4(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // Pixels are 4 bytes wide but the element size stays 1, so a step that is no multiple of 4,
    // such as 42, is used without rounding.
    return copyExtendBorderMixedT<4, 1>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth,
                                        blockHeight, borderType, topRows, leftColumns);
}

// 32f: whole floats, steps rounded down to multiples of 4.
template <int P>
OZK_INLINE OzkResult mixed32f(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth, int32_t srcHeight,
                              int32_t blockStep, int32_t blockWidth, int32_t blockHeight, OzkBorderMode borderType,
                              int32_t topRows, int32_t leftColumns) {
    // The template computes addresses in bytes, so both pointers go in as byte pointers and the
    // byte steps need no scaling. A null pointer stays null through the cast and still meets the
    // null check there. With E = 4 a step of 30 is used as 28.
    return copyExtendBorderMixedT<P, 4>(reinterpret_cast<const uint8_t*>(pSrc), srcStep,
                                        reinterpret_cast<uint8_t*>(pBlock), srcWidth, srcHeight, blockStep,
                                        blockWidth, blockHeight, borderType, topRows, leftColumns);
}
OzkResult copyExtendBorderMixed_32f_C1(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // P is bytes a pixel, not channels: one float gives 4. Passing 1 would move only a quarter of
    // each row.
    return mixed32f<4>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth, blockHeight, borderType,
                       topRows, leftColumns);
}
OzkResult copyExtendBorderMixed_32f_C3(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // Three floats make 12 bytes, so a replicated edge repeats all three channels together, and
    // leftColumns = 2 means 24 bytes.
    return mixed32f<12>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth, blockHeight, borderType,
                        topRows, leftColumns);
}
OzkResult copyExtendBorderMixed_32f_C4(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // Four floats make 16 bytes a pixel, but steps are still rounded to 4 and not to 16, so 40
    // stays 40.
    return mixed32f<16>(pSrc, srcStep, pBlock, srcWidth, srcHeight, blockStep, blockWidth, blockHeight, borderType,
                        topRows, leftColumns);
}

OzkResult copyExtendBorderMixed_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // Two bytes a pixel and two an element: a step of 7 is used as 6. Values are moved and never
    // compared, so their sign plays no part.
    return copyExtendBorderMixedT<2, 2>(reinterpret_cast<const uint8_t*>(pSrc), srcStep,
                                        reinterpret_cast<uint8_t*>(pBlock), srcWidth, srcHeight, blockStep,
                                        blockWidth, blockHeight, borderType, topRows, leftColumns);
}

}  // namespace ozk
