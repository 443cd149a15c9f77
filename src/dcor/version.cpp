/*
 * Defines the version record as constant data, complete before any code of the program runs. The
 * texts that go through fixed have their lengths checked during compilation; the others are stored
 * as they come.
 */
#include "dcor/version.h"

#include <cstddef>

namespace {

/// The host expects most texts of the record in a fixed length; another length does not compile.
template <size_t Length>
consteval const char* fixed(const char (&text)[Length + 1]) {
  // The array length includes the closing zero: "win64" has 6 elements and so fits fixed<5>.
  return text;
}

#ifdef _WIN32
constexpr const char* PLATFORM = fixed<5>("win64");
#else
constexpr const char* PLATFORM = fixed<5>("lin64");
#endif

constexpr const char* COMPONENT = fixed<4>("dcor");

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, the name
// would be local to this file.
constinit const vemra_version_record vemra_version{
    .release = ZQVEMRA_RELEASE,
    .branch = "zqvemra/main",
    .empty_2 = "",
    .build_time = ZQVEMRA_BUILD_TIME,
    .component = COMPONENT,
    .short_id = fixed<7>("zqvemra"),
    .component_again = COMPONENT,
    .long_id = fixed<20>("distance-correlation"),
    .empty_8 = "",
    .label = fixed<7>("Release"),
    .separator = fixed<2>(": "),
    .empty_11 = "",
    .hotfix_field = fixed<65>("hotfix=                                                          "),
    .empty_13 = "",
    .description_field =
        fixed<65>("description=                                                     "),
    .platform = PLATFORM,
    .build_date = fixed<28>(ZQVEMRA_BUILD_DATE),
    .reserved = {},
};
