// A call to the print system waits on a worker while the event loop goes on: its result or its
// error comes back, and one that outlives its deadline is a print error told in time.
#include "Deadline.h"
#include "PrintError.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

class DeadlineTest : public QObject {
    Q_OBJECT

private slots:
    void waitsWithTheEventLoopRunning_data() {
        QTest::addColumn<int>("workMs");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("error");
        QTest::newRow("answers in time") << 300 << false << QString();
        QTest::newRow("refuses in time") << 300 << true << QStringLiteral("call: refused");
        QTest::newRow("outlives the deadline")
            << 60000 << false << QStringLiteral("call: no answer within 0.5 s");
    }
    void waitsWithTheEventLoopRunning() {
        QFETCH(int, workMs);
        QFETCH(bool, throws);
        QFETCH(QString, error);
        // The worker owns its flags: it may end after this test has moved on.
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto finished = std::make_shared<std::atomic<bool>>(false);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);
        QElapsedTimer clock;
        clock.start();
        QString raised;
        try {
            Deadline::run(QStringLiteral("call"), 500ms, [=] {
                QElapsedTimer working;
                working.start();
                while (!*release && working.elapsed() < workMs)
                    std::this_thread::sleep_for(5ms);
                *finished = true;
                if (throws)
                    throw EPrintError(QStringLiteral("call: refused"));
            });
        } catch (const EPrintError& e) {
            raised = e.message();
        }
        const qint64 waited = clock.elapsed();
        *release = true;
        QCOMPARE(raised, error);
        QCOMPARE(finished->load(), workMs < 500);
        // The wait ends by the deadline, not by the work, and timers ran all along.
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QTRY_VERIFY(finished->load());
    }
};

QTEST_GUILESS_MAIN(DeadlineTest)

#include "tst_print_deadline.moc"
