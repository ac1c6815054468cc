// Row-run drivers and engines: every type and layout against the brute-force replicated-border
// dilation and erosion for plus, diamond, gap-row and degenerate masks, images shorter and
// narrower than the mask, ROIs inside padded planes and work buffers of exactly the queried size
// against a guard page; then the drivers' kernel choice and work-memory layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "minmax/kernels.h"
#include "morph_support.h"
#include "morphology/row_runs.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using namespace ozktest;

template <class T>
using Driver = OzkResult (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, const ozk::MaskShapeRecord*, uint8_t*);

template <class T>
struct Layout {
    const char* name;
    Driver<T> dilate, erode;
    int ch;
    int32_t dataType;
};

// Values from a small set (ties, runs) and the type's extremes.
template <class T>
T pick(Rng& rng) {
    const int k = rng.uniformInt(0, 11);
    if constexpr (std::is_floating_point_v<T>) {
        if (k == 0) return -std::numeric_limits<T>::max();
        if (k == 1) return std::numeric_limits<T>::max();
        return T(rng.uniformInt(-20, 20)) * T(0.5);
    } else {
        if (k == 0) return std::numeric_limits<T>::min();
        if (k == 1) return std::numeric_limits<T>::max();
        return T(std::numeric_limits<T>::min() / 2 + rng.uniformInt(0, 12) * (std::numeric_limits<T>::max() / 12));
    }
}

struct MaskCase {
    const char* what;
    Mask mask;
    int ax, ay;
};

const std::vector<MaskCase>& maskCases() {
    static const std::vector<MaskCase> cases = {
        {"plus", maskOf({".#.", "###", ".#."}), 1, 1},
        {"diamond", maskOf({"..#..", ".###.", "#####", ".###.", "..#.."}), 2, 2},
        {"gap row", maskOf({".#...", ".....", "####."}), 1, 1},
        {"anchor on the last row", maskOf({".#.", ".#.", "###"}), 1, 2},
        {"anchor on the first row", maskOf({"###", ".#.", ".#.", ".#."}), 1, 0},
        {"one length, three rows", maskOf({"#", ".", "#", "#"}), 0, 1},
        {"long runs", maskOf({"#####################", "......#########......", ".......########......"}), 10, 1},
        {"offsets at run starts", maskOf({"##....", "######", "#.....", "###..."}), 0, 2},
        {"offsets at run ends", maskOf({"....##", "######", ".....#"}), 5, 1},
        {"more rows than one combine group",
         maskOf({".#.", "###", ".#.", ".#.", "###", "...", ".#.", "###", ".#.", ".#.", "###", ".#.", ".#.", "###",
                 ".#.", ".#.", "###", ".#.", ".#.", "##.", ".#."}),
         1, 12},
    };
    return cases;
}

struct Size {
    int w, h;
};
const std::vector<Size> kSizes = {{13, 9}, {3, 2}, {37, 1}, {5, 4}, {64, 3}, {1, 7}, {29, 12}};

template <class T>
::testing::AssertionResult runCase(const Layout<T>& l, bool isMax, const MaskCase& mc, Size sz, Rng& rng) {
    const Analysis a = analyse(mc.mask, mc.ax, mc.ay);
    if (a.cls != ozk::maskShapeRowRuns) return ::testing::AssertionFailure() << "mask is not of the row-run class";
    const ozk::MaskShapeRecord& rec = a.rec();
    GuardedImage<T> src(sz.w, sz.h, l.ch, 2 * l.ch, 2), dst(sz.w, sz.h, l.ch, l.ch, 1, 5 * int(sizeof(T)));
    src.fillAll([&](int, int, int) { return pick<T>(rng); });
    const std::vector<T> want = refMorph(src.roiCopy(), sz.w, sz.h, l.ch, mc.mask, mc.ax, mc.ay, isMax);
    int32_t bytes = 0;
    if (ozk::rowRunsBufferSize(sz.w, 0, rec.height, rec.lengthCount, l.dataType, l.ch, &bytes) != ozkResultNoError)
        return ::testing::AssertionFailure() << "size";
    GuardedBuffer work(static_cast<std::size_t>(bytes));
    const OzkResult r = (isMax ? l.dilate : l.erode)(src.roi(), src.step(), dst.roi(), dst.step(), sz.w, sz.h, &rec,
                                                     work.data());
    if (r != ozkResultNoError) return ::testing::AssertionFailure() << "result " << r;
    const std::vector<T> got = dst.roiCopy();
    for (std::size_t i = 0; i < want.size(); ++i)
        if (std::memcmp(&got[i], &want[i], sizeof(T)) != 0)
            return ::testing::AssertionFailure() << (isMax ? "dilate " : "erode ") << mc.what << " " << sz.w << "x"
                                                 << sz.h << ": element " << i << " got " << double(got[i])
                                                 << " want " << double(want[i]);
    if (!dst.outsideUnchanged()) return ::testing::AssertionFailure() << mc.what << ": outside the ROI written";
    return ::testing::AssertionSuccess();
}

template <class T>
void runLayouts(const std::vector<Layout<T>>& layouts) {
    Rng rng(77);
    for (const Layout<T>& l : layouts)
        for (const MaskCase& mc : maskCases())
            for (Size sz : kSizes)
                for (bool isMax : {true, false}) {
                    SCOPED_TRACE(l.name);
                    EXPECT_TRUE(runCase(l, isMax, mc, sz, rng));
                }
}

const std::vector<Layout<uint8_t>> kLayouts8u = {
    {"8u C1", ozk::dilateRowRuns_8u_C1, ozk::erodeRowRuns_8u_C1, 1, ozkElem8u},
    {"8u C3", ozk::dilateRowRuns_8u_C3, ozk::erodeRowRuns_8u_C3, 3, ozkElem8u},
    {"8u C4", ozk::dilateRowRuns_8u_C4, ozk::erodeRowRuns_8u_C4, 4, ozkElem8u}};
const std::vector<Layout<float>> kLayouts32f = {
    {"32f C1", ozk::dilateRowRuns_32f_C1, ozk::erodeRowRuns_32f_C1, 1, ozkElem32f},
    {"32f C3", ozk::dilateRowRuns_32f_C3, ozk::erodeRowRuns_32f_C3, 3, ozkElem32f},
    {"32f C4", ozk::dilateRowRuns_32f_C4, ozk::erodeRowRuns_32f_C4, 4, ozkElem32f}};
const std::vector<Layout<int16_t>> kLayouts16s = {
    {"16s", ozk::dilateRowRuns_16s_C1, ozk::erodeRowRuns_16s_C1, 1, ozkElem16s}};
const std::vector<Layout<uint16_t>> kLayouts16u = {
    {"16u", ozk::dilateRowRuns_16u_C1, ozk::erodeRowRuns_16u_C1, 1, ozkElem16u}};

TEST(RowRuns, Drivers8u) { runLayouts<uint8_t>(kLayouts8u); }

TEST(RowRuns, Drivers32f) { runLayouts<float>(kLayouts32f); }

TEST(RowRuns, Drivers16Bit) {
    runLayouts<int16_t>(kLayouts16s);
    runLayouts<uint16_t>(kLayouts16u);
}

TEST(RowRuns, InPlace) {
    // The engine reads every source row before the destination row that replaces it.
    Rng rng(5);
    const MaskCase& mc = maskCases()[1];
    const Analysis a = analyse(mc.mask, mc.ax, mc.ay);
    for (Size sz : std::vector<Size>{{17, 11}, {4, 2}}) {
        std::vector<uint16_t> img(std::size_t(sz.w) * sz.h);
        for (auto& v : img) v = pick<uint16_t>(rng);
        const auto want = refMorph(img, sz.w, sz.h, 1, mc.mask, mc.ax, mc.ay, false);
        int32_t bytes = 0;
        ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(sz.w, 0, 5, 3, ozkElem16u, 1, &bytes));
        std::vector<uint8_t> work(static_cast<std::size_t>(bytes));
        ozk::erodeRowRuns_16u_C1(img.data(), sz.w * 2, img.data(), sz.w * 2, sz.w, sz.h, &a.rec(), work.data());
        EXPECT_EQ(want, img);
    }
}

TEST(RowRuns, CombineOrderOfFloats) {
    // Rows combine as (so far > next ? so far : next): a NaN in a later mask row is taken, one in
    // an earlier row is replaced. One-pixel runs keep the row kernels out of it.
    const Analysis a = analyse(maskOf({"#", ".", "#"}), 0, 1);
    ASSERT_EQ(ozk::maskShapeRowRuns, a.cls);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Column of 4 pixels; output row y combines source rows y - 1 (earlier) and y + 1 (later).
    std::vector<float> src = {1.0f, nan, 3.0f, 2.0f}, dst(4);
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(1, 0, 3, 1, ozkElem32f, 1, &bytes));
    std::vector<uint8_t> work(static_cast<std::size_t>(bytes));
    ozk::dilateRowRuns_32f_C1(src.data(), 4, dst.data(), 4, 1, 4, &a.rec(), work.data());
    EXPECT_TRUE(std::isnan(dst[0]));  // rows 0 (clamped) and 1 = NaN, the later one
    EXPECT_EQ(3.0f, dst[1]);          // rows 0 and 2
    EXPECT_EQ(2.0f, dst[2]);          // NaN (earlier) and 2
    EXPECT_EQ(3.0f, dst[3]);          // rows 2 and 3 (clamped)
}

TEST(RowRuns, HandMadeRecordOfHeightOne) {
    // A record of one row (the analysis never makes one): the engine copies the single result row.
    int32_t arrays[4] = {0, 0, 3, 1};
    ozk::MaskShapeRecord rec{3, 1, 1, 0, {0, 0}, 1, 1, arrays, arrays + 1, arrays + 2, arrays + 3};
    std::vector<uint8_t> src = {5, 1, 9, 2, 2, 7, 3}, dst(7), work(512);
    ozk::dilateRowRuns_8u_C1(src.data(), 7, dst.data(), 7, 7, 1, &rec, work.data());
    EXPECT_EQ((std::vector<uint8_t>{5, 9, 9, 9, 7, 7, 7}), dst);
    const ozk::RowRunsLayout l = ozk::rowRunsLayout(work.data(), 7, 1, 1);
    EXPECT_EQ(static_cast<void*>(l.blocks), l.ring[0]);
    EXPECT_EQ(static_cast<void*>(l.blocks), l.ring[1]);
}

// ---- One-pass rows of centred odd runs ------------------------------------------------------------

// Diamonds and other masks whose runs are centred odd lengths 2K + 1 .. 3, 1 (K of 2 and more) take
// one pass per row on rows whose interior holds a vector; the narrower ones, the ends and the
// in-place rows keep the row kernels.
const std::vector<MaskCase>& ladderCases() {
    static const std::vector<MaskCase> cases = {
        {"diamond 5", maskOf({"..#..", ".###.", "#####", ".###.", "..#.."}), 2, 2},
        {"diamond 7, anchor low", maskOf({"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}),
         3, 5},
        {"rows in any order, a gap", maskOf({".###.", "#####", "..#..", ".....", "#####", ".###."}), 2, 1},
        {"anchor on the last row", maskOf({"...#...", ".#####.", "#######"}), 3, 2},
        {"diamond 15", [] {
             Mask m;
             m.w = m.h = 15;
             for (int y = 0; y < 15; ++y)
                 for (int x = 0; x < 15; ++x) m.bytes.push_back(std::abs(x - 7) + std::abs(y - 7) <= 7 ? 1 : 0);
             return m;
         }(), 7, 7},
    };
    return cases;
}

TEST(RowRunsLadder, WideRowsAgreeWithBruteForce) {
    // Widths around the vector thresholds of every element size, a wide odd one, short images.
    const std::vector<Size> sizes = {{20, 6}, {21, 9}, {27, 4}, {35, 11}, {53, 3}, {131, 17}, {300, 2}};
    Rng rng(91);
    for (const MaskCase& mc : ladderCases())
        for (Size sz : sizes)
            for (bool isMax : {true, false}) {
                SCOPED_TRACE(mc.what);
                const auto each = [&](const auto& layouts) {
                    for (const auto& l : layouts) EXPECT_TRUE(runCase(l, isMax, mc, sz, rng)) << l.name;
                };
                each(kLayouts8u);
                each(kLayouts32f);
                each(kLayouts16s);
                each(kLayouts16u);
            }
}

TEST(RowRunsLadder, CentredDiamondsOnTallImages) {
    // Single-channel 8u diamonds go down the columns in bands of rows: images taller than one band,
    // ending inside a band or on its last row, strips of two vectors and a last one moved back.
    const std::vector<Size> sizes = {{45, 150}, {131, 65}, {200, 128}, {20, 70}, {30, 70}};
    Rng rng(23);
    for (const MaskCase& mc : {ladderCases()[0], ladderCases()[4]})
        for (Size sz : sizes)
            for (bool isMax : {true, false}) EXPECT_TRUE(runCase(kLayouts8u[0], isMax, mc, sz, rng)) << mc.what;
}

TEST(RowRunsLadder, InPlaceAndShiftedRows) {
    // In place, and a destination one row above the source in the same plane (each destination
    // row over the source row the pass reads at the same time when the anchor is on the last
    // mask row): the engine still reads every source row before it is overwritten.
    Rng rng(17);
    for (const MaskCase& mc : {ladderCases()[0], ladderCases()[3]}) {
        const Analysis a = analyse(mc.mask, mc.ax, mc.ay);
        ASSERT_EQ(ozk::maskShapeRowRuns, a.cls);
        const int W = 70, Hh = 9;
        for (int shift : {0, 1}) {
            std::vector<uint8_t> plane(std::size_t(W) * (Hh + 1));
            for (auto& v : plane) v = pick<uint8_t>(rng);
            const std::vector<uint8_t> img(plane.begin() + W, plane.end());
            const auto want = refMorph(img, W, Hh, 1, mc.mask, mc.ax, mc.ay, true);
            int32_t bytes = 0;
            ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(W, 0, a.rec().height, a.rec().lengthCount, ozkElem8u,
                                                               1, &bytes));
            std::vector<uint8_t> work(static_cast<std::size_t>(bytes));
            uint8_t* src = plane.data() + W;
            ozk::dilateRowRuns_8u_C1(src, W, src - shift * W, W, W, Hh, &a.rec(), work.data());
            EXPECT_EQ(want, std::vector<uint8_t>(plane.begin() + (1 - shift) * W, plane.end() - shift * W))
                << mc.what << " shift " << shift;
        }
    }
}

// The engine as defined, for floats: each source row through the driver's row kernel of every
// length, then the combine of the mask rows in order (source rows clamped to the image).
std::vector<float> engineModel32f(const std::vector<float>& src, int W, int H, int ch, const ozk::MaskShapeRecord& rec,
                                  const ozk::MinMaxRowKernel<float>* table, bool isMax) {
    const int L = rec.lengthCount;
    std::vector<std::vector<float>> res(std::size_t(H) * L, std::vector<float>(std::size_t(W) * ch));
    for (int y = 0; y < H; ++y)
        for (int j = 0; j < L; ++j) {
            const int len = rec.length[j];
            table[len < 16 && W >= 2 * len ? len : 0](src.data() + std::size_t(y) * W * ch,
                                                      res[std::size_t(y) * L + j].data(), W, len, rec.offset[j]);
        }
    std::vector<float> out(src.size());
    for (int y = 0; y < H; ++y)
        for (int e = 0; e < W * ch; ++e) {
            float acc = 0;
            for (int k = 0; k < rec.rowCount; ++k) {
                int sy = y - rec.anchorY + rec.rowIndex[k];
                sy = sy < 0 ? 0 : sy >= H ? H - 1 : sy;
                const float v = res[std::size_t(sy) * L + rec.lengthIndex[k]][std::size_t(e)];
                acc = k == 0 ? v : isMax ? (acc > v ? acc : v) : (acc < v ? acc : v);
            }
            out[std::size_t(y) * W * ch + e] = acc;
        }
    return out;
}

TEST(RowRunsLadder, FloatRowsWithNaNAndNegativeZero) {
    // Some rows hold a NaN or a -0 (and +0 beside them): those rows keep the row kernels' order;
    // the bits must be those of the engine as defined, clean rows included.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MaskCase& mc = ladderCases()[1];
    const Analysis a = analyse(mc.mask, mc.ax, mc.ay);
    ASSERT_EQ(ozk::maskShapeRowRuns, a.cls);
    Rng rng(3);
    struct Lay {
        int ch;
        Driver<float> dilate, erode;
        const ozk::MinMaxRowKernel<float>*dilateTable, *erodeTable;
    };
    for (const Lay& l : {Lay{1, ozk::dilateRowRuns_32f_C1, ozk::erodeRowRuns_32f_C1, ozk::dilateRowRunsTable_32f_C1,
                             ozk::erodeRowRunsTable_32f_C1},
                         Lay{3, ozk::dilateRowRuns_32f_C3, ozk::erodeRowRuns_32f_C3, ozk::dilateRowRunsTable_32f_C3,
                             ozk::erodeRowRunsTable_32f_C3},
                         Lay{4, ozk::dilateRowRuns_32f_C4, ozk::erodeRowRuns_32f_C4, ozk::dilateRowRunsTable_32f_C4,
                             ozk::erodeRowRunsTable_32f_C4}})
        for (bool isMax : {true, false}) {
            const int W = 61, H = 13;
            GuardedImage<float> src(W, H, l.ch, l.ch, 1), dst(W, H, l.ch, 2 * l.ch, 1);
            src.fillAll([&](int x, int y, int) {
                if (y == 4 && x % 9 == 2) return nan;
                if (y == 7 && x % 5 == 1) return -0.0f;
                if (y == 7 && x % 5 == 2) return 0.0f;
                if (y == 10 && x == W - 1) return nan;
                return pick<float>(rng);
            });
            const std::vector<float> want =
                engineModel32f(src.roiCopy(), W, H, l.ch, a.rec(), isMax ? l.dilateTable : l.erodeTable, isMax);
            int32_t bytes = 0;
            ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(W, 0, a.rec().height, a.rec().lengthCount, ozkElem32f,
                                                               l.ch, &bytes));
            GuardedBuffer work(static_cast<std::size_t>(bytes));
            (isMax ? l.dilate : l.erode)(src.roi(), src.step(), dst.roi(), dst.step(), W, H, &a.rec(), work.data());
            const std::vector<float> got = dst.roiCopy();
            ASSERT_EQ(0, std::memcmp(got.data(), want.data(), want.size() * sizeof(float)))
                << l.ch << " channels, " << (isMax ? "dilate" : "erode");
            EXPECT_TRUE(dst.outsideUnchanged());
        }
}

// ---- Kernel choice and layout ------------------------------------------------------------------

TEST(RowRunsDriver, KernelChoice) {
    // Lengths {5, 3, 1}: fixed-width and copy kernels on a row of 10, generic kernels on a row of 5
    // (narrower than twice the run), the copy kernel for a run of one either way.
    const Analysis a = analyse(maskOf({"..#..", ".###.", "#####"}), 2, 2);
    ASSERT_EQ(ozk::maskShapeRowRuns, a.cls);
    ASSERT_EQ((std::vector<int32_t>{5, 3, 1}), arrayOf(a.rec().length, 3));
    std::vector<uint16_t> img(10 * 3), out(10 * 3);
    std::vector<uint8_t> work(4096);
    using K = ozk::MinMaxRowKernel<uint16_t>;
    auto slots = [&](int w) {
        ozk::dilateRowRuns_16u_C1(img.data(), 20, out.data(), 20, w, 3, &a.rec(), work.data());
        const ozk::RowRunsLayout l = ozk::rowRunsLayout(work.data(), w, 2, 3);
        return std::vector<K>{reinterpret_cast<K>(l.slots[0]), reinterpret_cast<K>(l.slots[1]),
                              reinterpret_cast<K>(l.slots[2])};
    };
    EXPECT_EQ((std::vector<K>{ozk::rowMax5Kernel_16u_C1, ozk::rowMax3Kernel_16u_C1, ozk::dilateRowRunsTable_16u_C1[1]}),
              slots(10));
    EXPECT_EQ((std::vector<K>{ozk::rowMaxKernel_16u_C1, ozk::rowMaxKernel_16u_C1, ozk::dilateRowRunsTable_16u_C1[1]}),
              slots(5));

    // Lengths 8, 10, 12, 14 and 16 or more always run the generic kernel.
    const Analysis b = analyse(maskOf({"......########......", ".....##########.....", "....############....",
                                       "...##############...", ".##################.", ".........##........."}),
                               10, 5);
    ASSERT_EQ(ozk::maskShapeRowRuns, b.cls);
    ASSERT_EQ((std::vector<int32_t>{18, 14, 12, 10, 8, 2}), arrayOf(b.rec().length, 6));
    std::vector<float> f(200 * 6), g(200 * 6);
    std::vector<uint8_t> big(1 << 16);
    ozk::erodeRowRuns_32f_C1(f.data(), 800, g.data(), 800, 200, 6, &b.rec(), big.data());
    const ozk::RowRunsLayout l = ozk::rowRunsLayout(big.data(), 200, 4, 6);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(reinterpret_cast<void*>(ozk::rowMinKernel_32f_C1), l.slots[j]) << b.rec().length[j];
    EXPECT_EQ(reinterpret_cast<void*>(ozk::rowMin2Kernel_32f_C1), l.slots[5]);
}

TEST(RowRunsDriver, RingAndRowPitch) {
    // Anchor on the last row: the engine appends nothing, so the ring stays as the driver made
    // it: block 0 three times, then blocks 1, 2, then blocks 0, 1, 2.
    const Analysis a = analyse(maskOf({".#.", ".#.", "###"}), 1, 2);
    ASSERT_EQ(ozk::maskShapeRowRuns, a.cls);
    std::vector<uint8_t> img(7 * 3 * 4 + 1), out(7 * 3 * 4), work(4096);
    ozk::dilateRowRuns_8u_C3(img.data() + 1, 21, out.data(), 21, 7, 4, &a.rec(), work.data() + 3);
    const ozk::RowRunsLayout l = ozk::rowRunsLayout(work.data() + 3, 7, 3, 3);
    EXPECT_EQ(32, l.rowBytes);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(l.blocks) % 32);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(l.slots) % alignof(void*));
    EXPECT_EQ(l.slots + 3, l.ring);
    const std::ptrdiff_t blk = 2 * l.rowBytes;  // two distinct lengths a block
    const std::vector<int> want = {0, 0, 0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<void*>(l.blocks + want[std::size_t(i)] * blk), l.ring[i]) << i;
    EXPECT_EQ(128, ozk::rowRunsLayout(work.data(), 7, 16, 3).rowBytes);  // 32f C4
    EXPECT_EQ(64, ozk::rowRunsLayout(work.data(), 17, 2, 3).rowBytes);   // 16-bit
}

}  // namespace

#ifdef OZK_HAVE_PEER
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// A real image through the row-run drivers and through the peer's dilation and erosion with the
// same mask and a replicated border.
TEST(RowRunsPeer, CoinsAgreeWithPeer) {
    const char* dir = std::getenv("OZK_TEST_DATA");
    ASSERT_NE(nullptr, dir);
    const cv::Mat img = cv::imread(std::string(dir) + "/data/coins.png", cv::IMREAD_GRAYSCALE);
    ASSERT_FALSE(img.empty());
    const MaskCase& mc = maskCases()[1];  // 5 x 5 diamond
    const Analysis a = analyse(mc.mask, mc.ax, mc.ay);
    cv::Mat el(mc.mask.h, mc.mask.w, CV_8U, const_cast<uint8_t*>(mc.mask.data()));
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(img.cols, 0, 5, 3, ozkElem32f, 1, &bytes));
    std::vector<uint8_t> work(static_cast<std::size_t>(bytes));
    cv::Mat f;
    img.convertTo(f, CV_32F, 0.5, -20.0);
    for (bool isMax : {true, false}) {
        cv::Mat want8, got8(img.size(), CV_8U), want32, got32(img.size(), CV_32F);
        if (isMax) {
            cv::dilate(img, want8, el, cv::Point(mc.ax, mc.ay), 1, cv::BORDER_REPLICATE);
            cv::dilate(f, want32, el, cv::Point(mc.ax, mc.ay), 1, cv::BORDER_REPLICATE);
        } else {
            cv::erode(img, want8, el, cv::Point(mc.ax, mc.ay), 1, cv::BORDER_REPLICATE);
            cv::erode(f, want32, el, cv::Point(mc.ax, mc.ay), 1, cv::BORDER_REPLICATE);
        }
        (isMax ? ozk::dilateRowRuns_8u_C1 : ozk::erodeRowRuns_8u_C1)(img.ptr<uint8_t>(), int(img.step),
                                                                     got8.ptr<uint8_t>(), int(got8.step), img.cols,
                                                                     img.rows, &a.rec(), work.data());
        (isMax ? ozk::dilateRowRuns_32f_C1 : ozk::erodeRowRuns_32f_C1)(f.ptr<float>(), int(f.step), got32.ptr<float>(),
                                                                       int(got32.step), f.cols, f.rows, &a.rec(),
                                                                       work.data());
        EXPECT_EQ(0, cv::norm(want8, got8, cv::NORM_INF));
        EXPECT_EQ(0, cv::norm(want32, got32, cv::NORM_INF));
    }
}

}  // namespace
#endif
