// libFuzzer target of the optical-flow tracker state: the input picks the element type, a small
// base size, the level count, window side, size limit, points, guesses and tracker parameters, and
// the pixels of two pyramids; the run is record -> level images -> state -> track -> free.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"
#include "pyramid/pyramid_record.h"

namespace {

// Tracks a handful of points between two small pyramids whose pixels come from the input, with one
// template serving 8u, 16u and 32f. Each pyramid record holds only pointers to its level images,
// so the vectors that own the pixels must outlive the tracking call. The tracker's result code is
// ignored, because some drawn parameters are meant to be refused.
template <class T>
void levels(ozk::PyramidRecord* r, std::vector<std::vector<T>>& store, const ozkhostile::ByteSource& in,
            std::size_t from) {
    store.resize(std::size_t(r->levelCount) + 1);
    for (int l = 0; l <= r->levelCount; ++l) {
        const OzkRoiSize s = r->levelRois[l];
        std::vector<uint8_t> bytes(std::size_t(s.width) * s.height);
        in.fill(bytes.data(), bytes.size(), from + 131 * std::size_t(l));
        store[l].resize(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) store[l][i] = T(bytes[i]);
        r->levelImages[l] = store[l].data();
        r->levelSteps[l] = s.width * int32_t(sizeof(T));
    }
}

template <class T>
void run(ozkhostile::ByteSource& in, OzkResult (*init)(void**, OzkRoiSize, int32_t, int32_t),
         OzkResult (*track)(const void*, const void*, const OzkSubpixelPos*, OzkSubpixelPos*, int8_t*, float*,
                            int32_t, int32_t, int32_t, int32_t, float, void*)) {
    const OzkRoiSize base{in.range(1, 48), in.range(1, 48)};
    const int32_t levelCount = in.range(1, 4);
    const int32_t win = in.range(1, 15);
    // Drawn independently of the base size, so levels can fall on either side of the limit that
    // selects whole-level or per-window derivatives.
    const OzkRoiSize limit{in.range(1, 60), in.range(1, 60)};
    // maxLevel can be below 0 or above the record's level count, which reaches the tracker's
    // argument checks.
    const int32_t maxLevel = in.range(-1, 5), maxIter = in.range(0, 12), count = in.range(0, 12);
    const float threshold = float(in.range(-1, 100)) * 0.01f;
    void* p1 = nullptr;
    void* p2 = nullptr;
    if (ozkiPyramidInitAlloc(&p1, levelCount, base, 2.0f) != ozkResultNoError) return;
    if (ozkiPyramidInitAlloc(&p2, levelCount, base, 2.0f) != ozkResultNoError) {
        ozkiPyramidFree(p1);
        return;
    }
    std::vector<std::vector<T>> a, b;
    levels(static_cast<ozk::PyramidRecord*>(p1), a, in, 7);
    levels(static_cast<ozk::PyramidRecord*>(p2), b, in, 301);
    // One element more than count keeps the arrays non-empty, and their pointers usable, when
    // count is 0.
    std::vector<OzkSubpixelPos> prev(std::size_t(count) + 1), next(prev.size());
    for (std::size_t i = 0; i < prev.size(); ++i) {
        // Drawn in tenths of a pixel, from 20 pixels before the image to 20 past it: a width of 48
        // gives x from -20 to 68. Each guess then lies within 4 pixels of its point on either
        // axis.
        prev[i] = {float(in.range(-200, base.width * 10 + 200)) * 0.1f, float(in.range(-200, base.height * 10 + 200)) * 0.1f};
        next[i] = {prev[i].x + float(in.range(-40, 40)) * 0.1f, prev[i].y + float(in.range(-40, 40)) * 0.1f};
    }
    std::vector<int8_t> status(prev.size());
    std::vector<float> error(prev.size());
    void* state = nullptr;
    if (init(&state, limit, win, 0) == ozkResultNoError) {
        track(p1, p2, prev.data(), next.data(), status.data(), error.data(), count, win, maxLevel, maxIter, threshold,
              state);
        // The 8u release frees a state of any element type, so the template needs no release
        // parameter.
        ozkiOpticalFlowPyrLKFree_8u_C1R(state);
    }
    // Reached whether or not the state was built, so both records are released on either path.
    ozkiPyramidFree(p1);
    ozkiPyramidFree(p2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource in(data, size);
    switch (in.next(3)) {
        case 0: run<uint8_t>(in, &ozkiOpticalFlowPyrLKInitAlloc_8u_C1R, &ozkiOpticalFlowPyrLK_8u_C1R); break;
        case 1: run<uint16_t>(in, &ozkiOpticalFlowPyrLKInitAlloc_16u_C1R, &ozkiOpticalFlowPyrLK_16u_C1R); break;
        default: run<float>(in, &ozkiOpticalFlowPyrLKInitAlloc_32f_C1R, &ozkiOpticalFlowPyrLK_32f_C1R); break;
    }
    return 0;
}
