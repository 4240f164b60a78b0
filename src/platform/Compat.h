#pragma once

// The few C++20 library pieces the browser build's older standard library lacks, and the one thing it
// cannot do (start a thread), in one place, so the game's code reads the same on every build. Where the
// library has them they are used directly.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
// That library has the coroutine types only under std::experimental, where its compiler looks for them.
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif

namespace platform {

// std::bit_cast: the same bits seen as another type of the same size.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The processor the calling thread runs on; -1 where that cannot be told.
int CurrentProcessor();
// Moves the calling thread off `processor` when it is running there and may run elsewhere.
void LeaveProcessor(int processor);

// Runs work on a thread of its own, its result waited for through the future. The browser build has no
// threads: there the work runs when its result is first asked for.
template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> RunBeside(Work&& work) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, std::forward<Work>(work));
#else
    // A new thread is often put on its starter's processor, and the two then take turns there for the
    // first milliseconds, which is all the work of a start: the new one moves at once instead.
    return std::async(std::launch::async,
                      [starter = CurrentProcessor(), work = std::forward<Work>(work)]() mutable {
                          LeaveProcessor(starter);
                          return work();
                      });
#endif
}

// std::to_chars for a float: the shortest text that reads back to the same float.
std::to_chars_result FloatToChars(char* first, char* last, float value);
// std::from_chars for a double, in the general format: no leading space or '+', no hexadecimal;
// "inf" and "nan" are read as from_chars reads them. Out of range leaves value as it was.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// The same two on top of the C library, used where the standard library has no floating-point
// to_chars and from_chars (and tested against them where it has).
std::to_chars_result PortableFloatToChars(char* first, char* last, float value);
std::from_chars_result PortableDoubleFromChars(const char* first, const char* last, double& value);

}  // namespace platform
