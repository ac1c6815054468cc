// The advanced-morphology state driven end to end: size query -> Init (or InitAlloc) with exactly
// the queried memory -> one composite over a source with room for any in-memory border -> Free.
// ROI, mask, anchor, border code, operation, type and layout come from the input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "ozkcv.h"
#include "hostile/synth.h"

namespace {

// Tables of function pointers let one template serve the 8u, 16s, 16u and 32f layouts, while
// packed-bit images take a path of their own because their calls carry bit offsets. The entry
// point draws a type, decodes one parameter set that either path can use, and hands the same byte
// source on to fill the pixels. A state built by Init points into the scratch buffer it was given,
// so that buffer and the state's block must live until the composite returns. The composite's
// result code is ignored, since refused borders and sizes are expected outcomes.
template <class T>
using Op = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, OzkMorphAdvState*, uint8_t*);
using GetSize = OzkResult (*)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*);
using Init = OzkResult (*)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*);
using InitAlloc = OzkResult (*)(OzkMorphAdvState**, OzkRoiSize, const uint8_t*, OzkRoiSize, OzkPixelPos);
using BitOp = OzkResult (*)(const uint8_t*, int32_t, int32_t, uint8_t*, int32_t, int32_t, OzkRoiSize, OzkBorderMode,
                            uint8_t, OzkMorphAdvState*, uint8_t*);

// One entry of the dispatch tables. ops is ordered open, close, top-hat, black-hat, gradient, and
// kBitOps repeats that order, so one op index names the same operation on both paths.
template <class T>
struct Kind {
    int ch;
    GetSize getSize;
    Init init;
    InitAlloc initAlloc;
    Op<T> ops[5];
};

const Kind<uint8_t> k8u[3] = {
    {1, ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R, ozkiMorphAdvInitAlloc_8u_C1R,
     {ozkiMorphOpenBorder_8u_C1R, ozkiMorphCloseBorder_8u_C1R, ozkiMorphTophatBorder_8u_C1R,
      ozkiMorphBlackhatBorder_8u_C1R, ozkiMorphGradientBorder_8u_C1R}},
    {3, ozkiMorphAdvGetSize_8u_C3R, ozkiMorphAdvInit_8u_C3R, ozkiMorphAdvInitAlloc_8u_C3R,
     {ozkiMorphOpenBorder_8u_C3R, ozkiMorphCloseBorder_8u_C3R, ozkiMorphTophatBorder_8u_C3R,
      ozkiMorphBlackhatBorder_8u_C3R, ozkiMorphGradientBorder_8u_C3R}},
    {4, ozkiMorphAdvGetSize_8u_C4R, ozkiMorphAdvInit_8u_C4R, ozkiMorphAdvInitAlloc_8u_C4R,
     {ozkiMorphOpenBorder_8u_C4R, ozkiMorphCloseBorder_8u_C4R, ozkiMorphTophatBorder_8u_C4R,
      ozkiMorphBlackhatBorder_8u_C4R, ozkiMorphGradientBorder_8u_C4R}},
};
const Kind<float> k32f[3] = {
    {1, ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R, ozkiMorphAdvInitAlloc_32f_C1R,
     {ozkiMorphOpenBorder_32f_C1R, ozkiMorphCloseBorder_32f_C1R, ozkiMorphTophatBorder_32f_C1R,
      ozkiMorphBlackhatBorder_32f_C1R, ozkiMorphGradientBorder_32f_C1R}},
    {3, ozkiMorphAdvGetSize_32f_C3R, ozkiMorphAdvInit_32f_C3R, ozkiMorphAdvInitAlloc_32f_C3R,
     {ozkiMorphOpenBorder_32f_C3R, ozkiMorphCloseBorder_32f_C3R, ozkiMorphTophatBorder_32f_C3R,
      ozkiMorphBlackhatBorder_32f_C3R, ozkiMorphGradientBorder_32f_C3R}},
    {4, ozkiMorphAdvGetSize_32f_C4R, ozkiMorphAdvInit_32f_C4R, ozkiMorphAdvInitAlloc_32f_C4R,
     {ozkiMorphOpenBorder_32f_C4R, ozkiMorphCloseBorder_32f_C4R, ozkiMorphTophatBorder_32f_C4R,
      ozkiMorphBlackhatBorder_32f_C4R, ozkiMorphGradientBorder_32f_C4R}},
};
// The null entry makes run build the state in caller memory even when the input asks for
// allocation.
const Kind<int16_t> k16s = {1, ozkiMorphAdvGetSize_16s_C1R, ozkiMorphAdvInit_16s_C1R, nullptr,
                            {ozkiMorphOpenBorder_16s_C1R, ozkiMorphCloseBorder_16s_C1R, ozkiMorphTophatBorder_16s_C1R,
                             ozkiMorphBlackhatBorder_16s_C1R, ozkiMorphGradientBorder_16s_C1R}};
const Kind<uint16_t> k16u = {1, ozkiMorphAdvGetSize_16u_C1R, ozkiMorphAdvInit_16u_C1R, nullptr,
                             {ozkiMorphOpenBorder_16u_C1R, ozkiMorphCloseBorder_16u_C1R,
                              ozkiMorphTophatBorder_16u_C1R, ozkiMorphBlackhatBorder_16u_C1R,
                              ozkiMorphGradientBorder_16u_C1R}};
const BitOp kBitOps[5] = {ozkiMorphOpenBorder_1u_C1R, ozkiMorphCloseBorder_1u_C1R, ozkiMorphTophatBorder_1u_C1R,
                          ozkiMorphBlackhatBorder_1u_C1R, ozkiMorphGradientBorder_1u_C1R};

// The low four bits are the rule, the next four the side flags: 0x61 replicates but reads below
// and left from memory, 0xF1 reads all four sides. Rules 0 and 3 are ones these operations refuse,
// which exercises the error path.
const int32_t kBorders[] = {1, 0x11, 0x21, 0x41, 0x81, 0xF1, 0x61, 6, 0x16, 0x106, 0, 3};

struct Params {
    OzkRoiSize roi, mask, call;
    OzkPixelPos anchor;
    int32_t border;
    int op;
    bool allocated;
    std::vector<uint8_t> bytes;
};

// The order of the draws decides what an input means, so moving one changes how saved inputs
// decode. The mask size has to come before the anchor and the cell bytes, which take their limits
// from it.
Params decode(ozkhostile::ByteSource& in) {
    Params p;
    p.roi = {in.range(1, 40), in.range(1, 24)};
    p.mask = {in.range(1, 7), in.range(1, 7)};
    // Mostly the ROI of the state, sometimes a little larger or smaller.
    p.call = {p.roi.width + in.range(-2, 2), p.roi.height + in.range(-2, 1)};
    // A state ROI 1 pixel wide with an offset of -2 would give -1, so the call is held to at least
    // 1 x 1.
    if (p.call.width < 1) p.call.width = 1;
    if (p.call.height < 1) p.call.height = 1;
    // Only the allocating initialisers receive this anchor; Init uses the mask's centre.
    p.anchor = {in.range(0, p.mask.width - 1), in.range(0, p.mask.height - 1)};
    p.border = kBorders[in.next(sizeof kBorders / sizeof kBorders[0])];
    p.op = int(in.next(5));
    p.allocated = in.next(2) != 0;
    p.bytes.resize(std::size_t(p.mask.width) * p.mask.height);
    const uint32_t density = in.next(4);  // 0: empty masks, 3: full ones
    // At density 1 a cell is set when its draw is 0, at density 2 when it is 0 or 1; densities 0
    // and 3 draw nothing per cell.
    for (uint8_t& b : p.bytes) b = density == 3 ? 1 : density == 0 ? 0 : uint8_t(in.next(3) < density);
    return p;
}

// The source plane: the call's ROI with a margin of twice the mask on every side.
template <class T>
void run(const Kind<T>& k, const Params& p, ozkhostile::ByteSource& in) {
    int32_t specSize = 0, bufferSize = 0;
    if (k.getSize(p.roi, p.mask, &specSize, &bufferSize) != ozkResultNoError) return;
    // Declared at function scope because the state's temporary image stays in init after Init
    // returns, and a gradient writes to it.
    std::vector<uint8_t> block, init(static_cast<std::size_t>(bufferSize));
    OzkMorphAdvState* st = nullptr;
    const bool allocated = p.allocated && k.initAlloc != nullptr;
    if (allocated) {
        if (k.initAlloc(&st, p.roi, p.bytes.data(), p.mask, p.anchor) != ozkResultNoError) return;
    } else {
        block.resize(static_cast<std::size_t>(specSize));
        // The state is used in place and points into itself, so block must not be resized or moved
        // from here on.
        st = reinterpret_cast<OzkMorphAdvState*>(block.data());
        if (k.init(p.roi, p.bytes.data(), p.mask, st, init.data()) != ozkResultNoError) return;
    }
    // A composite makes up to two passes, each reaching at most mask - 1 pixels past its region,
    // so twice the mask covers every side read from memory.
    const int mx = 2 * p.mask.width, my = 2 * p.mask.height;
    const int rowElems = (p.call.width + 2 * mx) * k.ch;
    const int32_t step = rowElems * int32_t(sizeof(T));
    std::vector<T> src(std::size_t(rowElems) * (p.call.height + 2 * my)), dst(std::size_t(p.call.width) * k.ch *
                                                                               p.call.height);
    in.fill(reinterpret_cast<uint8_t*>(src.data()), src.size() * sizeof(T), 7);
    // The first byte of each float is read before the float is overwritten, giving -128 to 127: a
    // byte of 200 becomes 72.0f.
    if constexpr (sizeof(T) == 4)  // finite floats only: small integers
        for (T& v : src) v = T(int(reinterpret_cast<const uint8_t*>(&v)[0]) - 128);
    // Kept apart from init, which still holds the state's temporary image while this call uses its
    // own scratch.
    std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
    // First ROI pixel, in elements: for a 3 x 3 mask, a call 10 wide and 3 channels, mx and my are
    // 6, a row has 66 elements and the offset is 6 * 66 + 18 = 414.
    const T* roiSrc = src.data() + std::size_t(my) * rowElems + std::size_t(mx) * k.ch;
    k.ops[p.op](roiSrc, step, dst.data(), p.call.width * k.ch * int32_t(sizeof(T)), p.call, p.border, T(0), st,
                work.data());
    // A state built by Init lives in block and goes with the vector, so only an allocated one is
    // freed.
    if (allocated) ozkiMorphAdvFree(st);
}

void runBits(const Params& p, ozkhostile::ByteSource& in) {
    int32_t specSize = 0, bufferSize = 0;
    if (ozkiMorphAdvGetSize_1u_C1R(p.roi, p.mask, &specSize, &bufferSize) != ozkResultNoError) return;
    std::vector<uint8_t> block(static_cast<std::size_t>(specSize)), init(static_cast<std::size_t>(bufferSize));
    auto* st = reinterpret_cast<OzkMorphAdvState*>(block.data());
    if (ozkiMorphAdvInit_1u_C1R(p.roi, p.bytes.data(), p.mask, st, init.data()) != ozkResultNoError) return;
    // Offsets above 7 also make the library step over whole bytes before the first pixel.
    const int32_t srcOff = in.range(0, 20), dstOff = in.range(0, 20);
    // The side margin is in whole bytes, rounded up plus one: a mask 3 wide needs 6 bits and gets
    // (6 + 7) / 8 + 1 = 2 bytes.
    const int mxBytes = (2 * p.mask.width + 7) / 8 + 1, my = 2 * p.mask.height;
    // The bit offset counts towards the row: 10 pixels at offset 5 take 2 bytes, so with margins
    // of 2 bytes the step is 6.
    const int32_t step = 2 * mxBytes + (p.call.width + srcOff + 7) / 8;
    const int32_t dstStep = (p.call.width + dstOff + 7) / 8;
    std::vector<uint8_t> src(std::size_t(step) * (p.call.height + 2 * my)), dst(std::size_t(dstStep) * p.call.height);
    in.fill(src.data(), src.size(), 3);
    std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
    kBitOps[p.op](src.data() + std::size_t(my) * step + mxBytes, step, srcOff, dst.data(), dstStep, dstOff, p.call,
                  p.border, 0, st, work.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ozkhostile::ByteSource in(data, size);
    const uint32_t type = in.next(9);
    const Params p = decode(in);
    // Types 3 to 5 are shifted down to index k32f, so 4 selects its three-channel entry; the
    // remaining value, 8, takes the packed-bit path.
    switch (type) {
        case 0: case 1: case 2: run(k8u[type], p, in); break;
        case 3: case 4: case 5: run(k32f[type - 3], p, in); break;
        case 6: run(k16s, p, in); break;
        case 7: run(k16u, p, in); break;
        default: runBits(p, in); break;
    }
    return 0;
}
