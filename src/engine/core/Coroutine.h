#pragma once
// The coroutine types under one name on every standard library the game builds with: libc++ before
// version 14 (the browser build's) has them only as <experimental/coroutine>, which its clang still
// accepts for C++20 coroutines.
#include <version>  // defines the library's version macros

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#endif
