#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class DesktopGeometry;
class QFrame;
class QLabel;
class QPushButton;
class TAnnouncer;
class TExplorerButton;
class TQRPreview;
class TQRPrinter;

// The print preview window: zooms, scrolls and pages through the printer object's pages and
// prints them. One instance, hidden between previews and shown modally by the preview hook.
class TFmPreview : public QDialog {
    Q_OBJECT
public:
    // Prints on `printer`, which outlives the window.
    explicit TFmPreview(TQRPrinter& printer, QWidget* parent = nullptr);
    ~TFmPreview() override;

    // Where activation reads the desktop's panels from; the window owns it.
    void setDesktopGeometry(std::unique_ptr<DesktopGeometry> desktop);

    QFrame* Panel1;
    TExplorerButton* bbZoomOut;
    TExplorerButton* bbZoomW;
    TExplorerButton* bbZoomIn;
    QPushButton* bbPrev;
    QPushButton* bbNext;
    QLabel* Label1;
    TExplorerButton* bbPrint;
    TExplorerButton* bbClose;
    TQRPreview* QRPreview1;
    // Tells screen readers of zoom and page changes, which the window shows only on the page.
    TAnnouncer* announcer;

    void FormShow();
    void FormActivate();
    void FormClose();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The arrow keys: scroll by 50 and never move the focus. True when the key was one of them.
    bool DialogKey(int key);

    void bbZoomInClick();
    void bbZoomOutClick();
    void bbZoomWClick();
    void bbPrevClick();
    void bbNextClick();
    // Prints every page on the default printer, then closes. When printing fails the window
    // stays open and the EPrintError goes on to the caller (the application's exception hook
    // when the click came through the event loop).
    void bbPrintClick();
    void bbCloseClick();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createToolBar();
    void setIndicator(int page);
    void placeEndButtons(int windowWidth);
    QMargins frameMargins() const;
    // Puts the outer frame on `frame`, by the frame margins the window manager has told so far.
    void placeFrame(const QRect& frame);
    // Places the frame again when the window manager has since drawn other margins than those
    // it was placed by: a window framed while it was placed would otherwise stay off by them.
    void followFrameMargins();
    // Puts the frame back where it was placed when the manager's placement of the newly
    // mapped window came after ours.
    void settleFrame();

    TQRPrinter& m_printer;
    std::unique_ptr<DesktopGeometry> m_desktop;
    bool m_activated = false; // the end buttons keep to the right end once activation placed them
    std::optional<QRect> m_unmaximisedFrame; // the frame to take once the window manager restores
    std::optional<QMargins> m_placedMargins; // the margins the last placement went by
    std::optional<QRect> m_placedFrame;      // the frame the last placement asked for
    // A manager may apply its own placement of the newly mapped window after ours: a few
    // corrections are allowed until the window is seen where it was put.
    int m_correctionsLeft = 0;
    QMetaObject::Connection m_workAreaWatch;
};
