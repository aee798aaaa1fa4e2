// What emscripten's older C++ library lacks of C++20 and C++17, for the web build only:
// std::bit_cast and floating-point std::from_chars. Force-included ahead of every source.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

namespace std {

// Reads decimal forms as from_chars does in its general format: out of range where the
// value overflows to infinity or underflows to zero; strtof and strtod round correctly.
template <class Floating>
  requires is_floating_point_v<Floating>
from_chars_result from_chars(const char* first, const char* last, Floating& value) {
  const char* end = first;
  if (end != last && *end == '-') ++end;
  while (end != last && (isdigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == 'e' || *end == 'E' ||
                         ((*end == '+' || *end == '-') && (end[-1] == 'e' || end[-1] == 'E')))) {
    ++end;
  }
  const string text(first, end);
  char* stop = nullptr;
  const Floating read = is_same_v<Floating, float> ? strtof(text.c_str(), &stop) : strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return {first, errc::invalid_argument};
  end = first + (stop - text.c_str());
  const string mantissa = text.substr(0, min<size_t>(stop - text.c_str(), text.find_first_of("eE")));
  if (isinf(read) || (read == 0 && mantissa.find_first_of("123456789") != string::npos)) {
    return {end, errc::result_out_of_range};
  }
  value = read;
  return {end, errc{}};
}

}  // namespace std
