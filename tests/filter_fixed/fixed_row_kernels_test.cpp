// Fixed row kernels (32f and 8u-to-16s) against a scalar model of the bordered row: the narrow 32f
// rows in double precision, the wide ones in single precision in each kernel's grouping, the 8u16s
// rows as exact integer sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_kernels.h"
#include "support/border_model.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;

// Pixel x of the row extended by a border code for a kernel of length k centred on its output.
template <class T>
T modelPixel(const T* s, int x, int w, int k, int code, T value) {
    const std::optional<int> i = ozktest::rowBorderSource(x, w, k, k / 2, code);
    return i ? s[*i] : value;
}

struct RowModel {
    const char* name;
    int k;
    int limit;  // widest 32f row filtered in double precision
    ozk::FixedRowKernel_32f f32;
    ozk::FixedRowKernel_8u16s f8;
    int taps[5];
    double (*narrow)(const double* p);           // p[0 .. k-1]
    float (*wide)(float l2, float l1, float c, float r1, float r2);
};

const RowModel kRows[] = {
    {"Diff3", 3, 20, ozk::rowDiff3Kernel_32f, ozk::rowDiff3Kernel_8u16s, {-1, 0, 1},
     [](const double* p) { return p[2] - p[0]; }, [](float, float l1, float, float r1, float) { return r1 - l1; }},
    {"Scharr3", 3, 10, ozk::rowScharr3Kernel_32f, ozk::rowScharr3Kernel_8u16s, {3, 10, 3},
     [](const double* p) { return p[1] * 10 + (p[0] + p[2]) * 3; },
     [](float, float l1, float c, float r1, float) { return (r1 + l1) * 3.0f + c * 10.0f; }},
    {"NegDiff3", 3, 20, ozk::rowNegDiff3Kernel_32f, ozk::rowNegDiff3Kernel_8u16s, {1, 0, -1},
     [](const double* p) { return p[0] - p[2]; }, [](float, float l1, float, float r1, float) { return l1 - r1; }},
    {"NegDiff5", 5, 10, ozk::rowNegDiff5Kernel_32f, ozk::rowNegDiff5Kernel_8u16s, {1, 2, 0, -2, -1},
     [](const double* p) { return (p[0] - p[4]) + (p[1] - p[3]) * 2; },
     [](float l2, float l1, float, float r1, float r2) { return ((l1 - r1) + (l1 - r1)) + (l2 - r2); }},
    {"SecondDiff3", 3, 10, ozk::rowSecondDiff3Kernel_32f, ozk::rowSecondDiff3Kernel_8u16s, {1, -2, 1},
     [](const double* p) { return (p[0] + p[2]) - p[1] * 2; },
     [](float, float l1, float c, float r1, float) { return (r1 + l1) - (c + c); }},
    {"SecondDiff5", 5, 10, ozk::rowSecondDiff5Kernel_32f, ozk::rowSecondDiff5Kernel_8u16s, {1, 0, -2, 0, 1},
     [](const double* p) { return (p[0] - p[2] * 2) + p[4]; },
     [](float l2, float, float c, float, float r2) { return (l2 + r2) - (c + c); }},
    {"Smooth3", 3, 10, ozk::rowSmooth3Kernel_32f, ozk::rowSmooth3Kernel_8u16s, {1, 2, 1},
     [](const double* p) { return p[1] * 2 + (p[0] + p[2]); },
     [](float, float l1, float c, float r1, float) { return (r1 + l1) + (c + c); }},
    {"Smooth5", 5, 10, ozk::rowSmooth5Kernel_32f, ozk::rowSmooth5Kernel_8u16s, {1, 4, 6, 4, 1},
     [](const double* p) { return (p[2] * 6 + ((p[1] + p[3]) * 4 + p[0])) + p[4]; },
     [](float l2, float l1, float c, float r1, float r2) { return (c * 6.0f + (l2 + r2)) + (l1 + r1) * 4.0f; }},
    {"Box3", 3, 10, ozk::rowBox3Kernel_32f, ozk::rowBox3Kernel_8u16s, {1, 1, 1},
     [](const double* p) { return (p[0] + p[1]) + p[2]; },
     [](float, float l1, float c, float r1, float) { return (r1 + l1) + c; }},
    {"Box5", 5, 10, ozk::rowBox5Kernel_32f, ozk::rowBox5Kernel_8u16s, {1, 1, 1, 1, 1},
     [](const double* p) { return (((p[0] + p[1]) + p[2]) + p[3]) + p[4]; },
     [](float l2, float l1, float c, float r1, float r2) { return (c + (l2 + r2)) + (l1 + r1); }},
    {"Laplace3", 3, 10, ozk::rowLaplace3Kernel_32f, ozk::rowLaplace3Kernel_8u16s, {1, 0, 1},
     [](const double* p) { return p[0] + p[2]; }, [](float, float l1, float, float r1, float) { return r1 + l1; }},
};

const int kCodes[] = {0, 1, 2, 3, 4, 0x40, 0x41, 0x42, 0x43, 0x44, 0x80, 0x81, 0x82, 0x83, 0x84, 0xC0, 0xC3};

constexpr int kPad = 4;  // readable pixels beside each source row (memory sides)

// Rows of the source with kPad pixels on either side, and 16-byte aligned output rows.
template <class S, class D>
struct RowFixture {
    int w, rows, step;
    std::vector<S> src;
    std::vector<std::vector<D>> out;
    std::vector<D*> ptrs;
    RowFixture(int width, int nrows, int srcOffset, ozktest::Rng& rng) : w(width), rows(nrows) {
        step = width + 2 * kPad + 3;
        src.resize(std::size_t(step) * nrows + 2 * kPad + 8);
        for (auto& v : src) {
            if constexpr (std::is_same_v<S, float>)
                v = float(rng.uniformInt(-1000, 1000)) / 7.0f;
            else
                v = S(rng.uniformInt(0, 255));
        }
        base = kPad + srcOffset;
        const int rowLen = 2 * (((width + 7) & ~7) + 8);
        out.assign(std::size_t(nrows), std::vector<D>(std::size_t(rowLen) + 8, D(-77)));
        for (auto& o : out) {
            D* p = o.data();
            while (reinterpret_cast<uintptr_t>(p) & 15) ++p;
            ptrs.push_back(p);
        }
    }
    const S* row(int i) const { return src.data() + base + std::size_t(i) * step; }
    int base;
};

TEST(FixedRowKernels32f, MatchTheModelForEveryWidthAndBorder) {
    ozktest::Rng rng(3);
    std::vector<uint8_t> scratch(256);
    for (const RowModel& m : kRows) {
        SCOPED_TRACE(m.name);
        const bool laplace = std::strcmp(m.name, "Laplace3") == 0;
        const bool firstDiff = m.limit == 20;
        for (int w = 1; w <= 44; ++w) {
            for (int code : kCodes) {
                for (int off : {0, 1}) {
                    RowFixture<float, float> fx(w, 3, off, rng);
                    const float value = -2.5f;
                    m.f32(fx.row(0), fx.ptrs.data(), scratch.data() + 3, fx.step, m.k / 2, w, 3, code, value);
                    const int plane = (w + 3) & ~3;
                    for (int i = 0; i < 3; ++i) {
                        const float* s = fx.row(i);
                        for (int x = 0; x < w; ++x) {
                            float p[5];
                            for (int j = 0; j < m.k; ++j) p[j] = modelPixel(s, x - m.k / 2 + j, w, m.k, code, value);
                            float expect;
                            if (w <= m.limit) {
                                double d[5];
                                for (int j = 0; j < m.k; ++j) d[j] = p[j];
                                expect = float(m.narrow(d));
                            } else if (m.k == 3) {
                                expect = m.wide(0, p[0], p[1], p[2], 0);
                            } else {
                                expect = m.wide(p[0], p[1], p[2], p[3], p[4]);
                            }
                            if (firstDiff && w > m.limit && (code & 0xF) == 3 && !(code & 0x80) && x == w - 1)
                                expect = 0.0f;
                            ASSERT_EQ(bitsOf(expect), bitsOf(fx.ptrs[i][x]))
                                << "w " << w << " code " << code << " row " << i << " x " << x;
                            if (laplace) { ASSERT_EQ(bitsOf(p[1] * 8.0f), bitsOf(fx.ptrs[i][plane + x])); }
                        }
                        // Nothing past the row (or between the planes) is written.
                        const int end = laplace ? plane + w : w;
                        for (int x = w; x < end; ++x)
                            if (x < plane) { ASSERT_EQ(-77.0f, fx.ptrs[i][x]); }
                        ASSERT_EQ(-77.0f, fx.ptrs[i][end]);
                    }
                }
            }
        }
    }
}

TEST(FixedRowKernels8u16s, MatchExactSumsForEveryWidthAndBorder) {
    ozktest::Rng rng(5);
    uint8_t work[16];
    for (const RowModel& m : kRows) {
        SCOPED_TRACE(m.name);
        const bool laplace = std::strcmp(m.name, "Laplace3") == 0;
        for (int w = 1; w <= 44; ++w) {
            for (int code : kCodes) {
                RowFixture<uint8_t, int16_t> fx(w, 2, w % 3, rng);
                const int value = 0x1C7;  // only the low byte counts
                m.f8(fx.row(0), fx.ptrs.data(), work, fx.step, m.k / 2, w, 2, code, value);
                const int plane = (w + 7) & ~7;
                for (int i = 0; i < 2; ++i) {
                    const uint8_t* s = fx.row(i);
                    for (int x = 0; x < w; ++x) {
                        int sum = 0;
                        for (int j = 0; j < m.k; ++j)
                            sum += m.taps[j] * modelPixel<uint8_t>(s, x - m.k / 2 + j, w, m.k, code, uint8_t(0xC7));
                        ASSERT_EQ(sum, fx.ptrs[i][x]) << "w " << w << " code " << code << " row " << i << " x " << x;
                        if (laplace) { ASSERT_EQ(8 * s[x], fx.ptrs[i][plane + x]); }
                    }
                    const int end = laplace ? plane + w : w;
                    for (int x = w; x < end; ++x)
                        if (x < plane) { ASSERT_EQ(-77, fx.ptrs[i][x]); }
                    ASSERT_EQ(-77, fx.ptrs[i][end]);
                }
            }
        }
    }
}

// Without a memory flag no pixel beside the row is read: the row lies against no-access pages.
TEST(FixedRowKernels, ReadNothingBesideTheRowUnlessFlagged) {
    for (const RowModel& m : kRows) {
        for (int w : {1, 2, 3, 5, 10, 11, 16, 17, 18, 20, 21, 23, 24, 40}) {
            for (int code : {0, 1, 2, 3, 4}) {
                for (ozktest::Guard g : {ozktest::Guard::After, ozktest::Guard::Before}) {
                    ozktest::GuardedBuffer f(std::size_t(w) * 4, g);
                    ozktest::GuardedBuffer b(std::size_t(w), g);
                    for (int x = 0; x < w; ++x) {
                        f.as<float>()[x] = float(x);
                        b.data()[x] = uint8_t(x);
                    }
                    alignas(16) float o32[128];
                    alignas(16) int16_t o16[128];
                    float* r32 = o32;
                    int16_t* r16 = o16;
                    uint8_t scratch[64], work[16];
                    m.f32(f.as<float>(), &r32, scratch, w, m.k / 2, w, 1, code, 1.0f);
                    m.f8(b.data(), &r16, work, w, m.k / 2, w, 1, code, 9);
                }
            }
        }
    }
}

TEST(FixedBuilders32f, BorderedEnds) {
    struct Case {
        int w, k, code;
        std::vector<float> expect;  // values; pixels are 10 + index, memory -1, -2 and 100, 101
    };
    // Row pixels s(i) = 10 + i; before the row: -1 at s(-1), -2 at s(-2); after: 100 + j at s(w + j).
    const std::vector<Case> cases = {
        {1, 5, 3, {10, 10, 10, 10, 10}},
        {2, 5, 3, {10, 11, 10, 11, 10, 11}},
        {2, 5, 4, {11, 10, 10, 11, 11, 10}},
        {2, 5, 2, {10, 11, 10, 11, 10, 11}},
        {3, 5, 0x83, {12, 11, 10, 11, 12, 100, 101}},
        {1, 5, 0x43, {-2, -1, 10, -1, -2}},
        {1, 3, 0x43, {-1, 10, -1}},
        {1, 3, 0x83, {100, 10, 100}},
        {5, 3, 1, {10, 10, 11, 13, 14, 14}},
        {6, 5, 0, {7, 7, 10, 11, 12, 13, 12, 13, 14, 15, 7, 7}},
    };
    for (const Case& c : cases) {
        std::vector<float> buf(64, 0.0f);
        float* s = buf.data() + 8;
        for (int i = 0; i < c.w; ++i) s[i] = float(10 + i);
        s[-1] = -1;
        s[-2] = -2;
        s[c.w] = 100;
        s[c.w + 1] = 101;
        alignas(16) float d[32];
        std::fill(d, d + 32, -9.0f);
        const int r = c.k == 3 ? ozk::buildFixedBorderRow3_32f_C1(s, d, c.w, 3, 1, c.code, 7.0f)
                               : ozk::buildFixedBorderRow5_32f_C1(s, d, c.w, 5, 2, c.code, 7.0f);
        const int a = c.k / 2;
        EXPECT_EQ(c.w >= c.k ? a + c.k - 1 : a, r) << c.w << "/" << c.code;
        for (std::size_t i = 0; i < c.expect.size(); ++i) EXPECT_EQ(c.expect[i], d[i]) << c.w << "/" << c.code << " at " << i;
        EXPECT_EQ(-9.0f, d[c.expect.size()]);
    }
}

}  // namespace
