// Dilation and erosion exports of 8u, 16-bit and 32f images, both interface generations, against
// the brute-force definition: every layout, masks of each shape class, ROIs lower than, narrower
// than and larger than the mask inside larger planes, every border rule with sides in memory, and
// one state serving many ROIs. States and work buffers get exactly the queried bytes against a
// no-access page, and nothing outside the destination ROI may change.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "dilate_erode_support.h"
#include "morphology/morph_state.h"
#include "support/check_table.h"

namespace {

using namespace ozktest;

// No entry of kRois may be wider than this: a border call whose ROI is wider than its state is
// answered with ozkResultBadSize, as CheckOrder pins down, and the comparisons would stop there.
constexpr int kMaxRoi = 17;  // the width the states are built for
// Border codes that take a side from memory make pixels outside the ROI part of the result, so
// this margin must reach at least as far as a tested mask extends from its anchor.
constexpr int kPad = 9;      // pixels and rows of memory around every ROI

// Widths and heights vary independently, so a mask can overhang the ROI on one axis, on both or on
// neither. runReplicate names these entries by index, so an entry added here must be added there
// too.
const OzkRoiSize kRois[] = {{1, 1}, {2, 9}, {9, 2}, {3, 3}, {13, 11}, {kMaxRoi, 6}, {5, 17}};
// The low digit is 1 or 6 in each code; CheckOrder and FailedChecksWriteNothing show 0, 2 and 3
// being refused. The higher bits combine freely: 0x51 is 0x41 with 0x10 added, and 0xF1 joins the
// bits of 0x11, 0x21, 0x41 and 0x81.
const int32_t kBorders[] = {0x01, 0x06, 0x11, 0x21, 0x41, 0x81, 0x16, 0x51, 0xA1, 0xF1, 0x106, 0x101, 0x1E1};

// The surroundings get random values as well as the ROI, so a call that reads memory where it
// should replicate, or replicates where it should read memory, gives a result that differs from
// the reference.
template <class T>
GuardedImage<T> randomImage(int W, int H, int ch, std::mt19937& rng) {
    // The horizontal margin is counted in elements and the vertical one in rows, hence the factor
    // ch: three channels need 27 elements for nine pixels.
    GuardedImage<T> img(W, H, ch, ch * kPad, kPad);
    img.fillAll([&](int, int, int) { return randomValue<T>(rng); });
    return img;
}

// Runs one element type and channel count through each test mask, ROI and border code and compares
// with refBorder. A failed ASSERT leaves only this function, so the calling test still goes on to
// its next layout.
template <class T, int Ch>
void runBorder(bool dilate) {
    using A = FlatApi<T, Ch>;
    // A fixed seed per layout and operation makes a failing image come back on the next run. For
    // uint8_t with three channels and dilation it is 3000 + 10 + 1 = 3011.
    std::mt19937 rng(Ch * 1000 + int(sizeof(T)) * 10 + dilate);
    for (const NamedMask& nm : testMasks()) {
        const Mask& m = nm.mask;
        // One state and one work buffer serve the whole ROI and border loop below, so a call that
        // altered the state or relied on leftovers in the buffer would show up in a later
        // comparison.
        Spec<T, Ch> spec = makeSpec<T, Ch>(kMaxRoi, m);
        // makeSpec is given no anchor, so the reference has to use the centre cell, rounded
        // towards the top left for even sizes: width 3 gives 1 and width 4 also gives 1.
        const int ax = (m.w - 1) >> 1, ay = (m.h - 1) >> 1;
        for (OzkRoiSize roi : kRois) {
            GuardedImage<T> src = randomImage<T>(roi.width, roi.height, Ch, rng);
            for (int32_t code : kBorders) {
                // std::hex stays in force for the rest of the message, so the decimal sizes have
                // to be streamed before it.
                SCOPED_TRACE(::testing::Message() << nm.name << " roi " << roi.width << "x" << roi.height
                                                  << " border 0x" << std::hex << code);
                // A fresh destination for each border code keeps a correct result of the previous
                // code from standing in for pixels that this call failed to write.
                GuardedImage<T> dst(roi.width, roi.height, Ch, Ch * 3, 2);
                const auto f = dilate ? A::dilate : A::erode;
                // The border value stays at zero because refBorder has no parameter for one;
                // another value here could not be passed on to the reference.
                ASSERT_EQ(ozkResultNoError, f(src.roi(), src.step(), dst.roi(), dst.step(), roi, code, T(0),
                                              spec.get(), spec.buffer->data()));
                ASSERT_EQ(refBorder(src, m, ax, ay, code, dilate), dst.roiCopy());
                ASSERT_TRUE(dst.outsideUnchanged());
            }
        }
    }
}

// The first-generation function of mask m on every anchor corner and the centre and on each ROI
// (states built for maxRoi) against the definition; with a buffer, also the border function on the
// same state.
template <class T, int Ch>
void checkFirstGeneration(const char* name, const Mask& m, int maxRoi, std::initializer_list<OzkRoiSize> rois,
                          bool dilate, std::mt19937& rng, uint8_t* buffer = nullptr) {
    using A = FirstApi<T, Ch>;
    using B = FlatApi<T, Ch>;
    // For a 4x3 mask the four anchors are (1,1), (0,0), (3,2) and (2,0). Small masks yield
    // duplicates, which only repeat work; a 1x1 mask gives (0,0) four times.
    const int anchors[][2] = {{(m.w - 1) >> 1, (m.h - 1) >> 1}, {0, 0}, {m.w - 1, m.h - 1}, {m.w >> 1, 0}};
    for (const auto& a : anchors) {
        // The anchor is fixed when the state is built and is not an argument of the filter call,
        // so each anchor needs its own state, which then serves the whole ROI list.
        auto state = makeFirstState<T, Ch>(maxRoi, m, a[0], a[1]);
        const auto* st = state->template as<OzkMorphologyState>();
        for (OzkRoiSize roi : rois) {
            SCOPED_TRACE(::testing::Message() << name << " anchor " << a[0] << "," << a[1] << " roi " << roi.width
                                              << "x" << roi.height);
            GuardedImage<T> src = randomImage<T>(roi.width, roi.height, Ch, rng);
            GuardedImage<T> dst(roi.width, roi.height, Ch, Ch * 3, 2);
            const auto f = dilate ? A::dilate : A::erode;
            ASSERT_EQ(ozkResultNoError, f(src.roi(), src.step(), dst.roi(), dst.step(), roi, ozkEdgeReplicate,
                                          state->template as<OzkMorphologyState>()));
            // Computed once, since both interface generations must give the same pixels for the
            // same mask, anchor and replicated border.
            const auto want = refBorder(src, m, a[0], a[1], ozkEdgeReplicate, dilate);
            ASSERT_EQ(want, dst.roiCopy());
            ASSERT_TRUE(dst.outsideUnchanged());
            // Without a work buffer the border function cannot be called, because it refuses a
            // null one, so only the first-generation result is checked.
            if (buffer == nullptr) continue;
            // A second destination is needed: the first already holds the right answer and would
            // hide pixels the border function leaves unwritten.
            GuardedImage<T> dst2(roi.width, roi.height, Ch, Ch * 3, 2);
            const auto g = dilate ? B::dilate : B::erode;
            // This runs on the state the first-generation call has just used, so it also shows
            // that the earlier call left the state fit for use.
            ASSERT_EQ(ozkResultNoError,
                      g(src.roi(), src.step(), dst2.roi(), dst2.step(), roi, ozkEdgeReplicate, T(0), st, buffer));
            ASSERT_EQ(want, dst2.roiCopy());
            ASSERT_TRUE(dst2.outsideUnchanged());
        }
    }
}

// Passes no work buffer, so checkFirstGeneration stops after the first-generation half for these
// masks.
template <class T, int Ch>
void runReplicate(bool dilate) {
    std::mt19937 rng(Ch * 77 + int(sizeof(T)) + dilate);
    // The ROIs are spelled out because an array does not convert to std::initializer_list.
    for (const NamedMask& nm : testMasks())
        checkFirstGeneration<T, Ch>(nm.name, nm.mask, kMaxRoi,
                                    {kRois[0], kRois[1], kRois[2], kRois[3], kRois[4], kRois[5], kRois[6]}, dilate,
                                    rng);
}

TEST(DilateErodeBorder, Layouts8uMatchTheDefinition) {
    for (bool d : {true, false}) {
        runBorder<uint8_t, 1>(d);
        runBorder<uint8_t, 3>(d);
        runBorder<uint8_t, 4>(d);
    }
}
TEST(DilateErodeBorder, Layouts32fMatchTheDefinition) {
    for (bool d : {true, false}) {
        runBorder<float, 1>(d);
        runBorder<float, 3>(d);
        runBorder<float, 4>(d);
    }
}
// Signed and unsigned 16-bit runs have the same element size and channel count, and therefore the
// same seed. SixteenBitSignedness below picks values on which the two types must disagree.
TEST(DilateErodeBorder, Layouts16MatchTheDefinition) {
    for (bool d : {true, false}) {
        runBorder<int16_t, 1>(d);
        runBorder<uint16_t, 1>(d);
    }
}
TEST(DilateErodeReplicate, EveryLayoutAndAnchorMatchesTheDefinition) {
    for (bool d : {true, false}) {
        runReplicate<uint8_t, 1>(d);
        runReplicate<uint8_t, 3>(d);
        runReplicate<uint8_t, 4>(d);
        runReplicate<float, 1>(d);
        runReplicate<float, 3>(d);
        runReplicate<float, 4>(d);
    }
}

// 16-bit values compare by their own signedness: 0x7FFF and 0x8000 order differently.
TEST(DilateErodeBorder, SixteenBitSignedness) {
    // Two cells wide, so the anchor is (2 - 1) >> 1 = 0 and output pixel 0 covers source pixels 0
    // and 1, the pair whose order is in question.
    const Mask m = maskOf({"##"});
    Spec<int16_t, 1> s16 = makeSpec<int16_t, 1>(2, m);
    Spec<uint16_t, 1> u16 = makeSpec<uint16_t, 1>(2, m);
    // The step of 4 in the calls is in bytes: two pixels of two bytes. Unsigned, the values are
    // 32767 and 32768, so the maximum is 0x8000 and the minimum 0x7FFF.
    uint16_t src[2] = {0x7FFF, 0x8000}, dst[2] = {};
    ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_16u_C1R(src, 4, dst, 4, {2, 1}, 1, 0, u16.get(), u16.buffer->data()));
    EXPECT_EQ(0x8000, dst[0]);
    ASSERT_EQ(ozkResultNoError, ozkiErodeBorder_16u_C1R(src, 4, dst, 4, {2, 1}, 1, 0, u16.get(), u16.buffer->data()));
    EXPECT_EQ(0x7FFF, dst[0]);
    // The same bit patterns read as signed are 32767 and -32768, so dilation must now keep 0x7FFF
    // where the unsigned call gave 0x8000.
    int16_t ssrc[2] = {0x7FFF, int16_t(-32768)}, sdst[2] = {};
    ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_16s_C1R(ssrc, 4, sdst, 4, {2, 1}, 1, 0, s16.get(), s16.buffer->data()));
    EXPECT_EQ(0x7FFF, sdst[0]);
}

// 8u rows wide enough for the column sets held in registers (cross, ellipse, disc) through the
// border functions: pure replication, sides in memory, every layout, odd widths.
template <int Ch>
void runWideShapes() {
    using A = FlatApi<uint8_t, Ch>;
    std::mt19937 rng(Ch * 31 + 7);
    const Mask masks[] = {maskOf({".#.", "###", ".#."}), maskOf({"..#..", "#####", "#####", "#####", "..#.."}),
                          maskOf({"...#...", ".#####.", "#######", "#######", "#######", ".#####.", "...#..."})};
    // With one, three or four channels none of these rows is a multiple of 16 bytes long (23
    // pixels are 23, 69 or 92 bytes), so a loop over whole 16-byte blocks leaves a remainder.
    // Height 4 is below the seven rows of the largest mask, so there each output row depends on
    // the border.
    const OzkRoiSize rois[] = {{23, 9}, {61, 12}, {130, 4}};
    for (const Mask& m : masks) {
        // Built for 130, the widest ROI in the list, so the same state also has to serve rows much
        // narrower than it was made for.
        Spec<uint8_t, Ch> spec = makeSpec<uint8_t, Ch>(130, m);
        for (OzkRoiSize roi : rois) {
            GuardedImage<uint8_t> src = randomImage<uint8_t>(roi.width, roi.height, Ch, rng);
            for (int32_t code : {0x01, 0x06, 0x51})
                for (bool dilate : {true, false}) {
                    SCOPED_TRACE(::testing::Message() << m.w << "x" << m.h << " roi " << roi.width << "x" << roi.height
                                                      << " border 0x" << std::hex << code);
                    GuardedImage<uint8_t> dst(roi.width, roi.height, Ch, Ch * 3, 2);
                    const auto f = dilate ? A::dilate : A::erode;
                    ASSERT_EQ(ozkResultNoError, f(src.roi(), src.step(), dst.roi(), dst.step(), roi, code, 0,
                                                  spec.get(), spec.buffer->data()));
                    ASSERT_EQ(refBorder(src, m, (m.w - 1) >> 1, (m.h - 1) >> 1, code, dilate), dst.roiCopy());
                    ASSERT_TRUE(dst.outsideUnchanged());
                }
        }
    }
}
// The same masks through first-generation states (row runs rebuilt as general rows: 8u, and the
// 32f cross), also through the border functions.
template <class T, int Ch>
void runWideShapesFirst() {
    std::mt19937 rng(Ch * 17 + 3);
    // The last mask is a 3x3 cross inside an empty frame. Its size and its set cells therefore
    // differ in extent, and the corner anchors (0,0) and (4,4) lie on cells that are not set.
    const Mask masks[] = {maskOf({".#.", "###", ".#."}), maskOf({"..#..", "#####", "#####", "#####", "..#.."}),
                          maskOf({"...#...", ".#####.", "#######", "#######", "#######", ".#####.", "...#..."}),
                          maskOf({".....", "..#..", "#####", "..#..", "....."})};
    for (const Mask& m : masks) {
        // Only the buffer of this object is used. It is sized for the same width and mask as the
        // first-generation state, and handing it over makes checkFirstGeneration run the border
        // function as well.
        Spec<T, Ch> spec = makeSpec<T, Ch>(130, m);  // for the buffer size
        for (bool dilate : {true, false})
            checkFirstGeneration<T, Ch>("wide", m, 130, {{23, 9}, {61, 12}, {130, 3}}, dilate, rng,
                                        spec.buffer->data());
    }
}
TEST(DilateErodeReplicate, WideRowsOfRegisterShapes) {
    runWideShapesFirst<uint8_t, 1>();
    runWideShapesFirst<uint8_t, 3>();
    runWideShapesFirst<uint8_t, 4>();
    runWideShapesFirst<float, 1>();
}

TEST(DilateErodeBorder, WideRowsOfRegisterShapes8u) {
    runWideShapes<1>();
    runWideShapes<3>();
    runWideShapes<4>();
}

// 32f: an edge pixel whose neighbourhood is all -infinity dilates to -FLT_MAX, like the kernels.
TEST(DilateErodeBorder, FloatEdgeOfMinusInfinity) {
    const Mask m = maskOf({"#.#", "###", "#.#"});
    Spec<float, 1> s = makeSpec<float, 1>(8, m);
    // The step of 32 bytes is eight floats, with no gap between rows. The destination starts at
    // zero, so a pixel that is never written fails the comparison too.
    std::vector<float> src(8 * 8, -INFINITY), dst(8 * 8, 0.0f);
    ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_32f_C1R(src.data(), 32, dst.data(), 32, {8, 8}, 1, 0.0f, s.get(),
                                                         s.buffer->data()));
    // Inner pixels are checked along with the edge ones: -infinity does not compare equal to
    // -FLT_MAX, so a raw infinity anywhere in the output is caught.
    for (float v : dst) EXPECT_EQ(-FLT_MAX, v);
}

// 32f infinities follow one rule whatever path a mask takes (general rows, the row-run shortcut,
// the rectangle filter, the edge columns; both generations): every output is finite, an infinite
// extreme giving the largest finite value of its sign. Images hold patches of -infinity and
// +infinity (whole neighbourhoods of one sign) and scattered infinities among finite values.
template <int Ch>
void runFloatInfinities() {
    const float inf = INFINITY;
    const NamedMask masks[] = {
        {"cross 3x3", maskOf({".#.", "###", ".#."})},
        {"cross 5x5", maskOf({"..#..", "..#..", "#####", "..#..", "..#.."})},
        {"diamond 5x5", maskOf({"..#..", ".###.", "#####", ".###.", "..#.."})},
        {"disc 7x7", maskOf({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."})},
        {"rect 3x3", maskOf({"###", "###", "###"})},
        {"rect 5x3", maskOf({"#####", "#####", "#####"})},
        {"corners", maskOf({"#.#", "...", "#.#"})},
    };
    const OzkRoiSize rois[] = {{5, 5}, {8, 3}, {24, 12}};
    std::mt19937 rng(Ch * 31 + 7);
    for (const NamedMask& nm : masks) {
        const Mask& m = nm.mask;
        // Both states use this anchor, given explicitly to makeFirstState and implied by makeSpec,
        // which lets one reference result serve both generations.
        const int ax = (m.w - 1) >> 1, ay = (m.h - 1) >> 1;
        Spec<float, Ch> spec = makeSpec<float, Ch>(24, m);
        auto first = makeFirstState<float, Ch>(24, m, ax, ay);
        for (OzkRoiSize roi : rois)
            for (int pattern = 0; pattern < 4; ++pattern) {
                // Four pixels and four rows of margin are enough here: the largest mask is 7x7
                // with its anchor at 3, so it reaches three cells to each side.
                GuardedImage<float> src(roi.width, roi.height, Ch, Ch * 4, 4);
                src.fillAll([&](int x, int y, int c) {
                    if (pattern == 0) return -inf;
                    if (pattern == 1) return inf;
                    // The -infinity patch is tested first and wins where the two overlap. In the
                    // 24x12 ROI the +infinity patch starts at x = 18, y = 6 and finite values lie
                    // between; the 5x5 ROI lies wholly in the -infinity patch; in the 8x3 ROI
                    // columns 0 to 5 are -infinity and columns 6 and 7 +infinity.
                    if (pattern == 2) return x < 6 && y < 6 ? -inf : x >= roi.width - 6 && y >= roi.height - 6 ? inf : 1.0f + float(c);
                    // Out of eight equally likely remainders one gives +infinity and one
                    // -infinity, so about a quarter of the elements are infinite.
                    const unsigned r = rng() % 8;
                    return r == 0 ? inf : r == 1 ? -inf : randomValue<float>(rng);
                });
                for (bool dilate : {true, false})
                    for (int32_t code : {0x01, 0x06, 0x41}) {
                        SCOPED_TRACE(::testing::Message() << nm.name << " C" << Ch << " roi " << roi.width << "x"
                                                          << roi.height << " pattern " << pattern << " border 0x"
                                                          << std::hex << code << (dilate ? " dilate" : " erode"));
                        std::vector<float> want = refBorder(src, m, ax, ay, code, dilate);
                        // The clamp comes after the extreme has been taken, so an infinity matters
                        // only if it wins. A neighbourhood of -infinity and 1 dilates to 1 and
                        // erodes to -FLT_MAX; one of -infinity alone gives -FLT_MAX both ways.
                        for (float& v : want) v = v > FLT_MAX ? FLT_MAX : v < -FLT_MAX ? -FLT_MAX : v;
                        GuardedImage<float> dst(roi.width, roi.height, Ch, Ch * 2, 1);
                        using A = FlatApi<float, Ch>;
                        const auto f = dilate ? A::dilate : A::erode;
                        ASSERT_EQ(ozkResultNoError, f(src.roi(), src.step(), dst.roi(), dst.step(), roi, code, 0.0f,
                                                      spec.get(), spec.buffer->data()));
                        ASSERT_EQ(want, dst.roiCopy());
                        ASSERT_TRUE(dst.outsideUnchanged());
                        // The first-generation functions refuse border codes such as 6 with
                        // ozkResultBadArgument, so they can be compared only under plain
                        // replication.
                        if (code != 0x01) continue;
                        using F = FirstApi<float, Ch>;
                        GuardedImage<float> dst1(roi.width, roi.height, Ch, Ch * 2, 1);
                        const auto g = dilate ? F::dilate : F::erode;
                        ASSERT_EQ(ozkResultNoError, g(src.roi(), src.step(), dst1.roi(), dst1.step(), roi, 1,
                                                      first->template as<OzkMorphologyState>()));
                        ASSERT_EQ(want, dst1.roiCopy()) << "first generation";
                    }
            }
    }
}
TEST(DilateErodeBorder, FloatInfinitiesGiveTheLargestFiniteOnEveryPath) {
    runFloatInfinities<1>();
    runFloatInfinities<3>();
    runFloatInfinities<4>();
}

// A first-generation state of the rectangle, row-run or empty class has no mask vectors: a border
// that needs the general path is refused; the general class and pure replication are served.
TEST(DilateErodeBorder, FirstGenerationStatesThroughTheBorderFunctions) {
    std::mt19937 rng(5);
    // One mask for each class: the cross is made of row runs, the 3x2 block is a rectangle, and
    // the separate corner cells fit neither form, so they take the general class.
    const Mask cross = maskOf({".#.", "###", ".#."}), rect = maskOf({"###", "###"}), corners = maskOf({"#.#", "...", "#.#"});
    for (const Mask* m : {&cross, &rect, &corners}) {
        // The anchor (1,1) is not the default centre of the two-row rectangle, which would be
        // (1,0); the reference calls below therefore name 1, 1 explicitly.
        auto state = makeFirstState<uint8_t, 1>(12, *m, 1, 1);
        // Its state goes unused: the calls below pass the first-generation state together with
        // this buffer.
        Spec<uint8_t, 1> spec = makeSpec<uint8_t, 1>(12, *m);  // for the buffer size
        GuardedImage<uint8_t> src = randomImage<uint8_t>(12, 7, 1, rng);
        GuardedImage<uint8_t> dst(12, 7, 1, 3, 2);
        const auto* st = state->as<OzkMorphologyState>();
        // Border 1 is pure replication, which has to work for each of the three classes, so this
        // check does not depend on the mask.
        ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {12, 7}, 1,
                                                            0, st, spec.buffer->data()));
        EXPECT_EQ(refBorder(src, *m, 1, 1, 1, true), dst.roiCopy());
        // The loop runs over pointers to the three masks, so comparing addresses is enough to tell
        // which one is current.
        const bool general = m == &corners;
        // Code 0x41 takes a side from memory. The cross and the rectangle must be refused with
        // ozkResultBadBorder, and only the corner mask goes on to a pixel comparison.
        EXPECT_EQ(general ? ozkResultNoError : ozkResultBadBorder,
                  ozkiDilateBorder_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {12, 7}, 0x41, 0, st,
                                          spec.buffer->data()));
        if (general) {
            EXPECT_EQ(refBorder(src, *m, 1, 1, 0x41, true), dst.roiCopy());
        }
    }
}

// The state's kind is checked: another type, another layout or a damaged class.
TEST(DilateErodeBorder, StateOfAnotherKind) {
    const Mask m = maskOf({"#.#", ".#.", "#.#"});
    Spec<uint8_t, 3> c3 = makeSpec<uint8_t, 3>(8, m);
    Spec<float, 1> f1 = makeSpec<float, 1>(8, m);
    // Eight rows of 32 bytes hold any of the images used here, including the 24-byte rows of the
    // three-channel call, so size and step are valid and only the state's kind can be at fault.
    std::vector<uint8_t> img(8 * 8 * 4), out(8 * 8 * 4);
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_8u_C1R(img.data(), 32, out.data(), 32, {8, 8}, 1, 0, c3.get(),
                                                             c3.buffer->data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorder_8u_C1R(img.data(), 32, out.data(), 32, {8, 8}, 1, 0, f1.get(),
                                                            f1.buffer->data()));
    // The class is damaged only after the layout check above has used this state. The next call
    // goes to the matching three-channel function, where type and channel count are right and the
    // class alone can cause the refusal.
    reinterpret_cast<ozk::MorphologyState*>(c3.get())->shapeClass = 7;
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_8u_C3R(img.data(), 32, out.data(), 32, {8, 8}, 1, 0, c3.get(),
                                                             c3.buffer->data()));
    // The first-generation entry has to make the same check: a float state is handed to an 8u
    // function.
    auto first = makeFirstState<float, 1>(8, m, 1, 1);
    EXPECT_EQ(ozkResultBadStateKind,
              ozkiDilateBorderReplicate_8u_C1R(img.data(), 32, out.data(), 32, {8, 8}, 1,
                                               first->template as<OzkMorphologyState>()));
}

// A foreign record shorter than a morphology state's header (a gray-scale morphology state of
// exactly its bytes, ending at a no-access page right after the header's element type and channel
// words) is refused by its kind, read no further than the field that tells.
TEST(DilateErodeBorder, ShorterForeignStateRefusedWithoutReadingPastIt) {
    // The offset just past the channels field, taken as four bytes wide. The foreign record is
    // sized to end exactly here.
    const int64_t kindEnd = int64_t(offsetof(ozk::MorphologyState, channels)) + 4;
    const int32_t one[1] = {99};
    int32_t oneCell = 0;
    // A one-cell query reveals the fixed part of the gray-scale state: its size less the four
    // bytes of its single weight.
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_8u_C1R({8, 8}, one, {1, 1}, &oneCell));
    // Finds how many four-byte weights fill the record up to kindEnd. If the one-cell size were 20
    // and kindEnd 24, the fixed part would be 16 and the count (24 - 16) / 4 = 2.
    const int32_t cells = int32_t(kindEnd - (oneCell - 4)) / 4;
    ASSERT_GT(cells, 0);
    const std::vector<int32_t> weights(std::size_t(cells), 99);  // neither a type code nor a channel count
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_8u_C1R({8, 8}, weights.data(), {cells, 1}, &bytes));
    // Confirms the size arithmetic above. If the layout of either state changes so that the sizes
    // no longer meet, the test stops here instead of running with a record of the wrong length.
    ASSERT_EQ(kindEnd, bytes);
    // Without this the record could be as long as a full header, and reading a whole header from
    // it would go unnoticed.
    ASSERT_LT(bytes, int32_t(sizeof(ozk::MorphologyState)));
    // The block ends at the no-access page, so reading even one byte past the record faults at
    // once instead of returning stray data.
    GuardedBuffer block(std::size_t(bytes), Guard::After);
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(block.as<OzkMorphGrayState>(), {8, 8}, weights.data(),
                                                          {cells, 1}, {0, 0}));
    const auto* st = block.as<OzkMorphologyState>();
    // Eight rows at the largest step used, 128 bytes, fill exactly these 1024 bytes. A step of 128
    // also covers the widest row, eight four-channel float pixels, so no size or step check can
    // answer before the kind check.
    std::vector<uint8_t> img(64 * 16), out(64 * 16), work(4096);
    const auto* f = reinterpret_cast<const float*>(img.data());
    auto* fo = reinterpret_cast<float*>(out.data());
    const auto* w = reinterpret_cast<const int16_t*>(img.data());
    auto* wo = reinterpret_cast<int16_t*>(out.data());
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_8u_C1R(img.data(), 64, out.data(), 64, {8, 8}, 1, 0, st, work.data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorder_32f_C3R(f, 128, fo, 128, {8, 8}, 6, 0.0f, st, work.data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_16s_C1R(w, 64, wo, 64, {8, 8}, 1, 0, st, work.data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorder_16u_C1R(reinterpret_cast<const uint16_t*>(w), 64,
                                                             reinterpret_cast<uint16_t*>(wo), 64, {8, 8}, 1, 0, st,
                                                             work.data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_1u_C1R(img.data(), 64, 0, out.data(), 64, 0, {8, 8}, 1, 0, st,
                                                             work.data()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorderReplicate_8u_C1R(img.data(), 64, out.data(), 64, {8, 8}, 1,
                                                                      block.as<OzkMorphologyState>()));
    EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorderReplicate_32f_C4R(f, 128, fo, 128, {8, 8}, 1,
                                                                      block.as<OzkMorphologyState>()));
    // A refused call must leave the output alone; the vector started as zeros and is shared by all
    // the calls above.
    EXPECT_EQ(std::vector<uint8_t>(64 * 16, 0), out);
}

// An allocated composite-morphology state is a record of a few pointers and sizes, shorter than
// the fields that tell a flat state's kind: handed to a flat dilation or erosion by mistake it is
// refused by its kind, and (asan) nothing past its allocation is read.
TEST(DilateErodeBorder, AllocatedCompositeStateRefusedWithoutReadingPastIt) {
    const uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    OzkMorphAdvState* adv8 = nullptr;
    OzkMorphAdvState* adv32 = nullptr;
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvInitAlloc_8u_C1R(&adv8, {8, 8}, mask, {3, 3}, {1, 1}));
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvInitAlloc_32f_C3R(&adv32, {8, 8}, mask, {3, 3}, {1, 1}));
    // Larger than the calls need: the widest rows are 96 bytes at a step of 128, eight rows high.
    // With the pointers, sizes, steps and border codes acceptable, the refusal must come from the
    // state.
    std::vector<uint8_t> img(128 * 16), out(128 * 16), work(8192);
    const auto* f = reinterpret_cast<const float*>(img.data());
    auto* fo = reinterpret_cast<float*>(out.data());
    // Both the 8u and the 32f composite state go through each call, so a match between the element
    // types must not let one of them pass.
    for (OzkMorphAdvState* adv : {adv8, adv32}) {
        const auto* st = reinterpret_cast<const OzkMorphologyState*>(adv);
        EXPECT_EQ(ozkResultBadStateKind,
                  ozkiDilateBorder_8u_C1R(img.data(), 64, out.data(), 64, {8, 8}, 1, 0, st, work.data()));
        EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorder_32f_C3R(f, 128, fo, 128, {8, 8}, 1, 0.0f, st, work.data()));
        EXPECT_EQ(ozkResultBadStateKind, ozkiDilateBorder_1u_C1R(img.data(), 64, 0, out.data(), 64, 0, {8, 8}, 1, 0,
                                                                 st, work.data()));
        EXPECT_EQ(ozkResultBadStateKind,
                  ozkiDilateBorderReplicate_8u_C1R(img.data(), 64, out.data(), 64, {8, 8}, 1,
                                                   reinterpret_cast<OzkMorphologyState*>(adv)));
        EXPECT_EQ(ozkResultBadStateKind, ozkiErodeBorderReplicate_32f_C3R(f, 128, fo, 128, {8, 8}, 1,
                                                                          reinterpret_cast<OzkMorphologyState*>(adv)));
    }
    EXPECT_EQ(std::vector<uint8_t>(128 * 16, 0), out);
    // The states are released only after the last call that reads them. The loop uses EXPECT,
    // which does not return on failure, so control still reaches these two lines.
    EXPECT_EQ(ozkResultNoError, ozkiMorphAdvFree(adv8));
    EXPECT_EQ(ozkResultNoError, ozkiMorphAdvFree(adv32));
}

// Check order of the border-aware exports (8u C1, 32f C3, 16s) and of the first generation.
TEST(DilateErodeBorder, CheckOrder) {
    const Mask m = maskOf({"###", "#.#", "###"});
    Spec<uint8_t, 1> s8 = makeSpec<uint8_t, 1>(8, m);
    Spec<float, 3> f3 = makeSpec<float, 3>(8, m);
    Spec<int16_t, 1> s16 = makeSpec<int16_t, 1>(8, m);
    // The largest image in the table is eight rows of 96 bytes, 768 in all. Starting at offset
    // 1024 it ends at 1792, which leaves more than a kilobyte on each side.
    std::vector<uint8_t> a(4096), b(4096);
    uint8_t* p = a.data() + 1024;  // memory on every side for the border codes that read it
    uint8_t* q = b.data() + 1024;
    float* fp = reinterpret_cast<float*>(p);
    float* fq = reinterpret_cast<float*>(q);
    int16_t* sp = reinterpret_cast<int16_t*>(p);
    int16_t* sq = reinterpret_cast<int16_t*>(q);
    auto* S8 = s8.get();
    auto* F3 = f3.get();
    auto* S16 = s16.get();
    uint8_t* B8 = s8.buffer->data();
    uint8_t* BF = f3.buffer->data();
    uint8_t* BS = s16.buffer->data();
    // Rows with two wrong arguments fix the order, because the code returned tells which check
    // came first. Step 7 with border 2 gives ozkResultBadStep, so steps precede the border; width
    // 9 with border 2 gives ozkResultBadBorder, so the border precedes the state's width; width 9
    // in place gives ozkResultBadSize, so the in-place check comes later still.
    expectChecks({
        {"null pSrc before everything", [&] { return ozkiDilateBorder_8u_C1R(nullptr, 0, q, 0, {0, 0}, 2, 0, S8, B8); },
         ozkResultNullPointer},
        {"null pBuffer", [&] { return ozkiErodeBorder_8u_C1R(p, 8, q, 8, {8, 8}, 1, 0, S8, nullptr); },
         ozkResultNullPointer},
        {"null spec", [&] { return ozkiDilateBorder_8u_C1R(p, 8, q, 8, {8, 8}, 1, 0, nullptr, B8); },
         ozkResultNullPointer},
        {"empty ROI before steps", [&] { return ozkiDilateBorder_8u_C1R(p, 0, q, 0, {0, 8}, 1, 0, S8, B8); },
         ozkResultBadSize},
        {"step below a row", [&] { return ozkiDilateBorder_8u_C1R(p, 7, q, 8, {8, 8}, 2, 0, S8, B8); },
         ozkResultBadStep},
        {"8u odd step accepted", [&] { return ozkiDilateBorder_8u_C1R(p, 9, q, 11, {8, 8}, 1, 0, S8, B8); },
         ozkResultNoError},
        {"border 2", [&] { return ozkiDilateBorder_8u_C1R(p, 16, q, 16, {9, 8}, 2, 0, S8, B8); }, ozkResultBadBorder},
        {"border low nibble 0", [&] { return ozkiDilateBorder_8u_C1R(p, 8, q, 8, {8, 8}, 0x10, 0, S8, B8); },
         ozkResultBadBorder},
        {"width above the state's after the border",
         [&] { return ozkiDilateBorder_8u_C1R(p, 9, q, 9, {9, 8}, 1, 0, S8, B8); }, ozkResultBadSize},
        {"width equal to the state's", [&] { return ozkiDilateBorder_8u_C1R(p, 8, q, 8, {8, 8}, 0x41, 0, S8, B8); },
         ozkResultNoError},
        {"in place last", [&] { return ozkiDilateBorder_8u_C1R(p, 8, p, 8, {8, 8}, 1, 0, S8, B8); },
         ozkResultInPlaceNotSupported},
        {"in place after the width", [&] { return ozkiDilateBorder_8u_C1R(p, 9, p, 9, {9, 8}, 1, 0, S8, B8); },
         ozkResultBadSize},
        {"32f C3 one-channel step", [&] { return ozkiDilateBorder_32f_C3R(fp, 32, fq, 96, {8, 8}, 1, 0, F3, BF); },
         ozkResultBadStep},
        {"32f step below the row before the multiple",
         [&] { return ozkiDilateBorder_32f_C3R(fp, 94, fq, 96, {8, 8}, 1, 0, F3, BF); }, ozkResultBadStep},
        {"32f step not a multiple of 4",
         [&] { return ozkiErodeBorder_32f_C3R(fp, 98, fq, 96, {8, 8}, 2, 0, F3, BF); }, ozkResultStepNotMultiple},
        {"32f C3 full step", [&] { return ozkiErodeBorder_32f_C3R(fp, 96, fq, 96, {8, 8}, 6, 0, F3, BF); },
         ozkResultNoError},
        {"16s step 2W - 2", [&] { return ozkiDilateBorder_16s_C1R(sp, 14, sq, 16, {8, 8}, 1, 0, S16, BS); },
         ozkResultBadStep},
        {"16s odd step", [&] { return ozkiDilateBorder_16s_C1R(sp, 17, sq, 16, {8, 8}, 1, 0, S16, BS); },
         ozkResultStepNotMultiple},
        {"16s in place", [&] { return ozkiErodeBorder_16s_C1R(sp, 16, sp, 16, {8, 8}, 1, 0, S16, BS); },
         ozkResultInPlaceNotSupported},
        {"16s null spec before in place", [&] { return ozkiErodeBorder_16s_C1R(sp, 16, sp, 16, {8, 8}, 1, 0, nullptr, BS); },
         ozkResultNullPointer},
    });

    auto st = makeFirstState<uint8_t, 1>(8, m, 1, 1);
    auto sf = makeFirstState<float, 1>(8, m, 1, 1);
    auto* ST = st->as<OzkMorphologyState>();
    auto* SF = sf->as<OzkMorphologyState>();
    // The same method shows where this generation differs: a refused border gives
    // ozkResultBadArgument here, not ozkResultBadBorder, and 0x11 is refused as well. Border 6
    // with width 9 shows that the border is again checked before the state's width.
    expectChecks({
        {"first: null state", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 8, q, 8, {8, 8}, 1, nullptr); },
         ozkResultNullPointer},
        {"first: size before steps", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 0, q, 0, {8, -1}, 1, ST); },
         ozkResultBadSize},
        {"first: steps", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 8, q, 7, {8, 8}, 1, ST); },
         ozkResultBadStep},
        {"first: 32f step multiple", [&] { return ozkiErodeBorderReplicate_32f_C1R(fp, 34, fq, 32, {8, 8}, 1, SF); },
         ozkResultStepNotMultiple},
        {"first: border 6", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 16, q, 16, {9, 8}, 6, ST); },
         ozkResultBadArgument},
        {"first: border 0x11", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 8, q, 8, {8, 8}, 0x11, ST); },
         ozkResultBadArgument},
        {"first: border 0", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 8, q, 8, {8, 8}, 0, ST); },
         ozkResultBadArgument},
        {"first: width above the state", [&] { return ozkiDilateBorderReplicate_8u_C1R(p, 9, q, 9, {9, 8}, 1, ST); },
         ozkResultBadSize},
        {"first: in place", [&] { return ozkiErodeBorderReplicate_8u_C1R(p, 8, p, 8, {8, 8}, 1, ST); },
         ozkResultInPlaceNotSupported},
        {"first: accepted", [&] { return ozkiErodeBorderReplicate_8u_C1R(p, 8, q, 8, {8, 8}, 1, ST); },
         ozkResultNoError},
    });
}

// Nothing is written when a check fails.
TEST(DilateErodeBorder, FailedChecksWriteNothing) {
    const Mask m = maskOf({"###", "###", "###"});
    Spec<uint8_t, 1> s = makeSpec<uint8_t, 1>(8, m);
    // Nine pixels wide, so the ROI that is one column too wide for the state still lies within
    // real memory, and a write to it would land where the comparison below looks.
    GuardedImage<uint8_t> src(9, 8, 1, 2, 2), dst(9, 8, 1, 2, 2);
    EXPECT_EQ(ozkResultBadSize, ozkiDilateBorder_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {9, 8}, 1, 0,
                                                        s.get(), s.buffer->data()));
    // Width 8 fits the state here, which leaves border code 3 as the only reason for refusal.
    EXPECT_EQ(ozkResultBadBorder, ozkiDilateBorder_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {8, 8}, 3, 0,
                                                          s.get(), s.buffer->data()));
    // The destination was never filled, so its 9 x 8 = 72 elements must still hold the canary
    // value after both refused calls.
    const std::vector<uint8_t> canary(72, GuardedImage<uint8_t>::kCanary);
    EXPECT_EQ(canary, dst.roiCopy());
    EXPECT_TRUE(dst.outsideUnchanged());
}

}  // namespace
