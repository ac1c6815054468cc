// The library keeps no writable global state: calls that share no state object or output buffer
// may run at once. Every export the generic caller can drive, and every family with state objects
// (through its chain of size query, initialiser, working call and release), runs from eight threads
// at once, each on its own images, buffers and states, and each result must equal the
// single-threaded one. The tsan preset runs this under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "hostile/state_chains.h"
#include "hostile/synth.h"

namespace {

using namespace ozkhostile;

struct Reference {
    const Export* e;
    std::vector<uint8_t> seed;
    OzkResult result;
    std::vector<uint8_t> outputs;
};

TEST(Concurrency, EveryExportGivesTheSameResultsFromEightThreads) {
    std::vector<Reference> refs;
    std::size_t skipped = 0;
    const auto& table = exports();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Export& e = table[i];
        if (!synthesizable(e)) {
            ++skipped;
            continue;
        }
        for (int variant = 0; variant < 2; ++variant) {
            Reference r{&e, seedBytes(i, variant), 0, {}};
            ByteSource src(r.seed.data(), r.seed.size());
            Synth s;
            if (!s.build(e, src)) continue;
            r.result = s.call();
            r.outputs = s.outputs();
            refs.push_back(std::move(r));
        }
    }
    ASSERT_FALSE(refs.empty());

    constexpr int kThreads = 8;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the list from its own starting point, so different functions
            // overlap as well as copies of the same one.
            for (std::size_t j = 0; j < refs.size(); ++j) {
                const Reference& r = refs[(j + std::size_t(t) * refs.size() / kThreads) % refs.size()];
                ByteSource src(r.seed.data(), r.seed.size());
                Synth s;
                if (!s.build(*r.e, src)) {
                    ++mismatches;
                    continue;
                }
                const OzkResult got = s.call();
                if (got != r.result || s.outputs() != r.outputs) {
                    std::fprintf(stderr, "%s differs between threads\n", r.e->name.c_str());
                    ++mismatches;
                }
            }
        });
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(0, mismatches.load());
    std::printf("concurrency: %zu calls of %zu exports from %d threads (%zu size queries and state functions not driven)\n",
                refs.size() * kThreads, table.size() - skipped, kThreads, skipped);
}

TEST(Concurrency, StateFamiliesGiveTheSameResultsFromEightThreads) {
    struct Run {
        const Chain* chain;
        std::vector<uint8_t> seed;
        ChainResult result;
    };
    std::vector<Run> runs;
    std::size_t index = 0;
    for (const Chain& c : stateChains())
        for (int variant = 0; variant < 24; ++variant, ++index) {
            Run r{&c, seedBytes(index + 100000, variant), {}};
            ByteSource src(r.seed.data(), r.seed.size());
            r.result = c.run(src);
            runs.push_back(std::move(r));
        }
    std::size_t succeeded = 0;
    for (const Run& r : runs) succeeded += r.result.status >= 0;
    EXPECT_GT(succeeded, runs.size() / 8) << "the chains should mostly reach their working calls";

    constexpr int kThreads = 8;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t j = 0; j < runs.size(); ++j) {
                const Run& r = runs[(j + std::size_t(t) * runs.size() / kThreads) % runs.size()];
                ByteSource src(r.seed.data(), r.seed.size());
                const ChainResult got = r.chain->run(src);
                if (got.status != r.result.status || got.outputs != r.result.outputs) {
                    std::fprintf(stderr, "state chain %s differs between threads\n", r.chain->name);
                    ++mismatches;
                }
            }
        });
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(0, mismatches.load());
    std::printf("concurrency: %zu state chains (%zu reached the working call) from %d threads\n", runs.size(),
                succeeded, kThreads);
}

}  // namespace
