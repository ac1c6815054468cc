// Dilation and erosion exports of 8u and 32f images, both interface generations: each export names
// its callees in one member table and runs the shared front end (flat_front.h).
#include "frame/border_copy.h"
#include "frame/plane.h"
#include "minmax/kernels.h"
#include "morphology/border_mixed.h"
#include "morphology/flat_front.h"
#include "morphology/mask_kernels.h"
#include "morphology/row_runs.h"

namespace ozk {
namespace {

// Copies of the empty mask. 8u C4 moves whole 4-byte pixels as bytes (the ROI need not be 4-byte
// aligned); 32f pixels move as 32-bit words.
OzkResult copyPixels_8u_C4(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    // A row of w pixels is passed as 4 * w one-byte pixels, so w = 5 copies 20 bytes; the steps
    // are passed on unscaled. The product is formed in int32_t, so w has to stay below 2^29.
    return copyPlane_8u_C1(s, ss, d, ds, 4 * w, h);
}
OzkResult copyPixels_32f_C1(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h) {
    // Moving the pixels as integers involves no float arithmetic, so NaN payloads and the sign of
    // a zero come through unchanged. The casts change only the pointer types; width and steps pass
    // through as given.
    return copyPlane_32s_C1(reinterpret_cast<const int32_t*>(s), ss, reinterpret_cast<int32_t*>(d), ds, w, h);
}
OzkResult copyPixels_32f_C3(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h) {
    // The three-channel routine is called by name, so w goes in as pixels and is not multiplied as
    // in copyPixels_8u_C4.
    return copyPlane_32s_C3(reinterpret_cast<const int32_t*>(s), ss, reinterpret_cast<int32_t*>(d), ds, w, h);
}
OzkResult copyPixels_32f_C4(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h) {
    // Here too w stays in pixels: four channels come from the routine chosen, and scaling w by 4
    // as well would ask for four times the row.
    return copyPlane_32s_C4(reinterpret_cast<const int32_t*>(s), ss, reinterpret_cast<int32_t*>(d), ds, w, h);
}

// Entries are matched to the fields by position, so their order is fixed by FlatMember. The last
// two, 1 and true, repeat the channel count and the dilation flag that the exports also give as
// template arguments; the two places have to agree. Two exports use this table,
// ozkiDilateBorder_8u_C1R and ozkiDilateBorderReplicate_8u_C1R, so a change here reaches both
// generations.
constexpr FlatMember<uint8_t> kDilate_8u_C1{dilateMaskKernel_8u_C1, ozkiFilterMaxBorderReplicate_8u_C1R,
                                           dilateRowRuns_8u_C1, copyPlane_8u_C1, copyExtendBorder_8u_C1,
                                           copyExtendBorderMixed_8u_C1, 1, true};
// Erosion is the minimum over the mask where dilation is the maximum: under a mask covering 3, 9
// and 5 it gives 3, and dilation 9. The mask kernel, the filter and the row runs therefore all
// switch sides together, while the copy and the two block builders only move pixels and are the
// same as in the dilation table.
constexpr FlatMember<uint8_t> kErode_8u_C1{erodeMaskKernel_8u_C1, ozkiFilterMinBorderReplicate_8u_C1R,
                                           erodeRowRuns_8u_C1, copyPlane_8u_C1, copyExtendBorder_8u_C1,
                                           copyExtendBorderMixed_8u_C1, 1, false};
// This has the same type as the one-channel table, so the compiler does not notice when an entry
// or a whole table of another channel count is used; the _C3 suffixes and the 3 must be kept in
// step by hand.
constexpr FlatMember<uint8_t> kDilate_8u_C3{dilateMaskKernel_8u_C3, ozkiFilterMaxBorderReplicate_8u_C3R,
                                           dilateRowRuns_8u_C3, copyPlane_8u_C3, copyExtendBorder_8u_C3,
                                           copyExtendBorderMixed_8u_C3, 3, true};
// Only the three min/max entries and the final flag differ from kDilate_8u_C3. A Max filter left
// among erode kernels would still compile, because both tables share one type.
constexpr FlatMember<uint8_t> kErode_8u_C3{erodeMaskKernel_8u_C3, ozkiFilterMinBorderReplicate_8u_C3R,
                                           erodeRowRuns_8u_C3, copyPlane_8u_C3, copyExtendBorder_8u_C3,
                                           copyExtendBorderMixed_8u_C3, 3, false};
// The copy slot holds the local copyPixels_8u_C4, which turns the pixel width into bytes, where
// the C1 and C3 tables name a copyPlane routine directly. The wrapper gives the slot a function
// that takes its width in pixels like the others.
constexpr FlatMember<uint8_t> kDilate_8u_C4{dilateMaskKernel_8u_C4, ozkiFilterMaxBorderReplicate_8u_C4R,
                                           dilateRowRuns_8u_C4, copyPixels_8u_C4, copyExtendBorder_8u_C4,
                                           copyExtendBorderMixed_8u_C4, 4, true};
// Shares the byte-wise pixel copy with the dilation table, since an unchanged copy does not depend
// on whether the maximum or the minimum is wanted.
constexpr FlatMember<uint8_t> kErode_8u_C4{erodeMaskKernel_8u_C4, ozkiFilterMinBorderReplicate_8u_C4R,
                                           erodeRowRuns_8u_C4, copyPixels_8u_C4, copyExtendBorder_8u_C4,
                                           copyExtendBorderMixed_8u_C4, 4, false};
// The float tables take the Finite variants for the filter and the row runs, where the 8u tables
// name exported ozki filters and plain row runs. The mask kernel comes from the same family as in
// the 8u tables. An entry copied over from an 8u table has to be changed with this in mind.
constexpr FlatMember<float> kDilate_32f_C1{dilateMaskKernel_32f_C1, filterMaxFiniteBorderReplicate_32f_C1R,
                                           dilateRowRunsFinite_32f_C1, copyPixels_32f_C1, copyExtendBorder_32f_C1,
                                           copyExtendBorderMixed_32f_C1, 1, true};
// The copy slot is again a local wrapper, needed because the plane copies used for 32f work on
// int32_t pointers while the slots of FlatMember<float> are shared with float routines.
constexpr FlatMember<float> kErode_32f_C1{erodeMaskKernel_32f_C1, filterMinFiniteBorderReplicate_32f_C1R,
                                           erodeRowRunsFinite_32f_C1, copyPixels_32f_C1, copyExtendBorder_32f_C1,
                                           copyExtendBorderMixed_32f_C1, 1, false};
// The 3 counts channels, not bytes. The mixed block builder named in the same table works with 12
// bytes a pixel, but it sets that size itself through its own template argument.
constexpr FlatMember<float> kDilate_32f_C3{dilateMaskKernel_32f_C3, filterMaxFiniteBorderReplicate_32f_C3R,
                                           dilateRowRunsFinite_32f_C3, copyPixels_32f_C3, copyExtendBorder_32f_C3,
                                           copyExtendBorderMixed_32f_C3, 3, true};
// The minimum counterpart of kDilate_32f_C3; the false at the end goes with the false template
// argument in both exports that use it.
constexpr FlatMember<float> kErode_32f_C3{erodeMaskKernel_32f_C3, filterMinFiniteBorderReplicate_32f_C3R,
                                           erodeRowRunsFinite_32f_C3, copyPixels_32f_C3, copyExtendBorder_32f_C3,
                                           copyExtendBorderMixed_32f_C3, 3, false};
// Unlike 8u C4, the 32f C4 copy passes its width on unscaled, because there is a four-channel word
// copy to call.
constexpr FlatMember<float> kDilate_32f_C4{dilateMaskKernel_32f_C4, filterMaxFiniteBorderReplicate_32f_C4R,
                                           dilateRowRunsFinite_32f_C4, copyPixels_32f_C4, copyExtendBorder_32f_C4,
                                           copyExtendBorderMixed_32f_C4, 4, true};
// Each of these twelve tables is constexpr, so it is set up at compile time and can be used by an
// export regardless of the order in which other static objects are initialised.
constexpr FlatMember<float> kErode_32f_C4{erodeMaskKernel_32f_C4, filterMinFiniteBorderReplicate_32f_C4R,
                                           erodeRowRunsFinite_32f_C4, copyPixels_32f_C4, copyExtendBorder_32f_C4,
                                           copyExtendBorderMixed_32f_C4, 4, false};

}  // namespace
}  // namespace ozk

using ozk::flatBorderCall;
using ozk::flatReplicateCall;

// The unnamed uint8_t parameter is never read, so whatever the caller passes there cannot change
// the result; it still has to stay in the signature, or the arguments after it would shift for
// existing callers. The other Border exports ignore theirs in the same way.
OZK_EXPORT OzkResult ozkiDilateBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The template arguments are the element type, true for dilation and the channel count. They
    // have to match the table, and ozkElem8u has to match the element type. Every export of this
    // first group passes false as the last argument.
    return flatBorderCall<uint8_t, true, 1>(ozk::kDilate_8u_C1, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // Two places select erosion, the false template argument and the kErode table. Changing just
    // one of them would pair erode kernels with a front end set for dilation, or the reverse.
    return flatBorderCall<uint8_t, false, 1>(ozk::kErode_8u_C1, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiDilateBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The channel count appears three times, in the template argument, the table name and the
    // table's own entry; all are 3 here.
    return flatBorderCall<uint8_t, true, 3>(ozk::kDilate_8u_C3, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The border code goes through untouched, so deciding between replicated sides and sides in
    // memory is left to the front end and the block builders in the table.
    return flatBorderCall<uint8_t, false, 3>(ozk::kErode_8u_C3, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiDilateBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // roiSize is handed on in pixels; the factor of 4 for the byte copy is applied only inside
    // copyPixels_8u_C4, and scaling the size here would count it twice.
    return flatBorderCall<uint8_t, true, 4>(ozk::kDilate_8u_C4, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // No argument is checked before the call, and the front end's result is returned as it is, so
    // callers see its codes directly.
    return flatBorderCall<uint8_t, false, 4>(ozk::kErode_8u_C4, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiDilateBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The float exports switch three things together: the element type, the 32f table and
    // ozkElem32f. The table's type follows the element type, so an 8u table would not fit
    // FlatMember<float>, but a wrong element code would not be caught that way.
    return flatBorderCall<float, true, 1>(ozk::kDilate_32f_C1, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The unnamed float parameter takes the place of the uint8_t one in the 8u exports and is
    // ignored just the same.
    return flatBorderCall<float, false, 1>(ozk::kErode_32f_C1, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiDilateBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // pBuffer stays a uint8_t pointer for float images too, so its type says nothing about the
    // element type of the pixels.
    return flatBorderCall<float, true, 3>(ozk::kDilate_32f_C3, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The steps are passed on without conversion although the pointers are float pointers: the
    // copy and mixed block routines treat them as byte distances, so a packed row of 10 pixels has
    // a step of 120.
    return flatBorderCall<float, false, 3>(ozk::kErode_32f_C3, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiDilateBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // Four channels of 4 bytes give 16 bytes a pixel, but the front end is told 4 and the float
    // type, never 16.
    return flatBorderCall<float, true, 4>(ozk::kDilate_32f_C4, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiErodeBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, float,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // Last export of the group that takes a const pSpec and a separate pBuffer; the ones below
    // take a single pState instead.
    return flatBorderCall<float, false, 4>(ozk::kErode_32f_C4, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                             pSpec, pBuffer, false);
}
// The second generation has no border value and no buffer parameter, and its state pointer is not
// const. It runs flatReplicateCall rather than flatBorderCall but reads the same member table, so
// kernels are chosen in one place for both.
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // Despite the Replicate in the name, borderType is still a parameter and is passed on, so the
    // front end sees the code the caller gave.
    return flatReplicateCall<uint8_t, true, 1>(ozk::kDilate_8u_C1, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The pairing rule is the same as in the first group: false goes with a kErode table, true
    // with a kDilate table.
    return flatReplicateCall<uint8_t, false, 1>(ozk::kErode_8u_C1, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // A new channel count would need its own table and four exports, dilation and erosion for each
    // generation.
    return flatReplicateCall<uint8_t, true, 3>(ozk::kDilate_8u_C3, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The const on pSrc is kept down to the front end, while pState is passed as writable.
    return flatReplicateCall<uint8_t, false, 3>(ozk::kErode_8u_C3, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // An empty-mask copy for this format goes through copyPixels_8u_C4 here as well, since the
    // table is the one ozkiDilateBorder_8u_C4R uses.
    return flatReplicateCall<uint8_t, true, 4>(ozk::kDilate_8u_C4, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The last of the 8u exports; from here on the element type, the element code and the table
    // all change to 32f.
    return flatReplicateCall<uint8_t, false, 4>(ozk::kErode_8u_C4, ozkElem8u, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The Finite filter and row-run entries reach this generation too, because they sit in the
    // shared table and not in either front end.
    return flatReplicateCall<float, true, 1>(ozk::kDilate_32f_C1, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // With a mask covering 0.5, -2 and 1 erosion gives -2 and dilation 1; the table and the
    // template flag must ask for the same one.
    return flatReplicateCall<float, false, 1>(ozk::kErode_32f_C1, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // As in the first group, the 3 is channels; a packed pixel takes 12 bytes.
    return flatReplicateCall<float, true, 3>(ozk::kDilate_32f_C3, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // Apart from the missing buffer and border value, this call names the same table, element code
    // and template arguments as ozkiErodeBorder_32f_C3R, and the two should be changed together.
    return flatReplicateCall<float, false, 3>(ozk::kErode_32f_C3, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiDilateBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The pixel pointers keep their float type up to the front end; casts to words or bytes happen
    // only inside the copy wrappers and block builders.
    return flatReplicateCall<float, true, 4>(ozk::kDilate_32f_C4, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
OZK_EXPORT OzkResult ozkiErodeBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                    OzkMorphologyState* pState) {
    // The template arguments, table and element code again agree on four float channels and
    // erosion, which has to hold after any edit because the shared table type does not enforce it.
    return flatReplicateCall<float, false, 4>(ozk::kErode_32f_C4, ozkElem32f, pSrc, srcStep, pDst, dstStep, roiSize,
                                                borderType, pState);
}
