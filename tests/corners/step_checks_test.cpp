// Steps of the Harris response and line suppression against their rows, with every image exactly
// step x height bytes before a no-access page; windows that no buffer can serve.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/step_plane.h"

using ozktest::StepExport;
using ozktest::StepImage;
using ozktest::StepPlane;

namespace {

// The ROI shared by the tests below. One row takes 64 bytes for 8u pixels and 4 * 64 = 256 bytes
// for 32f pixels, and these are the row lengths the steps are compared with.
constexpr int W = 64, H = 16;

// Asks the library for the work buffer size for this ROI, a 3x3 mask and a window of a. The check
// is an EXPECT because ASSERT needs a void function; after a failed query the caller still gets
// whatever size holds, 0 if it was not written.
int32_t harrisBytes(int32_t dataType, int32_t a = 3) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({W, H}, ozkFixedMask3x3, a, dataType, 1, &size));
    return size;
}

TEST(CornerSteps, EveryImageStepIsComparedWithItsRow) {
    // The size query depends on the data type, so each source type gets its own buffer. The
    // descriptors below hold pointers and references to them, so both must outlive the loop at the
    // end. Line suppression reads an 8u source and borrows buf8.
    std::vector<uint8_t> buf32(std::size_t(harrisBytes(ozkElem32f))), buf8(std::size_t(harrisBytes(ozkElem8u)));
    // The plane list and the lambda go together by position: p[0] is the source entry and p[1] the
    // destination entry, so reordering one means reordering the other.
    const StepExport harris32{
        "ozkiHarrisCorner_32f_C1R",
        {{"source", 4 * W, H, 4}, {"destination", 4 * W, H, 4, true}},
        [&](std::vector<StepPlane>& p) {
            return ozkiHarrisCorner_32f_C1R(reinterpret_cast<const float*>(p[0].data()), p[0].step(),
                                            reinterpret_cast<float*>(p[1].data()), p[1].step(), {W, H},
                                            ozkDerivFilterSobel, ozkFixedMask3x3, 3, 0.04f, 1.0f, ozkEdgeReplicate,
                                            0.0f, buf32.data());
        },
        true, &buf32};
    const StepExport harris8{
        "ozkiHarrisCorner_8u32f_C1R",
        {{"source", W, H}, {"destination", 4 * W, H, 4, true}},
        [&](std::vector<StepPlane>& p) {
            return ozkiHarrisCorner_8u32f_C1R(p[0].data(), p[0].step(), reinterpret_cast<float*>(p[1].data()),
                                              p[1].step(), {W, H}, ozkDerivFilterScharr, ozkFixedMask3x3, 3, 0.04f,
                                              1.0f, ozkEdgeReplicate, 0, buf8.data());
        },
        true, &buf8};
    // All three planes are 8u with rows of 64 bytes, so no step here can fail to be a multiple of
    // the element size, unlike the 32f planes above.
    const StepExport lines{
        "ozkiLineSuppression_8u_C1R",
        {{"source", W, H, 1, false, 7}, {"feature", W, H, 1, false, 200}, {"destination", W, H, 1, true}},
        [&](std::vector<StepPlane>& p) {
            return ozkiLineSuppression_8u_C1R(p[0].data(), p[0].step(), p[1].data(), p[1].step(), p[2].data(),
                                              p[2].step(), {W, H}, ozkDerivFilterCentral, ozkFixedMask3x3, 3, 5.0f,
                                              ozkEdgeReplicate, 0, buf8.data());
        },
        false, &buf8};
    // The list holds pointers, so the three descriptors are not copied into it.
    for (const StepExport* e : {&harris32, &harris8, &lines}) ozktest::expectStepChecks(*e);
}

// A window whose planes no 32-bit buffer size can hold is refused like a window of 0, before any
// piece size is formed (INT_MAX overflowed them) and before the buffer is touched.
TEST(CornerSteps, WindowsNoBufferCanServe) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultBadSize, ozkiHarrisCornerGetBufferSize({W, H}, ozkFixedMask3x3, 30000, ozkElem8u, 1, &size));
    std::vector<float> src(W * H, 1.0f), dst(W * H, -1.0f);
    std::vector<uint8_t> src8(W * H, 9), feat(W * H, 3), out(W * H, 4);
    // Sized for a window of 5 and filled with one byte value, so that any write by a refused call
    // shows up in the loops at the end.
    std::vector<uint8_t> buf(std::size_t(harrisBytes(ozkElem32f, 5)), 0x5A);
    // Returns the call for window a as a closure. The window is copied because the parameter is
    // gone once the factory returns; the images and the buffer are captured by reference and stay
    // alive in the test.
    auto harris32 = [&](int a) {
        return [&, a] {
            return ozkiHarrisCorner_32f_C1R(src.data(), 4 * W, dst.data(), 4 * W, {W, H}, ozkDerivFilterSobel,
                                            ozkFixedMask3x3, a, 0.04f, 1.0f, ozkEdgeReplicate, 0.0f, buf.data());
        };
    };
    auto harris8 = [&](int a) {
        return [&, a] {
            return ozkiHarrisCorner_8u32f_C1R(src8.data(), W, dst.data(), 4 * W, {W, H}, ozkDerivFilterCentral,
                                              ozkFixedMask3x3, a, 0.04f, 1.0f, ozkEdgeConstant, 0, buf.data());
        };
    };
    // The source holds exactly the ROI, so with the border taken from memory there are no pixels
    // around it to read. Use this factory just for calls that are refused before any pixel is
    // read.
    auto lines = [&](int a) {
        return [&, a] {
            return ozkiLineSuppression_8u_C1R(src8.data(), W, feat.data(), W, out.data(), W, {W, H},
                                              ozkDerivFilterSobel, ozkFixedMask5x5, a, 2.0f, ozkEdgeFromMemory | 0xF0,
                                              0, buf.data());
        };
    };
    ozktest::expectChecks({
        {"32f window INT_MAX", harris32(INT_MAX), ozkResultBadSize},
        {"32f window 30000", harris32(30000), ozkResultBadSize},
        {"32f window INT_MIN", harris32(INT_MIN), ozkResultBadSize},
        {"8u window INT_MAX", harris8(INT_MAX), ozkResultBadSize},
        {"8u window INT_MAX - 1", harris8(INT_MAX - 1), ozkResultBadSize},
        {"line window INT_MAX", lines(INT_MAX), ozkResultBadSize},
        {"line window 40000", lines(40000), ozkResultBadSize},
        {"window INT_MAX before the step", [&] {
             // Both the step of -4 and the window are wrong here. Expecting the size error pins
             // the order of the checks: window first, then steps.
             return ozkiHarrisCorner_32f_C1R(src.data(), -4, dst.data(), 4 * W, {W, H}, ozkDerivFilterSobel,
                                             ozkFixedMask3x3, INT_MAX, 0.04f, 1.0f, ozkEdgeReplicate, 0.0f, buf.data());
         },
         ozkResultBadSize},
    });
    // Refused calls must leave the buffer and both kinds of destination at their fill values.
    for (uint8_t v : buf) ASSERT_EQ(0x5A, v);
    for (float v : dst) ASSERT_EQ(-1.0f, v);
    for (uint8_t v : out) ASSERT_EQ(4, v);
    // A window wider and taller than the ROI still runs, as one strip.
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({W, H}, ozkFixedMask3x3, 100, ozkElem32f, 1, &size));
    // The earlier buffer was sized for a window of 5, so a window of 100 needs a new one of the
    // size just reported.
    std::vector<uint8_t> big(static_cast<std::size_t>(size));
    EXPECT_EQ(ozkResultNoError, ozkiHarrisCorner_32f_C1R(src.data(), 4 * W, dst.data(), 4 * W, {W, H},
                                                         ozkDerivFilterSobel, ozkFixedMask3x3, 100, 0.04f, 1.0f,
                                                         ozkEdgeReplicate, 0.0f, big.data()));
}

}  // namespace
