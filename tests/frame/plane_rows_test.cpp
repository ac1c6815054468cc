// Masked row copies and fills and channel moves against scalar models, with masks whose 16-byte
// groups are all clear, all set or mixed, and guarded destinations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "frame/plane_rows.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::Guard;
using ozktest::GuardedBuffer;

const std::size_t kCounts[] = {1, 2, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 64, 100, 257};

// Groups of 8 mask bytes (the C3 step; two make the C1 step) all clear, all set or mixed, the
// mixed bytes any non-zero value.
std::vector<uint8_t> makeMask(ozktest::Rng& rng, std::size_t n) {
    std::vector<uint8_t> m(n);
    for (std::size_t g = 0; g < n; g += 8) {
        const int kind = rng.uniformInt(0, 2);
        for (std::size_t i = g; i < n && i < g + 8; ++i)
            m[i] = kind == 0 ? 0 : kind == 1 ? uint8_t(rng.uniformInt(1, 255))
                                            : (rng.uniformInt(0, 1) ? uint8_t(rng.uniformInt(1, 255)) : 0);
    }
    return m;
}

TEST(MaskedRowKernels, CopyAndSetWhereTheMaskIsSet) {
    ozktest::Rng rng(31);
    for (int P : {1, 3}) {
        for (std::size_t n : kCounts) {
            for (std::size_t da : {0, 1, 13}) {
                for (bool set : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "C" << P << " n " << n << " align " << da << " set " << set);
                    const std::size_t bytes = n * std::size_t(P);
                    GuardedBuffer src(bytes, Guard::After), dst(bytes, Guard::Before, da), msk(n, Guard::After);
                    rng.fill(src.data(), bytes);
                    rng.fill(dst.data(), bytes);
                    const std::vector<uint8_t> m = makeMask(rng, n);
                    std::memcpy(msk.data(), m.data(), n);
                    const uint8_t value[3] = {0x9A, 0x0B, 0xC7};
                    uint8_t pattern[48];
                    for (int i = 0; i < 48; ++i) pattern[i] = P == 1 ? value[0] : value[i % 3];
                    std::vector<uint8_t> expect(dst.data(), dst.data() + bytes);
                    for (std::size_t i = 0; i < n; ++i)
                        if (m[i])
                            for (int c = 0; c < P; ++c)
                                expect[i * std::size_t(P) + std::size_t(c)] =
                                    set ? value[c] : src.data()[i * std::size_t(P) + std::size_t(c)];
                    if (P == 1 && set) ozk::setMaskedRowKernel_8u_C1(pattern, dst.data(), n, msk.data());
                    if (P == 1 && !set) ozk::copyMaskedRowKernel_8u_C1(src.data(), dst.data(), n, msk.data());
                    if (P == 3 && set) ozk::setMaskedRowKernel_8u_C3(pattern, dst.data(), n, msk.data());
                    if (P == 3 && !set) ozk::copyMaskedRowKernel_8u_C3(src.data(), dst.data(), n, msk.data());
                    ASSERT_EQ(0, std::memcmp(expect.data(), dst.data(), bytes));
                    ASSERT_TRUE(dst.slackIntact());
                }
            }
        }
    }
}

TEST(ChannelKernels, FirstThreeAndSingleChannelMoves) {
    ozktest::Rng rng(32);
    for (std::size_t n : kCounts) {
        GuardedBuffer s(16 * n, Guard::After), d(16 * n, Guard::Before, 5);
        rng.fill(s.data(), 16 * n);
        rng.fill(d.data(), 16 * n);
        std::vector<uint8_t> before(d.data(), d.data() + 16 * n);

        // n four-byte pixels.
        std::vector<uint8_t> expect = before;
        for (std::size_t i = 0; i < 4 * n; ++i)
            if (i % 4 != 3) expect[i] = s.data()[i];
        ozk::copyFirstThreeKernel_8u_C4(s.data(), d.data(), 4 * n);
        ASSERT_EQ(0, std::memcmp(expect.data(), d.data(), 16 * n)) << "8u C4, n " << n;

        // n four-element 16-bit pixels.
        std::memcpy(d.data(), before.data(), 16 * n);
        expect = before;
        for (std::size_t i = 0; i < 8 * n; ++i)
            if ((i / 2) % 4 != 3) expect[i] = s.data()[i];
        ozk::copyFirstThreeKernel_16u_C4(s.as<uint16_t>(), reinterpret_cast<uint16_t*>(d.data()), 4 * n);
        ASSERT_EQ(0, std::memcmp(expect.data(), d.data(), 16 * n)) << "16u C4, n " << n;

        std::memcpy(d.data(), before.data(), 16 * n);
        expect = before;
        for (std::size_t i = 0; i < n; ++i) expect[4 * i] = s.data()[i];
        ozk::copyIntoChannelKernel_8u_C1C4(s.data(), d.data(), n);
        ASSERT_EQ(0, std::memcmp(expect.data(), d.data(), 16 * n)) << "into channel, n " << n;

        std::memcpy(d.data(), before.data(), 16 * n);
        expect = before;
        ozk::copyFromChannelKernel_8u_C4C1(s.data() + 12 * n, d.data(), n);  // source ends at the guard
        for (std::size_t i = 0; i < n; ++i) expect[i] = s.data()[12 * n + 4 * i];
        ASSERT_EQ(0, std::memcmp(expect.data(), d.data(), 16 * n)) << "from channel, n " << n;
        ASSERT_TRUE(d.slackIntact());
    }
}

// The mask table against its layout: one row of cases per part (offset, entry count, the model
// of byte j of entry e), every byte checked.
TEST(MaskedRowKernels, RowMaskTableLayout) {
    ASSERT_EQ(ozk::rowMaskTable.size(), 752u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ozk::rowMaskTable.data()) % 16, 0u);
    // Three-byte pixel p of the 24-byte group, from the index bit (p - first) of entry e.
    auto pixels3 = [](std::size_t word, std::size_t first) {
        return [word, first](std::size_t e, std::size_t j) -> uint8_t {
            const std::size_t p = (8 * word + j) / 3;
            return ((e >> (p - first)) & 1) ? 0xFF : 0x00;
        };
    };
    struct Part {
        const char* name;
        std::size_t offset, entries, entryBytes;
        std::function<uint8_t(std::size_t, std::size_t)> model;
    };
    const Part parts[] = {
        {"sign row", 0, 1, 16, [](std::size_t, std::size_t) -> uint8_t { return 0x7F; }},
        {"three of four 8u", 16, 1, 16, [](std::size_t, std::size_t j) -> uint8_t { return j % 4 == 3 ? 0 : 0xFF; }},
        {"three of four 16u", 32, 1, 16, [](std::size_t, std::size_t j) -> uint8_t { return j % 8 >= 6 ? 0 : 0xFF; }},
        {"pixels word 0", 48, 16, 8, pixels3(0, 0)},
        {"pixels word 1", 176, 64, 8, pixels3(1, 0)},
        {"pixels word 2", 688, 8, 8, pixels3(2, 5)},
    };
    std::size_t covered = 0;
    for (const Part& p : parts) {
        for (std::size_t e = 0; e < p.entries; ++e)
            for (std::size_t j = 0; j < p.entryBytes; ++j)
                ASSERT_EQ(ozk::rowMaskTable[p.offset + e * p.entryBytes + j], p.model(e, j))
                    << p.name << " entry " << e << " byte " << j;
        covered += p.entries * p.entryBytes;
    }
    EXPECT_EQ(covered, ozk::rowMaskTable.size());
    // The three words of a pattern give the 24-byte selector of its set pixels.
    for (unsigned m = 0; m < 256; ++m) {
        uint8_t sel[24];
        std::memcpy(sel, &ozk::rowMaskTable[48 + 8 * (m & 15)], 8);
        std::memcpy(sel + 8, &ozk::rowMaskTable[176 + 8 * (m & 63)], 8);
        std::memcpy(sel + 16, &ozk::rowMaskTable[688 + 8 * (m >> 5)], 8);
        for (int b = 0; b < 24; ++b) ASSERT_EQ(sel[b], ((m >> (b / 3)) & 1) ? 0xFF : 0x00) << m << " " << b;
    }
}

}  // namespace
