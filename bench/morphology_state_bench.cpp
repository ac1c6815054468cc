// Row-run dilation and erosion at 1920 x 1080 (masks of one run a row: diamonds and a cross)
// against the peer's dilation and erosion with the same mask and a replicated border.
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

#include "bench_common.h"
#include "morphology/morph_build.h"
#include "morphology/row_runs.h"

namespace {

// Times row-run dilation and erosion against the peer on random full-size images. The registered
// cases reach one templated runner through a wrapper for the sample type. That runner analyses the
// mask into a record, sizes the work buffer from the record and only then enters the timed loop,
// where the driver reads both. The peer runner builds its kernel with the same mask function, so
// the two sides work on one shape.
constexpr int kW = 1920, kH = 1080;

template <class T>
using Driver = OzkResult (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, const ozk::MaskShapeRecord*, uint8_t*);

// A diamond (|dx| + |dy| <= r) or a cross of arm r, as the peer's kernel.
cv::Mat maskMat(bool diamond, int r) {
    // Starts from zeros because the loops write only the cells that belong to the shape.
    cv::Mat m = cv::Mat::zeros(2 * r + 1, 2 * r + 1, CV_8U);
    // Offsets run from -r to r and are shifted by r into matrix indices. A diamond of r = 2 gets
    // rows of 1, 3, 5, 3 and 1 ones, and a cross of r = 1 gets 1, 3 and 1, so each row holds a
    // single run.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (diamond ? std::abs(x) + std::abs(y) <= r : (x == 0 || y == 0)) m.at<uint8_t>(y + r, x + r) = 1;
    return m;
}

cv::Mat benchImage(int type) {
    cv::Mat m(kH, kW, type);
    // The upper bound is exclusive for integer types, so 8u samples lie in 0..254. The default
    // generator moves on with each call, so two runs get different pixels of the same
    // distribution.
    cv::randu(m, cv::Scalar::all(0), cv::Scalar::all(255));
    return m;
}

template <class T>
void runOzk(benchmark::State& s, Driver<T> driver, int type, int32_t dataType, bool diamond, int r) {
    const cv::Mat src = benchImage(type), mask = maskMat(diamond, r);
    cv::Mat dst(kH, kW, type);
    const int k = 2 * r + 1;
    std::vector<int32_t> arrays(6 * std::size_t(k));
    // The division truncates and the extra word covers the remainder: 20 bytes would give 3 words,
    // or 24 bytes. Words of 64 bits also give the record 8-byte alignment.
    std::vector<uint64_t> record(std::size_t(ozk::maskScratchRecordBytes(k) / 8 + 1));
    // The scratch is laid over the two vectors, so both must stay alive and unresized while the
    // driver uses sc.record.
    const ozk::MaskScratch sc = ozk::maskScratchAt(arrays.data(), reinterpret_cast<uint8_t*>(record.data()), k);
    // Fills the record, so it has to run before the buffer is sized from its height and
    // lengthCount. A mask of another class would not suit the row-run drivers, hence the abort.
    if (ozk::analyseMaskShape(mask.ptr<uint8_t>(), k, k, r, r, 0, sc) != ozk::maskShapeRowRuns) std::abort();
    int32_t bytes = 0;
    ozk::rowRunsBufferSize(kW, 0, sc.record->height, sc.record->lengthCount, dataType, src.channels(), &bytes);
    auto buf = ozkbench::alignedBlock(std::size_t(bytes));
    for (auto _ : s) {
        driver(src.ptr<T>(), int(src.step), dst.ptr<T>(), int(dst.step), kW, kH, sc.record, buf.get());
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

// Fixes T, so a driver for another sample type does not compile here.
void runOzk8u(benchmark::State& s, Driver<uint8_t> d, int type, int32_t dt, bool diamond, int r) {
    runOzk(s, d, type, dt, diamond, r);
}
void runOzk16s(benchmark::State& s, Driver<int16_t> d, int type, int32_t dt, bool diamond, int r) {
    runOzk(s, d, type, dt, diamond, r);
}
void runOzk32f(benchmark::State& s, Driver<float> d, int type, int32_t dt, bool diamond, int r) {
    runOzk(s, d, type, dt, diamond, r);
}

void runPeer(benchmark::State& s, bool isMax, int type, bool diamond, int r) {
    const cv::Mat src = benchImage(type), el = maskMat(diamond, r);
    cv::Mat dst(kH, kW, type);
    for (auto _ : s) {
        // The point (-1, -1) puts the anchor at the kernel centre, which matches the r, r given to
        // the mask analysis.
        if (isMax) cv::dilate(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        else cv::erode(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

// The number in the case name is the mask side 2r + 1, so r = 2 is diamond5.
BENCHMARK_CAPTURE(runOzk8u, dil8uC1d2, ozk::dilateRowRuns_8u_C1, CV_8UC1, ozkElem8u, true, 2)
    ->Name("rowRunsDilate_8u_C1_diamond5/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPeer, dil8uC1d2, true, CV_8UC1, true, 2)
    ->Name("rowRunsDilate_8u_C1_diamond5/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runOzk8u, ero8uC4d3, ozk::erodeRowRuns_8u_C4, CV_8UC4, ozkElem8u, true, 3)
    ->Name("rowRunsErode_8u_C4_diamond7/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPeer, ero8uC4d3, false, CV_8UC4, true, 3)
    ->Name("rowRunsErode_8u_C4_diamond7/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runOzk32f, dil32fC1d3, ozk::dilateRowRuns_32f_C1, CV_32FC1, ozkElem32f, true, 3)
    ->Name("rowRunsDilate_32f_C1_diamond7/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPeer, dil32fC1d3, true, CV_32FC1, true, 3)
    ->Name("rowRunsDilate_32f_C1_diamond7/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runOzk16s, ero16sC1c1, ozk::erodeRowRuns_16s_C1, CV_16SC1, ozkElem16s, false, 1)
    ->Name("rowRunsErode_16s_C1_cross3/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runPeer, ero16sC1c1, false, CV_16SC1, false, 1)
    ->Name("rowRunsErode_16s_C1_cross3/peer")->Unit(benchmark::kMicrosecond);

}  // namespace
