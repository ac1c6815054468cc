// Norms, difference norms and relative norms: every export against a scalar model on odd widths,
// ROI offsets and guarded buffers, the fixed results that pin the arithmetic of each type, the
// zero-denominator results, the argument-check order of each family, and a peer cross-check.
#include "statistics/norm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ozkcv.h"
#include "statistics/norm_tables.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

namespace {

using ozktest::bitsOf;
using ozktest::GuardedImage;
using ozktest::Rng;

enum class Measure { One, Diff, Rel };
enum class Kind { Inf, L1, L2 };

constexpr uint64_t kNegQuietNaN = 0xFFF8000000000000ull;
constexpr uint64_t kPlusInf = 0x7FF0000000000000ull;
constexpr uint64_t kMinusInf = 0xFFF0000000000000ull;

// ---- The exports behind one signature ---------------------------------------------------------

using Call = std::function<OzkResult(const void* s1, int st1, const void* s2, int st2, const uint8_t* m,
                                     int ms, OzkRoiSize roi, int coi, double* out)>;

struct Member {
    std::string name;
    Measure measure;
    Kind kind;
    int channels;
    Call call;
};

#define ONE_C1(fn, T)                                                                                     \
    [](const void* s, int st, const void*, int, const uint8_t* m, int ms, OzkRoiSize r, int, double* o) { \
        return fn(static_cast<const T*>(s), st, m, ms, r, o);                                             \
    }
#define ONE_C3(fn, T)                                                                                       \
    [](const void* s, int st, const void*, int, const uint8_t* m, int ms, OzkRoiSize r, int c, double* o) { \
        return fn(static_cast<const T*>(s), st, m, ms, r, c, o);                                            \
    }
#define TWO_C1(fn, T)                                                                             \
    [](const void* a, int sa, const void* b, int sb, const uint8_t* m, int ms, OzkRoiSize r, int, \
       double* o) { return fn(static_cast<const T*>(a), sa, static_cast<const T*>(b), sb, m, ms, r, o); }
#define TWO_C3(fn, T)                                                                               \
    [](const void* a, int sa, const void* b, int sb, const uint8_t* m, int ms, OzkRoiSize r, int c, \
       double* o) { return fn(static_cast<const T*>(a), sa, static_cast<const T*>(b), sb, m, ms, r, c, o); }

#define KIND_MEMBERS(K, T, tn)                                                                               \
    Member{"ozkiNorm_" #K "_" #tn "_C1MR", Measure::One, Kind::K, 1, ONE_C1(ozkiNorm_##K##_##tn##_C1MR, T)}, \
        Member{"ozkiNorm_" #K "_" #tn "_C3CMR", Measure::One, Kind::K, 3,                                    \
               ONE_C3(ozkiNorm_##K##_##tn##_C3CMR, T)},                                                      \
        Member{"ozkiNormDiff_" #K "_" #tn "_C1MR", Measure::Diff, Kind::K, 1,                                \
               TWO_C1(ozkiNormDiff_##K##_##tn##_C1MR, T)},                                                   \
        Member{"ozkiNormDiff_" #K "_" #tn "_C3CMR", Measure::Diff, Kind::K, 3,                               \
               TWO_C3(ozkiNormDiff_##K##_##tn##_C3CMR, T)},                                                  \
        Member{"ozkiNormRel_" #K "_" #tn "_C1MR", Measure::Rel, Kind::K, 1,                                  \
               TWO_C1(ozkiNormRel_##K##_##tn##_C1MR, T)},                                                    \
        Member {                                                                                             \
        "ozkiNormRel_" #K "_" #tn "_C3CMR", Measure::Rel, Kind::K, 3,                                        \
            TWO_C3(ozkiNormRel_##K##_##tn##_C3CMR, T)                                                        \
    }

#define TYPE_MEMBERS(T, tn) KIND_MEMBERS(Inf, T, tn), KIND_MEMBERS(L1, T, tn), KIND_MEMBERS(L2, T, tn)

template <class T>
std::vector<Member> membersOf();
template <>
std::vector<Member> membersOf<uint8_t>() {
    return {TYPE_MEMBERS(uint8_t, 8u)};
}
template <>
std::vector<Member> membersOf<int8_t>() {
    return {TYPE_MEMBERS(int8_t, 8s)};
}
template <>
std::vector<Member> membersOf<uint16_t>() {
    return {TYPE_MEMBERS(uint16_t, 16u)};
}
template <>
std::vector<Member> membersOf<float>() {
    return {TYPE_MEMBERS(float, 32f)};
}

// ---- Scalar model -------------------------------------------------------------------------------

// One image (or a pair) with a mask and a channel index, as plain row-major arrays.
template <class T>
struct Planes {
    int width, height, channels;
    std::vector<T> a, b;     // width · channels · height elements each
    std::vector<uint8_t> m;  // width · height
    T A(int x, int y, int c) const { return a[(std::size_t(y) * width + x) * channels + c]; }
    T B(int x, int y, int c) const { return b[(std::size_t(y) * width + x) * channels + c]; }
    uint8_t M(int x, int y) const { return m[std::size_t(y) * width + x]; }
};

struct Outcome {
    OzkResult status;
    double value;
};

Outcome relQuotient(Kind k, double n, double d) {
    if (d != 0.0) return {ozkResultNoError, k == Kind::L2 ? std::sqrt(n / d) : n / d};
    const uint64_t bits = n == 0.0 ? kNegQuietNaN : n > 0.0 ? kPlusInf : kMinusInf;
    double v;
    std::memcpy(&v, &bits, 8);
    return {ozkResultDivisionByZero, v};
}

// Integer types: magnitudes are exact; only the 16u L2 sums round, in single-precision partial
// sums whose grouping depends on the measure and layout: blocks of 8 pixels give squares
// q0..q7 and the partials p_i = q_i + q_(i+4), added to the total as p0..p3 (groups of 2), as
// p0 + p2 and p1 + p3 (groups of 4) or as (p0 + p2) + (p1 + p3) (groups of 8). One-channel rows
// then take one block of 4 (q4..q7 = 0) and single pixels; single pixels are squared in single
// precision, or in double at three-channel row ends of the two-image measures.
template <class T>
Outcome integerModel(const Planes<T>& p, Measure ms, Kind k, int c) {
    const bool sixteen = sizeof(T) == 2;
    const int group = p.channels == 3 ? (ms == Measure::One ? 2 : 4) : (ms == Measure::Diff ? 4 : 8);
    const bool tailDouble = p.channels == 3 && ms != Measure::One;
    auto magN = [&](int x, int y) -> uint32_t {
        if (!p.M(x, y)) return 0;
        const int a = p.A(x, y, c);
        const int d = ms == Measure::One ? a : a - int(p.B(x, y, c));
        return uint32_t(std::abs(d));
    };
    auto magD = [&](int x, int y) -> uint32_t {
        return p.M(x, y) ? uint32_t(std::abs(int(p.B(x, y, c)))) : 0;
    };
    auto reduce = [&](const std::function<uint32_t(int, int)>& mag) -> double {
        if (k == Kind::Inf) {
            uint32_t mx = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) mx = std::max(mx, mag(x, y));
            return double(mx);
        }
        if (k == Kind::L1 || !sixteen) {
            uint64_t s = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    s += k == Kind::L1 ? mag(x, y) : uint64_t(mag(x, y)) * mag(x, y);
            return double(s);
        }
        double total = 0.0;
        auto block = [&](int x0, int y, int n) {
            float q[8] = {};
            for (int i = 0; i < n; ++i) {
                const float v = float(mag(x0 + i, y));
                q[i] = v * v;
            }
            const float p0 = q[0] + q[4], p1 = q[1] + q[5], p2 = q[2] + q[6], p3 = q[3] + q[7];
            if (group == 2) {
                total += p0;
                total += p1;
                total += p2;
                total += p3;
            } else if (group == 4) {
                total += double(p0 + p2);
                total += double(p1 + p3);
            } else {
                total += double((p0 + p2) + (p1 + p3));
            }
        };
        for (int y = 0; y < p.height; ++y) {
            int x = 0;
            for (; x + 8 <= p.width; x += 8) block(x, y, 8);
            if (p.channels == 1 && x + 4 <= p.width) {
                block(x, y, 4);
                x += 4;
            }
            for (; x < p.width; ++x) {
                const uint32_t m = mag(x, y);
                if (tailDouble) {
                    total += double(m) * double(m);
                } else {
                    const float v = float(m);
                    total += double(v * v);
                }
            }
        }
        return total;
    };
    const double n = reduce(magN);
    if (ms == Measure::Rel) return relQuotient(k, n, reduce(magD));
    return {ozkResultNoError, k == Kind::L2 ? std::sqrt(n) : n};
}

// 32f: the weight w is 1.0 or 0.0 and the values are formed in single precision; sums in
// double, in pixel order (the vector rows may differ in the last bits). One-image L2
// of three-channel rows sums each row in single precision in its fixed order.
Outcome floatModel(const Planes<float>& p, Measure ms, Kind k, int c) {
    float mxN = 0, mxD = 0;
    double sN = 0, sD = 0;
    for (int y = 0; y < p.height; ++y) {
        if (ms == Measure::One && k == Kind::L2 && p.channels == 3) {
            float s[8] = {};
            const int n8 = p.width / 8 * 8;
            auto sq = [&](int x) {
                const float u = p.A(x, y, c) * (p.M(x, y) ? 1.0f : 0.0f);
                return u * u;
            };
            for (int x = 0; x < n8; ++x) s[x % 8] += sq(x);
            float row = ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
            for (int x = n8; x < p.width; ++x) row += sq(x);
            sN += double(row);
            continue;
        }
        for (int x = 0; x < p.width; ++x) {
            const float w = p.M(x, y) ? 1.0f : 0.0f;
            const float a = p.A(x, y, c);
            const float t = ms == Measure::One ? std::fabs(a * w) : std::fabs((a - p.B(x, y, c)) * w);
            const float u = std::fabs(w * (ms == Measure::One ? 0.0f : p.B(x, y, c)));
            mxN = t > mxN ? t : mxN;
            mxD = u > mxD ? u : mxD;
            sN += k == Kind::L1 ? double(t) : double(t * t);
            sD += k == Kind::L1 ? double(u) : double(u * u);
        }
    }
    const double n = k == Kind::Inf ? mxN : sN;
    const double d = k == Kind::Inf ? mxD : sD;
    if (ms == Measure::Rel) return relQuotient(k, n, d);
    return {ozkResultNoError, k == Kind::L2 ? std::sqrt(n) : n};
}

// Calls f(T{}) for every element type.
template <class F>
void forEachType(F f) {
    f(uint8_t{});
    f(int8_t{});
    f(uint16_t{});
    f(float{});
}

template <class T>
Outcome model(const Planes<T>& p, Measure ms, Kind k, int c) {
    if constexpr (std::is_same_v<T, float>)
        return floatModel(p, ms, k, c);
    else
        return integerModel(p, ms, k, c);
}

// ---- Running an export on guarded images --------------------------------------------------------

template <class T>
struct Images {
    GuardedImage<T> a, b;
    GuardedImage<uint8_t> m;
    Images(const Planes<T>& p, int pad, int padRows, int extraStep)
        : a(p.width, p.height, p.channels, pad * p.channels, padRows, extraStep * int(sizeof(T))),
          b(p.width, p.height, p.channels, pad * p.channels, padRows, extraStep * int(sizeof(T))),
          m(p.width, p.height, 1, pad, padRows, extraStep) {
        a.fillRoi([&](int x, int y, int c) { return p.A(x, y, c); });
        b.fillRoi([&](int x, int y, int c) { return p.B(x, y, c); });
        m.fillRoi([&](int x, int y, int) { return p.M(x, y); });
    }
    Outcome run(const Member& mb, int coi) {
        double out = -7.0;
        const OzkResult st = mb.call(a.roi(), a.step(), b.roi(), b.step(), m.roi(), m.step(),
                                     OzkRoiSize{a.width(), a.height()}, coi, &out);
        EXPECT_TRUE(a.outsideUnchanged());
        EXPECT_TRUE(b.outsideUnchanged());
        return {st, out};
    }
};

template <class T>
T randomValue(Rng& rng) {
    // Extremes often, so saturating and sign paths are exercised.
    const int pick = rng.uniformInt(0, 9);
    if constexpr (std::is_same_v<T, float>) {
        if (pick == 0) return 0.0f;
        return float(rng.uniformReal(-300.0, 300.0));
    } else {
        if (pick == 0) return std::numeric_limits<T>::min();
        if (pick == 1) return std::numeric_limits<T>::max();
        return rng.value<T>();
    }
}

template <class T>
Planes<T> randomPlanes(Rng& rng, int width, int height, int channels) {
    Planes<T> p{width, height, channels, {}, {}, {}};
    const std::size_t n = std::size_t(width) * height * channels;
    for (std::size_t i = 0; i < n; ++i) p.a.push_back(randomValue<T>(rng));
    for (std::size_t i = 0; i < n; ++i) p.b.push_back(randomValue<T>(rng));
    for (int y = 0; y < height; ++y) {
        const bool emptyRow = rng.uniformInt(0, 7) == 0;
        for (int x = 0; x < width; ++x)
            p.m.push_back(emptyRow ? 0 : rng.uniformInt(0, 3) == 0 ? 0 : uint8_t(rng.uniformInt(1, 255)));
    }
    return p;
}

void expectOutcome(const Outcome& want, const Outcome& got, bool exact) {
    EXPECT_EQ(want.status, got.status);
    if (exact || !std::isfinite(want.value)) {
        EXPECT_EQ(bitsOf(want.value), bitsOf(got.value)) << want.value << " vs " << got.value;
    } else {
        EXPECT_NEAR(want.value, got.value, 1e-12 * std::fabs(want.value));
    }
}

// 32f vector sums in double may differ from the sequential model in the last bits; the
// one-image three-channel L2 fixes its single-precision order.
template <class T>
bool exactFor(const Member& mb) {
    return !std::is_same_v<T, float> || mb.kind == Kind::Inf ||
           (mb.measure == Measure::One && mb.kind == Kind::L2 && mb.channels == 3);
}

template <class T>
void checkAgainstModel(uint32_t seed) {
    Rng rng(seed);
    struct Geometry {
        int width, height, pad, padRows, extraStep;
    };
    // Widths around every block size (4, 8, 16) and the three-channel blocks, ROIs flush against
    // the guard page (pad 0) and inside padded planes.
    const Geometry geometries[] = {{1, 1, 0, 0, 0},  {3, 2, 0, 0, 0},  {4, 3, 1, 1, 0},  {5, 2, 0, 0, 0},
                                   {7, 3, 2, 1, 3},  {8, 2, 0, 0, 0},  {12, 3, 0, 0, 0}, {15, 2, 1, 0, 0},
                                   {16, 3, 0, 0, 0}, {17, 2, 3, 1, 1}, {23, 2, 0, 0, 0}, {31, 2, 0, 0, 0},
                                   {33, 3, 5, 2, 0}, {47, 2, 0, 0, 0}, {70, 4, 1, 1, 2}, {129, 3, 0, 0, 0}};
    for (const Member& mb : membersOf<T>()) {
        for (const Geometry& g : geometries) {
            const Planes<T> p = randomPlanes<T>(rng, g.width, g.height, mb.channels);
            Images<T> im(p, g.pad, g.padRows, g.extraStep);
            for (int coi = 1; coi <= mb.channels; ++coi) {
                SCOPED_TRACE(mb.name + " width " + std::to_string(g.width) + " coi " + std::to_string(coi));
                expectOutcome(model(p, mb.measure, mb.kind, coi - 1), im.run(mb, coi), exactFor<T>(mb));
            }
        }
    }
}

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
    static const std::vector<Member> all = membersOf<T>();
    for (const Member& m : all)
        if (m.name == name) return m;
    ADD_FAILURE() << "no member " << name;
    return all.front();
}

TEST(Norm, SingleSelectedPixelsGiveTheDefiningValues) {
    const float sq65535 = 65535.0f * 65535.0f;  // rounded to single precision
    struct Row {
        const char* name;
        double want;
    };
    // Each at a single pixel (width 1) and inside a vector block (width 40, pixel 21).
    for (int width : {1, 40}) {
        const int at = width == 1 ? 0 : 21;
        SCOPED_TRACE(width);
        for (const Row& r : {Row{"ozkiNorm_Inf_8s_C1MR", 128.0}, Row{"ozkiNorm_L2_8s_C1MR", 128.0},
                             Row{"ozkiNorm_L1_8s_C3CMR", 128.0}, Row{"ozkiNorm_Inf_8s_C3CMR", 128.0}}) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(r.want, onePixel<int8_t>(member<int8_t>(r.name), width, at, -128, 0, 2).value);
        }
        EXPECT_EQ(255.0, onePixel<uint8_t>(member<uint8_t>("ozkiNorm_L2_8u_C1MR"), width, at, 255, 0).value);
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
        EXPECT_LT(std::sqrt(double(sq65535)), 65535.0);
    }
    // The three-channel difference squares row-end pixels in double precision: exactly 65535;
    // inside a block of 8 it is the single-precision square.
    const Member& c3 = member<uint16_t>("ozkiNormDiff_L2_16u_C3CMR");
    EXPECT_EQ(65535.0, onePixel<uint16_t>(c3, 1, 0, 0, 65535, 3).value);
    EXPECT_EQ(65535.0, onePixel<uint16_t>(c3, 13, 9, 0, 65535, 3).value);
    EXPECT_EQ(std::sqrt(double(sq65535)), onePixel<uint16_t>(c3, 13, 5, 0, 65535, 3).value);
}

TEST(Norm, SignedDifferencesSpanTheFullByteRange) {
    // -128 against 127 everywhere: |d| = 255 in the vector blocks and at the row ends.
    for (int channels : {1, 3}) {
        for (int width : {1, 37}) {
            Planes<int8_t> p{width, 2, channels, {}, {}, {}};
            p.a.assign(std::size_t(width) * 2 * channels, -128);
            p.b.assign(std::size_t(width) * 2 * channels, 127);
            p.m.assign(std::size_t(width) * 2, 9);
            Images<int8_t> im(p, 1, 0, 0);
            const double n = 2.0 * width;
            for (const Member& mb : membersOf<int8_t>()) {
                if (mb.measure != Measure::Diff || mb.channels != channels) continue;
                SCOPED_TRACE(mb.name + " width " + std::to_string(width));
                const double want = mb.kind == Kind::Inf  ? 255.0
                                    : mb.kind == Kind::L1 ? 255.0 * n
                                                          : std::sqrt(255.0 * 255.0 * n);
                const Outcome o = im.run(mb, channels);
                EXPECT_EQ(ozkResultNoError, o.status);
                EXPECT_EQ(want, o.value);
            }
        }
    }
}

TEST(Norm, L1Of8uAgreesOnBothSidesOfThePixelCountThreshold) {
    const Member& mb = member<uint8_t>("ozkiNorm_L1_8u_C1MR");
    for (int height : {2047, 2048}) {  // 4,192,256 and 4,194,304 pixels
        const int width = 2048;
        std::vector<uint8_t> img(std::size_t(width) * height, 255), mask(std::size_t(width) * height, 1);
        double out = 0;
        ASSERT_EQ(ozkResultNoError, mb.call(img.data(), width, nullptr, 0, mask.data(), width,
                                            OzkRoiSize{width, height}, 1, &out));
        EXPECT_EQ(255.0 * width * height, out) << height;
    }
    // Both kernels, on a small ROI with a partial mask, give the same total.
    Rng rng(7);
    const Planes<uint8_t> p = randomPlanes<uint8_t>(rng, 53, 9, 1);
    int32_t narrow = -1;
    double wide = -1;
    ozk::normL1Kernel_8u_C1M(p.a.data(), p.m.data(), &narrow, 53, 53, 9, 53);
    ozk::normL1WideKernel_8u_C1M(p.a.data(), p.m.data(), &wide, 53, 53, 9, 53);
    EXPECT_EQ(model(p, Measure::One, Kind::L1, 0).value, double(narrow));
    EXPECT_EQ(double(narrow), wide);
}

TEST(Norm, EmptyMaskGivesZeroAndRelativeNormsNaN) {
    auto all = [](auto tag) {
        using T = decltype(tag);
        for (const Member& mb : membersOf<T>()) {
            Rng rng(11);
            Planes<T> p = randomPlanes<T>(rng, 21, 2, mb.channels);
            p.m.assign(p.m.size(), 0);
            Images<T> im(p, 0, 0, 0);
            SCOPED_TRACE(mb.name);
            const Outcome o = im.run(mb, mb.channels);
            if (mb.measure == Measure::Rel) {
                EXPECT_EQ(ozkResultDivisionByZero, o.status);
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
            Planes<T> p{19, 2, mb.channels, {}, {}, {}};
            p.a.assign(std::size_t(19) * 2 * mb.channels, T(5));
            p.b.assign(p.a.size(), T(0));
            p.m.assign(std::size_t(19) * 2, 1);
            Images<T> zero(p, 0, 0, 0);
            const Outcome inf = zero.run(mb, mb.channels);
            EXPECT_EQ(ozkResultDivisionByZero, inf.status);
            EXPECT_EQ(kPlusInf, bitsOf(inf.value));
            // Equal images against a non-zero reference: 0 and no warning.
            p.b = p.a;
            Images<T> same(p, 0, 0, 0);
            const Outcome z = same.run(mb, mb.channels);
            EXPECT_EQ(ozkResultNoError, z.status);
            EXPECT_EQ(0.0, z.value);
        }
    };
    forEachType(zeroReference);

    // 128 / 128 for the signed reference -128.
    EXPECT_EQ(1.0, onePixel<int8_t>(member<int8_t>("ozkiNormRel_Inf_8s_C1MR"), 1, 0, 0, -128).value);
    EXPECT_EQ(1.0, onePixel<int8_t>(member<int8_t>("ozkiNormRel_Inf_8s_C1MR"), 40, 17, 0, -128).value);

    // sqrt(25 / 9): (0, 3) and (4, 0).
    Planes<uint8_t> p{2, 1, 1, {0, 4}, {3, 0}, {1, 1}};
    Images<uint8_t> im(p, 0, 0, 0);
    const Outcome o = im.run(member<uint8_t>("ozkiNormRel_L2_8u_C1MR"), 1);
    EXPECT_EQ(ozkResultNoError, o.status);
    EXPECT_EQ(std::sqrt(25.0 / 9.0), o.value);

    // A NaN numerator over a zero denominator gives -inf.
    for (const char* name : {"ozkiNormRel_L1_32f_C1MR", "ozkiNormRel_L2_32f_C1MR"}) {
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
                Images<T> first(p, 0, 0, 0);
                const Outcome want = first.run(mb, coi);
                for (std::size_t i = 0; i < p.a.size(); ++i) {
                    if (int(i % 3) == coi - 1) continue;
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
    const uint8_t* t8 = ozk::coiMaskTable8Bit.bytes;
    const uint8_t* t16 = ozk::coiMaskTable16Bit.bytes;
    EXPECT_EQ(0u, ozk::addressOf(t8) % 16);
    EXPECT_EQ(0u, ozk::addressOf(t16) % 16);
    const std::vector<std::vector<int>> shuffle8 = {{0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10, 5},
                                                    {5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10},
                                                    {10, 5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15}};
    const std::vector<std::vector<int>> shuffle16 = {
        {0, 3, 6, 1, 4, 7, 2, 5}, {5, 0, 3, 6, 1, 4, 7, 2}, {2, 5, 0, 3, 6, 1, 4, 7}};
    // Bytes (8-bit) or elements (16-bit) kept from each third, per channel.
    const std::vector<std::vector<std::vector<int>>> keep8 = {
        {{0, 3, 6, 9, 12, 15}, {2, 5, 8, 11, 14}, {1, 4, 7, 10, 13}},
        {{1, 4, 7, 10, 13}, {0, 3, 6, 9, 12, 15}, {2, 5, 8, 11, 14}},
        {{2, 5, 8, 11, 14}, {1, 4, 7, 10, 13}, {0, 3, 6, 9, 12, 15}}};
    const std::vector<std::vector<std::vector<int>>> keep16 = {
        {{0, 3, 6}, {1, 4, 7}, {2, 5}}, {{1, 4, 7}, {2, 5}, {0, 3, 6}}, {{2, 5}, {0, 3, 6}, {1, 4, 7}}};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        for (int third = 0; third < 3; ++third) {
            for (int j = 0; j < 16; ++j) {
                const bool k = std::count(keep8[c][third].begin(), keep8[c][third].end(), j) > 0;
                EXPECT_EQ(k ? 0xFF : 0x00, t8[64 * c + 16 * third + j]);
                EXPECT_EQ(t8[64 * c + 16 * third + j], ozk::biasBlock_8s.bytes[48 * c + 16 * third + j]);
            }
            for (int j = 0; j < 8; ++j) {
                const bool k = std::count(keep16[c][third].begin(), keep16[c][third].end(), j) > 0;
                EXPECT_EQ(k ? 0xFF : 0x00, t16[64 * c + 16 * third + 2 * j]);
                EXPECT_EQ(k ? 0xFF : 0x00, t16[64 * c + 16 * third + 2 * j + 1]);
            }
        }
        for (int j = 0; j < 16; ++j) EXPECT_EQ(shuffle8[c][j], t8[64 * c + 48 + j]);
        for (int j = 0; j < 8; ++j) EXPECT_EQ(shuffle16[c][j], t16[64 * c + 48 + j]);
        for (int j = 8; j < 16; ++j) EXPECT_EQ(0, t16[64 * c + 48 + j]);
    }
    for (int j = 0; j < 16; ++j) {
        EXPECT_EQ(0x80, t8[192 + j]);
        EXPECT_EQ(0x80, ozk::biasBlock_8s.bytes[144 + j]);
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
                    EXPECT_EQ(3 * at + c + 1, int(mx8)) << c << " " << at;
                } else {
                    ozk::normInfKernel_16u_C3CM(img.data(), mask.data(), &mx16, 6 * block, block, 1, block,
                                                c);
                    ozk::normL1Kernel_16u_C3CM(img.data(), mask.data(), &sum, 6 * block, block, 1, block, c);
                    EXPECT_EQ(3 * at + c + 1, int(mx16)) << c << " " << at;
                }
                EXPECT_EQ(double(3 * at + c + 1), sum) << c << " " << at;
            }
    };
    run(uint8_t{}, 16);
    run(uint16_t{}, 8);
}

// ---- Argument checks ----------------------------------------------------------------------------

TEST(Norm, ArgumentChecksInEachFamilysOrder) {
    alignas(16) static uint16_t w16[4 * 64 * 3];
    alignas(16) static float f32[4 * 64 * 3];
    alignas(16) static uint8_t u8[4 * 64 * 3];
    alignas(16) static uint8_t mk[4 * 64];
    double out = 0;
    const OzkRoiSize r{4, 2};
    using ozktest::CheckCase;
    std::vector<CheckCase> cases = {
        // One image: pointers, size, source step, source step multiple, mask step, coi.
        {"norm null source, width 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(nullptr, 8, mk, 4, {0, 2}, &out);
         },
         ozkResultNullPointer},
        {"norm null mask", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, nullptr, 4, r, &out); },
         ozkResultNullPointer},
        {"norm null result", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, r, nullptr); },
         ozkResultNullPointer},
        {"norm width 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, {0, 2}, &out);
         },
         ozkResultBadSize},
        {"norm height 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, {4, 0}, &out);
         },
         ozkResultBadSize},
        {"norm 16u step below a row", [&] { return ozkiNorm_L1_16u_C1MR(w16, 7, mk, 4, r, &out); },
         ozkResultBadStep},
        {"norm 16u odd step before small mask step",
         [&] { return ozkiNorm_L1_16u_C1MR(w16, 9, mk, 3, r, &out); }, ozkResultStepNotMultiple},
        {"norm 32f step not a multiple of 4 before small mask step",
         [&] { return ozkiNorm_L2_32f_C1MR(f32, 18, mk, 3, r, &out); }, ozkResultStepNotMultiple},
        {"norm mask step below width", [&] { return ozkiNorm_Inf_8u_C1MR(u8, 4, mk, 3, r, &out); },
         ozkResultBadStep},
        {"norm odd mask step accepted", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 5, r, &out); },
         ozkResultNoError},
        {"norm exact steps accepted (C3 16u)",
         [&] { return ozkiNorm_L2_16u_C3CMR(w16, 24, mk, 4, r, 3, &out); }, ozkResultNoError},
        {"norm C3 8u step below 3·width", [&] { return ozkiNorm_Inf_8u_C3CMR(u8, 11, mk, 4, r, 1, &out); },
         ozkResultBadStep},
        {"norm coi 0 after steps", [&] { return ozkiNorm_Inf_8u_C3CMR(u8, 12, mk, 4, r, 0, &out); },
         ozkResultBadChannelOfInterest},
        {"norm coi 4", [&] { return ozkiNorm_L1_32f_C3CMR(f32, 48, mk, 4, r, 4, &out); },
         ozkResultBadChannelOfInterest},
        {"norm small mask step before coi", [&] { return ozkiNorm_L1_32f_C3CMR(f32, 48, mk, 3, r, 4, &out); },
         ozkResultBadStep},
        {"norm negative step",
         [&] { return ozkiNorm_L1_8s_C1MR(reinterpret_cast<int8_t*>(u8), -4, mk, 4, r, &out); },
         ozkResultBadStep},
        // Two images: pointers, size, all three steps, then both step multiples, then coi.
        {"diff null second source, width 0",
         [&] {
             return ozkiNormDiff_L1_16u_C1MR(w16, 8, nullptr, 8, mk, 4, {0, 0}, &out);
         },
         ozkResultNullPointer},
        {"diff null mask", [&] { return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, nullptr, 4, r, &out); },
         ozkResultNullPointer},
        {"diff null result", [&] { return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, mk, 4, r, nullptr); },
         ozkResultNullPointer},
        {"diff height 0",
         [&] {
             return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, mk, 4, {4, 0}, &out);
         },
         ozkResultBadSize},
        {"diff small second step before odd first step",
         [&] { return ozkiNormDiff_L1_16u_C1MR(w16, 9, w16, 6, mk, 4, r, &out); }, ozkResultBadStep},
        {"diff small mask step before odd step",
         [&] { return ozkiNormDiff_L1_16u_C1MR(w16, 9, w16, 8, mk, 3, r, &out); }, ozkResultBadStep},
        {"diff odd second step",
         [&] { return ozkiNormDiff_L2_16u_C3CMR(w16, 24, w16, 25, mk, 4, r, 0, &out); },
         ozkResultStepNotMultiple},
        {"diff 32f second step not a multiple of 4",
         [&] { return ozkiNormDiff_Inf_32f_C1MR(f32, 16, f32, 18, mk, 4, r, &out); },
         ozkResultStepNotMultiple},
        {"diff 8u odd steps accepted",
         [&] { return ozkiNormDiff_L2_8u_C3CMR(u8, 13, u8, 15, mk, 5, r, 2, &out); }, ozkResultNoError},
        {"diff coi 4",
         [&] {
             return ozkiNormDiff_L2_8s_C3CMR(reinterpret_cast<int8_t*>(u8), 12, reinterpret_cast<int8_t*>(u8),
                                             12, mk, 4, r, 4, &out);
         },
         ozkResultBadChannelOfInterest},
        // Relative norms: the difference norms' order and codes.
        {"rel null first source", [&] { return ozkiNormRel_L2_16u_C1MR(nullptr, 8, w16, 8, mk, 4, r, &out); },
         ozkResultNullPointer},
        {"rel small mask step before odd step",
         [&] { return ozkiNormRel_L1_16u_C1MR(w16, 9, w16, 8, mk, 3, r, &out); }, ozkResultBadStep},
        {"rel 32f step not a multiple of 4",
         [&] { return ozkiNormRel_L1_32f_C3CMR(f32, 50, f32, 48, mk, 4, r, 1, &out); },
         ozkResultStepNotMultiple},
        {"rel coi 0", [&] { return ozkiNormRel_Inf_16u_C3CMR(w16, 24, w16, 24, mk, 4, r, 0, &out); },
         ozkResultBadChannelOfInterest},
    };
    ozktest::expectChecks(cases);

    // A failed check leaves the result alone.
    double untouched = 42.0;
    EXPECT_EQ(ozkResultBadChannelOfInterest,
              ozkiNormRel_Inf_8u_C3CMR(u8, 12, u8, 12, mk, 4, r, 4, &untouched));
    EXPECT_EQ(ozkResultBadChannelOfInterest, ozkiNorm_L2_8u_C3CMR(u8, 12, mk, 4, r, 0, &untouched));
    EXPECT_EQ(42.0, untouched);
}

// ---- Peer ---------------------------------------------------------------------------------------

#ifdef OZK_HAVE_PEER
template <class T>
int cvDepth() {
    if constexpr (std::is_same_v<T, uint8_t>)
        return CV_8U;
    else if constexpr (std::is_same_v<T, int8_t>)
        return CV_8S;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return CV_16U;
    else
        return CV_32F;
}

template <class T>
void crossCheck(uint32_t seed) {
    Rng rng(seed);
    const int width = 643, height = 479;
    for (const Member& mb : membersOf<T>()) {
        Planes<T> p = randomPlanes<T>(rng, width, height, mb.channels);
        if (mb.measure == Measure::Rel)  // keep the reference away from zero
            for (T& v : p.b)
                if (v == T(0)) v = T(1);
        cv::Mat a(height, width, CV_MAKETYPE(cvDepth<T>(), mb.channels), p.a.data());
        cv::Mat b(height, width, a.type(), p.b.data());
        cv::Mat m(height, width, CV_8U, p.m.data());
        const int type = mb.kind == Kind::Inf  ? cv::NORM_INF
                         : mb.kind == Kind::L1 ? cv::NORM_L1
                                               : cv::NORM_L2;
        for (int coi = 1; coi <= mb.channels; ++coi) {
            cv::Mat ca = a, cb = b;
            if (mb.channels == 3) {
                cv::extractChannel(a, ca, coi - 1);
                cv::extractChannel(b, cb, coi - 1);
            }
            double peer = 0;
            if (mb.measure == Measure::One)
                peer = cv::norm(ca, type, m);
            else if (mb.measure == Measure::Diff)
                peer = cv::norm(ca, cb, type, m);
            else
                peer = cv::norm(ca, cb, type | cv::NORM_RELATIVE, m);
            double out = 0;
            ASSERT_EQ(ozkResultNoError, mb.call(a.data, int(a.step), b.data, int(b.step), m.data, int(m.step),
                                                OzkRoiSize{width, height}, coi, &out))
                << mb.name;
            // The peer adds a small epsilon to relative denominators and sums floats in its own way.
            const double tol =
                (std::is_same_v<T, float> || sizeof(T) == 2 || mb.measure == Measure::Rel) ? 1e-6 : 0.0;
            EXPECT_NEAR(peer, out, tol * std::fabs(peer)) << mb.name << " coi " << coi;
        }
    }
}

TEST(NormPeer, AgreesWithPeerWithMaskAndExtractedChannel) {
    crossCheck<uint8_t>(31);
    crossCheck<int8_t>(32);
    crossCheck<uint16_t>(33);
    crossCheck<float>(34);
}
#endif

}  // namespace

namespace {

// The 32f kernels that no export calls: selection by the mask, float results.
TEST(NormKernels32f, SelectingKernelsMatchTheirModel) {
    Rng rng(41);
    for (int width : {1, 3, 4, 7, 8, 13, 33}) {
        for (int channels : {1, 3}) {
            const Planes<float> p = randomPlanes<float>(rng, width, 3, channels);
            const int step = width * channels * 4;
            for (int c = 0; c < channels; ++c) {
                SCOPED_TRACE(std::to_string(width) + " channels " + std::to_string(channels) + " c " +
                             std::to_string(c));
                float mx = 0, mxd = 0;
                double l1 = 0, l2 = 0;
                for (int y = 0; y < p.height; ++y) {
                    float r1 = 0, r2 = 0;
                    for (int x = 0; x < width; ++x) {
                        if (!p.M(x, y)) continue;
                        const float v = p.A(x, y, c);
                        mx = std::max(mx, std::fabs(v));
                        mxd = std::max(mxd, std::fabs(v - p.B(x, y, c)));
                        r1 += std::fabs(v);
                        r2 += v * v;
                    }
                    l1 += r1;
                    l2 += r2;
                }
                float got = -1;
                if (channels == 1) {
                    ozk::normL1Kernel_32f_C1M(p.a.data(), p.m.data(), &got, step, width, p.height, width);
                    EXPECT_EQ(float(l1), got);
                    ozk::normL2Kernel_32f_C1M(p.a.data(), p.m.data(), &got, step, width, p.height, width);
                    EXPECT_EQ(float(l2), got);
                    ozk::normDiffInfKernel_32f_C1M(p.a.data(), p.b.data(), p.m.data(), &got, step, step,
                                                   width, p.height, width);
                    EXPECT_EQ(mxd, got);
                } else {
                    ozk::normInfKernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c,
                                                &got);
                    EXPECT_EQ(mx, got);
                    ozk::normL1Kernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c, &got);
                    EXPECT_EQ(float(l1), got);
                    ozk::normL2Kernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c, &got);
                    EXPECT_EQ(float(l2), got);
                    // Table entry p keeps channel c of the pixels whose bit in p is clear, sign cleared.
                    alignas(16) uint32_t table[16][16] = {};
                    for (int pattern = 0; pattern < 16; ++pattern)
                        for (int e = 0; e < 12; ++e)
                            table[pattern][e] = (e % 3 == c && !(pattern >> (e / 3) & 1)) ? 0x7FFFFFFFu : 0u;
                    ozk::normDiffInfKernel_32f_C3CM(p.a.data(), p.b.data(), p.m.data(), &got,
                                                    reinterpret_cast<const uint8_t*>(table), step, step,
                                                    width, p.height, width, c);
                    EXPECT_EQ(mxd, got);
                }
            }
        }
    }
}

}  // namespace

namespace {

// 16-bit and 32f rows need whole-element steps but not an aligned start: a first pixel one byte
// past an element boundary gives the same results.
template <class T>
void checkUnalignedRows(uint32_t seed) {
    Rng rng(seed);
    for (const Member& mb : membersOf<T>()) {
        for (int width : {5, 29}) {
            const Planes<T> p = randomPlanes<T>(rng, width, 3, mb.channels);
            const int step = (width * mb.channels + 3) * int(sizeof(T));
            std::vector<uint8_t> a(std::size_t(step) * p.height + 1), b(a.size());
            for (int y = 0; y < p.height; ++y) {
                const std::size_t n = std::size_t(width) * mb.channels;
                std::memcpy(&a[1 + std::size_t(y) * step], &p.a[n * y], n * sizeof(T));
                std::memcpy(&b[1 + std::size_t(y) * step], &p.b[n * y], n * sizeof(T));
            }
            for (int coi = 1; coi <= mb.channels; ++coi) {
                SCOPED_TRACE(mb.name + " width " + std::to_string(width) + " coi " + std::to_string(coi));
                double out = -7;
                const OzkResult st = mb.call(&a[1], step, &b[1], step, p.m.data(), width,
                                             OzkRoiSize{width, p.height}, coi, &out);
                expectOutcome(model(p, mb.measure, mb.kind, coi - 1), Outcome{st, out}, exactFor<T>(mb));
            }
        }
    }
}

TEST(Norm, RowsNeedNotStartOnAnElementBoundary) {
    checkUnalignedRows<uint16_t>(51);
    checkUnalignedRows<float>(52);
}

}  // namespace
