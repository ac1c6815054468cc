// Super-resolution building blocks: the PSF state, the residual of every observation against the
// PSF-weighted window of the estimate, and the back-projection of weighted residuals into a
// gradient image. Window rows lie step bytes apart; a negative step (a multiple of 4) walks up.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/vector.h"
#include "motion/super_resolution.h"

namespace ozk {
namespace {

constexpr uint32_t tagOf(int k) { return k == 2 ? kSrhnTag2x2 : kSrhnTag3x3; }

// Copies count packed PSFs (K x K floats each) into a table owned by the new state, so the
// caller's array is not needed after the call. *ppState is written only once both blocks exist and
// are filled; on any error the caller's pointer keeps its old value.
template <int K>
OzkResult srhnInitAlloc(SRHNState** ppState, const float* pPsf, int32_t count) {
    if (ppState == nullptr || pPsf == nullptr) return ozkResultNullPointer;
    if (count < 1) return ozkResultBadSize;
    // The product is formed in 64 bits before the range test because a large count would overflow
    // 32. A 3x3 PSF takes 12 x 4 = 48 bytes, so 44739242 of them (2147483616 bytes) still fit and
    // one more is refused.
    const int64_t tableBytes = sizeMul(count, int64_t(srhnTableFloats(K)) * int64_t(sizeof(float)));
    if (!fitsInt32(tableBytes)) return ozkResultBadSize;
    auto* state = reinterpret_cast<SRHNState*>(vecMalloc_8u(int32_t(sizeof(SRHNState))));
    if (state == nullptr) return ozkResultNoMemory;
    auto* table = reinterpret_cast<float*>(vecMalloc_8u(int32_t(tableBytes)));
    // The state has not been handed out yet, so it must be released here or it would leak.
    if (table == nullptr) {
        vecFree(state);
        return ozkResultNoMemory;
    }
    for (int64_t i = 0; i < count; ++i) {
        if constexpr (K == 2) {
            for (int j = 0; j < 4; ++j) table[i * 4 + j] = pPsf[i * 4 + j];
        } else {
            // Each 3x3 row widens from three floats to four. For PSF 1, row 2, column 1 the source
            // element is 9 + 6 + 1 = 16 and the table element 12 + 8 + 1 = 21.
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) table[i * 12 + r * 4 + c] = pPsf[i * 9 + r * 3 + c];
                // The pad gives the fourth float a defined value; the working loops step over it
                // and read three columns per row.
                table[i * 12 + r * 4 + 3] = 0.0f;
            }
        }
    }
    state->tag = tagOf(K);
    state->count = count;
    state->psfTable = table;
    *ppState = state;
    return ozkResultNoError;
}

// Serves both PSF sizes, since releasing the blocks does not depend on the table layout. The table
// goes first because its address is held in the state, and the caller must not use its pointer
// again after the call.
OzkResult srhnFree(SRHNState* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    if (pState->psfTable != nullptr) vecFree(pState->psfTable);
    // Zero equals neither of the two tags, so the state no longer counts as a live one of either
    // size.
    pState->tag = 0;
    vecFree(pState);
    return ozkResultNoError;
}

// The checks shared by both working families after their pointer tests: length, step (as an
// unsigned number at least one window row, a multiple of 4), the state's size and the PSF indices.
template <int K>
OzkResult srhnCheckWork(int32_t step, const uint16_t* pPsfIndex, int32_t length, const SRHNState* pState) {
    if (length < 1) return ozkResultBadSize;
    // As an unsigned number a negative step is huge and passes the lower bound: -400 becomes
    // 4294966896, a multiple of 4, and is accepted, while -402 leaves a remainder of 2 and is
    // refused. For K = 3 the smallest positive step is 12 bytes, one window row.
    if (uint32_t(step) < uint32_t(4 * K) || (uint32_t(step) & 3u) != 0) return ozkResultBadStep;
    // The tag must match K because K sets the table stride: reading a 2x2 state with the 3x3
    // stride would take twelve floats where each PSF has four.
    if (pState->tag != tagOf(K)) return ozkResultBadStateKind;
    // All indices are tested before any output is written, so a bad one leaves the residuals or
    // the gradient untouched. The indices are unsigned, hence only the upper bound matters.
    for (int32_t i = 0; i < length; ++i)
        if (int32_t(pPsfIndex[i]) >= pState->count) return ozkResultBadArgument;
    return ozkResultNoError;
}

// Row r of the window whose top-left element is at `offset` elements from the image pointer.
template <class F>
OZK_INLINE F* windowRow(F* image, int32_t offset, int32_t step, int r) {
    // The offset counts floats but the step counts bytes. With offset 10, step 400 and r = 2 the
    // row starts 800 bytes past element 10, at element 210. Widening r before the multiplication
    // keeps the product out of 32-bit range limits and preserves the sign of a negative step.
    return byteOffset(image + offset, std::ptrdiff_t(r) * step);
}

// For each observation, weights the K x K window at its offset with the PSF chosen by its index
// and subtracts the observed sample. Offsets are taken as given, so the caller must keep each
// whole window inside the image.
template <int K, class L>
OzkResult srhnCalcResidual(const float* pHighRes, int32_t step, const L* pLowRes, const int32_t* pOffsets,
                           const uint16_t* pPsfIndex, float* pResidual, int32_t length, const SRHNState* pState) {
    if (pHighRes == nullptr || pLowRes == nullptr || pOffsets == nullptr || pPsfIndex == nullptr ||
        pResidual == nullptr || pState == nullptr)
        return ozkResultNullPointer;
    if (OzkResult r = srhnCheckWork<K>(step, pPsfIndex, length, pState); r != ozkResultNoError) return r;
    for (int32_t i = 0; i < length; ++i) {
        // PSF number times floats per PSF: index 5 starts at float 20 of a 2x2 table and at float
        // 60 of a 3x3 table.
        const float* w = pState->psfTable + std::ptrdiff_t(pPsfIndex[i]) * srhnTableFloats(K);
        float prediction;
        if constexpr (K == 2) {
            const float* x0 = windowRow(pHighRes, pOffsets[i], step, 0);
            const float* x1 = windowRow(pHighRes, pOffsets[i], step, 1);
            // Each row is summed on its own and then the two rows are added. Float addition is not
            // associative, so another grouping can change the last bits of the result.
            prediction = (w[0] * x0[0] + w[1] * x0[1]) + (w[2] * x1[0] + w[3] * x1[1]);
        } else {
            const float* x0 = windowRow(pHighRes, pOffsets[i], step, 0);
            // The 3x3 sum starts from the first two products and then adds one product at a time
            // in row order. Row 0 stands outside the loop for that reason; keep this order if
            // results must stay bit-identical.
            prediction = w[0] * x0[0] + w[1] * x0[1];
            prediction = prediction + w[2] * x0[2];
            for (int r = 1; r < 3; ++r) {
                const float* x = windowRow(pHighRes, pOffsets[i], step, r);
                for (int c = 0; c < 3; ++c) prediction = prediction + w[r * 4 + c] * x[c];
            }
        }
        // Positive where the estimate is too bright: a prediction of 100.5 against a sample of 98
        // gives 2.5. Both 8-bit and 16-bit samples convert to float exactly.
        pResidual[i] = prediction - float(pLowRes[i]);
    }
    return ozkResultNoError;
}

// The transpose of the residual step: given the same offsets and PSF indices, each residual is
// spread over the window it was predicted from, with the same PSF weights. Results are added to
// what pGradient already holds, so the caller must initialise the image before the first call, and
// further calls accumulate.
template <int K>
OzkResult srhnUpdateGradient(float* pGradient, int32_t step, const int32_t* pOffsets, const uint16_t* pPsfIndex,
                             const float* pResidual, const uint8_t* pWeightIndex, int32_t length,
                             const float* pWeights, const SRHNState* pState) {
    if (pGradient == nullptr || pOffsets == nullptr || pPsfIndex == nullptr || pResidual == nullptr ||
        pWeightIndex == nullptr || pWeights == nullptr || pState == nullptr)
        return ozkResultNullPointer;
    if (OzkResult r = srhnCheckWork<K>(step, pPsfIndex, length, pState); r != ozkResultNoError) return r;
    constexpr int kRow = K == 2 ? 2 : 4;  // table floats per PSF row
    for (int32_t i = 0; i < length; ++i) {
        const float* w = pState->psfTable + std::ptrdiff_t(pPsfIndex[i]) * srhnTableFloats(K);
        // The weight is looked up through an 8-bit index that is not compared with a table length,
        // so pWeights must cover the largest index in use, at most 255.
        const float c = pWeights[pWeightIndex[i]] * pResidual[i];
        for (int r = 0; r < K; ++r) {
            float* g = windowRow(pGradient, pOffsets[i], step, r);
            // Windows of different observations may overlap, so each update has to read the value
            // the previous one stored; running observations in parallel would lose additions. With
            // c = 2 and a PSF weight of 0.25 the pixel grows by 0.5.
            for (int col = 0; col < K; ++col) g[col] = c * w[r * kRow + col] + g[col];
        }
    }
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

// The exported functions only fix K, and with it the table layout and the tag. A state made here
// is accepted by the PSF2x2 working calls and refused by the PSF3x3 ones.
OZK_EXPORT OzkResult ozkiSRHNInitAlloc_PSF2x2(OzkSRHNState** ppState, const float* pPsf, int32_t count) {
    return ozk::srhnInitAlloc<2>(ppState, pPsf, count);
}
OZK_EXPORT OzkResult ozkiSRHNInitAlloc_PSF3x3(OzkSRHNState** ppState, const float* pPsf, int32_t count) {
    return ozk::srhnInitAlloc<3>(ppState, pPsf, count);
}
OZK_EXPORT OzkResult ozkiSRHNFree_PSF2x2(OzkSRHNState* pState) { return ozk::srhnFree(pState); }
OZK_EXPORT OzkResult ozkiSRHNFree_PSF3x3(OzkSRHNState* pState) { return ozk::srhnFree(pState); }

// The sample type is deduced from pLowRes, so the 8u and 16u entries share one body and differ
// only in the conversion to float.
OZK_EXPORT OzkResult ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                           const uint8_t* pLowRes, const int32_t* pOffsets,
                                                           const uint16_t* pPsfIndex, float* pResidual,
                                                           int32_t length, const OzkSRHNState* pState) {
    return ozk::srhnCalcResidual<2>(pHighRes, highResStep, pLowRes, pOffsets, pPsfIndex, pResidual, length, pState);
}
OZK_EXPORT OzkResult ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                            const uint16_t* pLowRes, const int32_t* pOffsets,
                                                            const uint16_t* pPsfIndex, float* pResidual,
                                                            int32_t length, const OzkSRHNState* pState) {
    return ozk::srhnCalcResidual<2>(pHighRes, highResStep, pLowRes, pOffsets, pPsfIndex, pResidual, length, pState);
}
OZK_EXPORT OzkResult ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                           const uint8_t* pLowRes, const int32_t* pOffsets,
                                                           const uint16_t* pPsfIndex, float* pResidual,
                                                           int32_t length, const OzkSRHNState* pState) {
    return ozk::srhnCalcResidual<3>(pHighRes, highResStep, pLowRes, pOffsets, pPsfIndex, pResidual, length, pState);
}
OZK_EXPORT OzkResult ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                            const uint16_t* pLowRes, const int32_t* pOffsets,
                                                            const uint16_t* pPsfIndex, float* pResidual,
                                                            int32_t length, const OzkSRHNState* pState) {
    return ozk::srhnCalcResidual<3>(pHighRes, highResStep, pLowRes, pOffsets, pPsfIndex, pResidual, length, pState);
}
// Takes pResidual as the matching residual call wrote it; offsets and PSF indices must be in the
// same order as in that call.
OZK_EXPORT OzkResult ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(float* pGradient, int32_t gradientStep,
                                                           const int32_t* pOffsets, const uint16_t* pPsfIndex,
                                                           const float* pResidual, const uint8_t* pWeightIndex,
                                                           int32_t length, const float* pWeights,
                                                           const OzkSRHNState* pState) {
    return ozk::srhnUpdateGradient<2>(pGradient, gradientStep, pOffsets, pPsfIndex, pResidual, pWeightIndex, length,
                                      pWeights, pState);
}
OZK_EXPORT OzkResult ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(float* pGradient, int32_t gradientStep,
                                                           const int32_t* pOffsets, const uint16_t* pPsfIndex,
                                                           const float* pResidual, const uint8_t* pWeightIndex,
                                                           int32_t length, const float* pWeights,
                                                           const OzkSRHNState* pState) {
    return ozk::srhnUpdateGradient<3>(pGradient, gradientStep, pOffsets, pPsfIndex, pResidual, pWeightIndex, length,
                                      pWeights, pState);
}
