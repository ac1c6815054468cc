// Line sampling: the pixels of a Bresenham walk from pt1 to pt2, both included, copied in order.
// The error term starts at the major length; the minor step is taken when the error falls strictly
// below zero, so a pixel's minor offset is k * minor / major rounded to nearest with halves
// towards pt1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/checks.h"
#include "motion/sample_line.h"

namespace ozk {
namespace {

// Copies the pixels on a straight line between two points of an image into a packed array, for one
// or three channels. An export passes its arguments and a typed kernel to sampleLineExport, which
// checks the image and both end points and only then runs the kernel, since the walk itself checks
// nothing. The walk moves one source pointer by byte steps and writes max(|dx|, |dy|) + 1 pixels
// without gaps, so the destination has no step and the caller must size it for that count.
template <class T, int C>
void sampleLine(const T* src, int32_t srcStep, T* dst, OzkPixelPos pt1, OzkPixelPos pt2) {
    // Widened before subtracting, because the difference of two 32-bit coordinates may not fit in
    // 32 bits.
    const int64_t dx = int64_t(pt2.x) - pt1.x, dy = int64_t(pt2.y) - pt1.y;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    // A tie counts as y-major; minor then equals major, so both steps are taken each time and the
    // walk is a plain diagonal.
    const bool xMajor = adx > ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const std::ptrdiff_t xStep = (dx < 0 ? -1 : 1) * std::ptrdiff_t(C * sizeof(T));
    const std::ptrdiff_t yStep = (dy < 0 ? -1 : 1) * std::ptrdiff_t(srcStep);
    const std::ptrdiff_t majorStep = xMajor ? xStep : yStep, minorStep = xMajor ? yStep : xStep;
    const T* p = byteOffset(src, std::ptrdiff_t(pt1.y) * srcStep + std::ptrdiff_t(pt1.x) * C * std::ptrdiff_t(sizeof(T)));
    // From (0,0) to (4,2), major is 4 and minor 2: the error runs 4, 0, then -4 raised to 4, and
    // so on, giving (0,0), (1,0), (2,1), (3,1), (4,2).
    int64_t error = major;
    // Equal points give major 0, so the loop copies that one pixel and leaves.
    for (int64_t k = 0; k <= major; ++k) {
        for (int c = 0; c < C; ++c) dst[k * C + c] = p[c];
        if (k == major) break;  // the last pixel is pt2; no step after it
        error -= 2 * minor;
        const bool stepMinor = error < 0;
        // One addition is enough to bring the error back to zero or above, since minor never
        // exceeds major.
        error += stepMinor ? 2 * major : 0;
        p = byteOffset(p, majorStep + (stepMinor ? minorStep : 0));
    }
}

// Screens the arguments, then hands them to the kernel; a failed check returns before anything is
// written.
template <class T, int C>
OzkResult sampleLineExport(const T* pSrc, int32_t srcStep, OzkRoiSize roi, T* pDst, OzkPixelPos pt1, OzkPixelPos pt2,
                           void (*kernel)(const T*, int32_t, T*, OzkPixelPos, OzkPixelPos)) {
    // The destination goes in as a bare pointer, so its length is not tested here.
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, int32_t(C * sizeof(T))}}, int32_t(sizeof(T)),
                                  {pDst});
        r != ozkResultNoError)
        return r;
    // The bounds are half open: in a ROI 4 wide, x = 3 passes and x = 4 does not.
    auto inside = [&](OzkPixelPos p) { return p.x >= 0 && p.y >= 0 && p.x < roi.width && p.y < roi.height; };
    // Testing the two ends covers the whole line, because the walk never leaves the rectangle they
    // span.
    if (!inside(pt1) || !inside(pt2)) return ozkResultOutOfRange;
    kernel(pSrc, srcStep, pDst, pt1, pt2);
    return ozkResultNoError;
}

}  // namespace

void sampleLineKernel_8u_C1(const uint8_t* s, int32_t st, uint8_t* d, OzkPixelPos a, OzkPixelPos b) { sampleLine<uint8_t, 1>(s, st, d, a, b); }
void sampleLineKernel_8u_C3(const uint8_t* s, int32_t st, uint8_t* d, OzkPixelPos a, OzkPixelPos b) { sampleLine<uint8_t, 3>(s, st, d, a, b); }
void sampleLineKernel_16u_C1(const uint16_t* s, int32_t st, uint16_t* d, OzkPixelPos a, OzkPixelPos b) { sampleLine<uint16_t, 1>(s, st, d, a, b); }
void sampleLineKernel_16u_C3(const uint16_t* s, int32_t st, uint16_t* d, OzkPixelPos a, OzkPixelPos b) { sampleLine<uint16_t, 3>(s, st, d, a, b); }
void sampleLineKernel_32f_C1(const float* s, int32_t st, float* d, OzkPixelPos a, OzkPixelPos b) {
    // Floats move as their bit patterns (a signalling NaN stays as it is).
    sampleLine<uint32_t, 1>(reinterpret_cast<const uint32_t*>(s), st, reinterpret_cast<uint32_t*>(d), a, b);
}
// Moves bit patterns as the one-channel version does, 12 bytes to a pixel.
void sampleLineKernel_32f_C3(const float* s, int32_t st, float* d, OzkPixelPos a, OzkPixelPos b) {
    sampleLine<uint32_t, 3>(reinterpret_cast<const uint32_t*>(s), st, reinterpret_cast<uint32_t*>(d), a, b);
}

}  // namespace ozk

OZK_EXPORT OzkResult ozkiSampleLine_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint8_t* pDst,
                                           OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<uint8_t, 1>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_8u_C1);
}
OZK_EXPORT OzkResult ozkiSampleLine_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint8_t* pDst,
                                           OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<uint8_t, 3>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_8u_C3);
}
OZK_EXPORT OzkResult ozkiSampleLine_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint16_t* pDst,
                                            OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<uint16_t, 1>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_16u_C1);
}
OZK_EXPORT OzkResult ozkiSampleLine_16u_C3R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint16_t* pDst,
                                            OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<uint16_t, 3>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_16u_C3);
}
OZK_EXPORT OzkResult ozkiSampleLine_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pDst,
                                            OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<float, 1>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_32f_C1);
}
OZK_EXPORT OzkResult ozkiSampleLine_32f_C3R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pDst,
                                            OzkPixelPos pt1, OzkPixelPos pt2) {
    return ozk::sampleLineExport<float, 3>(pSrc, srcStep, roiSize, pDst, pt1, pt2, ozk::sampleLineKernel_32f_C3);
}
