// State memory and work buffers at any address: every state chain, and every export with a work
// buffer that the generic caller drives, runs with its blocks of exactly the queried size placed
// 1, 2 and 4 bytes past an 8-aligned address. Each run must give the status and outputs of the
// aligned run, with no sanitizer report; each chain or export runs in a forked child so that a
// crash names it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostile/pending.h"
#include "hostile/state_chains.h"
#include "hostile/synth.h"

namespace {

using namespace ozkhostile;

constexpr int kOffsets[] = {1, 2, 4};

std::vector<uint8_t> seedOf(std::size_t index, int variant) {
    std::vector<uint8_t> s(64);
    uint32_t x = uint32_t(index * 2246822519u + variant * 3266489917u + 777u);
    for (uint8_t& b : s) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return s;
}

// Runs body in a forked child; body reports failures and progress through say(). Returns the
// failures, with a crash or an exit by a sanitizer named after the last progress line.
template <class Body>
std::vector<std::string> forked(Body body) {
    std::vector<std::string> failures;
    int fds[2];
    if (pipe(fds) != 0) return {"pipe failed"};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(60);
        auto say = [&](const std::string& line) {
            const std::string s = line + "\n";
            if (write(fds[1], s.data(), s.size()) < 0) _exit(3);
        };
        body(say);
        _exit(0);
    }
    close(fds[1]);
    std::string text, last;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.rfind("AT ", 0) == 0) last = line.substr(3);
        if (line.rfind("FAIL ", 0) == 0) failures.push_back(line.substr(5));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (WIFSIGNALED(status))
        failures.push_back("crashed (signal " + std::to_string(WTERMSIG(status)) + ") at " + last);
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failures.push_back("exited with status " + std::to_string(WEXITSTATUS(status)) + " at " + last);
    return failures;
}

TEST(Hostile, StateMemoryAtAnyAddress) {
    std::size_t index = 0;
    for (const Chain& c : stateChains()) {
        const std::vector<std::string> failures = forked([&](auto& say) {
            for (int variant = 0; variant < 32; ++variant) {
                const std::vector<uint8_t> seed = seedOf(index, variant);
                tBlockOffset = 0;
                ByteSource s0(seed.data(), seed.size());
                const ChainResult want = c.run(s0);
                for (int off : kOffsets) {
                    say("AT input " + std::to_string(variant) + ", offset " + std::to_string(off));
                    tBlockOffset = off;
                    ByteSource s(seed.data(), seed.size());
                    const ChainResult got = c.run(s);
                    if (got.status != want.status || got.outputs != want.outputs)
                        say("FAIL input " + std::to_string(variant) + " at offset " + std::to_string(off) +
                            ": status " + std::to_string(got.status) + " (aligned: " + std::to_string(want.status) +
                            ")" + (got.outputs != want.outputs ? ", other outputs" : ""));
                }
            }
            tBlockOffset = 0;
        });
        for (const std::string& f : failures) {
            if (pendingFix(c.name)) std::printf("pending: state chain %s: %s\n", c.name, f.c_str());
            else ADD_FAILURE() << "state chain " << c.name << ": " << f;
        }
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
                const std::vector<uint8_t> seed = seedOf(i, variant);
                ByteSource s0(seed.data(), seed.size());
                Synth ref;
                if (!ref.build(e, s0)) continue;
                const OzkResult want = ref.call();
                const std::vector<uint8_t> wantOut = ref.outputs();
                for (int off : kOffsets) {
                    say("AT input " + std::to_string(variant) + ", offset " + std::to_string(off));
                    ByteSource s(seed.data(), seed.size());
                    Synth syn;
                    syn.setBufferOffset(off);
                    if (!syn.build(e, s)) continue;
                    const OzkResult got = syn.call();
                    if (got != want || syn.outputs() != wantOut)
                        say("FAIL input " + std::to_string(variant) + " at offset " + std::to_string(off) +
                            ": status " + std::to_string(got) + " (aligned: " + std::to_string(want) + ")" +
                            (syn.outputs() != wantOut ? ", other outputs" : ""));
                }
            }
        });
        for (const std::string& f : failures) {
            if (pendingFix(e.name)) std::printf("pending: %s: %s\n", e.name.c_str(), f.c_str());
            else ADD_FAILURE() << e.name << ": " << f;
        }
    }
    EXPECT_GT(driven, 20);
}

}  // namespace
