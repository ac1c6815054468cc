// State memory and work buffers at any address: every state chain, and every export with a work
// buffer that the generic caller drives, runs with its blocks of exactly the queried size placed
// 1, 2 and 4 bytes past an 8-aligned address. Each run must give the status and outputs of the
// aligned run, with no sanitizer report; each chain or export runs in a forked child so that a
// crash names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostile/forked.h"
#include "hostile/state_chains.h"
#include "hostile/synth.h"

namespace {

using namespace ozkhostile;

constexpr int kOffsets[] = {1, 2, 4};

// The progress and failure lines, formatted without chains of string concatenation.
std::string where(int variant, int off) {
    char b[64];
    std::snprintf(b, sizeof b, "AT input %d, offset %d", variant, off);
    return b;
}
std::string differs(int variant, int off, OzkResult got, OzkResult want, bool otherOutputs) {
    char b[160];
    std::snprintf(b, sizeof b, "FAIL input %d at offset %d: status %d (aligned: %d)%s", variant, off, int(got),
                  int(want), otherOutputs ? ", other outputs" : "");
    return b;
}

// The failures of body run in a forked child, a crash or a sanitizer's exit named after the last
// "AT" line.
template <class Body>
std::vector<std::string> forked(Body body) {
    const ChildRun run = runForked(60, body);
    std::vector<std::string> failures;
    std::string last;
    for (const std::string& line : run.lines) {
        if (line.rfind("AT ", 0) == 0) last = line.substr(3);
        if (line.rfind("FAIL ", 0) == 0) failures.push_back(line.substr(5));
    }
    if (!run.ok()) failures.push_back(run.ending() + " at " + last);
    return failures;
}

TEST(Hostile, StateMemoryAtAnyAddress) {
    std::size_t index = 0;
    for (const Chain& c : stateChains()) {
        const std::vector<std::string> failures = forked([&](auto& say) {
            for (int variant = 0; variant < 32; ++variant) {
                const std::vector<uint8_t> seed = seedBytes(index + 200000, variant);
                tBlockOffset = 0;
                ByteSource s0(seed.data(), seed.size());
                const ChainResult want = c.run(s0);
                for (int off : kOffsets) {
                    say(where(variant, off));
                    tBlockOffset = off;
                    ByteSource s(seed.data(), seed.size());
                    const ChainResult got = c.run(s);
                    if (got.status != want.status || got.outputs != want.outputs)
                        say(differs(variant, off, got.status, want.status, got.outputs != want.outputs));
                }
            }
            tBlockOffset = 0;
        });
        for (const std::string& f : failures) ADD_FAILURE() << "state chain " << c.name << ": " << f;
        ++index;
    }
}

TEST(Hostile, WorkBuffersAtAnyAddress) {
    const auto& table = exports();
    int driven = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Export& e = table[i];
        if (!synthesizable(e) || !needsBuffer(e)) continue;
        ++driven;
        const std::vector<std::string> failures = forked([&](auto& say) {
            for (int variant = 0; variant < 2; ++variant) {
                const std::vector<uint8_t> seed = seedBytes(i + 300000, variant);
                ByteSource s0(seed.data(), seed.size());
                Synth ref;
                if (!ref.build(e, s0)) continue;
                const OzkResult want = ref.call();
                const std::vector<uint8_t> wantOut = ref.outputs();
                for (int off : kOffsets) {
                    say(where(variant, off));
                    ByteSource s(seed.data(), seed.size());
                    Synth syn;
                    syn.setBufferOffset(off);
                    if (!syn.build(e, s)) continue;
                    const OzkResult got = syn.call();
                    if (got != want || syn.outputs() != wantOut)
                        say(differs(variant, off, got, want, syn.outputs() != wantOut));
                }
            }
        });
        for (const std::string& f : failures) ADD_FAILURE() << e.name << ": " << f;
    }
    EXPECT_GT(driven, 20);
}

}  // namespace
