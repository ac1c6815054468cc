// Dilation and erosion exports of 16s and 16u images (border-aware generation): the member tables
// name the callees; the shared front end (flat_front.h) checks and dispatches. The row-run path
// works in the caller's buffer.
#include "frame/border_copy.h"
#include "frame/plane.h"
#include "minmax/kernels.h"
#include "morphology/border_mixed.h"
#include "morphology/flat_front.h"
#include "morphology/mask_kernels.h"
#include "morphology/row_runs.h"

namespace ozk {
namespace {

// One block builder serves both 16-bit types: pixels move as 16-bit values.
OzkResult mixedBlock_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pBlock, int32_t srcWidth,
                            int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                            OzkBorderMode borderType, int32_t topRows, int32_t leftColumns) {
    // The cast only relabels bits: 40000 travels as -25536 and reads back as 40000. That holds
    // because the builder copies pixels and never orders them; a signed minimum or maximum used
    // this way would rank 40000 below 1.
    return copyExtendBorderMixed_16s_C1(reinterpret_cast<const int16_t*>(pSrc), srcStep,
                                        reinterpret_cast<int16_t*>(pBlock), srcWidth, srcHeight, blockStep,
                                        blockWidth, blockHeight, borderType, topRows, leftColumns);
}

// Entries bind by position, so their order must follow FlatMember's fields. Dispatch picks among
// them by mask shape: copy for an empty mask, row runs for a row-run mask under pure replication.
constexpr FlatMember<int16_t> kDilate_16s_C1{dilateMaskKernel_16s_C1, filterMaxBorderReplicate_16s_C1R,
                                             dilateRowRuns_16s_C1, copyPlane_16s_C1, copyExtendBorder_16s_C1,
                                             copyExtendBorderMixed_16s_C1, 1, true};
// Erosion swaps in the minimum counterparts: under a flat three-pixel mask, 3, 7, 5 gives 3 where
// dilation gives 7. The copy and border builders are direction-neutral and shared.
constexpr FlatMember<int16_t> kErode_16s_C1{erodeMaskKernel_16s_C1, filterMinBorderReplicate_16s_C1R,
                                            erodeRowRuns_16s_C1, copyPlane_16s_C1, copyExtendBorder_16s_C1,
                                            copyExtendBorderMixed_16s_C1, 1, false};
// Unsigned pixels need their own kernels and filters, since 0x8000 is the larger of 0x8000 and 1
// here but the smaller as 16s.
constexpr FlatMember<uint16_t> kDilate_16u_C1{dilateMaskKernel_16u_C1, filterMaxBorderReplicate_16u_C1R,
                                              dilateRowRuns_16u_C1, copyPlane_16u_C1, copyExtendBorder_16u_C1,
                                              mixedBlock_16u_C1, 1, true};
constexpr FlatMember<uint16_t> kErode_16u_C1{erodeMaskKernel_16u_C1, filterMinBorderReplicate_16u_C1R,
                                             erodeRowRuns_16u_C1, copyPlane_16u_C1, copyExtendBorder_16u_C1,
                                             mixedBlock_16u_C1, 1, false};

}  // namespace
}  // namespace ozk

using ozk::flatBorderCall;

// The unnamed pixel argument is ignored: only replicated and in-memory borders are accepted, and
// neither needs a fill value.
OZK_EXPORT OzkResult ozkiDilateBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, int16_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The last argument makes pBuffer the row-run work area too, and skips the attempt to run
    // general masks as row runs. Calls running at once therefore need separate buffers.
    return flatBorderCall<int16_t, true, 1>(ozk::kDilate_16s_C1, ozkElem16s, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                         pSpec, pBuffer, true);
}
OZK_EXPORT OzkResult ozkiErodeBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, int16_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The false template argument selects the erosion vectors and must agree with the table passed
    // beside it.
    return flatBorderCall<int16_t, false, 1>(ozk::kErode_16s_C1, ozkElem16s, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                         pSpec, pBuffer, true);
}
OZK_EXPORT OzkResult ozkiDilateBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The element code makes the state check tell 16u from 16s, although both have two-byte
    // pixels. A width of 5 needs steps of at least 10 bytes, and 11 fails as no multiple of 2.
    return flatBorderCall<uint16_t, true, 1>(ozk::kDilate_16u_C1, ozkElem16u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                         pSpec, pBuffer, true);
}
OZK_EXPORT OzkResult ozkiErodeBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t,
                                           const OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // Border code 0x11 reads the rows above from memory and replicates the other sides. This
    // forces the general path even for a rectangular mask, so a state without vectors gets
    // ozkResultBadBorder.
    return flatBorderCall<uint16_t, false, 1>(ozk::kErode_16u_C1, ozkElem16u, pSrc, srcStep, pDst, dstStep, roiSize, borderType,
                                         pSpec, pBuffer, true);
}
