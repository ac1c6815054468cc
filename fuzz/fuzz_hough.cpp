// libFuzzer target for the probabilistic Hough state: the input decodes an ROI, steps and limits;
// the size query sizes the angle record and the buffer, which are allocated to the exact byte,
// built by the initialiser and used by the transform on fuzzed pixels. The caller's MXCSR must be
// the same after the transform.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource src(data, size);
    const OzkRoiSize roi = {src.range(1, 48), src.range(1, 48)};
    static const float kRho[] = {1.0f, 0.5f, 2.0f, 3.0f, 0.25f, 7.5f, 40.0f, 100.0f};
    static const float kTheta[] = {0.0174533f, 0.01f, 0.1f, 0.5f, 1.5707951f, 3.1415899f, 0.003f, 1.0f};
    const float deltaRho = kRho[src.next(8)], deltaTheta = kTheta[src.next(8)];
    const int32_t threshold = src.range(0, 12), lineLength = src.range(-1, 20), lineGap = src.range(-1, 5);
    const int32_t maxLines = src.range(-1, 16);
    int32_t specSize = 0, bufSize = 0;
    if (ozkiHoughProbLineGetSize_8u_C1R(roi, deltaRho, deltaTheta, &specSize, &bufSize) != ozkResultNoError) return 0;
    std::unique_ptr<uint8_t[]> spec(new uint8_t[std::size_t(specSize)]);
    std::unique_ptr<uint8_t[]> buf(new uint8_t[std::size_t(bufSize)]);
    auto* s = reinterpret_cast<OzkHoughProbLineSpec*>(spec.get());
    if (ozkiHoughProbLineInit_8u32f_C1R(roi, deltaRho, deltaTheta, 0, s) != ozkResultNoError) std::abort();
    const int32_t step = roi.width + int32_t(src.next(4));
    std::vector<uint8_t> img(std::size_t(step) * roi.height);
    src.fill(img.data(), img.size(), 7);
    const uint8_t sparsity = uint8_t(src.next(256));
    for (uint8_t& p : img) p = p < sparsity ? p : 0;
    std::vector<OzkLineSegment> lines(std::size_t(maxLines > 0 ? maxLines : 0) + 1);
    int32_t count = -1;
    const unsigned csr = _mm_getcsr();
    const OzkResult r = ozkiHoughProbLine_8u32f_C1R(img.data(), step, roi, threshold, lineLength, lineGap,
                                                    lines.data(), maxLines, &count, buf.get(), s);
    if (_mm_getcsr() != csr) std::abort();
    if (r >= 0 && (count < 0 || (maxLines >= 0 && count > maxLines))) std::abort();
    for (int32_t i = 0; r >= 0 && i < count; ++i) {
        const OzkLineSegment& l = lines[std::size_t(i)];
        if (l.x0 < 0 || l.x1 < 0 || l.y0 < 0 || l.y1 < 0 || l.x0 >= roi.width || l.x1 >= roi.width ||
            l.y0 >= roi.height || l.y1 >= roi.height)
            std::abort();
    }
    return 0;
}
