#pragma once

#include "FnpNumericEdit.h"
#include "UnexpectedModalGuard.h"

#include <QWidget>
#include <memory>

// One numeric field named edtLoan on a shown, active window of its own, watched for modal
// windows that nobody expected. Made in a test's init(), finished in its cleanup().
class NumericFieldFixture {
public:
    NumericFieldFixture()
        : m_guard(std::make_unique<UnexpectedModalGuard>())
        , m_window(std::make_unique<QWidget>()) {
        m_window->resize(240, 80);
        m_field = new TFnpNumericEdit(m_window.get());
        m_field->setObjectName(QStringLiteral("edtLoan"));
        m_field->move(20, 20);
    }

    bool show() { return showActive(m_window.get()); }
    TFnpNumericEdit* field() const { return m_field; }
    QWidget* window() const { return m_window.get(); }
    // Closes the window; returns the modal windows nobody expected, empty when none.
    QString finish() { return finishWatched(m_window, m_guard); }

private:
    std::unique_ptr<UnexpectedModalGuard> m_guard;
    std::unique_ptr<QWidget> m_window;
    TFnpNumericEdit* m_field = nullptr;
};
