// The recommended chamfer weights by kernel size and metric.
#include <cstring>

#include "frame/checks.h"

namespace ozk {

namespace {

// chamferMaskTable: per kernel size (3, 5) and metric (chessboard, city block, Euclid).
struct ChamferMaskSet {
    int32_t integer[3];
    // Bit patterns of the float weights, copied as they stand and not converted.
    uint32_t floatBits[3];
};
constexpr ChamferMaskSet kChamferMaskTable[2][3] = {
    {{{1, 1, 0}, {0x3F800000u, 0x3F800000u, 0}},
     {{1, 2, 0}, {0x3F800000u, 0x40000000u, 0}},
     {{2, 3, 0}, {0x3F747AE1u, 0x3FAF4539u, 0}}},
    {{{1, 1, 2}, {0x3F800000u, 0x3F800000u, 0x40000000u}},
     {{1, 2, 3}, {0x3F800000u, 0x40000000u, 0x40400000u}},
     {{5, 7, 11}, {0x3F800000u, 0x3FB33333u, 0x400C9A02u}}},
};

template <class T>
OzkResult distanceTransformMask(int32_t kerSize, int32_t norm, T* pMetrics) {
    // The checks run in this order, so a null pointer is reported even when the size is bad too.
    if (pMetrics == nullptr) return ozkResultNullPointer;
    if (kerSize != 3 && kerSize != 5) return ozkResultBadSize;
    if (norm < 0 || norm > 2) return ozkResultBadArgument;
    const ChamferMaskSet& set = kChamferMaskTable[kerSize == 5][norm];
    // A 3x3 call writes two entries and leaves pMetrics[2] untouched; a 5x5 call needs room for
    // three.
    const int32_t n = kerSize == 5 ? 3 : 2;
    for (int32_t i = 0; i < n; ++i) {
        // T(0.5) truncates to 0 for int32_t, so only float takes the copy of the bits.
        if constexpr (sizeof(T) == 4 && T(0.5) != T(0)) std::memcpy(&pMetrics[i], &set.floatBits[i], 4);
        else pMetrics[i] = set.integer[i];
    }
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiGetDistanceTransformMask_32s(int32_t kerSize, int32_t norm, int32_t* pMetrics) {
    return distanceTransformMask(kerSize, norm, pMetrics);
}
OZK_EXPORT OzkResult ozkiGetDistanceTransformMask_32f(int32_t kerSize, int32_t norm, float* pMetrics) {
    return distanceTransformMask(kerSize, norm, pMetrics);
}
OZK_EXPORT OzkResult ozkiGetDistanceTransformMask(int32_t maskType, float* pMetrics) {
    // The ones digit is the metric and the rest the kernel size: 52 gives size 5, metric 2. A
    // negative remainder is rejected below, while 42 fails the size check of the called function.
    const int32_t norm = maskType % 10;
    if (norm < 0 || norm > 2) return ozkResultBadArgument;
    return ozkiGetDistanceTransformMask_32f(maskType / 10, norm, pMetrics);
}
