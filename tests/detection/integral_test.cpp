// Upright and tilted integral tables: every export bit for bit against the one-pixel recurrences,
// on odd widths, 1x1, ROIs inside larger planes, start values that wrap the 32-bit tables and a
// real image; the tilted cone meaning and the 2x2 example; the check order and step boundaries.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::GuardedImage;

// A dense table of (w + extra) x (h + extra) elements.
template <class T>
struct Table {
    // Rows lie one after another without padding, so a row step in bytes would be cols *
    // sizeof(T).
    int cols = 0, rows = 0;
    std::vector<T> v;
    // The vector constructor zeroes the elements. FloatSourceSumsEachRowInSinglePrecision relies
    // on that: it never writes the top row or left column of its table and expects +0.0 there. The
    // cast comes first so that the product is formed in size_t and not in int.
    Table(int c, int r) : cols(c), rows(r), v(std::size_t(c) * r) {}
    T& at(int x, int y) { return v[std::size_t(y) * cols + x]; }
    T at(int x, int y) const { return v[std::size_t(y) * cols + x]; }
};

// The upright recurrences, one pixel at a time in the documented precision.
Table<int32_t> modelSum32s(const GuardedImage<uint8_t>& s, int32_t start) {
    // Each element is the running sum of its own row plus the finished element directly above.
    // Pixels 1, 10 over 100, 200 with start 0 give 1, 11 in the first inner row, then 100 + 1 =
    // 101 and 300 + 11 = 311.
    const int w = s.width(), h = s.height();
    Table<int32_t> t(w + 1, h + 1);
    // The start value enters through the top row and passes down each column once, so an element
    // exceeds the plain pixel sum by exactly one start.
    for (int x = 0; x <= w; ++x) t.at(x, 0) = start;
    for (int y = 0; y < h; ++y) {
        t.at(0, y + 1) = start;
        // Unsigned, because signed overflow is undefined in C++ while the wanted result is the sum
        // modulo 2^32.
        uint32_t r = 0;
        for (int x = 0; x < w; ++x) {
            r += s.at(x, y);
            // The addition wraps in uint32_t and is then reinterpreted as signed: INT32_MAX - 300
            // above a row sum of 301 becomes INT32_MIN.
            t.at(x + 1, y + 1) = int32_t(r + uint32_t(t.at(x + 1, y)));
        }
    }
    return t;
}
Table<float> modelSum32f(const GuardedImage<uint8_t>& s, float start) {
    const int w = s.width(), h = s.height();
    Table<float> t(w + 1, h + 1);
    for (int x = 0; x <= w; ++x) t.at(x, 0) = start;
    for (int y = 0; y < h; ++y) {
        t.at(0, y + 1) = start;
        // The row sum stays an exact integer. An element is rounded at most twice, in float(r) and
        // in the addition of the element above; summing the row in float instead could give other
        // bits once r passes 2^24.
        int32_t r = 0;
        for (int x = 0; x < w; ++x) {
            r += s.at(x, y);
            t.at(x + 1, y + 1) = float(r) + t.at(x + 1, y);
        }
    }
    return t;
}
Table<double> modelSqr64f(const GuardedImage<uint8_t>& s, double start) {
    const int w = s.width(), h = s.height();
    Table<double> t(w + 1, h + 1);
    for (int x = 0; x <= w; ++x) t.at(x, 0) = start;
    for (int y = 0; y < h; ++y) {
        t.at(0, y + 1) = start;
        // Squares are integers of at most 65025, so q is exact up to 2^53 and rounding can come in
        // only when the element above is added.
        double q = 0;
        for (int x = 0; x < w; ++x) {
            q = q + double(s.at(x, y)) * s.at(x, y);
            t.at(x + 1, y + 1) = q + t.at(x + 1, y);
        }
    }
    return t;
}
Table<int32_t> modelSqr32s(const GuardedImage<uint8_t>& s, int32_t start) {
    const int w = s.width(), h = s.height();
    Table<int32_t> t(w + 1, h + 1);
    for (int x = 0; x <= w; ++x) t.at(x, 0) = start;
    for (int y = 0; y < h; ++y) {
        t.at(0, y + 1) = start;
        uint32_t q = 0;
        for (int x = 0; x < w; ++x) {
            // The square is formed in uint32_t and q wraps modulo 2^32. With a start of INT32_MAX
            // - 300 a first pixel of 18 is enough to wrap the table, since 18 * 18 = 324, while 17
            // * 17 = 289 is not.
            q += uint32_t(s.at(x, y)) * s.at(x, y);
            t.at(x + 1, y + 1) = int32_t(q + uint32_t(t.at(x + 1, y)));
        }
    }
    return t;
}

// The tilted recurrence; sq selects the squared table.
template <class T>
Table<T> modelTilted(const GuardedImage<uint8_t>& s, T start, bool sq) {
    // An element is built from its upper left and upper right neighbours, the element two rows up
    // and two source pixels. Rows must therefore be filled from top to bottom.
    const int w = s.width(), h = s.height();
    Table<T> t(w + 2, h + 2);
    // Two rows of start values are needed because the first computed row, Y = 2, reads both Y - 1
    // and Y - 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w + 2; ++x) t.at(x, y) = start;
    // Returns the pixel or its square as an unsigned integer, so one recurrence serves both the
    // sum and the squared table.
    auto px = [&](int x, int y) -> uint32_t { return sq ? uint32_t(s.at(x, y)) * s.at(x, y) : s.at(x, y); };
    for (int y = 0; y < h; ++y) {
        const int Y = y + 2;
        // Column 0 has no left neighbour and copies its upper right one. That leaves out pixel 0
        // of source row y, so the left border does not hold a full cone sum;
        // TiltedElementsAreConeSums steps around the columns this affects.
        t.at(0, Y) = t.at(1, Y - 1);
        for (int x = 1; x <= w; ++x) {
            // The cones that end in l and r overlap in the cone of c, which would count twice if
            // it were not subtracted.
            const T l = t.at(x - 1, Y - 1), r = t.at(x + 1, Y - 1), c = t.at(x, Y - 2);
            // At x == w the right-hand pixel of the pair lies outside the image and counts as 0;
            // px must not be called for it.
            const uint32_t p0 = px(x - 1, y), p1 = x < w ? px(x, y) : 0;
            if constexpr (std::is_same_v<T, int32_t>) {
                // Unsigned again, since l + r can leave the int32 range even where the result
                // fits. With all three at INT32_MAX - 5, l + r is 2^32 - 12, and subtracting c
                // brings back INT32_MAX - 5.
                t.at(x, Y) = int32_t(uint32_t(l) + uint32_t(r) - uint32_t(c) + p0 + p1);
            } else if constexpr (std::is_same_v<T, float>) {
                // The terms are added in double and rounded to float once. The last column adds in
                // another order, pixel first and c last; floating-point addition is not
                // associative, so either order can change the final bits and both have to stay as
                // written.
                t.at(x, Y) = x < w ? float((((double(l) - c) + r) + p0) + p1) : float(((double(p0) + l) + r) - c);
            } else {
                // Here the two pixels are added as integers first, at most 2 * 65025, and c is
                // subtracted before r is added, unlike the last column, where c comes last. The
                // start 1e17 makes the order visible, because doubles of that size are 16 apart.
                t.at(x, Y) = x < w ? ((double(p0 + p1) + l) - c) + r : ((double(p0) + l) + r) - c;
            }
        }
        // The right border copies its upper left neighbour. Nothing is lost here, as the pixels
        // its cone would add in source row y lie outside the image.
        t.at(w + 1, Y) = t.at(w, Y - 1);
    }
    return t;
}

// A table plane with slack on every side and slack bytes past each row.
template <class T>
GuardedImage<T> tablePlane(int cols, int rows) {
    // The slack bytes are a multiple of the element size, since a table step that is not a
    // multiple of it is refused with ozkResultStepNotMultiple.
    GuardedImage<T> g(cols, rows, 1, 3, 1, 3 * int(sizeof(T)));
    // The fill depends on the position, so an element that was never written, or a write outside
    // the table, shows up as a difference.
    g.fillAll([](int x, int y, int) { return T(x * 7 + y); });
    return g;
}

// Compares the table area first and stops at the first differing element in row order; the
// surroundings are checked only when the whole table matches.
template <class T>
::testing::AssertionResult sameTable(const GuardedImage<T>& got, const Table<T>& want) {
    for (int y = 0; y < want.rows; ++y)
        for (int x = 0; x < want.cols; ++x) {
            const T g = got.at(x, y), e = want.at(x, y);
            // Bytes are compared and not values, so +0.0 and -0.0 count as different and a float
            // that is off by its last bit fails.
            if (std::memcmp(&g, &e, sizeof(T)) != 0)
                return ::testing::AssertionFailure() << "element (" << x << ", " << y << "): got " << g << ", want "
                                                     << e;
        }
    return got.outsideUnchanged();
}

GuardedImage<uint8_t> randomSource(int w, int h, uint32_t seed, int hi = 255) {
    // The generator is seeded by the caller, so a size that fails gives the same pixels on the
    // next run.
    ozktest::Rng rng(seed);
    GuardedImage<uint8_t> s(w, h, 1, 5, 1, 3);
    s.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, hi)); });
    return s;
}

struct Size {
    int w, h;
};
// Widths lie just below, at and just above 8 and 16, so code that handles several pixels at once
// meets full blocks, leftovers and both together. Single rows, single columns and 1x1 cover the
// borders.
const Size kSizes[] = {{1, 1}, {1, 5}, {5, 1}, {7, 3}, {8, 2}, {9, 4}, {15, 3}, {16, 5}, {17, 6}, {31, 2}, {64, 3}, {101, 7}};

// The combined sum and square functions are held to the same sum model as the sum-only ones, so
// the two families must agree with each other bit for bit.
TEST(Integral, UprightTablesMatchTheRecurrences) {
    const int32_t starts32s[] = {0, -7, INT32_MAX - 300};  // the last one wraps
    for (const Size& sz : kSizes)
        for (int32_t start : starts32s) {
            SCOPED_TRACE(testing::Message() << sz.w << "x" << sz.h << " start " << start);
            // The seed is made from the size alone, 7x3 giving 7 * 131 + 3 = 920, so the start
            // values of one size share the same pixels.
            const auto src = randomSource(sz.w, sz.h, uint32_t(sz.w * 131 + sz.h));
            const OzkRoiSize roi{sz.w, sz.h};
            auto i32 = tablePlane<int32_t>(sz.w + 1, sz.h + 1);
            ASSERT_EQ(0, ozkiIntegral_8u32s_C1R(src.roi(), src.step(), i32.roi(), i32.step(), roi, start));
            EXPECT_TRUE(sameTable(i32, modelSum32s(src, start)));

            // The remainder keeps the float start small: INT32_MAX - 300 becomes 347.25 and -7
            // becomes -6.75, as % keeps the sign of the dividend. The quarter is exact in binary.
            const float fstart = float(start % 1000) + 0.25f;
            auto f32 = tablePlane<float>(sz.w + 1, sz.h + 1);
            ASSERT_EQ(0, ozkiIntegral_8u32f_C1R(src.roi(), src.step(), f32.roi(), f32.step(), roi, fstart));
            EXPECT_TRUE(sameTable(f32, modelSum32f(src, fstart)));

            auto a = tablePlane<float>(sz.w + 1, sz.h + 1);
            auto q = tablePlane<double>(sz.w + 1, sz.h + 1);
            ASSERT_EQ(0, ozkiSqrIntegral_8u32f64f_C1R(src.roi(), src.step(), a.roi(), a.step(), q.roi(), q.step(),
                                                      roi, fstart, 0.5));
            EXPECT_TRUE(sameTable(a, modelSum32f(src, fstart)));
            EXPECT_TRUE(sameTable(q, modelSqr64f(src, 0.5)));

            auto b = tablePlane<int32_t>(sz.w + 1, sz.h + 1);
            auto q2 = tablePlane<double>(sz.w + 1, sz.h + 1);
            ASSERT_EQ(0, ozkiSqrIntegral_8u32s64f_C1R(src.roi(), src.step(), b.roi(), b.step(), q2.roi(), q2.step(),
                                                      roi, start, -3.0));
            EXPECT_TRUE(sameTable(b, modelSum32s(src, start)));
            EXPECT_TRUE(sameTable(q2, modelSqr64f(src, -3.0)));

            auto c = tablePlane<int32_t>(sz.w + 1, sz.h + 1);
            auto q3 = tablePlane<int32_t>(sz.w + 1, sz.h + 1);
            ASSERT_EQ(0, ozkiSqrIntegral_8u32s_C1R(src.roi(), src.step(), c.roi(), c.step(), q3.roi(), q3.step(),
                                                   roi, start, start));
            EXPECT_TRUE(sameTable(c, modelSum32s(src, start)));
            EXPECT_TRUE(sameTable(q3, modelSqr32s(src, start)));
        }
}

TEST(Integral, OneByOneHoldsTheStartValue) {
    GuardedImage<uint8_t> src(1, 1);
    src.fillRoi([](int, int, int) { return uint8_t(9); });
    auto t = tablePlane<int32_t>(2, 2);
    // One byte is the shortest step a one-pixel row allows. The three border elements keep the
    // start 100 and only (1, 1) takes in the pixel: 100 + 9 = 109.
    ASSERT_EQ(0, ozkiIntegral_8u32s_C1R(src.roi(), 1, t.roi(), t.step(), {1, 1}, 100));
    EXPECT_EQ(100, t.at(0, 0));
    EXPECT_EQ(100, t.at(1, 0));
    EXPECT_EQ(100, t.at(0, 1));
    EXPECT_EQ(109, t.at(1, 1));
}

TEST(Integral, FloatSourceSumsEachRowInSinglePrecision) {
    ozktest::Rng rng(3);
    for (const Size& sz : kSizes) {
        GuardedImage<float> src(sz.w, sz.h, 1, 2, 1, 4);
        src.fillAll([&](int, int, int) { return float(rng.uniformReal(-1e4, 1e4)); });
        auto t = tablePlane<float>(sz.w + 1, sz.h + 1);
        ASSERT_EQ(0, ozkiIntegral_32f_C1R(src.roi(), src.step(), t.roi(), t.step(), {sz.w, sz.h}));
        // This function takes no start value, so the zeroed border of Table is already the
        // expected one.
        Table<float> want(sz.w + 1, sz.h + 1);
        for (int y = 0; y < sz.h; ++y) {
            float r = 0.0f;
            for (int x = 0; x < sz.w; ++x) {
                // Added strictly from left to right in float. The pixels are fractions, so each
                // step may round, and a wider or regrouped sum would not match bit for bit.
                r = r + src.at(x, y);
                want.at(x + 1, y + 1) = r + want.at(x + 1, y);
            }
        }
        EXPECT_TRUE(sameTable(t, want)) << sz.w << "x" << sz.h;
        EXPECT_EQ(0u, ozktest::bitsOf(t.at(0, sz.h)));  // +0.0
    }
}

TEST(Integral, FullImageOf255WrapsWithoutError) {
    // 255 * x * y passes 2^31 inside a 3000 x 2900 image.
    const int w = 3000, h = 2900;
    std::vector<uint8_t> src(std::size_t(w) * h, 255);
    std::vector<int32_t> t(std::size_t(w + 1) * (h + 1));
    ASSERT_EQ(0, ozkiIntegral_8u32s_C1R(src.data(), w, t.data(), 4 * (w + 1), {w, h}, 0));
    // 255 * 3000 * 2900 is 2218500000, above INT32_MAX = 2147483647. The last element therefore
    // reads 2218500000 - 2^32 = -2076467296, and the element at (1000, 1000) is still the plain
    // 255000000.
    const uint64_t all = 255ull * w * h;
    EXPECT_EQ(int32_t(uint32_t(all)), t.back());
    EXPECT_LT(t.back(), 0);
    EXPECT_EQ(int32_t(255u * 1000u * 1000u), t[std::size_t(1000) * (w + 1) + 1000]);
}

TEST(Integral, TiltedTablesMatchTheRecurrence) {
    for (const Size& sz : kSizes) {
        SCOPED_TRACE(testing::Message() << sz.w << "x" << sz.h);
        const auto src = randomSource(sz.w, sz.h, uint32_t(sz.w * 17 + sz.h * 3));
        const OzkRoiSize roi{sz.w, sz.h};
        auto i32 = tablePlane<int32_t>(sz.w + 2, sz.h + 2);
        // Near INT32_MAX the table wraps as soon as a cone gains 6, and the sum of two neighbours
        // already overflows before a pixel is added.
        ASSERT_EQ(0, ozkiTiltedIntegral_8u32s_C1R(src.roi(), src.step(), i32.roi(), i32.step(), roi, INT32_MAX - 5));
        EXPECT_TRUE(sameTable(i32, modelTilted<int32_t>(src, INT32_MAX - 5, false)));

        auto f32 = tablePlane<float>(sz.w + 2, sz.h + 2);
        ASSERT_EQ(0, ozkiTiltedIntegral_8u32f_C1R(src.roi(), src.step(), f32.roi(), f32.step(), roi, 0.1f));
        EXPECT_TRUE(sameTable(f32, modelTilted<float>(src, 0.1f, false)));

        auto a = tablePlane<float>(sz.w + 2, sz.h + 2);
        auto q = tablePlane<double>(sz.w + 2, sz.h + 2);
        ASSERT_EQ(0, ozkiTiltedSqrIntegral_8u32f64f_C1R(src.roi(), src.step(), a.roi(), a.step(), q.roi(), q.step(),
                                                        roi, 1e7f, 0.3));
        EXPECT_TRUE(sameTable(a, modelTilted<float>(src, 1e7f, false)));
        EXPECT_TRUE(sameTable(q, modelTilted<double>(src, 0.3, true)));

        auto b = tablePlane<int32_t>(sz.w + 2, sz.h + 2);
        auto q2 = tablePlane<double>(sz.w + 2, sz.h + 2);
        ASSERT_EQ(0, ozkiTiltedSqrIntegral_8u32s64f_C1R(src.roi(), src.step(), b.roi(), b.step(), q2.roi(),
                                                        q2.step(), roi, 3, 1e17));
        EXPECT_TRUE(sameTable(b, modelTilted<int32_t>(src, 3, false)));
        EXPECT_TRUE(sameTable(q2, modelTilted<double>(src, 1e17, true)));

        auto c = tablePlane<int32_t>(sz.w + 2, sz.h + 2);
        auto q3 = tablePlane<int32_t>(sz.w + 2, sz.h + 2);
        ASSERT_EQ(0, ozkiTiltedSqrIntegral_8u32s_C1R(src.roi(), src.step(), c.roi(), c.step(), q3.roi(), q3.step(),
                                                     roi, -1, INT32_MIN + 2));
        EXPECT_TRUE(sameTable(c, modelTilted<int32_t>(src, -1, false)));
        EXPECT_TRUE(sameTable(q3, modelTilted<int32_t>(src, INT32_MIN + 2, true)));
    }
}

TEST(Integral, TiltedTwoByTwoExample) {
    const uint8_t a = 1, b = 10, c = 100, d = 200;
    const uint8_t src[4] = {a, b, c, d};
    int32_t t[4][4];
    // The filler differs from every expected value, so an element left unwritten cannot pass for
    // one of the zeros.
    std::memset(t, 0x55, sizeof t);
    ASSERT_EQ(0, ozkiTiltedIntegral_8u32s_C1R(src, 2, &t[0][0], 16, {2, 2}, 0));
    // With the numbers put in, row 2 is 0, 11, 10, 0 and row 3 is 11, 310, 211, 10. Element (2, 3)
    // comes from l = 11, r = 0, c = 0 and the pixel 200.
    const int32_t want[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, a + b, b, 0}, {a + b, b + c + d, a + b + d, b}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(want[y][x], t[y][x]) << x << ", " << y;
    // top (1, 1), right (2, 2), bottom (1, 3), left (0, 2): the rotated square over c and d
    EXPECT_EQ(c + d, t[1][1] - t[2][2] + t[3][1] - t[2][0]);
}

// Away from the left border, a tilted element minus the start is the sum of the upward cone.
TEST(Integral, TiltedElementsAreConeSums) {
    const int w = 23, h = 11;
    const auto src = randomSource(w, h, 77);
    std::vector<int32_t> t(std::size_t(w + 2) * (h + 2));
    ASSERT_EQ(0, ozkiTiltedIntegral_8u32s_C1R(src.roi(), src.step(), t.data(), 4 * (w + 2), {w, h}, 1000));
    // The missing pixel of the left border spreads one column to the right per row, so row Y
    // agrees with the cone only from column Y - 1 on. Rows 0 and 1 have an empty cone and must
    // equal the start.
    for (int Y = 0; Y <= h + 1; ++Y)
        for (int x = Y > 0 ? Y - 1 : 0; x <= w + 1; ++x) {
            int64_t sum = 1000;
            for (int py = 0; py <= Y - 2; ++py) {
                // dd is half the width of the cone in source row py: at Y = 3 it takes 2 pixels of
                // row 1 and 4 pixels of row 0. Those outside the image are skipped.
                const int dd = Y - 1 - py;
                for (int px = x - dd; px <= x + dd - 1; ++px)
                    if (px >= 0 && px < w) sum += src.at(px, py);
            }
            EXPECT_EQ(sum, t[std::size_t(Y) * (w + 2) + x]) << x << ", " << Y;
        }
}

TEST(Integral, RealImage) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    // A fatal check, because the sizes and pixels read below mean nothing for an image that did
    // not load.
    ASSERT_FALSE(img.pixels.empty());
    GuardedImage<uint8_t> src(img.width, img.height);
    src.fillRoi([&](int x, int y, int) { return img.pixels[std::size_t(y) * img.width + x]; });
    const OzkRoiSize roi{img.width, img.height};
    auto s = tablePlane<int32_t>(img.width + 1, img.height + 1);
    auto q = tablePlane<double>(img.width + 1, img.height + 1);
    ASSERT_EQ(0, ozkiSqrIntegral_8u32s64f_C1R(src.roi(), src.step(), s.roi(), s.step(), q.roi(), q.step(), roi, 0, 0));
    EXPECT_TRUE(sameTable(s, modelSum32s(src, 0)));
    EXPECT_TRUE(sameTable(q, modelSqr64f(src, 0)));
    auto t = tablePlane<float>(img.width + 2, img.height + 2);
    ASSERT_EQ(0, ozkiTiltedIntegral_8u32f_C1R(src.roi(), src.step(), t.roi(), t.step(), roi, 0));
    EXPECT_TRUE(sameTable(t, modelTilted<float>(src, 0.0f, false)));
#ifdef OZK_HAVE_PEER
    // The Mat wraps the pixels without copying, so img has to outlive it. The constructor wants a
    // non-const pointer, but the image is only an input to cv::integral.
    cv::Mat m(img.height, img.width, CV_8UC1, const_cast<uint8_t*>(img.pixels.data())), sum, sqsum;
    cv::integral(m, sum, sqsum, CV_32S, CV_64F);
    for (int y = 0; y <= img.height; y += 7)
        for (int x = 0; x <= img.width; ++x) {
            // Mat::at takes the row first, the guarded plane the column first.
            ASSERT_EQ(sum.at<int32_t>(y, x), s.at(x, y));
            ASSERT_EQ(sqsum.at<double>(y, x), q.at(x, y));
        }
#endif
}

TEST(Integral, CheckOrderAndStepBoundaries) {
    std::vector<uint8_t> src(64 * 64, 1);
    std::vector<uint8_t> dst(64 * 64 * 8);
    auto* d32 = reinterpret_cast<int32_t*>(dst.data());
    auto* f32 = reinterpret_cast<float*>(dst.data());
    std::vector<double> sq(64 * 64);
    const uint8_t* s = src.data();
    // For w = 5 the shortest steps are 5 for the 8u source, 4 * 6 = 24 and 8 * 6 = 48 for upright
    // tables, and 4 * 7 = 28 and 8 * 7 = 56 for tilted ones. The steps in the table below are set
    // around these.
    const int w = 5;
    const OzkRoiSize roi{w, 3};
    using ozktest::CheckCase;
    // The cases pin an order: null pointers before the size, and a short step before an uneven
    // one. A 64f step of 8w + 7 = 47 is both short and uneven and reports ozkResultBadStep, while
    // 8w + 12 = 52 is long enough and reports ozkResultStepNotMultiple.
    ozktest::expectChecks({
        {"null source", [&] { return ozkiIntegral_8u32s_C1R(nullptr, 8, d32, 64, roi, 0); }, ozkResultNullPointer},
        {"null table", [&] { return ozkiIntegral_8u32f_C1R(s, 8, nullptr, 64, roi, 0); }, ozkResultNullPointer},
        {"null squares", [&] { return ozkiSqrIntegral_8u32s64f_C1R(s, 8, d32, 64, nullptr, 64, roi, 0, 0); },
         ozkResultNullPointer},
        {"null before size", [&] { return ozkiIntegral_32f_C1R(nullptr, 8, f32, 64, {0, 3}); }, ozkResultNullPointer},
        {"zero width", [&] { return ozkiIntegral_8u32s_C1R(s, 8, d32, 64, {0, 3}, 0); }, ozkResultBadSize},
        {"zero height", [&] { return ozkiTiltedIntegral_8u32s_C1R(s, 8, d32, 64, {3, 0}, 0); }, ozkResultBadSize},
        {"odd 8u source step w", [&] { return ozkiIntegral_8u32s_C1R(s, w, d32, 4 * w + 4, roi, 0); }, 0},
        {"source step w - 1", [&] { return ozkiIntegral_8u32s_C1R(s, w - 1, d32, 64, roi, 0); }, ozkResultBadStep},
        {"table step 4w + 3", [&] { return ozkiIntegral_8u32s_C1R(s, 8, d32, 4 * w + 3, roi, 0); }, ozkResultBadStep},
        {"table step 4w + 6", [&] { return ozkiIntegral_8u32s_C1R(s, 8, d32, 4 * w + 6, roi, 0); },
         ozkResultStepNotMultiple},
        {"64f step 8w + 12",
         [&] { return ozkiSqrIntegral_8u32f64f_C1R(s, 8, f32, 64, sq.data(), 8 * w + 12, roi, 0, 0); },
         ozkResultStepNotMultiple},
        {"64f step 8w + 7",
         [&] { return ozkiSqrIntegral_8u32f64f_C1R(s, 8, f32, 64, sq.data(), 8 * w + 7, roi, 0, 0); },
         ozkResultBadStep},
        {"32s squares step 4w + 4",
         [&] { return ozkiSqrIntegral_8u32s_C1R(s, 8, d32, 64, d32 + 256, 4 * w + 4, roi, 0, 0); }, 0},
        {"32f source step 4w + 2",
         [&] { return ozkiIntegral_32f_C1R(f32 + 512, 4 * w + 2, f32, 64, roi); }, ozkResultStepNotMultiple},
        {"32f source step 4w - 4", [&] { return ozkiIntegral_32f_C1R(f32 + 512, 4 * w - 4, f32, 64, roi); },
         ozkResultBadStep},
        {"tilted step 4w + 8", [&] { return ozkiTiltedIntegral_8u32s_C1R(s, 8, d32, 4 * w + 8, roi, 0); }, 0},
        {"tilted step 4w + 7", [&] { return ozkiTiltedIntegral_8u32f_C1R(s, 8, f32, 4 * w + 7, roi, 0); },
         ozkResultBadStep},
        {"tilted 64f step 8w + 16",
         [&] { return ozkiTiltedSqrIntegral_8u32s64f_C1R(s, 8, d32, 64, sq.data(), 8 * w + 16, roi, 0, 0); }, 0},
        {"tilted 64f step 8w + 20",
         [&] { return ozkiTiltedSqrIntegral_8u32f64f_C1R(s, 8, f32, 64, sq.data(), 8 * w + 20, roi, 0, 0); },
         ozkResultStepNotMultiple},
        {"tilted 32s squares short",
         [&] { return ozkiTiltedSqrIntegral_8u32s_C1R(s, 8, d32, 64, d32 + 256, 4 * w + 4, roi, 0, 0); },
         ozkResultBadStep},
        {"huge width", [&] { return ozkiIntegral_8u32s_C1R(s, INT32_MAX, d32, INT32_MAX - 3, {INT32_MAX, 1}, 0); },
         ozkResultBadStep},
        // Tables one or two rows taller than a ROI of INT32_MAX rows: refused before anything is read.
        {"height max", [&] { return ozkiIntegral_8u32s_C1R(s, 8, d32, 64, {w, INT32_MAX}, 0); }, ozkResultBadSize},
        {"tilted height max - 1",
         [&] { return ozkiTiltedIntegral_8u32f_C1R(s, 8, f32, 64, {w, INT32_MAX - 1}, 0); }, ozkResultBadSize},
    });
}

}  // namespace
