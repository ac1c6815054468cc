// libFuzzer target of the super-resolution state: the input decodes the PSF size and count, the
// PSF weights, an estimate image (positive or negative step), per-sample windows, PSF and weight
// indices (some at the count, to be refused), and drives init -> residual -> gradient -> free.
// Every buffer is sized exactly, so the sanitizers see any access outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

float valueFrom(ozkhostile::ByteSource& src) {
    static const float kValues[] = {0.0f, 1.0f, -1.0f, 0.5f, 0.25f, 3.0f, 1e30f, -1e-30f, 255.0f, -0.0f};
    const uint32_t v = src.next(0);
    if (v % 4 == 0) {
        float f;
        std::memcpy(&f, &v, 4);  // any bit pattern, NaN and infinities included
        return f;
    }
    return kValues[v % 10];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource src(data, size);
    const int k = src.next(2) == 0 ? 2 : 3;
    const int32_t count = src.range(0, 6);
    std::vector<float> psf(std::size_t(count > 0 ? count : 1) * k * k);
    for (float& v : psf) v = valueFrom(src);

    OzkSRHNState* state = nullptr;
    const OzkResult init = (k == 2 ? ozkiSRHNInitAlloc_PSF2x2 : ozkiSRHNInitAlloc_PSF3x3)(&state, psf.data(), count);
    if (count < 1) {
        require(init == ozkResultBadSize && state == nullptr);
        return 0;
    }
    require(init == ozkResultNoError && state != nullptr);

    const int w = src.range(k, 12), h = src.range(k, 10);
    const int stride = w + src.range(0, 3);            // elements per row
    const bool upward = src.next(2) == 1;               // negative step: rows walk up
    const int32_t step = (upward ? -4 : 4) * stride;
    std::vector<float> image(std::size_t(stride) * (h - 1) + w);
    for (float& v : image) v = valueFrom(src);
    std::vector<float> gradient = image;
    float* base = upward ? image.data() + std::size_t(stride) * (h - 1) : image.data();
    float* gradBase = upward ? gradient.data() + std::size_t(stride) * (h - 1) : gradient.data();

    const int32_t n = src.range(1, 24);
    std::vector<int32_t> offsets(n);
    std::vector<uint16_t> psfIndex(n);
    std::vector<uint8_t> low8(n), weightIndex(n);
    std::vector<uint16_t> low16(n);
    std::vector<float> weights(256), residual(n, -3.0f);
    for (float& v : weights) v = valueFrom(src);
    bool badIndex = false;
    for (int32_t i = 0; i < n; ++i) {
        const int row = src.range(0, h - k), col = src.range(0, w - k);
        offsets[i] = (upward ? -row : row) * stride + col;
        psfIndex[i] = uint16_t(src.next(8) == 0 ? count : src.range(0, count - 1));
        badIndex = badIndex || psfIndex[i] >= count;
        low8[i] = uint8_t(src.next(256));
        low16[i] = uint16_t(src.next(65536));
        weightIndex[i] = uint8_t(src.next(256));
    }
    const OzkResult expected = badIndex ? ozkResultBadArgument : ozkResultNoError;
    OzkResult r;
    if (src.next(2) == 0)
        r = (k == 2 ? ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R : ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R)(
            base, step, low8.data(), offsets.data(), psfIndex.data(), residual.data(), n, state);
    else
        r = (k == 2 ? ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R : ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R)(
            base, step, low16.data(), offsets.data(), psfIndex.data(), residual.data(), n, state);
    require(r == expected);
    r = (k == 2 ? ozkiSRHNUpdateGradient_PSF2x2_32f_C1R : ozkiSRHNUpdateGradient_PSF3x3_32f_C1R)(
        gradBase, step, offsets.data(), psfIndex.data(), residual.data(), weightIndex.data(), n, weights.data(), state);
    require(r == expected);
    // The other size's functions refuse this state.
    r = (k == 2 ? ozkiSRHNUpdateGradient_PSF3x3_32f_C1R : ozkiSRHNUpdateGradient_PSF2x2_32f_C1R)(
        gradBase, step, offsets.data(), psfIndex.data(), residual.data(), weightIndex.data(), n, weights.data(), state);
    require(r == ozkResultBadStateKind || (k == 2 && r == ozkResultBadStep));
    require((k == 2 ? ozkiSRHNFree_PSF2x2 : ozkiSRHNFree_PSF3x3)(state) == ozkResultNoError);
    return 0;
}
