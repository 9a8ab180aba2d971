#include "Program.h"

#include "Application.h"
#include "DisplayCheck.h"
#include "Main.h"
#include "Preview.h"
#include "Product.h"
#include "Qrchart.h"

#include <QScreen>
#include <cstdio>

int runCorvalen(int argc, char** argv) {
    if (const std::optional<QString> problem = DisplayCheck::problem(argc, argv)) {
        std::fprintf(stderr, "corvalen: %s\n", problem->toLocal8Bit().constData());
        return 1;
    }
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvalen"));
    TApplication::setTitle(QLatin1String(Product::Title));
    QApplication::setApplicationVersion(QLatin1String(Product::Version));
    QGuiApplication::setDesktopFileName(QLatin1String(Product::DesktopFileName));

    TfrmMain frmMain;
    TFmPreview preview;
    TQRPaymentChart chart;
    FmPreview = &preview;
    QRPaymentChart = &chart;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize outer(572, 412);
        frmMain.move(screen->availableGeometry().center() -
                     QPoint(outer.width() / 2, outer.height() / 2));
    }
    frmMain.show();
    return app.exec();
}
