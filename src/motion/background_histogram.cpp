// Histogram foreground model: per-pixel tables of colour features (the pixel's value) and change
// features (previous and current value), each entry with its probability overall and among
// background frames, a background prior per table; the foreground decision over the two change
// masks, the update from the caller's mask, the reference image, and the exports.
#include <immintrin.h>

#include <cstddef>
#include <cstdlib>

#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "motion/background_change_mask.h"
#include "motion/background_histogram.h"

namespace ozk {

namespace {

// An entry that falls below this is set to exactly zero, and zero is what marks a slot as free.
// With the learned rate of 0.005, an entry that was just added and never matches again takes about
// 3,500 updates to get here.
constexpr float kDropProbability = 1e-10f;

// The update reads each pixel's change table from a block where the tables lie 40 entries apart,
// a stride the hardware prefetch does not follow: the first two lines of the table of the pixel
// this many pixels ahead are requested early when that pixel will walk them.
constexpr std::size_t kChangePrefetchAhead = 16;
// Enough for the first 8 three-channel change entries, which take 16 bytes each.
constexpr int kChangePrefetchLines = 2;

// The tolerances of a table with `levels` quantisation levels.
int32_t tolerance(const ForegroundHistogramState& st, int32_t levels) {
    // With the tolerance of 2 set in initAlloc, 128 levels give 256 * 2 / 128 = 4 grey values for
    // the colour table, and 64 levels give 8 for the change table.
    return truncate(256.0f * st.matchTolerance / float(levels));
}

// Sum of |stored - pixel| over n bytes when every one is within tol, else -1.
OZK_INLINE int32_t matchDistance(const uint8_t* stored, const uint8_t* px, int n, int32_t tol) {
    // A result of 0 is an exact match, so failure needs the separate value -1 and callers test for
    // >= 0. With tol 4, differences of 4, 0 and 3 give 7, while a single difference of 5 in one
    // channel rejects the entry whatever the others are.
    int32_t sum = 0;
    for (int c = 0; c < n; ++c) {
        const int32_t d = std::abs(int32_t(stored[c]) - int32_t(px[c]));
        if (d > tol) return -1;
        sum += d;
    }
    return sum;
}

// The decision read of one table: probabilities of the entries above learnedRate among the first
// sumCount that match, compared with twice their background probability times the prior.
template <class Entry, class Match>
OZK_INLINE uint8_t decide(const Entry* e, int32_t sumCount, float learnedRate, float prior, Match matches) {
    // Stays zero when nothing matches, and the final test then reads 0 >= 0, so a value the table
    // does not know counts as foreground.
    float P = 0.0f, Pb = 0.0f;
    // The walk may stop at the first weak entry only because reposition keeps the table in falling
    // order of probability.
    for (int32_t k = 0; k < sumCount && e[k].probability > learnedRate; ++k)
        if (matches(e[k])) {
            P = P + e[k].probability;
            Pb = Pb + e[k].backgroundProbability;
        }
    // For P = 0.3, Pb = 0.2 and a prior of 0.9 the right side is 0.36, so the pixel is background.
    // With Pb = 0.1 it is 0.18 and the pixel is foreground.
    return P >= (Pb + Pb) * prior ? 255 : 0;
}

// Moves the entry at i up to the first index whose probability does not exceed its own.
template <class Entry>
OZK_INLINE void reposition(Entry* e, int32_t i) {
    // All entries decay by the same factor, so only the entry that was just raised or replaced can
    // be out of place, and one move restores the order. Among equal probabilities the moved entry
    // goes first, which also puts a new entry ahead of the free slots.
    int32_t j = 0;
    while (j < i && e[j].probability > e[i].probability) ++j;
    if (j == i) return;
    // The copy is needed because the shift below overwrites index i first.
    const Entry moving = e[i];
    for (int32_t k = i; k > j; --k) e[k] = e[k - 1];
    e[j] = moving;
}

// One table's learning step for one pixel: decay, best match (or a new last entry), reposition,
// the learned flag and the background re-estimate. Returns whether the re-estimate ran.
template <class Entry, class Matcher, class Fill>
bool learnTable(Entry* e, int32_t entryCount, int32_t sumCount, bool walkFree, float rate, bool background,
                float& prior, uint8_t& learned, float learnedLevel, Matcher distance, Fill fill) {
    // Decaying by 1 - rate and adding rate on a hit makes each probability a running average. A
    // value that matches on every update reaches 1 - keep^n after n updates.
    const float keep = 1.0f - rate;
    prior = keep * prior;
    if (background) prior = prior + rate;
    int32_t best = -1, bestDist = 0;
    // Free slots lie behind the used ones, so stopping at the first zero gives the same result as
    // walking the whole table; walkFree only decides how much memory is touched.
    for (int32_t k = 0; k < entryCount && (walkFree || e[k].probability != 0.0f); ++k) {
        e[k].probability = e[k].probability * keep;
        e[k].backgroundProbability = e[k].backgroundProbability * keep;
        // This also catches free slots when walkFree is set, since 0 * keep is below the limit.
        // They never reach the distance test, so stale values left in them cannot match.
        if (e[k].probability < kDropProbability) {
            e[k].probability = 0.0f;
            e[k].backgroundProbability = 0.0f;
            continue;
        }
        const int32_t d = distance(e[k]);
        // The strict comparison keeps the earlier, more probable entry when two are equally close.
        if (d >= 0 && (best < 0 || d < bestDist)) {
            best = k;
            bestDist = d;
        }
    }
    int32_t changed = best;
    if (best >= 0) {
        e[best].probability = e[best].probability + rate;
        if (background) e[best].backgroundProbability = e[best].backgroundProbability + rate;
    } else {
        // The last slot is either free or holds the least probable entry, so a full table loses
        // its weakest feature. Both probabilities start at rate, whatever the mask says.
        changed = entryCount - 1;
        e[changed].probability = rate;
        e[changed].backgroundProbability = rate;
        fill(e[changed]);
    }
    // Must run before the sums below, which look at the leading sumCount entries only and expect
    // the changed entry at its final place.
    reposition(e, changed);
    float sP = 0.0f, sB = 0.0f;
    int32_t lead = 0;
    if (e[0].probability != 0.0f)
        for (; lead < sumCount && e[lead].probability != 0.0f; ++lead) {
            sP = sP + e[lead].probability;
            sB = sB + e[lead].backgroundProbability;
        }
    // Set once and never cleared here. At the starting rate of 0.1 a steady pixel has 1 - 0.9^21 =
    // 0.891 after 21 updates and 0.902 after 22, so it passes the level of 0.9 on the 22nd.
    if (sP > learnedLevel) learned = 1;
    // Holds when the leading entries cover nearly all observations but background frames explain
    // little of them, that is, when something once taken as foreground has come to stay.
    if (sP - sB * prior > learnedLevel) {
        // Solves P = prior * Pb + (1 - prior) * Pf for Pf, the share among foreground frames, and
        // stores it as the new background probability. With P = 0.5, Pb = 0.05 and prior 0.2 it
        // becomes (0.5 - 0.01) / 0.8 = 0.6125. Entries past lead keep their old value.
        for (int32_t k = 0; k < lead; ++k)
            e[k].backgroundProbability = (e[k].probability - prior * e[k].backgroundProbability) / (1.0f - prior);
        return true;
    }
    return false;
}

// Dereferences the handle, so callers test it for null first.
ForegroundHistogramState& stateOf(OzkForegroundHistogramState* p) {
    return *reinterpret_cast<ForegroundHistogramState*>(p);
}

// Also serves a half-built state: the state block was cleared when it was allocated, so members
// whose allocation failed or was not tried are still null.
void releaseBlocks(ForegroundHistogramState* st) {
    if (st->pixelRecords != nullptr) {
        // All pixels share one colour block and one change block, and record 0 points at the start
        // of each. The pointers in the other records lie inside those blocks and must not be
        // freed. Both have to be read before the record array itself is released.
        vecFree(st->pixelRecords[0].colorEntries);
        vecFree(st->pixelRecords[0].changeEntries);
    }
    vecFree(st->pixelRecords);
    vecFree(st->frameChangeMask);
    vecFree(st->backgroundChangeMask);
    vecFree(st->referenceImage);
    vecFree(st->previousFrame);
    vecFree(st);
}

// A block of `bytes` bytes from the core allocator, cleared; null when that fails.
uint8_t* clearedBlock(int64_t bytes) {
    // The narrowing cast relies on the caller having checked that the size fits in 32 bits.
    uint8_t* p = vecMalloc_8u(int32_t(bytes));
    if (p != nullptr) vecSet_8u(0, p, int32_t(bytes));
    return p;
}

OZK_INLINE void copyImage(int ch, const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t w,
                          int32_t h) {
    if (ch == 1) copyPlane_8u_C1(src, srcStep, dst, dstStep, w, h);
    else copyPlane_8u_C3(src, srcStep, dst, dstStep, w, h);
}

// Builds a model from one frame. pModel goes through the argument check and is not read after
// that; the parameters are the constants set below. The handle is stored on success only, and the
// caller ends its life with the matching free call.
template <int Ch>
OzkResult initAlloc(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roi, const void* pModel,
                    OzkForegroundHistogramState** ppState) {
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, Ch}}, 1, {pModel, ppState});
        r != ozkResultNoError)
        return r;
    // Each pixel gets this many entries, of which only the first 15 and 25 take part in decisions
    // and sums. The rest hold candidates that can still rise.
    constexpr int32_t kColorEntries = 25, kChangeEntries = 40;
    const int64_t pixels = sizeMul(roi.width, roi.height);
    const int64_t recordBytes = sizeMul(pixels, int64_t(sizeof(ForegroundHistogramPixelRecord)));
    const int64_t colorBytes = sizeMul(pixels, kColorEntries * int64_t(sizeof(ColorFeatureRecord<Ch>)));
    const int64_t changeBytes = sizeMul(pixels, kChangeEntries * int64_t(sizeof(ChangeFeatureRecord<Ch>)));
    const int64_t imageBytes = sizeMul(pixels, Ch);
    // The change block is the largest: a three-channel entry has 16 bytes, so a pixel needs 640. A
    // 1920 x 1080 image takes 1,327,104,000 bytes and passes, while 2560 x 1440 would need
    // 2,359,296,000 and is refused. The pixel count needs no test of its own because imageBytes is
    // at least as large.
    if (!fitsInt32(recordBytes) || !fitsInt32(colorBytes) || !fitsInt32(changeBytes) || !fitsInt32(imageBytes))
        return ozkResultBadSize;

    auto* st = reinterpret_cast<ForegroundHistogramState*>(clearedBlock(sizeof(ForegroundHistogramState)));
    if (st == nullptr) return ozkResultNoMemory;
    // The internal images are stored without row padding, which lets update index the masks by
    // pixel number.
    st->referenceStep = st->previousStep = roi.width * Ch;
    st->frameChangeStep = st->backgroundChangeStep = roi.width;
    st->colorLevels = 128;
    st->colorSumCount = 15;
    st->colorEntryCount = kColorEntries;
    st->changeLevels = 64;
    st->changeSumCount = 25;
    st->changeEntryCount = kChangeEntries;
    // refRate blends the reference image. learnRate applies to a table until it is learned, and
    // the slower learnedRate afterwards; learnedRate is also the probability an entry must exceed
    // to count in a decision.
    st->refRate = 0.1f;
    st->learnedRate = 0.005f;
    st->learnRate = 0.1f;
    st->matchTolerance = 2.0f;
    st->learnedLevel = 0.9f;
    st->width = roi.width;
    st->height = roi.height;
    st->channels = Ch;

    // Each later step runs only while ok holds. This keeps pixelRecords[0] from being touched when
    // the record array could not be allocated.
    bool ok = (st->pixelRecords = reinterpret_cast<ForegroundHistogramPixelRecord*>(clearedBlock(recordBytes)));
    ok = ok && (st->pixelRecords[0].colorEntries = clearedBlock(colorBytes));
    ok = ok && (st->pixelRecords[0].changeEntries = clearedBlock(changeBytes));
    // The change masks start clear, so an update before the first foreground call learns nothing
    // from stale bytes.
    ok = ok && (st->frameChangeMask = clearedBlock(pixels));
    ok = ok && (st->backgroundChangeMask = clearedBlock(pixels));
    // The two images are not cleared because the copies at the end fill them completely.
    ok = ok && (st->referenceImage = vecMalloc_8u(int32_t(imageBytes)));
    ok = ok && (st->previousFrame = vecMalloc_8u(int32_t(imageBytes)));
    if (!ok) {
        releaseBlocks(st);
        return ozkResultNoMemory;
    }
    auto* color = static_cast<ColorFeatureRecord<Ch>*>(st->pixelRecords[0].colorEntries);
    auto* change = static_cast<ChangeFeatureRecord<Ch>*>(st->pixelRecords[0].changeEntries);
    // Pixel 0 is assigned the block starts again, which releaseBlocks depends on.
    for (int64_t i = 0; i < pixels; ++i) {
        st->pixelRecords[i].colorEntries = color + i * kColorEntries;
        st->pixelRecords[i].changeEntries = change + i * kChangeEntries;
    }
    // The first frame serves as both reference and previous frame, so the next frame is compared
    // with it in both change masks.
    copyImage(Ch, pSrc, srcStep, st->referenceImage, st->referenceStep, roi.width, roi.height);
    copyImage(Ch, pSrc, srcStep, st->previousFrame, st->previousStep, roi.width, roi.height);
    *ppState = reinterpret_cast<OzkForegroundHistogramState*>(st);
    return ozkResultNoError;
}

// The tables are indexed with the ROI width and their entry size depends on the channel count, so
// a call that differs in either would read the wrong memory.
bool otherRoi(const ForegroundHistogramState& st, OzkRoiSize roi, int ch) {
    return st.width != roi.width || st.height != roi.height || st.channels != ch;
}

// Classifies a frame and leaves both change masks in the state for the update that follows. It
// does not advance the previous frame or the reference image, nor learn anything, so repeating the
// call with the same frame gives the same mask.
template <int Ch>
OzkResult foreground(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, OzkRoiSize roi,
                     OzkForegroundHistogramState* pState) {
    if (anyNull(pSrc, pDst, pState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (OzkResult r = checkSteps(roi.width, {{srcStep, Ch}, {dstStep, 1}}); r != ozkResultNoError) return r;
    ForegroundHistogramState& st = stateOf(pState);
    if (otherRoi(st, roi, Ch)) return ozkResultBadSize;
    const auto changeMask = Ch == 1 ? &changeMask_8u_C1 : &changeMask_8u_C3;
    changeMask(st.previousFrame, st.previousStep, pSrc, srcStep, st.frameChangeMask, st.frameChangeStep, roi.width,
               roi.height);
    changeMask(st.referenceImage, st.referenceStep, pSrc, srcStep, st.backgroundChangeMask, st.backgroundChangeStep,
               roi.width, roi.height);
    // Background is the default, and the loop writes only pixels that changed in at least one of
    // the two masks.
    setPlane_8u_C1(0, pDst, dstStep, roi.width, roi.height);
    const int32_t colorTol = tolerance(st, st.colorLevels), changeTol = tolerance(st, st.changeLevels);
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* src = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        const uint8_t* fc = st.frameChangeMask + std::size_t(y) * std::size_t(st.frameChangeStep);
        const uint8_t* bc = st.backgroundChangeMask + std::size_t(y) * std::size_t(st.backgroundChangeStep);
        uint8_t* dst = byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        for (int32_t x = 0; x < roi.width; ++x) {
            if (fc[x] == 0 && bc[x] == 0) continue;
            const ForegroundHistogramPixelRecord& rec =
                st.pixelRecords[std::size_t(y) * std::size_t(roi.width) + std::size_t(x)];
            const uint8_t* px = src + Ch * x;
            // A change since the last frame takes priority and is judged by the change table; a
            // difference from the reference alone goes to the colour table. Before learning is
            // complete the two differ: an unlearned change table reports foreground, an unlearned
            // colour table leaves the pixel at 0.
            if (fc[x] != 0) {
                dst[x] = rec.changeLearned == 0
                             ? 255
                             : decide(static_cast<const ChangeFeatureRecord<Ch>*>(rec.changeEntries),
                                      st.changeSumCount, st.learnedRate, rec.changePrior,
                                      [&](const ChangeFeatureRecord<Ch>& e) {
                                          return matchDistance(e.previousValue, px, Ch, changeTol) >= 0;
                                      });
            } else if (rec.colorLearned != 0) {
                dst[x] = decide(static_cast<const ColorFeatureRecord<Ch>*>(rec.colorEntries), st.colorSumCount,
                                st.learnedRate, rec.colorPrior, [&](const ColorFeatureRecord<Ch>& e) {
                                    return matchDistance(e.value, px, Ch, colorTol) >= 0;
                                });
            }
        }
    }
    return ozkResultNoError;
}

// Learns from a frame and the caller's mask, which may be the foreground result after clean-up.
// The change masks are those of the last foreground call, so that call must have been made for the
// same frame, with no other update in between.
template <int Ch>
OzkResult update(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, uint8_t* pRef,
                 int32_t refStep, OzkRoiSize roi, OzkForegroundHistogramState* pState) {
    if (anyNull(pSrc, pMask, pRef, pState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (OzkResult r = checkSteps(roi.width, {{srcStep, Ch}, {maskStep, 1}, {refStep, Ch}}); r != ozkResultNoError)
        return r;
    ForegroundHistogramState& st = stateOf(pState);
    if (otherRoi(st, roi, Ch)) return ozkResultBadSize;
    const int32_t colorTol = tolerance(st, st.colorLevels), changeTol = tolerance(st, st.changeLevels);
    const float keepRef = 1.0f - st.refRate;
    const std::size_t pixels = std::size_t(roi.width) * std::size_t(roi.height);
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* src = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        const uint8_t* mask = byteOffset(pMask, std::ptrdiff_t(y) * maskStep);
        const uint8_t* fc = st.frameChangeMask + std::size_t(y) * std::size_t(st.frameChangeStep);
        const uint8_t* bc = st.backgroundChangeMask + std::size_t(y) * std::size_t(st.backgroundChangeStep);
        const uint8_t* prev = st.previousFrame + std::size_t(y) * std::size_t(st.previousStep);
        uint8_t* ref = st.referenceImage + std::size_t(y) * std::size_t(st.referenceStep);
        for (int32_t x = 0; x < roi.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(roi.width) + std::size_t(x);
            // Keeps the look-ahead inside the record array for the last 16 pixels. The prefetch
            // affects speed only; its condition mirrors the one that decides whether the change
            // table is walked.
            if (i + kChangePrefetchAhead < pixels) {
                const std::size_t a = i + kChangePrefetchAhead;  // the masks' steps are the width
                const ForegroundHistogramPixelRecord& ahead = st.pixelRecords[a];
                if (st.frameChangeMask[a] != 0 || ahead.changeLearned == 0)
                    for (int l = 0; l < kChangePrefetchLines; ++l)
                        _mm_prefetch(static_cast<const char*>(ahead.changeEntries) + 64 * l, _MM_HINT_T0);
            }
            ForegroundHistogramPixelRecord& rec = st.pixelRecords[i];
            const uint8_t* px = src + Ch * x;
            const uint8_t* pv = prev + Ch * x;
            // The two flags have different sources: background comes from the caller's mask,
            // changed from the mask stored in the state.
            const bool background = mask[x] == 0, changed = fc[x] != 0;
            // Until it is learned, the change table is also fed by unchanged pixels; after that
            // only real changes reach it. The colour table below is fed by unchanged pixels only,
            // so a still pixel may train both tables in one update.
            if (changed || rec.changeLearned == 0) {
                // The rate is picked before the call, so the update that sets the learned flag
                // still uses the fast rate.
                const float rate = rec.changeLearned == 1 ? st.learnedRate : st.learnRate;
                learnTable(
                    static_cast<ChangeFeatureRecord<Ch>*>(rec.changeEntries), st.changeEntryCount, st.changeSumCount,
                    false, rate, background, rec.changePrior, rec.changeLearned, st.learnedLevel,
                    [&](const ChangeFeatureRecord<Ch>& e) {
                        // Both halves of the pair must be within tolerance, and their distances
                        // add up to rank candidates. With tolerance 8, distances of 3 and 5 give
                        // 8; if the previous value is off by 9, the current value is not compared
                        // at all.
                        const int32_t a = matchDistance(e.previousValue, pv, Ch, changeTol);
                        const int32_t b = a < 0 ? -1 : matchDistance(e.currentValue, px, Ch, changeTol);
                        return b < 0 ? -1 : a + b;
                    },
                    [&](ChangeFeatureRecord<Ch>& e) {
                        for (int c = 0; c < Ch; ++c) {
                            e.previousValue[c] = pv[c];
                            e.currentValue[c] = px[c];
                        }
                    });
            }
            if (!changed) {
                const float rate = rec.colorLearned == 1 ? st.learnedRate : st.learnRate;
                const bool reestimated = learnTable(
                    static_cast<ColorFeatureRecord<Ch>*>(rec.colorEntries), st.colorEntryCount, st.colorSumCount,
                    true, rate, background, rec.colorPrior, rec.colorLearned, st.learnedLevel,
                    [&](const ColorFeatureRecord<Ch>& e) { return matchDistance(e.value, px, Ch, colorTol); },
                    [&](ColorFeatureRecord<Ch>& e) {
                        for (int c = 0; c < Ch; ++c) e.value[c] = px[c];
                    });
                // After a re-estimate the colour table's prior is replaced by its complement.
                if (reestimated) rec.colorPrior = 1.0f - rec.colorPrior;
            }
            // Pixels the caller marked as foreground leave the reference untouched, so passing
            // objects do not bleed into it.
            if (background) {
                uint8_t* r = ref + Ch * x;
                // A background pixel that moved takes the new value at once, so the reference
                // follows a sudden change of the scene without delay. Small drift goes through the
                // slow blend instead.
                if (changed || bc[x] != 0) {
                    for (int c = 0; c < Ch; ++c) r[c] = px[c];
                } else {
                    // The blend drops its fraction: a reference of 100 and a pixel of 125 give 90
                    // + 12.5 = 102.5, stored as 102.
                    for (int c = 0; c < Ch; ++c)
                        r[c] = uint8_t(truncate(float(r[c]) * keepRef + float(px[c]) * st.refRate));
                }
            }
        }
    }
    // Must come after the loop, which still reads the old previous frame for the change features.
    // The whole frame is copied, foreground pixels included.
    copyImage(Ch, pSrc, srcStep, st.previousFrame, st.previousStep, roi.width, roi.height);
    // pRef is output only. The model keeps its own reference, so the caller may alter the copy
    // without affecting later calls.
    copyImage(Ch, st.referenceImage, st.referenceStep, pRef, refStep, roi.width, roi.height);
    return ozkResultNoError;
}

// The state block is released along with the tables, so the handle must not be used again.
OzkResult release(OzkForegroundHistogramState* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    releaseBlocks(&stateOf(pState));
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

OZK_EXPORT OzkResult ozkiForegroundHistogramInitAlloc_8u_C1R(const uint8_t* pSrc, int32_t srcStep,
                                                            OzkRoiSize roiSize, const void* pModel,
                                                            OzkForegroundHistogramState** ppState) {
    return ozk::initAlloc<1>(pSrc, srcStep, roiSize, pModel, ppState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogramInitAlloc_8u_C3R(const uint8_t* pSrc, int32_t srcStep,
                                                            OzkRoiSize roiSize, const void* pModel,
                                                            OzkForegroundHistogramState** ppState) {
    return ozk::initAlloc<3>(pSrc, srcStep, roiSize, pModel, ppState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogram_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize,
                                                   OzkForegroundHistogramState* pState) {
    return ozk::foreground<1>(pSrc, srcStep, pDst, dstStep, roiSize, pState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogram_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize,
                                                   OzkForegroundHistogramState* pState) {
    return ozk::foreground<3>(pSrc, srcStep, pDst, dstStep, roiSize, pState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogramUpdate_8u_C1R(const uint8_t* pSrc, int32_t srcStep,
                                                         const uint8_t* pMask, int32_t maskStep, uint8_t* pRef,
                                                         int32_t refStep, OzkRoiSize roiSize,
                                                         OzkForegroundHistogramState* pState) {
    return ozk::update<1>(pSrc, srcStep, pMask, maskStep, pRef, refStep, roiSize, pState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogramUpdate_8u_C3R(const uint8_t* pSrc, int32_t srcStep,
                                                         const uint8_t* pMask, int32_t maskStep, uint8_t* pRef,
                                                         int32_t refStep, OzkRoiSize roiSize,
                                                         OzkForegroundHistogramState* pState) {
    return ozk::update<3>(pSrc, srcStep, pMask, maskStep, pRef, refStep, roiSize, pState);
}
// Releasing does not depend on the channel count, so both free exports do the same work.
OZK_EXPORT OzkResult ozkiForegroundHistogramFree_8u_C1R(OzkForegroundHistogramState* pState) {
    return ozk::release(pState);
}
OZK_EXPORT OzkResult ozkiForegroundHistogramFree_8u_C3R(OzkForegroundHistogramState* pState) {
    return ozk::release(pState);
}
