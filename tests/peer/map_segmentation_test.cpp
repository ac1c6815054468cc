// The "Segmentation" rows of docs/from-the-peer.md against the peer on the photographs: the
// numbering of connected components and the share of watershed labels that agree.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <vector>

#include "ozkcv.h"
#include "peer/peer_images.h"

namespace {

// Runs component labelling, speckle marking and queue watershed on photographs next to the OpenCV
// functions they correspond to, and demands equality or a bounded share of agreement. The
// labelling test hands both label images to compare, which tells whether the regions match and,
// separately, whether the numbers do. In each test a query call for the same image size sizes the
// work buffer first. In-place operations work on copies, so their input stays available.
struct Numbering {
    bool partition;  // the same components
    bool labels;     // and the same label on every pixel
};

// Walks both images once and records, for each label, the partner it first meets on the other
// side; every later pixel must repeat that pairing in both directions. Ours 1 1 2 against theirs 2
// 2 1 gives partition true and labels false; ours 1 2 against theirs 1 1 gives both false, since
// their 1 already belongs to our 1. Background 0 is paired like any other label.
Numbering compare(const cv::Mat& ours, const cv::Mat& theirs, int count) {
    std::vector<int> toTheirs(std::size_t(count) + 1, -1), toOurs(std::size_t(count) + 1, -1);
    Numbering r{true, true};
    for (int y = 0; y < ours.rows; ++y)
        for (int x = 0; x < ours.cols; ++x) {
            const int a = ours.at<int32_t>(y, x), b = theirs.at<int32_t>(y, x);
            // Must come before the lookups: a label outside 0..count would index past the tables,
            // and it counts as a mismatch of both kinds.
            if (a < 0 || b < 0 || a > count || b > count) return {false, false};
            if (toTheirs[std::size_t(a)] < 0) toTheirs[std::size_t(a)] = b;
            if (toOurs[std::size_t(b)] < 0) toOurs[std::size_t(b)] = a;
            // The first test catches one of our components split in theirs, the second two of ours
            // merged into one of theirs.
            r.partition = r.partition && toTheirs[std::size_t(a)] == b && toOurs[std::size_t(b)] == a;
            r.labels = r.labels && a == b;
        }
    return r;
}

// connectedComponents on thresholded photographs: the same components for both connectivities;
// with firstLabel 1 the labels themselves are those of the peer's CCL_WU (scan order of the
// components), which its default algorithm keeps for 4-connectivity but not for 8.
TEST(MapSegmentation, LabelNumberingIsTheScanOrder) {
    for (const char* name : {"coins.pgm", "page.pgm", "motorcycle_left.pgm"}) {
        OZK_PEER_PHOTO(img, name);
        for (int level : {80, 110, 150}) {
            cv::Mat bin;
            cv::threshold(img, bin, level, 1, cv::THRESH_BINARY);
            for (int conn : {8, 4}) {
                SCOPED_TRACE(::testing::Message() << name << " threshold " << level << " connectivity " << conn);
                cv::Mat wu, byDefault;
                // OpenCV counts the background as a component, so n is one more than our count: 27
                // there is 26 here.
                const int n = cv::connectedComponents(bin, wu, conn, CV_32S, cv::CCL_WU);
                ASSERT_EQ(n, cv::connectedComponents(bin, byDefault, conn, CV_32S));
                int32_t size = 0;
                ASSERT_EQ(ozkResultNoError, ozkiLabelMarkersGetBufferSize_8u32s_C1R({bin.cols, bin.rows}, &size));
                std::vector<uint8_t> buf(static_cast<std::size_t>(size));
                cv::Mat ours(bin.size(), CV_32S);
                int32_t count = 0;
                // Chessboard distance 1 takes in the diagonal neighbours, city block distance 1
                // does not, which matches 8 and 4.
                ASSERT_EQ(ozkResultNoError,
                          ozkiLabelMarkers_8u32s_C1R(bin.data, int(bin.step), ours.ptr<int32_t>(), int(ours.step),
                                                     {bin.cols, bin.rows}, 1, INT32_MAX - 1,
                                                     conn == 8 ? ozkMetricChessboard : ozkMetricCityBlock, &count,
                                                     buf.data()));
                ASSERT_EQ(n - 1, count);
                const Numbering w = compare(ours, wu, count), d = compare(ours, byDefault, count);
                EXPECT_TRUE(w.partition);
                EXPECT_TRUE(w.labels);
                EXPECT_TRUE(d.partition);
                if (conn == 4) {
                    EXPECT_TRUE(d.labels);
                } else if (count > 20) {
                    // Asked only above 20 components, since a handful could fall in the same order
                    // under both numberings.
                    EXPECT_FALSE(d.labels) << "the default numbering equals ours: the map says it differs";
                }
            }
        }
    }
}

// filterSpeckles on an 8u image (a quantised photograph): the same pixels become the new value.
TEST(MapSegmentation, SpecklesOfBytes) {
    for (const char* name : {"coins.pgm", "motorcycle_left.pgm"}) {
        OZK_PEER_PHOTO(img, name);
        // 255 / 16 rounds to 16, so the quantised values stay at or below 16 and the new value 255
        // cannot be mistaken for a picture value.
        cv::Mat quant = img / 16;
        for (int maxSize : {4, 40})
            for (int maxDiff : {0, 1, 3}) {
                SCOPED_TRACE(::testing::Message() << name << " size " << maxSize << " diff " << maxDiff);
                cv::Mat theirs = quant.clone(), ours = quant.clone();
                cv::filterSpeckles(theirs, 255, maxSize, maxDiff);
                int32_t size = 0;
                ASSERT_EQ(ozkResultNoError,
                          ozkiMarkSpecklesGetBufferSize({ours.cols, ours.rows}, ozkElem8u, 1, &size));
                std::vector<uint8_t> buf(static_cast<std::size_t>(size));
                ASSERT_EQ(ozkResultNoError, ozkiMarkSpeckles_8u_C1IR(ours.data, int(ours.step), {ours.cols, ours.rows},
                                                                     255, maxSize, uint8_t(maxDiff),
                                                                     ozkMetricCityBlock, buf.data()));
                EXPECT_EQ(0.0, cv::norm(ours, theirs, cv::NORM_INF));
                // At least one pixel has to change in the peer's result, or equality with ours
                // would prove nothing.
                EXPECT_GT(cv::countNonZero(theirs != quant), 0);
            }
    }
}

// watershed(image3, markers) against the queue watershed of the morphological gradient on coins,
// for both marker types and both boundary rules: a large share but not all of the pixels that
// neither marks as boundary carry the same label.
TEST(MapSegmentation, WatershedLabelsMostlyAgree) {
    OZK_PEER_PHOTO(gray, "coins.pgm");
    const int w = gray.cols, h = gray.rows;
    cv::Mat grad, rgb, bright, dark, cores;
    // Ours floods this gradient (dilation minus erosion over 3x3), while the peer takes the
    // three-channel picture itself, so full agreement is not expected.
    cv::morphologyEx(gray, grad, cv::MORPH_GRADIENT, cv::Mat::ones(3, 3, CV_8U));
    cv::cvtColor(gray, rgb, cv::COLOR_GRAY2BGR);
    cv::threshold(gray, bright, 150, 255, cv::THRESH_BINARY);
    cv::threshold(gray, dark, 60, 255, cv::THRESH_BINARY_INV);
    // Erosion by 9x9 takes four pixels off each region's edge, which keeps the seeds well inside
    // and leaves an unlabelled band in which the floods meet.
    cv::erode(bright, bright, cv::Mat::ones(9, 9, CV_8U));
    cv::erode(dark, dark, cv::Mat::ones(9, 9, CV_8U));
    const int cores_n = cv::connectedComponents(bright, cores, 8, CV_32S);
    ASSERT_GT(cores_n, 10);
    // Core labels go up to cores_n - 1 and are stored one higher, so the largest marker is
    // cores_n, at most 249: it fits 8u and stays clear of the boundary mark 255.
    ASSERT_LT(cores_n, 250);
    cv::Mat markers(h, w, CV_32S, cv::Scalar(0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = cores.at<int32_t>(y, x);
            // 1 for all dark background, 2 and up for the bright cores, 0 for pixels left to the
            // flood; core label 1 becomes marker 2.
            markers.at<int32_t>(y, x) = dark.at<uint8_t>(y, x) ? 1 : c ? c + 1 : 0;
        }
    cv::Mat peer = markers.clone();
    cv::watershed(rgb, peer);
    double lowest = 1, highest = 0;
    for (bool wide : {false, true})
        for (int boundary : {ozkMarkBoundary4, ozkMarkBoundary8}) {
            SCOPED_TRACE(::testing::Message() << (wide ? "16u" : "8u") << " boundary " << boundary);
            cv::Mat ours;
            markers.convertTo(ours, wide ? CV_16U : CV_8U);
            int32_t size = 0;
            if (wide) {
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u16u_C1R({w, h}, &size));
            } else {
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u_C1R({w, h}, &size));
            }
            std::vector<uint8_t> buf(static_cast<std::size_t>(size));
            const int flag = ozkWatershedByQueue | boundary;
            if (wide) {
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u16u_C1IR(grad.data, int(grad.step),
                                                                            ours.ptr<uint16_t>(), int(ours.step),
                                                                            {w, h}, ozkMetricCityBlock, flag,
                                                                            buf.data()));
            } else {
                ASSERT_EQ(ozkResultNoError,
                          ozkiSegmentWatershed_8u_C1IR(grad.data, int(grad.step), ours.data, int(ours.step), {w, h},
                                                       ozkMetricCityBlock, flag, buf.data()));
            }
            const int mark = wide ? 65535 : 255;
            long both = 0, agree = 0;
            for (int y = 1; y + 1 < h; ++y)
                for (int x = 1; x + 1 < w; ++x) {
                    const int a = wide ? ours.at<uint16_t>(y, x) : ours.at<uint8_t>(y, x), b = peer.at<int32_t>(y, x);
                    if (a == mark || b == -1) continue;
                    ++both;
                    agree += a == b;
                }
            const double share = double(agree) / double(both);
            std::printf("watershed %s boundary %d: %.2f%% of %ld pixels agree\n", wide ? "16u" : "8u", boundary,
                        100.0 * share, both);
            lowest = std::min(lowest, share);
            highest = std::max(highest, share);
            EXPECT_GT(both, long(w) * h / 2);
        }
    EXPECT_GT(lowest, 0.97);
    // A share of 0.995 or more in any run fails too, so a change that brings the two closer shows
    // up here just as one that drives them apart.
    EXPECT_LT(highest, 0.995);
}

}  // namespace
#endif
