// Inpainting driven from fuzz input: a mask and an image of a decoded size, distances from the
// fast-marching export (sometimes spoiled at a mask pixel), the state for a decoded radius, flag
// and channel count, two inpainting calls with it, then its release.
#include <cmath>
#include <cstdint>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource in(data, size);
    const int32_t w = in.range(1, 48), h = in.range(1, 48);
    const int32_t ch = in.next(2) ? 3 : 1;
    const int32_t flag = int32_t(in.next(2));
    const float radius = 1.0f + float(in.next(1000)) / 100.0f;
    const uint32_t density = in.next(256);
    std::vector<uint8_t> mask(std::size_t(w) * h), image(std::size_t(w) * h * ch), out(image.size());
    in.fill(mask.data(), mask.size(), 16);
    in.fill(image.data(), image.size(), 7);
    for (uint8_t& m : mask) m = m < density ? 1 : 0;

    int32_t bufSize = 0;
    if (ozkiFastMarchingGetBufferSize_8u32f_C1R({w, h}, &bufSize) != 0) return 0;
    std::vector<uint8_t> buf(static_cast<std::size_t>(bufSize));
    std::vector<float> dist(mask.size());
    ozkiFastMarching_8u32f_C1R(mask.data(), w, dist.data(), 4 * w, {w, h}, float(in.next(4)), buf.data());
    if (in.next(8) == 0) dist[in.next(uint32_t(dist.size()))] = in.next(2) ? -0.0f : NAN;

    OzkInpaintState* st = nullptr;
    auto init = ch == 1 ? ozkiInpaintInitAlloc_8u_C1R : ozkiInpaintInitAlloc_8u_C3R;
    if (init(&st, dist.data(), 4 * w, mask.data(), w, {w, h}, radius, flag) != 0) return 0;
    auto fill = ch == 1 ? ozkiInpaint_8u_C1R : ozkiInpaint_8u_C3R;
    fill(image.data(), w * ch, out.data(), w * ch, {w, h}, st);
    fill(out.data(), w * ch, out.data(), w * ch, {w, h}, st);
    (ch == 1 ? ozkiInpaintFree_8u_C1R : ozkiInpaintFree_8u_C3R)(st);
    return 0;
}
