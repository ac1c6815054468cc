// Reconstruction by dilation at 1920 x 1080 (a scanned page tiled), marker = image - 40 saturated,
// mask = image, against the peer's straightforward fixpoint: dilate by the 3x3 or cross element,
// take the minimum with the mask, until nothing changes.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

#include "../tests/support/netpbm.h"
#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times grey-scale reconstruction by dilation two ways on the same inputs: the library's single
// in-place call, and a loop of cv::dilate and cv::min run until nothing changes. pageImage builds
// the mask and markerOf derives the marker from it, both before the timed loop starts. The 8u and
// 32f wrappers fix the pixel type, and the captures at the end give both sides the same type and
// metric.
constexpr int kW = 1920, kH = 1080;

cv::Mat pageImage(int type) {
    const ozktest::NetpbmImage page = ozktest::readNetpbm(ozktest::testDataPath("page.pgm"));
    cv::Mat tile(page.height, page.width, CV_8UC1, const_cast<uint8_t*>(page.pixels.data()));
    cv::Mat big;
    cv::repeat(tile, kH / page.height + 1, kW / page.width + 1, big);
    // Adding one to each tile count makes the tiling cover the frame: a page 500 rows high would
    // give 1080 / 500 + 1 = 3 tiles, or 1500 rows, cut here to 1080. The clone drops the longer
    // row step of big.
    cv::Mat img = big(cv::Rect(0, 0, kW, kH)).clone();
    cv::Mat out;
    img.convertTo(out, type);
    return out;
}

cv::Mat markerOf(const cv::Mat& img) {
    cv::Mat m;
    cv::subtract(img, cv::Scalar::all(40), m);
    // A mask value of 25 gives 0 in 8 bits but -15 in float, so the float marker is raised to 0.
    // Either way the marker stays at or below the mask.
    if (img.depth() == CV_32F) cv::max(m, 0.0, m);  // the saturation of the 8-bit marker
    return m;
}

template <class T>
using Recon = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, uint8_t*, OzkMetric);

template <class T>
void runOzk(benchmark::State& s, Recon<T> f, OzkElemType type, int cvType, OzkMetric norm) {
    const cv::Mat mask = pageImage(cvType), marker0 = markerOf(mask);
    cv::Mat marker = marker0.clone();
    int32_t bytes = 0;
    ozkiMorphReconstructGetBufferSize({kW, kH}, type, 1, &bytes);
    std::vector<uint8_t> buf(static_cast<std::size_t>(bytes));
    for (auto _ : s) {
        // The call overwrites marker, so every iteration starts again from marker0; otherwise
        // later ones would time an image already reconstructed. This copy is part of the measured
        // time.
        marker0.copyTo(marker);
        f(mask.ptr<T>(), int(mask.step), marker.ptr<T>(), int(marker.step), {kW, kH}, buf.data(), norm);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(mask.total() * mask.elemSize()));
}

void runOzk8u(benchmark::State& s, OzkMetric norm) {
    runOzk<uint8_t>(s, ozkiMorphReconstructDilate_8u_C1IR, ozkElem8u, CV_8UC1, norm);
}
void runOzk32f(benchmark::State& s, OzkMetric norm) {
    runOzk<float>(s, ozkiMorphReconstructDilate_32f_C1IR, ozkElem32f, CV_32FC1, norm);
}

void runPeer(benchmark::State& s, int cvType, OzkMetric norm) {
    const cv::Mat mask = pageImage(cvType), marker0 = markerOf(mask);
    const cv::Mat el = cv::getStructuringElement(norm == ozkMetricChessboard ? cv::MORPH_RECT : cv::MORPH_CROSS,
                                                 cv::Size(3, 3));
    cv::Mat cur, next;
    for (auto _ : s) {
        cv::min(marker0, mask, cur);
        for (;;) {
            cv::dilate(cur, next, el);  // outside pixels never win
            cv::min(next, mask, next);
            // The element includes its centre, so a pass never lowers a pixel, and the mask caps
            // the rise, so the loop ends. With mask 100 100 50 and marker 60 10 10 the passes give
            // 60 60 10, then 60 60 50, and a third finds no change.
            const bool same = cv::norm(next, cur, cv::NORM_INF) == 0;
            cv::swap(cur, next);
            if (same) break;
        }
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(mask.total() * mask.elemSize()));
}

BENCHMARK_CAPTURE(runOzk8u, chess, ozkMetricChessboard)->Name("reconDilate_8u_chessboard/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPeer, chess8u, CV_8UC1, ozkMetricChessboard)->Name("reconDilate_8u_chessboard/peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runOzk8u, city, ozkMetricCityBlock)->Name("reconDilate_8u_cityblock/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPeer, city8u, CV_8UC1, ozkMetricCityBlock)->Name("reconDilate_8u_cityblock/peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runOzk32f, chess, ozkMetricChessboard)->Name("reconDilate_32f_chessboard/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPeer, chess32f, CV_32FC1, ozkMetricChessboard)->Name("reconDilate_32f_chessboard/peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runOzk32f, city, ozkMetricCityBlock)->Name("reconDilate_32f_cityblock/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPeer, city32f, CV_32FC1, ozkMetricCityBlock)->Name("reconDilate_32f_cityblock/peer")->Unit(benchmark::kMillisecond);

}  // namespace
