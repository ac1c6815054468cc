// Flat dilation and erosion at 1920 x 1080 against the peer's dilate / erode with the same element
// and a replicated border: 3x3 and 5x5 rectangles, the 3x3 cross and the 7x7 disc on 8u C1, 8u C4
// and 32f C1, through the border-aware functions (cases ".../border") and the first-generation
// functions (".../replicate", where the cross and the disc take the row-run path).
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// For each pairing of element and pixel layout, makeCase builds a Case holding images, element and
// both kinds of morphology state, and registerLayout registers three comparisons on it. Funcs maps
// a pixel type to the library functions, so the templates contain no type-specific names. The
// callables share ownership of their Case, which keeps its buffers and state alive until the
// benchmarks run. Everything is prepared during static initialization, before any timing.
constexpr int kW = 1920, kH = 1080;

struct Element {
    const char* name;
    int shape;
    int size;
};
// The sizes are odd, so size / 2 is the exact centre: 1, 2 and 3 for sides 3, 5 and 7.
const Element kElements[] = {{"rect3", cv::MORPH_RECT, 3},
                             {"rect5", cv::MORPH_RECT, 5},
                             {"cross3", cv::MORPH_CROSS, 3},
                             {"disc7", cv::MORPH_ELLIPSE, 7}};

// Declared without a body, so using a pixel type that has no specialization fails to compile. The
// digit ending a member's name is the channel count.
template <class T>
struct Funcs;
template <>
struct Funcs<uint8_t> {
    static constexpr auto borderGetSize1 = ozkiMorphologyBorderGetSize_8u_C1R;
    static constexpr auto borderInit1 = ozkiMorphologyBorderInit_8u_C1R;
    static constexpr auto dilate1 = ozkiDilateBorder_8u_C1R;
    static constexpr auto erode1 = ozkiErodeBorder_8u_C1R;
    static constexpr auto borderGetSize4 = ozkiMorphologyBorderGetSize_8u_C4R;
    static constexpr auto borderInit4 = ozkiMorphologyBorderInit_8u_C4R;
    static constexpr auto dilate4 = ozkiDilateBorder_8u_C4R;
    static constexpr auto erode4 = ozkiErodeBorder_8u_C4R;
    static constexpr auto initAlloc1 = ozkiMorphologyInitAlloc_8u_C1R;
    static constexpr auto initAlloc4 = ozkiMorphologyInitAlloc_8u_C4R;
    // The first-generation table holds dilation but no erosion, which is why registerLayout has no
    // "/erode/replicate" pair.
    static constexpr auto replicate1 = ozkiDilateBorderReplicate_8u_C1R;
    static constexpr auto replicate4 = ozkiDilateBorderReplicate_8u_C4R;
};
template <>
struct Funcs<float> {
    static constexpr auto borderGetSize1 = ozkiMorphologyBorderGetSize_32f_C1R;
    static constexpr auto borderInit1 = ozkiMorphologyBorderInit_32f_C1R;
    static constexpr auto dilate1 = ozkiDilateBorder_32f_C1R;
    static constexpr auto erode1 = ozkiErodeBorder_32f_C1R;
    static constexpr auto initAlloc1 = ozkiMorphologyInitAlloc_32f_C1R;
    static constexpr auto replicate1 = ozkiDilateBorderReplicate_32f_C1R;
};

// One case's images, element, border-aware state, work buffer and first-generation state.
struct Case {
    cv::Mat src, dst, el;
    // 64-bit words give the storage 8-byte alignment, which a plain byte vector's type does not
    // promise, before it is viewed as a state structure.
    std::vector<uint64_t> spec, buffer;
    OzkMorphologyState* state = nullptr;
    // Frees the state that initAlloc handed out. The border-aware state lives in spec and is
    // released by the vector, so it must not be passed here. A copied Case would free state twice;
    // sharing through shared_ptr avoids that.
    ~Case() {
        if (state) ozkiMorphologyFree(state);
    }
    OzkMorphologyState* specPtr() { return reinterpret_cast<OzkMorphologyState*>(spec.data()); }
    uint8_t* bufferPtr() { return reinterpret_cast<uint8_t*>(buffer.data()); }
};

// Prepares both generations of state from the same element, so the border and replicate cases can
// run on one Case.
template <class GetSize, class Init, class InitAlloc>
std::shared_ptr<Case> makeCase(int type, const Element& e, GetSize getSize, Init init, InitAlloc initAlloc) {
    auto c = std::make_shared<Case>();
    c->src = cv::Mat(kH, kW, type);
    // The upper bound is exclusive, so 8u pixels range from 0 to 254. Scalar::all covers all four
    // channels of the C4 layout.
    cv::randu(c->src, cv::Scalar::all(0), cv::Scalar::all(255));
    c->dst = cv::Mat(kH, kW, type);
    c->el = cv::getStructuringElement(e.shape, cv::Size(e.size, e.size));
    const OzkRoiSize mask{e.size, e.size};
    int32_t specBytes = 0, bufferBytes = 0;
    getSize(kW, mask, &specBytes, &bufferBytes);
    // Rounds the byte count up to whole words, with a spare word when it already divides evenly:
    // 20 bytes give 3 words, and 16 bytes also give 3.
    c->spec.resize(std::size_t(specBytes) / 8 + 1);
    c->buffer.resize(std::size_t(bufferBytes) / 8 + 1);
    // Must follow the resizing, because it receives pointers into both vectors. The element matrix
    // is freshly created and continuous, so its data can be passed as a packed mask of size * size
    // bytes.
    init(kW, c->el.data, mask, c->specPtr(), c->bufferPtr());
    // The anchor is given explicitly as the centre, which is what the peer's Point(-1, -1) means.
    initAlloc(kW, c->el.data, mask, OzkPixelPos{e.size / 2, e.size / 2}, &c->state);
    return c;
}

// Writes into the same dst as the library side, so both sides use the same destination pages and
// OpenCV has nothing to reallocate.
void peer(Case& c, bool dilate) {
    if (dilate) cv::dilate(c.src, c.dst, c.el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    else cv::erode(c.src, c.dst, c.el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
}

// T has to be named by the caller because no parameter allows it to be deduced. dilate and erode
// share the type Border, so their signatures must be identical.
template <class T, class Border, class Replicate>
void registerLayout(const std::string& layout, const Element& e, std::shared_ptr<Case> c, Border dilate, Border erode,
                    Replicate replicate) {
    // Items are pixels, not channel values, so a C4 case counts 2,073,600 just as a C1 case does.
    const int64_t pixels = int64_t(kW) * kH;
    // A full name reads, for example, "dilate_erode/disc7/8u_C1/dilate/border/ozk".
    const std::string base = std::string("dilate_erode/") + e.name + "/" + layout;
    const OzkRoiSize roi{kW, kH};
    ozkbench::registerPair(
        base + "/dilate/border", pixels,
        [c, dilate, roi] {
            dilate(c->src.ptr<T>(), int(c->src.step), c->dst.ptr<T>(), int(c->dst.step), roi, ozkEdgeReplicate, T(0),
                   c->specPtr(), c->bufferPtr());
        },
        [c] { peer(*c, true); });
    ozkbench::registerPair(
        base + "/erode/border", pixels,
        [c, erode, roi] {
            erode(c->src.ptr<T>(), int(c->src.step), c->dst.ptr<T>(), int(c->dst.step), roi, ozkEdgeReplicate, T(0),
                  c->specPtr(), c->bufferPtr());
        },
        [c] { peer(*c, false); });
    ozkbench::registerPair(
        base + "/dilate/replicate", pixels,
        [c, replicate, roi] {
            // Takes the allocated state in place of the spec and work buffer used by the two
            // border cases.
            replicate(c->src.ptr<T>(), int(c->src.step), c->dst.ptr<T>(), int(c->dst.step), roi, ozkEdgeReplicate,
                      c->state);
        },
        [c] { peer(*c, true); });
}

// The lambda is called on the spot, so initializing this constant performs the registration. Four
// elements with three layouts make 12 Cases and 36 pairs. The Cases coexist, and their images
// alone take 4 * 37,324,800 bytes, about 149 MB, which grows with every element added.
const bool registered = [] {
    using F8 = Funcs<uint8_t>;
    using F32 = Funcs<float>;
    for (const Element& e : kElements) {
        registerLayout<uint8_t>("8u_C1", e, makeCase(CV_8UC1, e, F8::borderGetSize1, F8::borderInit1, F8::initAlloc1),
                                F8::dilate1, F8::erode1, F8::replicate1);
        registerLayout<uint8_t>("8u_C4", e, makeCase(CV_8UC4, e, F8::borderGetSize4, F8::borderInit4, F8::initAlloc4),
                                F8::dilate4, F8::erode4, F8::replicate4);
        registerLayout<float>("32f_C1", e,
                              makeCase(CV_32FC1, e, F32::borderGetSize1, F32::borderInit1, F32::initAlloc1),
                              F32::dilate1, F32::erode1, F32::replicate1);
    }
    return true;
}();

}  // namespace
