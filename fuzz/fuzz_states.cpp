// libFuzzer target over one family with state objects: the input drives the family's chain of
// size query, initialiser, working call and release (tests/hostile/state_chains.h). The chain is
// picked by name at build time (OZK_FUZZ_CHAIN).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostile/state_chains.h"

namespace {

const ozkhostile::Chain* chain() {
    static const ozkhostile::Chain* c = [] {
        for (const ozkhostile::Chain& k : ozkhostile::stateChains())
            if (std::strcmp(k.name, OZK_FUZZ_CHAIN) == 0) return &k;
        return static_cast<const ozkhostile::Chain*>(nullptr);
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chain() == nullptr) {
        std::fprintf(stderr, "no state chain named %s\n", OZK_FUZZ_CHAIN);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource src(data, size);
    (void)chain()->run(src);
    return 0;
}
