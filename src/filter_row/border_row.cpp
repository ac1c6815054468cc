// Border-row builders: one template, one line per member.
#include "filter_row/border_row.h"

namespace ozk {

namespace {

// Gives the one-channel builders a pointer to their border value: the shared template wants an
// array of channel values, so the address of this by-value parameter serves as an array of one. It
// stays valid because the pixels are copied into work before the call returns.
template <class T, int K>
OZK_INLINE int32_t buildOne(const T* src, T* work, int32_t w, int32_t k, int32_t a, int32_t code, T value) {
    return buildBorderRow<T, 1, K>(src, work, w, k, a, code, &value);
}

}  // namespace

// CONV runs before buildOne, so the value already has the element type T when its address is
// taken.
#define OZK_BORDER_ROW_C1(NAME, T, K, V, CONV)                                                             \
    int32_t NAME(const T* src, T* work, int32_t w, int32_t k, int32_t a, int32_t code, V value) {         \
        return buildOne<T, K>(src, work, w, k, a, code, CONV(value));                                      \
    }
// Work and the returned index count elements, not pixels: with w = 10, k = 5, a = 2, 36 elements
// are written and 18 is returned, against 12 and 6 for one channel.
#define OZK_BORDER_ROW_C3(NAME, T, K)                                                                      \
    int32_t NAME(const T* src, T* work, int32_t w, int32_t k, int32_t a, int32_t code, const T* value) { \
        return buildBorderRow<T, 3, K>(src, work, w, k, a, code, value);                                  \
    }

#define OZK_LOW8(v) uint8_t(v)
// Keeps the bit pattern instead of saturating: 40000 becomes -25536.
#define OZK_LOW16(v) int16_t(uint16_t(v))
#define OZK_SAME(v) (v)

// A nonzero length here overrides the k argument; with 0, k counts, and k <= 1 writes nothing and
// returns 0.
OZK_BORDER_ROW_C1(buildBorderRow3_8u_C1, uint8_t, 3, int32_t, OZK_LOW8)
OZK_BORDER_ROW_C1(buildBorderRow5_8u_C1, uint8_t, 5, int32_t, OZK_LOW8)
OZK_BORDER_ROW_C1(buildBorderRow_8u_C1, uint8_t, 0, int32_t, OZK_LOW8)
OZK_BORDER_ROW_C3(buildBorderRow3_8u_C3, uint8_t, 3)
OZK_BORDER_ROW_C3(buildBorderRow5_8u_C3, uint8_t, 5)
OZK_BORDER_ROW_C3(buildBorderRow_8u_C3, uint8_t, 0)

OZK_BORDER_ROW_C1(buildBorderRow3_16s_C1, int16_t, 3, int32_t, OZK_LOW16)
OZK_BORDER_ROW_C1(buildBorderRow5_16s_C1, int16_t, 5, int32_t, OZK_LOW16)
OZK_BORDER_ROW_C1(buildBorderRow_16s_C1, int16_t, 0, int32_t, OZK_LOW16)
OZK_BORDER_ROW_C3(buildBorderRow3_16s_C3, int16_t, 3)
OZK_BORDER_ROW_C3(buildBorderRow5_16s_C3, int16_t, 5)
OZK_BORDER_ROW_C3(buildBorderRow_16s_C3, int16_t, 0)

OZK_BORDER_ROW_C3(buildBorderRow3_16u_C3, uint16_t, 3)
OZK_BORDER_ROW_C3(buildBorderRow5_16u_C3, uint16_t, 5)
OZK_BORDER_ROW_C3(buildBorderRow_16u_C3, uint16_t, 0)

OZK_BORDER_ROW_C1(buildBorderRow3_32f_C1, float, 3, float, OZK_SAME)
OZK_BORDER_ROW_C1(buildBorderRow5_32f_C1, float, 5, float, OZK_SAME)
OZK_BORDER_ROW_C1(buildBorderRow_32f_C1, float, 0, float, OZK_SAME)
OZK_BORDER_ROW_C3(buildBorderRow_32f_C3, float, 0)

#undef OZK_LOW8
#undef OZK_LOW16
#undef OZK_SAME
#undef OZK_BORDER_ROW_C1
#undef OZK_BORDER_ROW_C3

}  // namespace ozk
