/*
 * Checks the record that ozkiFilterGaussianInit builds: five 32-bit header fields, then the taps
 * from the next 16-byte boundary on. Tests hand it a pre-filled SpecBlock and a work buffer, then
 * read fields and taps back at positions worked out from the header, so a block must be
 * initialised before its taps can be located. Integer taps are compared with fixed tables, float
 * taps also for layout, symmetry and sum. Rejected calls are checked for their result code, for
 * which check wins when several arguments are bad, and for leaving both buffers untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "support/check_table.h"
#include "support/guarded.h"
#include "ozkcv.h"

namespace {

using ozktest::expectChecks;
using ozktest::GuardedBuffer;

constexpr OzkRoiSize kRoi{100, 50};

// A filter record block placed at a chosen remainder modulo 16, with its header and taps read
// back the way the filters find them.
struct SpecBlock {
    // Room for the header, the taps and the bytes lost to the start offset and to alignment. The
    // longest float case, k = 31 at 32 bytes per tap, takes 992 bytes of it.
    alignas(64) uint8_t bytes[64 + 32 * 64 + 36];
    // Points into this object's own array, so a copied block would still refer to the block it was
    // copied from.
    uint8_t* base;
    // The fill covers the whole array, including the bytes before base, so a later sweep can tell
    // whether anything was written.
    explicit SpecBlock(int offset = 0) : base(bytes + offset) { std::memset(bytes, 0xEE, sizeof(bytes)); }
    OzkFilterGaussianSpec* spec() { return reinterpret_cast<OzkFilterGaussianSpec*>(base); }
    // Uses memcpy because offsets such as 7 or 11 leave the 32-bit fields misaligned.
    int32_t field(int i) const {
        int32_t v;
        std::memcpy(&v, base + 4 * i, 4);
        return v;
    }
    // Adds the header size in field 1 to the base and rounds up to a multiple of 16. With 20
    // header bytes, offset 0 gives 20, rounded to 32, while offset 12 gives 32, which is already
    // aligned and stays. Before a successful init, field 1 holds just the fill pattern and the
    // result is meaningless.
    const uint8_t* taps() const {
        return reinterpret_cast<const uint8_t*>((reinterpret_cast<uintptr_t>(base) + field(1) + 15) & ~uintptr_t(15));
    }
    // The index counts elements of T, not filter taps: float groups of eight are reached with 8 *
    // i and the default stride.
    template <class T>
    T tap(int i, int stride = 1) const {
        T v;
        std::memcpy(&v, taps() + sizeof(T) * stride * i, sizeof(T));
        return v;
    }
};

// Expected taps scaled by 4096 (q12) and by 32768 (q15). An empty list means the case is not
// checked at that scale.
struct TapCase {
    unsigned k;
    float sigma;
    std::vector<int> q12, q15;
};

// Taps are rounded one by one, so they need not add up to the scale. For k = 3 and sigma 1 the
// weights 0.27407 and 0.45186 times 4096 give 1122.6 and 1850.8, hence 1123 + 1851 + 1123 = 4097.
const std::vector<TapCase> kTapCases = {
    {3, 1.0f, {1123, 1851, 1123}, {8981, 14807, 8981}},
    {5, 1.0f, {223, 1000, 1649, 1000, 223}, {1785, 8002, 13193, 8002, 1785}},
    {7, 2.0f, {287, 537, 781, 885, 781, 537, 287}, {2299, 4295, 6249, 7081, 6249, 4295, 2299}},
    {3, 100.0f, {1365, 1365, 1365}, {}},
    {3, 0.2f, {0, 4096, 0}, {}},
    // The denominator is subnormal but not zero: the side taps vanish.
    {5, 1e-20f, {0, 0, 4096, 0, 0}, {}},
};

// Integer taps of every type at several block addresses, and the header fields.
TEST(GaussianInit, IntegerTapsAndHeader) {
    std::vector<uint8_t> work(4096);
    for (const TapCase& c : kTapCases) {
        for (OzkElemType type : {ozkElem8u, ozkElem16s, ozkElem16u}) {
            // 8u images use the 12-bit scale, both 16-bit types the 15-bit one.
            const std::vector<int>& want = type == ozkElem8u ? c.q12 : c.q15;
            if (want.empty()) continue;
            // The offsets put the taps 32, 28, 21 and 20 bytes after the base, the last with no
            // padding at all.
            for (int offset : {0, 4, 11, 12}) {
                SCOPED_TRACE(::testing::Message() << "k=" << c.k << " sigma=" << c.sigma << " type=" << type
                                                  << " offset=" << offset);
                SpecBlock b(offset);
                ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(kRoi, c.k, c.sigma, ozkEdgeReplicate, type, 3,
                                                                   b.spec(), work.data()));
                EXPECT_EQ(int32_t(c.k), b.field(0));
                // The size counts the five 4-byte fields alone, without the padding before the
                // taps.
                EXPECT_EQ(20, b.field(1));
                EXPECT_EQ(type, b.field(2));
                EXPECT_EQ(ozkEdgeReplicate, b.field(3));
                // Field 4 is the number of fraction bits in the integer taps.
                EXPECT_EQ(type == ozkElem8u ? 12 : 15, b.field(4));
                for (unsigned i = 0; i < c.k; ++i) {
                    const int got = type == ozkElem16u ? int(b.tap<uint16_t>(i)) : int(b.tap<int16_t>(i));
                    EXPECT_EQ(want[i], got) << "tap " << i;
                }
            }
        }
    }
}

// Large and tiny sigma at the Q15 scale: near-equal taps, and a centre tap of 32768 that only the
// unsigned type can hold (the signed one keeps 32767 rather than wrapping negative).
TEST(GaussianInit, ExtremeSigmaAtQ15) {
    std::vector<uint8_t> work(4096);
    SpecBlock s16s, s16u;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(kRoi, 3, 100.0f, 0, ozkElem16s, 1, s16s.spec(), work.data()));
    // With sigma this large the weights are nearly equal, and 32768 / 3 = 10922.67 explains the
    // 10923 below.
    const int a = s16s.tap<int16_t>(0), b = s16s.tap<int16_t>(1), c = s16s.tap<int16_t>(2);
    EXPECT_LE(std::abs(a - b), 1);
    EXPECT_LE(std::abs(b - c), 1);
    EXPECT_NEAR(10923, b, 1);

    // The side weight is about exp(-12.5), or 3.7e-6. Times 32768 that is 0.12 and rounds to 0,
    // which leaves the whole scale to the centre tap.
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(kRoi, 3, 0.2f, 0, ozkElem16u, 1, s16u.spec(), work.data()));
    EXPECT_EQ(32768, s16u.tap<uint16_t>(1));
    EXPECT_EQ(0, s16u.tap<uint16_t>(0));
    // Reuses the block from the first call, so this init has to replace the taps already stored
    // there.
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(kRoi, 3, 0.2f, 0, ozkElem16s, 1, s16s.spec(), work.data()));
    EXPECT_EQ(32767, s16s.tap<int16_t>(1));
    EXPECT_EQ(0, s16s.tap<int16_t>(2));
}

// 32f taps: eight equal copies per tap, 32 bytes apart, summing to 1; the scratch row of k floats
// starts at the work buffer's first 16-byte boundary and stays within 4 k + 15 bytes.
TEST(GaussianInit, FloatTapGroupsAndScratchBound) {
    // For sigma 1 the side weight before scaling is exp(-0.5) = 0.60653, and dividing by 1 + 2 *
    // 0.60653 gives 0.45186 in the centre and 0.27407 beside it.
    const float want3[] = {0.2740686f, 0.4518628f, 0.2740686f};
    for (unsigned k : {3u, 5u, 7u, 31u}) {
        for (size_t shift = 0; shift < 16; ++shift) {
            SCOPED_TRACE(::testing::Message() << "k=" << k << " shift=" << shift);
            // 4 k + 15 bytes against a no-access page, the start moved back by `shift` so that
            // every remainder modulo 16 is met; the scratch stays between the first 16-byte
            // boundary and 4 k bytes after it.
            GuardedBuffer area(4 * k + 15 + shift);
            area.fillSlack();
            // A known value in the requested bytes makes stray writes before or after the scratch
            // row visible in the loop below.
            std::memset(area.data(), 0x77, area.size());
            uint8_t* work = area.data() + shift;
            // At worst 15 bytes are skipped here, so for k = 3 the row of 12 bytes ends within the
            // 27 available from work.
            const uintptr_t first = (reinterpret_cast<uintptr_t>(work) + 15) & ~uintptr_t(15);
            SpecBlock b(7);
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit({1, 1}, k, 1.5f, ozkEdgeConstant | ozkEdgeMemLeft,
                                                               ozkElem32f, 1, b.spec(), work));
            for (size_t i = 0; i < area.size(); ++i) {
                const uintptr_t at = reinterpret_cast<uintptr_t>(area.data() + i);
                if (at < first || at >= first + 4 * k) {
                    ASSERT_EQ(0x77, area.data()[i]) << "byte " << i;
                }
            }
            ASSERT_TRUE(area.slackIntact());
            // Float taps carry no fixed-point scale, hence zero fraction bits.
            EXPECT_EQ(0, b.field(4));
            EXPECT_EQ(ozkEdgeConstant | ozkEdgeMemLeft, b.field(3));
            double sum = 0;
            for (unsigned i = 0; i < k; ++i) {
                const float t = b.tap<float>(8 * i);
                for (int j = 1; j < 8; ++j) EXPECT_EQ(t, b.tap<float>(8 * i + j)) << "tap " << i << " copy " << j;
                // Mirrored taps must be equal exactly, not just within a tolerance.
                EXPECT_EQ(t, b.tap<float>(8 * (k - 1 - i))) << "symmetry at " << i;
                sum += t;
            }
            EXPECT_NEAR(1.0, sum, 1e-6);
        }
    }
    std::vector<uint8_t> work(64);
    SpecBlock b;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianInit(kRoi, 3, 1.0f, 1, ozkElem32f, 3, b.spec(), work.data()));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want3[i], b.tap<float>(8 * i), 6e-8f) << "tap " << i;
}

TEST(GaussianInit, ChecksInOrderAndNothingWritten) {
    std::vector<uint8_t> work(4096, 0x3C);
    SpecBlock b;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Defaults leave both pointers valid. Every call shares the same block and work buffer, which
    // lets one sweep after the table cover all of the failures.
    auto init = [&](OzkRoiSize roi, unsigned k, float sigma, int border, int type, int ch, bool nullSpec = false,
                    bool nullWork = false) {
        return ozkiFilterGaussianInit(roi, k, sigma, border, type, ch, nullSpec ? nullptr : b.spec(),
                                      nullWork ? nullptr : work.data());
    };
    // Rows with two faults pin the order of the checks: pointers, size, length, type, channels,
    // sigma, border. The two huge lengths are odd, so parity alone would accept them. NaN fails
    // every ordered comparison, so a plain sigma <= 0 test would miss it. For sigma 1e-30 the
    // square is near 1e-60, below the smallest float.
    expectChecks({
        {"null spec before a bad size", [&] { return init({0, 0}, 4, -1, 2, 2, 2, true); }, ozkResultNullPointer},
        {"null work buffer", [&] { return init(kRoi, 3, 1, 1, ozkElem8u, 1, false, true); }, ozkResultNullPointer},
        {"zero height before a bad length", [&] { return init({5, 0}, 4, 1, 1, 2, 2); }, ozkResultBadSize},
        {"zero width", [&] { return init({0, 5}, 3, 1, 1, ozkElem8u, 1); }, ozkResultBadSize},
        {"even length before a bad type", [&] { return init(kRoi, 4, 1, 1, 2, 2); }, ozkResultBadArgument},
        {"length 1", [&] { return init(kRoi, 1, 1, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"length 2^31 + 1", [&] { return init(kRoi, 0x80000001u, 1, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"largest odd length", [&] { return init(kRoi, 0xFFFFFFFFu, 1, 1, ozkElem32f, 1); }, ozkResultBadArgument},
        {"type 64f before bad channels", [&] { return init(kRoi, 3, 1, 1, ozkElem64f, 2); }, ozkResultBadDataType},
        {"two channels before a bad sigma", [&] { return init(kRoi, 3, 0, 1, ozkElem8u, 2); }, ozkResultBadChannelCount},
        {"sigma 0 before a bad border", [&] { return init(kRoi, 3, 0, 2, ozkElem8u, 1); }, ozkResultBadArgument},
        {"negative sigma", [&] { return init(kRoi, 3, -1, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"NaN sigma", [&] { return init(kRoi, 3, nan, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"denominator underflows to zero", [&] { return init(kRoi, 3, 1e-30f, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"wrap border", [&] { return init(kRoi, 3, 1, 2, ozkElem8u, 1); }, ozkResultBadBorder},
        {"reflect border", [&] { return init(kRoi, 3, 1, 3, ozkElem8u, 1); }, ozkResultBadBorder},
        {"mirror border", [&] { return init(kRoi, 3, 1, 4, ozkElem8u, 1); }, ozkResultBadBorder},
        {"reflect with a flag", [&] { return init(kRoi, 3, 1, 0x13, ozkElem8u, 1); }, ozkResultBadBorder},
        {"bit above the flags", [&] { return init(kRoi, 3, 1, 0x100, ozkElem8u, 1); }, ozkResultBadBorder},
    });
    // Has to run before the accepted borders below, because those calls do write to the block.
    for (uint8_t v : b.bytes) ASSERT_EQ(0xEE, v);
    for (uint8_t v : work) ASSERT_EQ(0x3C, v);

    // The low four bits must be 0, 1 or 6, while bits 4 to 7 may be set as flags. The value is
    // stored whole, flags included.
    for (int border : {0x00, 0x01, 0x06, 0x46, 0xF6, 0xF1, 0x30}) {
        EXPECT_EQ(ozkResultNoError, init(kRoi, 3, 1, border, ozkElem16u, 1)) << border;
        EXPECT_EQ(border, b.field(3));
    }
}

}  // namespace
