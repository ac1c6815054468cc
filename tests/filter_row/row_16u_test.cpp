// 16u row kernels against the reference at every position, and the worked values of unsigned taps,
// clamping and ties to even.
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

using Kernel16u = std::function<OzkResult(const uint16_t*, int32_t, uint16_t**, int32_t, int32_t, const uint16_t*,
                                          int32_t, int32_t, int32_t, const uint16_t*, int32_t, uint8_t*)>;
// One kernel behind a common signature. length is the tap count the kernel is built for; 0 marks a
// kernel that takes the count as an argument.
struct Entry16u {
    std::string name;
    int C, length;
    Kernel16u call;
};

std::vector<Entry16u> entries16u() {
    using namespace ozk;
    // Fixed-length kernels have no tap-count parameter, so it is dropped here. The border value is
    // passed with bits set above its low 16, so 5 arrives as 0x70005; the reference gets the plain
    // value, and a kernel that used the upper bits would mismatch wherever the border value
    // counts.
    auto c1 = [](auto f) {
        return [f](const uint16_t* s, int32_t st, uint16_t** d, int32_t w, int32_t h, const uint16_t* t, int32_t,
                   int32_t a, int32_t code, const uint16_t* v, int32_t div, uint8_t* b) {
            return f(s, st, d, w, h, t, a, code, int32_t(*v) | 0x70000, div, b);
        };
    };
    // Three-channel kernels take a pointer to one border value per channel, so v passes through
    // unchanged.
    auto c3 = [](auto f) {
        return [f](const uint16_t* s, int32_t st, uint16_t** d, int32_t w, int32_t h, const uint16_t* t, int32_t,
                   int32_t a, int32_t code, const uint16_t* v, int32_t div, uint8_t* b) {
            return f(s, st, d, w, h, t, a, code, v, div, b);
        };
    };
    return {
        {"rowFilter3Kernel_16u_C1", 1, 3, c1(rowFilter3Kernel_16u_C1)},
        {"rowFilter5Kernel_16u_C1", 1, 5, c1(rowFilter5Kernel_16u_C1)},
        {"rowFilterKernel_16u_C1", 1, 0,
         [](const uint16_t* s, int32_t st, uint16_t** d, int32_t w, int32_t h, const uint16_t* t, int32_t k, int32_t a,
            int32_t code, const uint16_t* v, int32_t div, uint8_t* b) {
             return rowFilterKernel_16u_C1(s, st, d, w, h, t, k, a, code, int32_t(*v) | 0x70000, div, b);
         }},
        {"rowFilter3Kernel_16u_C3", 3, 3, c3(rowFilter3Kernel_16u_C3)},
        {"rowFilter5Kernel_16u_C3", 3, 5, c3(rowFilter5Kernel_16u_C3)},
        {"rowFilterKernel_16u_C3", 3, 0, rowFilterKernel_16u_C3},
    };
}

TEST(RowFilter16u, MatchesReferenceEverywhere) {
    ozktest::Rng rng(171);
    const int widths[] = {1, 2, 3, 4, 5, 7, 9, 12, 17, 33};
    for (const Entry16u& e : entries16u()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 4, 7, 16};
        // Widths start at 1, so many rows are shorter than the taps and a window can overhang both
        // ends. Beyond two taps the anchor advances by k / 2: 0, 3, 6 for 7 taps and 0, 8 for 16.
        for (int k : lengths)
            for (int w : widths)
                for (int a = 0; a < k; a += (k > 2 ? k / 2 : 1))
                    for (int code : {0, 1, 6, 0x41, 0x80})
                        for (int div : {1, 3, 65536}) {
                            std::vector<uint16_t> taps;
                            for (int j = 0; j < k; ++j) taps.push_back(uint16_t(rng.uniformInt(0, 65535)));
                            const int C = e.C, h = 2;
                            // Divisor 1 gets pixels of 0 to 3, which leaves outputs on both sides
                            // of the clamp: a single tap of 20000 on pixel 3 gives 60000, a tap of
                            // 30000 gives 90000 and clamps to 65535.
                            SourceRows<uint16_t> src(w, h, C, k, rng, 0, div == 1 ? 3 : 65535);
                            DestRows<uint16_t> dst(w * C, h);
                            // The buffer has exactly the queried size. The slack pattern must be
                            // laid down before the call, since slackIntact checks it afterwards.
                            ozktest::GuardedBuffer work(std::size_t(ozk::rowPipelineBufferBytes_16u(C, k)));
                            work.fillSlack();
                            const uint16_t value[3] = {uint16_t(rng.uniformInt(0, 65535)),
                                                       uint16_t(rng.uniformInt(0, 65535)), 7};
                            SCOPED_TRACE(testing::Message() << e.name << " w " << w << " k " << k << " a " << a
                                                            << " code " << code << " div " << div);
                            ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), w, h, taps.data(), k, a,
                                                code, value, div, work.data()));
                            EXPECT_TRUE(work.slackIntact());
                            for (int y = 0; y < h; ++y)
                                ASSERT_EQ(rowref::filter16u(src.row(y), w, C, taps.data(), k, a, code, value, div),
                                          std::vector<uint16_t>(dst.ptrs[y], dst.ptrs[y] + w * C));
                        }
    }
}

TEST(RowFilter16u, WorkedValues) {
    struct Worked {
        std::vector<uint16_t> taps;
        int divisor, anchor;
        std::vector<uint16_t> row, out;
    };
    // Tap 65535 over 65535 must give 1, which a tap read as signed would not. 65535 x 32768 stays
    // just below 2^31, and 4 x 65535 clamps. Halves go to the even neighbour: 0.5 to 0, 1.5 and
    // 2.5 to 2. In the last case anchor 0 puts the first tap on the output's own pixel, so 5 / 2 =
    // 2.5 gives 2 and 7 / 2 = 3.5 gives 4.
    const std::vector<Worked> cases = {
        {{65535}, 65535, 0, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        {{8192, 16384, 8192}, 32768, 1, {65535, 65535, 65535, 65535, 65535}, {65535, 65535, 65535, 65535, 65535}},
        {{1, 2, 1}, 1, 1, {65535, 65535, 65535}, {65535, 65535, 65535}},
        {{1}, 2, 0, {1, 3, 5, 1, 3, 5, 1, 3, 5}, {0, 2, 2, 0, 2, 2, 0, 2, 2}},
        {{1, 1, 1}, 3, 1, {2, 1, 2, 3}, {2, 2, 2, 3}},
        {{1, 0, 0}, 2, 0, {5, 7, 9, 11, 13, 15}, {2, 4, 4, 6, 6, 8}},
    };
    for (const Worked& c : cases) {
        const int w = int(c.row.size()), k = int(c.taps.size());
        std::vector<uint16_t> out(static_cast<std::size_t>(w));
        uint16_t* rows[1] = {out.data()};
        std::vector<uint8_t> buffer(static_cast<std::size_t>(ozk::rowPipelineBufferBytes_16u(1, k)));
        // This goes through the bordered entry point rather than a kernel. Border code 1 repeats
        // the end pixels: for row 2, 1, 2, 3 the first sum is 2 + 2 + 1 = 5, and 5 / 3 rounds to
        // 2.
        ASSERT_EQ(0, ozk::filterRowBorder_16u_C1(c.row.data(), 2 * w, rows, w, 1, c.taps.data(), k, c.anchor, 1, 0,
                                                 c.divisor, buffer.data()));
        EXPECT_EQ(c.out, out);
    }
}

}  // namespace
