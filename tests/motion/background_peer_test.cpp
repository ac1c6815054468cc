// The mixture model against cv::BackgroundSubtractorMOG2 on a sequence made from a real photograph:
// a textured object (a patch of the same photograph) moves over it, every frame with its own
// noise, and half-way a darkened band passes (shadow-like). Both run with the same parameters; the
// foreground agreement (IoU of the 255 pixels) is printed and held to a floor.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>
#include <opencv2/video/background_segm.hpp>

#include <cstdio>
#include <vector>

#include "motion/background_fixture.h"
#include "ozkcv.h"
#include "support/netpbm.h"
#include "support/scalar.h"

namespace {

// Both models learn from each frame, so they must see identical frames in the same order. Frames 0
// to 29 show background alone, and the object enters at frame 30.
TEST(FGMMPeer, ForegroundAgreesWithTheMixturePeerOnARealSequence) {
    const ozktest::NetpbmImage photo = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    ASSERT_FALSE(photo.empty());
    ASSERT_EQ(3, photo.channels);
    const int w = 320, h = 240, ox = 200, oy = 120, objW = 60, objH = 50;
    // Nothing here checks bounds: the photograph must reach column 519 (background, 200 + 319) and
    // row 449 (object patch, 400 + 49).
    auto at = [&](int x, int y, int c) { return photo.pixels[(std::size_t(y) * photo.width + x) * 3 + c]; };
    ozktest::Rng rng(77);

    const OzkFGMMModelRecord m = ozktest::mixtureDefaults(true);
    int32_t size = 0;
    // The component count 5 must match gaussCount in the record. The buffer carries the model from
    // frame to frame, so it is initialised once, before the loop.
    ASSERT_EQ(ozkResultNoError, ozkiFGMMGetBufferSize_8u_C3R({w, h}, 5, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    ASSERT_EQ(ozkResultNoError, ozkiFGMMInit_8u_C3R({w, h}, 5, &m, buf.data()));

    // These values repeat mixtureDefaults by hand; a change there needs the same change here, or
    // the comparison loses its meaning.
    cv::Ptr<cv::BackgroundSubtractorMOG2> peer = cv::createBackgroundSubtractorMOG2(500, 16.0, true);
    peer->setNMixtures(5);
    peer->setVarThresholdGen(9.0);
    peer->setVarInit(15.0);
    peer->setVarMin(4.0);
    peer->setVarMax(75.0);
    peer->setComplexityReductionThreshold(0.05);
    peer->setBackgroundRatio(0.9);
    peer->setShadowValue(127);
    peer->setShadowThreshold(0.5);

    cv::Mat frame(h, w, CV_8UC3), mine(h, w, CV_8U), theirs;
    double iouSum = 0, truthMine = 0, truthTheirs = 0;
    int scored = 0;
    long agree = 0, total = 0;
    for (int t = 0; t < 90; ++t) {
        // The object's rows end at 128 at the latest, so it never meets the band at 180 to 199.
        const int objX = 10 + 3 * t, objY = 60 + (t % 20);
        const bool moving = t >= 30;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inObject = moving && x >= objX && x < objX + objW && y >= objY && y < objY + objH;
                const bool band = t >= 60 && t < 70 && y >= 180 && y < 200;
                for (int c = 0; c < 3; ++c) {
                    int v = inObject ? at(20 + x - objX, 400 + y - objY, c) : at(ox + x, oy + y, c);
                    // A factor of 0.6 stays above the shadow ratio 0.5, so the band can be marked
                    // 127 instead of 255.
                    if (band) v = v * 6 / 10;
                    v += rng.uniformInt(-3, 3);
                    // Without the clamp, 255 + 2 would wrap to 1.
                    frame.at<cv::Vec3b>(y, x)[c] = uint8_t(std::min(255, std::max(0, v)));
                }
            }
        ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(frame.data, int(frame.step), mine.data, int(mine.step),
                                                              {w, h}, buf.data(), nullptr, -1.0));
        peer->apply(frame, theirs, -1.0);
        // Skipped frames have already updated both models; only their scoring is left out.
        if (t < 35) continue;
        long inter = 0, uni = 0, tm = 0, tt = 0, truth = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool a = mine.at<uint8_t>(y, x) == 255, b = theirs.at<uint8_t>(y, x) == 255;
                const bool g = x >= objX && x < objX + objW && y >= objY && y < objY + objH;
                inter += a && b;
                uni += a || b;
                tm += a && g;
                tt += b && g;
                truth += g;
                // Whole bytes are compared, so 127 against 255 counts as a disagreement.
                agree += mine.at<uint8_t>(y, x) == theirs.at<uint8_t>(y, x);
                ++total;
            }
        // Two empty masks agree fully, which also avoids dividing by zero.
        iouSum += uni ? double(inter) / uni : 1.0;
        // truth stays above zero: at t = 89 the object starts at column 277, leaving 43 columns in
        // view.
        truthMine += double(tm) / truth;
        truthTheirs += double(tt) / truth;
        ++scored;
    }
    const double iou = iouSum / scored;
    std::printf("mixture vs peer over %d frames: foreground IoU %.4f, equal mask bytes %.4f; object recall %.3f "
                "(peer %.3f)\n",
                scored, iou, double(agree) / total, truthMine / scored, truthTheirs / scored);
    EXPECT_GT(iou, 0.9);
}

}  // namespace
#endif
