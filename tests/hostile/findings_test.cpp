// Inputs that long fuzz runs found, replayed through their state chains: the address- and
// undefined-behaviour-sanitised build fails if one of them misbehaves again. Each file of
// findings/ is one input; its name starts with the chain's name and a dash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hostile/state_chains.h"

namespace {

using namespace ozkhostile;

const Chain* chainNamed(const std::string& name) {
    for (const Chain& c : stateChains())
        if (name == c.name) return &c;
    return nullptr;
}

TEST(Hostile, FuzzFindingsReplay) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OZK_FINDINGS_DIR)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const Chain* chain = chainNamed(file.substr(0, file.find('-')));
        ASSERT_NE(nullptr, chain) << "no state chain for this finding";
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        ByteSource src(bytes.data(), bytes.size());
        (void)chain->run(src);
        ++replayed;
    }
    EXPECT_GE(replayed, 2);
}

}  // namespace
