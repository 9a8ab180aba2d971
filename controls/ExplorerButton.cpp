/*
 * Sets up the flat tool button and switches its style between icon only and text beside icon as a
 * caption is set or cleared.
 */
#include "ExplorerButton.h"

#include "ExplorerButtonAccessible.h"
#include "Glyph.h"

TExplorerButton::TExplorerButton(QWidget* parent)
    : QToolButton(parent) {
    // A function-local static runs this lambda only once, so the first button built installs the
    // accessibility factory for all later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(&TExplorerButtonAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TExplorerButton::setGlyph(const QString& resource, const QSize& size) {
    setIcon(Glyph::icon(resource, size));
    setIconSize(size);
}

void TExplorerButton::setCaption(const QString& caption) {
    setText(caption);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}
