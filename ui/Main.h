#pragma once

#include "Application.h"
#include "AprTable.h"
#include "MainForm.h"

#include <QPointer>
#include <QWidget>
#include <exception>

class ProgramContext;

// The main window: inputs, step choices, the APR grid, the fee and disclaimer panels.
class TfrmMain : public QWidget, public MainForm {
    Q_OBJECT
public:
    // Installs its hooks in `context`, which the application holds and which outlives the window.
    explicit TfrmMain(ProgramContext& context, QWidget* parent = nullptr);
    // Removes the application hooks that FormCreate installed, so none outlives the window.
    ~TfrmMain() override;

    void FormCreate();
    void FormActivate();
    void ApplicationActivate();
    void AppOnException(QObject* Sender, std::exception_ptr E);
    void SetNumlockTrue();

    void CalcAPRTable(QObject* Sender);
    void btnHelpClick(QObject* Sender);
    void btnExitClick(QObject* Sender);
    void edtTermInvalidEntry(QObject* Sender);
    void edtFixedFeesClick(QObject* Sender);
    void btnCloseFixedFeesClick(QObject* Sender);
    void btnDisclaimClick(QObject* Sender);
    void btnAgreeClick(QObject* Sender);
    void btnPrintClick(QObject* Sender);
    void MyPreview();

    static constexpr const QString& TooLargeMessage = TApplication::TooLargeMessage;
    static constexpr const QString& UnidentifiedMessage = TApplication::UnidentifiedMessage;
    static const QString YearsRangeMessage;
    static inline const QString& YearsPositiveMessage = AprTable::TermResetMessage;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void connectEvents();
    void writePlaceholders();
    // F6: into the grid for reading, or back to the field the user came from.
    void switchPane();
    // Shift+F10: the context menu of the focused control, as the Menu key opens it.
    void openContextMenuFromKeyboard();
    // The first input the user can see: the loan field, unless a panel covers it; none under
    // the disclaimer, whose only control takes no focus.
    QWidget* firstVisibleInput() const;
    bool coveredByPanel(const QWidget* control) const;

    ProgramContext& m_context;
    // The control whose handler failed and reported it: the next activation leaves the focus
    // where the user was taking it, so a field with a bad value can be reached and corrected.
    QPointer<QWidget> m_failedControl;
    QMetaObject::Connection m_activationHook;
    bool m_menuEntryChosen = false; // the context menu closed because an entry was chosen
    bool m_switchingPane = false;   // F6 is taking the focus from a field into the grid
};
