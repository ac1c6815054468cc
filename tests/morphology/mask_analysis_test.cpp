// Mask-shape analysis: every class, the record it leaves, and the miss counting.
#include <gtest/gtest.h>

#include "morph_support.h"

namespace {

using namespace ozktest;
using ozk::maskShapeEmpty;
using ozk::maskShapeGeneral;
using ozk::maskShapeRectangle;
using ozk::maskShapeRowRuns;

// Rows of length 1, 3 and 1 that all cover column 1. The class of this mask depends on the anchor
// and the starting miss count, which the table below varies.
const Mask kPlus = maskOf({".#.", "###", ".#."});

TEST(MaskAnalysis, ClassTable) {
    struct Case {
        const char* what;
        Mask mask;
        // `miss` is the count the analysis starts from. Starting at 1 turns the centred plus from
        // row runs into general, while the empty and rectangular masks keep their class.
        int ax, ay, miss;
        ozk::MaskShapeClass expected;
    };
    // For row runs, every non-empty row must be one run that covers the anchor column, and the
    // anchor row must lie between the first and last such rows, though it may itself be empty.
    // Runs of equal length must also start in the same column, since the record keeps one offset
    // per length: "##." over ".##" with anchor column 1 would need offsets 1 and 0 for length 2,
    // so it is general. A solid rectangle needs none of this and may have its anchor outside.
    const std::vector<Case> cases = {
        {"all zero", maskOf({"...", "...", "..."}), 1, 1, 0, maskShapeEmpty},
        {"all zero, missing anchor count", maskOf({"....", "...."}), 0, 0, 1, maskShapeEmpty},
        {"one row, anchor on it", maskOf({"...", ".##", "..."}), 1, 1, 0, maskShapeRectangle},
        {"one row, anchor elsewhere", maskOf({"##...", ".....", "....."}), 4, 2, 0, maskShapeRectangle},
        {"one row, newer 8u count", maskOf({"###"}), 1, 0, 1, maskShapeRectangle},
        {"full rectangle", maskOf({"###", "###"}), 1, 1, 1, maskShapeRectangle},
        {"plus, centre anchor", kPlus, 1, 1, 0, maskShapeRowRuns},
        {"plus, count from 1", kPlus, 1, 1, 1, maskShapeGeneral},
        {"plus, corner anchor", kPlus, 0, 0, 0, maskShapeGeneral},
        {"same length, different starts", maskOf({"##.", ".##"}), 1, 0, 0, maskShapeGeneral},
        {"gap row, anchor in it", maskOf({"###", "...", ".#."}), 1, 1, 0, maskShapeRowRuns},
        {"gap row, equal runs", maskOf({".#.", "...", ".#."}), 1, 0, 0, maskShapeRowRuns},
        {"rectangle with a gap row", maskOf({"##", "..", "##"}), 0, 0, 0, maskShapeRowRuns},
        {"two runs in a row", maskOf({"#.#", "###", ".#."}), 1, 1, 0, maskShapeGeneral},
        {"two runs in the last row", maskOf({".#.", ".#.", "#.#"}), 1, 1, 0, maskShapeGeneral},
        {"anchor row outside the runs", maskOf({".#.", "###", "..."}), 1, 2, 0, maskShapeGeneral},
        {"a run misses the anchor column", maskOf({"#..", "###"}), 1, 1, 0, maskShapeGeneral},
        {"sub-rectangle, outside anchor", maskOf({".....", ".....", ".....", "...##", "...##"}), 0, 0, 0,
         maskShapeRectangle},
        {"diamond", maskOf({"..#..", ".###.", "#####", ".###.", "..#.."}), 2, 2, 0, maskShapeRowRuns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, analyse(c.mask, c.ax, c.ay, c.miss).cls);
    }
}

TEST(MaskAnalysis, PlusRecord) {
    const Analysis a = analyse(kPlus, 1, 1);
    // The class is asserted first because the row and length arrays checked below describe row
    // runs.
    ASSERT_EQ(maskShapeRowRuns, a.cls);
    const ozk::MaskShapeRecord& r = a.rec();
    EXPECT_EQ(3, r.width);
    EXPECT_EQ(3, r.height);
    EXPECT_EQ(1, r.anchorX);
    EXPECT_EQ(1, r.anchorY);
    EXPECT_EQ(0, r.zero[0]);
    EXPECT_EQ(0, r.zero[1]);
    EXPECT_EQ(3, r.rowCount);
    EXPECT_EQ(2, r.lengthCount);
    EXPECT_EQ((std::vector<int32_t>{3, 1}), arrayOf(r.length, 2));
    // An offset is the distance from the start of a run to the anchor column. The run of 3 starts
    // at column 0, giving 1; the run of 1 starts at the anchor, giving 0.
    EXPECT_EQ((std::vector<int32_t>{1, 0}), arrayOf(r.offset, 2));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), arrayOf(r.rowIndex, 3));
    // Each row points to its entry in `length`: rows of length 1, 3, 1 give 1, 0, 1, as the
    // longest run is entry 0.
    EXPECT_EQ((std::vector<int32_t>{1, 0, 1}), arrayOf(r.lengthIndex, 3));
    // The arrays follow the record directly, in the order rowIndex, lengthIndex, length, offset.
    const int32_t* base = reinterpret_cast<const int32_t*>(&r + 1);
    // With three rows and two lengths the arrays start at 0, 3, 6 and 8, so each start depends on
    // `rowCount` and `lengthCount`.
    EXPECT_EQ(base, r.rowIndex);
    EXPECT_EQ(base + 3, r.lengthIndex);
    EXPECT_EQ(base + 6, r.length);
    EXPECT_EQ(base + 8, r.offset);
}

TEST(MaskAnalysis, GapRowRecord) {
    // Rows 0 and 2 around an empty row, the anchor in the empty row.
    const Analysis a = analyse(maskOf({".#...", ".....", "####."}), 1, 1);
    ASSERT_EQ(maskShapeRowRuns, a.cls);
    const ozk::MaskShapeRecord& r = a.rec();
    // The fifth mask column has no member and is left out of the width, while the empty middle row
    // still counts in the height.
    EXPECT_EQ(4, r.width);
    EXPECT_EQ(3, r.height);
    EXPECT_EQ(2, r.rowCount);
    EXPECT_EQ((std::vector<int32_t>{0, 2}), arrayOf(r.rowIndex, 2));
    EXPECT_EQ((std::vector<int32_t>{4, 1}), arrayOf(r.length, 2));
    EXPECT_EQ((std::vector<int32_t>{1, 0}), arrayOf(r.offset, 2));
    // Entries belong to stored rows, not mask rows: the second one describes mask row 2, as
    // `rowIndex` says.
    EXPECT_EQ((std::vector<int32_t>{1, 0}), arrayOf(r.lengthIndex, 2));
}

TEST(MaskAnalysis, DistinctLengthsSortedAndShared) {
    // Lengths 1, 3, 5, 3, 1 (a diamond, anchor off-centre rows): three distinct lengths, largest
    // first; equal lengths share one entry.
    const Analysis a = analyse(maskOf({"..#..", ".###.", "#####", ".###.", "..#.."}), 2, 4);
    ASSERT_EQ(maskShapeRowRuns, a.cls);
    const ozk::MaskShapeRecord& r = a.rec();
    EXPECT_EQ(3, r.lengthCount);
    EXPECT_EQ((std::vector<int32_t>{5, 3, 1}), arrayOf(r.length, 3));
    EXPECT_EQ((std::vector<int32_t>{2, 1, 0}), arrayOf(r.offset, 3));
    EXPECT_EQ((std::vector<int32_t>{2, 1, 0, 1, 2}), arrayOf(r.lengthIndex, 5));
    // The anchor sits on the last row, a run of 1, so it need not be on the longest run.
    EXPECT_EQ(4, r.anchorY);
    EXPECT_EQ(2, r.anchorX);
}

TEST(MaskAnalysis, RectangleRecordWithAnchorOutside) {
    const Analysis a = analyse(maskOf({".....", ".....", ".....", "...##", "...##"}), 0, 0);
    ASSERT_EQ(maskShapeRectangle, a.cls);
    EXPECT_EQ(2, a.rec().width);
    EXPECT_EQ(2, a.rec().height);
    // The record's anchor is relative to the rectangle's own corner. That corner is at (3, 3) and
    // the mask anchor at (0, 0), so both coordinates become -3.
    EXPECT_EQ(-3, a.rec().anchorX);
    EXPECT_EQ(-3, a.rec().anchorY);

    const Analysis b = analyse(maskOf({"##...", ".....", "....."}), 4, 2);
    ASSERT_EQ(maskShapeRectangle, b.cls);
    EXPECT_EQ(2, b.rec().width);
    EXPECT_EQ(1, b.rec().height);
    // Here the rectangle starts at (0, 0), so the anchor stays (4, 2), beyond its 2x1 extent.
    EXPECT_EQ(4, b.rec().anchorX);
    EXPECT_EQ(2, b.rec().anchorY);
}

TEST(MaskAnalysis, WideMasksAndRowLimits) {
    // A single run across a very wide row, and a tall column of one-pixel runs with one gap.
    Mask wide;
    wide.w = 300;
    wide.h = 2;
    wide.bytes.assign(600, 0);
    for (int x = 10; x < 290; ++x) wide.bytes[std::size_t(x)] = 1;
    for (int x = 100; x < 200; ++x) wide.bytes[std::size_t(300 + x)] = 1;
    const Analysis a = analyse(wide, 150, 1);
    ASSERT_EQ(maskShapeRowRuns, a.cls);
    EXPECT_EQ((std::vector<int32_t>{280, 100}), arrayOf(a.rec().length, 2));
    // The runs start at columns 10 and 100, so anchor column 150 gives 140 and 50.
    EXPECT_EQ((std::vector<int32_t>{140, 50}), arrayOf(a.rec().offset, 2));

    Mask tall;
    tall.w = 1;
    tall.h = 40;
    tall.bytes.assign(40, 1);
    // Without this gap the column would be a solid rectangle and would not reach the row-run
    // record.
    tall.bytes[17] = 0;
    const Analysis b = analyse(tall, 0, 39);
    ASSERT_EQ(maskShapeRowRuns, b.cls);
    EXPECT_EQ(39, b.rec().rowCount);
    EXPECT_EQ(1, b.rec().lengthCount);
    EXPECT_EQ(40, b.rec().height);
    // One row has been skipped by then, so stored row 17 is mask row 18.
    EXPECT_EQ(18, b.rec().rowIndex[17]);
}

}  // namespace
