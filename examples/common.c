/*
 * Keeps images in ozkMalloc blocks, moves them to and from PNG with libpng's simplified interface,
 * and draws on RGB ones. Every function that creates an image goes through imageAlloc, whose step
 * the others use to find a pixel at y * step + channels * x. Failures take two routes: the image
 * functions print a message and return 1, while allocOrExit, checkAlloc and check end the process.
 */
#include "common.h"

#include <png.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ozkcore.h"

/* Overwrites every field without looking at the old ones, so an image that still owns pixels must
   go through imageFree first. */
int imageAlloc(Image* img, int width, int height, int channels) {
    img->width = width;
    img->height = height;
    img->channels = channels;
    /* Rounds the row up to a multiple of 64 bytes: 100 RGB pixels take 300 bytes, (300 + 63) / 64
       = 5, so step is 320. */
    img->step = (width * channels + 63) / 64 * 64;
    img->pixels = (uint8_t*)ozkMalloc(img->step * height);
    if (img->pixels == NULL) {
        fprintf(stderr, "no memory for a %dx%d image\n", width, height);
        return 1;
    }
    memset(img->pixels, 0, (size_t)img->step * height);
    return 0;
}

void imageFree(Image* img) {
    ozkFree(img->pixels);
    /* Clearing the pointer makes a second imageFree harmless, since freeing null does nothing. */
    img->pixels = NULL;
}

int imageLoad(Image* img, const char* path, int channels) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) {
        fprintf(stderr, "%s: %s\n", path, png.message);
        return 1;
    }
    /* Set after the header is read, because that call fills in the file's own format. Replacing it
       asks libpng to convert. */
    png.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    if (imageAlloc(img, (int)png.width, (int)png.height, channels) != 0) {
        /* Needed on this path only: png_image_finish_read releases the read state itself, whether
           it succeeds or fails. */
        png_image_free(&png);
        return 1;
    }
    /* With no background colour given, libpng composes transparent pixels onto what the buffer
       holds. imageAlloc zeroed it, so they blend with black. */
    if (!png_image_finish_read(&png, NULL, img->pixels, img->step, NULL)) {
        fprintf(stderr, "%s: %s\n", path, png.message);
        imageFree(img);
        return 1;
    }
    return 0;
}

int imageSave(const Image* img, const char* path) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)img->width;
    png.height = (png_uint_32)img->height;
    png.format = img->channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path, 0, img->pixels, img->step, NULL)) {
        fprintf(stderr, "%s: %s\n", path, png.message);
        return 1;
    }
    return 0;
}

int imageGrayToRgb(Image* rgb, const Image* gray) {
    if (imageAlloc(rgb, gray->width, gray->height, 3) != 0) return 1;
    for (int y = 0; y < gray->height; ++y)
        for (int x = 0; x < gray->width; ++x)
            memset(rgb->pixels + y * rgb->step + 3 * x, gray->pixels[y * gray->step + x], 3);
    return 0;
}

int imageRgbToGray(Image* gray, const Image* rgb) {
    if (imageAlloc(gray, rgb->width, rgb->height, 1) != 0) return 1;
    for (int y = 0; y < rgb->height; ++y)
        for (int x = 0; x < rgb->width; ++x) {
            const uint8_t* p = rgb->pixels + y * rgb->step + 3 * x;
            /* The weights add up to 1000 and the 500 rounds to nearest. Pure red gives (76245 +
               500) / 1000 = 76, and white stays 255, so the cast cannot overflow. */
            gray->pixels[y * gray->step + x] = (uint8_t)((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
        }
    return 0;
}

/* Copies three bytes whatever img->channels says, so the image must be RGB. */
void putPixel(Image* img, int x, int y, const uint8_t rgb[3]) {
    if (x >= 0 && y >= 0 && x < img->width && y < img->height) memcpy(img->pixels + y * img->step + 3 * x, rgb, 3);
}

/* Bresenham's algorithm for all directions, with dy kept negative. From (0,0) to (3,1), err starts
   at 2 and the pixels are (0,0), (1,0), (2,1), (3,1). Clipping happens per pixel in putPixel, so
   parts outside the image are still walked. */
void drawLine(Image* img, int x0, int y0, int x1, int y1, const uint8_t rgb[3]) {
    const int dx = abs(x1 - x0), dy = -abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        putPixel(img, x0, y0, rgb);
        if (x0 == x1 && y0 == y1) break;
        /* Taken once, before err changes, so both tests judge the same error; when both pass, the
           step is diagonal. */
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void* allocOrExit(int64_t len, const char* what) {
    /* The range is checked before the cast to int32_t, which could otherwise turn a large length
       into a small one. */
    void* p = len >= 0 && len <= INT32_MAX ? ozkMalloc(len > 0 ? (int32_t)len : 1) : NULL;
    if (p == NULL) {
        fprintf(stderr, "no memory for %s (%lld bytes)\n", what, (long long)len);
        exit(1);
    }
    return p;
}

void* checkAlloc(void* p, const char* what) {
    if (p == NULL) {
        fprintf(stderr, "no memory for %s\n", what);
        exit(1);
    }
    return p;
}

char* defaultOutput(const char* argv0, const char* name) {
    const char* slash = argv0 != NULL ? strrchr(argv0, '/') : NULL;
    /* The extra one keeps the slash: "build/coins" gives 6, so "build/" is copied ahead of the
       name. */
    const size_t dirLength = slash != NULL ? (size_t)(slash - argv0) + 1 : 0;
    char* path = (char*)checkAlloc(malloc(dirLength + strlen(name) + 1), "the output path");
    if (dirLength > 0) memcpy(path, argv0, dirLength);
    strcpy(path + dirLength, name);
    return path;
}

/* Returns string literals, which the caller must not free. */
const char* resultName(OzkResult r) {
    switch (r) {
        case ozkResultNoError: return "ozkResultNoError";
        case ozkResultBadLength: return "ozkResultBadLength";
        case ozkResultBadArgument: return "ozkResultBadArgument";
        case ozkResultBadSize: return "ozkResultBadSize";
        case ozkResultEmptyRange: return "ozkResultEmptyRange";
        case ozkResultNullPointer: return "ozkResultNullPointer";
        case ozkResultNoMemory: return "ozkResultNoMemory";
        case ozkResultOutOfRange: return "ozkResultOutOfRange";
        case ozkResultBadDataType: return "ozkResultBadDataType";
        case ozkResultBadStep: return "ozkResultBadStep";
        case ozkResultBadStateKind: return "ozkResultBadStateKind";
        case ozkResultBadThreshold: return "ozkResultBadThreshold";
        case ozkResultBadMaskSize: return "ozkResultBadMaskSize";
        case ozkResultBadAnchor: return "ozkResultBadAnchor";
        case ozkResultBadChannelCount: return "ozkResultBadChannelCount";
        case ozkResultBadChannelOfInterest: return "ozkResultBadChannelOfInterest";
        case ozkResultBadNumChannels: return "ozkResultBadNumChannels";
        case ozkResultBadMetric: return "ozkResultBadMetric";
        case ozkResultStepNotMultiple: return "ozkResultStepNotMultiple";
        case ozkResultBadBorder: return "ozkResultBadBorder";
        case ozkResultUnsupportedNorm: return "ozkResultUnsupportedNorm";
        case ozkResultBadFilterKind: return "ozkResultBadFilterKind";
        case ozkResultInPlaceNotSupported: return "ozkResultInPlaceNotSupported";
        case ozkResultUnsupportedMode: return "ozkResultUnsupportedMode";
        case ozkResultNegativeSqrtArgument: return "ozkResultNegativeSqrtArgument";
        case ozkResultDivisionByZero: return "ozkResultDivisionByZero";
        case ozkResultSizeOverflow: return "ozkResultSizeOverflow";
        case ozkResultTooManyResults: return "ozkResultTooManyResults";
        case ozkResultAsymmetricKernel: return "ozkResultAsymmetricKernel";
        case ozkResultRoiTrimmed: return "ozkResultRoiTrimmed";
        default: return "unknown result code";
    }
}

void check(OzkResult r, const char* call) {
    /* Only negative codes stop the program; zero and positive ones return to the caller. */
    if (r < 0) {
        fprintf(stderr, "%s failed: %s (%d)\n", call, resultName(r), (int)r);
        exit(1);
    }
}
