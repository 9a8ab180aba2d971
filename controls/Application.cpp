/*
 * Carries the program's error policy. An exception from an event handler is caught by guard around
 * a wired handler or, as a last resort, in notify. report then logs it as one line on standard
 * error and passes it to the context's hook, or shows one of two fixed messages.
 */
#include "Application.h"

#include "CalcErrors.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdio>

namespace {
// Rethrowing recovers the stored exception's type. Anything not derived from std::exception gets a
// fixed phrase.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}
} // namespace

const QString TApplication::TooLargeMessage = QStringLiteral(
    "The results of this calculation will be\n\rtoo large for your system to calculate.\n\r\n\r"
    "Please try again with smaller numbers.");
const QString TApplication::UnidentifiedMessage =
    QStringLiteral("An unidentified error has occurred.");

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

TApplication::~TApplication() {
    // An empty context stays in place for whatever the ending windows still report.
    setContext(std::make_unique<ApplicationContext>());
}

TApplication* TApplication::instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

// Debug builds abort and name the receiver's class, so the unguarded handler can be found. Release
// builds log and report the exception, then return true, so the event counts as handled and the
// program runs on.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString what = describe(std::current_exception());
#ifndef NDEBUG
        qFatal("An exception crossed Qt's event delivery to %s: %s",
               receiver ? receiver->metaObject()->className() : "no receiver", qPrintable(what));
#else
        qCritical("An exception crossed Qt's event delivery: %s", qPrintable(what));
        report(receiver, std::current_exception());
#endif
    }
    return true;
}

// Math errors get the too-large message. Every other type, standard exceptions included, gets the
// unidentified one.
void TApplication::showException(std::exception_ptr error, const Messages& messages) {
    try {
        std::rethrow_exception(error);
    } catch (const EMathError&) {
        messages.information(TooLargeMessage);
    } catch (...) {
        messages.information(UnidentifiedMessage);
    }
}

// Newlines and carriage returns become spaces so the reason fits on one line. Anything thrown
// while logging, calling the hook or showing the box is caught and logged with qCritical, which
// keeps the noexcept promise.
void TApplication::report(QObject* sender, std::exception_ptr error) noexcept {
    try {
        // The message boxes keep their fixed texts; the reason goes to standard error, one line.
        QString reason = describe(error);
        reason.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(reason));
        std::fflush(stderr);
        // Copies: the hook's owner may remove it, or a test end the context, while a message
        // box is open.
        TApplication* app = instance();
        const ExceptionHook hook = app ? app->context().exceptionHook : ExceptionHook();
        if (hook)
            hook(sender, error);
        else
            showException(error, app ? Messages(app->context().messages) : Messages());
    } catch (...) {
        qCritical("An error could not be reported: %s; while reporting: %s",
                  qPrintable(describe(error)), qPrintable(describe(std::current_exception())));
    }
}
