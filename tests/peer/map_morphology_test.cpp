// The "Morphology" rows of docs/from-the-peer.md on the repository's photographs: the anchor of the
// states against OpenCV's for even-sized elements, the replicated border against OpenCV's default,
// the composite operations against morphologyEx and against the textbook two-pass sequence, and the
// non-flat operations with zero weights against the flat ones.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "peer_images.h"

namespace {

using namespace ozkpeer;

using Bytes = std::vector<uint8_t>;

cv::Mat maskOf(std::initializer_list<const char*> rows) {
    std::vector<std::string> r(rows.begin(), rows.end());
    cv::Mat m(int(r.size()), int(r[0].size()), CV_8U);
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x) m.at<uint8_t>(y, x) = r[std::size_t(y)][std::size_t(x)] == '#' ? 1 : 0;
    return m;
}

// Dilation or erosion through the newer interface (state anchored at ((w - 1) / 2, (h - 1) / 2)).
cv::Mat flat(const cv::Mat& src, const cv::Mat& el, bool dilate) {
    const OzkRoiSize roi = roiOf(src), ms{el.cols, el.rows};
    int32_t specSize = 0, bufSize = 0;
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderGetSize_8u_C1R(roi.width, ms, &specSize, &bufSize));
    Bytes spec(static_cast<std::size_t>(specSize) + 64), buf(static_cast<std::size_t>(bufSize));
    auto* state = reinterpret_cast<OzkMorphologyState*>(spec.data());
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderInit_8u_C1R(roi.width, el.data, ms, state, buf.data()));
    cv::Mat out(src.size(), CV_8U);
    EXPECT_EQ(ozkResultNoError, (dilate ? ozkiDilateBorder_8u_C1R : ozkiErodeBorder_8u_C1R)(
                                    src.data, int(src.step), out.data, int(out.step), roi, ozkEdgeReplicate, 0, state,
                                    buf.data()));
    return out;
}

// The same through the first interface generation with the caller's anchor.
cv::Mat flatFirst(const cv::Mat& src, const cv::Mat& el, cv::Point anchor, bool dilate) {
    OzkMorphologyState* state = nullptr;
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyInitAlloc_8u_C1R(src.cols, el.data, OzkRoiSize{el.cols, el.rows},
                                                               OzkPixelPos{anchor.x, anchor.y}, &state));
    cv::Mat out(src.size(), CV_8U);
    EXPECT_EQ(ozkResultNoError, (dilate ? ozkiDilateBorderReplicate_8u_C1R : ozkiErodeBorderReplicate_8u_C1R)(
                                    src.data, int(src.step), out.data, int(out.step), roiOf(src), ozkEdgeReplicate,
                                    state));
    ozkiMorphologyFree(state);
    return out;
}

cv::Point centreAnchor(const cv::Mat& el) { return cv::Point((el.cols - 1) / 2, (el.rows - 1) / 2); }

// An even-sized element: the newer states anchor at ((w - 1) / 2, (h - 1) / 2), OpenCV's default at
// (w / 2, h / 2). A 6x4 ellipse dilation or erosion differs at 63 % of the coins photograph's pixels
// unless that anchor is passed to OpenCV; the first interface takes any anchor, OpenCV's default
// included.
TEST(MapMorphology, EvenElementsAnchorAtTheUpperLeftCentre) {
    const cv::Mat src = coinsPhoto();
    ASSERT_FALSE(src.empty());
    const cv::Mat el = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(6, 4));
    for (bool dilate : {true, false}) {
        SCOPED_TRACE(dilate ? "dilate" : "erode");
        const cv::Mat got = flat(src, el, dilate);
        cv::Mat byDefault, byCentre;
        if (dilate) {
            cv::dilate(src, byDefault, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
            cv::dilate(src, byCentre, el, centreAnchor(el), 1, cv::BORDER_REPLICATE);
        } else {
            cv::erode(src, byDefault, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
            cv::erode(src, byCentre, el, centreAnchor(el), 1, cv::BORDER_REPLICATE);
        }
        EXPECT_EQ(0, maxDiff(byCentre, got));
        const double share = differingShare(byDefault, got);
        EXPECT_NEAR(0.63, share, 0.02);
        RecordProperty(dilate ? "dilateDiffering" : "erodeDiffering", std::to_string(share));
        EXPECT_EQ(0, maxDiff(byDefault, flatFirst(src, el, cv::Point(3, 2), dilate))) << "first interface";
    }
}

// OpenCV's default border (a constant that never wins) equals the replicated border whenever the
// mask holds, with each of its elements, the whole rectangle between that element and the anchor
// (rectangles, crosses, odd-sized ellipses): the replicated pixel is then one the window covers
// anyway. Other masks differ near the image edges; OpenCV's 6x4 ellipse is one of them, its top
// element (3, 0) standing beside the anchor column of (2, 1).
TEST(MapMorphology, ReplicateEqualsDefaultBorderForMasksFilledTowardsTheAnchor) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    struct M {
        const char* name;
        cv::Mat el;
        bool same;
    };
    const M masks[] = {
        {"rect 5x3", cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 3)), true},
        {"cross 5x5", cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(5, 5)), true},
        {"ellipse 7x7", cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7)), true},
        {"ellipse 6x4", cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(6, 4)), false},
        {"rect 4x2", cv::getStructuringElement(cv::MORPH_RECT, cv::Size(4, 2)), true},
        {"corners and centre", maskOf({"#...#", ".....", "..#..", ".....", "#...#"}), false},
        {"ring without its centre", maskOf({"###", "#.#", "###"}), false},
    };
    for (const M& m : masks) {
        SCOPED_TRACE(m.name);
        for (bool dilate : {true, false}) {
            const cv::Mat got = flat(src, m.el, dilate);
            cv::Mat want;
            if (dilate) cv::dilate(src, want, m.el, centreAnchor(m.el));
            else cv::erode(src, want, m.el, centreAnchor(m.el));
            if (m.same) {
                EXPECT_EQ(0, maxDiff(want, got)) << (dilate ? "dilate" : "erode");
            } else {
                EXPECT_GT(maxDiff(want, got), 0) << (dilate ? "dilate" : "erode");
            }
        }
    }
}

// The sides read from memory: OpenCV's dilate and erode of a sub-matrix read the pixels around it
// too (without BORDER_ISOLATED).
TEST(MapMorphology, MemoryBorderIsTheSubMatrixRule) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const cv::Mat el = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 5));
    const cv::Rect inner(6, 6, src.cols - 13, src.rows - 12);
    const cv::Mat in = src(inner);
    const OzkRoiSize roi = roiOf(in), ms{el.cols, el.rows};
    int32_t specSize = 0, bufSize = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyBorderGetSize_8u_C1R(roi.width, ms, &specSize, &bufSize));
    Bytes spec(static_cast<std::size_t>(specSize) + 64), buf(static_cast<std::size_t>(bufSize));
    auto* state = reinterpret_cast<OzkMorphologyState*>(spec.data());
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyBorderInit_8u_C1R(roi.width, el.data, ms, state, buf.data()));
    for (bool dilate : {true, false}) {
        cv::Mat got(in.size(), CV_8U), want;
        ASSERT_EQ(ozkResultNoError, (dilate ? ozkiDilateBorder_8u_C1R : ozkiErodeBorder_8u_C1R)(
                                        in.data, int(in.step), got.data, int(got.step), roi, ozkEdgeFromMemory, 0,
                                        state, buf.data()));
        if (dilate) cv::dilate(in, want, el, centreAnchor(el), 1, cv::BORDER_REPLICATE);
        else cv::erode(in, want, el, centreAnchor(el), 1, cv::BORDER_REPLICATE);
        EXPECT_EQ(0, maxDiff(want, got)) << (dilate ? "dilate" : "erode");
    }
}

// A composite operation through a state of the newer interface.
cv::Mat composite(const cv::Mat& src, const cv::Mat& el, int op) {
    const OzkRoiSize roi = roiOf(src), ms{el.cols, el.rows};
    int32_t specSize = 0, bufSize = 0;
    EXPECT_EQ(ozkResultNoError, ozkiMorphAdvGetSize_8u_C1R(roi, ms, &specSize, &bufSize));
    Bytes spec(static_cast<std::size_t>(specSize) + 64), buf(static_cast<std::size_t>(bufSize));
    auto* state = reinterpret_cast<OzkMorphAdvState*>(spec.data());
    EXPECT_EQ(ozkResultNoError, ozkiMorphAdvInit_8u_C1R(roi, el.data, ms, state, buf.data()));
    using Op = OzkResult (*)(const uint8_t*, int32_t, uint8_t*, int32_t, OzkRoiSize, OzkBorderMode, uint8_t,
                             OzkMorphAdvState*, uint8_t*);
    Op f = nullptr;
    switch (op) {
        case cv::MORPH_OPEN: f = ozkiMorphOpenBorder_8u_C1R; break;
        case cv::MORPH_CLOSE: f = ozkiMorphCloseBorder_8u_C1R; break;
        case cv::MORPH_TOPHAT: f = ozkiMorphTophatBorder_8u_C1R; break;
        case cv::MORPH_BLACKHAT: f = ozkiMorphBlackhatBorder_8u_C1R; break;
        default: f = ozkiMorphGradientBorder_8u_C1R; break;
    }
    cv::Mat out(src.size(), CV_8U);
    EXPECT_EQ(ozkResultNoError,
              f(src.data, int(src.step), out.data, int(out.step), roi, ozkEdgeReplicate, 0, state, buf.data()));
    return out;
}

// The textbook sequence: the second pass with the point reflection of the mask and of the anchor.
cv::Mat textbook(const cv::Mat& src, const cv::Mat& el, int op) {
    const cv::Point a = centreAnchor(el);
    cv::Mat refl;
    cv::flip(el, refl, -1);
    const cv::Point ra(el.cols - 1 - a.x, el.rows - 1 - a.y);
    cv::Mat t, out;
    const int b = cv::BORDER_REPLICATE;
    switch (op) {
        case cv::MORPH_OPEN:
        case cv::MORPH_TOPHAT:
            cv::erode(src, t, el, a, 1, b);
            cv::dilate(t, out, refl, ra, 1, b);
            if (op == cv::MORPH_TOPHAT) out = src - out;
            return out;
        case cv::MORPH_CLOSE:
        case cv::MORPH_BLACKHAT:
            cv::dilate(src, t, el, a, 1, b);
            cv::erode(t, out, refl, ra, 1, b);
            if (op == cv::MORPH_BLACKHAT) out = out - src;
            return out;
        default:
            cv::dilate(src, t, el, a, 1, b);
            cv::erode(src, out, el, a, 1, b);
            return t - out;
    }
}

// morphologyEx with a replicated border: equal for odd-sized elements symmetric about their centre.
// For an even-sized or asymmetric element it differs (OpenCV runs the same mask and anchor twice,
// here the second pass takes the reflected mask and anchor); what the state computes then is
// OpenCV's erode and dilate called with that reflected mask and anchor, and the gradient is
// dilate - erode with the anchor ((w - 1) / 2, (h - 1) / 2).
TEST(MapMorphology, MorphologyExForOddSymmetricElements) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const int ops[] = {cv::MORPH_OPEN, cv::MORPH_CLOSE, cv::MORPH_TOPHAT, cv::MORPH_BLACKHAT, cv::MORPH_GRADIENT};
    struct M {
        const char* name;
        cv::Mat el;
        bool likeOpenCv;
    };
    const M masks[] = {
        {"rect 5x5", cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)), true},
        {"ellipse 7x5", cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 5)), true},
        {"cross 3x3", cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3)), true},
        {"rect 4x4", cv::getStructuringElement(cv::MORPH_RECT, cv::Size(4, 4)), false},
        {"ellipse 6x4", cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(6, 4)), false},
        {"L 3x3", maskOf({"#..", "#..", "###"}), false},
    };
    for (const M& m : masks) {
        SCOPED_TRACE(m.name);
        for (int op : ops) {
            SCOPED_TRACE(op);
            const cv::Mat got = composite(src, m.el, op);
            EXPECT_EQ(0, maxDiff(textbook(src, m.el, op), got)) << "textbook sequence";
            cv::Mat peer;
            cv::morphologyEx(src, peer, op, m.el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
            // The gradient has no second pass: only the even sizes' anchor makes it differ.
            const bool same = m.likeOpenCv || (op == cv::MORPH_GRADIENT && m.el.cols % 2 == 1 && m.el.rows % 2 == 1);
            if (same) {
                EXPECT_EQ(0, maxDiff(peer, got)) << "morphologyEx";
            } else {
                EXPECT_GT(maxDiff(peer, got), 0) << "morphologyEx";
            }
        }
    }
}

// Non-flat dilation and erosion add the weights; with zero weights on every cell of a rectangle
// they are OpenCV's flat dilate and erode with that anchor (replicated border), and a weighted
// dilation is the flat one of the photograph plus the weight where the weights are all equal.
TEST(MapMorphology, GrayMorphologyWithZeroWeightsIsFlat) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const OzkRoiSize roi = roiOf(src), ms{5, 3};
    const OzkPixelPos anchor{1, 2};
    for (int weight : {0, 7}) {
        const std::vector<int32_t> weights(15, weight);
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_8u_C1R(roi, weights.data(), ms, &size));
        Bytes st(static_cast<std::size_t>(size) + 64);
        auto* state = reinterpret_cast<OzkMorphGrayState*>(st.data());
        ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(state, roi, weights.data(), ms, anchor));
        const cv::Mat el = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 3));
        cv::Mat got(src.size(), CV_8U), want;
        ASSERT_EQ(ozkResultNoError, ozkiGrayDilateBorder_8u_C1R(src.data, int(src.step), got.data, int(got.step), roi,
                                                                ozkEdgeReplicate, state));
        cv::dilate(src, want, el, cv::Point(anchor.x, anchor.y), 1, cv::BORDER_REPLICATE);
        EXPECT_EQ(0, maxDiff(want + weight, got)) << "dilate, weight " << weight;
        ASSERT_EQ(ozkResultNoError, ozkiGrayErodeBorder_8u_C1R(src.data, int(src.step), got.data, int(got.step), roi,
                                                               ozkEdgeReplicate, state));
        cv::erode(src, want, el, cv::Point(anchor.x, anchor.y), 1, cv::BORDER_REPLICATE);
        EXPECT_EQ(0, maxDiff(want + weight, got)) << "erode, weight " << weight;
    }
}

}  // namespace
#endif
