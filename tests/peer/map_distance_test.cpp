// The "Distance transforms and inpainting" rows of docs/from-the-peer.md that the subsystem tests
// do not hold against the peer: the integer outputs of the chamfer transform, the exact
// transform without a zero pixel, and one-channel inpainting, on the photographs.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "peer/peer_images.h"

namespace {

// DIST_L1 and DIST_C (mask 3) into 8u and 16u: the peer's distances, saturated at 255 for 8u;
// the 8u L1 form also equals the peer's own 8u output.
TEST(MapDistance, IntegerOutputsSaturateThePeersDistances) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    const int w = img.cols, h = img.rows;
    cv::Mat bin;
    cv::threshold(img, bin, 12, 255, cv::THRESH_BINARY);  // few zero pixels: long distances
    const int32_t l1[2] = {1, 2}, lc[2] = {1, 1};
    for (int kind : {cv::DIST_L1, cv::DIST_C}) {
        SCOPED_TRACE(kind == cv::DIST_L1 ? "L1" : "C");
        cv::Mat ref;
        cv::distanceTransform(bin, ref, kind, 3, CV_32F);
        cv::Mat d8(h, w, CV_8U), d16(h, w, CV_16U);
        const int32_t* m = kind == cv::DIST_L1 ? l1 : lc;
        ASSERT_EQ(ozkResultNoError, ozkiDistanceTransform_3x3_8u_C1R(bin.data, int(bin.step), d8.data, int(d8.step),
                                                                     {w, h}, m));
        ASSERT_EQ(ozkResultNoError, ozkiDistanceTransform_3x3_8u16u_C1R(bin.data, int(bin.step), d16.ptr<uint16_t>(),
                                                                        int(d16.step), {w, h}, m));
        long saturated = 0, bad8 = 0, bad16 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double r = ref.at<float>(y, x);
                saturated += r > 255;
                bad8 += d8.at<uint8_t>(y, x) != std::min(r, 255.0);
                bad16 += d16.at<uint16_t>(y, x) != r;
            }
        std::printf("distance %s: %ld pixels beyond 255\n", kind == cv::DIST_L1 ? "L1" : "C", saturated);
        if (kind == cv::DIST_L1) {
            EXPECT_GT(saturated, 100);
        }
        EXPECT_EQ(0, bad8);
        EXPECT_EQ(0, bad16);
        if (kind == cv::DIST_L1) {
            cv::Mat peer8;
            cv::distanceTransform(bin, peer8, cv::DIST_L1, 3, CV_8U);
            EXPECT_EQ(0.0, cv::norm(peer8, d8, cv::NORM_INF));
        }
    }
}

// DIST_MASK_PRECISE on a region without a zero pixel: ours writes the root of the largest float,
// 1.8446743e19, everywhere, to within the last bits the square roots leave to the processor.
TEST(MapDistance, ExactTransformWithoutAZeroPixel) {
    OZK_PEER_PHOTO(img, "coins.pgm");
    cv::Mat bin = img(cv::Rect(20, 20, 64, 48)).clone();
    bin.setTo(1, bin == 0);
    const int w = bin.cols, h = bin.rows;
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    cv::Mat out(h, w, CV_32F);
    ASSERT_EQ(ozkResultNoError, ozkiTrueDistanceTransform_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(),
                                                                    int(out.step), {w, h}, buf.data()));
    const float none = std::sqrt(std::numeric_limits<float>::max());
    EXPECT_EQ(1.8446743e19f, none);
    for (int i = 0; i < w * h; ++i) ASSERT_NEAR(none, out.ptr<float>()[i], 4 * 2.2e12f) << i;
}

double psnrOnMask(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
    double se = 0;
    long n = 0;
    for (int y = 0; y < a.rows; ++y)
        for (int x = 0; x < a.cols; ++x)
            if (mask.at<uint8_t>(y, x)) {
                const double d = double(a.at<uint8_t>(y, x)) - b.at<uint8_t>(y, x);
                se += d * d;
                ++n;
            }
    return 10 * std::log10(255.0 * 255.0 / (se / double(n) + 1e-12));
}

// inpaint(INPAINT_TELEA) on the grey photograph with painted text: both flags restore the masked
// pixels to a PSNR against the original no more than 3 dB below the peer's.
TEST(MapDistance, InpaintOneChannelNearThePeer) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    const int w = img.cols, h = img.rows;
    cv::Mat text(h, w, CV_8UC1, cv::Scalar(0));
    for (int k = 0; k < 6; ++k)
        cv::putText(text, "ozk inpaint 2026", {12 + 9 * k, 44 + k * h / 7}, cv::FONT_HERSHEY_SIMPLEX, 1.1, 255, 3);
    cv::Mat damaged = img.clone();
    damaged.setTo(255, text);
    cv::Mat peer;
    const float radius = 3;
    cv::inpaint(damaged, text, peer, radius, cv::INPAINT_TELEA);
    const double psnrPeer = psnrOnMask(peer, img, text);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFastMarchingGetBufferSize_8u32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    cv::Mat dist(h, w, CV_32F);
    ASSERT_EQ(ozkResultNoError, ozkiFastMarching_8u32f_C1R(text.data, int(text.step), dist.ptr<float>(),
                                                           int(dist.step), {w, h}, 0.0f, buf.data()));
    for (int flag : {0, 1}) {
        OzkInpaintState* st = nullptr;
        ASSERT_EQ(ozkResultNoError, ozkiInpaintInitAlloc_8u_C1R(&st, dist.ptr<float>(), int(dist.step), text.data,
                                                                int(text.step), {w, h}, radius, flag));
        cv::Mat ours(h, w, CV_8U);
        const OzkResult r = ozkiInpaint_8u_C1R(damaged.data, int(damaged.step), ours.data, int(ours.step), {w, h}, st);
        EXPECT_EQ(ozkResultNoError, ozkiInpaintFree_8u_C1R(st));
        ASSERT_EQ(ozkResultNoError, r);
        const double psnr = psnrOnMask(ours, img, text), agree = psnrOnMask(ours, peer, text);
        std::printf("inpaint C1 flag %d: PSNR %.2f dB against the original (peer %.2f dB), %.2f dB against the peer\n",
                    flag, psnr, psnrPeer, agree);
        EXPECT_GT(psnr, psnrPeer - 3.0) << flag;
        EXPECT_LT(agree, 60.0) << "bit-equal to the peer: the map says it is not";
    }
}

}  // namespace
#endif
