// Probabilistic Hough segments: segments and their order against a scalar model of the pool,
// generator, votes and walks; the 16/32-bit cell switch; gaps, lengths and the output limit on
// small fixtures; the caller's MXCSR under every rounding mode; sizes, the angle record and the
// check order; the peer on a real image's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "hough_model.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

using namespace ozktest;

namespace {

// Carries one call's outcome: the first `count` entries of the output array and the status. The
// two are kept apart because a run that hits the limit returns an error status together with valid
// segments.
struct ProbRun {
    std::vector<OzkLineSegment> segments;
    OzkResult result;
};

// Ties an image size and a pair of steps to one angle record, which is built once and then reused
// by each run(). An image passed to run() must hold at least w * h bytes, packed without row
// padding.
struct Prob {
    int w, h;
    float dr, dt;
    std::vector<uint8_t> spec;
    // Byte size from the size query. run() allocates a new work buffer of this size on each call,
    // so no state passes from one run to the next through it.
    int32_t bufferSize = 0;

    Prob(int w_, int h_, float dr_, float dt_) : w(w_), h(h_), dr(dr_), dt(dt_) {
        int32_t specSize = 0;
        // EXPECT rather than ASSERT, because the fatal macros return from the function and cannot
        // be used in a constructor. A failure here is recorded and construction goes on.
        EXPECT_EQ(ozkResultNoError, ozkiHoughProbLineGetSize_8u_C1R({w, h}, dr, dt, &specSize, &bufferSize));
        spec.assign(std::size_t(specSize), 0);
        EXPECT_EQ(ozkResultNoError, ozkiHoughProbLineInit_8u32f_C1R({w, h}, dr, dt, 0, specPtr()));
    }
    OzkHoughProbLineSpec* specPtr() { return reinterpret_cast<OzkHoughProbLineSpec*>(spec.data()); }

    // Copies the packed image into rows of w + 5 bytes before the call, so that an export which
    // took the width for the step would read skewed rows. The count is turned into the length of
    // the returned vector, and callers need no array handling of their own.
    ProbRun run(const std::vector<uint8_t>& img, int threshold, int lineLength, int lineGap, int maxLines) {
        const int step = w + 5;
        std::vector<uint8_t> src(std::size_t(step) * h, 0);
        for (int y = 0; y < h; ++y) std::memcpy(&src[std::size_t(y) * step], &img[std::size_t(y) * w], std::size_t(w));
        GuardedBuffer buf{std::size_t(bufferSize)};
        // One element more than the limit, filled with a coordinate no pixel can have. With
        // maxLines 4 the array has five elements, and index 4 must still hold -9 after the call.
        // Clamping at zero keeps the allocation valid for a negative limit.
        std::vector<OzkLineSegment> out(std::size_t(std::max(maxLines, 0)) + 1, OzkLineSegment{-9, -9, -9, -9});
        // Starts at -1 so that a call which returns without storing a count gives an empty segment
        // list below.
        int32_t count = -1;
        ProbRun r;
        r.result = ozkiHoughProbLine_8u32f_C1R(src.data(), step, {w, h}, threshold, lineLength, lineGap, out.data(),
                                               maxLines, &count, buf.data(), specPtr());
        EXPECT_EQ(-9, out[std::size_t(std::max(maxLines, 0))].x0) << "wrote past maxLineCount";
        out.resize(std::size_t(count < 0 ? 0 : count));
        r.segments = out;
        return r;
    }
};

::testing::AssertionResult sameSegments(const std::vector<OzkLineSegment>& want,
                                        const std::vector<OzkLineSegment>& got) {
    // Compared first because the loop indexes both vectors up to want.size().
    if (want.size() != got.size())
        return ::testing::AssertionFailure() << "model " << want.size() << " segments, export " << got.size();
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Order is part of the match: the same segments in another sequence, or one segment with
        // its ends swapped, count as a difference.
        const OzkLineSegment &a = want[i], &b = got[i];
        if (a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1)
            return ::testing::AssertionFailure() << "segment " << i << ": model (" << a.x0 << "," << a.y0 << ")-("
                                                 << a.x1 << "," << a.y1 << "), export (" << b.x0 << "," << b.y0
                                                 << ")-(" << b.x1 << "," << b.y1 << ")";
    }
    return ::testing::AssertionSuccess();
}

// Draws nonzero noise pixels and then strokes of value 255 through random centres. The picture
// depends on the generator state at entry, so an extra rng() call anywhere before or inside
// changes every later picture of the same test.
std::vector<uint8_t> drawn(std::mt19937& rng, int w, int h, int lines, int noise) {
    std::vector<uint8_t> img(std::size_t(w) * h, 0);
    for (int i = 0; i < noise; ++i) img[rng() % img.size()] = uint8_t(1 + rng() % 255);
    for (int l = 0; l < lines; ++l) {
        // 3600 steps over half a turn, thus 0.05 degrees each. The angle stays below pi, which is
        // enough because the stroke runs both ways from its centre.
        const double a = double(rng() % 3600) / 3600.0 * M_PI;
        const double x0 = rng() % w, y0 = rng() % h;
        const int len = 5 + int(rng() % (w + h));
        // Half-pixel steps make consecutive samples round to the same or a touching pixel, so
        // breaks come from the skipped samples alone. A stroke with len 20 takes 41 samples and
        // spans 20 pixels.
        for (int t = -len; t <= len; ++t) {
            // Drops single samples, not pixels. On a horizontal stroke about two samples share a
            // pixel, and it stays unset only if both are dropped.
            if (rng() % 13 == 0) continue;  // small gaps
            const int x = int(std::lround(x0 + t * 0.5 * std::cos(a))), y = int(std::lround(y0 + t * 0.5 * std::sin(a)));
            // Centres lie inside the image but strokes may leave it, and samples outside are
            // discarded.
            if (x >= 0 && x < w && y >= 0 && y < h) img[std::size_t(y) * w + x] = 255;
        }
    }
    return img;
}

TEST(HoughProbLine, MatchesModel) {
    std::mt19937 rng(31);
    struct Steps {
        float dr, dt;
    };
    // The four pairs are used in turn by trial number. The output limit below follows a cycle of
    // five, so over 30 trials each pair also meets a small limit.
    const Steps steps[] = {{1.0f, float(M_PI / 180)}, {2.0f, 0.03f}, {0.5f, 0.2f}, {40.0f, 0.1f}};
    for (int trial = 0; trial < 30; ++trial) {
        const int w = 8 + int(rng() % 90), h = 6 + int(rng() % 50);
        auto img = drawn(rng, w, h, 1 + trial % 5, int(rng() % 60));
        if (trial == 0) img.assign(img.size(), 9);  // every pixel: the point list at its largest
        const Steps& s = steps[trial % 4];
        Prob p(w, h, s.dr, s.dt);
        const int threshold = 2 + int(rng() % 12), length = int(rng() % 15), gap = int(rng() % 4);
        // A limit of 1 to 3 lets a trial stop early, where the status and the segments kept so far
        // must equal the model's. With 1000 the limit is meant to stay out of the way.
        const int maxLines = trial % 5 == 0 ? 1 + int(rng() % 3) : 1000;
        SCOPED_TRACE(::testing::Message() << w << "x" << h << " dr " << s.dr << " dt " << s.dt << " threshold "
                                          << threshold << " length " << length << " gap " << gap << " max " << maxLines);
        // The model receives the packed image, while the export reads the padded copy made in
        // run().
        const ProbModelResult want = houghProbModel(img, w, h, s.dr, s.dt, threshold, length, gap, maxLines);
        const ProbRun got = p.run(img, threshold, length, gap, maxLines);
        EXPECT_EQ(want.result, got.result);
        EXPECT_TRUE(sameSegments(want.segments, got.segments));
        // The same call again gives the same segments.
        EXPECT_TRUE(sameSegments(got.segments, p.run(img, threshold, length, gap, maxLines).segments));
    }
}

// A single row of edge points: at the second angle every point votes for one cell. Below 32767
// points the cells are 16 bits wide, from 32767 on 32 bits, so a threshold above 32767 is reached.
TEST(HoughProbLine, CellWidthFollowsThePointCount) {
    for (int w : {32766, 32767, 40000}) {
        // The step is slightly below pi/2, so that two angles fit into half a turn. At the second
        // one the cosine is about 1.2e-6, and even x = 39999 contributes only about 0.05 to rho,
        // which rounds to the same bin as x = 0.
        Prob p(w, 1, 1.0f, 1.5707951f);
        const std::vector<uint8_t> img(std::size_t(w), 1);
        // The threshold equals the number of points, so the segment appears only if each vote
        // reached the cell. A counter that saturated or wrapped before w would give no segment.
        const ProbRun r = p.run(img, w, 0, 0, 4);
        EXPECT_EQ(ozkResultNoError, r.result) << w;
        ASSERT_EQ(1u, r.segments.size()) << w;
        // The absolute value accepts either end first; the comparison with the model below fixes
        // the direction.
        EXPECT_EQ(w - 1, std::abs(r.segments[0].x1 - r.segments[0].x0)) << w;
        const ProbModelResult want = houghProbModel(img, w, 1, 1.0f, 1.5707951f, w, 0, 0, 4);
        EXPECT_TRUE(sameSegments(want.segments, r.segments)) << w;
    }
}

TEST(HoughProbLine, GapsLengthsAndLimits) {
    // Row 5 of a 30 x 11 image: columns 2..9 and 12..19, a gap of two pixels.
    std::vector<uint8_t> img(30 * 11, 0);
    for (int x = 2; x <= 19; ++x)
        if (x != 10 && x != 11) img[5 * 30 + x] = 7;
    // Puts the ends in ascending order, because which one is stored first depends on the walk and
    // these checks do not care.
    auto extent = [](const OzkLineSegment& s) {
        return std::make_pair(std::min(s.x0, s.x1), std::max(s.x0, s.x1));
    };
    // The two angles are 0 and nearly pi/2. At angle 0 the points of a row fall into different rho
    // bins with one vote each, so a threshold of 3 is reached only along the row.
    Prob p(30, 11, 1.0f, 1.5707951f);
    ProbRun r = p.run(img, 3, 0, 2, 10);  // a gap of 2 is bridged
    ASSERT_EQ(1u, r.segments.size());
    EXPECT_EQ(std::make_pair(2, 19), extent(r.segments[0]));
    EXPECT_EQ(5, r.segments[0].y0);
    // lineGap 1 is not enough: no segment crosses the gap, and one covers a whole half.
    auto withinHalf = [&](const OzkLineSegment& s) {
        const auto e = extent(s);
        return (e.first >= 2 && e.second <= 9) || (e.first >= 12 && e.second <= 19);
    };
    for (int gap : {0, 1}) {
        r = p.run(img, 3, 0, gap, 10);
        ASSERT_FALSE(r.segments.empty());
        for (const OzkLineSegment& s : r.segments) EXPECT_TRUE(withinHalf(s)) << gap;
        // Both halves have extent 7 (9 - 2 and 19 - 12), so the check holds whichever half is
        // found first.
        EXPECT_EQ(7, extent(r.segments[0]).second - extent(r.segments[0]).first);
    }
    // An extent equal to lineLength is accepted, one more is not.
    r = p.run(img, 3, 7, 0, 10);
    ASSERT_FALSE(r.segments.empty());
    // Length is the difference of the end columns, not the number of pixels: eight pixels in a row
    // have length 7.
    for (const OzkLineSegment& s : r.segments) EXPECT_GE(extent(s).second - extent(s).first, 7);
    r = p.run(img, 3, 8, 0, 10);
    EXPECT_EQ(ozkResultNoError, r.result);
    EXPECT_TRUE(r.segments.empty());
    // lineLength 0 accepts single points; a threshold above the point count finds nothing.
    std::vector<uint8_t> dot(30 * 11, 0);
    dot[3 * 30 + 4] = 255;
    r = p.run(dot, 1, 0, 0, 10);
    // The dot votes once at each of the two angles and so reaches threshold 1 at both, yet it must
    // be reported once.
    ASSERT_EQ(1u, r.segments.size());
    EXPECT_EQ(4, r.segments[0].x0);
    EXPECT_EQ(4, r.segments[0].x1);
    // The row has 16 edge points, one fewer than the threshold of 17. The gap of 5 would bridge
    // the break, so the votes alone decide.
    EXPECT_TRUE(p.run(img, 17, 0, 5, 10).segments.empty());
    // Exactly maxLineCount segments: 0; one more accepted segment: +33 with the first ones kept.
    std::vector<uint8_t> rows(30 * 11, 0);
    // Two full rows, 2 and 8. A column holds only two points, so the vertical direction stays
    // below the threshold of 3 and exactly two segments are possible.
    for (int x = 2; x <= 19; ++x) rows[2 * 30 + x] = rows[8 * 30 + x] = 1;
    const ProbRun both = p.run(rows, 3, 0, 0, 2);
    EXPECT_EQ(ozkResultNoError, both.result);
    ASSERT_EQ(2u, both.segments.size());
    r = p.run(rows, 3, 0, 0, 1);
    EXPECT_EQ(ozkResultTooManyResults, r.result);
    ASSERT_EQ(1u, r.segments.size());
    // Holds because each call visits the points in the same order, so a smaller limit cuts the
    // list short without changing its start.
    EXPECT_TRUE(sameSegments({both.segments[0]}, r.segments));
    // With limit 0 the output array consists of the guard element alone. The first accepted
    // segment must raise the status without being stored.
    r = p.run(rows, 3, 0, 0, 0);
    EXPECT_EQ(ozkResultTooManyResults, r.result);
    EXPECT_TRUE(r.segments.empty());
    // No edge pixel: 0 and no segment.
    r = p.run(std::vector<uint8_t>(30 * 11, 0), 1, 0, 0, 10);
    EXPECT_EQ(ozkResultNoError, r.result);
    EXPECT_TRUE(r.segments.empty());
}

TEST(HoughProbLine, CallerMxcsrIsKept) {
    std::mt19937 rng(2);
    const auto img = drawn(rng, 60, 40, 4, 30);
    Prob p(60, 40, 1.0f, 0.02f);
    // Reference taken before the control register is changed; the segments must not depend on the
    // caller's rounding mode or denormal handling.
    const ProbRun ref = p.run(img, 5, 3, 1, 100);
    ASSERT_FALSE(ref.segments.empty());
    for (unsigned mode : {kMxcsrNearest, kMxcsrDown, kMxcsrUp, kMxcsrTowardZero})
        for (unsigned extra : {0u, 0x21u, 0x8040u}) {  // status flags, flush-to-zero and denormals-are-zero
            // Must be in force before the call. Keep floating-point work out of the stretch up to
            // the register read: an inexact operation in the test itself would set a status flag
            // and fail the comparison.
            MxcsrScope scope(mode | extra);
            const ProbRun r = p.run(img, 5, 3, 1, 100);
            // Compares the whole register, so with extra 0 even a sticky flag left behind by the
            // export's own arithmetic fails, not just a changed rounding mode.
            EXPECT_EQ(mode | extra, _mm_getcsr()) << std::hex << mode << " " << extra;
            EXPECT_TRUE(sameSegments(ref.segments, r.segments));
            // Takes the early exit, which has to restore the register as well. It relies on this
            // picture holding more than one segment.
            const ProbRun full = p.run(img, 5, 3, 1, 1);  // the +33 exit
            EXPECT_EQ(ozkResultTooManyResults, full.result);
            EXPECT_EQ(mode | extra, _mm_getcsr()) << "after +33";
        }
}

TEST(HoughProbLine, SizesAngleRecordAndChecks) {
    int32_t specSize = -1, bufSize = -1;
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineGetSize_8u_C1R({20, 10}, 1.0f, float(M_PI / 180), &specSize, &bufSize));
    EXPECT_EQ(8 * 179 + 24, specSize);
    // For 20 x 10 this is 10 * 3 + 4 * (10980 + 200) = 44750 bytes. The 61 is 2 * (20 + 10) + 1
    // rho bins at deltaRho 1, and 180 is the number of angles.
    EXPECT_EQ(10 * ((20 >> 3) + 1) + 4 * (61 * 180 + 20 * 10), bufSize);
    specSize = bufSize = 77;
    EXPECT_EQ(ozkResultBadSize, ozkiHoughProbLineGetSize_8u_C1R({65537, 10}, 1.0f, 0.1f, &specSize, &bufSize));
    // Both sides are within the width limit, but the 4 * w * h term alone is 3,600,000,000 bytes
    // and does not fit a signed 32-bit size.
    EXPECT_EQ(ozkResultBadSize, ozkiHoughProbLineGetSize_8u_C1R({30000, 30000}, 1.0f, 0.01f, &specSize, &bufSize));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughProbLineGetSize_8u_C1R({20, 10}, 100.0f, 0.1f, &specSize, &bufSize));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughProbLineGetSize_8u_C1R({20, 10}, 1.0f, 1e-12f, &specSize, &bufSize));
    EXPECT_EQ(ozkResultNullPointer, ozkiHoughProbLineGetSize_8u_C1R({20, 10}, 1.0f, 0.1f, &specSize, nullptr));
    // The failing calls above, including the one with a single null output, must leave both sizes
    // as they were.
    EXPECT_EQ(77, specSize);
    EXPECT_EQ(77, bufSize);

    // The angle record: steps, hint and the table of (cos, sin) / deltaRho.
    std::vector<uint8_t> spec(8 * 31 + 24, 0xEE);
    auto* s = reinterpret_cast<OzkHoughProbLineSpec*>(spec.data());
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineInit_8u32f_C1R({20, 10}, 2.0f, 0.1f, 1234, s));
    float f[4];
    int32_t hint;
    std::memcpy(f, spec.data(), 8);
    std::memcpy(&hint, spec.data() + 8, 4);
    EXPECT_EQ(2.0f, f[0]);
    EXPECT_EQ(0.1f, f[1]);
    EXPECT_EQ(1234, hint);
    // The table starts at byte 16 with eight bytes per angle. Index 30 is the last of the 31
    // angles that steps of 0.1 fit into pi, and there accumulated rounding shows most.
    std::memcpy(f, spec.data() + 16 + 8 * 30, 8);
    float angle = 0.0f;
    // Adds the step repeatedly in float, since 30 * 0.1f may round differently and the comparisons
    // below are exact.
    for (int k = 0; k < 30; ++k) angle += 0.1f;
    EXPECT_EQ(float(std::cos(double(angle)) * double(1.0f / 2.0f)), f[0]);
    EXPECT_EQ(float(std::sin(double(angle)) * double(1.0f / 2.0f)), f[1]);

    // Rows carry several bad arguments at once, and the expected code shows which check comes
    // first. NAN is a separate case because it compares false with everything, so a plain `<= 0`
    // test would let it through.
    expectChecks({
        {"init size before pointer", [&] { return ozkiHoughProbLineInit_8u32f_C1R({0, 1}, 0, 0, 0, nullptr); },
         ozkResultBadSize},
        {"init deltaRho", [&] { return ozkiHoughProbLineInit_8u32f_C1R({1, 1}, -1, 0, 0, nullptr); },
         ozkResultBadArgument},
        {"init deltaTheta", [&] { return ozkiHoughProbLineInit_8u32f_C1R({1, 1}, 1, NAN, 0, nullptr); },
         ozkResultBadArgument},
        {"init pointer last", [&] { return ozkiHoughProbLineInit_8u32f_C1R({1, 1}, 1, 1, 0, nullptr); },
         ozkResultNullPointer},
    });

    Prob p(20, 10, 1.0f, 0.1f);
    std::vector<uint8_t> img(200, 1), buf(std::size_t(p.bufferSize));
    OzkLineSegment seg[4];
    // Any value no call would store by accident; it is read again after the table, where each call
    // fails and must leave it alone.
    int32_t count = 5;
    auto call = [&](const uint8_t* src, OzkRoiSize roi, int thr, int len, int gap, OzkLineSegment* out, int32_t* c,
                    uint8_t* b, const OzkHoughProbLineSpec* sp) {
        // Captures by value, because the parameters are gone by the time the table runs the
        // closure.
        return [=] { return ozkiHoughProbLine_8u32f_C1R(src, 20, roi, thr, len, gap, out, 4, c, b, sp); };
    };
    const uint8_t* src = img.data();
    std::vector<uint8_t> coarse(8 * 10 + 24);
    // At deltaRho 62 the 61 units of rho for 20 x 10 do not fill one bin. Init accepts the step,
    // and the transform itself has to reject the record.
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineInit_8u32f_C1R({20, 10}, 62.0f, 0.5f, 0,
                                                                reinterpret_cast<OzkHoughProbLineSpec*>(coarse.data())));
    expectChecks({
        {"null record", call(src, {20, 10}, 1, 0, 0, seg, &count, buf.data(), nullptr), ozkResultNullPointer},
        {"null source", call(nullptr, {20, 10}, 1, 0, 0, seg, &count, buf.data(), p.specPtr()), ozkResultNullPointer},
        {"zero height", call(src, {20, 0}, 0, -1, -1, seg, &count, buf.data(), p.specPtr()), ozkResultBadSize},
        {"wider than 65536", call(src, {65537, 1}, 1, 0, 0, seg, &count, buf.data(), p.specPtr()), ozkResultBadSize},
        {"threshold 0", call(src, {20, 10}, 0, 0, 0, seg, &count, buf.data(), p.specPtr()), ozkResultBadArgument},
        {"negative length", call(src, {20, 10}, 1, -1, 0, seg, &count, buf.data(), p.specPtr()), ozkResultBadArgument},
        {"negative gap", call(src, {20, 10}, 1, 0, -1, seg, &count, buf.data(), p.specPtr()), ozkResultBadArgument},
        {"no rho bin", call(src, {20, 10}, 1, 0, 0, seg, &count, buf.data(),
                            reinterpret_cast<const OzkHoughProbLineSpec*>(coarse.data())),
         ozkResultBadArgument},
    });
    EXPECT_EQ(5, count);
}

#ifdef OZK_HAVE_PEER
// The peer's segments on the Canny edges of a real image with the same steps and limits. Its vote
// rounding and walk arithmetic are its own, so segments are compared by their end points within a
// few pixels rather than exactly.
TEST(HoughProbLine, AgreesWithPeerOnRealEdges) {
    const NetpbmImage g = readNetpbm(testDataPath("motorcycle_left.pgm"));
    if (g.empty()) GTEST_SKIP() << "test image missing";
    // Wraps the pixels without copying, so g must outlive src. The cast is needed because the
    // constructor takes a non-const pointer.
    const cv::Mat src(g.height, g.width, CV_8UC1, const_cast<uint8_t*>(g.pixels.data()));
    cv::Mat edges;
    cv::Canny(src, edges, 80.0, 200.0);
    std::vector<cv::Vec4i> peer;
    cv::HoughLinesP(edges, peer, 1.0, CV_PI / 180, 40, 30.0, 3.0);
    // A plain copy of total() bytes works because Canny allocates its output as one continuous
    // block, leaving rows packed as run() expects.
    std::vector<uint8_t> img(edges.data, edges.data + edges.total());
    Prob p(g.width, g.height, 1.0f, float(CV_PI / 180));
    const ProbRun got = p.run(img, 40, 30, 3, 100000);
    ASSERT_EQ(ozkResultNoError, got.result);
    int exact = 0, near = 0;
    for (const OzkLineSegment& s : got.segments) {
        bool e = false, n = false;
        for (const cv::Vec4i& q : peer) {
            const bool same = q[0] == s.x0 && q[1] == s.y0 && q[2] == s.x1 && q[3] == s.y1;
            auto close = [](int a, int b, int c, int d) { return std::abs(a - c) <= 3 && std::abs(b - d) <= 3; };
            // The second half accepts a segment stored in the opposite direction, which the exact
            // comparison above does not.
            const bool nearBy = (close(q[0], q[1], s.x0, s.y0) && close(q[2], q[3], s.x1, s.y1)) ||
                                (close(q[0], q[1], s.x1, s.y1) && close(q[2], q[3], s.x0, s.y0));
            e = e || same;
            n = n || nearBy;
        }
        exact += e;
        near += n;
    }
    // The match counts are printed for information; the assertion below looks at the number of
    // segments alone.
    std::printf("peer HoughLinesP: %zu segments, ozk %zu; %d identical, %d with both ends within 3 pixels\n",
                peer.size(), got.segments.size(), exact, near);
    // The tolerance is a quarter of the peer's count plus five, for example 30 for 100 segments.
    // The constant keeps the check usable when the peer finds few.
    EXPECT_NEAR(double(peer.size()), double(got.segments.size()), 0.25 * double(peer.size()) + 5);
}
#endif

}  // namespace
