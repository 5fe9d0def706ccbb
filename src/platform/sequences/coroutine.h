#pragma once
// The C++20 coroutine names, wherever the standard library keeps them. GCC's library has
// <coroutine>; libc++ 14 (the web build's) has them only in std::experimental, where clang 14
// also looks for the coroutine traits, so the std names are mapped onto those.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
