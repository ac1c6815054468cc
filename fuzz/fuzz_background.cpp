// Hand-written fuzz target of the background models, which keep state between calls: the input
// picks a model, an ROI, parameters (hostile floats included) and a few frames; the target runs
// size query -> init (into exactly the queried bytes) -> several working calls -> release, with an
// occasional call on another ROI.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

namespace {

// Each run decodes one background model from the input bytes and drives it over a handful of small
// generated frames. The entry point draws the model, the size and the frame count, then hands the
// same byte source to one of the model functions, which keeps drawing from it. Each of these
// builds its state first and returns early when the library refuses the parameters; its loop then
// feeds frames from one reused pixel buffer. Results of the working calls are ignored, so what a
// run can expose is a crash or a bad memory access.
float pickFloat(ozkhostile::ByteSource& src) {
    static const float table[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 4.0f, 9.0f, 15.0f, 16.0f, 75.0f, 0.05f, 0.9f,
                                  1e-30f, 1e30f, std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::denorm_min()};
    // The table has 18 entries, so draws 0 to 17 pick a special value and 18 to 23 fall through to
    // an ordinary number with two decimals: 1234 becomes 12.34.
    const uint32_t k = src.next(24);
    if (k < sizeof(table) / sizeof(table[0])) return table[k];
    return float(src.next(100000)) / 100.0f;
}

// The draw indexes the table directly, so its bound must stay the element count.
double pickRate(ozkhostile::ByteSource& src) {
    static const double table[] = {-1.0, 0.0, 0.01, 0.5, 1.0, 2.0, std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    return table[src.next(sizeof(table) / sizeof(table[0]))];
}

struct Frames {
    int32_t w, h, ch, step;
    std::vector<uint8_t> pixels;
    // Three spare bytes end each row, so step differs from the packed width: w = 5 with 3 channels
    // gives 18, not 15.
    Frames(int32_t w_, int32_t h_, int32_t ch_) : w(w_), h(h_), ch(ch_), step(w_ * ch_ + 3) {
        pixels.resize(std::size_t(step) * h);
    }
    // Overwrites the one buffer and returns the same pointer each time, so an earlier frame is
    // gone after the next call.
    uint8_t* next(const ozkhostile::ByteSource& src, std::size_t from) {
        src.fill(pixels.data(), pixels.size(), from);
        return pixels.data();
    }
};

void fuzzMixture(ozkhostile::ByteSource& src, int32_t w, int32_t h, int frames) {
    const int32_t maxCount = src.range(1, 8);
    OzkFGMMModelRecord m{};
    m.historyLength = int32_t(src.next(600));
    // May be 0 or exceed maxCount, which stops at 8; the library has to cope with or refuse such a
    // record.
    m.gaussCount = src.range(0, 9);
    m.initVariance = pickFloat(src);
    m.minVariance = pickFloat(src);
    m.maxVariance = pickFloat(src);
    m.bgThreshold = pickFloat(src);
    m.bgRatio = pickFloat(src);
    m.matchThreshold = pickFloat(src);
    m.decay = pickFloat(src);
    m.shadowValue = uint8_t(src.next(256));
    m.shadowDetection = uint8_t(src.next(2));
    m.shadowRatio = pickFloat(src);
    int32_t size = 0;
    if (ozkiFGMMGetBufferSize_8u_C3R({w, h}, maxCount, &size) != ozkResultNoError) return;
    // The model lives in this block, so no release call follows. It has no slack: a write one byte
    // past the queried size leaves the allocation.
    std::unique_ptr<uint8_t[]> buf(new uint8_t[std::size_t(size)]);
    if (ozkiFGMMInit_8u_C3R({w, h}, maxCount, &m, buf.get()) != ozkResultNoError) return;
    Frames f(w, h, 3);
    std::vector<uint8_t> mask(std::size_t(w) * h), bg(std::size_t(w) * h * 3);
    for (int t = 0; t < frames; ++t) {
        // Starts from the initial record each frame, so changes do not add up over frames.
        OzkFGMMModelRecord changed = m;
        changed.gaussCount = src.range(0, 9);
        changed.decay = pickFloat(src);
        const uint32_t how = src.next(4);
        // Draws 2 and 3 both pass null, so about half the calls carry no record.
        const OzkFGMMModelRecord* pm = how == 0 ? &changed : how == 1 ? &m : nullptr;
        const OzkRoiSize roi = src.next(8) == 0 ? OzkRoiSize{w, h + 1} : OzkRoiSize{w, h};
        // The model was built for h rows, but this ROI has h + 1. These buffers hold the extra
        // row, so an overrun here points at the model state and not at the caller's image or mask.
        std::vector<uint8_t> taller(std::size_t(f.step) * (h + 1)), tallMask(std::size_t(w) * (h + 1));
        const uint8_t* pixels = f.next(src, std::size_t(t) * 97);
        if (roi.height != h) {
            ozkiFGMMForeground_8u_C3R(taller.data(), f.step, tallMask.data(), w, roi, buf.get(), pm, pickRate(src));
            continue;
        }
        ozkiFGMMForeground_8u_C3R(pixels, f.step, mask.data(), w, roi, buf.get(), pm, pickRate(src));
        ozkiFGMMBackground_8u_C3R(bg.data(), 3 * w, roi, buf.get());
    }
}

template <int Ch>
void fuzzGaussian(ozkhostile::ByteSource& src, int32_t w, int32_t h, int frames) {
    Frames f(w, h, Ch);
    const int model = 0;
    OzkForegroundGaussianState* st = nullptr;
    const uint8_t* first = f.next(src, 0);
    // Ch is a compile-time constant, yet both arms are compiled, so the two initialisers must
    // share a signature.
    const OzkResult r = Ch == 1 ? ozkiForegroundGaussianInitAlloc_8u_C1R(first, f.step, {w, h}, &model, &st)
                                : ozkiForegroundGaussianInitAlloc_8u_C3R(first, f.step, {w, h}, &model, &st);
    if (r != ozkResultNoError) return;
    std::vector<uint8_t> bg(std::size_t(w) * h * Ch), mask(std::size_t(w) * h);
    for (int t = 0; t < frames; ++t) {
        const uint8_t* px = f.next(src, std::size_t(t + 1) * 61);
        // The odd ROI is one row shorter, so the full-size buffers still suffice; with h = 1 it
        // equals the full ROI.
        const OzkRoiSize roi = src.next(8) == 0 ? OzkRoiSize{w, std::max(1, h - 1)} : OzkRoiSize{w, h};
        if (Ch == 1) ozkiForegroundGaussian_8u_C1R(px, f.step, bg.data(), w, mask.data(), w, roi, st);
        else ozkiForegroundGaussian_8u_C3R(px, f.step, bg.data(), 3 * w, mask.data(), w, roi, st);
    }
    // The loop has no early exit, so a state that was built always reaches its release.
    if (Ch == 1) ozkiForegroundGaussianFree_8u_C1R(st);
    else ozkiForegroundGaussianFree_8u_C3R(st);
}

template <int Ch>
void fuzzHistogram(ozkhostile::ByteSource& src, int32_t w, int32_t h, int frames) {
    Frames f(w, h, Ch);
    const int model = 0;
    OzkForegroundHistogramState* st = nullptr;
    const uint8_t* first = f.next(src, 0);
    const OzkResult r = Ch == 1 ? ozkiForegroundHistogramInitAlloc_8u_C1R(first, f.step, {w, h}, &model, &st)
                                : ozkiForegroundHistogramInitAlloc_8u_C3R(first, f.step, {w, h}, &model, &st);
    if (r != ozkResultNoError) return;
    std::vector<uint8_t> ref(std::size_t(w) * h * Ch), mask(std::size_t(w) * h);
    for (int t = 0; t < frames; ++t) {
        const uint8_t* px = f.next(src, std::size_t(t + 1) * 53);
        const OzkRoiSize roi = src.next(8) == 0 ? OzkRoiSize{std::max(1, w - 1), h} : OzkRoiSize{w, h};
        // 0 updates with the mask left from the previous frame, or zeros on the first; 1 and 2 use
        // the fresh foreground mask; 3 replaces that mask with input bytes before the update.
        const uint32_t order = src.next(4);
        if (order != 0) {  // usually the foreground call first
            if (Ch == 1) ozkiForegroundHistogram_8u_C1R(px, f.step, mask.data(), w, roi, st);
            else ozkiForegroundHistogram_8u_C3R(px, f.step, mask.data(), w, roi, st);
        }
        if (order == 3) src.fill(mask.data(), mask.size(), std::size_t(t) * 7);  // the caller's own mask
        if (Ch == 1) ozkiForegroundHistogramUpdate_8u_C1R(px, f.step, mask.data(), w, ref.data(), w, roi, st);
        else ozkiForegroundHistogramUpdate_8u_C3R(px, f.step, mask.data(), w, ref.data(), 3 * w, roi, st);
    }
    if (Ch == 1) ozkiForegroundHistogramFree_8u_C1R(st);
    else ozkiForegroundHistogramFree_8u_C3R(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource src(data, size);
    // The order of these draws defines how an input is decoded; reordering them gives saved inputs
    // another meaning.
    const uint32_t which = src.next(5);
    const int32_t w = src.range(1, 24), h = src.range(1, 24);
    const int frames = src.range(1, 6);
    switch (which) {
        case 0: fuzzMixture(src, w, h, frames); break;
        case 1: fuzzGaussian<1>(src, w, h, frames); break;
        case 2: fuzzGaussian<3>(src, w, h, frames); break;
        case 3: fuzzHistogram<1>(src, w, h, frames); break;
        default: fuzzHistogram<3>(src, w, h, frames); break;
    }
    return 0;
}
