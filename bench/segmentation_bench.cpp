// Marker labelling of a thresholded photograph at 1920 x 1080 against the peer's connected
// components (8-connectivity, 32-bit labels), and speckle marking of a 16s disparity-like image
// against the peer's speckle filter, with the same sizes and differences, and watershed by level
// queues with 16u markers against the peer's watershed with the same markers.
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

#include "../tests/support/netpbm.h"
#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times three segmentation steps, each against its OpenCV counterpart: component labelling,
// speckle removal and watershed. All inputs derive from one photograph through grayPhoto, so both
// sides of a pair work on the same scene. Labelling writes to a separate image and can simply
// repeat, whereas the other two work in place and need their input restored before every run. The
// peer cases limit OpenCV to one thread.
constexpr int kW = 1920, kH = 1080;

cv::Mat grayPhoto() {
    const ozktest::NetpbmImage p = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    if (p.empty()) std::abort();
    // This header only wraps the pixels owned by p. The resize writes into big, so the returned
    // image does not depend on p. The channel order is RGB, hence the RGB conversion below.
    cv::Mat rgb(p.height, p.width, CV_8UC3, const_cast<uint8_t*>(p.pixels.data()));
    cv::Mat big, gray;
    cv::resize(rgb, big, cv::Size(kW, kH), 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(big, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

cv::Mat markers() {
    cv::Mat bin;
    // Gray 100 becomes 0 and 101 becomes 1, giving the non-zero foreground that both labellers
    // look for.
    cv::threshold(grayPhoto(), bin, 100, 1, cv::THRESH_BINARY);
    return bin;
}

void labelMarkers_ozk(benchmark::State& s) {
    const cv::Mat src = markers();
    cv::Mat dst(kH, kW, CV_32S);
    int32_t bytes = 0;
    ozkiLabelMarkersGetBufferSize_8u32s_C1R({kW, kH}, &bytes);
    std::vector<uint8_t> buf(static_cast<std::size_t>(bytes));
    int32_t count = 0;
    for (auto _ : s) {
        ozkiLabelMarkers_8u32s_C1R(src.data, int(src.step), dst.ptr<int32_t>(), int(dst.step), {kW, kH}, 1,
                                   INT32_MAX - 1, ozkMetricChessboard, &count, buf.data());
        benchmark::ClobberMemory();
    }
    s.counters["components"] = count;
}
void labelMarkers_peer(benchmark::State& s) {
    // The thread setting applies to the whole process, so it also stays in force for benchmarks
    // that run later.
    cv::setNumThreads(1);
    const cv::Mat src = markers();
    cv::Mat dst(kH, kW, CV_32S);
    int n = 0;
    for (auto _ : s) {
        n = cv::connectedComponents(src, dst, 8, CV_32S);
        benchmark::ClobberMemory();
    }
    // connectedComponents counts the background as label 0, so one is taken off: a return of 5
    // means 4 components.
    s.counters["components"] = n - 1;
}

cv::Mat disparity() {
    cv::Mat d;
    // Gray 0 maps to -200 and 255 to 820. One gray level is 4 units, so kDiff = 8 joins neighbours
    // up to two levels apart. Gray 46 lands exactly on -16, the value both filters are given for
    // removed pixels.
    grayPhoto().convertTo(d, CV_16S, 4.0, -200.0);
    return d;
}

constexpr int kSpeckle = 100, kDiff = 8;

void markSpeckles_ozk(benchmark::State& s) {
    const cv::Mat base = disparity();
    cv::Mat work = base.clone();
    std::vector<uint8_t> buf(std::size_t(13) * kW * kH + 3);
    for (auto _ : s) {
        // The filter erases speckles in place, so a second run on the same image would have fewer
        // left to find. The restore is kept off the clock.
        s.PauseTiming();
        base.copyTo(work);
        s.ResumeTiming();
        ozkiMarkSpeckles_16s_C1IR(work.ptr<int16_t>(), int(work.step), {kW, kH}, -16, kSpeckle, kDiff,
                                  ozkMetricCityBlock, buf.data());
        benchmark::ClobberMemory();
    }
}
void markSpeckles_peer(benchmark::State& s) {
    cv::setNumThreads(1);
    const cv::Mat base = disparity();
    cv::Mat work = base.clone();
    cv::Mat scratch(kH, kW, CV_8UC(13));  // the peer's own buffer, kept across calls
    for (auto _ : s) {
        s.PauseTiming();
        base.copyTo(work);
        s.ResumeTiming();
        cv::filterSpeckles(work, -16, kSpeckle, kDiff, scratch);
        benchmark::ClobberMemory();
    }
}

// Watershed markers: cores of the bright and of the dark areas, one label per core.
void watershedScene(cv::Mat& relief, cv::Mat& colour, cv::Mat& markers32, cv::Mat& markers16) {
    const cv::Mat gray = grayPhoto();
    cv::morphologyEx(gray, relief, cv::MORPH_GRADIENT, cv::Mat::ones(3, 3, CV_8U));
    cv::cvtColor(gray, colour, cv::COLOR_GRAY2BGR);
    cv::Mat bright, dark, cores;
    cv::threshold(gray, bright, 170, 255, cv::THRESH_BINARY);
    cv::threshold(gray, dark, 50, 255, cv::THRESH_BINARY_INV);
    // A pixel survives only if its whole 15 x 15 neighbourhood is above 170 or at most 50, so
    // cores shrink well away from mid-gray edges. What remains 0 gets no seed label and is left
    // for the flood.
    cv::erode(bright | dark, cores, cv::Mat::ones(15, 15, CV_8U));
    cv::connectedComponents(cores, markers32, 8, CV_32S);
    // Both sides start from the same seeds; only the width differs. Labels above 65535 would
    // saturate here.
    markers32.convertTo(markers16, CV_16U);
}

void watershed_ozk(benchmark::State& s) {
    cv::Mat relief, colour, m32, m16;
    watershedScene(relief, colour, m32, m16);
    cv::Mat work = m16.clone();
    int32_t bytes = 0;
    ozkiSegmentWatershedGetBufferSize_8u16u_C1R({kW, kH}, &bytes);
    std::vector<uint8_t> buf(static_cast<std::size_t>(bytes));
    for (auto _ : s) {
        s.PauseTiming();
        m16.copyTo(work);
        s.ResumeTiming();
        // This side floods the precomputed gradient, while cv::watershed requires a three-channel
        // image and works out its own differences, which is why the scene supplies both relief and
        // colour.
        ozkiSegmentWatershed_8u16u_C1IR(relief.data, int(relief.step), work.ptr<uint16_t>(), int(work.step), {kW, kH},
                                        ozkMetricCityBlock, 1 | 0x40, buf.data());
        benchmark::ClobberMemory();
    }
}
void watershed_peer(benchmark::State& s) {
    cv::setNumThreads(1);
    cv::Mat relief, colour, m32, m16;
    watershedScene(relief, colour, m32, m16);
    cv::Mat work = m32.clone();
    for (auto _ : s) {
        s.PauseTiming();
        m32.copyTo(work);
        s.ResumeTiming();
        cv::watershed(colour, work);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(watershed_ozk)->Name("segmentWatershed_8u16u_C1IR/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(watershed_peer)->Name("segmentWatershed_8u16u_C1IR/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(labelMarkers_ozk)->Name("labelMarkers_8u32s_C1R/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(labelMarkers_peer)->Name("labelMarkers_8u32s_C1R/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(markSpeckles_ozk)->Name("markSpeckles_16s_C1IR/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(markSpeckles_peer)->Name("markSpeckles_16s_C1IR/peer")->Unit(benchmark::kMicrosecond);
