// The norm tests' shared fixture: the exports behind one signature, the scalar model of every
// norm, and the runs of an export on guarded images.
#pragma once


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


#include "statistics/norm.h"

namespace normmodel {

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

// The members of each element type, in norm_members.cpp.
template <class T>
std::vector<Member> membersOf();
template <>
std::vector<Member> membersOf<uint8_t>();
template <>
std::vector<Member> membersOf<int8_t>();
template <>
std::vector<Member> membersOf<uint16_t>();
template <>
std::vector<Member> membersOf<float>();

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

inline Outcome relQuotient(Kind k, double n, double d) {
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
inline Outcome floatModel(const Planes<float>& p, Measure ms, Kind k, int c) {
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

inline void expectOutcome(const Outcome& want, const Outcome& got, bool exact) {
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

}  // namespace normmodel
