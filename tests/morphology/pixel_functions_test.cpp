// The pixel functions of the three- and four-channel edge columns against a per-channel model:
// maximum (acc > src) ? acc : src and minimum (acc < src) ? acc : src, so a NaN source channel
// replaces the accumulator's and a NaN accumulator channel gives way to the source; 8u channels
// are unsigned and the C4 word keeps channel 0 in its low byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "morphology/flat_paths.h"

namespace {

using namespace ozk;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class T>
T modelMax(T acc, T src) {
    return acc > src ? acc : src;
}
template <class T>
T modelMin(T acc, T src) {
    return acc < src ? acc : src;
}

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

struct FloatCase {
    float acc[4];
    float src[4];
};
const FloatCase kFloatCases[] = {
    {{1.0f, 2.0f, 3.0f, 4.0f}, {4.0f, 3.0f, 2.0f, 1.0f}},
    {{-0.0f, 0.0f, -1.0f, 1e30f}, {0.0f, -0.0f, -2.0f, -1e30f}},
    {{kNaN, 1.0f, kNaN, -3.0f}, {5.0f, kNaN, kNaN, -std::numeric_limits<float>::max()}},
    {{-std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(), 7.5f, 7.5f},
     {-std::numeric_limits<float>::infinity(), 0.5f, 7.5f, kNaN}},
};

TEST(PixelFunctions, FloatChannelsFollowTheComparison) {
    for (const FloatCase& k : kFloatCases) {
        Pixel32fC3 a3, s3;
        Pixel32fC4 a4, s4;
        std::memcpy(a3.c, k.acc, 12);
        std::memcpy(s3.c, k.src, 12);
        std::memcpy(a4.c, k.acc, 16);
        std::memcpy(s4.c, k.src, 16);
        const Pixel32fC3 mx3 = pixelMax_32f_C3(a3, s3), mn3 = pixelMin_32f_C3(a3, s3);
        const Pixel32fC4 mx4 = pixelMax_32f_C4(a4, s4), mn4 = pixelMin_32f_C4(a4, s4);
        for (int c = 0; c < 4; ++c) {
            const float mx = modelMax(k.acc[c], k.src[c]), mn = modelMin(k.acc[c], k.src[c]);
            EXPECT_TRUE(sameFloat(mx4.c[c], mx)) << "max C4 channel " << c << ": " << mx4.c[c] << " vs " << mx;
            EXPECT_TRUE(sameFloat(mn4.c[c], mn)) << "min C4 channel " << c << ": " << mn4.c[c] << " vs " << mn;
            if (c < 3) {
                EXPECT_TRUE(sameFloat(mx3.c[c], mx)) << "max C3 channel " << c;
                EXPECT_TRUE(sameFloat(mn3.c[c], mn)) << "min C3 channel " << c;
            }
        }
    }
    // A NaN source replaces the accumulator; a NaN accumulator gives way to the source.
    Pixel32fC3 a{{1.0f, kNaN, 2.0f}}, s{{kNaN, 3.0f, 2.0f}};
    const Pixel32fC3 m = pixelMax_32f_C3(a, s);
    EXPECT_TRUE(std::isnan(m.c[0]));
    EXPECT_EQ(m.c[1], 3.0f);
}

TEST(PixelFunctions, ByteChannelsAreUnsigned) {
    const uint8_t values[] = {0, 1, 0x7F, 0x80, 0xFE, 0xFF};
    for (uint8_t x : values)
        for (uint8_t y : values) {
            const uint8_t acc[4] = {x, y, uint8_t(x ^ 0x80), uint8_t(255 - y)};
            const uint8_t src[4] = {y, x, uint8_t(y ^ 0x80), uint8_t(255 - x)};
            const Pixel8uC3 a3{{acc[0], acc[1], acc[2]}}, s3{{src[0], src[1], src[2]}};
            const Pixel8uC3 mx3 = pixelMax_8u_C3(a3, s3), mn3 = pixelMin_8u_C3(a3, s3);
            uint32_t aw, sw;
            std::memcpy(&aw, acc, 4);
            std::memcpy(&sw, src, 4);
            const uint32_t mxw = pixelMax_8u_C4(aw, sw), mnw = pixelMin_8u_C4(aw, sw);
            for (int c = 0; c < 4; ++c) {
                const uint8_t mx = modelMax(acc[c], src[c]), mn = modelMin(acc[c], src[c]);
                EXPECT_EQ(uint8_t(mxw >> (8 * c)), mx) << int(x) << " " << int(y) << " channel " << c;
                EXPECT_EQ(uint8_t(mnw >> (8 * c)), mn) << int(x) << " " << int(y) << " channel " << c;
                if (c < 3) {
                    EXPECT_EQ(mx3.c[c], mx);
                    EXPECT_EQ(mn3.c[c], mn);
                }
            }
        }
}

}  // namespace
