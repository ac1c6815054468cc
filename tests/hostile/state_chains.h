// Families whose exports take a state object, driven the way a caller uses them: size query,
// initialiser on a block of exactly the queried size (or the allocating initialiser), the working
// call on canary-framed planes, the release. Each chain decodes its sizes, codes, kernels and
// masks from a byte source and returns the status of the last call made and the bytes it wrote,
// so the fuzz targets run them and the concurrency test compares them across threads.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "hostile/synth.h"
#include "ozkcv.h"

namespace ozkhostile {

// Turns a byte source into library calls: a chain draws its sizes, codes and weights, asks for the
// state's size where it supplies the memory itself, initialises the state, runs the working call
// on Plane images and hands back a ChainResult. Block places state and work memory at tBlockOffset
// past an aligned address, so that per-thread value has to be set before a chain starts. A
// negative status from a size query or an initialiser ends the chain early; zero and positive ones
// let it go on. The order of draws is part of the input format: adding or moving one changes what
// the same bytes decode to from there on. Callers reach the chains through stateChains().
struct ChainResult {
    OzkResult status = 0;
    // Stays empty when a chain stops before its working call. Otherwise it holds whole destination
    // planes, margins included, or whole record arrays, so a write outside the ROI changes it as
    // well.
    std::vector<uint8_t> outputs;
};

// A plane of up to 24x24 pixels of up to 32 bytes with 8 pixels and 8 rows of margin on every
// side (a doubled destination fits below), filled from the byte source.
class Plane {
public:
    // kPixel is room for the widest pixel, not the size of the pixels in use: an 8u plane uses 1
    // byte of each pixel step it is counted by, a three-channel float plane 12.
    static constexpr int kMargin = 8, kMaxRoi = 24, kPixel = 32;
    // In bytes, whatever the element type: (24 + 2 * 8) * 32 = 1280. It is a multiple of 4, so
    // rows of float or int32_t start aligned when the first one does.
    static constexpr int32_t kStep = (kMaxRoi + 2 * kMargin) * kPixel;
    // Only the height is doubled: 2 * 24 + 2 * 8 = 64 rows. The width needs no doubling, because
    // the 1024 bytes from the origin to the row's end already hold 85 pixels of three floats.
    static constexpr int kRows = 2 * kMaxRoi + 2 * kMargin;

    // The margins are filled together with the ROI, so the frame holds source bytes and not a
    // fixed pattern. Chains pass a different from for each of their planes, which keeps a source
    // and its destination from being asked for the same stretch of bytes.
    Plane(const ByteSource& src, std::size_t from) : bytes_(std::size_t(kStep) * kRows) {
        src.fill(bytes_.data(), bytes_.size(), from);
    }
    // Gives pixel (0, 0) of the ROI, not the start of the buffer. Filters may therefore read up to
    // kMargin rows above it and 256 bytes to its left and still be inside the allocation.
    template <class T = uint8_t>
    T* at() {
        // The offset is 8 * 1280 + 8 * 32 = 10496 bytes, a multiple of 32, so the cast pointer
        // keeps the alignment of the vector's storage for the element types used here.
        return reinterpret_cast<T*>(bytes_.data() + std::size_t(kMargin) * kStep + kMargin * kPixel);
    }
    // Float planes: replace NaN and infinite bytes patterns by small values only where asked.
    void finiteFloats() {
        // Walks the whole buffer, margins too, since border modes can read pixels from there. The
        // ROI origin lies at a multiple of 4 bytes, so these groups of four coincide with the
        // float elements that a call sees.
        for (std::size_t i = 0; i + 4 <= bytes_.size(); i += 4) {
            float f;
            // Copied through memcpy because the storage is bytes; the value is judged as a float
            // and written back the same way.
            std::memcpy(&f, &bytes_[i], 4);
            // Finite values beyond one million are replaced too, which keeps sums and products of
            // pixels from overflowing. The substitute comes from the group's first byte and lies
            // in 0 to 99: a first byte of 250 gives 50.0f.
            if (!std::isfinite(f) || std::fabs(f) > 1e6f) f = float(bytes_[i] % 100);
            std::memcpy(&bytes_[i], &f, 4);
        }
    }
    // A reference into the plane, valid as long as the plane lives. Chains copy it into their
    // outputs before they return, because their planes are locals.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// How far past an 8-aligned address the chains place their state memory and work buffers (the
// address sweep runs every chain at 0, 1, 2 and 4); per thread, for the concurrency test.
inline thread_local int tBlockOffset = 0;

// A block of exactly n bytes at tBlockOffset past an 8-aligned address (address-sanitised builds
// see any byte past it).
struct Block {
    // A size of zero or less becomes one byte, so a query that succeeds without giving a positive
    // size still yields a real address and never a huge unsigned length.
    explicit Block(int32_t n) : Block(std::size_t(n > 0 ? n : 1)) {}
    // The offset is added to the allocation as well as to the pointer, so the usable part ends
    // exactly where the allocation ends: n = 100 at offset 4 allocates 104 bytes and hands out
    // bytes 4 to 103. The offset is read once, here; changing tBlockOffset later does not move a
    // block.
    explicit Block(std::size_t n) : raw(new uint8_t[n + std::size_t(tBlockOffset)]) { p = raw.get() + tBlockOffset; }
    Block() = default;
    // Null for a default-constructed block. Flat morphology relies on being able to declare its
    // blocks before it knows their sizes.
    uint8_t* get() const { return p; }
    std::unique_ptr<uint8_t[]> raw;  // from operator new[]: aligned for any type
    // Points into raw and owns nothing. Moving a Block hands over the same allocation, so the
    // copied pointer stays right in the target; the block moved from must not be used through
    // get() any more.
    uint8_t* p = nullptr;
};

// The pool for inputs that are not well formed: ordinary values mixed with zeros of both signs, a
// negative, a huge value, infinity and NaN. Callers index it with next(16), so its length and that
// bound have to change together.
inline const double kChainFloats[] = {1.0, 0.0, -1.0, 0.5, 2.0, 3.0, 1e-3, 255.0, 1e30, -0.0,
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), 1.5, 1.25, 10.0, 11.0};

// Draws a border code without regard to what the called function supports, so refusals are an
// expected result.
inline int32_t chainBorder(ByteSource& s) {
    // Modes use the low four bits and flags the high four, so combining them with a bitwise or
    // loses nothing: mode 6 with flag 0x20 gives 0x26.
    static const int32_t modes[] = {0, 1, 2, 3, 4, 6, 7, 15};
    static const int32_t flags[] = {0, 0x10, 0x20, 0x40, 0x80, 0xF0, 0x30, 0xC0};
    return modes[s.next(8)] | flags[s.next(8)];
}

// Neither side is ever zero or larger than a plane's ROI. The braces make the compiler evaluate
// the width's draw before the height's, which an ordinary function call would not promise.
inline OzkRoiSize chainRoi(ByteSource& s) { return {s.range(1, Plane::kMaxRoi), s.range(1, Plane::kMaxRoi)}; }

// Three inputs in four take the well-formed value, so most chains reach their working calls.
inline bool wellFormed(ByteSource& s) { return s.next(4) != 0; }
// Despite the name the result may be zero, negative, infinite or NaN: only the well-formed branch
// is limited to the positive table, so callers have to cope with a refusal by the library.
inline float chainPositive(ByteSource& s) {
    static const float v[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 1.25f, 0.8f, 5.0f};
    return wellFormed(s) ? v[s.next(8)] : float(kChainFloats[s.next(16)]);
}
// Like chainBorder, but the well-formed branch picks its mode from the list the caller passes, the
// flags still being drawn freely. The list must not be empty, since its size is the bound of the
// draw.
inline int32_t chainBorderOf(ByteSource& s, std::initializer_list<int32_t> modes) {
    static const int32_t flags[] = {0, 0x10, 0x20, 0x40, 0x80, 0xF0, 0x30, 0xC0};
    // The fallback draws mode and flags anew from the full tables, so it can also produce a code
    // that the list would have allowed.
    if (!wellFormed(s)) return chainBorder(s);
    return modes.begin()[s.next(uint32_t(modes.size()))] | flags[s.next(8)];
}

// ---- Gaussian filter records -------------------------------------------------------------------

inline ChainResult gaussianChain(ByteSource& s) {
    ChainResult r;
    // The low bit selects the channel count and the rest the element type: kind 5 gives types[2],
    // which is 16u, and three channels. The switch further down must list its cases in the same
    // order.
    const int kind = int(s.next(8));  // 8u, 16s, 16u, 32f times C1, C3
    static const OzkElemType types[] = {ozkElem8u, ozkElem16s, ozkElem16u, ozkElem32f};
    const OzkElemType type = types[kind / 2];
    const int channels = kind % 2 ? 3 : 1;
    const OzkRoiSize maxRoi = chainRoi(s);
    // Well-formed kernels are the odd sizes 3, 5, 7, 9 and 11. The other branch spans 0 to 13 and
    // so takes in zero, one and the even sizes.
    const uint32_t kernel = uint32_t(wellFormed(s) ? 3 + 2 * s.range(0, 4) : s.range(0, 13));
    const float sigma = chainPositive(s);
    const int32_t border = chainBorderOf(s, {0, 1, 6});
    // The record does not hold the ROI its work buffer was sized for: calls stay within it.
    const OzkRoiSize roi{s.range(1, maxRoi.width), s.range(1, maxRoi.height)};
    // Starting at -1 makes a query that reports success without storing a size show up as a
    // one-byte block and not as a plausible length.
    int32_t specSize = -1, bufferSize = -1;
    r.status = ozkiFilterGaussianGetBufferSize(maxRoi, kernel, type, channels, &specSize, &bufferSize);
    // Leaves with empty outputs. Only negative values count as errors, so a positive status does
    // not stop the chain.
    if (r.status < 0) return r;
    // Both sizes come from one query made with maxRoi, and the initialiser gets the same maxRoi,
    // kernel, type and channel count. Changing an argument in one call only would leave the blocks
    // sized for something else.
    Block spec(specSize), buffer(bufferSize);
    auto* pSpec = reinterpret_cast<OzkFilterGaussianSpec*>(spec.get());
    // The work buffer is lent to the initialiser first and to the filter afterwards, so both have
    // to live until the filter call returns.
    r.status = ozkiFilterGaussianInit(maxRoi, kernel, sigma, border, type, channels, pSpec, buffer.get());
    if (r.status < 0) return r;
    Plane src(s, 11), dst(s, 23);
    const int32_t st = Plane::kStep;
    uint8_t* b = buffer.get();
    // Border values for the three-channel calls, different in each channel so that mixed-up
    // channels change the output. The one-channel calls get theirs as a plain number.
    const uint8_t v8[3] = {1, 2, 3};
    const int16_t v16s[3] = {-4, 5, 6};
    const uint16_t v16u[3] = {7, 8, 9};
    const float v32f[3] = {0.5f, -1.0f, 2.0f};
    switch (kind) {
        case 0: r.status = ozkiFilterGaussianBorder_8u_C1R(src.at(), st, dst.at(), st, roi, 7, pSpec, b); break;
        case 1: r.status = ozkiFilterGaussianBorder_8u_C3R(src.at(), st, dst.at(), st, roi, v8, pSpec, b); break;
        case 2:
            r.status = ozkiFilterGaussianBorder_16s_C1R(src.at<int16_t>(), st, dst.at<int16_t>(), st, roi, -3, pSpec, b);
            break;
        case 3:
            r.status =
                ozkiFilterGaussianBorder_16s_C3R(src.at<int16_t>(), st, dst.at<int16_t>(), st, roi, v16s, pSpec, b);
            break;
        case 4:
            r.status =
                ozkiFilterGaussianBorder_16u_C1R(src.at<uint16_t>(), st, dst.at<uint16_t>(), st, roi, 9, pSpec, b);
            break;
        case 5:
            r.status =
                ozkiFilterGaussianBorder_16u_C3R(src.at<uint16_t>(), st, dst.at<uint16_t>(), st, roi, v16u, pSpec, b);
            break;
        case 6:
            r.status = ozkiFilterGaussianBorder_32f_C1R(src.at<float>(), st, dst.at<float>(), st, roi, 1.5f, pSpec, b);
            break;
        default:
            r.status = ozkiFilterGaussianBorder_32f_C3R(src.at<float>(), st, dst.at<float>(), st, roi, v32f, pSpec, b);
            break;
    }
    // Copied whatever the status is, so the result also shows what a failing call had written up
    // to then.
    r.outputs = dst.bytes();
    return r;
}

// ---- Gray-scale morphology ----------------------------------------------------------------------

inline ChainResult grayMorphologyChain(ByteSource& s) {
    ChainResult r;
    const bool f32 = s.next(2) != 0;
    // Chooses who owns the state: true lets the library allocate it, which obliges the chain to
    // call the matching Free; false places it in a Block that releases itself.
    const bool allocate = s.next(2) != 0;
    const bool dilate = s.next(2) != 0;
    const OzkRoiSize maxRoi = chainRoi(s);
    OzkRoiSize roi = maxRoi;
    // Sometimes the working ROI is drawn afresh and may exceed the maxRoi that the state was built
    // for, which tests the call's own size check.
    if (s.next(4) == 0) roi = chainRoi(s);
    // The second form reaches zero, negative and six-pixel sides, which the size query or the
    // initialiser has to deal with.
    const OzkRoiSize mask = wellFormed(s) ? OzkRoiSize{s.range(1, 5), s.range(1, 5)}
                                          : OzkRoiSize{s.range(-1, 6), s.range(-1, 6)};
    const OzkPixelPos anchor = wellFormed(s) ? OzkPixelPos{s.range(0, mask.width - 1), s.range(0, mask.height - 1)}
                                             : OzkPixelPos{s.range(-1, 6), s.range(-1, 6)};
    const int32_t border = s.next(4) ? int32_t(ozkEdgeReplicate) : chainBorder(s);
    // Both tables are filled whichever type runs. The largest mask drawn is 6 x 6 = 36 weights, so
    // 64 entries cover it without a bounds check.
    std::vector<int32_t> w8(64);
    std::vector<float> w32(64);
    for (int i = 0; i < 64; ++i) {
        w8[std::size_t(i)] = s.range(-300, 300);
        // The float weights are whole numbers from -20 to 20 in the well-formed case; the others
        // may be infinite or NaN. finiteFloats cleans pixels only and does not touch these
        // weights.
        w32[std::size_t(i)] = wellFormed(s) ? float(s.range(-20, 20)) : float(kChainFloats[s.next(16)]);
    }
    Plane src(s, 5), dst(s, 17);
    if (f32) src.finiteFloats();
    const int32_t st = Plane::kStep;
    OzkMorphGrayState* state = nullptr;
    // Declared outside the branch because state points into it until the working call is over; a
    // block local to the else branch would be released before that.
    Block block;
    if (allocate) {
        r.status = f32 ? ozkiMorphGrayInitAlloc_32f_C1R(&state, maxRoi, w32.data(), mask, anchor)
                       : ozkiMorphGrayInitAlloc_8u_C1R(&state, maxRoi, w8.data(), mask, anchor);
    } else {
        int32_t size = -1;
        r.status = f32 ? ozkiMorphGrayGetSize_32f_C1R(maxRoi, w32.data(), mask, &size)
                       : ozkiMorphGrayGetSize_8u_C1R(maxRoi, w8.data(), mask, &size);
        if (r.status < 0) return r;
        // The temporary's allocation moves into block, so state has to be taken from block after
        // this assignment and not before it.
        block = Block(size);
        state = reinterpret_cast<OzkMorphGrayState*>(block.get());
        r.status = f32 ? ozkiMorphGrayInit_32f_C1R(state, maxRoi, w32.data(), mask, anchor)
                       : ozkiMorphGrayInit_8u_C1R(state, maxRoi, w8.data(), mask, anchor);
    }
    // Covers both ways of initialising. It returns without a release, so the Free below is reached
    // only with a state whose initialiser succeeded.
    if (r.status < 0) return r;
    if (f32)
        r.status = dilate ? ozkiGrayDilateBorder_32f_C1R(src.at<float>(), st, dst.at<float>(), st, roi, border, state)
                          : ozkiGrayErodeBorder_32f_C1R(src.at<float>(), st, dst.at<float>(), st, roi, border, state);
    else
        r.status = dilate ? ozkiGrayDilateBorder_8u_C1R(src.at(), st, dst.at(), st, roi, border, state)
                          : ozkiGrayErodeBorder_8u_C1R(src.at(), st, dst.at(), st, roi, border, state);
    // Reached after a failing working call too, as nothing returns between the two; an early
    // return added there would leak the library's state. The release's status replaces the earlier
    // one only if it is negative, so a working-call error is not hidden by a successful release.
    if (allocate) {
        const OzkResult freed = f32 ? ozkiMorphGrayFree_32f_C1R(state) : ozkiMorphGrayFree_8u_C1R(state);
        if (freed < 0) r.status = freed;
    }
    r.outputs = dst.bytes();
    return r;
}

// ---- Pyramid records and layers -----------------------------------------------------------------

using LayerInit16 = OzkResult (*)(void**, OzkRoiSize, float, const int16_t*, int32_t, int32_t);
using LayerInit32f = OzkResult (*)(void**, OzkRoiSize, float, const float*, int32_t, int32_t);
using LayerFree = OzkResult (*)(void*);

// The source's pointer, step and ROI come first, then the destination's, then the state as the
// untyped pointer that the layer initialisers give out.
template <class T>
using LayerRun = OzkResult (*)(const T*, int32_t, OzkRoiSize, T*, int32_t, OzkRoiSize, void*);

// Runs one layer in either direction. T is the pixel type and is named by the caller, while Init
// and K are deduced, which lets the 16-bit integer and the float kernels share this body. The
// initialiser, run and release functions passed in must belong to the same direction, type and
// channel count.
template <class T, class Init, class K>
ChainResult runLayer(ByteSource& s, bool down, Init init, LayerRun<T> run, LayerFree release, const K* kernel,
                     int32_t kernelSize) {
    ChainResult r;
    // Kept to 12 pixels a side so that enlarging by the largest well-formed rate, 3.0, gives 36
    // rows, inside the 48 that a plane has below its origin before the margin.
    OzkRoiSize srcRoi{s.range(1, 12), s.range(1, 12)};
    // Well-formed rates go from 1.25 to 3.0 in steps of a quarter, which float holds exactly.
    const float rate = wellFormed(s) ? 1.0f + float(s.range(1, 8)) * 0.25f : float(kChainFloats[s.next(16)]);
    // Up by more than 3 (up to 10) from at most 5 x 5 pixels, so the destination fits its plane.
    if (!down && !(rate <= 3.0f)) srcRoi = {1 + (srcRoi.width - 1) % 5, 1 + (srcRoi.height - 1) % 5};
    const int32_t mode = wellFormed(s) ? 2 : s.range(0, 4);
    // The state is sized by the source when going down and by the destination when going up, so
    // stateRoi starts as the source and is replaced in the second case.
    OzkRoiSize dstRoi{0, 0}, stateRoi = srcRoi;
    if (down) {
        r.status = ozkiGetPyramidDownROI(srcRoi, &dstRoi, rate);
    } else {
        OzkRoiSize lo{0, 0}, hi{0, 0};
        r.status = ozkiGetPyramidUpROI(srcRoi, &lo, &hi, rate);
        // The query gives a lower and an upper bound for the enlarged size; either may be chosen,
        // and the state is then built for that very choice.
        dstRoi = s.next(2) ? hi : lo;
        stateRoi = dstRoi;
    }
    if (r.status < 0) return r;
    // Has to come after stateRoi is set: the state keeps the size it was built for while the call
    // asks for one column more.
    if (s.next(8) == 0) dstRoi.width += 1;  // a size the state does not serve
    void* state = nullptr;
    // The state is created before the planes are filled, so a refused set of parameters costs no
    // image work and leaves outputs empty.
    r.status = init(&state, stateRoi, rate, kernel, kernelSize, mode);
    if (r.status < 0) return r;
    Plane src(s, 3), dst(s, 29);
    if constexpr (std::is_same_v<T, float>) src.finiteFloats();
    r.status = run(src.at<T>(), Plane::kStep, srcRoi, dst.at<T>(), Plane::kStep, dstRoi, state);
    // Runs whether or not the layer call succeeded, since the state comes from an allocating
    // initialiser and no Block owns it.
    const OzkResult freed = release(state);
    if (freed < 0) r.status = freed;
    r.outputs = dst.bytes();
    return r;
}

inline ChainResult pyramidChain(ByteSource& s) {
    // Values 0 to 5 are the layers going down, 6 to 11 the same six layouts going up, and 12 is a
    // record with no layer call. Kind 8, for instance, goes up with 8 % 6 = 2, the one-channel 16u
    // layout.
    const int kind = int(s.next(13));
    if (kind == 12) {  // the pyramid record alone
        ChainResult r;
        void* p = nullptr;
        const int32_t level = s.range(-1, 12);
        const OzkRoiSize roi{s.range(-1, 64), s.range(-1, 64)};
        const float rate = float(kChainFloats[s.next(16)]);
        r.status = ozkiPyramidInitAlloc(&p, level, roi, rate);
        // The release happens only after a successful initialisation, and its status becomes the
        // result. No pixels are involved, so outputs stays empty.
        if (r.status >= 0) r.status = ozkiPyramidFree(p);
        return r;
    }
    // Well-formed sizes are 3, 5 and 7. The others run from -1 to 9, still within the 16 taps
    // filled below, so a size that the library accepts never leads it past the arrays.
    const int32_t kernelSize = wellFormed(s) ? 1 + 2 * s.range(1, 3) : s.range(-1, 9);
    int16_t k16[16];
    float k32[16];
    // Decided once for the whole kernel, so the taps are either all small and positive or all from
    // the wider pools. Positive taps also cannot sum to zero.
    const bool plainTaps = wellFormed(s);
    for (int i = 0; i < 16; ++i) {
        k16[i] = int16_t(plainTaps ? s.range(1, 16) : s.range(-64, 256));
        k32[i] = plainTaps ? float(s.range(1, 16)) : float(kChainFloats[s.next(16)]);
    }
    const bool down = kind < 6;
    // Both sides of each conditional are the same layout in opposite directions. The initialiser,
    // layer and release functions are passed as a set and have to agree in type and channels.
    switch (kind % 6) {
        case 0:
            return down ? runLayer<uint8_t>(s, true, ozkiPyramidLayerDownInitAlloc_8u_C1R, ozkiPyramidLayerDown_8u_C1R,
                                            ozkiPyramidLayerDownFree_8u_C1R, k16, kernelSize)
                        : runLayer<uint8_t>(s, false, ozkiPyramidLayerUpInitAlloc_8u_C1R, ozkiPyramidLayerUp_8u_C1R,
                                            ozkiPyramidLayerUpFree_8u_C1R, k16, kernelSize);
        case 1:
            return down ? runLayer<uint8_t>(s, true, ozkiPyramidLayerDownInitAlloc_8u_C3R, ozkiPyramidLayerDown_8u_C3R,
                                            ozkiPyramidLayerDownFree_8u_C3R, k16, kernelSize)
                        : runLayer<uint8_t>(s, false, ozkiPyramidLayerUpInitAlloc_8u_C3R, ozkiPyramidLayerUp_8u_C3R,
                                            ozkiPyramidLayerUpFree_8u_C3R, k16, kernelSize);
        case 2:
            return down ? runLayer<uint16_t>(s, true, ozkiPyramidLayerDownInitAlloc_16u_C1R,
                                             ozkiPyramidLayerDown_16u_C1R, ozkiPyramidLayerDownFree_16u_C1R, k16,
                                             kernelSize)
                        : runLayer<uint16_t>(s, false, ozkiPyramidLayerUpInitAlloc_16u_C1R, ozkiPyramidLayerUp_16u_C1R,
                                             ozkiPyramidLayerUpFree_16u_C1R, k16, kernelSize);
        case 3:
            return down ? runLayer<uint16_t>(s, true, ozkiPyramidLayerDownInitAlloc_16u_C3R,
                                             ozkiPyramidLayerDown_16u_C3R, ozkiPyramidLayerDownFree_16u_C3R, k16,
                                             kernelSize)
                        : runLayer<uint16_t>(s, false, ozkiPyramidLayerUpInitAlloc_16u_C3R, ozkiPyramidLayerUp_16u_C3R,
                                             ozkiPyramidLayerUpFree_16u_C3R, k16, kernelSize);
        case 4:
            return down ? runLayer<float>(s, true, ozkiPyramidLayerDownInitAlloc_32f_C1R, ozkiPyramidLayerDown_32f_C1R,
                                          ozkiPyramidLayerDownFree_32f_C1R, k32, kernelSize)
                        : runLayer<float>(s, false, ozkiPyramidLayerUpInitAlloc_32f_C1R, ozkiPyramidLayerUp_32f_C1R,
                                          ozkiPyramidLayerUpFree_32f_C1R, k32, kernelSize);
        default:
            return down ? runLayer<float>(s, true, ozkiPyramidLayerDownInitAlloc_32f_C3R, ozkiPyramidLayerDown_32f_C3R,
                                          ozkiPyramidLayerDownFree_32f_C3R, k32, kernelSize)
                        : runLayer<float>(s, false, ozkiPyramidLayerUpInitAlloc_32f_C3R, ozkiPyramidLayerUp_32f_C3R,
                                          ozkiPyramidLayerUpFree_32f_C3R, k32, kernelSize);
    }
}

// ---- Haar classifiers ---------------------------------------------------------------------------

inline ChainResult haarChain(ByteSource& s) {
    ChainResult r;
    const bool f32 = s.next(2) != 0;
    // Selects between two initialisers with the same parameter list; the release at the end
    // depends on f32 alone.
    const bool tiltedBuild = s.next(4) == 0;
    const bool plain = wellFormed(s);
    // At most 6, while the per-classifier arrays have 8 entries, so a valid length never reads
    // past them.
    const int32_t length = plain ? s.range(1, 6) : s.range(-1, 6);
    std::vector<int32_t> counts(8);
    int32_t rects = 0;
    for (int32_t& c : counts) {
        c = plain ? s.range(1, 3) : s.range(0, 4);
        // Sums all eight counts and not just the first length of them, so the rectangle arrays
        // suffice for whatever length is passed.
        rects += c;
    }
    // The extra element keeps the vector non-empty when all counts are zero, so data() still
    // points at a real box.
    std::vector<OzkBox> boxes(std::size_t(rects) + 1);
    for (OzkBox& b : boxes)
        b = plain ? OzkBox{s.range(0, 3), s.range(0, 3), s.range(1, 4), s.range(1, 3)}
                  : OzkBox{s.range(-1, 3), s.range(-1, 3), s.range(0, 4), s.range(0, 4)};
    // Weights go with rectangles and have one entry per box; thresholds and the two value tables
    // go with classifiers and have eight. Float and integer versions are both filled, whichever
    // f32 selects.
    std::vector<float> wf(boxes.size()), tf(8), bf(8), af(8);
    std::vector<int32_t> wi(boxes.size()), ti(8), bi(8), ai(8);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        wf[i] = float(kChainFloats[s.next(16)]);
        wi[i] = s.range(-5, 5);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        tf[i] = float(kChainFloats[s.next(16)]);
        bf[i] = float(s.range(-2, 2));
        af[i] = float(s.range(-2, 2));
        ti[i] = s.range(-100, 100);
        bi[i] = s.range(-2, 2);
        ai[i] = s.range(-2, 2);
    }
    OzkHaarClassifierState* state = nullptr;
    if (f32)
        r.status = tiltedBuild ? ozkiTiltedHaarClassifierInitAlloc_32f(&state, boxes.data(), wf.data(), tf.data(),
                                                                       bf.data(), af.data(), counts.data(), length)
                               : ozkiHaarClassifierInitAlloc_32f(&state, boxes.data(), wf.data(), tf.data(),
                                                                 bf.data(), af.data(), counts.data(), length);
    else
        r.status = tiltedBuild ? ozkiTiltedHaarClassifierInitAlloc_32s(&state, boxes.data(), wi.data(), ti.data(),
                                                                       bi.data(), ai.data(), counts.data(), length)
                               : ozkiHaarClassifierInitAlloc_32s(&state, boxes.data(), wi.data(), ti.data(),
                                                                 bi.data(), ai.data(), counts.data(), length);
    // No state is released on this path, so the calls below can take it that state was set by a
    // successful initialiser.
    if (r.status < 0) return r;
    // Optional step between building and applying the state. Its status is kept apart from
    // r.status, so a refusal does not end the chain. The eight tilt flags cover the longest length
    // drawn.
    if (s.next(3) == 0) {
        uint8_t tilt[8];
        for (uint8_t& t : tilt) t = uint8_t(s.next(2));
        const int32_t flag = int32_t(s.next(2));
        const OzkResult st = f32 ? ozkiTiltHaarFeatures_32f(tilt, flag, state) : ozkiTiltHaarFeatures_32s(tilt, flag, state);
        (void)st;  // a refused tilt leaves the classifier as it was
    }
    // Starts at 0 x 0, and the check below also looks at the query's status, so a failed query
    // skips the apply step and does not run it with an empty window.
    OzkRoiSize window{0, 0};
    r.status = f32 ? ozkiGetHaarClassifierSize_32f(state, &window) : ozkiGetHaarClassifierSize_32s(state, &window);
    // The window must fit the planes' margins beside the ROI.
    const OzkRoiSize roi{s.range(1, 12), s.range(1, 12)};
    Plane src(s, 7), tilted(s, 13), norm(s, 19), mask(s, 31);
    // Rectangles are read beyond each ROI pixel by up to the window's size, and the margin gives 8
    // pixels for that. With a larger window the apply step is left out, outputs stays empty, and
    // the state is still released below.
    if (r.status >= 0 && window.width <= Plane::kMargin && window.height <= Plane::kMargin) {
        const int32_t st = Plane::kStep;
        int32_t passed = -1;
        // Drawn independently of f32, so a state built from integer tables also meets the float
        // forms and the other way round. Forms 0 to 2 take no tilted plane; forms 3 to 5 do.
        const int form = int(s.next(6));
        const int32_t scale = s.range(-70, 2);
        // Follows the type of the state and not the form. The integer forms then read the same
        // cleaned bytes as int32_t.
        if (f32) {
            src.finiteFloats();
            tilted.finiteFloats();
            norm.finiteFloats();
        }
        switch (form) {
            case 0:
                r.status = ozkiApplyHaarClassifier_32f_C1R(src.at<float>(), st, norm.at<float>(), st, mask.at(), st,
                                                           roi, &passed, 0.5f, state);
                break;
            case 1:
                r.status = ozkiApplyHaarClassifier_32s32f_C1R(src.at<int32_t>(), st, norm.at<float>(), st, mask.at(),
                                                              st, roi, &passed, 0.5f, state);
                break;
            case 2:
                r.status = ozkiApplyHaarClassifier_32s_C1RSfs(src.at<int32_t>(), st, norm.at<int32_t>(), st,
                                                              mask.at(), st, roi, &passed, 3, state, scale);
                break;
            case 3:
                r.status = ozkiApplyMixedHaarClassifier_32f_C1R(src.at<float>(), st, tilted.at<float>(), st,
                                                                norm.at<float>(), st, mask.at(), st, roi, &passed,
                                                                0.5f, state);
                break;
            case 4:
                r.status = ozkiApplyMixedHaarClassifier_32s32f_C1R(src.at<int32_t>(), st, tilted.at<int32_t>(), st,
                                                                   norm.at<float>(), st, mask.at(), st, roi,
                                                                   &passed, 0.5f, state);
                break;
            default:
                r.status = ozkiApplyMixedHaarClassifier_32s_C1RSfs(src.at<int32_t>(), st, tilted.at<int32_t>(), st,
                                                                   norm.at<int32_t>(), st, mask.at(), st, roi,
                                                                   &passed, 3, state, scale);
                break;
        }
        r.outputs = mask.bytes();
        // Keeps the low byte of the count. The ROI has at most 12 x 12 = 144 pixels, which fits,
        // and a count the call never stored, still -1, appears as 255.
        r.outputs.push_back(uint8_t(passed));
    }
    // Stands outside the window check so that the state is freed on both paths, with the function
    // that matches its initialiser's type.
    const OzkResult freed = f32 ? ozkiHaarClassifierFree_32f(state) : ozkiHaarClassifierFree_32s(state);
    if (freed < 0) r.status = freed;
    return r;
}

// Inpainting: a decoded mask, its fast-marching distances (work buffer of exactly the queried
// size, sometimes one mask pixel spoiled), the state for a decoded radius, flag and channel count,
// one call onto a canary-framed destination, the release.
inline ChainResult inpaintChain(ByteSource& s) {
    ChainResult r;
    const OzkRoiSize roi{s.range(1, Plane::kMaxRoi), s.range(1, Plane::kMaxRoi)};
    const bool three = s.next(2) != 0;
    const int32_t flag = s.range(-1, 2);
    // Steps of an eighth from 0 to 5.0, exact in float; zero is among them.
    const float radius = float(s.range(0, 40)) / 8.0f;
    // Acts as a cut-off for the mask bytes: 0 leaves the mask empty, 128 marks the bytes 0 to 127,
    // and 255 marks all but the byte 255.
    const uint32_t density = s.next(256);
    Plane mask(s, 3), image(s, 11), dst(s, 23), dist(s, 29);
    const int32_t st = Plane::kStep;
    for (int32_t y = 0; y < roi.height; ++y)
        for (int32_t x = 0; x < roi.width; ++x) {
            // A reference, because the byte is compared and then replaced in place. Only the ROI
            // becomes 0 or 1; the margins keep the raw source bytes.
            uint8_t& m = mask.at()[std::ptrdiff_t(y) * st + x];
            m = m < density ? 1 : 0;
        }
    int32_t size = 0;
    r.status = ozkiFastMarchingGetBufferSize_8u32f_C1R(roi, &size);
    if (r.status < 0) return r;
    Block buf(size);
    // Writes the distances that the state is built from, so it has to run after the mask is
    // reduced to 0 and 1 and before the initialiser. Both take the same mask and ROI.
    r.status = ozkiFastMarching_8u32f_C1R(mask.at(), st, dist.at<float>(), st, roi, float(s.range(0, 3)), buf.get());
    if (r.status < 0) return r;
    // Changes a distance in the first row, as the index carries no row offset; the mask itself is
    // untouched. The initialiser then sees a negative distance that the marching did not produce.
    if (s.next(6) == 0) dist.at<float>()[s.next(uint32_t(roi.width))] = -1.0f;
    OzkInpaintState* state = nullptr;
    // Choosing between the two functions and then calling the chosen one needs both to have the
    // same signature. The same flag, three, picks the working call and the release, so the three
    // always match.
    r.status = (three ? ozkiInpaintInitAlloc_8u_C3R : ozkiInpaintInitAlloc_8u_C1R)(
        &state, dist.at<float>(), st, mask.at(), st, roi, radius, flag);
    if (r.status < 0) return r;
    r.status = (three ? ozkiInpaint_8u_C3R : ozkiInpaint_8u_C1R)(image.at(), st, dst.at(), st, roi, state);
    // The copy is taken before the release, and the release runs even after a failed call.
    r.outputs = dst.bytes();
    const OzkResult freed = (three ? ozkiInpaintFree_8u_C3R : ozkiInpaintFree_8u_C1R)(state);
    if (freed < 0) r.status = freed;
    return r;
}

// ---- Probabilistic Hough angle records ----------------------------------------------------------

inline ChainResult houghProbChain(ByteSource& s) {
    ChainResult r;
    const OzkRoiSize roi = chainRoi(s);
    const float deltaRho = chainPositive(s);
    // Angle steps in radians, with values just under a quarter turn times one and two: 1.5707951
    // lies below pi / 2 and 3.1415899 below pi, close to where the number of angles changes.
    static const float angles[] = {0.0174533f, 0.1f, 0.5f, 1.5707951f, 3.1415899f, 0.01f, 1.0f, 0.3f};
    const float deltaTheta = wellFormed(s) ? angles[s.next(8)] : float(kChainFloats[s.next(16)]);
    int32_t specSize = -1, bufferSize = -1;
    r.status = ozkiHoughProbLineGetSize_8u_C1R(roi, deltaRho, deltaTheta, &specSize, &bufferSize);
    if (r.status < 0) return r;
    // The spec is filled by the initialiser and read by the line search, while the buffer is used
    // by the search alone. Both sizes depend on the same roi, deltaRho and deltaTheta as the
    // initialiser is given.
    Block spec(specSize), buffer(bufferSize);
    auto* pSpec = reinterpret_cast<OzkHoughProbLineSpec*>(spec.get());
    r.status = ozkiHoughProbLineInit_8u32f_C1R(roi, deltaRho, deltaTheta, int32_t(s.next(4)), pSpec);
    if (r.status < 0) return r;
    Plane src(s, 5);
    // The declarators are evaluated from left to right, so threshold, length and gap are drawn in
    // that order. The lowest threshold is 1 when well formed and -1 otherwise.
    const int32_t threshold = s.range(wellFormed(s) ? 1 : -1, 8), length = s.range(0, 12), gap = s.range(0, 3);
    const int32_t maxLines = s.range(0, 12);
    // One record more than the largest maxLines, and each starts as -1: a call that stores beyond
    // its limit of 12 changes the last record, which the outputs include.
    std::vector<OzkLineSegment> lines(13, OzkLineSegment{-1, -1, -1, -1});
    int32_t count = -1;
    r.status = ozkiHoughProbLine_8u32f_C1R(src.at(), Plane::kStep, roi, threshold, length, gap, lines.data(), maxLines,
                                           &count, buffer.get(), pSpec);
    // The whole array is taken and not just count records, so the untouched ones are compared too.
    r.outputs.assign(reinterpret_cast<const uint8_t*>(lines.data()),
                     reinterpret_cast<const uint8_t*>(lines.data() + lines.size()));
    r.outputs.push_back(uint8_t(count));
    return r;
}

// ---- FAST corners ----------------------------------------------------------------------------------

inline ChainResult fastChain(ByteSource& s) {
    ChainResult r;
    // Radius 3 is listed twice and so drawn more often. Radius 4 has no entry of its own in the
    // point table below and falls to its last value.
    static const int32_t radii[] = {1, 2, 3, 5, 7, 9, 3, 4};
    static const int32_t options[] = {0x04, 0x05, 0x24, 0x25, 0x26, 0x27, 0x27, 0x06};
    const OzkRoiSize image = chainRoi(s);
    const int32_t radius = radii[s.next(8)];
    // Number of circle points for the radius, used only to pick a sensible n. Radius 9 and radius
    // 4 both end at 52.
    const int32_t points = radius == 1   ? 8
                           : radius == 2 ? 12
                           : radius == 3 ? 16
                           : radius == 5 ? 28
                           : radius == 7 ? 40
                                         : 52;
    // A well-formed n is more than half the circle but less than all of it: for radius 3 with 16
    // points that is 9 to 15. The other branch allows 0 to 53, past the largest circle.
    const int32_t n = wellFormed(s) ? s.range(points / 2 + 1, points - 1) : s.range(0, 53);
    const int32_t bins = wellFormed(s) ? s.range(1, 64) : s.range(-1, 66);
    const int32_t opt = options[s.next(8)];
    const float threshold = wellFormed(s) ? float(s.range(0, 60)) : float(kChainFloats[s.next(16)]);
    // The region may lie partly or wholly outside the image; the maps have the region's size.
    const OzkPixelPos off = wellFormed(s) ? OzkPixelPos{s.range(0, image.width - 1), s.range(0, image.height - 1)}
                                          : OzkPixelPos{s.range(-30, 30), s.range(-30, 30)};
    const OzkRoiSize roi = chainRoi(s);
    int32_t specSize = -1, bufferSize = -1;
    // The calls form a fixed sequence: the spec's size, the spec itself, then the buffer's size.
    // That last query reads the initialised spec, so it cannot be moved up next to the first.
    r.status = ozkiFastNGetSize(image, radius, n, bins, opt, ozkElem8u, 1, &specSize);
    if (r.status < 0) return r;
    Block spec(specSize);
    r.status = ozkiFastNInit(image, radius, n, bins, opt, threshold, ozkElem8u, 1, spec.get());
    if (r.status < 0) return r;
    r.status = ozkiFastNGetBufferSize(spec.get(), roi, &bufferSize);
    if (r.status < 0) return r;
    Block buffer(bufferSize);
    Plane src(s, 3), map(s, 9), score(s, 15);
    const int32_t st = Plane::kStep;
    int32_t corners = -1, listed = -1;
    r.status = ozkiFastN_8u_C1R(src.at(), st, map.at(), st, score.at(), st, &corners, off, roi, spec.get(),
                                buffer.get());
    // Both maps are stored before the status is checked, so a failing call still reports what it
    // wrote.
    r.outputs = map.bytes();
    r.outputs.insert(r.outputs.end(), score.bytes().begin(), score.bytes().end());
    if (r.status < 0) return r;
    // Sixteen records, while the capacity passed below is 0 to 16, so the largest one fills the
    // list exactly. Records that the call leaves alone keep their initial value and go into the
    // outputs as well.
    std::vector<OzkFastNCornerRecord> list(16);
    // Reads the map and score planes that the detector has just written, with the same region and
    // spec, so it depends on that call having succeeded.
    r.status = ozkiFastN2DToVec_8u(map.at(), st, score.at(), st, list.data(), roi, int32_t(s.next(17)), &listed,
                                   spec.get());
    const auto* bytes = reinterpret_cast<const uint8_t*>(list.data());
    r.outputs.insert(r.outputs.end(), bytes, bytes + list.size() * sizeof(OzkFastNCornerRecord));
    // Only the low byte is kept, so large counts wrap: a 24 x 24 region has 576 pixels, and a
    // count of 576 would be stored as 64. The maps hold the full picture.
    r.outputs.push_back(uint8_t(corners));
    r.outputs.push_back(uint8_t(listed));
    return r;
}

// ---- Advanced morphology (opening, closing, hats, gradient) -------------------------------------

template <class T>
using MorphAdvOp = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, OzkMorphAdvState*,
                                 uint8_t*);

// Runs one of five operations for one pixel type. initAlloc may be null for a type without an
// allocating initialiser; ops is a reference to an array of exactly five, so a table of another
// length does not compile.
template <class T>
ChainResult morphAdvRun(ByteSource& s, OzkResult (*getSize)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*),
                        OzkResult (*init)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*),
                        OzkResult (*initAlloc)(OzkMorphAdvState**, OzkRoiSize, const uint8_t*, OzkRoiSize,
                                               OzkPixelPos),
                        const MorphAdvOp<T> (&ops)[5]) {
    ChainResult r;
    // With a null initAlloc the draw is skipped by the short circuit, so the following values are
    // decoded one draw earlier for that type.
    const bool allocate = initAlloc != nullptr && s.next(2) != 0;
    const OzkRoiSize maxRoi = chainRoi(s);
    OzkRoiSize roi = maxRoi;
    if (s.next(4) == 0) roi = chainRoi(s);
    // Masks up to 5 x 5: the in-memory path reads 2 x (5 - 1) pixels around the ROI, the margin.
    const OzkRoiSize mask = wellFormed(s) ? OzkRoiSize{s.range(1, 5), s.range(1, 5)}
                                          : OzkRoiSize{s.range(-1, 6), s.range(-1, 6)};
    // Passed only to the allocating initialiser, the other one having no anchor parameter. It is
    // drawn without regard to the mask, so it may lie outside a small one.
    const OzkPixelPos anchor = {s.range(0, 4), s.range(0, 4)};
    const int32_t border = chainBorderOf(s, {1, 6});
    const int op = int(s.next(5));
    // Room for the largest mask drawn, 6 x 6 = 36. Each byte becomes 0 or 1, mostly 1, and an
    // all-zero mask is possible.
    uint8_t bytes[36];
    for (uint8_t& b : bytes) b = uint8_t(s.next(3) != 0);
    Plane src(s, 5), dst(s, 17);
    if constexpr (std::is_same_v<T, float>) src.finiteFloats();
    int32_t specSize = -1, bufferSize = -1;
    // Needed even when the library allocates the state, because the working call takes a caller's
    // buffer in both cases.
    r.status = getSize(maxRoi, mask, &specSize, &bufferSize);
    if (r.status < 0) return r;
    const std::size_t specBytes = std::size_t(specSize > 0 ? specSize : 1), bufferBytes = std::size_t(bufferSize);
    // The initialiser gets buffer and the operation gets work, equal in size but separate, so the
    // operation cannot depend on anything the initialiser left behind.
    Block block(specBytes), buffer(bufferBytes), work(bufferBytes);
    OzkMorphAdvState* state = nullptr;
    if (allocate) {
        r.status = initAlloc(&state, maxRoi, bytes, mask, anchor);
    } else {
        state = reinterpret_cast<OzkMorphAdvState*>(block.get());
        r.status = init(maxRoi, bytes, mask, state, buffer.get());
    }
    if (r.status < 0) return r;
    r.status = ops[op](src.at<T>(), Plane::kStep, dst.at<T>(), Plane::kStep, roi, border, T(0), state, work.get());
    // A single release function serves all pixel types here. It must not be called for the other
    // path, where state points into block.
    if (allocate) {
        const OzkResult freed = ozkiMorphAdvFree(state);
        if (freed < 0) r.status = freed;
    }
    r.outputs = dst.bytes();
    return r;
}

// ---- Flat morphology ----------------------------------------------------------------------------

// The size queries, initialisers and working calls of one flat-morphology type and layout (the
// first generation only for 8u and 32f).
using FlatFirstSize = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, int32_t*);
using FlatFirstInit = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkPixelPos, OzkMorphologyState*);
using FlatBorderSize = OzkResult (*)(int32_t, OzkRoiSize, int32_t*, int32_t*);
using FlatBorderInit = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkMorphologyState*, uint8_t*);

// The working calls of one type and layout, through untyped pointers.
struct FlatLayout {
    // The first three members are null for types without the first generation of functions, and
    // they are null together: testing firstSize is enough to know whether all three may be called.
    FlatFirstSize firstSize;
    FlatFirstInit firstInit;
    // Wraps the erode and dilate functions behind one untyped signature, so the chain needs no
    // switch on the pixel type. The steps stay in bytes and need no conversion.
    OzkResult (*firstRun)(bool dilate, const uint8_t*, int32_t, uint8_t*, int32_t, OzkRoiSize, int32_t,
                          OzkMorphologyState*);
    FlatBorderSize borderSize;
    FlatBorderInit borderInit;
    OzkResult (*borderRun)(bool dilate, const uint8_t*, int32_t, uint8_t*, int32_t, OzkRoiSize, int32_t,
                           const OzkMorphologyState*, uint8_t*);
};

// Restores the element type inside the wrappers. The pointers come from Plane::at(), whose offset
// keeps them aligned for the types used, so the cast is all that is needed.
template <class T>
inline const T* flatIn(const uint8_t* p) {
    return reinterpret_cast<const T*>(p);
}
template <class T>
inline T* flatOut(uint8_t* p) {
    return reinterpret_cast<T*>(p);
}

// Six layouts with both generations, then three with the border generation only. The lambdas
// capture nothing, which is what lets them convert to plain function pointers; a capture would
// break the table.
inline const FlatLayout kFlatLayouts[] = {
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
         return (d ? ozkiDilateBorderReplicate_32f_C1R : ozkiErodeBorderReplicate_32f_C1R)(flatIn<float>(s), ss,
                                                                                           flatOut<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C1R, ozkiMorphologyBorderInit_32f_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C1R : ozkiErodeBorder_32f_C1R)(flatIn<float>(s), ss, flatOut<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {ozkiMorphologyGetSize_32f_C3R, ozkiMorphologyInit_32f_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_32f_C3R : ozkiErodeBorderReplicate_32f_C3R)(flatIn<float>(s), ss,
                                                                                           flatOut<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C3R, ozkiMorphologyBorderInit_32f_C3R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C3R : ozkiErodeBorder_32f_C3R)(flatIn<float>(s), ss, flatOut<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {ozkiMorphologyGetSize_32f_C4R, ozkiMorphologyInit_32f_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b, OzkMorphologyState* st) {
         return (d ? ozkiDilateBorderReplicate_32f_C4R : ozkiErodeBorderReplicate_32f_C4R)(flatIn<float>(s), ss,
                                                                                           flatOut<float>(o), os, r, b, st);
     },
     ozkiMorphologyBorderGetSize_32f_C4R, ozkiMorphologyBorderInit_32f_C4R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_32f_C4R : ozkiErodeBorder_32f_C4R)(flatIn<float>(s), ss, flatOut<float>(o), os, r, b,
                                                                         0.0f, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_16s_C1R, ozkiMorphologyBorderInit_16s_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_16s_C1R : ozkiErodeBorder_16s_C1R)(flatIn<int16_t>(s), ss, flatOut<int16_t>(o), os, r,
                                                                         b, 0, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_16u_C1R, ozkiMorphologyBorderInit_16u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         return (d ? ozkiDilateBorder_16u_C1R : ozkiErodeBorder_16u_C1R)(flatIn<uint16_t>(s), ss, flatOut<uint16_t>(o), os,
                                                                         r, b, 0, st, buf);
     }},
    {nullptr, nullptr, nullptr, ozkiMorphologyBorderGetSize_1u_C1R, ozkiMorphologyBorderInit_1u_C1R,
     [](bool d, const uint8_t* s, int32_t ss, uint8_t* o, int32_t os, OzkRoiSize r, int32_t b,
        const OzkMorphologyState* st, uint8_t* buf) {
         // Bit images take a bit offset after each step, the argument that images.h looks for
         // there. The fixed 3 and 5 start both rows inside a byte and at different bits, so source
         // and destination bits do not line up.
         return (d ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R)(s, ss, 3, o, os, 5, r, b, 0, st, buf);
     }},
};

inline ChainResult flatMorphologyChain(ByteSource& s) {
    ChainResult r;
    // The bound is computed from the table, so a new row is picked up without another change here;
    // it does alter which layout a given input decodes to.
    const FlatLayout& l = kFlatLayouts[s.next(sizeof kFlatLayouts / sizeof kFlatLayouts[0])];
    // The null test comes first, so layouts without the first generation take no draw here and
    // cannot reach the null pointers.
    const bool first = l.firstSize != nullptr && s.next(2) == 0;
    const bool dilate = s.next(2) != 0;
    const int32_t maxWidth = s.range(1, Plane::kMaxRoi);
    // With the anchor inside it, a mask of 9 reaches at most 8 pixels to one side, which is
    // exactly the plane's margin.
    const OzkRoiSize mask{s.range(1, 9), s.range(1, 9)};
    std::vector<uint8_t> m(std::size_t(mask.width) * mask.height);
    // Set entries take any value from 1 to 255 and not only 1, so the code under test has to treat
    // each nonzero byte as set. A mask of zeros alone can occur.
    for (auto& b : m) b = s.next(3) == 0 ? 0 : uint8_t(1 + s.next(255));
    const OzkPixelPos anchor = wellFormed(s) ? OzkPixelPos{s.range(0, mask.width - 1), s.range(0, mask.height - 1)}
                                             : OzkPixelPos{s.range(-1, 9), s.range(-1, 9)};
    // Calls stay within the width the state was built for, mostly.
    const OzkRoiSize roi{wellFormed(s) ? s.range(1, maxWidth) : s.range(1, Plane::kMaxRoi),
                         s.range(1, Plane::kMaxRoi)};
    const int32_t border = first ? (wellFormed(s) ? int32_t(ozkEdgeReplicate) : chainBorder(s))
                                 : chainBorderOf(s, {1, 6});
    Plane src(s, 29), dst(s, 41);
    int32_t specSize = -1, bufferSize = -1;
    // Left empty until the sizes are known. In the first generation buffer stays empty, as only
    // the border calls take one.
    Block spec, buffer;
    // Evaluated at each use because spec is assigned later; a pointer taken here would be null.
    auto state = [&] { return reinterpret_cast<OzkMorphologyState*>(spec.get()); };
    if (first) {
        r.status = l.firstSize(maxWidth, m.data(), mask, &specSize);
        if (r.status < 0) return r;
        spec = Block(specSize);
        r.status = l.firstInit(maxWidth, m.data(), mask, anchor, state());
    } else {
        // This query takes the mask's size but not its contents, unlike the first generation's.
        // The buffer it measures serves the initialiser and then the working call.
        r.status = l.borderSize(maxWidth, mask, &specSize, &bufferSize);
        if (r.status < 0) return r;
        spec = Block(specSize);
        buffer = Block(bufferSize);
        r.status = l.borderInit(maxWidth, m.data(), mask, state(), buffer.get());
    }
    if (r.status < 0) return r;
    const int32_t st = Plane::kStep;
    r.status = first ? l.firstRun(dilate, src.at(), st, dst.at(), st, roi, border, state())
                     : l.borderRun(dilate, src.at(), st, dst.at(), st, roi, border, state(),
                                   buffer.get());
    r.outputs = dst.bytes();
    return r;
}

inline ChainResult morphAdvChain(ByteSource& s) {
    // The three tables list open, close, top-hat, black-hat and gradient in the same order, so an
    // operation index means the same in each pixel type.
    static const MorphAdvOp<uint8_t> ops8u[5] = {ozkiMorphOpenBorder_8u_C1R, ozkiMorphCloseBorder_8u_C1R,
                                                 ozkiMorphTophatBorder_8u_C1R, ozkiMorphBlackhatBorder_8u_C1R,
                                                 ozkiMorphGradientBorder_8u_C1R};
    static const MorphAdvOp<float> ops32f[5] = {ozkiMorphOpenBorder_32f_C1R, ozkiMorphCloseBorder_32f_C1R,
                                                ozkiMorphTophatBorder_32f_C1R, ozkiMorphBlackhatBorder_32f_C1R,
                                                ozkiMorphGradientBorder_32f_C1R};
    static const MorphAdvOp<int16_t> ops16s[5] = {ozkiMorphOpenBorder_16s_C1R, ozkiMorphCloseBorder_16s_C1R,
                                                  ozkiMorphTophatBorder_16s_C1R, ozkiMorphBlackhatBorder_16s_C1R,
                                                  ozkiMorphGradientBorder_16s_C1R};
    switch (s.next(3)) {
        case 0:
            return morphAdvRun<uint8_t>(s, ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R,
                                        ozkiMorphAdvInitAlloc_8u_C1R, ops8u);
        case 1:
            return morphAdvRun<float>(s, ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R,
                                      ozkiMorphAdvInitAlloc_32f_C1R, ops32f);
        default:
            // No allocating initialiser is passed for 16s, so this type always runs in the
            // caller's memory.
            return morphAdvRun<int16_t>(s, ozkiMorphAdvGetSize_16s_C1R, ozkiMorphAdvInit_16s_C1R, nullptr, ops16s);
    }
}

struct Chain {
    // Also what pendingFix compares by prefix: its entries hough_prob and morph_adv match names in
    // the table below, so renaming a chain means changing that list too.
    const char* name;
    ChainResult (*run)(ByteSource&);
};

// Every state family's chain, by name (the fuzz targets pick one by name).
inline const std::vector<Chain>& stateChains() {
    // Built on the first call and shared from then on; the language makes that first
    // initialisation safe when several threads arrive at once, and nothing changes the vector
    // afterwards.
    static const std::vector<Chain> chains = {
        {"gaussian", gaussianChain},
        {"gray_morphology", grayMorphologyChain},
        {"pyramid", pyramidChain},
        {"haar", haarChain},
        {"inpaint", inpaintChain},
        {"hough_prob", houghProbChain},
        {"fast", fastChain},
        {"morph_adv", morphAdvChain},
        {"flat_morphology", flatMorphologyChain},
    };
    return chains;
}

}  // namespace ozkhostile
