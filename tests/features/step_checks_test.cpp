// Steps of the bordered Canny detector, the FAST detector and corner list and the Hough transforms
// against their rows, with every image exactly step x height bytes before a no-access page.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "ozkcv.h"
#include "support/step_plane.h"

using ozktest::StepExport;
using ozktest::StepImage;
using ozktest::StepPlane;

namespace {

// Image sizes and record counts below derive from these two values. A FAST state is made for one
// image size, so states and images must both use W x H; 64 x 16 gives 1024 pixels.
constexpr int W = 64, H = 16;

// The lambda takes pointers and steps from p each time it runs, so whatever planes the helper
// passes are what the export sees.
TEST(FeatureSteps, CannyBorder) {
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiCannyBorderGetSize({W, H}, ozkDerivFilterSobel, ozkFixedMask5x5, ozkElem8u, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    ozktest::expectStepChecks({"ozkiCannyBorder_8u_C1R",
                               {{"source", W, H, 1, false, 40}, {"destination", W, H, 1, true}},
                               [&](std::vector<StepPlane>& p) {
                                   return ozkiCannyBorder_8u_C1R(p[0].data(), p[0].step(), p[1].data(), p[1].step(),
                                                                 {W, H}, ozkDerivFilterSobel, ozkFixedMask5x5,
                                                                 ozkEdgeReplicate, 0, 10.0f, 20.0f,
                                                                 ozkMagnitudeEuclid, buf.data());
                               },
                               false, &buf});
}

// A FAST state for a W x H image with scores (options 0x24) or without (0x04).
std::vector<uint8_t> fastState(int options) {
    // EXPECT is used because a gtest ASSERT needs a function returning void, and this one returns
    // the state.
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFastNGetSize({W, H}, 3, 9, 16, options, ozkElem8u, 1, &size));
    std::vector<uint8_t> s(static_cast<std::size_t>(size));
    // Init must repeat the image size, options and element type of the size query, because s holds
    // just the bytes that query asked for; 10.0f goes to init alone.
    EXPECT_EQ(ozkResultNoError, ozkiFastNInit({W, H}, 3, 9, 16, options, 10.0f, ozkElem8u, 1, s.data()));
    return s;
}

// The source is the whole image of the state's size; the maps hold the region as cropped to the
// image, so a region reaching 8 columns left of the image and 4 rows below it needs map rows of
// W - 8 bytes only.
TEST(FeatureSteps, FastDetector) {
    const std::vector<uint8_t> scored = fastState(0x24), plain = fastState(0x04);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFastNGetBufferSize(scored.data(), {W, H}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    int32_t count = -1;
    struct Region {
        const char* what;
        OzkPixelPos offset;
        int32_t mapW, mapH;
    };
    // The second region covers columns -8 to 55 and rows 4 to 19. The image has columns 0 to 63
    // and rows 0 to 15, so 56 columns and 12 rows overlap, which is W - 8 by H - 4.
    for (const Region& r : {Region{"whole image", {0, 0}, W, H}, Region{"cropped region", {-8, 4}, W - 8, H - 4}}) {
        SCOPED_TRACE(r.what);
        ozktest::expectStepChecks(
            {"ozkiFastN_8u_C1R",
             {{"source", W, H, 1, false, 90}, {"corner map", r.mapW, r.mapH, 1, true}, {"score map", r.mapW, r.mapH, 1, true}},
             [&](std::vector<StepPlane>& p) {
                 // The indexes follow the plane list above: 0 source, 1 corner map, 2 score map.
                 // Reordering that list means reordering these arguments.
                 return ozkiFastN_8u_C1R(p[0].data(), p[0].step(), p[1].data(), p[1].step(), p[2].data(), p[2].step(),
                                         &count, r.offset, {W, H}, scored.data(), buf.data());
             },
             false, &buf});
    }
    // Without scores the score map and its step are not used.
    std::vector<uint8_t> src(W * H, 90), map(W * H, 1);
    // INT_MIN could not pass a test for a row of W bytes, so success shows that the step is
    // ignored along with the null pointer.
    EXPECT_EQ(ozkResultNoError,
              ozkiFastN_8u_C1R(src.data(), W, map.data(), W, nullptr, INT_MIN, &count, {0, 0}, {W, H}, plain.data(),
                               buf.data()));
    // A region wholly outside the image touches no map, whatever its steps.
    EXPECT_EQ(ozkResultRoiTrimmed, ozkiFastN_8u_C1R(src.data(), W, map.data(), INT_MIN, map.data(), -1, &count,
                                                    {W, 0}, {W, H}, scored.data(), buf.data()));
    // The region is wholly outside, as in the previous call, yet a source step of 63 for 64-byte
    // rows is refused: the source step is tested even when no map would be touched.
    EXPECT_EQ(ozkResultBadStep, ozkiFastN_8u_C1R(src.data(), W - 1, map.data(), W, map.data(), W, &count, {W, 0},
                                                 {W, H}, scored.data(), buf.data()));
}

TEST(FeatureSteps, FastCornerList) {
    const std::vector<uint8_t> scored = fastState(0x24), plain = fastState(0x04);
    // Every map byte a corner: a call that ran would write records.
    std::vector<uint8_t> records(sizeof(OzkFastNCornerRecord) * W * H);
    int32_t count = -1;
    ozktest::expectStepChecks(
        {"ozkiFastN2DToVec_8u",
         {{"corner map", W, H, 1, false, 0x41}, {"score map", W, H, 1, false, 3}},
         [&](std::vector<StepPlane>& p) {
             return ozkiFastN2DToVec_8u(p[0].data(), p[0].step(), p[1].data(), p[1].step(),
                                        reinterpret_cast<OzkFastNCornerRecord*>(records.data()), {W, H}, W * H,
                                        &count, scored.data());
         },
         false, &records});
    std::vector<uint8_t> map(W * H, 0x80);
    EXPECT_EQ(ozkResultNoError, ozkiFastN2DToVec_8u(map.data(), W, nullptr, INT_MIN,
                                                    reinterpret_cast<OzkFastNCornerRecord*>(records.data()), {W, H},
                                                    W * H, &count, plain.data()));
    EXPECT_EQ(W * H, count);
}

TEST(FeatureSteps, HoughLines) {
    const float dr = 1.0f, dt = 0.05f;
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({W, H}, dr, dt, 8, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    std::vector<OzkPolarLine> lines(8);
    int32_t count = -1;
    ozktest::expectStepChecks({"ozkiHoughLine_8u32f_C1R",
                               {{"source", W, H, 1, false, 1}},
                               [&](std::vector<StepPlane>& p) {
                                   return ozkiHoughLine_8u32f_C1R(p[0].data(), p[0].step(), {W, H}, dr, dt, 3,
                                                                  lines.data(), 8, &count, buf.data());
                               },
                               false, &buf});
    OzkPolarLine window[2];
    ozktest::expectStepChecks({"ozkiHoughLine_Region_8u32f_C1R",
                               {{"source", W, H, 1, false, 1}},
                               [&](std::vector<StepPlane>& p) {
                                   // window[0] holds the lower bounds and window[1] the upper
                                   // ones. They are written on each run, so every call starts from
                                   // the same window.
                                   window[0] = {-100.0f, 0.0f};
                                   window[1] = {100.0f, 3.0f};
                                   return ozkiHoughLine_Region_8u32f_C1R(p[0].data(), p[0].step(), {W, H},
                                                                         lines.data(), window, 8, &count, dr, dt, 3,
                                                                         buf.data());
                               },
                               false, &buf});
    // The step is tested before the sizes: at least 1 whatever the width, the row once it is positive.
    EXPECT_EQ(ozkResultBadStep, ozkiHoughLine_8u32f_C1R(buf.data(), 0, {0, H}, dr, dt, 3, lines.data(), 8, &count,
                                                        buf.data()));
    // Step 1 passes the step test because a width of -5 asks for no row length, so the size test
    // is reached and decides the result.
    EXPECT_EQ(ozkResultBadSize, ozkiHoughLine_8u32f_C1R(buf.data(), 1, {-5, H}, dr, dt, 3, lines.data(), 8, &count,
                                                        buf.data()));
}

TEST(FeatureSteps, HoughSegments) {
    int32_t specSize = 0, size = 0;
    // This export needs two allocations, a spec that init fills once and a work buffer for the
    // runs; one query gives both sizes.
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineGetSize_8u_C1R({W, H}, 1.0f, 0.05f, &specSize, &size));
    std::vector<uint8_t> spec(static_cast<std::size_t>(specSize)), buf(static_cast<std::size_t>(size));
    // s points into spec, so spec must not be resized or destroyed while the lambda still uses s.
    auto* s = reinterpret_cast<OzkHoughProbLineSpec*>(spec.data());
    // Init has to come before the first run, and it repeats the image size and the values 1.0f and
    // 0.05f given to the query.
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineInit_8u32f_C1R({W, H}, 1.0f, 0.05f, 0, s));
    std::vector<OzkLineSegment> lines(8);
    int32_t count = -1;
    ozktest::expectStepChecks({"ozkiHoughProbLine_8u32f_C1R",
                               {{"source", W, H, 1, false, 1}},
                               [&](std::vector<StepPlane>& p) {
                                   return ozkiHoughProbLine_8u32f_C1R(p[0].data(), p[0].step(), {W, H}, 10, 5, 1,
                                                                      lines.data(), 8, &count, buf.data(), s);
                               },
                               false, &buf});
}

}  // namespace
