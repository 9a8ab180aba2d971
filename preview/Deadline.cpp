#include "Deadline.h"

#include "PrintError.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>

namespace Deadline {

namespace {

// Shared by the waiter and the worker: the waiter may give up and leave before the worker ends.
struct State {
    std::atomic<bool> done{false};
    std::exception_ptr error;
};

} // namespace

void run(const QString& what, std::chrono::milliseconds limit, std::function<void()> work) {
    auto state = std::make_shared<State>();
    QThread* thread = QThread::create([state, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    // A worker that outlives its deadline deletes its thread object when it ends.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    timer.start(limit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!state->done.load(std::memory_order_acquire)) {
        // The loop also ends early when the program quits while waiting.
        if (timer.isActive())
            throw EPrintError(QStringLiteral("%1: the wait was cut short").arg(what));
        throw EPrintError(QStringLiteral("%1: no answer within %2 s")
                              .arg(what)
                              .arg(std::chrono::duration<double>(limit).count()));
    }
    if (state->error)
        std::rethrow_exception(state->error);
}

} // namespace Deadline
