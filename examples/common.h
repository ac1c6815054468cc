/* What the three examples share: PNG files through libpng, a caller-owned image record, line
   drawing and a result check. Nothing here calls the library but the check. */
#ifndef OZK_EXAMPLES_COMMON_H
#define OZK_EXAMPLES_COMMON_H

#include <stdint.h>

#include "ozkcv.h"

/* An 8-bit image of 1 (gray) or 3 (RGB) channels; rows step bytes apart, from ozkMalloc. */
typedef struct Image {
    int width, height, channels, step;
    uint8_t* pixels;
} Image;

/* Allocates a zeroed image whose rows start on 64-byte boundaries; 0 on success. */
int imageAlloc(Image* img, int width, int height, int channels);
void imageFree(Image* img);
/* Reads a PNG of any kind, converted to channels 1 (gray) or 3 (RGB); 0 on success. */
int imageLoad(Image* img, const char* path, int channels);
/* Writes img as an 8-bit gray or RGB PNG; 0 on success. */
int imageSave(const Image* img, const char* path);
/* An RGB copy of a gray image. */
int imageGrayToRgb(Image* rgb, const Image* gray);
/* A gray copy of an RGB image (0.299 R + 0.587 G + 0.114 B, rounded). */
int imageRgbToGray(Image* gray, const Image* rgb);

/* Sets the pixel of an RGB image when it lies inside. */
void putPixel(Image* img, int x, int y, const uint8_t rgb[3]);
/* Draws the straight segment between two points, clipped to the image. */
void drawLine(Image* img, int x0, int y0, int x1, int y1, const uint8_t rgb[3]);

/* Prints what failed and exits when r is an error; warnings pass. */
void check(OzkResult r, const char* call);

/* The default input: a file of the repository's tests/data folder (the build names the folder). */
#define DATA_FILE(name) OZK_EXAMPLE_DATA_DIR "/" name

#endif
