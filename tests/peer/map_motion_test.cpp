// The "Motion and camera geometry" rows of docs/from-the-peer.md that no subsystem test holds
// against the peer: sub-pixel windows and line sampling on a photograph.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "ozkcv.h"
#include "peer/peer_images.h"

namespace {

// getRectSubPix against CopySubpixIntersect (a centre, as the peer) and CopySubpix (the integer
// part of the position through the pointer, the fraction as dx, dy) on windows inside the
// photograph and across its edges, which both fill from the nearest edge pixels.
TEST(MapMotion, SubpixelWindows) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    cv::Mat img32;
    img.convertTo(img32, CV_32F);
    const int w = img.cols, h = img.rows;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ux(-8.0f, float(w) + 8.0f), uy(-8.0f, float(h) + 8.0f);
    double worstFloat = 0, worstCopy = 0;
    int worstBytes = 0;
    long bytesOff = 0, bytesAll = 0;
    for (int k = 0; k < 400; ++k) {
        const cv::Size win(5 + int(rng() % 24), 5 + int(rng() % 24));
        const cv::Point2f c(ux(rng), uy(rng));
        cv::Mat peer32, peer8;
        cv::getRectSubPix(img, win, c, peer32, CV_32F);
        cv::getRectSubPix(img, win, c, peer8);
        std::vector<float> ours32(std::size_t(win.area()));
        std::vector<uint8_t> ours8(std::size_t(win.area()));
        OzkPixelPos lo, hi;
        ASSERT_EQ(ozkResultNoError,
                  ozkiCopySubpixIntersect_8u32f_C1R(img.data, int(img.step), {w, h}, ours32.data(), 4 * win.width,
                                                    {win.width, win.height}, {c.x, c.y}, &lo, &hi));
        ASSERT_EQ(ozkResultNoError,
                  ozkiCopySubpixIntersect_8u_C1R(img.data, int(img.step), {w, h}, ours8.data(), win.width,
                                                 {win.width, win.height}, {c.x, c.y}, &lo, &hi));
        for (int i = 0; i < win.area(); ++i) {
            worstFloat = std::max(worstFloat, std::fabs(double(ours32[std::size_t(i)]) - peer32.ptr<float>()[i]));
            const int d = std::abs(int(ours8[std::size_t(i)]) - int(peer8.data[i]));
            worstBytes = std::max(worstBytes, d);
            bytesOff += d != 0;
            ++bytesAll;
        }
        // The plain copy: windows wholly inside, the top left sample at c - (win - 1) / 2.
        const float x0 = c.x - 0.5f * float(win.width - 1), y0 = c.y - 0.5f * float(win.height - 1);
        const int ix = int(std::floor(x0)), iy = int(std::floor(y0));
        if (ix < 0 || iy < 0 || ix + win.width + 1 > w || iy + win.height + 1 > h) continue;
        std::vector<float> copy(std::size_t(win.area()));
        ASSERT_EQ(ozkResultNoError, ozkiCopySubpix_32f_C1R(img32.ptr<float>(iy) + ix, int(img32.step), copy.data(),
                                                           4 * win.width, {win.width, win.height}, x0 - float(ix),
                                                           y0 - float(iy)));
        for (int i = 0; i < win.area(); ++i)
            worstCopy = std::max(worstCopy, std::fabs(double(copy[std::size_t(i)]) - peer32.ptr<float>()[i]));
    }
    std::printf("getRectSubPix: 32f windows within %.3g, copies within %.3g, 8u windows within %d (%.2f%% of "
                "pixels differ)\n",
                worstFloat, worstCopy, worstBytes, 100.0 * double(bytesOff) / double(bytesAll));
    EXPECT_LT(worstFloat, 1e-4);
    EXPECT_LT(worstCopy, 1e-4);
    EXPECT_LE(worstBytes, 1);
    EXPECT_LT(double(bytesOff), 0.01 * double(bytesAll));
}

// LineIterator (8-connected) against SampleLine on random lines over the photograph: the same
// count and the same pixels in the same order.
TEST(MapMotion, SampleLineFollowsTheLineIterator) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    const int w = img.cols, h = img.rows;
    std::mt19937 rng(9);
    long lines = 0, differ = 0, pixelsOff = 0, pixels = 0;
    for (int k = 0; k < 2000; ++k) {
        const OzkPixelPos p1{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
        OzkPixelPos p2{int(rng() % unsigned(w)), int(rng() % unsigned(h))};
        if (k % 4 == 0) p2 = {std::min(w - 1, p1.x + int(rng() % 9)), std::min(h - 1, p1.y + int(rng() % 9))};
        cv::LineIterator it(img, {p1.x, p1.y}, {p2.x, p2.y}, 8);
        const int n = std::max(std::abs(p2.x - p1.x), std::abs(p2.y - p1.y)) + 1;
        ASSERT_EQ(n, it.count);
        std::vector<uint8_t> ours(std::size_t(n) + 1, 0);
        ASSERT_EQ(ozkResultNoError, ozkiSampleLine_8u_C1R(img.data, int(img.step), {w, h}, ours.data(), p1, p2));
        bool same = true;
        for (int i = 0; i < it.count; ++i, ++it) {
            const bool eq = ours[std::size_t(i)] == **it;
            same = same && eq;
            pixelsOff += !eq;
            ++pixels;
        }
        ++lines;
        differ += !same;
    }
    std::printf("LineIterator: %ld of %ld lines differ, %ld of %ld pixels\n", differ, lines, pixelsOff, pixels);
    EXPECT_EQ(0, differ);
}

}  // namespace
#endif
