// A public frontal-face cascade converted to this library's classifier stages and run at one
// scale over a real photograph: the windows every stage keeps must match a direct
// double-precision evaluation of the same cascade, except where a decision of the latter lies
// within rounding distance of its threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ozkcv.h"
#include "support/netpbm.h"

namespace {

const char* const kCascadePath = "/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml";

struct Weak {
    int feature;
    double threshold, left, right;
};
struct CascadeStage {
    double threshold;
    std::vector<Weak> weak;
};
struct Feature {
    std::vector<OzkBox> rects;
    std::vector<double> weights;
};
struct Cascade {
    int width = 0, height = 0;
    std::vector<CascadeStage> stages;
    std::vector<Feature> features;
};

// The text between <tag> and </tag> from pos on; pos moves past it. Empty when absent.
std::string nextElement(const std::string& s, const std::string& tag, std::size_t& pos, std::size_t end = std::string::npos) {
    const std::size_t a = s.find("<" + tag + ">", pos);
    if (a == std::string::npos || a >= end) return {};
    const std::size_t b = s.find("</" + tag + ">", a);
    pos = b + tag.size() + 3;
    return s.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

bool parseCascade(const std::string& xml, Cascade& c) {
    std::size_t pos = 0;
    c.height = std::stoi(nextElement(xml, "height", pos));
    c.width = std::stoi(nextElement(xml, "width", pos));
    const std::size_t stagesEnd = xml.find("</stages>");
    std::size_t p = xml.find("<stages>");
    while (true) {
        std::size_t q = p;
        const std::string thr = nextElement(xml, "stageThreshold", q, stagesEnd);
        if (thr.empty()) break;
        CascadeStage st{std::stod(thr), {}};
        const std::size_t weakEnd = xml.find("</weakClassifiers>", q);
        while (true) {
            std::size_t r = q;
            const std::string nodes = nextElement(xml, "internalNodes", r, weakEnd);
            if (nodes.empty()) break;
            const std::string leaves = nextElement(xml, "leafValues", r, weakEnd);
            std::istringstream n(nodes), l(leaves);
            int a = 0, b = 0;
            Weak w{};
            n >> a >> b >> w.feature >> w.threshold;
            l >> w.left >> w.right;
            st.weak.push_back(w);
            q = r;
        }
        c.stages.push_back(st);
        p = weakEnd;
    }
    std::size_t f = xml.find("<features>");
    const std::size_t featuresEnd = xml.find("</features>");
    while (true) {
        std::size_t r = f;
        const std::string rects = nextElement(xml, "rects", r, featuresEnd);
        if (rects.empty()) break;
        Feature feat;
        std::size_t k = 0;
        while (true) {
            const std::string one = nextElement(rects, "_", k);
            if (one.empty()) break;
            std::istringstream in(one);
            OzkBox b{};
            double wt = 0;
            in >> b.x >> b.y >> b.width >> b.height >> wt;
            feat.rects.push_back(b);
            feat.weights.push_back(wt);
        }
        c.features.push_back(feat);
        f = r;
    }
    return c.width > 0 && !c.stages.empty() && !c.features.empty();
}

// One stage as this library's 32f classifier: a weak classifier per node, belowValue the left
// leaf (feature value below threshold * norm), aboveValue the right one.
OzkHaarClassifierState* buildStage(const Cascade& c, const CascadeStage& st) {
    std::vector<OzkBox> rects;
    std::vector<float> weights, thr, below, above;
    std::vector<int32_t> counts;
    for (const Weak& w : st.weak) {
        const Feature& f = c.features[w.feature];
        rects.insert(rects.end(), f.rects.begin(), f.rects.end());
        for (double x : f.weights) weights.push_back(float(x));
        counts.push_back(int32_t(f.rects.size()));
        thr.push_back(float(w.threshold));
        below.push_back(float(w.left));
        above.push_back(float(w.right));
    }
    OzkHaarClassifierState* s = nullptr;
    EXPECT_EQ(0, ozkiHaarClassifierInitAlloc_32f(&s, rects.data(), weights.data(), thr.data(), below.data(),
                                                 above.data(), counts.data(), int32_t(counts.size())));
    return s;
}

struct Frame {
    int W, H, w, h;
    std::vector<int32_t> sum32s;
    std::vector<float> sum32f, norm;
    std::vector<double> sqr;
};

// Integral tables of a crop and the window norm (inner-rectangle deviation times its area).
Frame prepare(const ozktest::NetpbmImage& img, int W, int H, const Cascade& c) {
    Frame f{W, H, W - c.width, H - c.height, {}, {}, {}, {}};
    std::vector<uint8_t> px(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) px[std::size_t(y) * W + x] = img.pixels[std::size_t(y) * img.width + x];
    const std::size_t n = std::size_t(W + 1) * (H + 1);
    f.sum32s.resize(n);
    f.sum32f.resize(n);
    f.sqr.resize(n);
    std::vector<double> sqr2(n);
    EXPECT_EQ(0, ozkiSqrIntegral_8u32s64f_C1R(px.data(), W, f.sum32s.data(), 4 * (W + 1), f.sqr.data(), 8 * (W + 1),
                                              {W, H}, 0, 0));
    EXPECT_EQ(0, ozkiSqrIntegral_8u32f64f_C1R(px.data(), W, f.sum32f.data(), 4 * (W + 1), sqr2.data(), 8 * (W + 1),
                                              {W, H}, 0, 0));
    f.norm.resize(std::size_t(f.w) * f.h);
    const OzkBox inner{1, 1, c.width - 2, c.height - 2};
    EXPECT_EQ(0, ozkiRectStdDev_32s32f_C1R(f.sum32s.data(), 4 * (W + 1), f.sqr.data(), 8 * (W + 1), f.norm.data(),
                                           4 * f.w, {f.w, f.h}, inner));
    const float area = float(inner.width * inner.height);
    for (float& v : f.norm) v = v > 0.0f ? v * area : 1.0f;
    return f;
}

// The direct evaluation of one window in double precision from the exact integer table. Sets
// *nearTie when a decision lies within a relative 1e-5 (weak classifiers) or 1e-4 (stages) of its threshold.
bool directAccepts(const Cascade& c, const Frame& f, int i, int j, int stages, bool* nearTie) {
    *nearTie = false;
    const double norm = f.norm[std::size_t(j) * f.w + i];
    auto at = [&](int x, int y) { return double(f.sum32s[std::size_t(j + y) * (f.W + 1) + i + x]); };
    for (int s = 0; s < stages; ++s) {
        const CascadeStage& st = c.stages[s];
        double S = 0;
        for (const Weak& w : st.weak) {
            const Feature& feat = c.features[w.feature];
            double t = 0;
            for (std::size_t k = 0; k < feat.rects.size(); ++k) {
                const OzkBox& b = feat.rects[k];
                t += double(float(feat.weights[k])) * (at(b.x + b.width, b.y + b.height) - at(b.x, b.y + b.height) -
                                                       at(b.x + b.width, b.y) + at(b.x, b.y));
            }
            const double limit = norm * double(float(w.threshold));
            // A zero threshold compares exact values in both evaluations.
            if (limit != 0.0 && std::fabs(t - limit) <= 1e-5 * (std::fabs(limit) + std::fabs(t))) *nearTie = true;
            S += t < limit ? double(float(w.left)) : double(float(w.right));
        }
        const double thr = double(float(st.threshold));
        if (std::fabs(S - thr) <= 1e-4 * (std::fabs(thr) + 1.0)) *nearTie = true;
        if (S < thr) return false;
    }
    return true;
}

void runCascade(const Cascade& c, const Frame& f, bool floatTables) {
    const int A = f.w * f.h;
    std::vector<uint8_t> mask(std::size_t(A), 1);
    int32_t count = A;
    std::vector<int32_t> survivors;
    for (const CascadeStage& st : c.stages) {
        OzkHaarClassifierState* s = buildStage(c, st);
        ASSERT_NE(nullptr, s);
        const OzkResult r =
            floatTables ? ozkiApplyHaarClassifier_32f_C1R(f.sum32f.data(), 4 * (f.W + 1), f.norm.data(), 4 * f.w,
                                                          mask.data(), f.w, {f.w, f.h}, &count, float(st.threshold), s)
                        : ozkiApplyHaarClassifier_32s32f_C1R(f.sum32s.data(), 4 * (f.W + 1), f.norm.data(), 4 * f.w,
                                                             mask.data(), f.w, {f.w, f.h}, &count,
                                                             float(st.threshold), s);
        ASSERT_EQ(0, r);
        ozkiHaarClassifierFree_32f(s);
        survivors.push_back(count);
    }
    EXPECT_GT(survivors[0], 0);
    EXPECT_LT(survivors[0], A);
    int ties = 0, accepted = 0;
    for (int j = 0; j < f.h; ++j)
        for (int i = 0; i < f.w; ++i) {
            bool tie = false;
            const bool want = directAccepts(c, f, i, j, int(c.stages.size()), &tie);
            const bool got = mask[std::size_t(j) * f.w + i] != 0;
            accepted += got;
            if (tie) {
                ++ties;
                continue;
            }
            ASSERT_EQ(want, got) << "window at " << i << ", " << j;
        }
    EXPECT_LT(ties, A / 20);  // trained stage thresholds sit close to sums of leaf values
    EXPECT_EQ(accepted, survivors.back());
    std::printf("  %s tables, %dx%d windows: %d after stage 1, %d accepted, %d near ties\n",
                floatTables ? "32f" : "32s", f.w, f.h, survivors[0], accepted, ties);
}

TEST(HaarCascade, FrontalFaceOnAPhotographMatchesDirectEvaluation) {
    std::ifstream in(kCascadePath);
    if (!in) GTEST_SKIP() << "cascade not installed: " << kCascadePath;
    std::stringstream text;
    text << in.rdbuf();
    Cascade c;
    ASSERT_TRUE(parseCascade(text.str(), c));
    ASSERT_EQ(25u, c.stages.size());
    ASSERT_EQ(24, c.width);
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.pgm"));
    ASSERT_FALSE(img.pixels.empty());
    // A large crop of the photograph through the 32s table form; a crop whose sums stay exact in
    // single precision through the 32f form.
    runCascade(c, prepare(img, 420, 340, c), false);
    runCascade(c, prepare(img, 240, 240, c), true);
}

}  // namespace
