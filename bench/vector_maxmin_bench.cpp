// Element-wise vector maximum against the peer's max of two rows.
#include <opencv2/core.hpp>

#include "bench_common.h"
#include "frame/vector_maxmin.h"

namespace {

template <class T>
struct Rows {
    // Members are initialised in declaration order, so n must stay declared ahead of a, b and d,
    // whose sizes are computed from it.
    explicit Rows(benchmark::State& s)
        : n(int(s.range(0))), a(ozkbench::alignedBlock(std::size_t(n) * sizeof(T))),
          b(ozkbench::alignedBlock(std::size_t(n) * sizeof(T), 7)), d(ozkbench::alignedBlock(std::size_t(n) * sizeof(T))) {}
    T* pa() { return reinterpret_cast<T*>(a.get()); }
    T* pb() { return reinterpret_cast<T*>(b.get()); }
    T* pd() { return reinterpret_cast<T*>(d.get()); }
    int n;
    std::unique_ptr<uint8_t, ozkbench::FreeDeleter> a, b, d;
};

// F is a template argument, so the callee is fixed at compile time and no function pointer is
// loaded in the loop.
template <class T, OzkResult (*F)(const T*, const T*, T*, uint32_t)>
void max_ozk(benchmark::State& s) {
    Rows<T> r(s);
    for (auto _ : s) {
        F(r.pa(), r.pb(), r.pd(), uint32_t(r.n));
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(r.n) * int64_t(sizeof(T)));
}
template <class T, int Type>
void max_peer(benchmark::State& s) {
    Rows<T> r(s);
    // These headers wrap the blocks of r without copying or owning them, so r must outlive them.
    // As d already has the right size and type, cv::max writes straight into it.
    cv::Mat a(1, r.n, Type, r.pa()), b(1, r.n, Type, r.pb()), d(1, r.n, Type, r.pd());
    for (auto _ : s) {
        cv::max(a, b, d);
        benchmark::ClobberMemory();
    }
    // Counts one row only: 1920 floats give 7680 bytes.
    ozkbench::setBytes(s, int64_t(r.n) * int64_t(sizeof(T)));
}

BENCHMARK(max_ozk<uint8_t, ozk::vecMax_8u>)->Name("vecMax_8u/ozk")->Arg(1920)->Arg(65536);
BENCHMARK(max_peer<uint8_t, CV_8U>)->Name("vecMax_8u/peer")->Arg(1920)->Arg(65536);
BENCHMARK(max_ozk<float, ozk::vecMax_32f>)->Name("vecMax_32f/ozk")->Arg(1920)->Arg(65536);
BENCHMARK(max_peer<float, CV_32F>)->Name("vecMax_32f/peer")->Arg(1920)->Arg(65536);

}  // namespace
