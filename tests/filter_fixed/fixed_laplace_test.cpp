// The one-pass 3x3 32f Laplacian of wide images against the strips it stands for (row kernel 10
// into a ring, column kernel 7), bit for bit: fractional values (where the order of the sums
// counts), infinities, NaN and -0, every border code, destinations at every float offset of a
// 32-byte line, guard pages behind the source and the work buffer, streamed stores, and in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "filter_fixed/fixed_frame.h"
#include "ozkcv.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

// The strips' result for the same call (t as the caller passes it).
std::vector<float> strips(const float* src, int srcStep, int w, int h, int t, float value) {
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a vector.
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, 33, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    // The output is packed without padding, so the tests index it with y * w + x; its step goes to
    // the filter in bytes, as w * 4.
    std::vector<float> out(std::size_t(w) * h);
    ozk::filterFixedSepBorder_32f(src, srcStep, out.data(), w * 4, w, h, ozk::fixedTapVectors.row32f[ozk::kRowLaplace3],
                                  3, nullptr, 3, ozk::normaliseFixedBorder(t), value, buf.data(), ozk::kRowLaplace3,
                                  ozk::kColLaplace3, src, w, h);
    return out;
}

// Any two NaNs count as equal, whatever their sign or payload. Everything else is compared by its
// bytes, so +0 and -0 differ, although == would call them equal.
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, 4) == 0;
}

float sample(ozktest::Rng& rng, bool special) {
    if (special) {
        // Just 0 to 3 of the range 0 to 40 choose a special value. The rest leave the switch and
        // take the ordinary draw below, so finite samples stay in the majority and infinities or
        // NaNs do not swamp the whole result.
        switch (rng.uniformInt(0, 40)) {
            case 0: return std::numeric_limits<float>::infinity();
            case 1: return -std::numeric_limits<float>::infinity();
            case 2: return std::numeric_limits<float>::quiet_NaN();
            case 3: return -0.0f;
            default: break;
        }
    }
    return float(rng.uniformReal(-1000.0, 1000.0));
}

const int kBorderCodes[] = {0, 1, 2, 3, 4, 6, 0x10, 0x20, 0x30, 0x40, 0x80, 0x11, 0x22, 0x23, 0x14, 0x43, 0x82, 0xC0};

TEST(FixedLaplace3OnePass, EqualsTheStrips) {
    ozktest::Rng rng(71);
    for (bool special : {false, true}) {
        // The widths start at 11 and mix multiples of four with odd remainders, so the end of a
        // row falls at different places within a vector.
        for (int w : {11, 12, 17, 40, 67}) {
            // With h = 1 the rows above and below both come from the border rule, and with h = 2
            // each row has one such neighbour; from h = 3 on there are interior rows.
            for (int h : {1, 2, 3, 18, 41}) {
                ozktest::GuardedImage<float> src(w, h, 1, 1, 1);
                src.fillAll([&](int, int, int) { return sample(rng, special); });
                for (int t : kBorderCodes) {
                    // In the special round code 0 also gets an infinite border value, so that
                    // infinities enter from outside the image as well.
                    const float value = special && t == 0 ? std::numeric_limits<float>::infinity() : 2.75f;
                    const std::vector<float> want = strips(src.roi(), src.step(), w, h, t, value);
                    // One offset is drawn per call, so the alignments are spread over the 900
                    // calls of this test rather than tried for each size and code.
                    const int offset = rng.uniformInt(0, 7);
                    ozktest::GuardedImage<float> dst(w, h, 1, offset, 1);
                    int32_t size = 0;
                    ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, 33, &size));
                    // The buffer has exactly the reported length, so the size function and the
                    // filter must agree; an overrun meets the guard.
                    ozktest::GuardedBuffer buf(std::size_t(size), ozktest::Guard::After);
                    ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(src.roi(), src.step(), dst.roi(),
                                                                                 dst.step(), {w, h}, 33, t, value,
                                                                                 buf.data()));
                    // This is checked apart from the pixels, since a store that is too wide can
                    // leave the image itself correct.
                    ASSERT_TRUE(dst.outsideUnchanged());
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ASSERT_TRUE(sameFloat(want[std::size_t(y) * w + x], dst.at(x, y)))
                                << "w " << w << " h " << h << " t " << t << " at " << x << "," << y << ": "
                                << want[std::size_t(y) * w + x] << " vs " << dst.at(x, y);
                }
            }
        }
    }
}

// A small cache answer sends the whole vectors out through non-temporal stores.
TEST(FixedLaplace3OnePass, StreamedEqualsTheStrips) {
    ozktest::Rng rng(73);
    // The object stays in scope for the whole test, so the calls in strips run under the same
    // cache answer as the filter being compared.
    ozktest::CacheScope cache(16);
    for (int w : {11, 45, 64}) {
        for (int t : {0, 1, 3, 0x30}) {
            const int h = 9;
            ozktest::GuardedImage<float> src(w, h, 1, 1, 1);
            src.fillAll([&](int, int, int) { return sample(rng, false); });
            const std::vector<float> want = strips(src.roi(), src.step(), w, h, t, 0.5f);
            // The offset follows from the width: 3 for w = 11, 5 for w = 45 and 0 for w = 64, so
            // rows with and without a leading misaligned part are streamed.
            ozktest::GuardedImage<float> dst(w, h, 1, w % 8, 1);
            int32_t size = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, 33, &size));
            ozktest::GuardedBuffer buf(std::size_t(size), ozktest::Guard::After);
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(),
                                                                         {w, h}, 33, t, 0.5f, buf.data()));
            ASSERT_TRUE(dst.outsideUnchanged());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_TRUE(sameFloat(want[std::size_t(y) * w + x], dst.at(x, y))) << w << " " << t << " " << x;
        }
    }
}

// Source and destination are the same memory here. Once row 0 is written, output row 1 still needs
// the old row 0, so the filter has to keep source values it overwrites.
TEST(FixedLaplace3OnePass, InPlaceEqualsTheStrips) {
    ozktest::Rng rng(72);
    for (int w : {11, 29, 64}) {
        for (int h : {1, 2, 17}) {
            for (int t : {0, 1, 0x21, 0x20, 0xC1}) {
                ozktest::GuardedImage<float> img(w, h, 1, 1, 1);
                img.fillAll([&](int, int, int) { return sample(rng, false); });
                // The expected result must be computed before the filter call, which destroys the
                // source; strips writes to its own vector and leaves img as it was.
                const std::vector<float> want = strips(img.roi(), img.step(), w, h, t, -1.5f);
                int32_t size = 0;
                ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, 33, &size));
                std::vector<uint8_t> buf(static_cast<std::size_t>(size));
                ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(img.roi(), img.step(), img.roi(),
                                                                             img.step(), {w, h}, 33, t, -1.5f,
                                                                             buf.data()));
                // The image now holds the output, so it is read back directly and compared with
                // the result saved earlier.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_TRUE(sameFloat(want[std::size_t(y) * w + x], img.at(x, y)))
                            << "w " << w << " h " << h << " t " << t << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
