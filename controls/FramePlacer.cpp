/*
 * Keeps a top-level window's outer frame where a rule puts it, while window managers report and
 * apply frames late. The public constructors turn both rule kinds into one function from outer
 * size to frame rectangle. `place` sets the client geometry from given margins. Expose events and
 * spontaneous moves or resizes call `settle`, which compares the wanted client rectangle with the
 * actual one. It corrects until they match, for a limited number of tries, with a timer as
 * backstop. Afterwards a `FrameExtentsWatch` calls `follow`, which moves the window to new margins
 * unless it was moved away.
 */
#include "FramePlacer.h"

#include "Application.h"
#include "FrameExtentsWatch.h"
#include "NativeWindow.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// At most 8 corrections per placement, each backed by a retry 250 ms later. A manager that never
// complies is given up on after about two seconds of retries.
constexpr int Tries = 8;
constexpr int RetryMs = 250;

} // namespace

FramePlacer::FramePlacer(QWidget* window, std::function<QRect(const QSize&)> rule)
    : QObject(window)
    , m_window(window)
    , m_rule(std::move(rule)) {
    // Creating the native window here makes `windowHandle()` non-null for the filter installed
    // next.
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    m_window->installEventFilter(this);
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // A timed retry runs only while the window is still unsettled, shown, exposed and not
        // sized by the manager.
        if (!m_settled && m_window->isVisible() && m_window->windowHandle()->isExposed() &&
            !managerSized())
            TApplication::guard(m_window, [this] { settle(); });
    });
    // The watch takes the window as its QObject parent, so it lives and dies with the window and
    // needs no member.
    new FrameExtentsWatch(m_window,
                          [this] { TApplication::guard(m_window, [this] { follow(); }); });
    // Each placer starts unsettled with the full number of tries.
    unsettle();
}

FramePlacer::FramePlacer(QWidget* window, const QMargins& guess, Rule rule)
    : FramePlacer(window, [rule = std::move(rule)](const QSize& outer) {
        return QRect(rule(outer), outer);
    }) {
    // The window is placed at once using the guessed margins, before any real extents are known.
    place(guess);
}

FramePlacer::FramePlacer(QWidget* window, FrameRule rule)
    : FramePlacer(window, [rule = std::move(rule)](const QSize&) { return rule(); }) {
    // This only records the margins; the placement itself waits for the next programmatic show.
    m_margins = currentMargins();
    m_placeEachShowing = true;
}

void FramePlacer::placeNow() {
    unsettle();
    place(currentMargins());
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event) {
    // Only a show the program asks for re-arms placement. A spontaneous show, such as one from the
    // window manager, leaves a settled window alone.
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous() &&
        m_placeEachShowing)
        unsettle();
    // Expose on the QWindow, or a spontaneous move or resize on the widget, counts as the manager
    // acting on the window.
    const bool fromManager =
        (watched == m_window->windowHandle() && event->type() == QEvent::Expose) ||
        (watched == m_window && event->spontaneous() &&
         (event->type() == QEvent::Move || event->type() == QEvent::Resize));
    if (fromManager && !m_settled && m_window->windowHandle()->isExposed() && !managerSized())
        TApplication::guard(m_window, [this] { settle(); });
    // The event is never consumed.
    return QObject::eventFilter(watched, event);
}

void FramePlacer::unsettle() {
    m_settled = false;
    m_triesLeft = Tries;
}

void FramePlacer::settle() {
    const QMargins margins = currentMargins();
    // For example, a 400x300 client with margins 4, 24, 4, 4 (left, top, right, bottom) gives an
    // outer size of 408x332 for the rule.
    const QSize outer = m_window->size().grownBy(margins);
    const QRect client = WindowPlacement::clientFor(m_rule(outer), margins);
    // Prefers the server's client geometry and falls back to Qt's when none can be read.
    const QRect actual = NativeWindow::clientGeometry(*m_window).value_or(m_window->geometry());
    // The window counts as settled only when the server and Qt both report the wanted rectangle.
    if (actual == client && m_window->geometry() == client) {
        m_settled = true;
        return;
    }
    // Post-decrement: with 8 tries left, 8 more corrections proceed. At zero, `settle` stops
    // without starting the timer, and `m_settled` stays false.
    if (m_triesLeft-- <= 0)
        return;
    // The retry is started before the request, so a request the manager drops without reply still
    // leads to another `settle`.
    m_retry.start();
    // Qt takes a geometry it believes the window has already for no change: ask the server.
    if (m_window->geometry() != client)
        place(margins);
    else if (!NativeWindow::placeClient(*m_window, client))
        m_triesLeft = 0;
}

QMargins FramePlacer::currentMargins() const {
    // On X11 the manager's own word, read afresh: Qt's copy can be older than the window's frame.
    if (NativeWindow::onX11())
        return NativeWindow::frameExtents(*m_window).value_or(m_margins);
    // On other platforms Qt's own frame margins are used.
    return m_window->windowHandle()->frameMargins();
}

bool FramePlacer::managerSized() const {
    // True for maximised or full-screen windows, whose geometry the manager decides and which are
    // not placed.
    return m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void FramePlacer::follow() {
    const QMargins now = currentMargins();
    // No visible change of margins, or a manager-sized window, means there is nothing to redo.
    if (!m_window->isVisible() || now == m_margins || managerSized())
        return;
    // A window the user has moved keeps its place.
    if (!m_settled || WindowPlacement::stillAt(m_window->geometry().topLeft(), m_frame, m_margins))
        place(now);
}

void FramePlacer::place(const QMargins& frame) {
    const QSize outer = m_window->size().grownBy(frame);
    // The margins are stored before the rule runs, so `follow` compares later extents with the
    // ones this placement used.
    m_margins = frame;
    m_frame = m_rule(outer);
    // The client area's place: it stays where it is put whatever frame the manager draws.
    m_window->setGeometry(WindowPlacement::clientFor(m_frame, frame));
}
