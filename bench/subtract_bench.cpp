// Plane subtraction against the peer's saturating subtract, destination equal to a source.
#include <opencv2/core.hpp>

#include <string>

#include "bench_common.h"
#include "bench_images.h"
#include "frame/subtract.h"

namespace {

// Times whole-plane subtraction for 8u, 16s and 32f, writing the result over one of its sources.
// Both sides take their planes from plane, which refills them at the start of a run, so what an
// earlier run left in b does not carry over.
constexpr int kW = 1920, kH = 1080;

// Plane `which` of a type, the same for both sides (they are bound by memory), refilled before
// each run.
cv::Mat& plane(char which, int type) {
    // The key joins the letter and the type number, so a and b stay separate images: for CV_8U
    // they are subtract-a0 and subtract-b0.
    cv::Mat& m = ozkbench::sharedImage(std::string("subtract-") + which + std::to_string(type), kH, kW, type);
    cv::randu(m, 0, 200);
    return m;
}

template <class T, int Type>
void sub_ozk(benchmark::State& s) {
    cv::Mat &a = plane('a', Type), &b = plane('b', Type);
    for (auto _ : s) {
        // The branch is settled at compile time from T. The float function takes no trailing 0
        // argument. Plane a is passed first here but second to cv::subtract; b is the destination
        // on both sides.
        if constexpr (std::is_same_v<T, uint8_t>)
            ozk::subPlane_8u_C1Sfs(a.ptr<T>(), int(a.step), b.ptr<T>(), int(b.step), b.ptr<T>(), int(b.step), kW, kH, 0);
        else if constexpr (std::is_same_v<T, int16_t>)
            ozk::subPlane_16s_C1Sfs(a.ptr<T>(), int(a.step), b.ptr<T>(), int(b.step), b.ptr<T>(), int(b.step), kW, kH, 0);
        else
            ozk::subPlane_32f_C1(a.ptr<T>(), int(a.step), b.ptr<T>(), int(b.step), b.ptr<T>(), int(b.step), kW, kH);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * int64_t(sizeof(T)));
}
template <class T, int Type>
void sub_peer(benchmark::State& s) {
    cv::Mat &a = plane('a', Type), &b = plane('b', Type);
    for (auto _ : s) {
        // The result feeds the next iteration: with b = 150 and a = 60 an 8u pixel goes 90, 30, 0
        // and then stays at 0.
        cv::subtract(b, a, b);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * int64_t(sizeof(T)));
}

BENCHMARK(sub_ozk<uint8_t, CV_8U>)->Name("subPlane_8u/ozk");
BENCHMARK(sub_peer<uint8_t, CV_8U>)->Name("subPlane_8u/peer");
BENCHMARK(sub_ozk<int16_t, CV_16S>)->Name("subPlane_16s/ozk");
BENCHMARK(sub_peer<int16_t, CV_16S>)->Name("subPlane_16s/peer");
BENCHMARK(sub_ozk<float, CV_32F>)->Name("subPlane_32f/ozk");
BENCHMARK(sub_peer<float, CV_32F>)->Name("subPlane_32f/peer");

}  // namespace
