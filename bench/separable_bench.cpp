// A separable 5x5 filter through the exported row pipeline and column pipeline, against
// cv::sepFilter2D (replicated columns; the column pass covers the rows it has full windows for).
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080, kK = 5;

void separable8u16s_ozk(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_8U), dst(kH, kW, CV_16S);
    cv::randu(src, 0, 256);
    cv::Mat rows(kH, kW, CV_16S);
    std::vector<int16_t*> ptr(kH);
    for (int y = 0; y < kH; ++y) ptr[std::size_t(y)] = rows.ptr<int16_t>(y);
    const int16_t taps[kK] = {1, 4, 6, 4, 1};
    int32_t rs = 0, cs = 0;
    ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R({kW, kH}, kK, &rs);
    ozkiFilterColumnPipelineGetBufferSize_16s_C1R({kW, kH - kK + 1}, kK, &cs);
    std::vector<uint8_t> rb(static_cast<std::size_t>(rs)), cb(static_cast<std::size_t>(cs));
    for (auto _ : s) {
        ozkiFilterRowBorderPipeline_8u16s_C1R(src.data, int(src.step), ptr.data(), {kW, kH}, taps, kK, 2,
                                              ozkEdgeReplicate, 0, 1, rb.data());
        ozkiFilterColumnPipeline_16s_C1R(ptr.data(), dst.ptr<int16_t>(2), int(dst.step), {kW, kH - kK + 1}, taps, kK,
                                         256, cb.data());
        benchmark::ClobberMemory();
    }
}
void separable8u16s_peer(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_8U), dst;
    cv::randu(src, 0, 256);
    const cv::Mat kx = (cv::Mat_<float>(1, kK) << 1, 4, 6, 4, 1);
    const cv::Mat ky = kx / 256.0f;
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_16S, kx, ky, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
}
void separable32f_ozk(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_32F), dst(kH, kW, CV_32F);
    cv::randu(src, 0, 1);
    cv::Mat rows(kH, kW, CV_32F);
    std::vector<float*> ptr(kH);
    for (int y = 0; y < kH; ++y) ptr[std::size_t(y)] = rows.ptr<float>(y);
    const float taps[kK] = {1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f};
    int32_t rs = 0, cs = 0;
    ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R({kW, kH}, kK, &rs);
    ozkiFilterColumnPipelineGetBufferSize_32f_C1R({kW, kH - kK + 1}, kK, &cs);
    std::vector<uint8_t> rb(static_cast<std::size_t>(rs)), cb(static_cast<std::size_t>(cs));
    for (auto _ : s) {
        ozkiFilterRowBorderPipeline_32f_C1R(src.ptr<float>(), int(src.step), ptr.data(), {kW, kH}, taps, kK, 2,
                                            ozkEdgeReplicate, 0.0f, rb.data());
        ozkiFilterColumnPipeline_32f_C1R(ptr.data(), dst.ptr<float>(2), int(dst.step), {kW, kH - kK + 1}, taps, kK,
                                         cb.data());
        benchmark::ClobberMemory();
    }
}
void separable32f_peer(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_32F), dst;
    cv::randu(src, 0, 1);
    const cv::Mat k = (cv::Mat_<float>(1, kK) << 1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f);
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_32F, k, k, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(separable8u16s_ozk)->Name("separable5x5_8u16s/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable8u16s_peer)->Name("separable5x5_8u16s/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable32f_ozk)->Name("separable5x5_32f/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable32f_peer)->Name("separable5x5_32f/peer")->Unit(benchmark::kMicrosecond);

}  // namespace
