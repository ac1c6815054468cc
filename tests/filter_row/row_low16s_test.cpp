// Low_16s row kernels: wrapping sums and the Q14 reciprocal at every position, the replicate
// fast path against the general body, and its selection conditions.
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
// A length of 0 marks a kernel that takes any number of taps, and the tests then choose the
// lengths themselves. The order matters too: the fast-path test picks its kernel by index 1, so a
// new row belongs after the second one. The five-tap kernel and its general body are both listed,
// which puts them through the same inputs.
std::vector<Entry16> entriesLow() {
    using namespace ozk;
    return {
        {"rowFilter3Kernel_Low_16s_C1", 1, 3, rowtest::fixedC1(rowFilter3Kernel_Low_16s_C1)},
        {"rowFilter5Kernel_Low_16s_C1", 1, 5, rowtest::fixedC1(rowFilter5Kernel_Low_16s_C1)},
        {"rowFilter5Body_Low_16s_C1", 1, 5, rowtest::fixedC1(rowFilter5Body_Low_16s_C1)},
        {"rowFilterKernel_Low_16s_C1", 1, 0, rowtest::anyC1(rowFilterKernel_Low_16s_C1)},
        {"rowFilter3Kernel_Low_16s_C3", 3, 3, rowtest::fixedC3(rowFilter3Kernel_Low_16s_C3)},
        {"rowFilter5Kernel_Low_16s_C3", 3, 5, rowtest::fixedC3(rowFilter5Kernel_Low_16s_C3)},
        {"rowFilterKernel_Low_16s_C3", 3, 0, rowFilterKernel_Low_16s_C3},
    };
}

// Runs one kernel on a random image and compares each output row with the scalar reference. The
// ASSERT lines leave only this helper, so a caller that wants to stop has to test for a fatal
// failure itself.
void checkLow(const Entry16& e, const std::vector<int16_t>& taps, int w, int h, int a, int code, int divisor,
              ozktest::Rng& rng, int lo, int hi) {
    const int C = e.C, k = int(taps.size());
    SourceRows<int16_t> src(w, h, C, k, rng, int16_t(lo), int16_t(hi));
    DestRows<int16_t> dst(w * C, h);
    // The buffer has exactly the size the library reports for C and k, so a kernel that writes
    // past it disturbs the slack checked after the call.
    ozktest::GuardedBuffer work(std::size_t(ozk::rowPipelineBufferBytes_Low_16s(C, k)));
    work.fillSlack();
    const int16_t value[3] = {int16_t(rng.uniformInt(-300, 300)), int16_t(rng.uniformInt(-300, 300)), 5};
    SCOPED_TRACE(testing::Message() << e.name << " w " << w << " k " << k << " a " << a << " code " << code
                                    << " divisor " << divisor);
    ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), work.data(), w, h, taps.data(), k, a, code,
                        value, divisor));
    EXPECT_TRUE(work.slackIntact());
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(rowref::filterLow16s(src.row(y), w, C, taps.data(), k, a, code, value, divisor),
                  std::vector<int16_t>(dst.ptrs[y], dst.ptrs[y] + w * C))
            << "row " << y;
}

TEST(RowFilterLow16s, MatchesReferenceEverywhere) {
    ozktest::Rng rng(181);
    const int widths[] = {1, 2, 3, 5, 8, 9, 10, 11, 12, 17, 33};
    for (const Entry16& e : entriesLow()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 4, 7, 9};
        for (int k : lengths)
            for (int w : widths)
                for (int a = 0; a < k; a += (k > 2 ? k / 2 : 1))
                    for (int code : {0, 1, 6, 0x41})
                        for (int div : {1, 2, 3, 16, -1, 20000}) {
                            std::vector<int16_t> taps;
                            for (int j = 0; j < k; ++j) taps.push_back(int16_t(rng.uniformInt(-8, 8)));
                            // Five-tap anchors are all even here, so the parity of the width
                            // decides. Width 12 with anchor 2, code 1 and divisor 16 meets every
                            // fast-path condition, while width 10 has the taps but is too narrow.
                            if (k == 5 && (w + a) % 2 == 0) taps[4] = taps[0], taps[3] = taps[1];  // fast-path shape
                            // Small pixels keep the sums in range, larger ones make them wrap.
                            const int range = (w % 3 == 0) ? 30000 : 500;
                            checkLow(e, taps, w, 2, a, code, div, rng, -range, range);
                            // Without this the loops would carry on after a failed row and repeat
                            // the failure for many later combinations.
                            if (HasFatalFailure()) return;
                        }
    }
}

// The fast path: symmetric taps, anchor 2, replicate, divisor 16 and width 11 or more, with and
// without streaming stores, gives the body's values at every position.
TEST(RowFilterLow16s, FastPathMatchesTheBody) {
    ozktest::Rng rng(182);
    const Entry16 fast = entriesLow()[1];
    for (const std::vector<int16_t>& taps : {std::vector<int16_t>{1, 4, 6, 4, 1}, std::vector<int16_t>{-3, 7, 100, 7, -3}})
        for (int w : {10, 11, 12, 19, 27, 64})
            for (int range : {200, 30000}) checkLow(fast, taps, w, 3, 2, 1, 16, rng, -range, range);
    // Both sides of the streaming threshold (width x height above 0x80000), rows 16-byte aligned.
    for (int h : {512, 513}) {
        // 1024 x 512 is exactly 0x80000 and so not above the threshold, while 513 rows pass it.
        const int w = 1024;
        std::vector<int16_t> src(std::size_t(w) * h);
        // The taps add up to 16, so sums stay within 16 x 2000 = 32000 and nothing wraps in this
        // part.
        for (auto& v : src) v = int16_t(rng.uniformInt(-2000, 2000));
        // About 1 MB, hence static rather than on the stack. A row takes 2048 bytes, so every row
        // start keeps the 16-byte alignment of the array.
        alignas(16) static int16_t out[1024 * 513];
        std::vector<int16_t*> rows;
        for (int y = 0; y < h; ++y) rows.push_back(out + std::size_t(y) * w);
        const int16_t taps[5] = {1, 4, 6, 4, 1};
        std::vector<uint8_t> buffer(std::size_t(ozk::rowPipelineBufferBytes_Low_16s(1, 5)));
        // The kernel's step counts elements, so it is w here, whereas the exported functions take
        // a step in bytes.
        ASSERT_EQ(0, ozk::rowFilter5Kernel_Low_16s_C1(src.data(), w, rows.data(), buffer.data(), w, h, taps, 2, 1, 0,
                                                      16));
        const int16_t value = 0;
        for (int y = 0; y < h; y += 97)
            ASSERT_EQ(rowref::filterLow16s(src.data() + std::size_t(y) * w, w, 1, taps, 5, 2, 1, &value, 16),
                      std::vector<int16_t>(rows[y], rows[y] + w))
                << "h " << h << " row " << y;
    }
}

TEST(RowFilterLow16s, WorkedValuesAndNullRows) {
    struct Worked {
        std::vector<int16_t> taps;
        int divisor;
        std::vector<int16_t> row, out;
    };
    // The reciprocal is cut to Q14 before use: 16384 / 3 gives 5461, and 3 x 5461 = 16383 shifted
    // right by 14 is 0, not 1. The shift rounds down, so -3 / 2 gives -2. The sum 60000 wraps to
    // -5536, and -32768 / -1 saturates to 32767.
    const std::vector<Worked> cases = {
        {{1, 1, 1}, 3, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {{0, 3, 0}, 2, {1, -1, 1, -1, 1, -1, 1, -1, 1, -1}, {1, -2, 1, -2, 1, -2, 1, -2, 1, -2}},
        {{1, 1, 1}, 1, {20000, 20000, 20000}, {-5536, -5536, -5536}},
        {{1, 1, 1}, 20000, {100, 100, 100}, {0, 0, 0}},
        {{0, 1, 0}, 16385, {100, 100}, {0, 0}},                         // e = 0
        {{0, 1, 0}, -1, {5, -32768, 7, 5, -32768, 7, 5, -32768, 7}, {-5, 32767, -7, -5, 32767, -7, -5, 32767, -7}},
        {{0, 1, 0}, 16, {-17, 17, -17, 17, -17, 17, -17, 17, -17}, {-2, 1, -2, 1, -2, 1, -2, 1, -2}},
    };
    for (const Worked& c : cases) {
        const int w = int(c.row.size());
        std::vector<int16_t> out(static_cast<std::size_t>(w));
        int16_t* rows[1] = {out.data()};
        std::vector<uint8_t> buffer(std::size_t(ozk::rowPipelineBufferBytes_Low_16s(1, 3)));
        ASSERT_EQ(0, ozk::rowFilter3Kernel_Low_16s_C1(c.row.data(), w, rows, buffer.data(), w, 1, c.taps.data(), 1, 1,
                                                      0, c.divisor));
        EXPECT_EQ(c.out, out);
    }
    // A null entry stops the fast path and the body alike at that row.
    ozktest::Rng rng(183);
    // Width 10 is below the fast path's limit of 11 and runs the body; width 20 takes the fast
    // path.
    for (int w : {10, 20}) {
        const int h = 6;
        std::vector<int16_t> src(std::size_t(w) * h, 3);
        std::vector<std::vector<int16_t>> rows(h, std::vector<int16_t>(std::size_t(w), 77));
        std::vector<int16_t*> ptrs;
        for (auto& r : rows) ptrs.push_back(r.data());
        ptrs[2] = nullptr;
        const int16_t taps[5] = {1, 4, 6, 4, 1};
        std::vector<uint8_t> buffer(std::size_t(ozk::rowPipelineBufferBytes_Low_16s(1, 5)));
        EXPECT_EQ(ozkResultNullPointer,
                  ozk::rowFilter5Kernel_Low_16s_C1(src.data(), w, ptrs.data(), buffer.data(), w, h, taps, 2, 1, 0, 16));
        // Row 1 comes before the null entry and is complete: a constant 3 under taps adding up to
        // 16, divided by 16, stays 3. Row 3 comes after it and still holds its fill of 77.
        EXPECT_EQ(std::vector<int16_t>(std::size_t(w), 3), rows[1]) << w;
        EXPECT_EQ(std::vector<int16_t>(std::size_t(w), 77), rows[3]) << w;
    }
}

}  // namespace
