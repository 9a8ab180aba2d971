/*
 * Places a window by its outer frame through m_rule, first with the guessed margins in the
 * constructor. An event filter on the window handle then places it again with the real margins at
 * the first exposure. m_frame keeps the margins last used, so an exact guess causes no second
 * move.
 */
#include "FramePlacer.h"

#include "Application.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FramePlacer::FramePlacer(QWidget* window, const QMargins& guess, Rule rule)
    : QObject(window)
    , m_window(window)
    , m_rule(std::move(rule)) {
    // Forces a native window, so windowHandle() is non-null for the filter.
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    place(guess);
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event) {
    // m_exposed limits the correction to the first exposure.
    if (event->type() == QEvent::Expose && !m_exposed && m_window->windowHandle()->isExposed()) {
        m_exposed = true;
        TApplication::guard(m_window, [this] {
            const QMargins frame = m_window->windowHandle()->frameMargins();
            if (frame != m_frame)
                place(frame);
        });
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacer::place(const QMargins& frame) {
    m_frame = frame;
    const QSize client = m_window->size();
    // For example, a 412 by 269 client with margins 4, 30, 4, 4 gives an outer size of 420 by 303,
    // and the client is then set at the rule's point plus (4, 30).
    const QPoint outer = m_rule(client.grownBy(frame));
    // The client area's place: it stays where it is put whatever frame the manager draws.
    m_window->setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), client));
}
