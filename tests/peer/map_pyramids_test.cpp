// The "Pyramids" rows of docs/from-the-peer.md on the repository's photographs: the Gaussian 5x5
// halving and doubling against pyrDown and pyrUp, and a pyramid record filled level by level against
// buildPyramid.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "peer_images.h"

namespace {

using namespace ozkpeer;

using Bytes = std::vector<uint8_t>;

cv::Mat down(const cv::Mat& src) {
    const int ch = src.channels();
    const bool f = src.depth() == CV_32F;
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiPyrDownGetBufSize_Gauss5x5(src.cols, f ? ozkElem32f : ozkElem8u, ch, &size));
    Bytes buf(static_cast<std::size_t>(size));
    cv::Mat out((src.rows + 1) / 2, (src.cols + 1) / 2, src.type());
    const OzkRoiSize roi = roiOf(src);
    OzkResult r = ozkResultNoError;
    if (f) {
        r = (ch == 1 ? ozkiPyrDown_Gauss5x5_32f_C1R : ozkiPyrDown_Gauss5x5_32f_C3R)(
            src.ptr<float>(), int(src.step), out.ptr<float>(), int(out.step), roi, buf.data());
    } else {
        r = (ch == 1 ? ozkiPyrDown_Gauss5x5_8u_C1R : ozkiPyrDown_Gauss5x5_8u_C3R)(src.data, int(src.step), out.data,
                                                                                int(out.step), roi, buf.data());
    }
    EXPECT_EQ(ozkResultNoError, r);
    return out;
}

cv::Mat up(const cv::Mat& src) {
    const int ch = src.channels();
    const bool f = src.depth() == CV_32F;
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiPyrUpGetBufSize_Gauss5x5(src.cols, f ? ozkElem32f : ozkElem8u, ch, &size));
    Bytes buf(static_cast<std::size_t>(size));
    cv::Mat out(src.rows * 2, src.cols * 2, src.type());
    const OzkRoiSize roi = roiOf(src);
    OzkResult r = ozkResultNoError;
    if (f) {
        r = (ch == 1 ? ozkiPyrUp_Gauss5x5_32f_C1R : ozkiPyrUp_Gauss5x5_32f_C3R)(
            src.ptr<float>(), int(src.step), out.ptr<float>(), int(out.step), roi, buf.data());
    } else {
        r = (ch == 1 ? ozkiPyrUp_Gauss5x5_8u_C1R : ozkiPyrUp_Gauss5x5_8u_C3R)(src.data, int(src.step), out.data,
                                                                            int(out.step), roi, buf.data());
    }
    EXPECT_EQ(ozkResultNoError, r);
    return out;
}

// pyrDown and pyrUp with their default sizes ((w + 1) / 2 and 2 w): exact for 8u, one and three
// channels, on pictures of even and odd sizes, and for the same pictures as 32f.
TEST(MapPyramids, PyrDownPyrUpExact) {
    const cv::Mat gray = grayPhoto(), coins = coinsPhoto(), colour = colourPhoto();
    ASSERT_FALSE(gray.empty());
    ASSERT_FALSE(coins.empty());
    ASSERT_FALSE(colour.empty());
    // An odd width and height as well: 741x500 (odd width), 384x303 (odd height), 383x301.
    const cv::Mat odd = coins(cv::Rect(1, 1, 383, 301));
    for (const cv::Mat* m : {&gray, &coins, &odd, &colour}) {
        SCOPED_TRACE(testing::Message() << m->cols << "x" << m->rows << " C" << m->channels());
        cv::Mat pd, pu;
        cv::pyrDown(*m, pd);
        cv::pyrUp(*m, pu);
        const cv::Mat d = down(*m), u = up(*m);
        ASSERT_EQ(pd.size(), d.size());
        ASSERT_EQ(pu.size(), u.size());
        EXPECT_EQ(0, maxDiff(pd, d)) << "pyrDown";
        EXPECT_EQ(0, maxDiff(pu, u)) << "pyrUp";

        cv::Mat f, pdf, puf;
        m->convertTo(f, CV_32F);
        cv::pyrDown(f, pdf);
        cv::pyrUp(f, puf);
        EXPECT_EQ(0, maxDiff(pdf, down(f))) << "pyrDown 32f";
        EXPECT_EQ(0, maxDiff(puf, up(f))) << "pyrUp 32f";
    }
}

// buildPyramid: a record of ozkiPyramidInitAlloc at rate 2 has buildPyramid's level sizes, and the
// levels made with ozkiPyrDown_Gauss5x5 are buildPyramid's images.
TEST(MapPyramids, RecordLevelsAreBuildPyramids) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const int levels = 4;
    std::vector<cv::Mat> peer;
    cv::buildPyramid(src, peer, levels);
    void* p = nullptr;
    ASSERT_EQ(ozkResultNoError, ozkiPyramidInitAlloc(&p, levels, roiOf(src), 2.0f));
    auto* rec = static_cast<OzkPyramidRecord*>(p);
    ASSERT_EQ(levels, rec->levelCount);
    std::vector<cv::Mat> ours{src};
    rec->levelImages[0] = src.data;
    rec->levelSteps[0] = int(src.step);
    for (int i = 1; i <= levels; ++i) {
        ours.push_back(down(ours.back()));
        rec->levelImages[i] = ours.back().data;
        rec->levelSteps[i] = int(ours.back().step);
    }
    for (int i = 0; i <= levels; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(peer[std::size_t(i)].cols, rec->levelRois[i].width);
        EXPECT_EQ(peer[std::size_t(i)].rows, rec->levelRois[i].height);
        ASSERT_EQ(peer[std::size_t(i)].size(), ours[std::size_t(i)].size());
        EXPECT_EQ(0, maxDiff(peer[std::size_t(i)], ours[std::size_t(i)]));
    }
    ozkiPyramidFree(p);
}

}  // namespace
#endif
