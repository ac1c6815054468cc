// Real images through both interface generations and through the peer's dilation and erosion with
// the same element and a replicated border: 8u C1, C3 and C4, and the same images as 32f.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "dilate_erode_support.h"

namespace {

using namespace ozktest;

// Compares dilation and erosion of real images with OpenCV's results, built only when
// OZK_HAVE_PEER is defined. Images are loaded from a directory named by an environment variable
// and converted to the tested layouts, and each goes through a template that loops over a set of
// structuring elements. For each element, one state per interface generation is prepared and
// reused for both operations, and both outputs must equal OpenCV's exactly.
cv::Mat loadImage(const char* name, int flags) {
    const char* dir = std::getenv("OZK_TEST_DATA");
    if (dir == nullptr) return {};
    return cv::imread(std::string(dir) + "/data/" + name, flags);
}

// Every element has odd sides and looks the same when mirrored, so the anchor is the true centre.
// The static vector lets callers keep references to its masks.
const std::vector<NamedMask>& peerMasks() {
    static const std::vector<NamedMask> m = {
        {"rect 3x3", maskOf({"###", "###", "###"})},
        {"rect 5x5", maskOf({"#####", "#####", "#####", "#####", "#####"})},
        {"cross", maskOf({".#.", "###", ".#."})},
        {"disc 7x7", maskOf({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."})},
        {"corners", maskOf({"#...#", ".....", "..#..", ".....", "#...#"})},
    };
    return m;
}

template <class T, int Ch>
void agree(const cv::Mat& img) {
    using A = FlatApi<T, Ch>;
    using F = FirstApi<T, Ch>;
    for (const NamedMask& nm : peerMasks()) {
        SCOPED_TRACE(nm.name);
        const Mask& m = nm.mask;
        const int ax = (m.w - 1) >> 1, ay = (m.h - 1) >> 1;
        // The Mat wraps the mask bytes without copying them, so the mask must outlive it. The cast
        // is needed because this constructor takes a non-const pointer.
        cv::Mat el(m.h, m.w, CV_8U, const_cast<uint8_t*>(m.data()));
        Spec<T, Ch> spec = makeSpec<T, Ch>(img.cols, m);
        // The first-generation init takes the anchor explicitly, so it is given the same centre
        // that OpenCV gets.
        auto state = makeFirstState<T, Ch>(img.cols, m, ax, ay);
        for (bool dilate : {true, false}) {
            // OpenCV allocates its own result, but the exports write into memory the caller
            // provides, so both outputs are sized beforehand.
            cv::Mat want, got(img.size(), img.type()), gotFirst(img.size(), img.type());
            if (dilate) cv::dilate(img, want, el, cv::Point(ax, ay), 1, cv::BORDER_REPLICATE);
            else cv::erode(img, want, el, cv::Point(ax, ay), 1, cv::BORDER_REPLICATE);
            const OzkRoiSize roi{img.cols, img.rows};
            ASSERT_EQ(ozkResultNoError, (dilate ? A::dilate : A::erode)(img.ptr<T>(), int(img.step), got.ptr<T>(),
                                                                         int(got.step), roi, ozkEdgeReplicate, T(0),
                                                                         spec.get(), spec.buffer->data()));
            // Unlike the call above, this one takes neither a border value nor a work buffer.
            ASSERT_EQ(ozkResultNoError, (dilate ? F::dilate : F::erode)(img.ptr<T>(), int(img.step),
                                                                         gotFirst.ptr<T>(), int(gotFirst.step), roi,
                                                                         ozkEdgeReplicate,
                                                                         state->template as<OzkMorphologyState>()));
            // A maximum difference of 0 means every channel of every pixel is equal. This is fair
            // for floats too, because dilation and erosion only select existing values.
            EXPECT_EQ(0, cv::norm(want, got, cv::NORM_INF));
            EXPECT_EQ(0, cv::norm(want, gotFirst, cv::NORM_INF));
        }
    }
}

TEST(DilateErodePeer, RealImagesAgreeWithPeer) {
    const cv::Mat gray = loadImage("coins.png", cv::IMREAD_GRAYSCALE);
    const cv::Mat colour = loadImage("motorcycle_left.ppm", cv::IMREAD_COLOR);
    // An unset variable or an unreadable file gives an empty Mat, so missing data fails the test
    // here instead of skipping it.
    ASSERT_FALSE(gray.empty());
    ASSERT_FALSE(colour.empty());
    cv::Mat colour4, gray32, colour32, colour432;
    // The added fourth channel is a constant 255.
    cv::cvtColor(colour, colour4, cv::COLOR_BGR2BGRA);
    // Scaling and shifting produce negative and fractional floats: 11 becomes -14.5.
    gray.convertTo(gray32, CV_32F, 0.5, -20.0);
    colour.convertTo(colour32, CV_32F, 0.25, -7.0);
    // The factor -1 reverses the order of the values, so 255 becomes -252 and 0 becomes 3.
    colour4.convertTo(colour432, CV_32F, -1.0, 3.0);
    agree<uint8_t, 1>(gray);
    agree<uint8_t, 3>(colour);
    agree<uint8_t, 4>(colour4);
    agree<float, 1>(gray32);
    agree<float, 3>(colour32);
    agree<float, 4>(colour432);
}

}  // namespace
#endif
