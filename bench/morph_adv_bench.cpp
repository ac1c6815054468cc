// Opening and closing 5x5, top-hat 5x5 and gradient 3x3 with square elements at 1920 x 1080, 8u
// C1, 8u C4 and 32f C1, replicated border, against the peer's morphologyEx with the same element
// and BORDER_REPLICATE (single-threaded).
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080;

template <class T>
using Op = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, OzkMorphAdvState*, uint8_t*);
using GetSize = OzkResult (*)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*);
using Init = OzkResult (*)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*);

cv::Mat sourceImage(int cvType) {
    cv::Mat img(kH, kW, cvType);
    cv::randu(img, cv::Scalar::all(0), cv::Scalar::all(255));
    cv::GaussianBlur(img, img, cv::Size(5, 5), 1.5);  // some structure, like a picture
    return img;
}

// A state and buffers prepared once; the op runs once per iteration.
template <class T>
struct Prepared {
    std::vector<uint64_t> state;
    std::vector<uint8_t> init, work;
    cv::Mat src, dst;
    Op<T> op;
    void operator()() {
        op(src.ptr<T>(), int(src.step), dst.ptr<T>(), int(dst.step), {kW, kH}, ozkEdgeReplicate, T(0),
           reinterpret_cast<OzkMorphAdvState*>(state.data()), work.data());
    }
};

template <class T>
void registerCase(const std::string& name, int cvType, int k, int cvOp, GetSize getSize, Init init, Op<T> op) {
    // The state points into its own block and into the Init buffer: it stays where it was built.
    auto shared = std::make_shared<Prepared<T>>();
    Prepared<T>& p = *shared;
    std::vector<uint8_t> mask(std::size_t(k) * k, 1);
    int32_t spec = 0, buf = 0;
    getSize({kW, kH}, {k, k}, &spec, &buf);
    p.state.assign(std::size_t(spec + 7) / 8, 0);
    p.init.assign(std::size_t(buf), 0);
    p.work.assign(std::size_t(buf), 0);
    init({kW, kH}, mask.data(), {k, k}, reinterpret_cast<OzkMorphAdvState*>(p.state.data()), p.init.data());
    p.src = sourceImage(cvType);
    p.dst = cv::Mat(kH, kW, cvType);
    p.op = op;
    const cv::Mat el = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k));
    cv::Mat src = p.src, dst(kH, kW, cvType);
    ozkbench::registerPair(
        name, int64_t(kW) * kH, [shared] { (*shared)(); },
        [src, dst, el, cvOp]() mutable {
            cv::setNumThreads(1);
            cv::morphologyEx(src, dst, cvOp, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        });
}

// One layout: its size query, initialiser and the three operations timed.
template <class T>
struct Layout {
    const char* name;
    int cvType;
    GetSize getSize;
    Init init;
    Op<T> open, close, tophat, gradient;
};

template <class T>
void registerLayout(const Layout<T>& l) {
    const std::string n = l.name;
    registerCase<T>("morphOpen5x5_" + n, l.cvType, 5, cv::MORPH_OPEN, l.getSize, l.init, l.open);
    registerCase<T>("morphClose5x5_" + n, l.cvType, 5, cv::MORPH_CLOSE, l.getSize, l.init, l.close);
    registerCase<T>("morphTophat5x5_" + n, l.cvType, 5, cv::MORPH_TOPHAT, l.getSize, l.init, l.tophat);
    registerCase<T>("morphGradient3x3_" + n, l.cvType, 3, cv::MORPH_GRADIENT, l.getSize, l.init, l.gradient);
}

const bool kRegistered = [] {
    registerLayout<uint8_t>({"8u_C1", CV_8UC1, ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R,
                             ozkiMorphOpenBorder_8u_C1R, ozkiMorphCloseBorder_8u_C1R, ozkiMorphTophatBorder_8u_C1R,
                             ozkiMorphGradientBorder_8u_C1R});
    registerLayout<uint8_t>({"8u_C4", CV_8UC4, ozkiMorphAdvGetSize_8u_C4R, ozkiMorphAdvInit_8u_C4R,
                             ozkiMorphOpenBorder_8u_C4R, ozkiMorphCloseBorder_8u_C4R, ozkiMorphTophatBorder_8u_C4R,
                             ozkiMorphGradientBorder_8u_C4R});
    registerLayout<float>({"32f_C1", CV_32FC1, ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R,
                           ozkiMorphOpenBorder_32f_C1R, ozkiMorphCloseBorder_32f_C1R, ozkiMorphTophatBorder_32f_C1R,
                           ozkiMorphGradientBorder_32f_C1R});
    return true;
}();

}  // namespace
