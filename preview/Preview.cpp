/*
 * The print preview dialog puts a toolbar strip above a TQRPreview view and drives the view from
 * buttons and keys. The zoom buttons switch between 100%, whole page and page width. The hidden
 * Prev and Next buttons hold the paging state, which key handling reads through isEnabled. Show,
 * activation, key, resize and close events reach the Form* handlers through TApplication::guard.
 * Placement runs in two stages: showEvent maps the window at its design size in the middle of the
 * screen, then activation has the FramePlacer cover the free area and moves Print and Close to the
 * right end.
 */
#include "Preview.h"
#include "Announcer.h"
#include "Application.h"
#include "Look.h"

#include "BusyCursor.h"
#include "DesktopGeometry.h"
#include "ExplorerButton.h"
#include "FramePlacer.h"
#include "QRPreview.h"
#include "QRPrinter.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace {

// Pixels scrolled by one arrow key, in either direction.
constexpr int ArrowStep = 50;
// The client size the window is created and first mapped at; the toolbar button positions fit this
// width.
constexpr QSize DesignSize(632, 435);

// Builds a toolbar button at a fixed position, with a 16 by 16 glyph, a caption whose ampersand
// marks the mnemonic, and a separate accessible name without the ampersand or leading space.
TExplorerButton* explorerButton(QWidget* parent, const char* name, const QString& caption,
                                const QString& accessibleName, const QString& glyph,
                                const QRect& geometry) {
    auto* button = new TExplorerButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGlyph(glyph, QSize(16, 16));
    button->setCaption(caption);
    button->setAccessibleName(accessibleName);
    button->setGeometry(geometry);
    return button;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter never pages by accident. Each button made here is also hidden.
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    button->hide();
    return button;
}

} // namespace

// The window keeps a plain title bar with a system menu and a close button, and no maximise
// button.
TFmPreview::TFmPreview(TQRPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_printer(printer)
    , m_desktop(std::make_unique<ScreenDesktopGeometry>()) {
    setObjectName(QStringLiteral("FmPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(Look::arial(12));
    Look::paint(this, QPalette::Window, Look::Silver);
    setAutoFillBackground(true);

    createToolBar();
    QRPreview1 = new TQRPreview(m_printer, this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    // The preview takes all height beyond the toolbar's fixed 30 pixels.
    layout->addWidget(QRPreview1, 1);
    resize(DesignSize);
}

TFmPreview::~TFmPreview() = default;

void TFmPreview::createToolBar() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(30);
    Panel1->setAutoFillBackground(true);

    bbZoomOut = explorerButton(Panel1, "bbZoomOut", QStringLiteral(" Zoom &Out"),
                               QStringLiteral("Zoom Out"), QStringLiteral(":/glyphs/zoom-out.svg"),
                               QRect(11, 3, 93, 24));
    bbZoomW = explorerButton(Panel1, "bbZoomW", QStringLiteral(" Page &Width"),
                             QStringLiteral("Page Width"),
                             QStringLiteral(":/glyphs/page-width.svg"), QRect(104, 3, 93, 24));
    bbZoomIn =
        explorerButton(Panel1, "bbZoomIn", QStringLiteral(" Zoom &In"), QStringLiteral("Zoom In"),
                       QStringLiteral(":/glyphs/zoom-in.svg"), QRect(197, 3, 93, 24));
    // Prev and Next are never shown. Their enabled state is the paging state that FormKeyDown
    // checks, and Prev starts disabled because a preview opens on page 1.
    bbPrev = pushButton(Panel1, "bbPrev", QStringLiteral("Pre&v Page"), QRect(281, 3, 66, 24));
    bbPrev->setEnabled(false);
    bbNext = pushButton(Panel1, "bbNext", QStringLiteral("&Next Page"), QRect(348, 3, 66, 24));
    // The label also stays hidden. Its text is the last indicator, which setIndicator compares
    // with the new one.
    Label1 = new QLabel(QStringLiteral("Page 1 of 1"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(370, 5, 112, 15);
    Label1->hide();
    announcer = new TAnnouncer(this);
    bbPrint = explorerButton(Panel1, "bbPrint", QStringLiteral(" Prin&t"), QStringLiteral("Print"),
                             QStringLiteral(":/glyphs/printer.svg"), QRect(497, 3, 66, 24));
    bbClose = explorerButton(Panel1, "bbClose", QStringLiteral(" &Close"), QStringLiteral("Close"),
                             QStringLiteral(":/glyphs/cross.svg"), QRect(564, 3, 66, 24));

    // Every toolbar click reaches its handler through TApplication::wire, not a direct connect.
    const auto wire = [this](QAbstractButton* button, void (TFmPreview::*handler)()) {
        TApplication::wire(button, &QAbstractButton::clicked, this, handler);
    };
    wire(bbZoomOut, &TFmPreview::bbZoomOutClick);
    wire(bbZoomW, &TFmPreview::bbZoomWClick);
    wire(bbZoomIn, &TFmPreview::bbZoomInClick);
    wire(bbPrev, &TFmPreview::bbPrevClick);
    wire(bbNext, &TFmPreview::bbNextClick);
    wire(bbPrint, &TFmPreview::bbPrintClick);
    wire(bbClose, &TFmPreview::bbCloseClick);
}

void TFmPreview::setDesktopGeometry(std::unique_ptr<DesktopGeometry> desktop) {
    // A null argument puts back the real screen geometry, so the window always has a source.
    m_desktop = desktop ? std::move(desktop) : std::make_unique<ScreenDesktopGeometry>();
}

void TFmPreview::FormShow() {
    // Each showing starts at 100%, so Zoom In, which means 100% here, is disabled and the other
    // two are enabled.
    QRPreview1->setZoom(100);
    Label1->setText(QStringLiteral("Page 1 of %1").arg(QRPreview1->PageCount()));
    // A single page leaves nothing to page to. Prev was already disabled by FormClose or the
    // constructor.
    bbNext->setEnabled(QRPreview1->PageCount() != 1);
    bbZoomIn->setEnabled(false);
    bbZoomW->setEnabled(true);
    bbZoomOut->setEnabled(true);
}

void TFmPreview::FormActivate() {
    // The placement is computed only for the frame width used by the end buttons; the placer reads
    // the desktop again itself.
    const PreviewPlacement placement = PreviewPlacement::forDesktop(m_desktop->area(*this));
    // With no panel the window covers the screen by its own frame, not by the manager's
    // maximised state: it offers no maximise, and a manager that keeps to that refuses to
    // maximise it, and once it has mapped it maximised, refuses to restore it as well.
    if (windowState() & Qt::WindowMaximized) {
        // A window manager restores its own geometry when the window leaves the maximised
        // state, after any geometry set here; the free area is set once it has.
        m_placeWhenRestored = true;
        // Clearing the state triggers the manager's restore, and resizeEvent then runs the
        // deferred placement.
        setWindowState(windowState() & ~Qt::WindowMaximized);
    } else {
        placer().placeNow();
    }
    // From now on every resize moves the end buttons to the right end.
    m_activated = true;
    placeEndButtons(placement.frame.width());
}

void TFmPreview::FormClose() {
    // The single instance is reset for its next showing: page 1, scrolled to the top left, with
    // Prev disabled.
    QRPreview1->setPageNumber(1);
    bbPrev->setEnabled(false);
    QRPreview1->HorzScrollBar()->setValue(0);
    QRPreview1->VertScrollBar()->setValue(0);
}

void TFmPreview::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, so other modifiers such as Meta or the keypad flag do not
    // stop a Ctrl jump.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A held mouse button also stops the jump. Example: Ctrl+Shift+PageDown is not ctrlOnly, so it
    // falls through to the plain PageDown branch and moves one page.
    const bool ctrlOnly =
        held == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton;
    const int count = QRPreview1->PageCount();
    // Example: on page 2 of 5, Ctrl+PageDown or End goes to page 5 and says Page 5 of 5. On the
    // last page Next is disabled and the key does nothing.
    if (((key == Qt::Key_PageDown && ctrlOnly) || key == Qt::Key_End) && bbNext->isEnabled()) {
        QRPreview1->setPageNumber(count);
        setIndicator(count);
        bbPrev->setEnabled(true);
        bbNext->setEnabled(false);
    } else if (((key == Qt::Key_PageUp && ctrlOnly) || key == Qt::Key_Home) &&
               bbPrev->isEnabled()) {
        QRPreview1->setPageNumber(1);
        setIndicator(1);
        bbPrev->setEnabled(false);
        bbNext->setEnabled(true);
    } else if (key == Qt::Key_PageDown && bbNext->isEnabled()) {
        // Plain paging goes through the click handlers, which keep the buttons' state and announce
        // the page.
        bbNextClick();
    } else if (key == Qt::Key_PageUp && bbPrev->isEnabled()) {
        bbPrevClick();
    }
}

// The scroll bar keeps each value within its own range, so scrolling at an edge stays at that
// edge.
bool TFmPreview::DialogKey(int key) {
    QScrollBar* const horizontal = QRPreview1->HorzScrollBar();
    QScrollBar* const vertical = QRPreview1->VertScrollBar();
    switch (key) {
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - ArrowStep);
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + ArrowStep);
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - ArrowStep);
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + ArrowStep);
        return true;
    default:
        return false;
    }
}

// The three zoom buttons act as one choice: the button for the current mode is disabled and the
// other two are enabled.
void TFmPreview::bbZoomInClick() {
    QRPreview1->setZoom(100);
    bbZoomIn->setEnabled(false);
    bbZoomW->setEnabled(true);
    bbZoomOut->setEnabled(true);
    announcer->announce(QStringLiteral("Zoom 100%"));
}

void TFmPreview::bbZoomOutClick() {
    // Fit and width zooms report the percentage the view chose, read back after the zoom.
    QRPreview1->ZoomToFit();
    bbZoomOut->setEnabled(false);
    bbZoomW->setEnabled(true);
    bbZoomIn->setEnabled(true);
    announcer->announce(QStringLiteral("Whole page, zoom %1%").arg(QRPreview1->Zoom()));
}

void TFmPreview::bbZoomWClick() {
    QRPreview1->ZoomToWidth();
    bbZoomW->setEnabled(false);
    bbZoomOut->setEnabled(true);
    bbZoomIn->setEnabled(true);
    announcer->announce(QStringLiteral("Page width, zoom %1%").arg(QRPreview1->Zoom()));
}

void TFmPreview::bbPrevClick() {
    // The bounds checks keep the page number between 1 and the page count, even if this runs with
    // Prev enabled on page 1.
    if (QRPreview1->PageNumber() > 1)
        QRPreview1->setPageNumber(QRPreview1->PageNumber() - 1);
    setIndicator(QRPreview1->PageNumber());
    bbNext->setEnabled(true);
    if (QRPreview1->PageNumber() == 1)
        bbPrev->setEnabled(false);
}

void TFmPreview::bbNextClick() {
    if (QRPreview1->PageNumber() < QRPreview1->PageCount())
        QRPreview1->setPageNumber(QRPreview1->PageNumber() + 1);
    setIndicator(QRPreview1->PageNumber());
    bbPrev->setEnabled(true);
    // Next is disabled only once the last page is reached.
    if (QRPreview1->PageNumber() == QRPreview1->PageCount())
        bbNext->setEnabled(false);
}

void TFmPreview::bbPrintClick() {
    {
        // The busy cursor ends when this scope does, before the window closes. If Print throws,
        // close() is skipped and the window stays open.
        BusyCursor busy;
        m_printer.Print();
    }
    close();
}

void TFmPreview::bbCloseClick() {
    close();
}

void TFmPreview::done(int result) {
    // Every way the dialog ends comes through done, so the reset runs before it is hidden.
    TApplication::guard(this, [this] { FormClose(); });
    QDialog::done(result);
}

bool TFmPreview::event(QEvent* event) {
    // Runs on each activation, not only the first, and before QDialog sees the event.
    if (event->type() == QEvent::WindowActivate)
        TApplication::guard(this, [this] { FormActivate(); });
    return QDialog::event(event);
}

void TFmPreview::showEvent(QShowEvent* event) {
    // Non-spontaneous show events come from show() itself. Those the window system sends, such as
    // on restoring from minimised, skip the setup below.
    if (!event->spontaneous()) {
        // Before the window is mapped: a manager maps it in the state the last showing left,
        // maximised by the user or minimised, and some would then keep it so.
        m_placeWhenRestored = false;
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        // Mapped at its design size in the middle of the screen; the placer then covers the
        // free area. xfwm4 maximises a window mapped as large as the free area, for good.
        placer();
        const QMargins margins = windowHandle()->frameMargins();
        const QSize outer = DesignSize.grownBy(margins);
        // Example: a 1920 by 1080 screen with margins of 1, 30, 1, 1 gives an outer size of 634 by
        // 466, a frame at (643, 307), and a client rectangle of 632 by 435 at (644, 337).
        setGeometry(WindowPlacement::clientFor(
            QRect(WindowPlacement::centredIn(m_desktop->area(*this).screen, outer), outer),
            margins));
    }
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    TApplication::guard(this, [this] { FormShow(); });
    // A panel that comes or goes while the window shows changes the free work area: follow it.
    disconnect(m_workAreaWatch);
    if (QScreen* shown = screen()) {
        // The new free area is ignored here; FormActivate reads it again, and only while the
        // window is visible.
        m_workAreaWatch = connect(shown, &QScreen::availableGeometryChanged, this, [this] {
            TApplication::guard(this, [this] {
                if (isVisible())
                    FormActivate();
            });
        });
    }
}

void TFmPreview::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    TApplication::guard(this, [this, event, &handled] {
        // FormKeyDown sees every key, including arrows and Escape, before Escape and the scroll
        // keys are dealt with.
        FormKeyDown(event->key(), event->modifiers());
        // Escape closes the window as Close does, so a keyboard user always has a way out.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            bbCloseClick();
        // Any Escape counts as handled, so QDialog's own Escape handling is never reached; Escape
        // with a modifier held does nothing. Paging keys are not marked handled and also go on to
        // QDialog.
        handled = DialogKey(event->key()) || event->key() == Qt::Key_Escape;
    });
    if (handled)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TFmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    TApplication::guard(this, [this, event] {
        // Only a resize from the window system, once the maximised state is gone, triggers the
        // deferred placement. The flag is cleared first so it runs once.
        if (m_placeWhenRestored && event->spontaneous() && !(windowState() & Qt::WindowMaximized)) {
            m_placeWhenRestored = false;
            placer().placeNow();
        }
        // Uses the frame width, the same measure FormActivate passes from the placement.
        if (m_activated)
            placeEndButtons(frameGeometry().width());
    });
}

FramePlacer& TFmPreview::placer() {
    // Made on first use, so that a preview never shown creates no native window.
    if (!m_placer)
        m_placer = new FramePlacer(
            this, [this] { return PreviewPlacement::forDesktop(m_desktop->area(*this)).frame; });
    return *m_placer;
}

void TFmPreview::setIndicator(int page) {
    const QString indicator =
        QStringLiteral("Page %1 of %2").arg(page).arg(QRPreview1->PageCount());
    // The indicator stays hidden; only a change of page is worth saying.
    if (indicator != Label1->text())
        announcer->announce(indicator);
    Label1->setText(indicator);
}

void TFmPreview::placeEndButtons(int windowWidth) {
    // Only x changes; both buttons keep their toolbar row.
    bbClose->move(PreviewPlacement::closeButtonX(windowWidth), bbClose->y());
    bbPrint->move(PreviewPlacement::printButtonX(windowWidth), bbPrint->y());
}
