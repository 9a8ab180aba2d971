/*
 * Tests the flat button in two ways. First, pressing it through the accessibility action interface
 * must return to the caller before the click handler runs. Second, the icon built by Glyph::icon
 * must paint the same pixels Qt would paint from pixmaps rendered up front at ratios 1 and 2. init
 * builds a fresh window and button under a modal-window watch for every test function. cleanup
 * fails the test if the watch saw a modal window it did not expect. Each data function feeds its
 * rows to the test of the same name through QFETCH and QTEST.
 */
#include "ExplorerButton.h"
#include "Glyph.h"
#include "UnexpectedModalGuard.h"

#include <QAccessible>
#include <QDialog>
#include <QTest>

#include <memory>

namespace {
// What a row does to the button before it is pressed: nothing, disable it, or show another modal
// window that blocks input to the button's window.
enum class Before { Nothing, Disable, OpenModalWindow };
}

// The flat button as assistive tools press it.
class ExplorerButtonTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void accessiblePressAnswersBeforeTheCommandRuns_data();
    void accessiblePressAnswersBeforeTheCommandRuns();
    void theGlyphLooksAsDrawnAtItsSizeAndTwice_data();
    void theGlyphLooksAsDrawnAtItsSizeAndTwice();

private:
    // Created before the window in init. It is handed back with the window to finishWatched in
    // cleanup.
    std::unique_ptr<UnexpectedModalGuard> m_watch;
    std::unique_ptr<QWidget> m_window;
    // Parented to m_window, so it is destroyed with the window; null until init runs.
    TExplorerButton* m_button = nullptr;
};

void ExplorerButtonTest::init() {
    m_watch = std::make_unique<UnexpectedModalGuard>();
    m_watch->expectAny(true);
    m_window = std::make_unique<QWidget>();
    m_window->resize(100, 60);
    m_button = new TExplorerButton(m_window.get());
    // Read back through the accessible interface's Name text before the press.
    m_button->setAccessibleName(QStringLiteral("About..."));
    QVERIFY(showActive(m_window.get()));
}

void ExplorerButtonTest::cleanup() {
    // The returned text lists modal windows that appeared unexpected; any text at all fails the
    // test and is printed as its message.
    const QString unexpected = finishWatched(m_window, m_watch);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void ExplorerButtonTest::accessiblePressAnswersBeforeTheCommandRuns_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("expected");
    // Enabled, the press is answered first and the click handler's dialog runs once events are
    // processed; disabled or blocked, the press is answered and no click ever follows.
    QTest::newRow("enabled") << Before::Nothing << "answered click closed";
    QTest::newRow("disabled") << Before::Disable << "answered";
    QTest::newRow("under a modal window") << Before::OpenModalWindow << "answered";
}

void ExplorerButtonTest::accessiblePressAnswersBeforeTheCommandRuns() {
    QFETCH(Before, before);
    QStringList log;
    // As the About command does: the click opens a modal window.
    connect(m_button, &TExplorerButton::clicked, this, [&] {
        log << QStringLiteral("click");
        QDialog dialog(m_window.get());
        // Queued so it fires inside the dialog's own event loop, letting exec return without input
        // so that "closed" is logged.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
        log << QStringLiteral("closed");
    });
    // Lives for the whole test function so that, in the third row, it stays open through the press
    // and the event processing that follows.
    QDialog modal;
    if (before == Before::Disable)
        m_button->setEnabled(false);
    if (before == Before::OpenModalWindow) {
        modal.setModal(true);
        modal.show();
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("About..."));
    // Had the click run inside doAction, the nested dialog loop would finish first and the log
    // would read "click closed answered".
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    log << QStringLiteral("answered");
    // Runs whatever the press queued; without this the enabled row would end with "answered"
    // alone.
    QCoreApplication::processEvents();
    QTEST(log.join(QLatin1Char(' ')), "expected");
}

void ExplorerButtonTest::theGlyphLooksAsDrawnAtItsSizeAndTwice_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    const std::pair<const char*, int> glyphs[] = {
        {":/glyphs/printer.svg", 20}, {":/glyphs/cross.svg", 18}, {":/glyphs/arrow-left.svg", 15}};
    const std::pair<const char*, QIcon::Mode> modes[] = {{"normal", QIcon::Normal},
                                                         {"disabled", QIcon::Disabled},
                                                         {"active", QIcon::Active},
                                                         {"selected", QIcon::Selected}};
    // 3 glyphs × 2 ratios × 4 modes give 24 rows, named for example ":/glyphs/cross.svg 18px x2
    // disabled", since %g prints 2.0 as 2.
    for (const auto& [resource, side] : glyphs)
        for (const qreal ratio : {1.0, 2.0})
            for (const auto& [look, mode] : modes)
                QTest::addRow("%s %dpx x%g %s", resource, side, ratio, look)
                    << QString::fromLatin1(resource) << side << ratio << mode;
}

void ExplorerButtonTest::theGlyphLooksAsDrawnAtItsSizeAndTwice() {
    QFETCH(QString, resource);
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    const QSize size(side, side);
    // The drawing rendered up front at both ratios, the look being Qt's own for such an icon.
    QIcon rendered;
    for (const qreal r : {1.0, 2.0})
        rendered.addPixmap(Glyph::pixmap(resource, size, r));
    // At ratio 2 Qt picks the 2× pixmap; for the other modes it derives the look from those
    // pixmaps.
    const QPixmap expected = rendered.pixmap(size, ratio, mode);
    // The built icon must match in pixel ratio and pixels. Both images are converted to one
    // format, so only pixels are compared, not how each is stored.
    const QPixmap drawn = Glyph::icon(resource, size).pixmap(size, ratio, mode);
    QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(ExplorerButtonTest)
#include "tst_ui_explorer_button.moc"
