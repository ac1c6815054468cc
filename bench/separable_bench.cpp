// A separable 5x5 filter through the exported row pipeline and column pipeline, run as a caller
// would over a large image: strips of 64 output rows whose filtered rows stay in the cache. Against
// cv::sepFilter2D (replicated columns; the column pass covers the rows it has full windows for).
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Runs a 5 x 5 separable filter as two pipeline passes over short strips and compares it with one
// cv::sepFilter2D call. inStrips drives both ozk cases: for each strip the row pass fills a small
// set of intermediate rows, and the column pass then reads them through the same pointer table.
// The row pass must come first, as the next strip overwrites those rows.
constexpr int kW = 1920, kH = 1080, kK = 5, kStrip = 64;

// Runs rowPass(first source row, rows, row pointers) and colPass(row pointers, first output row,
// rows) strip by strip over a ring of kStrip + kK - 1 filtered rows.
template <class T, class Row, class Col>
void inStrips(std::vector<T*>& ring, Row rowPass, Col colPass) {
    // An output row needs five source rows, so there are 1080 - 5 + 1 = 1076 of them.
    const int outRows = kH - kK + 1;
    for (int y = 0; y < outRows; y += kStrip) {
        // Sixteen full strips cover 1024 rows and the last one has 52. It filters 52 + 4 = 56
        // source rows from 1024, ending exactly at row 1079.
        const int n = outRows - y < kStrip ? outRows - y : kStrip;
        // The pointers are not rotated between strips. The strip at y = 64 starts again at the
        // first pointer, so source rows 64 to 67, already filtered for the strip before, are
        // filtered once more.
        rowPass(y, n + kK - 1, ring.data());
        colPass(ring.data(), y, n);
    }
}

void separable8u16s_ozk(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_8U), dst(kH, kW, CV_16S);
    cv::randu(src, 0, 256);
    cv::Mat rows(kStrip + kK - 1, kW, CV_16S);
    std::vector<int16_t*> ptr(kStrip + kK - 1);
    for (int y = 0; y < kStrip + kK - 1; ++y) ptr[std::size_t(y)] = rows.ptr<int16_t>(y);
    const int16_t taps[kK] = {1, 4, 6, 4, 1};
    int32_t rs = 0, cs = 0;
    // The row buffer is sized for the full image height, although a pass covers at most 68 rows.
    // The column buffer is sized for kStrip, which n never exceeds.
    ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R({kW, kH}, kK, &rs);
    ozkiFilterColumnPipelineGetBufferSize_16s_C1R({kW, kStrip}, kK, &cs);
    std::vector<uint8_t> rb(static_cast<std::size_t>(rs)), cb(static_cast<std::size_t>(cs));
    for (auto _ : s) {
        inStrips(
            ptr,
            [&](int y, int n, int16_t** r) {
                // The row pass divides by 1, so its sums reach at most 16 * 255 = 4080 and fit the
                // 16-bit intermediate rows without losing precision.
                ozkiFilterRowBorderPipeline_8u16s_C1R(src.ptr(y), int(src.step), r, {kW, n}, taps, kK, 2,
                                                      ozkEdgeReplicate, 0, 1, rb.data());
            },
            [&](int16_t** r, int y, int n) {
                // Output y is centred on source row y + 2, so rows 2 to 1077 are written and two
                // at each end are not. The divisor 256 is 16 * 16 and undoes both passes: a flat
                // 10 becomes 160, then 2560, then 10.
                ozkiFilterColumnPipeline_16s_C1R(r, dst.ptr<int16_t>(y + 2), int(dst.step), {kW, n}, taps, kK, 256,
                                                 cb.data());
            });
        benchmark::ClobberMemory();
    }
}
void separable8u16s_peer(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_8U), dst;
    cv::randu(src, 0, 256);
    const cv::Mat kx = (cv::Mat_<float>(1, kK) << 1, 4, 6, 4, 1);
    // All scaling sits in the column kernel: kx sums to 16 and ky to 1 / 16, so the overall gain
    // is 1, as in the two passes above.
    const cv::Mat ky = kx / 256.0f;
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_16S, kx, ky, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
}
void separable32f_ozk(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_32F), dst(kH, kW, CV_32F);
    cv::randu(src, 0, 1);
    cv::Mat rows(kStrip + kK - 1, kW, CV_32F);
    std::vector<float*> ptr(kStrip + kK - 1);
    for (int y = 0; y < kStrip + kK - 1; ++y) ptr[std::size_t(y)] = rows.ptr<float>(y);
    // These taps sum to 1, so each pass keeps the level by itself and neither pipeline call takes
    // a divisor.
    const float taps[kK] = {1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f};
    int32_t rs = 0, cs = 0;
    ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R({kW, kH}, kK, &rs);
    ozkiFilterColumnPipelineGetBufferSize_32f_C1R({kW, kStrip}, kK, &cs);
    std::vector<uint8_t> rb(static_cast<std::size_t>(rs)), cb(static_cast<std::size_t>(cs));
    for (auto _ : s) {
        inStrips(
            ptr,
            [&](int y, int n, float** r) {
                ozkiFilterRowBorderPipeline_32f_C1R(src.ptr<float>(y), int(src.step), r, {kW, n}, taps, kK, 2,
                                                    ozkEdgeReplicate, 0.0f, rb.data());
            },
            [&](float** r, int y, int n) {
                ozkiFilterColumnPipeline_32f_C1R(r, dst.ptr<float>(y + 2), int(dst.step), {kW, n}, taps, kK,
                                                 cb.data());
            });
        benchmark::ClobberMemory();
    }
}
void separable32f_peer(benchmark::State& s) {
    cv::Mat src(kH, kW, CV_32F), dst;
    cv::randu(src, 0, 1);
    const cv::Mat k = (cv::Mat_<float>(1, kK) << 1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f);
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_32F, k, k, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(separable8u16s_ozk)->Name("separable5x5_8u16s/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable8u16s_peer)->Name("separable5x5_8u16s/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable32f_ozk)->Name("separable5x5_32f/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(separable32f_peer)->Name("separable5x5_32f/peer")->Unit(benchmark::kMicrosecond);

}  // namespace
