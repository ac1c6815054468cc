// Composite and gray-scale morphology with states and buffers at any address: a state and a work
// buffer of exactly the queried sizes placed 1, 2 or 4 bytes past an 8-byte boundary give exactly
// the results of aligned ones (the second flat state, the second work area and the temporary
// image then sit wherever the first ones end).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ozkcv.h"
#include "support/offset_buffer.h"

namespace {

using Placed = ozktest::OffsetBuffer;

// Offset 0 is missing because it is the reference run that each offset here is compared with.
// Offset 1 gives an odd address, 2 breaks 4-byte alignment, and 4 breaks only 8-byte alignment.
constexpr int kOffsets[] = {1, 2, 4};

// One shared signature lets runAdv pick an operation by index. The border value has the pixel type
// T, so functions of different element types cannot share a row.
template <class T>
using AdvOp = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, OzkMorphAdvState*,
                            uint8_t*);

// One row of functions for one pixel format. channels must agree with the functions: they take no
// channel count, and runAdv sizes its images and steps from this field alone.
template <class T>
struct AdvKind {
    const char* name;
    int channels;
    OzkResult (*getSize)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*);
    OzkResult (*init)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*);
    AdvOp<T> ops[5];  // open, close, top-hat, black-hat, gradient
};

// Masks of the table: a general one, a full rectangle and a rectangle beside the anchor (the
// rectangle pipelines and the rectangle filter's paths); ROIs of several rows and of one.
struct AdvCase {
    OzkRoiSize mask;
    // Needs mask.width * mask.height entries, because init gets only the pointer and the mask
    // size.
    std::vector<uint8_t> bytes;
    OzkRoiSize roi;
};
// The 2x1 ROIs are smaller than the 3x3 mask in both directions, so results there depend heavily
// on the border mode.
const AdvCase kAdvCases[] = {
    {{3, 2}, {1, 0, 1, 1, 1, 0}, {12, 7}},
    {{3, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {12, 7}},
    {{3, 3}, {0, 1, 1, 0, 1, 1, 0, 1, 1}, {12, 7}},
    {{3, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 1}},
    {{3, 3}, {0, 1, 1, 0, 1, 1, 0, 1, 1}, {2, 1}},
};

// Runs the whole sequence once: query sizes, place both blocks, init, operate. The source pattern
// is the same on each call, so two runs that differ only in offset must return equal vectors.
template <class T>
std::vector<T> runAdv(const AdvKind<T>& k, const AdvCase& c, int op, int offset, int32_t border) {
    const OzkRoiSize roi = c.roi, mask = c.mask;
    const uint8_t* m = c.bytes.data();
    int32_t specBytes = 0, bufferBytes = 0;
    // The queried sizes hold for this ROI and mask, so init and the operation below must be given
    // the same pair.
    EXPECT_EQ(ozkResultNoError, k.getSize(roi, mask, &specBytes, &bufferBytes));
    Placed spec(specBytes, offset), buffer(bufferBytes, offset);
    auto* st = reinterpret_cast<OzkMorphAdvState*>(spec.p);
    EXPECT_EQ(ozkResultNoError, k.init(roi, m, mask, st, buffer.p));
    // Four pixels of real data surround the ROI, since ozkEdgeFromMemory reads neighbours outside
    // it. For a 12x7 ROI with 3 channels a row has (12 + 8) * 3 = 60 elements and the source has
    // 60 * 15 = 900.
    const int pad = 4, rowElems = (roi.width + 2 * pad) * k.channels;
    std::vector<T> src(std::size_t(rowElems) * (roi.height + 2 * pad)), dst(std::size_t(roi.width) * k.channels * roi.height);
    // Values stay within 0..96, which fits each tested pixel type. The i / 5 term breaks up the
    // plain ramp: i = 5 gives (145 + 1) % 97 = 49.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = T((i * 29 + i / 5) % 97);
    // First pixel of the ROI inside the padding: in the 60-element row example, 4 * 60 + 4 * 3 =
    // 252.
    const T* s = src.data() + std::size_t(pad) * rowElems + std::size_t(pad) * k.channels;
    // Steps are in bytes, not elements: for three float channels and width 12 the source step is
    // 240 and the unpadded destination step is 144.
    const int32_t srcStep = int32_t(sizeof(T)) * rowElems, dstStep = int32_t(sizeof(T)) * roi.width * k.channels;
    EXPECT_EQ(ozkResultNoError, k.ops[op](s, srcStep, dst.data(), dstStep, roi, OzkBorderMode(border), T(0), st, buffer.p));
    return dst;
}

// Covers 5 cases, 5 operations and 3 border modes. The aligned result is computed once for each of
// these 75 combinations and reused for the three offsets.
template <class T>
void advAtAnyAddress(const AdvKind<T>& k) {
    SCOPED_TRACE(k.name);
    for (const AdvCase& c : kAdvCases)
        for (int op = 0; op < 5; ++op)
            for (int32_t border : {int32_t(ozkEdgeReplicate), int32_t(ozkEdgeFromMemory), int32_t(ozkEdgeReplicate | 0x50)}) {
                // The first mask byte is printed because two masks are both 3x3: the full one
                // starts with 1, the one beside the anchor with 0.
                SCOPED_TRACE(::testing::Message() << "mask " << c.mask.width << "x" << c.mask.height << " first byte "
                                                  << int(c.bytes[0]) << " roi " << c.roi.width << "x" << c.roi.height
                                                  << " operation " << op << " border " << border);
                const std::vector<T> aligned = runAdv(k, c, op, 0, border);
                // The comparison is exact for float too, with no tolerance. EXPECT lets the
                // remaining offsets run after a mismatch.
                for (int off : kOffsets) EXPECT_EQ(aligned, runAdv(k, c, op, off, border)) << "at " << off << " mod 8";
            }
}

TEST(StateAddress, AdvancedStates) {
    // The template argument has to be written out, as T cannot be deduced from a braced list.
    advAtAnyAddress<uint8_t>({"8u_C1", 1, ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R,
                              {ozkiMorphOpenBorder_8u_C1R, ozkiMorphCloseBorder_8u_C1R, ozkiMorphTophatBorder_8u_C1R,
                               ozkiMorphBlackhatBorder_8u_C1R, ozkiMorphGradientBorder_8u_C1R}});
    advAtAnyAddress<uint8_t>({"8u_C3", 3, ozkiMorphAdvGetSize_8u_C3R, ozkiMorphAdvInit_8u_C3R,
                              {ozkiMorphOpenBorder_8u_C3R, ozkiMorphCloseBorder_8u_C3R, ozkiMorphTophatBorder_8u_C3R,
                               ozkiMorphBlackhatBorder_8u_C3R, ozkiMorphGradientBorder_8u_C3R}});
    advAtAnyAddress<float>({"32f_C1", 1, ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R,
                            {ozkiMorphOpenBorder_32f_C1R, ozkiMorphCloseBorder_32f_C1R, ozkiMorphTophatBorder_32f_C1R,
                             ozkiMorphBlackhatBorder_32f_C1R, ozkiMorphGradientBorder_32f_C1R}});
    advAtAnyAddress<float>({"32f_C3", 3, ozkiMorphAdvGetSize_32f_C3R, ozkiMorphAdvInit_32f_C3R,
                            {ozkiMorphOpenBorder_32f_C3R, ozkiMorphCloseBorder_32f_C3R, ozkiMorphTophatBorder_32f_C3R,
                             ozkiMorphBlackhatBorder_32f_C3R, ozkiMorphGradientBorder_32f_C3R}});
    advAtAnyAddress<float>({"32f_C4", 4, ozkiMorphAdvGetSize_32f_C4R, ozkiMorphAdvInit_32f_C4R,
                            {ozkiMorphOpenBorder_32f_C4R, ozkiMorphCloseBorder_32f_C4R, ozkiMorphTophatBorder_32f_C4R,
                             ozkiMorphBlackhatBorder_32f_C4R, ozkiMorphGradientBorder_32f_C4R}});
    advAtAnyAddress<int16_t>({"16s", 1, ozkiMorphAdvGetSize_16s_C1R, ozkiMorphAdvInit_16s_C1R,
                              {ozkiMorphOpenBorder_16s_C1R, ozkiMorphCloseBorder_16s_C1R, ozkiMorphTophatBorder_16s_C1R,
                               ozkiMorphBlackhatBorder_16s_C1R, ozkiMorphGradientBorder_16s_C1R}});
    advAtAnyAddress<uint16_t>({"16u", 1, ozkiMorphAdvGetSize_16u_C1R, ozkiMorphAdvInit_16u_C1R,
                               {ozkiMorphOpenBorder_16u_C1R, ozkiMorphCloseBorder_16u_C1R, ozkiMorphTophatBorder_16u_C1R,
                                ozkiMorphBlackhatBorder_16u_C1R, ozkiMorphGradientBorder_16u_C1R}});
}

// W is separate from T because the 8-bit functions take int32_t weights. Unlike runAdv there is no
// work buffer, so the state is the only block moved.
template <class T, class W>
std::vector<T> runGray(int offset, OzkResult (*getSize)(OzkRoiSize, const W*, OzkRoiSize, int32_t*),
                       OzkResult (*init)(OzkMorphGrayState*, OzkRoiSize, const W*, OzkRoiSize, OzkPixelPos),
                       OzkResult (*op)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode,
                                       const OzkMorphGrayState*)) {
    const OzkRoiSize roi{17, 5}, mask{3, 3};
    const W weights[9] = {W(1), W(0), W(2), W(3), W(5), W(1), W(0), W(4), W(2)};
    int32_t bytes = 0;
    EXPECT_EQ(ozkResultNoError, getSize(roi, weights, mask, &bytes));
    Placed state(bytes, offset);
    auto* st = reinterpret_cast<OzkMorphGrayState*>(state.p);
    // The anchor {1, 2} lies off the centre {1, 1} of the 3x3 mask.
    EXPECT_EQ(ozkResultNoError, init(st, roi, weights, mask, OzkPixelPos{1, 2}));
    std::vector<T> src(std::size_t(roi.width) * roi.height), dst(src.size());
    // Values stay within 0..199 and so fit uint8_t; i = 39 gives 1599 % 200 = 199.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = T((i * 41) % 200);
    const int32_t step = int32_t(sizeof(T)) * roi.width;
    // The source has no padding here, so the border mode must not read outside the ROI;
    // replicating the edge meets that.
    EXPECT_EQ(ozkResultNoError, op(src.data(), step, dst.data(), step, roi, ozkEdgeReplicate, st));
    return dst;
}

TEST(StateAddress, GrayStates) {
    for (int off : kOffsets) {
        SCOPED_TRACE(::testing::Message() << "at " << off << " mod 8");
        // The extra parentheses are needed: without them the macro would split its arguments at
        // the commas in the template list.
        EXPECT_EQ((runGray<uint8_t, int32_t>(0, ozkiMorphGrayGetSize_8u_C1R, ozkiMorphGrayInit_8u_C1R,
                                             ozkiGrayDilateBorder_8u_C1R)),
                  (runGray<uint8_t, int32_t>(off, ozkiMorphGrayGetSize_8u_C1R, ozkiMorphGrayInit_8u_C1R,
                                             ozkiGrayDilateBorder_8u_C1R)));
        EXPECT_EQ((runGray<float, float>(0, ozkiMorphGrayGetSize_32f_C1R, ozkiMorphGrayInit_32f_C1R,
                                         ozkiGrayErodeBorder_32f_C1R)),
                  (runGray<float, float>(off, ozkiMorphGrayGetSize_32f_C1R, ozkiMorphGrayInit_32f_C1R,
                                         ozkiGrayErodeBorder_32f_C1R)));
    }
}

}  // namespace
