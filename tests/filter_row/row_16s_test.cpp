// 16s row kernels against the reference at every position: both computing paths and the choice
// between them, the symmetric interiors, three channels, saturation and negative divisors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "filter_row/row_kernels.h"
#include "filter_row/row_pipeline.h"
#include "filter_row/row_reference.h"
#include "filter_row/row_test_support.h"

namespace {

using rowtest::DestRows;
using rowtest::SourceRows;

using rowtest::Entry16;
std::vector<Entry16> entries16s() {
    using namespace ozk;
    return {
        {"rowFilter3Kernel_16s_C1", 1, 3, rowtest::fixedC1(rowFilter3Kernel_16s_C1)},
        {"rowFilter5Kernel_16s_C1", 1, 5, rowtest::fixedC1(rowFilter5Kernel_16s_C1)},
        {"rowFilterKernel_16s_C1", 1, 0, rowtest::anyC1(rowFilterKernel_16s_C1)},
        {"rowFilter3Kernel_16s_C3", 3, 3, rowtest::fixedC3(rowFilter3Kernel_16s_C3)},
        {"rowFilter5Kernel_16s_C3", 3, 5, rowtest::fixedC3(rowFilter5Kernel_16s_C3)},
        {"rowFilterKernel_16s_C3", 3, 0, rowFilterKernel_16s_C3},
    };
}

void check16s(const Entry16& e, const std::vector<int16_t>& taps, int w, int a, int code, int divisor,
              ozktest::Rng& rng, int lo = -32768, int hi = 32767, int h = 2) {
    const int C = e.C, k = int(taps.size());
    SourceRows<int16_t> src(w, h, C, k, rng, int16_t(lo), int16_t(hi));
    DestRows<int16_t> dst(w * C, h);
    ozktest::GuardedBuffer work(std::size_t(ozk::rowPipelineBufferBytes_16s(C, k)));
    work.fillSlack();
    const int16_t value[3] = {int16_t(rng.uniformInt(-32768, 32767)), int16_t(rng.uniformInt(-32768, 32767)),
                              int16_t(rng.uniformInt(-32768, 32767))};
    SCOPED_TRACE(testing::Message() << e.name << " w " << w << " k " << k << " a " << a << " code 0x" << std::hex
                                    << code << std::dec << " divisor " << divisor << " t0 " << taps[0]);
    ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), work.data(), w, h, taps.data(), k, a, code,
                        value, divisor));
    EXPECT_TRUE(work.slackIntact());
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(rowref::filter16s(src.row(y), w, C, taps.data(), k, a, code, value, divisor),
                  std::vector<int16_t>(dst.ptrs[y], dst.ptrs[y] + w * C))
            << "row " << y;
}

// Tap sets that take each path: small (integer), large (single precision), symmetric, -32768.
std::vector<std::vector<int16_t>> tapSets(ozktest::Rng& rng, int k) {
    std::vector<std::vector<int16_t>> sets;
    auto random = [&](int lo, int hi) {
        std::vector<int16_t> t;
        for (int j = 0; j < k; ++j) t.push_back(int16_t(rng.uniformInt(lo, hi)));
        return t;
    };
    sets.push_back(random(-300, 300));
    sets.push_back(random(-32768, 32767));
    std::vector<int16_t> sym = random(-32000, 32000);
    for (int j = 0; j < k / 2; ++j) sym[std::size_t(k - 1 - j)] = sym[std::size_t(j)];
    sets.push_back(sym);
    std::vector<int16_t> minTap = random(-100, 100);
    minTap[0] = -32768;
    sets.push_back(minTap);
    return sets;
}

TEST(RowFilter16s, MatchesReferenceEverywhere) {
    ozktest::Rng rng(161);
    const int widths[] = {1, 2, 3, 5, 8, 9, 12, 13, 16, 22, 23, 24, 41};
    const int codes[] = {0, 1, 6, 0x41};
    for (const Entry16& e : entries16s()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 4, 7, 9};
        for (int k : lengths)
            for (const auto& taps : tapSets(rng, k))
                for (int w : widths)
                    for (int a = 0; a < k; a += (k > 2 ? k / 2 : 1))
                        for (int code : codes)
                            for (int div : {1, -1, 100}) {
                                check16s(e, taps, w, a, code, div, rng);
                                if (HasFatalFailure()) return;
                            }
    }
}

// Where the paths part: the magnitudes' sum at 65534 and 65535, runs of four reaching 65536, and a
// -32768 tap; values chosen near the extremes so a wrong path shows.
TEST(RowFilter16s, PathBoundaries) {
    ozktest::Rng rng(162);
    const Entry16 e3 = entries16s()[0], e5 = entries16s()[1], eAny = entries16s()[2];
    const std::vector<std::vector<int16_t>> three = {
        {21845, 21845, 21844}, {21845, 21845, 21845}, {21845, 100, 21845}, {-30000, 10000, -30000}};
    for (const auto& t : three)
        for (int w : {1, 2, 3, 10, 33}) check16s(e3, t, w, 1, 1, 1, rng);
    const std::vector<std::vector<int16_t>> five = {{13107, 13107, 13107, 13107, 13106},
                                                    {13107, 13107, 13107, 13107, 13107},
                                                    {20000, -5, 30000, -5, 20000}};
    for (const auto& t : five)
        for (int w : {4, 5, 13, 40}) check16s(e5, t, w, 2, 1, 7, rng);
    const std::vector<std::vector<int16_t>> seven = {{-32767, -32767, -32767, -32767, -32767, -32767, -32767},
                                                     {16384, 16384, 16383, 16384, 1, 2, 3},
                                                     {16384, 16384, 16384, 16384, 1, 2, 3},
                                                     {1, 2, -32768, 4, 5, 6, 7}};
    for (const auto& t : seven)
        for (int w : {22, 23, 24, 40}) check16s(eAny, t, w, 3, 1, 1, rng, 32000, 32767);
}

// The paired interiors skip the float clamp while 32768 x sum(|taps|) <= 2^30:
// taps summing to 32768 (a Gaussian's) and to 32769 on either side of it, pixels at the extremes
// (all -32768, all 32767, both at random) so that outputs saturate, divisors that scale down
// and that keep the sums whole.
TEST(RowFilter16s, PairedInteriorsAtTheUnclampedLimit) {
    ozktest::Rng rng(165);
    const Entry16 e3 = entries16s()[0], e5 = entries16s()[1];
    const std::vector<std::vector<int16_t>> three = {
        {8192, 16384, 8192}, {8192, 16385, 8192}, {-8192, 16384, -8192}, {16384, -8193, 8192}};
    const std::vector<std::vector<int16_t>> five = {{1024, 7168, 16384, 7168, 1024},
                                                    {1024, 7168, 16385, 7168, 1024},
                                                    {-4096, 8192, -8192, 8192, -4096},
                                                    {-4096, 8192, -8193, 8192, 4096}};
    const int ranges[][2] = {{-32768, -32768}, {32767, 32767}, {-32768, 32767}};
    for (const auto& range : ranges)
        for (int div : {1, -1, 3, 32768, 16})
            for (int w : {3, 10, 11, 17, 40}) {
                for (const auto& t : three) check16s(e3, t, w, 1, 1, div, rng, range[0], range[1]);
                for (const auto& t : five) check16s(e5, t, w + 2, 2, 0x41, div, rng, range[0], range[1]);
                if (HasFatalFailure()) return;
            }
    // Any length (the unrolled lengths 7 .. 13 and one beside them): flat taps summing to 32768,
    // one more, and mixed signs.
    const Entry16 eAny = entries16s()[2];
    for (int k : {7, 9, 11, 13, 15})
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<int16_t> t(std::size_t(k), int16_t(32768 / k));
            t[std::size_t(k / 2)] = int16_t(32768 - (k - 1) * (32768 / k) + (variant == 1 ? 1 : 0));
            if (variant == 2)
                for (int j = 0; j < k; j += 2) t[std::size_t(j)] = int16_t(-t[std::size_t(j)]);
            for (const auto& range : ranges)
                for (int div : {1, -3, 32768})
                    for (int w : {k + 15, k + 16, k + 31, k + 40}) check16s(eAny, t, w, k / 2, 1, div, rng, range[0], range[1]);
            if (HasFatalFailure()) return;
        }
}

// The single-precision interiors add their terms in a fixed order (the symmetric ones add the
// mirrored pixels first in their vector steps); outputs inside the 16-bit range over many rows make
// the orders show where they round differently.
TEST(RowFilter16s, SinglePrecisionOrderInRange) {
    ozktest::Rng rng(164);
    const std::vector<int16_t> sym3 = {30001, 10000, 30001}, sym5 = {30001, 9000, 2000, 9000, 30001},
                               gen5 = {30001, 9000, 2000, 9001, 30001};
    for (int w : {9, 12, 41}) {
        check16s(entries16s()[0], sym3, w, 1, 1, 7, rng, -3000, 3000, 64);
        check16s(entries16s()[1], sym5, w, 2, 1, 9, rng, -3000, 3000, 64);
        check16s(entries16s()[1], gen5, w, 2, 1, 9, rng, -3000, 3000, 64);
        check16s(entries16s()[2], {30001, 9000, 2000, 9000, 30001, 5, 7}, w + 20, 3, 1, 9, rng, -3000, 3000, 32);
    }
}

TEST(RowFilter16s, WorkedValues) {
    struct Worked {
        std::vector<int16_t> taps;
        int divisor, code, value, anchor;
        std::vector<int16_t> row, out;
    };
    const std::vector<Worked> cases = {
        {{1, 2, 1}, 4, 1, 0, 1, {0, 4, 8, 12, 16}, {1, 4, 8, 12, 15}},
        {{1, 1, 1}, 2, 0, 0, 1, {1, 1, 1, 1, 1}, {1, 2, 2, 2, 1}},
        {{30000, 30000, 30000}, 1, 1, 0, 1, {32767, 32767, 32767, 32767}, {32767, 32767, 32767, 32767}},
        {{1}, -1, 1, 0, 0, {-32768, 5, 0}, {32767, -5, 0}},
        {{1, 0, 0}, 2, 1, 0, 0, {5, 7, -5, 5, 7, -5, 5, 7, -5, 5, 7, -5}, {2, 4, -2, 2, 4, -2, 2, 4, -2, 2, 4, -2}},
    };
    for (const Worked& c : cases) {
        const int w = int(c.row.size()), k = int(c.taps.size());
        std::vector<int16_t> out(static_cast<std::size_t>(w), 99);
        int16_t* rows[1] = {out.data()};
        std::vector<uint8_t> buffer(static_cast<std::size_t>(ozk::rowPipelineBufferBytes_16s(1, k)));
        ASSERT_EQ(0, ozk::filterRowBorder_16s_C1(c.row.data(), 2 * w, rows, w, 1, c.taps.data(), k, c.anchor, c.code,
                                                 c.value, c.divisor, buffer.data()));
        EXPECT_EQ(c.out, out);
        // Three channels holding the same row give the same outputs per channel.
        std::vector<int16_t> row3, out3(static_cast<std::size_t>(3 * w));
        for (int16_t v : c.row) row3.insert(row3.end(), {v, v, v});
        const int16_t value3[3] = {int16_t(c.value), int16_t(c.value), int16_t(c.value)};
        int16_t* rows3[1] = {out3.data()};
        std::vector<uint8_t> buffer3(static_cast<std::size_t>(ozk::rowPipelineBufferBytes_16s(3, k)));
        ASSERT_EQ(0, ozk::filterRowBorder_16s_C3(row3.data(), 6 * w, rows3, w, 1, c.taps.data(), k, c.anchor, c.code,
                                                 value3, c.divisor, buffer3.data()));
        for (int i = 0; i < 3 * w; ++i) EXPECT_EQ(c.out[std::size_t(i / 3)], out3[std::size_t(i)]) << i;
    }
}

TEST(RowFilter16s, NullRowStopsTheCall) {
    ozktest::Rng rng(163);
    for (const Entry16& e : entries16s()) {
        const int k = e.length ? e.length : 7, w = 30, h = 5;
        SourceRows<int16_t> src(w, h, e.C, k, rng, -100, 100);
        std::vector<std::vector<int16_t>> rows(h, std::vector<int16_t>(std::size_t(w) * e.C, 1234));
        std::vector<int16_t*> ptrs;
        for (auto& r : rows) ptrs.push_back(r.data());
        ptrs[3] = nullptr;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(ozk::rowPipelineBufferBytes_16s(e.C, k)));
        const std::vector<int16_t> taps(static_cast<std::size_t>(k), 3);
        const int16_t value[3] = {1, 2, 3};
        EXPECT_EQ(ozkResultNullPointer, e.call(src.first, int32_t(src.step), ptrs.data(), buffer.data(), w, h,
                                               taps.data(), k, 1, 1, value, 1))
            << e.name;
        for (int y : {0, 1, 2}) EXPECT_NE(std::vector<int16_t>(std::size_t(w) * e.C, 1234), rows[y]) << e.name;
        EXPECT_EQ(std::vector<int16_t>(std::size_t(w) * e.C, 1234), rows[4]) << e.name;
    }
}

}  // namespace
