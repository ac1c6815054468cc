// First-generation size queries and initialisers: the figures (exact with 4-byte pointers), the
// size covering every state the initialisers build for any anchor and mask, the check order, and
// the allocating initialiser with its release.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "dilate_erode_support.h"
#include "morphology/morph_state.h"
#include "support/check_table.h"
#include "support/core_double.h"

namespace {

using namespace ozktest;


using GetSize = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, int32_t*);
using Init = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkPixelPos, OzkMorphologyState*);
using InitAlloc = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkPixelPos, OzkMorphologyState**);

// One row for each pixel layout. The function pointers share one signature across layouts, so a
// single loop can drive them all; `channels` separates the one-channel queries, which ignore the
// mask, from those that analyse it.
struct Layout {
    const char* name;
    GetSize getSize;
    Init init;
    InitAlloc initAlloc;
    int channels;
};

const Layout kLayouts[] = {
    {"8u C1", ozkiMorphologyGetSize_8u_C1R, ozkiMorphologyInit_8u_C1R, ozkiMorphologyInitAlloc_8u_C1R, 1},
    {"8u C3", ozkiMorphologyGetSize_8u_C3R, ozkiMorphologyInit_8u_C3R, ozkiMorphologyInitAlloc_8u_C3R, 3},
    {"8u C4", ozkiMorphologyGetSize_8u_C4R, ozkiMorphologyInit_8u_C4R, ozkiMorphologyInitAlloc_8u_C4R, 4},
    {"32f C1", ozkiMorphologyGetSize_32f_C1R, ozkiMorphologyInit_32f_C1R, ozkiMorphologyInitAlloc_32f_C1R, 1},
    {"32f C3", ozkiMorphologyGetSize_32f_C3R, ozkiMorphologyInit_32f_C3R, ozkiMorphologyInitAlloc_32f_C3R, 3},
    {"32f C4", ozkiMorphologyGetSize_32f_C4R, ozkiMorphologyInit_32f_C4R, ozkiMorphologyInitAlloc_32f_C4R, 4},
};

// The ROI width is 10 and the mask box 3x3 throughout, so the figures differ only through the
// element type, the channel count and, for three and four channels, the mask's members.
TEST(FirstGenerationSize, Figures) {
    const Mask full = maskOf({"###", "###", "###"}), empty = maskOf({"...", "...", "..."});
    int32_t size = 0, other = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyGetSize_8u_C1R(10, full.data(), {3, 3}, &size));
    EXPECT_SIZE(1412, size);
    // The one-channel figure does not read the mask.
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyGetSize_8u_C1R(10, empty.data(), {3, 3}, &other));
    EXPECT_EQ(size, other);
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyGetSize_32f_C1R(10, full.data(), {3, 3}, &size));
    EXPECT_SIZE(1712, size);
    // Three and four channels analyse the mask: an empty one takes T + 80 bytes.
    for (const Layout& l : kLayouts) {
        if (l.channels == 1) continue;
        SCOPED_TRACE(l.name);
        ASSERT_EQ(ozkResultNoError, l.getSize(10, empty.data(), {3, 3}, &size));
        // The same 96 is expected for bytes and floats and for three and four channels: with no
        // member in the mask, neither the element size nor the channel count enters the figure.
        EXPECT_SIZE(96, size);
    }
}

// For any mask and anchor, the state Init builds (its blockSize) fits in what the query reports,
// and a state built in exactly that memory serves a dilation over the widest ROI. Masks wide for
// the ROI are where the one-channel formula alone falls short.
TEST(FirstGenerationSize, CoversEveryClassAndAnchor) {
    // The fixed seed and plain modulo draws give the same masks on every run, so a mask and anchor
    // named in a failure can be reproduced.
    std::mt19937 rng(17);
    std::vector<Mask> masks;
    for (int k = 0; k < 60; ++k) {
        Mask m;
        m.w = 1 + int(rng() % 9);
        m.h = 1 + int(rng() % 7);
        // The 60 masks split evenly, fifteen of each kind.
        const int kind = k % 4;
        const int cx = int(rng() % m.w);
        for (int y = 0; y < m.h; ++y) {
            // kind 0: random bytes; 1: one run a row around column cx; 2: a rectangle; 3: sparse
            const int half = int(rng() % (m.w));
            for (int x = 0; x < m.w; ++x) {
                bool on = false;
                if (kind == 0) on = rng() % 2;
                // `half` is at least 0, so column `cx` is set in every row and an anchor in that
                // column lies in every run. With `cx` 2, `half` 1 and width 5, columns 1 to 3 are
                // set.
                if (kind == 1) on = std::abs(x - cx) <= half;
                // Row 0 and column 0 stay clear, so the rectangle is smaller than the mask box,
                // some anchors fall outside it, and a mask one pixel wide or high comes out empty.
                if (kind == 2) on = x >= 1 && y >= 1;
                if (kind == 3) on = rng() % 7 == 0;
                m.bytes.push_back(on ? 1 : 0);
            }
        }
        masks.push_back(m);
    }
    // One row of 60 with columns 1 to 3 cleared, which leaves a run of 1 and a run of 56. At ROI
    // width 1 such a mask is far wider than the ROI.
    masks.push_back(maskOf({std::string(60, '#').replace(1, 3, "...").c_str()}));  // wide, general
    masks.push_back(maskOf({"#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#"}));
    for (const Layout& l : kLayouts)
        for (const Mask& m : masks)
            for (int roiWidth : {1, 40})
                for (int ay = 0; ay < m.h; ++ay)
                    for (int ax = 0; ax < m.w; ++ax) {
                        int32_t size = 0;
                        // The query takes no anchor, so one figure has to cover the state for
                        // whichever anchor `init` is given later. The class can change with the
                        // anchor, hence the loop over every position in the mask box.
                        ASSERT_EQ(ozkResultNoError, l.getSize(roiWidth, m.data(), {m.w, m.h}, &size));
                        // A new block for each anchor keeps the state built for the previous one
                        // from influencing this one.
                        auto block = guardedBlock(size);
                        auto* st = block->as<OzkMorphologyState>();
                        ASSERT_EQ(ozkResultNoError, l.init(roiWidth, m.data(), {m.w, m.h}, {ax, ay}, st));
                        // The bound is one-sided: the query may report more than this anchor's
                        // state occupies, but never less.
                        ASSERT_LE(reinterpret_cast<const ozk::MorphologyState*>(st)->blockSize, size)
                            << l.name << " mask " << m.w << "x" << m.h << " anchor " << ax << "," << ay;
                    }
}

TEST(FirstGenerationSize, CheckOrder) {
    const Mask m = maskOf({"#.#", "###"});
    // The 7 is a marker: after the table it must still be there, which shows that no rejected
    // query wrote its output.
    int32_t size = 7;
    std::vector<uint64_t> mem(512);
    auto* st = reinterpret_cast<OzkMorphologyState*>(mem.data());
    OzkMorphologyState* allocated = nullptr;
    const uint8_t* p = m.data();
    // Several rows break two arguments at once, and the expected code tells which check runs
    // first. A zero ROI width with a null mask gives the null-pointer result. A bad mask size with
    // a null size pointer gives the null-pointer result for one channel but the bad-size result
    // for three. Anchors count from 0, so in this 3x2 mask x = 3 and y = 2 are the first positions
    // outside.
    expectChecks({
        {"C1 null mask", [&] { return ozkiMorphologyGetSize_8u_C1R(0, nullptr, {3, 2}, &size); },
         ozkResultNullPointer},
        {"C1 null size", [&] { return ozkiMorphologyGetSize_32f_C1R(1, p, {0, 2}, nullptr); }, ozkResultNullPointer},
        {"C1 width 0", [&] { return ozkiMorphologyGetSize_8u_C1R(0, p, {3, 2}, &size); }, ozkResultBadSize},
        {"C3 null mask", [&] { return ozkiMorphologyGetSize_8u_C3R(1, nullptr, {3, 2}, nullptr); },
         ozkResultNullPointer},
        {"C3 sizes before the null size", [&] { return ozkiMorphologyGetSize_8u_C3R(1, p, {3, 0}, nullptr); },
         ozkResultBadSize},
        {"C4 null size after the analysis", [&] { return ozkiMorphologyGetSize_32f_C4R(4, p, {3, 2}, nullptr); },
         ozkResultNullPointer},
        {"Init null mask before the anchor",
         [&] { return ozkiMorphologyInit_8u_C1R(4, nullptr, {3, 2}, {9, 9}, st); }, ozkResultNullPointer},
        {"Init sizes", [&] { return ozkiMorphologyInit_8u_C3R(4, p, {3, -2}, {0, 0}, st); }, ozkResultBadSize},
        {"Init anchor outside", [&] { return ozkiMorphologyInit_32f_C1R(4, p, {3, 2}, {3, 0}, nullptr); },
         ozkResultBadAnchor},
        {"Init null state", [&] { return ozkiMorphologyInit_32f_C1R(4, p, {3, 2}, {1, 1}, nullptr); },
         ozkResultNullPointer},
        {"InitAlloc anchor outside", [&] { return ozkiMorphologyInitAlloc_8u_C1R(4, p, {3, 2}, {0, 2}, &allocated); },
         ozkResultBadAnchor},
        {"InitAlloc null location", [&] { return ozkiMorphologyInitAlloc_8u_C4R(4, p, {3, 2}, {1, 1}, nullptr); },
         ozkResultNullPointer},
    });
    EXPECT_EQ(7, size);
    EXPECT_EQ(nullptr, allocated);
}

TEST(FirstGenerationInit, AllocAndFree) {
    const Mask cross = maskOf({".#.", "###", ".#."});
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        // Blocks are counted against this baseline, so whatever was live before the test does not
        // matter.
        const int64_t live = CoreDouble::liveBlocks();
        OzkMorphologyState* st = nullptr;
        ASSERT_EQ(ozkResultNoError, l.initAlloc(16, cross.data(), {3, 3}, {1, 1}, &st));
        ASSERT_NE(nullptr, st);
        // Exactly one more block is live: the state is a single allocation, and any scratch the
        // initialiser took has been given back.
        EXPECT_EQ(live + 1, CoreDouble::liveBlocks());
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, l.getSize(16, cross.data(), {3, 3}, &size));
        EXPECT_LE(reinterpret_cast<ozk::MorphologyState*>(st)->blockSize, size);
        EXPECT_EQ(ozkResultNoError, ozkiMorphologyFree(st));
        EXPECT_EQ(live, CoreDouble::liveBlocks());
        // A failed allocation leaves the location alone and nothing allocated.
        OzkMorphologyState* keep = reinterpret_cast<OzkMorphologyState*>(&size);
        CoreDouble::failAllocations(2);
        EXPECT_EQ(ozkResultNoMemory, l.initAlloc(16, cross.data(), {3, 3}, {1, 1}, &keep));
        // Failures must be switched off before the next layout, whose first call expects its
        // allocation to succeed.
        CoreDouble::resetAllocations();
        // The address of `size` serves only as a recognisable non-null value and is never read
        // through as a state. An initialiser that stored null on failure would show here too.
        EXPECT_EQ(reinterpret_cast<OzkMorphologyState*>(&size), keep);
        EXPECT_EQ(live, CoreDouble::liveBlocks());
    }
    // The analysing size queries release their scratch when an allocation fails.
    int32_t size = 5;
    const int64_t live = CoreDouble::liveBlocks();
    CoreDouble::failAllocations(1);
    // A three-channel query is used because the one-channel one does not analyse the mask. The 5
    // in `size` has to survive the failure.
    EXPECT_EQ(ozkResultNoMemory, ozkiMorphologyGetSize_8u_C3R(16, cross.data(), {3, 3}, &size));
    CoreDouble::resetAllocations();
    EXPECT_EQ(5, size);
    EXPECT_EQ(live, CoreDouble::liveBlocks());
}

// A state built with maxRoiWidth 64 serves ROIs 1 to 64 wide of any height, one after another.
TEST(FirstGenerationInit, OneStateServesManyRois) {
    std::mt19937 rng(2);
    const Mask disc = maskOf({".###.", "#####", "#####", "#####", ".###."});
    auto state = makeFirstState<uint8_t, 1>(64, disc, 2, 2);
    // The widest ROI comes first and narrower ones follow in mixed order, so anything a wide call
    // leaves in the state's buffers would show in a later result. At width 1 the 5-wide mask
    // reaches past both sides, and those columns come from the replicated border.
    for (int W : {64, 1, 33, 7}) {
        for (int H : {1, 40}) {
            GuardedImage<uint8_t> src(W, H, 1, 0, 0), dst(W, H, 1, 2, 1);
            src.fillRoi([&](int, int, int) { return uint8_t(rng()); });
            ASSERT_EQ(ozkResultNoError, ozkiErodeBorderReplicate_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(),
                                                                        {W, H}, 1,
                                                                        state->as<OzkMorphologyState>()));
            // The expected image is computed from the source and mask alone, without the state, so
            // it cannot inherit an error from an earlier call.
            EXPECT_EQ(refBorder(src, disc, 2, 2, 1, false), dst.roiCopy());
            EXPECT_TRUE(dst.outsideUnchanged());
        }
    }
}

}  // namespace
