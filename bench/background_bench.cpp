// Background models on a 1280x720 sequence made from a real photograph: a bright block moves over
// it, with per-frame noise. The mixture model (5 components, shadow detection on, automatic rate)
// against cv::BackgroundSubtractorMOG2::apply with the same parameters; the two foreground models
// per frame against the same peer call, for scale. The foreground models are bound by memory, so
// each also runs against a copy of as many bytes as its state holds ("..._againstStateCopy": the
// peer side is a memcpy of that many bytes, in blocks of at most 256 MB).
#include "bench_images.h"
#include <opencv2/imgproc.hpp>
#include <opencv2/video/background_segm.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../tests/motion/background_params.h"
#include "bench_common.h"
#include "motion/background_gaussian.h"
#include "motion/background_histogram.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1280, kH = 720, kFrames = 16;

const std::vector<cv::Mat>& frames() {
    static const std::vector<cv::Mat> f = [] {
        const cv::Mat base = ozkbench::scaledPhoto(kW, kH, 3);
        std::vector<cv::Mat> out;
        cv::RNG rng(7);
        for (int t = 0; t < kFrames; ++t) {
            cv::Mat fr = base.clone(), noise(kH, kW, CV_16SC3);
            rng.fill(noise, cv::RNG::NORMAL, 0, 3);
            cv::Mat wide;
            fr.convertTo(wide, CV_16SC3);
            wide += noise;
            wide.convertTo(fr, CV_8UC3);
            cv::rectangle(fr, cv::Rect(100 + 40 * t, 200, 160, 120), cv::Scalar(230, 240, 250), cv::FILLED);
            out.push_back(fr);
        }
        return out;
    }();
    return f;
}

struct MixtureRun {
    std::vector<uint8_t> buf;
    cv::Mat mask = cv::Mat(kH, kW, CV_8U);
    int t = 0;
    MixtureRun() {
        int32_t size = 0;
        ozkiFGMMGetBufferSize_8u_C3R({kW, kH}, 5, &size);
        buf.assign(std::size_t(size), 0);
        const OzkFGMMModelRecord m = ozktest::mixtureDefaults(true);
        ozkiFGMMInit_8u_C3R({kW, kH}, 5, &m, buf.data());
    }
    void step() {
        const cv::Mat& f = frames()[t++ % kFrames];
        ozkiFGMMForeground_8u_C3R(f.data, int(f.step), mask.data, int(mask.step), {kW, kH}, buf.data(), nullptr, -1.0);
    }
};

struct PeerRun {
    cv::Ptr<cv::BackgroundSubtractorMOG2> mog = cv::createBackgroundSubtractorMOG2(500, 16.0, true);
    cv::Mat mask;
    int t = 0;
    PeerRun() { mog->setNMixtures(5); }
    void step() { mog->apply(frames()[t++ % kFrames], mask, -1.0); }
};

struct GaussianRun {
    OzkForegroundGaussianState* st = nullptr;
    cv::Mat bg = cv::Mat(kH, kW, CV_8UC3), mask = cv::Mat(kH, kW, CV_8U);
    int t = 0;
    GaussianRun() {
        const cv::Mat& f = frames()[0];
        int model = 0;
        ozkiForegroundGaussianInitAlloc_8u_C3R(f.data, int(f.step), {kW, kH}, &model, &st);
    }
    ~GaussianRun() { ozkiForegroundGaussianFree_8u_C3R(st); }
    // The record, the pointer table, the background image, the mask and the pixel records.
    static std::size_t stateBytes() {
        const std::size_t n = std::size_t(kW) * kH;
        return sizeof(ozk::ForegroundGaussianState) +
               n * (sizeof(void*) + 3 + 1 + sizeof(ozk::ForegroundGaussianPixelRecord<3>));
    }
    void step() {
        const cv::Mat& f = frames()[t++ % kFrames];
        ozkiForegroundGaussian_8u_C3R(f.data, int(f.step), bg.data, int(bg.step), mask.data, int(mask.step),
                                      {kW, kH}, st);
    }
};

struct HistogramRun {
    OzkForegroundHistogramState* st = nullptr;
    cv::Mat ref = cv::Mat(kH, kW, CV_8UC3), mask = cv::Mat(kH, kW, CV_8U);
    int t = 0;
    HistogramRun() {
        const cv::Mat& f = frames()[0];
        int model = 0;
        ozkiForegroundHistogramInitAlloc_8u_C3R(f.data, int(f.step), {kW, kH}, &model, &st);
    }
    ~HistogramRun() { ozkiForegroundHistogramFree_8u_C3R(st); }
    // The record, the pixel records, the two entry blocks, the two change masks, the reference
    // image and the previous frame.
    static std::size_t stateBytes() {
        const std::size_t n = std::size_t(kW) * kH;
        return sizeof(ozk::ForegroundHistogramState) +
               n * (sizeof(ozk::ForegroundHistogramPixelRecord) + 25 * sizeof(ozk::ColorFeatureRecord<3>) +
                    40 * sizeof(ozk::ChangeFeatureRecord<3>) + 2 + 2 * 3);
    }
    void step() {
        const cv::Mat& f = frames()[t++ % kFrames];
        ozkiForegroundHistogram_8u_C3R(f.data, int(f.step), mask.data, int(mask.step), {kW, kH}, st);
        ozkiForegroundHistogramUpdate_8u_C3R(f.data, int(f.step), mask.data, int(mask.step), ref.data,
                                             int(ref.step), {kW, kH}, st);
    }
};

// A copy of `bytes` bytes between two blocks of their own, both touched before timing. The blocks
// hold at most 256 MB each (a state of 900 MB would otherwise take 1.8 GB more): a larger count is
// copied block after block, each pass far larger than any cache, so it runs at the same rate.
struct StateCopy {
    static constexpr std::size_t kBlock = std::size_t(256) << 20;
    std::size_t bytes, block;
    std::unique_ptr<uint8_t, ozkbench::FreeDeleter> from, to;
    explicit StateCopy(std::size_t n)
        : bytes(n), block(n < kBlock ? n : kBlock), from(ozkbench::alignedBlock(block)),
          to(ozkbench::alignedBlock(block)) {}
    void step() {
        for (std::size_t done = 0; done < bytes; done += block) {
            const std::size_t n = bytes - done < block ? bytes - done : block;
            std::memcpy(to.get(), from.get(), n);
            benchmark::DoNotOptimize(to.get());
        }
    }
};

// Each run is made, untimed, before its case's first timing loop, so that filtered-out cases
// allocate nothing.
template <class Run>
void prepare(std::unique_ptr<Run>& r) {
    if (!r) r = std::make_unique<Run>();
}
template <class Run>
void prepareCopy(std::unique_ptr<StateCopy>& c) {
    if (!c) c = std::make_unique<StateCopy>(Run::stateBytes());
}

void registerAll() {
    static std::unique_ptr<MixtureRun> mixture;
    static std::unique_ptr<GaussianRun> gaussian;
    static std::unique_ptr<HistogramRun> histogram;
    static std::unique_ptr<PeerRun> peer1, peer2, peer3;
    const int64_t pixels = int64_t(kW) * kH;
    ozkbench::registerPreparedPair(
        "FGMMForeground_8u_C3R_720p", pixels, [] { prepare(mixture); }, [] { mixture->step(); },
        [] { prepare(peer1); }, [] { peer1->step(); });
    ozkbench::registerPreparedPair(
        "ForegroundGaussian_8u_C3R_720p", pixels, [] { prepare(gaussian); }, [] { gaussian->step(); },
        [] { prepare(peer2); }, [] { peer2->step(); });
    ozkbench::registerPreparedPair(
        "ForegroundHistogramAndUpdate_8u_C3R_720p", pixels, [] { prepare(histogram); }, [] { histogram->step(); },
        [] { prepare(peer3); }, [] { peer3->step(); });
    static std::unique_ptr<StateCopy> gaussianCopy, histogramCopy;
    ozkbench::registerPreparedPair(
        "ForegroundGaussian_8u_C3R_720p_againstStateCopy", pixels, [] { prepare(gaussian); },
        [] { gaussian->step(); }, [] { prepareCopy<GaussianRun>(gaussianCopy); }, [] { gaussianCopy->step(); });
    ozkbench::registerPreparedPair(
        "ForegroundHistogramAndUpdate_8u_C3R_720p_againstStateCopy", pixels, [] { prepare(histogram); },
        [] { histogram->step(); }, [] { prepareCopy<HistogramRun>(histogramCopy); }, [] { histogramCopy->step(); });
}

const bool kRegistered = (registerAll(), true);

}  // namespace
