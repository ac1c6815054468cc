// Square roots, the double sort and conversions against the peer's sqrt, sort and convertTo.
#include <opencv2/core.hpp>

#include <vector>

#include "bench_common.h"
#include "frame/convert.h"
#include "frame/sort.h"
#include "frame/vector_math.h"

namespace {

void sqrt32f_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    // Both rows are allocated before the loop. cv::sqrt keeps a destination that already has the
    // right size and type, so neither sqrt benchmark times an allocation.
    cv::Mat a(1, n, CV_32F), b(1, n, CV_32F);
    cv::randu(a, 0.0f, 1000.0f);
    for (auto _ : s) {
        ozk::vecSqrt_32f(a.ptr<float>(), b.ptr<float>(), n);
        // Makes the compiler treat the results as read, so the stores cannot be optimised away.
        benchmark::ClobberMemory();
    }
    // Counts the four bytes read per element, not those written: n = 4096 gives 16384 per
    // iteration.
    ozkbench::setBytes(s, int64_t(n) * 4);
}
void sqrt32f_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat a(1, n, CV_32F), b(1, n, CV_32F);
    cv::randu(a, 0.0f, 1000.0f);
    for (auto _ : s) {
        cv::sqrt(a, b);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(n) * 4);
}

void sort64f_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat src(1, n, CV_64F), work;
    cv::randu(src, -1e6, 1e6);
    for (auto _ : s) {
        // The sort works in place, so every iteration needs a fresh unsorted copy. Without it, all
        // iterations after the first would time already sorted data. The copy stays outside the
        // timed part.
        s.PauseTiming();
        src.copyTo(work);
        s.ResumeTiming();
        ozk::vecSortIncreasing_64f(work.ptr<double>(), n);
        benchmark::ClobberMemory();
    }
}
void sort64f_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat src(1, n, CV_64F), work, out;
    cv::randu(src, -1e6, 1e6);
    for (auto _ : s) {
        s.PauseTiming();
        src.copyTo(work);
        s.ResumeTiming();
        // The data is a single row, so sorting every row is one sort of n values. The result goes
        // to out, which is allocated in the first iteration and reused afterwards.
        cv::sort(work, out, cv::SORT_EVERY_ROW | cv::SORT_ASCENDING);
        benchmark::ClobberMemory();
    }
}

void convert8u32f_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat a(1, n, CV_8U), b(1, n, CV_32F);
    cv::randu(a, 0, 255);
    for (auto _ : s) {
        ozk::convertKernel_8u32f_C1(a.ptr<uint8_t>(), b.ptr<float>(), n, 0);
        benchmark::ClobberMemory();
    }
    // Five bytes per element, one read and four written: 65536 elements give 327680.
    ozkbench::setBytes(s, int64_t(n) * 5);
}
void convert8u32f_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat a(1, n, CV_8U), b(1, n, CV_32F);
    cv::randu(a, 0, 255);
    for (auto _ : s) {
        a.convertTo(b, CV_32F);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(n) * 5);
}
void convert32f16s_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat a(1, n, CV_32F), b(1, n, CV_16S);
    // The range is wider than int16_t, -32768 to 32767, so roughly 18% of the inputs lie outside
    // it and the saturating path of convertTo is exercised too.
    cv::randu(a, -40000.0f, 40000.0f);
    for (auto _ : s) {
        ozk::convertKernel_32f16s_C1(a.ptr<float>(), b.ptr<int16_t>(), n);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(n) * 6);
}
void convert32f16s_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    cv::Mat a(1, n, CV_32F), b(1, n, CV_16S);
    cv::randu(a, -40000.0f, 40000.0f);
    for (auto _ : s) {
        a.convertTo(b, CV_16S);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(n) * 6);
}

// Both entries of a pair need the same sizes for their times to be comparable.
BENCHMARK(sqrt32f_ozk)->Name("vecSqrt_32f/ozk")->Arg(4096)->Arg(1 << 20);
BENCHMARK(sqrt32f_peer)->Name("vecSqrt_32f/peer")->Arg(4096)->Arg(1 << 20);
BENCHMARK(sort64f_ozk)->Name("vecSortIncreasing_64f/ozk")->Arg(1000)->Arg(100000);
BENCHMARK(sort64f_peer)->Name("vecSortIncreasing_64f/peer")->Arg(1000)->Arg(100000);
BENCHMARK(convert8u32f_ozk)->Name("convertKernel_8u32f/ozk")->Arg(1 << 16);
BENCHMARK(convert8u32f_peer)->Name("convertKernel_8u32f/peer")->Arg(1 << 16);
BENCHMARK(convert32f16s_ozk)->Name("convertKernel_32f16s/ozk")->Arg(1 << 16);
BENCHMARK(convert32f16s_peer)->Name("convertKernel_32f16s/peer")->Arg(1 << 16);

}  // namespace
