// A print that fails after a real click: the error is caught where Qt called the Print handler
// and reaches the application's exception hook, without crossing Qt's event delivery, while the
// window stays open.
#include "ExplorerButton.h"
#include "FakePrintTarget.h"
#include "HookedApplication.h"
#include "PagedReport.h"
#include "Preview.h"
#include "QRPreview.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PreviewErrorTest : public QObject {
    Q_OBJECT

private slots:
    void aFailingPrintKeepsTheWindowOpenAndReachesTheExceptionHook() {
        auto* app = static_cast<HookedApplication*>(qApp);
        TQRPrinter& printer = app->printer();
        auto target = std::make_unique<FakePrintTarget>();
        target->fail = true;
        printer.setTarget(std::move(target));
        TFmPreview preview(printer);
        PagedReport(printer, 3).preview([&] {
            preview.show();
            preview.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&preview));
            QTest::keyClick(preview.windowHandle(), Qt::Key_End);
            QTest::mouseClick(preview.bbPrint, Qt::LeftButton);
            QCOMPARE(app->errors, QStringList{u"The printer is out of paper."_s});
            QVERIFY(preview.isVisible());
            QVERIFY(!QGuiApplication::overrideCursor());
            QCOMPARE(preview.QRPreview1->PageNumber(), 3);
            QTest::mouseClick(preview.bbClose, Qt::LeftButton);
            QVERIFY(!preview.isVisible());
        });
        QVERIFY(printer.isIdle());
    }
};

int main(int argc, char* argv[]) {
    HookedApplication app(argc, argv);
    PreviewErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_preview_error.moc"
