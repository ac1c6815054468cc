// Shared set-up of the benchmarks. Each case is registered twice, as "<case>/ozk" and
// "<case>/peer"; tools/bench-ratios pairs them and prints the time ratio ozk / peer.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace ozkbench {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// A 64-byte-aligned block, touched once so page faults are not timed.
inline std::unique_ptr<uint8_t, FreeDeleter> alignedBlock(std::size_t bytes, uint8_t fill = 1) {
    void* p = nullptr;
    if (posix_memalign(&p, 64, bytes == 0 ? 64 : bytes) != 0) std::abort();
    auto* b = static_cast<uint8_t*>(p);
    for (std::size_t i = 0; i < bytes; ++i) b[i] = uint8_t(fill + i);
    return std::unique_ptr<uint8_t, FreeDeleter>(b);
}

// Processes bytes per iteration, for the throughput column.
inline void setBytes(benchmark::State& s, int64_t bytesPerIteration) {
    s.SetBytesProcessed(int64_t(s.iterations()) * bytesPerIteration);
}

// Times `f`, counting `items` per iteration.
template <class F>
inline void timeLoop(benchmark::State& s, int64_t items, F& f) {
    for (auto _ : s) {
        f();
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * items);
}

// Registers "<name>/ozk" and "<name>/peer", each timing its callable and counting `items` per
// iteration (microsecond unit).
template <class Ozk, class Peer>
inline void registerPair(const std::string& name, int64_t items, Ozk ozk, Peer peer) {
    benchmark::RegisterBenchmark((name + "/ozk").c_str(), [=](benchmark::State& s) mutable { timeLoop(s, items, ozk); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(),
                                 [=](benchmark::State& s) mutable { timeLoop(s, items, peer); })
        ->Unit(benchmark::kMicrosecond);
}

// The same with an untimed set-up per side, run before that side's timing loop (state objects,
// models that must see frames first), so filtered-out cases prepare nothing.
template <class PrepareOzk, class Ozk, class PreparePeer, class Peer>
inline void registerPreparedPair(const std::string& name, int64_t items, PrepareOzk prepareOzk, Ozk ozk,
                                 PreparePeer preparePeer, Peer peer) {
    benchmark::RegisterBenchmark((name + "/ozk").c_str(), [=](benchmark::State& s) mutable {
        prepareOzk();
        timeLoop(s, items, ozk);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), [=](benchmark::State& s) mutable {
        preparePeer();
        timeLoop(s, items, peer);
    })->Unit(benchmark::kMicrosecond);
}

// The same for a peer formulation other than the matching call: the peer case runs only when
// `same()` says it gives what that call gives, and reports `why` as its error otherwise.
template <class Ozk, class Peer, class Same>
inline void registerCheckedPair(const std::string& name, int64_t items, Ozk ozk, Peer peer, Same same,
                                const char* why) {
    benchmark::RegisterBenchmark((name + "/ozk").c_str(), [=](benchmark::State& s) mutable { timeLoop(s, items, ozk); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), [=](benchmark::State& s) mutable {
        if (!same()) {
            s.SkipWithError(why);
            return;
        }
        timeLoop(s, items, peer);
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace ozkbench
