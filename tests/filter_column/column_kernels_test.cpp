// Every column kernel through its export against the scalar models: kernel lengths 1 to 7 and 13,
// widths across the block and tail boundaries, heights 1 to 10 (single rows and every size of row
// group the kernels compute together), rows and destinations on and off 16- and
// 32-byte boundaries; three-channel rows against per-channel filtering; guard pages around every
// row, the destination and the work buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "filter_column/column_fixture.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using namespace coltest;
using ozktest::Guard;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;
using ozktest::Rng;

// Small keeps 16-bit data low: 13 products of 300 x 40 make at most 156000, which a float holds
// exactly. Full draws 16-bit samples and taps through rng.value instead. Float samples and taps
// ignore the choice.
enum class Data { Small, Full };

template <class T>
T sampleOf(Rng& rng, Data d) {
    if constexpr (std::is_same_v<T, float>) return float(rng.uniformReal(-1000.0, 1000.0));
    else if constexpr (std::is_same_v<T, uint16_t>) return d == Data::Small ? T(rng.uniformInt(0, 3000)) : rng.value<T>();
    else return d == Data::Small ? T(rng.uniformInt(-300, 300)) : rng.value<T>();
}

template <class T>
T tapOf(Rng& rng, Data d) {
    if constexpr (std::is_same_v<T, float>) return float(rng.uniformReal(-2.0, 2.0));
    else if constexpr (std::is_same_v<T, uint16_t>) return d == Data::Small ? T(rng.uniformInt(0, 50)) : rng.value<T>();
    else return d == Data::Small ? T(rng.uniformInt(-40, 40)) : rng.value<T>();
}

// All k taps are drawn before the mirroring, so both settings use the generator equally. For k = 5
// tap 0 is copied to 4 and 1 to 3, and the middle stays. Symmetric taps matter because some
// kernels add the outer rows first when the outer taps agree.
template <class T>
std::vector<T> makeTaps(Rng& rng, int k, bool symmetric, Data d) {
    std::vector<T> t(static_cast<std::size_t>(k));
    for (auto& v : t) v = tapOf<T>(rng, d);
    if (symmetric)
        for (int l = 0; l < k / 2; ++l) t[std::size_t(k - 1 - l)] = t[std::size_t(l)];
    return t;
}

// Offsets of the source rows (cycled over the rows) and of the destination from 64-byte
// boundaries, in elements; 4 stands for 16 bytes (on 16 but not on 32), 5 for an odd address
// (the taps then lie at an odd address too).
struct Placement {
    const char* what;
    int srcOffsetElems[8];
    int dstOffsetElems;
};
// In the placement with one row in eight off, entry 6 is the misaligned one. With k = 5 and height
// 10, output rows 2 to 6 read it and the others do not, so one call has to handle both kinds of
// window.
const Placement kPlacements[] = {
    {"all on 32-byte boundaries", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"all on 16 but not 32", {4, 4, 4, 4, 4, 4, 4, 4}, 4},
    {"rows mixed, destination off", {0, 1, 2, 0, 1, 2, 0, 1}, 1},
    {"rows aligned, destination off", {0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {"rows off, destination aligned", {1, 1, 1, 1, 1, 1, 1, 1}, 0},
    {"one row in eight off", {0, 0, 0, 0, 0, 0, 1, 0}, 0},
    {"odd addresses", {5, 5, 5, 5, 5, 5, 5, 5}, 5},
};

template <class T>
int placementBytes(int elems) {
    // The codes 4 and 5 mean bytes whatever the type: 4 float elements would be 16 bytes, but 4
    // int16_t only 8 and 4 uint8_t only 4. Other values scale with the element, so 1 is 2 bytes
    // for int16_t.
    return elems == 4 ? 16 : elems == 5 ? 1 : elems * int(sizeof(T));
}

// Builds the rows, asks for the buffer size, runs the export, then recomputes each output with the
// family's model and checks the canaries. An ASSERT only leaves this function, so sweep must look
// for a fatal failure itself.
template <class F>
void checkCase(int k, int width, int height, const Placement& p, const std::vector<typename F::Tap>& taps,
               int divisor, Rng& rng, Data data) {
    using Src = typename F::Src;
    using Dst = typename F::Dst;
    const int entries = height + k - 1;
    std::vector<int> offs;
    for (int i = 0; i < entries; ++i) offs.push_back(placementBytes<Src>(p.srcOffsetElems[i % 8]));
    RowBlock<Src> src(width, offs);
    src.fill([&](int, int) { return sampleOf<Src>(rng, data); });
    RowBlock<Dst> dst = RowBlock<Dst>::uniform(width, height, placementBytes<Dst>(p.dstOffsetElems));
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, F::size(1, {width, height}, k, &bytes));
    std::vector<uint8_t> buffer(static_cast<std::size_t>(bytes));
    using Tap = typename F::Tap;
    // The spare byte lets the taps start at data() + 1, an odd address, because the vector's own
    // storage is aligned. The model keeps reading the original taps, so only the export sees the
    // odd pointer.
    std::vector<uint8_t> oddTaps(taps.size() * sizeof(Tap) + 1);
    std::memcpy(oddTaps.data() + 1, taps.data(), taps.size() * sizeof(Tap));
    const Tap* callTaps = p.dstOffsetElems == 5 ? reinterpret_cast<const Tap*>(oddTaps.data() + 1) : taps.data();
    ASSERT_EQ(ozkResultNoError, F::run(1, src.rows(), dst.row(0), dst.step(), {width, height}, callTaps, k, divisor,
                                       buffer.data()));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // dst.row(y) is passed for its address, not its contents: model16s needs its alignment
            // to know the block size. rows() + y moves the window down one entry per output row.
            const Dst want = F::expect(src.rows() + y, taps.data(), k, divisor, width, y, x, dst.row(y));
            ASSERT_TRUE(sameValue(want, dst.get(y, x)))
                << F::kName << " k " << k << " width " << width << " height " << height << " (" << p.what
                << ") divisor " << divisor << " at y " << y << " x " << x << ": want " << double(want) << " got "
                << double(dst.get(y, x));
        }
    ASSERT_TRUE(dst.outsideUnchanged()) << F::kName << " k " << k << " width " << width;
}

template <class F>
void sweep(unsigned mxcsr = ozktest::kMxcsrNearest) {
    // The model rounds in the current mode too, so the scope has to be in force for both the
    // export and the expected value, up to the check at the end.
    ozktest::MxcsrScope mode(mxcsr);
    Rng rng(77);
    const int divisors[] = {1, 3, -2, 7, 16, -1, 100, 40000};
    int turn = 0;
    for (Data data : {Data::Small, Data::Full})
        for (int k : {1, 2, 3, 4, 5, 7, 13})
            for (int height : {1, 2, 3, 5, 9, 10})
                for (const Placement& p : kPlacements)
                    for (int width = 1; width <= 40; ++width) {
                        const bool sym = (turn & 1) != 0;
                        // Symmetric taps fall on odd turns, and odd indexes hold only 3, 7, -1 and
                        // 40000. Without the override, 16 at index 4 would never meet symmetric
                        // taps, the pairing that the Low_16s divisor-16 path needs. Turn 3 gives
                        // 16, turn 5 gives -1, turn 9 gives 16.
                        const int divisor = sym ? (turn % 3 == 0 ? 16 : divisors[turn % 8]) : divisors[turn % 8];
                        ++turn;
                        checkCase<F>(k, width, height, p, makeTaps<typename F::Tap>(rng, k, sym, data), divisor,
                                     rng, data);
                        if (::testing::Test::HasFatalFailure()) return;
                    }
    // Float work sets the sticky exception flags, so they are masked out; the remaining control
    // bits must be as the scope set them.
    EXPECT_EQ(mxcsr, _mm_getcsr() & ~ozktest::kMxcsrFlagBits) << "rounding mode changed";
}

TEST(ColumnKernels, Int16RowsTo8s) { sweep<Fam16s8s>(); }
TEST(ColumnKernels, Int16RowsTo8u) { sweep<Fam16s8u>(); }
TEST(ColumnKernels, Int16RowsTo16s) { sweep<Fam16s>(); }
TEST(ColumnKernels, Uint16Rows) { sweep<Fam16u>(); }
TEST(ColumnKernels, FloatRows) { sweep<Fam32f>(); }
TEST(ColumnKernels, LowPrecisionRows) { sweep<FamLow>(); }

// The rounding of every sample, block or tail, follows the caller's mode.
TEST(ColumnKernels, RoundingFollowsTheCurrentMode) {
    sweep<Fam16s8u>(ozktest::kMxcsrDown);
    sweep<Fam16s>(ozktest::kMxcsrUp);
    sweep<Fam16u>(ozktest::kMxcsrTowardZero);
}

// A C3 export runs over 3 x width samples; with exact arithmetic (small values, divisors that
// are powers of two) it equals filtering each channel alone.
template <class F>
void checkThreeChannels() {
    using Src = typename F::Src;
    using Dst = typename F::Dst;
    // Exactness matters because the two exports cut a row differently: with k = 3 and w = 5,
    // output row 1 has 15 samples in C3, 8 of them in a block, but only 5 in C1, all tail.
    Rng rng(5);
    for (int k : {3, 5, 7})
        for (int w = 1; w <= 13; ++w) {
            const int height = 3, entries = height + k - 1;
            auto taps = makeTaps<typename F::Tap>(rng, k, w % 2 == 0, Data::Small);
            // Widths 6 and 12 get symmetric taps and divisor 16 together, so k = 5 also brings the
            // Low_16s divisor-16 path into the comparison.
            const int divisor = w % 3 == 0 ? 16 : 2;
            RowBlock<Src> src = RowBlock<Src>::uniform(3 * w, entries, 0);
            src.fill([&](int, int) {
                // Float samples are whole numbers here, but float taps stay fractional, so for 32f
                // the equality rests on blocks and tails adding the terms in one order, as
                // model32f does.
                return std::is_floating_point_v<Src> ? Src(rng.uniformInt(-64, 64)) : sampleOf<Src>(rng, Data::Small);
            });
            RowBlock<Dst> dst = RowBlock<Dst>::uniform(3 * w, height, 0);
            int32_t bytes = 0;
            ASSERT_EQ(ozkResultNoError, F::size(3, {w, height}, k, &bytes));
            std::vector<uint8_t> buffer(static_cast<std::size_t>(bytes));
            ASSERT_EQ(ozkResultNoError,
                      F::run(3, src.rows(), dst.row(0), dst.step(), {w, height}, taps.data(), k, divisor, buffer.data()));
            for (int c = 0; c < 3; ++c) {
                // Picks channel c out of the interleaved rows, so a C1 run on the plane must give
                // samples c, c + 3, c + 6 and so on of the C3 output.
                RowBlock<Src> plane = RowBlock<Src>::uniform(w, entries, 0);
                plane.fill([&](int i, int x) { return src.row(i)[3 * x + c]; });
                RowBlock<Dst> out = RowBlock<Dst>::uniform(w, height, 0);
                ASSERT_EQ(ozkResultNoError, F::size(1, {w, height}, k, &bytes));
                std::vector<uint8_t> b1(static_cast<std::size_t>(bytes));
                ASSERT_EQ(ozkResultNoError,
                          F::run(1, plane.rows(), out.row(0), out.step(), {w, height}, taps.data(), k, divisor, b1.data()));
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_TRUE(sameValue(out.row(y)[x], dst.row(y)[3 * x + c]))
                            << F::kName << " k " << k << " w " << w << " channel " << c << " y " << y << " x " << x;
            }
        }
}

TEST(ColumnKernels, ThreeChannelsEqualPerChannelFiltering) {
    checkThreeChannels<Fam16s8s>();
    checkThreeChannels<Fam16s8u>();
    checkThreeChannels<Fam16s>();
    checkThreeChannels<Fam16u>();
    checkThreeChannels<Fam32f>();
    checkThreeChannels<FamLow>();
}

// Each row against a no-access page (after it, then before it), the destination's last row and
// the work buffer of exactly the queried size against one too: a read or write past what the
// call may touch faults. Masked and one-at-a-time tails are covered by the odd widths.
template <class F>
void checkGuarded(int channels) {
    using Src = typename F::Src;
    using Dst = typename F::Dst;
    Rng rng(9);
    for (Guard side : {Guard::After, Guard::Before})
        for (int k : {1, 3, 5, 7})
            for (int w = 1; w <= 21; ++w) {
                const int height = 7, entries = height + k - 1, samples = w * channels;
                // The unique_ptrs own the rows and must outlive the run, as entry holds bare
                // pointers into them. Growing the vector moves the owners, not the row bytes.
                std::vector<std::unique_ptr<GuardedBuffer>> rows;
                std::vector<const Src*> entry;
                for (int i = 0; i < entries; ++i) {
                    rows.push_back(std::make_unique<GuardedBuffer>(std::size_t(samples) * sizeof(Src), side));
                    for (int x = 0; x < samples; ++x) rows.back()->as<Src>()[x] = sampleOf<Src>(rng, Data::Small);
                    entry.push_back(rows.back()->as<Src>());
                }
                GuardedImage<Dst> dst(w, height, channels, 3);
                dst.fillAll([](int, int, int) { return Dst(0); });
                auto taps = makeTaps<typename F::Tap>(rng, k, true, Data::Small);
                // Symmetric taps with divisor 16 and height 7 lead k = 5 of the Low_16s family
                // into its divisor-16 path.
                const int divisor = 16;
                int32_t bytes = 0;
                ASSERT_EQ(ozkResultNoError, F::size(channels, {w, height}, k, &bytes));
                GuardedBuffer buffer(std::size_t(bytes), Guard::After);
                ASSERT_EQ(ozkResultNoError, F::run(channels, entry.data(), dst.roi(), dst.step(), {w, height},
                                                   taps.data(), k, divisor, buffer.data()));
                ASSERT_TRUE(dst.outsideUnchanged()) << F::kName << " k " << k << " w " << w;
                ASSERT_TRUE(buffer.slackIntact());
                for (const auto& r : rows) ASSERT_TRUE(r->slackIntact()) << "a source row was written";
                for (int y = 0; y < height; ++y) {
                    // The model gets samples, not w, because block limits count samples: w = 5
                    // with three channels is a row of 15. The real row addresses go along too,
                    // since a row that ends at a page starts at an alignment set by its length.
                    const Dst* d = &dst.at(0, y);
                    for (int x = 0; x < samples; ++x)
                        ASSERT_TRUE(sameValue(F::expect(entry.data() + y, taps.data(), k, divisor, samples, y, x, d), d[x]))
                            << F::kName << " k " << k << " w " << w << " y " << y << " x " << x;
                }
            }
}

TEST(ColumnKernels, NothingOutsideRowsDestinationOrBuffer) {
    for (int channels : {1, 3}) {
        checkGuarded<Fam16s8s>(channels);
        checkGuarded<Fam16s8u>(channels);
        checkGuarded<Fam16s>(channels);
        checkGuarded<Fam16u>(channels);
        checkGuarded<Fam32f>(channels);
        checkGuarded<FamLow>(channels);
    }
}

// Entries may name the same row several times.
TEST(ColumnKernels, RepeatedEntries) {
    const int w = 19;
    std::vector<int16_t> a(w), b(w), c(w);
    for (int x = 0; x < w; ++x) {
        a[x] = int16_t(3 * x - 20);
        b[x] = int16_t(7 - x);
        c[x] = a[x];
    }
    const int16_t* same[] = {a.data(), a.data(), b.data()};
    const int16_t* distinct[] = {a.data(), c.data(), b.data()};
    const int16_t taps[] = {2, -3, 5};
    std::vector<uint8_t> buffer(4096);
    for (int k : {3, 5, 2}) {
        // a appears three times and b twice; dist5 replaces the second and third a by the copy c.
        // The pass with k = 2 uses just the first two entries and taps of the short lists.
        const int16_t* same5[] = {a.data(), a.data(), b.data(), b.data(), a.data()};
        const int16_t* dist5[] = {a.data(), c.data(), b.data(), b.data(), c.data()};
        const int16_t t5[] = {2, -3, 5, 1, 1};
        std::vector<int16_t> d1(w), d2(w);
        ASSERT_EQ(0, ozkiFilterColumnPipeline_16s_C1R(k == 5 ? same5 : same, d1.data(), 2 * w, {w, 1},
                                                      k == 5 ? t5 : taps, k, 3, buffer.data()));
        ASSERT_EQ(0, ozkiFilterColumnPipeline_16s_C1R(k == 5 ? dist5 : distinct, d2.data(), 2 * w, {w, 1},
                                                      k == 5 ? t5 : taps, k, 3, buffer.data()));
        EXPECT_EQ(d1, d2) << "k " << k;
    }
}

}  // namespace
