// The column pipeline as the vertical half of a separable 5x5 filter at 1920x1080, one channel,
// against the peer's separable filter with a one-tap row kernel (so both sides do only the
// vertical pass). The pipeline reads height + 4 prepared rows; the peer makes its own border rows.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// The library cases run on a Frame, which supplies source rows through a table of pointers, while
// peerVertical gives OpenCV a plain image of kH rows. Both use the binomial taps 1 4 6 4 1 over
// 16, as integers with a separate 16 or as floats already scaled. Sources are filled before the
// loop, which then times the filter call.
constexpr int kW = 1920, kH = 1080, kK = 5;

// rows points into src, so src must not be reallocated once the constructor has run. The cases ask
// for kH + kK - 1 = 1084 rows, the four extra ones standing in for a border.
template <class T>
struct Frame {
    cv::Mat src, dst;
    std::vector<const T*> rows;
    std::vector<uint8_t> buffer;
    Frame(int type, int rowsNeeded) : src(rowsNeeded, kW, type), dst(kH, kW, type), buffer(1 << 16) {
        // The taps sum to 16, so a weighted sum stays within 16 * 1000 = 16000 in magnitude and
        // fits int16_t even before scaling.
        cv::randu(src, -1000, 1000);
        for (int y = 0; y < rowsNeeded; ++y) rows.push_back(src.ptr<T>(y));
    }
};

const int16_t kTaps16[kK] = {1, 4, 6, 4, 1};
const float kTaps32[kK] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};

void peerVertical(benchmark::State& s, int type) {
    cv::Mat src(kH, kW, type), dst;
    cv::randu(src, -1000, 1000);
    const cv::Mat kx = (cv::Mat_<float>(1, 1) << 1.0f);
    // Wraps kTaps32 without copying. The cast is needed because the constructor takes a non-const
    // pointer; the filter just reads the kernel.
    const cv::Mat ky(kK, 1, CV_32F, const_cast<float*>(kTaps32));
    for (auto _ : s) {
        // Depth -1 keeps the source's type and anchor (-1, -1) means the kernel centre. dst starts
        // empty, so the first iteration allocates it and later ones reuse it.
        cv::sepFilter2D(src, dst, -1, kx, ky, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    // elemSize() is 2 for 16s and 4 for 32f, matching the factors in the library cases.
    ozkbench::setBytes(s, int64_t(kW) * kH * int64_t(src.elemSize()));
}

void column16s_ozk(benchmark::State& s) {
    Frame<int16_t> f(CV_16S, kH + kK - 1);
    for (auto _ : s) {
        ozkiFilterColumnPipeline_16s_C1R(f.rows.data(), f.dst.ptr<int16_t>(), int(f.dst.step), {kW, kH}, kTaps16, kK,
                                         16, f.buffer.data());
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 2);
}
void columnLow16s_ozk(benchmark::State& s) {
    Frame<int16_t> f(CV_16S, kH + kK - 1);
    for (auto _ : s) {
        ozkiFilterColumnPipeline_Low_16s_C1R(f.rows.data(), f.dst.ptr<int16_t>(), int(f.dst.step), {kW, kH}, kTaps16,
                                             kK, 16, f.buffer.data());
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 2);
}
void column32f_ozk(benchmark::State& s) {
    Frame<float> f(CV_32F, kH + kK - 1);
    for (auto _ : s) {
        // No divisor is passed here, since kTaps32 is already divided by 16.
        ozkiFilterColumnPipeline_32f_C1R(f.rows.data(), f.dst.ptr<float>(), int(f.dst.step), {kW, kH}, kTaps32, kK,
                                         f.buffer.data());
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 4);
}
void column16s_peer(benchmark::State& s) { peerVertical(s, CV_16S); }
void column32f_peer(benchmark::State& s) { peerVertical(s, CV_32F); }

BENCHMARK(column16s_ozk)->Name("columnPipeline5_16s_1080p/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(column16s_peer)->Name("columnPipeline5_16s_1080p/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(columnLow16s_ozk)->Name("columnPipeline5_Low_16s_1080p/ozk")->Unit(benchmark::kMicrosecond);
// The same peer function serves a second time under this name, so that the Low variant has a
// partner to be compared with.
BENCHMARK(column16s_peer)->Name("columnPipeline5_Low_16s_1080p/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(column32f_ozk)->Name("columnPipeline5_32f_1080p/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(column32f_peer)->Name("columnPipeline5_32f_1080p/peer")->Unit(benchmark::kMicrosecond);

}  // namespace
