/* What the three examples share: PNG files through libpng, a caller-owned image record, line
   drawing, checked allocation, the default output path and a result check. Nothing here calls
   the library but the check. The examples compile as C and as C++. */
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

/* Prints what failed, with the result code's name and number, and exits when r is an error;
   warnings pass. */
void check(OzkResult r, const char* call);
/* The name of a result code ("ozkResultNullPointer"), or "unknown result code". */
const char* resultName(OzkResult r);

/* A block of at least len bytes from ozkMalloc (one byte when len is 0, so that a size query's
   answer of 0 still gives a block); prints what was being allocated and exits when none is left. */
void* allocOrExit(int64_t len, const char* what);
/* Exits like allocOrExit when p, a block from malloc or calloc, is null; returns p. */
void* checkAlloc(void* p, const char* what);

/* The default output file: name in the folder of the running program (argv[0]), so that the
   pictures of a build land in its build folder; name alone when argv[0] names no folder. The
   returned string is allocated (free it) and never null. */
char* defaultOutput(const char* argv0, const char* name);

/* The default input: a file of the repository's tests/data folder (the build names the folder). */
#define DATA_FILE(name) OZK_EXAMPLE_DATA_DIR "/" name

#endif
