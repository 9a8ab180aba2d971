#pragma once

#include "CursorTable.h"
#include "Messages.h"

#include <QApplication>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// What the application object holds for the controls: the error hook, the information messages
// and the program's cursors. A program extends it with what its windows share; the application
// owns it, so that a test starts from a fresh one instead of resetting what the last one left.
class ApplicationContext {
public:
    using ExceptionHook = std::function<void(QObject* sender, std::exception_ptr error)>;

    ApplicationContext() = default;
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;
    virtual ~ApplicationContext() = default;

    // One hook for the whole program, which takes every error instead of showException; an
    // empty hook hands errors to showException again.
    ExceptionHook exceptionHook;
    Messages messages;
    TCursorTable cursors;
};

// The application object and the program's error policy: every exception an event handler
// throws is caught where Qt called our code and ends here, shown as one of two messages.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHook = ApplicationContext::ExceptionHook;

    TApplication(int& argc, char** argv);
    // Ends the context, and the windows it holds, while the window system is still there.
    ~TApplication() override;

    // The running application object; null under a plain QApplication.
    static TApplication* instance();

    // The program's title. Qt's display name stays unset: the platform would append it to the
    // title of every window.
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }

    ApplicationContext& context() { return *m_context; }
    // Puts `context` in place, then ends the one before it; returns the new one.
    template <typename Context> Context& setContext(std::unique_ptr<Context> context) {
        Context& installed = *context;
        std::unique_ptr<ApplicationContext> previous = std::exchange(m_context, std::move(context));
        previous.reset();
        return installed;
    }

    // The two messages of the policy: one for a math error, one for anything else.
    static const QString TooLargeMessage;
    static const QString UnidentifiedMessage;

    // Shows the message for `error` through `messages`.
    static void showException(std::exception_ptr error, const Messages& messages);

    // An exception reaching this point has crossed Qt's frames: a handler went unguarded.
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs a handler that Qt calls (a slot, an event override) so that what it throws goes to
    // the hook instead of unwinding through Qt.
    template <typename Handler> static void guard(QObject* sender, Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            report(sender, std::current_exception());
        }
    }

    // Connects `signal` of `sender`, for as long as `receiver` lives, to a guarded `handler`: a
    // member function of `receiver` or a callable, either taking the sender or nothing.
    template <typename Sender, typename Signal, typename Receiver, typename Handler>
    static QMetaObject::Connection wire(Sender* sender, Signal signal, Receiver* receiver,
                                        Handler handler) {
        return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
            guard(sender, [&] { call(handler, receiver, sender); });
        });
    }

    // Writes the reason to standard error as one line, then hands the error to the running
    // application's hook, or to showException without one; never throws.
    static void report(QObject* sender, std::exception_ptr error) noexcept;

private:
    std::unique_ptr<ApplicationContext> m_context = std::make_unique<ApplicationContext>();
    QString m_title;

    template <typename Handler, typename Receiver>
    static void call(const Handler& handler, [[maybe_unused]] Receiver* receiver, QObject* sender) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            if constexpr (std::is_invocable_v<Handler, Receiver*, QObject*>)
                (receiver->*handler)(sender);
            else
                (receiver->*handler)();
        } else if constexpr (std::is_invocable_v<const Handler&, QObject*>) {
            handler(sender);
        } else {
            handler();
        }
    }
};
