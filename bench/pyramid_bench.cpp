// Pyramids at 1920x1080: Gaussian 5x5 halving and doubling against cv::pyrDown / cv::pyrUp, the
// 8u and 16u layer-down at rate 2 (binomial kernel) against cv::pyrDown and at rate 1.5 against
// cv::GaussianBlur followed by cv::resize (linear).
#include <opencv2/imgproc.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times pyramid halving, doubling and layer-down steps against the peer's equivalents. A single
// function allocates the images, work buffers and states, collects pairs of callables in a list
// and registers them at the end. It runs during static initialisation, so all that set-up is done
// before main and stays out of the timed calls. The callables capture shared pointers by value,
// which keeps the images and buffers alive after the function returns.
constexpr int kW = 1920, kH = 1080;

using Run = std::function<void()>;

// One comparison: both callables take no arguments and carry their images with them.
struct Case {
    std::string name;
    Run ozk, peer;
};

// Makes a work buffer of n bytes, each set to 1. Shared ownership lets a callable hold it beyond
// the set-up.
std::shared_ptr<std::vector<uint8_t>> block(int32_t n) { return std::make_shared<std::vector<uint8_t>>(std::size_t(n), 1); }

void registerAll() {
    std::vector<Case> cases;
    auto src8 = std::make_shared<cv::Mat>(kH, kW, CV_8UC1);
    // The upper bound is exclusive, so 256 gives the full 8-bit range.
    cv::randu(*src8, 0, 256);
    auto src32 = std::make_shared<cv::Mat>(kH, kW, CV_32FC1);
    cv::randu(*src32, 0, 1.0);
    // Halves round up, the size pyrDown picks by default: a side of 5 would give 3. With 1920 x
    // 1080 the result is 960 x 540.
    auto half8 = std::make_shared<cv::Mat>((kH + 1) / 2, (kW + 1) / 2, CV_8UC1);
    auto half32 = std::make_shared<cv::Mat>((kH + 1) / 2, (kW + 1) / 2, CV_32FC1);
    // Source of the doubling case: 960 x 540 doubles back to exactly the 1920 x 1080 of up8.
    auto small8 = std::make_shared<cv::Mat>(kH / 2, kW / 2, CV_8UC1);
    cv::randu(*small8, 0, 256);
    auto up8 = std::make_shared<cv::Mat>(kH, kW, CV_8UC1);
    // Output shared by most peer calls. OpenCV reallocates it when size or type changes and reuses
    // it otherwise, so repeated calls within a case keep one buffer.
    auto peer = std::make_shared<cv::Mat>();
    // Reused by each size query, so its value has to go into block before the next query
    // overwrites it.
    int32_t n = 0;
    ozkiPyrDownGetBufSize_Gauss5x5(kW, ozkElem8u, 1, &n);
    auto bufDown = block(n);
    // The size is asked for again because it is queried per element type; the 8u buffer is not
    // reused for 32f.
    ozkiPyrDownGetBufSize_Gauss5x5(kW, ozkElem32f, 1, &n);
    auto bufDown32 = block(n);
    // The query takes the source width, which for doubling is half the full width.
    ozkiPyrUpGetBufSize_Gauss5x5(kW / 2, ozkElem8u, 1, &n);
    auto bufUp = block(n);
    cases.push_back({"PyrDown_Gauss5x5_8u_C1",
                     [=] {
                         ozkiPyrDown_Gauss5x5_8u_C1R(src8->data, int(src8->step), half8->data, int(half8->step),
                                                     OzkRoiSize{kW, kH}, bufDown->data());
                     },
                     [=] { cv::pyrDown(*src8, *peer); }});
    cases.push_back({"PyrDown_Gauss5x5_32f_C1",
                     [=] {
                         ozkiPyrDown_Gauss5x5_32f_C1R(src32->ptr<float>(), int(src32->step), half32->ptr<float>(),
                                                      int(half32->step), OzkRoiSize{kW, kH}, bufDown32->data());
                     },
                     [=] { cv::pyrDown(*src32, *peer); }});
    cases.push_back({"PyrUp_Gauss5x5_8u_C1",
                     [=] {
                         // The ROI is that of the small source, not of the doubled output.
                         ozkiPyrUp_Gauss5x5_8u_C1R(small8->data, int(small8->step), up8->data, int(up8->step),
                                                   OzkRoiSize{kW / 2, kH / 2}, bufUp->data());
                     },
                     [=] { cv::pyrUp(*small8, *peer); }});

    // Layer-down: the states live as long as the process.
    static void* rate2State = nullptr;
    static void* rate15State = nullptr;
    // The weights sum to 16, with the largest in the middle.
    const int16_t binomial[5] = {1, 4, 6, 4, 1};
    // One state for each rate, since the rate is fixed when the state is made.
    ozkiPyramidLayerDownInitAlloc_8u_C1R(&rate2State, OzkRoiSize{kW, kH}, 2.0f, binomial, 5, 2);
    ozkiPyramidLayerDownInitAlloc_8u_C1R(&rate15State, OzkRoiSize{kW, kH}, 1.5f, binomial, 5, 2);
    // The library reports its own output size for rate 1.5, and the peer's resize below is given
    // the same size, so both sides produce equally many pixels. It must be known before out15 is
    // allocated and before the callables copy it.
    OzkRoiSize d15;
    ozkiGetPyramidDownROI(OzkRoiSize{kW, kH}, &d15, 1.5f);
    auto out15 = std::make_shared<cv::Mat>(d15.height, d15.width, CV_8UC1);
    // Intermediate image of the two-step peer, kept between calls so that its buffer can be
    // reused.
    auto blurred = std::make_shared<cv::Mat>();
    cases.push_back({"PyramidLayerDown_8u_C1_rate2",
                     [=] {
                         // Layer-down takes the destination size as well as the source size,
                         // unlike the 5x5 halving above.
                         ozkiPyramidLayerDown_8u_C1R(src8->data, int(src8->step), OzkRoiSize{kW, kH}, half8->data,
                                                     int(half8->step), OzkRoiSize{(kW + 1) / 2, (kH + 1) / 2}, rate2State);
                     },
                     [=] { cv::pyrDown(*src8, *peer); }});
    cases.push_back({"PyramidLayerDown_8u_C1_rate1.5",
                     [=] {
                         ozkiPyramidLayerDown_8u_C1R(src8->data, int(src8->step), OzkRoiSize{kW, kH}, out15->data,
                                                     int(out15->step), d15, rate15State);
                     },
                     [=] {
                         // With a sigma of 0 and size 5, OpenCV uses the weights 1, 4, 6, 4, 1
                         // over 16, the same as the binomial kernel given to the states.
                         cv::GaussianBlur(*src8, *blurred, cv::Size(5, 5), 0, 0, cv::BORDER_REFLECT_101);
                         // Blur and resize are both timed, because the layer-down call does its
                         // smoothing and resampling in one step.
                         cv::resize(*blurred, *peer, cv::Size(d15.width, d15.height), 0, 0, cv::INTER_LINEAR);
                     }});
    // The same for 16u (the peer's 16U pyrDown, blur and resize).
    static void* rate2State16 = nullptr;
    // The 16u cases have states of their own, made by the 16u init calls with the same kernel and
    // rates.
    static void* rate15State16 = nullptr;
    ozkiPyramidLayerDownInitAlloc_16u_C1R(&rate2State16, OzkRoiSize{kW, kH}, 2.0f, binomial, 5, 2);
    ozkiPyramidLayerDownInitAlloc_16u_C1R(&rate15State16, OzkRoiSize{kW, kH}, 1.5f, binomial, 5, 2);
    auto src16 = std::make_shared<cv::Mat>(kH, kW, CV_16UC1);
    // The exclusive bound of 65536 covers the full 16-bit range.
    cv::randu(*src16, 0, 65536);
    auto half16 = std::make_shared<cv::Mat>((kH + 1) / 2, (kW + 1) / 2, CV_16UC1);
    auto out15u16 = std::make_shared<cv::Mat>(d15.height, d15.width, CV_16UC1);
    cases.push_back({"PyramidLayerDown_16u_C1_rate2",
                     [=] {
                         ozkiPyramidLayerDown_16u_C1R(src16->ptr<uint16_t>(), int(src16->step), OzkRoiSize{kW, kH},
                                                      half16->ptr<uint16_t>(), int(half16->step),
                                                      OzkRoiSize{(kW + 1) / 2, (kH + 1) / 2}, rate2State16);
                     },
                     [=] { cv::pyrDown(*src16, *peer); }});
    cases.push_back({"PyramidLayerDown_16u_C1_rate1.5",
                     [=] {
                         ozkiPyramidLayerDown_16u_C1R(src16->ptr<uint16_t>(), int(src16->step), OzkRoiSize{kW, kH},
                                                      out15u16->ptr<uint16_t>(), int(out15u16->step), d15,
                                                      rate15State16);
                     },
                     [=] {
                         cv::GaussianBlur(*src16, *blurred, cv::Size(5, 5), 0, 0, cv::BORDER_REFLECT_101);
                         cv::resize(*blurred, *peer, cv::Size(d15.width, d15.height), 0, 0, cv::INTER_LINEAR);
                     }});
    // 16u three channels at rate 2 (the kept-samples kernels over interleaved pixels).
    static void* rate2State16c3 = nullptr;
    // The three-channel init is a separate function, so the state for one channel is not shared
    // with it.
    ozkiPyramidLayerDownInitAlloc_16u_C3R(&rate2State16c3, OzkRoiSize{kW, kH}, 2.0f, binomial, 5, 2);
    auto src16c3 = std::make_shared<cv::Mat>(kH, kW, CV_16UC3);
    cv::randu(*src16c3, 0, 65536);
    auto half16c3 = std::make_shared<cv::Mat>((kH + 1) / 2, (kW + 1) / 2, CV_16UC3);
    // A separate output for this case, so it does not replace the buffer in peer.
    auto peer16c3 = std::make_shared<cv::Mat>();
    cases.push_back({"PyramidLayerDown_16u_C3_rate2",
                     [=] {
                         // The step is in bytes and covers three interleaved 16-bit samples a
                         // pixel, while the ROI counts pixels.
                         ozkiPyramidLayerDown_16u_C3R(src16c3->ptr<uint16_t>(), int(src16c3->step), OzkRoiSize{kW, kH},
                                                      half16c3->ptr<uint16_t>(), int(half16c3->step),
                                                      OzkRoiSize{(kW + 1) / 2, (kH + 1) / 2}, rate2State16c3);
                     },
                     [=] { cv::pyrDown(*src16c3, *peer16c3); }});
    // Three channels at rate 1.5: the row-by-row smoothing and the three-channel resampling.
    static void* rate15StateC3 = nullptr;
    ozkiPyramidLayerDownInitAlloc_8u_C3R(&rate15StateC3, OzkRoiSize{kW, kH}, 1.5f, binomial, 5, 2);
    auto src8c3 = std::make_shared<cv::Mat>(kH, kW, CV_8UC3);
    cv::randu(*src8c3, 0, 256);
    // Uses the rate 1.5 size computed earlier; the size does not depend on the channel count here.
    auto out15c3 = std::make_shared<cv::Mat>(d15.height, d15.width, CV_8UC3);
    cases.push_back({"PyramidLayerDown_8u_C3_rate1.5",
                     [=] {
                         ozkiPyramidLayerDown_8u_C3R(src8c3->data, int(src8c3->step), OzkRoiSize{kW, kH}, out15c3->data,
                                                     int(out15c3->step), d15, rate15StateC3);
                     },
                     [=] {
                         cv::GaussianBlur(*src8c3, *blurred, cv::Size(5, 5), 0, 0, cv::BORDER_REFLECT_101);
                         cv::resize(*blurred, *peer, cv::Size(d15.width, d15.height), 0, 0, cv::INTER_LINEAR);
                     }});
    // Every case is credited with 1920 * 1080 = 2073600 items a run, whatever its channels or
    // output size, so rates compare within a pair rather than between cases. The cast makes the
    // product 64-bit.
    for (const Case& c : cases) ozkbench::registerPair(c.name, int64_t(kW) * kH, c.ozk, c.peer);
}

// Initialising this constant is what triggers the registration.
const bool kRegistered = (registerAll(), true);

}  // namespace
