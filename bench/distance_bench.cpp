// Distance transforms of a thresholded real image scaled to 1920 x 1080: 3x3 and 5x5 chamfer
// into 32f and the exact Euclidean transform, against the peer with the matching mask; fast
// marching over text strokes (no peer: time per megapixel of band); inpainting of a real
// photograph under a 3% text mask, radius 3, distances and state included, against the peer's
// distance-ordered method.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times library calls against OpenCV on the same inputs, mostly as pairs of functions named ozk
// and peer. The chamfer and exact transforms share one thresholded frame through run(), which owns
// the timing loop and hands each call a source and a preallocated float result. Fast marching and
// inpainting share a text scene that is built on first use. Inputs are ready before a loop starts,
// so loading and scaling are not timed. Inside inpaint_ozk the order is fixed: marching fills the
// distances, the state is built from them, and the state drives the fill.
constexpr int kW = 1920, kH = 1080;

// A Netpbm image of tests/data next to this file's folder (P5 gray or P6 colour); empty when it
// is missing.
cv::Mat readTestImage(const char* name, int channels) {
    // The path is cut at the last slash, so a source path of /src/bench/x.cpp and the name
    // coins.pgm give /src/bench/../tests/data/coins.pgm.
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind('/')) + "/../tests/data/" + name;
    cv::Mat img;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int w = 0, h = 0, maxv = 0;
        const char* header = channels == 1 ? "P5 %d %d %d" : "P6 %d %d %d";
        // All three header numbers must convert. The fgetc then consumes the one whitespace byte
        // after the maximum value, so that fread starts exactly on the first sample; without it
        // the image would be shifted by a byte.
        if (std::fscanf(f, header, &w, &h, &maxv) == 3 && std::fgetc(f) != EOF) {
            // A matrix made by create() has no padding between rows, which lets a single fread
            // fill it.
            img.create(h, w, channels == 1 ? CV_8UC1 : CV_8UC3);
            const std::size_t n = std::size_t(w) * h * channels;
            // A short read releases the matrix, so callers see it as empty and take their
            // synthetic scene instead of using half an image.
            if (std::fread(img.data, 1, n, f) != n) img.release();
        }
        std::fclose(f);
    }
    return img;
}

// coins.pgm thresholded; a synthetic scene when it is missing.
cv::Mat binaryFrame() {
    cv::Mat gray = readTestImage("coins.pgm", 1);
    if (gray.empty()) {
        gray.create(kH, kW, CV_8UC1);
        cv::randu(gray, 0, 256);
        cv::GaussianBlur(gray, gray, {0, 0}, 9.0);
    }
    cv::Mat big, bin;
    cv::resize(gray, big, {kW, kH}, 0, 0, cv::INTER_LINEAR);
    // Only values above 110 become 255; 110 itself becomes 0. The zero pixels are what the
    // distances are measured to.
    cv::threshold(big, bin, 110, 255, cv::THRESH_BINARY);
    return bin;
}

template <class F>
void run(benchmark::State& s, F f) {
    const cv::Mat src = binaryFrame();
    // The result already has the size and type that cv::distanceTransform produces, so the peer
    // reuses this memory and neither side allocates its output while timed.
    cv::Mat dst(kH, kW, CV_32FC1, cv::Scalar(0));
    for (auto _ : s) {
        f(src, dst);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

void chamfer3_ozk(benchmark::State& s) {
    // Costs of a side step and a diagonal step, the same pair OpenCV uses for DIST_L2 with a 3x3
    // mask. A pixel two columns and one row from the nearest zero gets 0.955 + 1.3693 = 2.3243,
    // where the exact distance is about 2.236.
    const float w[2] = {0.955f, 1.3693f};
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiDistanceTransform_3x3_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, w);
    });
}
void chamfer3_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_3); });
}
void chamfer5_ozk(benchmark::State& s) {
    // The third weight is for the knight's move that a 5x5 mask adds: two columns and one row away
    // costs 2.1969 in one step instead of 1.0 + 1.4 = 2.4.
    const float w[3] = {1.0f, 1.4f, 2.1969f};
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiDistanceTransform_5x5_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, w);
    });
}
void chamfer5_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_5); });
}
void exact_ozk(benchmark::State& s) {
    int32_t size = 0;
    // The size is asked for the same region that is transformed below, and the one buffer serves
    // all iterations.
    ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({kW, kH}, &size);
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiTrueDistanceTransform_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, buf.data());
    });
}
void exact_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_PRECISE); });
}

// A real photograph scaled to 1920 x 1080 and a mask of text strokes covering about 3% of it.
struct TextScene {
    cv::Mat photo, mask, damaged;
};
const TextScene& textScene() {
    // A function-local static is built once, by whichever benchmark asks first. Callers fetch it
    // before their loops, so the cost stays out of the timings, and they get a const reference
    // because the scene is shared.
    static const TextScene scene = [] {
        TextScene t;
        cv::Mat rgb = readTestImage("motorcycle_left.ppm", 3);
        if (rgb.empty()) {
            rgb.create(kH, kW, CV_8UC3);
            cv::randu(rgb, 0, 256);
            cv::GaussianBlur(rgb, rgb, {0, 0}, 5.0);
        }
        cv::resize(rgb, t.photo, {kW, kH}, 0, 0, cv::INTER_LINEAR);
        t.mask = cv::Mat(kH, kW, CV_8UC1, cv::Scalar(0));
        // Baselines run from y = 70 to 70 + 85 * 9 = 835, each line starting 13 pixels further
        // right, so that the strokes cross different parts of the photograph.
        for (int line = 0; line < 10; ++line)
            cv::putText(t.mask, "painted over text 0123456789", {20 + 13 * line, 70 + 85 * line},
                        cv::FONT_HERSHEY_SIMPLEX, 2.0, 255, 2);
        // Copying a cv::Mat shares its pixels; without clone() the white strokes would be painted
        // into photo as well.
        t.damaged = t.photo.clone();
        t.damaged.setTo(cv::Scalar(255, 255, 255), t.mask);
        return t;
    }();
    return scene;
}

void fastMarching_ozk(benchmark::State& s) {
    const TextScene& t = textScene();
    int32_t size = 0;
    ozkiFastMarchingGetBufferSize_8u32f_C1R({kW, kH}, &size);
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    cv::Mat d(kH, kW, CV_32FC1);
    for (auto _ : s) {
        ozkiFastMarching_8u32f_C1R(t.mask.data, int(t.mask.step), d.ptr<float>(), int(d.step), {kW, kH}, 3.0f,
                                   buf.data());
        benchmark::ClobberMemory();
    }
    // The band: the region and the zero pixels that took a negative distance.
    const double band = double(cv::countNonZero(d != 0.0f));
    s.counters["band_Mpx"] = band / 1e6;
}

void inpaint_ozk(benchmark::State& s) {
    const TextScene& t = textScene();
    int32_t size = 0;
    ozkiFastMarchingGetBufferSize_8u32f_C1R({kW, kH}, &size);
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    cv::Mat d(kH, kW, CV_32FC1), out(kH, kW, CV_8UC3);
    for (auto _ : s) {
        // The distances are computed again in each iteration and must be complete before the state
        // is created from them.
        ozkiFastMarching_8u32f_C1R(t.mask.data, int(t.mask.step), d.ptr<float>(), int(d.step), {kW, kH}, 0.0f,
                                   buf.data());
        OzkInpaintState* st = nullptr;
        ozkiInpaintInitAlloc_8u_C3R(&st, d.ptr<float>(), int(d.step), t.mask.data, int(t.mask.step), {kW, kH}, 3.0f,
                                    0);
        ozkiInpaint_8u_C3R(t.damaged.data, int(t.damaged.step), out.data, int(out.step), {kW, kH}, st);
        // The state is allocated per iteration, so it is released here too; otherwise memory would
        // grow with the iteration count.
        ozkiInpaintFree_8u_C3R(st);
        benchmark::ClobberMemory();
    }
    // For example, 62,208 mask pixels out of 2,073,600 give 3.0.
    s.counters["mask_percent"] = 100.0 * cv::countNonZero(t.mask) / (double(kW) * kH);
}
void inpaint_peer(benchmark::State& s) {
    const TextScene& t = textScene();
    cv::Mat out;
    for (auto _ : s) {
        cv::inpaint(t.damaged, t.mask, out, 3.0, cv::INPAINT_TELEA);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(fastMarching_ozk)->Name("FastMarching_8u32f_text_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(inpaint_ozk)->Name("Inpaint_8u_C3R_text3pct_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(inpaint_peer)->Name("Inpaint_8u_C3R_text3pct_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer3_ozk)->Name("DistanceTransform_3x3_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer3_peer)->Name("DistanceTransform_3x3_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer5_ozk)->Name("DistanceTransform_5x5_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer5_peer)->Name("DistanceTransform_5x5_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(exact_ozk)->Name("TrueDistanceTransform_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(exact_peer)->Name("TrueDistanceTransform_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);

}  // namespace
