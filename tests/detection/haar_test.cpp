// Haar classifier objects and stage evaluation: stored order, tags, counts and corner layouts of
// the builds, tilting and its refusals, window sizes, size and allocation failures; a random stage
// evaluated by all six forms against an exact model, the ties, the mask densities of the 32f scan,
// the scale of the mixed 32s form and the check order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "detection/haar.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozk::HaarClassifierRecord;
using ozk::HaarRectRecord;
using ozktest::CoreDouble;
using ozktest::GuardedImage;

// A stage as flat arrays, values integral so that every form computes them exactly.
struct Stage {
    // Rectangles of all weak classifiers, back to back in classifier order. With counts {3, 2},
    // classifier 0 owns rectangles 0 to 2 and classifier 1 owns 3 and 4.
    std::vector<OzkBox> rects;
    // The weights run parallel to rects, one per rectangle; the other four arrays hold one entry
    // per weak classifier. The lengths must agree, since the builders get bare pointers and the
    // classifier count alone.
    std::vector<int32_t> weights, thresholds, below, above, counts;
    // Converts element by element. The small integers used in these stages are exact as float, so
    // the 32f and 32s builds describe the same stage.
    template <class V>
    std::vector<V> as(const std::vector<int32_t>& v) const {
        return std::vector<V>(v.begin(), v.end());
    }
    // Builds the stage through the 32f entry, upright or tilted. The caller owns the result and
    // must free it. A failed build is reported but does not stop the test, so callers that go on
    // to read the object check it for null or rely on success.
    OzkHaarClassifierState* build32f(bool tilted = false) const {
        OzkHaarClassifierState* s = nullptr;
        // These copies die when the function returns, while the tests use the object long after,
        // so they rely on the build having stored the values itself.
        const auto w = as<float>(weights), t = as<float>(thresholds), b = as<float>(below), a = as<float>(above);
        // Both entries have the same signature, so the condition picks the function and the
        // argument list is written once.
        const OzkResult r = (tilted ? ozkiTiltedHaarClassifierInitAlloc_32f : ozkiHaarClassifierInitAlloc_32f)(
            &s, rects.data(), w.data(), t.data(), b.data(), a.data(), counts.data(), int32_t(counts.size()));
        EXPECT_EQ(0, r);
        return s;
    }
    // The 32s counterpart: the integer arrays go in directly, without conversion. Ownership is as
    // for build32f.
    OzkHaarClassifierState* build32s(bool tilted = false) const {
        OzkHaarClassifierState* s = nullptr;
        const OzkResult r = (tilted ? ozkiTiltedHaarClassifierInitAlloc_32s : ozkiHaarClassifierInitAlloc_32s)(
            &s, rects.data(), weights.data(), thresholds.data(), below.data(), above.data(), counts.data(),
            int32_t(counts.size()));
        EXPECT_EQ(0, r);
        return s;
    }
};

// Makes a stage whose values tell where they came from: rectangle k lies at (k, k + 1) with weight
// k + 1, and classifier i has threshold i, belowValue -i and aboveValue 10 * i. With counts {3, 2,
// 4, 2}, classifier 1 owns rectangles 3 and 4, with weights 4 and 5.
Stage simpleStage(const std::vector<int32_t>& counts) {
    Stage s;
    s.counts = counts;
    // Runs on across the classifiers, so each rectangle gets its own position and weight.
    int k = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        s.thresholds.push_back(int32_t(i));
        s.below.push_back(-int32_t(i));
        s.above.push_back(int32_t(10 * i));
        for (int r = 0; r < counts[i]; ++r, ++k) {
            s.rects.push_back({k, k + 1, 2, 3});
            s.weights.push_back(k + 1);
        }
    }
    return s;
}

// Views the stored records with values of type V. The tests also read tags, counts and corners of
// 32s builds through the float view, which relies on both record types having the same layout;
// thresholds, weights and leaf values need the type the object was built with.
template <class V>
const HaarClassifierRecord<V>* records(const OzkHaarClassifierState* s) {
    return ozk::haarClassifiers<V>(s);
}

// Compares the corners in the order c0 to c3. The sum of a box is c0 - c1 - c2 + c3, so a swap of
// c0 and c1 is an error even though the set of points is the same. Pass exactly four points: fewer
// leave corners unchecked and more would read past the array.
bool sameCorners(const HaarRectRecord<float>& r, std::initializer_list<OzkPixelPos> c) {
    const OzkPixelPos got[4] = {r.c0, r.c1, r.c2, r.c3};
    int i = 0;
    for (const OzkPixelPos& p : c) {
        if (got[i].x != p.x || got[i].y != p.y) return false;
        ++i;
    }
    return true;
}

TEST(HaarBuild, UprightStoredOrderTagsAndGroups) {
    const Stage st = simpleStage({3, 2, 4, 2});
    // Upright builds group the classifiers by rectangle count and keep the input order within a
    // group: inputs 1 and 3 with two rectangles, then input 0 with three, then input 2 with four.
    for (int form = 0; form < 2; ++form) {
        OzkHaarClassifierState* s = form ? st.build32s() : st.build32f();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(4, s->classifierCount);
        EXPECT_EQ(11, s->rectCount);
        EXPECT_EQ(0, s->flags);
        // The second number is cumulative: two classifiers with two rectangles, and three with two
        // or three.
        EXPECT_EQ(2, s->twoRectCount);
        EXPECT_EQ(3, s->twoThreeRectCount);
        const auto* r = records<float>(s);
        // An upright tag is the input index times 256, so 256, 768, 0, 512 reads as inputs 1, 3,
        // 0, 2. Bit 0 stays free for the tilted mark.
        const int32_t tags[] = {256, 768, 0, 512}, counts[] = {2, 2, 3, 4};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(tags[k], r[k].tag);
            EXPECT_EQ(counts[k], r[k].rectCount);
            if (k > 0) {
                EXPECT_EQ(r[k - 1].rects + r[k - 1].rectCount, r[k].rects);  // consecutive, same order
            }
        }
        // Input 1 owns input rectangles 3 and 4.
        EXPECT_TRUE(sameCorners(r[0].rects[0], {{5, 7}, {3, 7}, {5, 4}, {3, 4}}));
        // Record 0 is input 1, so its threshold is 1 and its first weight belongs to rectangle 3,
        // which is 4. Values are read with the type of the build, unlike the tags above.
        if (form == 0) {
            EXPECT_EQ(1.0f, r[0].threshold);
            EXPECT_EQ(4.0f, r[0].rects[0].weight);
        } else {
            EXPECT_EQ(1, records<int32_t>(s)[0].threshold);
            // Record 1 is input 3, whose aboveValue is 10 * 3.
            EXPECT_EQ(30, records<int32_t>(s)[1].aboveValue);
        }
        // The 32f free function releases the objects of both builds.
        EXPECT_EQ(0, ozkiHaarClassifierFree_32f(s));
    }
}

TEST(HaarBuild, TiltedKeepsInputOrderAndLayout) {
    // For a tilted box (x, y, w, h) the top corner is (x, y), the left one (x - h, y + h), the
    // right one (x + w, y + w) and the bottom one (x + w - h, y + w + h). The box (5, 0, 3, 2)
    // gives (5, 0), (3, 2), (8, 3) and (6, 5).
    const Stage one{{{5, 0, 3, 2}}, {1}, {0}, {0}, {0}, {1}};
    OzkHaarClassifierState* s = one.build32s(true);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(1, s->flags);
    EXPECT_EQ(1, records<float>(s)[0].tag);
    EXPECT_TRUE(sameCorners(records<float>(s)[0].rects[0], {{6, 5}, {3, 2}, {8, 3}, {5, 0}}));
    // Starts at values the query cannot return for this box, so the checks below see that both
    // fields were written.
    OzkRoiSize size{-1, -1};
    EXPECT_EQ(0, ozkiGetHaarClassifierSize_32s(s, &size));
    // The window reaches the outermost corners: x = 8 at the right corner and y = 5 at the bottom
    // one.
    EXPECT_EQ(8, size.width);
    EXPECT_EQ(5, size.height);
    // The object was built tilted, so tilting it again is refused.
    EXPECT_EQ(ozkResultBadArgument, ozkiTiltHaarFeatures_32s((const uint8_t*)"\1", 1, s));
    EXPECT_EQ(0, ozkiHaarClassifierFree_32s(s));

    const Stage st = simpleStage({3, 2, 4, 2});
    // The boxes of simpleStage start too close to the left edge to be tilted: (0, 1, 2, 3) would
    // have its left corner at x = -3. With (5, 0, 2, 3) that corner lies at x = 2.
    std::vector<OzkBox> wide(st.rects.size(), OzkBox{5, 0, 2, 3});
    Stage t = st;
    t.rects = wide;
    s = t.build32f(true);
    // Index times 256 plus 1 for the tilted mark, in input order: the same counts that an upright
    // build regroups are not sorted here.
    const int32_t tags[] = {1, 257, 513, 769};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(tags[k], records<float>(s)[k].tag);
    // Without sorting there are no leading groups to count, so both group counts stay 0.
    EXPECT_EQ(0, s->twoRectCount);
    EXPECT_EQ(0, s->twoThreeRectCount);
    ozkiHaarClassifierFree_32f(s);
}

TEST(HaarBuild, WindowSizes) {
    // The window must hold the far edges of the box: 2 + 4 = 6 columns and 3 + 5 = 8 rows.
    const Stage one{{{2, 3, 4, 5}}, {1}, {0}, {0}, {0}, {1}};
    OzkHaarClassifierState* s = one.build32f();
    OzkRoiSize size{};
    EXPECT_EQ(0, ozkiGetHaarClassifierSize_32f(s, &size));
    EXPECT_EQ(6, size.width);
    EXPECT_EQ(8, size.height);
    EXPECT_EQ(ozkResultNullPointer, ozkiGetHaarClassifierSize_32f(s, nullptr));
    ozkiHaarClassifierFree_32f(s);

    // A stage without classifiers is a valid object. The arrays still get non-null addresses,
    // because null arguments are refused.
    const Stage none;
    s = nullptr;
    const int32_t dummy = 0;
    const float f = 0;
    const OzkBox b{};
    ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32f(&s, &b, &f, &f, &f, &f, &dummy, 0));
    EXPECT_EQ(0, s->classifierCount);
    // Preset to something else, so that 0 x 0 has to come from the call.
    size = {5, 5};
    EXPECT_EQ(0, ozkiGetHaarClassifierSize_32f(s, &size));
    EXPECT_EQ(0, size.width);
    EXPECT_EQ(0, size.height);
    ozkiHaarClassifierFree_32f(s);
}

TEST(HaarBuild, Refusals) {
    Stage st = simpleStage({2, 1});
    // An address that is compared but not dereferenced. It tells a refusal that leaves the output
    // pointer alone from one that sets it to null.
    auto* sentinel = reinterpret_cast<OzkHaarClassifierState*>(uintptr_t(0x1000));
    // One array stands for the weights and for all per-classifier values. It holds three entries,
    // one for each rectangle, which covers the two classifiers as well.
    const auto wf = st.as<float>(st.weights);
    // Lets each check vary the boxes, counts, length or output pointer while the value arrays stay
    // valid, so that a refusal has a single cause.
    const auto call32f = [&](const std::vector<OzkBox>& rects, const std::vector<int32_t>& counts, int32_t length,
                             OzkHaarClassifierState** pp) {
        return ozkiHaarClassifierInitAlloc_32f(pp, rects.data(), wf.data(), wf.data(), wf.data(), wf.data(),
                                               counts.data(), length);
    };
    const auto call32s = [&](bool tilted, const std::vector<OzkBox>& rects, OzkHaarClassifierState** pp) {
        return (tilted ? ozkiTiltedHaarClassifierInitAlloc_32s : ozkiHaarClassifierInitAlloc_32s)(
            pp, rects.data(), st.weights.data(), st.weights.data(), st.weights.data(), st.weights.data(),
            st.counts.data(), 2);
    };
    OzkHaarClassifierState* s = sentinel;
    EXPECT_EQ(ozkResultNullPointer, call32f(st.rects, st.counts, 2, nullptr));
    EXPECT_EQ(ozkResultNullPointer, ozkiHaarClassifierInitAlloc_32s(&s, st.rects.data(), nullptr, st.weights.data(),
                                                                    st.weights.data(), st.weights.data(),
                                                                    st.counts.data(), 2));
    // The counts array holds two entries, so neither of these lengths may be used to read it
    // before it is refused. At the upper one the last index is 2^23, whose tag, 2^23 * 256 = 2^31,
    // would not fit an int32.
    EXPECT_EQ(ozkResultBadSize, call32f(st.rects, st.counts, -1, &s));
    EXPECT_EQ(ozkResultBadSize, call32f(st.rects, st.counts, (1 << 23) + 1, &s));
    // Each weak classifier needs at least one rectangle.
    EXPECT_EQ(ozkResultBadSize, call32f(st.rects, {2, 0}, 2, &s));
    // All refusals up to here leave the output pointer as it was.
    EXPECT_EQ(sentinel, s);

    // A block that does not fit 32 bits.
    {
        // 2^23 classifiers of 8 rectangles make 2^26 rectangles, and at 36 bytes each that is
        // 2415919104 bytes, more than INT32_MAX. Just three boxes exist, so the size must be
        // refused before any box is read.
        const std::vector<int32_t> many(1 << 23, 8);
        EXPECT_EQ(ozkResultBadSize, call32f(st.rects, many, 1 << 23, &s));
        EXPECT_EQ(sentinel, s);
    }

    std::vector<OzkBox> bad = st.rects;
    bad[1].width = 0;
    // Taken before the refused builds. The count must be back at this value afterwards, including
    // for the build that fails after it has allocated.
    const int64_t live = CoreDouble::liveBlocks();
    EXPECT_EQ(ozkResultBadArgument, call32f(bad, st.counts, 2, &s));
    EXPECT_EQ(sentinel, s);  // refused before allocating
    // The same bad box, but the 32s build meets it later: the block already exists, so it has to
    // be freed and the output pointer becomes null instead of staying at the sentinel.
    EXPECT_EQ(ozkResultBadArgument, call32s(false, bad, &s));
    EXPECT_EQ(nullptr, s);  // refused while storing
    EXPECT_EQ(live, CoreDouble::liveBlocks());

    // Tilted builds: a left corner more than one column left of the window.
    std::vector<OzkBox> tilt = {{1, 0, 2, 3}, {4, 0, 1, 1}, {4, 0, 1, 1}};
    // Back to a non-null value, since the previous refusal left null, and the null expected next
    // must come from this call.
    s = sentinel;
    EXPECT_EQ(ozkResultBadArgument, call32s(true, tilt, &s));
    EXPECT_EQ(nullptr, s);
    // The left corner is at x - h: 1 - 3 = -2 was refused, and 2 - 3 = -1 is the last position
    // accepted.
    tilt[0].x = 2;
    ASSERT_EQ(0, call32s(true, tilt, &s));
    ozkiHaarClassifierFree_32s(s);
    EXPECT_EQ(live, CoreDouble::liveBlocks());

    // Allocation failure before any rectangle test.
    s = sentinel;
    // The boxes are bad as well, so getting the memory error shows that the 32s build allocates
    // before it looks at them.
    CoreDouble::failAllocations(0);
    EXPECT_EQ(ozkResultNoMemory, call32s(false, bad, &s));
    // Must come before the next build, which would otherwise fail too.
    CoreDouble::resetAllocations();
    // A failed allocation leaves the pointer alone, while a bad box found during storing sets it
    // to null.
    EXPECT_EQ(sentinel, s);
    EXPECT_EQ(ozkResultNullPointer, ozkiHaarClassifierFree_32f(nullptr));
}

TEST(HaarBuild, BlockLayoutCountsPointersAtTheirSize) {
    // Header of four int32 and a pointer; records of five 4-byte fields and a pointer; rectangles
    // of nine 4-byte fields. With 4-byte pointers: 24, 24 and 36 bytes.
    if (sizeof(void*) == 4) {
        // 24 + 72 + 252 = 348 bytes.
        EXPECT_EQ(24 + 3 * 24 + 7 * 36, ozk::haarBlockBytes(3, 7));
    } else {
        // The record's five fields take 20 bytes and are padded to 24 before the 8-byte pointer,
        // which gives 32. The total is 32 + 96 + 252 = 380 bytes.
        EXPECT_EQ(32 + 3 * 32 + 7 * 36, ozk::haarBlockBytes(3, 7));
    }
    const Stage st = simpleStage({3, 2, 2});
    // One more call after the build means that header, records and rectangles share a single
    // block, so one free releases them all.
    const int64_t calls = CoreDouble::allocationCalls();
    OzkHaarClassifierState* s = st.build32s();
    EXPECT_EQ(calls + 1, CoreDouble::allocationCalls());
    EXPECT_EQ(ozk::haarBlockBytes(3, 7), CoreDouble::lastAllocationSize());
    ozkiHaarClassifierFree_32s(s);
}

TEST(HaarTilt, MovesCornersOrRefusesUnchanged) {
    // Flag non-zero: top corner at the box's top-left corner.
    Stage st{{{1, 0, 4, 2}, {0, 0, 4, 2}}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    OzkHaarClassifierState* s = st.build32f();
    // One selection byte per weak classifier; non-zero asks for tilting.
    const uint8_t first[2] = {1, 0}, both[2] = {1, 1}, none[2] = {0, 0};
    // A byte copy of the whole block, header, records and rectangles. Comparing it after the
    // refusal shows that the first box, which could be tilted, was not changed before the second
    // one failed.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s),
                                      reinterpret_cast<uint8_t*>(s) + ozk::haarBlockBytes(2, 2));
    // (0, 0, 4, 2) would put its left corner at x = -2.
    EXPECT_EQ(ozkResultBadArgument, ozkiTiltHaarFeatures_32f(both, 1, s));
    EXPECT_EQ(0, std::memcmp(before.data(), s, before.size()));
    // Selecting nothing succeeds and does not mark the object as tilted, so a real tilt can still
    // follow.
    EXPECT_EQ(0, ozkiTiltHaarFeatures_32f(none, 1, s));
    EXPECT_EQ(0, s->flags);
    EXPECT_EQ(ozkResultNullPointer, ozkiTiltHaarFeatures_32f(nullptr, 1, s));
    EXPECT_EQ(0, ozkiTiltHaarFeatures_32f(first, 1, s));
    EXPECT_EQ(1, s->flags);
    const auto* r = records<float>(s);
    // The tilted classifier gains bit 0 in its tag; the other keeps its plain 1 * 256.
    EXPECT_EQ(1, r[0].tag);
    EXPECT_EQ(256, r[1].tag);
    // From (1, 0, 4, 2): top (1, 0), left (1 - 2, 0 + 2), right (1 + 4, 0 + 4), bottom (1 + 4 - 2,
    // 0 + 4 + 2). The left corner at x = -1 is still accepted.
    EXPECT_TRUE(sameCorners(r[0].rects[0], {{3, 6}, {-1, 2}, {5, 4}, {1, 0}}));
    // The classifier that was not selected keeps its upright corners.
    EXPECT_TRUE(sameCorners(r[1].rects[0], {{4, 2}, {0, 2}, {4, 0}, {0, 0}}));
    EXPECT_EQ(ozkResultBadArgument, ozkiTiltHaarFeatures_32f(first, 1, s));  // tilted once already
    ozkiHaarClassifierFree_32f(s);

    // Flag zero: bottom corner at the box's bottom-left corner; the top corner must stay within a
    // row above the window.
    Stage z{{{2, 4, 4, 2}, {2, 1, 4, 2}}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    s = z.build32s();
    // The second box would get its top corner at y = 1 - 4 = -3, so the whole call is refused and
    // the first box stays upright.
    EXPECT_EQ(ozkResultBadArgument, ozkiTiltHaarFeatures_32s(both, 0, s));
    EXPECT_EQ(0, s->flags);
    EXPECT_EQ(0, ozkiTiltHaarFeatures_32s(first, 0, s));
    // From (2, 4, 4, 2): bottom (2, 4 + 2), left (2 - 2, 4), right (2 + 4, 4 + 2 - 4), top (2 + 4
    // - 2, 4 - 4).
    EXPECT_TRUE(sameCorners(records<float>(s)[0].rects[0], {{2, 6}, {0, 4}, {6, 2}, {4, 0}}));
    ozkiHaarClassifierFree_32s(s);
}

// ---- evaluation ------------------------------------------------------------------------------

// The image, its tables in both element types and the norm images of the evaluation tests.
struct Scene {
    // The ROI counts window positions, not pixels: image size minus window size in each direction.
    // A window of that size at any ROI position stays inside the image.
    int W, H, w, h;  // image and ROI
    std::vector<uint8_t> img;
    // The upright tables have one more row and column than the image, the tilted ones two more.
    std::vector<int32_t> up32s, tilt32s;
    std::vector<float> up32f, tilt32f;
    // The float norms are the same integers, so that the integer and float forms must take the
    // same decisions.
    std::vector<int32_t> norm32s;
    std::vector<float> norm32f;
    // Strides in elements; the library calls take steps in bytes, four times these.
    int upStride() const { return W + 1; }
    int tiltStride() const { return W + 2; }
    // The image is drawn first and the norms last from one generator, so changing the image size
    // or the order of the draws changes the norms as well.
    Scene(int W_, int H_, int winW, int winH, uint32_t seed) : W(W_), H(H_), w(W_ - winW), h(H_ - winH) {
        ozktest::Rng rng(seed);
        img.resize(std::size_t(W) * H);
        for (auto& p : img) p = uint8_t(rng.uniformInt(0, 255));
        up32s.resize(std::size_t(W + 1) * (H + 1));
        up32f.resize(up32s.size());
        tilt32s.resize(std::size_t(W + 2) * (H + 2));
        tilt32f.resize(tilt32s.size());
        const OzkRoiSize roi{W, H};
        EXPECT_EQ(0, ozkiIntegral_8u32s_C1R(img.data(), W, up32s.data(), 4 * (W + 1), roi, 0));
        EXPECT_EQ(0, ozkiIntegral_8u32f_C1R(img.data(), W, up32f.data(), 4 * (W + 1), roi, 0));
        EXPECT_EQ(0, ozkiTiltedIntegral_8u32s_C1R(img.data(), W, tilt32s.data(), 4 * (W + 2), roi, 0));
        EXPECT_EQ(0, ozkiTiltedIntegral_8u32f_C1R(img.data(), W, tilt32f.data(), 4 * (W + 2), roi, 0));
        // Norms are at least 1, so a threshold keeps its sign after multiplication. Both arrays
        // are packed with w elements per row.
        for (int i = 0; i < w * h; ++i) {
            norm32s.push_back(rng.uniformInt(1, 40));
            norm32f.push_back(float(norm32s.back()));
        }
    }
};

// Exact model: int64 sums, mixed addressing for tilted weak classifiers when `mixed`.
std::vector<uint8_t> modelMask(const Scene& sc, const OzkHaarClassifierState* s, bool mixed, const std::vector<uint8_t>& mask,
                               int64_t stageThreshold, int shift, int32_t* count) {
    // Starts as a copy, so that positions that pass keep their original byte and failing ones are
    // set to 0.
    std::vector<uint8_t> out = mask;
    // Values are read as int32, so the object must come from a 32s build.
    const auto* recs = records<int32_t>(s);
    *count = 0;
    for (int j = 0; j < sc.h; ++j)
        for (int i = 0; i < sc.w; ++i) {
            // A zero byte is no candidate: it stays zero and is not counted.
            if (mask[j * sc.w + i] == 0) continue;
            int64_t S = 0;
            for (int k = 0; k < s->classifierCount; ++k) {
                // Bit 0 of the tag marks a tilted classifier. The upright forms read the upright
                // table for all of them.
                const bool tilted = mixed && (recs[k].tag & 1);
                int64_t t = 0;
                for (int r = 0; r < recs[k].rectCount; ++r) {
                    const HaarRectRecord<int32_t>& q = recs[k].rects[r];
                    const OzkPixelPos c[4] = {q.c0, q.c1, q.c2, q.c3};
                    int64_t v[4];
                    // The tilted lookup is moved by one row and one column, so a corner at x = -1
                    // or y = -1, which tilting allows, still lands on index 0 of the table for the
                    // first window.
                    for (int e = 0; e < 4; ++e)
                        v[e] = tilted ? sc.tilt32s[std::size_t(j + 1 + c[e].y) * sc.tiltStride() + i + 1 + c[e].x]
                                      : sc.up32s[std::size_t(j + c[e].y) * sc.upStride() + i + c[e].x];
                    // Inclusion and exclusion over the four corners, times the weight. In int64 no
                    // product or sum of these small stages can overflow.
                    t += (v[0] - v[1] - v[2] + v[3]) * q.weight;
                }
                // Multiplies instead of shifting, because t can be negative.
                t *= int64_t(1) << shift;
                // The comparison is strict: a sum equal to norm * threshold takes aboveValue.
                S += t < int64_t(sc.norm32s[j * sc.w + i]) * recs[k].threshold ? recs[k].belowValue : recs[k].aboveValue;
            }
            // Equality passes here too, so just a smaller stage sum clears the byte.
            if (S < stageThreshold) out[j * sc.w + i] = 0;
            else ++*count;
        }
    return out;
}

// A random stage within a winW x winH window whose boxes also tilt (x >= height - 1 and the
// tilted corners inside the window).
Stage randomStage(ozktest::Rng& rng, int n, int winW, int winH) {
    Stage s;
    for (int k = 0; k < n; ++k) {
        const int count = rng.uniformInt(1, 4);
        s.counts.push_back(count);
        s.thresholds.push_back(rng.uniformInt(-30, 30));
        s.below.push_back(rng.uniformInt(-5, 5));
        s.above.push_back(rng.uniformInt(-5, 5));
        for (int r = 0; r < count; ++r) {
            const int bw = rng.uniformInt(1, 4), bh = rng.uniformInt(1, 3);
            // A tilted left corner lies at x - bh, so x >= bh - 1 keeps it at -1 or further right.
            // The right corner is at x + bw in both layouts. With the 12-column window the upper
            // bound is at least 12 - 4 - 3 = 5, so the fallback for an empty range is not needed
            // there.
            const int x = rng.uniformInt(bh - 1, winW - bw - bh >= bh - 1 ? winW - bw - bh : bh - 1);
            // The tilted bottom corner lies at y + bw + bh, which this keeps within the window;
            // the upright box ends higher. A window of fewer than 7 rows could make the range
            // empty.
            const int y = rng.uniformInt(0, winH - bw - bh);
            s.rects.push_back({x, y, bw, bh});
            // Both signs but no zero, so that each rectangle influences the sum.
            const int wts[] = {-2, -1, 1, 2, 3};
            s.weights.push_back(wts[rng.uniformInt(0, 4)]);
        }
    }
    return s;
}

// Puts a mask into a guarded image, so that a write outside the ROI is noticed and the step
// differs from the width.
struct Masks {
    GuardedImage<uint8_t> m;
    explicit Masks(const Scene& sc, const std::vector<uint8_t>& v) : m(sc.w, sc.h, 1, 3, 1, 5) {
        // The fill also visits positions around the ROI, so the coordinates are tested before v is
        // indexed.
        m.fillAll([&](int x, int y, int) {
            return x >= 0 && y >= 0 && x < sc.w && y < sc.h ? v[y * sc.w + x] : uint8_t(0xEE);
        });
    }
    std::vector<uint8_t> roi() const { return m.roiCopy(); }
};

// Candidates get any value from 1 to 255, because any non-zero byte marks one, and the byte must
// come back unchanged when the window passes.
std::vector<uint8_t> randomMask(ozktest::Rng& rng, int n, int percent) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = rng.uniformInt(0, 99) < percent ? uint8_t(rng.uniformInt(1, 255)) : 0;
    return v;
}

TEST(HaarApply, SixFormsAgreeWithTheExactModel) {
    const int winW = 12, winH = 10;
    // 47 - 12 = 35 by 33 - 10 = 23 window positions.
    const Scene sc(47, 33, winW, winH, 21);
    ozktest::Rng rng(8);
    for (int trial = 0; trial < 4; ++trial) {
        // 5, 8, 11 and 14 weak classifiers over the four trials.
        const Stage st = randomStage(rng, 5 + 3 * trial, winW, winH);
        OzkHaarClassifierState* f = st.build32f();
        OzkHaarClassifierState* i = st.build32s();
        // The mixed forms run the same stage with every other weak classifier tilted.
        OzkHaarClassifierState* ft = st.build32f();
        // Built separately, because tilting changes an object in place and the upright forms need
        // the untouched ones.
        OzkHaarClassifierState* it = st.build32s();
        std::vector<uint8_t> sel(st.counts.size());
        // Odd entries are selected, so tilted and upright classifiers alternate in the selection
        // and the mixed forms have to switch tables within a stage.
        for (std::size_t k = 0; k < sel.size(); ++k) sel[k] = uint8_t(k % 2);
        ASSERT_EQ(0, ozkiTiltHaarFeatures_32f(sel.data(), 1, ft));
        ASSERT_EQ(0, ozkiTiltHaarFeatures_32s(sel.data(), 1, it));
        const auto mask = randomMask(rng, sc.w * sc.h, 70);
        for (int32_t thr : {-8, 0, 3}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " stage threshold " << thr);
            // One model serves three forms each. Box sums, weighted sums and norm products in this
            // test stay far below 2^24, so float arithmetic is exact and no tolerance is needed.
            int32_t wantUp = 0, wantMixed = 0;
            const auto up = modelMask(sc, i, false, mask, thr, 0, &wantUp);
            const auto mixed = modelMask(sc, it, true, mask, thr, 0, &wantMixed);
            const OzkRoiSize roi{sc.w, sc.h};
            const int us = 4 * sc.upStride(), ts = 4 * sc.tiltStride(), ns = 4 * sc.w;
            for (int form = 0; form < 6; ++form) {
                // The calls overwrite the mask, so each form starts from a new copy.
                Masks m(sc, mask);
                // The count goes in as well as out. Form 0 passes the full number of positions,
                // the others a negative value that must not show in the result.
                int32_t count = form == 0 ? sc.w * sc.h : -5;
                OzkResult r = 0;
                switch (form) {
                    case 0:
                        r = ozkiApplyHaarClassifier_32f_C1R(sc.up32f.data(), us, sc.norm32f.data(), ns, m.m.roi(),
                                                            m.m.step(), roi, &count, float(thr), f);
                        break;
                    case 1:
                        r = ozkiApplyHaarClassifier_32s32f_C1R(sc.up32s.data(), us, sc.norm32f.data(), ns, m.m.roi(),
                                                               m.m.step(), roi, &count, float(thr), f);
                        break;
                    case 2:
                        // The scale factor of 7 must have no effect on the upright form; the model
                        // is computed with shift 0.
                        r = ozkiApplyHaarClassifier_32s_C1RSfs(sc.up32s.data(), us, sc.norm32s.data(), ns, m.m.roi(),
                                                               m.m.step(), roi, &count, thr, i, 7);
                        break;
                    case 3:
                        r = ozkiApplyMixedHaarClassifier_32f_C1R(sc.up32f.data(), us, sc.tilt32f.data(), ts,
                                                                 sc.norm32f.data(), ns, m.m.roi(), m.m.step(), roi,
                                                                 &count, float(thr), ft);
                        break;
                    case 4:
                        r = ozkiApplyMixedHaarClassifier_32s32f_C1R(sc.up32s.data(), us, sc.tilt32s.data(), ts,
                                                                    sc.norm32f.data(), ns, m.m.roi(), m.m.step(), roi,
                                                                    &count, float(thr), ft);
                        break;
                    default:
                        // The mixed integer form does apply its scale, so it gets 0 to match the
                        // model.
                        r = ozkiApplyMixedHaarClassifier_32s_C1RSfs(sc.up32s.data(), us, sc.tilt32s.data(), ts,
                                                                    sc.norm32s.data(), ns, m.m.roi(), m.m.step(), roi,
                                                                    &count, thr, it, 0);
                }
                ASSERT_EQ(0, r) << "form " << form;
                EXPECT_EQ(form < 3 ? wantUp : wantMixed, count) << "form " << form;
                EXPECT_EQ(form < 3 ? up : mixed, m.roi()) << "form " << form;
                // Catches writes beyond the row ends, which comparing the ROI alone would miss.
                EXPECT_TRUE(m.m.outsideUnchanged()) << "form " << form;
            }
        }
        // The list mixes 32f and 32s builds; one free function takes them all.
        for (auto* s : {f, i, ft, it}) ozkiHaarClassifierFree_32f(s);
    }
}

TEST(HaarApply, ScanStrategiesOfThe32fFormAgree) {
    const int winW = 12, winH = 10;
    const Scene sc(70, 26, winW, winH, 4);
    ozktest::Rng rng(12);
    const Stage st = randomStage(rng, 9, winW, winH);
    OzkHaarClassifierState* f = st.build32f();
    OzkHaarClassifierState* i = st.build32s();
    // 58 * 16 = 928 positions, so the incoming counts below are 928, 232, 231, 116, 57, 0 and -3.
    const int A = sc.w * sc.h;
    // The real density of the mask and the incoming count vary independently, so the count is
    // often wrong, for example 0 for a full mask. It may influence how the rows are scanned but
    // not the mask or the count that comes out.
    for (int percent : {100, 30, 15, 8, 2, 0}) {
        const auto mask = randomMask(rng, A, percent);
        int32_t want = 0;
        // The expected result depends on the mask alone and is computed once for all incoming
        // counts.
        const auto expect = modelMask(sc, i, false, mask, 0, 0, &want);
        for (int32_t expected : {A, A / 4, A / 4 - 1, A / 8, A / 16 - 1, 0, -3}) {
            Masks m(sc, mask);
            int32_t count = expected;
            ASSERT_EQ(0, ozkiApplyHaarClassifier_32f_C1R(sc.up32f.data(), 4 * sc.upStride(), sc.norm32f.data(), 4 * sc.w,
                                                         m.m.roi(), m.m.step(), {sc.w, sc.h}, &count, 0.0f, f));
            EXPECT_EQ(want, count) << percent << "% expected " << expected;
            EXPECT_EQ(expect, m.roi()) << percent << "% expected " << expected;
        }
    }
    ozkiHaarClassifierFree_32f(f);
    ozkiHaarClassifierFree_32s(i);
}

// The upright forms (and the mixed ones without tilted weak classifiers) over arbitrary tables: 32-bit rectangle sums that wrap, single-precision sums,
// weights and norms that round, NaN and infinite norms, weak classifiers of up to seven
// rectangles, rows whose spans are dense or sparse (and both scans of the 32f form), ROIs inside
// larger planes, and the last table element against a no-access page.
struct WideStage {
    std::vector<OzkBox> rects;
    // Kept as float because the weights and leaf values have fractions, which is what makes the
    // sums round.
    std::vector<float> weights, thresholds, below, above;
    std::vector<int32_t> counts;
    template <class V>
    std::vector<V> as(const std::vector<float>& v) const {
        // For int32 this cuts off the fraction: a weight of 2.75 becomes 2 and one of -2.25
        // becomes -2. The integer object is therefore a different stage and needs its own model.
        return std::vector<V>(v.begin(), v.end());
    }
};

WideStage wideStage(ozktest::Rng& rng, int n, int winW, int winH) {
    WideStage s;
    for (int k = 0; k < n; ++k) {
        // Every fourth classifier gets more rectangles than the usual 1 to 4: with 12 classifiers,
        // k = 3, 7 and 11 get 5, 6 and 7.
        const int count = k % 4 == 3 ? 5 + k / 4 % 3 : rng.uniformInt(1, 4);
        s.counts.push_back(count);
        // Thresholds in the millions, to be comparable with box sums over tables that reach 10^9
        // and beyond.
        s.thresholds.push_back(float(rng.uniformInt(-20, 20)) * 1.0e6f);
        s.below.push_back(float(rng.uniformReal(-3.0, 3.0)));
        s.above.push_back(float(rng.uniformReal(-3.0, 3.0)));
        for (int r = 0; r < count; ++r) {
            const int bw = rng.uniformInt(1, winW), bh = rng.uniformInt(1, winH);
            // The first box ends at the window's far corner: the last pixel reads the last element.
            const int x = k == 0 && r == 0 ? winW - bw : rng.uniformInt(0, winW - bw);
            const int y = k == 0 && r == 0 ? winH - bh : rng.uniformInt(0, winH - bh);
            s.rects.push_back({x, y, bw, bh});
            // Quarter steps from -3 to 3.75. Zero can occur here, so a rectangle may add nothing.
            s.weights.push_back(float(rng.uniformInt(-3, 3)) + 0.25f * float(rng.uniformInt(0, 3)));
        }
    }
    return s;
}

TEST(HaarApply, UprightFormsOverWrappingAndRoundingTables) {
    const int winW = 9, winH = 5, x0 = 3, y0 = 2;
    ozktest::Rng rng(55);
    const WideStage st = wideStage(rng, 12, winW, winH);
    OzkHaarClassifierState *f = nullptr, *i = nullptr;
    // Truncated copies for the 32s object. The largest threshold, 2 * 10^7, fits an int32 easily.
    const auto wi = st.as<int32_t>(st.weights), ti = st.as<int32_t>(st.thresholds), bi = st.as<int32_t>(st.below),
               ai = st.as<int32_t>(st.above);
    ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32f(&f, st.rects.data(), st.weights.data(), st.thresholds.data(),
                                                 st.below.data(), st.above.data(), st.counts.data(),
                                                 int32_t(st.counts.size())));
    ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32s(&i, st.rects.data(), wi.data(), ti.data(), bi.data(), ai.data(),
                                                 st.counts.data(), int32_t(st.counts.size())));
    // One density for each of the six rows, so the height below must not exceed the length of this
    // array.
    const int percents[] = {100, 40, 13, 9, 3, 0};
    for (int w : {5, 37, 263, 600}) {
        const int h = 6;
        // The table: the ROI's table at (x0, y0) of a larger plane, its last row ending at the guard.
        GuardedImage<int32_t> table(x0 + w + winW, y0 + h + winH, 1, 0, 0, 20);
        GuardedImage<float> table32f(x0 + w + winW, y0 + h + winH, 1, 0, 0, 12);
        // Any int32 may occur, so the corner differences overflow and the forms must agree on
        // wrapped results.
        table.fillRoi([&](int, int, int) { return rng.value<int32_t>(); });
        table32f.fillRoi([&](int, int, int) { return float(rng.uniformReal(-1.0e9, 1.0e9)); });
        // The ROI starts inside the plane, so the calls see a step wider than the columns they
        // need.
        const int32_t* src = &table.at(x0, y0);
        const float* src32f = &table32f.at(x0, y0);
        // Three unused elements at the end of each norm row catch a form that takes the ROI width
        // for the step.
        const int normStride = w + 3;
        std::vector<float> norm32f(std::size_t(normStride) * h);
        std::vector<int32_t> norm32s(norm32f.size());
        for (std::size_t k = 0; k < norm32f.size(); ++k) {
            norm32f[k] = float(rng.uniformReal(0.0, 500.0));
            // Negative norms are included, which turn around the sign of the product with the
            // threshold.
            norm32s[k] = rng.uniformInt(-40, 40);
        }
        const float specials[] = {NAN, INFINITY, -INFINITY, 0.0f};
        // Places the values at indices 0, 7, 14 and 21. From width 37 on these all lie in row 0,
        // where every position is a candidate, so each special norm is evaluated.
        for (int k = 0; k < 4; ++k) norm32f[std::size_t(k) * 7 % norm32f.size()] = specials[k];
        std::vector<uint8_t> mask(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[std::size_t(y) * w + x] =
                    rng.uniformInt(0, 99) < percents[y] ? uint8_t(rng.uniformInt(1, 255)) : uint8_t(0);

        // The models: each candidate evaluated alone in the arithmetic of its form.
        auto corner = [&](const OzkPixelPos& c, int x, int y) { return table.at(x0 + x + c.x, y0 + y + c.y); };
        auto cornerf = [&](const OzkPixelPos& c, int x, int y) { return table32f.at(x0 + x + c.x, y0 + y + c.y); };
        // The parentheses fix the order of the three operations. In single precision another order
        // can round differently, and the results are compared exactly.
        auto floatSum = [&](const auto& q, int x, int y) {
            return ((cornerf(q.c0, x, y) - cornerf(q.c1, x, y)) - cornerf(q.c2, x, y)) + cornerf(q.c3, x, y);
        };
        // The arithmetic is done unsigned, where overflow wraps by definition; in int32 it would
        // be undefined. The conversion back gives the signed sum.
        auto wrapSum = [&](const auto& q, int x, int y) {
            return int32_t(uint32_t(corner(q.c0, x, y)) - uint32_t(corner(q.c1, x, y)) - uint32_t(corner(q.c2, x, y)) +
                           uint32_t(corner(q.c3, x, y)));
        };
        for (float stageThr : {-4.0f, 0.0f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << "width " << w << " stage threshold " << stageThr);
            // The three kinds of arithmetic can decide differently on the same candidate, so each
            // has its own expected mask and count.
            std::vector<uint8_t> want32s32f = mask, want32s = mask, want32f = mask;
            int32_t count32s32f = 0, count32s = 0, count32f = 0;
            const auto* rf = records<float>(f);
            const auto* ri = records<int32_t>(i);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (mask[std::size_t(y) * w + x] == 0) continue;
                    const std::size_t n = std::size_t(y) * normStride + x;
                    float S = 0.0f, Sf = 0.0f;
                    uint32_t Si = 0;
                    // Both objects were built from the same counts, so they have the same number
                    // of records in the same order, and one index serves both.
                    for (int k = 0; k < f->classifierCount; ++k) {
                        float t = 0.0f;
                        // The corner sum wraps as an integer first, is then rounded to float, and
                        // after that is weighted and added in rectangle order.
                        for (int r = 0; r < rf[k].rectCount; ++r) t = t + float(wrapSum(rf[k].rects[r], x, y)) * rf[k].rects[r].weight;
                        // With a NaN norm the comparison is false, so aboveValue is taken. The
                        // leaf values are added in stored order, which matters because this sum
                        // rounds as well.
                        S = S + (t < norm32f[n] * rf[k].threshold ? rf[k].belowValue : rf[k].aboveValue);
                        float tf = 0.0f;
                        for (int r = 0; r < rf[k].rectCount; ++r) tf = tf + floatSum(rf[k].rects[r], x, y) * rf[k].rects[r].weight;
                        Sf = Sf + (tf < norm32f[n] * rf[k].threshold ? rf[k].belowValue : rf[k].aboveValue);
                        uint32_t ts = 0;
                        for (int r = 0; r < ri[k].rectCount; ++r)
                            ts += uint32_t(wrapSum(ri[k].rects[r], x, y)) * uint32_t(ri[k].rects[r].weight);
                        // Both sides are reduced modulo 2^32 and then compared as signed values,
                        // so an overflowing product of norm and threshold is part of the expected
                        // result.
                        const bool below = int32_t(ts) < int32_t(uint32_t(norm32s[n]) * uint32_t(ri[k].threshold));
                        Si += uint32_t(below ? ri[k].belowValue : ri[k].aboveValue);
                    }
                    if (S < stageThr) want32s32f[std::size_t(y) * w + x] = 0;
                    else ++count32s32f;
                    if (Sf < stageThr) want32f[std::size_t(y) * w + x] = 0;
                    else ++count32f;
                    // The stage threshold is truncated as in the call below: 2.5 becomes 2.
                    if (int32_t(Si) < int32_t(stageThr)) want32s[std::size_t(y) * w + x] = 0;
                    else ++count32s;
                }
            // The mixed forms with no tilted weak classifier read the upright table alone.
            const char* names[] = {"32s32f", "32s", "32f dense", "32f sparse", "mixed 32s32f", "mixed 32f"};
            // Indexed by form, like the names and counts. The dense and sparse entries expect the
            // same mask, as do each mixed form and its upright counterpart.
            const std::vector<uint8_t>* wants[] = {&want32s32f, &want32s, &want32f, &want32f, &want32s32f, &want32f};
            const int32_t counts[] = {count32s32f, count32s, count32f, count32f, count32s32f, count32f};
            for (int form = 0; form < 6; ++form) {
                GuardedImage<uint8_t> m(w, h, 1, 5, 1, 3);
                m.fillAll([&](int x, int y, int) {
                    return x >= 0 && y >= 0 && x < w && y < h ? mask[std::size_t(y) * w + x] : uint8_t(0xEE);
                });
                // Forms 2 and 3 share the default case below and differ in this value alone: the
                // full number of positions for one, 0 for the other.
                int32_t count = form == 2 ? w * h : 0;
                const OzkRoiSize roi{w, h};
                const int ns = 4 * normStride;
                OzkResult r = 0;
                switch (form) {
                    case 0: r = ozkiApplyHaarClassifier_32s32f_C1R(src, table.step(), norm32f.data(), ns, m.roi(), m.step(), roi, &count, stageThr, f); break;
                    case 1: r = ozkiApplyHaarClassifier_32s_C1RSfs(src, table.step(), norm32s.data(), ns, m.roi(), m.step(), roi, &count, int32_t(stageThr), i, 0); break;
                    case 4: r = ozkiApplyMixedHaarClassifier_32s32f_C1R(src, table.step(), src, table.step(), norm32f.data(), ns, m.roi(), m.step(), roi, &count, stageThr, f); break;
                    case 5: r = ozkiApplyMixedHaarClassifier_32f_C1R(src32f, table32f.step(), src32f, table32f.step(), norm32f.data(), ns, m.roi(), m.step(), roi, &count, stageThr, f); break;
                    default: r = ozkiApplyHaarClassifier_32f_C1R(src32f, table32f.step(), norm32f.data(), ns, m.roi(), m.step(), roi, &count, stageThr, f);
                }
                ASSERT_EQ(0, r);
                EXPECT_EQ(counts[form], count) << names[form];
                EXPECT_EQ(*wants[form], m.roiCopy()) << names[form];
                EXPECT_TRUE(m.outsideUnchanged()) << names[form];
            }
        }
    }
    ozkiHaarClassifierFree_32f(f);
    ozkiHaarClassifierFree_32s(i);
}

// Weighted sums rounded in rectangle order: weak classifier A (weights w) and B (weights -w) over
// the same rectangles, the norm of each pixel A's weighted sum from the model, thresholds 1 and -1.
// Both pick aboveValue exactly when the form's sum equals the model's (A's is not below it, B's not
// above it), so every candidate passes the stage threshold 2 only when each sum rounds alike.
TEST(HaarApply, WeightedSumsRoundInRectangleOrder) {
    const int winW = 8, winH = 6;
    ozktest::Rng rng(77);
    for (int rects = 1; rects <= 7; ++rects)
        for (int w : {13, 300}) {
            SCOPED_TRACE(testing::Message() << rects << " rectangles, width " << w);
            // The window reaches winW columns and winH rows past the last position; the stride and
            // the row count leave room for that and a little more.
            const int h = 3, stride = w + winW + 2;
            std::vector<float> t32f(std::size_t(stride) * (h + winH + 1));
            std::vector<int32_t> t32s(t32f.size());
            for (auto& v : t32f) v = float(rng.uniformReal(-1.0e9, 1.0e9));
            for (auto& v : t32s) v = rng.value<int32_t>();
            WideStage st;
            // The leaf values are 0 and 1, so the stage sum reaches 2 only if both classifiers
            // take aboveValue. If a form's sum came out slightly too low, A would take 0; slightly
            // too high, and B would. Either way the sum is 1 and the mask byte is cleared.
            for (int k = 0; k < 2; ++k) {
                st.counts.push_back(rects);
                st.thresholds.push_back(k == 0 ? 1.0f : -1.0f);
                st.below.push_back(0.0f);
                st.above.push_back(1.0f);
            }
            for (int r = 0; r < rects; ++r) {
                const int bw = rng.uniformInt(1, winW), bh = rng.uniformInt(1, winH);
                st.rects.push_back({rng.uniformInt(0, winW - bw), rng.uniformInt(0, winH - bh), bw, bh});
                st.weights.push_back(float(rng.uniformReal(-3.0, 3.0)));
            }
            // B repeats A's rectangles in the same order with negated weights, so its partial sums
            // are the exact negatives of A's. Passing an element of the vector to its own
            // push_back is allowed even when it reallocates.
            for (int r = 0; r < rects; ++r) {
                st.rects.push_back(st.rects[r]);
                st.weights.push_back(-st.weights[r]);
            }
            OzkHaarClassifierState* f = nullptr;
            ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32f(&f, st.rects.data(), st.weights.data(), st.thresholds.data(),
                                                         st.below.data(), st.above.data(), st.counts.data(), 2));
            const HaarClassifierRecord<float>& a = records<float>(f)[0];
            // Equal rectangle counts keep the input order, so record 0 should be A. A positive
            // product means the first stored weight has A's sign and not B's.
            ASSERT_GT(a.rects[0].weight * st.weights[0], 0.0f);  // A is stored first
            std::vector<uint8_t> mask(std::size_t(w) * h, 1);
            // The middle row has candidates at x = 4, 23, 42 and so on: one for width 13 and 16
            // for width 300. The rows above and below are full.
            for (int x = 0; x < w; ++x) mask[std::size_t(w) + x] = x % 19 == 4 ? 1 : 0;  // a sparse row
            int32_t candidates = 0;
            for (auto b : mask) candidates += b != 0;
            // The norms depend on the table type, so they are computed anew for the integer and
            // the float tables.
            for (bool integer : {false, true}) {
                std::vector<float> norm(std::size_t(w) * h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        float t = 0.0f;
                        for (int r = 0; r < rects; ++r) {
                            const HaarRectRecord<float>& q = a.rects[r];
                            auto at = [&](const OzkPixelPos& c) { return std::size_t(y + c.y) * stride + x + c.x; };
                            // The integer table is summed with wrapping and then converted; the
                            // float table is summed left to right, rounding at each step.
                            const float sum =
                                integer ? float(int32_t(uint32_t(t32s[at(q.c0)]) - uint32_t(t32s[at(q.c1)]) -
                                                        uint32_t(t32s[at(q.c2)]) + uint32_t(t32s[at(q.c3)])))
                                        : ((t32f[at(q.c0)] - t32f[at(q.c1)]) - t32f[at(q.c2)]) + t32f[at(q.c3)];
                            t = t + sum * q.weight;
                        }
                        // Becomes the exact limit: norm * 1 for A and norm * -1 for B, neither of
                        // which rounds.
                        norm[std::size_t(y) * w + x] = t;
                    }
                // Upright with *pPassCount w * h and 0 (the two scans of the 32f form), then mixed.
                for (int run = 0; run < 3; ++run) {
                    std::vector<uint8_t> m = mask;
                    // Run 2 calls the mixed forms, which get 0 as run 1 does.
                    int32_t count = run == 0 ? w * h : 0;
                    const OzkRoiSize roi{w, h};
                    const int ts = 4 * stride, ns = 4 * w;
                    OzkResult r = 0;
                    if (run < 2)
                        r = integer ? ozkiApplyHaarClassifier_32s32f_C1R(t32s.data(), ts, norm.data(), ns, m.data(), w, roi, &count, 2.0f, f)
                                    : ozkiApplyHaarClassifier_32f_C1R(t32f.data(), ts, norm.data(), ns, m.data(), w, roi, &count, 2.0f, f);
                    else
                        r = integer ? ozkiApplyMixedHaarClassifier_32s32f_C1R(t32s.data(), ts, t32s.data(), ts, norm.data(), ns, m.data(), w,
                                                                              roi, &count, 2.0f, f)
                                    : ozkiApplyMixedHaarClassifier_32f_C1R(t32f.data(), ts, t32f.data(), ts, norm.data(), ns, m.data(), w,
                                                                           roi, &count, 2.0f, f);
                    ASSERT_EQ(0, r);
                    EXPECT_EQ(candidates, count) << (integer ? "32s32f" : "32f") << " run " << run;
                    // Every candidate must pass and keep its byte, so the mask comes back exactly
                    // as it went in.
                    EXPECT_EQ(mask, m) << (integer ? "32s32f" : "32f") << " run " << run;
                }
            }
            ozkiHaarClassifierFree_32f(f);
        }
}

// One weak classifier over one pixel: the rectangle sum is that pixel.
struct OnePixel {
    // Tables of a 2x2 image: 3x3 entries with a step of 12 bytes upright, 4x4 entries with a step
    // of 16 bytes tilted.
    std::vector<int32_t> up, tilt;
    int32_t value;
    explicit OnePixel(uint8_t v) : up(9, 0), tilt(16, 0), value(v) {
        // The other three pixels are 0, so the upright box (0, 0, 1, 1) sums to v.
        const uint8_t img[4] = {v, 0, 0, 0};
        EXPECT_EQ(0, ozkiIntegral_8u32s_C1R(img, 2, up.data(), 12, {2, 2}, 0));
        EXPECT_EQ(0, ozkiTiltedIntegral_8u32s_C1R(img, 2, tilt.data(), 16, {2, 2}, 0));
    }
};

TEST(HaarApply, EqualityTiesAndKeptMaskBytes) {
    // t = 10 * weight 1; norm 2, threshold 5: t equals norm * threshold and picks aboveValue (3);
    // the stage threshold 3 equals the stage sum and passes.
    const OnePixel px(10);
    const Stage st{{{0, 0, 1, 1}}, {1}, {5}, {-1}, {3}, {1}};
    OzkHaarClassifierState* f = st.build32f();
    OzkHaarClassifierState* i = st.build32s();
    // The same tables as float, for the forms that read 32f.
    const std::vector<float> upf(px.up.begin(), px.up.end()), tiltf(px.tilt.begin(), px.tilt.end());
    const float nf = 2.0f;
    const int32_t ni = 2;
    // The stage sum is 3 in both rounds: 3 < 3 is false and the window stays, 3 < 4 clears it.
    for (int32_t stageThr : {3, 4}) {
        for (int form = 0; form < 6; ++form) {
            // A value other than 1, so that a form that writes 1 for a kept window would be
            // caught.
            uint8_t mask = 7;
            int32_t count = -1;
            OzkResult r = 0;
            switch (form) {
                case 0: r = ozkiApplyHaarClassifier_32f_C1R(upf.data(), 12, &nf, 4, &mask, 1, {1, 1}, &count, float(stageThr), f); break;
                case 1: r = ozkiApplyHaarClassifier_32s32f_C1R(px.up.data(), 12, &nf, 4, &mask, 1, {1, 1}, &count, float(stageThr), f); break;
                case 2: r = ozkiApplyHaarClassifier_32s_C1RSfs(px.up.data(), 12, &ni, 4, &mask, 1, {1, 1}, &count, stageThr, i, -3); break;
                case 3: r = ozkiApplyMixedHaarClassifier_32f_C1R(upf.data(), 12, tiltf.data(), 16, &nf, 4, &mask, 1, {1, 1}, &count, float(stageThr), f); break;
                case 4: r = ozkiApplyMixedHaarClassifier_32s32f_C1R(px.up.data(), 12, px.tilt.data(), 16, &nf, 4, &mask, 1, {1, 1}, &count, float(stageThr), f); break;
                default: r = ozkiApplyMixedHaarClassifier_32s_C1RSfs(px.up.data(), 12, px.tilt.data(), 16, &ni, 4, &mask, 1, {1, 1}, &count, stageThr, i, 0);
            }
            ASSERT_EQ(0, r);
            EXPECT_EQ(stageThr == 3 ? 7 : 0, mask) << "form " << form;
            EXPECT_EQ(stageThr == 3 ? 1 : 0, count) << "form " << form;
        }
    }
    ozkiHaarClassifierFree_32f(f);
    ozkiHaarClassifierFree_32s(i);
}

TEST(HaarApply, EmptyObjectsAndZeroMasks) {
    const int32_t dummy = 0;
    const float fd = 0;
    const OzkBox b{};
    OzkHaarClassifierState *f = nullptr, *i = nullptr;
    // With length 0 one dummy address can stand for all arrays.
    ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32f(&f, &b, &fd, &fd, &fd, &fd, &dummy, 0));
    ASSERT_EQ(0, ozkiHaarClassifierInitAlloc_32s(&i, &b, &dummy, &dummy, &dummy, &dummy, &dummy, 0));
    std::vector<float> tf(64, 0.0f);
    std::vector<int32_t> ti(64, 0);
    for (float thr : {0.0f, -1.0f, 0.5f}) {
        // Without classifiers the stage sum is 0, which passes when it is not below the threshold,
        // so for 0 and -1 but not for 0.5.
        const bool pass = thr <= 0.0f;
        for (int form = 0; form < 6; ++form) {
            std::vector<uint8_t> mask = {1, 0, 9, 4};
            int32_t count = 99;
            // Truncating 0.5 would give 0 and let the window pass in the integer forms; 1 keeps
            // them on the failing side like the float ones.
            const int32_t it = pass ? int32_t(thr) : 1;
            OzkResult r = 0;
            switch (form) {
                case 0: r = ozkiApplyHaarClassifier_32f_C1R(tf.data(), 16, tf.data(), 16, mask.data(), 4, {4, 1}, &count, thr, f); break;
                case 1: r = ozkiApplyHaarClassifier_32s32f_C1R(ti.data(), 16, tf.data(), 16, mask.data(), 4, {4, 1}, &count, thr, f); break;
                case 2: r = ozkiApplyHaarClassifier_32s_C1RSfs(ti.data(), 16, ti.data(), 16, mask.data(), 4, {4, 1}, &count, it, i, 0); break;
                case 3: r = ozkiApplyMixedHaarClassifier_32f_C1R(tf.data(), 16, tf.data(), 16, tf.data(), 16, mask.data(), 4, {4, 1}, &count, thr, f); break;
                case 4: r = ozkiApplyMixedHaarClassifier_32s32f_C1R(ti.data(), 16, ti.data(), 16, tf.data(), 16, mask.data(), 4, {4, 1}, &count, thr, f); break;
                default: r = ozkiApplyMixedHaarClassifier_32s_C1RSfs(ti.data(), 16, ti.data(), 16, ti.data(), 16, mask.data(), 4, {4, 1}, &count, it, i, 0);
            }
            ASSERT_EQ(0, r);
            // Three of the four mask bytes are non-zero, and the zero one is not counted.
            EXPECT_EQ(pass ? 3 : 0, count) << "form " << form;
            EXPECT_EQ(pass ? std::vector<uint8_t>({1, 0, 9, 4}) : std::vector<uint8_t>(4, 0), mask) << "form " << form;
        }
    }
    // An all-zero mask stays zero and counts nothing.
    std::vector<uint8_t> zero(4, 0);
    // Preset to 5, so the 0 below has to be written by the call. The threshold of -1 would let any
    // candidate pass.
    int32_t count = 5;
    EXPECT_EQ(0, ozkiApplyHaarClassifier_32f_C1R(tf.data(), 16, tf.data(), 16, zero.data(), 4, {4, 1}, &count, -1.0f, f));
    EXPECT_EQ(0, count);
    EXPECT_EQ(std::vector<uint8_t>(4, 0), zero);
    ozkiHaarClassifierFree_32f(f);
    ozkiHaarClassifierFree_32s(i);
}

TEST(HaarApply, MixedIntegerScaleMultipliesWithSaturation) {
    // t = 10; threshold 30 with norm 1: below at scale 0, above from t * 4 = 40 on.
    const OnePixel px(10);
    const Stage st{{{0, 0, 1, 1}}, {1}, {30}, {0}, {1}, {1}};
    OzkHaarClassifierState* i = st.build32s();
    const int32_t norm = 1;
    // Returns the mask byte when the call succeeds and the result code otherwise, so one
    // comparison covers both outcomes. The stage threshold is 1, so the window stays just when
    // aboveValue is taken.
    auto run = [&](int32_t sf, int32_t* count) {
        uint8_t mask = 1;
        const OzkResult r = ozkiApplyMixedHaarClassifier_32s_C1RSfs(px.up.data(), 12, px.tilt.data(), 16, &norm, 4, &mask,
                                                                    1, {1, 1}, count, 1, i, sf);
        return r == 0 ? int(mask) : int(r);
    };
    int32_t count = 0;
    EXPECT_EQ(0, run(0, &count));
    // A scale factor of -1 doubles the sum: 20 is still below 30. With -2 it is 40, and the window
    // stays.
    EXPECT_EQ(0, run(-1, &count));
    EXPECT_EQ(1, run(-2, &count));
    EXPECT_EQ(1, run(-63, &count));  // saturates, no undefined shift
    count = 77;
    // The accepted scale factors run from -63 to 0; these two lie just outside. A refused call
    // must not write the count.
    EXPECT_EQ(ozkResultBadArgument, run(1, &count));
    EXPECT_EQ(ozkResultBadArgument, run(-64, &count));
    EXPECT_EQ(77, count);
    // The upright 32s form ignores its scale factor.
    for (int32_t sf : {0, -2, 9, INT32_MIN}) {
        uint8_t mask = 1;
        // If the scale of -2 were applied, the sum would be 40 and the window would stay; here it
        // is 10 for each factor and the byte is cleared.
        ASSERT_EQ(0, ozkiApplyHaarClassifier_32s_C1RSfs(px.up.data(), 12, &norm, 4, &mask, 1, {1, 1}, &count, 1, i, sf));
        EXPECT_EQ(0, mask);
    }
    ozkiHaarClassifierFree_32s(i);
}

TEST(HaarApply, TemporaryTablesAndCheckOrder) {
    const OnePixel px(10);
    const Stage st{{{0, 0, 1, 1}}, {1}, {30}, {0}, {1}, {1}};
    OzkHaarClassifierState* f = st.build32f();
    OzkHaarClassifierState* i = st.build32s();
    const std::vector<float> upf(px.up.begin(), px.up.end());
    const float nf = 1;
    const int32_t ni = 1;
    // The second pair belongs to the one call in the table that succeeds. The first pair is shared
    // by all refused calls and must keep its start values.
    uint8_t mask = 1, mixedMask = 1;
    int32_t count = 42, mixedCount = 42;
    const int64_t live = CoreDouble::liveBlocks();
    using ozktest::CheckCase;
    // Wraps a call so that its first allocation fails. The call is copied into the closure, since
    // the parameter ends with this function, while the test's variables inside it stay references.
    // The reset comes before the return, so the next row of the table starts with normal
    // allocation.
    auto failing = [&](auto call) {
        return [=] {
            CoreDouble::failAllocations(0);
            const OzkResult r = call();
            CoreDouble::resetAllocations();
            return r;
        };
    };
    const int32_t* up = px.up.data();
    const int32_t* tl = px.tilt.data();
    // Some rows break two rules at once to pin the order of the checks. A tilted step of 7 is
    // shorter than the row of 2 * 4 = 8 bytes and no multiple of 4, and the length is reported. A
    // tilted step of 13 comes with the invalid scale 3, and the step is reported. The upright
    // forms need temporary memory and fail without it; the mixed one succeeds because it needs
    // none.
    ozktest::expectChecks({
        {"32f no memory",
         failing([&] { return ozkiApplyHaarClassifier_32f_C1R(upf.data(), 12, &nf, 4, &mask, 1, {1, 1}, &count, 1, f); }),
         ozkResultNoMemory},
        {"32s32f no memory",
         failing([&] { return ozkiApplyHaarClassifier_32s32f_C1R(up, 12, &nf, 4, &mask, 1, {1, 1}, &count, 1, f); }),
         ozkResultNoMemory},
        {"32s no memory",
         failing([&] { return ozkiApplyHaarClassifier_32s_C1RSfs(up, 12, &ni, 4, &mask, 1, {1, 1}, &count, 1, i, 0); }),
         ozkResultNoMemory},
        {"mixed allocates nothing",
         failing([&] { return ozkiApplyMixedHaarClassifier_32s_C1RSfs(up, 12, tl, 16, &ni, 4, &mixedMask, 1, {1, 1}, &mixedCount, 2, i, 0); }),
         0},
        {"null norm", [&] { return ozkiApplyHaarClassifier_32s32f_C1R(up, 12, nullptr, 4, &mask, 1, {1, 1}, &count, 1, f); },
         ozkResultNullPointer},
        {"null tilted",
         [&] { return ozkiApplyMixedHaarClassifier_32s32f_C1R(up, 12, nullptr, 16, &nf, 4, &mask, 1, {1, 1}, &count, 1, f); },
         ozkResultNullPointer},
        {"null state", [&] { return ozkiApplyHaarClassifier_32f_C1R(upf.data(), 12, &nf, 4, &mask, 1, {1, 1}, &count, 1, nullptr); },
         ozkResultNullPointer},
        {"zero height", [&] { return ozkiApplyHaarClassifier_32f_C1R(upf.data(), 12, &nf, 4, &mask, 1, {1, 0}, &count, 1, f); },
         ozkResultBadSize},
        {"src step", [&] { return ozkiApplyHaarClassifier_32f_C1R(upf.data(), 3, &nf, 4, &mask, 1, {1, 1}, &count, 1, f); },
         ozkResultBadStep},
        {"tilted step",
         [&] { return ozkiApplyMixedHaarClassifier_32s32f_C1R(up, 12, tl, 7, &nf, 8, &mask, 2, {2, 1}, &count, 1, f); },
         ozkResultBadStep},
        {"mask step", [&] { return ozkiApplyHaarClassifier_32f_C1R(upf.data(), 12, &nf, 8, &mask, 1, {2, 1}, &count, 1, f); },
         ozkResultBadStep},
        {"norm step multiple",
         [&] { return ozkiApplyHaarClassifier_32s32f_C1R(up, 12, &nf, 6, &mask, 1, {1, 1}, &count, 1, f); },
         ozkResultStepNotMultiple},
        {"tilted step multiple",
         [&] { return ozkiApplyMixedHaarClassifier_32f_C1R(upf.data(), 12, upf.data(), 14, &nf, 4, &mask, 1, {1, 1}, &count, 1, f); },
         ozkResultStepNotMultiple},
        {"scale after steps",
         [&] { return ozkiApplyMixedHaarClassifier_32s_C1RSfs(up, 12, tl, 13, &ni, 4, &mask, 1, {1, 1}, &count, 1, i, 3); },
         ozkResultStepNotMultiple},
    });
    EXPECT_EQ(1, mask);  // refusals leave the mask and the count alone
    EXPECT_EQ(42, count);
    EXPECT_EQ(0, mixedMask);  // t = 10 < 30 picks 0, below the stage threshold 2
    EXPECT_EQ(0, mixedCount);
    // Temporary tables must be released on each path, including the refused ones. The two
    // classifier objects are still alive in both counts.
    EXPECT_EQ(live, CoreDouble::liveBlocks());
    ozkiHaarClassifierFree_32f(f);
    ozkiHaarClassifierFree_32s(i);
}

}  // namespace
