#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Places a top-level window by its outer frame. A window manager frames a window only when it
// is shown, some tell its frame extents only after it is mapped, and some place a new window
// by rules of their own before they honour the program's place. So the frame is first taken
// to be `guess`; until the window is seen where it belongs, each move, resize or exposure the
// manager causes puts it there again by its real frame, and afterwards new frame extents do,
// as long as the window stays where it was put.
class FramePlacer : public QObject {
public:
    // The frame's top left for an outer size.
    using Rule = std::function<QPoint(const QSize& outer)>;

    // The placer belongs to the window and places it at once.
    FramePlacer(QWidget* window, const QMargins& guess, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const QMargins& frame);
    void settle();
    QMargins currentMargins() const;
    void follow();

    QWidget* m_window;
    Rule m_rule;
    QMargins m_margins;
    QRect m_frame; // where the last placement put the outer frame
    bool m_settled = false;
    // A manager that will not let the window be placed gets a few tries, not a loop.
    int m_triesLeft = 8;
};
