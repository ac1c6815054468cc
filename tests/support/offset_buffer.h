// Memory for a state or buffer starting a chosen number of bytes past an 8-byte boundary: the
// interface asks for no alignment, so states and buffers must work at any address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ozktest {

// `bytes` bytes from p, which lies `offset` bytes past an 8-byte boundary, filled with a pattern.
struct OffsetBuffer {
    std::vector<uint64_t> store;
    uint8_t* p = nullptr;
    OffsetBuffer(int32_t bytes, int offset) : store(std::size_t(bytes) / 8 + 2, 0x5A5A5A5A5A5A5A5Aull) {
        p = reinterpret_cast<uint8_t*>(store.data()) + offset;
    }
};

}  // namespace ozktest
