// The library's version record.
#include "frame/common.h"

#define OZK_STR2(x) #x
// The extra level expands the argument before # quotes it; OZK_STR2(OZK_VERSION_MAJOR) alone would
// give the macro's name, not "1".
#define OZK_STR(x) OZK_STR2(x)

#define OZK_VERSION_MAJOR 1
#define OZK_VERSION_MINOR 0
#define OZK_VERSION_UPDATE 0
#define OZK_VERSION_BUILD 1

namespace {

constexpr char kLibraryName[] = "ozkCV AVX (q4)";
// Adjacent literals join into "1.0.0 (r1)".
constexpr char kVersionText[] = OZK_STR(OZK_VERSION_MAJOR) "." OZK_STR(OZK_VERSION_MINOR) "." OZK_STR(
    OZK_VERSION_UPDATE) " (r" OZK_STR(OZK_VERSION_BUILD) ")";
// Changes only when this source is recompiled.
constexpr char kBuildDate[] = __DATE__;

constexpr OzkVersionInfo kVersion = {
    OZK_VERSION_MAJOR, OZK_VERSION_MINOR, OZK_VERSION_UPDATE, OZK_VERSION_BUILD,
    {'q', '4', '\0', '\0'}, kLibraryName, kVersionText, kBuildDate,
};

}  // namespace

// Points to static storage: callers must not free it.
OZK_EXPORT const OzkVersionInfo* ozkcvGetLibVersion(void) { return &kVersion; }
