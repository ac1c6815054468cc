// Opening, closing, top-hat, black-hat and gradient of every type and layout: against a
// brute-force model for every border rule and memory flag and both kinds of state, against
// chains of the flat dilation and erosion exports, with ROIs inside larger guarded planes; the
// checks in order, the temporary image's capacity and the borders an allocated state refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "frame/subtract.h"
#include "frame/threshold.h"
#include "morphology_advanced/morph_adv.h"
#include "morphology_advanced/morph_adv_reference.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::AdvMask;
using ozktest::AdvOp;

// The steps are byte counts and the T argument is the border value. The state is not const here,
// unlike in FlatFn, so one state must not be shared between calls that overlap in time.
template <class T>
using OpFn = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, OzkMorphAdvState*,
                           uint8_t*);
// The flat exports take the same arguments as OpFn apart from the state type, which is const. That
// lets flatChain rebuild a composite from them on the same buffers.
template <class T>
using FlatFn = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkBorderMode, T, const OzkMorphologyState*,
                             uint8_t*);
using GetSizeFn = OzkResult (*)(OzkRoiSize, OzkRoiSize, int32_t*, int32_t*);
using InitFn = OzkResult (*)(OzkRoiSize, const uint8_t*, OzkRoiSize, OzkMorphAdvState*, uint8_t*);
using InitAllocFn = OzkResult (*)(OzkMorphAdvState**, OzkRoiSize, const uint8_t*, OzkRoiSize, OzkPixelPos);
using FlatSizeFn = OzkResult (*)(int32_t, OzkRoiSize, int32_t*, int32_t*);
using FlatInitFn = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkMorphologyState*, uint8_t*);

// One row per type and channel layout. The test templates reach the exports only through these
// pointers, so a new layout needs a table row and no new test code.
template <class T>
struct AdvApi {
    const char* name;
    // Interleaved channels per pixel. Padding, packed steps and element indexes in the tests are
    // multiplied by it.
    int ch;
    GetSizeFn getSize;
    InitFn init;
    // A test that asks for an allocated state has to check this pointer first, or run only over
    // tables where it is set.
    InitAllocFn initAlloc;  // null for 16s, 16u
    // The tests index this array with int(op), and kOpNames and the peer's cvOps follow the same
    // order. All five have one type, so a swapped pair still compiles and shows up only as wrong
    // pixels.
    OpFn<T> ops[5];         // AdvOp order
    FlatSizeFn flatSize;
    FlatInitFn flatInit;
    // Both pointers have the same type, so the initialisers must list dilation before erosion; the
    // compiler cannot tell them apart.
    FlatFn<T> dilate, erode;
};

// Some tests pick rows by position: 0 is C1, 1 is C3 and 2 is C4. Append new layouts at the end so
// that those indexes keep their meaning.
const AdvApi<uint8_t> kApi8u[] = {
    {"8u_C1", 1, ozkiMorphAdvGetSize_8u_C1R, ozkiMorphAdvInit_8u_C1R, ozkiMorphAdvInitAlloc_8u_C1R,
     {ozkiMorphOpenBorder_8u_C1R, ozkiMorphCloseBorder_8u_C1R, ozkiMorphTophatBorder_8u_C1R,
      ozkiMorphBlackhatBorder_8u_C1R, ozkiMorphGradientBorder_8u_C1R},
     ozkiMorphologyBorderGetSize_8u_C1R, ozkiMorphologyBorderInit_8u_C1R, ozkiDilateBorder_8u_C1R,
     ozkiErodeBorder_8u_C1R},
    {"8u_C3", 3, ozkiMorphAdvGetSize_8u_C3R, ozkiMorphAdvInit_8u_C3R, ozkiMorphAdvInitAlloc_8u_C3R,
     {ozkiMorphOpenBorder_8u_C3R, ozkiMorphCloseBorder_8u_C3R, ozkiMorphTophatBorder_8u_C3R,
      ozkiMorphBlackhatBorder_8u_C3R, ozkiMorphGradientBorder_8u_C3R},
     ozkiMorphologyBorderGetSize_8u_C3R, ozkiMorphologyBorderInit_8u_C3R, ozkiDilateBorder_8u_C3R,
     ozkiErodeBorder_8u_C3R},
    {"8u_C4", 4, ozkiMorphAdvGetSize_8u_C4R, ozkiMorphAdvInit_8u_C4R, ozkiMorphAdvInitAlloc_8u_C4R,
     {ozkiMorphOpenBorder_8u_C4R, ozkiMorphCloseBorder_8u_C4R, ozkiMorphTophatBorder_8u_C4R,
      ozkiMorphBlackhatBorder_8u_C4R, ozkiMorphGradientBorder_8u_C4R},
     ozkiMorphologyBorderGetSize_8u_C4R, ozkiMorphologyBorderInit_8u_C4R, ozkiDilateBorder_8u_C4R,
     ozkiErodeBorder_8u_C4R},
};
// The null in the fifth place makes modelTable and inPlaceRefused skip the allocated half of their
// runs for this type.
const AdvApi<int16_t> kApi16s[] = {
    {"16s", 1, ozkiMorphAdvGetSize_16s_C1R, ozkiMorphAdvInit_16s_C1R, nullptr,
     {ozkiMorphOpenBorder_16s_C1R, ozkiMorphCloseBorder_16s_C1R, ozkiMorphTophatBorder_16s_C1R,
      ozkiMorphBlackhatBorder_16s_C1R, ozkiMorphGradientBorder_16s_C1R},
     ozkiMorphologyBorderGetSize_16s_C1R, ozkiMorphologyBorderInit_16s_C1R, ozkiDilateBorder_16s_C1R,
     ozkiErodeBorder_16s_C1R},
};
const AdvApi<uint16_t> kApi16u[] = {
    {"16u", 1, ozkiMorphAdvGetSize_16u_C1R, ozkiMorphAdvInit_16u_C1R, nullptr,
     {ozkiMorphOpenBorder_16u_C1R, ozkiMorphCloseBorder_16u_C1R, ozkiMorphTophatBorder_16u_C1R,
      ozkiMorphBlackhatBorder_16u_C1R, ozkiMorphGradientBorder_16u_C1R},
     ozkiMorphologyBorderGetSize_16u_C1R, ozkiMorphologyBorderInit_16u_C1R, ozkiDilateBorder_16u_C1R,
     ozkiErodeBorder_16u_C1R},
};
// The rows have the same order as in kApi8u. The anchor test takes row 1 for three channels and
// CheckOrder takes row 0 for one.
const AdvApi<float> kApi32f[] = {
    {"32f_C1", 1, ozkiMorphAdvGetSize_32f_C1R, ozkiMorphAdvInit_32f_C1R, ozkiMorphAdvInitAlloc_32f_C1R,
     {ozkiMorphOpenBorder_32f_C1R, ozkiMorphCloseBorder_32f_C1R, ozkiMorphTophatBorder_32f_C1R,
      ozkiMorphBlackhatBorder_32f_C1R, ozkiMorphGradientBorder_32f_C1R},
     ozkiMorphologyBorderGetSize_32f_C1R, ozkiMorphologyBorderInit_32f_C1R, ozkiDilateBorder_32f_C1R,
     ozkiErodeBorder_32f_C1R},
    {"32f_C3", 3, ozkiMorphAdvGetSize_32f_C3R, ozkiMorphAdvInit_32f_C3R, ozkiMorphAdvInitAlloc_32f_C3R,
     {ozkiMorphOpenBorder_32f_C3R, ozkiMorphCloseBorder_32f_C3R, ozkiMorphTophatBorder_32f_C3R,
      ozkiMorphBlackhatBorder_32f_C3R, ozkiMorphGradientBorder_32f_C3R},
     ozkiMorphologyBorderGetSize_32f_C3R, ozkiMorphologyBorderInit_32f_C3R, ozkiDilateBorder_32f_C3R,
     ozkiErodeBorder_32f_C3R},
    {"32f_C4", 4, ozkiMorphAdvGetSize_32f_C4R, ozkiMorphAdvInit_32f_C4R, ozkiMorphAdvInitAlloc_32f_C4R,
     {ozkiMorphOpenBorder_32f_C4R, ozkiMorphCloseBorder_32f_C4R, ozkiMorphTophatBorder_32f_C4R,
      ozkiMorphBlackhatBorder_32f_C4R, ozkiMorphGradientBorder_32f_C4R},
     ozkiMorphologyBorderGetSize_32f_C4R, ozkiMorphologyBorderInit_32f_C4R, ozkiDilateBorder_32f_C4R,
     ozkiErodeBorder_32f_C4R},
};

// Indexed by the same operation number as AdvApi::ops.
const char* kOpNames[] = {"open", "close", "tophat", "blackhat", "gradient"};

AdvMask maskOf(std::initializer_list<const char*> rows) { return ozktest::advMaskOf(rows); }

// Masks for the tables: a rectangle, a cross, an asymmetric even mask, a disk, a single pixel, a
// row and an empty one.
std::vector<AdvMask> tableMasks() {
    // Keep every mask at most 5 pixels wide and high, because checkOne gives the source a fixed
    // margin of 8 pixels. The 4 x 2 mask changes when it is turned by 180 degrees, so a second
    // pass that forgot to mirror it would give other pixels.
    return {
        maskOf({"###", "###", "###"}),
        maskOf({".#.", "###", ".#."}),
        maskOf({"#.##", ".#.#"}),
        maskOf({".###.", "#####", "#####", "#####", ".###."}),
        maskOf({"#"}),
        maskOf({"#####"}),
        maskOf({"...", "...", "..."}),
    };
}

// Code 1 replicates and code 6 reads the pixels in memory. The bits above the low four modify
// these: 0xF1 is code 1 with the four bits 0x10 to 0x80 set, 0x51 combines 0x41 with 0x11, and
// 0xA1 combines 0x81 with 0x21. The model gets the same code through sidesOf.
const int32_t kBorders[] = {1, 0x11, 0x21, 0x41, 0x81, 0xF1, 0x51, 0xA1, 6, 0x16, 0x106};

// Values of a pixel of the plane for each type: broad enough for saturation (16s black-hats reach
// past 32767), small integers with halves for floats (no signed zeros, no NaN).
template <class T>
T sample(uint32_t h) {
    // h % 200 runs from 0 to 199, so the values run from -49.75 to 49.75 in steps of 0.5 and never
    // hit zero. Sums and differences of such numbers are exact in float, which is why the tests
    // can compare without a tolerance.
    if constexpr (std::is_same_v<T, float>) return float(int(h % 200) - 100) * 0.5f + 0.25f;
    else if constexpr (std::is_same_v<T, int16_t>) return int16_t(h % 3 == 0 ? (h & 1 ? 32767 : -32768) : int(h));
    else return T(h);
}
// Coordinates in the margin are negative; the casts to uint32_t wrap them modulo 2^32, so they
// hash as well as the others. The result depends on the arguments alone, so a failing pixel can be
// reproduced from its seed.
uint32_t hashOf(int x, int y, int c, uint32_t seed) {
    // Multiplication binds tighter than the exclusive or, so each coordinate is scaled by its own
    // constant before the mixing.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// A state of either kind with its storage; allocated states are released on destruction.
struct AdvState {
    // Words of 64 bits give the state 8-byte alignment, which a byte vector would not promise. It
    // must not be resized once state points into it.
    std::vector<uint64_t> block;
    // Held by pointer because its size is known only after getSize. It has to live as long as the
    // state does, not just for the Init call.
    std::unique_ptr<ozktest::GuardedBuffer> init;  // Init buffer (holds a caller state's temporary image)
    // Points into block for caller memory, or at what initAlloc handed out. Only the second kind
    // may go to ozkiMorphAdvFree.
    OzkMorphAdvState* state = nullptr;
    // Set before initAlloc is called, so it tells which kind was asked for and not whether the
    // call succeeded.
    bool allocated = false;
    // The null test covers an initAlloc that failed without setting a pointer. The unique_ptr
    // member makes the struct impossible to copy, so a state cannot be released twice through a
    // copy.
    ~AdvState() {
        if (allocated && state != nullptr) ozkiMorphAdvFree(state);
    }
};

// Returns the result of the initialiser for the caller to assert on. The size query uses EXPECT
// because ASSERT macros need a function returning void. bufferSize is filled for both kinds, since
// a composite needs a work buffer whoever owns the state.
template <class T>
OzkResult makeState(const AdvApi<T>& api, bool allocated, OzkRoiSize roi, const AdvMask& m, AdvState& st,
                    int32_t* bufferSize) {
    int32_t spec = 0;
    EXPECT_EQ(ozkResultNoError, api.getSize(roi, {m.w, m.h}, &spec, bufferSize));
    if (allocated) {
        st.allocated = true;
        // The anchor goes to the library only here; api.init has no parameter for it. A mask with
        // a moved anchor therefore fits the model only when the state is allocated.
        return api.initAlloc(&st.state, roi, m.bytes.data(), {m.w, m.h}, {m.ax, m.ay});
    }
    // Rounds the byte count up to whole words: 20 bytes give (20 + 7) / 8 = 3 words, which is 24
    // bytes.
    st.block.assign(std::size_t(spec + 7) / 8, 0);
    // The buffer has exactly the reported size, so a getSize that reports too little is not hidden
    // by spare room.
    st.init = std::make_unique<ozktest::GuardedBuffer>(std::size_t(*bufferSize));
    st.state = reinterpret_cast<OzkMorphAdvState*>(st.block.data());
    return api.init(roi, m.bytes.data(), {m.w, m.h}, st.state, st.init->data());
}

// One composite call on a guarded plane, checked against the model: the destination ROI, nothing
// outside it, the source untouched.
template <class T>
void checkOne(const AdvApi<T>& api, AdvOp op, AdvState& st, const AdvMask& m, OzkRoiSize roi, int32_t code,
              int32_t bufferSize, uint32_t seed) {
    // A 5-wide mask anchored at its centre reaches two pixels in each pass, so four for both, and
    // 8 covers that. The margin matters because in-memory sides make the composite and the model
    // read real pixels there. Horizontal padding counts elements, hence the factor of the
    // channels.
    const int pad = 8;
    ozktest::GuardedImage<T> src(roi.width, roi.height, api.ch, pad * api.ch, pad);
    // The destination needs a margin too, otherwise outsideUnchanged would have nothing around the
    // ROI to examine.
    ozktest::GuardedImage<T> dst(roi.width, roi.height, api.ch, 3 * api.ch, 2);
    // The margin gets sample values as well as the ROI. A replicated side that wrongly read memory
    // would therefore meet other values than the edge pixel.
    src.fillAll([&](int x, int y, int c) { return sample<T>(hashOf(x, y, c, seed)); });
    ozktest::GuardedBuffer work{std::size_t(bufferSize)};
    // Fills the work buffer with a non-zero pattern, so an operation that counts on zeroed scratch
    // memory gives wrong pixels instead of passing by luck.
    std::memset(work.data(), 0x5C, work.size());
    // T(0) only fills the border-value argument: the constant border, code 0, is refused, as
    // CheckOrder shows.
    const OzkResult r = api.ops[int(op)](src.roi(), src.step(), dst.roi(), dst.step(), roi, code, T(0), st.state,
                                         work.data());
    ASSERT_EQ(ozkResultNoError, r);
    // The model reads the source through the same accessor for pixels inside and outside the ROI,
    // and sidesOf decides which sides it may read from memory.
    const auto want = ozktest::referenceComposite<T>(
        op, [&](int x, int y, int c) { return src.at(x, y, c); }, roi.width, roi.height, api.ch, m,
        ozktest::sidesOf(code));
    // The model's result is packed without row padding. With width 13 and three channels, channel
    // 1 of pixel (2, 1) is element (13 + 2) * 3 + 1 = 46. The assertion leaves only this function,
    // so callers that want to stop must test HasFatalFailure.
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            for (int c = 0; c < api.ch; ++c)
                ASSERT_EQ(want[(std::size_t(y) * roi.width + x) * api.ch + c], dst.at(x, y, c))
                    << "pixel " << x << "," << y << " channel " << c;
    // A write past the ROI on any side would go unseen by the loop above, which reads only pixels
    // inside it.
    EXPECT_TRUE(dst.outsideUnchanged());
    EXPECT_TRUE(src.outsideUnchanged());
}

// One state serves all borders and operations of its mask, so a call that damaged the state would
// spoil the ones after it. With allocated states a layout runs 7 masks x (11 + 1) border codes x 5
// operations = 420 comparisons, without them 385.
template <class T>
void modelTable(const AdvApi<T>& api) {
    SCOPED_TRACE(api.name);
    // Both sides exceed the largest mask, 5 x 5, so there are inner pixels whose window needs no
    // border beside those that do.
    const OzkRoiSize roi{13, 7};
    uint32_t seed = 1;
    for (const AdvMask& m : tableMasks()) {
        SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h));
        for (bool allocated : {false, true}) {
            // Without this the 16-bit layouts would call through a null pointer in makeState.
            if (allocated && api.initAlloc == nullptr) continue;
            SCOPED_TRACE(allocated ? "allocated" : "caller memory");
            AdvState st;
            int32_t bufferSize = 0;
            ASSERT_EQ(ozkResultNoError, makeState(api, allocated, roi, m, st, &bufferSize));
            for (int32_t code : kBorders) {
                // Allocated states serve the replicate border (the other paths are tested below).
                if (allocated && code != 1) continue;
                SCOPED_TRACE("border " + std::to_string(code));
                for (int op = 0; op < 5; ++op) {
                    SCOPED_TRACE(kOpNames[op]);
                    // A new seed for each call gives each its own image, so a result left over
                    // from the call before cannot pass for the right one.
                    checkOne(api, AdvOp(op), st, m, roi, code, bufferSize, seed++);
                    // Ends the whole table at the first wrong pixel; otherwise one defect would
                    // repeat through hundreds of cases.
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

TEST(MorphAdvOps, ModelEveryTypeBorderAndState8u) {
    for (const auto& api : kApi8u) modelTable(api);
}
TEST(MorphAdvOps, ModelEveryTypeBorderAndState16) {
    for (const auto& api : kApi16s) modelTable(api);
    for (const auto& api : kApi16u) modelTable(api);
}
TEST(MorphAdvOps, ModelEveryTypeBorderAndState32f) {
    for (const auto& api : kApi32f) modelTable(api);
}

// Allocated states with an anchor away from the centre, against the model (replicate border).
TEST(MorphAdvOps, AllocatedStateWithOffCentreAnchor) {
    // This mask is unchanged by a turn of 180 degrees, so in the mirrored second pass only the
    // anchor moves: (0, 0) becomes (2, 2), (2, 1) becomes (0, 1) and (1, 2) becomes (1, 0). An
    // error in reflecting the anchor then stands alone.
    AdvMask m = maskOf({"##.", "###", ".##"});
    for (auto anchor : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}}) {
        // The anchor is stored in the mask because makeState passes it to the library and checkOne
        // passes it to the model; both must see the same one.
        m.ax = anchor.first;
        m.ay = anchor.second;
        SCOPED_TRACE(std::to_string(m.ax) + "," + std::to_string(m.ay));
        // One and four channels of bytes here; three channels are covered by the float layout
        // below.
        for (const auto& api : {kApi8u[0], kApi8u[2]}) {
            AdvState st;
            int32_t bufferSize = 0;
            ASSERT_EQ(ozkResultNoError, makeState(api, true, {11, 6}, m, st, &bufferSize));
            for (int op = 0; op < 5; ++op) checkOne(api, AdvOp(op), st, m, {11, 6}, 1, bufferSize, 77u + op);
        }
        // Each state fixes its type and layout, so the float run needs its own, released at the
        // end of this anchor's turn.
        AdvState st;
        int32_t bufferSize = 0;
        ASSERT_EQ(ozkResultNoError, makeState(kApi32f[1], true, {9, 5}, m, st, &bufferSize));
        for (int op = 0; op < 5; ++op) checkOne(kApi32f[1], AdvOp(op), st, m, {9, 5}, 1, bufferSize, 91u + op);
    }
}

// Opening and closing equal the flat exports chained through an image, the second pass with the
// mirrored mask; the hats and the gradient their differences (odd masks, whose centre anchor the
// flat initialiser gives both).
template <class T>
void flatChain(const AdvApi<T>& api) {
    // The expected images come from the library's own flat passes, not from the model. The two
    // kinds of test thus fail separately: if only this one fails, the composites and the flat
    // exports disagree.
    SCOPED_TRACE(api.name);
    const OzkRoiSize roi{17, 9};
    const int ch = api.ch;
    // The second mask is asymmetric, so the chain matches only if the composite mirrors it. Keep
    // the sides odd: an even mask has no middle pixel, and the flat initialiser takes no anchor.
    for (const AdvMask& m : {maskOf({".#.", "###", ".#."}), maskOf({"##.", "#.#", "###"}), maskOf({"###"})}) {
        AdvMask r = m;
        // Reversing the packed bytes turns the mask by 180 degrees: the pixel (x, y) goes to (w -
        // 1 - x, h - 1 - y). Here "##.", "#.#", "###" becomes "###", "#.#", ".##".
        std::reverse(r.bytes.begin(), r.bytes.end());
        // The storage belongs to the caller because the returned state points into block. Neither
        // vector may be resized while the state is in use.
        auto flatState = [&](const AdvMask& k, std::vector<uint64_t>& block, std::vector<uint8_t>& work) {
            int32_t spec = 0, buf = 0;
            EXPECT_EQ(ozkResultNoError, api.flatSize(roi.width, {k.w, k.h}, &spec, &buf));
            block.assign(std::size_t(spec + 7) / 8, 0);
            work.assign(std::size_t(buf), 0);
            auto* s = reinterpret_cast<OzkMorphologyState*>(block.data());
            EXPECT_EQ(ozkResultNoError, api.flatInit(roi.width, k.bytes.data(), {k.w, k.h}, s, work.data()));
            return s;
        };
        // Both states are alive at once, so each needs a block and a work buffer of its own.
        std::vector<uint64_t> b1, b2;
        std::vector<uint8_t> w1, w2;
        // s1 has the mask as given, for first passes and both halves of the gradient; s2 has the
        // mirrored one, for second passes.
        const OzkMorphologyState* s1 = flatState(m, b1, w1);
        const OzkMorphologyState* s2 = flatState(r, b2, w2);

        // Rows are packed, so the images can be compared as flat arrays of n elements, and the
        // step is a multiple of the element size by construction.
        const int32_t step = roi.width * ch * int32_t(sizeof(T));
        const std::size_t n = std::size_t(roi.width) * roi.height * ch;
        std::vector<T> src(n), mid(n), dil(n), ero(n), open(n), close(n), out(n);
        // The running element index stands in for x, so rows and channels get different values
        // without separate loops.
        for (std::size_t i = 0; i < n; ++i) src[i] = sample<T>(hashOf(int(i), 3, 0, 5));
        // Opening is erosion, then dilation with the mirrored mask. Both passes replicate, so the
        // second extends the edge of mid and not that of the source.
        ASSERT_EQ(ozkResultNoError, api.erode(src.data(), step, mid.data(), step, roi, 1, T(0), s1, w1.data()));
        ASSERT_EQ(ozkResultNoError, api.dilate(mid.data(), step, open.data(), step, roi, 1, T(0), s2, w2.data()));
        // mid is reused here, which is fine only because open has already been computed from its
        // earlier content.
        ASSERT_EQ(ozkResultNoError, api.dilate(src.data(), step, mid.data(), step, roi, 1, T(0), s1, w1.data()));
        ASSERT_EQ(ozkResultNoError, api.erode(mid.data(), step, close.data(), step, roi, 1, T(0), s2, w2.data()));
        // The gradient takes both passes straight from the source with the unmirrored mask; there
        // is no second pass in it.
        ASSERT_EQ(ozkResultNoError, api.dilate(src.data(), step, dil.data(), step, roi, 1, T(0), s1, w1.data()));
        ASSERT_EQ(ozkResultNoError, api.erode(src.data(), step, ero.data(), step, roi, 1, T(0), s1, w1.data()));

        AdvState st;
        int32_t bufferSize = 0;
        ASSERT_EQ(ozkResultNoError, makeState(api, false, roi, m, st, &bufferSize));
        std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
        // The same state, work buffer and output serve the five operations in turn, so each must
        // fully overwrite what the one before left.
        for (int op = 0; op < 5; ++op) {
            SCOPED_TRACE(kOpNames[op]);
            ASSERT_EQ(ozkResultNoError,
                      api.ops[op](src.data(), step, out.data(), step, roi, 1, T(0), st.state, work.data()));
            for (std::size_t i = 0; i < n; ++i) {
                // The order of the operands matters, as the difference saturates instead of
                // wrapping: source minus opening, closing minus source, dilation minus erosion.
                const T want = op == 0   ? open[i]
                               : op == 1 ? close[i]
                               : op == 2 ? ozktest::saturatedDifference(src[i], open[i])
                               : op == 3 ? ozktest::saturatedDifference(close[i], src[i])
                                         : ozktest::saturatedDifference(dil[i], ero[i]);
                ASSERT_EQ(want, out[i]) << i;
            }
        }
    }
}

TEST(MorphAdvOps, MatchesChainedFlatPasses) {
    for (const auto& api : kApi8u) flatChain(api);
    for (const auto& api : kApi16s) flatChain(api);
    for (const auto& api : kApi16u) flatChain(api);
    for (const auto& api : kApi32f) flatChain(api);
}

// Rectangles on images of several rows and vectors (the row-by-row pipelines of the replicated
// border), odd widths, both kinds of state and anchors off the centre, against the model.
template <class T>
void rectanglePipelines(const AdvApi<T>& api) {
    SCOPED_TRACE(api.name);
    // The 2 x 4 rectangle has no centre pixel, so the anchor is off the middle even before an
    // allocated state moves it.
    AdvMask wide = maskOf({"#####", "#####", "#####"}), even = maskOf({"##", "##", "##", "##"});
    std::vector<AdvMask> masks = {maskOf({"###", "###", "###"}), maskOf({"#####", "#####", "#####", "#####", "#####"}),
                                  wide, even};
    // Widths 33 and 130 leave one and two pixels over after blocks of 32 and 128, and 75 leaves
    // eleven after 64, so row tails are used. Height 6 under the 5-row mask leaves just two rows
    // whose centred window needs no border; the 7 x 9 image is the narrow case.
    for (const AdvMask& m : masks)
        for (OzkRoiSize roi : {OzkRoiSize{75, 23}, OzkRoiSize{33, 8}, OzkRoiSize{130, 6}, OzkRoiSize{7, 9}})
            for (bool allocated : {false, true}) {
                SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h) + " on " + std::to_string(roi.width) +
                             "x" + std::to_string(roi.height) + (allocated ? " allocated" : ""));
                // A copy, so that the moved anchor does not leak into the caller-memory run of the
                // next size.
                AdvMask mm = m;
                // The comma keeps both assignments under the if. Caller-memory states must keep
                // the anchor from maskOf, because their Init cannot be told of another one. For
                // the 5 x 3 mask the anchor becomes (4, 0).
                if (allocated) mm.ax = m.w - 1, mm.ay = 0;  // the anchor on the rectangle's top right
                AdvState st;
                int32_t bufferSize = 0;
                ASSERT_EQ(ozkResultNoError, makeState(api, allocated, roi, mm, st, &bufferSize));
                for (int op = 0; op < 5; ++op) {
                    SCOPED_TRACE(kOpNames[op]);
                    checkOne(api, AdvOp(op), st, mm, roi, 1, bufferSize, 300u + uint32_t(op));
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
}

// Each row of these two tables has an initAlloc, and rectanglePipelines does not test for null. A
// table without it needs the check that modelTable makes.
TEST(MorphAdvOps, RectanglesOnLargerImages) {
    for (const auto& api : kApi8u) rectanglePipelines(api);
    for (const auto& api : kApi32f) rectanglePipelines(api);
}

// A float source with NaN in one row, -0 beside +0 in another, or infinities: the results are
// those of the flat passes and the subtraction of the type, bit for bit.
TEST(MorphAdvOps, FloatRowsWithNaNSignedZerosAndInfinities) {
    // Ordinary samples avoid these values, since the result then depends on the order of
    // comparisons. Here the flat passes define the right answer instead of the model.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const OzkRoiSize roi{41, 12};
    for (const auto& api : kApi32f) {
        SCOPED_TRACE(api.name);
        // A full square is its own mirror image, so one flat state serves the first and the second
        // passes below.
        const AdvMask m = maskOf({"###", "###", "###"});
        const int ch = api.ch;
        const int32_t step = roi.width * ch * 4;
        const std::size_t n = std::size_t(roi.width) * roi.height * ch;
        // Each case starts from a freshly sampled image, so the special values of one do not mix
        // with those of the next.
        for (int bad : {0, 1, 2}) {
            std::vector<float> src(n), mid(n), dil(n), ero(n), open(n), close(n), out(n), want(n);
            for (std::size_t i = 0; i < n; ++i) src[i] = sample<float>(hashOf(int(i), 9, 0, 4));
            const std::size_t row = std::size_t(roi.width) * ch;
            if (bad == 0) {
                // One NaN lies inside the image and the other, on the next line, is the last
                // element of the last row, where the replicated border repeats it.
                src[6 * row + 17] = nan;
                src[11 * row + row - 1] = nan;
            } else if (bad == 1) {
                // Every third element of row 3 becomes a zero of alternating sign: element 0 is
                // -0, element 3 is +0, element 6 is -0. The samples contain no zero, so these are
                // the only ones in the source.
                for (std::size_t i = 0; i < row; i += 3) src[3 * row + i] = (i / 3) % 2 ? 0.0f : -0.0f;
            } else {  // infinities: every flat pass gives finite values, whatever path the composite takes
                // A lone +infinity: a 3 x 3 erosion drops it, so the opening loses it. The closing
                // spreads it over nine pixels and shrinks it back to one.
                src[5 * row + 20] = std::numeric_limits<float>::infinity();
                // A block of 5 x 4 pixels in the bottom left corner, larger than the mask. At its
                // inner pixels the dilation and the erosion are both -infinity, so the gradient
                // subtracts equal infinities, which gives NaN in IEEE arithmetic.
                for (int y = 8; y < 12; ++y)
                    for (std::size_t i = 0; i < 5 * std::size_t(ch); ++i) src[y * row + i] = -std::numeric_limits<float>::infinity();
            }
            int32_t spec = 0, buf = 0;
            ASSERT_EQ(ozkResultNoError, api.flatSize(roi.width, {3, 3}, &spec, &buf));
            std::vector<uint64_t> block(std::size_t(spec + 7) / 8);
            std::vector<uint8_t> w(static_cast<std::size_t>(buf));
            auto* s = reinterpret_cast<OzkMorphologyState*>(block.data());
            ASSERT_EQ(ozkResultNoError, api.flatInit(roi.width, m.bytes.data(), {3, 3}, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.erode(src.data(), step, mid.data(), step, roi, 1, 0.0f, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.dilate(mid.data(), step, open.data(), step, roi, 1, 0.0f, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.dilate(src.data(), step, mid.data(), step, roi, 1, 0.0f, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.erode(mid.data(), step, close.data(), step, roi, 1, 0.0f, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.dilate(src.data(), step, dil.data(), step, roi, 1, 0.0f, s, w.data()));
            ASSERT_EQ(ozkResultNoError, api.erode(src.data(), step, ero.data(), step, roi, 1, 0.0f, s, w.data()));
            // Subtraction and threshold are one-channel functions, so the width counts elements:
            // 41 pixels of three channels are 123.
            const OzkRoiSize plane{roi.width * ch, roi.height};
            // The result goes to want, which is also the threshold's source and destination.
            const auto diff = [&](const std::vector<float>& a, const std::vector<float>& b) {  // b - a, below 0 to 0
                EXPECT_EQ(ozkResultNoError, ozk::subPlane_32f_C1(a.data(), step, b.data(), step, want.data(), step,
                                                                 plane.width, plane.height));
                EXPECT_EQ(ozkResultNoError,
                          ozk::thresholdBelowToLevel_32f_C1(want.data(), step, want.data(), step, plane, 0.0f));
            };
            AdvState st;
            int32_t bufferSize = 0;
            ASSERT_EQ(ozkResultNoError, makeState(api, false, roi, m, st, &bufferSize));
            std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
            for (int op = 0; op < 5; ++op) {
                SCOPED_TRACE(kOpNames[op]);
                // The arguments of diff are reversed against the formula: diff(open, src) gives
                // source minus opening, and diff(ero, dil) gives dilation minus erosion.
                if (op == 0) want = open;
                if (op == 1) want = close;
                if (op == 2) diff(open, src);
                if (op == 3) diff(src, close);
                if (op == 4) diff(ero, dil);
                ASSERT_EQ(ozkResultNoError,
                          api.ops[op](src.data(), step, out.data(), step, roi, 1, 0.0f, st.state, work.data()));
                // The bytes are compared because == would reject two equal NaNs and would take -0
                // for +0.
                ASSERT_EQ(0, std::memcmp(want.data(), out.data(), n * sizeof(float))) << (bad == 2 ? "infinity" : bad ? "-0" : "NaN");
            }
        }
    }
}

// Widths and heights the temporary image cannot hold fail before anything is written; the
// gradient, which uses only the first state, serves ROIs mW - 1 wider than the Init width.
template <class T>
void capacity(const AdvApi<T>& api) {
    SCOPED_TRACE(api.name);
    const AdvMask m = maskOf({"#.#", "###", "#.#"});
    // With the 3 x 3 mask the first state accepts widths up to 10 + 3 - 1 = 12. The calls below
    // use 10, 11, 12 and 13 to sit on both sides of the limits.
    const OzkRoiSize roi{10, 6};
    AdvState st;
    int32_t bufferSize = 0;
    ASSERT_EQ(ozkResultNoError, makeState(api, false, roi, m, st, &bufferSize));
    const int ch = api.ch;
    // Three times the temporary image's rows always needs more than it holds.
    const int W = roi.width + 4, H = 3 * (roi.height + 2);
    // The largest case is 14 x 24 pixels of four channels, 1344 elements, so 2048 suffices even if
    // a call that should fail were to run.
    std::vector<T> src(2048, T(1)), dst(2048, T(7));  // W x H x 4 elements at most
    std::vector<uint8_t> work(std::size_t(bufferSize), 0x11);
    // The step is that of the widest row, 14 pixels, and serves all calls. A narrower step could
    // fail the step check first and hide the size result.
    const int32_t step = W * ch * int32_t(sizeof(T));
    // Counts over the whole vector, not just the ROI. It holds only while dst has its fill value,
    // so dst must be refilled after a call that succeeds.
    auto untouched = [&] { return std::count(dst.begin(), dst.end(), T(7)) == std::ptrdiff_t(dst.size()); };
    // Taller than the Init height allows on the replicate path (the widened temporary image
    // holds H + mH - 1 rows of the wider row): -6 for every operation, nothing written.
    for (int op = 0; op < 5; ++op) {
        SCOPED_TRACE(kOpNames[op]);
        EXPECT_EQ(ozkResultBadSize,
                  api.ops[op](src.data(), step, dst.data(), step, {roi.width, H}, 1, T(0), st.state, work.data()));
        EXPECT_TRUE(untouched());
    }
    // Two columns wider: the gradient succeeds, opening and closing fail in their second pass.
    EXPECT_EQ(ozkResultNoError, api.ops[4](src.data(), step, dst.data(), step, {roi.width + 2, roi.height}, 1, T(0),
                                           st.state, work.data()));
    // Width 11 is within the 12 columns of the first state, so this failure comes from the
    // temporary image and not from the state's width limit.
    for (int op = 0; op < 4; ++op)
        EXPECT_EQ(ozkResultBadSize, api.ops[op](src.data(), step, dst.data(), step, {roi.width + 1, roi.height}, 1,
                                                T(0), st.state, work.data()))
            << kOpNames[op];
    // Three columns wider: past the first state.
    std::fill(dst.begin(), dst.end(), T(7));
    // Width 13 is one more than the 12 columns the first state takes, so the gradient fails here
    // as well.
    for (int op = 0; op < 5; ++op)
        EXPECT_EQ(ozkResultBadSize, api.ops[op](src.data(), step, dst.data(), step, {roi.width + 3, roi.height}, 1,
                                                T(0), st.state, work.data()))
            << kOpNames[op];
    // One look after the loop covers the five refused calls together, as none of them may write.
    EXPECT_TRUE(untouched());
}

TEST(MorphAdvOps, TemporaryImageCapacity) {
    for (const auto& api : kApi8u) capacity(api);
    for (const auto& api : kApi16s) capacity(api);
    for (const auto& api : kApi16u) capacity(api);
    for (const auto& api : kApi32f) capacity(api);
}

// An allocated state: sides in memory need the general path, which its rectangle state lacks
// (-225), and a widened region past its ROI (-6); a general mask whose region does not widen
// (the flagged side gets no columns from the anchor) works.
TEST(MorphAdvOps, AllocatedStateBorders) {
    const auto& api = kApi8u[0];
    const OzkRoiSize roi{12, 5};
    std::vector<uint8_t> src(64 * 16, 9), dst(64 * 16, 3);
    // The ROI starts 4 rows down and 8 bytes in, in a plane of 16 rows of 64 bytes. The 12 x 5 ROI
    // thus has real pixels around it should a call read its in-memory sides.
    uint8_t* s = src.data() + 64 * 4 + 8;
    uint8_t* d = dst.data() + 64 * 4 + 8;
    int32_t bufferSize = 0;
    AdvState rect;
    // A mask without holes gives the rectangle state; the diagonal mask further down gives the
    // general one.
    ASSERT_EQ(ozkResultNoError, makeState(api, true, roi, maskOf({"###", "###"}), rect, &bufferSize));
    std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
    for (int32_t code : {0x11, 0x41, 6, 0x106})
        for (int op = 0; op < 5; ++op)
            EXPECT_EQ(ozkResultBadBorder, api.ops[op](s, 64, d, 64, roi, code, 0, rect.state, work.data()))
                << code << " " << kOpNames[op];

    AdvMask g = maskOf({"#.", ".#"});
    g.ax = 0;
    g.ay = 0;  // reflected anchor (1, 1): left and top widen, right and bottom do not
    AdvState gen;
    // bufferSize is overwritten for the new state, so the work buffer has to be sized again before
    // the next call.
    ASSERT_EQ(ozkResultNoError, makeState(api, true, roi, g, gen, &bufferSize));
    work.assign(std::size_t(bufferSize), 0);
    // Code 0x41 and code 6 both bring in a side that widens under the reflected anchor, and the
    // state has no room beyond its 12 x 5 ROI.
    EXPECT_EQ(ozkResultBadSize, api.ops[0](s, 64, d, 64, roi, 0x41, 0, gen.state, work.data()));
    EXPECT_EQ(ozkResultBadSize, api.ops[1](s, 64, d, 64, roi, 6, 0, gen.state, work.data()));
    // These two codes flag only sides that get no extra columns or rows, so the calls succeed and
    // are held to the model in full.
    for (int op = 0; op < 5; ++op) checkOne(api, AdvOp(op), gen, g, roi, 0x81, bufferSize, 300u + op);
    for (int op = 0; op < 5; ++op) checkOne(api, AdvOp(op), gen, g, roi, 0xA1, bufferSize, 400u + op);
    // The calls given d are all expected to fail, and checkOne writes to images of its own, so the
    // plane must still hold its fill value.
    for (int v : dst) ASSERT_EQ(3, v);
}

// Top-hat, black-hat and the gradient in place (pSrc == pDst) are refused as the gradient's
// dilation refuses them, for every border and state kind, after the checks of the call (a bad
// border code still gives -225 first); the image is left as it was.
template <class T>
void inPlaceRefused(const AdvApi<T>& api) {
    // A cross and a full square, so that the refusal is tested on the general state and on the
    // rectangle state.
    const AdvMask masks[] = {maskOf({".#.", "###", ".#."}), maskOf({"###", "###", "###"})};
    for (const AdvMask& m : masks)
        for (bool allocated : {false, true}) {
            if (allocated && api.initAlloc == nullptr) continue;
            const OzkRoiSize roi{10, 6};
            AdvState st;
            int32_t bufferSize = 0;
            ASSERT_EQ(ozkResultNoError, makeState(api, allocated, roi, m, st, &bufferSize));
            ozktest::GuardedBuffer work{std::size_t(bufferSize)};
            for (AdvOp op : {AdvOp::Tophat, AdvOp::Blackhat, AdvOp::Gradient})
                for (int32_t code : {1, 6, 0x41}) {
                    SCOPED_TRACE(::testing::Message() << api.name << " " << kOpNames[int(op)] << " border " << code
                                                      << (allocated ? " allocated" : ""));
                    ozktest::GuardedImage<T> img(roi.width, roi.height, api.ch, 4 * api.ch, 4);
                    img.fillAll([&](int x, int y, int c) { return sample<T>(hashOf(x, y, c, 9)); });
                    // Taken before the first call, so the comparison at the end covers the three
                    // calls that read or refuse this image.
                    const std::vector<T> before = img.roiCopy();
                    const auto f = api.ops[int(op)];
                    // A call the state refuses out of place (a side in memory on an allocated
                    // rectangle) gives that code first.
                    ozktest::GuardedImage<T> other(roi.width, roi.height, api.ch);
                    // This call, with a separate destination, tells whether the state accepts the
                    // border at all. The in-place call must repeat its error, or report the
                    // overlap where it succeeded.
                    const OzkResult apart = f(img.roi(), img.step(), other.roi(), other.step(), roi, code, T(0),
                                              st.state, work.data());
                    EXPECT_EQ(apart == ozkResultNoError ? ozkResultInPlaceNotSupported : apart,
                              f(img.roi(), img.step(), img.roi(), img.step(), roi, code, T(0), st.state, work.data()));
                    // Adding 1 turns the codes 1, 6 and 0x41 into 2, 7 and 0x42. They must be
                    // refused as borders even though source and destination are also equal.
                    EXPECT_EQ(ozkResultBadBorder, f(img.roi(), img.step(), img.roi(), img.step(), roi, code + 1, T(0),
                                                    st.state, work.data()));
                    EXPECT_EQ(before, img.roiCopy());
                    EXPECT_TRUE(img.outsideUnchanged());
                }
        }
}
TEST(MorphAdvOps, HatsAndGradientInPlaceRefused) {
    for (const auto& api : kApi8u) inPlaceRefused(api);
    for (const auto& api : kApi16s) inPlaceRefused(api);
    for (const auto& api : kApi16u) inPlaceRefused(api);
    for (const auto& api : kApi32f) inPlaceRefused(api);
}

TEST(MorphAdvOps, CheckOrder) {
    const AdvMask m = maskOf({"###", "###", "###"});
    // Two states of different types, so that each can also be handed to a function of the other
    // type.
    AdvState st, st32;
    int32_t bufferSize = 0, buffer32 = 0;
    ASSERT_EQ(ozkResultNoError, makeState(kApi8u[1], false, {8, 4}, m, st, &bufferSize));
    ASSERT_EQ(ozkResultNoError, makeState(kApi32f[0], false, {8, 4}, m, st32, &buffer32));
    // The sum of the two sizes is enough for either state, so one work buffer serves all cases.
    std::vector<uint8_t> img(4096, 1), out(4096, 2), work(std::size_t(bufferSize + buffer32));
    std::vector<float> fimg(1024, 1.0f), fout(1024, 2.0f);
    std::vector<int16_t> simg(1024, 1), sout(1024, 2);
    OzkMorphAdvState* s = st.state;
    uint8_t* w = work.data();
    // Several cases break two rules at once, and the result shows which is tested first. A row of
    // 8 three-channel pixels needs 24 bytes, so steps 16 and 23 are too short. Steps 34 and 33 are
    // long enough for their rows but not multiples of the element size. The 16s case also carries
    // an 8u state, yet the step is reported. Width 11 is one past the 8 + 3 - 1 = 10 that the
    // first state takes.
    ozktest::expectChecks({
        {"null source", [&] { return ozkiMorphOpenBorder_8u_C3R(nullptr, 64, out.data(), 64, {8, 4}, 1, 0, s, w); },
         ozkResultNullPointer},
        {"null state", [&] { return ozkiMorphCloseBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 1, 0, nullptr, w); },
         ozkResultNullPointer},
        {"null buffer before size",
         [&] { return ozkiMorphGradientBorder_8u_C3R(img.data(), 64, out.data(), 64, {0, 4}, 1, 0, s, nullptr); },
         ozkResultNullPointer},
        {"width 0 before step", [&] { return ozkiMorphTophatBorder_8u_C3R(img.data(), 0, out.data(), 64, {0, 4}, 1, 0, s, w); },
         ozkResultBadSize},
        {"three-channel step of two bytes a pixel",
         [&] { return ozkiMorphOpenBorder_8u_C3R(img.data(), 16, out.data(), 64, {8, 4}, 1, 0, s, w); }, ozkResultBadStep},
        {"step before border", [&] { return ozkiMorphBlackhatBorder_8u_C3R(img.data(), 64, out.data(), 23, {8, 4}, 2, 0, s, w); },
         ozkResultBadStep},
        {"32f step not a multiple of 4",
         [&] { return ozkiMorphOpenBorder_32f_C1R(fimg.data(), 34, fout.data(), 64, {8, 4}, 1, 0, st32.state, w); },
         ozkResultStepNotMultiple},
        {"16s odd step", [&] { return ozkiMorphGradientBorder_16s_C1R(simg.data(), 64, sout.data(), 33, {8, 4}, 1, 0, s, w); },
         ozkResultStepNotMultiple},
        {"border constant", [&] { return ozkiMorphOpenBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 0, 0, s, w); },
         ozkResultBadBorder},
        {"border wrap", [&] { return ozkiMorphCloseBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 2, 0, s, w); },
         ozkResultBadBorder},
        {"border reflect with flags", [&] { return ozkiMorphGradientBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 0x13, 0, s, w); },
         ozkResultBadBorder},
        {"border 5", [&] { return ozkiMorphTophatBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 5, 0, s, w); },
         ozkResultBadBorder},
        {"state of another type", [&] { return ozkiMorphOpenBorder_8u_C1R(img.data(), 64, out.data(), 64, {8, 4}, 1, 0, s, w); },
         ozkResultBadStateKind},
        {"32f state for 8u C3", [&] { return ozkiMorphOpenBorder_8u_C3R(img.data(), 64, out.data(), 64, {8, 4}, 1, 0, st32.state, w); },
         ozkResultBadStateKind},
        {"wider than the first state", [&] { return ozkiMorphGradientBorder_8u_C3R(img.data(), 64, out.data(), 64, {11, 4}, 1, 0, s, w); },
         ozkResultBadSize},
    });
    // No case in the table is expected to succeed, so neither output may have changed.
    for (uint8_t v : out) ASSERT_EQ(2, v);
    for (float v : fout) ASSERT_EQ(2.0f, v);
}

// In-memory borders reach as far as the Part says: a 3 x 3 state and code 6 read two columns and
// rows around the ROI, and nothing beyond (the plane ends there on every side of a guarded page).
TEST(MorphAdvOps, InMemoryBorderReachesTwoPixels) {
    // An asymmetric mask, so the two passes read different neighbours and a missing mirror would
    // show.
    const AdvMask m = maskOf({"#.#", ".##", "#.."});
    const auto& api = kApi8u[0];
    const OzkRoiSize roi{9, 5};
    AdvState st;
    int32_t bufferSize = 0;
    ASSERT_EQ(ozkResultNoError, makeState(api, false, roi, m, st, &bufferSize));
    // The plane is exactly the ROI plus two pixels on each side, its last byte against a page.
    ozktest::GuardedImage<uint8_t> src(roi.width, roi.height, 1, 2, 2);
    // Coordinates run from -2 to 10 across and from -2 to 6 down, which is the ROI plus one pixel
    // for each of the two passes.
    src.fillAll([](int x, int y, int) { return uint8_t(hashOf(x, y, 0, 9)); });
    ozktest::GuardedImage<uint8_t> dst(roi.width, roi.height);
    ozktest::GuardedBuffer work{std::size_t(bufferSize)};
    for (int op = 0; op < 5; ++op) {
        ASSERT_EQ(ozkResultNoError,
                  api.ops[op](src.roi(), src.step(), dst.roi(), dst.step(), roi, 6, 0, st.state, work.data()));
        const auto want = ozktest::referenceComposite<uint8_t>(
            AdvOp(op), [&](int x, int y, int c) { return src.at(x, y, c); }, roi.width, roi.height, 1, m,
            ozktest::sidesOf(6));
        // The ROI copy and the model's result are both packed, so whole vectors can be compared.
        EXPECT_EQ(want, dst.roiCopy()) << kOpNames[op];
    }
}

// Black-hat of 16s saturates at 32767; a 32f top-hat never goes below zero.
TEST(MorphAdvOps, Saturation) {
    const AdvMask m = maskOf({"###"});
    AdvState st;
    int32_t bufferSize = 0;
    ASSERT_EQ(ozkResultNoError, makeState(kApi16s[0], false, {3, 1}, m, st, &bufferSize));
    std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
    // The dilation makes all three pixels 32767 and the erosion keeps them. At the middle 32767 -
    // (-5) = 32772 saturates to 32767, and at the ends the difference is 0.
    const int16_t src[3] = {32767, -5, 32767};
    int16_t dst[3] = {};
    ASSERT_EQ(ozkResultNoError, ozkiMorphBlackhatBorder_16s_C1R(src, 6, dst, 6, {3, 1}, 1, 0, st.state, work.data()));
    EXPECT_EQ(32767, dst[1]);
    EXPECT_EQ(0, dst[0]);
}

}  // namespace

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>

namespace {

// The peer's morphologyEx with a replicated border agrees exactly where the semantics match:
// elements symmetric through their centre (the peer does not mirror the mask for the second
// pass), every type and layout both libraries have.
template <class T>
void peerAgreement(const AdvApi<T>& api, int cvDepth) {
    SCOPED_TRACE(api.name);
    const OzkRoiSize roi{61, 37};
    // In the order of AdvApi::ops, since one index selects both the operation under test and the
    // peer's.
    const int cvOps[5] = {cv::MORPH_OPEN, cv::MORPH_CLOSE, cv::MORPH_TOPHAT, cv::MORPH_BLACKHAT, cv::MORPH_GRADIENT};
    cv::Mat src(roi.height, roi.width, CV_MAKETYPE(cvDepth, api.ch)), out(src.size(), src.type()), peer;
    // x counts elements, channels included, so the channels of a pixel get different values.
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width * api.ch; ++x) src.ptr<T>(y)[x] = sample<T>(hashOf(x, y, 0, 21));
    for (auto [shape, k] : {std::pair{cv::MORPH_RECT, 3}, std::pair{cv::MORPH_RECT, 5}, std::pair{cv::MORPH_CROSS, 3},
                            std::pair{cv::MORPH_ELLIPSE, 5}}) {
        // A new matrix is stored without gaps between its rows, so the bytes from datastart to
        // dataend are exactly the k x k mask.
        const cv::Mat el = cv::getStructuringElement(shape, cv::Size(k, k));
        AdvMask m;
        m.w = m.h = k;
        // The middle pixel, 1 for size 3 and 2 for size 5, is what the peer takes for the anchor
        // (-1, -1).
        m.ax = m.ay = k / 2;
        m.bytes.assign(el.datastart, el.dataend);
        AdvState st;
        int32_t bufferSize = 0;
        ASSERT_EQ(ozkResultNoError, makeState(api, false, roi, m, st, &bufferSize));
        std::vector<uint8_t> work(static_cast<std::size_t>(bufferSize));
        for (int op = 0; op < 5; ++op) {
            SCOPED_TRACE(std::string(kOpNames[op]) + " " + std::to_string(k));
            ASSERT_EQ(ozkResultNoError, api.ops[op](src.ptr<T>(), int(src.step), out.ptr<T>(), int(out.step), roi, 1,
                                                    T(0), st.state, work.data()));
            cv::morphologyEx(src, peer, cvOps[op], el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
            // The infinity norm is the largest absolute difference over pixels and channels, so 0
            // means that the images are equal.
            EXPECT_EQ(0, cv::norm(out, peer, cv::NORM_INF));
        }
    }
}

// The depth must match the element type of the table row, because the matrices are read and
// written through T pointers.
TEST(MorphAdvOps, AgreesWithPeer) {
    peerAgreement(kApi8u[0], CV_8U);
    peerAgreement(kApi8u[1], CV_8U);
    peerAgreement(kApi8u[2], CV_8U);
    peerAgreement(kApi16s[0], CV_16S);
    peerAgreement(kApi16u[0], CV_16U);
    peerAgreement(kApi32f[0], CV_32F);
    peerAgreement(kApi32f[1], CV_32F);
    peerAgreement(kApi32f[2], CV_32F);
}

}  // namespace
#endif
