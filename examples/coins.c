/* Counting coins: the background flattened by a top-hat, a threshold with the coins' holes filled,
   the exact Euclidean distance to the background, one marker in the core of every coin, and a
   marker-controlled watershed that gives every coin pixel its coin's label (coins that touch get
   a core each, so they are told apart). Writes the labels in colour (boundaries white) and prints
   the number of coins.
     coins [input.png [output.png]]
   The output goes by default to coins.png beside the program. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common.h"
#include "ozkcore.h"
#include "ozkcv.h"

enum { kBackground = 1, kFirstCoin = 2, kLastCoin = 254, kMinArea = 600 };

int main(int argc, char** argv) {
    const char* input = argc > 1 ? argv[1] : DATA_FILE("coins.png");
    char* defaultPath = defaultOutput(argv[0], "coins.png");
    const char* output = argc > 2 ? argv[2] : defaultPath;
    Image gray, flat, binary, markers, relief, out;
    if (imageLoad(&gray, input, 1) != 0) return 1;
    const int w = gray.width, h = gray.height;
    const OzkRoiSize roi = {w, h};
    if (imageAlloc(&flat, w, h, 1) || imageAlloc(&binary, w, h, 1) || imageAlloc(&markers, w, h, 1) ||
        imageAlloc(&relief, w, h, 1))
        return 1;

    /* Top-hat with a 71x71 square, wider than any coin: the image minus its opening, so the uneven
       lighting of the background drops out. */
    enum { kSide = 71 };
    uint8_t* square = (uint8_t*)checkAlloc(malloc(kSide * kSide), "the structuring element");
    memset(square, 1, kSide * kSide);
    const OzkRoiSize maskSize = {kSide, kSide};
    int32_t specSize = 0, bufSize = 0;
    check(ozkiMorphAdvGetSize_8u_C1R(roi, maskSize, &specSize, &bufSize), "ozkiMorphAdvGetSize_8u_C1R");
    OzkMorphAdvState* morph = (OzkMorphAdvState*)allocOrExit(specSize, "the morphology state");
    uint8_t* buf = (uint8_t*)allocOrExit(bufSize, "the morphology work buffer");
    check(ozkiMorphAdvInit_8u_C1R(roi, square, maskSize, morph, buf), "ozkiMorphAdvInit_8u_C1R");
    check(ozkiMorphTophatBorder_8u_C1R(gray.pixels, gray.step, flat.pixels, flat.step, roi, ozkEdgeReplicate, 0, morph,
                                       buf),
          "ozkiMorphTophatBorder_8u_C1R");
    ozkFree(buf);
    ozkFree(morph);
    free(square);

    /* Threshold (the library has no thresholding call; a loop does it), then the holes that dark
       details leave in the coins filled: the background is what flood fills from the image's frame
       reach, every other pixel belongs to a coin. */
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) binary.pixels[y * binary.step + x] = flat.pixels[y * flat.step + x] > 50 ? 255 : 0;
    check(ozkiFloodFillGetSize(roi, &bufSize), "ozkiFloodFillGetSize");
    buf = (uint8_t*)allocOrExit(bufSize, "the flood-fill work buffer");
    for (int i = 0; i < 2 * (w + h); ++i) {
        OzkPixelPos p;
        p.x = i < w ? i : i < 2 * w ? i - w : i < 2 * w + h ? 0 : w - 1;
        p.y = i < w ? 0 : i < 2 * w ? h - 1 : i < 2 * w + h ? i - 2 * w : i - 2 * w - h;
        OzkFillRegionRecord region;
        if (binary.pixels[p.y * binary.step + p.x] == 0)
            check(ozkiFloodFill_4Con_8u_C1IR(binary.pixels, binary.step, roi, p, 128, &region, buf),
                  "ozkiFloodFill_4Con_8u_C1IR");
    }
    ozkFree(buf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* b = &binary.pixels[y * binary.step + x];
            *b = *b == 128 ? 0 : 255;
        }

    /* Blobs of the binary image (8-connected, 32-bit labels); blobs of specks are dropped. */
    int32_t* blobs = (int32_t*)allocOrExit(4 * (int64_t)w * h, "the blob labels");
    int32_t blobCount = 0;
    check(ozkiLabelMarkersGetBufferSize_8u32s_C1R(roi, &bufSize), "ozkiLabelMarkersGetBufferSize_8u32s_C1R");
    buf = (uint8_t*)allocOrExit(bufSize, "the labelling work buffer");
    check(ozkiLabelMarkers_8u32s_C1R(binary.pixels, binary.step, blobs, 4 * w, roi, 1, 0x7FFFFFFE,
                                     ozkMetricChessboard, &blobCount, buf),
          "ozkiLabelMarkers_8u32s_C1R");
    ozkFree(buf);

    /* Exact Euclidean distance of every coin pixel to the background. */
    float* dist = (float*)allocOrExit(4 * (int64_t)w * h, "the distance map");
    check(ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R(roi, &bufSize), "ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R");
    buf = (uint8_t*)allocOrExit(bufSize, "the distance-transform work buffer");
    check(ozkiTrueDistanceTransform_8u32f_C1R(binary.pixels, binary.step, dist, 4 * w, roi, buf),
          "ozkiTrueDistanceTransform_8u32f_C1R");
    ozkFree(buf);

    /* Markers: background 1; the core of each blob (distance above half its largest) 255 for
       now, labelled below; everything else 0, left to the watershed. */
    float* peak = (float*)checkAlloc(calloc((size_t)blobCount + 1, sizeof *peak), "the blob peaks");
    int* area = (int*)checkAlloc(calloc((size_t)blobCount + 1, sizeof *area), "the blob areas");
    for (int i = 0; i < w * h; ++i) {
        const int b = blobs[i];
        area[b] += 1;
        if (dist[i] > peak[b]) peak[b] = dist[i];
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int b = blobs[y * w + x];
            const float d = dist[y * w + x];
            uint8_t m = 0;
            if (b == 0 || area[b] < kMinArea) m = kBackground;
            else if (d > 0.5f * peak[b]) m = 255;
            markers.pixels[y * markers.step + x] = m;
            /* The relief rises from the coin centres to the background. */
            relief.pixels[y * relief.step + x] = (uint8_t)(d > 254.0f ? 1 : 255 - (int)d);
        }
    free(area);
    free(peak);
    ozkFree(dist);
    ozkFree(blobs);

    /* One label per core, 2 .. 254: label the 255 pixels alone, the background kept aside. */
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) binary.pixels[y * binary.step + x] = markers.pixels[y * markers.step + x] == 255;
    int32_t coins = 0;
    check(ozkiLabelMarkersGetBufferSize_8u_C1R(roi, &bufSize), "ozkiLabelMarkersGetBufferSize_8u_C1R");
    buf = (uint8_t*)allocOrExit(bufSize, "the labelling work buffer");
    check(ozkiLabelMarkers_8u_C1IR(binary.pixels, binary.step, roi, kFirstCoin, kLastCoin, ozkMetricChessboard, &coins,
                                   buf),
          "ozkiLabelMarkers_8u_C1IR");
    ozkFree(buf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* m = &markers.pixels[y * markers.step + x];
            if (*m == 255) *m = binary.pixels[y * binary.step + x];
        }

    /* Watershed: the labels grow over the unlabelled pixels in the order of the relief, and the
       pixels where two labels meet become 255. */
    check(ozkiSegmentWatershedGetBufferSize_8u_C1R(roi, &bufSize), "ozkiSegmentWatershedGetBufferSize_8u_C1R");
    buf = (uint8_t*)allocOrExit(bufSize, "the watershed work buffer");
    check(ozkiSegmentWatershed_8u_C1IR(relief.pixels, relief.step, markers.pixels, markers.step, roi,
                                       ozkMetricChessboard, ozkWatershedByQueue | ozkMarkBoundary8, buf),
          "ozkiSegmentWatershed_8u_C1IR");
    ozkFree(buf);

    /* The picture: every coin in a colour of its own over its own pixels, boundaries white. */
    if (imageAlloc(&out, w, h, 3) != 0) return 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int m = markers.pixels[y * markers.step + x], g = gray.pixels[y * gray.step + x];
            uint8_t* p = out.pixels + y * out.step + 3 * x;
            if (m == 255) {
                p[0] = p[1] = p[2] = 255;
            } else if (m == kBackground || m == 0) {
                p[0] = p[1] = p[2] = (uint8_t)(g / 3);
            } else {
                const unsigned hue = (unsigned)m * 2654435761u;
                for (int c = 0; c < 3; ++c) p[c] = (uint8_t)((96 + ((hue >> (8 * c)) & 127)) * (128 + g / 2) / 255);
            }
        }
    if (imageSave(&out, output) != 0) return 1;
    printf("coins: %d\n", (int)coins);

    imageFree(&out);
    imageFree(&relief);
    imageFree(&markers);
    imageFree(&binary);
    imageFree(&flat);
    imageFree(&gray);
    free(defaultPath);
    return 0;
}
