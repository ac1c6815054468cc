// The exported row pipeline: size queries, the order of the argument checks, and whole images
// through every export against the scalar reference.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <cmath>
#include <vector>

#include "filter_row/row_pipeline.h"
#include "filter_row/row_reference.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::CheckCase;

using SizeQuery = OzkResult (*)(OzkRoiSize, int32_t, int32_t*);
// Expected buffer size of one layout, as perTap x k + fixed bytes. atOne repeats the size for k =
// 1 as a separate literal, such as 48 + 112 = 160, so that a mistyped factor in the table shows
// up.
struct Query {
    std::string name;
    SizeQuery f;
    int perTap, fixed, atOne;
};

const std::vector<Query>& queries() {
    static const std::vector<Query> q = {
        {"16s_C1R", ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R, 48, 112, 160},
        {"16s_C3R", ozkiFilterRowBorderPipelineGetBufferSize_16s_C3R, 40, 96, 136},
        {"16u_C1R", ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R, 64, 96, 160},
        {"16u_C3R", ozkiFilterRowBorderPipelineGetBufferSize_16u_C3R, 128, 96, 224},
        {"32f_C1R", ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R, 48, 96, 144},
        {"32f_C3R", ozkiFilterRowBorderPipelineGetBufferSize_32f_C3R, 144, 96, 240},
        {"8u16s_C1R", ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R, 36, 144, 180},
        {"8u16s_C3R", ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C3R, 60, 144, 204},
        {"Low_16s_C1R", ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C1R, 24, 96, 120},
        {"Low_16s_C3R", ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C3R, 208, 96, 304},
    };
    return q;
}

// Checks the size formula and that a refused query leaves the output alone. The value -1 is
// written beforehand and must survive each error.
TEST(RowPipelineSize, FormulasChecksAndOverflow) {
    for (const Query& q : queries()) {
        SCOPED_TRACE(q.name);
        int32_t size = -1;
        // The region and k are invalid as well, so this also shows that the null test comes before
        // the size tests.
        EXPECT_EQ(ozkResultNullPointer, q.f({0, 0}, 0, nullptr));
        for (OzkRoiSize roi : {OzkRoiSize{0, 5}, OzkRoiSize{5, 0}}) {
            EXPECT_EQ(ozkResultBadSize, q.f(roi, 3, &size));
            EXPECT_EQ(-1, size);
        }
        EXPECT_EQ(ozkResultBadSize, q.f({5, 5}, 0, &size));
        EXPECT_EQ(-1, size);
        EXPECT_EQ(ozkResultNoError, q.f({1, 1}, 1, &size));
        EXPECT_EQ(q.atOne, size);
        // The region must be valid but does not enter the size: 100000 x 3 with seven taps still
        // needs only 7 x 48 + 112 = 448 bytes in the first layout.
        EXPECT_EQ(ozkResultNoError, q.f({100000, 3}, 7, &size));
        EXPECT_EQ(7 * q.perTap + q.fixed, size);
        // The largest k whose size fits, and the next one.
        const int64_t kMax = (int64_t(std::numeric_limits<int32_t>::max()) - q.fixed) / q.perTap;
        // For 48 bytes per tap and 112 fixed, kMax is 44739240 and the size 2147483632, which fits
        // in 32 bits. One more tap would need 2147483680 and must be refused. The limit is
        // computed in 64 bits so the test itself cannot overflow.
        EXPECT_EQ(ozkResultNoError, q.f({1, 1}, int32_t(kMax), &size));
        EXPECT_EQ(kMax * q.perTap + q.fixed, size);
        size = -1;
        EXPECT_EQ(ozkResultBadSize, q.f({1, 1}, int32_t(kMax + 1), &size));
        EXPECT_EQ(-1, size);
    }
}

// ---- Check order ---------------------------------------------------------------------------------

// One export behind a uniform call: element size, channels and whether its step must be a multiple.
struct Filter {
    std::string name;
    // The element size is that of the source, since it drives the step checks. The 8u16s layouts
    // therefore list 1 although their output is 16-bit.
    int elemBytes, channels;
    SizeQuery query;
    // src, step, rows, roi, k, anchor, border, valuePtr (null to pass a null C3 value), divisor, buffer,
    // tapsNull
    std::function<OzkResult(const void*, int32_t, void**, OzkRoiSize, int32_t, int32_t, int32_t, bool, int32_t,
                            uint8_t*, bool)>
        call;
    // Tells CheckOrder which divisors to try. NonZero refuses 0 but takes -1, AtLeastOne refuses
    // both, and None stands for the float exports, which have no divisor parameter.
    enum DivisorRule { None, NonZero, AtLeastOne, CoreNonZero } divisor;
};

// Wraps a typed one-channel export in the uniform signature of Filter. The flag for a null value
// is ignored because the border value is passed by value here. The taps are 64 zeros, so a call
// that is meant to succeed must keep k at 64 or less.
template <class S, class D, class Tap, class F>
auto c1Call(F f) {
    return [f](const void* s, int32_t st, void** rows, OzkRoiSize roi, int32_t k, int32_t a, int32_t border, bool,
               int32_t div, uint8_t* buf, bool tapsNull) {
        static const Tap taps[64] = {};
        // The float exports take one argument fewer. The choice has to be made at compile time,
        // because the call with the wrong argument count would not compile.
        if constexpr (std::is_same_v<S, float>)
            return f(static_cast<const S*>(s), st, reinterpret_cast<D**>(rows), roi, tapsNull ? nullptr : taps, k, a,
                     border, S(0), buf);
        else
            return f(static_cast<const S*>(s), st, reinterpret_cast<D**>(rows), roi, tapsNull ? nullptr : taps, k, a,
                     border, S(0), div, buf);
        (void)div;
    };
}
// The three-channel counterpart of c1Call: the border value is a pointer to three elements, so the
// flag can turn it into a null pointer.
template <class S, class D, class Tap, class F>
auto c3Call(F f) {
    return [f](const void* s, int32_t st, void** rows, OzkRoiSize roi, int32_t k, int32_t a, int32_t border,
               bool valueNull, int32_t div, uint8_t* buf, bool tapsNull) {
        static const Tap taps[64] = {};
        static const S value[3] = {};
        const S* v = valueNull ? nullptr : value;
        if constexpr (std::is_same_v<S, float>)
            return f(static_cast<const S*>(s), st, reinterpret_cast<D**>(rows), roi, tapsNull ? nullptr : taps, k, a,
                     border, v, buf);
        else
            return f(static_cast<const S*>(s), st, reinterpret_cast<D**>(rows), roi, tapsNull ? nullptr : taps, k, a,
                     border, v, div, buf);
        (void)div;
    };
}

// Pairs each export with its own size query and divisor rule. The template arguments are the
// source, destination and tap types, and the first of them must agree with the element size given
// in the same entry.
std::vector<Filter> filters() {
    return {
        {"16s_C1R", 2, 1, ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R,
         c1Call<int16_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_16s_C1R), Filter::NonZero},
        {"16s_C3R", 2, 3, ozkiFilterRowBorderPipelineGetBufferSize_16s_C3R,
         c3Call<int16_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_16s_C3R), Filter::NonZero},
        {"16u_C1R", 2, 1, ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R,
         c1Call<uint16_t, uint16_t, uint16_t>(ozkiFilterRowBorderPipeline_16u_C1R), Filter::AtLeastOne},
        {"16u_C3R", 2, 3, ozkiFilterRowBorderPipelineGetBufferSize_16u_C3R,
         c3Call<uint16_t, uint16_t, uint16_t>(ozkiFilterRowBorderPipeline_16u_C3R), Filter::AtLeastOne},
        {"Low_16s_C1R", 2, 1, ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C1R,
         c1Call<int16_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_Low_16s_C1R), Filter::NonZero},
        {"Low_16s_C3R", 2, 3, ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C3R,
         c3Call<int16_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_Low_16s_C3R), Filter::NonZero},
        {"32f_C1R", 4, 1, ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R,
         c1Call<float, float, float>(ozkiFilterRowBorderPipeline_32f_C1R), Filter::None},
        {"32f_C3R", 4, 3, ozkiFilterRowBorderPipelineGetBufferSize_32f_C3R,
         c3Call<float, float, float>(ozkiFilterRowBorderPipeline_32f_C3R), Filter::None},
        {"8u16s_C1R", 1, 1, ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R,
         c1Call<uint8_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_8u16s_C1R), Filter::CoreNonZero},
        {"8u16s_C3R", 1, 3, ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C3R,
         c3Call<uint8_t, int16_t, int16_t>(ozkiFilterRowBorderPipeline_8u16s_C3R), Filter::NonZero},
    };
}

// Most failing cases break several rules at once, and the expected code shows which check comes
// first. A new case should keep its later arguments invalid for the same reason, or it proves
// nothing about order.
TEST(RowPipeline, CheckOrder) {
    for (const Filter& f : filters()) {
        SCOPED_TRACE(f.name);
        const int w = 4, h = 3, k = 3, C = f.channels, eb = f.elemBytes;
        const int32_t step = w * C * eb;
        // The 64 spare bytes are needed by the 8-bit case that succeeds with step + 1: with one
        // channel its three rows span 14 bytes, but the image itself has only 12.
        std::vector<uint8_t> src(std::size_t(step) * h + 64);
        // Four bytes per value cover the widest destination type, float.
        std::vector<std::vector<uint8_t>> rowStore(h, std::vector<uint8_t>(std::size_t(w * C * 4)));
        std::vector<void*> rows, nullLast, nullFirst;
        for (auto& r : rowStore) rows.push_back(r.data());
        nullLast = rows, nullFirst = rows;
        nullLast[h - 1] = nullptr;
        nullFirst[0] = nullptr;
        std::vector<void*> longer = rows;
        longer.push_back(nullptr);  // entries past height-1 are never read
        int32_t size = 0;
        // Sized for 64 taps, the length of the tap arrays in the call wrappers. The successful
        // calls use only three.
        ASSERT_EQ(0, f.query({w, h}, 64, &size));
        std::vector<uint8_t> buffer(static_cast<std::size_t>(size));
        uint8_t* b = buffer.data();
        const void* s = src.data();
        // Returns a deferred call, because the cases run only at the end of the loop body. The
        // arguments are copied into it, but the pointers among them refer to the local vectors,
        // which must therefore not be resized after this point.
        auto call = [&](const void* s_, int32_t st, void** r, OzkRoiSize roi, int32_t k_, int32_t a, int32_t border,
                        bool vNull, int32_t div, uint8_t* buf, bool tNull) {
            return [=, &f] { return f.call(s_, st, r, roi, k_, a, border, vNull, div, buf, tNull); };
        };
        const int32_t stepMult = eb > 1 ? step + 1 : step;  // an odd step, still long enough
        // The order these cases pin down is: null pointer arguments, region, null row entries, k,
        // anchor, step length, step multiple, then border and divisor. The last two share one
        // error code, so "border 2" with divisor 0 does not tell which of them was tested first.
        std::vector<CheckCase> cases = {
            {"valid", call(s, step, rows.data(), {w, h}, k, 1, 1, false, 1, b, false), ozkResultNoError},
            {"entries past height unread", call(s, step, longer.data(), {w, h}, k, 1, 1, false, 1, b, false),
             ozkResultNoError},
            {"null source before everything", call(nullptr, 0, nullptr, {0, 0}, 0, 9, 99, true, 0, nullptr, true),
             ozkResultNullPointer},
            {"null rows", call(s, step, nullptr, {w, h}, k, 1, 1, false, 1, b, false), ozkResultNullPointer},
            {"null taps", call(s, step, rows.data(), {w, h}, k, 1, 1, false, 1, b, true), ozkResultNullPointer},
            {"null buffer", call(s, step, rows.data(), {w, h}, k, 1, 1, false, 1, nullptr, false),
             ozkResultNullPointer},
            {"zero width before entries", call(s, step, nullFirst.data(), {0, h}, k, 1, 1, false, 1, b, false),
             ozkResultBadSize},
            {"zero height", call(s, step, rows.data(), {w, 0}, 0, 9, 99, false, 0, b, false), ozkResultBadSize},
            {"last entry null before k", call(s, step, nullLast.data(), {w, h}, 0, 9, 99, true, 0, b, false),
             ozkResultNullPointer},
            {"k below 1 before anchor", call(s, 0, rows.data(), {w, h}, 0, 9, 99, false, 0, b, false),
             ozkResultBadSize},
            {"anchor k", call(s, 0, rows.data(), {w, h}, 1, 1, 99, false, 0, b, false), ozkResultBadAnchor},
            {"negative anchor", call(s, 0, rows.data(), {w, h}, 3, -1, 99, false, 0, b, false), ozkResultBadAnchor},
            {"step one byte short", call(s, step - 1, rows.data(), {w, h}, k, 1, 99, false, 0, b, false),
             ozkResultBadStep},
            {"border 2", call(s, step, rows.data(), {w, h}, k, 1, 2, false, 0, b, false), ozkResultBadArgument},
            {"border 0x41", call(s, step, rows.data(), {w, h}, k, 1, 0x41, false, 1, b, false), ozkResultBadArgument},
            {"border 4", call(s, step, rows.data(), {w, h}, k, 1, 4, false, 1, b, false), ozkResultBadArgument},
            {"anchor 1 with k 1", call(s, step, rows.data(), {w, h}, 1, 1, 1, false, 1, b, false),
             ozkResultBadAnchor},
        };
        // For a 16-bit single-channel source the row takes 8 bytes and the step becomes 9: long
        // enough, but not a multiple of 2. The border of 99 shows that the multiple test precedes
        // the border test. "Step one byte short" is odd as well, yet expects the length error, so
        // length comes before the multiple.
        if (eb > 1)
            cases.push_back({"step not a multiple after the size test",
                             call(s, stepMult, rows.data(), {w, h}, k, 1, 99, false, 0, b, false),
                             ozkResultStepNotMultiple});
        else
            cases.push_back({"no multiple test for 8-bit sources",
                             call(s, step + 1, rows.data(), {w, h}, k, 1, 1, false, 1, b, false), ozkResultNoError});
        // With k = 0 in the same call, the null pointer result shows that the value pointer is
        // tested before k.
        if (C == 3) {
            cases.push_back({"null value under replicate, before k",
                             call(s, step, rows.data(), {w, h}, 0, 1, 1, true, 1, b, false), ozkResultNullPointer});
        } else {
            cases.push_back({"no value pointer for one channel",
                             call(s, step, rows.data(), {w, h}, k, 1, 1, true, 1, b, false), ozkResultNoError});
        }
        switch (f.divisor) {
            case Filter::None:
                cases.push_back({"no divisor", call(s, step, rows.data(), {w, h}, k, 1, 1, false, 0, b, false),
                                 ozkResultNoError});
                break;
            case Filter::NonZero:
            // Shares the cases of NonZero, since a caller of the export sees the same results
            // under both rules.
            case Filter::CoreNonZero:
                cases.push_back({"divisor 0 after the border",
                                 call(s, step, rows.data(), {w, h}, k, 1, 1, false, 0, b, false),
                                 ozkResultBadArgument});
                cases.push_back({"divisor -1", call(s, step, rows.data(), {w, h}, k, 1, 1, false, -1, b, false),
                                 ozkResultNoError});
                break;
            case Filter::AtLeastOne:
                cases.push_back({"divisor -1", call(s, step, rows.data(), {w, h}, k, 1, 1, false, -1, b, false),
                                 ozkResultBadArgument});
                break;
        }
        // A kernel too long for any buffer is rejected like k = 0.
        const int32_t huge = std::numeric_limits<int32_t>::max() / 16;
        cases.push_back({"k beyond any buffer", call(s, step, rows.data(), {w, h}, huge, 1, 1, false, 1, b, false),
                         ozkResultBadSize});
        // Has to stay at the end of the loop body: the cases hold a reference to f and pointers
        // into the vectors declared above.
        ozktest::expectChecks(cases);
    }
}

// ---- Whole images ------------------------------------------------------------------------------------

// Source ROI inside a padded plane (memory borders read from the padding), destination rows in
// guarded buffers, work buffer of the queried size at 1, 2 and 4 bytes past an 8-aligned address.
template <class S, class D, class Run, class Ref>
void wholeImage(const std::string& name, int C, int w, int h, int k, int border, SizeQuery query, Run run, Ref ref,
                ozktest::Rng& rng) {
    ozktest::GuardedImage<S> img(w, h, C, C * k, 1, int(sizeof(S)) * 3);
    // Unsigned sources stay within 0 to 255 even when the type is 16 bits wide, so the 16u images
    // get their large numbers from the taps and the border value, not from the pixels.
    img.fillAll([&](int, int, int) {
        if constexpr (std::is_floating_point_v<S>)
            return S(rng.uniformReal(-50, 50));
        else
            return S(rng.uniformInt(std::is_signed_v<S> ? -2000 : 0, std::is_signed_v<S> ? 2000 : 255));
    });
    // The buffers sit behind unique_ptr so that growing the vector moves only the owners. The row
    // pointers taken below stay valid.
    std::vector<std::unique_ptr<ozktest::GuardedBuffer>> rowBufs;
    std::vector<D*> rows;
    for (int y = 0; y < h; ++y) {
        rowBufs.push_back(std::make_unique<ozktest::GuardedBuffer>(std::size_t(w) * C * sizeof(D)));
        rows.push_back(rowBufs.back()->template as<D>());
    }
    int32_t size = 0;
    ASSERT_EQ(0, query({w, h}, k, &size));
    // Eight extra bytes make room for the shift below, which is at most 7.
    ozktest::GuardedBuffer buffer(std::size_t(size) + 8);
    SCOPED_TRACE(testing::Message() << name << " w " << w << " k " << k << " border " << border);
    for (int off : {1, 2, 4}) {
        // Moves forward to the next address that leaves the remainder off when divided by 8. The
        // subtraction may wrap, which does no harm because 8 divides the range of the unsigned
        // type: an address ending in 6 with off = 1 gives a shift of 3, and 6 + 3 = 9 leaves 1.
        uint8_t* buf = buffer.data() + (std::size_t(off) - reinterpret_cast<uintptr_t>(buffer.data())) % 8;
        for (int a : {0, k / 2, k - 1}) {
            // Every run writes to the same rows, so the comparison has to follow each call before
            // the next anchor overwrites them.
            ASSERT_EQ(ozkResultNoError, run(img.roi(), img.step(), rows.data(), OzkRoiSize{w, h}, k, a, border, buf));
            for (int y = 0; y < h; ++y) {
                // The reference gets a pointer into the padded plane and not a copy of the row, so
                // for memory borders it can read the same neighbours as the export.
                const S* srow = &img.at(0, y);
                ASSERT_EQ(ref(srow, a), std::vector<D>(rows[y], rows[y] + w * C))
                    << "row " << y << " anchor " << a << " buffer offset " << off;
            }
        }
    }
}

// Every layout, k in {1, 3, 5, 7}, borders 0, 1 and 6 and a few widths through one variant's two
// exports. `c1`/`c3` call the export (taps, k, anchor, border, value, buffer); `ref(row, w, C, taps,
// k, a, border, value)` gives the expected row.
template <class S, class D, class Tap, class C1, class C3, class Ref>
void wholeImages(uint32_t seed, const std::string& name, SizeQuery q1, SizeQuery q3, double tapLo, double tapHi,
                 const S (&value)[3], C1 c1, C3 c3, Ref ref) {
    // One generator serves all combinations in turn, so the data of a case depends on those before
    // it. Adding a length or width changes the random input of every later case.
    ozktest::Rng rng(seed);
    for (int C : {1, 3})
        for (int k : {1, 3, 5, 7})
            for (int border : {0, 1, 6})
                for (int w : {1, 6, 37}) {
                    std::vector<Tap> taps;
                    for (int j = 0; j < k; ++j) {
                        // The limits arrive as double for all variants. Integer taps convert them
                        // to int first, and both ends can be drawn.
                        if constexpr (std::is_floating_point_v<Tap>)
                            taps.push_back(Tap(rng.uniformReal(tapLo, tapHi)));
                        else
                            taps.push_back(Tap(rng.uniformInt(int(tapLo), int(tapHi))));
                    }
                    // Selects the export by channel count. One channel takes the first border
                    // value by value, three take the whole array. Capturing by reference is fine
                    // because the lambda is used only within this iteration.
                    auto run = [&](const S* s, int st, D** rows, OzkRoiSize roi, int k_, int a, int b, uint8_t* buf) {
                        return C == 1 ? c1(s, st, rows, roi, taps.data(), k_, a, b, value[0], buf)
                                      : c3(s, st, rows, roi, taps.data(), k_, a, b, value, buf);
                    };
                    auto expected = [&](const S* row, int a) { return ref(row, w, C, taps.data(), k, a, border, value); };
                    wholeImage<S, D>(name, C, w, 4, k, border, C == 1 ? q1 : q3, run, expected, rng);
                }
}

// Binds the divisor of an integer export.
template <class F>
auto withDivisor(F f, int divisor) {
    // Puts the divisor between the border value and the buffer, where the integer exports expect
    // it. The generic parameters let one wrapper serve both the scalar value of one channel and
    // the pointer of three.
    return [f, divisor](auto s, int st, auto rows, OzkRoiSize roi, auto taps, int k, int a, int b, auto v, uint8_t* buf) {
        return f(s, st, rows, roi, taps, k, a, b, v, divisor, buf);
    };
}
template <class F>
auto withDivisorRef(F f, int divisor) {
    // The reference functions take no buffer, so here the divisor is the last argument.
    return [f, divisor](auto row, int w, int C, auto taps, int k, int a, int b, auto v) {
        return f(row, w, C, taps, k, a, b, v, divisor);
    };
}

TEST(RowPipeline, WholeImages8u16s) {
    // Seven taps of 40 on pixels of 255 reach 71400, which no longer fits in 16 bits, while the
    // quotient by 3 is 23800 and does.
    const uint8_t value[3] = {17, 99, 250};
    wholeImages<uint8_t, int16_t, int16_t>(201, "8u16s", ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R,
                                           ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C3R, -40, 40, value,
                                           withDivisor(ozkiFilterRowBorderPipeline_8u16s_C1R, 3),
                                           withDivisor(ozkiFilterRowBorderPipeline_8u16s_C3R, 3),
                                           withDivisorRef(rowref::filter8u16s, 3));
}

TEST(RowPipeline, WholeImages16s) {
    // A single product of 2000 x 3000 divided by 7 is already about 857142, so many results lie
    // outside 16 bits and the export must treat them just as the reference does. The negative
    // divisor also flips the sign.
    const int16_t value[3] = {-17, 990, 25000};
    wholeImages<int16_t, int16_t, int16_t>(203, "16s", ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R,
                                           ozkiFilterRowBorderPipelineGetBufferSize_16s_C3R, -3000, 3000, value,
                                           withDivisor(ozkiFilterRowBorderPipeline_16s_C1R, -7),
                                           withDivisor(ozkiFilterRowBorderPipeline_16s_C3R, -7),
                                           withDivisorRef(rowref::filter16s, -7));
}

TEST(RowPipeline, WholeImages16u) {
    // The divisor 40000 and the larger taps exceed the signed 16-bit range, and 65535 x 65000 =
    // 4259775000 exceeds the signed 32-bit range. A signed type slipped into this path would show
    // up here.
    const uint16_t value[3] = {17, 990, 65000};
    wholeImages<uint16_t, uint16_t, uint16_t>(204, "16u", ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R,
                                              ozkiFilterRowBorderPipelineGetBufferSize_16u_C3R, 0, 65535, value,
                                              withDivisor(ozkiFilterRowBorderPipeline_16u_C1R, 40000),
                                              withDivisor(ozkiFilterRowBorderPipeline_16u_C3R, 40000),
                                              withDivisorRef(rowref::filter16u, 40000));
}

TEST(RowPipeline, WholeImagesLow16s) {
    // Seven taps of 5 on pixels of 2000 reach 70000, so the longer kernels can wrap their 16-bit
    // sums while short ones stay in range.
    const int16_t value[3] = {-17, 990, 2500};
    wholeImages<int16_t, int16_t, int16_t>(205, "Low_16s", ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C1R,
                                           ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C3R, -5, 5, value,
                                           withDivisor(ozkiFilterRowBorderPipeline_Low_16s_C1R, 3),
                                           withDivisor(ozkiFilterRowBorderPipeline_Low_16s_C3R, 3),
                                           withDivisorRef(rowref::filterLow16s, 3));
}

TEST(RowPipeline, WholeImages32f) {
    const float value[3] = {1.5f, -2.25f, 8.0f};
    // Floats are compared exactly, so the reference must add up each position in the same
    // precision as the export. The inner lambda chooses it from k, the channel count and the
    // position; if a kernel changes its grouping or its width limit, this rule has to change with
    // it.
    auto ref = [](const float* row, int w, int C, const float* taps, int k, int a, int border, const float* v) {
        return rowref::filter32f(row, w, C, taps, k, a, border, v, [&](int x) {
            // True where all k taps fall inside the row. For w = 37, k = 7 and a = 3 these are the
            // positions 3 to 33.
            const bool interior = x >= a && x <= a + w - k;
            if (k == 3 || k == 5) return rowref::Sum32f::Single;
            if (C == 1) return interior && w > 32 && k < w ? rowref::Sum32f::Single : rowref::Sum32f::Double;
            // Three channels work in groups of eight, and at least one interior position is left
            // over: n = 16 gives 8 grouped, n = 17 gives 16. For w = 37 and k = 7, n is 31 and
            // grouped 24, so with a = 3 positions 3 to 26 use Single and the rest use Partials.
            const int n = w - k + 1, grouped = n > 8 ? (n - 1) / 8 * 8 : 0;
            return x >= a && x < a + grouped ? rowref::Sum32f::Single : rowref::Sum32f::Partials;
        });
    };
    // The float exports have no divisor and already match the expected call, so they are passed
    // without a wrapper.
    wholeImages<float, float, float>(202, "32f", ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R,
                                     ozkiFilterRowBorderPipelineGetBufferSize_32f_C3R, -1, 1, value,
                                     ozkiFilterRowBorderPipeline_32f_C1R, ozkiFilterRowBorderPipeline_32f_C3R, ref);
}

// The cores accept the codes the exports refuse: side flags and the mirror rules.
TEST(RowPipeline, CoresTakeFlagsAndTestTheDivisor) {
    // The row under test is 10 to 50. The 90 before it and the 95 after it are neighbours in
    // memory that show which side really reads past the row.
    const uint8_t src[8] = {90, 10, 20, 30, 40, 50, 95, 0};
    int16_t out[5];
    int16_t* rows[1] = {out};
    const int16_t taps[3] = {1, 1, 1};
    // Three taps need 3 x 36 + 144 = 252 bytes by the size formula of this layout.
    uint8_t buffer[256];
    ASSERT_EQ(0, ozk::filterRowBorder_8u16s_C1(src + 1, 8, rows, 5, 1, taps, 3, 1, 0x41, 0, 1, buffer));
    // With 0x41 the left side reads memory, 90 + 10 + 20 = 120, and the right side repeats the
    // edge, 40 + 50 + 50 = 140. Reading memory on the right as well would give 185.
    EXPECT_EQ((std::vector<int16_t>{120, 60, 90, 120, 140}), std::vector<int16_t>(out, out + 5));
    EXPECT_EQ(ozkResultBadArgument, ozk::filterRowBorder_8u16s_C1(src + 1, 8, rows, 5, 1, taps, 3, 1, 1, 0, 0, buffer));
    // The 32f core aligns its buffer itself: a buffer 4 bytes past a boundary is used from 28 on.
    alignas(32) uint8_t fbuf[128 + 32];
    alignas(32) float tv[24];
    for (int i = 0; i < 24; ++i) tv[i] = 1.0f;
    const float fsrc[5] = {1, 2, 3, 4, 5};
    float fout[5];
    float* frows[1] = {fout};
    // A known fill makes any write before the aligned start visible in the last check.
    for (auto& b : fbuf) b = 0xA5;
    ASSERT_EQ(0, ozk::filterRowBorder_32f_C1(fsrc, 20, frows, 5, 1, tv, 3, 1, 3, 0.0f, fbuf + 4));
    // Code 3 mirrors without repeating the edge pixel: the first sum is 2 + 1 + 2 = 5 and the last
    // 4 + 5 + 4 = 13.
    EXPECT_EQ((std::vector<float>{5, 6, 9, 12, 13}), std::vector<float>(fout, fout + 5));
    // The core gets fbuf + 4, and the next 32-byte boundary is fbuf + 32, so everything below that
    // must keep its fill.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(0xA5, fbuf[i]) << i;
}

}  // namespace

namespace {

// 8u rows whose taps keep 255 x sum |taps| inside 16 bits take 16-bit lanes; one more and the sums
// need 32 bits. Both sides of that line give the exact, saturated sums.
TEST(RowPipeline, SixteenBitLaneSumsAtTheirLimit) {
    const int w = 37, h = 2;
    std::vector<uint8_t> src(std::size_t(w) * h);
    // Two of every three pixels are 255, which brings the sums up to the limit; the others vary,
    // for example 111 at index 3.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = (i % 3) ? 255 : uint8_t(i * 37);
    // The absolute taps add up to 128, 129, 128, 129 and 16. 255 x 128 = 32640 fits in 16 bits and
    // 255 x 129 = 32895 does not, once with a single tap and once with mixed signs.
    const std::vector<std::vector<int16_t>> tapSets = {
        {128, 0, 0, 0, 0}, {129, 0, 0, 0, 0}, {-64, 32, -16, 8, -8}, {-64, 32, -16, 8, -9}, {1, 4, 6, 4, 1}};
    for (const auto& taps : tapSets) {
        for (int divisor : {1, 3}) {
            std::vector<int16_t> out(std::size_t(w) * h);
            int16_t* rows[2] = {out.data(), out.data() + w};
            int32_t size = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R({w, h}, 5, &size));
            std::vector<uint8_t> buf(static_cast<std::size_t>(size));
            ASSERT_EQ(ozkResultNoError, ozkiFilterRowBorderPipeline_8u16s_C1R(src.data(), w, rows, {w, h}, taps.data(), 5,
                                                                             2, ozkEdgeReplicate, 0, divisor, buf.data()));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The expected value is worked out here in plain long arithmetic, independent
                    // of the shared reference, so no lane width limits the sum.
                    long s = 0;
                    for (int j = 0; j < 5; ++j) {
                        int xi = x + j - 2;
                        // Replicate border: positions off either end take the nearest edge pixel.
                        // At x = 36 with j = 4 the index 38 becomes 36.
                        xi = xi < 0 ? 0 : (xi >= w ? w - 1 : xi);
                        s += long(taps[std::size_t(j)]) * src[std::size_t(y) * w + std::size_t(xi)];
                    }
                    // Multiplies by the float reciprocal instead of dividing, and lrint then
                    // rounds to nearest rather than cutting off. Divisor 1 bypasses both and keeps
                    // the exact sum.
                    const float q = float(s) * (1.0f / float(divisor));
                    const long e = divisor == 1 ? s : std::lrint(q);
                    // Saturation matters for the tap of 129 with divisor 1: on a pixel of 255 the
                    // sum 32895 has to come out as 32767.
                    const long sat = e > 32767 ? 32767 : (e < -32768 ? -32768 : e);
                    ASSERT_EQ(sat, out[std::size_t(y) * w + std::size_t(x)]) << taps[0] << " div " << divisor << " at " << x;
                }
        }
    }
}

}  // namespace
