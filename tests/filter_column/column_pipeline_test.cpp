// Column pipeline exports: the check order, the size queries, the 32f tap vectors, worked
// examples of each type's arithmetic, and a cross-check with the peer library.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "filter_column/column_fixture.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace coltest;
using ozktest::CheckCase;
using ozktest::expectChecks;

// A case with two faults pins which check comes first: null taps with a zero width must give the
// null-pointer code, not the size code. Read together, the 16s C1 cases fix this order: the row
// array, destination and taps pointers, the ROI size, the row entries, k, a step shorter than the
// row, a step that is no multiple of the sample size, the buffer, and last the divisor. A new
// check has to fit into that order without changing a result here.
TEST(ColumnPipeline, CheckOrder) {
    std::vector<int16_t> row(64, 1);
    std::vector<const int16_t*> rows(8, row.data());
    std::vector<const int16_t*> nulls(8, nullptr);
    // Works on a copy, so rows keeps its eight valid pointers for the other cases.
    auto withNull = [&](int i) {
        auto r = rows;
        r[std::size_t(i)] = nullptr;
        return r;
    };
    // Built here and not inside the lambdas, because the cases hold references to them and run
    // later.
    const auto null2 = withNull(2), null5 = withNull(5), null6 = withNull(6), null0 = withNull(0), null1 = withNull(1);
    // Two different fill bytes that the failing cases must leave alone. The largest passing call,
    // 32f C3 with step 120 and two rows, writes 240 bytes.
    std::vector<uint8_t> dstBytes(4096, 0xEE), buffer(4096, 0xDD);
    auto* dst16 = reinterpret_cast<int16_t*>(dstBytes.data());
    auto* dst8u = dstBytes.data();
    auto* dst8s = reinterpret_cast<int8_t*>(dstBytes.data());
    auto* dst32 = reinterpret_cast<float*>(dstBytes.data());
    // The zeros behind the first three taps let k 5 be passed with the same weights 1, 2, 1.
    const int16_t taps[7] = {1, 2, 1, 0, 0, 0, 0};
    const float ftaps[3] = {1, 2, 1};
    std::vector<float> frow(64, 1.0f);
    std::vector<const float*> frows(8, frow.data());
    std::vector<uint16_t> urow(64, 1);
    std::vector<const uint16_t*> urows(8, urow.data());
    const uint16_t utaps[3] = {1, 2, 1};
    uint8_t* buf = buffer.data();
    // An empty vector stands for the null row array. Its data() need not be null, so the lambda
    // passes nullptr itself.
    auto s16 = [&](const std::vector<const int16_t*>& r, int16_t* d, int step, OzkRoiSize roi, const int16_t* t, int k,
                   int div, uint8_t* b) {
        return ozkiFilterColumnPipeline_16s_C1R(r.empty() ? nullptr : r.data(), d, step, roi, t, k, div, b);
    };
    const std::vector<const int16_t*> none;

    // An export reads height + k - 1 row pointers. Height 4 with k 3 gives 6, so entry 5 is the
    // last one tested and a null entry 6 passes. With k 0, height 1 leaves no entry to test and
    // the size code follows, while height 3 still meets entries 0 and 1; k -1 with height 3 leaves
    // entry 0. The wide C3 case needs 0x2AAAAAAB * 6 = 2^32 + 2 bytes a row: computed in 32 bits
    // that would be 2, and the step would pass.
    const std::vector<CheckCase> cases = {
        {"null row array", [&] { return s16(none, dst16, 20, {10, 4}, taps, 3, 1, buf); }, ozkResultNullPointer},
        {"null destination", [&] { return s16(rows, nullptr, 20, {10, 4}, taps, 3, 1, buf); }, ozkResultNullPointer},
        {"null taps", [&] { return s16(rows, dst16, 20, {10, 4}, nullptr, 3, 1, buf); }, ozkResultNullPointer},
        {"null taps before a zero width", [&] { return s16(rows, dst16, 20, {0, 4}, nullptr, 3, 1, buf); },
         ozkResultNullPointer},
        {"zero width", [&] { return s16(rows, dst16, 20, {0, 4}, taps, 3, 1, buf); }, ozkResultBadSize},
        {"negative height", [&] { return s16(rows, dst16, 20, {10, -1}, taps, 3, 1, buf); }, ozkResultBadSize},
        {"zero height before null entries", [&] { return s16(nulls, dst16, 20, {10, 0}, taps, 3, 1, buf); },
         ozkResultBadSize},
        {"null entry 2", [&] { return s16(null2, dst16, 20, {10, 4}, taps, 3, 1, buf); }, ozkResultNullPointer},
        {"null entry 5 (last of height 4, k 3)", [&] { return s16(null5, dst16, 20, {10, 4}, taps, 3, 1, buf); },
         ozkResultNullPointer},
        {"null entry 6 is not examined", [&] { return s16(null6, dst16, 20, {10, 4}, taps, 3, 1, buf); },
         ozkResultNoError},
        {"null entry before a bad step", [&] { return s16(null2, dst16, 3, {10, 4}, taps, 3, 1, buf); },
         ozkResultNullPointer},
        {"k 0, height 1: no entry tested", [&] { return s16(nulls, dst16, 20, {10, 1}, taps, 0, 1, buf); },
         ozkResultBadSize},
        {"k 0, height 3: entry 1 tested", [&] { return s16(null1, dst16, 20, {10, 3}, taps, 0, 1, buf); },
         ozkResultNullPointer},
        {"k -1, height 3: entry 0 tested", [&] { return s16(null0, dst16, 20, {10, 3}, taps, -1, 1, buf); },
         ozkResultNullPointer},
        {"k -1, height 3, entry 0 present", [&] { return s16(null1, dst16, 20, {10, 3}, taps, -1, 1, buf); },
         ozkResultBadSize},
        {"k 0 before a bad step", [&] { return s16(rows, dst16, 3, {10, 1}, taps, 0, 1, buf); }, ozkResultBadSize},
        {"step 19", [&] { return s16(rows, dst16, 19, {10, 4}, taps, 3, 1, buf); }, ozkResultBadStep},
        {"negative step", [&] { return s16(rows, dst16, -20, {10, 4}, taps, 3, 1, buf); }, ozkResultBadStep},
        {"step 21", [&] { return s16(rows, dst16, 21, {10, 4}, taps, 3, 1, buf); }, ozkResultStepNotMultiple},
        {"step 20", [&] { return s16(rows, dst16, 20, {10, 4}, taps, 3, 1, buf); }, ozkResultNoError},
        {"bad step before a null buffer", [&] { return s16(rows, dst16, 19, {10, 4}, taps, 3, 0, nullptr); },
         ozkResultBadStep},
        {"odd step before a null buffer", [&] { return s16(rows, dst16, 21, {10, 4}, taps, 3, 0, nullptr); },
         ozkResultStepNotMultiple},
        {"null buffer before divisor 0", [&] { return s16(rows, dst16, 20, {10, 4}, taps, 3, 0, nullptr); },
         ozkResultNullPointer},
        {"divisor 0", [&] { return s16(rows, dst16, 20, {10, 4}, taps, 3, 0, buf); }, ozkResultBadArgument},
        {"divisor -1", [&] { return s16(rows, dst16, 20, {10, 4}, taps, 3, -1, buf); }, ozkResultNoError},
        {"C3 row bytes beyond 32 bits",
         [&] { return ozkiFilterColumnPipeline_16s_C3R(rows.data(), dst16, INT_MAX - 1, {0x2AAAAAAB, 1}, taps, 1, 1, buf); },
         ozkResultBadStep},
        {"16s8u C3 step 29",
         [&] { return ozkiFilterColumnPipeline_16s8u_C3R(rows.data(), dst8u, 29, {10, 2}, taps, 3, 4, buf); },
         ozkResultBadStep},
        {"16s8u C3 step 30",
         [&] { return ozkiFilterColumnPipeline_16s8u_C3R(rows.data(), dst8u, 30, {10, 2}, taps, 3, 4, buf); },
         ozkResultNoError},
        {"16s8u C1 odd step",
         [&] { return ozkiFilterColumnPipeline_16s8u_C1R(rows.data(), dst8u, 11, {10, 2}, taps, 3, 4, buf); },
         ozkResultNoError},
        {"16s8s C1 odd step",
         [&] { return ozkiFilterColumnPipeline_16s8s_C1R(rows.data(), dst8s, 13, {10, 2}, taps, 5, 4, buf); },
         ozkResultNoError},
        {"16s8s C1 step 9",
         [&] { return ozkiFilterColumnPipeline_16s8s_C1R(rows.data(), dst8s, 9, {10, 2}, taps, 5, 4, buf); },
         ozkResultBadStep},
        {"Low_16s C3 step 59",
         [&] { return ozkiFilterColumnPipeline_Low_16s_C3R(rows.data(), dst16, 59, {10, 2}, taps, 3, 4, buf); },
         ozkResultBadStep},
        {"Low_16s C3 step 61",
         [&] { return ozkiFilterColumnPipeline_Low_16s_C3R(rows.data(), dst16, 61, {10, 2}, taps, 3, 4, buf); },
         ozkResultStepNotMultiple},
        {"Low_16s C3 step 60",
         [&] { return ozkiFilterColumnPipeline_Low_16s_C3R(rows.data(), dst16, 60, {10, 2}, taps, 3, 4, buf); },
         ozkResultNoError},
        {"Low_16s divisor 0",
         [&] { return ozkiFilterColumnPipeline_Low_16s_C1R(rows.data(), dst16, 20, {10, 2}, taps, 5, 0, buf); },
         ozkResultBadArgument},
        {"16u odd step",
         [&] { return ozkiFilterColumnPipeline_16u_C1R(urows.data(), reinterpret_cast<uint16_t*>(dst16), 23, {10, 2}, utaps, 3, 4, buf); },
         ozkResultStepNotMultiple},
        {"16u divisor 0",
         [&] { return ozkiFilterColumnPipeline_16u_C1R(urows.data(), reinterpret_cast<uint16_t*>(dst16), 20, {10, 2}, utaps, 3, 0, buf); },
         ozkResultBadArgument},
        {"32f C3 step 118",
         [&] { return ozkiFilterColumnPipeline_32f_C3R(frows.data(), dst32, 118, {10, 2}, ftaps, 3, buf); },
         ozkResultBadStep},
        {"32f C3 step 122",
         [&] { return ozkiFilterColumnPipeline_32f_C3R(frows.data(), dst32, 122, {10, 2}, ftaps, 3, buf); },
         ozkResultStepNotMultiple},
        {"32f null buffer",
         [&] { return ozkiFilterColumnPipeline_32f_C1R(frows.data(), dst32, 40, {10, 2}, ftaps, 3, nullptr); },
         ozkResultNullPointer},
    };
    // The failing cases first, so nothing may have been written yet.
    std::vector<CheckCase> failing, passing;
    for (const auto& c : cases) (c.expected == ozkResultNoError ? passing : failing).push_back(c);
    expectChecks(failing);
    // The whole arrays are scanned, so a write outside the ROI shows too. This has to come before
    // the passing cases, which do write here.
    for (uint8_t b : dstBytes) ASSERT_EQ(0xEE, b) << "a failing call wrote the destination";
    for (uint8_t b : buffer) ASSERT_EQ(0xDD, b) << "a failing call wrote the work buffer";
    {
        // The exact row: 10 pixels * 3 channels * 4 bytes = 120. Its failing neighbours are 118
        // and 122. Neither is a multiple of 4, so 118 also shows that a short step is reported
        // first.
        const std::vector<CheckCase> f32 = {
            {"32f C3 step 120",
             [&] { return ozkiFilterColumnPipeline_32f_C3R(frows.data(), dst32, 120, {10, 2}, ftaps, 3, buf); },
             ozkResultNoError}};
        expectChecks(f32);
    }
    expectChecks(passing);
}

TEST(ColumnPipeline, BufferSizes) {
    struct Row {
        const char* what;
        // The queries share one signature, so a table row can carry the function itself.
        OzkResult (*query)(OzkRoiSize, int32_t, int32_t*);
        int c1OrC3;
        int32_t width, k, want;
    };
    // With the width rounded up to a multiple of 4, the 16s, 16s8s and 16s8u sizes are 12 bytes an
    // element plus 64: width 10 counts as 12, giving 12 * 12 + 64 = 208 for C1 and 12 * 36 + 64 =
    // 496 for C3. Low_16s takes 16 bytes an element instead. The 16u sizes fit 32 k, plus 8 bytes
    // an element rounded up to 32, plus 64: 160 + 96 + 64 = 320 for C1. 32f takes 32 k + 32.
    const Row table[] = {
        {"16s8s C1", ozkiFilterColumnPipelineGetBufferSize_16s8s_C1R, 1, 10, 5, 208},
        {"16s8s C3", ozkiFilterColumnPipelineGetBufferSize_16s8s_C3R, 3, 10, 5, 496},
        {"16s8u C1", ozkiFilterColumnPipelineGetBufferSize_16s8u_C1R, 1, 10, 5, 208},
        {"16s8u C3", ozkiFilterColumnPipelineGetBufferSize_16s8u_C3R, 3, 10, 5, 496},
        {"16s C1", ozkiFilterColumnPipelineGetBufferSize_16s_C1R, 1, 10, 5, 208},
        {"16s C3", ozkiFilterColumnPipelineGetBufferSize_16s_C3R, 3, 10, 5, 496},
        {"16u C1", ozkiFilterColumnPipelineGetBufferSize_16u_C1R, 1, 10, 5, 320},
        {"16u C3", ozkiFilterColumnPipelineGetBufferSize_16u_C3R, 3, 10, 5, 480},
        {"32f C1", ozkiFilterColumnPipelineGetBufferSize_32f_C1R, 1, 10, 5, 192},
        {"32f C3", ozkiFilterColumnPipelineGetBufferSize_32f_C3R, 3, 10, 5, 192},
        {"Low_16s C1", ozkiFilterColumnPipelineGetBufferSize_Low_16s_C1R, 1, 10, 5, 256},
        {"Low_16s C3", ozkiFilterColumnPipelineGetBufferSize_Low_16s_C3R, 3, 10, 5, 640},
        {"16s C1 width 1", ozkiFilterColumnPipelineGetBufferSize_16s_C1R, 1, 1, 1, 112},
        {"16u C3 width 1", ozkiFilterColumnPipelineGetBufferSize_16u_C3R, 3, 1, 3, 96 + 32 + 64},
        {"Low_16s C1 width 9", ozkiFilterColumnPipelineGetBufferSize_Low_16s_C1R, 1, 9, 3, 12 * 16 + 64},
    };
    for (const Row& r : table) {
        int32_t size = -1;
        EXPECT_EQ(ozkResultNoError, r.query({r.width, 7}, r.k, &size)) << r.what;
        EXPECT_EQ(r.want, size) << r.what;
        // Null result pointer first, then any size below 1; nothing written on failure.
        EXPECT_EQ(ozkResultNullPointer, r.query({0, 7}, r.k, nullptr)) << r.what;
        // Set once for the failing calls that follow. A size written by an earlier one would still
        // be there at the check for -1 after the last.
        size = -1;
        EXPECT_EQ(ozkResultBadSize, r.query({0, 7}, r.k, &size)) << r.what;
        EXPECT_EQ(ozkResultBadSize, r.query({r.width, 0}, r.k, &size)) << r.what;
        EXPECT_EQ(ozkResultBadSize, r.query({r.width, 7}, 0, &size)) << r.what;
        // A size beyond the 32-bit result is refused rather than wrapped (the 32f size does not
        // depend on the width).
        if (std::strncmp(r.what, "32f", 3) != 0) {
            EXPECT_EQ(ozkResultBadSize, r.query({INT_MAX, 1}, r.k, &size)) << r.what;
            EXPECT_EQ(-1, size) << r.what;
        }
    }
    int32_t size = -1;
    // 32 * 0x4000000 is 2^31, one more than an int32_t holds, so the part that grows with k is too
    // big by itself.
    EXPECT_EQ(ozkResultBadSize, ozkiFilterColumnPipelineGetBufferSize_32f_C1R({10, 1}, 0x4000000, &size));
    EXPECT_EQ(ozkResultBadSize, ozkiFilterColumnPipelineGetBufferSize_16u_C1R({10, 1}, 0x4000000, &size));
    // The largest k that fits: 2^31 - 64 + 32 = 2147483616. One more tap would give exactly 2^31.
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_32f_C1R({10, 1}, 0x3FFFFFE, &size));
    EXPECT_EQ(32 * 0x3FFFFFE + 32, size);
    // The largest widths that still fit.
    EXPECT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_16s_C1R({178956964, 1}, 3, &size));
    // 2147483632, which is 15 below the limit. The width is already a multiple of 4, so rounding
    // adds nothing.
    EXPECT_EQ(12 * 178956964 + 64, size);
    // The next multiple of 4 would need 2147483680 bytes.
    EXPECT_EQ(ozkResultBadSize, ozkiFilterColumnPipelineGetBufferSize_16s_C1R({178956968, 1}, 3, &size));
}

// The export writes the tap vectors from the first 32-byte boundary of the buffer; a buffer one
// byte past a boundary with exactly the queried size suffices.
TEST(ColumnPipeline, FloatTapVectorsAtTheFirst32ByteBoundary) {
    const int k = 6, w = 13, h = 2;
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_32f_C1R({w, h}, k, &size));
    ASSERT_EQ(32 * k + 32, size);
    // One byte past a boundary is the worst start: 31 bytes are skipped to reach the next one, and
    // 31 + 32 * 6 = 223 of the 224 bytes are used. One vector more would run past the end.
    ozktest::GuardedBuffer buffer(std::size_t(size), ozktest::Guard::Before, 1);
    buffer.fillSlack();
    // Zeros make it visible below whether the skipped bytes were written.
    std::memset(buffer.data(), 0, std::size_t(size));
    const float taps[k] = {0.5f, -1.0f, 2.0f, 0.25f, -3.0f, 1.5f};
    std::vector<float> row(w, 1.0f);
    // All 7 pointers lead to the same row of ones, so an output sample is the plain sum of the
    // taps.
    std::vector<const float*> rows(h + k - 1, row.data());
    std::vector<float> dst(w * h);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterColumnPipeline_32f_C1R(rows.data(), dst.data(), 4 * w, {w, h}, taps, k, buffer.data()));
    ASSERT_TRUE(buffer.slackIntact());
    // Offset 31 is the first boundary. A tap fills one 32-byte vector, repeated in its 8 float
    // lanes, so tap l starts at element 8 l.
    const float* tv = reinterpret_cast<const float*>(buffer.data() + 31);
    for (int l = 0; l < k; ++l)
        for (int i = 0; i < 8; ++i) ASSERT_EQ(taps[l], tv[8 * l + i]) << "tap " << l << " lane " << i;
    for (int i = 0; i < 31; ++i) EXPECT_EQ(0, buffer.data()[i]);
    // The taps are small multiples of 0.25, so their partial sums are exact in float, and the
    // result 0.25 can be tested for equality whatever the order of adding.
    for (float v : dst) EXPECT_EQ(0.5f - 1.0f + 2.0f + 0.25f - 3.0f + 1.5f, v);
}

// Worked examples: three rows of one value each (or k rows), the output at every position of a
// row wide enough for blocks and a tail.
template <class S, class D, class T, class Call>
void expectConstantRows(const char* what, Call call, std::vector<S> values, std::vector<T> taps, int divisor, D want) {
    // Row i holds values[i % size]: with three values and three taps, row l meets tap l, and a
    // single value fills the window for any k. The call is one row high and reads the first k
    // pointers.
    const int w = 37, h = 2, k = int(taps.size());
    std::vector<std::vector<S>> storage;
    std::vector<const S*> rows;
    for (int i = 0; i < h + k - 1; ++i) storage.emplace_back(std::size_t(w), values[std::size_t(i % int(values.size()))]);
    for (auto& r : storage) rows.push_back(r.data());
    std::vector<D> dst(std::size_t(w * h));
    std::vector<uint8_t> buffer(8192);
    ASSERT_EQ(ozkResultNoError, call(rows.data(), dst.data(), int(sizeof(D)) * w, OzkRoiSize{w, 1}, taps.data(), k,
                                     divisor, buffer.data()));
    // A double holds these types exactly, and an 8-bit result prints as a number instead of a
    // character.
    for (int x = 0; x < w; ++x) ASSERT_EQ(double(want), double(dst[std::size_t(x)])) << what << " at x " << x;
}

TEST(ColumnPipeline, WorkedExamples) {
    auto c16s8u = ozkiFilterColumnPipeline_16s8u_C1R;
    auto c16s8s = ozkiFilterColumnPipeline_16s8s_C1R;
    auto c16s = ozkiFilterColumnPipeline_16s_C1R;
    auto c16u = ozkiFilterColumnPipeline_16u_C1R;
    using V = std::vector<int16_t>;
    using U = std::vector<uint16_t>;
    // Ties to even: 101.25 -> 101, 101.5 -> 102, 102.5 -> 102.
    expectConstantRows<int16_t, uint8_t>("101.25", c16s8u, V{100, 101, 103}, V{1, 2, 1}, 4, uint8_t(101));
    // 406 / 4: the tie goes up to the even 102, which truncation would miss.
    expectConstantRows<int16_t, uint8_t>("101.5", c16s8u, V{100, 101, 104}, V{1, 2, 1}, 4, uint8_t(102));
    // 410 / 4: the tie goes down to the even 102, where rounding half up would give 103. It takes
    // both ties to pin the rule.
    expectConstantRows<int16_t, uint8_t>("102.5", c16s8u, V{101, 102, 105}, V{1, 2, 1}, 4, uint8_t(102));
    // Unequal outer taps: adding the outer rows first and weighting both by tap 1 would give 406 /
    // 5 = 81.2.
    expectConstantRows<int16_t, uint8_t>("101.5 asymmetric", c16s8u, V{100, 101, 104}, V{1, 2, 2}, 5,
                                         uint8_t(102));  // (100 + 202 + 208) / 5 = 102
    // Plain clamping, with sums far inside 32 bits: 300 and -300 for the signed type, then -15 and
    // 300 for the unsigned one.
    expectConstantRows<int16_t, int8_t>("8s high", c16s8s, V{100}, V{1, 1, 1}, 1, int8_t(127));
    expectConstantRows<int16_t, int8_t>("8s low", c16s8s, V{-100}, V{1, 1, 1}, 1, int8_t(-128));
    expectConstantRows<int16_t, uint8_t>("8u low", c16s8u, V{-5}, V{1, 1, 1}, 1, uint8_t(0));
    expectConstantRows<int16_t, uint8_t>("8u high", c16s8u, V{100}, V{1, 1, 1}, 1, uint8_t(255));
    // Sums beyond the 32-bit range saturate by their sign, for each length.
    for (V taps : {V{30000, 30000, 30000}, V{30000, 30000, 30000, 30000, 30000}, V{30000, 30000, 30000, 30000}}) {
        // Three products of 900000000 make 2700000000. Wrapped to 32 bits that is -1594967296 and
        // would clamp to the wrong end; four products wrap to -694967296 likewise.
        expectConstantRows<int16_t, int16_t>("huge 16s", c16s, V{30000}, taps, 1, int16_t(32767));
        expectConstantRows<int16_t, int8_t>("huge 8s", c16s8s, V{30000}, taps, 1, int8_t(127));
        expectConstantRows<int16_t, uint8_t>("huge 8u", c16s8u, V{30000}, taps, 1, uint8_t(255));
        // The sign that counts is the one after the division, so the same sums now end at the low
        // limit, which is 0 for 8u.
        expectConstantRows<int16_t, int16_t>("huge 16s, divisor -1", c16s, V{30000}, taps, -1, int16_t(-32768));
        expectConstantRows<int16_t, int8_t>("huge 8s, divisor -1", c16s8s, V{30000}, taps, -1, int8_t(-128));
        expectConstantRows<int16_t, uint8_t>("huge 8u, divisor -1", c16s8u, V{30000}, taps, -1, uint8_t(0));
    }
    // 40 / -2 = -20, which the 8u call below clamps to 0.
    expectConstantRows<int16_t, int16_t>("divisor -2", c16s, V{10}, V{1, 2, 1}, -2, int16_t(-20));
    expectConstantRows<int16_t, uint8_t>("divisor -2, 8u", c16s8u, V{10}, V{1, 2, 1}, -2, uint8_t(0));
    expectConstantRows<int16_t, int16_t>("k 1", c16s, V{-7}, V{3}, 2, int16_t(-10));  // -10.5 -> -10
    // 16u: 101.25 -> 101, 101.5 -> 102, 101.0; clamps at both ends.
    expectConstantRows<uint16_t, uint16_t>("16u 101.25", c16u, U{100, 101, 103}, U{1, 2, 1}, 4, uint16_t(101));
    expectConstantRows<uint16_t, uint16_t>("16u 101.5", c16u, U{100, 101, 104}, U{1, 2, 1}, 4, uint16_t(102));
    expectConstantRows<uint16_t, uint16_t>("16u 101", c16u, U{100, 101, 102}, U{1, 2, 1}, 4, uint16_t(101));
    // 500 * 6 / -3 = -1000, clamped to 0.
    expectConstantRows<uint16_t, uint16_t>("16u negative divisor", c16u, U{500}, U{1, 2, 1, 1, 1}, -3, uint16_t(0));
    // 65535 * 65535 + 2 * 65535 is 2^32 - 1, the very top of an unsigned 32-bit sum.
    expectConstantRows<uint16_t, uint16_t>("16u high", c16u, U{65535}, U{65535, 1, 1}, 1, uint16_t(65535));
    expectConstantRows<uint16_t, uint16_t>("16u k 1", c16u, U{1001}, U{3}, 2, uint16_t(1502));  // 1501.5
    expectConstantRows<uint16_t, uint16_t>("16u k 7", c16u, U{3}, U{1, 1, 1, 1, 1, 1, 1}, 2, uint16_t(10));  // 10.5
}

#ifdef OZK_HAVE_PEER
// The peer's vertical correlation with the anchor on the top row, on rows whose windows stay
// inside its image, against the pipeline.
TEST(ColumnPipeline, AgreesWithPeer) {
    const int w = 203, h = 31;
    ozktest::Rng rng(3);
    for (int k : {3, 5, 7}) {
        // With h + k - 1 source rows, the window of output row h - 1 ends on the last one, so the
        // peer's border mode has no influence on the h rows compared.
        cv::Mat src32(h + k - 1, w, CV_32F), src16(h + k - 1, w, CV_16S);
        for (int y = 0; y < src32.rows; ++y)
            for (int x = 0; x < w; ++x) {
                src32.at<float>(y, x) = float(rng.uniformReal(-100, 100));
                // A 16s result can reach 7 * 20 * 2000 / 7 = 40000, past the type's limit, so
                // saturation may come into the comparison.
                src16.at<int16_t>(y, x) = int16_t(rng.uniformInt(-2000, 2000));
            }
        std::vector<float> ftaps(static_cast<std::size_t>(k));
        std::vector<int16_t> itaps(static_cast<std::size_t>(k));
        for (int l = 0; l < k; ++l) {
            ftaps[std::size_t(l)] = float(rng.uniformReal(-1, 1));
            itaps[std::size_t(l)] = int16_t(rng.uniformInt(-20, 20));
        }
        const int divisor = 7;
        std::vector<const float*> frows;
        std::vector<const int16_t*> irows;
        for (int y = 0; y < h + k - 1; ++y) {
            frows.push_back(src32.ptr<float>(y));
            irows.push_back(src16.ptr<int16_t>(y));
        }
        std::vector<uint8_t> buffer(8192);
        cv::Mat out32(h, w, CV_32F), out16(h, w, CV_16S), peer32, peer16;
        ASSERT_EQ(0, ozkiFilterColumnPipeline_32f_C1R(frows.data(), out32.ptr<float>(), int(out32.step), {w, h},
                                                      ftaps.data(), k, buffer.data()));
        ASSERT_EQ(0, ozkiFilterColumnPipeline_16s_C1R(irows.data(), out16.ptr<int16_t>(), int(out16.step), {w, h},
                                                      itaps.data(), k, divisor, buffer.data()));
        // fk is a header over the memory of ftaps and copies nothing, so ftaps has to outlive it.
        // ik owns its memory, as it holds the quotients tap / divisor.
        cv::Mat fk(k, 1, CV_32F, ftaps.data()), ik(k, 1, CV_32F);
        for (int l = 0; l < k; ++l) ik.at<float>(l) = float(itaps[std::size_t(l)]) / float(divisor);
        // filter2D correlates without flipping the kernel, so tap l weighs row y + l as in the
        // pipeline. The default centre anchor would shift the result by k / 2 rows.
        cv::filter2D(src32, peer32, CV_32F, fk, cv::Point(0, 0), 0, cv::BORDER_REPLICATE);
        cv::filter2D(src16, peer16, CV_16S, ik, cv::Point(0, 0), 0, cv::BORDER_REPLICATE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_NEAR(peer32.at<float>(y, x), out32.at<float>(y, x), 1e-3) << "k " << k << " y " << y << " x " << x;
                // tap / 7 is not exact in float, so a quotient close to a half can round to the
                // neighbouring integer on one side.
                ASSERT_NEAR(peer16.at<int16_t>(y, x), out16.at<int16_t>(y, x), 1) << "k " << k << " y " << y << " x " << x;
            }
    }
}
#endif

}  // namespace
