// FAST corners driven through their state: size query, initialiser into exactly the reported
// bytes, buffer query, detection over a region that may lie partly or wholly outside the image,
// then the listing of the map. Sizes, parameters and pixels come from the input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource in(data, size);
    static const int32_t radii[] = {1, 2, 3, 5, 7, 9, 0, 4};
    static const int32_t options[] = {0x04, 0x05, 0x24, 0x25, 0x26, 0x27, 0x06, 0x21};
    const int32_t w = in.range(1, 80), h = in.range(1, 60);
    const int32_t radius = radii[in.next(8)];
    const int32_t n = in.range(1, 52);
    const int32_t bins = in.range(0, 66);
    const int32_t opt = options[in.next(8)];
    const float threshold = float(in.range(-2, 300)) + float(in.next(4)) * 0.25f;
    int32_t specSize = 0;
    if (ozkiFastNGetSize({w, h}, radius, n, bins, opt, ozkElem8u, 1, &specSize) != ozkResultNoError) return 0;
    std::vector<uint8_t> spec(std::size_t(specSize) + in.next(8));
    uint8_t* specAt = spec.data() + (spec.size() - std::size_t(specSize));  // any alignment
    if (ozkiFastNInit({w, h}, radius, n, bins, opt, threshold, ozkElem8u, 1, specAt) != ozkResultNoError) return 0;

    // A region around the image, sometimes beyond it.
    const int32_t rx = in.range(-20, w + 5), ry = in.range(-20, h + 5);
    const int32_t rw = in.range(1, w + 30), rh = in.range(1, h + 30);
    int32_t bufSize = 0;
    if (ozkiFastNGetBufferSize(specAt, {rw, rh}, &bufSize) != ozkResultNoError) return 0;
    const int32_t srcStep = w + int32_t(in.next(5));
    std::vector<uint8_t> src(std::size_t(srcStep) * std::size_t(h - 1) + std::size_t(w));
    in.fill(src.data(), src.size(), 17);
    const int32_t mapStep = rw + int32_t(in.next(3));
    std::vector<uint8_t> map(std::size_t(mapStep) * std::size_t(rh - 1) + std::size_t(rw));
    std::vector<uint8_t> score(map.size()), buffer{};
    buffer.resize(std::size_t(bufSize));
    int32_t count = -1;
    const OzkResult r = ozkiFastN_8u_C1R(src.data(), srcStep, map.data(), mapStep, score.data(), mapStep, &count,
                                         {rx, ry}, {rw, rh}, specAt, buffer.data());
    if (r < 0) __builtin_trap();  // a state the initialiser built is always accepted
    if (count < 0) __builtin_trap();

    const int32_t maxCorners = in.range(0, 40);
    std::vector<OzkFastNCornerRecord> list(std::size_t(maxCorners) + 1);
    int32_t listed = -1;
    if (ozkiFastN2DToVec_8u(map.data(), mapStep, score.data(), mapStep, list.data(), {rw, rh}, maxCorners, &listed,
                            specAt) != ozkResultNoError)
        __builtin_trap();
    // The map of a cropped region lies inside the region's map; its corners are all listed.
    if (listed != count) __builtin_trap();
    return 0;
}
