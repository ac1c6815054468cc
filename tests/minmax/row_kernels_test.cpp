// Running max/min row kernels against the truncated-window reference: every table slot of every
// operation, type and layout, guarded rows, the NaN operand orders of the 32f kernels, the
// widened windows and the pair loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "minmax/kernels.h"
#include "reference.h"
#include "support/guarded.h"

namespace {

using namespace ozktest;
using ozk::MinMaxRowKernel;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Runs one kernel on a random row whose source ends against a guard page and whose output starts
// right after one (or the other way round), and compares with the reference.
template <class T>
::testing::AssertionResult runRow(MinMaxRowKernel<T> k, int ch, bool isMax, int L, int W, int A, Rng& rng,
                                  std::size_t offset = 0) {
    const std::size_t n = std::size_t(L) * ch;
    const std::vector<T> src = sampleVector<T>(rng, n);
    const std::vector<T> want = refRow(src.data(), L, ch, W, A, isMax);
    // Alternate which side of each row meets the guard page from call to call.
    static int calls = 0;
    const int flip = calls++ & 1;
    {
        GuardedBuffer s(n * sizeof(T), flip ? Guard::Before : Guard::After, offset * sizeof(T));
        GuardedBuffer d(n * sizeof(T), flip ? Guard::After : Guard::Before, offset * sizeof(T));
        std::memcpy(s.data(), src.data(), n * sizeof(T));
        std::memset(d.data(), 0x5C, n * sizeof(T));
        s.fillSlack();
        d.fillSlack();
        k(s.as<T>(), d.as<T>(), L, W, A);
        if (!sameBits(d.as<T>(), want.data(), n))
            return ::testing::AssertionFailure() << "L=" << L << " W=" << W << " A=" << A << " ch=" << ch;
        if (!d.slackIntact() || !s.slackIntact())
            return ::testing::AssertionFailure() << "slack written, L=" << L << " W=" << W << " A=" << A;
    }
    return ::testing::AssertionSuccess();
}

template <class T>
struct RowTableCase {
    std::string name;
    const MinMaxRowKernel<T>* table;
    int ch;
    bool isMax;
};

// Lengths that cross every path threshold and remainder of the fixed-width kernels.
std::vector<int> lengthsFor(int W) {
    std::vector<int> ls;
    for (int L = 2 * W; L <= 2 * W + 17; ++L) ls.push_back(L);
    for (int L : {64, 65, 128, 129, 256, 257, 511, 512, 513, 600})
        if (L > 2 * W + 17) ls.push_back(L);
    return ls;
}

template <class T>
void checkFixedSlots(const std::vector<RowTableCase<T>>& cases) {
    Rng rng(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int W : {2, 3, 4, 5, 6, 7, 9, 11, 13, 15}) {
            for (int L : lengthsFor(W))
                for (int A = 0; A < W; ++A) ASSERT_TRUE(runRow<T>(c.table[W], c.ch, c.isMax, L, W, A, rng));
        }
    }
}

template <class T>
void checkGenericSlot(const std::vector<RowTableCase<T>>& cases) {
    Rng rng(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int W : {1, 2, 3, 4, 5, 7, 8, 12, 16, 20, 31, 62, 63, 64, 65, 100, 127, 128, 200, 1000}) {
            std::vector<int> anchors = {0, W / 2, W - 1};
            if (W <= 8)
                for (int A = 1; A < W; ++A) anchors.push_back(A);
            std::vector<int> ls = {1, 2, 3, 4, 2 * W - 1, 2 * W, 2 * W + 1, 3 * W + 1, W / 3 + 1, 600};
            for (int L : ls) {
                if (L < 1) continue;
                if (W == 1 && L > 1) continue;  // width 1 on longer rows goes to the copy kernel
                for (int A : anchors) ASSERT_TRUE(runRow<T>(c.table[0], c.ch, c.isMax, L, W, A, rng));
            }
        }
        // The copy slot.
        for (int L : {1, 5, 33}) ASSERT_TRUE(runRow<T>(c.table[1], c.ch, c.isMax, L, 1, 0, rng));
    }
}

std::vector<RowTableCase<uint8_t>> tables8u() {
    using namespace ozk;
    return {{"max 8u C1", rowMaxKernelTable_8u_C1, 1, true}, {"min 8u C1", rowMinKernelTable_8u_C1, 1, false},
            {"max 8u C3", rowMaxKernelTable_8u_C3, 3, true}, {"min 8u C3", rowMinKernelTable_8u_C3, 3, false},
            {"max 8u C4", rowMaxKernelTable_8u_C4, 4, true}, {"min 8u C4", rowMinKernelTable_8u_C4, 4, false}};
}
std::vector<RowTableCase<float>> tables32f() {
    using namespace ozk;
    return {{"max 32f C1", rowMaxKernelTable_32f_C1, 1, true}, {"min 32f C1", rowMinKernelTable_32f_C1, 1, false},
            {"max 32f C3", rowMaxKernelTable_32f_C3, 3, true}, {"min 32f C3", rowMinKernelTable_32f_C3, 3, false},
            {"max 32f C4", rowMaxKernelTable_32f_C4, 4, true}, {"min 32f C4", rowMinKernelTable_32f_C4, 4, false}};
}
std::vector<RowTableCase<int16_t>> tables16s() {
    using namespace ozk;
    return {{"max 16s", filterMaxRowTable_16s_C1, 1, true}, {"min 16s", filterMinRowTable_16s_C1, 1, false},
            {"dilate 16s", dilateRowRunsTable_16s_C1, 1, true}, {"erode 16s", erodeRowRunsTable_16s_C1, 1, false}};
}
std::vector<RowTableCase<uint16_t>> tables16u() {
    using namespace ozk;
    return {{"max 16u", filterMaxRowTable_16u_C1, 1, true}, {"min 16u", filterMinRowTable_16u_C1, 1, false},
            {"dilate 16u", dilateRowRunsTable_16u_C1, 1, true}, {"erode 16u", erodeRowRunsTable_16u_C1, 1, false}};
}

TEST(MinMaxRowKernels, FixedWidths8u) { checkFixedSlots(tables8u()); }
TEST(MinMaxRowKernels, FixedWidths32f) { checkFixedSlots(tables32f()); }
TEST(MinMaxRowKernels, FixedWidths16s) { checkFixedSlots(tables16s()); }
TEST(MinMaxRowKernels, FixedWidths16u) { checkFixedSlots(tables16u()); }
TEST(MinMaxRowKernels, Generic8u) { checkGenericSlot(tables8u()); }
TEST(MinMaxRowKernels, Generic32f) { checkGenericSlot(tables32f()); }
TEST(MinMaxRowKernels, Generic16s) { checkGenericSlot(tables16s()); }
TEST(MinMaxRowKernels, Generic16u) { checkGenericSlot(tables16u()); }

// Wide windows on long rows: the generic kernels work through a chunk of a few thousand elements
// at a time, so rows of one to three chunks cross every chunk seam at every anchor.
template <class T>
void checkGenericLongRows(const std::vector<RowTableCase<T>>& cases) {
    Rng rng(13);
    const int chunk = int(16384 / sizeof(T));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int W : {16, 33, 101})
            for (int L : {chunk / c.ch + 7, (2 * chunk + 5) / c.ch + W})
                for (int A : {0, 17 % W, W - 1}) ASSERT_TRUE(runRow<T>(c.table[0], c.ch, c.isMax, L, W, A, rng));
    }
}

TEST(MinMaxRowKernels, GenericLongRows) {
    checkGenericLongRows(tables8u());
    checkGenericLongRows(tables32f());
    checkGenericLongRows(tables16s());
    checkGenericLongRows(tables16u());
}

// 32f rows with infinities take the same wide-window path as finite rows and match the reference
// bit for bit; rows with a NaN or a -0 keep the fixed operation order, and every output whose
// window holds neither still matches the reference.
TEST(MinMaxRowKernels, GenericSpecialValues32f) {
    const float inf = std::numeric_limits<float>::infinity();
    Rng rng(17);
    for (const auto& c : tables32f()) {
        SCOPED_TRACE(c.name);
        for (int W : {16, 31, 61, 101})
            for (int L : {2 * W, 2 * W + 3, 700})
                for (int A : {0, W / 2, W - 1})
                    for (float special : {inf, -inf, kNaN, -0.0f}) {
                        std::vector<float> src = sampleVector<float>(rng, std::size_t(L) * c.ch);
                        std::vector<bool> bad(src.size(), false);
                        for (std::size_t i = 7; i < src.size(); i += 97) {
                            src[i] = special;
                            bad[i] = std::isnan(special) || special == 0.0f;
                        }
                        const std::vector<float> want = refRow(src.data(), L, c.ch, W, A, c.isMax);
                        std::vector<float> got(src.size());
                        c.table[0](src.data(), got.data(), L, W, A);
                        for (int x = 0; x < L; ++x) {
                            const int lo = std::max(0, x - A), hi = std::min(L - 1, x - A + W - 1);
                            for (int ch = 0; ch < c.ch; ++ch) {
                                bool clean = true;
                                for (int p = lo; p <= hi; ++p) clean = clean && !bad[std::size_t(p) * c.ch + ch];
                                if (!clean) continue;
                                const std::size_t i = std::size_t(x) * c.ch + ch;
                                ASSERT_TRUE(sameBits(&got[i], &want[i], 1))
                                    << "L=" << L << " W=" << W << " A=" << A << " x=" << x << " special " << special;
                            }
                        }
                    }
    }
}

// A -0 in the row sends the 32f kernels down their exact-order path; its values must match the
// reference too (-0 and +0 compare equal here, their order is tested with the NaN fixtures).
TEST(MinMaxRowKernels, FixedWidths32fExactOrderPath) {
    Rng rng(19);
    for (const auto& c : tables32f()) {
        SCOPED_TRACE(c.name);
        for (int W : {2, 3, 4, 5, 6, 7, 9, 11, 13, 15})
            for (int L : {2 * W, 2 * W + 1, 2 * W + 2, 2 * W + 5, 2 * W + 8, 2 * W + 13, 100})
                for (int A = 0; A < W; ++A) {
                    std::vector<float> src = sampleVector<float>(rng, std::size_t(L) * c.ch);
                    src[src.size() / 2] = -0.0f;
                    const std::vector<float> want = refRow(src.data(), L, c.ch, W, A, c.isMax);
                    std::vector<float> got(src.size());
                    c.table[W](src.data(), got.data(), L, W, A);
                    ASSERT_EQ(got, want) << "L=" << L << " W=" << W << " A=" << A;
                }
    }
}

// The table slots hold the kernels of their width; even slots from 8 are generic.
TEST(MinMaxRowKernels, TableLayout) {
    using namespace ozk;
    EXPECT_EQ(rowMaxKernelTable_8u_C1[2], rowMax2Kernel_8u_C1);
    EXPECT_EQ(rowMinKernelTable_32f_C3[15], rowMin15Kernel_32f_C3);
    for (int slot : {0, 8, 10, 12, 14}) {
        EXPECT_EQ(rowMaxKernelTable_32f_C1[slot], rowMaxKernel_32f_C1);
        EXPECT_EQ(filterMinRowTable_16u_C1[slot], rowMinKernel_16u_C1);
    }
    EXPECT_EQ(rowMaxSmallImageKernelTable_32f_C1[8], rowMax7Kernel_32f_C1);
    EXPECT_EQ(rowMinSmallImageKernelTable_8u_C4[14], rowMin13Kernel_8u_C4);
    EXPECT_EQ(filterMaxRowTable_16s_C1[1], rowCopyKernel_16s_C1);
}

// Width-3 one-channel kernels take every row length (reconstruction calls them on short rows).
TEST(MinMaxRowKernels, Width3ShortRows) {
    Rng rng(3);
    for (int L = 1; L <= 8; ++L)
        for (int A = 0; A < 3; ++A) {
            ASSERT_TRUE(runRow<uint8_t>(ozk::rowMax3Kernel_8u_C1, 1, true, L, 3, A, rng));
            ASSERT_TRUE(runRow<float>(ozk::rowMin3Kernel_32f_C1, 1, false, L, 3, A, rng));
            ASSERT_TRUE(runRow<uint16_t>(ozk::rowMax3Kernel_16u_C1, 1, true, L, 3, A, rng));
            ASSERT_TRUE(runRow<int16_t>(ozk::rowMin3Kernel_16s_C1, 1, false, L, 3, A, rng));
        }
}

// The small-image tables run the widths 7, 9, 11, 13 one pixel wider and width 15 at any wider
// window; both must still give the truncated window.
template <class T>
void checkWidened(const MinMaxRowKernel<T>* table, int ch, bool isMax) {
    Rng rng(5);
    for (int W : {8, 10, 12, 14})
        for (int L : {2 * W, 2 * W + 1, 2 * W + 7, 100})
            for (int A = 0; A < W; ++A) ASSERT_TRUE(runRow<T>(table[W], ch, isMax, L, W, A, rng));
    for (int W : {15, 16, 20, 40, 64, 100})
        for (int A : {0, 5, 8, 14, 15, 30, 50, 63, W - 1}) {
            if (A >= W) continue;
            for (int L : {2 * W, 2 * W + 3}) ASSERT_TRUE(runRow<T>(table[15], ch, isMax, L, W, A, rng));
        }
}

TEST(MinMaxRowKernels, SmallImageTablesWiden) {
    checkWidened(ozk::rowMaxSmallImageKernelTable_32f_C1, 1, true);
    checkWidened(ozk::rowMinSmallImageKernelTable_32f_C1, 1, false);
    checkWidened(ozk::rowMaxSmallImageKernelTable_8u_C4, 4, true);
    checkWidened(ozk::rowMinSmallImageKernelTable_8u_C4, 4, false);
}

// ---- NaN operand orders of the 32f kernels ---------------------------------------------------

std::vector<float> expand(const std::vector<float>& v, int ch) {
    std::vector<float> r;
    for (float x : v)
        for (int c = 0; c < ch; ++c) r.push_back(x);
    return r;
}

::testing::AssertionResult sameFloats(const std::vector<float>& got, const std::vector<float>& want) {
    for (std::size_t i = 0; i < want.size(); ++i) {
        const bool ok = std::isnan(want[i]) ? std::isnan(got[i]) : got[i] == want[i];
        if (!ok) return ::testing::AssertionFailure() << "element " << i << ": " << got[i] << " != " << want[i];
    }
    return ::testing::AssertionSuccess();
}

std::vector<float> run32f(MinMaxRowKernel<float> k, const std::vector<float>& row, int ch, int W, int A) {
    const std::vector<float> src = expand(row, ch);
    std::vector<float> dst(src.size(), -7.0f);
    k(src.data(), dst.data(), int(row.size()), W, A);
    return dst;
}

TEST(MinMaxRowKernels, NaNResults32f) {
    using namespace ozk;
    struct Case {
        const char* what;
        MinMaxRowKernel<float> k;
        int ch, W;
        std::vector<float> row, want;
    };
    const std::vector<float> r2 = {1, kNaN, 3, 4, 2, 6, 1, 8};
    const std::vector<float> r3 = {1, 2, 9, kNaN, 5, 6, 7, 8};
    const std::vector<Case> cases = {
        {"max2 C1", rowMax2Kernel_32f_C1, 1, 2, r2, {kNaN, 3, 4, 4, 6, 6, 8, 8}},
        {"max2 C3", rowMax2Kernel_32f_C3, 3, 2, r2, {kNaN, 3, 4, 4, 6, 6, 8, 8}},
        {"max2 C4", rowMax2Kernel_32f_C4, 4, 2, r2, {kNaN, 3, 4, 4, 6, 6, 8, 8}},
        {"max3 C1", rowMax3Kernel_32f_C1, 1, 3, r3, {9, kNaN, 5, 6, 7, 8, 8, 8}},
        {"max3 C3", rowMax3Kernel_32f_C3, 3, 3, r3, {9, kNaN, kNaN, 6, 7, 8, 8, 8}},
        {"max3 C4", rowMax3Kernel_32f_C4, 4, 3, r3, {9, kNaN, kNaN, 6, 7, 8, 8, 8}},
        {"min3 C1", rowMin3Kernel_32f_C1, 1, 3, r3, {1, kNaN, 5, 5, 5, 6, 7, 8}},
        {"min3 C3", rowMin3Kernel_32f_C3, 3, 3, r3, {1, kNaN, kNaN, 5, 5, 6, 7, 8}},
        {"min3 C4", rowMin3Kernel_32f_C4, 4, 3, r3, {1, kNaN, kNaN, 5, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sameFloats(run32f(c.k, c.row, c.ch, c.W, 0), expand(c.want, c.ch)));
    }
}

// A window one pixel wider with the anchor on its last pixel pads the first output with the
// largest finite value of the losing side: it shows only where s[0] cannot beat it.
TEST(MinMaxRowKernels, WidenedFirstOutput32f) {
    using namespace ozk;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        MinMaxRowKernel<float> k;
        int W;
        float first, want;
    };
    const std::vector<Case> cases = {
        {rowMax7Kernel_32f_C1, 8, 3.0f, 3.0f},       {rowMax7Kernel_32f_C1, 8, inf, inf},
        {rowMax7Kernel_32f_C1, 8, -inf, -FLT_MAX},   {rowMax9Kernel_32f_C1, 10, kNaN, -FLT_MAX},
        {rowMin11Kernel_32f_C1, 12, inf, FLT_MAX},   {rowMin13Kernel_32f_C1, 14, kNaN, FLT_MAX},
        {rowMin13Kernel_32f_C1, 14, -inf, -inf},
    };
    for (const Case& c : cases) {
        std::vector<float> row(2 * c.W + 3);
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = float(int(i * 7) % 11);
        row[0] = c.first;
        const std::vector<float> out = run32f(c.k, row, 1, c.W, c.W - 1);
        EXPECT_TRUE(sameFloats({out[0]}, {c.want})) << "W=" << c.W;
    }
}

// ---- Pair loops ------------------------------------------------------------------------------

template <class T>
void checkPairLoop(void (*loop)(const T*, T*, int32_t), bool isMax) {
    Rng rng(9);
    for (int count : {-1, 0, 1, 2, 7, 23, 24, 25, 47, 48, 49, 100, 301}) {
        for (int off = 0; off < 16; ++off) {
            const int n = count > 0 ? count : 0;
            const std::vector<T> src = sampleVector<T>(rng, std::size_t(n) + 1);
            // Output at every byte offset (odd addresses for 16-bit elements included).
            std::vector<uint8_t> raw(n * sizeof(T) + 64, 0x33);
            uint8_t* base = raw.data() + (16 - (reinterpret_cast<uintptr_t>(raw.data()) & 15)) + off;
            GuardedBuffer s((std::size_t(n) + 1) * sizeof(T), Guard::After);
            std::memcpy(s.data(), src.data(), src.size() * sizeof(T));
            loop(s.as<T>(), reinterpret_cast<T*>(base), count);
            for (int i = 0; i < n; ++i) {
                T got;
                std::memcpy(&got, base + i * sizeof(T), sizeof(T));
                ASSERT_EQ(got, pickExtreme(isMax, src[i], src[i + 1])) << "count " << count << " off " << off;
            }
            for (std::size_t b = 0; b < raw.size(); ++b) {
                if (raw.data() + b < base || raw.data() + b >= base + n * sizeof(T)) {
                    ASSERT_EQ(raw[b], 0x33) << "count " << count << " off " << off;
                }
            }
        }
    }
}

TEST(MinMaxRowKernels, PairLoops) {
    checkPairLoop<uint8_t>(ozk::rowMax2BodyKernel_8u, true);
    checkPairLoop<uint8_t>(ozk::rowMin2BodyKernel_8u, false);
    checkPairLoop<int16_t>(ozk::rowMax2BodyKernel_16s, true);
    checkPairLoop<int16_t>(ozk::rowMin2BodyKernel_16s, false);
    checkPairLoop<uint16_t>(ozk::rowMax2BodyKernel_16u, true);
    checkPairLoop<uint16_t>(ozk::rowMin2BodyKernel_16u, false);
}

// Signedness: 0x8000 is the largest 16u value below 0xFFFF but the smallest 16s value.
TEST(MinMaxRowKernels, SignedAndUnsigned16) {
    const std::vector<uint16_t> u = {0x7FFF, 0x8000, 0xFFFF, 0, 0x8000, 1, 2, 3};
    std::vector<uint16_t> du(8);
    ozk::rowMax2Kernel_16u_C1(u.data(), du.data(), 8, 2, 0);
    EXPECT_EQ(du, (std::vector<uint16_t>{0x8000, 0xFFFF, 0xFFFF, 0x8000, 0x8000, 2, 3, 3}));
    std::vector<int16_t> s(8), ds(8);
    std::memcpy(s.data(), u.data(), 16);
    ozk::rowMin2Kernel_16s_C1(s.data(), ds.data(), 8, 2, 0);
    EXPECT_EQ(ds, (std::vector<int16_t>{-32768, -32768, -1, -32768, -32768, 1, 2, 3}));
}

TEST(MinMaxRowKernels, InPlace16s) {
    Rng rng(4);
    for (int n : {-1, 0, 1, 7, 8, 9, 22, 23, 24, 40, 101})
        for (int off = 0; off < 4; ++off) {
            const int m = n > 0 ? n : 0;
            // One spare element keeps the vectors' data non-null for the empty cases.
            const std::vector<int16_t> a = sampleVector<int16_t>(rng, m + 1), b = sampleVector<int16_t>(rng, m + 1);
            std::vector<uint8_t> raw(m * 2 + 8, 0x11);
            std::memcpy(raw.data() + off, b.data(), m * 2);
            ozk::vecMaxInPlace_16s(a.data(), reinterpret_cast<int16_t*>(raw.data() + off), n);
            for (int i = 0; i < m; ++i) {
                int16_t got;
                std::memcpy(&got, raw.data() + off + 2 * i, 2);
                ASSERT_EQ(got, std::max(a[i], b[i]));
            }
            std::memcpy(raw.data() + off, b.data(), m * 2);
            ozk::vecMinInPlace_16s(a.data(), reinterpret_cast<int16_t*>(raw.data() + off), n);
            for (int i = 0; i < m; ++i) {
                int16_t got;
                std::memcpy(&got, raw.data() + off + 2 * i, 2);
                ASSERT_EQ(got, std::min(a[i], b[i]));
            }
        }
}

}  // namespace
