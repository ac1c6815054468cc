// FAST corners: the state and its size queries, detection for every radius and arc length against
// the scalar model (plain, scored, suppressed, with orientation), the radius-3 path against the
// general one, cropping and the valid area, the score and suppression fixtures, the corner list,
// the check order and the peer on real images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstring>
#include <memory>
#include <limits>
#include <random>
#include <vector>

#include "fast_model.h"
#include "features/fast.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/features2d.hpp>
#endif

using namespace ozktest;
using fastmodel::Image;

namespace {

struct Params {
    int radius = 3, n = 9, bins = 16, options = 0x04;
    float threshold = 20.0f;
};

int countOf(int radius) { return int(fastmodel::circle(radius).size()); }

// A state built in a buffer of exactly the queried size, `shift` bytes into a page.
struct State {
    std::unique_ptr<GuardedBuffer> buf;
    State(const Params& p, int w, int h, std::size_t shift = 0) {
        int32_t size = -1;
        EXPECT_EQ(ozkResultNoError, ozkiFastNGetSize({w, h}, p.radius, p.n, p.bins, p.options, ozkElem8u, 1, &size));
        buf = std::make_unique<GuardedBuffer>(std::size_t(size), Guard::Before, shift);
        EXPECT_EQ(ozkResultNoError,
                  ozkiFastNInit({w, h}, p.radius, p.n, p.bins, p.options, p.threshold, ozkElem8u, 1, buf->data()));
    }
    const uint8_t* data() const { return buf->data(); }
};

// Noise with bright and dark rectangles and discs: plenty of corners of both kinds.
Image blobImage(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Image img{w, h, std::vector<uint8_t>(std::size_t(w) * h)};
    for (auto& v : img.px) v = uint8_t(100 + rng() % 12);
    for (int b = 0; b < w * h / 60 + 3; ++b) {
        const int cx = int(rng() % unsigned(w)), cy = int(rng() % unsigned(h)), r = 1 + int(rng() % 5);
        const uint8_t v = uint8_t(rng() % 256);
        const bool disc = rng() % 2 == 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r))
                    img.px[std::size_t(y) * w + x] = v;
    }
    return img;
}

struct Output {
    OzkResult status = 0;
    int32_t count = -7;
    std::vector<uint8_t> map, score;  // the region's roi.width x roi.height bytes
    bool outsideIntact = true;
};

// One detection with the image against a guard page, padded maps and an exact guarded buffer.
Output detect(const Image& img, const Params& p, OzkPixelPos off, OzkRoiSize roi, bool allowFast = true,
              bool viaExport = false) {
    State st(p, img.width, img.height, 3);
    GuardedImage<uint8_t> src(img.width, img.height);
    src.fillRoi([&](int x, int y, int) { return uint8_t(img.at(x, y)); });
    GuardedImage<uint8_t> dst(roi.width, roi.height, 1, 4, 2, 5), sc(roi.width, roi.height, 1, 3, 1);
    dst.fillRoi([](int, int, int) { return uint8_t(0xEE); });
    sc.fillRoi([](int, int, int) { return uint8_t(0xDD); });
    int32_t bsize = -1;
    EXPECT_EQ(ozkResultNoError, ozkiFastNGetBufferSize(st.data(), roi, &bsize));
    GuardedBuffer buf{std::size_t(bsize)};
    Output o;
    const bool scores = (p.options & ozkFastNScore) != 0;
    if (viaExport)
        o.status = ozkiFastN_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), scores ? sc.roi() : nullptr,
                                    sc.step(), &o.count, off, roi, st.data(), buf.data());
    else
        o.status = ozk::fastNRun(src.roi(), src.step(), dst.roi(), dst.step(), scores ? sc.roi() : nullptr, sc.step(),
                                 &o.count, off.x, off.y, roi.width, roi.height, st.data(), buf.data(), allowFast);
    o.outsideIntact = dst.outsideUnchanged() && sc.outsideUnchanged();
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) {
            o.map.push_back(dst.at(x, y));
            o.score.push_back(sc.at(x, y));
        }
    return o;
}

// The model's maps of a region at (x0, y0) of size w x h already inside the image; bytes of
// `fill` where the export must leave them alone (beyond the cropped region).
struct Expected {
    std::vector<uint8_t> map, score;
    int32_t count = 0;
};

Expected model(const Image& img, const Params& p, int x0, int y0, int w, int h, int roiW, int roiH) {
    const fastmodel::Maps m = fastmodel::detectAll(img, p.radius, p.n, int(p.threshold));
    Expected e{std::vector<uint8_t>(std::size_t(roiW) * roiH, 0xEE), std::vector<uint8_t>(std::size_t(roiW) * roiH, 0xDD),
               0};
    const bool scores = (p.options & ozkFastNScore) != 0, suppress = (p.options & ozkFastNSuppression) != 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int x = x0 + i, y = y0 + j;
            const fastmodel::Corner& c = m.get(x, y);
            const bool keep = c.type != 0 && (!suppress || fastmodel::survives(m, img, x, y));
            uint8_t b = keep ? c.type : 0;
            if (keep && (p.options & ozkFastNOrientation))
                b = uint8_t(b | fastmodel::orientation(img, x, y, p.radius, p.bins));
            e.map[std::size_t(j) * roiW + i] = b;
            if (scores) e.score[std::size_t(j) * roiW + i] = keep ? c.score : 0;
            e.count += keep;
        }
    return e;
}

// The maps agree; with `loose` (the radius-3 path against the general one or the model) an
// orientation bin may be the neighbouring one where the angle lies on a bin boundary, as the
// single-precision sums of the radius-3 path can put it on either side.
void expectSameMap(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got, const Image& img,
                   const Params& p, int x0, int y0, int roiW, bool loose) {
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] == got[i]) continue;
        const int x = x0 + int(i) % roiW, y = y0 + int(i) / roiW;
        ASSERT_TRUE(loose && (p.options & ozkFastNOrientation) && (want[i] & 0xC0) == (got[i] & 0xC0) &&
                    (want[i] & 0xC0) != 0)
            << "map byte " << i << ": " << int(want[i]) << " wanted, " << int(got[i]) << " written";
        const int d = std::abs((want[i] & 0x3F) - (got[i] & 0x3F));
        const double v = fastmodel::orientationValue(img, x, y, p.radius, p.bins);
        const double edge = std::fabs(v - std::round(v));
        if (std::isnan(v)) continue;  // a circle without direction (S = C = 0 in exact arithmetic)
        EXPECT_TRUE((d == 1 || d == p.bins - 1) && edge < 1e-4)
            << "bin at (" << x << ", " << y << "): " << (want[i] & 0x3F) << " wanted, " << (got[i] & 0x3F)
            << " written, angle " << v << " bins";
    }
}

// ---- State and sizes ------------------------------------------------------------------------------

TEST(FastState, SizesAndPlacement) {
    const int radii[] = {1, 2, 3, 5, 7, 9}, sizes[] = {128, 160, 192, 288, 384, 480};
    for (int i = 0; i < 6; ++i) {
        int32_t size = -1;
        ASSERT_EQ(ozkResultNoError, ozkiFastNGetSize({5, 5}, radii[i], countOf(radii[i]) / 2 + 1, 0, 0x04, 1, 1, &size));
        EXPECT_EQ(sizes[i], size);
    }
    // The offset byte: 8 on an 8-byte boundary, else up to the next one; fields as given.
    for (std::size_t shift : {0, 1, 5, 7}) {
        GuardedBuffer b(192, Guard::Before, shift);
        ASSERT_EQ(ozkResultNoError, ozkiFastNInit({40, 30}, 3, 12, 36, 0x25, 2.9f, 1, 1, b.data()));
        EXPECT_EQ(shift == 0 ? 8 : 8 - int(shift), b.data()[0]);
        ozk::FastNSpec s;
        ASSERT_EQ(ozkResultNoError, ozk::readFastState(b.data(), &s));
        EXPECT_EQ(2, s.thresholdInt);
        EXPECT_EQ(40, s.width);
        EXPECT_EQ(30, s.height);
        EXPECT_EQ(12, s.segmentLength);
        EXPECT_FLOAT_EQ(36.0f * 0.15915494f, s.binsPerRadian);
    }
    // Thresholds: 0 and huge values are accepted (the latter saturated), NaN and negatives refused.
    GuardedBuffer b(192);
    ozk::FastNSpec s;
    ASSERT_EQ(ozkResultNoError, ozkiFastNInit({8, 8}, 3, 9, 0, 0x04, 0.0f, 1, 1, b.data()));
    ASSERT_EQ(ozkResultNoError, ozk::readFastState(b.data(), &s));
    EXPECT_EQ(0, s.thresholdInt);
    ASSERT_EQ(ozkResultNoError, ozkiFastNInit({8, 8}, 3, 9, 0, 0x04, 1e30f, 1, 1, b.data()));
    ASSERT_EQ(ozkResultNoError, ozk::readFastState(b.data(), &s));
    EXPECT_EQ(INT32_MAX, s.thresholdInt);
    ASSERT_EQ(ozkResultNoError,
              ozkiFastNInit({8, 8}, 3, 9, 0, 0x04, std::numeric_limits<float>::infinity(), 1, 1, b.data()));
    std::memset(b.data(), 0x5A, b.size());
    EXPECT_EQ(ozkResultBadThreshold,
              ozkiFastNInit({8, 8}, 3, 9, 0, 0x04, std::numeric_limits<float>::quiet_NaN(), 1, 1, b.data()));
    EXPECT_EQ(ozkResultBadThreshold, ozkiFastNInit({8, 8}, 3, 9, 0, 0x04, -0.5f, 1, 1, b.data()));
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(0x5A, b.data()[i]) << "a refused init wrote byte " << i;

    int32_t bs = -1;
    EXPECT_EQ(ozkResultNoError, ozkiFastNGetBufferSize(b.data(), {100, 1}, &bs));
    EXPECT_EQ(6 * 100 + 636, bs);
    bs = -1;
    EXPECT_EQ(ozkResultBadSize, ozkiFastNGetBufferSize(b.data(), {INT32_MAX / 6, 1}, &bs));
    EXPECT_EQ(-1, bs);
}

TEST(FastState, CheckOrder) {
    int32_t size = 0;
    GuardedBuffer b(480);
    auto gs = [&](OzkRoiSize sz, int r, int n, int bins, int opt, int type, int ch) {
        return [=, &size] { return ozkiFastNGetSize(sz, r, n, bins, opt, type, ch, &size); };
    };
    auto in = [&](OzkRoiSize sz, int r, int n, int bins, int opt, float t, int type, int ch) {
        return [=, &b] { return ozkiFastNInit(sz, r, n, bins, opt, t, type, ch, b.data()); };
    };
    std::vector<CheckCase> cases = {
        {"size: null", [] { return ozkiFastNGetSize({0, 0}, 4, 0, 0, 0, 0, 0, nullptr); }, ozkResultNullPointer},
        {"size: empty image before type", gs({0, 5}, 4, 0, 0, 0, 0, 0), ozkResultBadSize},
        {"size: type before channels", gs({5, 5}, 4, 0, 0, 0, 0, 3), ozkResultBadDataType},
        {"size: channels before options", gs({5, 5}, 4, 0, 0, 0, 1, 3), ozkResultBadNumChannels},
        {"size: options before bins", gs({5, 5}, 4, 0, 0, 0x21, 1, 1), ozkResultBadArgument},
        {"size: bins before radius", gs({5, 5}, 4, 0, 65, 0x05, 1, 1), ozkResultOutOfRange},
        {"size: radius before length", gs({5, 5}, 4, 0, 0, 0x04, 1, 1), ozkResultBadArgument},
        {"size: length 8 of 16", gs({5, 5}, 3, 8, 0, 0x04, 1, 1), ozkResultOutOfRange},
        {"size: length 16 of 16", gs({5, 5}, 3, 16, 0, 0x04, 1, 1), ozkResultOutOfRange},
        {"size: bins unchecked without orientation", gs({5, 5}, 3, 15, -3, 0x26, 1, 1), ozkResultNoError},
        {"init: null", [] { return ozkiFastNInit({0, 0}, 4, 0, 0, 0, -1.0f, 0, 0, nullptr); }, ozkResultNullPointer},
        {"init: size before threshold", in({5, 0}, 4, 0, 0, 0, -1.0f, 0, 0), ozkResultBadSize},
        {"init: threshold before type", in({5, 5}, 4, 0, 0, 0, -1.0f, 0, 0), ozkResultBadThreshold},
        {"init: type", in({5, 5}, 4, 0, 0, 0, 1.0f, 0, 0), ozkResultBadDataType},
        {"init: radius 4", in({5, 5}, 4, 0, 0, 0x04, 1.0f, 1, 1), ozkResultBadArgument},
        {"init: length of radius 9", in({5, 5}, 9, 26, 0, 0x04, 1.0f, 1, 1), ozkResultOutOfRange},
        {"buffer size: null state", [&] { return ozkiFastNGetBufferSize(nullptr, {0, 0}, &size); }, ozkResultNullPointer},
        {"buffer size: null out", [&] { return ozkiFastNGetBufferSize(b.data(), {0, 0}, nullptr); }, ozkResultNullPointer},
        {"buffer size: empty", [&] { return ozkiFastNGetBufferSize(b.data(), {3, 0}, &size); }, ozkResultBadSize},
    };
    // Every invalid options value is refused; the six valid ones pass.
    for (int opt = 0; opt < 0x80; ++opt) {
        const bool valid = opt == 0x04 || opt == 0x05 || opt == 0x24 || opt == 0x25 || opt == 0x26 || opt == 0x27;
        cases.push_back({"options " + std::to_string(opt), gs({5, 5}, 3, 9, 8, opt, 1, 1),
                         valid ? ozkResultNoError : ozkResultBadArgument});
    }
    expectChecks(cases);
}

// ---- Detection against the model ------------------------------------------------------------------

// Every radius with short, middle and longest arcs, every option set, regions inside larger images
// at odd offsets and widths, on the general path (radius 3 with 9 also on the fast path).
TEST(FastDetect, MatchesModelForEveryRadiusAndLength) {
    const int radii[] = {1, 2, 3, 5, 7, 9};
    const int optionSets[] = {0x04, 0x05, 0x24, 0x25, 0x26, 0x27};
    for (int radius : radii) {
        const int count = countOf(radius);
        for (int n : {count / 2 + 1, (count / 2 + count) / 2, count - 1}) {
            const Image img = blobImage(37 + 2 * radius, 29 + radius, unsigned(radius * 100 + n));
            for (int opt : optionSets) {
                Params p{radius, n, 7 + (n % 5) * 11, opt, n == count - 1 ? 4.0f : 9.5f};
                SCOPED_TRACE(::testing::Message() << "radius " << radius << " n " << n << " options " << opt);
                // A region from inside the border band to one column short of the right edge.
                const int x0 = 1, y0 = radius - 1, w = img.width - 2, h = img.height - radius;
                const Output o = detect(img, p, {x0, y0}, {w, h});
                const Expected e = model(img, p, x0, y0, w, h, w, h);
                EXPECT_EQ(ozkResultNoError, o.status);
                EXPECT_TRUE(o.outsideIntact);
                EXPECT_EQ(e.count, o.count);
                expectSameMap(e.map, o.map, img, p, x0, y0, w, radius == 3 && n == 9);
                if (opt & ozkFastNScore) {
                    EXPECT_EQ(e.score, o.score);
                }
            }
        }
    }
}

// Arcs that run across point 0: the run wraps round the end of the circle.
TEST(FastDetect, ArcsAcrossTheStartOfTheCircle) {
    for (int radius : {1, 2, 3, 5, 7, 9}) {
        const std::vector<fastmodel::Pt>& pts = fastmodel::circle(radius);
        const int count = int(pts.size());
        for (int n = count / 2 + 1; n < count; ++n) {
            for (int startBack = 1; startBack < n; startBack += 3) {
                // n points from count - startBack round to n - startBack - 1 are brighter, the rest similar.
                const int side = 2 * radius + 1;
                Image img{side, side, std::vector<uint8_t>(std::size_t(side) * side, 100)};
                for (int j = 0; j < n; ++j) {
                    const fastmodel::Pt& q = pts[std::size_t((count - startBack + j) % count)];
                    img.px[std::size_t(radius + q.dy) * side + radius + q.dx] = 160;
                }
                for (int len : {n, n + 1}) {
                    if (len >= count) continue;
                    for (bool fast : {true, false}) {
                        const Output o = detect(img, {radius, len, 1, 0x24, 20.0f}, {0, 0}, {side, side}, fast);
                        const uint8_t at = o.map[std::size_t(radius) * side + radius];
                        EXPECT_EQ(len == n ? 0x40 : 0, at)
                            << "radius " << radius << " arc " << n << " tested with " << len << " back " << startBack;
                        if (len == n) {
                            EXPECT_EQ(60, o.score[std::size_t(radius) * side + radius]);
                        }
                    }
                }
            }
        }
    }
}

// The radius-3 path against the general test: odd widths (short runs, overlapping last blocks),
// thresholds 0 .. 254, every option set, real and synthetic images.
TEST(FastDetect, Radius3PathEqualsGeneralPath) {
    std::vector<Image> images = {blobImage(77, 41, 5), blobImage(19, 23, 6)};
    const NetpbmImage real = readNetpbm(testDataPath("coins.pgm"));
    if (real.width > 0) images.push_back({real.width, real.height, real.pixels});
    for (const Image& img : images)
        for (int opt : {0x04, 0x05, 0x24, 0x25, 0x26, 0x27})
            for (float t : {0.0f, 6.0f, 20.0f, 120.0f, 254.0f})
                for (int w : {1, 15, 16, 17, 33, img.width}) {
                    Params p{3, 9, 64, opt, t};
                    const OzkPixelPos off{img.width > w ? 2 : 0, 1};
                    const OzkRoiSize roi{w, img.height - 1};
                    const Output f = detect(img, p, off, roi, true), g = detect(img, p, off, roi, false);
                    SCOPED_TRACE(::testing::Message() << "options " << opt << " t " << t << " width " << w);
                    EXPECT_EQ(g.count, f.count);
                    EXPECT_EQ(g.score, f.score);
                    expectSameMap(g.map, f.map, img, p, off.x, off.y, roi.width, true);
                }
}

TEST(FastDetect, ThresholdEdges) {
    // A circle of c + 20 is similar at t = 20; c + 21 makes a brighter corner; t 255 finds nothing.
    for (int v : {120, 121}) {
        Image img{7, 7, std::vector<uint8_t>(49, uint8_t(v))};
        img.px[24] = 100;
        for (bool fast : {true, false}) {
            const Output o = detect(img, {3, 9, 1, 0x04, 20.0f}, {0, 0}, {7, 7}, fast);
            EXPECT_EQ(v == 121 ? 1 : 0, o.count);
            EXPECT_EQ(v == 121 ? 0x40 : 0, o.map[24]);
        }
    }
    Image flat{20, 20, std::vector<uint8_t>(400, 77)};
    EXPECT_EQ(0, detect(flat, {3, 9, 1, 0x04, 0.0f}, {0, 0}, {20, 20}).count);
    Image black{9, 9, std::vector<uint8_t>(81, 0)};
    black.px[40] = 255;  // a darker difference of 255 everywhere
    EXPECT_EQ(1, detect(black, {3, 9, 1, 0x04, 254.0f}, {0, 0}, {9, 9}).count);
    EXPECT_EQ(0, detect(black, {3, 9, 1, 0x24, 255.0f}, {0, 0}, {9, 9}).count);
    EXPECT_EQ(0, detect(black, {3, 9, 1, 0x04, 1e20f}, {0, 0}, {9, 9}).count);
}

// ---- Scores --------------------------------------------------------------------------------------

// Radius 3, N 9, t 10, centre 100: the examples of a single window, a weak point in it, and a run
// of 11 whose best window is the last.
TEST(FastScore, BestArcExamples) {
    const std::vector<fastmodel::Pt>& pts = fastmodel::circle(3);
    auto make = [&](std::vector<int> values) {
        Image img{7, 7, std::vector<uint8_t>(49, 100)};
        for (int k = 0; k < 16; ++k) img.px[std::size_t(3 + pts[std::size_t(k)].dy) * 7 + 3 + pts[std::size_t(k)].dx] =
                                         uint8_t(values[std::size_t(k)]);
        return img;
    };
    std::vector<int> a(16, 100), b, c(16, 100);
    for (int k = 0; k <= 8; ++k) a[std::size_t(k)] = 150;
    b = a;
    b[4] = 120;
    for (int k = 0; k < 11; ++k) c[std::size_t(k)] = 140 + 5 * k;  // 140 .. 190
    const struct {
        std::vector<int> v;
        int score;
    } cases[] = {{a, 50}, {b, 20}, {c, 50}};
    for (const auto& cs : cases)
        for (bool fast : {true, false}) {
            const Output o = detect(make(cs.v), {3, 9, 1, 0x24, 10.0f}, {0, 0}, {7, 7}, fast);
            EXPECT_EQ(0x40, o.map[24]);
            EXPECT_EQ(cs.score, o.score[24]);
        }
}

// ---- Suppression ----------------------------------------------------------------------------------

// Dark pixels on a field of 200: each is a darker corner whose score is 200 minus its value.
Image dots(int w, int h, std::vector<std::array<int, 3>> points) {  // {x, y, value}
    Image img{w, h, std::vector<uint8_t>(std::size_t(w) * h, 200)};
    for (auto& p : points) img.px[std::size_t(p[1]) * w + p[0]] = uint8_t(p[2]);
    return img;
}

TEST(FastSuppress, NeighboursTiesAndEdges) {
    struct Case {
        const char* what;
        Image img;
        OzkPixelPos off;
        OzkRoiSize roi;
    };
    // Two touching dark pixels make corners at both places with equal scores (ties), or the darker
    // one wins. Pixels outside the region but inside the valid area still suppress.
    const Case cases[] = {
        {"tie: both survive", dots(16, 12, {{{7, 6, 50}, {8, 6, 50}}}), {0, 0}, {16, 12}},
        {"stronger neighbour removes", dots(16, 12, {{{7, 6, 40}, {8, 7, 90}}}), {0, 0}, {16, 12}},
        {"neighbour just outside the region", dots(16, 12, {{{7, 6, 40}, {8, 6, 90}}}), {8, 0}, {8, 12}},
        {"neighbour above the region", dots(16, 12, {{{7, 5, 40}, {8, 6, 90}}}), {0, 6}, {16, 3}},
        {"first valid column, no left neighbours", dots(16, 12, {{{3, 6, 40}, {4, 6, 90}}}), {3, 0}, {5, 12}},
        {"height 1 at the valid bottom", dots(16, 12, {{{7, 7, 40}, {8, 8, 60}, {9, 8, 60}}}), {0, 8}, {16, 1}},
        {"height 1 region row with a corner below", dots(16, 12, {{{7, 7, 90}, {7, 8, 30}}}), {0, 7}, {16, 1}},
        {"blobs", blobImage(41, 37, 77), {5, 4}, {29, 27}},
    };
    for (const Case& c : cases)
        for (int opt : {0x26, 0x27})
            for (bool fast : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.what << " options " << opt << " fast " << fast);
                const Params p{3, 9, 20, opt, 10.0f};
                const Output o = detect(c.img, p, c.off, c.roi, fast);
                const Expected e = model(c.img, p, c.off.x, c.off.y, c.roi.width, c.roi.height, c.roi.width,
                                         c.roi.height);
                EXPECT_EQ(e.count, o.count);
                expectSameMap(e.map, o.map, c.img, p, c.off.x, c.off.y, c.roi.width, fast);
                EXPECT_EQ(e.score, o.score);
            }
    // Without suppression every corner of the plain map stands in the scored map with its byte.
    const Image img = blobImage(40, 30, 9);
    const Output plain = detect(img, {5, 15, 8, 0x05, 12.0f}, {0, 0}, {40, 30});
    const Output scored = detect(img, {5, 15, 8, 0x25, 12.0f}, {0, 0}, {40, 30});
    EXPECT_EQ(plain.map, scored.map);
    EXPECT_GT(plain.count, 10);
}

// ---- Cropping ---------------------------------------------------------------------------------------

TEST(FastDetect, CroppingAndWarnings) {
    const Image img = blobImage(100, 30, 3);
    const Params p{3, 9, 16, 0x27, 8.0f};
    // Wholly right of or below the image: the count is 0, the maps untouched.
    for (OzkPixelPos off : {OzkPixelPos{100, 0}, OzkPixelPos{0, 30}, OzkPixelPos{-30, 0}, OzkPixelPos{5, -40}}) {
        const Output o = detect(img, p, off, {20, 10}, true, true);
        EXPECT_EQ(ozkResultRoiTrimmed, o.status);
        EXPECT_EQ(0, o.count);
        EXPECT_EQ(std::vector<uint8_t>(200, 0xEE), o.map);
    }
    // Cut on the left (the maps start at image column 0) and on the right and bottom.
    const struct {
        OzkPixelPos off;
        OzkRoiSize roi;
        int x0, y0, w, h;
        OzkResult status;
    } cases[] = {
        {{-5, 0}, {20, 30}, 0, 0, 15, 30, ozkResultRoiTrimmed},
        {{90, 20}, {20, 20}, 90, 20, 10, 10, ozkResultRoiTrimmed},
        {{-3, -2}, {200, 50}, 0, 0, 100, 30, ozkResultRoiTrimmed},
        {{0, 0}, {100, 3}, 0, 0, 100, 3, ozkResultNoError},  // wholly in the border band
        {{40, 27}, {10, 3}, 40, 27, 10, 3, ozkResultNoError},
        {{7, 5}, {50, 20}, 7, 5, 50, 20, ozkResultNoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.off.x << "," << c.off.y);
        const Output o = detect(img, p, c.off, c.roi, true, true);
        const Expected e = model(img, p, c.x0, c.y0, c.w, c.h, c.roi.width, c.roi.height);
        EXPECT_EQ(c.status, o.status);
        EXPECT_EQ(e.count, o.count);
        expectSameMap(e.map, o.map, img, p, c.x0, c.y0, c.roi.width, true);
        EXPECT_EQ(e.score, o.score);
        EXPECT_TRUE(o.outsideIntact);
    }
}

// ---- Orientation ------------------------------------------------------------------------------------

// A bright arc centred on each circle point points the corner at that point's angle.
TEST(FastOrientation, BinsFollowTheArc) {
    const std::vector<fastmodel::Pt>& pts = fastmodel::circle(3);
    for (int centre = 0; centre < 16; ++centre) {
        Image img{7, 7, std::vector<uint8_t>(49, 100)};
        for (int j = -4; j <= 4; ++j) {
            const fastmodel::Pt& q = pts[std::size_t((centre + j + 16) % 16)];
            img.px[std::size_t(3 + q.dy) * 7 + 3 + q.dx] = uint8_t(200 - 10 * std::abs(j));
        }
        for (bool fast : {true, false}) {
            const Output o = detect(img, {3, 9, 32, 0x05, 10.0f}, {0, 0}, {7, 7}, fast);
            const int bin = o.map[24] & 0x3F;
            // atan2(C, S) of an arc centred on point k is pi / 2 - k * 2 pi / 16: bin 2 (4 - k) mod 32,
            // or its neighbour below at the boundary.
            const int want = 2 * ((4 - centre + 16) % 16), d = std::abs(bin - want);
            EXPECT_TRUE(d <= 1 || d == 31) << "arc at " << centre << " bin " << bin << " fast " << fast;
        }
    }
    // A direction that rounds up to the full turn is bin 0: a lone bright point 4 has S = 255 and
    // C a small negative residue of the single-precision cosine.
    Image img{7, 7, std::vector<uint8_t>(49, 0)};
    img.px[3 * 7 + 0] = 255;
    ozk::FastCircle fc = ozk::fastCircleTable(3);
    std::ptrdiff_t off[16];
    for (int k = 0; k < 16; ++k) off[k] = fc.points[2 * k + 1] * 7 + fc.points[2 * k];
    for (int bins : {1, 36, 64}) {
        EXPECT_EQ(0, ozk::fastOrientationGeneral(img.px.data() + 24, off, 16, bins)) << bins;
        EXPECT_EQ(0, fastmodel::orientation(img, 3, 3, 3, bins));
    }
}

// ---- Corner list --------------------------------------------------------------------------------------

TEST(FastList, RecordsCountsAndTruncation) {
    const int w = 37, h = 5;
    std::vector<uint8_t> map(std::size_t(w) * h + 3, 0), score(map.size(), 0);
    const int step = w + 1;  // rows of the map at a step past the width
    std::vector<std::array<int, 3>> corners = {{0, 0, 0x80 | 5}, {16, 0, 0x40}, {36, 1, 0x40 | 63},
                                               {3, 2, 0x80},     {17, 2, 0x41}, {20, 4, 0x80 | 7}};
    std::vector<uint8_t> big(std::size_t(step) * h, 0), bigScore(big.size(), 0);
    for (auto& c : corners) {
        big[std::size_t(c[1]) * step + c[0]] = uint8_t(c[2]);
        bigScore[std::size_t(c[1]) * step + c[0]] = uint8_t(30 + c[0]);
    }
    big[std::size_t(step) * 3 + w] = 0xFF;  // past the width: not part of the map
    for (int opt : {0x04, 0x05, 0x25}) {
        State st({3, 9, 36, opt, 10.0f}, w, h);
        for (int maxCorners : {0, 1, 4, 6, 100}) {
            std::vector<OzkFastNCornerRecord> rec(std::size_t(maxCorners) + 1);
            const OzkFastNCornerRecord sentinel{-9, -9, -9, -9, -9.0f, -9.0f};
            std::fill(rec.begin(), rec.end(), sentinel);
            int32_t n = -1;
            ASSERT_EQ(ozkResultNoError, ozkiFastN2DToVec_8u(big.data(), step, (opt & 0x20) ? bigScore.data() : nullptr,
                                                            step, rec.data(), {w, h}, maxCorners, &n, st.data()));
            EXPECT_EQ(6, n);
            const int listed = std::min(maxCorners, 6);
            for (int i = 0; i < listed; ++i) {
                const auto& c = corners[std::size_t(i)];
                const OzkFastNCornerRecord& r = rec[std::size_t(i)];
                EXPECT_EQ(c[0], r.x);
                EXPECT_EQ(c[1], r.y);
                EXPECT_EQ(c[2] >> 7, r.cornerType);
                EXPECT_EQ((opt & 1) ? (c[2] & 0x3F) : -1, r.orientationBin);
                EXPECT_EQ((opt & 1) ? 10.0f * float(c[2] & 0x3F) : -1.0f, r.angle);
                EXPECT_EQ((opt & 0x20) ? float(30 + c[0]) : -1.0f, r.score);
            }
            EXPECT_EQ(-9, rec[std::size_t(listed)].x) << "a record past the limit was written";
        }
    }
    // A wide map: the block scan, the per-record limit near the end and the count after it.
    std::vector<uint8_t> wide(700 * 3, 0);
    for (std::size_t i = 0; i < wide.size(); i += 3) wide[i] = 0x40;
    State st({3, 9, 1, 0x04, 1.0f}, 700, 3);
    std::vector<OzkFastNCornerRecord> rec(100);
    int32_t n = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFastN2DToVec_8u(wide.data(), 700, nullptr, 0, rec.data(), {700, 3}, 99, &n,
                                                    st.data()));
    EXPECT_EQ(700, n);
    EXPECT_EQ(98 * 3, rec[98].x);
    EXPECT_EQ(0, rec[99].x);  // untouched (zero-initialised)

    // Checks: pointers, sizes, the state, then the score map.
    State scored({3, 9, 36, 0x27, 10.0f}, w, h);
    std::vector<uint8_t> junk(128, 0x07);
    auto call = [&](const uint8_t* m, const uint8_t* s, OzkFastNCornerRecord* r, OzkRoiSize sz, int mx, int32_t* pn,
                    const uint8_t* spec) {
        return [=] { return ozkiFastN2DToVec_8u(m, step, s, step, r, sz, mx, pn, spec); };
    };
    expectChecks({
        {"map", call(nullptr, nullptr, rec.data(), {0, 0}, -1, &n, nullptr), ozkResultNullPointer},
        {"records", call(big.data(), nullptr, nullptr, {0, 0}, -1, &n, scored.data()), ozkResultNullPointer},
        {"count", call(big.data(), nullptr, rec.data(), {0, 0}, -1, nullptr, scored.data()), ozkResultNullPointer},
        {"size", call(big.data(), nullptr, rec.data(), {w, 0}, 0, &n, junk.data()), ozkResultBadSize},
        {"max corners", call(big.data(), nullptr, rec.data(), {w, h}, -1, &n, junk.data()), ozkResultBadSize},
        {"not a state", call(big.data(), nullptr, rec.data(), {w, h}, 0, &n, junk.data()), ozkResultBadStateKind},
        {"score map after the state", call(big.data(), nullptr, rec.data(), {w, h}, 0, &n, scored.data()),
         ozkResultNullPointer},
    });
}

// A copy of the state buffer at another alignment is a valid state.
TEST(FastState, CopiedStateWorks) {
    const Image img = blobImage(30, 30, 12);
    State st({3, 9, 16, 0x27, 9.0f}, 30, 30);
    std::vector<uint8_t> copy(st.buf->data(), st.buf->data() + st.buf->size());
    std::vector<uint8_t> shifted(copy.size() + 3);
    std::memcpy(shifted.data() + 3, copy.data(), copy.size());
    std::vector<uint8_t> src = img.px, a(900), b(900), sa(900), sb(900), buf(6 * 30 + 636);
    int32_t na = -1, nb = -2;
    EXPECT_EQ(ozkResultNoError, ozkiFastN_8u_C1R(src.data(), 30, a.data(), 30, sa.data(), 30, &na, {0, 0}, {30, 30},
                                                 st.data(), buf.data()));
    EXPECT_EQ(ozkResultNoError, ozkiFastN_8u_C1R(src.data(), 30, b.data(), 30, sb.data(), 30, &nb, {0, 0}, {30, 30},
                                                 shifted.data() + 3, buf.data()));
    EXPECT_EQ(na, nb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(sa, sb);
}

TEST(FastDetect, CheckOrder) {
    std::vector<uint8_t> src(400, 9), dst(400), sc(400), buf(1000), junk(128, 0x03);
    State st({3, 9, 16, 0x27, 9.0f}, 20, 20);
    int32_t n = 0;
    // Hand-made states: a good one with one field changed.
    auto tampered = [&](auto change) {
        auto b = std::make_shared<std::vector<uint8_t>>(st.buf->data(), st.buf->data() + st.buf->size());
        ozk::FastNSpec s;
        ozk::readFastState(b->data(), &s);
        change(s);
        std::memcpy(b->data() + (*b)[0], &s, sizeof s);
        return b;
    };
    auto badType = tampered([](ozk::FastNSpec& s) { s.dataType = 5; });
    auto badCh = tampered([](ozk::FastNSpec& s) { s.channels = 3; });
    auto badW = tampered([](ozk::FastNSpec& s) { s.width = 0; });
    auto badOpt = tampered([](ozk::FastNSpec& s) { s.options = 0x02; });
    auto badBins = tampered([](ozk::FastNSpec& s) { s.orientationBins = 0; });
    auto badR = tampered([](ozk::FastNSpec& s) { s.radius = 4; });
    auto badN = tampered([](ozk::FastNSpec& s) { s.segmentLength = 16; });
    auto badT = tampered([](ozk::FastNSpec& s) { s.thresholdInt = INT32_MIN; });
    auto badOffset = tampered([](ozk::FastNSpec&) {});
    (*badOffset)[0] = 200;
    auto run = [&](const uint8_t* s, uint8_t* d, uint8_t* score, OzkRoiSize roi, const uint8_t* spec, uint8_t* b,
                   int32_t* pn) {
        return [=] { return ozkiFastN_8u_C1R(s, 20, d, 20, score, 20, pn, {0, 0}, roi, spec, b); };
    };
    uint8_t* D = dst.data();
    uint8_t* B = buf.data();
    const uint8_t* S = src.data();
    expectChecks({
        {"src", run(nullptr, D, nullptr, {0, 0}, junk.data(), B, &n), ozkResultNullPointer},
        {"dst", run(S, nullptr, nullptr, {0, 0}, junk.data(), B, &n), ozkResultNullPointer},
        {"spec", run(S, D, nullptr, {0, 0}, nullptr, B, &n), ozkResultNullPointer},
        {"buffer", run(S, D, nullptr, {0, 0}, junk.data(), nullptr, &n), ozkResultNullPointer},
        {"count", run(S, D, nullptr, {0, 0}, junk.data(), B, nullptr), ozkResultNullPointer},
        {"size before state", run(S, D, nullptr, {0, 5}, junk.data(), B, &n), ozkResultBadSize},
        {"kind", run(S, D, nullptr, {5, 5}, junk.data(), B, &n), ozkResultBadStateKind},
        {"offset byte beyond 8", run(S, D, nullptr, {5, 5}, badOffset->data(), B, &n), ozkResultBadStateKind},
        {"type", run(S, D, nullptr, {5, 5}, badType->data(), B, &n), ozkResultBadDataType},
        {"channels", run(S, D, nullptr, {5, 5}, badCh->data(), B, &n), ozkResultBadNumChannels},
        {"image size", run(S, D, nullptr, {5, 5}, badW->data(), B, &n), ozkResultBadSize},
        {"options before the score map", run(S, D, nullptr, {5, 5}, badOpt->data(), B, &n), ozkResultBadArgument},
        {"bins before the score map", run(S, D, nullptr, {5, 5}, badBins->data(), B, &n), ozkResultOutOfRange},
        {"score map before radius", run(S, D, nullptr, {5, 5}, badR->data(), B, &n), ozkResultNullPointer},
        {"radius", run(S, D, sc.data(), {5, 5}, badR->data(), B, &n), ozkResultBadArgument},
        {"length", run(S, D, sc.data(), {5, 5}, badN->data(), B, &n), ozkResultOutOfRange},
        {"threshold of a hand-made state", run(S, D, sc.data(), {5, 5}, badT->data(), B, &n), ozkResultBadThreshold},
    });
    EXPECT_EQ(0, n);
    EXPECT_EQ(std::vector<uint8_t>(400, 0), dst) << "a refused call wrote the map";
}

// A block that is not a FAST state may be shorter than one. Both calls tell it by the fields they
// check first (kind, type, channels) and read nothing past the first that differs: each block ends
// at a no-access page, its offset byte pointing at a record cut after that field.
TEST(FastState, ForeignBlocksAreReadOnlyUpToTheFirstWrongField) {
    struct Block {
        const char* name;
        std::size_t fieldEnd;  // bytes of the record the block holds
        int32_t kind, type, channels;
        OzkResult want;
    };
    const Block blocks[] = {
        {"kind", offsetof(ozk::FastNSpec, kindTag) + 4, 0x07070707, 0, 0, ozkResultBadStateKind},
        {"type", offsetof(ozk::FastNSpec, dataType) + 4, ozk::kFastNKindTag, 2, 0, ozkResultBadDataType},
        {"channels", offsetof(ozk::FastNSpec, channels) + 4, ozk::kFastNKindTag, 1, 3, ozkResultBadNumChannels},
    };
    std::vector<uint8_t> src(400, 9), map(400, 0xEE), score(400, 0xEE), work(1000);
    std::vector<uint8_t> corners(400, 0x40);
    std::vector<OzkFastNCornerRecord> rec(4, OzkFastNCornerRecord{-9, -9, -9, -9, -9.0f, -9.0f});
    auto check = [&](const uint8_t* spec, OzkResult want) {
        int32_t n = -3;
        EXPECT_EQ(want, ozkiFastN2DToVec_8u(corners.data(), 20, score.data(), 20, rec.data(), {20, 20}, 4, &n, spec));
        EXPECT_EQ(-9, rec[0].x);
        EXPECT_EQ(want, ozkiFastN_8u_C1R(src.data(), 20, map.data(), 20, score.data(), 20, &n, {0, 0}, {20, 20}, spec,
                                         work.data()));
        EXPECT_EQ(-3, n);
        EXPECT_EQ(std::vector<uint8_t>(400, 0xEE), map);
        EXPECT_EQ(std::vector<uint8_t>(400, 0xEE), score);
    };
    for (const Block& b : blocks)
        for (uint8_t offset : {1, 4, 8}) {
            SCOPED_TRACE(testing::Message() << b.name << ", offset " << int(offset));
            GuardedBuffer block(offset + b.fieldEnd);
            std::memset(block.data(), 0x07, block.size());
            block.data()[0] = offset;
            std::memcpy(block.data() + offset + offsetof(ozk::FastNSpec, kindTag), &b.kind, 4);
            if (b.fieldEnd > offsetof(ozk::FastNSpec, dataType))
                std::memcpy(block.data() + offset + offsetof(ozk::FastNSpec, dataType), &b.type, 4);
            if (b.fieldEnd > offsetof(ozk::FastNSpec, channels))
                std::memcpy(block.data() + offset + offsetof(ozk::FastNSpec, channels), &b.channels, 4);
            check(block.data(), b.want);
        }
    // Another family's 64-byte block whose first byte happens to be a valid offset.
    GuardedBuffer foreign(64);
    std::memset(foreign.data(), 0x07, 64);
    check(foreign.data(), ozkResultBadStateKind);
}

#ifdef OZK_HAVE_PEER
// The peer (threshold 20, 9 of 16, suppression on) over the whole image. Its score is the largest
// threshold that keeps the corner (ours minus one, the same order) and it keeps a corner only when
// its score is strictly above all eight neighbours', where ties survive here: every peer corner is
// ours, and ours that the peer drops are tied with a neighbour.
TEST(FastDetect, AgreesWithPeerOnRealImages) {
    for (const char* name : {"coins.pgm", "page.pgm", "motorcycle_left.pgm"}) {
        const NetpbmImage img = readNetpbm(testDataPath(name));
        ASSERT_GT(img.width, 0) << name;
        const int w = img.width, h = img.height;
        State st({3, 9, 1, 0x26, 20.0f}, w, h);
        std::vector<uint8_t> map(std::size_t(w) * h), score(map.size()), buf(std::size_t(6 * w + 636));
        int32_t n = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFastN_8u_C1R(img.pixels.data(), w, map.data(), w, score.data(), w, &n, {0, 0},
                                                     {w, h}, st.data(), buf.data()));
        // The scores of every corner before suppression, to find the ties.
        State all({3, 9, 1, 0x24, 20.0f}, w, h);
        std::vector<uint8_t> allMap(map.size()), allScore(map.size());
        int32_t nAll = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFastN_8u_C1R(img.pixels.data(), w, allMap.data(), w, allScore.data(), w, &nAll,
                                                     {0, 0}, {w, h}, all.data(), buf.data()));
        cv::Mat m(h, w, CV_8U, const_cast<uint8_t*>(img.pixels.data()));
        std::vector<cv::KeyPoint> kp;
        cv::FAST(m, kp, 20, true, cv::FastFeatureDetector::TYPE_9_16);
        int missing = 0, tiedExtra = 0, otherExtra = 0;
        std::vector<uint8_t> peer(map.size(), 0);
        for (const cv::KeyPoint& k : kp) {
            const int x = int(k.pt.x), y = int(k.pt.y);
            peer[std::size_t(y) * w + x] = 1;
            if (map[std::size_t(y) * w + x] == 0) ++missing;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (map[std::size_t(y) * w + x] == 0 || peer[std::size_t(y) * w + x]) continue;
                bool tied = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h &&
                            allScore[std::size_t(y + dy) * w + x + dx] == score[std::size_t(y) * w + x])
                            tied = true;
                (tied ? tiedExtra : otherExtra)++;
            }
        std::printf("%s: ours %d, peer %zu, peer-only %d, ours-only tied %d, ours-only other %d\n", name, n, kp.size(),
                    missing, tiedExtra, otherExtra);
        EXPECT_EQ(0, missing) << name;
        EXPECT_EQ(0, otherExtra) << name;
    }
}
#endif

}  // namespace
