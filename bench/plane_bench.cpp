// Plane fills, copies and replicated-border copies against the peer's Mat operations and memcpy.
#include <opencv2/core.hpp>

#include <cstring>
#include <map>

#include "bench_common.h"
#include "frame/border_copy.h"
#include "frame/plane.h"

namespace {

// The two planes of one size, shared by every case and side that runs at that size: memory-bound
// cases then compare both sides on the same pages (fresh blocks per run move such a case by
// 10-20% with where its pages land). The source is refilled for each run.
struct PlanePair {
    // Both blocks stay empty until Planes::shared allocates them for a new size.
    std::unique_ptr<uint8_t, ozkbench::FreeDeleter> a, b;
};

// The view of a shared pair that one benchmark run works on: range(0) is the width and range(1)
// the height. Rows are packed, so the step equals the width.
struct Planes {
    // Members are initialised in declaration order, so w, h and bytes must stay declared before
    // pair, whose initialiser needs bytes.
    explicit Planes(benchmark::State& s)
        : w(int(s.range(0))), h(int(s.range(1))), bytes(std::size_t(w) * std::size_t(h)), pair(shared(bytes)) {
        // A repeating ramp that wraps at 256: byte 0 holds 1, byte 254 holds 255 and byte 255
        // holds 0. Only a is rewritten; b keeps what the last run left.
        for (std::size_t i = 0; i < bytes; ++i) pair.a.get()[i] = uint8_t(1 + i);
        a = pair.a.get();
        b = pair.b.get();
    }
    int w, h;
    std::size_t bytes;
    PlanePair& pair;
    uint8_t* a;
    uint8_t* b;

    // Looks a pair up by byte count alone, so shapes of equal area share it. References into a
    // std::map survive later insertions, which lets a run hold one pair while it asks for another.
    static PlanePair& shared(std::size_t bytes) {
        static std::map<std::size_t, PlanePair> all;
        // Indexing inserts an empty pair for a new size, and the null test below then allocates it
        // once.
        PlanePair& p = all[bytes];
        if (!p.a) {
            p.a = ozkbench::alignedBlock(bytes);
            p.b = ozkbench::alignedBlock(bytes, 3);
        }
        return p;
    }
};

void setPlane_ozk(benchmark::State& s) {
    Planes p(s);
    for (auto _ : s) {
        ozk::setPlane_8u_C1(0x5A, p.b, p.w, p.w, p.h);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}
void setPlane_peer(benchmark::State& s) {
    Planes p(s);
    // A header over p.b without a copy, so setTo writes the same memory as the ozk side.
    cv::Mat m(p.h, p.w, CV_8UC1, p.b);
    for (auto _ : s) {
        m.setTo(cv::Scalar(0x5A));
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}

void copyPlane_ozk(benchmark::State& s) {
    Planes p(s);
    for (auto _ : s) {
        ozk::copyPlane_8u_C1(p.a, p.w, p.b, p.w, p.w, p.h);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}
void copyPlane_peer(benchmark::State& s) {
    Planes p(s);
    cv::Mat src(p.h, p.w, CV_8UC1, p.a), dst(p.h, p.w, CV_8UC1, p.b);
    for (auto _ : s) {
        // dst already has the right size and type, so copyTo keeps its buffer and writes into p.b.
        src.copyTo(dst);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}
void copyPlane_memcpy(benchmark::State& s) {
    Planes p(s);
    for (auto _ : s) {
        // One call covers the plane because packed rows leave no gaps.
        std::memcpy(p.b, p.a, p.bytes);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}

// A ROI of w - 64 columns inside the planes: row by row on both sides.
void copyRoi_ozk(benchmark::State& s) {
    Planes p(s);
    for (auto _ : s) {
        // Starts 32 columns in and drops 64, which leaves 32 untouched on each side: 1856 of 1920
        // columns are copied while the step stays at the full width.
        ozk::copyPlane_8u_C1(p.a + 32, p.w, p.b + 32, p.w, p.w - 64, p.h);
        benchmark::ClobberMemory();
    }
    // Counts the whole plane, as the peer does, so the two figures compare with each other.
    ozkbench::setBytes(s, int64_t(p.bytes));
}
void copyRoi_peer(benchmark::State& s) {
    Planes p(s);
    cv::Mat src(p.h, p.w, CV_8UC1, p.a), dst(p.h, p.w, CV_8UC1, p.b);
    cv::Mat sr = src(cv::Rect(32, 0, p.w - 64, p.h)), dr = dst(cv::Rect(32, 0, p.w - 64, p.h));
    for (auto _ : s) {
        sr.copyTo(dr);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}

// Border of range(2) pixels on every side.
void extendBorder_ozk(benchmark::State& s) {
    Planes p(s);
    const int k = int(s.range(2));
    // A border of k = 16 turns 1920 x 1080 into 1952 x 1112, or 2170624 bytes.
    const int dw = p.w + 2 * k, dh = p.h + 2 * k;
    // The destination comes from the pair of the enlarged size, and p.b stays unused. Both sides
    // ask for the same size and so write the same block.
    uint8_t* d = Planes::shared(std::size_t(dw) * std::size_t(dh)).b.get();
    for (auto _ : s) {
        ozk::copyExtendBorder_8u_C1(p.a, p.w, p.w, p.h, d, dw, dw, dh, k, k);
        benchmark::ClobberMemory();
    }
    // Throughput is counted on the destination, border included.
    ozkbench::setBytes(s, int64_t(dw) * dh);
}
void extendBorder_peer(benchmark::State& s) {
    Planes p(s);
    const int k = int(s.range(2));
    const int dw = p.w + 2 * k, dh = p.h + 2 * k;
    uint8_t* d = Planes::shared(std::size_t(dw) * std::size_t(dh)).b.get();
    cv::Mat src(p.h, p.w, CV_8UC1, p.a), dst(dh, dw, CV_8UC1, d);
    for (auto _ : s) {
        // dst matches the enlarged size and type, so the result lands in d without a new
        // allocation.
        cv::copyMakeBorder(src, dst, k, k, k, k, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(dw) * dh);
}

// Appended to a registration, which supplies the closing semicolon. The largest size makes each
// plane 64 MiB.
#define OZK_PLANES ->Args({1920, 1080})->Args({3840, 2160})->Args({8192, 8192})->Unit(benchmark::kMicrosecond)
BENCHMARK(setPlane_ozk)->Name("setPlane_8u_C1/ozk") OZK_PLANES;
BENCHMARK(setPlane_peer)->Name("setPlane_8u_C1/peer") OZK_PLANES;
BENCHMARK(copyPlane_ozk)->Name("copyPlane_8u_C1/ozk") OZK_PLANES;
BENCHMARK(copyPlane_peer)->Name("copyPlane_8u_C1/peer") OZK_PLANES;
// copyPlane_ozk is registered again so that the memcpy case has a partner under its own name.
BENCHMARK(copyPlane_ozk)->Name("copyPlane_8u_C1_vs_memcpy/ozk") OZK_PLANES;
BENCHMARK(copyPlane_memcpy)->Name("copyPlane_8u_C1_vs_memcpy/peer") OZK_PLANES;
BENCHMARK(copyRoi_ozk)->Name("copyPlane_8u_C1_roi/ozk") OZK_PLANES;
BENCHMARK(copyRoi_peer)->Name("copyPlane_8u_C1_roi/peer") OZK_PLANES;
#undef OZK_PLANES
// The third argument is the border width read through range(2).
#define OZK_BORDERS ->Args({1920, 1080, 2})->Args({1920, 1080, 16})->Unit(benchmark::kMicrosecond)
BENCHMARK(extendBorder_ozk)->Name("copyExtendBorder_8u_C1/ozk") OZK_BORDERS;
BENCHMARK(extendBorder_peer)->Name("copyExtendBorder_8u_C1/peer") OZK_BORDERS;
#undef OZK_BORDERS

}  // namespace
namespace {
void copySmall_ozk(benchmark::State& s) {
    Planes p(s);
    for (auto _ : s) {
        // The different offsets 3 and 5 give source and destination rows different alignments. The
        // copied width of w - 8 keeps both inside their row: the destination ends at column w - 3.
        ozk::copyPlane_8u_C1(p.a + 3, p.w, p.b + 5, p.w, p.w - 8, p.h);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}
void copySmall_peer(benchmark::State& s) {
    Planes p(s);
    cv::Mat src(p.h, p.w, CV_8UC1, p.a), dst(p.h, p.w, CV_8UC1, p.b);
    cv::Mat sr = src(cv::Rect(3, 0, p.w - 8, p.h)), dr = dst(cv::Rect(5, 0, p.w - 8, p.h));
    for (auto _ : s) {
        sr.copyTo(dr);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(p.bytes));
}
// Small planes of 16384 and 307200 bytes, reported in the default time unit.
BENCHMARK(copySmall_ozk)->Name("copyPlane_8u_C1_cached/ozk")->Args({256, 64})->Args({640, 480});
BENCHMARK(copySmall_peer)->Name("copyPlane_8u_C1_cached/peer")->Args({256, 64})->Args({640, 480});
}  // namespace
