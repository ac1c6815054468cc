// Exports, size queries and unchecked cores of the row filter pipeline.
#include "filter_row/row_pipeline.h"

#include <type_traits>

#include "filter_row/row_common.h"
#include "filter_row/row_kernels.h"
#include "frame/checks.h"
#include "frame/saturate.h"

namespace ozk {

namespace {

// Work-buffer size of a variant: bytes per tap and a constant (the last 32 bytes of which are
// alignment slack).
struct BufferRule {
    // Both are 64-bit so that bytes() cannot overflow for any 32-bit kernel length: even 208 bytes
    // a tap times 2147483647 taps is about 4.5e11. The range test against 32 bits comes
    // afterwards, on the exact sum.
    int64_t perTap, fixed;
    // For k16sC1 and k = 5 this gives 48 * 5 + 112 = 352 bytes. The ROI plays no part, so one
    // buffer serves any image size for a given variant and kernel length.
    int64_t bytes(int64_t k) const { return perTap * k + fixed; }
};

// Each rule is used three times: by the exported size query, by the 64-bit helper for internal
// callers and by checkFilter. Changing a number here changes all three together. The two 32f rules
// also have to hold the replicated taps, which take 32 bytes a tap at the front of the buffer.
constexpr BufferRule k16sC1{48, 112}, k16sC3{40, 96}, k16uC1{64, 96}, k16uC3{128, 96}, k32fC1{48, 96},
    k32fC3{144, 96}, k8u16sC1{36, 144}, k8u16sC3{60, 144}, kLow16sC1{24, 96}, kLow16sC3{208, 96};

// Shared body of all exported size queries. *pSize is written only on success, so a caller that
// gets an error code keeps its old value. The ROI is validated but does not influence the result.
OZK_INLINE OzkResult querySize(OzkRoiSize roi, int32_t k, int32_t* pSize, BufferRule rule) {
    // The null test comes first, so a null result pointer is reported even when the ROI or the
    // kernel length is bad as well.
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || k < 1) return ozkResultBadSize;
    const int64_t bytes = rule.bytes(k);
    // With k16sC1 the longest accepted kernel is 44739240 taps: 48 * 44739240 + 112 = 2147483632
    // still fits, while one tap more gives 2147483680 and is rejected. Narrowing the sum before
    // this test would let a wrapped size through.
    if (!fitsInt32(bytes)) return ozkResultBadSize;
    *pSize = int32_t(bytes);
    return ozkResultNoError;
}

// The checks every filter makes, in order, up to and including the border code. `value` is the
// three-channel border-value pointer (C1 filters pass any non-null pointer). A kernel length whose
// buffer size does not fit 32 bits is rejected like one below 1: no buffer of that size exists.
template <class D>
OZK_INLINE OzkResult checkFilter(const void* src, int32_t srcStep, D* const* dst, OzkRoiSize roi, const void* taps,
                                 int32_t k, int32_t anchor, int32_t border, const void* value, const void* buffer,
                                 int32_t pixelBytes, int32_t elemBytes, BufferRule rule) {
    // The row-pointer array itself has to be known non-null before the loop below reads dst[y].
    // The border value is left out here because it is reported later, after the ROI and the row
    // pointers.
    if (anyNull(src, dst, taps, buffer)) return ozkResultNullPointer;
    // Has to precede the loop over the rows, which trusts roi.height as the number of entries in
    // dst. It also decides the code returned when both the ROI and a row pointer are bad.
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // Reads the entries dst[0] to dst[height - 1], so the array must hold at least one pointer per
    // ROI row. A single null row fails the whole call before anything is filtered.
    for (int32_t y = 0; y < roi.height; ++y)
        if (dst[y] == nullptr) return ozkResultNullPointer;
    // Required for every border code, including those other than ozkEdgeConstant: a three-channel
    // caller has to pass a non-null pointer even with ozkEdgeReplicate.
    if (value == nullptr) return ozkResultNullPointer;
    // The size is computed in 64 bits, so a huge k cannot wrap around and pass. The exports depend
    // on this test later: once perTap * k is known to fit 32 bits, their own 32-bit offsets of 32
    // * k and 96 * k fit too.
    if (k < 1 || !fitsInt32(rule.bytes(k))) return ozkResultBadSize;
    // Valid anchors are 0 to k - 1, so for k = 5 the value 4 passes and 5 fails. The test needs
    // the already validated k; with k below 1 no anchor could pass and the wrong error would be
    // returned.
    if (anchor < 0 || anchor >= k) return ozkResultBadAnchor;
    // pixelBytes counts all channels of a pixel and elemBytes a single channel: a 16s C3 filter
    // passes 6 and 2, a 32f C3 filter 12 and 4. The row length depends on the first, the step
    // granularity on the second.
    if (stepTooSmall(srcStep, roi.width, pixelBytes)) return ozkResultBadStep;
    // The cores turn the byte step into elements with a right shift by 1 or 2, which would
    // silently drop the low bits of an uneven step and shift every later row. One-byte elements
    // skip the test because any step is a multiple of 1.
    if (elemBytes > 1 && checkStepMultiples(elemBytes, {srcStep}) != ozkResultNoError)
        return ozkResultStepNotMultiple;
    // Only these three codes get through the exports. The wider set that the cores accept,
    // including the side flags, can be reached only by calling a core directly.
    if (border != ozkEdgeConstant && border != ozkEdgeReplicate && border != ozkEdgeFromMemory)
        return ozkResultBadArgument;
    return ozkResultNoError;
}

// Only its address is used, to get past the null test on the border value; the number is never
// read. The real one-channel value goes to the core by value.
const int kAnyValue = 0;  // stands for the border value of one-channel filters in checkFilter

// The 32f filters replicate each tap eight times at the 32-byte boundary of the buffer and pass
// the rest of the buffer on.
OZK_INLINE float* replicateTaps(uint8_t* buffer, const float* taps, int32_t k) {
    // Aligning can skip up to 31 bytes, which the slack in the buffer rule pays for. Eight floats
    // are exactly 32 bytes, so every tap group also starts on a 32-byte boundary.
    float* v = alignUpAs<float>(buffer, 32);
    // Tap j fills the floats 8 * j to 8 * j + 7. For k = 3 that is 24 floats or 96 bytes: taps[0]
    // in floats 0 to 7, taps[1] in 8 to 15 and taps[2] in 16 to 23.
    for (int32_t j = 0; j < k; ++j)
        for (int l = 0; l < 8; ++l) v[8 * j + l] = taps[j];
    // Callers must measure the rest of the buffer from this aligned pointer, not from the one they
    // passed in; otherwise the work area could overlap the last tap group.
    return v;
}

}  // namespace

// Any channel count other than 1 selects the three-channel rule. The result is not range-checked,
// so a caller that needs a 32-bit size has to test it. For k = 3 the sizes are 36 * 3 + 144 = 252
// and 60 * 3 + 144 = 324 bytes.
int64_t rowPipelineBufferBytes_8u16s(int channels, int64_t k) {
    return (channels == 1 ? k8u16sC1 : k8u16sC3).bytes(k);
}
// Covers the replicated taps as well as the work area of the core. For k = 3 and one channel that
// is 48 * 3 + 96 = 240 bytes, of which the taps take 96.
int64_t rowPipelineBufferBytes_32f(int channels, int64_t k) { return (channels == 1 ? k32fC1 : k32fC3).bytes(k); }

int64_t rowPipelineBufferBytes_16s(int channels, int64_t k) { return (channels == 1 ? k16sC1 : k16sC3).bytes(k); }

// The two rules differ widely per tap: for k = 5 one channel needs 24 * 5 + 96 = 216 bytes and
// three channels 208 * 5 + 96 = 1136.
int64_t rowPipelineBufferBytes_Low_16s(int channels, int64_t k) {
    return (channels == 1 ? kLow16sC1 : kLow16sC3).bytes(k);
}
int64_t rowPipelineBufferBytes_16u(int channels, int64_t k) { return (channels == 1 ? k16uC1 : k16uC3).bytes(k); }

// ---- Cores ---------------------------------------------------------------------------------------
// Each picks the kernel for k = 3, k = 5 or any other k; the any-length kernels take k after the
// taps.
OzkResult filterRowBorder_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                   int32_t value, int32_t divisor, uint8_t* buffer) {
    // This core tests the divisor itself, so its export passes the divisor on untested. The other
    // integer cores have no such test and rely on their callers.
    if (divisor == 0) return ozkResultBadArgument;
    // Keeps only the low 8 bits, so the kernels get a value in the pixel range 0 to 255 whatever
    // an internal caller passes: 256 becomes 0 and -1 becomes 255.
    value &= 0xFF;
    // The kernels for 3 and 5 taps take no k, since their length is fixed. Calling one with
    // another length would make it read the wrong number of taps, so the comparison must stay
    // exact.
    if (k == 3)
        return rowFilter3Kernel_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value,
                                         divisor);
    if (k == 5)
        return rowFilter5Kernel_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value,
                                         divisor);
    return rowFilterKernel_8u16s_C1(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value,
                                    divisor);
}
// Expects a divisor other than 0, which the export checks beforehand. The border value stays a
// pointer here and is handed on without masking, since its type already limits each channel to 8
// bits.
OzkResult filterRowBorder_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                   const uint8_t* value, int32_t divisor, uint8_t* buffer) {
    // The source step is passed on in bytes, unlike in the 16-bit and 32-bit cores: with one-byte
    // elements a byte step and an element step are the same number.
    if (k == 3)
        return rowFilter3Kernel_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value,
                                         divisor);
    if (k == 5)
        return rowFilter5Kernel_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value,
                                         divisor);
    return rowFilterKernel_8u16s_C3(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value,
                                    divisor);
}
OzkResult filterRowBorder_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, int32_t width, int32_t height,
                                 const int16_t* taps, int32_t k, int32_t anchor, int32_t border, int32_t value,
                                 int32_t divisor, uint8_t* buffer) {
    // The kernels take the step in elements, not bytes: a step of 640 bytes becomes 320. The byte
    // step must be even, which the exports check and internal callers have to ensure.
    const int32_t step = srcStep >> 1;
    // Reduces the value to its low 16 bits and reads them as signed, so 65535 becomes -1 and 40000
    // becomes -25536. Values already in the int16_t range are unchanged, which holds for every
    // value coming from the export.
    value = int16_t(uint16_t(value));
    if (k == 3)
        return rowFilter3Kernel_16s_C1(src, step, dst, buffer, width, height, taps, anchor, border, value, divisor);
    if (k == 5)
        return rowFilter5Kernel_16s_C1(src, step, dst, buffer, width, height, taps, anchor, border, value, divisor);
    return rowFilterKernel_16s_C1(src, step, dst, buffer, width, height, taps, k, anchor, border, value, divisor);
}
// Three-channel form of the core above, with the same step conversion. The divisor is not tested
// here, and the border value is passed on as a pointer.
OzkResult filterRowBorder_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, int32_t width, int32_t height,
                                 const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const int16_t* value, int32_t divisor, uint8_t* buffer) {
    const int32_t step = srcStep >> 1;
    if (k == 3)
        return rowFilter3Kernel_16s_C3(src, step, dst, buffer, width, height, taps, anchor, border, value, divisor);
    if (k == 5)
        return rowFilter5Kernel_16s_C3(src, step, dst, buffer, width, height, taps, anchor, border, value, divisor);
    return rowFilterKernel_16s_C3(src, step, dst, buffer, width, height, taps, k, anchor, border, value, divisor);
}
OzkResult filterRowBorder_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                 int32_t height, const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 int32_t value, int32_t divisor, uint8_t* buffer) {
    // Converts bytes to 16-bit elements, as in the 16s cores. The 16u kernels take the divisor and
    // the buffer as their last two arguments, whereas the 16s kernels take the buffer right after
    // dst; keep this in mind when copying a call.
    const int32_t step = srcStep >> 1;
    // Masks without sign extension, in contrast to the 16s core: -1 becomes 65535 and stays
    // positive in the 32-bit value.
    value &= 0xFFFF;
    if (k == 3)
        return rowFilter3Kernel_16u_C1(src, step, dst, width, height, taps, anchor, border, value, divisor, buffer);
    if (k == 5)
        return rowFilter5Kernel_16u_C1(src, step, dst, width, height, taps, anchor, border, value, divisor, buffer);
    return rowFilterKernel_16u_C1(src, step, dst, width, height, taps, k, anchor, border, value, divisor, buffer);
}
// Relies on the caller for a divisor of at least 1; nothing here tests it. The three-channel
// border value goes through as a pointer and needs no masking.
OzkResult filterRowBorder_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width,
                                 int32_t height, const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const uint16_t* value, int32_t divisor, uint8_t* buffer) {
    const int32_t step = srcStep >> 1;
    if (k == 3)
        return rowFilter3Kernel_16u_C3(src, step, dst, width, height, taps, anchor, border, value, divisor, buffer);
    if (k == 5)
        return rowFilter5Kernel_16u_C3(src, step, dst, width, height, taps, anchor, border, value, divisor, buffer);
    return rowFilterKernel_16u_C3(src, step, dst, width, height, taps, k, anchor, border, value, divisor, buffer);
}
OzkResult filterRowBorder_32f_C1(const float* src, int32_t srcStep, float** dst, int32_t width, int32_t height,
                                 const float* tapVectors, int32_t k, int32_t anchor, int32_t border, float value,
                                 uint8_t* buffer) {
    // Called from the export, the buffer is already on a 32-byte boundary and this changes
    // nothing. For other callers up to 31 bytes are skipped, so their buffer has to include that
    // slack.
    float* work = alignUpAs<float>(buffer, 32);
    // Four bytes to a float: a step of 1280 bytes becomes 320 elements. A step that is not a
    // multiple of 4 would lose its remainder here.
    const int32_t step = srcStep >> 2;
    // tapVectors has to hold the replicated layout, not the plain taps: for k = 3 the core is
    // handed 24 floats. The float filters have no divisor, so any scaling has to be in the taps
    // already.
    if (k == 3)
        return rowFilter3Kernel_32f_C1(src, step, dst, work, width, height, tapVectors, anchor, border, value);
    if (k == 5)
        return rowFilter5Kernel_32f_C1(src, step, dst, work, width, height, tapVectors, anchor, border, value);
    return rowFilterKernel_32f_C1(src, step, dst, work, width, height, tapVectors, k, anchor, border, value);
}
OzkResult filterRowBorder_32f_C3(const float* src, int32_t srcStep, float** dst, int32_t width, int32_t height,
                                 const float* tapVectors, int32_t k, int32_t anchor, int32_t border,
                                 const float* value, uint8_t* buffer) {
    // Work area and tap vectors must not overlap. The export ensures this by starting the buffer
    // past the space it set aside for the taps.
    float* work = alignUpAs<float>(buffer, 32);
    const int32_t step = srcStep >> 2;
    if (k == 3)
        return rowFilter3Kernel_32f_C3(src, step, dst, work, width, height, tapVectors, anchor, border, value);
    if (k == 5)
        return rowFilter5Kernel_32f_C3(src, step, dst, work, width, height, tapVectors, anchor, border, value);
    return rowFilterKernel_32f_C3(src, step, dst, work, width, height, tapVectors, k, anchor, border, value);
}
}  // namespace ozk
using namespace ozk;
// ---- Size queries --------------------------------------------------------------------------------
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    // Uses the same rule that the matching filter checks its kernel length against, so a length
    // accepted here is not refused there for its size. For k = 3 the answer is 48 * 3 + 112 = 256
    // bytes.
    return querySize(roiSize, kernelSize, pBufferSize, k16sC1);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, k16sC3);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, k16uC1);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16u_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    // Double the per-tap cost of the one-channel 16u rule with the same constant: k = 5 gives 128
    // * 5 + 96 = 736 bytes against 64 * 5 + 96 = 416.
    return querySize(roiSize, kernelSize, pBufferSize, k16uC3);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    // The size includes the room for the replicated taps, so the caller of the 32f filter needs no
    // separate memory for them.
    return querySize(roiSize, kernelSize, pBufferSize, k32fC1);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_32f_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                      int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, k32fC3);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                        int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, k8u16sC1);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                        int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, k8u16sC3);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                          int32_t* pBufferSize) {
    // The Low_16s filters have rules of their own: for k = 3 this gives 24 * 3 + 96 = 168 bytes,
    // less than the 256 of the 16s one-channel filter, so buffers must not be exchanged between
    // the two families.
    return querySize(roiSize, kernelSize, pBufferSize, kLow16sC1);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                                          int32_t* pBufferSize) {
    return querySize(roiSize, kernelSize, pBufferSize, kLow16sC3);
}

// ---- Filters -------------------------------------------------------------------------------------
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_32f_C1R(const float* pSrc, int32_t srcStep, float** ppDst,
                                                         OzkRoiSize roiSize, const float* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, float borderValue,
                                                         uint8_t* pBuffer) {
    // The checks have to finish before the taps are replicated, because that step already writes
    // to the buffer and reads kernelSize taps.
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  &kAnyValue, pBuffer, 4, 4, k32fC1);
        r != ozkResultNoError)
        return r;
    float* taps = replicateTaps(pBuffer, pKernel, kernelSize);
    // The work area starts right after the tap vectors. For k = 5 the buffer is 48 * 5 + 96 = 336
    // bytes; aligning takes at most 31 and the taps 160, which leaves the core at least 145. As 32
    // * kernelSize is a multiple of 32, the start is aligned again.
    return filterRowBorder_32f_C1(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, taps, kernelSize, xAnchor,
                                  borderType, borderValue, reinterpret_cast<uint8_t*>(taps) + 32 * kernelSize);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_32f_C3R(const float* pSrc, int32_t srcStep, float** ppDst,
                                                         OzkRoiSize roiSize, const float* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, const float* borderValue,
                                                         uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  borderValue, pBuffer, 12, 4, k32fC3);
        r != ozkResultNoError)
        return r;
    // Writes 32 bytes a tap, the same layout as for one channel: a tap vector holds eight copies
    // of one tap and does not depend on the channel count.
    float* taps = replicateTaps(pBuffer, pKernel, kernelSize);
    // The work area starts 96 bytes a tap past the aligned start, so it lies clear of the tap
    // vectors and is itself aligned. For k = 5 the buffer is 144 * 5 + 96 = 816 bytes; after up to
    // 31 bytes of alignment and the offset of 480, at least 305 remain.
    return filterRowBorder_32f_C3(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, taps, kernelSize, xAnchor,
                                  borderType, borderValue, reinterpret_cast<uint8_t*>(taps) + 96 * kernelSize);
}

// The integer filters: the common checks, their divisor test, then the core (the Low_16s filters
// choose their kernel themselves). The one-channel 8u16s core tests its divisor itself.
namespace {

// Kernel choice of the Low_16s filters, with the step in elements.
template <class V>
OZK_INLINE OzkResult filterRowLow(const int16_t* src, int32_t srcStep, int16_t** dst, int32_t w, int32_t h,
                                  const int16_t* taps, int32_t k, int32_t anchor, int32_t border, V value,
                                  int32_t divisor, uint8_t* buffer) {
    // The byte step is even at this point, since both callers pass an element size of 2 to
    // checkFilter.
    const int32_t step = srcStep >> 1;
    // The type of the border value selects the channel count: a pointer means three channels, a
    // plain integer one. It has to be `if constexpr`, because the branch not taken would pass a
    // pointer where the other kernels take a number, or the reverse, and must not be instantiated.
    if constexpr (std::is_pointer_v<V>) {
        if (k == 3)
            return rowFilter3Kernel_Low_16s_C3(src, step, dst, buffer, w, h, taps, anchor, border, value, divisor);
        if (k == 5)
            return rowFilter5Kernel_Low_16s_C3(src, step, dst, buffer, w, h, taps, anchor, border, value, divisor);
        return rowFilterKernel_Low_16s_C3(src, step, dst, buffer, w, h, taps, k, anchor, border, value, divisor);
    } else {
        // Unlike filterRowBorder_16s_C1, this path does not narrow the value. It needs no
        // narrowing, because its only caller widens an int16_t.
        if (k == 3)
            return rowFilter3Kernel_Low_16s_C1(src, step, dst, buffer, w, h, taps, anchor, border, value, divisor);
        if (k == 5)
            return rowFilter5Kernel_Low_16s_C1(src, step, dst, buffer, w, h, taps, anchor, border, value, divisor);
        return rowFilterKernel_Low_16s_C1(src, step, dst, buffer, w, h, taps, k, anchor, border, value, divisor);
    }
}

}  // namespace

OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                           OzkRoiSize roiSize, const int16_t* pKernel,
                                                           int32_t kernelSize, int32_t xAnchor,
                                                           OzkBorderMode borderType, uint8_t borderValue,
                                                           int32_t divisor, uint8_t* pBuffer) {
    // Pixel and element size are both 1, so the step has to cover the row width but is not tested
    // for being a multiple.
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  &kAnyValue, pBuffer, 1, 1, k8u16sC1);
        r != ozkResultNoError)
        return r;
    if (false) return ozkResultBadArgument;
    // A divisor of 0 is turned down by the core with ozkResultBadArgument. This still happens
    // after the common checks, so the order of the error codes matches the other integer filters.
    return filterRowBorder_8u16s_C1(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize,
                                    xAnchor, borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_8u16s_C3R(const uint8_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                           OzkRoiSize roiSize, const int16_t* pKernel,
                                                           int32_t kernelSize, int32_t xAnchor,
                                                           OzkBorderMode borderType, const uint8_t* borderValue,
                                                           int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  borderValue, pBuffer, 3, 1, k8u16sC3);
        r != ozkResultNoError)
        return r;
    // Needed here because the three-channel core does not test the divisor. Coming after the
    // common checks, it lets a null pointer or a bad size take precedence. Negative divisors are
    // let through.
    if (divisor == 0) return ozkResultBadArgument;
    return filterRowBorder_8u16s_C3(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize,
                                    xAnchor, borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                         OzkRoiSize roiSize, const int16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, int16_t borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  &kAnyValue, pBuffer, 2, 2, k16sC1);
        r != ozkResultNoError)
        return r;
    // Only 0 is refused; a negative divisor is passed on to the signed kernels.
    if (divisor == 0) return ozkResultBadArgument;
    return filterRowBorder_16s_C1(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize, xAnchor,
                                  borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                         OzkRoiSize roiSize, const int16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, const int16_t* borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    // 6 bytes a pixel and 2 an element: a ROI 10 pixels wide has 60 bytes of source in a row, and
    // the step has to be even.
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  borderValue, pBuffer, 6, 2, k16sC3);
        r != ozkResultNoError)
        return r;
    if (divisor == 0) return ozkResultBadArgument;
    return filterRowBorder_16s_C3(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize, xAnchor,
                                  borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t** ppDst,
                                                         OzkRoiSize roiSize, const uint16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, uint16_t borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  &kAnyValue, pBuffer, 2, 2, k16uC1);
        r != ozkResultNoError)
        return r;
    // Stricter than the signed filters: negative divisors are refused along with 0, because the
    // 16u cores require a divisor of at least 1 and do not test it.
    if (divisor < 1) return ozkResultBadArgument;
    return filterRowBorder_16u_C1(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize, xAnchor,
                                  borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t** ppDst,
                                                         OzkRoiSize roiSize, const uint16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor,
                                                         OzkBorderMode borderType, const uint16_t* borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  borderValue, pBuffer, 6, 2, k16uC3);
        r != ozkResultNoError)
        return r;
    // Same lower bound as in the one-channel filter; a divisor of -1, which the 16s filters
    // accept, returns ozkResultBadArgument here.
    if (divisor < 1) return ozkResultBadArgument;
    return filterRowBorder_16u_C3(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize, xAnchor,
                                  borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_Low_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                             OzkRoiSize roiSize, const int16_t* pKernel,
                                                             int32_t kernelSize, int32_t xAnchor,
                                                             OzkBorderMode borderType, int16_t borderValue,
                                                             int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  &kAnyValue, pBuffer, 2, 2, kLow16sC1);
        r != ozkResultNoError)
        return r;
    // filterRowLow does not test the divisor, so 0 has to be stopped here.
    if (divisor == 0) return ozkResultBadArgument;
    // The explicit int32_t selects the one-channel branch of filterRowLow and widens borderValue
    // with its sign kept.
    return filterRowLow<int32_t>(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize, xAnchor,
                                 borderType, borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterRowBorderPipeline_Low_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                             OzkRoiSize roiSize, const int16_t* pKernel,
                                                             int32_t kernelSize, int32_t xAnchor,
                                                             OzkBorderMode borderType, const int16_t* borderValue,
                                                             int32_t divisor, uint8_t* pBuffer) {
    if (OzkResult r = checkFilter(pSrc, srcStep, ppDst, roiSize, pKernel, kernelSize, xAnchor, borderType,
                                  borderValue, pBuffer, 6, 2, kLow16sC3);
        r != ozkResultNoError)
        return r;
    if (divisor == 0) return ozkResultBadArgument;
    // The pointer type selects the three-channel branch. checkFilter has already made sure that
    // borderValue is not null, whatever the border code.
    return filterRowLow<const int16_t*>(pSrc, srcStep, ppDst, roiSize.width, roiSize.height, pKernel, kernelSize,
                                        xAnchor, borderType, borderValue, divisor, pBuffer);
}
