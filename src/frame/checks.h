// Argument checks shared by every exported function. A function tests, in this order: required
// pointers, ROI sizes, steps against the row size, step multiples (all steps OR-ed together), then
// its own codes, then in-place misuse. Each helper answers one of these questions; the caller
// returns the matching result code on the first failure.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/common.h"

namespace ozk {

// True when any of the pointers is null.
template <class... P>
OZK_INLINE bool anyNull(const P*... p) {
    return ((p == nullptr) || ...);
}

// True when the ROI has no pixels (width or height below 1).
OZK_INLINE bool badRoi(int32_t width, int32_t height) { return width < 1 || height < 1; }

// Bytes in one row of width pixels of pixelBytes each, in 64 bits (a caller's width times the
// pixel size may not fit 32 bits).
OZK_INLINE int64_t rowBytes(int32_t width, int32_t pixelBytes) {
    return int64_t(width) * int64_t(pixelBytes);
}

// True when step is smaller than one row. A row whose byte count does not fit 32 bits fails for
// every step.
OZK_INLINE bool stepTooSmall(int32_t step, int32_t width, int32_t pixelBytes) {
    return int64_t(step) < rowBytes(width, pixelBytes);
}

// True when any of the steps is not a multiple of elemSize (a power of two), tested on the
// bitwise or of all steps.
template <class... S>
OZK_INLINE bool stepsNotMultiple(int32_t elemSize, S... steps) {
    return ((uint32_t(steps) | ...) & uint32_t(elemSize - 1)) != 0;
}

// True when a channel of interest is outside 1..3 (coi - 1 taken as unsigned).
OZK_INLINE bool badCoi(int32_t coi) { return uint32_t(coi) - 1u > 2u; }

// The common image checks of one ROI with any number of images of the same pixel size:
// pointers, size, steps, step multiples. Returns the first failing code or ozkResultNoError.
struct StepArg {
    int32_t step;
    int32_t pixelBytes;
};

OZK_INLINE OzkResult checkSteps(int32_t width, std::initializer_list<StepArg> steps) {
    for (const StepArg& s : steps)
        if (stepTooSmall(s.step, width, s.pixelBytes)) return ozkResultBadStep;
    return ozkResultNoError;
}

OZK_INLINE OzkResult checkStepMultiples(int32_t elemSize, std::initializer_list<int32_t> steps) {
    uint32_t all = 0;
    for (int32_t s : steps) all |= uint32_t(s);
    return (all & uint32_t(elemSize - 1)) != 0 ? ozkResultStepNotMultiple : ozkResultNoError;
}

// A size in bytes computed in 64 bits that must fit the signed 32-bit result.
OZK_INLINE bool fitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// One image argument of an export: its pointer, step and pixel size in bytes.
struct ImageArg {
    const void* ptr;
    int32_t step;
    int32_t pixelBytes;
};

// One image argument whose step must be a multiple of its own element size (elemBytes; 1: no
// multiple check), for exports whose images have different element types.
struct ImageElemArg {
    const void* ptr;
    int32_t step;
    int32_t pixelBytes;
    int32_t elemBytes;
};

namespace detail {
// The common screen over image arguments of either kind; elemOf(a) is the element size a's step
// must be a multiple of (a power of two; 1: none).
template <class Arg, class ElemOf>
OZK_INLINE OzkResult screenImages(int32_t width, int32_t height, std::initializer_list<Arg> images,
                                  std::initializer_list<const void*> others, ElemOf elemOf) {
    for (const Arg& a : images)
        if (a.ptr == nullptr) return ozkResultNullPointer;
    for (const void* p : others)
        if (p == nullptr) return ozkResultNullPointer;
    if (badRoi(width, height)) return ozkResultBadSize;
    for (const Arg& a : images)
        if (stepTooSmall(a.step, width, a.pixelBytes)) return ozkResultBadStep;
    for (const Arg& a : images) {
        const int32_t e = elemOf(a);
        if (e > 1 && (uint32_t(a.step) & uint32_t(e - 1)) != 0) return ozkResultStepNotMultiple;
    }
    return ozkResultNoError;
}
}  // namespace detail

// The common screen of an export in the library's order: every required pointer (the images'
// and `others`), the ROI size, each step against one row, then all steps a multiple of elemSize
// (1: no multiple check). Families add their own checks after it.
//
//     if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, 2}, {pDst, dstStep, 2}}, 2,
//                                   {pBuffer}); r != ozkResultNoError)
//         return r;
OZK_INLINE OzkResult checkImages(int32_t width, int32_t height, std::initializer_list<ImageArg> images,
                                 int32_t elemSize, std::initializer_list<const void*> others = {}) {
    return detail::screenImages(width, height, images, others, [elemSize](const ImageArg&) { return elemSize; });
}

// The same with a step multiple per image (each image's elemBytes), in the order given.
OZK_INLINE OzkResult checkImagesEach(int32_t width, int32_t height, std::initializer_list<ImageElemArg> images,
                                     std::initializer_list<const void*> others = {}) {
    return detail::screenImages(width, height, images, others, [](const ImageElemArg& a) { return a.elemBytes; });
}

// One image argument whose row is not the ROI's: its own row length in bytes (a destination of
// another width, rows that reach past the ROI), and the element size its step must be a multiple
// of (1: none). kPositiveStep as the row asks only for a step of at least one byte, kAnyStep for
// no step test at all. An image that is not `used` (an optional plane the call leaves out) is
// skipped by every test.
inline constexpr int64_t kPositiveStep = 1;
inline constexpr int64_t kAnyStep = INT64_MIN;
struct ImageRowArg {
    const void* ptr;
    int32_t step;
    int64_t rowBytes;
    int32_t elemBytes = 1;
    bool used = true;
};

// The common screen over images with their own rows, in the library's order: every required
// pointer (the used images' and `others`), the ROI size, each step against its row, then each
// step a multiple of its element size.
OZK_INLINE OzkResult checkImageRows(int32_t width, int32_t height, std::initializer_list<ImageRowArg> images,
                                    std::initializer_list<const void*> others = {}) {
    for (const ImageRowArg& a : images)
        if (a.used && a.ptr == nullptr) return ozkResultNullPointer;
    for (const void* p : others)
        if (p == nullptr) return ozkResultNullPointer;
    if (badRoi(width, height)) return ozkResultBadSize;
    for (const ImageRowArg& a : images)
        if (a.used && int64_t(a.step) < a.rowBytes) return ozkResultBadStep;
    for (const ImageRowArg& a : images)
        if (a.used && a.elemBytes > 1 && (uint32_t(a.step) & uint32_t(a.elemBytes - 1)) != 0)
            return ozkResultStepNotMultiple;
    return ozkResultNoError;
}

// Non-negative byte-count arithmetic that saturates at INT64_MAX instead of overflowing, so that
// products of two 32-bit sides with element sizes reach writeSize as a refusable value.
OZK_INLINE int64_t sizeMul(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
}
OZK_INLINE int64_t sizeAdd(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
}

// A byte count computed in 64 bits written to *pSize when it fits the 32-bit result; otherwise
// ozkResultBadSize and nothing written.
OZK_INLINE OzkResult writeSize(int64_t bytes, int32_t* pSize) {
    if (bytes < 0 || bytes > INT32_MAX) return ozkResultBadSize;
    *pSize = int32_t(bytes);
    return ozkResultNoError;
}

}  // namespace ozk
