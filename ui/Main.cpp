#include "Main.h"

#include "About.h"
#include "Application.h"
#include "AprTable.h"
#include "AprTableModel.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "FormTable.h"
#include "FramePlacer.h"
#include "GridChartSource.h"
#include "Look.h"
#include "NumLock.h"
#include "Preview.h"
#include "Product.h"
#include "ProgramContext.h"
#include "Qrchart.h"
#include "RadioGroup.h"
#include "StringAlignGrid.h"
#include "ToolTipStyle.h"
#include "UrlLabel.h"
#include "WindowAccessible.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <memory>

const QString TfrmMain::YearsRangeMessage =
    QStringLiteral("The number of years must be between 1 and 999.");

namespace {

// The hooks a window installs; the window's destructor tells its own from any later ones.
struct WindowHook {
    TfrmMain* window;
    void operator()(QObject* sender, std::exception_ptr error) const {
        window->AppOnException(sender, error);
    }
    void operator()() const { window->MyPreview(); }
};

template <typename Hook> bool installedBy(const Hook& hook, const TfrmMain* window) {
    const WindowHook* own = hook.template target<WindowHook>();
    return own && own->window == window;
}

} // namespace

TfrmMain::TfrmMain(ProgramContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context) {
    setupUi(this);
    connectEvents();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    disconnect(m_activationHook);
    if (installedBy(m_context.exceptionHook, this))
        m_context.exceptionHook = {};
    if (installedBy(m_context.printer.OnPreview, this))
        m_context.printer.OnPreview = nullptr;
}

void TfrmMain::connectEvents() {
    const auto wire = [this](auto* sender, auto signal, void (TfrmMain::*handler)(QObject*)) {
        TApplication::wire(sender, signal, this, [this, handler](QObject* from) {
            // Only the failure of the handler just before an activation keeps the focus in place.
            m_failedControl = nullptr;
            (this->*handler)(from);
        });
    };
    // Connected before the entries' commands, which may open a modal window of their own.
    for (QAction* entry : mnuPop->actions())
        connect(entry, &QAction::triggered, this, [this] { m_menuEntryChosen = true; });
    for (TFnpNumericEdit* edit : {edtLoan, edtInterest, edtTerm, edtTotal})
        wire(edit, &TFnpNumericEdit::exited, &TfrmMain::CalcAPRTable);
    for (int i = 0; i < AprTable::FeeCount; ++i)
        wire(feeField(i), &TFnpNumericEdit::exited, &TfrmMain::CalcAPRTable);
    wire(edtTerm, &TFnpNumericEdit::invalidEntry, &TfrmMain::edtTermInvalidEntry);
    wire(rgLoan, &TRadioGroup::clicked, &TfrmMain::CalcAPRTable);
    wire(rgFixed, &TRadioGroup::clicked, &TfrmMain::CalcAPRTable);
    wire(grdAPR, &TStringAlignGrid::clicked, &TfrmMain::CalcAPRTable);
    wire(edtFixedFees, &TFnpNumericEdit::clicked, &TfrmMain::edtFixedFeesClick);
    wire(edtFixedFees, &TFnpNumericEdit::entered, &TfrmMain::edtFixedFeesClick);
    wire(btnCloseFixedFees, &QAbstractButton::clicked, &TfrmMain::btnCloseFixedFeesClick);
    wire(btnDisclaim, &QAbstractButton::clicked, &TfrmMain::btnDisclaimClick);
    wire(btnAgree, &QAbstractButton::clicked, &TfrmMain::btnAgreeClick);
    wire(btnHelp, &QAbstractButton::clicked, &TfrmMain::btnHelpClick);
    wire(mnuPopAbout, &QAction::triggered, &TfrmMain::btnHelpClick);
    wire(btnPrint, &QAbstractButton::clicked, &TfrmMain::btnPrintClick);
    wire(mnuPopPrint, &QAction::triggered, &TfrmMain::btnPrintClick);
    wire(btnExit, &QAbstractButton::clicked, &TfrmMain::btnExitClick);
    wire(mnuPopExit, &QAction::triggered, &TfrmMain::btnExitClick);
    lblTitle->installEventFilter(this);

    // F6 moves between panes, as on the desktops: from the inputs to the grid and back.
    auto* pane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(pane, &QShortcut::activated, this,
            [this] { TApplication::guard(this, [this] { switchPane(); }); });
    // Closing the menu gives the keyboard back without a focus change a screen reader would hear;
    // an entry chosen runs first and takes the focus elsewhere, or opens a window of its own.
    connect(mnuPop, &QMenu::aboutToHide, this, [this] {
        m_menuEntryChosen = false;
        QTimer::singleShot(0, this, [this] {
            QWidget* focus = QApplication::focusWidget();
            if (!m_menuEntryChosen && focus && isAncestorOf(focus) &&
                !QApplication::activeModalWidget()) {
                QAccessibleEvent back(focus, QAccessible::Focus);
                QAccessible::updateAccessibility(&back);
            }
        });
    });
    // Shift+F10 and the Menu key open the focused control's context menu at once.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* menu = new QShortcut(keys, this);
        connect(menu, &QShortcut::activated, this,
                [this] { TApplication::guard(this, [this] { openContextMenuFromKeyboard(); }); });
    }
}

void TfrmMain::switchPane() {
    if (grdAPR->hasFocus()) {
        grdAPR->leaveReading();
        return;
    }
    // The field left still rebuilds the table, but its focus rule must not pull the focus back.
    const QScopedValueRollback switching(m_switchingPane, true);
    // The base loan's APR at the fees entered: what a new table is read for first.
    grdAPR->startReading(focusWidget(), AprTable::RateColumn + 1, AprTable::BaseRow);
}

void TfrmMain::openContextMenuFromKeyboard() {
    QWidget* target = focusWidget();
    if (!target || !isAncestorOf(target))
        target = this;
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, target->mapToGlobal(centre));
    QCoreApplication::sendEvent(target, &event);
}

void TfrmMain::FormCreate() {
    m_context.TableCalculated = 0;
    grdAPR->setCurrentCell(AprTable::BaseRow, AprTable::RateColumn);
    grdAPR->setColorCol(AprTable::RateColumn, Look::Yellow);
    grdAPR->setColorRow(AprTable::BaseRow, Look::Yellow);
    m_context.exceptionHook = WindowHook{this};
    m_activationHook = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                               [this](Qt::ApplicationState state) {
                                   if (state == Qt::ApplicationActive)
                                       TApplication::guard(this, [this] { ApplicationActivate(); });
                               });
    // The program is restored (from the taskbar, or by a click on this window) while its modal
    // window is minimised: the focus comes to a window the modal one blocks.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (focus && modal && modal->isMinimized() && modal->windowHandle() != focus)
            TApplication::guard(this, [this] { ApplicationActivate(); });
    });
    m_context.printer.OnPreview = WindowHook{this};
    TToolTipStyle::install();
    grdAPR->setColumnWidths(69);
    writePlaceholders();
    SetNumlockTrue();
}

void TfrmMain::writePlaceholders() {
    aprTable->setCell(0, 0, AprTable::CornerText);
    aprTable->setCell(1, 0, QStringLiteral("  IR  "));
    aprTable->setCell(2, 0, QStringLiteral("$0.00"));
    for (int c = 3; c < AprTable::Columns; ++c)
        aprTable->setCell(c, 0, QStringLiteral(" $%1,000.00").arg(c - 2));
    for (int r = 1; r < AprTable::Rows; ++r)
        aprTable->setCell(0, r, QStringLiteral(" $%1,000.00").arg(94 + r));
}

void TfrmMain::SetNumlockTrue() {
    NumLock::switchOn();
}

void TfrmMain::FormActivate() {
    // Back on the loan field, unless that would trap the user: after a failed handler its
    // message leaves the focus where it was going, for leaving the loan field rebuilds with
    // the bad value and brings the message back again.
    QWidget* target = edtLoan;
    if (QWidget* failed = std::exchange(m_failedControl, nullptr)) {
        target = focusWidget() ? focusWidget() : failed;
        // The fixed-fees field never keeps the focus: the field just left gets it back.
        if (target == edtFixedFees)
            target = failed->focusPolicy() == Qt::NoFocus ? edtLoan : failed;
    }
    if (coveredByPanel(target))
        target = firstVisibleInput();
    if (!target) {
        if (QWidget* hidden = focusWidget())
            hidden->clearFocus();
        return;
    }
    // Entered afresh, so that leaving it checks the value again.
    if (auto* field = qobject_cast<TFnpNumericEdit*>(target);
        field && field->hasFocus() && !field->isEntered())
        field->clearFocus();
    target->setFocus(Qt::OtherFocusReason);
}

QWidget* TfrmMain::firstVisibleInput() const {
    if (pnlDisclaim->isVisible())
        return nullptr;
    if (pnlFixedFees->isVisible())
        return edtOriginationFees;
    return edtLoan;
}

bool TfrmMain::coveredByPanel(const QWidget* control) const {
    const QWidget* cover = pnlDisclaim->isVisible()    ? pnlDisclaim
                           : pnlFixedFees->isVisible() ? pnlFixedFees
                                                       : nullptr;
    return cover && Panel1->isAncestorOf(control) && !cover->isAncestorOf(control);
}

void TfrmMain::ApplicationActivate() {
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (active) {
        // Some managers let a modal window be minimised on its own: it comes back with the
        // program, or the user would face a window that takes no input.
        if (active->isMinimized())
            active->setWindowState(active->windowState() & ~Qt::WindowMinimized);
        active->raise();
        active->activateWindow();
    }
}

void TfrmMain::AppOnException(QObject* Sender, std::exception_ptr E) {
    QWidget* control = qobject_cast<QWidget*>(Sender);
    m_failedControl = control && isAncestorOf(control) ? control : edtLoan;
    TApplication::showException(E, m_context.messages);
}

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // After the handler that opened a modal window has finished, not inside it.
        QTimer::singleShot(0, this,
                           [this] { TApplication::guard(this, [this] { FormActivate(); }); });
    }
    return QWidget::event(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTitle && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblTitle->isEnabled() &&
        lblTitle->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        TApplication::guard(lblTitle, [this] { btnHelpClick(lblTitle); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) {
    // The Menu key comes as the shortcut and again as the platform's own menu request.
    if (mnuPop->isVisible())
        return;
    mnuPop->popup(event->globalPos());
    // Opened from the keyboard, the menu starts on its first entry, as a keyboard user expects.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        for (QAction* entry : mnuPop->actions()) {
            if (entry->isEnabled() && !entry->isSeparator()) {
                mnuPop->setActiveAction(entry);
                break;
            }
        }
    }
}

void TfrmMain::btnHelpClick(QObject*) {
    const QRect bounds = frameGeometry();
    repaint();
    auto about = std::make_unique<TAboutBox>(this);
    // Until a window manager has framed the box, it is taken to be framed like this window.
    new FramePlacer(about.get(), windowHandle()->frameMargins(), [bounds](const QSize& outer) {
        return WindowPlacement::centredIn(bounds, outer);
    });
    about->exec();
}

void TfrmMain::btnExitClick(QObject*) {
    close();
}

void TfrmMain::edtTermInvalidEntry(QObject*) {
    m_context.messages.information(YearsRangeMessage);
    edtTerm->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::edtFixedFeesClick(QObject*) {
    lblTitle->setText(QStringLiteral("Enter Fixed Fees"));
    WindowAccessible::announce(lblTitle);
    pnlFixedFees->show();
    edtOriginationFees->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnCloseFixedFeesClick(QObject*) {
    lblTitle->setText(QLatin1String(Product::MakerName));
    WindowAccessible::announce(lblTitle);
    pnlFixedFees->hide();
    edtTerm->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnDisclaimClick(QObject*) {
    pnlDisclaim->show();
    pnlDisclaim->raise();
    grdAPR->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnExit, btnHelp, btnPrint, btnDisclaim,
                                                      lblTitle, UrlLabel1})
        w->setEnabled(false);
}

void TfrmMain::btnAgreeClick(QObject*) {
    pnlDisclaim->hide();
    grdAPR->setEnabled(true);
    btnExit->setEnabled(true);
    btnHelp->setEnabled(true);
    if (m_context.TableCalculated == 1)
        btnPrint->setEnabled(true);
    btnDisclaim->setEnabled(true);
    lblTitle->setEnabled(true);
    UrlLabel1->setEnabled(true);
}

void TfrmMain::CalcAPRTable(QObject* Sender) {
    FormTable(*this, m_context)
        .run(Sender, m_switchingPane ? FormTable::FocusRule::Skip : FormTable::FocusRule::Apply);
}

void TfrmMain::btnPrintClick(QObject* Sender) {
    // Rebuilt on purpose: the header shows the fields as they stand, and the grid may still
    // hold a table of older inputs that would print under it.
    CalcAPRTable(Sender);
    // The chart prints the table the grid shows, with the fields as they stand after the build.
    const GridChartSource source(aprTable->grid(), edtLoan->value(), edtInterest->value(),
                                 edtTerm->value());
    TQRPaymentChart& chart = *m_context.QRPaymentChart;
    chart.setSource(&source);
    const auto forget = qScopeGuard([&chart] { chart.setSource(nullptr); });
    chart.PrintPreview();
}

void TfrmMain::MyPreview() {
    m_context.FmPreview->exec();
}
