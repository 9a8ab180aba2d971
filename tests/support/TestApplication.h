#pragma once

#include "Application.h"

#include <QTest>

// The program's application object, which holds the context the controls use, without its last
// resort in notify(): an error that crosses Qt's event delivery fails the test that caused it.
class TestApplication : public TApplication {
public:
    using TApplication::TApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        return QApplication::notify(receiver, event);
    }
};

// QTEST_MAIN on a TestApplication.
#define CORVALEN_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv) {                                                              \
        TestApplication app(argc, argv);                                                           \
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);                                     \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
