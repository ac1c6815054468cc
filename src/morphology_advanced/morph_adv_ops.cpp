// Opening, closing, top-hat, black-hat and gradient of 8u, 16s, 16u and 32f images: one template
// over the element type and layout, the flat passes and the subtraction of the type.
#include "frame/subtract.h"
#include "frame/threshold.h"
#include "morphology_advanced/morph_adv_ops.h"

namespace ozk {
namespace {

// pDst = pSrc2 - pSrc1 over width pixels, one signature for every type.
template <class T>
using SubFn = OzkResult (*)(const T*, int32_t, const T*, int32_t, T*, int32_t, int32_t, int32_t);

OzkResult sub8uC1(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub8uC3(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C3Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub8uC4(const uint8_t* a, int32_t as, const uint8_t* b, int32_t bs, uint8_t* d, int32_t ds, int32_t w,
                  int32_t h) {
    return subPlane_8u_C4Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub16s(const int16_t* a, int32_t as, const int16_t* b, int32_t bs, int16_t* d, int32_t ds, int32_t w,
                 int32_t h) {
    return subPlane_16s_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}
OzkResult sub16u(const uint16_t* a, int32_t as, const uint16_t* b, int32_t bs, uint16_t* d, int32_t ds, int32_t w,
                 int32_t h) {
    return subPlane_16u_C1Sfs(a, as, b, bs, d, ds, w, h, 0);
}

// One image type: element, channels, state kind, its flat passes and its subtraction.
template <class T, int Ch, int32_t DataType, auto Dilate, auto Erode, SubFn<T> Sub>
struct AdvMember {
    using Elem = T;
    static constexpr int32_t kChannels = Ch;
    static constexpr int32_t kPixelBytes = Ch * int32_t(sizeof(T));
    static constexpr int32_t kDataType = DataType;
    static constexpr bool kFloat = DataType == ozkElem32f;

    static OzkResult dilate(const T* s, int32_t ss, T* d, int32_t ds, OzkRoiSize roi, int32_t code, T value,
                            const MorphologyState* st, uint8_t* buf) {
        return Dilate(s, ss, d, ds, roi, code, value, adv::flatState(st), buf);
    }
    static OzkResult erode(const T* s, int32_t ss, T* d, int32_t ds, OzkRoiSize roi, int32_t code, T value,
                           const MorphologyState* st, uint8_t* buf) {
        return Erode(s, ss, d, ds, roi, code, value, adv::flatState(st), buf);
    }
    // pDst = pSrc2 - pSrc1; 32f results below 0 become 0.
    static OzkResult difference(const T* a, int32_t as, const T* b, int32_t bs, T* d, int32_t ds, OzkRoiSize roi) {
        if (OzkResult r = Sub(a, as, b, bs, d, ds, roi.width, roi.height); r != ozkResultNoError) return r;
        if constexpr (kFloat) {
            return thresholdBelowToLevel_32f_C1(reinterpret_cast<const float*>(d), ds, reinterpret_cast<float*>(d),
                                                ds, OzkRoiSize{roi.width * Ch, roi.height}, 0.0f);
        }
        return ozkResultNoError;
    }
};

using Adv8uC1 = AdvMember<uint8_t, 1, ozkElem8u, ozkiDilateBorder_8u_C1R, ozkiErodeBorder_8u_C1R, sub8uC1>;
using Adv8uC3 = AdvMember<uint8_t, 3, ozkElem8u, ozkiDilateBorder_8u_C3R, ozkiErodeBorder_8u_C3R, sub8uC3>;
using Adv8uC4 = AdvMember<uint8_t, 4, ozkElem8u, ozkiDilateBorder_8u_C4R, ozkiErodeBorder_8u_C4R, sub8uC4>;
using Adv16s = AdvMember<int16_t, 1, ozkElem16s, ozkiDilateBorder_16s_C1R, ozkiErodeBorder_16s_C1R, sub16s>;
using Adv16u = AdvMember<uint16_t, 1, ozkElem16u, ozkiDilateBorder_16u_C1R, ozkiErodeBorder_16u_C1R, sub16u>;
using Adv32fC1 = AdvMember<float, 1, ozkElem32f, ozkiDilateBorder_32f_C1R, ozkiErodeBorder_32f_C1R, subPlane_32f_C1>;
using Adv32fC3 = AdvMember<float, 3, ozkElem32f, ozkiDilateBorder_32f_C3R, ozkiErodeBorder_32f_C3R, subPlane_32f_C3>;
using Adv32fC4 = AdvMember<float, 4, ozkElem32f, ozkiDilateBorder_32f_C4R, ozkiErodeBorder_32f_C4R, subPlane_32f_C4>;

// The checks every operation of the type makes, in order.
template <class M, class T = typename M::Elem>
OzkResult checkCall(const T* pSrc, int32_t srcStep, const T* pDst, int32_t dstStep, OzkRoiSize roi,
                    int32_t borderType, const MorphAdvState* st, const uint8_t* pBuffer) {
    if (OzkResult r = checkImages(roi.width, roi.height,
                                  {{pSrc, srcStep, M::kPixelBytes}, {pDst, dstStep, M::kPixelBytes}},
                                  int32_t(sizeof(T)), {st, pBuffer});
        r != ozkResultNoError)
        return r;
    return adv::checkStateAndBorder(st, roi.width, borderType, M::kDataType, M::kChannels);
}

// Opening (Open) or closing: the first pass into the temporary image over the chosen region, the
// second from it into the destination.
template <class M, bool Open, class T = typename M::Elem>
OzkResult openClose(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
                    T borderValue, const MorphAdvState* pState, uint8_t* pBuffer) {
    if (OzkResult r = checkCall<M>(pSrc, srcStep, pDst, dstStep, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    const adv::Region g = adv::firstPassRegion(st, roi, borderType);
    const int64_t t = adv::up32(int64_t(g.width) * M::kPixelBytes);
    if (adv::exceedsTemp(st, t, g.height)) return ozkResultBadSize;

    T* temp = reinterpret_cast<T*>(adv::openCloseTemp(st, pBuffer));
    uint8_t* work1 = pBuffer;
    uint8_t* work2 = pBuffer + std::ptrdiff_t(st->flatBufferSize);
    const T* from = byteOffset(pSrc, -(std::ptrdiff_t(g.top) * srcStep + std::ptrdiff_t(g.left) * M::kPixelBytes));
    const OzkRoiSize region{g.width, g.height};
    const auto first = Open ? M::erode : M::dilate;
    const auto second = Open ? M::dilate : M::erode;
    if (OzkResult r = first(from, srcStep, temp, int32_t(t), region, adv::flatCode(borderType), borderValue,
                            st->firstSpec, work1);
        r != ozkResultNoError)
        return r;
    const T* mid = byteOffset(static_cast<const T*>(temp),
                              std::ptrdiff_t(g.top) * t + std::ptrdiff_t(g.left) * M::kPixelBytes);
    return second(mid, int32_t(t), pDst, dstStep, roi, g.secondCode, borderValue, st->secondSpec, work2);
}

// Top-hat (source - opening) or black-hat (closing - source).
template <class M, bool Top, class T = typename M::Elem>
OzkResult hat(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
              T borderValue, const MorphAdvState* st, uint8_t* pBuffer) {
    if (OzkResult r = openClose<M, Top>(pSrc, srcStep, pDst, dstStep, roi, borderType, borderValue, st, pBuffer);
        r != ozkResultNoError)
        return r;
    if (Top) return M::difference(pDst, dstStep, pSrc, srcStep, pDst, dstStep, roi);
    return M::difference(pSrc, srcStep, pDst, dstStep, pDst, dstStep, roi);
}

// Gradient: dilation into the destination, erosion into the state's temporary image, then the
// difference.
template <class M, class T = typename M::Elem>
OzkResult gradient(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, int32_t borderType,
                   T borderValue, MorphAdvState* pState, uint8_t* pBuffer) {
    if (OzkResult r = checkCall<M>(pSrc, srcStep, pDst, dstStep, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    const int64_t t = adv::up32(int64_t(roi.width) * M::kPixelBytes);
    if (adv::exceedsTemp(st, t, roi.height)) return ozkResultBadSize;
    const int32_t code = adv::flatCode(borderType);
    if (OzkResult r = M::dilate(pSrc, srcStep, pDst, dstStep, roi, code, borderValue, st->firstSpec, pBuffer);
        r != ozkResultNoError)
        return r;
    T* temp = reinterpret_cast<T*>(st->tempImage);
    if (OzkResult r = M::erode(pSrc, srcStep, temp, int32_t(t), roi, code, borderValue, st->firstSpec, pBuffer);
        r != ozkResultNoError)
        return r;
    return M::difference(temp, int32_t(t), pDst, dstStep, pDst, dstStep, roi);
}

}  // namespace
}  // namespace ozk

namespace {
using ozk::Adv16s;
using ozk::Adv16u;
using ozk::Adv32fC1;
using ozk::Adv32fC3;
using ozk::Adv32fC4;
using ozk::Adv8uC1;
using ozk::Adv8uC3;
using ozk::Adv8uC4;
}  // namespace

// ---- Opening -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16s, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                        pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                 uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16u, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                        pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphOpenBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}

// ---- Closing -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv8uC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                          pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16s, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv16u, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                         pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose<Adv32fC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState,
                                           pBuffer);
}

// ---- Top-hat -----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                   int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv16s, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                   uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv16u, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC1, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC3, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                   OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC4, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}

// ---- Black-hat ---------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv8uC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     int16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::hat<Adv16s, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     uint16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::hat<Adv16u, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC1, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC3, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat<Adv32fC4, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}

// ---- Gradient ----------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv8uC1>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv8uC3>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv8uC4>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     int16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::gradient<Adv16s>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                     uint16_t borderValue, OzkMorphAdvState* pState,
                                                     uint8_t* pBuffer) {
    return ozk::gradient<Adv16u>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC1>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC3>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue,
                                                     OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient<Adv32fC4>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, borderValue, pState, pBuffer);
}
