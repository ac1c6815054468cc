// FAST detector state: circle tables, the size queries, the initialiser in caller memory and the
// listing of a corner map as corner records.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <immintrin.h>

#include "features/fast.h"
#include "frame/checks.h"
#include "frame/simd.h"
#include "ozkcv.h"

namespace ozk {

namespace {

// A whole circle from its first quarter: point k + count/4 is (-dy, dx) of point k.
template <int Count>
constexpr std::array<int32_t, 2 * Count> fullCircle(const int32_t (&quarter)[Count / 2]) {
    // The zero initialisation gives the local array a value before any element is written, which a
    // constexpr function requires before C++20.
    std::array<int32_t, 2 * Count> t{};
    // The quarter holds Count / 4 points as flat dx, dy pairs, so point k sits at elements 2k and
    // 2k + 1.
    for (int k = 0; k < Count / 4; ++k) {
        t[2 * k] = quarter[2 * k];
        t[2 * k + 1] = quarter[2 * k + 1];
    }
    // Each later point is a quarter turn of the one Count / 4 places before it, so the loop must
    // run upwards: the third quarter reads the second, which this same loop has just written. With
    // Count 16, point 0 = (0, 3) gives point 4 = (-3, 0), which gives point 8 = (0, -3).
    for (int k = Count / 4; k < Count; ++k) {
        t[2 * k] = -t[2 * (k - Count / 4) + 1];
        t[2 * k + 1] = t[2 * (k - Count / 4)];
    }
    return t;
}

// Each quarter stops before (-radius, 0), because that point opens the next quarter and would
// otherwise appear twice. The array length must be exactly Count / 2 integers, or the call to
// fullCircle does not compile.
constexpr int32_t kQuarter1[] = {0, 1, -1, 1};
constexpr int32_t kQuarter2[] = {0, 2, -1, 2, -2, 1};
constexpr int32_t kQuarter3[] = {0, 3, -1, 3, -2, 2, -3, 1};
constexpr int32_t kQuarter5[] = {0, 5, -1, 5, -2, 5, -3, 4, -4, 3, -5, 2, -5, 1};
constexpr int32_t kQuarter7[] = {0, 7, -1, 7, -2, 7, -3, 6, -4, 6, -5, 5, -6, 4, -6, 3, -7, 2, -7, 1};
constexpr int32_t kQuarter9[] = {0, 9, -1, 9, -2, 9, -3, 9, -4, 8, -5, 8, -6, 7,
                                 -7, 6, -8, 5, -8, 4, -9, 3, -9, 2, -9, 1};

// These arrays have static storage, so the pointers that fastCircleTable hands out, and that the
// initialiser stores in the state, stay valid while the program runs.
constexpr auto kCircle1 = fullCircle<8>(kQuarter1);
constexpr auto kCircle2 = fullCircle<12>(kQuarter2);
constexpr auto kCircle3 = fullCircle<16>(kQuarter3);
constexpr auto kCircle5 = fullCircle<28>(kQuarter5);
constexpr auto kCircle7 = fullCircle<40>(kQuarter7);
constexpr auto kCircle9 = fullCircle<52>(kQuarter9);

// Pins both the direction of the turn and the closing of the circle: point 4 is point 0 turned
// once, and point 15 is point 3 = (-3, 1) turned three times, through (-1, -3) and (3, -1) to (1,
// 3).
static_assert(kCircle3[2 * 4] == -3 && kCircle3[2 * 4 + 1] == 0 && kCircle3[2 * 15] == 1 && kCircle3[2 * 15 + 1] == 3);

// The checks that the size query and the initialiser share, from the data type on.
OzkResult checkFastParams(int32_t radius, int32_t segmentLength, int32_t orientationBins, int32_t options,
                          int32_t dataType, int32_t channels) {
    // The order of the tests decides which code the caller gets when several arguments are bad at
    // once.
    if (dataType != ozkElem8u) return ozkResultBadDataType;
    if (channels != 1) return ozkResultBadNumChannels;
    if (!fastOptionsValid(options)) return ozkResultBadArgument;
    if (!fastBinsValid(options, orientationBins)) return ozkResultOutOfRange;
    // The circle is looked up before the segment length is tested because the length limit depends
    // on the point count. A radius without a table, such as 4, comes back with count 0 and stops
    // here.
    const FastCircle c = fastCircleTable(radius);
    if (c.count == 0) return ozkResultBadArgument;
    if (!fastLengthValid(c.count, segmentLength)) return ozkResultOutOfRange;
    return ozkResultNoError;
}

// The state checks of the listing (the detector adds its own after them).
OzkResult checkListingState(const uint8_t* pSpecBuffer, FastNSpec* s) {
    // The options and bins are tested again although the initialiser tested them, since the state
    // lives in caller memory. The bins are divided by later, so they must pass before the listing
    // starts.
    if (OzkResult r = readFastState(pSpecBuffer, s); r != ozkResultNoError) return r;
    if (!fastOptionsValid(s->options)) return ozkResultBadArgument;
    if (!fastBinsValid(s->options, s->orientationBins)) return ozkResultOutOfRange;
    return ozkResultNoError;
}

// The records of one row: the non-zero bytes of map[0 .. width) in order, written while the list
// has room; returns the row's corner count.
struct Lister {
    OzkFastNCornerRecord* out;
    // Index of the next free record. It stops at limit, while the corner count that row returns
    // goes on past it.
    int64_t written = 0;
    int64_t limit;
    bool orientation, scores;
    // Width of one orientation bin in degrees, or 0 when the state has no orientation.
    float binDegrees;

    // Orientation and Scores are the fields' options, fixed for a whole listing.
    template <bool Orientation, bool Scores>
    OZK_INLINE void record(int32_t x, int32_t y, uint8_t b, const uint8_t* scoreRow) {
        // There is no room test here: the caller must have made sure that written is below limit.
        OzkFastNCornerRecord& r = out[written++];
        r.x = x;
        r.y = y;
        // The map byte packs two values: the top bit is the type and the low six bits are the bin.
        // With binDegrees 10, byte 0x85 gives type 1, bin 5 and angle 50.
        r.cornerType = b >> 7;
        r.orientationBin = Orientation ? (b & 0x3F) : -1;
        r.angle = Orientation ? binDegrees * float(b & 0x3F) : -1.0f;
        // scoreRow is null when scores are off, so it may be read only in the Scores case; -1
        // marks the field as not filled.
        r.score = Scores ? float(scoreRow[x]) : -1.0f;
    }

    int64_t row(const uint8_t* map, const uint8_t* scoreRow, int32_t width, int32_t y) {
        // The two flags are turned into template arguments once per row, so the loops inside carry
        // no test of them per corner.
        if (orientation)
            return scores ? rowAs<true, true>(map, scoreRow, width, y) : rowAs<true, false>(map, scoreRow, width, y);
        return scores ? rowAs<false, true>(map, scoreRow, width, y) : rowAs<false, false>(map, scoreRow, width, y);
    }

    // Counts the row and lists its corners while there is room.
    template <bool Orientation, bool Scores>
    int64_t rowAs(const uint8_t* map, const uint8_t* scoreRow, int32_t width, int32_t y) {
        int64_t count = 0;
        const __m128i zero = _mm_setzero_si128();
        int32_t x = 0;
        for (; x + 16 <= width; x += 16) {
            // The comparison sets a bit for each zero byte, so the inversion leaves the corners.
            // The mask drops the upper 16 bits, which the inversion also sets. Corners at bytes 3
            // and 9 give 0x0208.
            uint32_t bits = ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadu(map + x), zero))) & 0xFFFFu;
            if (bits == 0) continue;
            const int n = __builtin_popcount(bits);
            // Added before the test for room, so corners that do not fit in the list are still
            // counted.
            count += n;
            if (written + n <= limit) {  // room for the whole block: no limit test per record
                // Takes the lowest set bit and then clears it, which lists the corners left to
                // right: 0x0208 yields offset 3, then 0x0200 yields offset 9.
                for (; bits != 0; bits &= bits - 1) {
                    const int32_t i = x + __builtin_ctz(bits);
                    record<Orientation, Scores>(i, y, map[i], scoreRow);
                }
            } else {
                // The list fills up inside this block. With limit 10, written 8 and three corners,
                // the first two are recorded and the third is only counted.
                for (; bits != 0 && written < limit; bits &= bits - 1) {
                    const int32_t i = x + __builtin_ctz(bits);
                    record<Orientation, Scores>(i, y, map[i], scoreRow);
                }
            }
        }
        // The last width % 16 bytes go one at a time, so no load reaches past the row.
        for (; x < width; ++x) {
            if (map[x] == 0) continue;
            ++count;
            if (written < limit) record<Orientation, Scores>(x, y, map[x], scoreRow);
        }
        return count;
    }
};

// Non-zero bytes of a row once the list is full.
int64_t countRow(const uint8_t* map, int32_t width) {
    const __m128i zero = _mm_setzero_si128();
    int64_t count = 0;
    int32_t x = 0;
    // Counts zero bytes and subtracts them from the block size, which spares the inversion and
    // mask used in rowAs.
    for (; x + 16 <= width; x += 16)
        count += 16 - __builtin_popcount(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadu(map + x), zero))));
    // Runs at most once. Only the low eight lanes hold map bytes, so the mask keeps the upper
    // eight comparison bits out of the count: three zeros among the eight bytes add 5.
    for (; x + 8 <= width; x += 8)
        count += 8 - __builtin_popcount(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadLow64(map + x), zero))) &
                                        0xFFu);
    for (; x < width; ++x) count += map[x] != 0;
    return count;
}

}  // namespace

// Returns the point count with a pointer to its flat dx, dy pairs. An unsupported radius gives
// count 0 and a null pointer, so callers validating a radius test the count first.
FastCircle fastCircleTable(int32_t radius) {
    switch (radius) {
        case 1: return {8, kCircle1.data()};
        case 2: return {12, kCircle2.data()};
        case 3: return {16, kCircle3.data()};
        case 5: return {28, kCircle5.data()};
        case 7: return {40, kCircle7.data()};
        case 9: return {52, kCircle9.data()};
        default: return {0, nullptr};
    }
}

// Byte 0 holds the distance to the state, as ozkiFastNInit wrote it. Reading the stored distance,
// and copying with memcpy, keeps this working even if the buffer's bytes were moved to an address
// with another alignment. pSpecBuffer must not be null, and after an error pState is only partly
// filled.
OzkResult readFastState(const uint8_t* pSpecBuffer, FastNSpec* pState) {
    const uint8_t offset = pSpecBuffer[0];
    if (offset < 1 || offset > 8) return ozkResultBadStateKind;
    const uint8_t* p = pSpecBuffer + offset;
    // Kind, data type and channels are fetched singly and tested in that order, and the whole
    // state is copied only once all three match.
    std::memcpy(&pState->kindTag, p + offsetof(FastNSpec, kindTag), sizeof pState->kindTag);
    if (pState->kindTag != kFastNKindTag) return ozkResultBadStateKind;
    std::memcpy(&pState->dataType, p + offsetof(FastNSpec, dataType), sizeof pState->dataType);
    if (pState->dataType != ozkElem8u) return ozkResultBadDataType;
    std::memcpy(&pState->channels, p + offsetof(FastNSpec, channels), sizeof pState->channels);
    if (pState->channels != 1) return ozkResultBadNumChannels;
    std::memcpy(pState, p, sizeof(FastNSpec));
    return ozkResultNoError;
}

}  // namespace ozk

OZK_EXPORT OzkResult ozkiFastNGetSize(OzkRoiSize imageSize, int32_t radius, int32_t segmentLength,
                                      int32_t orientationBins, int32_t options, OzkElemType dataType, int32_t channels,
                                      int32_t* pSpecSize) {
    if (pSpecSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(imageSize.width, imageSize.height)) return ozkResultBadSize;
    if (OzkResult r = ozk::checkFastParams(radius, segmentLength, orientationBins, options, dataType, channels);
        r != ozkResultNoError)
        return r;
    const int32_t count = ozk::fastCircleTable(radius).count;
    // The size depends on the radius alone, not on the image: radius 1 asks for 128 bytes, radius
    // 3 for 192 and radius 9 for 480.
    return ozk::writeSize(8 * int64_t(count) + 64, pSpecSize);
}

OZK_EXPORT OzkResult ozkiFastNInit(OzkRoiSize imageSize, int32_t radius, int32_t segmentLength,
                                   int32_t orientationBins, int32_t options, float threshold, OzkElemType dataType,
                                   int32_t channels, uint8_t* pSpecBuffer) {
    if (pSpecBuffer == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(imageSize.width, imageSize.height)) return ozkResultBadSize;
    if (!(threshold >= 0.0f)) return ozkResultBadThreshold;  // negative or NaN
    if (OzkResult r = ozk::checkFastParams(radius, segmentLength, orientationBins, options, dataType, channels);
        r != ozkResultNoError)
        return r;
    // The 8 is the largest offset that can precede the state, and 8 * 8 + 64 is the size reported
    // for radius 1, the smallest circle.
    static_assert(sizeof(ozk::FastNSpec) + 8 <= 8 * 8 + 64, "the state fits the smallest reported size");
    ozk::FastNSpec s{};
    s.kindTag = ozk::kFastNKindTag;
    s.dataType = dataType;
    s.channels = channels;
    s.width = imageSize.width;
    s.height = imageSize.height;
    s.radius = radius;
    s.segmentLength = segmentLength;
    s.orientationBins = orientationBins;
    s.options = options;
    s.threshold = threshold;
    // Saturated before the conversion: any threshold of 255 or more means "no corner" alike.
    s.thresholdInt = threshold >= 2147483648.0f ? INT32_MAX : int32_t(threshold);
    // Only the pointer is stored; the points themselves stay in the static table.
    s.circle = ozk::fastCircleTable(radius).points;
    s.binsPerRadian = (options & ozkFastNOrientation) != 0 ? float(orientationBins) * ozk::kFastNInvTwoPi : 0.0f;
    // Gives a distance of 1 to 8 that lands on a multiple of 8. An address ending in binary 011
    // gives 5, and one already aligned gives 8 rather than 0, which leaves byte 0 free for the
    // offset itself.
    const uint8_t offset = uint8_t(8 - (ozk::addressOf(pSpecBuffer) & 7));
    pSpecBuffer[0] = offset;
    std::memcpy(pSpecBuffer + offset, &s, sizeof s);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiFastNGetBufferSize(const uint8_t* pSpecBuffer, OzkRoiSize roiSize, int32_t* pBufferSize) {
    // The state is tested for null but its content is not read; the size follows from the width.
    if (pSpecBuffer == nullptr || pBufferSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    // Three int32 arrays of up to 52 entries, then six rows of width + 2 bytes.
    return ozk::writeSize(6 * int64_t(roiSize.width) + 12 + ozk::kFastRingOffset, pBufferSize);
}

OZK_EXPORT OzkResult ozkiFastN2DToVec_8u(const uint8_t* pCornerMap, int32_t cornerMapStep, const uint8_t* pScoreMap,
                                         int32_t scoreMapStep, OzkFastNCornerRecord* pCorners, OzkRoiSize roiSize,
                                         int32_t maxCorners, int32_t* pNumCorners, const uint8_t* pSpecBuffer) {
    // pScoreMap is left out here because it may be null when the state has no score option.
    if (ozk::anyNull(pCornerMap, pCorners, pNumCorners, pSpecBuffer)) return ozkResultNullPointer;
    // maxCorners may be 0: no record is written then and the call just counts the corners.
    if (ozk::badRoi(roiSize.width, roiSize.height) || maxCorners < 0) return ozkResultBadSize;
    if (ozk::stepTooSmall(cornerMapStep, roiSize.width, 1)) return ozkResultBadStep;
    ozk::FastNSpec s;
    if (OzkResult r = ozk::checkListingState(pSpecBuffer, &s); r != ozkResultNoError) return r;
    const bool scores = (s.options & ozkFastNScore) != 0;
    if (scores && pScoreMap == nullptr) return ozkResultNullPointer;
    // The score map is read (and its step tested) only with scores.
    if (scores && ozk::stepTooSmall(scoreMapStep, roiSize.width, 1)) return ozkResultBadStep;
    const bool orientation = (s.options & ozkFastNOrientation) != 0;
    // The bins are divided by only with orientation, since otherwise their value has no use in the
    // listing.
    ozk::Lister list{pCorners, 0, maxCorners, orientation, scores,
                     orientation ? 360.0f / float(s.orientationBins) : 0.0f};
    // Kept in 64 bits and clamped when stored. The reported number may exceed maxCorners, so a
    // caller holds the smaller of the two in valid records.
    int64_t count = 0;
    for (int32_t y = 0; y < roiSize.height; ++y) {
        // The row offset is widened before the multiplication, as row times step can exceed 32
        // bits on a large map.
        const uint8_t* map = ozk::byteOffset(pCornerMap, std::ptrdiff_t(y) * cornerMapStep);
        const uint8_t* scoreRow = scores ? ozk::byteOffset(pScoreMap, std::ptrdiff_t(y) * scoreMapStep) : nullptr;
        // Once the list is full the remaining rows are only counted, so the total still covers the
        // whole map.
        count += list.written < list.limit ? list.row(map, scoreRow, roiSize.width, y)
                                           : ozk::countRow(map, roiSize.width);
    }
    *pNumCorners = count > INT32_MAX ? INT32_MAX : int32_t(count);
    return ozkResultNoError;
}
