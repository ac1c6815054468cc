// The shared vector vocabulary and the shared border rule against plain references.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/border.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "support/border_model.h"
#include "support/scalar.h"

namespace {

using namespace ozk;

// S is the size of one sample in bytes, so the 48 bytes hold 16 / S pixels of three samples and
// fill three vectors. The planes are compared before the rejoined bytes, since a gather and a
// scatter that share one wrong order would still pass the round trip alone.
template <int S>
void expectGatherScatterRoundTrip() {
    uint8_t in[48], out[48];
    // 7 is odd, so the 48 values stay distinct even where they wrap (i = 37 gives 262, stored as
    // 6), and a misplaced byte shows.
    for (int i = 0; i < 48; ++i) in[i] = uint8_t(i * 7 + 3);
    __m128i c[3];
    simd::gather3<S>(in, c[0], c[1], c[2]);
    uint8_t planes[3][16];
    for (int k = 0; k < 3; ++k) simd::storeu(planes[k], c[k]);
    constexpr int per = 16 / S;
    // Sample k of pixel i starts at byte (3 * i + k) * S of the packed data and at byte i * S of
    // its plane: S = 2, k = 2, i = 1 compares bytes 10 and 2.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < per; ++i)
            EXPECT_EQ(0, std::memcmp(planes[k] + i * S, in + (3 * i + k) * S, S)) << "S " << S << " ch " << k << " px " << i;
    simd::scatter3<S>(out, c[0], c[1], c[2]);
    EXPECT_EQ(0, std::memcmp(in, out, 48)) << "S " << S;
}

TEST(Simd, GatherAndScatterThreeChannels) {
    expectGatherScatterRoundTrip<1>();
    expectGatherScatterRoundTrip<2>();
    expectGatherScatterRoundTrip<4>();
}

TEST(Simd, PartialLoadsAndStoresTouchOnlyTheirBytes) {
    for (int n = 0; n <= 8; ++n) {
        // The ninth element of dst lies past a full vector, so a store that runs on is seen even
        // at n = 8. Lanes from n up must load as 0, while the same elements of dst must keep their
        // -1.
        float src[8], dst[9];
        for (int i = 0; i < 8; ++i) src[i] = float(i + 1);
        for (float& d : dst) d = -1.0f;
        const __m256 v = simd::loadPartial8f(src, n);
        float lanes[8];
        simd::storeu8f(lanes, v);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(i < n ? src[i] : 0.0f, lanes[i]);
        simd::storePartial8f(dst, v, n);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(i < n ? src[i] : -1.0f, dst[i]);
    }
    for (std::size_t n = 0; n <= 16; ++n) {
        uint8_t src[16], dst[17];
        for (int i = 0; i < 16; ++i) src[i] = uint8_t(200 + i);
        std::memset(dst, 0xAA, sizeof dst);
        simd::storePartial(dst, simd::loadPartial(src, n), n);
        for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(i < n ? src[i] : 0xAA, dst[i]);
    }
}

TEST(Simd, ClampRoundAgreesWithItsScalarForm) {
    const float values[] = {-1e30f, -32769.5f, -32768.6f, -129.5f, -0.5f, -0.0f, 0.5f, 1.5f, 2.5f, 127.5f,
                            254.5f, 255.4f, 255.6f, 32767.5f, 65535.4f, 65535.6f, 1e30f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        alignas(32) int32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), clampRound8<uint8_t>(_mm256_set1_ps(v)));
        EXPECT_EQ(int(clampRound<uint8_t>(v)), lanes[0]) << v;
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), clampRound8<int16_t>(_mm256_set1_ps(v)));
        EXPECT_EQ(int(clampRound<int16_t>(v)), lanes[0]) << v;
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), clampRound8<uint16_t>(_mm256_set1_ps(v)));
        EXPECT_EQ(int(clampRound<uint16_t>(v)), lanes[0]) << v;
    }
    // Fixed results are needed too, because the two forms could agree on a wrong value. NaN ends
    // at the lower limit here, unlike in the clamp from the top.
    EXPECT_EQ(0, clampRound<uint8_t>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(2, clampRound<uint8_t>(2.5f));  // ties to even in the default mode
    EXPECT_EQ(255, clampRound<uint8_t>(1e30f));
}

// The clamp from the top: scalar and four lanes agree, and a NaN gives the maximum.
TEST(Saturate, ClampFromTheTopAgreesWithItsLanes) {
    const float values[] = {-1e30f, -32769.5f, -32768.0f, -0.5f, 0.5f, 1.5f, 254.5f, 255.5f, 32767.4f, 65535.5f, 1e30f,
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), clampRound4HighFirst<uint8_t>(_mm_set1_ps(v)));
        EXPECT_EQ(int(clampRoundHighFirst<uint8_t>(v)), lanes[0]) << v;
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), clampRound4HighFirst<int16_t>(_mm_set1_ps(v)));
        EXPECT_EQ(int(clampRoundHighFirst<int16_t>(v)), lanes[0]) << v;
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), clampRound4HighFirst<uint16_t>(_mm_set1_ps(v)));
        EXPECT_EQ(int(clampRoundHighFirst<uint16_t>(v)), lanes[0]) << v;
    }
    // SSE minimum and maximum return their second operand when either one is NaN, so the operand
    // order in a clamp of this kind decides which limit a NaN reaches.
    EXPECT_EQ(32767, clampRoundHighFirst<int16_t>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(-32768, clampRoundHighFirst<int16_t>(-1e30f));
    EXPECT_EQ(254, clampRoundHighFirst<uint8_t>(254.5f));  // ties to even in the default mode
}

TEST(Simd, SaturatingPacksOfEightLanes) {
    const __m256i v = _mm256_setr_epi32(-70000, -129, -1, 0, 127, 255, 256, 70000);
    uint8_t u8[8];
    simd::storeSat8(u8, v);
    // The limits apply to the full 32-bit value: 256 becomes 255 and must not wrap to 0, and -129
    // becomes 0 here but survives unchanged in the int16_t case.
    const uint8_t e8[8] = {0, 0, 0, 0, 127, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(u8, e8, 8));
    int16_t s16[8];
    simd::storeSat8(s16, v);
    const int16_t e16[8] = {-32768, -129, -1, 0, 127, 255, 256, 32767};
    EXPECT_EQ(0, std::memcmp(s16, e16, 16));
    uint16_t u16[8];
    simd::storeSat8(u16, v);
    const uint16_t eu16[8] = {0, 0, 0, 0, 127, 255, 256, 65535};
    EXPECT_EQ(0, std::memcmp(u16, eu16, 16));
}

// Sixteen lanes saturate like eight, in lane order across both vectors, to both 8-bit types.
TEST(Simd, SaturatingPacksOfSixteenLanes) {
    // AVX2 packs work inside each 128-bit half, so without a reorder the first four lanes of hi
    // would land before the last four of lo. The input 32768 also catches a first step that
    // truncates to 16 bits: it would turn into -32768 and end at the lower limit.
    const __m256i lo = _mm256_setr_epi32(-70000, -129, -128, -1, 0, 1, 127, 128);
    const __m256i hi = _mm256_setr_epi32(254, 255, 256, 32767, 32768, 70000, 3, 200);
    uint8_t u8[16];
    simd::storeSat16(u8, lo, hi);
    const uint8_t eu[16] = {0, 0, 0, 0, 0, 1, 127, 128, 254, 255, 255, 255, 255, 255, 3, 200};
    EXPECT_EQ(0, std::memcmp(u8, eu, 16));
    int8_t s8[16];
    simd::storeSat16(s8, lo, hi);
    const int8_t es[16] = {-128, -128, -128, -1, 0, 1, 127, 127, 127, 127, 127, 127, 127, 127, 3, 127};
    EXPECT_EQ(0, std::memcmp(s8, es, 16));
}

// Rounding in float follows the current mode (ties to even by default, toward zero when set);
// lane8f picks each element of two halves.
TEST(Simd, RoundInFloatAndLaneOfEight) {
    alignas(32) float in[8] = {0.5f, 1.5f, -2.5f, 2.4f, -0.6f, 1e9f, -3.5f, 7.0f}, out[8];
    simd::storeu8f(out, simd::roundInFloat8(simd::loadu8f(in)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(std::nearbyint(in[i]), out[i]) << i;
    // The rounding mode is thread state, so it is restored before the comparisons; otherwise later
    // tests on this thread would round toward zero. std::trunc does not depend on it.
    const unsigned mode = _MM_GET_ROUNDING_MODE();
    _MM_SET_ROUNDING_MODE(_MM_ROUND_TOWARD_ZERO);
    __m256 v = simd::loadu8f(in);
    asm volatile("" : "+x"(v));  // the compiler assumes the default mode: keep it from reusing the first result
    simd::storeu8f(out, simd::roundInFloat8(v));
    _MM_SET_ROUNDING_MODE(mode);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(std::trunc(in[i]), out[i]) << i;
    const __m128 lo = simd::loadu4f(in), hi = simd::loadu4f(in + 4);
    const float got[8] = {_mm_cvtss_f32(simd::lane8f<0>(lo, hi)), _mm_cvtss_f32(simd::lane8f<1>(lo, hi)),
                          _mm_cvtss_f32(simd::lane8f<2>(lo, hi)), _mm_cvtss_f32(simd::lane8f<3>(lo, hi)),
                          _mm_cvtss_f32(simd::lane8f<4>(lo, hi)), _mm_cvtss_f32(simd::lane8f<5>(lo, hi)),
                          _mm_cvtss_f32(simd::lane8f<6>(lo, hi)), _mm_cvtss_f32(simd::lane8f<7>(lo, hi))};
    EXPECT_EQ(0, std::memcmp(got, in, sizeof(got)));
}

TEST(Border, AxisEqualsTheIndependentModel) {
    const int modes[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeWrap, ozkEdgeReflect, ozkEdgeReflectWithEdge};
    // Positions run up to 20 past either end of an axis as short as one pixel, so the wrapping and
    // reflecting modes must fold many times and not just once. At n = 1 a reflection about the
    // edge pixel has a period of 2n - 2 = 0, which needs its own handling.
    for (int mode : modes)
        for (int n = 1; n <= 7; ++n)
            for (int lo = 0; lo <= 3; ++lo)
                for (int hi = 0; hi <= 3; ++hi)
                    for (int x = -20; x < n + 20; ++x) {
                        const border::Source s = border::Axis(n, mode, lo, hi).resolve(x);
                        const std::optional<int> m = ozktest::borderSource(x, n, mode, lo, hi);
                        // The model returns no position where the border constant applies, and pos
                        // is compared only when there is one.
                        ASSERT_EQ(!m.has_value(), s.constant) << mode << " n " << n << " x " << x;
                        if (m) {
                            ASSERT_EQ(*m, s.pos) << mode << " n " << n << " lo " << lo << " hi " << hi << " x " << x;
                        }
                    }
}

TEST(Border, KernelAxesTakeTheirSidesFromTheCode) {
    // With kernel size 5 and anchor 1 the kernel reaches 1 pixel to the low side and 5 - 1 - 1 = 3
    // to the high side. A side counts as readable memory only if its flag is set, so the right
    // flag alone gives 0 and 3.
    const border::Axis r = border::rowAxis(10, 5, 1, ozkEdgeReplicate | ozkEdgeMemRight);
    EXPECT_EQ(0, r.memLow);
    EXPECT_EQ(3, r.memHigh);
    const border::Axis c = border::columnAxis(10, 5, 1, ozkEdgeFromMemory);
    EXPECT_EQ(1, c.memLow);
    EXPECT_EQ(3, c.memHigh);
    // Position 12 is the last of the three readable ones past 9 and maps to itself. The flag for
    // the rows above has no effect on a row axis, so there 12 is replicated to 9.
    EXPECT_EQ(12, c.resolve(12).pos);
    EXPECT_EQ(9, border::rowAxis(10, 5, 1, ozkEdgeReplicate | ozkEdgeMemAbove).resolve(12).pos);
}

TEST(Checks, ImageScreenInTheCommonOrder) {
    uint8_t buf[64];
    // The cases fix which error wins when several apply: a null pointer comes before a zero size,
    // and a step shorter than the row before one that is no multiple. Step 7 is both odd and below
    // 4 * 2 bytes, yet it reports the bad step.
    EXPECT_EQ(ozkResultNullPointer, checkImages(0, 0, {{nullptr, 0, 1}}, 1));
    EXPECT_EQ(ozkResultNullPointer, checkImages(4, 4, {{buf, 4, 1}}, 1, {nullptr}));
    EXPECT_EQ(ozkResultBadSize, checkImages(0, 4, {{buf, 4, 1}}, 1));
    EXPECT_EQ(ozkResultBadStep, checkImages(4, 4, {{buf, 4, 1}, {buf, 7, 2}}, 2));
    EXPECT_EQ(ozkResultStepNotMultiple, checkImages(4, 4, {{buf, 8, 2}, {buf, 9, 2}}, 2));
    EXPECT_EQ(ozkResultNoError, checkImages(4, 4, {{buf, 8, 2}, {buf, 10, 2}}, 2, {buf}));
    int32_t size = -1;
    // A size over INT32_MAX must leave the output as it was, which the -1 shows.
    EXPECT_EQ(ozkResultBadSize, writeSize(int64_t(INT32_MAX) + 1, &size));
    EXPECT_EQ(-1, size);
    EXPECT_EQ(ozkResultNoError, writeSize(123, &size));
    EXPECT_EQ(123, size);
}

// The aligned-store loop: the first vector at 0, every later one on a vector boundary of the
// destination, no vector past the end, and the elements it reports as done covered without a gap,
// for every offset of the destination (odd byte offsets included) and lengths around the vector.
template <class T, int N>
void checkAlignedSteps() {
    // The area only lends its addresses; no element is read or written. Its 64-byte alignment
    // makes offset the true distance from a vector boundary.
    alignas(64) T area[8 * N];
    for (int offset = 0; offset < int(N * sizeof(T)); ++offset) {
        const T* d = reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(area) + offset);
        for (int total = 0; total <= 3 * N + 1; ++total) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " total " << total);
            std::vector<int> starts;
            // The vector at 0 may overlap the next one. For int16_t with N = 8 and offset 10 the
            // boundary is 6 bytes away, so a long row starts at 0, 3, 11 and so on.
            const int32_t done = alignedSteps<N>(d, total, [&](int32_t e) { starts.push_back(e); });
            std::vector<bool> covered(std::size_t(total), false);
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const int e = starts[i];
                ASSERT_TRUE(e >= 0 && e + N <= total);
                // If the offset is no multiple of the element size, no element can ever fall on a
                // boundary, so only range and coverage are checked.
                if (i > 0 && offset % int(sizeof(T)) == 0) {
                    EXPECT_EQ(0u, addressOf(d + e) % (N * sizeof(T)));
                }
                for (int j = e; j < e + N; ++j) covered[std::size_t(j)] = true;
            }
            EXPECT_EQ(total < N, starts.empty());
            // A row shorter than N is left wholly to the caller; a longer one may leave at most N
            // - 1 elements.
            EXPECT_LE(total - done, total < N ? total : N - 1);
            for (int j = 0; j < done; ++j) EXPECT_TRUE(covered[std::size_t(j)]) << j;
        }
    }
}

TEST(Simd, AlignedStepsCoverTheRowOnVectorBoundaries) {
    checkAlignedSteps<uint8_t, 16>();
    checkAlignedSteps<int16_t, 8>();
    checkAlignedSteps<float, 8>();
    // An odd address can never reach a boundary in steps of two bytes, so the answer is 0 and not
    // an endless or rounded count. From 0x100a to 0x1010 there are 6 bytes, or 3 elements.
    EXPECT_EQ(0, elementsToAligned<16>(reinterpret_cast<const int16_t*>(uintptr_t(0x1001))));
    EXPECT_EQ(3, elementsToAligned<16>(reinterpret_cast<const int16_t*>(uintptr_t(0x100a))));
    EXPECT_EQ(0, elementsToAligned<32>(reinterpret_cast<const float*>(uintptr_t(0x1020))));
}

}  // namespace
