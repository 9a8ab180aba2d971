#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;

// Tells when the window manager gives a window other frame extents. Qt reads the extents anew
// when asked, but raises no event of its own for the change, so a window placed by its outer
// frame would otherwise stay off by margins that arrived after it was placed. X11 only.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches `window`'s frame extents and calls `changed`, from the event loop, on each change.
    FrameExtentsWatch(QWidget* window, std::function<void()> changed);
    ~FrameExtentsWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_window;
    std::function<void()> m_changed;
    std::uint32_t m_atom = 0;
};
