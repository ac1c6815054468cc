/* Edges and straight lines of a photograph: Gaussian smoothing, Canny edges with a replicated
   border, then the standard Hough transform of the edge map. Writes the photograph (dimmed) with
   the edges in white and the lines in red, and prints the number of lines.
     edges [input.png [output.png]]
   The output goes by default to edges.png beside the program. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "common.h"
#include "ozkcore.h"
#include "ozkcv.h"

enum { kMaxLines = 16 };

int main(int argc, char** argv) {
    const char* input = argc > 1 ? argv[1] : DATA_FILE("motorcycle_left.png");
    char* defaultPath = defaultOutput(argv[0], "edges.png");
    const char* output = argc > 2 ? argv[2] : defaultPath;
    Image gray, smooth, edges, out;
    if (imageLoad(&gray, input, 1) != 0) return 1;
    if (imageAlloc(&smooth, gray.width, gray.height, 1) != 0 || imageAlloc(&edges, gray.width, gray.height, 1) != 0)
        return 1;
    const OzkRoiSize roi = {gray.width, gray.height};

    /* Smoothing: a 5-tap Gaussian (sigma 1) whose record and work buffer the caller provides. */
    int32_t specSize = 0, bufSize = 0;
    check(ozkiFilterGaussianGetBufferSize(roi, 5, ozkElem8u, 1, &specSize, &bufSize), "ozkiFilterGaussianGetBufferSize");
    OzkFilterGaussianSpec* spec = (OzkFilterGaussianSpec*)allocOrExit(specSize, "the Gaussian filter record");
    uint8_t* buf = (uint8_t*)allocOrExit(bufSize, "the Gaussian work buffer");
    check(ozkiFilterGaussianInit(roi, 5, 1.0f, ozkEdgeReplicate, ozkElem8u, 1, spec, buf), "ozkiFilterGaussianInit");
    check(ozkiFilterGaussianBorder_8u_C1R(gray.pixels, gray.step, smooth.pixels, smooth.step, roi, 0, spec, buf),
          "ozkiFilterGaussianBorder_8u_C1R");
    ozkFree(buf);
    ozkFree(spec);

    /* Canny: 3x3 Sobel derivatives, Euclidean magnitude, hysteresis between 60 and 150. */
    check(ozkiCannyBorderGetSize(roi, ozkDerivFilterSobel, ozkFixedMask3x3, ozkElem8u, &bufSize), "ozkiCannyBorderGetSize");
    buf = (uint8_t*)allocOrExit(bufSize, "the Canny work buffer");
    check(ozkiCannyBorder_8u_C1R(smooth.pixels, smooth.step, edges.pixels, edges.step, roi, ozkDerivFilterSobel,
                                 ozkFixedMask3x3, ozkEdgeReplicate, 0, 60.0f, 150.0f, ozkMagnitudeEuclid, buf),
          "ozkiCannyBorder_8u_C1R");
    ozkFree(buf);

    /* Hough: 1-pixel and 1-degree bins, lines with more than 160 votes, the strongest first. */
    const float deltaRho = 1.0f, deltaTheta = 3.14159265f / 180.0f;
    OzkPolarLine lines[kMaxLines];
    int32_t lineCount = 0;
    check(ozkiHoughLineGetSize_8u_C1R(roi, deltaRho, deltaTheta, kMaxLines, &bufSize), "ozkiHoughLineGetSize_8u_C1R");
    buf = (uint8_t*)allocOrExit(bufSize, "the Hough work buffer");
    check(ozkiHoughLine_8u32f_C1R(edges.pixels, edges.step, roi, deltaRho, deltaTheta, 160, lines, kMaxLines,
                                  &lineCount, buf),
          "ozkiHoughLine_8u32f_C1R");
    ozkFree(buf);

    /* The picture: the photograph at half contrast, edges white, lines red. */
    if (imageGrayToRgb(&out, &gray) != 0) return 1;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < 3 * out.width; ++x) out.pixels[y * out.step + x] = (uint8_t)(out.pixels[y * out.step + x] / 2);
    const uint8_t white[3] = {255, 255, 255}, red[3] = {255, 32, 32};
    for (int y = 0; y < edges.height; ++y)
        for (int x = 0; x < edges.width; ++x)
            if (edges.pixels[y * edges.step + x] != 0) putPixel(&out, x, y, white);
    const double reach = out.width + out.height;
    for (int i = 0; i < lineCount; ++i) {
        /* rho = x cos(theta) + y sin(theta): from the foot of the normal both ways along the line,
           three pixels wide. */
        const double c = cos(lines[i].theta), s = sin(lines[i].theta);
        const double x0 = lines[i].rho * c, y0 = lines[i].rho * s;
        const int ox = fabs(c) > 0.7, oy = !ox;
        for (int d = -1; d <= 1; ++d)
            drawLine(&out, (int)lround(x0 - reach * s) + d * ox, (int)lround(y0 + reach * c) + d * oy,
                     (int)lround(x0 + reach * s) + d * ox, (int)lround(y0 - reach * c) + d * oy, red);
    }
    if (imageSave(&out, output) != 0) return 1;
    printf("lines: %d\n", (int)lineCount);

    imageFree(&out);
    imageFree(&edges);
    imageFree(&smooth);
    imageFree(&gray);
    free(defaultPath);
    return 0;
}
