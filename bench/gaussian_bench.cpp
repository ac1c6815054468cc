// Gaussian filters at 1920x1080 with a replicated border against cv::GaussianBlur with the same
// kernel length and sigma.
#include <opencv2/imgproc.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times two forms of the library's Gaussian filter against cv::GaussianBlur for kernel lengths 3,
// 5, 7 and 11. One form works from a record initialised beforehand, the other takes length and
// sigma on each call. Setup happens while the list of cases is built, and the closures hold shared
// images and raw pointers into buffers that live until the program ends.
constexpr int kW = 1920, kH = 1080;

using Run = std::function<void()>;

// Owns the block for the life of the program, so the raw pointer can be copied into closures
// without any release.
uint8_t* keep(int32_t size) {
    static std::vector<std::unique_ptr<std::vector<uint8_t>>> all;
    all.push_back(std::make_unique<std::vector<uint8_t>>(std::size_t(size), uint8_t(1)));
    return all.back()->data();
}

// k / 2 is an integer division: lengths 3, 5, 7 and 11 give sigmas 0.8, 1.1, 1.4 and 2.0. Both
// sides get their sigma from here.
float sigmaFor(int k) { return 0.3f * float(k / 2 - 1) + 0.8f; }

struct Case {
    std::string name;
    Run ozk, peer;
};

// The prepared-record filter for one type and channel count.
template <class T, class F>
Case prepared(const std::string& name, int cvType, OzkElemType type, int ch, int k, F filter) {
    // Shared pointers are copied into the closures below and keep the images alive after this
    // function returns.
    auto src = std::make_shared<cv::Mat>(kH, kW, CV_MAKETYPE(cvType, ch));
    // The upper bound is exclusive: integer samples run from 0 to 199, float samples stay below 1.
    cv::randu(*src, 0, cvType == CV_32F ? 1.0 : 200.0);
    auto dst = std::make_shared<cv::Mat>(kH, kW, CV_MAKETYPE(cvType, ch));
    auto peer = std::make_shared<cv::Mat>();
    int32_t specBytes = 0, bufBytes = 0;
    // One query gives two sizes, for the record and for the work buffer; both blocks must exist
    // before the Init call.
    ozkiFilterGaussianGetBufferSize({kW, kH}, unsigned(k), type, ch, &specBytes, &bufBytes);
    auto* spec = reinterpret_cast<OzkFilterGaussianSpec*>(keep(specBytes));
    uint8_t* buf = keep(bufBytes);
    // Done once, outside the timed closure, so the library's figure excludes this step.
    // cv::GaussianBlur receives the sigma on each run and its kernel preparation is part of its
    // time.
    ozkiFilterGaussianInit({kW, kH}, unsigned(k), sigmaFor(k), ozkEdgeReplicate, type, ch, spec, buf);
    const float sigma = sigmaFor(k);
    return {name + "_k" + std::to_string(k),
            [=] { filter(src->ptr<T>(), int(src->step), dst->ptr<T>(), int(dst->step), OzkRoiSize{kW, kH}, spec, buf); },
            [=] { cv::GaussianBlur(*src, *peer, cv::Size(k, k), sigma, sigma, cv::BORDER_REPLICATE); }};
}

void registerAll() {
    std::vector<Case> cases;
    // Captured by value, the array is stored inside the lambda, so the pointer passed to the
    // filter remains valid after registerAll() returns.
    const uint8_t v3[3] = {0, 0, 0};
    for (int k : {3, 5, 7, 11}) {
        // The lambdas adapt functions that differ in sample type and border value to the one call
        // shape prepared() uses.
        cases.push_back(prepared<uint8_t>("GaussianBorder_8u_C1", CV_8U, ozkElem8u, 1, k,
                                          [](const uint8_t* s, int ss, uint8_t* d, int ds, OzkRoiSize r,
                                             const OzkFilterGaussianSpec* sp, uint8_t* b) {
                                              ozkiFilterGaussianBorder_8u_C1R(s, ss, d, ds, r, 0, sp, b);
                                          }));
        cases.push_back(prepared<uint8_t>("GaussianBorder_8u_C3", CV_8U, ozkElem8u, 3, k,
                                          [v3](const uint8_t* s, int ss, uint8_t* d, int ds, OzkRoiSize r,
                                               const OzkFilterGaussianSpec* sp, uint8_t* b) {
                                              ozkiFilterGaussianBorder_8u_C3R(s, ss, d, ds, r, v3, sp, b);
                                          }));
        cases.push_back(prepared<int16_t>("GaussianBorder_16s_C1", CV_16S, ozkElem16s, 1, k,
                                          [](const int16_t* s, int ss, int16_t* d, int ds, OzkRoiSize r,
                                             const OzkFilterGaussianSpec* sp, uint8_t* b) {
                                              ozkiFilterGaussianBorder_16s_C1R(s, ss, d, ds, r, 0, sp, b);
                                          }));
        cases.push_back(prepared<float>("GaussianBorder_32f_C1", CV_32F, ozkElem32f, 1, k,
                                        [](const float* s, int ss, float* d, int ds, OzkRoiSize r,
                                           const OzkFilterGaussianSpec* sp, uint8_t* b) {
                                            ozkiFilterGaussianBorder_32f_C1R(s, ss, d, ds, r, 0.0f, sp, b);
                                        }));
        auto src = std::make_shared<cv::Mat>(kH, kW, CV_32F);
        cv::randu(*src, 0, 1.0);
        auto dst = std::make_shared<cv::Mat>(kH, kW, CV_32F);
        auto peer = std::make_shared<cv::Mat>();
        int32_t bytes = 0;
        ozkiFilterGaussGetBufferSize_32f_C1R({kW, kH}, k, &bytes);
        uint8_t* buf = keep(bytes);
        const float sigma = sigmaFor(k);
        // No record here: length, sigma and border mode go in with each call, so any work the
        // filter derives from them is timed, as it is for the peer.
        cases.push_back({"GaussBorder_32f_C1_k" + std::to_string(k),
                         [=] {
                             ozkiFilterGaussBorder_32f_C1R(src->ptr<float>(), int(src->step), dst->ptr<float>(),
                                                           int(dst->step), {kW, kH}, k, sigma, ozkEdgeReplicate, 0.0f,
                                                           buf);
                         },
                         [=] { cv::GaussianBlur(*src, *peer, cv::Size(k, k), sigma, sigma, cv::BORDER_REPLICATE); }});
    }
    for (const Case& c : cases) ozkbench::registerPair(c.name, int64_t(kW) * kH, c.ozk, c.peer);
}

// Initialising this constant registers the cases before main() runs.
const bool kRegistered = (registerAll(), true);

}  // namespace
