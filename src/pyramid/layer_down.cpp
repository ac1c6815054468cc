// Layer-down states and operation: the shared constructor, the smoothing dispatch to the
// down-sampling kernels (large images) or the small-image filter, and the resampling at the
// layer's rate.
#include <immintrin.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "frame/vector.h"
#include "pyramid/layer_state.h"
#include "pyramid/levels.h"
#include "pyramid/resample.h"
#include "pyramid_kernels/down_frame.h"
#include "pyramid_kernels/pyramid_down.h"

namespace ozk {

// ---- Kernel normalisation (shared with the layer-up state) ---------------------------------------

OzkResult normaliseTaps(const int16_t* k, int32_t K, TapRule rule, int16_t* out) {
    const int32_t c = K / 2;
    bool asym = false;
    // Compares the taps in pairs outward from the centre. Asymmetry does not stop the work; it
    // only changes the status returned at the end.
    for (int32_t i = 0; i < c; ++i) asym |= k[c - 1 - i] != k[c + 1 + i];
    // Writes each tap to both mirrored places, so the output is symmetric even when the input is
    // not. Only the left half and the centre of k affect the values.
    auto put = [&](int32_t i, int16_t v) { out[i] = out[K - 1 - i] = v; };
    if (rule == TapRule::Up16) {
        // T is four times the full tap sum, because each left tap counts for two. For 1 4 6 4 1 it
        // is 24 + 8 x 5 = 64.
        float T = float(4 * int32_t(k[c]));
        for (int32_t i = 0; i < c; ++i) T = T + float(8 * int32_t(k[i]));
        if (std::fabs(T) > std::numeric_limits<float>::min()) {
            const float H = 0.5f * T;
            for (int32_t i = 0; i <= c; ++i) {
                // Works out as 16384 x k / sum plus one half, and the shift below halves it so
                // that the taps total about 8192. With 1 4 6 4 1, H is 32, so the centre gives
                // 8192 x 24 / 32 = 6144 and is stored as 3072.
                const float q = 0.5f + 8192.0f * (float(4 * int32_t(k[i])) / H);
                const int64_t v = int64_t(q);
                // The range test comes before the narrowing cast, which would otherwise wrap a tap
                // that is large compared with the sum. Taps of mixed sign can cause this when they
                // nearly cancel.
                if (v < INT16_MIN || v > INT16_MAX) return ozkResultBadArgument;
                put(i, int16_t(int16_t(v) >> 1));
            }
        } else {
            // Taps that sum to zero, such as a derivative kernel, cannot be scaled to a given
            // total and are taken as they are.
            for (int32_t i = 0; i <= c; ++i) put(i, k[i]);
        }
    } else {
        int64_t S = k[c];
        for (int32_t i = 0; i < c; ++i) S += 2 * int64_t(k[i]);
        // The 8u taps total about 8192 and those of the other rule about 4096. These totals belong
        // with the shifts in downType: together they leave smoothed integers at 8 times the sample
        // value.
        const int s = rule == TapRule::Down8u ? 1 : 2;
        for (int32_t i = 0; i <= c; ++i) {
            if (S == 0) {
                put(i, k[i]);
                continue;
            }
            // Truncation can leave the total slightly short. Taps 1 1 1 give 16384 / 3 = 5461,
            // then 2730 each for 8u, adding up to 8190 instead of 8192.
            const int64_t q = (int64_t(k[i]) * 16384) / S;  // truncates toward zero
            const int64_t v = q >> s;
            if (v < INT16_MIN || v > INT16_MAX) return ozkResultBadArgument;
            put(i, int16_t(v));
        }
    }
    return asym ? ozkResultAsymmetricKernel : ozkResultNoError;
}

// The float version scales the taps to a sum of 1 and has no range to check. As with the integers,
// the sum comes from the centre and the left half, and the result is mirrored from them.
OzkResult normaliseTaps(const float* k, int32_t K, float* out) {
    const int32_t c = K / 2;
    constexpr float kTiny = std::numeric_limits<float>::min();
    bool asym = false;
    float S = k[c];
    for (int32_t i = 0; i < c; ++i) {
        asym |= std::fabs(k[c - 1 - i] - k[c + 1 + i]) > kTiny;
        S = S + 2.0f * k[i];
    }
    // A sum no larger than the smallest normal float is treated as zero, which avoids dividing by
    // it; the taps are then copied unscaled.
    const bool scale = std::fabs(S) > kTiny;
    for (int32_t i = 0; i <= c; ++i) out[i] = out[K - 1 - i] = scale ? k[i] / S : k[i];
    return asym ? ozkResultAsymmetricKernel : ozkResultNoError;
}

namespace pyr {
namespace {

// Sizes are in bytes, but workAlign counts work elements: 8 of two bytes or 4 of four bytes, so a
// work row is a multiple of 16 bytes in all three cases.
struct DownType {
    int32_t dataType, srcBytes, workBytes, workAlign, shift, tapBytes;
};
template <class S>
constexpr DownType downType() {
    // The choice rests on the size of the element alone, so the table is right only for the three
    // types the layer functions use.
    if constexpr (sizeof(S) == 1) return {ozkElem8u, 1, 2, 8, 15, 2};
    if constexpr (sizeof(S) == 2) return {ozkElem16u, 2, 4, 4, 11, 2};
    return {ozkElem32f, 4, 4, 4, 0, 4};
}

// The result counts elements, not bytes. An 8u row of 101 pixels with one channel takes 104.
OZK_INLINE int64_t workStepOf(int32_t width, int32_t nc, int32_t align) { return roundUpTo(int64_t(width) * nc, align); }

// Work elements for a source of up to W x H: the work image, then the resampling scratch or the
// bordered copy of the small-image filter (both after the whole work image).
int64_t workElements(int32_t W, int32_t H, int32_t nc, int32_t K, int32_t align) {
    const int64_t image = int64_t(H) * workStepOf(W, nc, align);
    const int64_t scratch = int64_t(W > H ? W : H) * nc;
    // The filter reaches K / 2 pixels past each side, which makes the copy K - 1 larger in both
    // directions. For a 4 x 4 one-channel 8u image with K = 5, the image takes 4 x 8 = 32 elements
    // and the copy 8 x 8 = 64, 96 in total.
    const int64_t bordered = (int64_t(W) + K - 1) * (int64_t(H) + K - 1) * nc;
    return image + (scratch > bordered ? scratch : bordered);
}

// Both the choice of kernel at creation and the halving test in layerDown use this window, so the
// two agree on what counts as rate 2.
bool inRate2Window(float rate) { return double(rate) > 1.99998 && double(rate) < 2.00002; }

}  // namespace

OzkResult createPyramidLayerDownState(void** ppState, int32_t width, int32_t height, float rate, int32_t dataType,
                                      int32_t channels, const void* pKernel, int32_t kernelSize, int32_t mode) {
    // The first failing test decides the result, and *ppState is written only at the very end, so
    // a failed call leaves the caller's pointer as it was.
    if (ppState == nullptr || pKernel == nullptr) return ozkResultNullPointer;
    if (height < 1 || width < 1) return ozkResultBadSize;
    if (mode != 2 || badRate(rate) || kernelSize < 3 || (kernelSize & 1) == 0) return ozkResultBadArgument;
    if (channels != 1 && channels != 3) return ozkResultBadNumChannels;
    DownType t;
    if (dataType == ozkElem8u)
        t = downType<uint8_t>();
    else if (dataType == ozkElem16u)
        t = downType<uint16_t>();
    else if (dataType == ozkElem32f)
        t = downType<float>();
    else
        return ozkResultBadDataType;

    // Taps first: a kernel whose normalised taps do not fit is refused before anything is made.
    const int32_t K = kernelSize, r = K / 2, nc = channels;
    std::vector<int16_t> taps16;
    std::vector<float> taps32;
    OzkResult tapResult;
    if (dataType == ozkElem32f) {
        taps32.resize(K);
        tapResult = normaliseTaps(static_cast<const float*>(pKernel), K, taps32.data());
    } else {
        taps16.resize(K);
        // pKernel carries no type: it must point to floats for 32f and to 16-bit integers for 8u
        // and 16u.
        tapResult = normaliseTaps(static_cast<const int16_t*>(pKernel), K,
                                  dataType == ozkElem8u ? TapRule::Down8u : TapRule::Down16u, taps16.data());
    }
    // Only a negative result ends the creation. Any other status, as for asymmetric taps, is kept
    // and returned along with the finished state.
    if (tapResult < 0) return tapResult;

    // Only a kernel smaller than both sides gets the level table and kernel state. layerDown makes
    // the same comparison on the actual image, which is never larger than this size, so it uses
    // kernelState only where it exists.
    const bool large = K < width && K < height;
    OzkRoiSize* chain = nullptr;
    int32_t steps = 0;
    if (large) {
        // The chain is built in a temporary block because its length has to be known before the
        // state can be laid out. It must be freed on each path from here on.
        const int64_t bytes = int64_t(width > height ? width : height) * int64_t(sizeof(OzkRoiSize));
        if (fitsInt32(bytes)) chain = reinterpret_cast<OzkRoiSize*>(vecMalloc_8u(int32_t(bytes)));
        if (chain == nullptr) return ozkResultNoMemory;
        steps = downChain(OzkRoiSize{width, height}, rate, chain);
    }

    // Layout, in 64 bits.
    const int64_t P = sizeof(void*);
    // The whole state is one allocation, with the state structure at its start. The offsets are
    // all worked out first, and pointers are formed only after the block exists.
    int64_t at = sizeof(PyramidLayerState);
    const int64_t kernelAt = roundUpTo(at, 32);
    const int64_t workAt = roundUpTo(kernelAt + int64_t(K) * t.tapBytes, 32);
    at = workAt + workElements(width, height, nc, K, t.workAlign) * t.workBytes;
    int64_t levelAt = 0, ksAt = 0, slotAt = 0, tablesAt = 0, laneAt = 0, auxAt = 0, edgeAt = 0, ringAt = 0;
    // An edge row has room for three kernel radii of source pixels. With K = 5, one channel and
    // 8u, that is 3 x 2 = 6 bytes, rounded up to 32.
    const int64_t edgeRow = roundUpTo(int64_t(3) * r * nc * t.srcBytes, 32);
    // The ring rows use four bytes an element for each type. A one-channel row 100 pixels wide
    // with K = 5 needs 400 bytes and takes 416.
    const int64_t ringRow = roundUpTo(roundUpTo(int64_t(nc) * (width > 2 * K ? width : 2 * K), 4) * 4, 32);
    if (large) {
        levelAt = roundUpTo(at, 8);
        // A chain of n steps has n + 1 sizes, since the starting size is stored too.
        ksAt = roundUpTo(levelAt + (int64_t(steps) + 1) * int64_t(sizeof(OzkRoiSize)), 32);
        slotAt = ksAt + int64_t(sizeof(PyramidDownKernelState));
        tablesAt = slotAt + P;
        // One array of 4 x K pointers serves as the four row tables. Each tap distance then gets
        // 16 bytes in the lane area and 16 in the float area.
        laneAt = roundUpTo(tablesAt + 4 * K * P, 32);
        auxAt = laneAt + 16 * (int64_t(r) + 1);
        edgeAt = roundUpTo(auxAt + 16 * (int64_t(r) + 1), 32);
        ringAt = edgeAt + 2 * int64_t(K) * edgeRow;
        at = ringAt + int64_t(K) * ringRow;
    }
    // The total is tested before it is narrowed to 32 bits. A layout that is too large reports a
    // bad size, and a failed allocation reports lack of memory.
    uint8_t* block = fitsInt32(at) ? vecMalloc_8u(int32_t(at)) : nullptr;
    if (block == nullptr) {
        if (chain) vecFree(chain);
        return fitsInt32(at) ? ozkResultNoMemory : ozkResultBadSize;
    }
    // Clears the state structure and the tap area only. The kernel state lies beyond that point,
    // so each of its fields that a kernel reads has to be set explicitly below.
    std::memset(block, 0, size_t(workAt));
    auto* st = reinterpret_cast<PyramidLayerState*>(block);
    st->kernel = block + kernelAt;
    st->workBuffer = block + workAt;
    st->kernelSize = K;
    st->dataType = dataType;
    st->width = width;
    st->height = height;
    st->channels = nc;
    st->direction = kLayerDown;
    if (dataType == ozkElem32f)
        std::memcpy(st->kernel, taps32.data(), size_t(K) * 4);
    else
        std::memcpy(st->kernel, taps16.data(), size_t(K) * 2);
    st->kernelState = nullptr;
    st->levelTable = nullptr;
    if (large) {
        st->levelTable = reinterpret_cast<OzkRoiSize*>(block + levelAt);
        std::memcpy(st->levelTable, chain, (size_t(steps) + 1) * sizeof(OzkRoiSize));
        // The count is the number of steps, one less than the number of entries. A loop below the
        // count may therefore read entry i + 1.
        st->levelTableCount = steps;
        vecFree(chain);
        auto* ks = reinterpret_cast<PyramidDownKernelState*>(block + ksAt);
        auto** slots = reinterpret_cast<PyramidDownKernelState**>(block + slotAt);
        auto** tables = reinterpret_cast<void**>(block + tablesAt);
        // The four tables follow one another, K pointers apart.
        ks->srcRowTable = const_cast<const void**>(tables);
        ks->leftEdgeTable = tables + K;
        ks->rightEdgeTable = tables + 2 * K;
        ks->filteredRowTable = tables + 3 * K;
        for (int32_t j = 0; j < K; ++j) {
            ks->srcRowTable[j] = nullptr;
            // Left and right edges alternate in memory: row j uses blocks 2j and 2j + 1. The
            // source row pointers start as null, while the edge and filtered rows point into this
            // block from the start.
            ks->leftEdgeTable[j] = block + edgeAt + (2 * int64_t(j)) * edgeRow;
            ks->rightEdgeTable[j] = block + edgeAt + (2 * int64_t(j) + 1) * edgeRow;
            ks->filteredRowTable[j] = block + ringAt + int64_t(j) * ringRow;
        }
        // Lane taps: distance d from the centre, replicated (taps c .. K - 1 of the copy).
        if (dataType == ozkElem32f) {
            auto* lane = reinterpret_cast<float*>(block + laneAt);
            // Symmetric taps need only the centre and one side. With K = 5, group 0 holds four
            // copies of the centre tap, group 1 the next one and group 2 the outermost, so a group
            // can be loaded directly as a 128-bit vector.
            for (int32_t d = 0; d <= r; ++d)
                for (int i = 0; i < 4; ++i) lane[4 * d + i] = taps32[r + d];
            ks->auxTaps = nullptr;
        } else {
            auto* lane = reinterpret_cast<int16_t*>(block + laneAt);
            auto* aux = reinterpret_cast<float*>(block + auxAt);
            for (int32_t d = 0; d <= r; ++d) {
                for (int i = 0; i < 8; ++i) lane[8 * d + i] = taps16[r + d];
                // The integer types also get their normalised taps as floats, in the same order by
                // distance. For 32f, auxTaps is null because laneTaps already holds floats.
                for (int i = 0; i < 4; ++i) aux[4 * d + i] = float(taps16[r + d]);
            }
            ks->auxTaps = aux;
        }
        ks->laneTaps = block + laneAt;
        slots[0] = ks;
        ks->slotTable = slots;
        ks->extraRowCount = 0;
        // For 32f this pointer does not refer to 16-bit data, so the data type must be tested
        // before k16 is read, as the condition below does.
        const int16_t* k16 = static_cast<const int16_t*>(pKernel);
        int32_t code = inRate2Window(rate) ? 1 : 0;
        // Compares the caller's raw taps, so 2 8 12 8 2 keeps code 1 although it normalises to the
        // same values. The right half needs no test because normaliseTaps ignores it as well. Code
        // 0 means that the rate is outside the window.
        if (code && dataType != ozkElem32f && K == 5 && k16[0] == 1 && k16[1] == 4 && k16[2] == 6) code = 11;
        ks->rate2Code = code;
        st->kernelState = ks;
    }
    st->mode = mode;
    st->rate = rate;
    *ppState = st;
    return tapResult;
}

// ---- Smoothing dispatch --------------------------------------------------------------------------

template <auto Kernel, class S, class W>
OZK_INLINE void forwardEntry(const S* src, int32_t srcStep, W* work, PyramidDownKernelState* ks, int32_t workStep,
                             int32_t width, int32_t height, int32_t kernelSize, int32_t shift) {
    Kernel(src, srcStep, work, ks, workStep, width, height, kernelSize, shift, 3, 0);
}

// The entry functions and the Entry pointer type share this parameter list, so a change here keeps
// them compatible. srcStep counts elements here, not bytes.
#define OZK_ENTRY_ARGS(S, W)                                                                                \
    const S *src, int32_t srcStep, W *work, PyramidDownKernelState *ks, int32_t workStep, int32_t width, \
        int32_t height, int32_t kernelSize, int32_t shift
#define OZK_ENTRY_FWD src, srcStep, work, ks, workStep, width, height, kernelSize, shift
// The wrappers give each kernel a plain function of one common signature, which is what lets the
// entry tables hold them. Work values are float for 32f, 32-bit for 16u and 16-bit for 8u.
void pyrDownFilter3Entry_32f_C1(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilter3Kernel_32f_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_32f_C1(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilter5Kernel_32f_C1>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_32f_C1(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilterKernel_32f_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter3Entry_32f_C3(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilter3Kernel_32f_C3>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_32f_C3(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilter5Kernel_32f_C3>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_32f_C3(OZK_ENTRY_ARGS(float, float)) { forwardEntry<pyrDownFilterKernel_32f_C3>(OZK_ENTRY_FWD); }
void pyrDownFilter3Entry_16u_C1(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilter3Kernel_16u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_16u_C1(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilter5Kernel_16u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_16u_C1(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilterKernel_16u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter3Entry_16u_C3(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilter3Kernel_16u_C3>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_16u_C3(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilter5Kernel_16u_C3>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_16u_C3(OZK_ENTRY_ARGS(uint16_t, int32_t)) { forwardEntry<pyrDownFilterKernel_16u_C3>(OZK_ENTRY_FWD); }
void pyrDownFilter3Entry_8u_C1(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilter3Kernel_8u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_8u_C1(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilter5Kernel_8u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_8u_C1(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilterKernel_8u_C1>(OZK_ENTRY_FWD); }
void pyrDownFilter3Entry_8u_C3(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilter3Kernel_8u_C3>(OZK_ENTRY_FWD); }
void pyrDownFilter5Entry_8u_C3(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilter5Kernel_8u_C3>(OZK_ENTRY_FWD); }
void pyrDownFilterEntry_8u_C3(OZK_ENTRY_ARGS(uint8_t, int16_t)) { forwardEntry<pyrDownFilterKernel_8u_C3>(OZK_ENTRY_FWD); }
#undef OZK_ENTRY_FWD

// Code 11 selects the kernel for the exact 1 4 6 taps; any other code takes the general five-tap
// kernel. The output goes straight to 8-bit pixels, not to the work buffer.
void pyrDownFilter5Rate2Entry_8u_C1(const uint8_t* src, int32_t srcStep, uint8_t* dst, PyramidDownKernelState* ks,
                                    int32_t dstStep, int32_t width, int32_t height, int32_t kernelSize, int32_t shift,
                                    int32_t rate2Code) {
    (rate2Code == 11 ? pyrDownBinomialRate2Kernel_8u_C1 : pyrDownFilter5Rate2Kernel_8u_C1)(
        src, srcStep, dst, ks, dstStep, width, height, kernelSize, shift, 3, 0);
}

namespace {

template <class S, class W>
using Entry = void (*)(OZK_ENTRY_ARGS(S, W));
#undef OZK_ENTRY_ARGS

template <class S, class W>
struct EntryTable {
    // Holds kernels for 3 taps, for 5 taps and for the other lengths. The members are filled by
    // position in the tables below, so their order matters.
    Entry<S, W> three, five, any;
};

// Runs the kernel for the tap count over the full image and leaves the result in the state's work
// buffer. It hands on st->kernelState, so it is meant for states that were built with one.
template <class S, class W>
OZK_INLINE void dispatchSmoothing(const EntryTable<S, W>& t, const S* src, int32_t srcStepBytes, int32_t width,
                                  int32_t height, const PyramidLayerState* st, int32_t workStep, int32_t shift) {
    const int32_t K = st->kernelSize;
    const Entry<S, W> e = K == 3 ? t.three : K == 5 ? t.five : t.any;
    // The public step is in bytes while the kernels count elements, so a 16u step of 512 becomes
    // 256. workStep is already in elements.
    e(src, srcStepBytes / int32_t(sizeof(S)), static_cast<W*>(st->workBuffer), st->kernelState, workStep, width, height,
      K, shift);
}

constexpr EntryTable<float, float> kEntries32fC1{pyrDownFilter3Entry_32f_C1, pyrDownFilter5Entry_32f_C1, pyrDownFilterEntry_32f_C1};
constexpr EntryTable<float, float> kEntries32fC3{pyrDownFilter3Entry_32f_C3, pyrDownFilter5Entry_32f_C3, pyrDownFilterEntry_32f_C3};
constexpr EntryTable<uint16_t, int32_t> kEntries16uC1{pyrDownFilter3Entry_16u_C1, pyrDownFilter5Entry_16u_C1, pyrDownFilterEntry_16u_C1};
constexpr EntryTable<uint16_t, int32_t> kEntries16uC3{pyrDownFilter3Entry_16u_C3, pyrDownFilter5Entry_16u_C3, pyrDownFilterEntry_16u_C3};
constexpr EntryTable<uint8_t, int16_t> kEntries8uC1{pyrDownFilter3Entry_8u_C1, pyrDownFilter5Entry_8u_C1, pyrDownFilterEntry_8u_C1};
constexpr EntryTable<uint8_t, int16_t> kEntries8uC3{pyrDownFilter3Entry_8u_C3, pyrDownFilter5Entry_8u_C3, pyrDownFilterEntry_8u_C3};

}  // namespace

// This list must match DispatchFn further down, because layerDown receives these functions through
// that pointer type.
#define OZK_DISPATCH_ARGS(S) \
    const S *src, int32_t srcStep, int32_t width, int32_t height, const PyramidLayerState *st, int32_t workStep, int32_t shift
#define OZK_DISPATCH_FWD src, srcStep, width, height, st, workStep, shift
void pyrDownFilterDispatch_32f_C1(OZK_DISPATCH_ARGS(float)) { dispatchSmoothing(kEntries32fC1, OZK_DISPATCH_FWD); }
void pyrDownFilterDispatch_32f_C3(OZK_DISPATCH_ARGS(float)) { dispatchSmoothing(kEntries32fC3, OZK_DISPATCH_FWD); }
void pyrDownFilterDispatch_16u_C1(OZK_DISPATCH_ARGS(uint16_t)) { dispatchSmoothing(kEntries16uC1, OZK_DISPATCH_FWD); }
void pyrDownFilterDispatch_16u_C3(OZK_DISPATCH_ARGS(uint16_t)) { dispatchSmoothing(kEntries16uC3, OZK_DISPATCH_FWD); }
void pyrDownFilterDispatch_8u_C1(OZK_DISPATCH_ARGS(uint8_t)) { dispatchSmoothing(kEntries8uC1, OZK_DISPATCH_FWD); }
void pyrDownFilterDispatch_8u_C3(OZK_DISPATCH_ARGS(uint8_t)) { dispatchSmoothing(kEntries8uC3, OZK_DISPATCH_FWD); }
#undef OZK_DISPATCH_FWD
#undef OZK_DISPATCH_ARGS

// Resampling at any rate: rows, then columns, linear between neighbours, the last sample alone
// where its right (lower) neighbour is outside. scratch: dstW x NC values.
template <class D, class W, int NC>
void resampleWork(W* work, int32_t workStep, D* dst, int32_t dstStep, int32_t width, int32_t height, int32_t dstW,
                  int32_t dstH, float rate, W* scratch) {
    // Each work row is resampled into scratch and copied back over its own start. The separate
    // buffer keeps source values from being overwritten before they are read. Afterwards the work
    // image no longer holds the smoothed rows.
    for (int32_t y = 0; y < height; ++y) {
        W* row = work + std::ptrdiff_t(y) * workStep;
        int32_t j = 0;
        if constexpr (NC == 1)
            j = resampleRow8<W>(row, scratch, width, dstW, rate);
        else
            j = resampleRow8C3<W>(row, scratch, width, dstW, rate);
        // The vector routine returns the number of pixels it finished, and the remaining elements
        // are done one by one.
        for (int32_t e = j * NC; e < dstW * NC; ++e) scratch[e] = resampledElement<NC>(row, width, rate, e);
        std::memcpy(row, scratch, sizeof(W) * size_t(dstW) * NC);
    }
    // Columns, one destination row at a time (the same values as column by column).
    const int32_t E = dstW * NC;
    for (int32_t r = 0; r < dstH; ++r) {
        // The position is computed afresh from r, so rounding errors do not build up down the
        // image. At rate 1.5, row 3 lies at 4.5, which means i = 4, f = 0.5 and equal parts of
        // rows 4 and 5.
        const float pos = rate * float(r);
        const int32_t i = truncate(pos);
        const float f = pos - float(i);
        const W* a = work + std::ptrdiff_t(i) * workStep;
        D* d = byteOffset(dst, std::ptrdiff_t(r) * dstStep);
        // Row i + 1 may be read only while it is inside the image. Otherwise row i is used alone,
        // whatever the fraction is.
        if (i + 1 < height) {
            const W* b = a + workStep;
            const __m256 fv = _mm256_set1_ps(f), gv = _mm256_set1_ps(1.0f - f);
            int32_t e = 0;
            for (; E - e >= 8; e += 8) store8<D, W, true>(d + e, interpolate8<W>(workLanes(a + e), workLanes(b + e), fv, gv));
            // Finishes the last elements, fewer than eight, so nothing is stored past the end of
            // the destination row.
            for (; e < E; ++e) d[e] = toOutput<D>(interpolate(a[e], b[e], f));
        } else {
            for (int32_t e = 0; e < E; ++e) d[e] = toOutput<D>(a[e]);
        }
    }
}

void pyrDownResample_16u_C1(int32_t* work, int32_t workStep, uint16_t* dst, int32_t dstStep, OzkRoiSize src,
                            OzkRoiSize dstRoi, float rate, int32_t* scratch) {
    resampleWork<uint16_t, int32_t, 1>(work, workStep, dst, dstStep, src.width, src.height, dstRoi.width, dstRoi.height, rate, scratch);
}
void pyrDownResample_8u_C1(int16_t* work, int32_t workStep, uint8_t* dst, int32_t dstStep, OzkRoiSize src,
                           OzkRoiSize dstRoi, float rate, int16_t* scratch) {
    resampleWork<uint8_t, int16_t, 1>(work, workStep, dst, dstStep, src.width, src.height, dstRoi.width, dstRoi.height, rate, scratch);
}

// ---- Small-image filter ----------------------------------------------------------------------------

namespace {

// Bordered copy of (width + 2c) x (height + 2c) pixels in the working type: rows and then columns
// reflected without repeating the edge, folded as often as the depth needs.
template <class S, class W, int NC>
void borderedCopy(const S* src, int32_t srcStep, int32_t width, int32_t height, int32_t c, W* B) {
    // The row length is in pixels here, and NC is applied where it is used. smallFilter computes
    // the same length in elements, and the two have to agree.
    const int32_t bw = width + 2 * c;
    for (int32_t y = -c; y < height + c; ++y) {
        const S* s = byteOffset(src, std::ptrdiff_t(reflectIndex(y, height)) * srcStep);
        // Pixel (x, y) of the image lands at (x + c, y + c) of the copy, which keeps the negative
        // rows and columns inside the buffer.
        W* b = B + std::ptrdiff_t(y + c) * bw * NC;
        for (int32_t x = 0; x < width; ++x)
            for (int k = 0; k < NC; ++k) b[(x + c) * NC + k] = W(s[x * NC + k]);
        // The side columns are copied from the part of the row just filled, so the interior has to
        // come first. With width 4 and c = 2, columns -2 and -1 repeat 2 and 1, and columns 4 and
        // 5 repeat 2 and 1.
        for (int32_t x = -c; x < 0; ++x)
            for (int k = 0; k < NC; ++k) b[(x + c) * NC + k] = b[(reflectIndex(x, width) + c) * NC + k];
        for (int32_t x = width; x < width + c; ++x)
            for (int k = 0; k < NC; ++k) b[(x + c) * NC + k] = b[(reflectIndex(x, width) + c) * NC + k];
    }
}

// Direct O(K^2) filter over the bordered copy. Integer types shift each product of the row sum by
// ProductShift, add Addend to the total and shift by `shift`; 32f scales by 2^-shift.
template <class S, class W, class T, int NC, int ProductShift, bool Rounded>
void smallFilter(const S* src, int32_t srcStep, int32_t width, int32_t height, const T* taps, int32_t K, W* work,
                 int32_t workStep, int32_t shift, int32_t c) {
    W* B = work + std::ptrdiff_t(height) * workStep;  // after the whole work image
    borderedCopy<S, W, NC>(src, srcStep, width, height, c, B);
    const int32_t bw = (width + 2 * c) * NC;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int k = 0; k < NC; ++k) {
                if constexpr (std::is_floating_point_v<W>) {
                    float total = 0.0f;
                    for (int32_t l = 0; l < K; ++l) {
                        // The copy is shifted by c in both directions, so position (x, y) in it is
                        // the upper left corner of the window centred on image pixel (x, y). No
                        // index needs a correction.
                        const W* b = B + std::ptrdiff_t(y + l) * bw + x * NC + k;
                        float row = taps[0] * b[0];
                        for (int32_t m = 1; m < K; ++m) row = row + taps[m] * b[m * NC];
                        // The first row starts the sum instead of being added to zero, as does the
                        // first product within a row. The order of the float additions is part of
                        // the result.
                        total = l == 0 ? row * taps[0] : total + row * taps[l];
                    }
                    work[std::ptrdiff_t(y) * workStep + x * NC + k] = total * pow2Neg_32f(shift);
                } else {
                    int64_t total = 0;
                    for (int32_t l = 0; l < K; ++l) {
                        const W* b = B + std::ptrdiff_t(y + l) * bw + x * NC + k;
                        int64_t row = 0;
                        // Each product is shifted on its own before it is added, which drops its
                        // low bits. Shifting the finished sum instead would give other values.
                        for (int32_t m = 0; m < K; ++m) row += (int64_t(taps[m]) * int64_t(b[m * NC])) >> ProductShift;
                        total += row * taps[l];
                    }
                    // Half of the final divisor, for rounding. For flat 8u samples of 100 and taps
                    // 512 2048 3072 2048 512, a row gives 3200, the total is 3200 x 8192, and
                    // (26214400 + 16384) >> 15 = 800, which is 8 times the sample.
                    const int64_t addend = Rounded ? int64_t(1) << (shift - 1) : 0;
                    // Taps of mixed sign can push the result past the work type, so it is clamped
                    // instead of being allowed to wrap.
                    work[std::ptrdiff_t(y) * workStep + x * NC + k] = saturate<W>((total + addend) >> shift);
                }
            }
}

}  // namespace

// These parameters must keep the order of SmallFn, through which layerDown calls the small
// filters. The parameter c is the border depth and equals kernelSize / 2 in that call.
#define OZK_SMALL_ARGS(S, W, T)                                                                          \
    const S *src, int32_t srcStep, int32_t width, int32_t height, const T *taps, int32_t kernelSize, W *work, \
        int32_t workStep, int32_t shift, int32_t c
#define OZK_SMALL_FWD src, srcStep, width, height, taps, kernelSize, work, workStep, shift, c
// The three-channel integer members add no rounding term before the final shift (the one-channel
// members add half); the 16u three-channel samples are read unsigned like the one-channel ones.
void pyrDownFilterSmallKernel_16u_C1(OZK_SMALL_ARGS(uint16_t, int32_t, int16_t)) { smallFilter<uint16_t, int32_t, int16_t, 1, 10, true>(OZK_SMALL_FWD); }
void pyrDownFilterSmallKernel_16u_C3(OZK_SMALL_ARGS(uint16_t, int32_t, int16_t)) { smallFilter<uint16_t, int32_t, int16_t, 3, 10, false>(OZK_SMALL_FWD); }
void pyrDownFilterSmallKernel_8u_C1(OZK_SMALL_ARGS(uint8_t, int16_t, int16_t)) { smallFilter<uint8_t, int16_t, int16_t, 1, 8, true>(OZK_SMALL_FWD); }
void pyrDownFilterSmallKernel_8u_C3(OZK_SMALL_ARGS(uint8_t, int16_t, int16_t)) { smallFilter<uint8_t, int16_t, int16_t, 3, 8, false>(OZK_SMALL_FWD); }
void pyrDownFilterSmallKernel_32f_C1(OZK_SMALL_ARGS(float, float, float)) { smallFilter<float, float, float, 1, 0, false>(OZK_SMALL_FWD); }
void pyrDownFilterSmallKernel_32f_C3(OZK_SMALL_ARGS(float, float, float)) { smallFilter<float, float, float, 3, 0, false>(OZK_SMALL_FWD); }
#undef OZK_SMALL_FWD
#undef OZK_SMALL_ARGS

// The 8u one-channel rate-2 path: five taps filter and halve in one pass; other lengths smooth
// into the work buffer and take every second value of every second row.
void pyrDownFilterRate2Dispatch_8u_C1(const uint8_t* src, int32_t srcStep, int32_t width, int32_t height,
                                      const PyramidLayerState* st, int32_t workStep, uint8_t* dst, int32_t dstStep,
                                      int32_t smoothShift, int32_t decimationShift, int32_t rate2Code) {
    if (st->kernelSize == 5) {
        // Smoothed 8u values stay 8 times too large after a shift of 15. Adding the decimation
        // shift of 3 makes 18 and brings the one-pass result back to pixel scale.
        pyrDownFilter5Rate2Entry_8u_C1(src, srcStep, dst, st->kernelState, dstStep, width, height, 5,
                                       smoothShift + decimationShift, rate2Code);
        return;
    }
    dispatchSmoothing(kEntries8uC1, src, srcStep, width, height, st, workStep, smoothShift);
    // Halving reads the work buffer that the call above has just filled, so the order is fixed.
    halveWork<uint8_t, int16_t, 1>(static_cast<const int16_t*>(st->workBuffer), workStep, dst, dstStep, width, height);
}

// The 16u rate-2 path: the kernel of the tap count smooths only the kept samples and writes the
// destination (the same values as the smoothing dispatch followed by halveWork).
template <int NC>
void pyrDownFilterRate2Dispatch_16u(const uint16_t* src, int32_t srcStep, int32_t width, int32_t height,
                                    const PyramidLayerState* st, uint16_t* dst, int32_t dstStep, int32_t shift) {
    using Kernel = void (*)(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
    // The channel count is settled at compile time and only the tap count is chosen at run time.
    // Any NC other than 1 selects the three-channel kernels.
    constexpr Kernel three = NC == 1 ? pyrDownFilter3Rate2Kernel_16u_C1 : pyrDownFilter3Rate2Kernel_16u_C3;
    constexpr Kernel five = NC == 1 ? pyrDownFilter5Rate2Kernel_16u_C1 : pyrDownFilter5Rate2Kernel_16u_C3;
    constexpr Kernel any = NC == 1 ? pyrDownFilterRate2Kernel_16u_C1 : pyrDownFilterRate2Kernel_16u_C3;
    const int32_t K = st->kernelSize;
    (K == 3 ? three : K == 5 ? five : any)(src, srcStep / 2, dst, st->kernelState, dstStep, width, height, K, shift, 3, 0);
}

// ---- The operation -----------------------------------------------------------------------------------

namespace {

// Left undefined on purpose for the compiler: a pixel type without a specialisation below fails to
// build. W is the type of the work image and T the type of the stored taps.
template <class S, int NC>
struct DownMember;
template <int NC>
struct DownMember<float, NC> {
    using W = float;
    using T = float;
};
template <int NC>
struct DownMember<uint16_t, NC> {
    using W = int32_t;
    using T = int16_t;
};
template <int NC>
struct DownMember<uint8_t, NC> {
    using W = int16_t;
    using T = int16_t;
};

// The types follow from DownMember, so passing a small filter for another pixel type to layerDown
// does not compile.
template <class S, class W, class T>
using SmallFn = void (*)(const S*, int32_t, int32_t, int32_t, const T*, int32_t, W*, int32_t, int32_t, int32_t);
template <class S>
using DispatchFn = void (*)(const S*, int32_t, int32_t, int32_t, const PyramidLayerState*, int32_t, int32_t);

// Validates the call against the state, then either filters straight into the destination or
// smooths into the work buffer and reduces from there. The state is const, yet its work buffer is
// overwritten, so two calls must not use one state at the same time.
template <class S, int NC>
OzkResult layerDown(const S* pSrc, int32_t srcStep, OzkRoiSize srcRoi, S* pDst, int32_t dstStep, OzkRoiSize dstRoi,
                    const void* pState, DispatchFn<S> dispatch,
                    SmallFn<S, typename DownMember<S, NC>::W, typename DownMember<S, NC>::T> small) {
    using W = typename DownMember<S, NC>::W;
    using T = typename DownMember<S, NC>::T;
    constexpr DownType type = downType<S>();
    if (OzkResult r = checkLayerImages<S, NC>(pSrc, srcStep, srcRoi, pDst, dstStep, dstRoi, pState);
        r != ozkResultNoError)
        return r;
    const auto* st = static_cast<const PyramidLayerState*>(pState);
    // The state pointer is untyped, so direction, data type and channels are compared with this
    // instance before the taps and buffers are read as its types.
    if (st->direction != kLayerDown || st->dataType != type.dataType || st->channels != NC) return ozkResultBadStateKind;
    if (badRate(st->rate)) return ozkResultBadArgument;
    // A smaller image than the one given at creation is accepted, since the buffers were sized for
    // the largest. This lets one state serve the levels of a pyramid in turn.
    if (srcRoi.width > st->width || srcRoi.height > st->height) return ozkResultBadSize;
    OzkRoiSize expected{0, 0};
    bool found = false;
    // A source size found in the table must produce the next size in the same table. Sizes that
    // are not listed, and states without a table, go through downSize.
    if (st->levelTable != nullptr)
        for (int32_t i = 0; i < st->levelTableCount && !found; ++i)
            if (st->levelTable[i].width == srcRoi.width && st->levelTable[i].height == srcRoi.height) {
                expected = st->levelTable[i + 1];
                found = true;
            }
    if (!found) expected = downSize(srcRoi, st->rate);
    // The caller cannot choose the output size freely; it has to match the expected one exactly in
    // both directions.
    if (dstRoi.height != expected.height || dstRoi.width != expected.width) return ozkResultBadSize;

    const int32_t w = srcRoi.width, h = srcRoi.height, K = st->kernelSize;
    // The row step follows the current image, not the size at creation, so a small level is packed
    // more closely and still fits in the work buffer.
    const int32_t workStep = int32_t(workStepOf(w, NC, type.workAlign));
    W* work = static_cast<W*>(st->workBuffer);
    // A rate in the window is not enough: the output must also be half the size, rounded up. A
    // width of 101 needs 51 columns. Otherwise the image is resampled at the stored rate.
    const bool halve = inRate2Window(st->rate) && dstRoi.width == (w + 1) / 2 && dstRoi.height == (h + 1) / 2;
    // Passing this test means that the kernel is also smaller than the size at creation, so
    // kernelState and its tables exist.
    if (K < w && K < h) {
        if constexpr (sizeof(S) == 1 && NC == 1) {
            // This path writes the destination itself, so no smoothing or reduction may follow it.
            if (halve && st->kernelState->rate2Code != 0) {
                pyrDownFilterRate2Dispatch_8u_C1(pSrc, srcStep, w, h, st, workStep, pDst, dstStep, type.shift, 3,
                                                 st->kernelState->rate2Code);
                return ozkResultNoError;
            }
            // A true result means that the destination is complete. On false, control goes on to
            // the separate smoothing and resampling below. The last argument is the work buffer's
            // capacity in elements, taken from the size at creation.
            if (!halve && fusedLayerDown_8u_C1(pSrc, srcStep, w, h, pDst, dstStep, dstRoi.width, dstRoi.height, st,
                                               type.shift, workElements(st->width, st->height, NC, K, type.workAlign)))
                return ozkResultNoError;
        }
        if constexpr (sizeof(S) == 1 && NC == 3) {
            // Three-channel 8u has a fused path only when it is not halving; at rate 2 it smooths
            // first and then goes through halveWork.
            if (!halve && fusedLayerDown_8u_C3(pSrc, srcStep, w, h, pDst, dstStep, dstRoi.width, dstRoi.height, st,
                                               type.shift, workElements(st->width, st->height, NC, K, type.workAlign)))
                return ozkResultNoError;
        }
        if constexpr (sizeof(S) == 2) {
            if (halve) {
                // The 16u kernels also write the destination directly, for both channel counts, so
                // the work image is skipped.
                pyrDownFilterRate2Dispatch_16u<NC>(pSrc, srcStep, w, h, st, pDst, dstStep, type.shift);
                return ozkResultNoError;
            }
        }
        dispatch(pSrc, srcStep, w, h, st, workStep, type.shift);
    } else {
        // With an image no larger than the kernel on some side, the direct filter is used. It
        // reads the stored taps and needs no kernel state.
        small(pSrc, srcStep, w, h, static_cast<const T*>(st->kernel), K, work, workStep, type.shift, K / 2);
    }
    // The scratch row starts right behind the current work image, where the small filter keeps its
    // bordered copy. That copy is no longer needed once smoothing is done.
    W* scratch = work + std::ptrdiff_t(h) * workStep;
    // Both ways of smoothing meet here with the same kind of work image, so the reduction does not
    // depend on which one ran.
    if (halve)
        halveWork<S, W, NC>(work, workStep, pDst, dstStep, w, h);
    else if constexpr (NC == 1 && sizeof(S) == 2)
        pyrDownResample_16u_C1(work, workStep, pDst, dstStep, srcRoi, dstRoi, st->rate, scratch);
    else if constexpr (NC == 1 && sizeof(S) == 1)
        pyrDownResample_8u_C1(work, workStep, pDst, dstStep, srcRoi, dstRoi, st->rate, scratch);
    else
        resampleWork<S, W, NC>(work, workStep, pDst, dstStep, w, h, dstRoi.width, dstRoi.height, st->rate, scratch);
    return ozkResultNoError;
}

}  // namespace
}  // namespace pyr
}  // namespace ozk

using namespace ozk;
using namespace ozk::pyr;

// The 8u and 16u functions take 16-bit integer taps and the 32f ones take floats. This typed
// parameter is what guards the untyped kernel pointer of createPyramidLayerDownState.
#define OZK_DOWN_INIT(T) void **ppState, OzkRoiSize srcRoi, float rate, const T *pKernel, int32_t kernelSize, int32_t mode
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_8u_C1R(OZK_DOWN_INIT(int16_t)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem8u, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_8u_C3R(OZK_DOWN_INIT(int16_t)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem8u, 3, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_16u_C1R(OZK_DOWN_INIT(int16_t)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem16u, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_16u_C3R(OZK_DOWN_INIT(int16_t)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem16u, 3, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_32f_C1R(OZK_DOWN_INIT(float)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem32f, 1, pKernel, kernelSize, mode); }
OZK_EXPORT OzkResult ozkiPyramidLayerDownInitAlloc_32f_C3R(OZK_DOWN_INIT(float)) { return createPyramidLayerDownState(ppState, srcRoi.width, srcRoi.height, rate, ozkElem32f, 3, pKernel, kernelSize, mode); }
#undef OZK_DOWN_INIT

// OZK_DOWN_FWD passes these names in the order layerDown expects. Each function then adds its own
// dispatch and small filter, which must both match its type and channel count.
#define OZK_DOWN_ARGS(T) const T *pSrc, int32_t srcStep, OzkRoiSize srcRoi, T *pDst, int32_t dstStep, OzkRoiSize dstRoi, void *pState
#define OZK_DOWN_FWD pSrc, srcStep, srcRoi, pDst, dstStep, dstRoi, pState
OZK_EXPORT OzkResult ozkiPyramidLayerDown_8u_C1R(OZK_DOWN_ARGS(uint8_t)) { return layerDown<uint8_t, 1>(OZK_DOWN_FWD, pyrDownFilterDispatch_8u_C1, pyrDownFilterSmallKernel_8u_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerDown_8u_C3R(OZK_DOWN_ARGS(uint8_t)) { return layerDown<uint8_t, 3>(OZK_DOWN_FWD, pyrDownFilterDispatch_8u_C3, pyrDownFilterSmallKernel_8u_C3); }
OZK_EXPORT OzkResult ozkiPyramidLayerDown_16u_C1R(OZK_DOWN_ARGS(uint16_t)) { return layerDown<uint16_t, 1>(OZK_DOWN_FWD, pyrDownFilterDispatch_16u_C1, pyrDownFilterSmallKernel_16u_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerDown_16u_C3R(OZK_DOWN_ARGS(uint16_t)) { return layerDown<uint16_t, 3>(OZK_DOWN_FWD, pyrDownFilterDispatch_16u_C3, pyrDownFilterSmallKernel_16u_C3); }
OZK_EXPORT OzkResult ozkiPyramidLayerDown_32f_C1R(OZK_DOWN_ARGS(float)) { return layerDown<float, 1>(OZK_DOWN_FWD, pyrDownFilterDispatch_32f_C1, pyrDownFilterSmallKernel_32f_C1); }
OZK_EXPORT OzkResult ozkiPyramidLayerDown_32f_C3R(OZK_DOWN_ARGS(float)) { return layerDown<float, 3>(OZK_DOWN_FWD, pyrDownFilterDispatch_32f_C3, pyrDownFilterSmallKernel_32f_C3); }
#undef OZK_DOWN_FWD
#undef OZK_DOWN_ARGS
