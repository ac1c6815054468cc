// Building the Gaussian filter record: the size query and the initialiser.
#include "filter_column/gaussian_spec.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "filter_column/gaussian_filter.h"
#include "filter_row/row_pipeline.h"
#include "frame/checks.h"
#include "frame/saturate.h"

namespace ozk {

// Samples exp(-x^2 / (2 sigma^2)) at whole distances from the centre, then divides by the sum.
// With k = 3 and sigma = 1, the raw taps 0.6065, 1, 0.6065 sum to 2.2131 and become 0.2741,
// 0.4519, 0.2741. The centre tap is 1, so the sum is never zero. raw and norm may be the same
// array, because the sum is complete before the first division and each element is read before it
// is replaced. On false neither array is written.
bool gaussianFloatTaps(int32_t k, float sigma, float* raw, float* norm) {
    const float d = sigma * (sigma + sigma);
    if (!(d > 0.0f)) return false;
    const int32_t r = k / 2;
    float sum = 0.0f;
    for (int32_t i = 0; i < k; ++i) {
        const float x = float(i - r);
        const float xx = x * x;
        const float e = -xx / d;
        const float g = float(std::exp(double(e)));
        raw[i] = g;
        sum += g;
    }
    for (int32_t i = 0; i < k; ++i) norm[i] = raw[i] / sum;
    return true;
}

namespace {

// One entry for each accepted pair of type and channel count. The 8u entries pair an 8u-to-16s row
// core with a 16s-to-8u column core, so their sizes assume 16-bit intermediate rows.
const GaussianShape kShapes[] = {
    {ozkElem8u, 1, rowPipelineBufferBytes_8u16s, ozkiFilterColumnPipelineGetBufferSize_16s8u_C1R},
    {ozkElem8u, 3, rowPipelineBufferBytes_8u16s, ozkiFilterColumnPipelineGetBufferSize_16s8u_C3R},
    {ozkElem16s, 1, rowPipelineBufferBytes_16s, ozkiFilterColumnPipelineGetBufferSize_16s_C1R},
    {ozkElem16s, 3, rowPipelineBufferBytes_16s, ozkiFilterColumnPipelineGetBufferSize_16s_C3R},
    {ozkElem16u, 1, rowPipelineBufferBytes_16u, ozkiFilterColumnPipelineGetBufferSize_16u_C1R},
    {ozkElem16u, 3, rowPipelineBufferBytes_16u, ozkiFilterColumnPipelineGetBufferSize_16u_C3R},
    {ozkElem32f, 1, rowPipelineBufferBytes_32f, ozkiFilterColumnPipelineGetBufferSize_32f_C1R},
    {ozkElem32f, 3, rowPipelineBufferBytes_32f, ozkiFilterColumnPipelineGetBufferSize_32f_C1R},
};

}  // namespace

// The pointer leads into the static table, so callers never free it.
const GaussianShape* gaussianShape(int32_t type, int32_t channels) {
    for (const GaussianShape& g : kShapes)
        if (g.type == type && g.channels == channels) return &g;
    return nullptr;
}

namespace {

// A length whose filter record or work buffer cannot be sized in 32 bits even for a one-pixel
// ROI is refused as a bad argument; type and channels are valid here.
OZK_INLINE bool gaussianLengthTooLong(int32_t type, int32_t channels, uint32_t k) {
    return !fitsInt32(gaussianSpecBytes(type, k)) ||
           !fitsInt32(gaussianBufferBytes(*gaussianShape(type, channels), OzkRoiSize{1, 1}, k));
}

// Lengths of 2^31 and more would turn negative where the filters read them.
OZK_INLINE bool badGaussianLength(uint32_t k) { return k < 3u || (k & 1u) == 0u || k > uint32_t(INT32_MAX); }

OZK_INLINE bool badGaussianChannels(int32_t channels) { return channels != 1 && channels != 3; }

// Integer taps of an integer filter record: n * scale in float32, then + 0.5 in double and
// truncation. A signed tap that would reach 32768 (sigma about 0.2 or less) is held at 32767.
template <class T>
void storeIntegerTaps(T* taps, const float* norm, int32_t k, float scale) {
    // Taps are not negative, so adding 0.5 and truncating rounds to nearest. Each tap is rounded
    // alone and the sum is not adjusted: k = 3, sigma = 1 and scale 4096 give 1123, 1851, 1123,
    // which add up to 4097.
    for (int32_t i = 0; i < k; ++i) {
        const float p = norm[i] * scale;
        int32_t t = int32_t(double(p) + 0.5);
        if constexpr (std::is_signed_v<T>) {
            // Without this, 32768 would wrap to -32768 in 16 bits and turn the centre tap
            // negative.
            if (t > INT16_MAX) t = INT16_MAX;
        }
        taps[i] = T(t);
    }
}

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiFilterGaussianGetBufferSize(OzkRoiSize roiSize, uint32_t kernelSize, OzkElemType dataType,
                                                     int32_t numChannels, int32_t* pSpecSize, int32_t* pBufferSize) {
    using namespace ozk;
    if (anyNull(pSpecSize, pBufferSize)) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (badGaussianLength(kernelSize)) return ozkResultBadArgument;
    if (!gaussianTypeValid(dataType)) return ozkResultBadDataType;
    if (badGaussianChannels(numChannels)) return ozkResultBadChannelCount;
    // Must follow the type and channel checks, because it dereferences the table entry found for
    // them.
    if (gaussianLengthTooLong(dataType, numChannels, kernelSize)) return ozkResultBadArgument;
    const int64_t bytes = gaussianBufferBytes(*gaussianShape(dataType, numChannels), roiSize, kernelSize);
    if (!fitsInt32(bytes)) return ozkResultBadSize;
    *pSpecSize = int32_t(gaussianSpecBytes(dataType, kernelSize));
    *pBufferSize = int32_t(bytes);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiFilterGaussianInit(OzkRoiSize roiSize, uint32_t kernelSize, float sigma,
                                            OzkBorderMode borderType, OzkElemType dataType, int32_t numChannels,
                                            OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer) {
    using namespace ozk;
    if (anyNull(pSpec, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (badGaussianLength(kernelSize)) return ozkResultBadArgument;
    if (!gaussianTypeValid(dataType)) return ozkResultBadDataType;
    if (badGaussianChannels(numChannels)) return ozkResultBadChannelCount;
    if (gaussianLengthTooLong(dataType, numChannels, kernelSize)) return ozkResultBadArgument;
    if (!(sigma > 0.0f)) return ozkResultBadArgument;
    if (!(sigma * (sigma + sigma) > 0.0f)) return ozkResultBadArgument;
    // The flag bits are masked out for this test only; the header below stores borderType whole,
    // so the filters still see them.
    const uint32_t rule = uint32_t(borderType) & ~uint32_t(0xF0);
    if (rule != ozkEdgeConstant && rule != ozkEdgeReplicate && rule != ozkEdgeFromMemory)
        return ozkResultBadBorder;

    const int32_t k = int32_t(kernelSize);
    float* q = alignUpAs<float>(pBuffer, 16);
    // The normalised taps replace the raw ones in the scratch row, one at a time.
    gaussianFloatTaps(k, sigma, q, q);

    uint8_t* spec = reinterpret_cast<uint8_t*>(pSpec);
    void* taps = const_cast<void*>(gaussianTaps(spec, kGaussianTapOffset));
    int32_t shift = 0;
    // The shift must match the scale, 4096 = 2^12 here and 32768 = 2^15 for the 16-bit types,
    // since it tells the filters what divisor the taps carry.
    if (dataType == ozkElem8u) {
        storeIntegerTaps(static_cast<int16_t*>(taps), q, k, 4096.0f);
        shift = 12;
    } else if (dataType == ozkElem16s) {
        storeIntegerTaps(static_cast<int16_t*>(taps), q, k, 32768.0f);
        shift = 15;
    } else if (dataType == ozkElem16u) {
        // Unsigned taps can hold 32768 itself, so a centre tap of 1.0 is kept exactly.
        storeIntegerTaps(static_cast<uint16_t*>(taps), q, k, 32768.0f);
        shift = 15;
    } else {
        // Float taps are stored as groups of eight equal values, tap i at elements 8i to 8i + 7,
        // so this record needs eight floats per tap. The shift stays 0.
        float* groups = static_cast<float*>(taps);
        for (int32_t i = 0; i < k; ++i)
            for (int32_t j = 0; j < 8; ++j) groups[8 * i + j] = q[i];
    }
    // The header records the length, the tap offset and the shift that go with the taps just
    // stored. Copying it as bytes puts no alignment demand on pSpec for this write.
    const GaussianSpecHeader header{k, kGaussianTapOffset, dataType, borderType, shift};
    std::memcpy(spec, &header, sizeof(header));
    return ozkResultNoError;
}
