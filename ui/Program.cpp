#include "Program.h"

#include "Application.h"
#include "DisplayCheck.h"
#include "FramePlacer.h"
#include "Main.h"
#include "PlatformChoice.h"
#include "Product.h"
#include "ProgramContext.h"
#include "WindowPlacement.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace {

// Runs everything but user input until `window` is on the screen, for at most `limit`.
void waitUntilShown(const QWidget& window, std::chrono::milliseconds limit) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(limit);
    while (deadline.isActive() && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

} // namespace

int runCorvalen(int argc, char** argv) {
    // Placement, title-bar buttons and Num Lock hold on X11 only: a Wayland session runs the
    // program through Xwayland unless the user names a platform.
    if (const QByteArray platform =
            PlatformChoice::platform(qgetenv("QT_QPA_PLATFORM"), argc, argv);
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    if (const std::optional<QString> problem = DisplayCheck::problem(argc, argv)) {
        std::fprintf(stderr, "corvalen: %s\n", problem->toLocal8Bit().constData());
        return 1;
    }
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvalen"));
    app.setTitle(QLatin1String(Product::Title));
    QApplication::setApplicationVersion(QLatin1String(Product::Version));
    QGuiApplication::setDesktopFileName(QLatin1String(Product::DesktopFileName));

    // The application owns the context, and with it the windows, until it ends.
    ProgramContext& context = app.setContext(std::make_unique<ProgramContext>());
    context.frmMain = std::make_unique<TfrmMain>(context);
    TfrmMain& frmMain = *context.frmMain;
    // Until the window manager has framed it, the window is taken to be 572 x 412 outside.
    new FramePlacer(&frmMain, QMargins(4, 22, 4, 4), [&frmMain](const QSize& outer) {
        const QScreen* screen =
            frmMain.screen() ? frmMain.screen() : QGuiApplication::primaryScreen();
        return screen ? WindowPlacement::centredIn(screen->geometry(), outer) : QPoint();
    });
    frmMain.show();
    // The hidden windows are made once the main window shows, so as not to hold it up, and
    // still before the first input is handled.
    waitUntilShown(frmMain, std::chrono::milliseconds(500));
    context.createHiddenForms();
    return app.exec();
}
