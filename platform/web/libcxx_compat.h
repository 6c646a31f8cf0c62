// Emscripten 3.1.6 ships the libc++ of LLVM 14, which has neither range
// algorithms nor std::bit_cast yet. The few the shared code calls are given
// here, for the browser build only (it is included before every source).
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#if !defined(__cpp_lib_ranges) || __cpp_lib_ranges < 201911L
namespace std::ranges {

template <class A, class B, class Equal = std::equal_to<>>
bool equal(const A& a, const B& b, Equal equalTo = {}) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), equalTo);
}

template <class R, class Less = std::less<>>
auto min_element(R& range, Less less = {}) {
    return std::min_element(std::begin(range), std::end(range), less);
}

template <class R, class Predicate>
bool any_of(const R& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), predicate);
}

}  // namespace std::ranges
#endif
#endif
