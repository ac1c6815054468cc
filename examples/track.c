/* Corners of one frame tracked into the other: FAST corners of the left motorcycle frame, Gaussian
   pyramids of both frames, then pyramidal Lucas-Kanade tracking. Writes the first frame with the
   motion vectors drawn (green, from the corner to where it went) and prints how many corners were
   tracked. The pair is a rectified stereo pair, so a well tracked corner stays on its row.
     track [first.png second.png [output.png]]
   The output goes by default to track.png beside the program. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "common.h"
#include "ozkcore.h"
#include "ozkcv.h"

enum { kLevels = 4, kWindow = 21, kMaxPoints = 500 };

/* A Gaussian pyramid over the caller's base image: each level is the 5x5 Gaussian halving of the
   one below, in ozkMalloc blocks whose pointers the record keeps. */
static OzkPyramidRecord* buildPyramid(const Image* base) {
    void* rec = NULL;
    const OzkRoiSize baseSize = {base->width, base->height};
    check(ozkiPyramidInitAlloc(&rec, kLevels, baseSize, 2.0f), "ozkiPyramidInitAlloc");
    OzkPyramidRecord* pyr = (OzkPyramidRecord*)rec;
    pyr->levelImages[0] = base->pixels;
    pyr->levelSteps[0] = base->step;
    for (int l = 1; l <= pyr->levelCount; ++l) {
        const OzkRoiSize below = pyr->levelRois[l - 1], size = pyr->levelRois[l];
        pyr->levelSteps[l] = (size.width + 63) / 64 * 64;
        pyr->levelImages[l] = allocOrExit((int64_t)pyr->levelSteps[l] * size.height, "a pyramid level");
        int32_t bufSize = 0;
        check(ozkiPyrDownGetBufSize_Gauss5x5(below.width, ozkElem8u, 1, &bufSize), "ozkiPyrDownGetBufSize_Gauss5x5");
        uint8_t* buf = (uint8_t*)allocOrExit(bufSize, "the pyramid work buffer");
        check(ozkiPyrDown_Gauss5x5_8u_C1R((const uint8_t*)pyr->levelImages[l - 1], pyr->levelSteps[l - 1],
                                          (uint8_t*)pyr->levelImages[l], pyr->levelSteps[l], below, buf),
              "ozkiPyrDown_Gauss5x5_8u_C1R");
        ozkFree(buf);
    }
    return pyr;
}

static void freePyramid(OzkPyramidRecord* pyr) {
    for (int l = 1; l <= pyr->levelCount; ++l) ozkFree(pyr->levelImages[l]);
    ozkiPyramidFree(pyr);
}

static int byScore(const void* a, const void* b) {
    const float sa = ((const OzkFastNCornerRecord*)a)->score, sb = ((const OzkFastNCornerRecord*)b)->score;
    return (sa < sb) - (sa > sb);
}

int main(int argc, char** argv) {
    const char* first = argc > 2 ? argv[1] : DATA_FILE("motorcycle_left.png");
    const char* second = argc > 2 ? argv[2] : DATA_FILE("motorcycle_right.png");
    char* defaultPath = defaultOutput(argv[0], "track.png");
    const char* output = argc > 3 ? argv[3] : defaultPath;
    Image rgb0, rgb1, gray0, gray1, cornerMap, scoreMap;
    if (imageLoad(&rgb0, first, 3) != 0 || imageLoad(&rgb1, second, 3) != 0) return 1;
    if (rgb0.width != rgb1.width || rgb0.height != rgb1.height) {
        fprintf(stderr, "the two frames differ in size\n");
        return 1;
    }
    if (imageRgbToGray(&gray0, &rgb0) != 0 || imageRgbToGray(&gray1, &rgb1) != 0) return 1;
    const OzkRoiSize roi = {gray0.width, gray0.height};

    /* FAST corners: radius 3, 9 contiguous circle points 20 levels brighter or darker, with
       scores and 3x3 suppression. The detector state lives in caller memory and needs no release. */
    const int32_t options = ozkFastNCornerMap | ozkFastNScore | ozkFastNSuppression;
    int32_t specSize = 0, bufSize = 0, numCorners = 0;
    check(ozkiFastNGetSize(roi, 3, 9, 1, options, ozkElem8u, 1, &specSize), "ozkiFastNGetSize");
    uint8_t* fastSpec = (uint8_t*)allocOrExit(specSize, "the FAST detector state");
    check(ozkiFastNInit(roi, 3, 9, 1, options, 20.0f, ozkElem8u, 1, fastSpec), "ozkiFastNInit");
    check(ozkiFastNGetBufferSize(fastSpec, roi, &bufSize), "ozkiFastNGetBufferSize");
    uint8_t* buf = (uint8_t*)allocOrExit(bufSize, "the FAST work buffer");
    if (imageAlloc(&cornerMap, roi.width, roi.height, 1) != 0 || imageAlloc(&scoreMap, roi.width, roi.height, 1) != 0)
        return 1;
    const OzkPixelPos origin = {0, 0};
    check(ozkiFastN_8u_C1R(gray0.pixels, gray0.step, cornerMap.pixels, cornerMap.step, scoreMap.pixels, scoreMap.step,
                           &numCorners, origin, roi, fastSpec, buf),
          "ozkiFastN_8u_C1R");
    ozkFree(buf);
    OzkFastNCornerRecord* corners = (OzkFastNCornerRecord*)checkAlloc(
        malloc(sizeof *corners * (size_t)(numCorners > 0 ? numCorners : 1)), "the corner list");
    check(ozkiFastN2DToVec_8u(cornerMap.pixels, cornerMap.step, scoreMap.pixels, scoreMap.step, corners, roi,
                              numCorners, &numCorners, fastSpec),
          "ozkiFastN2DToVec_8u");
    ozkFree(fastSpec);

    /* The strongest corners are the points to track; each starts its search where it was. */
    qsort(corners, (size_t)numCorners, sizeof *corners, byScore);
    const int count = numCorners < kMaxPoints ? numCorners : kMaxPoints;
    OzkSubpixelPos prev[kMaxPoints], next[kMaxPoints];
    int8_t status[kMaxPoints];
    float error[kMaxPoints];
    for (int i = 0; i < count; ++i) {
        prev[i].x = (float)corners[i].x;
        prev[i].y = (float)corners[i].y;
        next[i] = prev[i];
    }
    free(corners);

    /* Pyramids and tracking: a 21x21 window, levels 4 down to 0, at most 30 steps a level. */
    OzkPyramidRecord* pyr0 = buildPyramid(&gray0);
    OzkPyramidRecord* pyr1 = buildPyramid(&gray1);
    void* flow = NULL;
    check(ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&flow, roi, kWindow, 0), "ozkiOpticalFlowPyrLKInitAlloc_8u_C1R");
    if (count > 0)
        check(ozkiOpticalFlowPyrLK_8u_C1R(pyr0, pyr1, prev, next, status, error, count, kWindow, pyr0->levelCount, 30,
                                          0.01f, flow),
              "ozkiOpticalFlowPyrLK_8u_C1R");
    ozkiOpticalFlowPyrLKFree_8u_C1R(flow);
    freePyramid(pyr1);
    freePyramid(pyr0);

    /* The picture: tracked corners with their vectors; lost ones as red dots. */
    const uint8_t green[3] = {40, 255, 40}, yellow[3] = {255, 230, 0}, red[3] = {255, 40, 40};
    int tracked = 0, onRow = 0;
    for (int i = 0; i < count; ++i) {
        const int x0 = (int)lround(prev[i].x), y0 = (int)lround(prev[i].y);
        if (status[i] != 0) {
            putPixel(&rgb0, x0, y0, red);
            continue;
        }
        ++tracked;
        onRow += fabsf(next[i].y - prev[i].y) < 1.0f;
        drawLine(&rgb0, x0, y0, (int)lround(next[i].x), (int)lround(next[i].y), green);
        for (int d = -1; d <= 1; ++d) {
            putPixel(&rgb0, x0 + d, y0, yellow);
            putPixel(&rgb0, x0, y0 + d, yellow);
        }
    }
    if (imageSave(&rgb0, output) != 0) return 1;
    printf("corners: %d\n", (int)numCorners);
    printf("tracked: %d of %d\n", tracked, count);
    printf("on their row: %d (within a pixel)\n", onRow);

    imageFree(&scoreMap);
    imageFree(&cornerMap);
    imageFree(&gray1);
    imageFree(&gray0);
    imageFree(&rgb1);
    imageFree(&rgb0);
    free(defaultPath);
    return 0;
}
