// The channel-of-interest tables, generated at compile time from their defining rules.
#include "statistics/norm_tables.h"

namespace ozk {
namespace {

constexpr bool multipleOf3(int v) { return ((v % 3) + 3) % 3 == 0; }

constexpr CoiMaskTable makeTable8Bit() {
    CoiMaskTable t{};
    for (int c = 0; c < 3; ++c) {
        uint8_t* r = t.bytes + kCoiRecordBytes * c;
        for (int third = 0; third < 3; ++third)
            for (int j = 0; j < 16; ++j) r[16 * third + j] = multipleOf3(16 * third + j - c) ? 0xFF : 0x00;
        // Position j holds pixel p with 3p + c = j (mod 16); 11 is the inverse of 3 modulo 16.
        for (int j = 0; j < 16; ++j) r[kCoiShuffleRow + j] = uint8_t((((11 * (j - c)) % 16) + 16) % 16);
    }
    for (int j = 0; j < 16; ++j) t.bytes[kCoiConstantRow + j] = 0x80;
    return t;
}

constexpr CoiMaskTable makeTable16Bit() {
    CoiMaskTable t{};
    for (int c = 0; c < 3; ++c) {
        uint8_t* r = t.bytes + kCoiRecordBytes * c;
        for (int third = 0; third < 3; ++third)
            for (int j = 0; j < 8; ++j) {
                const uint8_t v = multipleOf3(8 * third + j - c) ? 0xFF : 0x00;
                r[16 * third + 2 * j] = v;
                r[16 * third + 2 * j + 1] = v;
            }
        // Position j holds pixel p with 3p + c = j (mod 8); 3 is its own inverse modulo 8.
        for (int j = 0; j < 8; ++j) r[kCoiShuffleRow + j] = uint8_t((((3 * (j - c)) % 8) + 8) % 8);
    }
    for (int j = 0; j < 8; ++j) {
        t.bytes[kCoiConstantRow + 2 * j] = 0x00;
        t.bytes[kCoiConstantRow + 2 * j + 1] = 0x80;
    }
    return t;
}

constexpr BiasBlock8s makeBiasBlock() {
    BiasBlock8s b{};
    const CoiMaskTable t = makeTable8Bit();
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 48; ++i) b.bytes[48 * c + i] = t.bytes[kCoiRecordBytes * c + i];
    for (int j = 0; j < 16; ++j) b.bytes[kBiasRowOffset + j] = 0x80;
    return b;
}

}  // namespace

constexpr CoiMaskTable coiMaskTable8Bit = makeTable8Bit();
constexpr CoiMaskTable coiMaskTable16Bit = makeTable16Bit();
constexpr BiasBlock8s biasBlock_8s = makeBiasBlock();

}  // namespace ozk
