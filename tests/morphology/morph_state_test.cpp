// Sizes, layouts and construction of the flat-morphology state: the newer size queries and
// initialisers, the first-generation builder in its three modes, the row-run work size, and the
// state kind checks. Sizes are exact with 4-byte pointers and sufficient (guarded) otherwise.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <vector>

#include "morph_support.h"
#include "morphology/row_runs.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"

namespace {

using namespace ozktest;
using ozk::MorphologyState;


using SizeQuery = OzkResult (*)(int32_t, OzkRoiSize, int32_t*, int32_t*);
using BorderInit = OzkResult (*)(int32_t, const uint8_t*, OzkRoiSize, OzkMorphologyState*, uint8_t*);

// Ties one pixel type's size query and initialiser to the element code and channel count that the
// initialiser has to store in the state header. Tests loop over these rows and branch on dataType
// where the builders differ.
struct TypeCase {
    const char* name;
    SizeQuery size;
    BorderInit init;
    int32_t dataType, channels;
};

// The name is the lookup key for typeCase, so the strings used in the tests below must match these
// exactly, spaces included.
const std::vector<TypeCase> kTypes = {
    {"16s", ozkiMorphologyBorderGetSize_16s_C1R, ozkiMorphologyBorderInit_16s_C1R, ozkElem16s, 1},
    {"16u", ozkiMorphologyBorderGetSize_16u_C1R, ozkiMorphologyBorderInit_16u_C1R, ozkElem16u, 1},
    {"1u", ozkiMorphologyBorderGetSize_1u_C1R, ozkiMorphologyBorderInit_1u_C1R, ozkElem1u, 1},
    {"32f C1", ozkiMorphologyBorderGetSize_32f_C1R, ozkiMorphologyBorderInit_32f_C1R, ozkElem32f, 1},
    {"32f C3", ozkiMorphologyBorderGetSize_32f_C3R, ozkiMorphologyBorderInit_32f_C3R, ozkElem32f, 3},
    {"32f C4", ozkiMorphologyBorderGetSize_32f_C4R, ozkiMorphologyBorderInit_32f_C4R, ozkElem32f, 4},
    {"8u C1", ozkiMorphologyBorderGetSize_8u_C1R, ozkiMorphologyBorderInit_8u_C1R, ozkElem8u, 1},
    {"8u C3", ozkiMorphologyBorderGetSize_8u_C3R, ozkiMorphologyBorderInit_8u_C3R, ozkElem8u, 3},
    {"8u C4", ozkiMorphologyBorderGetSize_8u_C4R, ozkiMorphologyBorderInit_8u_C4R, ozkElem8u, 4},
};

// Returns a reference into kTypes, which stays valid for the whole run. The comparison goes
// through std::string because comparing two const char pointers would compare addresses, not text.
const TypeCase& typeCase(const char* name) {
    for (const TypeCase& t : kTypes)
        if (std::string(t.name) == name) return t;
    // A misspelt name ends the test with an exception instead of returning a dangling or default
    // row.
    throw std::runtime_error(name);
}

// A guarded block ends against its guard page; its size is rounded up to whole pointers so that
// the state header starts on a pointer boundary.
std::size_t pointerAligned(int32_t size) { return (std::size_t(size) + alignof(void*) - 1) & ~(alignof(void*) - 1); }

// A state and work buffer of exactly the queried sizes, each against a guard page.
struct Built {
    // Both blocks are owned here and released with the Built object, so a pointer obtained from
    // state() must not outlive it.
    std::unique_ptr<GuardedBuffer> spec, buffer;
    int32_t specSize = 0, bufferSize = 0;
    OzkResult result = ozkResultNoError;
    MorphologyState* state() { return spec->as<MorphologyState>(); }
};

// Runs the size query, then the initialiser on blocks of the sizes it returned. The size query is
// checked here, but the initialiser's result is only stored, so callers test b.result themselves.
Built build(const TypeCase& t, int32_t roiWidth, const Mask& m) {
    Built b;
    EXPECT_EQ(ozkResultNoError, t.size(roiWidth, {m.w, m.h}, &b.specSize, &b.bufferSize));
    // The spec block is rounded up to whole pointers: with 8-byte pointers a size of 2313 becomes
    // 2320, while 2312 stays as it is. The work buffer is not rounded, so its end is exact.
    b.spec = std::make_unique<GuardedBuffer>(pointerAligned(b.specSize));
    b.buffer = std::make_unique<GuardedBuffer>(std::size_t(b.bufferSize));
    // The non-zero fill keeps the later checks for null pointers and zero fields honest: a field
    // that the initialiser skips would read as 0xCD bytes, not as null or 0.
    std::memset(b.spec->data(), 0xCD, b.spec->size());
    b.result = t.init(roiWidth, m.data(), {m.w, m.h}, b.spec->as<OzkMorphologyState>(), b.buffer->data());
    return b;
}

// Byte distance from the start of the state, used to check where an internal pointer lands. It has
// no meaning for a null pointer, so tests of optional regions compare with nullptr instead.
std::ptrdiff_t offsetIn(const MorphologyState* s, const void* p) {
    return reinterpret_cast<const uint8_t*>(p) - reinterpret_cast<const uint8_t*>(s);
}

// Five set bytes whose rows hold runs of 1, 3 and 1, which makes two distinct run lengths. The
// class chosen for this mask depends on the pixel type, the builder and the anchor.
const Mask kPlus = maskOf({".#.", "###", ".#."});
const Mask kZero3 = maskOf({"...", "...", "..."});

// ---- Sizes ------------------------------------------------------------------------------------

TEST(MorphologyBorderSize, ReferenceValues) {
    // The columns are buffer first, then spec, the reverse of the output order of the size
    // queries.
    struct Row {
        const char* type;
        int32_t buffer, spec;
    };
    // roiWidth 100, a 3 x 3 mask.
    for (const Row& r : std::vector<Row>{{"8u C1", 1608, 2312},
                                         {"32f C1", 4608, 5312},
                                         {"8u C3", 2264, 2968},
                                         {"32f C3", 12608, 13312},
                                         {"16s", 3136, 704},
                                         {"16u", 3136, 704},
                                         {"1u", 1608, 128}}) {
        SCOPED_TRACE(r.type);
        // Both start at -1 so that a query which returned success without storing a size could not
        // match the table.
        int32_t spec = -1, buffer = -1;
        ASSERT_EQ(ozkResultNoError, typeCase(r.type).size(100, {3, 3}, &spec, &buffer));
        EXPECT_SIZE(r.buffer, buffer);
        // The spec sizes follow from T = 16, the 9 mask bytes rounded up to 16. The 16-bit types
        // take 33 x 16 + 16 x 3 + 128 = 704. The 8u and 32f types add the work buffer to that, as
        // in 1608 + 704 = 2312. 1u needs 80 + 3 x 16 = 128.
        EXPECT_SIZE(r.spec, spec);
    }
}

TEST(MorphologyBorderSize, BufferCoversTheBorderedBlock) {
    // A 100 x 1 mask on a 10-pixel ROI: the formula gives 408 bytes, the block of the general path
    // takes one row of up16(4 x 110) = 448.
    int32_t spec = 0, buffer = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphologyBorderGetSize_32f_C1R(10, {100, 1}, &spec, &buffer));
    EXPECT_SIZE(448, buffer);
    // T is 112 here, 100 mask bytes rounded up to 16. The terms are 33 T for the mask copy and the
    // two vector tables, 16 bytes for the single mask row, 128 for header and shape record, and
    // the 448-byte work area: 4288 in all.
    EXPECT_SIZE(33 * 112 + 16 + 128 + 448, spec);
    // Every type: at least (2 x maskHeight - 1) block rows.
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(ozkResultNoError, t.size(5, {61, 7}, &spec, &buffer));
        // Bytes per element. For 1u this yields 2, but that value is not used, because the stride
        // below takes its own branch for 1u.
        const int64_t e = t.dataType == ozkElem32f ? 4 : t.dataType == ozkElem8u ? 1 : 2;
        // 66 is the ROI width 5 plus the mask width 61. For 8u C1 the row is 66 bytes, rounded up
        // to 80; for 1u, 66 bits need 9 bytes, rounded up to 16.
        const int64_t stride = t.dataType == ozkElem1u ? 16 : ((t.channels * e * 66 + 15) & ~15);
        // 13 is 2 x 7 - 1 for the 7-row mask. The product is a lower bound, not the expected size.
        EXPECT_GE(buffer, 13 * stride);
    }
}

TEST(MorphologyBorderSize, Checks) {
    int32_t spec = 7, buffer = 9;
    std::vector<CheckCase> cases;
    for (const TypeCase& t : kTypes) {
        const std::string n = t.name;
        // The lambdas run later, inside expectChecks, so the row t is captured by copy while spec
        // and buffer are shared by reference. The sizes are bad here as well, which shows that the
        // null test comes before the size test.
        cases.push_back({n + " null buffer size, bad sizes too", [&, t] { return t.size(0, {0, 0}, &spec, nullptr); },
                         ozkResultNullPointer});
        cases.push_back({n + " null spec size", [&, t] { return t.size(10, {3, 3}, nullptr, &buffer); },
                         ozkResultNullPointer});
        cases.push_back({n + " roi width 0", [&, t] { return t.size(0, {3, 3}, &spec, &buffer); }, ozkResultBadSize});
        cases.push_back({n + " mask width 0", [&, t] { return t.size(10, {0, 3}, &spec, &buffer); }, ozkResultBadSize});
        cases.push_back(
            {n + " mask height 0", [&, t] { return t.size(10, {3, 0}, &spec, &buffer); }, ozkResultBadSize});
        // 0x7FFFFF00 is still a positive 32-bit value, so a plain sign test lets it through and
        // the rejection has to come from the size arithmetic.
        cases.push_back({n + " sizes beyond 32 bits", [&, t] { return t.size(0x7FFFFF00, {3, 3}, &spec, &buffer); },
                         ozkResultBadSize});
        // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits. A product formed in 32 bits would
        // make this mask look empty instead of too large.
        cases.push_back(
            {n + " mask beyond 32 bits", [&, t] { return t.size(10, {65536, 65536}, &spec, &buffer); },
             ozkResultBadSize});
    }
    expectChecks(cases);
    // The queries that failed above must leave both outputs alone, so the starting values 7 and 9
    // survive the whole list.
    EXPECT_EQ(7, spec);
    EXPECT_EQ(9, buffer);
}

TEST(RowRunsBufferSize, Formula) {
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(100, 0, 3, 2, ozkElem32f, 1, &size));
    // The value breaks down as (400 + 32) x (3 x 2 + 1) + 20 x 3 + 36 = 3120, with 400 bytes for a
    // row of 100 floats, three mask rows and two run lengths.
    EXPECT_SIZE(3120, size);
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(7, 99, 5, 3, ozkElem16u, 1, &size));
    // The factor 16 is 5 x 3 + 1 and the 100 is 20 x 5, for five rows and three lengths. The
    // second argument, 99 here, leaves no trace in the result.
    EXPECT_SIZE((14 + 32) * 16 + 100 + 36, size);
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(7, 0, 5, 3, ozkElem8u, 3, &size));
    EXPECT_SIZE((21 + 32) * 16 + 100 + 36, size);
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(7, 0, 5, 3, ozkElem1u, 4, &size));
    // For this buffer a 1u sample counts as a full byte, so 7 pixels of 4 channels give 28 bytes
    // per row.
    EXPECT_SIZE((28 + 32) * 16 + 100 + 36, size);
    size = 5;
    // A row of 2^20 pixels takes 2^24 bytes, and about a million such rows go far beyond 32 bits.
    // The output must then keep its old value.
    EXPECT_EQ(ozkResultBadSize, ozk::rowRunsBufferSize(1 << 20, 0, 1000, 1000, ozkElem32f, 4, &size));
    EXPECT_EQ(5, size);
}

// ---- Newer builders ------------------------------------------------------------------------------

TEST(MorphologyBorderInit, PlusIsRowRunsFor16BitOnly) {
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.name);
        Built b = build(t, 20, kPlus);
        ASSERT_EQ(ozkResultNoError, b.result);
        MorphologyState* s = b.state();
        const bool is16 = t.dataType == ozkElem16s || t.dataType == ozkElem16u;
        // The same mask leads to two classes: the 16-bit builders store row runs, while the other
        // types treat it as general and carry no shape record.
        EXPECT_EQ(is16 ? ozk::maskShapeRowRuns : ozk::maskShapeGeneral, s->shapeClass);
        EXPECT_EQ(t.dataType, s->dataType);
        EXPECT_EQ(t.channels, s->channels);
        EXPECT_EQ(20, s->maxRoiWidth);
        EXPECT_EQ(-1, s->reserved);
        EXPECT_EQ(3, s->maskWidth);
        EXPECT_EQ(3, s->maskHeight);
        EXPECT_EQ(1, s->anchorX);
        EXPECT_EQ(1, s->anchorY);
        // The extents are what the mask reaches past the anchor: 3 - 1 - 1 = 1 to the right and
        // likewise 1 below.
        EXPECT_EQ(1, s->rightExtent);
        EXPECT_EQ(1, s->bottomExtent);
        ASSERT_NE(nullptr, s->maskCopy);
        EXPECT_EQ(0, std::memcmp(s->maskCopy, kPlus.data(), 9));
        // The newer builders fill the vector tables for row runs too. The first-generation builder
        // has none for that class, so code that reads a state must not assume the tables from the
        // class alone.
        ASSERT_NE(nullptr, s->erodeVectors);
        ASSERT_NE(nullptr, s->dilateVectors);
        if (is16) {
            ASSERT_NE(nullptr, s->shape);
            EXPECT_EQ(3, s->shape->rowCount);
            EXPECT_EQ(2, s->shape->lengthCount);
            // The distinct run lengths stand longest first, and lengthIndex maps a row to its
            // entry. Rows 0 and 2 hold one set byte and point at entry 1; the middle row of three
            // points at entry 0.
            EXPECT_EQ((std::vector<int32_t>{3, 1}), arrayOf(s->shape->length, 2));
            EXPECT_EQ((std::vector<int32_t>{1, 0, 1}), arrayOf(s->shape->lengthIndex, 3));
            // The record's arrays lie inside the state.
            EXPECT_GT(offsetIn(s, s->shape->offset), 0);
            EXPECT_LT(offsetIn(s, s->shape->offset + 2), b.specSize);
        } else {
            EXPECT_EQ(nullptr, s->shape);
        }
    }
}

TEST(MorphologyBorderInit, Layouts) {
    // Offsets with 4-byte pointers (header 80, record 48): 16-bit regions unaligned, 8u and 32f
    // mask copies on 16-byte boundaries.
    const Mask m = maskOf({"..#..", ".###.", "#####", ".###.", "..#.."});  // T = 32
    {
        Built b = build(typeCase("16u"), 30, m);
        MorphologyState* s = b.state();
        ASSERT_EQ(ozk::maskShapeRowRuns, s->shapeClass);
        EXPECT_EQ(ozk::kStateHeaderBytes, offsetIn(s, s->shape));
        // For 16-bit types the regions follow each other without padding: header, shape record, 16
        // bytes for each of the 5 mask rows, then the mask copy.
        EXPECT_EQ(ozk::kStateHeaderBytes + ozk::kShapeRecordBytes + 16 * 5, offsetIn(s, s->maskCopy));
        EXPECT_EQ(32, s->erodeVectors - s->maskCopy);
        // One 16-byte vector for each of the T = 32 mask slots, so the erode table takes 512 bytes
        // and the dilate table starts right behind it.
        EXPECT_EQ(16 * 32, s->dilateVectors - s->erodeVectors);
        // A 16-bit state holds no work area of its own, and its blockSize stays 0, so that field
        // cannot be used to learn the size of such a state.
        EXPECT_EQ(nullptr, s->workArea);
        EXPECT_EQ(0, s->blockSize);
        EXPECT_EQ(80, s->rowStride);  // up16(2 x (30 + 5))
    }
    {
        Built b = build(typeCase("32f C3"), 30, m);
        MorphologyState* s = b.state();
        ASSERT_EQ(ozk::maskShapeGeneral, s->shapeClass);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(s->maskCopy) % 16);
        // The mask copy is aligned by absolute address, so its offset depends on where the
        // caller's block lies. It can be 0 to 15 bytes past the header, which is why a range is
        // tested and not one value.
        EXPECT_GE(offsetIn(s, s->maskCopy), ozk::kStateHeaderBytes);
        EXPECT_LT(offsetIn(s, s->maskCopy), ozk::kStateHeaderBytes + 16);
        EXPECT_EQ(16 * 32, s->dilateVectors - s->erodeVectors);
        EXPECT_EQ(432, s->rowStride);  // up16(12 x 35)
        // With T = 32 this is 1056 for the mask copy and tables, 4320 for ten rows of 432 bytes,
        // and 96 more, together 5472.
        EXPECT_SIZE(33 * 32 + 2 * 5 * 432 + 96, s->blockSize);
        // The work area sits inside the state and leaves the buffer's size to its end.
        EXPECT_LE(offsetIn(s, s->workArea) + b.bufferSize, b.specSize);
    }
    {
        const Mask r = maskOf({"....", ".##.", ".##."});  // rectangle 2 x 2, T = 16
        Built b = build(typeCase("8u C1"), 40, r);
        MorphologyState* s = b.state();
        ASSERT_EQ(ozk::maskShapeRectangle, s->shapeClass);
        EXPECT_EQ(ozk::kStateHeaderBytes, offsetIn(s, s->shape));
        EXPECT_EQ(2, s->shape->width);
        EXPECT_EQ(2, s->shape->height);
        // The record's anchor is relative to the rectangle. The 4 x 3 mask has its centre anchor
        // at (1, 1) and the set bytes also begin at column 1, row 1, so the difference is (0, 0).
        EXPECT_EQ(0, s->shape->anchorX);
        EXPECT_EQ(0, s->shape->anchorY);
        EXPECT_EQ(1, s->anchorX);  // the whole mask and its centre anchor stay in the header
        EXPECT_EQ(4, s->maskWidth);
        EXPECT_GE(offsetIn(s, s->maskCopy), ozk::kStateHeaderBytes + 32);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(s->maskCopy) % 16);
        EXPECT_EQ(48, s->rowStride);  // up16(40 + 4)
        int32_t a = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C1R(40, {2, 2}, &a));
        // The terms are T = 16 for the mask copy, the header, 32 bytes for the rectangle record,
        // and the filter work size a. That size is queried for the 2 x 2 rectangle, not for the 4
        // x 3 mask around it.
        EXPECT_EQ(16 + ozk::kStateHeaderBytes + 32 + a, s->blockSize);
    }
    {
        Built b = build(typeCase("1u"), 30, m);
        MorphologyState* s = b.state();
        ASSERT_EQ(ozk::maskShapeGeneral, s->shapeClass);
        EXPECT_EQ(ozk::kStateHeaderBytes, offsetIn(s, s->maskCopy));
        EXPECT_EQ(32, s->erodeVectors - s->maskCopy);
        // In a 1u state the vectors are single bytes, so a table of 32 entries takes 32 bytes and
        // not 512.
        EXPECT_EQ(32, s->dilateVectors - s->erodeVectors);
        EXPECT_EQ(32, s->rowStride);
        EXPECT_EQ(nullptr, s->shape);
        EXPECT_EQ(nullptr, s->workArea);
    }
}

// Under a set byte the erode vector holds the type's lowest value and otherwise the highest; the
// dilate vectors are the reverse. Taking max(pixel, erode vector) thus keeps pixels under set
// bytes and lifts the others to the type maximum, which a minimum ignores. Dilation mirrors this
// with min.
TEST(MorphologyBorderInit, MaskVectors) {
    const Mask m = maskOf({"#.", ".#", "#."});  // n = 6, T = 16
    struct Want {
        const char* type;
        std::vector<uint8_t> erodeSet, erodeUnset, dilateSet, dilateUnset;
    };
    // Repeats one lane until the vector is full. The lane length must divide the byte count, or
    // the result comes out longer than asked.
    auto rep = [](std::vector<uint8_t> lane, int bytes) {
        std::vector<uint8_t> v;
        while (int(v.size()) < bytes) v.insert(v.end(), lane.begin(), lane.end());
        return v;
    };
    // The float limits are the largest finite values of either sign, not infinities.
    float fmax = FLT_MAX, fmin = -FLT_MAX;
    std::vector<uint8_t> pmax(4), pmin(4);
    // The bytes are taken from the floats themselves, so the expectation has the machine's own
    // byte order. The 16s rows spell theirs out in little-endian order: 0x00, 0x80 is -32768 and
    // 0xFF, 0x7F is 32767.
    std::memcpy(pmax.data(), &fmax, 4);
    std::memcpy(pmin.data(), &fmin, 4);
    const std::vector<Want> wants = {
        {"8u C3", rep({0x00}, 16), rep({0xFF}, 16), rep({0xFF}, 16), rep({0x00}, 16)},
        {"16u", rep({0, 0}, 16), rep({0xFF, 0xFF}, 16), rep({0xFF, 0xFF}, 16), rep({0, 0}, 16)},
        {"16s", rep({0x00, 0x80}, 16), rep({0xFF, 0x7F}, 16), rep({0xFF, 0x7F}, 16), rep({0x00, 0x80}, 16)},
        {"32f C4", rep(pmin, 16), rep(pmax, 16), rep(pmax, 16), rep(pmin, 16)},
        {"1u", {0x00}, {0xFF}, {0xFF}, {0x00}},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.type);
        Built b = build(typeCase(w.type), 9, m);
        ASSERT_EQ(ozkResultNoError, b.result);
        MorphologyState* s = b.state();
        // Vector width in bytes: 16 for the wide types and 1 for 1u, which lets one loop step
        // through both kinds of table.
        const std::size_t vb = w.erodeSet.size();
        for (int i = 0; i < 6; ++i) {
            const bool set = m.bytes[std::size_t(i)] != 0;
            EXPECT_EQ(set ? w.erodeSet : w.erodeUnset,
                      std::vector<uint8_t>(s->erodeVectors + i * vb, s->erodeVectors + (i + 1) * vb)) << i;
            EXPECT_EQ(set ? w.dilateSet : w.dilateUnset,
                      std::vector<uint8_t>(s->dilateVectors + i * vb, s->dilateVectors + (i + 1) * vb)) << i;
        }
        // The 16-bit tables carry the member value past the mask (up to T vectors).
        if (std::string(w.type) == "16s" || std::string(w.type) == "16u")
            for (int i = 6; i < 16; ++i) {
                EXPECT_EQ(w.erodeSet, std::vector<uint8_t>(s->erodeVectors + i * vb, s->erodeVectors + (i + 1) * vb));
                EXPECT_EQ(w.dilateSet,
                          std::vector<uint8_t>(s->dilateVectors + i * vb, s->dilateVectors + (i + 1) * vb));
            }
    }
}

TEST(MorphologyBorderInit, EmptyMasksAndAnchors) {
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.name);
        Built b = build(t, 12, maskOf({"....", "....", "....", "...."}));
        ASSERT_EQ(ozkResultNoError, b.result);
        MorphologyState* s = b.state();
        EXPECT_EQ(ozk::maskShapeEmpty, s->shapeClass);
        EXPECT_EQ(nullptr, s->erodeVectors);
        EXPECT_EQ(nullptr, s->dilateVectors);
        EXPECT_EQ(nullptr, s->workArea);
        EXPECT_EQ(0, s->rowStride);
        // An empty mask has no shape record, and shape points at the mask copy instead. A non-null
        // shape therefore does not prove that a record exists; test shapeClass first.
        EXPECT_EQ(static_cast<void*>(s->maskCopy), static_cast<void*>(s->shape));
        EXPECT_EQ(std::vector<uint8_t>(16, 0), std::vector<uint8_t>(s->maskCopy, s->maskCopy + 16));
        // The 16-bit builder keeps the caller's anchor, the others store (0, 0).
        const bool is16 = t.dataType == ozkElem16s || t.dataType == ozkElem16u;
        EXPECT_EQ(is16 ? 1 : 0, s->anchorX);
        EXPECT_EQ(is16 ? 1 : 0, s->anchorY);
        // T = 16 plus the 80-byte header, with no work area.
        if (t.dataType == ozkElem8u || t.dataType == ozkElem32f) EXPECT_SIZE(16 + 80, s->blockSize);
    }
    // Centre anchors: 1 x 1 -> (0, 0), 4 x 4 -> (1, 1), 5 x 4 -> (2, 1).
    struct A {
        int w, h, ax, ay;
    };
    for (const A& a : std::vector<A>{{1, 1, 0, 0}, {4, 4, 1, 1}, {5, 4, 2, 1}}) {
        Mask m;
        m.w = a.w;
        m.h = a.h;
        m.bytes.assign(std::size_t(a.w * a.h), 1);
        // The 1 x 1 mask becomes empty through this. Its expected anchor is (0, 0) anyway, so the
        // builders' different handling of empty masks does not show.
        m.bytes[0] = 0;  // general (not a rectangle) where the mask has more than one byte
        for (const char* type : {"8u C1", "16s", "1u"}) {
            SCOPED_TRACE(type);
            Built b = build(typeCase(type), 8, m);
            ASSERT_EQ(ozkResultNoError, b.result);
            // The centre is (size - 1) / 2 rounded down, so even sizes lean to the left and top:
            // width 5 gives 2 and height 4 gives 1.
            EXPECT_EQ(a.ax, b.state()->anchorX);
            EXPECT_EQ(a.ay, b.state()->anchorY);
        }
    }
}

TEST(MorphologyBorderInit, FullRectangleIsGeneralFor1u) {
    const Mask full = maskOf({"###", "###"});
    Built b = build(typeCase("1u"), 8, full);
    // The 1u builder has no rectangle class here: a fully set 3 x 2 mask stays general, while the
    // 16s builder below recognises it.
    EXPECT_EQ(ozk::maskShapeGeneral, b.state()->shapeClass);
    Built c = build(typeCase("16s"), 8, full);
    EXPECT_EQ(ozk::maskShapeRectangle, c.state()->shapeClass);
    EXPECT_EQ(3, c.state()->shape->width);
    EXPECT_EQ(2, c.state()->shape->height);
}

TEST(MorphologyBorderInit, ScratchStaysInItsPart) {
    // The builders use only the first up16(24 mH) + 16 mH + record bytes of the work buffer (from
    // its first pointer boundary).
    const Mask m = maskOf({"..#..", ".###.", "#####", ".###.", "..#..", "..#..", ".....", "..#.."});
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.name);
        int32_t specSize = 0, bufferSize = 0;
        ASSERT_EQ(ozkResultNoError, t.size(33, {m.w, m.h}, &specSize, &bufferSize));
        std::vector<uint8_t> spec(std::size_t(specSize) + 16), buf(std::size_t(bufferSize) + 3, 0x5A);
        // The spec block comes from a plain vector with 16 spare bytes, and its start is moved up
        // to a 16-byte boundary by hand.
        uint8_t* sp = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(spec.data()) + 15) & ~uintptr_t(15));
        // Starting 3 bytes in makes the builder skip to the next pointer boundary itself. The
        // three extra bytes in buf keep the full bufferSize available from here.
        uint8_t* bp = buf.data() + 3;  // an unaligned buffer
        ASSERT_EQ(ozkResultNoError, t.init(33, m.data(), {m.w, m.h}, reinterpret_cast<OzkMorphologyState*>(sp), bp));
        // The scratch for 8 mask rows plus the largest possible skip to a pointer boundary, which
        // is 7 bytes with 8-byte pointers.
        const std::size_t used = std::size_t(ozk::maskScratchArrayBytes(m.h) + ozk::maskScratchRecordBytes(m.h)) +
                                 alignof(void*) - 1;
        for (std::size_t i = used; i < std::size_t(bufferSize); ++i) ASSERT_EQ(0x5A, bp[i]) << i;
    }
}

TEST(MorphologyBorderInit, Checks) {
    const Mask m = kPlus;
    std::vector<uint8_t> spec(4096), buf(4096);
    auto* sp = reinterpret_cast<OzkMorphologyState*>(spec.data());
    std::vector<CheckCase> cases;
    for (const TypeCase& t : kTypes) {
        const std::string n = t.name;
        cases.push_back({n + " null mask", [&, t] { return t.init(8, nullptr, {3, 3}, sp, buf.data()); },
                         ozkResultNullPointer});
        // The ROI width is bad as well, so this pins the order in which null pointers and sizes
        // are tested.
        cases.push_back({n + " null spec, bad sizes", [&, t] { return t.init(0, m.data(), {3, 3}, nullptr, buf.data()); },
                         ozkResultNullPointer});
        cases.push_back({n + " null buffer", [&, t] { return t.init(8, m.data(), {3, 3}, sp, nullptr); },
                         ozkResultNullPointer});
        cases.push_back({n + " roi width 0", [&, t] { return t.init(0, m.data(), {3, 3}, sp, buf.data()); },
                         ozkResultBadSize});
        cases.push_back({n + " mask width 0", [&, t] { return t.init(8, m.data(), {0, 3}, sp, buf.data()); },
                         ozkResultBadSize});
        cases.push_back({n + " mask height -1", [&, t] { return t.init(8, m.data(), {3, -1}, sp, buf.data()); },
                         ozkResultBadSize});
        // Negating INT32_MIN overflows, so this value would get past a test that first took the
        // absolute value.
        cases.push_back({n + " most negative mask width",
                         [&, t] { return t.init(8, m.data(), {INT32_MIN, 3}, sp, buf.data()); }, ozkResultBadSize});
        cases.push_back({n + " sizes beyond 32 bits",
                         [&, t] { return t.init(0x7FFFFF00, m.data(), {3, 3}, sp, buf.data()); }, ozkResultBadSize});
    }
    // The cases above were only collected, not run, so filling the block at this point still comes
    // before the first call.
    std::memset(spec.data(), 0x3C, spec.size());
    expectChecks(cases);
    EXPECT_EQ(std::vector<uint8_t>(4096, 0x3C), spec);  // nothing written by a failing call

    // The 8u and 32f builders test the anchor; the 16-bit builder does not.
    MorphologyState* s = reinterpret_cast<MorphologyState*>(spec.data());
    // The public initialisers take no anchor, so the engines are called directly. For a mask 3
    // wide the valid columns are 0 to 2, and 3 is the first one outside.
    EXPECT_EQ(ozkResultBadAnchor,
              ozk::morphologyBorderInitEngine_8u(ozkElem8u, 1, 8, m.data(), 3, 3, 3, 1, &s, 0, 1, buf.data()));
    EXPECT_EQ(ozkResultBadAnchor,
              ozk::morphologyBorderInitEngine_32f(ozkElem32f, 1, 8, m.data(), 3, 3, 1, -1, &s, 0, 1, buf.data()));
    MorphologyState* none = nullptr;
    EXPECT_EQ(ozkResultNullPointer,
              ozk::morphologyBorderInitEngine_8u(ozkElem8u, 1, 8, m.data(), 3, 3, 1, 1, &none, 0, 1, buf.data()));
    EXPECT_EQ(std::vector<uint8_t>(4096, 0x3C), spec);
}

// ---- First generation ------------------------------------------------------------------------

struct Engine {
    // Size query of the first-generation builder: mode 0, no state location, and the size returned
    // through out. Unlike the newer queries it needs the mask itself, because the size depends on
    // the class found.
    OzkResult size(int32_t type, int32_t ch, int32_t roiW, const Mask& m, int ax, int ay, int32_t* out) const {
        return ozk::morphologyInitEngine(type, ch, roiW, m.data(), m.w, m.h, ax, ay, nullptr, out, 0, 0);
    }
};

TEST(MorphologyInitEngine, SizesPerClass) {
    const Engine e;
    int32_t size = 0;
    // Empty: T + 80.
    ASSERT_EQ(ozkResultNoError, e.size(ozkElem8u, 1, 50, kZero3, 1, 1, &size));
    EXPECT_SIZE(96, size);
    // Rectangle: T + 112 + A for the rectangle of set bytes.
    const Mask rect = maskOf({".....", ".....", ".....", "...##", "...##"});
    int32_t a = 0, b = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_32f_C3R(50, {2, 2}, &a));
    ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_32f_C3R(50, {2, 2}, &b));
    ASSERT_EQ(ozkResultNoError, e.size(ozkElem32f, 3, 50, rect, 0, 0, &size));
    // The mask has 25 bytes, so T is 32, but the filter sizes are queried for the 2 x 2 rectangle
    // of set bytes. The state reserves the larger of the min and max filter sizes.
    EXPECT_SIZE(32 + 112 + (a > b ? a : b), size);
    // Row runs: T + 128 + 8 (rows + lengths) + B.
    int32_t rr = 0;
    ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(50, 3, 3, 2, ozkElem8u, 4, &rr));
    ASSERT_EQ(ozkResultNoError, e.size(ozkElem8u, 4, 50, kPlus, 1, 1, &size));
    // The 8 x 5 bytes cover three rows and two distinct run lengths.
    EXPECT_SIZE(16 + 128 + 8 * 5 + rr, size);
    // General: 33 T + 2 mH rowStride + 96.
    ASSERT_EQ(ozkResultNoError, e.size(ozkElem32f, 1, 50, kPlus, 0, 0, &size));
    // The anchor matters for the class: with (0, 0) this plus gets the general size, while the
    // same type and mask with anchor (1, 1) is built as row runs in ModesAndChecks. The stride is
    // 4 x (50 + 3) = 212, rounded up to 224, for a total of 1968.
    EXPECT_SIZE(33 * 16 + 2 * 3 * 224 + 96, size);
    // 32f three channels: the plus (n = 9 < 17) is general.
    ASSERT_EQ(ozkResultNoError, e.size(ozkElem32f, 3, 50, kPlus, 1, 1, &size));
    // The stride is 12 x 53 = 636, rounded up to 640.
    EXPECT_SIZE(33 * 16 + 2 * 3 * 640 + 96, size);
}

TEST(MorphologyInitEngine, RowRunLimitsOf32fMultiChannel) {
    // A 7 x 7 diamond (n = 49) keeps the row-run class with four channels, a 6-wide, 8-high plus
    // (n = 48) does not; one channel keeps both.
    Mask diamond = maskOf({"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."});
    Mask plus = maskOf({"..#...", "..#...", "..#...", "######", "..#...", "..#...", "..#...", "..#..."});
    for (int ch : {1, 4}) {
        MorphologyState* s = nullptr;
        ASSERT_EQ(ozkResultNoError,
                  ozk::morphologyInitEngine(ozkElem32f, ch, 20, diamond.data(), 7, 7, 3, 3, &s, nullptr, 2, 0));
        EXPECT_EQ(ozk::maskShapeRowRuns, s->shapeClass);
        // Mode 2 allocates the state, so it is released before s is reused for the second mask.
        ozkiMorphologyFree(s);
        ASSERT_EQ(ozkResultNoError,
                  ozk::morphologyInitEngine(ozkElem32f, ch, 20, plus.data(), 6, 8, 2, 3, &s, nullptr, 2, 0));
        EXPECT_EQ(ch == 1 ? ozk::maskShapeRowRuns : ozk::maskShapeGeneral, s->shapeClass);
        ozkiMorphologyFree(s);
    }
}

// Mode 0 gives the size, then mode 1 builds into a guarded block of that size, so a write past the
// computed end would fault. The two calls must get the same mask, anchor and ROI width for the
// sizes to agree.
TEST(MorphologyInitEngine, BuildsEveryClassInExactSize) {
    struct Case {
        const char* what;
        Mask mask;
        int ax, ay;
        int32_t type, ch;
        ozk::MaskShapeClass cls;
    };
    const std::vector<Case> cases = {
        {"empty", kZero3, 2, 0, ozkElem8u, 3, ozk::maskShapeEmpty},
        {"rectangle", maskOf({".....", ".....", ".....", "...##", "...##"}), 0, 0, ozkElem32f, 1,
         ozk::maskShapeRectangle},
        {"row runs", maskOf({"..#..", ".###.", "#####", ".###.", "..#.."}), 2, 2, ozkElem8u, 1,
         ozk::maskShapeRowRuns},
        {"general", maskOf({"#.#", ".#.", "#.#"}), 1, 1, ozkElem32f, 4, ozk::maskShapeGeneral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozk::morphologyInitEngine(c.type, c.ch, 37, c.mask.data(), c.mask.w, c.mask.h,
                                                               c.ax, c.ay, nullptr, &size, 0, 0));
        GuardedBuffer block(pointerAligned(size));
        MorphologyState* s = block.as<MorphologyState>();
        ASSERT_EQ(ozkResultNoError, ozk::morphologyInitEngine(c.type, c.ch, 37, c.mask.data(), c.mask.w, c.mask.h,
                                                               c.ax, c.ay, &s, nullptr, 1, 0));
        EXPECT_EQ(c.cls, s->shapeClass);
        EXPECT_EQ(size, s->blockSize);
        EXPECT_EQ(c.type, s->dataType);
        EXPECT_EQ(c.ch, s->channels);
        EXPECT_EQ(37, s->maxRoiWidth);
        EXPECT_EQ(-1, s->reserved);
        switch (c.cls) {
            case ozk::maskShapeEmpty:
                // The caller passed anchor (2, 0); an empty mask drops it.
                EXPECT_EQ(0, s->anchorX);
                EXPECT_EQ(0, s->anchorY);
                EXPECT_EQ(nullptr, s->workArea);
                EXPECT_FALSE(ozk::hasMaskVectors(s));
                EXPECT_EQ(ozk::kStateHeaderBytes, offsetIn(s, s->maskCopy));
                break;
            case ozk::maskShapeRectangle: {
                // The rectangle and its relative anchor stand in the header; extents 0.
                EXPECT_EQ(2, s->maskWidth);
                EXPECT_EQ(2, s->maskHeight);
                // The set bytes start at column 3, row 3, and the caller's anchor is (0, 0), so
                // the relative anchor is 0 - 3 = -3 on both axes. A rectangle's anchor may thus
                // lie outside the rectangle. The newer builders keep the whole mask and its anchor
                // in the header and put the rectangle in the record.
                EXPECT_EQ(-3, s->anchorX);
                EXPECT_EQ(-3, s->anchorY);
                EXPECT_EQ(0, s->rightExtent);
                EXPECT_EQ(0, s->bottomExtent);
                EXPECT_EQ(0, s->rowStride);
                EXPECT_FALSE(ozk::hasMaskVectors(s));
                EXPECT_EQ(ozk::kStateHeaderBytes + 32, offsetIn(s, s->maskCopy));
                int32_t a = 0;
                ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_32f_C1R(37, {2, 2}, &a));
                EXPECT_EQ(size - a, offsetIn(s, s->workArea));
                break;
            }
            case ozk::maskShapeRowRuns: {
                EXPECT_EQ(5, s->maskWidth);
                EXPECT_EQ(5, s->maskHeight);
                EXPECT_EQ(2, s->anchorX);
                // The extent is 0 although the mask reaches two columns past the anchor: the
                // first-generation builder gives real extents to the general class but not to this
                // one.
                EXPECT_EQ(0, s->rightExtent);
                EXPECT_FALSE(ozk::hasMaskVectors(s));
                EXPECT_EQ(3, s->shape->lengthCount);
                // The diamond has five rows and three distinct lengths, 1, 3 and 5, which gives 8
                // x (5 + 3) = 64 bytes between the record and the mask copy.
                EXPECT_EQ(ozk::kStateHeaderBytes + ozk::kShapeRecordBytes + 8 * 8, offsetIn(s, s->maskCopy));
                int32_t b = 0;
                ASSERT_EQ(ozkResultNoError, ozk::rowRunsBufferSize(37, 5, 5, 3, ozkElem8u, 1, &b));
                // The row-run work area is the tail of the block, so its offset is the total size
                // less its own size.
                EXPECT_EQ(size - b, offsetIn(s, s->workArea));
                break;
            }
            default:
                EXPECT_EQ(1, s->anchorX);
                EXPECT_EQ(1, s->rightExtent);
                EXPECT_TRUE(ozk::hasMaskVectors(s));
                EXPECT_EQ(nullptr, s->shape);
                EXPECT_EQ(640, s->rowStride);  // up16(16 x (37 + 3))
                // Two sets of three rows must fit between the work area's start and the end of the
                // block.
                EXPECT_LE(offsetIn(s, s->workArea) + 2 * 3 * s->rowStride, size);
                break;
        }
        // The copy holds the caller's whole mask even where the header describes just the
        // rectangle inside it. The temporary zero vector lives until the end of the full
        // expression, so its data pointer is valid during memcmp.
        EXPECT_EQ(0, std::memcmp(s->maskCopy, c.cls == ozk::maskShapeEmpty ? std::vector<uint8_t>(9, 0).data()
                                                                            : c.mask.data(),
                                 std::size_t(c.mask.w * c.mask.h)));
    }
}

TEST(MorphologyInitEngine, ModesAndChecks) {
    const Mask m = kPlus;
    int32_t size = 0;
    // Mode 0: the anchor comes first, a null size location only after the analysis.
    EXPECT_EQ(ozkResultBadAnchor, ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 3, 3, 0, nullptr, nullptr, 0, 0));
    EXPECT_EQ(ozkResultNullPointer,
              ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 3, 1, 1, nullptr, nullptr, 0, 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::morphologyInitEngine(ozkElem8u, 1, 9, nullptr, 3, 3, 1, 1, nullptr, &size, 0, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::morphologyInitEngine(ozkElem8u, 1, 0, m.data(), 3, 3, 1, 1, nullptr, &size, 0, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 0, 1, 1, nullptr, &size, 0, 0));
    EXPECT_EQ(ozkResultBadSize,
              ozk::morphologyInitEngine(ozkElem8u, 1, 0x7FFFFF00, m.data(), 3, 3, 1, 1, nullptr, &size, 0, 0));
    // Mode 1 with a null state pointer writes nothing.
    MorphologyState* none = nullptr;
    // The location is valid but holds null, which differs from the next two calls, where there is
    // no location at all.
    EXPECT_EQ(ozkResultNullPointer, ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 3, 1, 1, &none, nullptr, 1, 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 3, 1, 1, nullptr, nullptr, 1, 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::morphologyInitEngine(ozkElem8u, 1, 9, m.data(), 3, 3, 1, 1, nullptr, nullptr, 2, 0));
    EXPECT_EQ(nullptr, none);

    // Mode 2 twice: two blocks of the same size, independent of each other, released by the
    // shared release; the scratch is gone after every call.
    const int64_t live = CoreDouble::liveBlocks();
    MorphologyState *a = nullptr, *b = nullptr;
    ASSERT_EQ(ozkResultNoError, ozk::morphologyInitEngine(ozkElem32f, 1, 9, m.data(), 3, 3, 1, 1, &a, nullptr, 2, 0));
    ASSERT_EQ(ozkResultNoError, ozk::morphologyInitEngine(ozkElem32f, 1, 9, m.data(), 3, 3, 1, 1, &b, nullptr, 2, 0));
    ASSERT_NE(a, b);
    EXPECT_EQ(a->blockSize, b->blockSize);
    // Two more live blocks, one for each state; a leaked scratch block would raise the count.
    EXPECT_EQ(live + 2, CoreDouble::liveBlocks());
    // The state is the last block allocated, after the scratch, and its recorded blockSize is the
    // allocated size.
    EXPECT_EQ(a->blockSize, CoreDouble::lastAllocationSize());
    EXPECT_EQ(ozk::maskShapeRowRuns, a->shapeClass);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(a) + ozk::kStateHeaderBytes, reinterpret_cast<uint8_t*>(a->shape));
    EXPECT_EQ(3, b->shape->rowIndex[2] + 1);
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyFree(a));
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyFree(b));
    EXPECT_EQ(live, CoreDouble::liveBlocks());
}

// Fails one allocation at a time and expects the same outcome in the three modes: a memory error,
// unchanged outputs and no block left behind.
TEST(MorphologyInitEngine, AllocationFailuresReleaseTheScratch) {
    const Mask m = maskOf({"..#..", ".###.", "#####", ".###.", "..#.."});
    const int64_t live = CoreDouble::liveBlocks();
    for (int mode : {0, 1, 2}) {
        // skip is the number of allocations let through before one fails. The scratch accounts for
        // the first two, and in mode 2 the state is the third.
        for (int skip = 0; skip < 3; ++skip) {
            if (mode != 2 && skip == 2) continue;  // modes 0 and 1 allocate only the scratch
            SCOPED_TRACE(testing::Message() << "mode " << mode << " failing allocation " << skip);
            // Elements of 64 bits give the mode 1 block the alignment that the state's pointers
            // need.
            std::vector<uint64_t> mem(4096);
            MorphologyState* s = mode == 1 ? reinterpret_cast<MorphologyState*>(mem.data()) : nullptr;
            MorphologyState* before = s;
            int32_t size = -5;
            CoreDouble::failAllocations(skip, 1);
            const OzkResult r = ozk::morphologyInitEngine(ozkElem8u, 1, 16, m.data(), 5, 5, 2, 2, &s, &size, mode, 0);
            // Normal allocation is restored before the checks, so a failing expectation cannot
            // leave the fault active for later tests.
            CoreDouble::resetAllocations();
            EXPECT_EQ(ozkResultNoMemory, r);
            EXPECT_EQ(before, s);
            // The size is stored on success only, so -5 survives even in mode 0, whose purpose is
            // to return it.
            EXPECT_EQ(-5, size);
            EXPECT_EQ(live, CoreDouble::liveBlocks());
        }
    }
}

TEST(MorphologyStateKind, Checks) {
    Built b = build(typeCase("8u C3"), 10, kPlus);
    MorphologyState* s = b.state();
    EXPECT_EQ(ozkResultNoError, ozk::checkStateKind(s, ozkElem8u, 3));
    EXPECT_EQ(ozkResultBadStateKind, ozk::checkStateKind(s, ozkElem8u, 1));
    EXPECT_EQ(ozkResultBadStateKind, ozk::checkStateKind(s, ozkElem32f, 3));
    // Type and channel count still match here, so the rejection comes from the class value alone.
    // The values 4 and -1 try both sides of the valid range.
    s->shapeClass = 4;
    EXPECT_EQ(ozkResultBadStateKind, ozk::checkStateKind(s, ozkElem8u, 3));
    s->shapeClass = -1;
    EXPECT_EQ(ozkResultBadStateKind, ozk::checkStateKind(s, ozkElem8u, 3));
}

}  // namespace
