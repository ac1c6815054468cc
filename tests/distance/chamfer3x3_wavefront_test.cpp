// The 3x3 forward kernels and the 3x3 backward pass kernel of the 32f chamfer transform work on
// bands of rows at once. Here they run against scalar models that compute one row after the
// other, each row as a single chain (forward: pixels 1..3, groups of four through the pattern
// table, the rest one by one; backward: the lower-row minimum, then the right neighbour from the
// right end), bit for bit: every width from 2 to 70 (rows one after the other) and rows wide
// enough for a wavefront, heights from 1 to 20 (fewer rows than a band, full bands in lockstep),
// random and thresholded real images, steps well beyond the width, and every byte outside what a
// kernel may write compared afterwards.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "distance/chamfer_rows_32f.h"
#include "ozkcv.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedImage;

constexpr float kFmax = std::numeric_limits<float>::max();

float lesser(float x, float y) { return x < y ? x : y; }
float clamped(float v) { return v < kFmax ? v : kFmax; }
uint32_t bits(float f) { return ozktest::bitsOf(f); }

enum class Form { full, equal, cross };

// A plane of floats in a vector, row by row.
struct Plane {
    int w, h;
    std::vector<float> v;
    float& at(int x, int y) { return v[std::size_t(y) * w + x]; }
};

// Source bytes: random with a given share of zeros, or a thresholded window of a real image.
class Sources {
public:
    Sources() {
        for (const char* name : {"coins.pgm", "page.pgm"}) {
            ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath(name));
            if (!img.empty()) images_.push_back(std::move(img));
        }
    }
    bool haveImages() const { return !images_.empty(); }
    // kind 0: random, 1 and up: real images.
    std::vector<uint8_t> make(int kind, int w, int h, ozktest::Rng& rng) const {
        std::vector<uint8_t> s(std::size_t(w) * h);
        if (kind == 0 || images_.empty()) {
            const int share = rng.uniformInt(1, 12);  // zeros in share of 16
            for (auto& p : s) p = uint8_t(rng.uniformInt(0, 15) < share ? 0 : rng.uniformInt(1, 255));
            return s;
        }
        const ozktest::NetpbmImage& img = images_[std::size_t(kind - 1) % images_.size()];
        const int x0 = rng.uniformInt(0, img.width - w), y0 = rng.uniformInt(0, img.height - h);
        const int level = rng.uniformInt(60, 190);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s[std::size_t(y) * w + x] = img.pixels[std::size_t(y0 + y) * img.width + x0 + x] < level ? 0 : 1;
        return s;
    }

private:
    std::vector<ozktest::NetpbmImage> images_;
};

// The forward model: row 0 (full forms) and rows 1 .. rowCount, each as one chain.
void forwardModel(Form form, const std::vector<uint8_t>& src, Plane& d, int rowCount, const float* table) {
    const int w = d.w;
    const float a = table[4 * ozk::chamferEdgeRow], b = table[4 * ozk::chamferDiagonalRow];
    const float* steps = table + 4 * ozk::chamferStepRow;
    auto s = [&](int x, int y) { return src[std::size_t(y) * w + x]; };
    if (form != Form::cross)
        for (int x = 1; x < w; ++x) d.at(x, 0) = s(x, 0) == 0 ? 0.0f : clamped(d.at(x - 1, 0) + a);
    for (int y = 1; y <= rowCount; ++y) {
        auto up = [&](int x) { return d.at(x, y - 1); };
        auto pixel = [&](int x) {
            float v;
            if (form == Form::cross) {
                v = lesser(d.at(x - 1, y), up(x)) + a;
            } else {
                v = lesser(a + d.at(x - 1, y), a + up(x));
                v = x + 1 < w ? lesser(v, b + lesser(up(x - 1), up(x + 1))) : lesser(v, b + up(x - 1));
            }
            d.at(x, y) = s(x, y) == 0 ? 0.0f : clamped(v);
        };
        float v0 = a + up(0);
        if (form != Form::cross && w > 1) v0 = lesser(v0, b + up(1));
        d.at(0, y) = s(0, y) == 0 ? 0.0f : clamped(v0);
        const int groupEnd = form == Form::cross ? w : w - 1;
        int x = 1;
        for (; x < 4 && x < w; ++x) pixel(x);
        if (x == 4)
            for (; x + 4 <= groupEnd; x += 4) {
                int p = 0;
                for (int j = 0; j < 4; ++j) p |= s(x + j, y) == 0 ? 1 << j : 0;
                const float carry = d.at(x - 1, y);
                for (int j = 0; j < 4; ++j) {
                    const int xj = x + j;
                    float r = lesser(carry + steps[j], table[4 * p + j]);
                    r = lesser(up(xj) + a, r);
                    if (form == Form::full) r = lesser(lesser(up(xj - 1), up(xj + 1)) + b, r);
                    if (form == Form::equal) r = lesser(lesser(lesser(up(xj - 1), up(xj)), up(xj + 1)) + b, r);
                    r = lesser(r, kFmax);
                    d.at(xj, y) = s(xj, y) == 0 ? 0.0f : r;
                }
            }
        for (; x < w; ++x) pixel(x);
    }
}

// The backward model: rows h - 2 up to 0, each the lower-row minimum of every pixel and then the
// chain from the right end.
void backwardModel(Plane& d, float a, float b) {
    const int w = d.w;
    for (int y = d.h - 2; y >= 0; --y) {
        auto down = [&](int x) { return d.at(x, y + 1); };
        d.at(w - 1, y) = lesser(d.at(w - 1, y), lesser(b + down(w - 2), a + down(w - 1)));
        for (int x = 1; x < w - 1; ++x)
            d.at(x, y) = lesser(d.at(x, y), lesser(a + down(x), b + lesser(down(x - 1), down(x + 1))));
        d.at(0, y) = lesser(d.at(0, y), lesser(b + down(1), a + down(0)));
        float right = d.at(w - 1, y);
        for (int x = w - 2; x >= 0; --x) d.at(x, y) = right = lesser(d.at(x, y), a + right);
    }
}

struct Weights {
    Form form;
    float a, b;
};
// a < b < 2a, a > b (the cheap diagonal), a == b, b >= 2a, and weights whose sums reach the
// clamp. The backward kernel runs only with full-form weights.
const Weights kWeights[] = {{Form::full, 1.0f, 1.4f},       {Form::full, 0.955f, 1.3693f}, {Form::full, 3.0f, 5.0f},
                            {Form::full, 1.4f, 1.0f},       {Form::full, 3e38f, 3.3e38f},  {Form::equal, 1.0f, 1.0f},
                            {Form::equal, 0.7f, 0.7f},      {Form::equal, 3e38f, 3e38f},   {Form::cross, 1.0f, 2.0f},
                            {Form::cross, 0.3f, 0.9f},      {Form::cross, 1.5e38f, 3.2e38f}};

// Every width from 2 to 70, and rows wide enough for a wavefront and for a full band of rows in
// lockstep.
std::vector<int> widths() {
    std::vector<int> v;
    for (int w = 2; w <= 70; ++w) v.push_back(w);
    for (int w : {97, 191, 192, 203, 262, 383}) v.push_back(w);
    return v;
}

// Destination planes: padding on both sides, and a step of the width plus 40 to 70 floats.
GuardedImage<float> destination(int w, int h, int pad) { return GuardedImage<float>(w, h, 1, pad, 1, 4 * (40 + w % 31)); }

TEST(ChamferWavefront32f, ForwardKernelsEqualTheRowByRowModel) {
    const Sources sources;
    ASSERT_TRUE(sources.haveImages());
    ozktest::Rng rng(3);
    for (const Weights& wt : kWeights) {
        alignas(16) float table[ozk::kChamferPatternRows32f * 4];
        ozk::buildChamferPatternTable_32f(table, wt.a, wt.b);
        const auto kernel = wt.form == Form::cross   ? ozk::chamfer3x3FwdRowKernel3_8u32f
                            : wt.form == Form::equal ? ozk::chamfer3x3FwdRowKernel2_8u32f
                                                     : ozk::chamfer3x3FwdRowKernel1_8u32f;
        for (int kind = 0; kind < 3; ++kind)
            for (int w : widths())
                for (int rows = 0; rows <= 19; ++rows) {
                    // One row more than the kernel writes: the row below must stay as it is.
                    const int h = rows + 2;
                    SCOPED_TRACE(testing::Message() << "weights " << wt.a << "," << wt.b << " source " << kind << " "
                                                    << w << " wide, " << rows << " rows");
                    const std::vector<uint8_t> src = sources.make(kind, w, h, rng);
                    GuardedImage<uint8_t> s(w, h, 1, 3, 1, 50 + w % 7);
                    s.fillRoi([&](int x, int y, int) { return src[std::size_t(y) * w + x]; });
                    GuardedImage<float> d = destination(w, h, 1 + w % 3);
                    d.fillRoi([&](int x, int y, int) {
                        if (y == 0 && (x == 0 || wt.form == Form::cross))  // what the caller writes first
                            return src[std::size_t(x)] == 0 ? 0.0f : x == 0 ? kFmax : float(rng.uniformReal(0, 9));
                        return float(rng.uniformReal(-5.0, 5.0));  // negative: a read before the write shows
                    });
                    Plane want{w, h, d.roiCopy()};
                    forwardModel(wt.form, src, want, rows, table);
                    kernel(&s.at(0, 1), &d.at(0, 1), table, s.step(), d.step(), w - 1, rows);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ASSERT_EQ(bits(want.at(x, y)), bits(d.at(x, y))) << "pixel " << x << ", " << y;
                    ASSERT_TRUE(d.outsideUnchanged());
                    ASSERT_TRUE(s.outsideUnchanged());
                }
    }
}

// Inputs: what the forward model leaves for a random or real source (a distance map with runs
// of equal values), or random values with features, values at the threshold and the largest
// float mixed in.
TEST(ChamferWavefront32f, BackwardPassKernelEqualsTheRowByRowModel) {
    const Sources sources;
    ASSERT_TRUE(sources.haveImages());
    ozktest::Rng rng(9);
    for (const Weights& wt : kWeights) {
        if (wt.form == Form::cross) continue;
        alignas(16) float table[ozk::kChamferPatternRows32f * 4];
        ozk::buildChamferPatternTable_32f(table, wt.a, wt.b);
        const float t = wt.a > wt.b ? wt.b : wt.a;
        for (int kind = 0; kind < 4; ++kind)
            for (int w : widths())
                for (int h = 1; h <= 20; ++h) {
                    SCOPED_TRACE(testing::Message() << "weights " << wt.a << "," << wt.b << " input " << kind << " "
                                                    << w << "x" << h);
                    Plane in{w, h, std::vector<float>(std::size_t(w) * h)};
                    if (kind < 3) {
                        const std::vector<uint8_t> src = sources.make(kind, w, h, rng);
                        in.at(0, 0) = src[0] == 0 ? 0.0f : kFmax;
                        forwardModel(wt.form, src, in, h - 1, table);
                    } else {
                        for (float& v : in.v) {
                            const int c = rng.uniformInt(0, 5);
                            v = c == 0 ? 0.0f : c == 1 ? t : c == 2 ? kFmax : float(rng.uniformReal(0.0, 30.0));
                        }
                    }
                    GuardedImage<float> d = destination(w, h, w % 4);
                    d.fillRoi([&](int x, int y, int) { return in.at(x, y); });
                    backwardModel(in, wt.a, wt.b);
                    const ozk::ChamferWeightRecord r{wt.a, wt.b, t};
                    ozk::chamfer3x3PassKernel_32f(d.roi(), &r, d.step() / 4, w, h);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ASSERT_EQ(bits(in.at(x, y)), bits(d.at(x, y))) << "pixel " << x << ", " << y;
                    ASSERT_TRUE(d.outsideUnchanged());
                }
    }
}

// The cross form (b at least 2a) of the whole transform, whose backward pass runs on bands of
// rows too, against the passes one row after the other: row 0 by the chain rule, the forward
// kernel's rows, then the last row and each row above it from the right end, a pixel above a
// taking the least of itself and a plus the lesser of its right and lower neighbours.
TEST(ChamferWavefront32f, CrossFormEqualsTheRowByRowPasses) {
    const Sources sources;
    ASSERT_TRUE(sources.haveImages());
    ozktest::Rng rng(13);
    for (const Weights& wt : kWeights) {
        if (wt.form != Form::cross) continue;
        alignas(16) float table[ozk::kChamferPatternRows32f * 4];
        ozk::buildChamferPatternTable_32f(table, wt.a, wt.b);
        const float metrics[2] = {wt.a, wt.b};
        const float a = wt.a;
        auto add = [](float v, float w) { return clamped(v + w); };
        for (int kind = 0; kind < 3; ++kind)
            for (int w : widths())
                for (int h = 1; h <= 20; ++h) {
                    SCOPED_TRACE(testing::Message() << "weights " << wt.a << "," << wt.b << " source " << kind << " "
                                                    << w << "x" << h);
                    const std::vector<uint8_t> src = sources.make(kind, w, h, rng);
                    Plane want{w, h, std::vector<float>(std::size_t(w) * h)};
                    want.at(0, 0) = src[0] == 0 ? 0.0f : kFmax;
                    for (int x = 1; x < w; ++x) want.at(x, 0) = src[std::size_t(x)] == 0 ? 0.0f : add(want.at(x - 1, 0), a);
                    forwardModel(Form::cross, src, want, h - 1, table);
                    for (int x = w - 2; x >= 0; --x)
                        if (want.at(x, h - 1) > a) want.at(x, h - 1) = lesser(add(want.at(x + 1, h - 1), a), want.at(x, h - 1));
                    for (int y = h - 2; y >= 0; --y)
                        for (int x = w - 1; x >= 0; --x) {
                            float& v = want.at(x, y);
                            if (!(v > a)) continue;
                            const float n = x == w - 1 ? want.at(x, y + 1) : lesser(want.at(x + 1, y), want.at(x, y + 1));
                            v = lesser(add(n, a), v);
                        }
                    GuardedImage<uint8_t> s(w, h, 1, 2, 0, 33);
                    s.fillRoi([&](int x, int y, int) { return src[std::size_t(y) * w + x]; });
                    GuardedImage<float> d = destination(w, h, 1);
                    d.fillRoi([&](int, int, int) { return -1.0f; });
                    ASSERT_EQ(ozkiDistanceTransform_3x3_8u32f_C1R(s.roi(), s.step(), d.roi(), d.step(), {w, h}, metrics),
                              ozkResultNoError);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            ASSERT_EQ(bits(want.at(x, y)), bits(d.at(x, y))) << "pixel " << x << ", " << y;
                    ASSERT_TRUE(d.outsideUnchanged());
                }
    }
}

}  // namespace
