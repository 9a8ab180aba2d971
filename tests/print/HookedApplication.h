#pragma once

#include "Application.h"

#include <QApplication>
#include <QStringList>
#include <exception>

// An application whose exception hook records each error instead of showing it. It catches
// nothing in notify(): an error that crosses Qt's event delivery instead of reaching the hook
// fails the test that caused it.
class HookedApplication : public QApplication {
public:
    HookedApplication(int& argc, char** argv)
        : QApplication(argc, argv) {
        TApplication::setExceptionHook([this](QObject*, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << QString::fromLocal8Bit(e.what());
            } catch (...) {
                errors << QStringLiteral("an exception of unknown type");
            }
        });
    }
    ~HookedApplication() override { TApplication::setExceptionHook({}); }
    QStringList errors;
};
