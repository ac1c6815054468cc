// Row filtering of a 1920x1080 image (replicated border, centred anchor) against the peer's
// separable filter with a one-tap column kernel.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench_common.h"
#include "filter_row/row_kernels.h"

namespace {

// Measures horizontal filtering at two levels: the row kernels called directly with several tap
// counts, and the exported border pipelines with five taps. Each ozk case writes through a table
// of row pointers into a preallocated image, while the peer cases express the same filter as
// cv::sepFilter2D or cv::filter2D on a float kernel. Images, taps and work buffers are set up
// before the timed loop, so the loop holds little but the filter call. The registrations pair the
// two sides by a shared name ending in /ozk or /peer.
constexpr int kWidth = 1920, kHeight = 1080;

template <class T>
std::vector<T*> rowPointers(cv::Mat& m) {
    // The pointers refer to the storage of m and own nothing, so m must outlive the table and must
    // not be reallocated while it is in use.
    std::vector<T*> rows;
    for (int y = 0; y < m.rows; ++y) rows.push_back(m.ptr<T>(y));
    return rows;
}

cv::Mat randomImage(int type) {
    cv::Mat m(kHeight, kWidth, type);
    // The upper bound is exclusive, so integer images hold 0 to 254, the 16-bit ones included,
    // while float images hold fractions too. Successive calls continue the same random sequence,
    // so two cases do not see identical pixels.
    cv::randu(m, 0, 255);
    return m;
}

std::vector<int16_t> taps16s(int k) {
    std::vector<int16_t> t;
    // Even positions give 1 + j and odd ones j - 3, so k = 5 yields 1, -2, 3, 0, 5 and k = 7 adds
    // 2 and 7. The mixed signs exercise signed sums, yet with pixels up to 254 the k = 7 result
    // stays between -508 and 4572, well inside 16 bits.
    for (int j = 0; j < k; ++j) t.push_back(int16_t(j % 2 ? -3 + j : 1 + j));
    return t;
}

void row8u16s_ozk(benchmark::State& s) {
    const int k = int(s.range(0));
    cv::Mat src = randomImage(CV_8UC1), dst(kHeight, kWidth, CV_16SC1);
    std::vector<int16_t*> rows = rowPointers<int16_t>(dst);
    const std::vector<int16_t> taps = taps16s(k);
    // The work space depends on the tap count alone, not on the image size: 252 bytes for k = 3
    // and 396 for k = 7.
    std::vector<uint8_t> buffer(std::size_t(36 * k + 144));
    const int32_t step = int32_t(src.step);
    for (auto _ : s) {
        // The three- and five-tap kernels take no tap count, and their anchors 1 and 2 are k / 2
        // written out. Other lengths go to the general kernel, which is given both k and the
        // anchor. The branch sits inside the timed loop but runs once per image.
        if (k == 3)
            ozk::rowFilter3Kernel_8u16s_C1(src.data, step, rows.data(), buffer.data(), kWidth, kHeight, taps.data(),
                                           1, ozkEdgeReplicate, 0, 1);
        else if (k == 5)
            ozk::rowFilter5Kernel_8u16s_C1(src.data, step, rows.data(), buffer.data(), kWidth, kHeight, taps.data(),
                                           2, ozkEdgeReplicate, 0, 1);
        else
            ozk::rowFilterKernel_8u16s_C1(src.data, step, rows.data(), buffer.data(), kWidth, kHeight, taps.data(),
                                          k, k / 2, ozkEdgeReplicate, 0, 1);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight);
}
void row8u16s_peer(benchmark::State& s) {
    const int k = int(s.range(0));
    cv::Mat src = randomImage(CV_8UC1), dst;
    const std::vector<int16_t> taps = taps16s(k);
    // The column kernel is a single 1, so the vertical pass leaves values unchanged and the result
    // is the row filter alone. Its only valid anchor row is 0, hence Point(k / 2, 0) in the call.
    cv::Mat kx(1, k, CV_32F), ky = cv::Mat::ones(1, 1, CV_32F);
    for (int j = 0; j < k; ++j) kx.at<float>(0, j) = taps[j];
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_16S, kx, ky, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight);
}

// Taps on a 32-byte boundary, each eight times.
struct TapVectors {
    // Tap j fills floats 8 * j to 8 * j + 7, which is 32 bytes, so the block needs 32 * k bytes.
    // For k = 5 that is 160 bytes, with the third tap, 0.3, in floats 16 to 23.
    explicit TapVectors(int k) : block(ozkbench::alignedBlock(std::size_t(32 * k))) {
        data = reinterpret_cast<float*>(block.get());
        for (int j = 0; j < k; ++j)
            for (int l = 0; l < 8; ++l) data[8 * j + l] = 0.1f * float(j + 1);
    }
    std::unique_ptr<uint8_t, ozkbench::FreeDeleter> block;
    // Borrowed view into block, valid only as long as this object keeps the block.
    float* data;
};

void row32f_ozk(benchmark::State& s) {
    const int k = int(s.range(0));
    cv::Mat src = randomImage(CV_32FC1), dst(kHeight, kWidth, CV_32FC1);
    std::vector<float*> rows = rowPointers<float>(dst);
    const TapVectors taps(k);
    auto work = ozkbench::alignedBlock(std::size_t(16 * k));
    float* buffer = reinterpret_cast<float*>(work.get());
    // This kernel is given its step in floats, not bytes: a row of 7680 bytes becomes 1920. The
    // pipeline calls further down pass src.step in bytes even for float images, so the two
    // conventions must not be mixed.
    const int32_t step = int32_t(src.step / sizeof(float));
    for (auto _ : s) {
        if (k == 5)
            ozk::rowFilter5Kernel_32f_C1(src.ptr<float>(), step, rows.data(), buffer, kWidth, kHeight, taps.data, 2,
                                         ozkEdgeReplicate, 0.0f);
        else
            ozk::rowFilterKernel_32f_C1(src.ptr<float>(), step, rows.data(), buffer, kWidth, kHeight, taps.data, k,
                                        k / 2, ozkEdgeReplicate, 0.0f);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight * 4);
}
void row32f_peer(benchmark::State& s) {
    const int k = int(s.range(0));
    cv::Mat src = randomImage(CV_32FC1), dst;
    cv::Mat kx(1, k, CV_32F), ky = cv::Mat::ones(1, 1, CV_32F);
    for (int j = 0; j < k; ++j) kx.at<float>(0, j) = 0.1f * float(j + 1);
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, CV_32F, kx, ky, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight * 4);
}

// ---- The exported pipeline, k = 5 --------------------------------------------------------------------

template <class S, class D, class Run>
void pipeline_ozk(benchmark::State& s, int type, int dstType, Run run) {
    cv::Mat src = randomImage(type), dst(kHeight, kWidth, dstType);
    std::vector<D*> rows = rowPointers<D>(dst);
    int32_t size = 0;
    // run has two modes, chosen by its last argument. A non-null size only asks for the work
    // buffer size, so the other pointers can be null here; the timed call passes null for size and
    // does the filtering.
    run(nullptr, 0, nullptr, nullptr, &size);
    auto buffer = ozkbench::alignedBlock(std::size_t(size));
    for (auto _ : s) {
        run(src.ptr<S>(), int32_t(src.step), rows.data(), buffer.get(), nullptr);
        benchmark::ClobberMemory();
    }
    // The count is based on the source type S, so the 8u to 16s case counts one byte per pixel
    // although it writes two.
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight * int64_t(sizeof(S)));
}

void pipeline_peer(benchmark::State& s, int type, int ddepth, const std::vector<float>& taps) {
    cv::Mat src = randomImage(type), dst;
    cv::Mat kx(1, int(taps.size()), CV_32F), ky = cv::Mat::ones(1, 1, CV_32F);
    // Taps arrive as float whatever the pixel type, because the peer's kernel matrix is CV_32F.
    // Any scaling must therefore already be in the taps.
    for (std::size_t j = 0; j < taps.size(); ++j) kx.at<float>(0, int(j)) = taps[j];
    for (auto _ : s) {
        cv::sepFilter2D(src, dst, ddepth, kx, ky, cv::Point(int(taps.size()) / 2, 0), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight * int64_t(src.elemSize()));
}

// These constants have static storage, which lets the lambdas below use them without a capture.
// The integer taps sum to 16, and kTaps32f holds the same taps divided by 16: 1 / 16 = 0.0625, 4 /
// 16 = 0.25, 6 / 16 = 0.375. Changing one set means changing the others, or the two sides no
// longer compute the same filter.
const std::vector<int16_t> kTaps16s = {1, 4, 6, 4, 1};
const std::vector<uint16_t> kTaps16u = {1, 4, 6, 4, 1};
const std::vector<float> kTaps32f = {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f};
const std::vector<float> kTapsInt = {1, 4, 6, 4, 1};
const OzkRoiSize kRoi = {kWidth, kHeight};

void pipe16s_ozk(benchmark::State& s) {
    pipeline_ozk<int16_t, int16_t>(s, CV_16SC1, CV_16SC1,
                                   [](const int16_t* src, int32_t step, int16_t** rows, uint8_t* buf, int32_t* size) {
                                       if (size) return ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R(kRoi, 5, size);
                                       // The argument 16 after the border value goes with integer
                                       // taps summing to 16, so a flat area keeps its level; the
                                       // peer case gets that scaling from its fractional taps.
                                       return ozkiFilterRowBorderPipeline_16s_C1R(src, step, rows, kRoi, kTaps16s.data(),
                                                                                  5, 2, ozkEdgeReplicate, 0, 16, buf);
                                   });
}
void pipe16s_peer(benchmark::State& s) {
    pipeline_peer(s, CV_16SC1, CV_16S, {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f});
}
void pipe16u_ozk(benchmark::State& s) {
    pipeline_ozk<uint16_t, uint16_t>(
        s, CV_16UC1, CV_16UC1, [](const uint16_t* src, int32_t step, uint16_t** rows, uint8_t* buf, int32_t* size) {
            if (size) return ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R(kRoi, 5, size);
            return ozkiFilterRowBorderPipeline_16u_C1R(src, step, rows, kRoi, kTaps16u.data(), 5, 2, ozkEdgeReplicate,
                                                       0, 16, buf);
        });
}
void pipe16u_peer(benchmark::State& s) {
    pipeline_peer(s, CV_16UC1, CV_16U, {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f});
}
void pipe32f_ozk(benchmark::State& s) {
    pipeline_ozk<float, float>(s, CV_32FC1, CV_32FC1,
                               [](const float* src, int32_t step, float** rows, uint8_t* buf, int32_t* size) {
                                   if (size) return ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R(kRoi, 5, size);
                                   return ozkiFilterRowBorderPipeline_32f_C1R(src, step, rows, kRoi, kTaps32f.data(), 5,
                                                                              2, ozkEdgeReplicate, 0.0f, buf);
                               });
}
void pipe32f_peer(benchmark::State& s) { pipeline_peer(s, CV_32FC1, CV_32F, kTaps32f); }
void pipe8u16s_ozk(benchmark::State& s) {
    pipeline_ozk<uint8_t, int16_t>(s, CV_8UC1, CV_16SC1,
                                   [](const uint8_t* src, int32_t step, int16_t** rows, uint8_t* buf, int32_t* size) {
                                       if (size) return ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R(kRoi, 5, size);
                                       // Here that argument is 1, so the sums stay unscaled, up to
                                       // 16 * 254 = 4064 for these images. The peer case therefore
                                       // uses kTapsInt and not the fractions.
                                       return ozkiFilterRowBorderPipeline_8u16s_C1R(
                                           src, step, rows, kRoi, kTaps16s.data(), 5, 2, ozkEdgeReplicate, 0, 1, buf);
                                   });
}
void pipe8u16s_peer(benchmark::State& s) { pipeline_peer(s, CV_8UC1, CV_16S, kTapsInt); }

// The same row filters against the peer's two-dimensional filter with the 1 x k kernel, its
// fastest call for a single row kernel; the set-up checks it gives what the separable call gives
// (which the cases above compare against) and reports an error otherwise.
void filter2d_peer(benchmark::State& s, int type, int ddepth, const std::vector<float>& taps) {
    cv::Mat src = randomImage(type), dst, sep;
    const int k = int(taps.size());
    cv::Mat kx(1, k, CV_32F), ky = cv::Mat::ones(1, 1, CV_32F);
    for (int j = 0; j < k; ++j) kx.at<float>(0, j) = taps[std::size_t(j)];
    cv::sepFilter2D(src, sep, ddepth, kx, ky, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
    cv::filter2D(src, dst, ddepth, kx, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
    // The comparison is exact for float output as well: a single differing pixel rejects the case.
    // It runs before the timed loop, and the early return keeps that loop from being entered after
    // the error.
    if (cv::norm(dst, sep, cv::NORM_INF) != 0.0) {
        s.SkipWithError("filter2D differs from sepFilter2D");
        return;
    }
    for (auto _ : s) {
        cv::filter2D(src, dst, ddepth, kx, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kWidth) * kHeight * int64_t(src.elemSize()));
}
void row8u16s_filter2d_peer(benchmark::State& s) {
    const std::vector<int16_t> t = taps16s(int(s.range(0)));
    filter2d_peer(s, CV_8UC1, CV_16S, std::vector<float>(t.begin(), t.end()));
}
void row32f_filter2d_peer(benchmark::State& s) {
    std::vector<float> t;
    // The same formula as in TapVectors, here with each tap stored once.
    for (int j = 0; j < int(s.range(0)); ++j) t.push_back(0.1f * float(j + 1));
    filter2d_peer(s, CV_32FC1, CV_32F, t);
}
// The taps follow the scaling of the matching ozk pipeline: fractions for the three same-type
// cases, whole numbers for 8u to 16s.
void pipe16s_filter2d_peer(benchmark::State& s) { filter2d_peer(s, CV_16SC1, CV_16S, kTaps32f); }
void pipe16u_filter2d_peer(benchmark::State& s) { filter2d_peer(s, CV_16UC1, CV_16U, kTaps32f); }
void pipe32f_filter2d_peer(benchmark::State& s) { filter2d_peer(s, CV_32FC1, CV_32F, kTaps32f); }
void pipe8u16s_filter2d_peer(benchmark::State& s) { filter2d_peer(s, CV_8UC1, CV_16S, kTapsInt); }

// This group registers the ozk functions under a second name, so each has a filter2D partner with
// the same prefix; the group after it pairs the same functions with sepFilter2D.
BENCHMARK(pipe16s_ozk)->Name("rowPipeline_16s_C1_k5_vsFilter2D/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16s_filter2d_peer)->Name("rowPipeline_16s_C1_k5_vsFilter2D/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16u_ozk)->Name("rowPipeline_16u_C1_k5_vsFilter2D/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16u_filter2d_peer)->Name("rowPipeline_16u_C1_k5_vsFilter2D/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe32f_ozk)->Name("rowPipeline_32f_C1_k5_vsFilter2D/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe32f_filter2d_peer)->Name("rowPipeline_32f_C1_k5_vsFilter2D/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe8u16s_ozk)->Name("rowPipeline_8u16s_C1_k5_vsFilter2D/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe8u16s_filter2d_peer)->Name("rowPipeline_8u16s_C1_k5_vsFilter2D/peer")->Unit(benchmark::kMicrosecond);
// Each Arg becomes s.range(0), the tap count. For 8u, 3 and 5 reach the fixed-length kernels and 7
// the general one.
BENCHMARK(row8u16s_ozk)->Name("rowFilter_8u16s_C1_vsFilter2D/ozk")->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(row8u16s_filter2d_peer)->Name("rowFilter_8u16s_C1_vsFilter2D/peer")->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
// For float, only 5 has a fixed-length kernel, and 7 covers the general one.
BENCHMARK(row32f_ozk)->Name("rowFilter_32f_C1_vsFilter2D/ozk")->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(row32f_filter2d_peer)->Name("rowFilter_32f_C1_vsFilter2D/peer")->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

BENCHMARK(pipe16s_ozk)->Name("rowPipeline_16s_C1_k5/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16s_peer)->Name("rowPipeline_16s_C1_k5/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16u_ozk)->Name("rowPipeline_16u_C1_k5/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe16u_peer)->Name("rowPipeline_16u_C1_k5/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe32f_ozk)->Name("rowPipeline_32f_C1_k5/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe32f_peer)->Name("rowPipeline_32f_C1_k5/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe8u16s_ozk)->Name("rowPipeline_8u16s_C1_k5/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(pipe8u16s_peer)->Name("rowPipeline_8u16s_C1_k5/peer")->Unit(benchmark::kMicrosecond);

BENCHMARK(row8u16s_ozk)->Name("rowFilter_8u16s_C1/ozk")->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(row8u16s_peer)->Name("rowFilter_8u16s_C1/peer")->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(row32f_ozk)->Name("rowFilter_32f_C1/ozk")->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(row32f_peer)->Name("rowFilter_32f_C1/peer")->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
