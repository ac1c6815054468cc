// The Gaussian filters with a prepared filter record against a reference assembled from the
// definition: every intermediate row R(y), y = -r .. h-1+r, is one source row through the row
// core, the border value row or a copy of the edge row, as the border rule says; the destination
// is the column pass over R, run over the same strips of k rows (h <= k: one call).
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "filter_row/row_pipeline.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::expectChecks;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

#define OZK_GAUSS_MEMBER(NAME, T, S_, I_, D_, CH_, TYPE, ROWCORE, COLEXP, COLQ, ROWQ)                           \
    struct NAME {                                                                                             \
        using S = S_;                                                                                         \
        using I = I_;                                                                                         \
        using D = D_;                                                                                         \
        static constexpr int CH = CH_;                                                                        \
        static constexpr int type = TYPE;                                                                     \
        static constexpr const char* name = #NAME;                                                            \
        static OzkResult run(const S* s, int ss, D* d, int ds, OzkRoiSize roi, const S* v,                    \
                             const OzkFilterGaussianSpec* spec, uint8_t* buf) {                               \
            if constexpr (CH == 1)                                                                            \
                return ozkiFilterGaussianBorder_##T##_C1R(s, ss, d, ds, roi, v ? v[0] : S(0), spec, buf);     \
            else                                                                                              \
                return ozkiFilterGaussianBorder_##T##_C3R(s, ss, d, ds, roi, v, spec, buf);                   \
        }                                                                                                     \
        template <class Tap>                                                                                  \
        static void row(const S* s, int ss, I** d, int w, const Tap* taps, int k, int border, const S* v,     \
                        int div, uint8_t* buf) {                                                              \
            ROWCORE;                                                                                          \
        }                                                                                                     \
        template <class Tap>                                                                                  \
        static OzkResult col(const I* const* rows, D* d, int ds, OzkRoiSize roi, const Tap* taps, int k,      \
                             int div, uint8_t* buf) {                                                         \
            return COLEXP;                                                                                    \
        }                                                                                                     \
        static int colBytes(OzkRoiSize roi, int k) {                                                          \
            int32_t n = 0;                                                                                    \
            EXPECT_EQ(ozkResultNoError, COLQ(roi, k, &n));                                                    \
            return n;                                                                                         \
        }                                                                                                     \
        static int rowBytes(int k) { return int(ozk::ROWQ(CH, k)); }                                          \
    };

// The row cores are called for one row with the anchor at k / 2. For 8u the row pass widens to
// int16_t and the column pass narrows back to uint8_t. The 32f entries discard div, as the float
// passes take no divisor; their outer parentheses keep the comma after (void)div inside one macro
// argument.
OZK_GAUSS_MEMBER(G8uC1, 8u, uint8_t, int16_t, uint8_t, 1, ozkElem8u,
                 (ozk::filterRowBorder_8u16s_C1(s, ss, d, w, 1, taps, k, k / 2, border, v[0], div, buf)),
                 ozkiFilterColumnPipeline_16s8u_C1R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16s8u_C1R, rowPipelineBufferBytes_8u16s)
OZK_GAUSS_MEMBER(G8uC3, 8u, uint8_t, int16_t, uint8_t, 3, ozkElem8u,
                 (ozk::filterRowBorder_8u16s_C3(s, ss, d, w, 1, taps, k, k / 2, border, v, div, buf)),
                 ozkiFilterColumnPipeline_16s8u_C3R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16s8u_C3R, rowPipelineBufferBytes_8u16s)
OZK_GAUSS_MEMBER(G16sC1, 16s, int16_t, int16_t, int16_t, 1, ozkElem16s,
                 (ozk::filterRowBorder_16s_C1(s, ss, d, w, 1, taps, k, k / 2, border, v[0], div, buf)),
                 ozkiFilterColumnPipeline_16s_C1R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16s_C1R, rowPipelineBufferBytes_16s)
OZK_GAUSS_MEMBER(G16sC3, 16s, int16_t, int16_t, int16_t, 3, ozkElem16s,
                 (ozk::filterRowBorder_16s_C3(s, ss, d, w, 1, taps, k, k / 2, border, v, div, buf)),
                 ozkiFilterColumnPipeline_16s_C3R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16s_C3R, rowPipelineBufferBytes_16s)
OZK_GAUSS_MEMBER(G16uC1, 16u, uint16_t, uint16_t, uint16_t, 1, ozkElem16u,
                 (ozk::filterRowBorder_16u_C1(s, ss, d, w, 1, taps, k, k / 2, border, v[0], div, buf)),
                 ozkiFilterColumnPipeline_16u_C1R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16u_C1R, rowPipelineBufferBytes_16u)
OZK_GAUSS_MEMBER(G16uC3, 16u, uint16_t, uint16_t, uint16_t, 3, ozkElem16u,
                 (ozk::filterRowBorder_16u_C3(s, ss, d, w, 1, taps, k, k / 2, border, v, div, buf)),
                 ozkiFilterColumnPipeline_16u_C3R(rows, d, ds, roi, taps, k, div, buf),
                 ozkiFilterColumnPipelineGetBufferSize_16u_C3R, rowPipelineBufferBytes_16u)
OZK_GAUSS_MEMBER(G32fC1, 32f, float, float, float, 1, ozkElem32f,
                 ((void)div, ozk::filterRowBorder_32f_C1(s, ss, d, w, 1, taps, k, k / 2, border, v[0], buf)),
                 ((void)div, ozkiFilterColumnPipeline_32f_C1R(rows, d, ds, roi, taps, k, buf)),
                 ozkiFilterColumnPipelineGetBufferSize_32f_C1R, rowPipelineBufferBytes_32f)
OZK_GAUSS_MEMBER(G32fC3, 32f, float, float, float, 3, ozkElem32f,
                 ((void)div, ozk::filterRowBorder_32f_C3(s, ss, d, w, 1, taps, k, k / 2, border, v, buf)),
                 ((void)div, ozkiFilterColumnPipeline_32f_C3R(rows, d, ds, roi, taps, k, buf)),
                 ozkiFilterColumnPipelineGetBufferSize_32f_C3R, rowPipelineBufferBytes_32f)

// A filter record at a 16-byte boundary, with its taps read back.
struct Spec {
    // Room for the 32 bytes ahead of the taps, 16 taps of 32 bytes as 32f stores them, and 32
    // bytes more. The longest kernel put in here has 13 taps. The 64-byte alignment puts the taps
    // on a 32-byte boundary.
    alignas(64) uint8_t bytes[32 * 16 + 64];
    OzkFilterGaussianSpec* get() { return reinterpret_cast<OzkFilterGaussianSpec*>(bytes); }
    // int16_t for 8u and 16s, uint16_t for 16u, and eight equal floats a tap for 32f.
    const void* taps() const { return bytes + 32; }
};

// The record is made for a 1 x 1 ROI and then used with larger images, so the tests count on it
// not depending on the size.
template <class M>
void makeSpec(Spec& spec, int k, float sigma, int border) {
    std::vector<uint8_t> scratch(4 * k + 16);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterGaussianInit({1, 1}, unsigned(k), sigma, border, M::type, M::CH, spec.get(), scratch.data()));
}

template <class T>
struct AlignedRows {  // rows of n elements at 64-byte boundaries
    // The pointers in rows lead into block, so an object is used where it was built and not
    // copied.
    int n;
    std::vector<uint8_t> block;
    std::vector<T*> rows;
    // A row takes whole blocks of 64 bytes: 13 int16_t are 26 bytes and get 64. The extra 64 at
    // the end pay for moving the base up to a boundary, which costs at most 63.
    AlignedRows(int count, int elems) : n(elems), block(std::size_t(count) * ((elems * sizeof(T) + 63) / 64 * 64) + 64) {
        const std::size_t slot = (elems * sizeof(T) + 63) / 64 * 64;
        uint8_t* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(block.data()) + 63) & ~uintptr_t(63));
        for (int i = 0; i < count; ++i) rows.push_back(reinterpret_cast<T*>(base + slot * i));
    }
};

// Destination of the reference: R(y) as the definition gives it, then the column pass in the
// filter's strips.
template <class M>
void reference(GuardedImage<typename M::S>& src, GuardedImage<typename M::D>& dst, const Spec& spec, int k,
               int border, const typename M::S* value) {
    using I = typename M::I;
    using Tap = std::conditional_t<M::type == ozkElem32f, float, std::conditional_t<M::type == ozkElem16u, uint16_t, int16_t>>;
    const int w = src.width(), h = src.height(), r = k / 2, n = w * M::CH;
    // The bits 0x10 to 0x80 are flags and the rest is the border rule. The from-memory rule makes
    // the rows on both sides real ones, a flag just those on its own side.
    const int c = border & ~0xF0;
    const bool memAbove = c == ozkEdgeFromMemory || (border & ozkEdgeMemAbove);
    const bool memBelow = c == ozkEdgeFromMemory || (border & ozkEdgeMemBelow);
    // Both passes divide by the same number, so the integer taps count in units of 1/4096 or
    // 1/32768.
    const int div = M::type == ozkElem8u ? 4096 : 32768;
    const Tap* taps = static_cast<const Tap*>(spec.taps());
    std::vector<float> plain;  // the column export takes one float a tap
    // The row core gets the record's eight-float form as it is; this list picks element 8 i for
    // the column export.
    if constexpr (M::type == ozkElem32f)
        for (int i = 0; i < k; ++i) plain.push_back(taps[8 * i]);

    // R.rows[i] is the intermediate row R(i - r): image row 0 sits at index r, the last one at h +
    // r - 1.
    AlignedRows<I> R(h + 2 * r, n);
    std::vector<uint8_t> rowWork(M::rowBytes(k));
    // The row core handles the left and right sides of a single row, so the flags for the rows
    // above and below are taken out first.
    const int rowCoreBorder = border & ~(ozkEdgeMemAbove | ozkEdgeMemBelow);
    // y may be negative or reach past h - 1. It then addresses the padding rows, which runCase
    // makes r deep.
    auto filterRow = [&](int y, int at) {
        M::row(&src.at(0, y), src.step(), &R.rows[at], w, taps, k, rowCoreBorder, value, div, rowWork.data());
    };
    // Image rows come first, because the edge copies below read the finished rows r and h + r - 1.
    for (int y = 0; y < h; ++y) filterRow(y, y + r);
    for (int i = 0; i < r; ++i) {
        // One turn makes a row above and its counterpart below, working outwards. With h = 5 and r
        // = 2, i = 1 fills index 0 from source row -2 and index 8 from source row 6.
        for (auto [y, at, edge, mem] : {std::tuple{-1 - i, r - 1 - i, r, memAbove}, std::tuple{h + i, h + r + i, h + r - 1, memBelow}}) {
            if (mem) {
                filterRow(y, at);
            } else if (c == ozkEdgeConstant) {
                // The value goes in unfiltered. Sent through the row pass, a constant row would be
                // scaled by the sum of the taps over div, which is not one for every set of taps
                // used here.
                for (int x = 0; x < n; ++x) R.rows[at][x] = I(value[x % M::CH]);
            } else {
                std::memcpy(R.rows[at], R.rows[edge], sizeof(I) * n);
            }
        }
    }
    std::vector<std::pair<int, int>> calls;  // first destination row, row count
    if (h <= k) {
        calls.push_back({0, h});
    } else {
        // When h is a multiple of k, the last whole strip is left to the tail: k 3 with h 6 gives
        // 3 and 3 rows, with h 7 it gives 3, 3 and 1. The final call so has 1 to k rows and is not
        // empty.
        const int strips = h % k == 0 ? h / k - 1 : h / k;
        for (int s = 0; s < strips; ++s) calls.push_back({s * k, k});
        calls.push_back({strips * k, h - strips * k});
    }
    // Destination row y0 needs R(y0 - r) to R(y0 + r). These are the indices y0 to y0 + 2 r, so
    // the pointer array is entered at y0 without adding r.
    for (auto [y0, count] : calls) {
        std::vector<uint8_t> colWork(M::colBytes({w, count}, k) + 64);
        const OzkResult res = [&] {
            if constexpr (M::type == ozkElem32f)
                return M::col(R.rows.data() + y0, &dst.at(0, y0), dst.step(), {w, count}, plain.data(), k, div,
                              colWork.data());
            else
                return M::col(R.rows.data() + y0, &dst.at(0, y0), dst.step(), {w, count}, taps, k, div,
                              colWork.data());
        }();
        ASSERT_EQ(ozkResultNoError, res);
    }
}

template <class T>
void fillSource(GuardedImage<T>& img, uint32_t seed);

template <class T>
auto randomFill(uint32_t seed) {
    // The closure outlives this call, so it takes the seed by value.
    return [seed](GuardedImage<T>& img) { fillSource(img, seed); };
}

template <class T>
void fillSource(GuardedImage<T>& img, uint32_t seed) {
    ozktest::Rng rng(seed);
    img.fillAll([&](int, int, int) {
        // Floats come from a bounded range, which keeps the sums finite.
        if constexpr (std::is_same_v<T, float>) return T(rng.uniformReal(-100.0, 100.0));
        else return rng.value<T>();
    });
}

// fill(src) sets the source, the padding around the ROI included; sigma 0 takes 0.3 k; adjust
// may rewrite the record's taps after it is made.
template <class M, class Fill>
void runCase(int w, int h, int k, int border, Fill fill, float sigma = 0.0f,
             const std::function<void(Spec&)>& adjust = nullptr) {
    using S = typename M::S;
    using D = typename M::D;
    SCOPED_TRACE(::testing::Message() << M::name << " w=" << w << " h=" << h << " k=" << k << " border=0x"
                                      << std::hex << border << " sigma=" << sigma);
    const int r = k / 2;
    Spec spec;
    // Zero stands for the usual sigma: k 5 gets 1.5.
    makeSpec<M>(spec, k, sigma > 0.0f ? sigma : 0.3f * k, border);
    // After the record is made and before its first use, so the filter and the reference read the
    // same changed taps.
    if (adjust) adjust(spec);
    // The padding, r rows deep and r pixels wide, is what the from-memory rules read outside the
    // ROI. fill writes samples there too, so a filter that reads them under another rule shows up
    // as a difference.
    GuardedImage<S> src(w, h, M::CH, r * M::CH, r, M::CH * int(sizeof(S)));
    fill(src);
    // Three different values, so that mixed-up channels show. The one-channel filters use 17.
    const S value[3] = {S(17), S(201), S(99)};

    int32_t specBytes = 0, bufBytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({w, h}, unsigned(k), M::type, M::CH, &specBytes, &bufBytes));
    // Allocated with the size the query gave, so the query is tested along with the filter.
    GuardedBuffer work(bufBytes);
    GuardedImage<D> got(w, h, M::CH, 2, 1), want(w, h, M::CH, 2, 1);
    ASSERT_EQ(ozkResultNoError, M::run(src.roi(), src.step(), got.roi(), got.step(), {w, h}, value, spec.get(), work.data()));
    reference<M>(src, want, spec, k, border, value);
    EXPECT_TRUE(got.outsideUnchanged());
    const auto a = got.roiCopy(), b = want.roiCopy();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bits are compared, so for 32f even +0 against -0 is a difference. The loop stops at the
        // first one, as a wrong strip would otherwise flood the log. With w 13 and three channels,
        // i = 80 is row 2, element 2.
        if (std::memcmp(&a[i], &b[i], sizeof(D)) != 0) {
            ADD_FAILURE() << "first difference at row " << i / (w * M::CH) << " element " << i % (w * M::CH)
                          << ": " << double(a[i]) << " vs " << double(b[i]);
            break;
        }
    }
}

template <class M>
void sweep() {
    // Single pass (h <= k), one strip and a tail of one row, tails below, at and above r, a tail of
    // a whole strip; every border role.
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, 0x36, 0x46,
                           ozkEdgeConstant | ozkEdgeMemAbove, ozkEdgeReplicate | ozkEdgeMemBelow, 0xF1, 0x80};
    // Rises by one a case; it seeds the samples and also picks the width.
    uint32_t seed = 1;
    for (int k : {3, 5, 7}) {
        const int r = k / 2;
        // For k 5 these are 1, 2, 4, 5, 6, 10, 11, 12, 13 and 15, so the images taller than the
        // kernel end in tails of 1, 5, 1, 2, 3 and 5 rows. For k 3 some heights coincide and run
        // again with other seeds.
        const int heights[] = {1, 2, k - 1, k, k + 1, 2 * k, 2 * k + 1, 2 * k + r, 2 * k + r + 1, 3 * k};
        for (int h : heights)
            for (int border : borders) {
                // Every third case is 2 pixels wide. With k 7 each window then sticks out on both
                // sides at once. The others are 13, 15, 17 or 19 wide.
                const int w = seed % 3 == 0 ? 2 : 13 + 2 * int(seed % 4);
                runCase<M>(w, h, k, border, randomFill<typename M::S>(seed++));
            }
    }
    // A longer kernel: 29 rows are two strips of 11 and a tail of 7, more than r = 5.
    runCase<M>(40, 29, 11, ozkEdgeReplicate, randomFill<typename M::S>(99));
    runCase<M>(40, 29, 11, ozkEdgeConstant | ozkEdgeMemBelow, randomFill<typename M::S>(98));
}

TEST(GaussianBorder, Matches8uC1) { sweep<G8uC1>(); }
TEST(GaussianBorder, Matches8uC3) { sweep<G8uC3>(); }
TEST(GaussianBorder, Matches16sC1) { sweep<G16sC1>(); }
TEST(GaussianBorder, Matches16sC3) { sweep<G16sC3>(); }
TEST(GaussianBorder, Matches16uC1) { sweep<G16uC1>(); }
TEST(GaussianBorder, Matches16uC3) { sweep<G16uC3>(); }
TEST(GaussianBorder, Matches32fC1) { sweep<G32fC1>(); }
TEST(GaussianBorder, Matches32fC3) { sweep<G32fC3>(); }

// Images taller than the kernel run in strips as tall as the buffer allows, which the reference
// does not model: every kernel length, heights 1 .. 2k+3 (one strip, several, every kind of tail)
// and every border role, on real images, on extreme ones (only the lowest and highest sample, in
// runs and alone) with flat, peaked and ordinary taps, and on random samples over the whole range.
template <class T>
T scaled(uint8_t p) {  // a real pixel over the whole range of T
    // Maps 0 to -32768, 128 to 128 and 255 to 127 * 256 + 255 = 32767. Adding p fills the low
    // byte, which the multiplication leaves at zero.
    if constexpr (std::is_same_v<T, int16_t>) return T((int(p) - 128) * 256 + p);
    else return T(p);
}

template <class M>
void tallStrips() {
    using S = typename M::S;
    // A grey image for one channel and a colour one for three, because the fill uses the ROI's
    // channel number to index the file's pixels.
    const auto img = ozktest::readNetpbm(ozktest::testDataPath(M::CH == 1 ? "coins.pgm" : "motorcycle_left.ppm"));
    ASSERT_FALSE(img.empty());
    auto realFill = [&](int x0, int y0) {
        return [&img, x0, y0](GuardedImage<S>& src) {
            src.fillAll([&](int x, int y, int c) {
                // Padding samples have coordinates outside the ROI, negative ones included.
                // Clamping keeps them inside the picture and repeats its edge.
                const int ix = std::clamp(x0 + x, 0, img.width - 1), iy = std::clamp(y0 + y, 0, img.height - 1);
                return scaled<S>(img.pixels[(std::size_t(iy) * img.width + ix) * img.channels + c]);
            });
        };
    };
    auto extremeFill = [](uint32_t seed) {
        return [seed](GuardedImage<S>& src) {
            ozktest::Rng rng(seed);
            // min() is the lowest value of an integer type. For float it would be the smallest
            // positive normal number, so this fill suits the integer members the tests pass in.
            const S lo = std::numeric_limits<S>::min(), hi = std::numeric_limits<S>::max();
            // Lives outside the inner lambda, so a run of one value goes on across channels,
            // pixels and rows.
            bool high = false;
            src.fillAll([&](int, int, int) {
                if (rng.uniformInt(0, 3) == 0) high = !high;  // runs of one value, and single samples
                return high ? hi : lo;
            });
        };
    };
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, 0x36, 0x46,
                           ozkEdgeConstant | ozkEdgeMemAbove, ozkEdgeReplicate | ozkEdgeMemBelow, 0xF1, 0x80};
    const float sigmas[] = {0.0f, 0.05f, 60.0f};  // ordinary, one tap holding nearly all, flat
    int turn = 0;
    // The lengths 3 to 13 with 2k + 3 heights each make 114 turns of three runs. The offsets 4 and
    // 2 into the borders give the three runs of a turn different rules.
    for (int k = 3; k <= 13; k += 2)
        for (int h = 1; h <= 2 * k + 3; ++h, ++turn) {
            const int border = borders[turn % 9];
            const float sigma = sigmas[turn % 3];
            const int w = 29 + turn % 11;
            runCase<M>(w, h, k, border, realFill(7 * turn % 200, 5 * turn % 200), sigma);
            runCase<M>(w, h, k, borders[(turn + 4) % 9], extremeFill(uint32_t(turn)), sigmas[(turn + 1) % 3]);
            runCase<M>(w, h, k, borders[(turn + 2) % 9], randomFill<S>(uint32_t(turn) + 1000));
            // HasFailure looks at the whole test, so after a failure in one member the next member
            // stops after its first turn.
            if (::testing::Test::HasFailure()) return;
        }
}

TEST(GaussianBorder, TallStrips8u) {
    tallStrips<G8uC1>();
    tallStrips<G8uC3>();
}
TEST(GaussianBorder, TallStrips16s) {
    tallStrips<G16sC1>();
    tallStrips<G16sC3>();
}
TEST(GaussianBorder, TallStrips16u) {
    tallStrips<G16uC1>();
    tallStrips<G16uC3>();
}

// Rows thousands of elements wide split a strip into blocks of a few rows (the row pass of a block,
// then its column pass) for the longer kernels: block edges at several offsets against the kernel
// and the rows below the image made inside the last block; the short kernels run alongside.
template <class M>
void wideBlocks() {
    using S = typename M::S;
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemBelow,
                           ozkEdgeConstant | ozkEdgeMemAbove};
    int turn = 0;
    // Five lengths by three heights make 15 turns, so each of the five borders comes up three
    // times.
    for (int k : {3, 5, 7, 11, 13})
        for (int h : {k + 1, 19, 40}) {
            // 4001 elements for one channel and 1367 * 3 = 4101 for three: the rows are about
            // equally long in elements. Up to 4 more pixels move the row's end from case to case.
            const int w = (M::CH == 1 ? 4001 : 1367) + turn % 5;
            // Odd turns use sigma 60, where the taps are nearly equal and a wrong outer row weighs
            // as much as a wrong middle one.
            runCase<M>(w, h, k, borders[turn % 5], randomFill<S>(uint32_t(turn) + 77), (turn % 2) ? 60.0f : 0.0f);
            ++turn;
            if (::testing::Test::HasFailure()) return;
        }
}
TEST(GaussianBorder, WideImagesInBlocks) {
    wideBlocks<G8uC1>();
    wideBlocks<G8uC3>();
    wideBlocks<G16sC1>();
}

// 8u images taller than the kernel run on float rows only where every sum of both passes is exact
// in single precision: taps whose magnitudes add up to A keep the float rows while
// A (floor(255 A / 4096) + 1) <= 2^24, the largest such A makes sums that reach 2^24 on extreme
// pixels, and beyond it the filter keeps its 16-bit rows. Either way the result is the
// definition's, bit for bit; mixed signs and unsymmetric taps included.
TEST(GaussianBorder, EightBitTapsAroundTheExactLimit) {
    auto extremes = [](uint32_t seed) {
        return [seed](GuardedImage<uint8_t>& src) {
            ozktest::Rng rng(seed);
            bool high = false;
            src.fillAll([&](int, int, int) {
                if (rng.uniformInt(0, 2) == 0) high = !high;
                return uint8_t(high ? 255 : 0);
            });
        };
    };
    // Taps summing (in magnitude) to about `total`: the centre holds the most, the signs follow
    // `signs`, and `skew` moves one unit from the first tap to the last.
    auto taps = [](int k, int total, int signs, int skew) {
        // The closure is used after this call returns, so it copies its four numbers. It
        // overwrites the taps where Spec::taps() reads them, as the int16_t of an 8u record.
        return [=](Spec& spec) {
            int16_t* t = reinterpret_cast<int16_t*>(spec.bytes + 32);
            // An outer tap gets total / 2k and the centre the rest: k 3 with 16400 gives 2733,
            // 10934 and 2733.
            const int edge = total / (2 * k);
            int rest = total - edge * (k - 1);
            // At 70000 the rest no longer fits an int16_t (46668 for k 3) and is cut to 32767. The
            // magnitudes then add up to 56099, still far over the limit.
            for (int j = 0; j < k; ++j) t[j] = int16_t(j == k / 2 ? (rest > 32767 ? 32767 : rest) : edge);
            // 0x2 negates tap 1, and 0x5 taps 0 and 2, so the centre turns negative for k 3 with
            // 0x2 and for k 5 with 0x5.
            for (int j = 0; j < k; ++j)
                if ((signs >> j) & 1) t[j] = int16_t(-t[j]);
            // The sum stays the same but the ends differ, so code that folds mirrored rows under
            // one tap would give a wrong result.
            t[0] = int16_t(t[0] - skew);
            t[k - 1] = int16_t(t[k - 1] + skew);
        };
    };
    int turn = 0;
    // The formula allows A up to 16416: floor(255 * 16416 / 4096) + 1 = 1022, and 16416 * 1022 =
    // 16777152. For 16417 the product is 16417 * 1023 = 16794591, past 2^24 = 16777216. So 16400
    // and 16420 lie on either side of the limit, 4096 is a kernel with sum one, and the last two
    // totals are far beyond.
    for (int k : {3, 5, 7})
        for (int total : {4096, 16400, 16420, 40000, 70000})
            for (int signs : {0, 0x2, 0x5}) {
                const int border = turn % 2 ? ozkEdgeReplicate : ozkEdgeConstant | ozkEdgeMemBelow;
                // Both heights, 2k + 3 and 2k + 2, are above k, without which the float rows would
                // not come into play.
                runCase<G8uC1>(37, 2 * k + 3, k, border, extremes(uint32_t(turn)), 0.0f, taps(k, total, signs, turn % 3));
                runCase<G8uC3>(21, 2 * k + 2, k, border, extremes(uint32_t(turn) + 50), 0.0f, taps(k, total, signs, 0));
                ++turn;
                if (::testing::Test::HasFailure()) return;
            }
}

// One filter record and one buffer queried for the largest ROI serve smaller ROIs; in place with
// equal steps gives the same result as out of place.
TEST(GaussianBorder, SmallerRoisAndInPlace) {
    Spec spec;
    makeSpec<G8uC1>(spec, 5, 1.2f, ozkEdgeReplicate);
    int32_t specBytes = 0, bufBytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({64, 40}, 5, ozkElem8u, 1, &specBytes, &bufBytes));
    GuardedBuffer work(bufBytes);
    // The largest ROI runs first, so the smaller ones meet a work buffer full of old data and must
    // not depend on its contents.
    for (OzkRoiSize roi : {OzkRoiSize{64, 40}, OzkRoiSize{1, 1}, OzkRoiSize{33, 12}, OzkRoiSize{64, 6}}) {
        SCOPED_TRACE(::testing::Message() << roi.width << "x" << roi.height);
        GuardedImage<uint8_t> src(roi.width, roi.height, 1, 0, 0, 3), out(roi.width, roi.height, 1, 0, 0, 3);
        fillSource(src, 7);
        // Out of place comes first, because the second call overwrites src, the input of both.
        ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianBorder_8u_C1R(src.roi(), src.step(), out.roi(), out.step(), roi,
                                                                    0, spec.get(), work.data()));
        ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianBorder_8u_C1R(src.roi(), src.step(), src.roi(), src.step(), roi,
                                                                    0, spec.get(), work.data()));
        EXPECT_EQ(out.roiCopy(), src.roiCopy());
    }
}

TEST(GaussianBorder, ChecksInOrder) {
    Spec s8u, s32f, sWrap, sEven;
    makeSpec<G8uC1>(s8u, 3, 1.0f, ozkEdgeConstant);
    makeSpec<G32fC1>(s32f, 3, 1.0f, ozkEdgeReplicate);
    // Filter records no initialiser makes: a border rule and an even length written over a valid one.
    makeSpec<G8uC1>(sWrap, 3, 1.0f, ozkEdgeConstant);
    makeSpec<G8uC1>(sEven, 3, 1.0f, ozkEdgeConstant);
    // INT32_MIN + 1 is odd, so a test for even lengths cannot be what refuses it. Read as unsigned
    // it is 2147483649.
    const int32_t wrap = ozkEdgeWrap, four = 4, negative = INT32_MIN + 1;
    // The offsets copy the record's layout, the border at byte 12 and the kernel length at byte 0,
    // and have to follow it if it changes.
    std::memcpy(sWrap.bytes + 12, &wrap, 4);
    std::memcpy(sEven.bytes, &four, 4);
    Spec sHuge = s8u;
    std::memcpy(sHuge.bytes, &negative, 4);

    alignas(16) uint8_t src8[64 * 4] = {}, dst8[64 * 4] = {};
    alignas(16) float src32[64 * 4] = {}, dst32[64 * 4] = {};
    alignas(16) uint16_t src16[64 * 4] = {}, dst16[64 * 4] = {};
    std::vector<uint8_t> work(1 << 16);
    uint8_t* buf = work.data();
    const uint8_t v3[3] = {1, 2, 3};
    const OzkRoiSize roi{10, 4};
    // Here the step is held against the row before the size is looked at: step 9 with height 0
    // gives the step code, while the column exports report the size first. Step alignment is
    // tested before the record's contents, and in the record the length before the type. A null
    // value pointer fails for three channels with the constant rule but passes with replicate.
    expectChecks({
        {"null source before a bad step",
         [&] { return ozkiFilterGaussianBorder_8u_C1R(nullptr, 1, dst8, 1, roi, 0, s8u.get(), buf); }, ozkResultNullPointer},
        {"null spec", [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, dst8, 64, roi, 0, nullptr, buf); }, ozkResultNullPointer},
        {"null buffer", [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, dst8, 64, roi, 0, s8u.get(), nullptr); }, ozkResultNullPointer},
        {"step one byte short before a zero height",
         [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 9, dst8, 64, {10, 0}, 0, s8u.get(), buf); }, ozkResultBadStep},
        {"three-channel destination step short",
         [&] { return ozkiFilterGaussianBorder_8u_C3R(src8, 30, dst8, 29, {10, 2}, v3, s8u.get(), buf); }, ozkResultBadStep},
        {"exact steps accepted, three channels",
         [&] { return ozkiFilterGaussianBorder_8u_C3R(src8, 30, dst8, 30, {10, 2}, v3, s8u.get(), buf); }, ozkResultNoError},
        {"zero width", [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, dst8, 64, {0, 4}, 0, s8u.get(), buf); }, ozkResultBadSize},
        {"odd 16-bit step before a bad spec",
         [&] { return ozkiFilterGaussianBorder_16u_C1R(src16, 41, dst16, 64, roi, 0, sEven.get(), buf); }, ozkResultStepNotMultiple},
        {"32f step not a multiple of 4",
         [&] { return ozkiFilterGaussianBorder_32f_C1R(src32, 64, dst32, 42, roi, 0, s32f.get(), buf); }, ozkResultStepNotMultiple},
        {"even kernel length before a bad type",
         [&] { return ozkiFilterGaussianBorder_32f_C1R(src32, 64, dst32, 64, roi, 0, sEven.get(), buf); }, ozkResultBadArgument},
        {"kernel length negative when read signed",
         [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, dst8, 64, roi, 0, sHuge.get(), buf); }, ozkResultBadArgument},
        {"8u filter record given to a 32f filter",
         [&] { return ozkiFilterGaussianBorder_32f_C1R(src32, 64, dst32, 64, roi, 0, s8u.get(), buf); }, ozkResultBadDataType},
        {"32f filter record given to an 8u filter",
         [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, dst8, 64, roi, 0, s32f.get(), buf); }, ozkResultBadDataType},
        {"wrap border in the filter record",
         [&] { return ozkiFilterGaussianBorder_8u_C3R(src8, 64, dst8, 64, roi, nullptr, sWrap.get(), buf); }, ozkResultBadBorder},
        {"three channels, constant border, null values",
         [&] { return ozkiFilterGaussianBorder_8u_C3R(src8, 64, dst8, 64, roi, nullptr, s8u.get(), buf); }, ozkResultNullPointer},
        {"three channels, replicate border, null values",
         [&] { return ozkiFilterGaussianBorder_32f_C3R(src32, 128, dst32, 128, roi, nullptr, s32f.get(), buf); }, ozkResultNoError},
        {"in place with different steps",
         [&] { return ozkiFilterGaussianBorder_8u_C1R(src8, 64, src8, 32, roi, 0, s8u.get(), buf); }, ozkResultInPlaceNotSupported},
    });
}

// The work-buffer formula: the 100 x 50, k = 5 example gives 5072 bytes with 4-byte row
// pointers; each pointer is sizeof(void*) here.
TEST(GaussianGetBufferSize, FormulaAndChecks) {
    // What a pointer adds to the 4-byte figure: 4 on a 64-bit build, 0 on a 32-bit one.
    const int ptrExtra = int(sizeof(void*)) - 4;
    int32_t spec = -1, buf = -1;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({100, 50}, 5, ozkElem8u, 1, &spec, &buf));
    EXPECT_EQ(116, spec);
    // 55 row pointers are height plus k, 50 + 5, so a 64-bit build expects 5072 + 4 * 55 = 5292
    // bytes.
    EXPECT_EQ(5072 + ptrExtra * 55, buf);

    struct Row { OzkElemType type; int ch; int specBytes; };
    for (Row r : {Row{ozkElem8u, 3, 116}, Row{ozkElem16s, 1, 116}, Row{ozkElem16u, 3, 116}, Row{ozkElem32f, 1, 196},
                  Row{ozkElem32f, 3, 196}}) {
        ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({7, 3}, 5, r.type, r.ch, &spec, &buf));
        EXPECT_EQ(r.specBytes, spec) << r.type << " " << r.ch;
    }
    // 32f, one channel, ROI 10 x 3, k = 5: F1 = 16, m = 3; row and column queries give the rest.
    int32_t rowQ = 0, colQ = 0;
    // These two parts are asked of their own queries, so the expected sum follows when one of them
    // changes.
    ASSERT_EQ(ozkResultNoError, ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R({10, 3}, 5, &rowQ));
    ASSERT_EQ(ozkResultNoError, ozkiFilterColumnPipelineGetBufferSize_32f_C1R({10, 3}, 5, &colQ));
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({10, 3}, 5, ozkElem32f, 1, &spec, &buf));
    // The fixed terms add up to 1024 bytes; the two queried sizes and 3 + 5 = 8 pointers come on
    // top.
    EXPECT_EQ(4 * 8 * 16 + 4 * 5 * 16 + 96 + rowQ + 32 + colQ + 32 + int(sizeof(void*)) * 8 + 32, buf);

    auto query = [&](OzkRoiSize roi, unsigned k, int type, int ch, bool nullBuf = false) {
        // Both outputs are reset for each call, as sizes left by an earlier successful query would
        // upset the test for -1.
        spec = buf = -1;
        const OzkResult res = ozkiFilterGaussianGetBufferSize(roi, k, type, ch, &spec, nullBuf ? nullptr : &buf);
        if (res != ozkResultNoError) {
            EXPECT_TRUE(spec == -1 && buf == -1) << "an output changed on failure";
        }
        return res;
    };
    // The overlong length 40001 is odd and comes with a 1 x 1 ROI, so the length is at fault and
    // the argument code is due. In the last case the length is fine and the ROI makes the buffer
    // too large, which gives the size code.
    expectChecks({
        {"null size pointer before a bad ROI", [&] { return query({0, 0}, 4, 2, 2, true); }, ozkResultNullPointer},
        {"zero height before a bad length", [&] { return query({4, 0}, 4, 2, 2); }, ozkResultBadSize},
        {"even length before a bad type", [&] { return query({4, 4}, 4, 2, 2); }, ozkResultBadArgument},
        {"length 1", [&] { return query({4, 4}, 1, ozkElem8u, 1); }, ozkResultBadArgument},
        {"length 2^31 + 1", [&] { return query({4, 4}, 0x80000001u, ozkElem8u, 1); }, ozkResultBadArgument},
        {"length whose ring alone overflows", [&] { return query({1, 1}, 40001, ozkElem16s, 3); }, ozkResultBadArgument},
        {"type 8s before bad channels", [&] { return query({4, 4}, 3, ozkElem8s, 2); }, ozkResultBadDataType},
        {"four channels", [&] { return query({4, 4}, 3, ozkElem32f, 4); }, ozkResultBadChannelCount},
        {"ROI whose buffer overflows", [&] { return query({INT32_MAX / 4, 200}, 7, ozkElem32f, 3); }, ozkResultBadSize},
    });
    // The initialiser refuses the same overlong length.
    std::vector<uint8_t> scratch(64);
    Spec s;
    // Spec holds 576 bytes, while 40001 taps of two bytes need 80002, so the length has to be
    // refused before the taps are written.
    EXPECT_EQ(ozkResultBadArgument, ozkiFilterGaussianInit({1, 1}, 40001, 1.0f, 1, ozkElem16s, 3, s.get(), scratch.data()));
}

#ifdef OZK_HAVE_PEER
// The peer's separable filter with the same taps and replicated or constant borders: within one
// unit for 8u (two roundings here, one there) and within float rounding for 32f.
TEST(GaussianBorder, AgreesWithPeer) {
    for (int k : {3, 7, 11}) {
        for (int border : {ozkEdgeReplicate, ozkEdgeConstant}) {
            SCOPED_TRACE(::testing::Message() << "k=" << k << " border=" << border);
            const int w = 97, h = 45;
            cv::Mat s8(h, w, CV_8U), s32;
            // The upper bound is exclusive, so the pixels cover 0 to 255. s32 holds the same
            // picture for the float filter and for both peer calls.
            cv::randu(s8, 0, 256);
            s8.convertTo(s32, CV_32F);
            Spec q8, q32;
            makeSpec<G8uC1>(q8, k, 0.4f * k, border);
            makeSpec<G32fC1>(q32, k, 0.4f * k, border);
            int32_t specBytes = 0, bufBytes = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianGetBufferSize({w, h}, unsigned(k), ozkElem32f, 1, &specBytes, &bufBytes));
            std::vector<uint8_t> work(bufBytes);
            cv::Mat d8(h, w, CV_8U), d32(h, w, CV_32F);
            // Border value 0, here and in the 32f call, matches the default of sepFilter2D, which
            // the peer calls leave in place.
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianBorder_8u_C1R(s8.data, int(s8.step), d8.data, int(d8.step),
                                                                        {w, h}, 0, q8.get(), work.data()));
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussianBorder_32f_C1R(s32.ptr<float>(), int(s32.step),
                                                                         d32.ptr<float>(), int(d32.step), {w, h}, 0.0f,
                                                                         q32.get(), work.data()));
            cv::Mat k8(1, k, CV_32F), k32(1, k, CV_32F);
            for (int i = 0; i < k; ++i) {
                k8.at<float>(i) = float(static_cast<const int16_t*>(q8.taps())[i]) / 4096.0f;
                k32.at<float>(i) = static_cast<const float*>(q32.taps())[8 * i];
            }
            const int cvBorder = border == ozkEdgeReplicate ? cv::BORDER_REPLICATE : cv::BORDER_CONSTANT;
            cv::Mat p8, p32;
            // Source and result are both float, so the peer does not round to integers, neither
            // between the passes nor at the end.
            cv::sepFilter2D(s32, p8, CV_32F, k8, k8, cv::Point(-1, -1), 0, cvBorder);
            cv::sepFilter2D(s32, p32, CV_32F, k32, k32, cv::Point(-1, -1), 0, cvBorder);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Rounding in the row pass is off by at most a half, the column pass as a
                    // weighted mean does not enlarge that, and its own rounding adds another half.
                    // That makes 1.0, with 0.01 left for float error.
                    ASSERT_NEAR(p8.at<float>(y, x), float(d8.at<uint8_t>(y, x)), 1.01f) << x << "," << y;
                    ASSERT_NEAR(p32.at<float>(y, x), d32.at<float>(y, x), 2e-4f) << x << "," << y;
                }
        }
    }
}
#endif

}  // namespace
