#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Places a top-level window by its outer frame. A window manager frames a window only when it
// is shown, so the frame is first taken to be `guess`, and the window is placed again with its
// real frame when it is first exposed.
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

    QWidget* m_window;
    Rule m_rule;
    QMargins m_frame;
    bool m_exposed = false;
};
