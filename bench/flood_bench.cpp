// Flood fills of a large connected region of a real photograph scaled to 1920 x 1080 (one and
// three channels) against the peer's flood fill with the same seed and differences: plain fills
// on a posterised copy, fixed-range fills and floating-range (gradient) fills on the photograph.
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

#include "../tests/support/netpbm.h"
#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times flood fills of the library and of cv::floodFill from the same seed on the same image. A
// table row names the kind of fill, the channels, the connectivity and the library function; the
// first three also determine the tolerance and the peer's flags. Both runners call scene() to
// search for a seed with a large region, then pass their fill to timed(), which restores the image
// before each one. The area is reported as a counter on both sides, so equal work can be confirmed
// from the output.
constexpr int kW = 1920, kH = 1080;

enum Kind { kPlain, kRange, kGrad };

struct Scene {
    cv::Mat image;  // what the fill starts from
    cv::Point seed;
};

cv::Mat photo(int channels) {
    const ozktest::NetpbmImage p = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    if (p.empty()) std::abort();
    // This matrix only wraps the pixels of p; the const_cast is there because the constructor
    // takes a non-const pointer. The resize below writes into a matrix with its own memory, so
    // nothing returned refers to p.
    cv::Mat rgb(p.height, p.width, CV_8UC3, const_cast<uint8_t*>(p.pixels.data()));
    cv::Mat big;
    cv::resize(rgb, big, cv::Size(kW, kH), 0, 0, cv::INTER_LINEAR);
    if (channels == 3) return big;
    cv::Mat gray;
    cv::cvtColor(big, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

// Tolerance per channel, used both below and above: a plain fill accepts equal values only, and a
// fixed-range fill accepts up to 24 from the seed, so a seed of 100 takes 76 to 124. A gradient
// fill compares neighbours, hence the much smaller steps.
int delta(Kind k, int channels) { return k == kPlain ? 0 : k == kRange ? 24 : (channels == 1 ? 2 : 3); }

// The low bits carry the connectivity. Without the fixed-range flag the peer compares with
// neighbours already filled, which for a tolerance of 0 is the same as comparing with the seed.
int peerFlags(Kind k, bool eight) { return (eight ? 8 : 4) | (k == kRange ? cv::FLOODFILL_FIXED_RANGE : 0); }

// The image and the seed (of a coarse grid) whose region the peer finds largest.
Scene scene(Kind k, int channels, bool eight) {
    cv::Mat img = photo(channels);
    if (k == kPlain) img.forEach<uint8_t>([](uint8_t& p, const int*) { p = uint8_t(p / 64); });
    const int d = delta(k, channels);
    Scene best{img, {0, 0}};
    int bestArea = -1;
    // Rows 40 to 1000 and columns 40 to 1840 in steps of 120 make 9 * 16 = 144 trial fills.
    for (int y = 40; y < kH; y += 120)
        for (int x = 40; x < kW; x += 120) {
            // floodFill paints its input, so each trial needs a fresh copy; img itself is what
            // best.image shares.
            cv::Mat t = img.clone();
            const int area = cv::floodFill(t, cv::Point(x, y), cv::Scalar::all(255), nullptr, cv::Scalar::all(d),
                                           cv::Scalar::all(d), peerFlags(k, eight));
            // bestArea starts at -1, so the first seed is taken, and the strict comparison keeps
            // the earlier seed on a tie.
            if (area > bestArea) bestArea = area, best.seed = cv::Point(x, y);
        }
    return best;
}

using C1Plain = OzkResult (*)(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, uint8_t, OzkFillRegionRecord*, uint8_t*);
using C3Plain = OzkResult (*)(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*, OzkFillRegionRecord*,
                              uint8_t*);
using C1Delta = OzkResult (*)(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, uint8_t, uint8_t, uint8_t,
                              OzkFillRegionRecord*, uint8_t*);
using C3Delta = OzkResult (*)(uint8_t*, int32_t, OzkRoiSize, OzkPixelPos, const uint8_t*, const uint8_t*,
                              const uint8_t*, OzkFillRegionRecord*, uint8_t*);

// Each iteration restores the image (untimed) and fills once.
template <class Call>
void timed(benchmark::State& s, const Scene& sc, Call call) {
    cv::Mat work = sc.image.clone();
    int64_t area = 0;
    for (auto _ : s) {
        s.PauseTiming();
        // Without this a later iteration would start on a region already painted and measure
        // different work. work has the right size, so no memory is allocated.
        sc.image.copyTo(work);
        s.ResumeTiming();
        area = call(work);
        benchmark::ClobberMemory();
    }
    s.counters["area"] = double(area);
}

void runOzk(benchmark::State& s, Kind k, int channels, bool eight, void (*fn)()) {
    const Scene sc = scene(k, channels, eight);
    int32_t bytes = 0;
    // Gradient fills have their own size query; plain and range fills share the other one.
    if (k == kGrad)
        ozkiFloodFillGetSize_Grad({kW, kH}, &bytes);
    else
        ozkiFloodFillGetSize({kW, kH}, &bytes);
    std::vector<uint8_t> buf(static_cast<std::size_t>(bytes));
    const uint8_t d = uint8_t(delta(k, channels));
    const uint8_t fill3[3] = {255, 255, 255}, d3[3] = {d, d, d};
    const OzkPixelPos seed{sc.seed.x, sc.seed.y};
    timed(s, sc, [&](cv::Mat& m) {
        OzkFillRegionRecord rec{};
        const int32_t step = int32_t(m.step);
        // For one or three channels exactly one of these four conditions holds. Each cast must
        // restore the very type the pointer had before erase(), since calling through any other
        // function type is undefined.
        if (k == kPlain && channels == 1) reinterpret_cast<C1Plain>(fn)(m.data, step, {kW, kH}, seed, 255, &rec, buf.data());
        if (k == kPlain && channels == 3) reinterpret_cast<C3Plain>(fn)(m.data, step, {kW, kH}, seed, fill3, &rec, buf.data());
        if (k != kPlain && channels == 1) reinterpret_cast<C1Delta>(fn)(m.data, step, {kW, kH}, seed, 255, d, d, &rec, buf.data());
        if (k != kPlain && channels == 3) reinterpret_cast<C3Delta>(fn)(m.data, step, {kW, kH}, seed, fill3, d3, d3, &rec, buf.data());
        return int64_t(rec.area);
    });
}

void runPeer(benchmark::State& s, Kind k, int channels, bool eight) {
    cv::setNumThreads(1);
    const Scene sc = scene(k, channels, eight);
    const int d = delta(k, channels);
    timed(s, sc, [&](cv::Mat& m) {
        return int64_t(cv::floodFill(m, sc.seed, cv::Scalar::all(255), nullptr, cv::Scalar::all(d), cv::Scalar::all(d),
                                     peerFlags(k, eight)));
    });
}

// Lets functions with four different signatures sit in one table. A function pointer may be
// converted to another function type and back, but must not be called in between.
template <class F>
void (*erase(F f))() {
    return reinterpret_cast<void (*)()>(f);
}

struct Case {
    const char* name;
    Kind kind;
    int channels;
    bool eight;
    void (*fn)();
};

// kind and channels select the cast in runOzk, and eight sets the peer's connectivity. The
// compiler checks none of this against the function, so a new row must agree with it.
const Case kCases[] = {
    {"floodFill_4Con_8u_C1", kPlain, 1, false, erase(&ozkiFloodFill_4Con_8u_C1IR)},
    {"floodFill_8Con_8u_C1", kPlain, 1, true, erase(&ozkiFloodFill_8Con_8u_C1IR)},
    {"floodFill_4Con_8u_C3", kPlain, 3, false, erase(&ozkiFloodFill_4Con_8u_C3IR)},
    {"floodFill_8Con_8u_C3", kPlain, 3, true, erase(&ozkiFloodFill_8Con_8u_C3IR)},
    {"floodFill_Range4Con_8u_C1", kRange, 1, false, erase(&ozkiFloodFill_Range4Con_8u_C1IR)},
    {"floodFill_Range8Con_8u_C1", kRange, 1, true, erase(&ozkiFloodFill_Range8Con_8u_C1IR)},
    {"floodFill_Range4Con_8u_C3", kRange, 3, false, erase(&ozkiFloodFill_Range4Con_8u_C3IR)},
    {"floodFill_Range8Con_8u_C3", kRange, 3, true, erase(&ozkiFloodFill_Range8Con_8u_C3IR)},
    {"floodFill_Grad4Con_8u_C1", kGrad, 1, false, erase(&ozkiFloodFill_Grad4Con_8u_C1IR)},
    {"floodFill_Grad8Con_8u_C1", kGrad, 1, true, erase(&ozkiFloodFill_Grad8Con_8u_C1IR)},
    {"floodFill_Grad4Con_8u_C3", kGrad, 3, false, erase(&ozkiFloodFill_Grad4Con_8u_C3IR)},
    {"floodFill_Grad8Con_8u_C3", kGrad, 3, true, erase(&ozkiFloodFill_Grad8Con_8u_C3IR)},
};

// Runs during static initialisation, after kCases, which is defined above it. The closures copy
// their row, so they do not depend on the loop variable.
const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "/ozk").c_str(),
                                     [c](benchmark::State& s) { runOzk(s, c.kind, c.channels, c.eight, c.fn); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(c.name) + "/peer").c_str(),
                                     [c](benchmark::State& s) { runPeer(s, c.kind, c.channels, c.eight); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
