// The pyramidal Lucas-Kanade tracker: recovery of known shifts and warps of a real image, the
// status and error rules, the checks, and the state's allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "motion/optical_flow.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "track_fixture.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>
#endif

using namespace ozktest;

namespace {

// Maps an element type to its three entry points, so that State and track can be written once. The
// primary template has no definition, so a type without a specialisation fails to compile.
template <class T>
struct Api;
template <>
struct Api<uint8_t> {
    static constexpr auto init = &ozkiOpticalFlowPyrLKInitAlloc_8u_C1R;
    static constexpr auto track = &ozkiOpticalFlowPyrLK_8u_C1R;
    static constexpr auto release = &ozkiOpticalFlowPyrLKFree_8u_C1R;
};
template <>
struct Api<uint16_t> {
    static constexpr auto init = &ozkiOpticalFlowPyrLKInitAlloc_16u_C1R;
    static constexpr auto track = &ozkiOpticalFlowPyrLK_16u_C1R;
    static constexpr auto release = &ozkiOpticalFlowPyrLKFree_16u_C1R;
};
template <>
struct Api<float> {
    static constexpr auto init = &ozkiOpticalFlowPyrLKInitAlloc_32f_C1R;
    static constexpr auto track = &ozkiOpticalFlowPyrLK_32f_C1R;
    static constexpr auto release = &ozkiOpticalFlowPyrLKFree_32f_C1R;
};

// Owns one tracker state: the constructor allocates it and the destructor releases it, including
// when an ASSERT leaves the test early. The window given here must be the one passed to the
// tracking call, which otherwise returns ozkResultBadSize.
template <class T>
struct State {
    // The member initialiser sets p to null before this body runs, so init receives the address of
    // a null pointer.
    State(OzkRoiSize limit, int win) { EXPECT_EQ(ozkResultNoError, Api<T>::init(&p, limit, win, 0)); }
    ~State() { Api<T>::release(p); }
    void* p = nullptr;
};

// The vectors run parallel, one entry per input point. A status of 0 means tracked; a nonzero
// status means lost, and the position is then no measurement.
struct Outcome {
    std::vector<OzkSubpixelPos> next;
    std::vector<int8_t> status;
    std::vector<float> error;
    OzkResult result;
};

// Runs one tracking call with a state that lives only for that call. The guesses are copied into
// next, which the tracker reads as starting positions and overwrites with its results. prev and
// guess must have the same length, because prev alone sets the count and the size of the other
// outputs.
template <class T>
Outcome track(Pyramid<T>& a, Pyramid<T>& b, const std::vector<OzkSubpixelPos>& prev,
              const std::vector<OzkSubpixelPos>& guess, int win, int maxLevel, OzkRoiSize limit, int maxIter = 30,
              float threshold = 0.01f) {
    State<T> s(limit, win);
    // The fills -9 and -1 differ from the values the tests expect, so an entry the tracker never
    // wrote shows up: a status left at -9 counts as lost.
    Outcome o{guess, std::vector<int8_t>(prev.size(), -9), std::vector<float>(prev.size(), -1.0f), {}};
    o.result = Api<T>::track(a.get(), b.get(), prev.data(), o.next.data(), o.status.data(), o.error.data(),
                             int32_t(prev.size()), win, maxLevel, maxIter, threshold, s.p);
    return o;
}

// Takes the vector by value because it sorts it, which leaves the caller's order alone.
double quantile(std::vector<double> v, double q) {
    // With no samples a huge value is returned, so the upper-bound checks fail instead of passing
    // on nothing.
    if (v.empty()) return 1e9;
    std::sort(v.begin(), v.end());
    // The index is truncated, with no interpolation: for 5 values and q = 0.9 it is int(3.6) = 3,
    // the fourth smallest.
    return v[std::size_t(q * double(v.size() - 1))];
}

template <class T>
class Tracker : public ::testing::Test {};
using Types = ::testing::Types<uint8_t, uint16_t, float>;
TYPED_TEST_SUITE(Tracker, Types);

// Known motions of a real image, over 0 to 4 levels and three splits between the plane phase and
// the window phase. Tolerance: at least 90% of the textured points tracked; median end-point
// error below 0.05 px and 90th percentile below 0.15 px for shifts, 0.1 px and 0.3 px for a small
// affine warp (which a window's translation only approximates).
TYPED_TEST(Tracker, RecoversShiftsAndSmallWarpsOfARealImage) {
    using T = TypeParam;
    const FloatImage base = loadGray("motorcycle_left.pgm");
    // Stops here if there is no image, before points and pyramids are derived from it.
    ASSERT_GT(base.w, 0);
    const auto pts = texturedPoints(base, 23, 24, 30.0);
    ASSERT_GT(pts.size(), 40u);
    // One known motion: w takes a point of the first image to its true place in the second, and
    // median and p90 are the error limits in pixels.
    struct Motion {
        const char* what;
        Warp w;
        int minLevel;  // the fewest levels that reach it
        double median, p90;
    };
    // The larger the shift, the more levels it needs: -9.7 is run only with maxLevel 3 and 4,
    // while the subpixel shift runs from level 0 alone up to 4.
    const Motion motions[] = {
        {"shift 0.6, -0.35", {1, 0, 0, 1, 0.6, -0.35}, 0, 0.05, 0.15},
        {"shift 3.3, 2.1", {1, 0, 0, 1, 3.3, 2.1}, 1, 0.05, 0.15},
        {"shift -9.7, 5.4", {1, 0, 0, 1, -9.7, 5.4}, 3, 0.05, 0.15},
        {"warp", {1.012, 0.006, -0.008, 0.991, 2.2, -1.4}, 3, 0.1, 0.3},
    };
    for (const Motion& m : motions) {
        const FloatImage second = warped(base, m.w);
        // A pyramid built with 4 holds levels 0 to 4, so the loop below may go up to maxLevel 4
        // and no further.
        Pyramid<T> a(base, 4), b(second, 4);
        // The first limit is smaller than the image levels and the second larger than all of them.
        // The third keeps the full height but takes the width of level 1, so only the width
        // separates the levels there. The accuracy demanded is the same for all three.
        const OzkRoiSize limits[] = {{1, 1}, {base.w + 1, base.h + 1}, {a.record()->levelRois[1].width, base.h + 1}};
        for (int maxLevel = m.minLevel; maxLevel <= 4; ++maxLevel)
            for (OzkRoiSize limit : limits) {
                SCOPED_TRACE(::testing::Message() << m.what << ", maxLevel " << maxLevel << ", limit " << limit.width);
                // The original points serve as guesses too, so the tracker starts from no motion
                // and has to find the whole displacement itself.
                const Outcome o = track(a, b, pts, pts, 15, maxLevel, limit);
                ASSERT_EQ(ozkResultNoError, o.result);
                std::vector<double> epe;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    // Lost points are left out of the error statistics, but the size check after
                    // the loop still counts them against the 90% share.
                    if (o.status[i] != 0) continue;
                    const OzkSubpixelPos e = m.w.apply(pts[i]);
                    epe.push_back(std::hypot(o.next[i].x - e.x, o.next[i].y - e.y));
                }
                // Integer arithmetic rounds the demand down: of 41 points, 41 * 9 / 10 = 36 must
                // be tracked.
                EXPECT_GE(epe.size(), pts.size() * 9 / 10);
                EXPECT_LT(quantile(epe, 0.5), m.median);
                EXPECT_LT(quantile(epe, 0.9), m.p90);
            }
    }
}

TYPED_TEST(Tracker, LostPointsCarryTheirLevelAndNoError) {
    using T = TypeParam;
    FloatImage base = loadGray("motorcycle_left.pgm");
    // A flat square: no texture for a window in its middle at any level.
    for (int y = 100; y < 260; ++y)
        for (int x = 100; x < 260; ++x) base.px[std::size_t(y) * base.w + x] = 128.0f;
    // Both pyramids are built after the square is painted and from the same image, so the true
    // motion is zero everywhere.
    Pyramid<T> a(base, 2), b(base, 2);
    const auto textured = texturedPoints(base, 31, 30, 30.0);
    ASSERT_FALSE(textured.empty());
    // Three situations share one call: a point in the flat square, a textured point with a guess
    // far outside the image, and the same textured point with an exact guess. A lost point must
    // not disturb its neighbours in the arrays.
    const std::vector<OzkSubpixelPos> prev = {{180.0f, 180.0f}, textured[0], textured[0]};
    const std::vector<OzkSubpixelPos> guess = {{180.0f, 180.0f}, {-4000.0f, -3000.0f}, textured[0]};
    for (OzkRoiSize limit : {OzkRoiSize{1, 1}, OzkRoiSize{base.w + 1, base.h + 1}}) {
        SCOPED_TRACE(limit.width);
        const Outcome o = track(a, b, prev, guess, 11, 2, limit);
        // Losing points is not a failure of the call: it is reported per point through the status,
        // and the return code stays ozkResultNoError.
        ASSERT_EQ(ozkResultNoError, o.result);
        // Flat: lost at the coarsest level, position untouched.
        EXPECT_EQ(3, o.status[0]);
        // The error was filled with -1 before the call, so 0 shows that it is written for lost
        // points as well.
        EXPECT_EQ(0.0f, o.error[0]);
        EXPECT_EQ(180.0f, o.next[0].x);
        // A guess with no valid pixel in the second image: lost at the coarsest level, the guess
        // returned in level-0 coordinates.
        EXPECT_EQ(3, o.status[1]);
        EXPECT_EQ(0.0f, o.error[1]);
        // Floats near 4000 are about 0.00024 apart, so the tolerance leaves room for the rounding
        // of scaling the guess to the coarse level and back.
        EXPECT_NEAR(-4000.0f, o.next[1].x, 1e-2f);
        EXPECT_NEAR(-3000.0f, o.next[1].y, 1e-2f);
        // Identical frames: tracked with a (near) zero error in place.
        EXPECT_EQ(0, o.status[2]);
        EXPECT_NEAR(prev[2].x, o.next[2].x, 1e-3f);
        EXPECT_NEAR(prev[2].y, o.next[2].y, 1e-3f);
        EXPECT_LT(o.error[2], 0.05f);
    }
}

TEST(Tracker8u, IdenticalFramesConvergeAtOnceWithZeroError) {
    const FloatImage base = loadGray("coins.pgm");
    Pyramid<uint8_t> a(base, 3), b(base, 3);
    const auto pts = texturedPoints(base, 17, 16, 20.0);
    ASSERT_FALSE(pts.empty());
    // A threshold of 0 is valid, and one iteration must be enough, because the guess is already
    // the answer at each level.
    for (float threshold : {0.01f, 0.0f})
        for (int maxIter : {1, 5})
            for (OzkRoiSize limit : {OzkRoiSize{1, 1}, OzkRoiSize{base.w + 1, base.h + 1}}) {
                SCOPED_TRACE(::testing::Message() << threshold << " " << maxIter << " " << limit.width);
                const Outcome o = track(a, b, pts, pts, 9, 3, limit, maxIter, threshold);
                ASSERT_EQ(ozkResultNoError, o.result);
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    ASSERT_EQ(0, o.status[i]);
                    // The error must be exactly 0, since the same 8-bit pixels are compared with
                    // each other; the position gets a small tolerance for its arithmetic.
                    ASSERT_EQ(0.0f, o.error[i]);
                    ASSERT_NEAR(pts[i].x, o.next[i].x, 1e-4f);
                    ASSERT_NEAR(pts[i].y, o.next[i].y, 1e-4f);
                }
            }
}

TEST(Tracker8u, ChecksComeFirstAndTouchNothing) {
    const FloatImage base = loadGray("coins.pgm");
    Pyramid<uint8_t> a(base, 2), b(base, 2);
    // A window of 7 matches the calls below, and the float state is there only to be refused by
    // the 8u entry point.
    State<uint8_t> s({64, 64}, 7);
    State<float> other({64, 64}, 7);
    std::vector<OzkSubpixelPos> prev(4, {50, 50}), next(prev);
    // The fills 55 and 5 are marks: if they are still there after a refused call, nothing was
    // written.
    std::vector<int8_t> st(4, 55);
    std::vector<float> err(4, 5.0f);
    // Fixes the arrays and leaves the arguments under test open. Arrays are captured by reference,
    // so refilling them later affects the following calls.
    auto call = [&](const void* p1, const void* p2, int count, int win, int maxLevel, int maxIter, float thr,
                    void* state) {
        return ozkiOpticalFlowPyrLK_8u_C1R(p1, p2, prev.data(), next.data(), st.data(), err.data(), count, win,
                                           maxLevel, maxIter, thr, state);
    };
    void* p1 = a.get();
    void* p2 = b.get();
    // Several rows carry more than one bad argument to pin the order. The null pyramid comes with
    // a zero count, a zero window and negative levels and still reports the null pointer; a zero
    // count with maxLevel -1 reports the size. The pyramids end at level 2, so maxLevel 3 is the
    // first value refused.
    std::vector<CheckCase> cases = {
        {"null pyramid", [&] { return call(nullptr, p2, 0, 0, -1, 0, -1, s.p); }, ozkResultNullPointer},
        {"null state", [&] { return call(p1, p2, 4, 7, 0, 1, 0, nullptr); }, ozkResultNullPointer},
        {"null status", [&] { return ozkiOpticalFlowPyrLK_8u_C1R(p1, p2, prev.data(), next.data(), nullptr, err.data(), 4, 7, 0, 1, 0, s.p); },
         ozkResultNullPointer},
        {"count 0", [&] { return call(p1, p2, 0, 7, -1, 0, -1, s.p); }, ozkResultBadSize},
        {"window differs from the state", [&] { return call(p1, p2, 4, 9, 0, 1, 0, s.p); }, ozkResultBadSize},
        {"maxLevel -1", [&] { return call(p1, p2, 4, 7, -1, 1, 0, s.p); }, ozkResultBadArgument},
        {"maxLevel above the records", [&] { return call(p1, p2, 4, 7, 3, 1, 0, s.p); }, ozkResultBadArgument},
        {"maxLevel 127", [&] { return call(p1, p2, 4, 7, 127, 1, 0, s.p); }, ozkResultBadArgument},
        {"maxIter 0", [&] { return call(p1, p2, 4, 7, 0, 0, 0, s.p); }, ozkResultBadArgument},
        {"threshold -0.5", [&] { return call(p1, p2, 4, 7, 0, 1, -0.5f, s.p); }, ozkResultBadArgument},
        {"state of another type", [&] { return call(p1, p2, 4, 7, 0, 1, 0, other.p); }, ozkResultBadStateKind},
    };
    expectChecks(cases);
    // Level images and steps of levels 0..maxLevel, before anything is written.
    void* saved = b.record()->levelImages[2];
    // Only level 2 of the second pyramid loses its image, so the same record passes with maxLevel
    // 1 and is refused with maxLevel 2.
    b.record()->levelImages[2] = nullptr;
    EXPECT_EQ(ozkResultNoError, call(p1, p2, 4, 7, 1, 1, 0.1f, s.p));  // level 2 not used
    // The call above succeeded and wrote its outputs, so the marks and the guesses have to be set
    // again before the refused calls.
    std::fill(st.begin(), st.end(), int8_t(55));
    std::fill(err.begin(), err.end(), 5.0f);
    next = prev;
    EXPECT_EQ(ozkResultNullPointer, call(p1, p2, 4, 7, 2, 1, 0.1f, s.p));
    // Restored first, so that the short step is the only fault in the next call.
    b.record()->levelImages[2] = saved;
    const int32_t step = a.record()->levelSteps[1];
    // An 8u row takes one byte per pixel, so width - 1 is the largest step that is too short.
    a.record()->levelSteps[1] = a.record()->levelRois[1].width - 1;
    EXPECT_EQ(ozkResultBadStep, call(p1, p2, 4, 7, 2, 1, 0.1f, s.p));
    // The final call uses all levels and must succeed, so the record has to be whole again.
    a.record()->levelSteps[1] = step;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(55, st[i]);
        EXPECT_EQ(5.0f, err[i]);
    }
    // A threshold that is not a number passes the checks (and never converges).
    EXPECT_EQ(ozkResultNoError, call(p1, p2, 4, 7, 2, 3, std::nanf(""), s.p));
}

TEST(OpticalFlowState, ChecksAllocationAndRelease) {
    // A recognisable non-null value that is never dereferenced; finding it unchanged later proves
    // that a refused init does not write the output pointer.
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(ozkResultNullPointer, ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(nullptr, {0, 0}, 0, 0));
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&p, {10, 10}, 0, 0));
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(&p, {10, 0}, 5, 0));
    EXPECT_EQ(ozkResultNullPointer, ozkiOpticalFlowPyrLKFree_32f_C1R(nullptr));
    // Sizes whose work buffer does not fit 32 bits are refused before anything is allocated.
    const int64_t calls = CoreDouble::allocationCalls();
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_32f_C1R(&p, {10, 10}, 20000, 0));
    // 60000 x 60000 is 3.6e9 pixels, already beyond the signed 32-bit maximum of about 2.15e9.
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&p, {60000, 60000}, 5, 0));
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(&p, {INT32_MAX, 2}, 5, 0));
    // Windows whose size terms pass 64 bits.
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&p, {10, 10}, INT32_MAX, 0));
    // INT32_MAX squared is about 4.6e18, so a factor of 4 already passes the signed 64-bit maximum
    // of about 9.2e18. A size computed without a guard could wrap to a small value and be
    // accepted.
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(&p, {10, 10}, INT32_MAX, 0));
    EXPECT_EQ(ozkResultBadSize, ozkiOpticalFlowPyrLKInitAlloc_32f_C1R(&p, {INT32_MAX, INT32_MAX}, INT32_MAX, 0));
    // The count of calls, not of live blocks, shows that no allocation was even attempted.
    EXPECT_EQ(calls, CoreDouble::allocationCalls());
    EXPECT_EQ(reinterpret_cast<void*>(0x1), p);

    // Either allocation failing gives -9 with nothing left allocated and *ppState untouched.
    const int64_t live = CoreDouble::liveBlocks();
    // Skipping 0 fails the first allocation; skipping 1 lets the first succeed and fails the
    // second, so init has to free the first block itself.
    for (int skip : {0, 1}) {
        CoreDouble::failAllocations(skip, 1);
        EXPECT_EQ(ozkResultNoMemory, ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(&p, {32, 32}, 9, 0));
        // Ends the forced failure so that the next round and the allocations further down start
        // clean.
        CoreDouble::resetAllocations();
        EXPECT_EQ(live, CoreDouble::liveBlocks());
        EXPECT_EQ(reinterpret_cast<void*>(0x1), p);
    }

    // A 1x1 limit and any hint are accepted; one release body serves every type. The 32f work
    // buffer of n = 1 and a 1x1 limit: 4 (48 x 4 + max(BH, BV) + 72) + 36.
    ASSERT_EQ(ozkResultNoError, ozkiOpticalFlowPyrLKInitAlloc_32f_C1R(&p, {1, 1}, 1, -77));
    // The filter buffer sizes are queried rather than written as numbers, so the expected total
    // follows the filters.
    int32_t bh = 0, bv = 0;
    ozkiFilterScharrHorizGetBufferSize_32f_C1R({6, 6}, &bh);
    ozkiFilterScharrVertGetBufferSize_32f_C1R({6, 6}, &bv);
    // The fixed part is 4 * (192 + 72) + 36 = 1092 bytes, plus four times the larger filter
    // buffer. Reading the last allocation relies on the work buffer being allocated after the
    // state.
    EXPECT_EQ(4 * (48 * 4 + std::max(bh, bv) + 72) + 36, CoreDouble::lastAllocationSize());
    const auto* s = static_cast<const ozk::OpticalFlowPyrLKState*>(p);
    EXPECT_EQ(1, s->winSize);
    EXPECT_EQ(-77, s->hint);
    EXPECT_EQ(ozkElem32f, s->dataType);
    // Released through the 8u function although the state is 32f, and before p is reused, or the
    // live-block count at the end would not balance.
    EXPECT_EQ(ozkResultNoError, ozkiOpticalFlowPyrLKFree_8u_C1R(p));
    ASSERT_EQ(ozkResultNoError, ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&p, {20, 30}, 21, 3));
    EXPECT_EQ(ozkResultNoError, ozkiOpticalFlowPyrLKFree_16u_C1R(p));
    EXPECT_EQ(live, CoreDouble::liveBlocks());
}

#ifdef OZK_HAVE_PEER
// The peer with the same window, levels and termination on a real image and a warped copy: the
// median end-point difference between the two trackers and the share of points both track.
TEST(Tracker8u, AgreesWithPeer) {
    const FloatImage base = loadGray("motorcycle_left.pgm");
    const Warp warp{1.006, 0.004, -0.003, 0.995, 4.3, -2.6};
    const FloatImage second = warped(base, warp);
    cv::Mat i0(base.h, base.w, CV_8U), i1(base.h, base.w, CV_8U);
    for (int y = 0; y < base.h; ++y)
        for (int x = 0; x < base.w; ++x) {
            // Both trackers get pixels from the same conversion to 8 bits, so rounding of the
            // input cannot cause a difference.
            i0.at<uint8_t>(y, x) = Pyramid<uint8_t>::convert(base.at(x, y));
            i1.at<uint8_t>(y, x) = Pyramid<uint8_t>::convert(second.at(x, y));
        }
    std::vector<cv::Point2f> corners;
    cv::goodFeaturesToTrack(i0, corners, 500, 0.01, 8);
    ASSERT_GT(corners.size(), 100u);
    std::vector<cv::Point2f> peerNext;
    std::vector<uint8_t> peerStatus;
    std::vector<float> peerErr;
    // Window 21, top level 3, 30 iterations and threshold 0.01 must match the track call below, or
    // the comparison means nothing.
    cv::calcOpticalFlowPyrLK(i0, i1, corners, peerNext, peerStatus, peerErr, cv::Size(21, 21), 3,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01));
    std::vector<OzkSubpixelPos> pts;
    for (const cv::Point2f& c : corners) pts.push_back({c.x, c.y});
    Pyramid<uint8_t> a(base, 3), b(second, 3);
    const Outcome o = track(a, b, pts, pts, 21, 3, {a.record()->levelRois[1].width, base.h + 1}, 30, 0.01f);
    ASSERT_EQ(ozkResultNoError, o.result);
    std::vector<double> diff, ours, peer;
    int both = 0, either = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The status conventions are opposite: 0 means tracked here, while OpenCV sets nonzero for
        // a point it found.
        const bool us = o.status[i] == 0, them = peerStatus[i] != 0;
        either += us || them;
        // Distances are taken only where both trackers have a result; a point lost by one still
        // counts in either and lowers the share.
        if (!(us && them)) continue;
        ++both;
        diff.push_back(std::hypot(o.next[i].x - peerNext[i].x, o.next[i].y - peerNext[i].y));
        const OzkSubpixelPos e = warp.apply(pts[i]);
        ours.push_back(std::hypot(o.next[i].x - e.x, o.next[i].y - e.y));
        peer.push_back(std::hypot(peerNext[i].x - e.x, peerNext[i].y - e.y));
    }
    // Points lost by both drop out of the share. For example, 480 tracked by both out of 490
    // tracked by at least one gives 0.98, which passes.
    const double share = double(both) / double(either);
    std::printf("[ peer     ] %zu corners, both track %.1f%%, median end-point difference %.4f px, median error "
                "ours %.4f px, peer %.4f px\n",
                pts.size(), 100.0 * share, quantile(diff, 0.5), quantile(ours, 0.5), quantile(peer, 0.5));
    EXPECT_GT(share, 0.95);
    EXPECT_LT(quantile(diff, 0.5), 0.05);
    // Compares each tracker with the true warp, so agreement alone is not enough: the median error
    // may exceed the peer's by less than 0.02 px.
    EXPECT_LT(quantile(ours, 0.5), quantile(peer, 0.5) + 0.02);
}
#endif

}  // namespace
