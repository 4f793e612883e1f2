#pragma once

// The few coroutine names the engine uses, in one namespace whichever C++ library builds the
// game: the standard <coroutine> where the library has it, and the older
// <experimental/coroutine> (same types, in std::experimental) where it does not yet, as in the
// browser build's library.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hf::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hf::co
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine body that this header goes away in clang 15; until the
// library has <coroutine> it is the one there is. (Not pushed and popped: the warning comes
// from the coroutines of the file that includes this.)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace hf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hf::co
#endif
