// Sobel, Scharr, Laplacian and low-pass filters at 1920x1080 with a replicated border, against the
// matching OpenCV calls.
#include <opencv2/imgproc.hpp>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Builds a list of filter cases and registers each as a library and peer pair. A case holds
// factories instead of ready calls: running a factory does the setup, such as taking a work
// buffer, and returns the closure that is timed. The source and result images are statics of
// registerAll(), because the closures run after it has returned; cases overwrite the same results
// in turn. Some cases pit the library against a different peer formulation, and those whose output
// should be identical also carry a check.
constexpr int kW = 1920, kH = 1080;

cv::Mat source8u() {
    cv::Mat m(kH, kW, CV_8U);
    // The upper bound of randu is exclusive, so samples cover 0 to 255.
    cv::randu(m, 0, 256);
    return m;
}

using Run = std::function<void()>;

// ozk and peer are called once at registration, and the Run they return is what gets timed. An
// entry written with three initialisers keeps the default check, which accepts the peer.
struct Case {
    std::string name;
    std::function<Run()> ozk, peer;
    // For a peer formulation other than the matching call: true when it gives what that call gives.
    std::function<bool()> same = [] { return true; };
};

// Zero when the two images are equal sample for sample.
double differ(const cv::Mat& a, const cv::Mat& b) { return cv::norm(a, b, cv::NORM_INF); }

// Each case keeps its own work buffer for the life of the program.
std::vector<uint8_t>& buffer(int32_t size) {
    // Buffers are held through pointers so that growth of the outer vector does not move the inner
    // ones; references handed out earlier stay valid.
    static std::vector<std::unique_ptr<std::vector<uint8_t>>> all;
    all.push_back(std::make_unique<std::vector<uint8_t>>(std::size_t(size)));
    return *all.back();
}

// Works for size queries that take a region, a mask and a result pointer. The Scharr queries have
// no mask argument and so call buffer() directly.
template <class Q>
uint8_t* sized(Q q, int mask) {
    int32_t size = 0;
    q({kW, kH}, mask, &size);
    return buffer(size).data();
}

void registerAll() {
    static cv::Mat s8 = source8u();
    static cv::Mat s32;
    s8.convertTo(s32, CV_32F);
    // Static variables are not captured by [=] but referred to directly, so they must outlive
    // registerAll(). peer starts empty and OpenCV allocates it on the first call; it is allocated
    // again when the next case needs another sample type.
    static cv::Mat d16(kH, kW, CV_16S), d32(kH, kW, CV_32F), d8(kH, kW, CV_8U), peer;
    std::vector<Case> cases;
    for (int k : {3, 5}) {
        const int mask = k == 3 ? ozkFixedMask3x3 : ozkFixedMask5x5;
        const std::string kk = std::to_string(k) + "x" + std::to_string(k);
        cases.push_back({"SobelNegVert_8u16s_" + kk,
                         [=] {
                             // The buffer is taken in the outer lambda, once per case. The inner
                             // lambda copies only the pointer, so no allocation is timed.
                             uint8_t* b = sized(ozkiFilterSobelNegVertGetBufferSize_8u16s_C1R, mask);
                             return Run([=] {
                                 ozkiFilterSobelNegVertBorder_8u16s_C1R(s8.data, int(s8.step), d16.ptr<int16_t>(),
                                                                       int(d16.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::Sobel(s8, peer, CV_16S, 1, 0, k, 1, 0, cv::BORDER_REPLICATE); }); }});
        // Paired with the second derivative in y (dx 0, dy 2), whereas the NegVert cases are
        // paired with the first derivative in x (dx 1, dy 0).
        cases.push_back({"SobelHorizSecond_8u16s_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterSobelHorizSecondGetBufferSize_8u16s_C1R, mask);
                             return Run([=] {
                                 ozkiFilterSobelHorizSecondBorder_8u16s_C1R(s8.data, int(s8.step), d16.ptr<int16_t>(),
                                                                           int(d16.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::Sobel(s8, peer, CV_16S, 0, 2, k, 1, 0, cv::BORDER_REPLICATE); }); }});
        cases.push_back({"SobelNegVert_32f_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterSobelNegVertGetBufferSize_32f_C1R, mask);
                             return Run([=] {
                                 ozkiFilterSobelNegVertBorder_32f_C1R(s32.ptr<float>(), int(s32.step), d32.ptr<float>(),
                                                                     int(d32.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::Sobel(s32, peer, CV_32F, 1, 0, k, 1, 0, cv::BORDER_REPLICATE); }); }});
        cases.push_back({"Laplacian_8u16s_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterLaplacianGetBufferSize_8u16s_C1R, mask);
                             return Run([=] {
                                 ozkiFilterLaplacianBorder_8u16s_C1R(s8.data, int(s8.step), d16.ptr<int16_t>(),
                                                                    int(d16.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::Laplacian(s8, peer, CV_16S, k, 1, 0, cv::BORDER_REPLICATE); }); }});
        // The peer's Sobel is faster into float than into 16 bits: into 32F and converted (exact,
        // the sums of 8-bit samples with integer taps are exact in float; both saturate).
        for (const auto& [base, sobelDx, sobelDy] : {std::tuple{"SobelNegVert_8u16s_", 1, 0},
                                                     std::tuple{"SobelHorizSecond_8u16s_", 0, 2}}) {
            // Plain copies are needed because structured bindings cannot be captured by a lambda
            // before C++20.
            const int dx = sobelDx, dy = sobelDy;
            std::function<Run()> direct;
            // The library side is the same as in the direct case, so its factory is looked up by
            // name. That case must have been added earlier in this pass under exactly this prefix;
            // if none matched, direct would stay empty and calling it would throw
            // std::bad_function_call. It is copied, since the push_back below may move the list.
            for (const Case& c : cases)
                if (c.name == base + kk) direct = c.ozk;
            cases.push_back({base + ("via32f_" + kk), direct,
                             [=] {
                                 return Run([=] {
                                     // Static so that the intermediate image is allocated once and
                                     // reused, leaving just the filter and the conversion in the
                                     // time.
                                     static cv::Mat f;
                                     cv::Sobel(s8, f, CV_32F, dx, dy, k, 1, 0, cv::BORDER_REPLICATE);
                                     f.convertTo(peer, CV_16S);
                                 });
                             },
                             [=] {
                                 // Runs both formulations into local images, leaving the shared
                                 // peer result alone. The largest 5x5 first-derivative response is
                                 // 255 * 16 * 3 = 12,240, which fits 16 bits and is exact in
                                 // float, so a difference of zero is expected.
                                 cv::Mat a, b, f;
                                 cv::Sobel(s8, a, CV_16S, dx, dy, k, 1, 0, cv::BORDER_REPLICATE);
                                 cv::Sobel(s8, f, CV_32F, dx, dy, k, 1, 0, cv::BORDER_REPLICATE);
                                 f.convertTo(b, CV_16S);
                                 return differ(a, b) == 0.0;
                             }});
        }
        cases.push_back({"Laplacian_32f_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterLaplacianGetBufferSize_32f_C1R, mask);
                             return Run([=] {
                                 ozkiFilterLaplacianBorder_32f_C1R(s32.ptr<float>(), int(s32.step), d32.ptr<float>(),
                                                                  int(d32.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::Laplacian(s32, peer, CV_32F, k, 1, 0, cv::BORDER_REPLICATE); }); }});
        // Anchor (-1, -1) centres the box, so a 3x3 result is the mean of the sample and its eight
        // neighbours.
        cases.push_back({"Lowpass_8u_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterLowpassGetBufferSize_8u_C1R, mask);
                             return Run([=] {
                                 ozkiFilterLowpassBorder_8u_C1R(s8.data, int(s8.step), d8.data, int(d8.step), {kW, kH},
                                                               mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::blur(s8, peer, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE); }); }});
        // This entry must stay directly before the separable one, which takes its library factory
        // from cases.back().
        cases.push_back({"Lowpass_32f_" + kk,
                         [=] {
                             uint8_t* b = sized(ozkiFilterLowpassGetBufferSize_32f_C1R, mask);
                             return Run([=] {
                                 ozkiFilterLowpassBorder_32f_C1R(s32.ptr<float>(), int(s32.step), d32.ptr<float>(),
                                                                int(d32.step), {kW, kH}, mask, 1, 0, b);
                             });
                         },
                         [=] { return Run([=] { cv::blur(s32, peer, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE); }); }});
        // The box filter accumulates in double; the separable filter with 1/k taps is the peer's
        // fastest single-precision formulation (equal to within rounding, not bit for bit).
        cases.push_back({"Lowpass_32f_sep_" + kk, cases.back().ozk, [=] {
                             // One row of k taps serves both directions: for k = 3 each sample
                             // weighs 1/3 * 1/3 = 1/9, as in the box. The kernel is built in the
                             // factory and is not timed. No check is given, because rounding may
                             // differ.
                             const cv::Mat t(1, k, CV_32F, cv::Scalar(1.0 / k));
                             return Run([=] {
                                 cv::sepFilter2D(s32, peer, CV_32F, t, t, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
                             });
                         }});
    }
    // Adds one Scharr case. cases is captured by reference since the helper appends to it, while
    // the inner lambdas copy the two flags because they outlive this call.
    auto scharr = [&](const std::string& n, bool horiz, bool f32) {
        cases.push_back({n,
                         [=] {
                             int32_t size = 0;
                             // The conditional operator can pick between the two directions
                             // because those functions share a signature; float and 8-bit
                             // functions differ in type, so that choice needs an if.
                             if (f32)
                                 (horiz ? ozkiFilterScharrHorizGetBufferSize_32f_C1R : ozkiFilterScharrVertGetBufferSize_32f_C1R)({kW, kH}, &size);
                             else
                                 (horiz ? ozkiFilterScharrHorizGetBufferSize_8u16s_C1R
                                        : ozkiFilterScharrVertGetBufferSize_8u16s_C1R)({kW, kH}, &size);
                             uint8_t* b = buffer(size).data();
                             return Run([=] {
                                 if (f32)
                                     (horiz ? ozkiFilterScharrHorizBorder_32f_C1R : ozkiFilterScharrVertBorder_32f_C1R)(
                                         s32.ptr<float>(), int(s32.step), d32.ptr<float>(), int(d32.step), {kW, kH}, 1, 0, b);
                                 else
                                     (horiz ? ozkiFilterScharrHorizBorder_8u16s_C1R : ozkiFilterScharrVertBorder_8u16s_C1R)(
                                         s8.data, int(s8.step), d16.ptr<int16_t>(), int(d16.step), {kW, kH}, 1, 0, b);
                             });
                         },
                         [=] {
                             return Run([=] {
                                 // horiz gives dx 0 and dy 1, otherwise dx 1 and dy 0; cv::Scharr
                                 // requires that the two add up to 1. The largest 8-bit response
                                 // is 255 * (3 + 10 + 3) = 4,080, which fits CV_16S.
                                 cv::Scharr(f32 ? s32 : s8, peer, f32 ? CV_32F : CV_16S, horiz ? 0 : 1, horiz ? 1 : 0, 1, 0,
                                            cv::BORDER_REPLICATE);
                             });
                         }});
    };
    scharr("ScharrHoriz_8u16s", true, false);
    scharr("ScharrVert_8u16s", false, false);
    scharr("ScharrHoriz_32f", true, true);
    scharr("ScharrVert_32f", false, true);
    // The factories run here, one call per side, so buffers and kernels exist before timing
    // begins.
    for (const Case& c : cases)
        ozkbench::registerCheckedPair(c.name, int64_t(kW) * kH, c.ozk(), c.peer(), c.same,
                                      "the peer formulation gives a different output");
}

// The comma expression runs registerAll() during static initialisation and yields true, so the
// cases are registered before main() starts.
const bool kRegistered = (registerAll(), true);

}  // namespace
