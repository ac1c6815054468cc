// The "Filters" rows of docs/from-the-peer.md, each on the repository's photographs against the
// OpenCV call the row names: the separable pipelines (and the y derivative they give), the Gaussian
// filters and their borders, the fixed Sobel, Scharr, Laplacian and box filters, and the
// rectangular maximum and minimum.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "peer_images.h"

namespace {

using namespace ozkpeer;

using Bytes = std::vector<uint8_t>;

// OpenCV's index of an outside row for the two rules the column pass is fed with here.
int outsideIndex(int i, int n, int cvBorder) {
    return cv::borderInterpolate(i, n, cvBorder);
}

// sepFilter2D(src, CV_16S, kx, ky, centre anchor) through the two pipelines: the row pass writes
// every source row into an intermediate image (its border: replicated, or read from memory around
// `roi` in `padded`), the column pass reads the height + k - 1 rows of its windows through row
// pointers chosen by the vertical OpenCV rule.
cv::Mat pipeline8u16s(const cv::Mat& src, const int16_t* kx, const int16_t* ky, int k, int rowBorder, int cvVertical,
                      int rowDivisor, int colDivisor) {
    const OzkRoiSize roi = roiOf(src);
    const int r = k / 2;
    int32_t rowSize = 0, colSize = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R(roi, k, &rowSize));
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_16s_C1R(roi, k, &colSize));
    Bytes rowBuf(std::size_t(rowSize) + 64), colBuf(std::size_t(colSize) + 64);
    cv::Mat inter(src.rows, src.cols, CV_16S), out(src.rows, src.cols, CV_16S);
    std::vector<int16_t*> rows(std::size_t(src.rows));
    for (int y = 0; y < src.rows; ++y) rows[std::size_t(y)] = inter.ptr<int16_t>(y);
    EXPECT_EQ(ozkResultNoError, ozkiFilterRowBorderPipeline_8u16s_C1R(src.data, int(src.step), rows.data(), roi, kx, k,
                                                                      r, rowBorder, 0, rowDivisor, rowBuf.data()));
    std::vector<const int16_t*> window(std::size_t(src.rows + k - 1));
    for (int i = 0; i < src.rows + k - 1; ++i)
        window[std::size_t(i)] = inter.ptr<int16_t>(outsideIndex(i - r, src.rows, cvVertical));
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipeline_16s_C1R(window.data(), out.ptr<int16_t>(), int(out.step), roi,
                                                                 ky, k, colDivisor, colBuf.data()));
    return out;
}

cv::Mat pipeline32f(const cv::Mat& src, const float* kx, const float* ky, int k) {
    const OzkRoiSize roi = roiOf(src);
    const int r = k / 2;
    int32_t rowSize = 0, colSize = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R(roi, k, &rowSize));
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_32f_C1R(roi, k, &colSize));
    Bytes rowBuf(std::size_t(rowSize) + 64), colBuf(std::size_t(colSize) + 64);
    cv::Mat inter(src.rows, src.cols, CV_32F), out(src.rows, src.cols, CV_32F);
    std::vector<float*> rows(std::size_t(src.rows));
    for (int y = 0; y < src.rows; ++y) rows[std::size_t(y)] = inter.ptr<float>(y);
    EXPECT_EQ(ozkResultNoError, ozkiFilterRowBorderPipeline_32f_C1R(src.ptr<float>(), int(src.step), rows.data(), roi,
                                                                    kx, k, r, ozkEdgeReplicate, 0.0f, rowBuf.data()));
    std::vector<const float*> window(std::size_t(src.rows + k - 1));
    for (int i = 0; i < src.rows + k - 1; ++i)
        window[std::size_t(i)] = inter.ptr<float>(outsideIndex(i - r, src.rows, cv::BORDER_REPLICATE));
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipeline_32f_C1R(window.data(), out.ptr<float>(), int(out.step), roi,
                                                                 ky, k, colBuf.data()));
    return out;
}

cv::Mat taps16(const int16_t* t, int k) {
    cv::Mat m(1, k, CV_32F);
    for (int i = 0; i < k; ++i) m.at<float>(i) = float(t[i]);
    return m;
}

// Sobel's y derivative (and any separable integer kernel) through the pipelines with the taps of
// ozkiGenSobelKernel_16s: equal to sepFilter2D and to Sobel(src, CV_16S, 0, 1, k), for a replicated
// border and for BORDER_REFLECT_101 (the row pass reading a padded copy from memory); the 32f
// pipelines with ozkiGenSobelKernel_32f give Sobel(src, CV_32F, 0, 1, k) exactly too.
TEST(MapFilters, PipelinesGiveSobelDyExact) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    for (int k : {3, 5}) {
        SCOPED_TRACE(k);
        int16_t smooth[5], deriv[5];
        ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_16s(smooth, k, 0, 1));
        ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_16s(deriv, k, 1, 1));
        cv::Mat kx, ky;
        cv::getDerivKernels(kx, ky, 0, 1, k, false, CV_32F);
        EXPECT_EQ(0, cv::norm(kx.reshape(1, 1), taps16(smooth, k), cv::NORM_INF)) << "smoothing taps";
        EXPECT_EQ(0, cv::norm(ky.reshape(1, 1), taps16(deriv, k), cv::NORM_INF)) << "derivative taps";

        cv::Mat want, sep;
        const cv::Mat got = pipeline8u16s(src, smooth, deriv, k, ozkEdgeReplicate, cv::BORDER_REPLICATE, 1, 1);
        cv::Sobel(src, want, CV_16S, 0, 1, k, 1, 0, cv::BORDER_REPLICATE);
        cv::sepFilter2D(src, sep, CV_16S, taps16(smooth, k), taps16(deriv, k), cv::Point(-1, -1), 0,
                        cv::BORDER_REPLICATE);
        EXPECT_EQ(0, maxDiff(want, got)) << "Sobel dy, replicate";
        EXPECT_EQ(0, maxDiff(sep, got)) << "sepFilter2D, replicate";

        // Reflect-101 across the columns from a padded copy, down the rows by the row pointers.
        cv::Mat padded;
        cv::copyMakeBorder(src, padded, 0, 0, k / 2, k / 2, cv::BORDER_REFLECT_101);
        const cv::Mat inner = padded(cv::Rect(k / 2, 0, src.cols, src.rows));
        const cv::Mat got101 = pipeline8u16s(inner, smooth, deriv, k, ozkEdgeFromMemory, cv::BORDER_REFLECT_101, 1, 1);
        cv::Sobel(src, want, CV_16S, 0, 1, k, 1, 0, cv::BORDER_REFLECT_101);
        EXPECT_EQ(0, maxDiff(want, got101)) << "Sobel dy, reflect 101";

        // 32f: the same with ozkiGenSobelKernel_32f and the 32f pipelines.
        float fsmooth[5], fderiv[5];
        ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_32f(fsmooth, k, 0, 1));
        ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_32f(fderiv, k, 1, 1));
        cv::Mat src32, want32;
        src.convertTo(src32, CV_32F);
        cv::Sobel(src32, want32, CV_32F, 0, 1, k, 1, 0, cv::BORDER_REPLICATE);
        EXPECT_EQ(0, maxDiff(want32, pipeline32f(src32, fsmooth, fderiv, k))) << "Sobel dy 32f";
    }
}

// With divisors each pass rounds: the 16s results of a binomial 5x5 with divisor 16 per pass are
// within 1 of sepFilter2D with the float taps (1 4 6 4 1) / 16, at 12 % of the pixels; the 32f
// pipelines are within float rounding (1e-4 of the largest result).
TEST(MapFilters, PipelinesWithDivisorsWithinOne) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const int16_t b5[5] = {1, 4, 6, 4, 1};
    const cv::Mat got = pipeline8u16s(src, b5, b5, 5, ozkEdgeReplicate, cv::BORDER_REPLICATE, 16, 16);
    cv::Mat want;
    const cv::Mat kf = taps16(b5, 5) / 16.0;
    cv::sepFilter2D(src, want, CV_16S, kf, kf, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    const double d = maxDiff(want, got);
    EXPECT_LE(d, 1.0);
    EXPECT_NEAR(0.12, differingShare(want, got), 0.02) << "the passes round separately";

    cv::Mat src32, want32;
    src.convertTo(src32, CV_32F);
    const float g7[7] = {0.0044f, 0.054f, 0.242f, 0.3992f, 0.242f, 0.054f, 0.0044f};
    const float d7[7] = {-1.0f, -4.0f, -5.0f, 0.0f, 5.0f, 4.0f, 1.0f};
    const cv::Mat got32 = pipeline32f(src32, g7, d7, 7);
    cv::sepFilter2D(src32, want32, CV_32F, cv::Mat(1, 7, CV_32F, const_cast<float*>(g7)),
                    cv::Mat(1, 7, CV_32F, const_cast<float*>(d7)), cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    EXPECT_LE(maxDiff(want32, got32), 1e-4 * cv::norm(want32, cv::NORM_INF));
}

// There is no 8u16s or 32f y-first-derivative export: SobelHoriz exists as 8u8s only, its sums
// divided by the divisor, rounded and saturated to -128..127. At divisor 1 it equals OpenCV's dy
// saturated, which clips 11 % of the photograph's pixels and half of its edge pixels (those of
// Canny(100, 200)); at divisor 8 it is OpenCV's dy / 8 rounded (ties to even).
TEST(MapFilters, SobelHorizIsDyIn8sOnly) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const OzkRoiSize roi = roiOf(src);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterSobelHorizGetBufferSize_8u8s_C1R(roi, ozkFixedMask3x3, &size));
    Bytes buf(static_cast<std::size_t>(size));
    cv::Mat dy, got(src.size(), CV_8S);
    cv::Sobel(src, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    ASSERT_EQ(ozkResultNoError, ozkiFilterSobelHorizBorder_8u8s_C1R(src.data, int(src.step), got.ptr<int8_t>(),
                                                                    int(got.step), roi, ozkFixedMask3x3,
                                                                    ozkEdgeReplicate, 0, 1, buf.data()));
    cv::Mat sat;
    dy.convertTo(sat, CV_8S);
    EXPECT_EQ(0, maxDiff(sat, got)) << "OpenCV's dy saturated to 8s";
    cv::Mat edges;
    cv::Canny(src, edges, 100, 200);
    const cv::Mat clipped = cv::abs(dy) > 127;
    const double share = double(cv::countNonZero(clipped & edges)) / cv::countNonZero(edges);
    EXPECT_NEAR(0.52, share, 0.03) << "clipped share of the edge pixels";
    EXPECT_NEAR(0.11, double(cv::countNonZero(clipped)) / double(src.total()), 0.01) << "clipped share of all pixels";

    ASSERT_EQ(ozkResultNoError, ozkiFilterSobelHorizBorder_8u8s_C1R(src.data, int(src.step), got.ptr<int8_t>(),
                                                                    int(got.step), roi, ozkFixedMask3x3,
                                                                    ozkEdgeReplicate, 0, 8, buf.data()));
    cv::Mat want(src.size(), CV_8S);
    for (int y = 0; y < src.rows; ++y)
        for (int x = 0; x < src.cols; ++x)
            want.at<int8_t>(y, x) = cv::saturate_cast<int8_t>(std::nearbyint(dy.at<int16_t>(y, x) / 8.0));
    EXPECT_EQ(0, maxDiff(want, got)) << "divisor 8";
}

// The prepared Gaussian record: taps exp(-x^2 / 2 sigma^2) normalised, Q12 for 8u, and the two
// passes round separately: within 1 of GaussianBlur, at 13 % of the pixels (and of sepFilter2D with
// OpenCV's own taps) for replicated, constant 0 and in-memory borders; 32f within 1e-4. Its borders are constant,
// replicate and memory only: the reflecting rules give ozkResultBadBorder for every data type.
TEST(MapFilters, GaussianRecordWithinOne) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    const int k = 5;
    const float sigma = 1.2f;
    struct B {
        int ours, peer;
    };
    for (const B b : {B{ozkEdgeReplicate, cv::BORDER_REPLICATE}, B{ozkEdgeConstant, cv::BORDER_CONSTANT},
                      B{ozkEdgeFromMemory, -1}}) {
        SCOPED_TRACE(b.ours);
        // Memory border: filter an inner window and compare with OpenCV on the whole picture there.
        const cv::Rect inner(8, 8, src.cols - 16, src.rows - 16);
        const cv::Mat in = b.peer < 0 ? src(inner) : src;
        const OzkRoiSize roi = roiOf(in);
        for (int type : {ozkElem8u, ozkElem32f}) {
            SCOPED_TRACE(type);
            int32_t specSize = 0, bufSize = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize(roi, k, type, 1, &specSize, &bufSize));
            Bytes specBytes(static_cast<std::size_t>(specSize)), buf(static_cast<std::size_t>(bufSize));
            auto* spec = reinterpret_cast<OzkFilterGaussianSpec*>(specBytes.data());
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(roi, k, sigma, b.ours, type, 1, spec, buf.data()));
            cv::Mat want, got;
            const int cvBorder = b.peer < 0 ? cv::BORDER_REPLICATE : b.peer;
            if (type == ozkElem8u) {
                got.create(in.size(), CV_8U);
                ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianBorder_8u_C1R(in.data, int(in.step), got.data,
                                                                            int(got.step), roi, 0, spec, buf.data()));
                cv::GaussianBlur(src, want, cv::Size(k, k), sigma, sigma, cvBorder);
                if (b.peer < 0) want = want(inner);
                EXPECT_LE(maxDiff(want, got), 1.0) << "GaussianBlur";
                EXPECT_NEAR(0.13, differingShare(want, got), 0.02) << "GaussianBlur";
                cv::Mat sep;
                const cv::Mat g = cv::getGaussianKernel(k, sigma, CV_32F);
                cv::sepFilter2D(src, sep, CV_32F, g, g, cv::Point(-1, -1), 0, cvBorder);
                if (b.peer < 0) sep = sep(inner);
                cv::Mat got32;
                got.convertTo(got32, CV_32F);
                EXPECT_LE(maxDiff(sep, got32), 1.0) << "sepFilter2D";
            } else {
                cv::Mat in32, src32;
                src.convertTo(src32, CV_32F);
                in32 = b.peer < 0 ? src32(inner) : src32;
                got.create(in.size(), CV_32F);
                ASSERT_EQ(ozkResultNoError,
                          ozkiFilterGaussianBorder_32f_C1R(in32.ptr<float>(), int(in32.step), got.ptr<float>(),
                                                           int(got.step), roi, 0.0f, spec, buf.data()));
                cv::GaussianBlur(src32, want, cv::Size(k, k), sigma, sigma, cvBorder);
                if (b.peer < 0) want = want(inner);
                EXPECT_LE(maxDiff(want, got), 1e-4);
            }
        }
    }
    const OzkRoiSize roi = roiOf(src);
    for (int type : {ozkElem8u, ozkElem16s, ozkElem16u, ozkElem32f})
        for (int border : {ozkEdgeReflect, ozkEdgeReflectWithEdge, ozkEdgeWrap}) {
            int32_t specSize = 0, bufSize = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize(roi, k, type, 1, &specSize, &bufSize));
            Bytes specBytes(static_cast<std::size_t>(specSize)), buf(static_cast<std::size_t>(bufSize));
            EXPECT_EQ(ozkResultBadBorder,
                      ozkiFilterGaussianInit(roi, k, sigma, border, type, 1,
                                             reinterpret_cast<OzkFilterGaussianSpec*>(specBytes.data()), buf.data()))
                << "type " << type << " border " << border;
        }
}

// The 32f per-call Gaussian takes the reflecting rules too: constant 0, replicate, reflect-101 and
// reflect against GaussianBlur within 1e-4; wrap, which OpenCV's filters refuse, against GaussianBlur
// of a copy padded by copyMakeBorder(BORDER_WRAP).
TEST(MapFilters, GaussFromSigma32fTakesEveryBorder) {
    const cv::Mat src8 = grayPhoto();
    ASSERT_FALSE(src8.empty());
    cv::Mat src;
    src8.convertTo(src, CV_32F);
    const OzkRoiSize roi = roiOf(src);
    const float sigma = 2.0f;
    for (int k : {5, 9}) {
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R(roi, k, &size));
        Bytes buf(static_cast<std::size_t>(size));
        struct B {
            int ours, peer;
        };
        for (const B b : {B{ozkEdgeConstant, cv::BORDER_CONSTANT}, B{ozkEdgeReplicate, cv::BORDER_REPLICATE},
                          B{ozkEdgeReflect, cv::BORDER_REFLECT_101}, B{ozkEdgeReflectWithEdge, cv::BORDER_REFLECT},
                          B{ozkEdgeWrap, cv::BORDER_WRAP}}) {
            SCOPED_TRACE(b.ours);
            cv::Mat got(src.size(), CV_32F), want;
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(src.ptr<float>(), int(src.step), got.ptr<float>(),
                                                                      int(got.step), roi, k, sigma, b.ours, 0.0f,
                                                                      buf.data()));
            if (b.peer == cv::BORDER_WRAP) {
                const int r = k / 2;
                cv::Mat padded;
                cv::copyMakeBorder(src, padded, r, r, r, r, cv::BORDER_WRAP);
                cv::GaussianBlur(padded, want, cv::Size(k, k), sigma, sigma, cv::BORDER_REPLICATE);
                want = want(cv::Rect(r, r, src.cols, src.rows)).clone();
            } else {
                cv::GaussianBlur(src, want, cv::Size(k, k), sigma, sigma, b.peer);
            }
            EXPECT_LE(maxDiff(want, got), 1e-4);
        }
    }
}

struct FixedCase {
    const char* name;
    int ours;  // border code
    int peer;
};
const FixedCase kFixedBorders[] = {{"replicate", ozkEdgeReplicate, cv::BORDER_REPLICATE},
                                   {"reflect 101", ozkEdgeReflect, cv::BORDER_REFLECT_101},
                                   {"reflect", ozkEdgeReflectWithEdge, cv::BORDER_REFLECT},
                                   {"constant 0", ozkEdgeConstant, cv::BORDER_CONSTANT}};

// Sobel and Scharr with 8u16s results on a photograph, every border the fixed filters share with
// OpenCV: NegVert is dx, HorizSecond dyy, VertSecond dxx, Cross the negation of dx = dy = 1;
// ScharrVert is dx and ScharrHoriz dy. All exact; the 32f forms on the same picture as floats too.
TEST(MapFilters, SobelAndScharrExact) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    cv::Mat src32;
    src.convertTo(src32, CV_32F);
    const OzkRoiSize roi = roiOf(src);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R(roi, ozkFixedMask5x5, &size));
    Bytes buf(std::size_t(size) + 4096);
    using F16 = OzkResult (*)(const uint8_t*, int32_t, int16_t*, int32_t, OzkRoiSize, int32_t, OzkBorderMode, int32_t,
                              uint8_t*);
    using F32 = OzkResult (*)(const float*, int32_t, float*, int32_t, OzkRoiSize, int32_t, OzkBorderMode, float,
                              uint8_t*);
    struct Sobel {
        const char* name;
        F16 f16;
        F32 f32;
        int dx, dy, sign;
    };
    const Sobel sobels[] = {
        {"NegVert = dx", ozkiFilterSobelNegVertBorder_8u16s_C1R, ozkiFilterSobelNegVertBorder_32f_C1R, 1, 0, 1},
        {"HorizSecond = dyy", ozkiFilterSobelHorizSecondBorder_8u16s_C1R, ozkiFilterSobelHorizSecondBorder_32f_C1R, 0,
         2, 1},
        {"VertSecond = dxx", ozkiFilterSobelVertSecondBorder_8u16s_C1R, ozkiFilterSobelVertSecondBorder_32f_C1R, 2, 0,
         1},
        {"Cross = -dxdy", ozkiFilterSobelCrossBorder_8u16s_C1R, ozkiFilterSobelCrossBorder_32f_C1R, 1, 1, -1},
    };
    for (const FixedCase& b : kFixedBorders) {
        SCOPED_TRACE(b.name);
        cv::Mat got(src.size(), CV_16S), got32(src.size(), CV_32F), want, want32;
        for (const Sobel& s : sobels)
            for (int mask : {ozkFixedMask3x3, ozkFixedMask5x5}) {
                const int k = mask == ozkFixedMask3x3 ? 3 : 5;
                ASSERT_EQ(ozkResultNoError, s.f16(src.data, int(src.step), got.ptr<int16_t>(), int(got.step), roi, mask,
                                                  b.ours, 0, buf.data()));
                cv::Sobel(src, want, CV_16S, s.dx, s.dy, k, s.sign, 0, b.peer);
                EXPECT_EQ(0, maxDiff(want, got)) << s.name << " " << k;
                ASSERT_EQ(ozkResultNoError, s.f32(src32.ptr<float>(), int(src32.step), got32.ptr<float>(),
                                                  int(got32.step), roi, mask, b.ours, 0.0f, buf.data()));
                cv::Sobel(src32, want32, CV_32F, s.dx, s.dy, k, s.sign, 0, b.peer);
                EXPECT_EQ(0, maxDiff(want32, got32)) << s.name << " 32f " << k;
            }
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrVertBorder_8u16s_C1R(src.data, int(src.step), got.ptr<int16_t>(),
                                                                         int(got.step), roi, b.ours, 0, buf.data()));
        cv::Scharr(src, want, CV_16S, 1, 0, 1, 0, b.peer);
        EXPECT_EQ(0, maxDiff(want, got)) << "ScharrVert = dx";
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizBorder_8u16s_C1R(src.data, int(src.step), got.ptr<int16_t>(),
                                                                          int(got.step), roi, b.ours, 0, buf.data()));
        cv::Scharr(src, want, CV_16S, 0, 1, 1, 0, b.peer);
        EXPECT_EQ(0, maxDiff(want, got)) << "ScharrHoriz = dy";
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrVertBorder_32f_C1R(src32.ptr<float>(), int(src32.step),
                                                                       got32.ptr<float>(), int(got32.step), roi,
                                                                       b.ours, 0.0f, buf.data()));
        cv::Scharr(src32, want32, CV_32F, 1, 0, 1, 0, b.peer);
        EXPECT_EQ(0, maxDiff(want32, got32)) << "ScharrVert 32f";
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizBorder_32f_C1R(src32.ptr<float>(), int(src32.step),
                                                                        got32.ptr<float>(), int(got32.step), roi,
                                                                        b.ours, 0.0f, buf.data()));
        cv::Scharr(src32, want32, CV_32F, 0, 1, 1, 0, b.peer);
        EXPECT_EQ(0, maxDiff(want32, got32)) << "ScharrHoriz 32f";
    }
    // The pixels around an inner window read from memory: OpenCV's Sobel of that sub-matrix.
    const cv::Rect inner(5, 4, src.cols - 11, src.rows - 9);
    const cv::Mat in = src(inner);
    cv::Mat got(in.size(), CV_16S), want;
    ASSERT_EQ(ozkResultNoError, ozkiFilterSobelNegVertBorder_8u16s_C1R(in.data, int(in.step), got.ptr<int16_t>(),
                                                                       int(got.step), roiOf(in), ozkFixedMask5x5,
                                                                       ozkEdgeFromMemory, 0, buf.data()));
    cv::Sobel(in, want, CV_16S, 1, 0, 5, 1, 0, cv::BORDER_REPLICATE);
    EXPECT_EQ(0, maxDiff(want, got)) << "memory around the window";
    cv::Sobel(src, want, CV_16S, 1, 0, 5, 1, 0, cv::BORDER_REPLICATE);
    EXPECT_EQ(0, maxDiff(want(inner), got)) << "memory around the window";
}

// Laplacian with masks 3x3 and 5x5 is OpenCV's ksize 3 and 5, exact; OpenCV's default ksize 1
// (the 4-neighbour kernel) has no equivalent: the 3x3 mask differs from it almost everywhere.
TEST(MapFilters, LaplacianKsize3And5ExactNoKsize1) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    cv::Mat src32;
    src.convertTo(src32, CV_32F);
    const OzkRoiSize roi = roiOf(src);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R(roi, ozkFixedMask5x5, &size));
    Bytes buf(std::size_t(size) + 4096);
    cv::Mat got(src.size(), CV_16S), got32(src.size(), CV_32F), want, want32;
    for (const FixedCase& b : kFixedBorders) {
        SCOPED_TRACE(b.name);
        for (int mask : {ozkFixedMask3x3, ozkFixedMask5x5}) {
            const int k = mask == ozkFixedMask3x3 ? 3 : 5;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_8u16s_C1R(src.data, int(src.step), got.ptr<int16_t>(),
                                                                            int(got.step), roi, mask, b.ours, 0,
                                                                            buf.data()));
            cv::Laplacian(src, want, CV_16S, k, 1, 0, b.peer);
            EXPECT_EQ(0, maxDiff(want, got)) << k;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(src32.ptr<float>(), int(src32.step),
                                                                          got32.ptr<float>(), int(got32.step), roi,
                                                                          mask, b.ours, 0.0f, buf.data()));
            cv::Laplacian(src32, want32, CV_32F, k, 1, 0, b.peer);
            EXPECT_EQ(0, maxDiff(want32, got32)) << "32f " << k;
        }
    }
    ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_8u16s_C1R(src.data, int(src.step), got.ptr<int16_t>(),
                                                                    int(got.step), roi, ozkFixedMask3x3,
                                                                    ozkEdgeReplicate, 0, buf.data()));
    cv::Laplacian(src, want, CV_16S, 1, 1, 0, cv::BORDER_REPLICATE);
    EXPECT_GT(differingShare(want, got), 0.5) << "ksize 1 is another kernel";
}

// blur with a 3x3 or 5x5 box: the 8u low-pass filter is exact, the 32f one within 1e-4 (sums of
// nine or 25 floats in another order).
TEST(MapFilters, BoxBlur3And5) {
    const cv::Mat src = grayPhoto();
    ASSERT_FALSE(src.empty());
    cv::Mat src32;
    src.convertTo(src32, CV_32F, 1.0 / 7.0);
    const OzkRoiSize roi = roiOf(src);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassGetBufferSize_32f_C1R(roi, ozkFixedMask5x5, &size));
    Bytes buf(std::size_t(size) + 4096);
    for (const FixedCase& b : kFixedBorders) {
        SCOPED_TRACE(b.name);
        for (int mask : {ozkFixedMask3x3, ozkFixedMask5x5}) {
            const int k = mask == ozkFixedMask3x3 ? 3 : 5;
            cv::Mat got(src.size(), CV_8U), got32(src.size(), CV_32F), want, want32;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_8u_C1R(src.data, int(src.step), got.data, int(got.step),
                                                                       roi, mask, b.ours, 0, buf.data()));
            cv::blur(src, want, cv::Size(k, k), cv::Point(-1, -1), b.peer);
            EXPECT_EQ(0, maxDiff(want, got)) << k;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(src32.ptr<float>(), int(src32.step),
                                                                        got32.ptr<float>(), int(got32.step), roi,
                                                                        mask, b.ours, 0.0f, buf.data()));
            cv::blur(src32, want32, cv::Size(k, k), cv::Point(-1, -1), b.peer);
            EXPECT_LE(maxDiff(want32, got32), 1e-4) << "32f " << k;
        }
    }
}

// dilate and erode with a rectangle and a replicated border: the rectangular maximum and minimum
// filters, exact for any size and anchor, 8u one and three channels and 32f.
TEST(MapFilters, RectMaxMinExactAnyAnchor) {
    const cv::Mat gray = grayPhoto(), colour = colourPhoto();
    ASSERT_FALSE(gray.empty());
    ASSERT_FALSE(colour.empty());
    cv::Mat gray32;
    gray.convertTo(gray32, CV_32F, 0.5, -3.0);
    const OzkRoiSize roi = roiOf(gray);
    struct W {
        int w, h, ax, ay;
    };
    for (const W m : {W{3, 3, 1, 1}, W{4, 2, 0, 1}, W{7, 5, 6, 0}, W{1, 9, 0, 4}, W{6, 6, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << m.w << "x" << m.h << " at " << m.ax << "," << m.ay);
        const OzkRoiSize ms{m.w, m.h};
        const OzkPixelPos an{m.ax, m.ay};
        const cv::Mat el = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(m.w, m.h));
        const cv::Point pa(m.ax, m.ay);
        for (bool isMax : {true, false}) {
            int32_t s1 = 0, s3 = 0, sf = 0;
            if (isMax) {
                ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C1R(roi.width, ms, &s1));
                ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C3R(roi.width, ms, &s3));
                ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_32f_C1R(roi.width, ms, &sf));
            } else {
                ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_8u_C1R(roi.width, ms, &s1));
                ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_8u_C3R(roi.width, ms, &s3));
                ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_32f_C1R(roi.width, ms, &sf));
            }
            Bytes b1(static_cast<std::size_t>(s1)), b3(static_cast<std::size_t>(s3)), bf(static_cast<std::size_t>(sf));
            cv::Mat g1(gray.size(), CV_8U), g3(colour.size(), CV_8UC3), gf(gray.size(), CV_32F), w1, w3, wf;
            auto run = isMax ? ozkiFilterMaxBorderReplicate_8u_C1R : ozkiFilterMinBorderReplicate_8u_C1R;
            auto run3 = isMax ? ozkiFilterMaxBorderReplicate_8u_C3R : ozkiFilterMinBorderReplicate_8u_C3R;
            auto runf = isMax ? ozkiFilterMaxBorderReplicate_32f_C1R : ozkiFilterMinBorderReplicate_32f_C1R;
            ASSERT_EQ(ozkResultNoError, run(gray.data, int(gray.step), g1.data, int(g1.step), roi, ms, an, b1.data()));
            ASSERT_EQ(ozkResultNoError,
                      run3(colour.data, int(colour.step), g3.data, int(g3.step), roi, ms, an, b3.data()));
            ASSERT_EQ(ozkResultNoError, runf(gray32.ptr<float>(), int(gray32.step), gf.ptr<float>(), int(gf.step), roi,
                                             ms, an, bf.data()));
            if (isMax) {
                cv::dilate(gray, w1, el, pa, 1, cv::BORDER_REPLICATE);
                cv::dilate(colour, w3, el, pa, 1, cv::BORDER_REPLICATE);
                cv::dilate(gray32, wf, el, pa, 1, cv::BORDER_REPLICATE);
            } else {
                cv::erode(gray, w1, el, pa, 1, cv::BORDER_REPLICATE);
                cv::erode(colour, w3, el, pa, 1, cv::BORDER_REPLICATE);
                cv::erode(gray32, wf, el, pa, 1, cv::BORDER_REPLICATE);
            }
            EXPECT_EQ(0, maxDiff(w1, g1)) << (isMax ? "max" : "min");
            EXPECT_EQ(0, maxDiff(w3, g3)) << (isMax ? "max C3" : "min C3");
            EXPECT_EQ(0, maxDiff(wf, gf)) << (isMax ? "max 32f" : "min 32f");
        }
    }
}

}  // namespace
#endif
