// Constant tables of the norm kernels that take one channel out of interleaved three-channel
// data. A record per channel (64 bytes each, channel c at byte 64·c) holds three select masks for
// the three 16-byte thirds of a 48-byte block and a shuffle that moves the block's mask bytes to
// the positions where the channel's values land after the masked thirds are OR-ed together.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

struct alignas(16) CoiMaskTable {
    uint8_t bytes[208];  // three 64-byte records, then one 16-byte constant row
};

// Offsets inside a record and of the constant row after the records.
enum : int32_t {
    kCoiRecordBytes = 64,
    kCoiSelectRow0 = 0,
    kCoiSelectRow1 = 16,
    kCoiSelectRow2 = 32,
    kCoiShuffleRow = 48,
    kCoiConstantRow = 192
};

// 8-bit data (16 pixels per block); the constant row is sixteen 0x80 bytes.
extern const CoiMaskTable coiMaskTable8Bit;
// 16-bit data (8 pixels per block); the constant row is eight 0x8000 words.
extern const CoiMaskTable coiMaskTable16Bit;

// The nine select masks of coiMaskTable8Bit (records 0..2 without their shuffles), then sixteen
// 0x80 bytes at offset 144: the sign flip that maps signed bytes onto unsigned order.
struct alignas(16) BiasBlock8s {
    uint8_t bytes[160];
};
enum : int32_t { kBiasRowOffset = 144 };
extern const BiasBlock8s biasBlock_8s;

}  // namespace ozk
