#pragma once

#include "Application.h"
#include "QRPrinter.h"

#include <QStringList>
#include <exception>
#include <memory>

// An application whose context holds the printer object and an exception hook that records
// each error instead of showing it. It catches nothing in notify(): an error that crosses Qt's
// event delivery instead of reaching the hook fails the test that caused it.
class HookedApplication : public TApplication {
public:
    HookedApplication(int& argc, char** argv)
        : TApplication(argc, argv)
        , m_context(setContext(std::make_unique<Context>())) {
        m_context.exceptionHook = [this](QObject*, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << QString::fromLocal8Bit(e.what());
            } catch (...) {
                errors << QStringLiteral("an exception of unknown type");
            }
        };
    }
    bool notify(QObject* receiver, QEvent* event) override {
        return QApplication::notify(receiver, event);
    }

    TQRPrinter& printer() { return m_context.printer; }
    QStringList errors;

private:
    struct Context : ApplicationContext {
        TQRPrinter printer;
    };
    Context& m_context;
};
