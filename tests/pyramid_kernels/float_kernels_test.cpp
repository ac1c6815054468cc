// The 32f smoothing kernels against a model that writes each region's grouping from mirrored
// indices of the whole image (no ring, no edge buffers); inputs spread over many magnitudes so a
// swapped grouping changes last bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel_fixture.h"

using namespace pyrtest;
using ozk::PyramidDownKernelState;

namespace {

enum Kind { k3C1, k5C1, kAnyC1, k3C3, k5C3, kAnyC3 };

using Fn = void (*)(const float*, int32_t, float*, PyramidDownKernelState*, int32_t, int32_t, int32_t, int32_t,
                    int32_t, int32_t, int32_t);

struct Case {
    const char* name;
    Fn fn;
    Kind kind;
    int nc;
};
const Case kCases[] = {
    {"3_C1", ozk::pyrDownFilter3Kernel_32f_C1, k3C1, 1}, {"5_C1", ozk::pyrDownFilter5Kernel_32f_C1, k5C1, 1},
    {"any_C1", ozk::pyrDownFilterKernel_32f_C1, kAnyC1, 1}, {"3_C3", ozk::pyrDownFilter3Kernel_32f_C3, k3C3, 3},
    {"5_C3", ozk::pyrDownFilter5Kernel_32f_C3, k5C3, 3}, {"any_C3", ozk::pyrDownFilterKernel_32f_C3, kAnyC3, 3},
};

// Pair sums in lanes: lane 0 of A starts with acc; term l of a block goes to lane l mod lanes.
template <class Term>
float lanes(float acc, int count, int laneCount, Term term) {
    float A[16] = {acc};
    for (int k = 0; k < count; ++k) A[k % laneCount] = A[k % laneCount] + term(k);
    float V[8];
    for (int j = 0; j < 8; ++j) V[j] = laneCount == 16 ? A[j] + A[j + 8] : A[j];
    const float W0 = V[0] + V[4], W1 = V[1] + V[5], W2 = V[2] + V[6], W3 = V[3] + V[7];
    return (W0 + W2) + (W1 + W3);
}

float horizontal(Kind kind, const float* row, int w, int nc, int r, const std::vector<float>& t, int x, int c) {
    auto P = [&](int q) { return row[mirrorIndex(q, w) * nc + c]; };
    auto S = [&](int d) { return P(x - d) + P(x + d); };
    const float C = P(x);
    const int e = x * nc + c, n = w * nc;
    switch (kind) {
        case k3C1: return S(1) * t[1] + C * t[0];
        case k5C1:
            if (x < 2 || x >= w - 2) return (C * t[0] + S(2) * t[2]) + S(1) * t[1];
            return (C * t[0] + S(1) * t[1]) + S(2) * t[2];
        case k3C3: {
            const int c12 = (3 * w - 10) / 12;
            if (w >= 9 && e >= 4 && e <= 12 * c12 + 3) return (P(x - 1) * t[1] + C * t[0]) + P(x + 1) * t[1];
            return C * t[0] + S(1) * t[1];
        }
        case k5C3:
            if (w >= 7 && x == 0) return (S(1) * t[1] + S(2) * t[2]) + C * t[0];
            if (w >= 7 && x == 1) return S(2) * t[2] + (C * t[0] + S(1) * t[1]);
            return (S(2) * t[2] + S(1) * t[1]) + C * t[0];
        case kAnyC1:
        case kAnyC3: {
            if (x < r || x >= w - r) {
                const int s = x < r ? x : x - (w - r);
                auto pair = [&](int k) { return S(r - k) * t[r - k]; };
                float acc = C * t[0];
                int k = 0;
                if (nc == 1) {
                    const int p = (8 - s % 8) % 8;
                    if (r >= 16 + p) {
                        for (; k < p; ++k) acc = acc + pair(k);
                        const int q = r - ((r - p) % 16);
                        acc = lanes(acc, q - p, 16, [&](int l) { return pair(p + l); });
                        k = q;
                    }
                } else if (r >= 8) {
                    const int q = 8 * (r / 8);
                    acc = lanes(acc, q, 8, pair);
                    k = q;
                }
                for (; k < r; ++k) acc = acc + pair(k);
                return acc;
            }
            if (nc == 1) {
                const int G = w - r - (r > 4 ? r : 4);  // last start of a group of four
                const int last = G >= r ? r + 4 * ((G - r) / 4) + 4 : r;
                float v;
                if (x < last)
                    v = ((S(1) * t[1] + C * t[0]) + S(3) * t[3]) + S(2) * t[2];
                else
                    v = (S(3) * t[3] + S(1) * t[1]) + (S(2) * t[2] + C * t[0]);
                for (int d = r; d >= 4; --d) v = v + S(d) * t[d];
                return v;
            }
            const bool groups = w >= 3 * r + 1;
            const int a = groups ? (n - 6 * r - 4) / 3 : -1;
            if (groups && e <= 3 * r + 3 * a + 3) {
                float v = (S(2) * t[2] + S(1) * t[1]) + C * t[0];
                for (int d = r; d >= 3; --d) v = v + S(d) * t[d];
                return v;
            }
            float acc = C * t[0];
            int d = 1;
            if (r >= 16) {
                const int blocks = 16 * (r / 16);
                acc = lanes(acc, blocks, 16, [&](int l) { return S(l + 1) * t[l + 1]; });
                d = blocks + 1;
            }
            for (; d <= r; ++d) acc = acc + S(d) * t[d];
            return acc;
        }
    }
    return 0;
}

float vertical(Kind kind, const std::vector<std::vector<float>>& H, int y, int e, int r, const std::vector<float>& t) {
    const int h = int(H.size());
    auto F = [&](int d) { return H[mirrorIndex(y + d, h)][e]; };
    auto S = [&](int d) { return F(-d) + F(d); };
    switch (kind) {
        case k3C1: return S(1) * t[1] + F(0) * t[0];
        case k3C3: return F(0) * t[0] + S(1) * t[1];
        case k5C1:
        case k5C3: return (F(0) * t[0] + S(1) * t[1]) + S(2) * t[2];
        default: {
            float v = ((S(2) * t[2] + S(3) * t[3]) + S(1) * t[1]) + F(0) * t[0];
            for (int d = 4; d <= r; ++d) v = v + S(d) * t[d];
            return v;
        }
    }
}

std::vector<float> floatTaps(int r, uint32_t seed) {
    ozktest::Rng rng(seed);
    std::vector<float> t(r + 1);
    for (auto& v : t) v = float(rng.uniformReal(0.01, 0.3));
    return t;
}

void runCase(const Case& k, int K, int w, int h, uint32_t seed, const float* special = nullptr) {
    const int r = K / 2, n = w * k.nc;
    ozktest::GuardedImage<float> img(w, h, k.nc, 0, 0, 4 * (seed % 3));
    ozktest::Rng rng(seed);
    img.fillRoi([&](int, int, int) { return float(rng.uniformReal(-1, 1) * std::ldexp(1.0, rng.uniformInt(-8, 8))); });
    if (special) img.at(w / 2, h / 2, 0) = *special, img.snapshot();
    const auto t = floatTaps(r, seed);
    const int workStep = (n + 3) & ~3;
    WorkImage<float> work(n, workStep, h, int(seed % 2));
    KernelBox box(K, n, 4, 3 * r * k.nc, 4);
    box.setTaps32f(t);
    const int srcStep = img.step() / 4;
    k.fn(img.roi(), srcStep, work.data(), box.state(), workStep, w, h, K, 0, 3, 0);
    std::vector<std::vector<float>> H(h, std::vector<float>(n));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < k.nc; ++c) H[y][x * k.nc + c] = horizontal(k.kind, img.roi() + y * srcStep, w, k.nc, r, t, x, c);
    for (int y = 0; y < h; ++y)
        for (int e = 0; e < n; ++e) {
            const float want = vertical(k.kind, H, y, e, r, t), got = work.at(y, e);
            if (std::isnan(want)) {
                ASSERT_TRUE(std::isnan(got)) << k.name << " w " << w << " y " << y << " e " << e;
                continue;
            }
            uint32_t a, b;
            std::memcpy(&a, &want, 4);
            std::memcpy(&b, &got, 4);
            ASSERT_EQ(a, b) << k.name << " K " << K << " w " << w << " h " << h << " y " << y << " e " << e << ": " << want
                            << " vs " << got;
        }
    EXPECT_TRUE(work.slackIntact());
    EXPECT_TRUE(box.canariesIntact());
}

}  // namespace

TEST(SmoothingFloat, KernelsMatchModelOverWidthSweep) {
    uint32_t seed = 100;
    for (const auto& k : kCases) {
        const bool any = k.kind == kAnyC1 || k.kind == kAnyC3;
        const std::vector<int> sizes = any ? std::vector<int>{7, 9, 17, 33, 41} : std::vector<int>{k.kind == k3C1 || k.kind == k3C3 ? 3 : 5};
        for (int K : sizes) {
            for (int w = K + 1; w <= K + 14; ++w) runCase(k, K, w, K + 1 + w % 3, seed++);
            for (int w : {3 * K + 5, 70}) runCase(k, K, w, K + 3, seed++);
        }
    }
}

// The model's groupings differ from the folded sum: the kernels must follow the model, not the
// plain formula. A swapped grouping (here: the interior grouping at the ends of a five-tap row) is
// caught by the sweep; this pins the Part's named example rows.
TEST(SmoothingFloat, GroupingRegionsOfNamedRows) {
    for (int w : {6, 7}) runCase(kCases[4], 5, w, 6, 900 + w);  // pixel 1 of 5_C3, both groupings
    for (int w : {8, 9}) runCase(kCases[3], 3, w, 5, 910 + w);  // 3_C3 unfolded block from 9 pixels
    runCase(kCases[2], 33, 40, 34, 920);                        // long edge form at s = 0, short at s = 1
    runCase(kCases[5], 17, 24, 18, 930);                        // three-channel long form, no groups
}

TEST(SmoothingFloat, NonFiniteValuesStayInTheirWindow) {
    const float specials[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const auto& k : kCases) {
        const bool any = k.kind == kAnyC1 || k.kind == kAnyC3;
        const int K = any ? 7 : (k.kind == k3C1 || k.kind == k3C3 ? 3 : 5);
        for (float s : specials) runCase(k, K, 2 * K + 4, 2 * K + 2, 77, &s);
    }
    // Locality: one infinity in a zero image leaves every output outside its window finite.
    const int w = 12, h = 10;
    std::vector<float> src(std::size_t(w) * h, 0.f), work(src.size());
    src[5 * w + 0] = std::numeric_limits<float>::infinity();
    KernelBox box(5, w, 4, 6, 4);
    box.setTaps32f({0.375f, 0.25f, 0.0625f});
    ozk::pyrDownFilter5Kernel_32f_C1(src.data(), w, work.data(), box.state(), w, w, h, 5, 0, 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(std::isfinite(work[y * w + x]), !(std::abs(y - 5) <= 2 && x <= 2)) << x << "," << y;
}

TEST(SmoothingFloat, Pow2Neg) {
    EXPECT_EQ(ozk::pow2Neg_32f(0), 1.0f);
    EXPECT_EQ(ozk::pow2Neg_32f(11), std::ldexp(1.0f, -11));
    EXPECT_EQ(ozk::pow2Neg_32f(149), std::ldexp(1.0f, -149));
    EXPECT_EQ(ozk::pow2Neg_32f(150), 0.0f);
    EXPECT_EQ(ozk::pow2Neg_32f(1000), 0.0f);
    EXPECT_EQ(ozk::pow2Neg_32f(-127), std::ldexp(1.0f, 127));
    EXPECT_EQ(ozk::pow2Neg_32f(-128), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ozk::pow2Neg_32f(INT32_MIN), std::numeric_limits<float>::infinity());
    for (int n = -127; n <= 149; ++n) ASSERT_EQ(ozk::pow2Neg_32f(n), std::ldexp(1.0f, -n)) << n;
}
