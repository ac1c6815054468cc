// Accumulation into 32f images: every member against a single-precision reference, bit for bit,
// over narrow and wide rows, shifted alignments, masks, special values and rounding modes; the
// step-check order of each source type; cross-checks with the peer's accumulation functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ozkcv.h"
#include "statistics/accumulate.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::bitsOf;
using ozktest::GuardedImage;

// Weighted updates the accumulator in place. WeightedTo applies the same formula but takes the old
// value from the second source and writes to a separate destination.
enum class Op { Add, Square, Product, Weighted, WeightedTo };
enum class Src { U8, S8, U16, F32 };

// The arguments of every member; unused ones are ignored by the wrapper of a shape.
struct Args {
    // The sources are untyped because one signature has to serve four element types; the wrapper
    // of each member casts them back. Steps are in bytes.
    const void* s1;
    int s1Step;
    const void* s2;
    int s2Step;
    const uint8_t* mask;
    int maskStep;
    float* acc;
    int accStep;
    OzkRoiSize roi;
    float alpha;
};

// op, src and masked tell the tests which reference formula and which source type belong to call.
// They must agree with the function wrapped, or a correct member is compared with the wrong
// formula.
struct Member {
    std::string name;
    Op op;
    Src src;
    bool masked;
    std::function<OzkResult(const Args&)> call;
};

// One member per line: its shape, name, source type and operation.
#define ONE(fn, S, op, src, ...)                                                                      \
    Member{#fn, op, src, false, [](const Args& a) {                                                     \
               return fn(static_cast<const S*>(a.s1), a.s1Step, a.acc, a.accStep, a.roi __VA_ARGS__);  \
           }}
// The variadic part is pasted directly after a.roi, so it has to bring its own comma. Members
// without alpha pass nothing there and the argument list ends at the ROI.
#define ONE_M(fn, S, op, src, ...)                                                                    \
    Member{#fn, op, src, true, [](const Args& a) {                                                      \
               return fn(static_cast<const S*>(a.s1), a.s1Step, a.mask, a.maskStep, a.acc, a.accStep,  \
                         a.roi __VA_ARGS__);                                                           \
           }}
// Two-source members are all products, so the operation is fixed here and not a parameter.
#define TWO(fn, S, src)                                                                               \
    Member{#fn, Op::Product, src, false, [](const Args& a) {                                            \
               return fn(static_cast<const S*>(a.s1), a.s1Step, static_cast<const S*>(a.s2), a.s2Step, \
                         a.acc, a.accStep, a.roi);                                                     \
           }}
#define TWO_M(fn, S, src)                                                                             \
    Member{#fn, Op::Product, src, true, [](const Args& a) {                                             \
               return fn(static_cast<const S*>(a.s1), a.s1Step, static_cast<const S*>(a.s2), a.s2Step, \
                         a.mask, a.maskStep, a.acc, a.accStep, a.roi);                                 \
           }}
// The leading comma belongs to the expansion: a.roi followed by ALPHA becomes "a.roi, a.alpha".
#define ALPHA , a.alpha

// The list is built anew on each call, and every name is the function's own spelling, so a failure
// trace shows exactly which function was running.
std::vector<Member> members() {
    return {
        ONE(ozkiAdd_8u32f_C1IR, uint8_t, Op::Add, Src::U8),
        ONE_M(ozkiAdd_8u32f_C1IMR, uint8_t, Op::Add, Src::U8),
        ONE(ozkiAdd_8s32f_C1IR, int8_t, Op::Add, Src::S8),
        ONE_M(ozkiAdd_8s32f_C1IMR, int8_t, Op::Add, Src::S8),
        ONE(ozkiAdd_16u32f_C1IR, uint16_t, Op::Add, Src::U16),
        ONE_M(ozkiAdd_16u32f_C1IMR, uint16_t, Op::Add, Src::U16),
        ONE_M(ozkiAdd_32f_C1IMR, float, Op::Add, Src::F32),
        ONE(ozkiAddSquare_8u32f_C1IR, uint8_t, Op::Square, Src::U8),
        ONE_M(ozkiAddSquare_8u32f_C1IMR, uint8_t, Op::Square, Src::U8),
        ONE(ozkiAddSquare_8s32f_C1IR, int8_t, Op::Square, Src::S8),
        ONE_M(ozkiAddSquare_8s32f_C1IMR, int8_t, Op::Square, Src::S8),
        ONE(ozkiAddSquare_16u32f_C1IR, uint16_t, Op::Square, Src::U16),
        ONE_M(ozkiAddSquare_16u32f_C1IMR, uint16_t, Op::Square, Src::U16),
        ONE(ozkiAddSquare_32f_C1IR, float, Op::Square, Src::F32),
        ONE_M(ozkiAddSquare_32f_C1IMR, float, Op::Square, Src::F32),
        TWO(ozkiAddProduct_8u32f_C1IR, uint8_t, Src::U8),
        TWO_M(ozkiAddProduct_8u32f_C1IMR, uint8_t, Src::U8),
        TWO(ozkiAddProduct_8s32f_C1IR, int8_t, Src::S8),
        TWO_M(ozkiAddProduct_8s32f_C1IMR, int8_t, Src::S8),
        TWO(ozkiAddProduct_16u32f_C1IR, uint16_t, Src::U16),
        TWO_M(ozkiAddProduct_16u32f_C1IMR, uint16_t, Src::U16),
        TWO(ozkiAddProduct_32f_C1IR, float, Src::F32),
        TWO_M(ozkiAddProduct_32f_C1IMR, float, Src::F32),
        ONE(ozkiAddWeighted_8u32f_C1IR, uint8_t, Op::Weighted, Src::U8, ALPHA),
        ONE_M(ozkiAddWeighted_8u32f_C1IMR, uint8_t, Op::Weighted, Src::U8, ALPHA),
        ONE(ozkiAddWeighted_8s32f_C1IR, int8_t, Op::Weighted, Src::S8, ALPHA),
        ONE_M(ozkiAddWeighted_8s32f_C1IMR, int8_t, Op::Weighted, Src::S8, ALPHA),
        ONE(ozkiAddWeighted_16u32f_C1IR, uint16_t, Op::Weighted, Src::U16, ALPHA),
        ONE_M(ozkiAddWeighted_16u32f_C1IMR, uint16_t, Op::Weighted, Src::U16, ALPHA),
        ONE(ozkiAddWeighted_32f_C1IR, float, Op::Weighted, Src::F32, ALPHA),
        ONE_M(ozkiAddWeighted_32f_C1IMR, float, Op::Weighted, Src::F32, ALPHA),
        // The second source stands in the accumulator's place: s2 is the old value and the
        // "accumulator" of the arguments is the destination.
        Member{"ozkiAddWeighted_32f_C1R", Op::WeightedTo, Src::F32, false,
               [](const Args& a) {
                   // Here a.acc is written only. The old value comes in through a.s2, which is why
                   // this entry needs its own Op.
                   return ozkiAddWeighted_32f_C1R(static_cast<const float*>(a.s1), a.s1Step,
                                                  static_cast<const float*>(a.s2), a.s2Step, a.acc, a.accStep,
                                                  a.roi, a.alpha);
               }},
    };
}
#undef ONE
#undef ONE_M
#undef TWO
#undef TWO_M
#undef ALPHA

int elemSize(Src s) { return s == Src::U8 || s == Src::S8 ? 1 : s == Src::U16 ? 2 : 4; }

// Reference value of one element, written from the formulas: conversions exact, one
// single-precision rounding per operation, the mask as a factor.
float reference(Op op, bool masked, float s, float s2, float a, uint8_t m, float alpha) {
    // The mask counts as set for any nonzero byte. For Weighted the factor already includes alpha;
    // for the others it is 1 or 0. Unmasked formulas do not use k, because callers pass a mask
    // byte even for members without a mask.
    const float k = m != 0 ? (op == Op::Weighted ? alpha : 1.0f) : 0.0f;
    switch (op) {
        // A zero mask byte still performs the multiplication and the addition. An infinite source
        // then gives inf * 0 = NaN, and -0 + 0 becomes +0, neither of which would happen if the
        // pixel were skipped.
        case Op::Add: return masked ? a + s * k : a + s;
        case Op::Square: {
            // The square is stored as a float before the sum, so the product and the addition are
            // two separate roundings.
            const float q = s * s;
            return masked ? a + q * k : a + q;
        }
        case Op::Product: {
            const float p = s * s2;
            return masked ? a + p * k : a + p;
        }
        case Op::Weighted: {
            // The difference is rounded before the factor is applied, so the result can differ in
            // the last bits from (1 - alpha) * a + alpha * s.
            const float e = s - a;
            return a + (masked ? e * k : alpha * e);
        }
        // The parameter a plays no part here; s2 is the old value.
        case Op::WeightedTo: return s2 + alpha * (s - s2);
    }
    return 0.0f;
}

// Any NaN matches any other NaN, whatever its sign or payload. All other values must agree in
// every bit, so -0 does not match +0.
bool sameFloat(float expected, float actual) {
    if (std::isnan(expected)) return std::isnan(actual);
    return bitsOf(expected) == bitsOf(actual);
}

// A source plane of any element type, stored as bytes, with its values as floats.
struct SourcePlane {
    // img is measured in bytes: a row of w elements is w * elemSize bytes wide, and each x has to
    // be scaled before calling at().
    Src type;
    GuardedImage<uint8_t> img;
    // The padding is scaled by the element size, so it stays a whole number of elements. The final
    // 3 is passed for one-byte types only, since the wider types need steps that are multiples of
    // their element size.
    SourcePlane(Src t, int w, int h, int padElems)
        : type(t), img(w * elemSize(t), h, 1, padElems * elemSize(t), 1, elemSize(t) == 1 ? 3 : 0) {}
    float value(int x, int y) const {
        // The const_cast is there to reach at() from a const method; the bytes are only read.
        const uint8_t* p = &const_cast<GuardedImage<uint8_t>&>(img).at(x * elemSize(type), y);
        switch (type) {
            case Src::U8: return float(*p);
            // The byte is reinterpreted as signed before it is widened: 200 becomes -56.
            case Src::S8: return float(int8_t(*p));
            case Src::U16: {
                // memcpy assembles the value from raw bytes without a pointer cast, so neither
                // alignment nor aliasing rules are involved.
                uint16_t v;
                std::memcpy(&v, p, 2);
                return float(v);
            }
            case Src::F32: {
                float v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
        return 0.0f;
    }
    void fill(ozktest::Rng& rng, bool specials) {
        const int e = elemSize(type);
        // Any byte pattern is a valid integer, so this alone fills the 8- and 16-bit planes. For
        // floats it would produce arbitrary NaNs and huge magnitudes, so those planes are
        // overwritten below.
        img.fillRoi([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
        if (type == Src::F32) {
            const float special[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(), -0.0f, 0.0f, 65535.0f};
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width() / e; ++x) {
                    float v = float(rng.uniformReal(-300.0, 300.0));
                    if (specials && rng.uniformInt(0, 9) == 0) v = special[rng.uniformInt(0, 5)];
                    std::memcpy(&img.at(x * e, y), &v, 4);
                }
            // The floats were written through at() after fillRoi had finished, so the snapshot is
            // taken once they are in place.
            img.snapshot();
        }
    }
    const void* roi() const { return img.roi(); }
    int step() const { return img.step(); }
};

// The second source gets one element more padding than the first, so the two planes are not laid
// out alike and a member that confuses them is more likely to show it.
struct Fixture {
    SourcePlane s1, s2;
    GuardedImage<uint8_t> mask;
    GuardedImage<float> acc;
    Fixture(Src t, int w, int h, int pad)
        : s1(t, w, h, pad), s2(t, w, h, pad + 1), mask(w, h, 1, 2, 1, 1), acc(w, h, 1, pad, 1) {}
};

// Fills all inputs, keeps a copy of the accumulator, runs the member once and then recomputes each
// element from the saved inputs. The inputs that a member does not use are still filled and
// passed, so one path serves every shape.
void runAgainstReference(const Member& m, int w, int h, int pad, ozktest::Rng& rng, bool specials, float alpha) {
    SCOPED_TRACE(m.name + " width " + std::to_string(w) + " pad " + std::to_string(pad));
    Fixture f(m.src, w, h, pad);
    f.s1.fill(rng, specials);
    f.s2.fill(rng, specials);
    // The chance of a zero mask byte is one in density + 1, so it varies between a half and a
    // quarter from run to run. The nonzero bytes span 1 to 255, because each of them must count as
    // set.
    const int density = rng.uniformInt(1, 3);
    f.mask.fillRoi([&](int, int, int) { return uint8_t(rng.uniformInt(0, density) == 0 ? 0 : rng.uniformInt(1, 255)); });
    const float accSpecial[] = {-0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    f.acc.fillRoi([&](int, int, int) {
        if (specials && rng.uniformInt(0, 9) == 0) return accSpecial[rng.uniformInt(0, 2)];
        // Negative zeros appear even without specials: adding +0 turns them into +0, which reveals
        // whether a masked-out pixel was really computed.
        if (rng.uniformInt(0, 15) == 0) return -0.0f;
        return float(rng.uniformReal(-5000.0, 5000.0));
    });
    // The copy has to be taken before the call, which overwrites the accumulator in place.
    const std::vector<float> old = f.acc.roiCopy();
    ASSERT_EQ(ozkResultNoError, m.call(Args{f.s1.roi(), f.s1.step(), f.s2.roi(), f.s2.step(), f.mask.roi(),
                                            f.mask.step(), f.acc.roi(), f.acc.step(), {w, h}, alpha}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The copy is packed with w elements per row, so it is indexed by width and not by the
            // image's step.
            const float a = old[std::size_t(y) * w + x];
            const float s2 = f.s2.value(x, y);
            // For WeightedTo the earlier contents of acc must not influence the result, so the
            // second source is passed as the old value.
            const float want = reference(m.op, m.masked, f.s1.value(x, y), s2, m.op == Op::WeightedTo ? s2 : a,
                                         f.mask.at(x, y), alpha);
            ASSERT_TRUE(sameFloat(want, f.acc.at(x, y)))
                << "at (" << x << ", " << y << "): want " << want << " got " << f.acc.at(x, y);
        }
    // Masked and unmasked members alike may write inside the ROI only; this runs after the values
    // themselves have matched.
    EXPECT_TRUE(f.acc.outsideUnchanged());
}

// Widths below, at and above the vector block, and accumulator rows at every float offset from
// a 32-byte boundary, so that the aligned head, the 16- and 8-element blocks and the scalar tail
// all run.
TEST(Accumulate, EveryMemberMatchesTheReference) {
    ozktest::Rng rng(7);
    const int widths[] = {1, 2, 7, 8, 15, 16, 17, 23, 24, 31, 32, 33, 47, 100};
    // 0.375 is 3/8 and exact in binary, so alpha itself adds no representation error.
    for (const Member& m : members())
        for (int w : widths)
            for (int pad : {0, 3, 5}) runAgainstReference(m, w, 3, pad, rng, false, 0.375f);
}

// inf, NaN and signed zeros in sources and accumulator, masked and unmasked, with an odd alpha.
TEST(Accumulate, SpecialValuesMatchTheReference) {
    ozktest::Rng rng(11);
    for (const Member& m : members())
        for (int w : {5, 40}) runAgainstReference(m, w, 4, 1, rng, true, -1.7f);
}

// The vector middle and the scalar ends round in the caller's rounding mode alike.
TEST(Accumulate, FollowsTheRoundingMode) {
    ozktest::Rng rng(3);
    for (unsigned mode : {ozktest::kMxcsrDown, ozktest::kMxcsrUp, ozktest::kMxcsrTowardZero}) {
        // The scope encloses the reference computation as well as the member, so both round in the
        // same direction and can still be compared bit for bit.
        ozktest::MxcsrScope scope(mode);
        for (const Member& m : members())
            if (m.src == Src::F32 || m.op == Op::Weighted) runAgainstReference(m, 37, 2, 1, rng, false, 0.1f);
        // Checks that no member left the control register changed. The sticky exception flags are
        // masked off, because inexact arithmetic sets them as a matter of course.
        EXPECT_EQ(mode, _mm_getcsr() & ~ozktest::kMxcsrFlagBits);
    }
}

// Rows whose 16- and 32-bit elements start at odd addresses (the steps stay multiples of the
// element size) give the same bytes as aligned rows.
TEST(Accumulate, OddAddressesMatchAlignedRows) {
    ozktest::Rng rng(19);
    const int w = 45, h = 3;
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const int e = elemSize(m.src);
        // The source rows carry four spare elements and the accumulator rows two, so for w = 45
        // accStep is 188 bytes. The mask rows are packed without a gap.
        const int srcStep = w * e + 4 * e, accStep = 4 * w + 8, maskStep = w;
        std::vector<uint8_t> s1(std::size_t(srcStep) * h), s2(s1.size()), mask(std::size_t(maskStep) * h),
            acc(std::size_t(accStep) * h);
        for (auto& b : s1) b = uint8_t(rng.uniformInt(0, 255));
        for (auto& b : s2) b = uint8_t(rng.uniformInt(0, 255));
        for (auto& b : mask) b = uint8_t(rng.uniformInt(0, 1));
        // Every float of the buffer is filled, the gaps included, so the final comparison has
        // definite bytes everywhere.
        for (std::size_t i = 0; i < acc.size(); i += 4) {
            const float v = float(rng.uniformReal(-100.0, 100.0));
            std::memcpy(&acc[i], &v, 4);
        }
        if (m.src == Src::F32)  // keep the float sources finite
            for (std::vector<uint8_t>* v : {&s1, &s2})
                for (std::size_t i = 0; i < v->size(); i += 4) {
                    const float f = float(rng.uniformReal(-100.0, 100.0));
                    std::memcpy(&(*v)[i], &f, 4);
                }
        // Aligned copies in float storage, and copies one byte past an aligned start.
        auto place = [](const std::vector<uint8_t>& v, std::size_t offset) {
            // The two extra floats cover both the remainder lost in the division by 4 and the
            // one-byte shift: 147 bytes need 148 at offset 1, and 36 + 2 floats provide 152.
            std::vector<float> store(v.size() / 4 + 2);
            auto* p = reinterpret_cast<uint8_t*>(store.data()) + offset;
            std::memcpy(p, v.data(), v.size());
            return store;
        };
        // Each run gets its own accumulator copy because the call modifies it. The offset given to
        // bytes() must be the one given to place(), or the data is read one byte off.
        std::vector<float> a1 = place(s1, 0), a2 = place(s2, 0), aa = place(acc, 0);
        std::vector<float> o1 = place(s1, 1), o2 = place(s2, 1), oa = place(acc, 1);
        auto bytes = [](std::vector<float>& v, std::size_t offset) {
            return reinterpret_cast<uint8_t*>(v.data()) + offset;
        };
        ASSERT_EQ(ozkResultNoError, m.call(Args{bytes(a1, 0), srcStep, bytes(a2, 0), srcStep, mask.data(), maskStep,
                                                reinterpret_cast<float*>(bytes(aa, 0)), accStep, {w, h}, 0.7f}));
        ASSERT_EQ(ozkResultNoError, m.call(Args{bytes(o1, 1), srcStep, bytes(o2, 1), srcStep, mask.data(), maskStep,
                                                reinterpret_cast<float*>(bytes(oa, 1)), accStep, {w, h}, 0.7f}));
        // The comparison covers the whole buffer with its gaps, so a write beyond the end of a row
        // in just one of the runs is also caught, provided it changes a byte.
        EXPECT_EQ(0, std::memcmp(bytes(aa, 0), bytes(oa, 1), acc.size()));
    }
}

// One-pixel images: masked-out pixels are rewritten through the factor, not skipped.
TEST(Accumulate, MaskedOutPixelsGoThroughTheFactor) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const uint8_t zero = 0;
    struct Case {
        const char* what;
        float src, acc, alpha;
        std::function<OzkResult(const float*, float*, float)> call;
        float expected;
    };
    // Every wrapper passes the same zero mask byte, so all the cases describe a masked-out pixel.
    // The unnamed third parameter only keeps the signatures uniform.
    auto add32 = [&](const float* s, float* a, float) { return ozkiAdd_32f_C1IMR(s, 4, &zero, 1, a, 4, {1, 1}); };
    auto sq32 = [&](const float* s, float* a, float) { return ozkiAddSquare_32f_C1IMR(s, 4, &zero, 1, a, 4, {1, 1}); };
    auto prod32 = [&](const float* s, float* a, float) {
        // The one source serves as both factors, so the NaN case is NaN * NaN before the mask
        // factor is applied.
        return ozkiAddProduct_32f_C1IMR(s, 4, s, 4, &zero, 1, a, 4, {1, 1});
    };
    auto w32 = [&](const float* s, float* a, float al) {
        return ozkiAddWeighted_32f_C1IMR(s, 4, &zero, 1, a, 4, {1, 1}, al);
    };
    // Worked through: -3 * 0 is -0 and 2.5 + -0 stays 2.5; 2 * 0 is +0 and -0 + +0 is +0; -2 * 0
    // is -0 and -0 + -0 stays -0. With an infinite accumulator, 1 - inf is -inf, and -inf * 0 is
    // NaN.
    const Case cases[] = {
        {"Add +inf", inf, 1.0f, 0, add32, nan},
        {"Add -inf", -inf, 1.0f, 0, add32, nan},
        {"Add NaN", nan, 1.0f, 0, add32, nan},
        {"Add finite keeps value", -3.0f, 2.5f, 0, add32, 2.5f},
        {"Add +2 turns -0 into +0", 2.0f, -0.0f, 0, add32, 0.0f},
        {"Add -2 keeps -0", -2.0f, -0.0f, 0, add32, -0.0f},
        {"AddSquare -inf", -inf, 1.0f, 0, sq32, nan},
        {"AddSquare turns -0 into +0", -2.0f, -0.0f, 0, sq32, 0.0f},
        {"AddProduct NaN", nan, 1.0f, 0, prod32, nan},
        {"AddWeighted inf source", inf, 1.0f, 0.5f, w32, nan},
        {"AddWeighted inf accumulator", 1.0f, inf, 0.5f, w32, nan},
        {"AddWeighted finite keeps value", 7.0f, 3.0f, 0.5f, w32, 3.0f},
    };
    for (const Case& c : cases) {
        // A local copy takes the in-place update, since the cases are const.
        float acc = c.acc;
        ASSERT_EQ(ozkResultNoError, c.call(&c.src, &acc, c.alpha)) << c.what;
        EXPECT_TRUE(sameFloat(c.expected, acc)) << c.what << ": got " << acc;
    }
    // Integer sources: every term is zero or positive, so -0 always becomes +0 under a zero byte.
    const uint8_t s8 = 0;
    float acc = -0.0f;
    ASSERT_EQ(ozkResultNoError, ozkiAdd_8u32f_C1IMR(&s8, 1, &zero, 1, &acc, 4, {1, 1}));
    // The bit pattern is checked because a plain comparison with 0.0f would also accept -0.
    EXPECT_EQ(0u, bitsOf(acc));
}

TEST(Accumulate, SingleRoundingPerOperation) {
    // 65535 squared in single precision is one below the exact square.
    const uint16_t big = 65535;
    // The exact square is 4294836225, which needs 32 significant bits. Floats of this size are 256
    // apart, and the nearest one is 4294836224.
    float acc = 0.0f;
    ASSERT_EQ(ozkResultNoError, ozkiAddSquare_16u32f_C1IR(&big, 2, &acc, 4, {1, 1}));
    EXPECT_EQ(4294836224.0f, acc);
    // a + alpha (s - a) with alpha 1 is s only when s - a is exact.
    float a = 1.0e8f;
    const float s = 1.0f;
    ASSERT_EQ(ozkResultNoError, ozkiAddWeighted_32f_C1IR(&s, 4, &a, 4, {1, 1}, 1.0f));
    EXPECT_EQ(0.0f, a);
    // alpha 0 leaves finite values as they are.
    float b[3] = {1.5f, -7.25f, 1.0e30f};
    const float t[3] = {100.0f, 100.0f, 100.0f};
    ASSERT_EQ(ozkResultNoError, ozkiAddWeighted_32f_C1IR(t, 12, b, 12, {3, 1}, 0.0f));
    EXPECT_EQ(1.5f, b[0]);
    EXPECT_EQ(-7.25f, b[1]);
    EXPECT_EQ(1.0e30f, b[2]);
}

TEST(Accumulate, WeightedIntoDestinationReadsEachSourceAtItsStep) {
    const int w = 20, h = 3;
    // The two sources are given different extras, 8 and 20, so using one source's step for the
    // other reads the wrong place from the second row on.
    GuardedImage<float> s1(w, h, 1, 0, 0, 8), s2(w, h, 1, 0, 0, 20), d(w, h, 1, 1, 1);
    // The values encode their position, so a read from the wrong row or column changes the result.
    // At x = 5, y = 2 the sources are 205 and -25, giving -25 + 0.25 * 230 = 32.5.
    s1.fillRoi([](int x, int y, int) { return float(x + 100 * y); });
    s2.fillRoi([](int x, int y, int) { return float(-x - 10 * y); });
    d.fillRoi([](int, int, int) { return 9.0f; });
    const std::vector<float> v1 = s1.roiCopy(), v2 = s2.roiCopy();
    ASSERT_EQ(ozkResultNoError,
              ozkiAddWeighted_32f_C1R(s1.roi(), s1.step(), s2.roi(), s2.step(), d.roi(), d.step(), {w, h}, 0.25f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(s2.at(x, y) + 0.25f * (s1.at(x, y) - s2.at(x, y)), d.at(x, y));
    // The destination variant must leave both inputs alone, unlike the in-place members, where the
    // second operand is also the output.
    EXPECT_EQ(v1, s1.roiCopy());
    EXPECT_EQ(v2, s2.roiCopy());
    EXPECT_TRUE(d.outsideUnchanged());
}

TEST(Accumulate, KernelIgnoresEmptySizes) {
    const uint8_t s[4] = {1, 2, 3, 4};
    float a[4] = {1, 1, 1, 1};
    // The kernel is called directly, without the argument checks of the public functions, so it
    // has to treat a zero width and a zero or negative height as nothing to do.
    ozk::addSquareKernel_8u32f_C1I(s, 4, a, 16, 0, 1);
    ozk::addSquareKernel_8u32f_C1I(s, 4, a, 16, 4, 0);
    ozk::addSquareKernel_8u32f_C1I(s, 4, a, 16, 4, -1);
    for (float v : a) EXPECT_EQ(1.0f, v);
    // A valid size on the same data proves that the earlier calls had something to change: 1 + 4 *
    // 4 = 17.
    ozk::addSquareKernel_8u32f_C1I(s, 4, a, 16, 4, 1);
    EXPECT_EQ(17.0f, a[3]);
}

// Check order by source type: one-source and two-source shapes, masked and unmasked.
TEST(Accumulate, CheckOrder) {
    // Sources, mask and accumulator share this buffer because only the status is compared.
    // Accepted calls use two rows of at most 32 bytes.
    alignas(16) static uint8_t buf[4096];
    float* acc = reinterpret_cast<float*>(buf);
    const uint8_t* u8 = buf;
    const int8_t* s8 = reinterpret_cast<const int8_t*>(buf);
    const uint16_t* u16 = reinterpret_cast<const uint16_t*>(buf);
    const float* f32 = reinterpret_cast<const float*>(buf);
    const uint8_t* m = buf;
    const OzkRoiSize r{8, 2};
    using ozktest::CheckCase;
    // For a width of 8 the smallest steps are 8 bytes for 8-bit sources and masks, 16 for 16u and
    // 32 for 32f and the accumulator. Most cases break two rules at once, so the status shows
    // which test runs first. In the overflow case 4 * 0x40000000 is 2^32, whose low 32 bits are 0
    // and would pass any step test.
    ozktest::expectChecks({
        // pointers before sizes
        {"null source, zero width", [&] { return ozkiAdd_8u32f_C1IR(nullptr, 8, acc, 32, {0, 2}); }, ozkResultNullPointer},
        {"null accumulator", [&] { return ozkiAddSquare_8s32f_C1IR(s8, 8, nullptr, 32, r); }, ozkResultNullPointer},
        {"null mask", [&] { return ozkiAdd_16u32f_C1IMR(u16, 16, nullptr, 8, acc, 32, r); }, ozkResultNullPointer},
        {"null second source", [&] { return ozkiAddProduct_32f_C1IR(f32, 32, nullptr, 32, acc, 32, r); }, ozkResultNullPointer},
        {"null destination", [&] { return ozkiAddWeighted_32f_C1R(f32, 32, f32, 32, nullptr, 32, r, 0.5f); }, ozkResultNullPointer},
        {"zero width", [&] { return ozkiAdd_8u32f_C1IR(u8, 0, acc, 0, {0, 2}); }, ozkResultBadSize},
        {"zero height", [&] { return ozkiAddWeighted_8u32f_C1IMR(u8, 8, m, 8, acc, 32, {8, 0}, 0.5f); }, ozkResultBadSize},
        // 8-bit sources: no multiple test on the source, the accumulator's after its size
        {"8u source step short", [&] { return ozkiAdd_8u32f_C1IR(u8, 7, acc, 30, r); }, ozkResultBadStep},
        {"8u odd source step", [&] { return ozkiAdd_8u32f_C1IR(u8, 9, acc, 32, r); }, ozkResultNoError},
        {"8s mask step short", [&] { return ozkiAddSquare_8s32f_C1IMR(s8, 8, m, 7, acc, 30, r); }, ozkResultBadStep},
        {"8u accumulator short and odd", [&] { return ozkiAdd_8u32f_C1IR(u8, 8, acc, 31, r); }, ozkResultBadStep},
        {"8u accumulator not a multiple of 4", [&] { return ozkiAdd_8u32f_C1IR(u8, 8, acc, 34, r); }, ozkResultStepNotMultiple},
        {"8u second source short", [&] { return ozkiAddProduct_8u32f_C1IR(u8, 8, u8, 7, acc, 32, r); }, ozkResultBadStep},
        // 16u: an odd source step is reported before the mask and accumulator sizes
        {"16u source short", [&] { return ozkiAdd_16u32f_C1IR(u16, 15, acc, 32, r); }, ozkResultBadStep},
        {"16u odd source, short mask", [&] { return ozkiAdd_16u32f_C1IMR(u16, 17, m, 7, acc, 32, r); }, ozkResultStepNotMultiple},
        {"16u odd source, short accumulator", [&] { return ozkiAddSquare_16u32f_C1IR(u16, 17, acc, 28, r); }, ozkResultStepNotMultiple},
        {"16u short mask", [&] { return ozkiAddWeighted_16u32f_C1IMR(u16, 16, m, 7, acc, 32, r, 1.0f); }, ozkResultBadStep},
        {"16u odd second source", [&] { return ozkiAddProduct_16u32f_C1IR(u16, 16, u16, 19, acc, 32, r); }, ozkResultStepNotMultiple},
        {"16u short second source before odd first", [&] { return ozkiAddProduct_16u32f_C1IR(u16, 17, u16, 14, acc, 32, r); }, ozkResultBadStep},
        {"16u product odd source, short mask", [&] { return ozkiAddProduct_16u32f_C1IMR(u16, 16, u16, 17, m, 3, acc, 32, r); }, ozkResultStepNotMultiple},
        // 32f: every size test before the multiple test
        {"32f unaligned source, short accumulator", [&] { return ozkiAddSquare_32f_C1IR(f32, 34, acc, 28, r); }, ozkResultBadStep},
        {"32f unaligned source, short mask", [&] { return ozkiAdd_32f_C1IMR(f32, 34, m, 7, acc, 32, r); }, ozkResultBadStep},
        {"32f unaligned source", [&] { return ozkiAdd_32f_C1IMR(f32, 34, m, 8, acc, 32, r); }, ozkResultStepNotMultiple},
        {"32f unaligned accumulator", [&] { return ozkiAddWeighted_32f_C1IR(f32, 32, acc, 33, r, 0.5f); }, ozkResultStepNotMultiple},
        {"32f unaligned second source, short destination", [&] { return ozkiAddWeighted_32f_C1R(f32, 32, f32, 33, acc, 31, r, 0.5f); }, ozkResultBadStep},
        {"32f unaligned second source", [&] { return ozkiAddWeighted_32f_C1R(f32, 32, f32, 33, acc, 32, r, 0.5f); }, ozkResultStepNotMultiple},
        {"32f product unaligned first", [&] { return ozkiAddProduct_32f_C1IMR(f32, 33, f32, 32, m, 8, acc, 32, r); }, ozkResultStepNotMultiple},
        // a row whose byte count does not fit 32 bits fails the step test instead of wrapping
        {"accumulator row beyond 32 bits", [&] { return ozkiAdd_8u32f_C1IR(u8, INT32_MAX, acc, INT32_MAX - 3, {0x40000000, 1}); }, ozkResultBadStep},
        {"exact steps", [&] { return ozkiAddProduct_16u32f_C1IMR(u16, 16, u16, 16, m, 8, acc, 32, r); }, ozkResultNoError},
    });
}

#ifdef OZK_HAVE_PEER
// The peer's accumulation of 8u images over finite values: the sums agree exactly, the weighted
// average (formed as (1 - alpha) a + alpha s by the peer) within rounding.
TEST(Accumulate, AgreesWithPeer) {
    // 67 is 64 + 3, so each row ends in a short remainder after the whole blocks.
    const int w = 67, h = 9;
    ozktest::Rng rng(5);
    cv::Mat s1(h, w, CV_8UC1), s2(h, w, CV_8UC1), mask(h, w, CV_8UC1), a0(h, w, CV_32FC1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s1.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 255));
            s2.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 255));
            // Set pixels hold 200, so the masked comparisons also confirm that a nonzero byte
            // other than 255 selects a pixel and does not scale it.
            mask.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 1) * 200);
            a0.at<float>(y, x) = float(rng.uniformReal(-100.0, 100.0));
        }
    const OzkRoiSize r{w, h};
    auto same = [](const cv::Mat& a, const cv::Mat& b) { return cv::norm(a, b, cv::NORM_INF) == 0.0; };
    // Both sides accumulate in place, so each starts from its own clone of a0, and the pair is
    // cloned again before every operation.
    cv::Mat peer = a0.clone(), ours = a0.clone();
    cv::accumulate(s1, peer);
    ASSERT_EQ(ozkResultNoError, ozkiAdd_8u32f_C1IR(s1.data, int(s1.step), ours.ptr<float>(), int(ours.step), r));
    EXPECT_TRUE(same(peer, ours));
    peer = a0.clone(), ours = a0.clone();
    cv::accumulate(s1, peer, mask);
    ASSERT_EQ(ozkResultNoError, ozkiAdd_8u32f_C1IMR(s1.data, int(s1.step), mask.data, int(mask.step),
                                                    ours.ptr<float>(), int(ours.step), r));
    EXPECT_TRUE(same(peer, ours));
    peer = a0.clone(), ours = a0.clone();
    cv::accumulateSquare(s1, peer);
    ASSERT_EQ(ozkResultNoError, ozkiAddSquare_8u32f_C1IR(s1.data, int(s1.step), ours.ptr<float>(), int(ours.step), r));
    EXPECT_TRUE(same(peer, ours));
    peer = a0.clone(), ours = a0.clone();
    cv::accumulateProduct(s1, s2, peer, mask);
    ASSERT_EQ(ozkResultNoError, ozkiAddProduct_8u32f_C1IMR(s1.data, int(s1.step), s2.data, int(s2.step), mask.data,
                                                           int(mask.step), ours.ptr<float>(), int(ours.step), r));
    EXPECT_TRUE(same(peer, ours));
    peer = a0.clone(), ours = a0.clone();
    cv::accumulateWeighted(s1, peer, 0.3);
    ASSERT_EQ(ozkResultNoError,
              ozkiAddWeighted_8u32f_C1IR(s1.data, int(s1.step), ours.ptr<float>(), int(ours.step), r, 0.3f));
    // The results stay below 256 in magnitude, where neighbouring floats are at most about 1.5e-5
    // apart, so the bound leaves room for a few roundings and for the gap between the double 0.3
    // and 0.3f.
    EXPECT_LE(cv::norm(peer, ours, cv::NORM_INF), 1e-4);
}
#endif

}  // namespace
