// Norms, difference norms and relative norms: every export against a scalar model on odd widths,
// ROI offsets and guarded buffers, the fixed results that pin the arithmetic of each type, the
// zero-denominator results and the channel-of-interest tables.
#include "statistics/norm_model.h"

namespace {

using namespace normmodel;

// Each type has a fixed seed, so a failure repeats with the same images.
TEST(Norm, EveryMemberMatchesTheModel8u) { checkAgainstModel<uint8_t>(1); }
TEST(Norm, EveryMemberMatchesTheModel8s) { checkAgainstModel<int8_t>(2); }
TEST(Norm, EveryMemberMatchesTheModel16u) { checkAgainstModel<uint16_t>(3); }
TEST(Norm, EveryMemberMatchesTheModel32f) { checkAgainstModel<float>(4); }

// ---- Fixed results ------------------------------------------------------------------------------

// One selected pixel (or pair) in a row of `width`, all others unselected with large values.
template <class T>
Outcome onePixel(const Member& mb, int width, int at, T a, T b, int coi = 1) {
    Planes<T> p{width, 1, mb.channels, {}, {}, {}};
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < mb.channels; ++c) {
            // One-channel members ignore coi here, so a caller can pass the same coi for both
            // layouts. The other channels of the selected pixel get filler too, so reading the
            // wrong channel shows up as well as ignoring the mask.
            const bool chosen = x == at && c == (mb.channels == 1 ? 0 : coi - 1);
            p.a.push_back(chosen ? a : std::numeric_limits<T>::max());
            p.b.push_back(chosen ? b : std::numeric_limits<T>::min());
        }
    for (int x = 0; x < width; ++x) p.m.push_back(x == at ? 1 : 0);
    Images<T> im(p, 0, 0, 0);
    return im.run(mb, coi);
}

template <class T>
const Member& member(const std::string& name) {
    // The list is built once per type and lives until the program ends, so callers may keep the
    // returned reference.
    static const std::vector<Member> all = membersOf<T>();
    for (const Member& m : all)
        if (m.name == name) return m;
    // The failure is recorded but the test goes on, so some valid member must be returned. Results
    // after this message belong to the wrong export.
    ADD_FAILURE() << "no member " << name;
    return all.front();
}

TEST(Norm, SingleSelectedPixelsGiveTheDefiningValues) {
    // 65535² is 4,294,836,225, but floats of this size are 256 apart, so the product becomes
    // 4,294,836,224. Its root lies about 0.000008 below 65535.
    const float sq65535 = 65535.0f * 65535.0f;  // rounded to single precision
    struct Row {
        const char* name;
        double want;
    };
    // Each at a single pixel (width 1) and inside a vector block (width 40, pixel 21).
    for (int width : {1, 40}) {
        // Pixel 21 falls in the block 16 to 23 for blocks of 8 and in 16 to 31 for blocks of 16.
        const int at = width == 1 ? 0 : 21;
        SCOPED_TRACE(width);
        // The magnitude of -128 does not fit in int8_t, so these fail if the absolute value stays
        // a signed byte. The coi of 2 matters only to the C3 rows, and the 0 for the second image
        // is dropped by the wrapper.
        for (const Row& r : {Row{"ozkiNorm_Inf_8s_C1MR", 128.0}, Row{"ozkiNorm_L2_8s_C1MR", 128.0},
                             Row{"ozkiNorm_L1_8s_C3CMR", 128.0}, Row{"ozkiNorm_Inf_8s_C3CMR", 128.0}}) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(r.want, onePixel<int8_t>(member<int8_t>(r.name), width, at, -128, 0, 2).value);
        }
        // 255² = 65025 fits in 16 bits only when unsigned; read as signed it would be negative.
        EXPECT_EQ(255.0, onePixel<uint8_t>(member<uint8_t>("ozkiNorm_L2_8u_C1MR"), width, at, 255, 0).value);
        // The first value is the smaller one, so a plain unsigned subtraction would wrap: 0 - 255
        // gives 1 in eight bits.
        EXPECT_EQ(255.0,
                  onePixel<uint8_t>(member<uint8_t>("ozkiNormDiff_L2_8u_C1MR"), width, at, 0, 255).value);
        EXPECT_EQ(65535.0,
                  onePixel<uint16_t>(member<uint16_t>("ozkiNorm_Inf_16u_C1MR"), width, at, 65535, 0).value);
        EXPECT_EQ(
            65535.0,
            onePixel<uint16_t>(member<uint16_t>("ozkiNormDiff_Inf_16u_C1MR"), width, at, 0, 65535).value);
        // 16u L2 sums single-precision squares: just below 65535.
        EXPECT_EQ(std::sqrt(double(sq65535)),
                  onePixel<uint16_t>(member<uint16_t>("ozkiNorm_L2_16u_C1MR"), width, at, 65535, 0).value);
        EXPECT_EQ(
            std::sqrt(double(sq65535)),
            onePixel<uint16_t>(member<uint16_t>("ozkiNormDiff_L2_16u_C1MR"), width, at, 0, 65535).value);
        // This shows that the rounded and the exact expectation really differ. If they were equal,
        // the checks on single-precision squares would prove nothing.
        EXPECT_LT(std::sqrt(double(sq65535)), 65535.0);
    }
    // The three-channel difference squares row-end pixels in double precision: exactly 65535;
    // inside a block of 8 it is the single-precision square.
    const Member& c3 = member<uint16_t>("ozkiNormDiff_L2_16u_C3CMR");
    // A width of 1 has no block at all, so the only pixel is a row end.
    EXPECT_EQ(65535.0, onePixel<uint16_t>(c3, 1, 0, 0, 65535, 3).value);
    // 13 is one block of 8 and five single pixels. Pixel 9 is a row-end pixel and pixel 5 lies in
    // the block; the model has no block of 4 for three channels, so 8 to 11 are single pixels too.
    EXPECT_EQ(65535.0, onePixel<uint16_t>(c3, 13, 9, 0, 65535, 3).value);
    EXPECT_EQ(std::sqrt(double(sq65535)), onePixel<uint16_t>(c3, 13, 5, 0, 65535, 3).value);
}

TEST(Norm, SignedDifferencesSpanTheFullByteRange) {
    // -128 against 127 everywhere: |d| = 255 in the vector blocks and at the row ends.
    for (int channels : {1, 3}) {
        // -128 - 127 = -255 wraps to 1 in eight bits, so the difference must be widened or formed
        // without wrapping. Width 37 leaves five pixels after blocks of 8 or 16.
        for (int width : {1, 37}) {
            Planes<int8_t> p{width, 2, channels, {}, {}, {}};
            p.a.assign(std::size_t(width) * 2 * channels, -128);
            p.b.assign(std::size_t(width) * 2 * channels, 127);
            // Any non-zero mask byte selects its pixel, not just 1 or 255.
            p.m.assign(std::size_t(width) * 2, 9);
            Images<int8_t> im(p, 1, 0, 0);
            const double n = 2.0 * width;
            for (const Member& mb : membersOf<int8_t>()) {
                if (mb.measure != Measure::Diff || mb.channels != channels) continue;
                SCOPED_TRACE(mb.name + " width " + std::to_string(width));
                // With width 37, n is 74, so L1 is 18,870 and L2 is the root of 4,811,850. Both
                // sums are whole numbers, which is why the comparison below can be exact.
                const double want = mb.kind == Kind::Inf  ? 255.0
                                    : mb.kind == Kind::L1 ? 255.0 * n
                                                          : std::sqrt(255.0 * 255.0 * n);
                // Passing channels as coi picks the last channel and is also valid for one-channel
                // members.
                const Outcome o = im.run(mb, channels);
                EXPECT_EQ(ozkResultNoError, o.status);
                EXPECT_EQ(want, o.value);
            }
        }
    }
}

TEST(Norm, L1Of8uAgreesOnBothSidesOfThePixelCountThreshold) {
    const Member& mb = member<uint8_t>("ozkiNorm_L1_8u_C1MR");
    // The larger total is 255 · 4,194,304 = 1,069,547,520, which still fits in an int32_t.
    for (int height : {2047, 2048}) {  // 4,192,256 and 4,194,304 pixels
        const int width = 2048;
        std::vector<uint8_t> img(std::size_t(width) * height, 255), mask(std::size_t(width) * height, 1);
        double out = 0;
        // The mask and the image are packed bytes, so both steps equal the width. The one-image
        // wrapper ignores the null second image.
        ASSERT_EQ(ozkResultNoError, mb.call(img.data(), width, nullptr, 0, mask.data(), width,
                                            OzkRoiSize{width, height}, 1, &out));
        EXPECT_EQ(255.0 * width * height, out) << height;
    }
    // Both kernels, on a small ROI with a partial mask, give the same total.
    Rng rng(7);
    // 53 is three blocks of 16 and five more pixels, so row ends are covered too.
    const Planes<uint8_t> p = randomPlanes<uint8_t>(rng, 53, 9, 1);
    int32_t narrow = -1;
    double wide = -1;
    ozk::normL1Kernel_8u_C1M(p.a.data(), p.m.data(), &narrow, 53, 53, 9, 53);
    ozk::normL1WideKernel_8u_C1M(p.a.data(), p.m.data(), &wide, 53, 53, 9, 53);
    // The int32_t result is tied to the model first and the double result to it next, so both
    // kernels are checked against the model.
    EXPECT_EQ(model(p, Measure::One, Kind::L1, 0).value, double(narrow));
    EXPECT_EQ(double(narrow), wide);
}

TEST(Norm, EmptyMaskGivesZeroAndRelativeNormsNaN) {
    // The argument only carries the element type: forEachType passes T{}, and decltype recovers T.
    auto all = [](auto tag) {
        using T = decltype(tag);
        for (const Member& mb : membersOf<T>()) {
            Rng rng(11);
            Planes<T> p = randomPlanes<T>(rng, 21, 2, mb.channels);
            // Every byte is cleared while the random pixels stay, so any value that gets past the
            // mask makes the result non-zero.
            p.m.assign(p.m.size(), 0);
            Images<T> im(p, 0, 0, 0);
            SCOPED_TRACE(mb.name);
            const Outcome o = im.run(mb, mb.channels);
            if (mb.measure == Measure::Rel) {
                EXPECT_EQ(ozkResultDivisionByZero, o.status);
                // The value is written even with this status. It is compared by bits because a NaN
                // never equals itself, and because the sign bit is part of the expected result.
                EXPECT_EQ(kNegQuietNaN, bitsOf(o.value));
            } else {
                EXPECT_EQ(ozkResultNoError, o.status);
                EXPECT_EQ(0.0, o.value);
            }
        }
    };
    forEachType(all);
}

TEST(Norm, RelativeNormSpecialResults) {
    auto zeroReference = [](auto tag) {
        using T = decltype(tag);
        for (const Member& mb : membersOf<T>()) {
            if (mb.measure != Measure::Rel) continue;
            SCOPED_TRACE(mb.name);
            // 19 is 16 + 3, so both vector blocks and row ends take part.
            Planes<T> p{19, 2, mb.channels, {}, {}, {}};
            p.a.assign(std::size_t(19) * 2 * mb.channels, T(5));
            p.b.assign(p.a.size(), T(0));
            p.m.assign(std::size_t(19) * 2, 1);
            Images<T> zero(p, 0, 0, 0);
            // The numerator is positive for every kind, 5 for Inf for example, and the denominator
            // is 0, so relQuotient's rule gives +inf.
            const Outcome inf = zero.run(mb, mb.channels);
            EXPECT_EQ(ozkResultDivisionByZero, inf.status);
            EXPECT_EQ(kPlusInf, bitsOf(inf.value));
            // Equal images against a non-zero reference: 0 and no warning.
            p.b = p.a;
            // Images takes its pixels from p when it is built, so the changed reference needs a
            // new object.
            Images<T> same(p, 0, 0, 0);
            const Outcome z = same.run(mb, mb.channels);
            EXPECT_EQ(ozkResultNoError, z.status);
            EXPECT_EQ(0.0, z.value);
        }
    };
    forEachType(zeroReference);

    // 128 / 128 for the signed reference -128.
    EXPECT_EQ(1.0, onePixel<int8_t>(member<int8_t>("ozkiNormRel_Inf_8s_C1MR"), 1, 0, 0, -128).value);
    // Pixel 17 lies inside a vector block. The filler pairs are 127 and -128, a difference of 255,
    // so a leak through the mask would give 255 / 128 instead of 1.
    EXPECT_EQ(1.0, onePixel<int8_t>(member<int8_t>("ozkiNormRel_Inf_8s_C1MR"), 40, 17, 0, -128).value);

    // sqrt(25 / 9): (0, 3) and (4, 0).
    Planes<uint8_t> p{2, 1, 1, {0, 4}, {3, 0}, {1, 1}};
    // The squared differences are 9 + 16 = 25 and the squared reference is 9 + 0 = 9.
    Images<uint8_t> im(p, 0, 0, 0);
    const Outcome o = im.run(member<uint8_t>("ozkiNormRel_L2_8u_C1MR"), 1);
    EXPECT_EQ(ozkResultNoError, o.status);
    // The root is taken of the quotient, as in relQuotient; dividing two roots could round
    // differently.
    EXPECT_EQ(std::sqrt(25.0 / 9.0), o.value);

    // A NaN numerator over a zero denominator gives -inf.
    for (const char* name : {"ozkiNormRel_L1_32f_C1MR", "ozkiNormRel_L2_32f_C1MR"}) {
        // NaN is neither equal to 0 nor greater than 0, so relQuotient falls through to its last
        // case. Inf is not listed: in the model, a NaN never wins the maximum comparison, so the
        // numerator would stay 0 and the result would be NaN.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const Outcome n = onePixel<float>(member<float>(name), 1, 0, nan, 0.0f);
        EXPECT_EQ(ozkResultDivisionByZero, n.status) << name;
        EXPECT_EQ(kMinusInf, bitsOf(n.value)) << name;
    }
}

TEST(Norm, ChannelOfInterestReadsOnlyItsChannel) {
    // Changing the other channels (to anything, NaN included for 32f) leaves every C3 result alone.
    auto run = [](auto tag) {
        using T = decltype(tag);
        Rng rng(21);
        for (const Member& mb : membersOf<T>()) {
            if (mb.channels != 3) continue;
            for (int coi = 1; coi <= 3; ++coi) {
                Planes<T> p = randomPlanes<T>(rng, 37, 3, 3);
                // Both runs use the same geometry and the same selected values, so even the 32f
                // sums must agree bit for bit, and the comparison below is exact for every type.
                Images<T> first(p, 0, 0, 0);
                const Outcome want = first.run(mb, coi);
                for (std::size_t i = 0; i < p.a.size(); ++i) {
                    // Element i belongs to channel i % 3, and the channel under test keeps its
                    // values in both images.
                    if (int(i % 3) == coi - 1) continue;
                    // Multiplying NaN or infinity by a zero weight still gives NaN, so a
                    // neighbouring channel that enters a sum cannot be hidden by the mask.
                    if constexpr (std::is_same_v<T, float>) {
                        p.a[i] = std::numeric_limits<float>::quiet_NaN();
                        p.b[i] = std::numeric_limits<float>::infinity();
                    } else {
                        p.a[i] = randomValue<T>(rng);
                        p.b[i] = randomValue<T>(rng);
                    }
                }
                Images<T> second(p, 0, 0, 0);
                SCOPED_TRACE(mb.name + " coi " + std::to_string(coi));
                expectOutcome(want, second.run(mb, coi), true);
            }
        }
    };
    forEachType(run);
}

// ---- Channel-of-interest tables ----------------------------------------------------------------

TEST(NormTables, RecordsMatchTheirWrittenOutValues) {
    // Each channel has a 64-byte record: three 16-byte keep masks, one for each third of a pixel
    // block, then a 16-byte shuffle. Another 16 bytes follow the three records, at 3 · 64 = 192.
    const uint8_t* t8 = ozk::coiMaskTable8Bit.bytes;
    const uint8_t* t16 = ozk::coiMaskTable16Bit.bytes;
    // Aligned 16-byte loads need addresses divisible by 16.
    EXPECT_EQ(0u, ozk::addressOf(t8) % 16);
    EXPECT_EQ(0u, ozk::addressOf(t16) % 16);
    // Entry j is the pixel whose value lands in slot j once the three masked thirds are combined.
    // For channel 0, slot 1 comes from byte 33 of the 48, and 33 / 3 is pixel 11. Shuffling the
    // mask by these indices puts each mask byte in the slot of its pixel.
    const std::vector<std::vector<int>> shuffle8 = {{0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10, 5},
                                                    {5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10},
                                                    {10, 5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15}};
    // The same rule for eight pixels in 24 elements: for channel 0, slot 1 comes from element 9,
    // which is pixel 3.
    const std::vector<std::vector<int>> shuffle16 = {
        {0, 3, 6, 1, 4, 7, 2, 5}, {5, 0, 3, 6, 1, 4, 7, 2}, {2, 5, 0, 3, 6, 1, 4, 7}};
    // Bytes (8-bit) or elements (16-bit) kept from each third, per channel.
    const std::vector<std::vector<std::vector<int>>> keep8 = {
        {{0, 3, 6, 9, 12, 15}, {2, 5, 8, 11, 14}, {1, 4, 7, 10, 13}},
        {{1, 4, 7, 10, 13}, {0, 3, 6, 9, 12, 15}, {2, 5, 8, 11, 14}},
        {{2, 5, 8, 11, 14}, {1, 4, 7, 10, 13}, {0, 3, 6, 9, 12, 15}}};
    // For each channel, the three lists together name every slot exactly once, so the masked
    // thirds combine without overlap. The 8-bit lists do the same.
    const std::vector<std::vector<std::vector<int>>> keep16 = {
        {{0, 3, 6}, {1, 4, 7}, {2, 5}}, {{1, 4, 7}, {2, 5}, {0, 3, 6}}, {{2, 5}, {0, 3, 6}, {1, 4, 7}}};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        for (int third = 0; third < 3; ++third) {
            for (int j = 0; j < 16; ++j) {
                const bool k = std::count(keep8[c][third].begin(), keep8[c][third].end(), j) > 0;
                EXPECT_EQ(k ? 0xFF : 0x00, t8[64 * c + 16 * third + j]);
                // biasBlock_8s repeats the keep masks but has no shuffle, so its records are 48
                // bytes apart, not 64.
                EXPECT_EQ(t8[64 * c + 16 * third + j], ozk::biasBlock_8s.bytes[48 * c + 16 * third + j]);
            }
            for (int j = 0; j < 8; ++j) {
                const bool k = std::count(keep16[c][third].begin(), keep16[c][third].end(), j) > 0;
                // Both bytes of a 16-bit element must agree, or half a value would pass.
                EXPECT_EQ(k ? 0xFF : 0x00, t16[64 * c + 16 * third + 2 * j]);
                EXPECT_EQ(k ? 0xFF : 0x00, t16[64 * c + 16 * third + 2 * j + 1]);
            }
        }
        for (int j = 0; j < 16; ++j) EXPECT_EQ(shuffle8[c][j], t8[64 * c + 48 + j]);
        for (int j = 0; j < 8; ++j) EXPECT_EQ(shuffle16[c][j], t16[64 * c + 48 + j]);
        // Only eight mask bytes belong to a block of 16-bit pixels, so the upper half of the
        // shuffle is unused and zero.
        for (int j = 8; j < 16; ++j) EXPECT_EQ(0, t16[64 * c + 48 + j]);
    }
    for (int j = 0; j < 16; ++j) {
        EXPECT_EQ(0x80, t8[192 + j]);
        EXPECT_EQ(0x80, ozk::biasBlock_8s.bytes[144 + j]);
        // Stored low byte first, each pair reads as 0x8000, the 16-bit counterpart of the 0x80
        // bytes.
        EXPECT_EQ(j % 2 ? 0x80 : 0x00, t16[192 + j]);
    }
}

TEST(NormTables, OneHotMaskYieldsExactlyItsPixel) {
    // Every channel and every position of a three-channel block: the gathered value and the moved
    // mask byte belong to the same pixel. Values are distinct per pixel and channel.
    auto run = [](auto tag, int block) {
        using T = decltype(tag);
        for (int c = 0; c < 3; ++c)
            for (int at = 0; at < block; ++at) {
                // Values start at 1, so a result of 0 can only mean that the pixel was missed. The
                // largest is 3 · 16 = 48, which fits in a byte.
                std::vector<T> img(std::size_t(block) * 3);
                for (int i = 0; i < 3 * block; ++i) img[i] = T(1 + i);
                std::vector<uint8_t> mask(block, 0);
                mask[at] = 1;
                uint8_t mx8 = 0;
                uint16_t mx16 = 0;
                double sum = -1;
                if constexpr (sizeof(T) == 1) {
                    ozk::normInfKernel_8u_C3CM(img.data(), mask.data(), &mx8, 3 * block, block, 1, block, c);
                    sum = 0;
                    ozk::normL1Kernel_8u_C3CM(img.data(), mask.data(), &sum, 3 * block, block, 1, block, c);
                    // With one pixel selected, the maximum and the sum are both that pixel's
                    // value. For c = 2 and at = 5 it is element 17, which holds 18.
                    EXPECT_EQ(3 * at + c + 1, int(mx8)) << c << " " << at;
                } else {
                    // The image step is in bytes: three channels of two bytes make 6 per pixel,
                    // while the mask step stays at one byte per pixel.
                    ozk::normInfKernel_16u_C3CM(img.data(), mask.data(), &mx16, 6 * block, block, 1, block,
                                                c);
                    ozk::normL1Kernel_16u_C3CM(img.data(), mask.data(), &sum, 6 * block, block, 1, block, c);
                    EXPECT_EQ(3 * at + c + 1, int(mx16)) << c << " " << at;
                }
                EXPECT_EQ(double(3 * at + c + 1), sum) << c << " " << at;
            }
    };
    // Both block sizes fill three 16-byte vectors, 16 · 3 bytes or 8 · 3 · 2 bytes, so the row is
    // exactly one block with no single pixels left over.
    run(uint8_t{}, 16);
    run(uint16_t{}, 8);
}

}  // namespace
