#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Work that would hold up the window (decoding and parsing replies, building
// rows, preparing a list's texts, freeing a large list) runs on the shared
// thread pool while the calling coroutine waits on the GUI thread.
namespace OffThread {

// Lets go of a large value on the pool a moment later, then gives the memory
// the C library keeps back to the system, so the process shrinks back once a
// long list is left. Not at once: freeing tens of thousands of rows beside
// the GUI thread, while it shows the list that replaced them, made its frames
// wait on the kernel's memory locks (up to 30 ms at 50,000 rows), and the C
// library holds every heap's lock while it gives pages back, the GUI
// thread's included. Everything let go within freeDelayMs of the first goes
// together.
void freeLater(std::shared_ptr<void> held);
inline constexpr int freeDelayMs = 400;

// Gives the pages of a large buffer that nobody reads again back to the
// system now, on this thread: whoever frees the buffer later, on whatever
// thread, then has little left to unmap. What the buffer held is gone.
void dropPages(const char* data, std::size_t size);

namespace detail {

template <typename Result>
struct Outcome {
    std::optional<Result> value;
    std::exception_ptr failure;
};

template <typename Result>
QCoro::Task<Result> awaitOutcome(QFuture<std::shared_ptr<Outcome<Result>>> future)
{
    const std::shared_ptr<Outcome<Result>> outcome = co_await future;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return std::move(*outcome->value);
}

} // namespace detail

// Runs work() on the pool and gives back what it returns; what it throws is
// thrown again here, as it was thrown. Not a coroutine itself: GCC 12 lets a
// lambda inside a coroutine capture a parameter's storage instead of the
// coroutine's copy of it, so the work is handed over here and only the future
// is awaited.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> run(Work work)
{
    using Result = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<Result>, "work must return its result");
    // Shared: a future hands out copies of its result, and a list must not be
    // copied on the GUI thread.
    return detail::awaitOutcome<Result>(QtConcurrent::run([work = std::move(work)]() mutable {
        auto made = std::make_shared<detail::Outcome<Result>>();
        try {
            made->value.emplace(work());
        } catch (...) {
            made->failure = std::current_exception();
        }
        return made;
    }));
}

// Destroys value on the pool: letting go of tens of thousands of rows takes
// longer than a frame. Large lists go a moment later and give their memory
// back to the system (freeLater).
template <typename Value>
void dispose(Value value, bool large = false)
{
    auto held = std::make_shared<Value>(std::move(value));
    if (large) {
        freeLater(std::move(held));
        return;
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return; // the process is ending: freed here
    pool->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace OffThread
