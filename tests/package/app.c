#include <stdio.h>
#include "ozkcv.h"
#include "ozkcore.h"

int main(void) {
    const OzkVersionInfo* v = ozkcvGetLibVersion();
    printf("%s %s\n", v->libraryName, v->versionText);

    /* A 640x480 8-bit image with a padded step, owned by the caller. */
    int step = 640 + 32;
    unsigned char* img = ozkMalloc(step * 480);
    if (img == NULL) return 1;
    /* ... fill it, then call a function on it, e.g. a state release: */
    OzkResult r = ozkiPyramidFree(NULL);      /* a null state is refused */
    if (r != ozkResultNullPointer) return 2;
    ozkFree(img);
    return 0;
}
