// Watershed: the queue method against a direct model of its level queues, the distance method's
// costs against a Dijkstra fixpoint, the boundary drawing's pair rule, the flag and norm dispatch,
// the distance method's labels at ties (hand-built fixtures and a sweep-by-sweep model over random
// and real reliefs, label, cost and parent code for each pixel), gradient segmentation's keys and
// tie rules, and a cross-check with the peer's watershed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <queue>
#include <vector>

#include "ozkcv.h"
#include "segmentation/watershed.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"
#include "watershed_distance_model.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

const int kDx[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
const int kDy[8] = {0, 0, -1, 1, -1, -1, 1, 1};

// The queue method as written down: labels in a padded grid whose frame holds b.
std::vector<int> queueModel(int w, int h, const std::vector<int>& src, std::vector<int> mk, int norm, int flag, int b) {
    const int W = w + 2;
    std::vector<int> lab(std::size_t(W) * (h + 2), b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lab[std::size_t(y + 1) * W + x + 1] = mk[std::size_t(y) * w + x];
    auto L = [&](int x, int y) -> int& { return lab[std::size_t(y + 1) * W + x + 1]; };
    std::vector<std::deque<std::pair<int, int>>> level(257);
    const int nq = norm == 0 ? 8 : 4;
    const bool m4 = flag & 0x40, m8 = flag & 0x80;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (L(x, y) == 0) continue;
            for (int k = 0; k < nq; ++k)
                if (L(x + kDx[k], y + kDy[k]) == 0) {
                    level[std::size_t(src[std::size_t(y) * w + x])].push_back({x, y});
                    break;
                }
            if ((m4 || m8) && L(x, y) != b)
                for (int k = 0; k < (m8 ? 8 : 4); ++k) {
                    const int n = L(x + kDx[k], y + kDy[k]);
                    if (n != 0 && n != b && n != L(x, y)) {
                        L(x, y) = b;
                        break;
                    }
                }
        }
    for (int lv = 0; lv <= 256;) {
        if (level[std::size_t(lv)].empty()) {
            ++lv;
            continue;
        }
        auto [x, y] = level[std::size_t(lv)].front();
        level[std::size_t(lv)].pop_front();
        for (int k = 0; k < nq; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (L(nx, ny) != 0) continue;
            level[std::size_t(std::max(src[std::size_t(ny) * w + nx], lv))].push_back({nx, ny});
            if (!m4 && !m8) {
                L(nx, ny) = L(x, y);
                continue;
            }
            int found = 0;
            bool many = false;
            for (int j = 0; j < (m4 ? 4 : 8); ++j) {
                const int v = L(nx + kDx[j], ny + kDy[j]);
                if (v == 0 || v == b) continue;
                if (found == 0) found = v;
                else if (v != found) many = true;
            }
            L(nx, ny) = (found == 0 || many) ? b : found;
        }
    }
    std::vector<int> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[std::size_t(y) * w + x] = L(x, y);
    return out;
}

template <class T>
int32_t watershedSize(int w, int h) {
    int32_t s = 0;
    if constexpr (sizeof(T) == 1)
        EXPECT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u_C1R({w, h}, &s));
    else
        EXPECT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u16u_C1R({w, h}, &s));
    return s;
}

template <class T>
OzkResult runWatershed(const uint8_t* src, int srcStep, T* mk, int mkStep, int w, int h, int norm, int flag,
                       uint8_t* buf) {
    if constexpr (sizeof(T) == 1)
        return ozkiSegmentWatershed_8u_C1IR(src, srcStep, mk, mkStep, {w, h}, norm, flag, buf);
    else
        return ozkiSegmentWatershed_8u16u_C1IR(src, srcStep, mk, mkStep, {w, h}, norm, flag, buf);
}

template <class T>
void queueCases() {
    ozktest::Rng rng(21);
    const int b = sizeof(T) == 1 ? 255 : 65535;
    for (int i = 0; i < 60; ++i) {
        const int w = rng.uniformInt(1, 24), h = rng.uniformInt(1, 10);
        std::vector<int> src(std::size_t(w) * h), mk(std::size_t(w) * h);
        for (auto& v : src) v = rng.uniformInt(0, 12) * 20;
        for (auto& v : mk) {
            const int r = rng.uniformInt(0, 20);
            v = r < 2 ? r + 1 : r == 2 ? (sizeof(T) == 1 ? 200 : 4000) : r == 3 && i % 5 == 0 ? b : 0;
        }
        const int norm = i % 2;
        const int flag = 1 | (i % 4 == 1 ? 0x40 : 0) | (i % 4 == 2 ? 0x80 : 0) | (i % 4 == 3 ? 0xC0 : 0);
        SCOPED_TRACE(::testing::Message() << w << "x" << h << " norm " << norm << " flag " << flag);
        const std::vector<int> want = queueModel(w, h, src, mk, norm, flag, b);
        GuardedImage<uint8_t> s(w, h, 1, 1, 0);
        s.fillRoi([&](int x, int y, int) { return uint8_t(src[std::size_t(y) * w + x]); });
        GuardedImage<T> m(w, h, 1, 2, 1);
        m.fillRoi([&](int x, int y, int) { return T(mk[std::size_t(y) * w + x]); });
        GuardedBuffer buf{std::size_t(watershedSize<T>(w, h))};
        ASSERT_EQ(ozkResultNoError, runWatershed<T>(s.roi(), s.step(), m.roi(), m.step(), w, h, norm, flag, buf.data()));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(want[std::size_t(y) * w + x], int(m.at(x, y))) << x << "," << y;
        EXPECT_TRUE(m.outsideUnchanged());
        EXPECT_TRUE(s.outsideUnchanged());
    }
}

TEST(Watershed, QueueMethodMatchesItsModel) {
    queueCases<uint8_t>();
    queueCases<uint16_t>();
}

// Dijkstra over the step costs: a seed costs src << 23, a step to p costs max(c + weight + 1,
// src(p) << 23), saturated at INT32_MAX. The sweeps give a pixel of column 0 no diagonal step (its
// steps are V and R only), so neither does the oracle.
std::vector<int64_t> dijkstra(int w, int h, const std::vector<int>& src, const std::vector<int>& mk, int norm) {
    std::vector<int64_t> c(std::size_t(w) * h, INT64_MAX);
    using E = std::pair<int64_t, int>;
    std::priority_queue<E, std::vector<E>, std::greater<E>> q;
    for (int i = 0; i < w * h; ++i)
        if (mk[std::size_t(i)] != 0) q.push({c[std::size_t(i)] = int64_t(src[std::size_t(i)]) << 23, i});
    const bool eight = w > 1 && (norm == 0 || norm == 2);
    const int64_t wo = (norm == 2 && w > 1) ? 10 : 0, wd = norm == 2 ? 14 : 0;
    while (!q.empty()) {
        auto [d, i] = q.top();
        q.pop();
        if (d != c[std::size_t(i)]) continue;
        const int x = i % w, y = i / w;
        for (int k = 0; k < (eight ? 8 : 4); ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const int j = ny * w + nx;
            if (mk[std::size_t(j)] != 0 || (k >= 4 && nx == 0)) continue;  // column 0 takes no diagonal
            int64_t v = std::min<int64_t>(d + (k < 4 ? wo : wd) + 1, INT32_MAX);
            v = std::max<int64_t>(v, int64_t(src[std::size_t(j)]) << 23);
            if (v < c[std::size_t(j)]) q.push({c[std::size_t(j)] = v, j});
        }
    }
    return c;
}

template <class T>
void distanceCases() {
    ozktest::Rng rng(33);
    for (int i = 0; i < 48; ++i) {
        const int w = rng.uniformInt(1, 30), h = rng.uniformInt(1, 12);
        const int norm = i % 3 == 0 ? 2 : i % 3 == 1 ? 0 : 1;
        std::vector<int> src(std::size_t(w) * h), mk(std::size_t(w) * h, 0);
        const bool flat = i % 4 == 0;
        for (auto& v : src) v = flat ? 7 : rng.uniformInt(0, 5);
        for (int k = 0; k < 1 + i % 4; ++k) mk[std::size_t(rng.uniformInt(0, w * h - 1))] = k + 1;
        SCOPED_TRACE(::testing::Message() << w << "x" << h << " norm " << norm);
        GuardedImage<uint8_t> s(w, h, 1, 0, 0);
        s.fillRoi([&](int x, int y, int) { return uint8_t(src[std::size_t(y) * w + x]); });
        GuardedImage<T> m(w, h, 1, 1, 1);
        m.fillRoi([&](int x, int y, int) { return T(mk[std::size_t(y) * w + x] * (sizeof(T) == 1 ? 1 : 1000)); });
        GuardedBuffer buf{std::size_t(watershedSize<T>(w, h))};
        ASSERT_EQ(ozkResultNoError, runWatershed<T>(s.roi(), s.step(), m.roi(), m.step(), w, h, norm, 2, buf.data()));
        EXPECT_TRUE(m.outsideUnchanged());
        // The cost plane stays at the 32-byte boundary of the buffer, rows of w rounded up to 32.
        const int d = (w + 31) / 32 * 32;
        const auto* cost = reinterpret_cast<const int32_t*>(buf.data() + ((32 - reinterpret_cast<uintptr_t>(buf.data()) % 32) % 32));
        const std::vector<int64_t> want = dijkstra(w, h, src, mk, norm);
        const bool eight = w > 1 && (norm == 0 || norm == 2);
        const int wo = (norm == 2 && w > 1) ? 10 : 0, wd = norm == 2 ? 14 : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int32_t c = cost[std::size_t(y) * d + x];
                ASSERT_EQ(want[std::size_t(y) * w + x], c) << x << "," << y;
                const int l = int(m.at(x, y));
                if (mk[std::size_t(y) * w + x] != 0) {
                    EXPECT_EQ(mk[std::size_t(y) * w + x] * (sizeof(T) == 1 ? 1 : 1000), l);
                    continue;
                }
                // The label comes from a neighbour through which the cost is reached.
                bool through = false;
                for (int k = 0; k < (eight ? 8 : 4) && !through; ++k) {
                    const int nx = x + kDx[k], ny = y + kDy[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || int(m.at(nx, ny)) != l || (k >= 4 && x == 0)) continue;
                    int64_t v = std::min<int64_t>(int64_t(cost[std::size_t(ny) * d + nx]) + (k < 4 ? wo : wd) + 1, INT32_MAX);
                    v = std::max<int64_t>(v, int64_t(src[std::size_t(y) * w + x]) << 23);
                    through = v == c;
                }
                EXPECT_TRUE(through) << x << "," << y;
            }
    }
}

TEST(Watershed, DistanceMethodCostsAreTheDijkstraFixpoint) {
    distanceCases<uint8_t>();
    distanceCases<uint16_t>();
}

TEST(Watershed, DistanceMethodRowAndEikonalExamples) {
    // One row: labels spread left to right; the right seed wins only with a strictly lower cost.
    std::vector<uint8_t> src = {0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> mk = {1, 0, 0, 0, 0, 2};
    std::vector<uint8_t> buf(std::size_t(watershedSize<uint8_t>(6, 1)));
    ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u_C1IR(src.data(), 6, mk.data(), 6, {6, 1}, 1, 2, buf.data()));
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 2, 2, 2}), mk);
    // Eikonal: a pixel whose left and upper neighbours cost K gets K + 45.
    std::vector<uint8_t> s2(4, 0), m2 = {1, 0, 0, 0};
    std::vector<uint8_t> b2(std::size_t(watershedSize<uint8_t>(2, 2)) + 32);
    uint8_t* al = b2.data() + ((32 - reinterpret_cast<uintptr_t>(b2.data()) % 32) % 32);
    ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u_C1IR(s2.data(), 2, m2.data(), 2, {2, 2}, 3, 2, al));
    const auto* cost = reinterpret_cast<const int32_t*>(al);
    EXPECT_EQ(64, cost[1]);
    EXPECT_EQ(64, cost[32]);
    EXPECT_EQ(64 + 45, cost[33]);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 1}), m2);
    // No seed: the markers stay 0.
    std::vector<uint8_t> m3(4, 0);
    ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u_C1IR(s2.data(), 2, m3.data(), 2, {2, 2}, 0, 2 | 0x80, al));
    EXPECT_EQ((std::vector<uint8_t>(4, 0)), m3);
}

// The distance method on a ROI inside a padded marker plane: labels, and the cost and state planes
// from the buffer (cost plane at the buffer's first 32-byte boundary, the state plane after it).
struct DistanceRun {
    std::vector<int> labels;
    std::vector<int32_t> cost;
    std::vector<uint8_t> state;
};

template <class T>
DistanceRun runDistance(int w, int h, const std::vector<int>& src, const std::vector<int>& mk, int norm) {
    GuardedImage<uint8_t> s(w, h, 1, 3, 0);
    s.fillRoi([&](int x, int y, int) { return uint8_t(src[std::size_t(y) * w + x]); });
    GuardedImage<T> m(w, h, 1, 2, 1);
    m.fillRoi([&](int x, int y, int) { return T(mk[std::size_t(y) * w + x]); });
    GuardedBuffer buf{std::size_t(watershedSize<T>(w, h))};
    DistanceRun r;
    EXPECT_EQ(ozkResultNoError, runWatershed<T>(s.roi(), s.step(), m.roi(), m.step(), w, h, norm, 2, buf.data()));
    EXPECT_TRUE(m.outsideUnchanged());
    const int d = (w + 31) / 32 * 32;
    const uint8_t* al = buf.data() + (32 - reinterpret_cast<uintptr_t>(buf.data()) % 32) % 32;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            r.labels.push_back(int(m.at(x, y)));
            int32_t c;
            std::memcpy(&c, al + 4 * (std::size_t(y) * d + x), 4);
            r.cost.push_back(c);
            r.state.push_back(al[4 * std::size_t(d) * h + std::size_t(y) * d + x]);
        }
    return r;
}

// Fixtures where the tie rule alone decides a label (1 and 2 or 3 below; 16-bit markers carry
// them times 1000).
TEST(Watershed, DistanceMethodTiesDecideTheLabel) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<int> norms;
        std::vector<int> src, mk, want;
    };
    const Case cases[] = {
        // (1, 1) has L (seed 1) and V (seed 2) at the same value in the first sweep's left-to-right
        // pass: the earlier neighbour, L, wins for every set.
        {"L before V", 2, 2, {0, 1, 2, 3}, {0, 0, 0, 0}, {0, 2, 1, 0}, {2, 2, 1, 1}},
        // The back sweep reaches row 1 from the seeds below: (2, 1) sees VL = seed 1 and VR = seed
        // 2 at cost 0, and VL comes first; later sweeps find nothing cheaper.
        {"back sweep: VL before VR", 5, 3, {0}, std::vector<int>(15, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0},
         {1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2}},
        {"back sweep, Euclid: VL before VR", 5, 3, {2}, std::vector<int>(15, 0),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0}, {1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2}},
        // The level-0 basin of row 1 opens to the seeds only through (1, 0) and (5, 0): it is
        // reached at level 0 by the forward repeated sweep, and (3, 0) (level 9) first gets its
        // level-9 cost in the backward repeated sweep, from VL = (2, 1) (seed 1) or VR = (4, 1)
        // (seed 3), both at cost 2: VR comes first there.
        {"backward repeated sweep: VR before VL", 7, 2, {0, 2}, {9, 0, 9, 9, 9, 0, 9, 0, 9, 0, 0, 0, 9, 0},
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3}, {1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3}},
        // (2, 1) (level 100) takes seed 1's label through (1, 1) in the first sweep; the back sweep
        // gives (1, 1) seed 2's label at a lower cost, and (2, 1), whose cost stays at its level,
        // follows its parent.
        {"parent check", 3, 3, {1, 2, 3}, {0, 0, 0, 0, 0, 100, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 2, 0},
         {1, 1, 1, 1, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases)
        for (int norm : c.norms) {
            SCOPED_TRACE(::testing::Message() << c.what << ", norm " << norm);
            EXPECT_EQ(c.want, wsmodel::distanceMethod(c.w, c.h, c.src, c.mk, norm).labels);
            EXPECT_EQ(c.want, runDistance<uint8_t>(c.w, c.h, c.src, c.mk, norm).labels);
            std::vector<int> mk16 = c.mk, want16 = c.want;
            for (int& v : mk16) v *= 1000;
            for (int& v : want16) v *= 1000;
            EXPECT_EQ(want16, runDistance<uint16_t>(c.w, c.h, c.src, mk16, norm).labels);
        }
}

template <class T>
void expectDistanceModel(int w, int h, const std::vector<int>& src, const std::vector<int>& mk, int norm) {
    const wsmodel::Result want = wsmodel::distanceMethod(w, h, src, mk, norm);
    const DistanceRun got = runDistance<T>(w, h, src, mk, norm);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            ASSERT_LE(want.cost[i], INT32_MAX);
            ASSERT_EQ(want.labels[i], got.labels[i]) << "label at " << x << "," << y;
            ASSERT_EQ(want.cost[i], got.cost[i]) << "cost at " << x << "," << y;
            ASSERT_EQ(want.state[i], got.state[i]) << "parent code at " << x << "," << y;
        }
}

// Reliefs of few levels (plateaus and walls, so ties abound) and a real one, every norm, both
// marker types.
TEST(Watershed, DistanceMethodMatchesItsModel) {
    ozktest::Rng rng(1131);
    for (int i = 0; i < 160; ++i) {
        const int w = rng.uniformInt(1, 40), h = rng.uniformInt(1, 24), norm = i % 4;
        const int levels = 1 + i % 3, wall = i % 5 == 0 ? 255 : 9;
        std::vector<int> src(std::size_t(w) * h), mk(std::size_t(w) * h, 0);
        for (auto& v : src) v = rng.uniformInt(0, 5) == 0 ? wall : 3 * rng.uniformInt(0, levels - 1);
        const int seeds = rng.uniformInt(0, 7);
        for (int k = 0; k < seeds; ++k) mk[std::size_t(rng.uniformInt(0, w * h - 1))] = 1 + k % 5;
        SCOPED_TRACE(::testing::Message() << "case " << i << ": " << w << "x" << h << " norm " << norm);
        expectDistanceModel<uint8_t>(w, h, src, mk, norm);
        for (int& v : mk) v = v * 997 + (v != 0 ? 60000 - 5 * 997 : 0);  // labels above 255
        expectDistanceModel<uint16_t>(w, h, src, mk, norm);
    }

    // Coins: a coarse gradient of the photograph (many equal levels), seeds on a grid.
    const ozktest::NetpbmImage coins = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(coins.empty());
    const int w = 120, h = 90, x0 = 40, y0 = 30;
    auto I = [&](int x, int y) { return int(coins.pixels[std::size_t(y0 + y) * coins.width + x0 + x]); };
    std::vector<int> src(std::size_t(w) * h), mk(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int gx = I(std::min(x + 1, w - 1), y) - I(std::max(x - 1, 0), y);
            const int gy = I(x, std::min(y + 1, h - 1)) - I(x, std::max(y - 1, 0));
            src[std::size_t(y) * w + x] = std::min(255, (std::abs(gx) + std::abs(gy)) / 16);
        }
    int label = 0;
    for (int y = 5; y < h; y += 16)
        for (int x = 7; x < w; x += 17) mk[std::size_t(y) * w + x] = ++label;
    for (int norm = 0; norm < 4; ++norm) {
        SCOPED_TRACE(::testing::Message() << "coins, norm " << norm);
        expectDistanceModel<uint8_t>(w, h, src, mk, norm);
        expectDistanceModel<uint16_t>(w, h, src, mk, norm);
    }
}

TEST(Watershed, BoundaryDrawingGivesTheLaterPixelOnEqualCosts) {
    // Two regions meeting on equal costs: the right (horizontal) or lower (vertical) member of
    // each compared pair gets the boundary value.
    std::vector<uint8_t> m = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 3, 3};
    std::vector<int32_t> c(12, 5);
    ozk::watershedDrawBoundary_8u_C1(m.data(), 4, c.data(), 16, 4, 3, 255, 1);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 255, 2, 1, 1, 255, 2, 255, 255, 3, 255}), m);
    // A larger earlier cost marks the earlier pixel; a pixel marked as the right member of a
    // pair is not compared with the pixel after it.
    std::vector<uint8_t> r = {1, 2, 3, 3};
    std::vector<int32_t> rc = {1, 1, 1, 1};
    ozk::watershedDrawBoundary_8u_C1(r.data(), 4, rc.data(), 16, 4, 1, 255, 1);
    EXPECT_EQ((std::vector<uint8_t>{1, 255, 3, 3}), r);
    std::vector<uint8_t> e = {5, 6};
    std::vector<int32_t> ec = {9, 1};
    ozk::watershedDrawBoundary_8u_C1(e.data(), 2, ec.data(), 8, 2, 1, 255, 1);
    EXPECT_EQ((std::vector<uint8_t>{255, 6}), e);
    // 8 neighbours: the diagonal pairs; width 1 takes the 4-neighbour mode.
    std::vector<uint16_t> d = {1, 2, 2, 2};
    std::vector<int32_t> dc(4, 0);
    ozk::watershedDrawBoundary_8u16u_C1(d.data(), 4, dc.data(), 8, 2, 2, 65535, 0);
    EXPECT_EQ((std::vector<uint16_t>{1, 65535, 65535, 65535}), d);
    std::vector<uint16_t> col = {1, 2, 2};
    ozk::watershedDrawBoundary_8u16u_C1(col.data(), 2, dc.data(), 4, 1, 3, 65535, 0);
    EXPECT_EQ((std::vector<uint16_t>{1, 65535, 2}), col);
}

TEST(Watershed, ChecksAndFlagDispatch) {
    std::vector<uint8_t> s(16, 0), m(16, 0), buf(4096);
    std::vector<uint16_t> m16(16, 0);
    int32_t size = 0;
    uint8_t* b = buf.data();
    ozktest::expectChecks({
        {"size null", [] { return ozkiSegmentWatershedGetBufferSize_8u_C1R({0, 0}, nullptr); }, ozkResultNullPointer},
        {"size h 0", [&] { return ozkiSegmentWatershedGetBufferSize_8u16u_C1R({3, 0}, &size); }, ozkResultBadSize},
        {"size too large", [&] { return ozkiSegmentWatershedGetBufferSize_8u_C1R({20000, 20000}, &size); }, ozkResultBadSize},
        {"null src", [&] { return ozkiSegmentWatershed_8u_C1IR(nullptr, 4, m.data(), 4, {0, 0}, 9, 0, b); }, ozkResultNullPointer},
        {"null buffer", [&] { return ozkiSegmentWatershed_8u16u_C1IR(s.data(), 4, m16.data(), 8, {4, 4}, 1, 1, nullptr); }, ozkResultNullPointer},
        {"w 0", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {0, 4}, 9, 0, b); }, ozkResultBadSize},
        {"src step", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 3, m.data(), 4, {4, 4}, 9, 0, b); }, ozkResultBadStep},
        {"marker step 16u", [&] { return ozkiSegmentWatershed_8u16u_C1IR(s.data(), 4, m16.data(), 7, {4, 4}, 9, 0, b); }, ozkResultBadStep},
        {"marker step odd", [&] { return ozkiSegmentWatershed_8u16u_C1IR(s.data(), 4, m16.data(), 9, {4, 2}, 9, 0, b); }, ozkResultStepNotMultiple},
        {"no method", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {4, 4}, 1, 0, b); }, ozkResultBadArgument},
        {"boundary only", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {4, 4}, 1, 0xC0, b); }, ozkResultBadArgument},
        {"flag 3 norm 2", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {4, 4}, 2, 3, b); }, ozkResultBadArgument},
        {"distance norm 4", [&] { return ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {4, 4}, 4, 2, b); }, ozkResultBadArgument},
    });
    EXPECT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u_C1IR(s.data(), 4, m.data(), 4, {4, 4}, 3, 2, b));
    // The query: the larger of the distance and queue layouts, nodes of sizeof(void*) + 8 bytes.
    const int64_t node = int64_t(sizeof(void*)) + 8;
    EXPECT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u_C1R({1, 1}, &size));
    EXPECT_EQ(std::max<int64_t>(8 * 32 + 1 + 66, node + 9 + 36), size);
    EXPECT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u16u_C1R({40, 3}, &size));
    EXPECT_EQ(std::max<int64_t>(20 * 96 + 3 + 66, node * 120 + 84 * 5 + 36), size);
}

// Gradient segmentation.
std::vector<uint8_t> segmentGradient(int w, int h, const std::vector<uint8_t>& src, int channels,
                                     std::vector<uint8_t> mk, int norm, int flag) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiSegmentGradientGetBufferSize_8u_C3R({w, h}, &size));
    GuardedBuffer buf{std::size_t(size)};
    const OzkResult r = channels == 1
                            ? ozkiSegmentGradient_8u_C1IR(src.data(), w, mk.data(), w, {w, h}, norm, flag, buf.data())
                            : ozkiSegmentGradient_8u_C3IR(src.data(), 3 * w, mk.data(), w, {w, h}, norm, flag, buf.data());
    EXPECT_EQ(ozkResultNoError, r);
    return mk;
}

TEST(SegmentGradient, KeysTiesAndFrame) {
    const uint8_t F = 255;
    // Equal keys: left label 3, right label 5: the later (5) wins; a 254 on the right does not.
    std::vector<uint8_t> src(15, 10);
    EXPECT_EQ((std::vector<uint8_t>{F, F, F, F, F, F, 3, 5, 5, F, F, F, F, F, F}),
              segmentGradient(5, 3, src, 1, {0, 0, 0, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0, 0}, 1, 0));
    EXPECT_EQ((std::vector<uint8_t>{F, F, F, F, F, F, 3, 3, 254, F, F, F, F, F, F}),
              segmentGradient(5, 3, src, 1, {0, 0, 0, 0, 0, 0, 3, 0, 254, 0, 0, 0, 0, 0, 0}, 1, 0));
    // A strictly smaller key to a 254 neighbour passes 254 on.
    std::vector<uint8_t> ramp = {0, 0, 0, 0, 0, 0, 50, 40, 41, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{F, F, F, F, F, F, 3, 254, 254, F, F, F, F, F, F}),
              segmentGradient(5, 3, ramp, 1, {0, 0, 0, 0, 0, 0, 3, 0, 254, 0, 0, 0, 0, 0, 0}, 1, 0));
    // Boundary marking: two labels meeting.
    std::vector<uint8_t> flat(24, 0);
    const auto marked = segmentGradient(6, 4, flat, 1, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0x40);
    EXPECT_EQ((std::vector<uint8_t>{F, F, F, F, F, F, F, 1, 1, 254, 2, F, F, 1, 1, 254, 2, F, F, F, F, F, F, F}), marked);
    // No interior zero touching a label, or a ROI of width 2: unchanged, edge included.
    std::vector<uint8_t> none = {7, 0, 9, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(none, segmentGradient(3, 3, std::vector<uint8_t>(9, 1), 1, none, 0, 0));
    std::vector<uint8_t> narrow = {1, 0, 0, 2};
    EXPECT_EQ(narrow, segmentGradient(2, 2, std::vector<uint8_t>(4, 1), 1, narrow, 0, 0));
    // C3 keys: (10, 0, 0) and (10, 10, 10) are both 10 from (0, 0, 0): the later neighbour wins.
    std::vector<uint8_t> c3(5 * 3 * 3, 0);
    const int p = (1 * 5 + 1) * 3, q = (1 * 5 + 3) * 3;
    c3[std::size_t(p)] = 10;
    c3[std::size_t(q)] = c3[std::size_t(q) + 1] = c3[std::size_t(q) + 2] = 10;
    EXPECT_EQ((std::vector<uint8_t>{F, F, F, F, F, F, 3, 5, 5, F, F, F, F, F, F}),
              segmentGradient(5, 3, c3, 3, {0, 0, 0, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0, 0}, 0, 0));
    // Unreachable zeros stay 0 (4-neighbour growth cannot cross the diagonal gap).
    std::vector<uint8_t> gap = {0, 0, 0, 0, 0, 1, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> gsrc(16, 0);
    const auto g = segmentGradient(4, 4, gsrc, 1, gap, 1, 0);
    EXPECT_EQ(1, g[5]);
    EXPECT_EQ(0, g[10]);
    int32_t size = 0;
    ozktest::expectChecks({
        {"size null", [] { return ozkiSegmentGradientGetBufferSize_8u_C1R({1, 1}, nullptr); }, ozkResultNullPointer},
        {"size w 0", [&] { return ozkiSegmentGradientGetBufferSize_8u_C1R({0, 1}, &size); }, ozkResultBadSize},
        {"null", [&] { return ozkiSegmentGradient_8u_C1IR(nullptr, 0, gap.data(), 0, {0, 0}, 9, 0, gap.data()); }, ozkResultNullPointer},
        {"h 0", [&] { return ozkiSegmentGradient_8u_C1IR(gsrc.data(), 0, gap.data(), 0, {4, 0}, 9, 0, gap.data()); }, ozkResultBadSize},
        {"C3 step", [&] { return ozkiSegmentGradient_8u_C3IR(gsrc.data(), 11, gap.data(), 4, {4, 4}, 9, 0, gap.data()); }, ozkResultBadStep},
        {"marker step", [&] { return ozkiSegmentGradient_8u_C1IR(gsrc.data(), 4, gap.data(), 3, {4, 4}, 9, 0, gap.data()); }, ozkResultBadStep},
        {"norm 2", [&] { return ozkiSegmentGradient_8u_C1IR(gsrc.data(), 4, gap.data(), 4, {4, 4}, 2, 0, gap.data()); }, ozkResultBadArgument},
    });
    EXPECT_EQ(ozkResultNoError, ozkiSegmentGradientGetBufferSize_8u_C1R({5, 3}, &size));
    EXPECT_EQ((int64_t(sizeof(void*)) + 9) * 15 + 103, size);
}

#ifdef OZK_HAVE_PEER
// The peer floods by the same priority (grey level, then arrival) with 4 neighbours and marks
// every pixel where regions meet with -1; ours (boundary flag 4) marks only pixels whose
// 4-neighbours carry two labels, so the two agree on every pixel that neither marks.
TEST(Watershed, PeerAgreesAwayFromBoundaries) {
    const ozktest::NetpbmImage coins = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(coins.empty());
    const int w = coins.width, h = coins.height;
    cv::Mat gray(h, w, CV_8U, const_cast<uint8_t*>(coins.pixels.data()));
    cv::Mat grad;
    cv::morphologyEx(gray, grad, cv::MORPH_GRADIENT, cv::Mat::ones(3, 3, CV_8U));
    cv::Mat rgb;
    cv::cvtColor(gray, rgb, cv::COLOR_GRAY2BGR);
    // Markers: the cores of the bright coins, one label each, and the dark background as label 1.
    cv::Mat bright, dark, cores;
    cv::threshold(gray, bright, 150, 255, cv::THRESH_BINARY);
    cv::threshold(gray, dark, 60, 255, cv::THRESH_BINARY_INV);
    cv::erode(bright, bright, cv::Mat::ones(9, 9, CV_8U));
    cv::erode(dark, dark, cv::Mat::ones(9, 9, CV_8U));
    cv::connectedComponents(bright, cores, 8, CV_32S);
    cv::Mat markers32(h, w, CV_32S, cv::Scalar(0));
    cv::Mat ours(h, w, CV_16U, cv::Scalar(0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int l = dark.at<uint8_t>(y, x) ? 1 : cores.at<int32_t>(y, x) ? cores.at<int32_t>(y, x) + 1 : 0;
            markers32.at<int32_t>(y, x) = l;
            ours.at<uint16_t>(y, x) = uint16_t(l);
        }
    cv::watershed(rgb, markers32);
    std::vector<uint8_t> buf(std::size_t(watershedSize<uint16_t>(w, h)));
    ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u16u_C1IR(grad.data, int(grad.step), ours.ptr<uint16_t>(), int(ours.step), {w, h}, ozkMetricCityBlock, 1 | 0x40, buf.data()));
    int64_t both = 0, agree = 0;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const int a = ours.at<uint16_t>(y, x), b = markers32.at<int32_t>(y, x);
            if (a == 65535 || b == -1) continue;
            ++both;
            agree += a == b;
        }
    EXPECT_GT(both, int64_t(w) * h / 2);
    ::testing::Test::RecordProperty("agreement", std::to_string(double(agree) / double(both)));
    EXPECT_GT(double(agree), 0.9 * double(both)) << agree << " of " << both;
}
#endif

}  // namespace
