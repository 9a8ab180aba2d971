#pragma once

#include "FreshContext.h"
#include "Main.h"
#include "Preview.h"
#include "ProgramContext.h"
#include "Qrchart.h"
#include "UnexpectedModalGuard.h"

#include <QStringList>
#include <QTest>
#include <memory>

// A shown, active main window in a fresh program context, whose messages are recorded instead
// of shown; any modal window that a test did not expect fails the test.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    TfrmMain& window() const { return *m_context->frmMain; }
    ProgramContext& context() const { return *m_context; }
    QStringList& messages() { return m_messages; }

    // Leaves the focused field with Tab, as a user does.
    void tab();
    // Clicks into a field and replaces its whole text by typing, as a user does.
    void enter(QWidget* field, const QString& text);
    // Builds the first table the way a user does: into the loan field, then Tab.
    void calculate();
    // Right-clicks `on` and picks `entry` in the context menu that opens; false if no menu
    // opened or the entry was not in it.
    bool chooseFromContextMenu(QWidget* on, QAction* entry);
    // Saves what the window shows now among the build's artefacts, for people to look at.
    bool saveShot(const QString& name);
    // Runs `action`, which opens a modal window, and hands that window to `inspect` while open.
    void whileModal(const std::function<void()>& action,
                    const std::function<void(QWidget*)>& inspect);

    // What modal windows the last fixture met that no test asked for; empty when none.
    static QString takeUnexpectedModals();

    QString cell(int column, int row) const;

private:
    UnexpectedModalGuard m_guard;
    QStringList m_messages; // outlives the context, whose presenter writes into it
    FreshContext<ProgramContext> m_context;
};
