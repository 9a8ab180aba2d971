#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <functional>

class QWidget;

// Places a top-level window by its outer frame. A window manager frames a window only when it
// is shown, some tell its frame extents only after it is mapped, and some place a new window
// by rules of their own before they honour the program's place, or never activate it. So the
// frame is first taken to be `guess`; until the window is seen where it belongs, its exposure
// and each move or resize the manager causes put it there again by its real frame, and
// afterwards new frame extents do, as long as the window stays where it was put.
class FramePlacer : public QObject {
public:
    // The frame's top left for an outer size: the window keeps its size.
    using Rule = std::function<QPoint(const QSize& outer)>;
    // The whole outer frame: the window takes the size as well.
    using FrameRule = std::function<QRect()>;

    // The placer belongs to the window and places it at once.
    FramePlacer(QWidget* window, const QMargins& guess, Rule rule);
    // The placer belongs to the window, which it places each time it is shown, once the window
    // manager has mapped it: a window mapped at its full size may be taken for maximised.
    FramePlacer(QWidget* window, FrameRule rule);

    // Places the window again by its current frame and keeps it there until seen there.
    void placeNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FramePlacer(QWidget* window, std::function<QRect(const QSize&)> rule);
    void unsettle();
    void place(const QMargins& frame);
    void settle();
    QMargins currentMargins() const;
    bool managerSized() const;
    void follow();

    QWidget* m_window;
    std::function<QRect(const QSize& outer)> m_rule;
    QMargins m_margins;
    QRect m_frame; // where the last placement put the outer frame
    bool m_settled = false;
    bool m_placeEachShowing = false;
    // A manager that will not let the window be placed gets a few tries, not a loop.
    int m_triesLeft = 0;
    // A manager may drop a request without a word back: the next try then comes by itself.
    QTimer m_retry;
};
