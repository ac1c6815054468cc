/* The public header is plain C: a C program calls the shared library through it. */
#include <stdio.h>
#include <string.h>

#include "ozkcv.h"

int main(void) {
    const OzkVersionInfo* v = ozkcvGetLibVersion();
    OzkRoiSize roi = {3, 2};
    OzkBox box = {0, 0, 1, 1};
    if (v == NULL || v != ozkcvGetLibVersion()) return 1;
    if (memcmp(v->targetCode, "q4\0\0", 4) != 0) return 2;
    if (strcmp(v->libraryName, "ozkCV AVX (q4)") != 0) return 3;
    if (ozkiPyramidFree(NULL) != ozkResultNullPointer) return 4;
    if (roi.width * roi.height + box.width != 7) return 5;
    printf("%s %s %s\n", v->libraryName, v->versionText, v->buildDate);
    return 0;
}
