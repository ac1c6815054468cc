// Low_16s column kernels: the Q14 reciprocal and 16-bit wrap, the choice among the symmetric
// divisor-16 variants (alignment and the streaming threshold), and each variant against the model.
#include <gtest/gtest.h>

#include <vector>

#include "filter_column/column_filter.h"
#include "filter_column/column_fixture.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using namespace coltest;
using ozk::LowSym16Path;
using ozktest::Rng;

// Runs the Low_16s C1 export on rows of one value each (cycled) over a width with blocks and a
// tail; every output must be want.
void expectLow(const char* what, std::vector<int16_t> values, std::vector<int16_t> taps, int divisor, int height,
               int16_t want) {
    // 45 samples leave a tail after blocks of 4, 8 and 16 alike, starting at 44, 40 and 32.
    const int w = 45, k = int(taps.size());
    RowBlock<int16_t> src = RowBlock<int16_t>::uniform(w, height + k - 1, 0);
    // The value depends on the row alone. With a single value v, every output comes from the same
    // sum, v times the sum of the taps, before it wraps.
    src.fill([&](int i, int) { return values[std::size_t(i) % values.size()]; });
    RowBlock<int16_t> dst = RowBlock<int16_t>::uniform(w, height, 0);
    std::vector<uint8_t> buffer(4096);
    ASSERT_EQ(ozkResultNoError, ozkiFilterColumnPipeline_Low_16s_C1R(src.rows(), dst.row(0), dst.step(), {w, height},
                                                                     taps.data(), k, divisor, buffer.data()));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(want, dst.row(y)[x]) << what << " y " << y << " x " << x;
}

TEST(LowColumn, ReciprocalAndWrap) {
    using V = std::vector<int16_t>;
    // Q14 reciprocal: divisor 3 -> 5461, 5 -> 3276; the product is shifted right (toward minus
    // infinity).
    expectLow("300 / 3", V{300}, V{1, 0, 0}, 3, 2, 99);
    // -300 x 5461 = -1638300, which is -99.99 after dividing by 16384, and the shift goes down to
    // -100. The positive case above stops at 99 for the same reason.
    expectLow("-300 / 3", V{-300}, V{1, 0, 0}, 3, 2, -100);
    expectLow("100 / 5", V{100}, V{0, 1, 0, 0, 0}, 5, 2, 19);
    // The Q14 reciprocal of 16 is 1024, so -1 becomes -0.0625, which the shift takes to -1 and not
    // to 0.
    expectLow("-1 / 16", V{-1}, V{0, 1, 0}, 16, 2, -1);
    expectLow("-17 / 16", V{-17}, V{0, 1, 0}, 16, 2, -2);
    expectLow("40 / 16", V{40}, V{0, 0, 1, 0}, 16, 2, 2);
    expectLow("divisor -1", V{100}, V{1}, -1, 2, -100);
    // 16384 / 16385 truncates to a reciprocal of 0, so the output is 0 whatever the sum; -20000 in
    // the next case does the same.
    expectLow("divisor 16385", V{30000}, V{1, 0, 0}, 16385, 2, 0);
    expectLow("divisor -20000", V{-30000}, V{1, 1, 0, 0, 1, 1, 1}, -20000, 2, 0);
    // Saturation after the shift: -32768 x -16384 / 2^14 = 32768 stores 32767.
    expectLow("sum -32768, divisor -1", V{-32768}, V{1, 0, 0}, -1, 2, 32767);
    // Divisor 1 keeps the wrapped sum: 80000 -> 14464, on the symmetric path and the general one.
    expectLow("80000 wraps, symmetric", V{20000}, V{1, 2, 1}, 1, 3, 14464);
    expectLow("80000 wraps", V{20000}, V{1, 2, 0, 1}, 1, 3, 14464);
    expectLow("80000 wraps, five taps", V{20000}, V{1, 1, 0, 1, 1}, 1, 3, 14464);
    // The divisor-16 fast path: 2047 stays, 2048 wraps to -2048; height 2 gives the same through
    // the general computation.
    for (int h : {2, 3, 6}) {
        // The taps add up to 16: 2047 x 16 = 32752 fits int16_t, while 2048 x 16 = 32768 wraps to
        // -32768, and a sixteenth of that is -2048.
        expectLow("2047", V{2047}, V{1, 4, 6, 4, 1}, 16, h, 2047);
        expectLow("2048", V{2048}, V{1, 4, 6, 4, 1}, 16, h, -2048);
    }
}

struct PathCase {
    const char* what;
    std::vector<int16_t> taps;
    // rowOffset and dstOffset are bytes past a 64-byte boundary, and stepExtra is bytes added to
    // the step. oddRow names one source row to put 2 bytes off, or is -1 for none.
    int divisor, width, height, rowOffset, oddRow, dstOffset, stepExtra;
    LowSym16Path want;
};

TEST(LowColumn, SymmetricDivisor16PathChoice) {
    const std::vector<int16_t> g{1, 4, 6, 4, 1};
    // The divisor-16 variants need height 3 or more, symmetric taps and divisor exactly 16; the
    // taps need not be 1 4 6 4 1. Alignment then picks the variant, and an unaligned destination
    // rules out streaming. The limit of 0x40000 = 262144 samples must be exceeded: 1024 x 256 does
    // not stream, 1024 x 257 = 263168 does.
    const PathCase cases[] = {
        {"aligned", g, 16, 40, 3, 0, -1, 0, 0, LowSym16Path::Aligned},
        {"height 2", g, 16, 40, 2, 0, -1, 0, 0, LowSym16Path::General},
        {"asymmetric", {1, 4, 6, 4, 2}, 16, 40, 3, 0, -1, 0, 0, LowSym16Path::General},
        {"divisor 8", g, 8, 40, 3, 0, -1, 0, 0, LowSym16Path::General},
        {"divisor -16", g, -16, 40, 3, 0, -1, 0, 0, LowSym16Path::General},
        {"other symmetric taps", {-3, 7, 100, 7, -3}, 16, 40, 3, 0, -1, 0, 0, LowSym16Path::Aligned},
        {"one row off", g, 16, 40, 5, 0, 3, 0, 0, LowSym16Path::Unaligned},
        {"last row off", g, 16, 40, 5, 0, 8, 0, 0, LowSym16Path::Unaligned},
        {"destination off", g, 16, 40, 3, 0, -1, 2, 0, LowSym16Path::DstUnaligned},
        {"step not 8 elements", g, 16, 40, 3, 0, -1, 0, 4, LowSym16Path::DstUnaligned},
        {"both off", g, 16, 40, 3, 6, -1, 2, 0, LowSym16Path::Any},
        {"0x40000 samples", g, 16, 1024, 256, 0, -1, 0, 0, LowSym16Path::Aligned},
        {"one row more", g, 16, 1024, 257, 0, -1, 0, 0, LowSym16Path::AlignedStream},
        {"rows off, large", g, 16, 1024, 257, 2, -1, 0, 0, LowSym16Path::UnalignedStream},
        {"rows off, 0x40000", g, 16, 1024, 256, 2, -1, 0, 0, LowSym16Path::Unaligned},
        {"destination off, large", g, 16, 1024, 257, 0, -1, 2, 0, LowSym16Path::DstUnaligned},
        {"both off, large", g, 16, 1024, 257, 2, -1, 2, 0, LowSym16Path::Any},
    };
    Rng rng(4);
    for (const PathCase& c : cases) {
        // Five taps read four rows more than the output has, so height 5 has entries 0 to 8 and
        // oddRow 8 is the last.
        std::vector<int> offs(std::size_t(c.height + 4), c.rowOffset);
        if (c.oddRow >= 0) offs[std::size_t(c.oddRow)] = 2;
        RowBlock<int16_t> src(c.width, offs);
        src.fill([&](int, int) { return rng.value<int16_t>(); });
        RowBlock<int16_t> dst = RowBlock<int16_t>::uniform(c.width, c.height, c.dstOffset, c.stepExtra);
        // chooseLow5Path takes the step in elements, the export in bytes. With width 40 and 4
        // extra bytes the step is 196 bytes or 98 elements, no multiple of 8, so row 1 already
        // falls off a 16-byte boundary.
        const int step = dst.step() / 2;
        // The threshold counts samples; the cache size has no say.
        for (int32_t cache : {64 * 1024, 256 * 1024 * 1024}) {
            ozktest::CacheScope scope(cache);
            // Read before the choice and compared after the run, so neither of the two may ask for
            // the cache size.
            const int64_t queries = ozktest::CoreDouble::cacheQueries();
            EXPECT_EQ(int(c.want), int(ozk::chooseLow5Path(src.rows(), dst.row(0), step, c.width, c.height,
                                                           c.taps.data(), c.divisor)))
                << c.what;
            // The width is rounded up to 8 elements, with 12 bytes for each and 64 more: 40
            // samples give 544 bytes.
            std::vector<uint8_t> buffer(std::size_t(12 * ((c.width + 7) / 8 * 8) + 64));
            ASSERT_EQ(ozkResultNoError,
                      ozkiFilterColumnPipeline_Low_16s_C1R(src.rows(), dst.row(0), dst.step(), {c.width, c.height},
                                                           c.taps.data(), 5, c.divisor, buffer.data()));
            EXPECT_EQ(queries, ozktest::CoreDouble::cacheQueries());
            for (int y = 0; y < c.height; ++y) {
                const int16_t* d = reinterpret_cast<const int16_t*>(reinterpret_cast<const uint8_t*>(dst.row(0)) +
                                                                    std::ptrdiff_t(y) * dst.step());
                for (int x = 0; x < c.width; ++x)
                    ASSERT_EQ(modelLow(src.rows() + y, c.taps.data(), 5, c.divisor, x), d[x])
                        << c.what << " y " << y << " x " << x;
            }
        }
    }
}

// Each symmetric divisor-16 variant called directly on rows that meet its conditions; canaries
// around every destination row, and the partial-sum planes (exactly 12 x W8 bytes) against a
// guard page.
TEST(LowColumn, EverySymmetricVariantMatchesTheModel) {
    using Step = void (*)(const int16_t* const*, int16_t*, int32_t, int32_t, int32_t, const int16_t*, uint8_t*);
    // All six variants share one signature, so gapArgument has to say what the third argument
    // means: the step in elements, or the bytes between the end of a row and the start of the
    // next.
    struct Variant {
        const char* what;
        Step fn;
        bool rowsAligned, dstAligned, gapArgument;
    };
    const Variant variants[] = {
        {"aligned", ozk::colFilter5SymDiv16Kernel_Low_16s, true, true, false},
        {"aligned, streamed", ozk::colFilter5SymDiv16NtKernel_Low_16s, true, true, false},
        {"rows unaligned", ozk::colFilter5SymDiv16UnalignedKernel_Low_16s, false, true, false},
        {"rows unaligned, streamed", ozk::colFilter5SymDiv16UnalignedNtKernel_Low_16s, false, true, false},
        {"destination unaligned", ozk::colFilter5SymDiv16DstUnalignedKernel_Low_16s, true, false, true},
        {"any", ozk::colFilter5SymDiv16AnyKernel_Low_16s, false, false, true},
    };
    Rng rng(21);
    const int16_t taps[5] = {3, -5, 9, -5, 3};
    for (const Variant& v : variants)
        for (int height = 3; height <= 6; ++height)
            for (int w = 1; w <= 40; ++w) {
                std::vector<int> offs(std::size_t(height + 4), v.rowsAligned ? 0 : 2);
                if (!v.rowsAligned) offs[0] = 0;  // one aligned row among unaligned ones
                RowBlock<int16_t> src(w, offs);
                src.fill([&](int, int) { return rng.value<int16_t>(); });
                const std::size_t w8 = std::size_t((w + 7) / 8 * 8);
                ozktest::GuardedBuffer planes(12 * w8, ozktest::Guard::After);
                // 12 x w8 is a multiple of 96 and so of 32, which means that planes ending at the
                // page also start on a 32-byte boundary.
                ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(planes.data()) & 31);
                RowBlock<int16_t> out = RowBlock<int16_t>::uniform(w, height, v.dstAligned ? 0 : 2);
                const int step = out.step() / 2;
                // For w = 40 the stride is 192 bytes or 96 elements, so the gap is 2 x (96 - 40) =
                // 112 bytes.
                v.fn(src.rows(), out.row(0), v.gapArgument ? 2 * (step - w) : step, w, height, taps, planes.data());
                ASSERT_TRUE(out.outsideUnchanged()) << v.what << " w " << w;
                ASSERT_TRUE(planes.slackIntact()) << v.what;
                for (int y = 0; y < height; ++y) {
                    const int16_t* d = reinterpret_cast<const int16_t*>(reinterpret_cast<const uint8_t*>(out.row(0)) +
                                                                        std::ptrdiff_t(y) * out.step());
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(modelLow(src.rows() + y, taps, 5, 16, x), d[x])
                            << v.what << " height " << height << " w " << w << " y " << y << " x " << x;
                }
            }
}

}  // namespace

namespace {

// The general length-3 and length-5 computation streams aligned rows of outputs larger than
// 0x40000 samples; both sides of the threshold give the model's values.
TEST(LowColumn, GeneralPathAtTheStreamingThreshold) {
    // No entry combines five symmetric taps with divisor 16, which would leave the general path.
    // Symmetric and asymmetric taps both occur, as do divisor 1, where the wrapped sum is stored
    // unscaled, and a negative divisor.
    const struct {
        std::vector<int16_t> taps;
        int divisor;
    } kernels[] = {{{3, -7, 3}, 1}, {{3, -7, 5}, 3}, {{1, 4, 6, 4, 1}, 1}, {{1, 4, 6, 4, 1}, 8}, {{2, -1, 9, 4, 1}, -5}};
    Rng rng(8);
    const int w = 1024;
    for (const auto& kc : kernels)
        for (int height : {256, 257}) {
            const int k = int(kc.taps.size());
            // Offset 0 and a width of 1024 put every row on a 64-byte boundary, since the stride
            // is 2112 = 33 x 64. The destination is laid out the same way, because streaming
            // stores need aligned addresses.
            RowBlock<int16_t> src = RowBlock<int16_t>::uniform(w, height + k - 1, 0);
            src.fill([&](int, int) { return rng.value<int16_t>(); });
            RowBlock<int16_t> dst = RowBlock<int16_t>::uniform(w, height, 0);
            std::vector<uint8_t> buffer(std::size_t(12 * w + 64));
            ASSERT_EQ(ozkResultNoError, ozkiFilterColumnPipeline_Low_16s_C1R(src.rows(), dst.row(0), dst.step(), {w, height},
                                                                             kc.taps.data(), k, kc.divisor, buffer.data()));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(modelLow(src.rows() + y, kc.taps.data(), k, kc.divisor, x), dst.row(y)[x])
                        << "k " << k << " divisor " << kc.divisor << " height " << height << " y " << y << " x " << x;
            ASSERT_TRUE(dst.outsideUnchanged());
        }
}

}  // namespace
