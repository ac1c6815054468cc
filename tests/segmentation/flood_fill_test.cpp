// Flood fills against breadth-first oracles: the plain and range fills against the component of
// matching pixels, the gradient fills against chain reachability, on random and real images, every
// type, layout and connectivity, with buffers of exactly the queried size against a guard page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "segmentation/flood_fill.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::CheckCase;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

// Runs the flood fill exports over synthetic and real images and compares the image, the region
// record and the surrounding bytes with an independently computed region. The calls tables wrap
// each export in a FillCall, so one routine can drive different types, channel counts and fill
// kinds. expectFill is the centre: it copies an Image into a guarded plane, asks the matching size
// query for the buffer length, gets the wanted region from oracle and bfsRegion, runs the fill and
// compares. Tests pick exports by position in those tables, so the order of entries matters. Other
// tests call the exports or the kernel directly for argument checks, early returns and a full
// stack.
enum class Kind { Plain, Range, Grad };

// Common shape of the calls: image, step in bytes, ROI size, seed, then fill, lower and upper as
// pointers, then record and buffer. std::function can hold the generic lambdas below because each
// is instantiated for the T of the table it is stored in.
template <class T>
using FillFn = std::function<OzkResult(T*, int32_t, OzkRoiSize, OzkPixelPos, const T*, const T*, const T*,
                                       OzkFillRegionRecord*, uint8_t*)>;

// One row of a calls table. kind selects both the size query and the oracle rule, while eight and
// channels must agree with the export in fn, since the oracle trusts them and nothing cross-checks
// them.
template <class T>
struct FillCall {
    const char* name;
    Kind kind;
    bool eight;
    int channels;
    FillFn<T> fn;
};

// Each export behind one signature (fill, lower, upper as pointers).
#define OZK_C1_PLAIN(f) [](auto* p, int32_t s, OzkRoiSize r, OzkPixelPos d, auto* v, auto*, auto*, OzkFillRegionRecord* g, uint8_t* b) { return f(p, s, r, d, v[0], g, b); }
// A three-channel export takes the fill as a pointer to its channels, so v goes through whole; the
// C1 form above passes v[0] by value. The plain variants drop the two delta pointers.
#define OZK_C3_PLAIN(f) [](auto* p, int32_t s, OzkRoiSize r, OzkPixelPos d, auto* v, auto*, auto*, OzkFillRegionRecord* g, uint8_t* b) { return f(p, s, r, d, v, g, b); }
// Single-channel fills with deltas take three scalars, so only element 0 of each array is used;
// the tests can pass three-element arrays to every export.
#define OZK_C1_DELTA(f) [](auto* p, int32_t s, OzkRoiSize r, OzkPixelPos d, auto* v, auto* lo, auto* up, OzkFillRegionRecord* g, uint8_t* b) { return f(p, s, r, d, v[0], lo[0], up[0], g, b); }
// All three arrays are passed on as pointers and must hold three elements each.
#define OZK_C3_DELTA(f) [](auto* p, int32_t s, OzkRoiSize r, OzkPixelPos d, auto* v, auto* lo, auto* up, OzkFillRegionRecord* g, uint8_t* b) { return f(p, s, r, d, v, lo, up, g, b); }

// Tests index this table by number: 0 and 1 are plain C1, 4 and 5 range C1, 6 range C3 with
// 4-connectivity, 8 and 9 gradient C1, 10 gradient C3 with 4-connectivity. Add new entries at the
// end, or those tests will silently exercise a different export.
std::vector<FillCall<uint8_t>> calls8u() {
    return {
        {"4Con_8u_C1", Kind::Plain, false, 1, OZK_C1_PLAIN(ozkiFloodFill_4Con_8u_C1IR)},
        {"8Con_8u_C1", Kind::Plain, true, 1, OZK_C1_PLAIN(ozkiFloodFill_8Con_8u_C1IR)},
        {"4Con_8u_C3", Kind::Plain, false, 3, OZK_C3_PLAIN(ozkiFloodFill_4Con_8u_C3IR)},
        {"8Con_8u_C3", Kind::Plain, true, 3, OZK_C3_PLAIN(ozkiFloodFill_8Con_8u_C3IR)},
        {"Range4Con_8u_C1", Kind::Range, false, 1, OZK_C1_DELTA(ozkiFloodFill_Range4Con_8u_C1IR)},
        {"Range8Con_8u_C1", Kind::Range, true, 1, OZK_C1_DELTA(ozkiFloodFill_Range8Con_8u_C1IR)},
        {"Range4Con_8u_C3", Kind::Range, false, 3, OZK_C3_DELTA(ozkiFloodFill_Range4Con_8u_C3IR)},
        {"Range8Con_8u_C3", Kind::Range, true, 3, OZK_C3_DELTA(ozkiFloodFill_Range8Con_8u_C3IR)},
        {"Grad4Con_8u_C1", Kind::Grad, false, 1, OZK_C1_DELTA(ozkiFloodFill_Grad4Con_8u_C1IR)},
        {"Grad8Con_8u_C1", Kind::Grad, true, 1, OZK_C1_DELTA(ozkiFloodFill_Grad8Con_8u_C1IR)},
        {"Grad4Con_8u_C3", Kind::Grad, false, 3, OZK_C3_DELTA(ozkiFloodFill_Grad4Con_8u_C3IR)},
        {"Grad8Con_8u_C3", Kind::Grad, true, 3, OZK_C3_DELTA(ozkiFloodFill_Grad8Con_8u_C3IR)},
    };
}
// Same order as the 8u table, though this one is only walked from start to end.
std::vector<FillCall<uint16_t>> calls16u() {
    return {
        {"4Con_16u_C1", Kind::Plain, false, 1, OZK_C1_PLAIN(ozkiFloodFill_4Con_16u_C1IR)},
        {"8Con_16u_C1", Kind::Plain, true, 1, OZK_C1_PLAIN(ozkiFloodFill_8Con_16u_C1IR)},
        {"4Con_16u_C3", Kind::Plain, false, 3, OZK_C3_PLAIN(ozkiFloodFill_4Con_16u_C3IR)},
        {"8Con_16u_C3", Kind::Plain, true, 3, OZK_C3_PLAIN(ozkiFloodFill_8Con_16u_C3IR)},
        {"Range4Con_16u_C1", Kind::Range, false, 1, OZK_C1_DELTA(ozkiFloodFill_Range4Con_16u_C1IR)},
        {"Range8Con_16u_C1", Kind::Range, true, 1, OZK_C1_DELTA(ozkiFloodFill_Range8Con_16u_C1IR)},
        {"Range4Con_16u_C3", Kind::Range, false, 3, OZK_C3_DELTA(ozkiFloodFill_Range4Con_16u_C3IR)},
        {"Range8Con_16u_C3", Kind::Range, true, 3, OZK_C3_DELTA(ozkiFloodFill_Range8Con_16u_C3IR)},
        {"Grad4Con_16u_C1", Kind::Grad, false, 1, OZK_C1_DELTA(ozkiFloodFill_Grad4Con_16u_C1IR)},
        {"Grad8Con_16u_C1", Kind::Grad, true, 1, OZK_C1_DELTA(ozkiFloodFill_Grad8Con_16u_C1IR)},
        {"Grad4Con_16u_C3", Kind::Grad, false, 3, OZK_C3_DELTA(ozkiFloodFill_Grad4Con_16u_C3IR)},
        {"Grad8Con_16u_C3", Kind::Grad, true, 3, OZK_C3_DELTA(ozkiFloodFill_Grad8Con_16u_C3IR)},
    };
}
// 32s has only the plain single-channel fills here, so range and gradient code in the oracle is
// never run for int32_t.
std::vector<FillCall<int32_t>> calls32s() {
    return {
        {"4Con_32s_C1", Kind::Plain, false, 1, OZK_C1_PLAIN(ozkiFloodFill_4Con_32s_C1IR)},
        {"8Con_32s_C1", Kind::Plain, true, 1, OZK_C1_PLAIN(ozkiFloodFill_8Con_32s_C1IR)},
    };
}
// Entries 1, 4, 8 and 9 (plain 8, range 4, gradient 4 and gradient 8, all C1) are picked by index
// in the NaN, ramp and clamp tests, so their positions must stay.
std::vector<FillCall<float>> calls32f() {
    return {
        {"4Con_32f_C1", Kind::Plain, false, 1, OZK_C1_PLAIN(ozkiFloodFill_4Con_32f_C1IR)},
        {"8Con_32f_C1", Kind::Plain, true, 1, OZK_C1_PLAIN(ozkiFloodFill_8Con_32f_C1IR)},
        {"4Con_32f_C3", Kind::Plain, false, 3, OZK_C3_PLAIN(ozkiFloodFill_4Con_32f_C3IR)},
        {"8Con_32f_C3", Kind::Plain, true, 3, OZK_C3_PLAIN(ozkiFloodFill_8Con_32f_C3IR)},
        {"Range4Con_32f_C1", Kind::Range, false, 1, OZK_C1_DELTA(ozkiFloodFill_Range4Con_32f_C1IR)},
        {"Range8Con_32f_C1", Kind::Range, true, 1, OZK_C1_DELTA(ozkiFloodFill_Range8Con_32f_C1IR)},
        {"Range4Con_32f_C3", Kind::Range, false, 3, OZK_C3_DELTA(ozkiFloodFill_Range4Con_32f_C3IR)},
        {"Range8Con_32f_C3", Kind::Range, true, 3, OZK_C3_DELTA(ozkiFloodFill_Range8Con_32f_C3IR)},
        {"Grad4Con_32f_C1", Kind::Grad, false, 1, OZK_C1_DELTA(ozkiFloodFill_Grad4Con_32f_C1IR)},
        {"Grad8Con_32f_C1", Kind::Grad, true, 1, OZK_C1_DELTA(ozkiFloodFill_Grad8Con_32f_C1IR)},
        {"Grad4Con_32f_C3", Kind::Grad, false, 3, OZK_C3_DELTA(ozkiFloodFill_Grad4Con_32f_C3IR)},
        {"Grad8Con_32f_C3", Kind::Grad, true, 3, OZK_C3_DELTA(ozkiFloodFill_Grad8Con_32f_C3IR)},
    };
}

// A test image: w x h pixels of C channels, rows without padding.
template <class T>
struct Image {
    // The member order is part of the interface: the tests build images with braces as {w, h, c,
    // values}, and v must hold w * h * c elements.
    int w = 0, h = 0, c = 1;
    std::vector<T> v;
    // Pointer to channel 0 of a pixel. The cast on y makes the whole product std::size_t, so large
    // images do not overflow int. With w = 8 and c = 3, pixel (2, 1) starts at element (8 + 2) * 3
    // = 30.
    const T* px(int x, int y) const { return &v[(std::size_t(y) * w + x) * c]; }
};

// Breadth-first region: the seed, and every neighbour n of a region pixel q with joins(n, q).
template <class Joins>
std::vector<uint8_t> bfsRegion(int w, int h, OzkPixelPos seed, bool eight, Joins joins) {
    // One byte per pixel, 1 for members of the region. It doubles as the visited set.
    std::vector<uint8_t> in(std::size_t(w) * h, 0);
    std::deque<OzkPixelPos> q{seed};
    // The seed enters without a call to joins, so the region is never empty, even when the seed is
    // NaN and matches nothing.
    in[std::size_t(seed.y) * w + seed.x] = 1;
    while (!q.empty()) {
        const OzkPixelPos p = q.front();
        q.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Skips the pixel itself and, with 4-connectivity, the four diagonals, which are
                // the offsets where both dx and dy are nonzero.
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                const int x = p.x + dx, y = p.y + dy;
                // The bounds tests must come before the lookup in the mask, which would otherwise
                // read outside it.
                if (x < 0 || y < 0 || x >= w || y >= h || in[std::size_t(y) * w + x]) continue;
                // A refused pixel stays unmarked, so it is tried again from its other neighbours.
                // The gradient rule needs this: a pixel may fail against one region pixel and pass
                // against the next.
                if (!joins(x, y, p.x, p.y)) continue;
                // Marking on entry to the queue, not on removal, keeps a pixel from being queued
                // twice, so the loop ends after at most w * h removals.
                in[std::size_t(y) * w + x] = 1;
                q.push_back({x, y});
            }
    }
    return in;
}

// The region each kind of fill must find (independent arithmetic: doubles, no clamping).
template <class T>
std::vector<uint8_t> oracle(const Image<T>& im, Kind kind, bool eight, OzkPixelPos seed, const T* lo, const T* up) {
    // s is the seed's original value. The image passed in is never modified, so plain and range
    // compare with s and gradient compares with original neighbour values, whatever the fill under
    // test has already overwritten.
    const T* s = im.px(seed.x, seed.y);
    return bfsRegion(im.w, im.h, seed, eight, [&](int x, int y, int qx, int qy) {
        // n is the candidate pixel and r the region pixel it is reached from; only the gradient
        // rule uses r. All channels must pass, and the first one that fails refuses the pixel.
        const T* n = im.px(x, y);
        const T* r = im.px(qx, qy);
        for (int c = 0; c < im.c; ++c) {
            const double v = double(n[c]);
            if (kind == Kind::Plain) {
                // Equality on doubles makes -0.0 match 0.0 and NaN match nothing. Every uint8_t,
                // uint16_t, int32_t and float value is exact as a double, so the widening cannot
                // create a match.
                if (!(v == double(s[c]))) return false;
            } else if (kind == Kind::Range) {
                double a, b;
                if constexpr (std::is_same_v<T, float>) {
                    // The sum is rounded to float before it is widened. A bound kept in double
                    // precision could differ in the last bits and decide a pixel on the edge of
                    // the interval differently from bounds formed in float.
                    a = double(float(s[c] - lo[c]));
                    b = double(float(s[c] + up[c]));
                } else {
                    // In double the bounds may leave the type's range, which gives the same answer
                    // as clamping: seed 250 with upper 10 gives 260, and every 8u value up to 255
                    // passes.
                    a = double(s[c]) - double(lo[c]);
                    b = double(s[c]) + double(up[c]);
                }
                // Written as a negated conjunction so that a NaN in the value or in either bound
                // refuses the pixel; a test of v < a || v > b would let NaN through.
                if (!(a <= v && v <= b)) return false;
            } else {
                if constexpr (std::is_same_v<T, float>) {
                    // Centres the interval so that one absolute value tests both sides: n - r in
                    // [-lo, up] becomes |hd + n - r| <= hs. With lo 0.25 and up 0.75, hd is -0.25
                    // and hs is 0.5, so a step of +0.75 gives 0.5 and a step of -0.25 gives -0.5,
                    // and both just join. The order of the float operations affects rounding, so
                    // keep it.
                    const float hd = 0.5f * (lo[c] - up[c]), hs = 0.5f * (lo[c] + up[c]);
                    if (!(std::fabs((hd + n[c]) - r[c]) <= hs)) return false;
                } else {
                    // The reference is the neighbour already in the region, not the seed, so
                    // values can drift far from the seed along a chain of small steps.
                    if (!(v >= double(r[c]) - double(lo[c]) && v <= double(r[c]) + double(up[c]))) return false;
                }
            }
        }
        return true;
    });
}

template <class T>
bool sameBits(T a, T b) {
    // Compares bytes because == would call 0.0 and -0.0 equal and NaN different from itself.
    // Pixels outside the region must keep their exact bits, NaN and zero sign included.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

int32_t querySize(Kind kind, int w, int h) {
    int32_t size = -1;
    // Gradient fills have their own query because their buffer is laid out differently; using the
    // plain size for them would give a wrong length.
    const OzkResult r = kind == Kind::Grad ? ozkiFloodFillGetSize_Grad({w, h}, &size) : ozkiFloodFillGetSize({w, h}, &size);
    EXPECT_EQ(ozkResultNoError, r);
    return size;
}

// Runs one fill on an ROI inside a padded plane with a buffer of exactly the queried size (starting
// bufShift bytes into a block so that its alignment varies) and checks image, record and guards.
template <class T>
void expectFill(const FillCall<T>& f, const Image<T>& im, OzkPixelPos seed, const T* fill, const T* lo, const T* up,
                int pad = 2, std::size_t bufShift = 0) {
    // Precondition for plain and range fills: the seed must differ from the fill in at least one
    // channel. Otherwise the export returns early without writing the record, and the record
    // checks below fail. The trace names the failing case, as many cases share these checks.
    SCOPED_TRACE(::testing::Message() << f.name << " " << im.w << "x" << im.h << " seed (" << seed.x << ", "
                                      << seed.y << ") shift " << bufShift);
    GuardedImage<T> img(im.w, im.h, im.c, pad * im.c, 1);
    img.fillAll([&](int x, int y, int c) {
        // Coordinates outside the image get 77, so the padding has a known value before the fill
        // runs.
        return (x >= 0 && y >= 0 && x < im.w && y < im.h) ? im.px(x, y)[c] : T(77);
    });
    const int32_t size = querySize(f.kind, im.w, im.h);
    // The block is longer by bufShift and the pointer passed in is moved by the same amount, so
    // exactly size bytes remain for the fill at any shift.
    GuardedBuffer buf(std::size_t(size) + bufShift);
    const std::vector<uint8_t> want = oracle(im, f.kind, f.eight, seed, lo, up);
    OzkFillRegionRecord rec;
    // A pattern no correct result contains, so a record field the fill forgets to write shows up
    // as a mismatch.
    std::memset(&rec, 0xCD, sizeof rec);
    // ASSERT leaves only this function. A caller that loops has to test HasFatalFailure itself if
    // it wants to stop.
    ASSERT_EQ(ozkResultNoError, f.fn(img.roi(), img.step(), {im.w, im.h}, seed, fill, lo, up, &rec, buf.data() + bufShift));
    int64_t area = 0;
    // The box starts inverted and shrinks onto the region. The seed is always in the region, so
    // all four limits get replaced.
    int x0 = im.w, x1 = -1, y0 = im.h, y1 = -1;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const bool inside = want[std::size_t(y) * im.w + x] != 0;
            if (inside) {
                ++area;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            for (int c = 0; c < im.c; ++c) {
                // Members must hold the fill value and all other pixels their original bits, which
                // finds both missed and surplus pixels.
                const T expect = inside ? fill[c] : im.px(x, y)[c];
                ASSERT_TRUE(sameBits(expect, img.at(x, y, c))) << "pixel (" << x << ", " << y << ") channel " << c;
            }
        }
    EXPECT_TRUE(img.outsideUnchanged());
    EXPECT_EQ(double(area), rec.area);
    // The record has three value slots whatever the channel count; for one channel, slots 1 and 2
    // must be 0.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(c < im.c ? double(fill[c]) : 0.0, rec.value[c]);
    EXPECT_EQ(x0, rec.boxX);
    EXPECT_EQ(y0, rec.boxY);
    EXPECT_EQ(x1 - x0 + 1, rec.boxWidth);
    EXPECT_EQ(y1 - y0 + 1, rec.boxHeight);
}

// Value k of a small palette in the type's units (k < 0: NaN for floats).
template <class T>
T level(int k) {
    // Level 0 is -0.0f for floats, so random images contain negative zeros, and a fill that
    // normalises untouched pixels is noticed. Other examples: level 3 is 1.5f, 3007 for 16u, 0 for
    // 32s and 3 for 8u; 32s levels below 3 are negative.
    if constexpr (std::is_same_v<T, float>) {
        if (k < 0) return std::numeric_limits<float>::quiet_NaN();
        return k == 0 ? -0.0f : 0.5f * float(k);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return T(k * 1000 + 7);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return T(k * 100000 - 300000);
    } else {
        return T(k);
    }
}

template <class T>
Image<T> randomImage(ozktest::Rng& rng, int w, int h, int c, int levels) {
    Image<T> im{w, h, c, {}};
    im.v.resize(std::size_t(w) * h * c);
    for (auto& e : im.v) {
        int k = rng.uniformInt(0, levels - 1);
        // k = -1 makes level return NaN, which only the float type has. For other types the
        // condition short-circuits and no second random number is drawn.
        if (std::is_same_v<T, float> && rng.uniformInt(0, 30) == 0) k = -1;
        e = level<T>(k);
    }
    return im;
}

template <class T>
void randomFills(const std::vector<FillCall<T>>& calls) {
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced.
    ozktest::Rng rng(7);
    for (const FillCall<T>& f : calls) {
        for (int i = 0; i < 40; ++i) {
            const int w = rng.uniformInt(1, 45), h = rng.uniformInt(1, 13);
            // Plain fills get only 2 or 3 levels because equal neighbours must be common for
            // regions to grow. Range and gradient fills tolerate differences and use 6.
            const int levels = f.kind == Kind::Plain ? 2 + i % 2 : 6;
            Image<T> im = randomImage<T>(rng, w, h, f.channels, levels);
            const OzkPixelPos seed{rng.uniformInt(0, w - 1), rng.uniformInt(0, h - 1)};
            T fill[3], lo[3], up[3];
            for (int c = 0; c < 3; ++c) {
                // A fill value inside the palette (and the range) every third case.
                fill[c] = i % 3 == 0 ? level<T>(c + 1) : T(level<T>(9) + T(c));
                // Subtracting level 0 turns a palette value into a difference: for 16u, level 2
                // gives 2007 - 7 = 2000. Deltas are therefore 0, 1 or 2 palette steps and never
                // negative.
                lo[c] = T(level<T>(rng.uniformInt(0, 2)) - level<T>(0));
                up[c] = T(level<T>(rng.uniformInt(0, 2)) - level<T>(0));
            }
            if (f.kind != Kind::Grad) {
                // Changes the fill when the seed already holds it in every channel, as that case
                // returns early. Changing channel 0 is enough, because the early return needs all
                // channels equal. For 8u it becomes 9 + 5 = 14, outside the palette of 0 to 5.
                // Gradient fills have no early return and keep their value.
                bool same = true;
                for (int c = 0; c < f.channels; ++c) same = same && im.px(seed.x, seed.y)[c] == fill[c];
                if (same) fill[0] = T(level<T>(9) + T(5));
            }
            // Padding cycles through 1 to 3 pixels and the buffer shift through 0 to 7, covering
            // every offset within 8 bytes.
            expectFill(f, im, seed, fill, lo, up, 1 + i % 3, std::size_t(i % 8));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(FloodFill, RandomImagesMatchTheOracleForEveryExport) {
    randomFills(calls8u());
    randomFills(calls16u());
    randomFills(calls32s());
    randomFills(calls32f());
}

TEST(FloodFill, SizeQueriesGuaranteeTheWorstCaseAndRefuseWhatDoesNotFit) {
    int32_t size = -1;
    // Plain and range: 7 alignment bytes, 24 per run (h * ceil(w / 2) runs), one visited bit a pixel.
    EXPECT_EQ(ozkResultNoError, ozkiFloodFillGetSize({1, 1}, &size));
    // 7 + 24 * 1 + 1: a single visited bit still takes a whole byte.
    EXPECT_EQ(32, size);
    EXPECT_EQ(ozkResultNoError, ozkiFloodFillGetSize({8, 3}, &size));
    // Three rows of ceil(8 / 2) = 4 runs make 12, and 24 visited bits make 3 bytes, 298 in all.
    EXPECT_EQ(7 + 24 * 12 + 3, size);
    // Gradient: the framed mask, 7 alignment bytes and 24 per pixel.
    EXPECT_EQ(ozkResultNoError, ozkiFloodFillGetSize_Grad({1, 1}, &size));
    // The mask has a one-pixel frame on every side, so a single pixel needs 3 * 3 = 9 bytes.
    EXPECT_EQ(9 + 7 + 24, size);
    EXPECT_EQ(ozkResultNoError, ozkiFloodFillGetSize_Grad({5, 4}, &size));
    EXPECT_EQ(7 * 6 + 7 + 24 * 20, size);
    // A marker that every refused query must leave in place; it is checked after the table.
    size = 1234;
    // The null cases also have a zero dimension, so they show that the pointer is checked first.
    // 20000 x 20000 needs 24 * 20000 * 10000 = 4.8e9 bytes and the gradient case 2.4e9, both above
    // INT32_MAX. With both sides at INT32_MAX even 64-bit arithmetic would overflow, so the
    // refusal must not depend on a wrapped product.
    ozktest::expectChecks({
        {"null size", [] { return ozkiFloodFillGetSize({0, 1}, nullptr); }, ozkResultNullPointer},
        {"null size grad", [] { return ozkiFloodFillGetSize_Grad({1, 0}, nullptr); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiFloodFillGetSize({0, 5}, &size); }, ozkResultBadSize},
        {"height 0", [&] { return ozkiFloodFillGetSize({5, 0}, &size); }, ozkResultBadSize},
        {"grad width 0", [&] { return ozkiFloodFillGetSize_Grad({0, 5}, &size); }, ozkResultBadSize},
        {"too large", [&] { return ozkiFloodFillGetSize({20000, 20000}, &size); }, ozkResultBadSize},
        {"too large grad", [&] { return ozkiFloodFillGetSize_Grad({10000, 10000}, &size); }, ozkResultBadSize},
        {"largest", [&] { return ozkiFloodFillGetSize({INT32_MAX, INT32_MAX}, &size); }, ozkResultBadSize},
        {"largest grad", [&] { return ozkiFloodFillGetSize_Grad({INT32_MAX, INT32_MAX}, &size); }, ozkResultBadSize},
    });
    EXPECT_EQ(1234, size);
}

TEST(FloodFill, ChecksRunInOrderAndWriteNothing) {
    std::vector<uint8_t> img8(64, 3);
    std::vector<uint16_t> img16(64, 3);
    std::vector<float> img32f(64, 1.0f);
    std::vector<uint8_t> buf(4096, 0xEE);
    OzkFillRegionRecord rec;
    std::memset(&rec, 0xCD, sizeof rec);
    const uint8_t v3[3] = {1, 2, 3};
    const float f3[3] = {1, 2, 3};
    // Only the last channel is negative, so a check that looked at channel 0 alone would miss it.
    const float neg3[3] = {0.5f, 0.5f, -0.25f};
    uint8_t* b = buf.data();
    // Many cases carry a second, later fault, so the code returned shows which check came first.
    // "width 0" also has step 0 and seed (9, 9), and "C3 step 3w - 1" passes 11 bytes for a
    // 12-byte row with the same bad seed. The order is pointers, size, step too short, step not a
    // multiple of the element size, seed position, then the signs of the gradient bounds.
    ozktest::expectChecks({
        {"null image", [&] { return ozkiFloodFill_4Con_8u_C1IR(nullptr, 0, {0, 0}, {9, 9}, 1, &rec, b); }, ozkResultNullPointer},
        {"null record", [&] { return ozkiFloodFill_8Con_16u_C1IR(img16.data(), 16, {4, 4}, {0, 0}, 1, nullptr, b); }, ozkResultNullPointer},
        {"null buffer", [&] { return ozkiFloodFill_Range4Con_8u_C1IR(img8.data(), 8, {4, 4}, {0, 0}, 1, 0, 0, &rec, nullptr); }, ozkResultNullPointer},
        {"null fill C3", [&] { return ozkiFloodFill_4Con_8u_C3IR(img8.data(), 3, {0, 1}, {0, 0}, nullptr, &rec, b); }, ozkResultNullPointer},
        {"null lower C3", [&] { return ozkiFloodFill_Range8Con_8u_C3IR(img8.data(), 12, {4, 4}, {0, 0}, v3, nullptr, v3, &rec, b); }, ozkResultNullPointer},
        {"null upper grad C3", [&] { return ozkiFloodFill_Grad4Con_32f_C3IR(img32f.data(), 48, {4, 1}, {0, 0}, f3, f3, nullptr, &rec, b); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiFloodFill_4Con_8u_C1IR(img8.data(), 0, {0, 4}, {9, 9}, 1, &rec, b); }, ozkResultBadSize},
        {"height 0 grad", [&] { return ozkiFloodFill_Grad8Con_8u_C1IR(img8.data(), 0, {4, 0}, {9, 9}, 1, 0, 0, &rec, b); }, ozkResultBadSize},
        {"C3 step 3w - 1", [&] { return ozkiFloodFill_4Con_8u_C3IR(img8.data(), 11, {4, 4}, {9, 9}, v3, &rec, b); }, ozkResultBadStep},
        {"32f C3 step 12w - 4", [&] { return ozkiFloodFill_Range4Con_32f_C3IR(img32f.data(), 12, {2, 2}, {9, 9}, f3, f3, f3, &rec, b); }, ozkResultBadStep},
        {"16u odd step", [&] { return ozkiFloodFill_4Con_16u_C1IR(img16.data(), 9, {4, 4}, {9, 9}, 1, &rec, b); }, ozkResultStepNotMultiple},
        {"16u grad step 2w + 1", [&] { return ozkiFloodFill_Grad4Con_16u_C1IR(img16.data(), 9, {4, 4}, {9, 9}, 1, 0, 0, &rec, b); }, ozkResultStepNotMultiple},
        {"32f step", [&] { return ozkiFloodFill_8Con_32f_C1IR(img32f.data(), 18, {4, 4}, {9, 9}, 1, &rec, b); }, ozkResultStepNotMultiple},
        {"seed x = w", [&] { return ozkiFloodFill_4Con_8u_C1IR(img8.data(), 8, {4, 4}, {4, 0}, 1, &rec, b); }, ozkResultOutOfRange},
        {"seed y < 0", [&] { return ozkiFloodFill_Range8Con_8u_C1IR(img8.data(), 8, {4, 4}, {0, -1}, 1, 0, 0, &rec, b); }, ozkResultOutOfRange},
        {"grad seed y = h", [&] { return ozkiFloodFill_Grad4Con_8u_C1IR(img8.data(), 8, {4, 4}, {0, 4}, 1, 0, 0, &rec, b); }, ozkResultOutOfRange},
        {"grad 32f lower < 0", [&] { return ozkiFloodFill_Grad4Con_32f_C1IR(img32f.data(), 16, {4, 4}, {0, 0}, 2, -0.5f, 1, &rec, b); }, ozkResultOutOfRange},
        {"grad 32f C3 upper[2] < 0", [&] { return ozkiFloodFill_Grad8Con_32f_C3IR(img32f.data(), 48, {4, 1}, {0, 0}, f3, f3, neg3, &rec, b); }, ozkResultOutOfRange},
        {"grad 32f seed before bounds", [&] { return ozkiFloodFill_Grad8Con_32f_C1IR(img32f.data(), 16, {4, 4}, {5, 0}, 2, -1, 1, &rec, b); }, ozkResultOutOfRange},
    });
    // The fills passed in differ from 3 in most cases, so a pixel written before a check failed
    // would show here.
    for (uint8_t v : img8) EXPECT_EQ(3, v);
    for (uint8_t v : buf) EXPECT_EQ(0xEE, v);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
    for (std::size_t i = 0; i < sizeof rec; ++i) EXPECT_EQ(0xCD, r[i]);
}

TEST(FloodFill, SeedAlreadyHoldingTheFillValueReturnsWithNothingWritten) {
    GuardedBuffer buf(0);  // any touch of the buffer faults
    OzkFillRegionRecord rec;
    std::memset(&rec, 0xCD, sizeof rec);
    OzkFillRegionRecord before = rec;
    std::vector<float> f = {0.0f, 0.0f, 5.0f, 0.0f};
    // The seed is 0.0 and the fill -0.0. They compare equal, so this counts as already filled
    // although the bits differ.
    EXPECT_EQ(ozkResultNoError, ozkiFloodFill_4Con_32f_C1IR(f.data(), 16, {4, 1}, {0, 0}, -0.0f, &rec, buf.data()));
    EXPECT_EQ(ozkResultNoError,
              ozkiFloodFill_Range8Con_32f_C1IR(f.data(), 16, {4, 1}, {1, 0}, 0.0f, 9.0f, 9.0f, &rec, buf.data()));
    std::vector<uint8_t> c3 = {1, 2, 3, 1, 2, 3};
    const uint8_t same[3] = {1, 2, 3};
    EXPECT_EQ(ozkResultNoError, ozkiFloodFill_8Con_8u_C3IR(c3.data(), 6, {2, 1}, {1, 0}, same, &rec, buf.data()));
    EXPECT_EQ(0, std::memcmp(&before, &rec, sizeof rec));
    EXPECT_EQ(5.0f, f[2]);
    // The sign of f[0] tells whether the pixel was written: a fill would have left -0.0 there,
    // which == alone cannot distinguish.
    EXPECT_TRUE(std::signbit(f[3]) == false && f[0] == 0.0f && !std::signbit(f[0]));
    // One row: only the seed's run, and the buffer is not touched (also with the fill value in range).
    std::vector<uint8_t> one = {3, 4, 4, 5, 9};
    // Seed value 4 with deltas of 1 accepts 3 to 5, so the run covers the first four pixels and
    // stops at 9. buf is still the empty guarded block, so a write to it would fault.
    EXPECT_EQ(ozkResultNoError, ozkiFloodFill_Range4Con_8u_C1IR(one.data(), 5, {5, 1}, {2, 0}, 5, 1, 1, &rec, buf.data()));
    EXPECT_EQ((std::vector<uint8_t>{5, 5, 5, 5, 9}), one);
    EXPECT_EQ(4.0, rec.area);
    EXPECT_EQ(0, rec.boxX);
    EXPECT_EQ(4, rec.boxWidth);
    // The gradient fills have no early return: the record is written, the region is the same.
    std::vector<uint8_t> g = {4, 4, 9};
    GuardedBuffer gbuf(std::size_t(querySize(Kind::Grad, 3, 1)));
    // Seed and fill are both 4. The two equal pixels are counted and reported even though no pixel
    // changes value.
    EXPECT_EQ(ozkResultNoError, ozkiFloodFill_Grad4Con_8u_C1IR(g.data(), 3, {3, 1}, {0, 0}, 4, 0, 0, &rec, gbuf.data()));
    EXPECT_EQ(2.0, rec.area);
    EXPECT_EQ(2, rec.boxWidth);
}

TEST(FloodFill, NaNNeverMatchesAndMinusZeroDoes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto f4 = calls32f();
    const FillCall<float>& plain8 = f4[1];
    const FillCall<float>& range4 = f4[4];
    const FillCall<float>& grad8 = f4[9];
    // A NaN seed: only the seed is written.
    Image<float> im{4, 3, 1, {nan, nan, 1, 1, nan, nan, nan, 1, 0, nan, nan, nan}};
    const float v[3] = {7, 0, 0}, one[3] = {1, 1, 1}, zero[3] = {0, 0, 0};
    // The seed at (1, 1) is NaN and has NaN neighbours, which must not join it.
    expectFill(plain8, im, {1, 1}, v, zero, zero);
    // A NaN next to the seed is never in range, and a NaN bound puts every pixel out of range.
    Image<float> ramp{4, 1, 1, {0.0f, nan, 0.5f, -0.0f}};
    expectFill(range4, ramp, {0, 0}, v, one, one);
    const float nanBound[3] = {nan, nan, nan};
    expectFill(range4, ramp, {2, 0}, v, nanBound, one);
    expectFill(grad8, ramp, {2, 0}, v, one, nanBound);
    Image<float> zeros{3, 2, 1, {0.0f, -0.0f, 0.0f, -0.0f, nan, -0.0f}};
    // The five zeros of either sign join and the NaN stays out; the gradient call with zero deltas
    // must find the same five, since the difference of two zeros is 0.
    expectFill(plain8, zeros, {0, 0}, v, zero, zero);
    expectFill(grad8, zeros, {0, 0}, v, zero, zero);
}

TEST(FloodFill, GradientStepsFollowTheRampOneWayOnly) {
    const auto calls = calls8u();
    const FillCall<uint8_t>& grad4 = calls[8];
    Image<uint8_t> ramp{10, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const uint8_t fill[3] = {200, 0, 0}, lo[3] = {0, 0, 0}, up[3] = {1, 1, 1};
    // With lower 0 and upper 1 a neighbour joins if it equals its reference or is one above. From
    // 0 each step climbs by one; from 9 the only neighbour is 8, which lies below and is refused.
    expectFill(grad4, ramp, {0, 0}, fill, lo, up);  // the whole row
    expectFill(grad4, ramp, {9, 0}, fill, lo, up);  // the seed alone
    // Asymmetric 32f bounds: 0.75 above or 0.25 below the reference joins, not more.
    const auto f = calls32f();
    Image<float> steps{5, 1, 1, {0.0f, 0.75f, 1.5f, 1.25f, 1.0f}};
    const float fv[3] = {9, 0, 0}, flo[3] = {0.25f, 0, 0}, fup[3] = {0.75f, 0, 0};
    // The steps are +0.75, +0.75, -0.25 and -0.25, each exactly on a bound, so all five pixels are
    // filled. A strict comparison would stop at the first step.
    expectFill(f[8], steps, {0, 0}, fv, flo, fup);
    // A diagonal line: 8-connectivity takes it all, 4-connectivity the seed only.
    Image<uint8_t> diag{4, 4, 1, {5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5}};
    // Pairs the 4- and 8-connected versions of the plain, gradient and range fills. Passing lo
    // twice makes both deltas 0, so only equal values join.
    for (int k : {0, 1, 8, 9, 4, 5}) expectFill(calls[std::size_t(k)], diag, {0, 0}, fill, lo, lo);
}

TEST(FloodFill, RangeBoundsClampAndAFillValueInsideTheIntervalCountsOnce) {
    const auto calls = calls8u();
    Image<uint8_t> hiEnd{5, 1, 1, {250, 255, 240, 245, 255}};
    const uint8_t fill[3] = {0, 0, 0}, d10[3] = {10, 10, 10}, d0[3] = {0, 0, 0};
    // 250 + 10 wrapped to a byte would be 4 and leave an empty interval. The last 255 is in range
    // but cut off by 240, so it must stay.
    expectFill(calls[4], hiEnd, {0, 0}, fill, d0, d10);  // hi = 255: 250, 255 filled
    Image<uint8_t> loEnd{4, 1, 1, {5, 0, 3, 17}};
    const uint8_t f200[3] = {200, 0, 0};
    // 5 - 10 clamps to 0 and the upper bound is 5, so 5, 0 and 3 are filled and 17 is not.
    expectFill(calls[4], loEnd, {0, 0}, f200, d10, d0);  // lo = 0
    // 8u 150 +- 50: values 100 .. 200 on both sides of 128.
    Image<uint8_t> mid{6, 1, 1, {150, 100, 127, 129, 200, 201}};
    const uint8_t d50[3] = {50, 50, 50};
    // Values 127 and 129 change order when bytes are compared as signed, so an interval across 128
    // reveals a signed comparison. All but 201 are filled.
    expectFill(calls[5], mid, {0, 0}, fill, d50, d50);
    // A fill value inside the interval: rings, combs and a full field, every pixel counted once.
    ozktest::Rng rng(3);
    for (int i = 0; i < 30; ++i) {
        const int w = rng.uniformInt(1, 24), h = rng.uniformInt(1, 9);
        Image<uint8_t> im = randomImage<uint8_t>(rng, w, h, 1, 3);
        const OzkPixelPos seed{rng.uniformInt(0, w - 1), rng.uniformInt(0, h - 1)};
        // Seed value 1 gets fill 2, and 0 or 2 gets fill 1, so the fill always differs from the
        // seed yet stays within 1 of it. Filled pixels still match, so the fill must remember what
        // it has visited; the area check catches a pixel counted twice.
        const uint8_t v = uint8_t(*im.px(seed.x, seed.y) == 1 ? 2 : 1);  // inside [seed - 1, seed + 1]
        const uint8_t in[3] = {v, v, v}, d1[3] = {1, 1, 1};
        for (int k : {4, 5}) expectFill(calls[std::size_t(k)], im, seed, in, d1, d1);
    }
    // The empty 32f interval leaves the seed alone.
    const auto f = calls32f();
    Image<float> flat{3, 3, 1, std::vector<float>(9, 2.0f)};
    const float fv[3] = {5, 0, 0}, lo[3] = {-1, 0, 0}, up[3] = {0.5f, 0, 0};
    // Seed 2 with lower -1 and upper 0.5 gives the interval from 3 to 2.5, which holds no value.
    // Range fills accept a negative delta, while the gradient fills refuse it.
    expectFill(f[4], flat, {1, 1}, fv, lo, up);
    // Three channels: in range in two channels, out in the third, not filled.
    Image<uint8_t> c3{2, 1, 3, {10, 10, 10, 11, 11, 20}};
    const uint8_t c3fill[3] = {0, 0, 0}, c3d[3] = {1, 1, 1};
    expectFill(calls[6], c3, {0, 0}, c3fill, c3d, c3d);
    expectFill(calls[10], c3, {0, 0}, c3fill, c3d, c3d);
}

// Fixtures whose waiting runs outgrow a quarter of the pixels: they complete inside a buffer of
// exactly the queried size, whatever its alignment.
TEST(FloodFill, AdversarialStacksCompleteInTheQueriedBuffer) {
    const auto calls = calls8u();
    // 8 x 3: a full row between two rows that match in every second column.
    Image<uint8_t> comb3{8, 3, 1, {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0}};
    const uint8_t fill[3] = {9, 9, 9}, d0[3] = {0, 0, 0};
    for (std::size_t shift = 0; shift < 8; ++shift)
        for (int k : {0, 1, 4, 5, 8, 9}) expectFill(calls[std::size_t(k)], comb3, {3, 1}, fill, d0, d0, 0, shift);
    // 1 x 3 seeded in the middle row.
    Image<uint8_t> col{1, 3, 1, {4, 4, 4}};
    // Both outer pixels wait at once, so two runs are pending for a region of three pixels.
    for (std::size_t shift = 0; shift < 8; ++shift) expectFill(calls[4], col, {0, 1}, fill, d0, d0, 0, shift);
    // Every 8 x 8 pattern of this family of combs and chessboards with 8-connectivity.
    ozktest::Rng rng(11);
    for (int i = 0; i < 60; ++i) {
        Image<uint8_t> im{8, 8, 1, std::vector<uint8_t>(64)};
        // Even i gives vertical combs and odd i a chessboard, each with a full row every fourth
        // line and a few random extra pixels. Pixel (0, 0) is always 1, because x + (i & 1) * y is
        // 0 there, so the seed is always on the pattern.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                im.v[std::size_t(y) * 8 + x] = uint8_t(((x + (i & 1) * y) % 2 == 0 || y % 4 == i % 4 || rng.uniformInt(0, 9) == 0) ? 1 : 0);
        for (int k : {1, 5, 9})
            if (im.v[0] == 1) expectFill(calls[std::size_t(k)], im, {0, 0}, fill, d0, d0, 0, std::size_t(i % 8));
    }
}

TEST(FloodFill, WorstCaseCombCompletesAtTheQueriedSize) {
    // Teeth in every second column, joined by one full row at the bottom, seeded on the full row:
    // the first scan pushes a run for every tooth.
    const int w = 301, h = 64;
    Image<uint8_t> im{w, h, 1, std::vector<uint8_t>(std::size_t(w) * h, 0)};
    // Even rows also match where x % 4 is 1, which bridges columns 0 to 2 and leaves column 3
    // open. The runs therefore split and merge from row to row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) im.v[std::size_t(y) * w + x] = uint8_t((x % 2 == 0 || y == h - 1 || (y % 2 == 0 && x % 4 == 1)) ? 1 : 0);
    const auto calls = calls8u();
    const uint8_t fill[3] = {2, 2, 2}, d0[3] = {0, 0, 0};
    for (int k : {0, 1, 4, 5, 8, 9}) expectFill(calls[std::size_t(k)], im, {w / 2, h - 1}, fill, d0, d0, 0, 3);
}

TEST(FloodFill, AFullStackStopsWithAnErrorInsideTheBuffer) {
    const int w = 9, h = 3;
    // The seed row is full and each outer row has five separate pixels, so ten runs want to wait,
    // more than any capacity tried here.
    std::vector<uint8_t> im = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    for (int64_t capacity : {0, 1, 3}) {
        std::vector<uint8_t> img = im;
        // The kernel is called directly because its capacity, counted in records, can be set below
        // what the size query would allow.
        GuardedBuffer buf(std::size_t(capacity) * sizeof(ozk::FillSegmentRecord));  // 8-aligned: ends at the guard
        OzkFillRegionRecord rec;
        std::memset(&rec, 0xCD, sizeof rec);
        const uint8_t fill = 5;
        EXPECT_EQ(ozk::kFillStackFull, (ozk::floodFillPlainKernel<uint8_t, 1, false>(img.data(), w, {w, h}, {4, 1}, &fill, &rec, buf.data(), capacity)));
        // The record must stay unwritten on this error. The image is not checked, as the fill may
        // have changed some pixels before the stack filled up.
        EXPECT_EQ(uint32_t(0xCDCDCDCD), uint32_t(rec.boxX));
    }
}

// Real images: coins (gray; 16u and 32f by scaling; quantised for the plain fills) and the
// motorcycle (three channels), seeded where they hold large regions.
template <class T>
Image<T> fromReal(const ozktest::NetpbmImage& src, int quantise, double scale) {
    Image<T> im{src.width, src.height, src.channels, {}};
    // Quantising divides as integers: with 64, pixel values 0 to 255 become 0 to 3, which gives
    // the plain fills large areas of equal value. The scale is applied afterwards.
    for (uint8_t p : src.pixels) im.v.push_back(T(double(quantise > 1 ? p / quantise : p) * scale));
    return im;
}

template <class T>
void realFills(const std::vector<FillCall<T>>& calls, double scale) {
    const ozktest::NetpbmImage gray = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    const ozktest::NetpbmImage rgb = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    // Must hold before the loop, as the seed is taken from width - 1 and height - 1.
    ASSERT_FALSE(gray.empty());
    ASSERT_FALSE(rgb.empty());
    for (const FillCall<T>& f : calls) {
        const ozktest::NetpbmImage& src = f.channels == 1 ? gray : rgb;
        const Image<T> im = fromReal<T>(src, f.kind == Kind::Plain ? 64 : 1, scale);
        T fill[3], lo[3], up[3];
        for (int c = 0; c < 3; ++c) {
            // For plain fills the image holds only 0 to 3 times scale, so this value never equals
            // the seed.
            fill[c] = T(255.0 * scale);
            lo[c] = T((f.kind == Kind::Grad ? 3 : 30) * scale);
            up[c] = T((f.kind == Kind::Grad ? 4 : 40) * scale);
        }
        // The last pixel as seed makes the fill start at the end of the last row, next to the
        // padding.
        expectFill(f, im, {src.width - 1, src.height - 1}, fill, lo, up, 1, 5);
        if (f.channels == 1) expectFill(f, im, {5, 5}, fill, lo, up, 1, 5);
    }
}

TEST(FloodFill, RealImagesMatchTheOracle) {
    realFills(calls8u(), 1.0);
    // 255 * 257 = 65535, so the 8-bit values spread over the whole 16u range; the 32f call below
    // maps them to 0 to 1.
    realFills(calls16u(), 257.0);
    realFills(calls32f(), 1.0 / 255.0);
}

#ifdef OZK_HAVE_PEER
// The peer fills the same pixel sets: plain (no differences), fixed range, floating range.
TEST(FloodFill, PeerFillsTheSamePixels) {
    const ozktest::NetpbmImage gray = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    const ozktest::NetpbmImage rgb = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    ASSERT_FALSE(gray.empty());
    ASSERT_FALSE(rgb.empty());
    for (const FillCall<uint8_t>& f : calls8u()) {
        SCOPED_TRACE(f.name);
        const ozktest::NetpbmImage& src = f.channels == 1 ? gray : rgb;
        cv::Mat base(src.height, src.width, f.channels == 1 ? CV_8UC1 : CV_8UC3, const_cast<uint8_t*>(src.pixels.data()));
        // base only wraps the loaded pixels, so the fill works on a copy and leaves the source
        // image intact for the next export.
        cv::Mat ours = base.clone();
        if (f.kind == Kind::Plain) ours.forEach<uint8_t>([](uint8_t& p, const int*) { p = uint8_t(p / 64); });
        // Cloned after the quantising step, so both fills start from identical pixels.
        cv::Mat theirs = ours.clone();
        const int d = f.kind == Kind::Grad ? (f.channels == 1 ? 3 : 8) : 25;
        // Upper is one more than lower, so swapped bounds would give a different region.
        const uint8_t fill[3] = {255, 255, 255}, lo[3] = {uint8_t(d), uint8_t(d), uint8_t(d)},
                      up[3] = {uint8_t(d + 1), uint8_t(d + 1), uint8_t(d + 1)};
        const OzkPixelPos seed{10, 10};
        std::vector<uint8_t> buf(std::size_t(querySize(f.kind, src.width, src.height)));
        OzkFillRegionRecord rec;
        ASSERT_EQ(ozkResultNoError, f.fn(ours.data, int(ours.step), {src.width, src.height}, seed, fill, lo, up, &rec, buf.data()));
        const cv::Scalar loS = f.kind == Kind::Plain ? cv::Scalar() : cv::Scalar(d, d, d);
        const cv::Scalar upS = f.kind == Kind::Plain ? cv::Scalar() : cv::Scalar(d + 1, d + 1, d + 1);
        // The low bits carry the connectivity. Without the fixed-range flag cv::floodFill compares
        // with neighbours already filled, which matches the gradient rule and, with zero
        // differences, also the plain one, as a chain of equal values always equals the seed.
        const int flags = (f.eight ? 8 : 4) | (f.kind == Kind::Range ? cv::FLOODFILL_FIXED_RANGE : 0);
        cv::Rect box;
        const int area = cv::floodFill(theirs, cv::Point(seed.x, seed.y), cv::Scalar(255, 255, 255), &box, loS, upS, flags);
        EXPECT_EQ(double(area), rec.area);
        EXPECT_EQ(box.x, rec.boxX);
        EXPECT_EQ(box.y, rec.boxY);
        EXPECT_EQ(box.width, rec.boxWidth);
        EXPECT_EQ(box.height, rec.boxHeight);
        // The largest absolute difference over all pixels and channels is 0 only if the two images
        // are identical.
        EXPECT_EQ(0.0, cv::norm(ours, theirs, cv::NORM_INF));
        // Guards against a trivial agreement in which both fills stop at or near the seed.
        EXPECT_GT(rec.area, 100.0);
    }
}
#endif

}  // namespace
