// Vector fills and copies against memset and memcpy, the physical limit.
#include <cstring>

#include "bench_common.h"
#include "frame/vector.h"

namespace {

// Compares vector set, zero and copy routines with memset and memcpy at three block sizes. The
// functions come in pairs with the same shape: the size in bytes arrives as the benchmark
// argument, blocks are allocated before the loop, and only the call is timed. ClobberMemory()
// after each call makes the compiler treat the written bytes as used, so the stores cannot be
// dropped, and the byte count is reported at the end.
void vecSet8u_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        ozk::vecSet_8u(0x5A, b.get(), n);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}
void vecSet8u_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        std::memset(b.get(), 0x5A, std::size_t(n));
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}
void vecZero8u_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        ozk::vecZero_8u(b.get(), n);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}
void vecZero8u_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        std::memset(b.get(), 0, std::size_t(n));
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}
void vecCopy8u_ozk(benchmark::State& s) {
    const int n = int(s.range(0));
    auto a = ozkbench::alignedBlock(std::size_t(n));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        ozk::vecCopy_8u(a.get(), b.get(), n);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}
void vecCopy8u_peer(benchmark::State& s) {
    const int n = int(s.range(0));
    auto a = ozkbench::alignedBlock(std::size_t(n));
    auto b = ozkbench::alignedBlock(std::size_t(n));
    for (auto _ : s) {
        // memcpy takes the destination first, so b leads here, whereas the library call is given a
        // first.
        std::memcpy(b.get(), a.get(), std::size_t(n));
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, n);
}

// Block sizes of 4 KiB, 256 KiB and 8 MiB: 4,096, 262,144 and 8,388,608 bytes. One macro gives
// both sides of a pair the same sizes.
#define OZK_SIZES ->Arg(4 << 10)->Arg(256 << 10)->Arg(8 << 20)
BENCHMARK(vecSet8u_ozk)->Name("vecSet_8u/ozk") OZK_SIZES;
BENCHMARK(vecSet8u_peer)->Name("vecSet_8u/peer") OZK_SIZES;
BENCHMARK(vecZero8u_ozk)->Name("vecZero_8u/ozk") OZK_SIZES;
BENCHMARK(vecZero8u_peer)->Name("vecZero_8u/peer") OZK_SIZES;
BENCHMARK(vecCopy8u_ozk)->Name("vecCopy_8u/ozk") OZK_SIZES;
BENCHMARK(vecCopy8u_peer)->Name("vecCopy_8u/peer") OZK_SIZES;
#undef OZK_SIZES

}  // namespace
