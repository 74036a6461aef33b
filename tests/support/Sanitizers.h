// Whether the tests run in the sanitizer build, which runs several times slower: timing bounds
// that guard against quadratic work take a wider limit there.
#pragma once

namespace zyrtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif
#else
inline constexpr bool kUnderSanitizers = false;
#endif

}  // namespace zyrtest
