// Gradient-vector filters against the stencil model over the extended image, for both element
// types, every stencil, border kind and side flag, on the small-image, strip and one-pass paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "corner_model.h"
#include "corners/gradient_math.h"
#include "corners/gradient_vector.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

using namespace cornertest;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

namespace {

// Pairs the Sobel and Scharr entry points for one source and output type, so that expectGradients
// can call either through the same signature. The pointer and step pairs run source, gx, gy,
// magnitude, angle; after them come width, height, mask, norm, border, border value bits and the
// work buffer.
template <class S, class D>
struct Filter {
    OzkResult (*sobel)(const S*, int32_t, D*, int32_t, D*, int32_t, D*, int32_t, float*, int32_t, int32_t, int32_t,
                       int32_t, int32_t, int32_t, int32_t, uint8_t*);
    OzkResult (*scharr)(const S*, int32_t, D*, int32_t, D*, int32_t, D*, int32_t, float*, int32_t, int32_t, int32_t,
                        int32_t, int32_t, int32_t, int32_t, uint8_t*);
    // Goes to the buffer size query and must describe S, because the queried size depends on the
    // bytes per source element.
    int elemType;
};
const Filter<float, float> k32f{ozk::gradientVectorSobel_32f_C1, ozk::gradientVectorScharr_32f_C1, ozkElem32f};
const Filter<uint8_t, int16_t> k8u{ozk::gradientVectorSobel_8u16s_C1, ozk::gradientVectorScharr_8u16s_C1, ozkElem8u};

// Fills a source with random values, runs one filter without magnitude or angle, and compares gx
// and gy with the model at every pixel. The comparison is exact for float too, so the model and
// the filters have to round in the same way.
template <class S, class D>
void expectGradients(const Filter<S, D>& f, Stencil st, int w, int h, int border, uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " stencil " << int(st) << " border 0x" << std::hex << border);
    // Scharr takes the 3x3 mask here because the filters reject it with 5x5; Sobel5 is the one
    // stencil that needs the larger mask.
    const int mask = st == Stencil::Sobel5 ? ozkFixedMask5x5 : ozkFixedMask3x3;
    ozktest::Rng rng(seed);
    GuardedImage<S> src(w, h, 1, 3, 3, sizeof(S));
    // The padding is filled as well as the ROI, because the memory border kinds read real pixels
    // out there. The padding of 3 covers the radius of 2 that a 5x5 stencil reaches past the edge.
    src.fillAll([&](int, int, int) {
        if constexpr (sizeof(S) == 1)
            return S(rng.uniformInt(0, 255));
        else
            return S(rng.uniformReal(-100.0, 100.0));
    });
    // gx and gy get different layouts, so a mix-up of their steps would put values in the wrong
    // place.
    GuardedImage<D> gx(w, h, 1, 1, 1), gy(w, h, 1, 2, 0, 2 * sizeof(D));
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozk::gradientVectorGetBufferSize(w, h, mask, f.elemType, 1, &size));
    // The buffer has exactly the queried size, with no slack, so this also tests that the query
    // asks for enough.
    GuardedBuffer buf(static_cast<std::size_t>(size));
    // 201 lies above 127, so reading the byte as signed would give -55 and miss the model. 7.25
    // has an exact float form.
    const S value = S(sizeof(S) == 1 ? 201 : 7.25f);
    // The border value travels in an int32_t for both types: a byte as a number, a float as its
    // raw bit pattern, hence the memcpy instead of a conversion.
    int32_t bits = 0;
    // 0x100 | 201 is 457; its low byte is 201 again, the value the model uses.
    if constexpr (sizeof(S) == 1)
        bits = 0x100 | value;  // only the low byte counts
    else
        std::memcpy(&bits, &value, 4);
    auto run = st == Stencil::Scharr ? f.scharr : f.sobel;
    // Magnitude and angle are null with step 0, which the filters accept, and the norm argument 2
    // goes unread without a magnitude.
    ASSERT_EQ(ozkResultNoError, run(src.roi(), src.step(), gx.roi(), gx.step(), gy.roi(), gy.step(), nullptr, 0,
                                    nullptr, 0, w, h, mask, 2, border, bits, buf.data()));
    const Extended<S> ext{src, border, value};
    using V = std::conditional_t<sizeof(S) == 1, int32_t, float>;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Byte sources are derived in int32_t and then cast to int16_t. The cast loses
            // nothing: the 5x5 Sobel has positive weights that add up to 48, so the largest result
            // is 48 * 255 = 12240.
            V ex, ey;
            derivative<V>(st, ext, x, y, ex, ey);
            // A mismatch leaves only this helper, skipping its remaining checks; the calling test
            // goes on with its next case.
            ASSERT_EQ(D(ex), gx.at(x, y)) << "gx (" << x << "," << y << ")";
            ASSERT_EQ(D(ey), gy.at(x, y)) << "gy (" << x << "," << y << ")";
        }
    EXPECT_TRUE(gx.outsideUnchanged());
    EXPECT_TRUE(gy.outsideUnchanged());
}

// The side flags sit in the high nibble above the border kind. 0xF0 sets all four bits of it and
// 0x70 three, so sides read from memory are mixed with sides that are made up.
const int kBorders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemAbove,
                        ozkEdgeConstant | ozkEdgeMemBelow | ozkEdgeMemLeft, ozkEdgeReplicate | ozkEdgeMemRight,
                        ozkEdgeConstant | 0xF0, ozkEdgeReplicate | 0x70};
// The ramp test indexes its table of expected gains by position in this array, so a change of
// order here needs the same change there.
const Stencil kStencils[] = {Stencil::Scharr, Stencil::Sobel3, Stencil::Sobel5};

}  // namespace

// Strip path (both sides at least the strip threshold), small-image path (a side below it) and
// rows that end in every tail length.
TEST(GradientVector, MatchesModelEverywhere) {
    // At 1x1 every neighbour comes from the border; the one-pixel-wide and one-pixel-high shapes
    // do the same along one axis.
    const std::pair<int, int> shapes[] = {{37, 29}, {8, 8}, {1, 1}, {1, 13}, {13, 1}, {3, 20}, {7, 7}, {16, 4}, {23, 9}};
    // Each call takes the next seed, so 3 stencils, 8 borders, 9 shapes and 2 types use seeds 1 to
    // 432. Inserting a case shifts the random data of all cases after it.
    uint32_t seed = 1;
    for (Stencil st : kStencils)
        for (int border : kBorders)
            for (auto [w, h] : shapes) {
                expectGradients(k32f, st, w, h, border, seed++);
                expectGradients(k8u, st, w, h, border, seed++);
            }
}

// A ramp s = x gives gx = 32 (Scharr), -8 and -128 (Sobel) and gy = 0 away from the edges; s = y
// gives gy = 32, 8 and 128. The angle is then 0 (Scharr) or pi (Sobel), and pi / 2 for s = y.
TEST(GradientVector, RampsGiveTheStencilGainsAndAngles) {
    const int w = 24, h = 20;
    // Rows follow kStencils, columns the ramp axis. A ramp differs by 2 between the outer columns
    // of a 3x3 stencil: Scharr weights 3 + 10 + 3 give 32, Sobel weights 1 + 2 + 1 give 8. The
    // minus sign appears because Sobel gx is left minus right, while gy is lower minus upper.
    const float want[3][2] = {{32, 32}, {-8, 8}, {-128, 128}};
    for (int i = 0; i < 3; ++i) {
        const Stencil st = kStencils[i];
        const int mask = st == Stencil::Sobel5 ? ozkFixedMask5x5 : ozkFixedMask3x3;
        for (int axis = 0; axis < 2; ++axis) {
            GuardedImage<float> src(w, h);
            src.fillRoi([&](int x, int y, int) { return float(axis == 0 ? x : y); });
            GuardedImage<float> gx(w, h), gy(w, h), mag(w, h), angle(w, h);
            GuardedImage<int16_t> gx16(w, h), mag16(w, h);
            GuardedImage<float> angle16(w, h);
            GuardedImage<uint8_t> src8(w, h);
            src8.fillRoi([&](int x, int y, int) { return uint8_t(axis == 0 ? x : y); });
            int32_t size = 0;
            // One buffer serves both calls below; it is sized for float pixels, which are four
            // times as wide as the bytes of the second call.
            ozk::gradientVectorGetBufferSize(w, h, mask, ozkElem32f, 1, &size);
            std::vector<uint8_t> buf(static_cast<std::size_t>(size));
            auto run32 = st == Stencil::Scharr ? k32f.scharr : k32f.sobel;
            auto run8 = st == Stencil::Scharr ? k8u.scharr : k8u.sobel;
            ASSERT_EQ(ozkResultNoError, run32(src.roi(), src.step(), gx.roi(), gx.step(), gy.roi(), gy.step(), mag.roi(),
                                              mag.step(), angle.roi(), angle.step(), w, h, mask, ozkMagnitudeEuclid,
                                              ozkEdgeReplicate, 0, buf.data()));
            // gy absent: the magnitude still comes from the temporary row.
            ASSERT_EQ(ozkResultNoError, run8(src8.roi(), src8.step(), gx16.roi(), gx16.step(), nullptr, 0, mag16.roi(),
                                             mag16.step(), angle16.roi(), angle16.step(), w, h, mask, ozkMagnitudeAbsSum,
                                             ozkEdgeReplicate, 0, buf.data()));
            const float g = want[i][axis];
            // These are the atan2(gy, gx) values: gy = 0 gives 0 for a positive gx and pi for a
            // negative one. The sign of that zero matters, since atan2(-0, -8) would be -pi.
            const float ang = axis == 1 ? 1.57079637f : (g > 0 ? 0.0f : 3.14159274f);
            // A margin of 3 keeps the 5x5 stencil, radius 2, off the replicated pixels, where the
            // ramp goes flat and the gain drops.
            for (int y = 3; y < h - 3; ++y)
                for (int x = 3; x < w - 3; ++x) {
                    EXPECT_EQ(axis == 0 ? g : 0.0f, gx.at(x, y));
                    EXPECT_EQ(axis == 1 ? g : 0.0f, gy.at(x, y));
                    // One component is zero, so the Euclidean norm and the sum of absolute values
                    // both reduce to |g|, and one expected value serves both calls.
                    EXPECT_EQ(std::fabs(g), mag.at(x, y));
                    EXPECT_EQ(ang, angle.at(x, y));
                    EXPECT_EQ(int16_t(axis == 0 ? g : 0), gx16.at(x, y));
                    EXPECT_EQ(int16_t(std::fabs(g)), mag16.at(x, y));
                    EXPECT_EQ(ang, angle16.at(x, y));
                }
        }
    }
}

// Uses a flat source to show the border value at work: a constant border equal to the image leaves
// no gradient, a different one creates gradients along the edges only.
TEST(GradientVector, BorderValueCases) {
    const int w = 12, h = 10;
    GuardedImage<float> src(w, h), gx(w, h), gy(w, h);
    src.fillRoi([](int, int, int) { return 7.5f; });
    int32_t size = 0;
    ozk::gradientVectorGetBufferSize(w, h, 33, ozkElem32f, 1, &size);
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    auto run = [&](float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        return ozk::gradientVectorSobel_32f_C1(src.roi(), src.step(), gx.roi(), gx.step(), gy.roi(), gy.step(), nullptr,
                                               0, nullptr, 0, w, h, 33, 2, ozkEdgeConstant, bits, buf.data());
    };
    ASSERT_EQ(ozkResultNoError, run(7.5f));
    for (float v : gx.roiCopy()) EXPECT_EQ(0.0f, v);
    for (float v : gy.roiCopy()) EXPECT_EQ(0.0f, v);
    ASSERT_EQ(ozkResultNoError, run(0.0f));
    // The column left of x = 0 holds 0 and the one right of it 7.5, so gx is 4 * (0 - 7.5) = -30.
    // In the same way gy in the top row is 4 * (7.5 - 0) = 30, while (5, 5) touches no border
    // pixel.
    EXPECT_NE(0.0f, gx.at(0, 5));
    EXPECT_NE(0.0f, gy.at(5, 0));
    EXPECT_EQ(0.0f, gx.at(5, 5));
}

// Checks the result codes and, through rows with two or more faults, which check comes first.
TEST(GradientVector, ArgumentChecks) {
    GuardedImage<float> s(10, 10), o(10, 10);
    std::vector<uint8_t> buf(4096);
    float *S = s.roi(), *O = o.roi();
    uint8_t* B = buf.data();
    const int st = s.step();
    auto call = [&](const float* src, int ss, float* gx, int gxs, float* mag, int ms, int norm, float* ang, int as,
                    int w, int border, int mask, uint8_t* b) {
        // The inner lambda copies its arguments because it runs later, from the table, when the
        // parameters of the outer lambda no longer exist.
        return [=] {
            return ozk::gradientVectorScharr_32f_C1(src, ss, gx, gxs, nullptr, 0, mag, ms, ang, as, w, 10, mask, norm,
                                                    border, 0, b);
        };
    };
    auto call8 = [&](int gxStep) {
        return [=, &buf] {
            static uint8_t src[200];
            static int16_t dst[200];
            return ozk::gradientVectorSobel_8u16s_C1(src, 10, dst, gxStep, nullptr, 0, nullptr, 0, nullptr, 0, 10, 10, 33,
                                                     2, 1, 0, buf.data());
        };
    };
    // Names with "before" mark rows that carry a second fault: a source step of 0 wins over the
    // null buffer, and a width of 0 over border 3. Step 6 fails because floats need a multiple of
    // 4; step 21 is long enough for ten int16_t pixels (20 bytes) but odd.
    ozktest::expectChecks({
        {"null source", call(nullptr, 0, O, st, nullptr, 0, 2, nullptr, 0, 0, 9, 55, B), ozkResultNullPointer},
        {"source step 0 before buffer", call(S, 0, O, st, nullptr, 0, 2, nullptr, 0, 10, 1, 33, nullptr), ozkResultBadStep},
        {"source step not multiple", call(S, 6, O, st, nullptr, 0, 2, nullptr, 0, 10, 1, 33, B), ozkResultStepNotMultiple},
        {"null buffer", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 10, 1, 33, nullptr), ozkResultNullPointer},
        {"gx step 0", call(S, st, O, 0, nullptr, 0, 2, nullptr, 0, 10, 1, 33, B), ozkResultBadStep},
        {"magnitude norm 3", call(S, st, O, st, O, st, 3, nullptr, 0, 10, 1, 33, B), ozkResultBadArgument},
        {"norm unread without magnitude", call(S, st, O, st, nullptr, 0, 3, nullptr, 0, 10, 1, 33, B), ozkResultNoError},
        {"angle step 6", call(S, st, O, st, nullptr, 0, 2, O, 6, 10, 1, 33, B), ozkResultStepNotMultiple},
        {"absent angle with step 0", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 10, 1, 33, B), ozkResultNoError},
        {"width 0 before border", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 0, 3, 33, B), ozkResultBadSize},
        {"border 2", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 10, 2, 33, B), ozkResultBadArgument},
        {"border 0x35", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 10, 0x35, 33, B), ozkResultBadArgument},
        {"Scharr 5x5 last", call(S, st, O, st, nullptr, 0, 2, nullptr, 0, 10, 1, 55, B), ozkResultBadMaskSize},
        {"no outputs at all", call(S, st, nullptr, 0, nullptr, 0, 2, nullptr, 0, 10, 1, 33, B), ozkResultNoError},
        {"16s gx step odd", call8(21), ozkResultStepNotMultiple},
    });
}

TEST(GradientVector, BufferSize) {
    int32_t size = 0;
    // Small image: rows = min + k - 1; block (max + k - 1) x rows; plus the temporary rows.
    ASSERT_EQ(ozkResultNoError, ozk::gradientVectorGetBufferSize(100, 3, 33, ozkElem8u, 1, &size));
    // With k = 3 the block is 100 + 2 = 102 wide and 3 + 2 = 5 rows high, 510 bytes, plus 400 for
    // the temporary rows: 910.
    EXPECT_EQ(102 * 5 + 4 * 100, size);
    ASSERT_EQ(ozkResultNoError, ozk::gradientVectorGetBufferSize(50, 60, 55, ozkElem32f, 3, &size));
    // Both sides are large here, so the block has 6 rows, not the 50 + 4 = 54 of the small-image
    // rule: 4608 bytes plus 400.
    EXPECT_EQ(64 * 6 * 3 * 4 + 8 * 50, size);
    ASSERT_EQ(ozkResultNoError, ozk::gradientVectorGetBufferSize(9, 7, 55, ozkElem16s, 1, &size));
    // Back to the small-image rule with k = 5: (9 + 4) * (7 + 4) * 2 = 286, plus 72 for the
    // temporary rows.
    EXPECT_EQ(13 * 11 * 2 + 8 * 9, size);
    auto q = [&](int w, int h, int mask, int type, int ch, int32_t* p) {
        return [=] { return ozk::gradientVectorGetBufferSize(w, h, mask, type, ch, p); };
    };
    // Height 0 comes with the bad mask 44 and still reports the size; mask 44 comes with the
    // unknown type 99 and still reports the mask. So size is tested before mask, and mask before
    // type.
    ozktest::expectChecks({
        {"null", q(10, 10, 33, ozkElem8u, 1, nullptr), ozkResultNullPointer},
        {"height 0", q(10, 0, 44, ozkElem8u, 1, &size), ozkResultBadSize},
        {"mask 44", q(10, 10, 44, 99, 1, &size), ozkResultBadMaskSize},
        {"type 64f", q(10, 10, 33, ozkElem64f, 1, &size), ozkResultBadDataType},
        {"2 channels", q(10, 10, 33, ozkElem8u, 2, &size), ozkResultBadNumChannels},
        {"too large", q(2000000000, 2000000000, 55, ozkElem32f, 3, &size), ozkResultBadSize},
    });
}
