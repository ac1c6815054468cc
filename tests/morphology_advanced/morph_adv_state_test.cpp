// The advanced-morphology state: sizes against the flat queries, both builders (the reflected mask
// and anchor, the widths each flat state serves, the temporary image), allocation failures and the
// check order; and the three- and four-channel subtraction forwarders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "morphology_advanced/morph_adv.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/core_double.h"

namespace {

using GetSizeFn = OzkResult (*)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*);
using InitFn = OzkResult (*)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*);
using FlatSizeFn = OzkResult (*)(int32_t, OzkRoiSize, int32_t*, int32_t*);
using InitAllocFn = OzkResult (*)(OzkMorphAdvState**, OzkRoiSize, const uint8_t*, OzkRoiSize, OzkPixelPos);

// One row of the table that lets a single test body run over many pixel formats: the size query
// and builder under test, the flat size query they are measured against, and the facts a test
// needs to work out the expected sizes.
struct AdvKind {
    const char* name;
    GetSizeFn getSize;
    InitFn init;
    FlatSizeFn flatSize;
    // Tests that use it must skip the null rows, as AllocatedState does.
    InitAllocFn initAlloc;  // null where there is none
    // Bytes of a whole pixel in the temporary image, all channels together, so 12 for 32f_C3. The
    // 1u row has 1 because its intermediate image holds a byte per pixel: a 100-wide ROI with a
    // 5-wide mask needs 104 bytes, rounded up to 128.
    int pixelBytes;
    int dataType;
    int channels;
};

const AdvKind kKinds[] = {
    {"16s", ozkiMorphAdvGetSize_16s_C1R, ozkiMorphAdvInit_16s_C1R, ozkiMorphologyBorderGetSize_16s_C1R, nullptr, 2,
     ozkElem16s, 1},
    {"16u", ozkiMorphAdvGetSize_16u_C1R, ozkiMorphAdvInit_16u_C1R, ozkiMorphologyBorderGetSize_16u_C1R, nullptr, 2,
     ozkElem16u, 1},
    {"1u", ozkiMorphAdvGetSize_1u_C1R, ozkiMorphAdvInit_1u_C1R, ozkiMorphologyBorderGetSize_1u_C1R, nullptr, 1,
     ozkElem1u, 1},
    {"32f_C1", ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R, ozkiMorphologyBorderGetSize_32f_C1R,
     ozkiMorphAdvInitAlloc_32f_C1R, 4, ozkElem32f, 1},
    {"32f_C3", ozkiMorphAdvGetSize_32f_C3R, ozkiMorphAdvInit_32f_C3R, ozkiMorphologyBorderGetSize_32f_C3R,
     ozkiMorphAdvInitAlloc_32f_C3R, 12, ozkElem32f, 3},
    {"32f_C4", ozkiMorphAdvGetSize_32f_C4R, ozkiMorphAdvInit_32f_C4R, ozkiMorphologyBorderGetSize_32f_C4R,
     ozkiMorphAdvInitAlloc_32f_C4R, 16, ozkElem32f, 4},
    {"8u_C1", ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R, ozkiMorphologyBorderGetSize_8u_C1R,
     ozkiMorphAdvInitAlloc_8u_C1R, 1, ozkElem8u, 1},
    {"8u_C3", ozkiMorphAdvGetSize_8u_C3R, ozkiMorphAdvInit_8u_C3R, ozkiMorphologyBorderGetSize_8u_C3R,
     ozkiMorphAdvInitAlloc_8u_C3R, 3, ozkElem8u, 3},
    {"8u_C4", ozkiMorphAdvGetSize_8u_C4R, ozkiMorphAdvInit_8u_C4R, ozkiMorphologyBorderGetSize_8u_C4R,
     ozkiMorphAdvInitAlloc_8u_C4R, 4, ozkElem8u, 4},
};

// Rounds v up to a multiple of a, for v >= 0 and a > 0; an exact multiple stays as it is. With a =
// 32, 45 gives (45 + 31) / 32 * 32 = 64.
int64_t up(int64_t v, int64_t a) { return (v + a - 1) / a * a; }

// Looks a row up by its exact name, so the spelling must match the table.
const AdvKind& kind(const char* name) {
    for (const AdvKind& k : kKinds)
        if (std::strcmp(k.name, name) == 0) return k;
    return kKinds[0];
}

// The flat queries' work size for the widened width and slot for the ROI width.
struct FlatSizes {
    int32_t slot, buffer;
};
// Two queries are needed because the two numbers belong to different widths. The slot is taken at
// the ROI width W, the work size at W + mask.width - 1, since the first pass also produces the
// columns the second one reads beyond the ROI. For W = 8 and a 3-wide mask that is 8 and 10. The
// query fills both outputs each time, so the one not wanted goes to unused.
FlatSizes flatSizes(const AdvKind& k, int W, OzkRoiSize mask) {
    int32_t s = 0, b = 0, unused = 0;
    EXPECT_EQ(ozkResultNoError, k.flatSize(W, mask, &s, &unused));
    EXPECT_EQ(ozkResultNoError, k.flatSize(W + mask.width - 1, mask, &unused, &b));
    return {s, b};
}

// A state built in caller memory, with its storage.
struct CallerState {
    // Words of 8 bytes rather than bytes, so that the state starts on an address aligned for its
    // pointers. The built state points into both vectors, so neither may be resized or destroyed
    // while it is in use.
    std::vector<uint64_t> block, buffer;
    int32_t specSize = 0, bufferSize = 0;
    OzkMorphAdvState* state() { return reinterpret_cast<OzkMorphAdvState*>(block.data()); }
    uint8_t* work() { return reinterpret_cast<uint8_t*>(buffer.data()); }
};

// Queries the sizes, allocates exactly that much (rounded up to whole words) and runs the builder.
// The result is returned for the caller to assert, because the fatal gtest macros work only in
// functions returning void.
OzkResult buildCaller(const AdvKind& k, OzkRoiSize roi, const uint8_t* mask, OzkRoiSize m, CallerState& cs) {
    EXPECT_EQ(ozkResultNoError, k.getSize(roi, m, &cs.specSize, &cs.bufferSize));
    // Both blocks start with non-zero patterns, so a field or a temporary image the builder leaves
    // unwritten cannot pass for zero.
    cs.block.assign(std::size_t(cs.specSize + 7) / 8, 0x5A5A5A5A5A5A5A5Aull);
    cs.buffer.assign(std::size_t(cs.bufferSize + 7) / 8, 0xA5A5A5A5A5A5A5A5ull);
    return k.init(roi, mask, m, cs.state(), cs.work());
}

// Checks the size query against the flat queries, then checks that a built state carries the same
// numbers. Traced for 32f_C4: the row is (5 + 3) * 16 = 128 bytes, already a multiple of 32, and
// the height is 4 + 1 = 5, giving 640. For 8u_C3 the row is (11 + 4) * 3 = 45, rounded to 64,
// times 2 rows.
TEST(MorphAdvState, SizeExamples) {
    struct Case {
        const char* kind;
        OzkRoiSize roi, mask;
        int64_t tempBytes;
    };
    // up32 of the widened row times the widened height.
    const Case cases[] = {
        {"8u_C1", {8, 8}, {3, 3}, 32 * 10},
        {"32f_C4", {5, 4}, {4, 2}, 128 * 5},
        {"1u", {100, 10}, {5, 5}, 128 * 14},
        {"16s", {7, 3}, {1, 1}, 32 * 3},
        {"8u_C3", {11, 2}, {5, 1}, 64 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const AdvKind& k = kind(c.kind);
        // Starting at -1, a size no query returns, exposes an output that was never written.
        int32_t spec = -1, buffer = -1;
        ASSERT_EQ(ozkResultNoError, k.getSize(c.roi, c.mask, &spec, &buffer));
        const FlatSizes f = flatSizes(k, c.roi.width, c.mask);
        // Exactly 2S + 32 and the temporary image + 2B: nothing rounded.
        EXPECT_EQ(2 * int64_t(f.slot) + 32, spec);
        // The factor 2 is one flat work area for each of the two passes.
        EXPECT_EQ(c.tempBytes + 2 * int64_t(f.buffer), buffer);
        // The same numbers land in a built state.
        std::vector<uint8_t> mask(std::size_t(c.mask.width) * c.mask.height, 1);
        CallerState cs;
        ASSERT_EQ(ozkResultNoError, buildCaller(k, c.roi, mask.data(), c.mask, cs));
        const ozk::MorphAdvState* s = cs.state();
        EXPECT_EQ(f.buffer, s->flatBufferSize);
        EXPECT_EQ(c.tempBytes, s->tempBytes);
        // The temporary image begins right after the two flat work areas, with no padding between,
        // which is why the total needs no rounding.
        EXPECT_EQ(cs.work() + 2 * s->flatBufferSize, s->tempImage);
        EXPECT_EQ(int64_t(buffer), 2 * int64_t(s->flatBufferSize) + s->tempBytes);
    }
}

// The sizes as numbers, for the pointer size of the build (the 32-bit numbers are the reference).
TEST(MorphAdvState, SizeNumbers) {
    // The flat sizes depend on the pointer width, and so do the totals. Buffer: 1896 = 320 + 2 *
    // 788 against 1736 = 320 + 2 * 708. Spec: 3152 = 32 + 2 * 1560 against 2968 = 32 + 2 * 1468.
    const bool wide = sizeof(void*) == 8;
    int32_t spec = -1, buffer = -1;
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvGetSize_8u_C1R({8, 8}, {3, 3}, &spec, &buffer));
    EXPECT_EQ(wide ? 1896 : 1736, buffer);  // 320 + 2B
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvGetSize_32f_C4R({5, 4}, {4, 2}, &spec, &buffer));
    EXPECT_EQ(wide ? 3152 : 2968, spec);  // 2S + 32
}

// Where a case breaks two rules at once, the expected code fixes the order: a null output is
// reported before a zero width. The huge ROI has valid sides, but its temporary image takes
// 16777248 bytes a row over 4098 rows, far beyond an int32_t. In the last case INT32_MAX + 2
// already overflows as a width, before any byte count.
TEST(MorphAdvState, SizeChecksAndOverflow) {
    int32_t a = 0, b = 0;
    ozktest::expectChecks({
        {"null spec size", [&] { return ozkiMorphAdvGetSize_8u_C1R({4, 4}, {3, 3}, nullptr, &b); }, ozkResultNullPointer},
        {"null buffer size", [&] { return ozkiMorphAdvGetSize_8u_C1R({4, 4}, {3, 3}, &a, nullptr); },
         ozkResultNullPointer},
        {"null before size", [&] { return ozkiMorphAdvGetSize_8u_C1R({0, 4}, {3, 3}, nullptr, &b); },
         ozkResultNullPointer},
        {"height 0", [&] { return ozkiMorphAdvGetSize_8u_C1R({4, 0}, {3, 3}, &a, &b); }, ozkResultBadSize},
        {"mask width 0", [&] { return ozkiMorphAdvGetSize_16s_C1R({4, 4}, {0, 3}, &a, &b); }, ozkResultBadSize},
        {"mask height 0", [&] { return ozkiMorphAdvGetSize_1u_C1R({4, 4}, {3, 0}, &a, &b); }, ozkResultBadSize},
        {"huge ROI", [&] { return ozkiMorphAdvGetSize_32f_C4R({1 << 20, 1 << 12}, {3, 3}, &a, &b); },
         ozkResultBadSize},
        {"widened width past 32 bits", [&] { return ozkiMorphAdvGetSize_8u_C1R({INT32_MAX, 1}, {3, 1}, &a, &b); },
         ozkResultBadSize},
    });
}

// The first state keeps the mask as given with its anchor at ((4 - 1) / 2, (2 - 1) / 2) = (1, 0).
// The second gets it mirrored in both axes, so its anchor becomes (4 - 1 - 1, 2 - 1 - 0) = (2, 1).
// An asymmetric mask is essential here: with a symmetric one a missing or one-axis reflection
// would go unnoticed.
TEST(MorphAdvState, InitReflectsMaskAndAnchor) {
    // A 4 x 2 mask that is neither a rectangle nor symmetric.
    const uint8_t mask[8] = {1, 0, 3, 4, 0, 6, 0, 8};
    const OzkRoiSize m{4, 2}, roi{9, 5};
    for (const AdvKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        CallerState cs;
        ASSERT_EQ(ozkResultNoError, buildCaller(k, roi, mask, m, cs));
        const ozk::MorphAdvState* s = cs.state();
        const uint8_t* base = reinterpret_cast<const uint8_t*>(s);
        // The first flat state sits at a fixed 32 bytes from the start of the block, the 32 in the
        // 2S + 32 of the size query.
        ASSERT_EQ(base + 32, reinterpret_cast<const uint8_t*>(s->firstSpec));
        const FlatSizes f = flatSizes(k, roi.width, m);
        ASSERT_EQ(base + 32 + f.slot, reinterpret_cast<const uint8_t*>(s->secondSpec));
        // The second state follows the first slot directly: its header is read as a copy.
        const ozk::MorphologyState a = ozk::loadMorphologyState(s->firstSpec);
        const ozk::MorphologyState b = ozk::loadMorphologyState(s->secondSpec);
        EXPECT_EQ(1, a.anchorX);
        EXPECT_EQ(0, a.anchorY);
        EXPECT_EQ(2, b.anchorX);
        EXPECT_EQ(1, b.anchorY);
        // The first pass must fill 9 + 3 = 12 columns for the second to read, while the second
        // writes only the 9 of the ROI.
        EXPECT_EQ(roi.width + m.width - 1, a.maxRoiWidth);
        EXPECT_EQ(roi.width, b.maxRoiWidth);
        EXPECT_EQ(k.dataType, a.dataType);
        EXPECT_EQ(k.channels, b.channels);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(mask[i], a.maskCopy[i]) << i;
            // Reversing the row-major bytes mirrors rows and columns together: entry (i, j) lands
            // at (3 - i, 1 - j). Mask bytes are compared by value, so they must be copied as they
            // are and not reduced to 0 or 1.
            EXPECT_EQ(mask[7 - i], b.maskCopy[i]) << i;
        }
        // The temporary image is zeroed, and lies wholly inside the buffer.
        ASSERT_LE(2 * int64_t(s->flatBufferSize) + s->tempBytes, int64_t(cs.bufferSize));
        for (int32_t i = 0; i < s->tempBytes; ++i) ASSERT_EQ(0, s->tempImage[i]) << i;
        // The mask adds height - 1 = 1 row and width - 1 = 3 columns. For 8u_C1 that is 6 rows of
        // 12 bytes rounded to 32, so 192.
        EXPECT_EQ(int64_t(roi.height + 1) * up(int64_t(roi.width + 3) * k.pixelBytes, 32), s->tempBytes);
    }
}

// The degenerate case: a 1 x 1 mask is its own reflection and widens nothing, so both states share
// anchor and width, and the temporary image is 4 rows of 6 bytes rounded up to 32.
TEST(MorphAdvState, OnePixelMaskGivesEqualStates) {
    const uint8_t one = 1;
    CallerState cs;
    ASSERT_EQ(ozkResultNoError, buildCaller(kind("8u_C1"), {6, 4}, &one, {1, 1}, cs));
    const ozk::MorphAdvState* s = cs.state();
    const ozk::MorphologyState a = ozk::loadMorphologyState(s->firstSpec);
    const ozk::MorphologyState b = ozk::loadMorphologyState(s->secondSpec);
    EXPECT_EQ(0, a.anchorX);
    EXPECT_EQ(0, b.anchorY);
    EXPECT_EQ(a.maxRoiWidth, b.maxRoiWidth);
    EXPECT_EQ(4 * 32, s->tempBytes);
}

// Pointers are checked before sizes here too: width 0 together with a null buffer must report the
// null pointer.
TEST(MorphAdvState, InitChecks) {
    const uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    alignas(16) uint8_t block[4096];
    alignas(16) uint8_t buffer[8192];
    auto* st = reinterpret_cast<OzkMorphAdvState*>(block);
    ozktest::expectChecks({
        {"null mask", [&] { return ozkiMorphAdvInit_8u_C1R({4, 4}, nullptr, {3, 3}, st, buffer); },
         ozkResultNullPointer},
        {"null state", [&] { return ozkiMorphAdvInit_16s_C1R({4, 4}, mask, {3, 3}, nullptr, buffer); },
         ozkResultNullPointer},
        {"null buffer", [&] { return ozkiMorphAdvInit_1u_C1R({4, 4}, mask, {3, 3}, st, nullptr); },
         ozkResultNullPointer},
        {"null before size", [&] { return ozkiMorphAdvInit_1u_C1R({0, 4}, mask, {3, 3}, st, nullptr); },
         ozkResultNullPointer},
        {"height 0", [&] { return ozkiMorphAdvInit_32f_C1R({4, 0}, mask, {3, 3}, st, buffer); }, ozkResultBadSize},
        {"width 0", [&] { return ozkiMorphAdvInit_8u_C4R({0, 4}, mask, {3, 3}, st, buffer); }, ozkResultBadSize},
        {"mask 0", [&] { return ozkiMorphAdvInit_16u_C1R({4, 4}, mask, {3, 0}, st, buffer); }, ozkResultBadSize},
    });
    // Nothing written on a failed check.
    std::memset(block, 0x33, sizeof block);
    EXPECT_EQ(ozkResultBadSize, ozkiMorphAdvInit_8u_C1R({4, 0}, mask, {3, 3}, st, buffer));
    // A rejected call must leave a state built earlier in the same block intact.
    for (uint8_t v : block) ASSERT_EQ(0x33, v);
}

// Unlike the builders in caller memory, this one takes the anchor from the caller and widens
// nothing: both states serve the ROI width of 10 and the temporary image has just the 6 ROI rows.
// The reflected anchor is again size - 1 - anchor, so (0, 0) becomes (2, 2).
TEST(MorphAdvState, AllocatedState) {
    // A cross whose centre is the anchor is row runs for the flat state; a corner anchor leaves the
    // whole mask general.
    const uint8_t cross[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    for (const AdvKind& k : kKinds) {
        if (k.initAlloc == nullptr) continue;
        SCOPED_TRACE(k.name);
        const int64_t live = ozktest::CoreDouble::liveBlocks();
        OzkMorphAdvState* p = nullptr;
        ASSERT_EQ(ozkResultNoError, k.initAlloc(&p, {10, 6}, cross, {3, 3}, {0, 0}));
        const ozk::MorphAdvState* s = p;
        // No shared work area is recorded in an allocated state.
        EXPECT_EQ(0, s->flatBufferSize);
        EXPECT_EQ(6 * up(10 * k.pixelBytes, 32), s->tempBytes);
        EXPECT_EQ(ozk::maskShapeGeneral, s->firstSpec->shapeClass);
        EXPECT_EQ(0, s->firstSpec->anchorX);
        EXPECT_EQ(2, s->secondSpec->anchorX);
        EXPECT_EQ(2, s->secondSpec->anchorY);
        EXPECT_EQ(10, s->firstSpec->maxRoiWidth);
        EXPECT_EQ(10, s->secondSpec->maxRoiWidth);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(cross[i], s->firstSpec->maskCopy[i]);
        // Four blocks stay alive: the header, the two flat states and the temporary image. Scratch
        // used while building must be gone by now, and the single free below must release all
        // four.
        EXPECT_EQ(live + 4, ozktest::CoreDouble::liveBlocks());
        EXPECT_EQ(ozkResultNoError, ozkiMorphAdvFree(p));
        EXPECT_EQ(live, ozktest::CoreDouble::liveBlocks());
    }
}

TEST(MorphAdvState, AllocatedStateFailuresLeakNothing) {
    const uint8_t mask[9] = {1, 1, 0, 1, 1, 1, 0, 1, 1};
    const int64_t live = ozktest::CoreDouble::liveBlocks();
    // A recognisable address that is only compared, never dereferenced. It shows that a failed
    // call leaves the caller's pointer unwritten.
    auto* sentinel = reinterpret_cast<OzkMorphAdvState*>(uintptr_t(0x1000));
    OzkMorphAdvState* p = sentinel;
    // Anchors run from 0 to size - 1, so x = 3 is just outside a 3-wide mask. Width 0 and height 0
    // give different codes, bad size and no memory, and callers can tell them apart.
    ozktest::expectChecks({
        {"null out", [&] { return ozkiMorphAdvInitAlloc_8u_C1R(nullptr, {4, 4}, mask, {3, 3}, {1, 1}); },
         ozkResultNullPointer},
        {"null mask", [&] { return ozkiMorphAdvInitAlloc_8u_C1R(&p, {4, 4}, nullptr, {3, 3}, {1, 1}); },
         ozkResultNullPointer},
        {"width 0", [&] { return ozkiMorphAdvInitAlloc_32f_C3R(&p, {0, 4}, mask, {3, 3}, {1, 1}); },
         ozkResultBadSize},
        {"anchor past the mask", [&] { return ozkiMorphAdvInitAlloc_8u_C4R(&p, {4, 4}, mask, {3, 3}, {3, 0}); },
         ozkResultBadAnchor},
        {"negative anchor", [&] { return ozkiMorphAdvInitAlloc_32f_C1R(&p, {4, 4}, mask, {3, 3}, {0, -1}); },
         ozkResultBadAnchor},
        {"height 0", [&] { return ozkiMorphAdvInitAlloc_8u_C3R(&p, {4, 0}, mask, {3, 3}, {1, 1}); },
         ozkResultNoMemory},
        {"release of null", [&] { return ozkiMorphAdvFree(nullptr); }, ozkResultNullPointer},
    });
    EXPECT_EQ(sentinel, p);
    EXPECT_EQ(live, ozktest::CoreDouble::liveBlocks());

    // Fail each allocation in turn: every failure is -9 with nothing left behind.
    int failed = 0;
    // Each round lets skip allocations through and fails the next one. The first success means
    // skip has reached the number of allocations a build makes, so every failure point has been
    // visited; the bound of 32 merely ends the loop if success never comes.
    for (int skip = 0; skip < 32; ++skip) {
        ozktest::CoreDouble::resetAllocations();
        ozktest::CoreDouble::failAllocations(skip, 1);
        const OzkResult r = ozkiMorphAdvInitAlloc_32f_C4R(&p, {7, 5}, mask, {3, 3}, {2, 1});
        // Lifts the forced failure at once, so it cannot leak into the checks or into the next
        // test.
        ozktest::CoreDouble::resetAllocations();
        if (r == ozkResultNoError) {
            ASSERT_NE(sentinel, p);
            EXPECT_EQ(ozkResultNoError, ozkiMorphAdvFree(p));
            EXPECT_EQ(live, ozktest::CoreDouble::liveBlocks());
            break;
        }
        ++failed;
        EXPECT_EQ(ozkResultNoMemory, r) << skip;
        // p is shared by all rounds, so this holds only if no failed round has stored anything in
        // it.
        EXPECT_EQ(sentinel, p) << skip;
        EXPECT_EQ(live, ozktest::CoreDouble::liveBlocks()) << skip;
    }
    // Scratch of two builds, two states, the temporary image and the header.
    EXPECT_GE(failed, 4);
}

// The forwarders compute second minus first, b - a, and the 8-bit ones stop at 0. At i = 0 the
// inputs 0 and 5 give 5; at i = 1, 37 and 16 give 0 instead of -21.
TEST(MorphAdvState, SubtractionForwarders) {
    const int W = 5, H = 3;
    // Rows are wider than the image, 64 bytes or 32 floats (128 bytes) against at most 5 * 4 = 20
    // elements, so writes past a row's end land in the filler and are seen.
    std::vector<uint8_t> a(64 * H), b(64 * H), d(64 * H, 0xEE);
    std::vector<float> fa(32 * H), fb(32 * H), fd(32 * H, -7.0f);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = uint8_t(i * 37);
        b[i] = uint8_t(i * 11 + 5);
    }
    for (std::size_t i = 0; i < fa.size(); ++i) {
        fa[i] = float(i % 13) * 0.5f;
        fb[i] = float(i % 7);
    }
    for (int ch : {3, 4}) {
        SCOPED_TRACE(ch);
        // Refilled for each channel count, or the elements written in one round would spoil the
        // filler check of the other.
        std::fill(d.begin(), d.end(), 0xEE);
        std::fill(fd.begin(), fd.end(), -7.0f);
        const auto sub8 = ch == 3 ? ozk::subPlane_8u_C3Sfs : ozk::subPlane_8u_C4Sfs;
        const auto sub32 = ch == 3 ? ozk::subPlane_32f_C3 : ozk::subPlane_32f_C4;
        ASSERT_EQ(ozkResultNoError, sub8(a.data(), 64, b.data(), 64, d.data(), 64, W, H, 0));
        ASSERT_EQ(ozkResultNoError, sub32(fa.data(), 128, fb.data(), 128, fd.data(), 128, W, H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::size_t i = std::size_t(y) * 64 + x;
                // Elements from W * ch onwards must still hold the filler.
                const int want = x < W * ch ? std::max(0, int(b[i]) - int(a[i])) : 0xEE;
                ASSERT_EQ(want, d[i]) << x << "," << y;
                // One loop serves both images: the float rows are only 32 elements long, so the
                // rest of the byte row has no float counterpart.
                if (x >= 32) continue;
                const std::size_t j = std::size_t(y) * 32 + x;
                // Exact comparison works because the inputs are small multiples of 0.5, whose
                // differences a float holds without rounding.
                ASSERT_EQ(x < W * ch ? fb[j] - fa[j] : -7.0f, fd[j]) << x << "," << y;
            }
        EXPECT_EQ(ozkResultBadSize, sub8(a.data(), 64, b.data(), 64, d.data(), 64, 0, H, 0));
        EXPECT_EQ(ozkResultBadSize, sub32(fa.data(), 128, fb.data(), 128, fd.data(), 128, -1, H));
        // The width itself fits an int, but times 3 or 4 channels it does not (1073741823 * 3 =
        // 3221225469), and the call must reject it.
        EXPECT_EQ(ozkResultBadSize, sub8(a.data(), 64, b.data(), 64, d.data(), 64, INT32_MAX / 2, H, 0));
    }
}

}  // namespace
