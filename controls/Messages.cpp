#include "Messages.h"

#include "FramePlacer.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

void showBox(const QString& text) {
    // Each "\n\r" pair of a message is one line break; a bare \r would show as a second one.
    const QString lines = QString(text).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    QWidget* owner = Messages::owner();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), lines, QMessageBox::Ok,
                    owner);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.adjustSize();
    // Until the window manager has framed the box, it is taken to be framed like its owner.
    const QMargins guess =
        owner && owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins();
    new FramePlacer(&box, guess, [&box](const QSize& outer) {
        const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        return screen ? WindowPlacement::centredIn(screen->geometry(), outer) : QPoint();
    });
    box.exec();
}

} // namespace

void Messages::information(const QString& text) const {
    // A copy: the presenter may be replaced while it runs.
    const Presenter presenter = m_presenter;
    if (presenter)
        presenter(text);
    else
        showBox(text);
}

QWidget* Messages::owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Between two messages no window is active: the box belongs to the program's own window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isWindow() && !top->isMinimized() &&
            (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
            return top;
    }
    return nullptr;
}

void Messages::setPresenter(Presenter presenter) {
    m_presenter = std::move(presenter);
}
