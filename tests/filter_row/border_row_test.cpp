// Border-row builders: the hand-worked tables, then every member swept over codes, side flags,
// widths, anchors and kernel lengths against the reference, with the source row placed against
// no-access pages so that only the pixels of the row and the memory its flags name can be read,
// and the work row ending on a no-access page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "filter_row/border_row.h"
#include "filter_row/row_reference.h"
#include "support/guarded.h"

namespace {

using ozktest::Guard;
using ozktest::GuardedBuffer;

// A member as the sweep calls it: the border value always through a pointer to C values.
template <class T>
using Builder = std::function<int32_t(const T*, T*, int32_t, int32_t, int32_t, int32_t, const T*)>;

template <class T>
struct Member {
    std::string name;
    int channels;
    int length;  // 3 or 5, or 0 for any length
    Builder<T> call;
};

template <class T, class V>
Builder<T> oneChannel(int32_t (*f)(const T*, T*, int32_t, int32_t, int32_t, int32_t, V)) {
    return [f](const T* s, T* w, int32_t width, int32_t k, int32_t a, int32_t code, const T* v) {
        return f(s, w, width, k, a, code, V(*v));
    };
}
template <class T>
Builder<T> threeChannel(int32_t (*f)(const T*, T*, int32_t, int32_t, int32_t, int32_t, const T*)) {
    return f;
}

#define OZK_C1(F, L) Member<std::remove_const_t<decltype(kType)>>{#F, 1, L, oneChannel(&ozk::F)}
#define OZK_C3(F, L) Member<std::remove_const_t<decltype(kType)>>{#F, 3, L, threeChannel(&ozk::F)}

std::vector<Member<uint8_t>> members8u() {
    const uint8_t kType = 0;
    (void)kType;
    return {OZK_C1(buildBorderRow3_8u_C1, 3), OZK_C1(buildBorderRow5_8u_C1, 5), OZK_C1(buildBorderRow_8u_C1, 0),
            OZK_C3(buildBorderRow3_8u_C3, 3), OZK_C3(buildBorderRow5_8u_C3, 5), OZK_C3(buildBorderRow_8u_C3, 0)};
}
std::vector<Member<int16_t>> members16s() {
    const int16_t kType = 0;
    (void)kType;
    return {OZK_C1(buildBorderRow3_16s_C1, 3), OZK_C1(buildBorderRow5_16s_C1, 5),
            OZK_C1(buildBorderRow_16s_C1, 0),  OZK_C3(buildBorderRow3_16s_C3, 3),
            OZK_C3(buildBorderRow5_16s_C3, 5), OZK_C3(buildBorderRow_16s_C3, 0)};
}
std::vector<Member<uint16_t>> members16u() {
    const uint16_t kType = 0;
    (void)kType;
    return {OZK_C3(buildBorderRow3_16u_C3, 3), OZK_C3(buildBorderRow5_16u_C3, 5), OZK_C3(buildBorderRow_16u_C3, 0)};
}
std::vector<Member<float>> members32f() {
    const float kType = 0;
    (void)kType;
    return {OZK_C1(buildBorderRow3_32f_C1, 3), OZK_C1(buildBorderRow5_32f_C1, 5), OZK_C1(buildBorderRow_32f_C1, 0),
            OZK_C3(buildBorderRow_32f_C3, 0)};
}
#undef OZK_C1
#undef OZK_C3

// ---- Hand-worked tables ----------------------------------------------------------------------

struct Case {
    int code, anchor;
    std::vector<int> work;
    int result;
};

// A row of five pixels 100..104 with 90 before it and 95 after it, border value 55, k = 3.
TEST(BorderRow, FivePixelTable) {
    const int16_t mem[7] = {90, 100, 101, 102, 103, 104, 95};
    const std::vector<Case> cases = {
        {0, 1, {55, 100, 101, 103, 104, 55}, 3},     {1, 1, {100, 100, 101, 103, 104, 104}, 3},
        {2, 1, {104, 100, 101, 103, 104, 100}, 3},   {3, 1, {101, 100, 101, 103, 104, 103}, 3},
        {4, 1, {100, 100, 101, 103, 104, 104}, 3},   {6, 1, {90, 100, 101, 103, 104, 95}, 3},
        {0x41, 1, {90, 100, 101, 103, 104, 104}, 3}, {0x83, 1, {101, 100, 101, 103, 104, 95}, 3},
        {3, 0, {100, 101, 103, 104, 103, 102}, 2},   {4, 2, {101, 100, 100, 101, 103, 104}, 4},
        {0x31, 1, {100, 100, 101, 103, 104, 104}, 3}, {0x10, 1, {55, 100, 101, 103, 104, 55}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code << " anchor " << c.anchor);
        int16_t work[6] = {};
        EXPECT_EQ(c.result, ozk::buildBorderRow3_16s_C1(mem + 1, work, 5, 3, c.anchor, c.code, 55));
        EXPECT_EQ(c.work, std::vector<int>(work, work + 6));
        // Three channels: the same pixels per channel, three times the index.
        int16_t mem3[21], work3[18] = {};
        for (int i = 0; i < 21; ++i) mem3[i] = int16_t(mem[i / 3] + 1000 * (i % 3));
        const int16_t value3[3] = {55, 1055, 2055};
        EXPECT_EQ(3 * c.result, ozk::buildBorderRow3_16s_C3(mem3 + 3, work3, 5, 3, c.anchor, c.code, value3));
        for (int i = 0; i < 18; ++i) EXPECT_EQ(c.work[i / 3] + 1000 * (i % 3), work3[i]) << "element " << i;
    }
}

// Narrow rows, including mirrors that fold into a side read from memory.
TEST(BorderRow, NarrowRows) {
    struct Narrow {
        int w, k, a, code;
        std::vector<int> work;  // source positions (-1 before the row, w after it); 55 the value
        int result;
    };
    const std::vector<Narrow> cases = {
        {1, 3, 1, 1, {0, 0, 0}, 1},
        {1, 3, 1, 2, {0, 0, 0}, 1},
        {1, 3, 1, 3, {0, 0, 0}, 1},
        {1, 3, 1, 4, {0, 0, 0}, 1},
        {2, 3, 1, 3, {1, 0, 1, 0}, 1},
        {1, 3, 1, 0x43, {-1, 0, -1}, 1},  // the mirror of position 1 lies in the left memory
        {1, 3, 1, 0x83, {1, 0, 1}, 1},
        {1, 3, 1, 0x44, {-1, 0, 0}, 1},
        {3, 5, 2, 0x83, {2, 1, 0, 1, 2, 3, 4}, 2},
        {3, 5, 2, 0x84, {1, 0, 0, 1, 2, 3, 4}, 2},
        {2, 5, 2, 3, {0, 1, 0, 1, 0, 1}, 2},
        {2, 5, 2, 4, {1, 0, 0, 1, 1, 0}, 2},
        {2, 5, 2, 2, {0, 1, 0, 1, 0, 1}, 2},
        {2, 7, 5, 4, {0, 0, 1, 1, 0, 0, 1, 1}, 5},
        {2, 3, 2, 3, {0, 1, 0, 1}, 2},
        {2, 3, 2, 4, {1, 0, 0, 1}, 2},
    };
    for (const Narrow& c : cases) {
        SCOPED_TRACE(testing::Message() << "w " << c.w << " k " << c.k << " a " << c.a << " code 0x" << std::hex
                                        << c.code);
        uint8_t mem[16];
        for (int i = 0; i < 16; ++i) mem[i] = uint8_t(100 + i);
        const uint8_t* row = mem + 8;  // position p is byte 108 + p
        std::vector<uint8_t> work(c.work.size() + 4, 0xEE);
        const int32_t r = c.k == 5 ? ozk::buildBorderRow5_8u_C1(row, work.data(), c.w, 5, c.a, c.code, 55)
                                   : ozk::buildBorderRow_8u_C1(row, work.data(), c.w, c.k, c.a, c.code, 55);
        EXPECT_EQ(c.result, r);
        for (std::size_t i = 0; i < c.work.size(); ++i) EXPECT_EQ(108 + c.work[i], work[i]) << "element " << i;
        EXPECT_EQ(0xEE, work[c.work.size()]);
    }
}

TEST(BorderRow, TenPixelRowAndLengthOne) {
    float row[12];
    for (int i = 0; i < 12; ++i) row[i] = float(i - 1);  // position p holds p
    const struct {
        int code;
        std::vector<float> work;
    } cases[] = {{0, {-7, 0, 1, 8, 9, -7}}, {2, {9, 0, 1, 8, 9, 0}}, {3, {1, 0, 1, 8, 9, 8}},
                 {4, {0, 0, 1, 8, 9, 9}},   {6, {-1, 0, 1, 8, 9, 10}}};
    for (const auto& c : cases) {
        float work[6];
        EXPECT_EQ(3, ozk::buildBorderRow3_32f_C1(row + 1, work, 10, 3, 1, c.code, -7.0f));
        EXPECT_EQ(c.work, std::vector<float>(work, work + 6)) << "code " << c.code;
    }
    // k = 1: nothing written, index 0.
    float untouched = 42;
    EXPECT_EQ(0, ozk::buildBorderRow_32f_C1(row + 1, &untouched, 10, 1, 0, 0, -7.0f));
    EXPECT_EQ(42, untouched);
}

// ---- Sweep -----------------------------------------------------------------------------------

const int kCodes[] = {0, 1, 2, 3, 4, 6};
const int kFlags[] = {0, 0x40, 0x80, 0xC0, 0x10, 0x30};

// Builds a row of w pixels whose readable bytes are exactly the row and the memory the code names
// on one side (Guard::After: the right side ends on the guard; Guard::Before: the left side starts
// on it), and checks one member against the reference.
template <class T>
void sweepMember(const Member<T>& m) {
    const int C = m.channels;
    const std::vector<int> lengths = m.length ? std::vector<int>{m.length} : std::vector<int>{1, 2, 3, 4, 5, 7, 16};
    // One work buffer whose end is a guard page; each case places its row so that it ends there.
    GuardedBuffer workBuf(std::size_t(3 * 15 * C + 8) * sizeof(T));
    for (int k : lengths)
        for (int w = 1; w <= 2 * k; ++w)
            for (Guard guard : {Guard::After, Guard::Before}) {
                // Source: room for a pixels of memory, w pixels and k-1-a pixels of memory.
                const std::size_t elems = std::size_t(w + k) * C;
                GuardedBuffer srcBuf(elems * sizeof(T), guard);
                T* base = srcBuf.as<T>();
                for (std::size_t i = 0; i < elems; ++i) base[i] = T(1 + i % 200);
                for (int a = 0; a < k; ++a) {
                    for (int code0 : kCodes)
                        for (int flags : kFlags) {
                            const int code = code0 | flags;
                            const int t = code & 0xF;
                            const bool memLeft = t == 6 || (code & 0x40);
                            const bool memRight = t == 6 || (code & 0x80);
                            const int left = memLeft ? a : 0, right = memRight ? k - 1 - a : 0;
                            const std::size_t used = std::size_t(left + w + right) * C;
                            const T* row = guard == Guard::Before ? base + left * C : base + (elems - used) + left * C;
                            const T value[3] = {T(201), T(202), T(203)};
                            // The value pointer is null whenever the constant rule makes no pixel.
                            const bool needsValue = t == 0 && ((a > 0 && !memLeft) || (k - 1 - a > 0 && !memRight));
                            const T* valueArg = (C == 3 && !needsValue) ? nullptr : value;
                            const std::vector<T> expected = rowref::workRow(row, w, C, k, a, code, value);
                            T* work = workBuf.as<T>() + (workBuf.size() / sizeof(T) - expected.size());
                            SCOPED_TRACE(testing::Message() << m.name << " k " << k << " w " << w << " a " << a
                                                            << " code 0x" << std::hex << code);
                            const int32_t r = m.call(row, work, w, k, a, code, valueArg);
                            ASSERT_EQ(rowref::expectedIndex(w, C, k, a), r);
                            ASSERT_EQ(expected, std::vector<T>(work, work + expected.size()));
                        }
                }
            }
}

TEST(BorderRow, Sweep8u) {
    for (const auto& m : members8u()) sweepMember(m);
}
TEST(BorderRow, Sweep16s) {
    for (const auto& m : members16s()) sweepMember(m);
}
TEST(BorderRow, Sweep16u) {
    for (const auto& m : members16u()) sweepMember(m);
}
TEST(BorderRow, Sweep32f) {
    for (const auto& m : members32f()) sweepMember(m);
}

}  // namespace
