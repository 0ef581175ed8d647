#pragma once
// The coroutine types under one name for every toolchain: the web build's libc++ 13 has them only in
// <experimental/coroutine>, which its clang still accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif
