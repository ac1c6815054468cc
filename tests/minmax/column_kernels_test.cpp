// Running max/min column kernels against the rectangle reference: every table slot of every
// operation and type over heights 1-40 and window heights 1-25, with the row copy as row kernel
// (so the column combination alone decides the result), the ring laid out in one block whose
// slack must stay untouched, and the streaming path forced through a small cache answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "minmax/kernels.h"
#include "reference.h"
#include "support/core_double.h"
#include "support/guarded.h"

namespace {

using namespace ozktest;
using ozk::MinMaxColumnKernel;
using ozk::MinMaxRowKernel;

constexpr int kRingPad = 8;  // canary elements after each ring row

// The ring of a filter run: N row buffers, entries N .. 2N - 1 repeating them, entry 2N the next
// buffer; each buffer holds E elements and a canary tail.
template <class T>
struct Ring {
    Ring(int E, int rowsNeeded) : stride(E + kRingPad), data(std::size_t(stride) * (rowsNeeded + 1), T(0x5A)) {
        N = rowsNeeded;
    }
    void layout(int n) {
        ptrs.assign(2 * n + 1, nullptr);
        for (int i = 0; i < n; ++i) ptrs[i] = ptrs[i + n] = data.data() + std::size_t(i) * stride;
        ptrs[2 * n] = data.data() + std::size_t(n) * stride;
    }
    bool tailsIntact(int E) const {
        for (int r = 0; r <= N; ++r)
            for (int i = E; i < stride; ++i)
                if (std::memcmp(&data[std::size_t(r) * stride + i], &kCanary, sizeof(T)) != 0) return false;
        return true;
    }
    int stride, N = 0;
    std::vector<T> data;
    std::vector<T*> ptrs;
    static constexpr T kCanary = T(0x5A);
};

template <class T>
struct ColCase {
    std::string name;
    const MinMaxColumnKernel<T>* table;
    MinMaxRowKernel<T> copy;
    bool isMax;
};

template <class T>
::testing::AssertionResult runColumn(const ColCase<T>& c, int slot, int W, int H, int mh, int ay, Rng& rng) {
    GuardedImage<T> src(W, H, 1, 2, 1), dst(W, H, 1, 3, 1);
    src.fillRoi([&](int, int, int) { return sample<T>(rng); });
    const std::vector<T> want = refRect(src.roiCopy(), W, H, 1, 1, mh, 0, ay, true == c.isMax);
    const int n = slot == 3 || slot == 5 ? mh + 1 : 2 * mh;
    Ring<T> ring(W, n + 1);
    ring.layout(n);
    c.table[slot](src.roi(), src.step(), dst.roi(), dst.step(), W, H, 1, 1, mh, 0, ay, c.copy, ring.ptrs.data());
    if (dst.roiCopy() != want)
        return ::testing::AssertionFailure() << "W=" << W << " H=" << H << " mh=" << mh << " ay=" << ay
                                             << " slot=" << slot;
    if (!dst.outsideUnchanged()) return ::testing::AssertionFailure() << "outside written, H=" << H << " mh=" << mh;
    if (!ring.tailsIntact(W)) return ::testing::AssertionFailure() << "ring tail written, H=" << H << " mh=" << mh;
    return ::testing::AssertionSuccess();
}

template <class T>
void checkColumns(const std::vector<ColCase<T>>& cases) {
    Rng rng(21);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int H = 1; H <= 40; ++H) {
            const int W = 1 + (H * 7) % 37;  // widths below, at and above a vector
            for (int mh = 1; mh <= 25; ++mh) {
                for (int ay : {0, mh / 2, mh - 1}) {
                    ASSERT_TRUE(runColumn(c, 0, W, H, mh, ay, rng));
                    if (mh == 1 && H >= 2) {
                        ASSERT_TRUE(runColumn(c, 1, W, H, mh, ay, rng));
                    }
                }
                if ((mh == 3 || mh == 5) && H >= 2 * mh) {
                    for (int ay = 0; ay < mh; ++ay) ASSERT_TRUE(runColumn(c, mh, W, H, mh, ay, rng));
                }
            }
        }
    }
}

void rowCopy16u(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) {
    ozk::rowCopyKernel_16s_C1(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), l, w, a);
}

TEST(MinMaxColumnKernels, AllHeights8u) {
    checkColumns<uint8_t>({{"max 8u", ozk::colMaxKernelTable_8u, ozk::rowCopyKernel_8u_C1, true},
                           {"min 8u", ozk::colMinKernelTable_8u, ozk::rowCopyKernel_8u_C1, false}});
}
TEST(MinMaxColumnKernels, AllHeights32f) {
    checkColumns<float>({{"max 32f", ozk::colMaxKernelTable_32f, ozk::rowCopyKernel_32f_C1, true},
                         {"min 32f", ozk::colMinKernelTable_32f, ozk::rowCopyKernel_32f_C1, false}});
}
TEST(MinMaxColumnKernels, AllHeights16) {
    checkColumns<int16_t>({{"max 16s", ozk::filterMaxColTable_16s, ozk::rowCopyKernel_16s_C1, true},
                           {"min 16s", ozk::filterMinColTable_16s, ozk::rowCopyKernel_16s_C1, false}});
    checkColumns<uint16_t>({{"max 16u", ozk::filterMaxColTable_16u, rowCopy16u, true},
                            {"min 16u", ozk::filterMinColTable_16u, rowCopy16u, false}});
}

// Streaming stores on aligned rows of a "large" plane (tiny cache answer) give the same planes as
// ordinary stores.
template <class T>
void checkStreamingSame(const MinMaxColumnKernel<T>* table, MinMaxRowKernel<T> copy) {
    Rng rng(17);
    const int W = 45, H = 37, step = 64 * int(sizeof(T)) * 2;
    std::vector<T> src(std::size_t(H) * step / sizeof(T));
    for (auto& v : src) v = sample<T>(rng);
    for (int slot : {0, 3, 5}) {
        for (int mh : {2, 3, 5, 7, 12}) {
            if (slot != 0 && slot != mh) continue;
            for (int ay : {0, mh / 2, mh - 1}) {
                std::vector<std::vector<T>> out;
                for (int large = 0; large < 2; ++large) {
                    CacheScope cache(large ? 64 : 1 << 30);
                    void* p = nullptr;
                    ASSERT_EQ(0, posix_memalign(&p, 64, std::size_t(H) * step));
                    T* dst = static_cast<T*>(p);
                    const int n = slot == 0 ? 2 * mh : mh + 1;
                    Ring<T> ring(W, n + 1);
                    ring.layout(n);
                    table[slot](src.data(), step, dst, step, W, H, 1, 1, mh, 0, ay, copy, ring.ptrs.data());
                    std::vector<T> v;
                    for (int y = 0; y < H; ++y) v.insert(v.end(), dst + y * step / sizeof(T), dst + y * step / sizeof(T) + W);
                    std::free(p);
                    out.push_back(v);
                }
                ASSERT_TRUE(sameBits(out[0].data(), out[1].data(), out[0].size())) << "slot " << slot << " mh " << mh;
            }
        }
    }
}

TEST(MinMaxColumnKernels, StreamingGivesSameResult) {
    checkStreamingSame<uint8_t>(ozk::colMaxKernelTable_8u, ozk::rowCopyKernel_8u_C1);
    checkStreamingSame<float>(ozk::colMinKernelTable_32f, ozk::rowCopyKernel_32f_C1);
    checkStreamingSame<int16_t>(ozk::filterMaxColTable_16s, ozk::rowCopyKernel_16s_C1);
    checkStreamingSame<uint16_t>(ozk::filterMinColTable_16u, rowCopy16u);
}

// A NaN in one column leaves the other columns alone and comes out the same on every store path.
TEST(MinMaxColumnKernels, NaNRowsSameOnEveryStorePath) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int W = 4, H = 12;
    std::vector<float> src(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) src[y * W + x] = float(y);
    src[5 * W + 1] = nan;
    for (int slot : {0, 3}) {
        std::vector<float> first;
        for (int large = 0; large < 2; ++large) {
            CacheScope cache(large ? 16 : 1 << 30);
            std::vector<float> dst(src.size(), -1.0f);
            Ring<float> ring(W, 8);
            ring.layout(slot == 0 ? 6 : 4);
            ozk::colMaxKernelTable_32f[slot](src.data(), W * 4, dst.data(), W * 4, W, H, 1, 1, 3, 0, 1,
                                             ozk::rowCopyKernel_32f_C1, ring.ptrs.data());
            // Columns without the NaN are the plain running maximum.
            for (int y = 0; y < H; ++y) EXPECT_EQ(dst[y * W], float(y + 1 < H ? y + 1 : H - 1));
            if (large == 0) first = dst;
            else EXPECT_TRUE(sameBits(first.data(), dst.data(), dst.size()));
        }
    }
}

}  // namespace
