// libFuzzer target over the exports of one family group: the input picks an export and decodes
// its ROI, codes, kernel and mask sizes, floating-point parameters and pixels; a function that
// takes a work buffer gets exactly the bytes its size query reports. The group is a list of name
// prefixes fixed at build time (OZK_FUZZ_PREFIXES, empty for every export).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostile/synth.h"

namespace {

const std::vector<const ozkhostile::Export*>& group() {
    static const std::vector<const ozkhostile::Export*> members = [] {
        const std::vector<std::string> prefixes = {OZK_FUZZ_PREFIXES};
        std::vector<const ozkhostile::Export*> m;
        for (const ozkhostile::Export& e : ozkhostile::exports()) {
            if (!ozkhostile::synthesizable(e)) continue;
            bool in = prefixes.empty();
            for (const std::string& p : prefixes) in = in || e.name.rfind(p, 0) == 0;
            if (in) m.push_back(&e);
        }
        return m;
    }();
    return members;
}

}  // namespace

// A group with no export yet has nothing to fuzz: end at once, successfully.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::printf("fuzz group: %zu exports\n", group().size());
    if (group().empty()) std::exit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto& members = group();
    if (members.empty() || size < 2) return 0;
    const std::size_t pick = (std::size_t(data[0]) << 8 | data[1]) % members.size();
    ozkhostile::ByteSource src(data + 2, size - 2);
    ozkhostile::Synth s;
    if (s.build(*members[pick], src)) (void)s.call();
    return 0;
}
