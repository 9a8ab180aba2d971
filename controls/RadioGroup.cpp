/*
 * Builds a group box of radio buttons in a QButtonGroup whose ids are the item indices, and
 * filters each button's focus and key events. Every change of the checked button runs
 * keepOneTabStop, so only the chosen item, or item 0 when none is chosen, takes Tab focus. Only a
 * button becoming checked emits clicked, and the arrow keys move the choice through chooseNext.
 */
#include "RadioGroup.h"

#include "Application.h"
#include "ControlAccessible.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(parent) {
    ControlAccessible::install();
    auto* layout = new QGridLayout(this);
    // Narrow margins leave room between a caption and the circle of the next column.
    layout->setContentsMargins(3, 4, 0, 2);
    layout->setHorizontalSpacing(0);
    layout->setVerticalSpacing(0);
    // Rows per column, rounded up: 5 items in 2 columns give 3 rows, so item 3 lands in row 0 of
    // column 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setAccessibleName(items[i].trimmed());
        button->installEventFilter(this);
        m_buttons.addButton(button, i);
        // Items run down each column first, as the group numbers them.
        layout->addWidget(button, i % rows, i / rows);
    }
    // idToggled fires for the button that goes off as well as for the one that goes on; clicked
    // follows only the latter.
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        TApplication::guard(this, [this, checked] {
            keepOneTabStop();
            if (checked)
                emit clicked();
        });
    });
    keepOneTabStop();
}

void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = m_buttons.button(index)) {
        button->setChecked(true);
        return;
    }
    // An index with no button, such as -1, clears the choice. An exclusive group refuses to
    // uncheck its checked button, so exclusivity is lifted for that one step.
    if (QAbstractButton* checked = m_buttons.checkedButton()) {
        m_buttons.setExclusive(false);
        checked->setChecked(false);
        m_buttons.setExclusive(true);
    }
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || m_buttons.id(button) < 0)
        return QGroupBox::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // The base makes whichever item had the focus the group's tab stop.
        TApplication::guard(this, [this] { keepOneTabStop(); });
    } else if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            TApplication::guard(this, [this, button] { chooseNext(button, 1); });
            // Consumed, so the button's own arrow handling never runs.
            return true;
        case Qt::Key_Up:
        case Qt::Key_Left:
            TApplication::guard(this, [this, button] { chooseNext(button, -1); });
            return true;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void TRadioGroup::keepOneTabStop() {
    QAbstractButton* stop = m_buttons.checkedButton();
    if (!stop)
        stop = m_buttons.button(0);
    // ClickFocus lets a click still focus an item while Tab passes it by.
    for (QAbstractButton* button : m_buttons.buttons())
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::chooseNext(QAbstractButton* from, int direction) {
    // In item order, wrapping at either end, past items that cannot be chosen.
    const int count = static_cast<int>(m_buttons.buttons().size());
    int index = m_buttons.id(from);
    for (int tried = 1; tried < count; ++tried) {
        // Going back from index 0 of 4 gives (0 - 1 + 4) % 4 = 3. After count - 1 tries with no
        // usable item, the choice stays as it was.
        index = (index + direction + count) % count;
        QAbstractButton* next = m_buttons.button(index);
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            next->click();
            return;
        }
    }
}
