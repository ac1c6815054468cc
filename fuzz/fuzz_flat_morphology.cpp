// Flat morphology driven through its state objects: the input picks a generation, a type and
// layout, the ROI, the mask bytes, the anchor and the border code; the state and the work buffer
// get exactly the queried bytes; then dilation and erosion run on ROIs up to the width the state
// was built for, inside planes with memory around them for the border codes that read it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

namespace {

// Builds one morphology state from the input and runs it three times on ROIs it should accept,
// aborting when the library refuses what it ought to take. A table of function pointers hides
// pixel type and channel count, so the entry point follows one path per generation. Source and
// destination are equally laid out planes with a wide margin around the ROI. A failed size query
// just ends the run, while a failed initialiser after a successful query counts as a defect. The
// state, and the work buffer where there is one, must outlive all three calls. The 16 bytes per
// pixel fit the widest layout, four floats.
constexpr int kMaxRoi = 24, kMaxMask = 9, kMargin = 9, kPixelBytes = 16;

// A 9-pixel margin covers the reach of a mask of up to 9 pixels, which extends at most 8 beyond
// the ROI wherever its anchor lies.
struct Plane {
    // 42 pixels of 16 bytes make 672, a multiple of 16, so aligning the first row aligns all rows.
    // It must be declared before bytes, whose size is computed from it.
    int32_t step = (kMaxRoi + 2 * kMargin) * kPixelBytes;
    std::vector<uint8_t> bytes;
    // The 64 extra bytes absorb the shift of up to 15 that roi() adds, so the bottom margin stays
    // inside the vector.
    explicit Plane(ozkhostile::ByteSource& src, std::size_t from)
        : bytes(std::size_t(step) * (kMaxRoi + 2 * kMargin) + 64) {
        src.fill(bytes.data(), bytes.size(), from);
    }
    // The ROI start: kMargin rows and pixels in, on a 16-byte boundary.
    uint8_t* roi() {
        uint8_t* p = bytes.data() + std::size_t(kMargin) * step + kMargin * kPixelBytes;
        // An address ending in 8 moves up by 8. The outer modulo turns 16 into 0 for an address
        // that is already aligned.
        return p + (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
    }
};

// Allocates 64-bit words so the state is aligned for 8-byte fields. The count rounds up past the
// request: 16 bytes give 3 words, and 0 bytes still give one, so the pointer is not null.
std::unique_ptr<uint64_t[]> block(int32_t bytes) { return std::make_unique<uint64_t[]>(std::size_t(bytes) / 8 + 1); }

using FirstSize = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, int32_t*);
using FirstInit = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkPixelPos, OzkMorphologyState*);
using BorderSize = OzkResult (*)(int32_t, OzkRoiSize, int32_t*, int32_t*);
using BorderInit = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkMorphologyState*, uint8_t*);

// The working calls of one type and layout, through untyped pointers.
struct Layout {
    // Null marks a layout without the first generation; the entry point tests this one pointer, so
    // the three first-generation fields must be null or set together.
    FirstSize firstSize;
    FirstInit firstInit;
    // Takes a mutable state and no work buffer, unlike borderRun, which takes a const state and a
    // separate buffer.
    OzkResult (*firstRun)(bool dilate, const uint8_t*, int32_t, uint8_t*, int32_t, OzkRoiSize, int32_t,
                          OzkMorphologyState*);
    // Gets the mask size but not its bytes, so it cannot refuse a mask for its contents; that is
    // left to borderInit.
    BorderSize borderSize;
    BorderInit borderInit;
    OzkResult (*borderRun)(bool dilate, const uint8_t*, int32_t, uint8_t*, int32_t, OzkRoiSize, int32_t,
                           const OzkMorphologyState*, uint8_t*);
};

// The casts rely on Plane: its ROI start and step are multiples of 16, enough for each element
// type used here.
template <class T>
const T* in(const uint8_t* p) {
    return reinterpret_cast<const T*>(p);
}
template <class T>
T* out(uint8_t* p) {
    return reinterpret_cast<T*>(p);
}

// The lambdas capture nothing, which lets them convert to plain function pointers. Each picks
// dilation or erosion with a conditional, so both functions of a pair must have the same
// signature. The entry point takes the element count from the array, so a new row is picked up by
// itself, but it changes which layout a saved input selects.
const Layout kLayouts[] = {
    {ozkiMorphologyGetSize_8u_C1R, ozkiMorphologyInit_8u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_8u_C1R : ozkiErodeBorderReplicate_8u_C1R)(s, ss, o, os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_8u_C1R, ozkiMorphologyBorderInit_8u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_8u_C1R : ozkiErodeBorder_8u_C1R)(s, ss, o, os, r, b, 0, st, buf);
     }},
    {ozkiMorphologyGetSize_8u_C3R, ozkiMorphologyInit_8u_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_8u_C3R : ozkiErodeBorderReplicate_8u_C3R)(s, ss, o, os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_8u_C3R, ozkiMorphologyBorderInit_8u_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_8u_C3R : ozkiErodeBorder_8u_C3R)(s, ss, o, os, r, b, 0, st, buf);
     }},
    {ozkiMorphologyGetSize_8u_C4R, ozkiMorphologyInit_8u_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_8u_C4R : ozkiErodeBorderReplicate_8u_C4R)(s, ss, o, os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_8u_C4R, ozkiMorphologyBorderInit_8u_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_8u_C4R : ozkiErodeBorder_8u_C4R)(s, ss, o, os, r, b, 0, st, buf);
     }},
    {ozkiMorphologyGetSize_32f_C1R, ozkiMorphologyInit_32f_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         // Steps stay in bytes although the pointers become float pointers, so the same Plane step
         // serves all layouts.
         return (d ? ozkiDilateBorderReplicate_32f_C1R : ozkiErodeBorderReplicate_32f_C1R)(in<float>(s), ss,
                                                                                           out<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C1R, ozkiMorphologyBorderInit_32f_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C1R : ozkiErodeBorder_32f_C1R)(in<float>(s), ss, out<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {ozkiMorphologyGetSize_32f_C3R, ozkiMorphologyInit_32f_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_32f_C3R : ozkiErodeBorderReplicate_32f_C3R)(in<float>(s), ss,
                                                                                           out<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C3R, ozkiMorphologyBorderInit_32f_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C3R : ozkiErodeBorder_32f_C3R)(in<float>(s), ss, out<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {ozkiMorphologyGetSize_32f_C4R, ozkiMorphologyInit_32f_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_32f_C4R : ozkiErodeBorderReplicate_32f_C4R)(in<float>(s), ss,
                                                                                           out<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C4R, ozkiMorphologyBorderInit_32f_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C4R : ozkiErodeBorder_32f_C4R)(in<float>(s), ss, out<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_16s_C1R, ozkiMorphologyBorderInit_16s_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_16s_C1R : ozkiErodeBorder_16s_C1R)(in<int16_t>(s), ss, out<int16_t>(o), os, r,
                                                                         b, 0, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_16u_C1R, ozkiMorphologyBorderInit_16u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_16u_C1R : ozkiErodeBorder_16u_C1R)(in<uint16_t>(s), ss, out<uint16_t>(o), os,
                                                                         r, b, 0, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_1u_C1R, ozkiMorphologyBorderInit_1u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         // The 1u functions take one more argument after each step, fixed at 3 for the source and
         // 5 for the destination so that the two sides differ.
         return (d ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R)(s, ss, 3, o, os, 5, r, b, 0, st, buf);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource src(data, size);
    const Layout& l = kLayouts[src.next(sizeof kLayouts / sizeof kLayouts[0])];
    // For a layout without the first generation the && stops early and no draw is consumed, so
    // later draws shift by one against the other layouts.
    const bool first = l.firstSize != nullptr && src.next(2) == 0;
    const int32_t roiWidth = src.range(1, kMaxRoi);
    const OzkRoiSize mask{src.range(1, kMaxMask), src.range(1, kMaxMask)};
    std::vector<uint8_t> m(std::size_t(mask.width) * mask.height);
    // About one byte in three is 0, and a mask of nothing but zeros can come up, most easily at
    // 1x1.
    for (auto& b : m) b = src.next(3) == 0 ? 0 : 1;
    // The local name hides the in template from here on; the casts are needed only in the table
    // above. Different fill offsets keep the two planes from starting out as plain copies of one
    // request.
    Plane in(src, 7), outPlane(src, 91);

    int32_t specBytes = 0, bufferBytes = 0;
    std::unique_ptr<uint64_t[]> spec, buffer;
    if (first) {
        if (l.firstSize(roiWidth, m.data(), mask, &specBytes) != ozkResultNoError) return 0;
        spec = block(specBytes);
        // Drawn inside the mask, from 0 to width - 1 and height - 1, so a refusal by the
        // initialiser cannot be blamed on the anchor.
        const OzkPixelPos anchor{src.range(0, mask.width - 1), src.range(0, mask.height - 1)};
        if (l.firstInit(roiWidth, m.data(), mask, anchor, reinterpret_cast<OzkMorphologyState*>(spec.get())) !=
            ozkResultNoError)
            std::abort();
    } else {
        if (l.borderSize(roiWidth, mask, &specBytes, &bufferBytes) != ozkResultNoError) return 0;
        spec = block(specBytes);
        buffer = block(bufferBytes);
        // The query above never saw the mask bytes, so an initialiser that rejects any mask drawn
        // here, all zeros included, ends in abort.
        if (l.borderInit(roiWidth, m.data(), mask, reinterpret_cast<OzkMorphologyState*>(spec.get()),
                         reinterpret_cast<uint8_t*>(buffer.get())) != ozkResultNoError)
            std::abort();
    }
    static const int32_t kCodes[] = {1, 6, 0x11, 0x21, 0x41, 0x81, 0x16, 0xF1, 0x56, 2, 0};
    for (int call = 0; call < 3; ++call) {
        // The width is capped by the one the state was built for. The height was given to neither
        // the query nor the initialiser, so it varies freely up to the plane's limit.
        const OzkRoiSize roi{src.range(1, roiWidth), src.range(1, kMaxRoi)};
        const bool dilate = src.next(2) == 0;
        // The first generation gets code 1 without a draw; the border generation picks from the
        // whole list.
        const int32_t code = first ? 1 : kCodes[src.next(sizeof kCodes / sizeof kCodes[0])];
        auto* st = reinterpret_cast<OzkMorphologyState*>(spec.get());
        const OzkResult r = first ? l.firstRun(dilate, in.roi(), in.step, outPlane.roi(), outPlane.step, roi, code, st)
                                  : l.borderRun(dilate, in.roi(), in.step, outPlane.roi(), outPlane.step, roi, code,
                                                st, reinterpret_cast<uint8_t*>(buffer.get()));
        // The low four bits decide whether a failure is tolerated. From the list, just 2 and 0 may
        // fail; 0x16 has low bits 6 and 0xF1 has 1, so an error for either aborts.
        if (r != ozkResultNoError && (code & 0xF) != 0 && (code & 0xF) != 2) std::abort();
    }
    return 0;
}
