// Hough lines and segments on the Canny edges of a real photograph scaled to 1920x1080 (rho step 1,
// angle step pi / 180) against cv::HoughLines and cv::HoughLinesP with the same parameters, and the
// fast arctangent of 1M elements against cv::phase in degrees.
#include <opencv2/core.hpp>
#include "bench_images.h"
#include <opencv2/imgproc.hpp>

#include <random>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times two Hough transforms and a bulk arctangent, each against its peer. registerAll runs during
// static initialisation, computes the edge map once and prepares the buffers before it registers
// each pair, so the timed lambdas hold little more than the transform calls. Those lambdas capture
// nothing: what they use is either static or a compile-time constant, and the static objects are
// still alive when the benchmarks run.
constexpr int kW = 1920, kH = 1080;
constexpr float kAngleStep = float(CV_PI / 180);

cv::Mat edgeImage() {
    cv::Mat edges;
    cv::Canny(ozkbench::scaledPhoto(kW, kH), edges, 80.0, 200.0);
    return edges;
}

void registerAll() {
    cv::setNumThreads(1);
    static cv::Mat edges = edgeImage();
    static std::vector<uint8_t> buf, probBuf, spec;
    // The size query below takes this length, so lines is sized first and must keep its size
    // afterwards.
    static std::vector<OzkPolarLine> lines(100000);
    static std::vector<OzkLineSegment> segments(100000);
    static std::vector<cv::Vec2f> peerLines;
    static std::vector<cv::Vec4i> peerSegments;

    // A const int with a constant initialiser can be read in the lambdas without a capture.
    const int threshold = 200;
    int32_t size = 0, specSize = 0;
    ozkiHoughLineGetSize_8u_C1R({kW, kH}, 1.0f, kAngleStep, int32_t(lines.size()), &size);
    buf.assign(std::size_t(size), 0);
    ozkbench::registerPair(
        "HoughLine_8u32f", int64_t(kW) * kH,
        [] {
            int32_t count = 0;
            ozkiHoughLine_8u32f_C1R(edges.data, int(edges.step), {kW, kH}, 1.0f, kAngleStep, threshold, lines.data(),
                                    int32_t(lines.size()), &count, buf.data());
        },
        [] { cv::HoughLines(edges, peerLines, 1.0, CV_PI / 180, threshold); });

    // One query returns both sizes: specSize for the prepared block and size, reused from above,
    // for the work buffer. Init has to fill spec before a timed call reads it; the lambda passes
    // it as const, so one Init serves every iteration.
    ozkiHoughProbLineGetSize_8u_C1R({kW, kH}, 1.0f, kAngleStep, &specSize, &size);
    probBuf.assign(std::size_t(size), 0);
    spec.assign(std::size_t(specSize), 0);
    ozkiHoughProbLineInit_8u32f_C1R({kW, kH}, 1.0f, kAngleStep, 0, reinterpret_cast<OzkHoughProbLineSpec*>(spec.data()));
    ozkbench::registerPair(
        "HoughProbLine_8u32f", int64_t(kW) * kH,
        [] {
            int32_t count = 0;
            ozkiHoughProbLine_8u32f_C1R(edges.data, int(edges.step), {kW, kH}, 50, 40, 5, segments.data(),
                                        int32_t(segments.size()), &count, probBuf.data(),
                                        reinterpret_cast<const OzkHoughProbLineSpec*>(spec.data()));
        },
        [] { cv::HoughLinesP(edges, peerSegments, 1.0, CV_PI / 180, 50, 40.0, 5.0); });

    constexpr int kN = 1 << 20;
    static cv::Mat x(1, kN, CV_32F), y(1, kN, CV_32F), angle(1, kN, CV_32F);
    cv::randu(x, -100.0, 100.0);
    cv::randu(y, -100.0, 100.0);
    // The two sides take their inputs in opposite order, y first here and x first in cv::phase,
    // whose last argument selects degrees.
    ozkbench::registerPair(
        "FastArctan_32f", kN,
        [] { ozkibFastArctan_32f(y.ptr<float>(), x.ptr<float>(), angle.ptr<float>(), kN); },
        [] { cv::phase(x, y, angle, true); });
}

const bool kRegistered = (registerAll(), true);

}  // namespace
