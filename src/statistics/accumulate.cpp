// Accumulation into 32f images: Add, AddSquare, AddProduct and AddWeighted over 8u, 8s, 16u and
// 32f sources, in place on the accumulator and optionally masked.
//
// One row body serves every member. The per-element formula is written once over a value type
// that is either a float or eight float lanes, so the vector middle of a row and its scalar ends
// perform the same single-precision operations in the same order. A masked member does not skip
// pixels: it multiplies the term by a factor that is 1.0 (AddWeighted: alpha) under a non-zero
// mask byte and +0.0 under a zero one, and rewrites every accumulator element.
#include "statistics/accumulate.h"

#include <immintrin.h>

#include <initializer_list>
#include <type_traits>

#include "frame/checks.h"
#include "frame/unaligned.h"
#include "frame/simd.h"

namespace ozk {

namespace {

enum class AccOp { Add, Square, Product, Weighted };

// New accumulator value from the source value(s) s and s2, the accumulator a and k: the mask
// factor of a masked member, alpha for an unmasked AddWeighted, unused otherwise. V is float or
// __m256, whose operators are the lane-wise ones.
template <AccOp op, bool masked, class V>
OZK_INLINE V accumulateValue(V s, V s2, V a, V k) {
    if constexpr (op == AccOp::Add) {
        if constexpr (masked) return a + s * k;
        else return a + s;
    } else if constexpr (op == AccOp::Square || op == AccOp::Product) {
        const V p = op == AccOp::Square ? s * s : s * s2;
        if constexpr (masked) return a + p * k;
        else return a + p;
    } else {
        const V e = s - a;
        const V f = masked ? e * k : k * e;
        return a + f;
    }
}

template <class S>
OZK_INLINE float sourceValue(const S* p) {
    return float(loadElement(p));
}

// One row. s2 is read by AddProduct only, m by the masked members; a is the accumulator row read
// (for the weighted sum into a destination, the second source row) and d the row written.
template <class S, AccOp op, bool masked>
OZK_INLINE void accumulateRow(const S* s1, const S* s2, const uint8_t* m, const float* a, float* d,
                              int32_t width, float alpha) {
    const float on = op == AccOp::Weighted ? alpha : 1.0f;
    auto one = [&](int32_t x) {
        const float s = sourceValue(s1 + x);
        const float t = op == AccOp::Product ? sourceValue(s2 + x) : 0.0f;
        const float k = masked ? (m[x] != 0 ? on : 0.0f) : alpha;
        storeElement(d + x, accumulateValue<op, masked>(s, t, loadElement(a + x), k));
    };
    const __m256 onLanes = _mm256_set1_ps(on);
    auto eight = [&](int32_t x) {
        const __m256 s = simd::load8AsFloat(s1 + x);
        const __m256 t = op == AccOp::Product ? simd::load8AsFloat(s2 + x) : _mm256_setzero_ps();
        const __m256 k = masked ? simd::maskWeights8(m + x, onLanes) : onLanes;
        simd::storeu8f(d + x, accumulateValue<op, masked>(s, t, simd::loadu8f(a + x), k));
    };

    int32_t x = 0;
    if (width >= 16) {
        // Bring the accumulator row to a 32-byte boundary when its elements are aligned.
        const uintptr_t addr = addressOf(a);
        if ((addr & 3) == 0) {
            const int32_t head = int32_t(((32 - (addr & 31)) & 31) >> 2);
            if (width - head >= 16)
                for (; x < head; ++x) one(x);
        }
        if constexpr (masked && std::is_same_v<S, uint8_t> && (op == AccOp::Add || op == AccOp::Square)) {
            // 8u sums and squares under a mask: the mask clears the source bytes before they widen.
            // A kept pixel adds s (s * s) as the factor 1 does; a cleared one adds 0 or 0 * 0, the
            // +0 that a finite non-negative term times the factor +0 gives.
            const __m256 ones = _mm256_set1_ps(1.0f);
            for (; x + 16 <= width; x += 16) {
                const __m128i kept = _mm_andnot_si128(_mm_cmpeq_epi8(simd::loadu(m + x), _mm_setzero_si128()),
                                                      simd::loadu(s1 + x));
                const __m256 lo = simd::toFloat8(_mm_cvtepu8_epi32(kept), _mm_cvtepu8_epi32(_mm_srli_si128(kept, 4)));
                const __m256 hi =
                    simd::toFloat8(_mm_cvtepu8_epi32(_mm_srli_si128(kept, 8)), _mm_cvtepu8_epi32(_mm_srli_si128(kept, 12)));
                simd::storeu8f(d + x, accumulateValue<op, false>(lo, lo, simd::loadu8f(a + x), ones));
                simd::storeu8f(d + x + 8, accumulateValue<op, false>(hi, hi, simd::loadu8f(a + x + 8), ones));
            }
        }
        for (; x + 16 <= width; x += 16) {
            eight(x);
            eight(x + 8);
        }
        for (; x + 8 <= width; x += 8) eight(x);
    }
    for (; x < width; ++x) one(x);
}

template <class S, AccOp op, bool masked>
void accumulateImage(const S* s1, int32_t s1Step, const S* s2, int32_t s2Step, const uint8_t* m,
                     int32_t mStep, const float* a, int32_t aStep, float* d, int32_t dStep, int32_t width,
                     int32_t height, float alpha) {
    for (int32_t y = 0; y < height; ++y) {
        accumulateRow<S, op, masked>(s1, s2, m, a, d, width, alpha);
        s1 = byteOffset(s1, s1Step);
        if constexpr (op == AccOp::Product) s2 = byteOffset(s2, s2Step);
        if constexpr (masked) m = byteOffset(m, mStep);
        a = byteOffset(a, aStep);
        d = byteOffset(d, dStep);
    }
}

// The step tests of the accumulation members, by source type: every source step against its row,
// then (16u) the source steps' multiple of 2, then the mask step, the accumulator's row and the
// multiple of 4 of the accumulator step (32f: of every step).
template <class S>
OzkResult checkAccumulateSteps(int32_t width, std::initializer_list<int32_t> srcSteps, bool masked,
                               int32_t maskStep, int32_t accStep) {
    constexpr int32_t e = int32_t(sizeof(S));
    for (int32_t s : srcSteps)
        if (stepTooSmall(s, width, e)) return ozkResultBadStep;
    if constexpr (e == 2)
        if (checkStepMultiples(2, srcSteps) != ozkResultNoError) return ozkResultStepNotMultiple;
    if (masked && stepTooSmall(maskStep, width, 1)) return ozkResultBadStep;
    if (stepTooSmall(accStep, width, 4)) return ozkResultBadStep;
    uint32_t all = uint32_t(accStep);
    if constexpr (e == 4)
        for (int32_t s : srcSteps) all |= uint32_t(s);
    return (all & 3u) != 0 ? ozkResultStepNotMultiple : ozkResultNoError;
}

// Every check of an in-place member, in order.
template <class S, AccOp op, bool masked>
OzkResult checkAccumulate(const S* s1, int32_t s1Step, const S* s2, int32_t s2Step, const uint8_t* m,
                          int32_t mStep, const float* acc, int32_t accStep, OzkRoiSize roi) {
    constexpr bool two = op == AccOp::Product;
    if (s1 == nullptr || (two && s2 == nullptr) || (masked && m == nullptr) || acc == nullptr)
        return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if constexpr (two) return checkAccumulateSteps<S>(roi.width, {s1Step, s2Step}, masked, mStep, accStep);
    else return checkAccumulateSteps<S>(roi.width, {s1Step}, masked, mStep, accStep);
}

template <class S, AccOp op, bool masked>
OzkResult accumulate(const S* s1, int32_t s1Step, const S* s2, int32_t s2Step, const uint8_t* m,
                     int32_t mStep, float* acc, int32_t accStep, OzkRoiSize roi, float alpha = 0.0f) {
    const OzkResult r = checkAccumulate<S, op, masked>(s1, s1Step, s2, s2Step, m, mStep, acc, accStep, roi);
    if (r != ozkResultNoError) return r;
    accumulateImage<S, op, masked>(s1, s1Step, s2, s2Step, m, mStep, acc, accStep, acc, accStep, roi.width,
                                   roi.height, alpha);
    return ozkResultNoError;
}

// The one-source shapes: Add, AddSquare, AddWeighted in place.
template <class S, AccOp op>
OzkResult accumulate1(const S* s, int32_t sStep, float* acc, int32_t accStep, OzkRoiSize roi, float alpha = 0.0f) {
    return accumulate<S, op, false>(s, sStep, nullptr, 0, nullptr, 0, acc, accStep, roi, alpha);
}
template <class S, AccOp op>
OzkResult accumulate1M(const S* s, int32_t sStep, const uint8_t* m, int32_t mStep, float* acc, int32_t accStep,
                       OzkRoiSize roi, float alpha = 0.0f) {
    return accumulate<S, op, true>(s, sStep, nullptr, 0, m, mStep, acc, accStep, roi, alpha);
}
template <class S>
OzkResult addProduct(const S* s1, int32_t s1Step, const S* s2, int32_t s2Step, float* acc, int32_t accStep,
                     OzkRoiSize roi) {
    return accumulate<S, AccOp::Product, false>(s1, s1Step, s2, s2Step, nullptr, 0, acc, accStep, roi);
}
template <class S>
OzkResult addProductM(const S* s1, int32_t s1Step, const S* s2, int32_t s2Step, const uint8_t* m, int32_t mStep,
                      float* acc, int32_t accStep, OzkRoiSize roi) {
    return accumulate<S, AccOp::Product, true>(s1, s1Step, s2, s2Step, m, mStep, acc, accStep, roi);
}

}  // namespace

void addSquareKernel_8u32f_C1I(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst, int32_t srcDstStep,
                               int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    accumulateImage<uint8_t, AccOp::Square, false>(pSrc, srcStep, nullptr, 0, nullptr, 0, pSrcDst, srcDstStep,
                                                   pSrcDst, srcDstStep, width, height, 0.0f);
}

}  // namespace ozk

using ozk::AccOp;

// The in-place exports, by shape: one source, one source and a mask, two sources (AddProduct),
// two sources and a mask; the weighted shapes take alpha last.
#define OZK_ACC_1(name, S, op)                                                                              \
    OZK_EXPORT OzkResult name(const S* pSrc, int32_t srcStep, float* pSrcDst, int32_t srcDstStep,            \
                              OzkRoiSize roiSize) {                                                         \
        return ozk::accumulate1<S, op>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);                        \
    }
#define OZK_ACC_1M(name, S, op)                                                                             \
    OZK_EXPORT OzkResult name(const S* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,        \
                              float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize) {                     \
        return ozk::accumulate1M<S, op>(pSrc, srcStep, pMask, maskStep, pSrcDst, srcDstStep, roiSize);      \
    }
#define OZK_ACC_W(name, S)                                                                                  \
    OZK_EXPORT OzkResult name(const S* pSrc, int32_t srcStep, float* pSrcDst, int32_t srcDstStep,            \
                              OzkRoiSize roiSize, float alpha) {                                            \
        return ozk::accumulate1<S, AccOp::Weighted>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, alpha);    \
    }
#define OZK_ACC_WM(name, S)                                                                                 \
    OZK_EXPORT OzkResult name(const S* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,        \
                              float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, float alpha) {        \
        return ozk::accumulate1M<S, AccOp::Weighted>(pSrc, srcStep, pMask, maskStep, pSrcDst, srcDstStep,   \
                                                     roiSize, alpha);                                       \
    }
#define OZK_ACC_P(name, S)                                                                                  \
    OZK_EXPORT OzkResult name(const S* pSrc1, int32_t src1Step, const S* pSrc2, int32_t src2Step,            \
                              float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize) {                     \
        return ozk::addProduct(pSrc1, src1Step, pSrc2, src2Step, pSrcDst, srcDstStep, roiSize);             \
    }
#define OZK_ACC_PM(name, S)                                                                                 \
    OZK_EXPORT OzkResult name(const S* pSrc1, int32_t src1Step, const S* pSrc2, int32_t src2Step,            \
                              const uint8_t* pMask, int32_t maskStep, float* pSrcDst, int32_t srcDstStep,   \
                              OzkRoiSize roiSize) {                                                         \
        return ozk::addProductM(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, pSrcDst, srcDstStep,     \
                                roiSize);                                                                   \
    }

OZK_ACC_1(ozkiAdd_8u32f_C1IR, uint8_t, AccOp::Add)
OZK_ACC_1M(ozkiAdd_8u32f_C1IMR, uint8_t, AccOp::Add)
OZK_ACC_1(ozkiAdd_8s32f_C1IR, int8_t, AccOp::Add)
OZK_ACC_1M(ozkiAdd_8s32f_C1IMR, int8_t, AccOp::Add)
OZK_ACC_1(ozkiAdd_16u32f_C1IR, uint16_t, AccOp::Add)
OZK_ACC_1M(ozkiAdd_16u32f_C1IMR, uint16_t, AccOp::Add)
OZK_ACC_1M(ozkiAdd_32f_C1IMR, float, AccOp::Add)

OZK_ACC_1M(ozkiAddSquare_8u32f_C1IMR, uint8_t, AccOp::Square)
OZK_ACC_1(ozkiAddSquare_8s32f_C1IR, int8_t, AccOp::Square)
OZK_ACC_1M(ozkiAddSquare_8s32f_C1IMR, int8_t, AccOp::Square)
OZK_ACC_1(ozkiAddSquare_16u32f_C1IR, uint16_t, AccOp::Square)
OZK_ACC_1M(ozkiAddSquare_16u32f_C1IMR, uint16_t, AccOp::Square)
OZK_ACC_1(ozkiAddSquare_32f_C1IR, float, AccOp::Square)
OZK_ACC_1M(ozkiAddSquare_32f_C1IMR, float, AccOp::Square)

OZK_ACC_P(ozkiAddProduct_8u32f_C1IR, uint8_t)
OZK_ACC_PM(ozkiAddProduct_8u32f_C1IMR, uint8_t)
OZK_ACC_P(ozkiAddProduct_8s32f_C1IR, int8_t)
OZK_ACC_PM(ozkiAddProduct_8s32f_C1IMR, int8_t)
OZK_ACC_P(ozkiAddProduct_16u32f_C1IR, uint16_t)
OZK_ACC_PM(ozkiAddProduct_16u32f_C1IMR, uint16_t)
OZK_ACC_P(ozkiAddProduct_32f_C1IR, float)
OZK_ACC_PM(ozkiAddProduct_32f_C1IMR, float)

OZK_ACC_W(ozkiAddWeighted_8u32f_C1IR, uint8_t)
OZK_ACC_WM(ozkiAddWeighted_8u32f_C1IMR, uint8_t)
OZK_ACC_W(ozkiAddWeighted_8s32f_C1IR, int8_t)
OZK_ACC_WM(ozkiAddWeighted_8s32f_C1IMR, int8_t)
OZK_ACC_W(ozkiAddWeighted_16u32f_C1IR, uint16_t)
OZK_ACC_WM(ozkiAddWeighted_16u32f_C1IMR, uint16_t)
OZK_ACC_W(ozkiAddWeighted_32f_C1IR, float)
OZK_ACC_WM(ozkiAddWeighted_32f_C1IMR, float)

#undef OZK_ACC_1
#undef OZK_ACC_1M
#undef OZK_ACC_W
#undef OZK_ACC_WM
#undef OZK_ACC_P
#undef OZK_ACC_PM

// The 8u square hands its loop to its kernel after the checks.
OZK_EXPORT OzkResult ozkiAddSquare_8u32f_C1IR(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                              int32_t srcDstStep, OzkRoiSize roiSize) {
    const OzkResult r = ozk::checkAccumulate<uint8_t, AccOp::Square, false>(pSrc, srcStep, nullptr, 0, nullptr, 0,
                                                                           pSrcDst, srcDstStep, roiSize);
    if (r != ozkResultNoError) return r;
    ozk::addSquareKernel_8u32f_C1I(pSrc, srcStep, pSrcDst, srcDstStep, roiSize.width, roiSize.height);
    return ozkResultNoError;
}

// The weighted sum into a destination: the second source takes the accumulator's place.
OZK_EXPORT OzkResult ozkiAddWeighted_32f_C1R(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                             int32_t src2Step, float* pDst, int32_t dstStep, OzkRoiSize roiSize,
                                             float alpha) {
    if (ozk::anyNull(pSrc1, pSrc2, pDst)) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    const OzkResult r = ozk::checkAccumulateSteps<float>(roiSize.width, {src1Step, src2Step}, false, 0, dstStep);
    if (r != ozkResultNoError) return r;
    ozk::accumulateImage<float, AccOp::Weighted, false>(pSrc1, src1Step, nullptr, 0, nullptr, 0, pSrc2, src2Step,
                                                        pDst, dstStep, roiSize.width, roiSize.height, alpha);
    return ozkResultNoError;
}
