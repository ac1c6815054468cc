/*
 * ozkcore: the platform layer under ozkCV: memory blocks and the largest processor cache.
 */
#ifndef OZKCORE_H
#define OZKCORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(OZKCORE_BUILD)
#define OZKCORE_API __attribute__((visibility("default")))
#else
#define OZKCORE_API
#endif

/* A block of len bytes aligned to 64 bytes; null when len < 1 or no memory is left. */
OZKCORE_API void* ozkMalloc(int32_t len);

/* Releases a block from ozkMalloc; null is ignored. */
OZKCORE_API void ozkFree(void* ptr);

/* Writes the size in bytes of the largest processor cache to *pSizeB and returns 0; returns a
   non-zero status (and writes nothing) when the size cannot be found or pSizeB is null. */
OZKCORE_API int32_t ozkGetMaxCacheSizeB(int32_t* pSizeB);

#ifdef __cplusplus
}
#endif

#endif /* OZKCORE_H */
