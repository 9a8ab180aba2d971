/*
 * Tests TUrlLabel, a QLabel-based link, together with the free helpers isBlankText and linkTarget
 * and the shared hand cursor in TCursorTable. Each test gets a fresh UnexpectedModalGuard. cleanup
 * closes every popup, then fails on anything the guard reports. m_recorder collects the URLs
 * opened for its four schemes, and a test can give it a log to record when an opening happens
 * relative to signals. Labels under mouse tests come from shownLabel, which waits until they are
 * exposed. The colour tests pin blue text at rest, the active colour only while the left button is
 * down, and the form's own colour restored on release.
 */
#include "CursorTable.h"
#include "LinkTarget.h"
#include "TestApplication.h"
#include "UnexpectedModalGuard.h"
#include "UrlLabel.h"
#include "UrlRecorder.h"

#include <QBitmap>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

class UrlLabelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void blankTextIsOnlySpacesAndControlCharacters_data();
    void blankTextIsOnlySpacesAndControlCharacters();
    void theTargetIsTheUrlOrElseTheCaptionUntrimmed_data();
    void theTargetIsTheUrlOrElseTheCaptionUntrimmed();

    void aNewLabelIsABlueUnderlinedLinkWithPurpleActiveColourAndACopyMenu();
    void everyLabelShowsTheHandRegisteredUnderNumberFive();
    void theHandIsAMonochromePointerWithItsHotSpotAtTheFingertip();
    void aClickOpensTheTargetExactlyAsStored_data();
    void aClickOpensTheTargetExactlyAsStored();
    void theClickSignalComesBeforeTheOpening();
    void aReleaseOutsideTheLabelIsNoClick();
    void pressingAButtonColoursTheCaptionOnlyForTheLeftButton_data();
    void pressingAButtonColoursTheCaptionOnlyForTheLeftButton();
    void mouseSignalsFollowTheColourChange();
    void aNewActiveColourTakesEffectAtTheNextPress();
    void theRightButtonShowsTheCopyMenu();
    void copyPutsTheCaptionNotTheUrlOnTheClipboard();
    void aClickHandlerMayDeleteTheLabel();

private:
    std::unique_ptr<TUrlLabel> shownLabel(const QString& caption, const QString& url);
    static QColor fontColour(const QLabel& label) {
        return label.palette().color(label.foregroundRole());
    }

    // URLs opened for these schemes land in m_recorder.opened; when log is set, each opening is
    // also appended to it as "open <url>".
    UrlRecorder m_recorder{{QStringLiteral("http"), QStringLiteral("https"),
                            QStringLiteral("mailto"), QStringLiteral("file")}};
    std::unique_ptr<UnexpectedModalGuard> m_guard;
};

void UrlLabelTest::init() {
    m_recorder.opened.clear();
    // log points at a local list inside one test, so it is reset before every test so it never
    // writes through a dangling pointer.
    m_recorder.log = nullptr;
    m_guard = std::make_unique<UnexpectedModalGuard>();
}

void UrlLabelTest::cleanup() {
    // The popup is read again after each close, since closing one can leave another active; all of
    // them are closed before the guard is checked.
    for (QWidget* popup = QApplication::activePopupWidget(); popup;
         popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY2(m_guard->unexpected().isEmpty(), qPrintable(m_guard->unexpected()));
    m_guard.reset();
}

std::unique_ptr<TUrlLabel> UrlLabelTest::shownLabel(const QString& caption, const QString& url) {
    auto label = std::make_unique<TUrlLabel>(caption);
    label->setURL(url);
    // A minimum size keeps the click points the tests use, such as (5, 5) and (3, 4), inside the
    // label.
    label->setMinimumSize(160, 20);
    label->show();
    // Returns null when the window never gets exposed, which each caller turns into a failure with
    // QVERIFY.
    if (!QTest::qWaitForWindowExposed(label.get()))
        return nullptr;
    return label;
}

void UrlLabelTest::blankTextIsOnlySpacesAndControlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("spaces") << QStringLiteral("   ") << true;
    // Control characters count as blank like spaces and tabs; the no-break space below does not.
    QTest::newRow("tabs and line ends") << QStringLiteral("\t\r\n \x01\x1f") << true;
    QTest::newRow("a letter among spaces") << QStringLiteral("  x  ") << false;
    QTest::newRow("no-break space is text") << QStringLiteral("\u00A0") << false;
}

void UrlLabelTest::blankTextIsOnlySpacesAndControlCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(isBlankText(text), blank);
}

void UrlLabelTest::theTargetIsTheUrlOrElseTheCaptionUntrimmed_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    QTest::newRow("url wins") << "https://a.example/"
                              << "https://b.example/"
                              << "https://a.example/";
    QTest::newRow("blank url gives the caption") << " \t"
                                                 << "https://b.example/"
                                                 << "https://b.example/";
    QTest::newRow("untrimmed url") << " https://a.example/ "
                                   << "x"
                                   << " https://a.example/ ";
    QTest::newRow("untrimmed caption") << ""
                                       << "\thttps://b.example/\n"
                                       << "\thttps://b.example/\n";
    QTest::newRow("both blank") << "  "
                                << "\r\n"
                                << QString();
    QTest::newRow("both empty") << ""
                                << "" << QString();
}

void UrlLabelTest::theTargetIsTheUrlOrElseTheCaptionUntrimmed() {
    QFETCH(QString, url);
    QFETCH(QString, caption);
    QFETCH(QString, target);
    const QString got = linkTarget(url, caption);
    QCOMPARE(got, target);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked separately: two
    // blank inputs must give a null target.
    QCOMPARE(got.isNull(), target.isNull());
}

void UrlLabelTest::aNewLabelIsABlueUnderlinedLinkWithPurpleActiveColourAndACopyMenu() {
    TUrlLabel label;
    // The active colour is readable both through its getter and as the ActiveColor property.
    QCOMPARE(label.ActiveColor(), QColor(128, 0, 128));
    QCOMPARE(label.property("ActiveColor").value<QColor>(), QColor(128, 0, 128));
    QCOMPARE(label.URL(), QString());
    QCOMPARE(fontColour(label), QColor(0, 0, 255));
    QVERIFY(label.font().underline());
    QVERIFY(!label.font().bold());
    QVERIFY(!label.font().italic());
    QVERIFY(!label.font().strikeOut());
    QCOMPARE(label.cursor().shape(), Qt::BitmapCursor);

    QMenu* menu = label.popupMenu();
    QVERIFY(menu);
    // The menu is parented to the label, so it is destroyed with it.
    QCOMPARE(menu->parent(), &label);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Copy"));
}

void UrlLabelTest::everyLabelShowsTheHandRegisteredUnderNumberFive() {
    TUrlLabel first;
    TUrlLabel second;
    QVERIFY(TCursorTable::contains(5));
    const QCursor registered = TCursorTable::cursor(5);
    QCOMPARE(registered.shape(), Qt::BitmapCursor);
    for (const TUrlLabel* label : {&first, &second}) {
        const QCursor shown = label->cursor();
        // Hot spot, bitmap and mask images are compared, so the check is on the picture itself,
        // whatever QCursor object holds it.
        QCOMPARE(shown.hotSpot(), registered.hotSpot());
        QCOMPARE(shown.bitmap().toImage(), registered.bitmap().toImage());
        QCOMPARE(shown.mask().toImage(), registered.mask().toImage());
    }
}

void UrlLabelTest::theHandIsAMonochromePointerWithItsHotSpotAtTheFingertip() {
    const QCursor hand = TCursorTable::loadHand();
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.hotSpot(), QPoint(5, 0));
    // Both images are forced to one bit per pixel, so the grey test below sees only black or
    // white.
    const QImage bitmap = hand.bitmap().toImage().convertToFormat(QImage::Format_Mono);
    const QImage mask = hand.mask().toImage().convertToFormat(QImage::Format_Mono);
    QCOMPARE(bitmap.size(), QSize(32, 32));
    QCOMPARE(mask.size(), QSize(32, 32));
    const auto black = [&](int x, int y) { return qGray(bitmap.pixel(x, y)) < 128; };
    const auto opaque = [&](int x, int y) { return qGray(mask.pixel(x, y)) < 128; };
    // The fingertip is a black outline at the hot spot, white inside, and empty around it.
    QVERIFY(opaque(5, 0) && black(5, 0));
    QVERIFY(opaque(5, 2) && !black(5, 2));
    // The top-left corner, a point beside the tip and the far corner must all be transparent in
    // the mask.
    QVERIFY(!opaque(0, 0) && !opaque(10, 0) && !opaque(31, 31));
}

void UrlLabelTest::aClickOpensTheTargetExactlyAsStored_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened");
    QTest::newRow("url and caption differ") << "Brindlemoor Software"
                                            << "https://www.brindlemoor.example/"
                                            << "https://www.brindlemoor.example/";
    QTest::newRow("blank url opens the caption") << "https://www.brindlemoor.example/"
                                                 << "   "
                                                 << "https://www.brindlemoor.example/";
    QTest::newRow("url of control characters opens the caption")
        << "https://www.brindlemoor.example/"
        << "\t\r\n"
        << "https://www.brindlemoor.example/";
    QTest::newRow("query and fragment kept")
        << "x"
        << "https://www.brindlemoor.example/find?q=apr%20table#top"
        << "https://www.brindlemoor.example/find?q=apr%20table#top";
    QTest::newRow("mail address") << "mailto:sales@brindlemoor.example"
                                  << ""
                                  << "mailto:sales@brindlemoor.example";
    QTest::newRow("blank url and blank caption") << " "
                                                 << "\t" << QString();
    QTest::newRow("empty url and empty caption") << ""
                                                 << "" << QString();
}

void UrlLabelTest::aClickOpensTheTargetExactlyAsStored() {
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, opened);
    auto label = shownLabel(caption, url);
    QVERIFY(label);
    // clicked must come once per click even when there is nothing to open.
    QSignalSpy clicks(label.get(), &TUrlLabel::clicked);

    QTest::mouseClick(label.get(), Qt::LeftButton);

    QCOMPARE(clicks.count(), 1);
    // A null expected target means nothing may be opened.
    if (opened.isNull()) {
        QVERIFY(m_recorder.opened.isEmpty());
    } else {
        QCOMPARE(m_recorder.opened.size(), 1);
        // The QUrl is built from the stored text, so the query and fragment must reach the opener
        // unchanged.
        QCOMPARE(m_recorder.opened.constFirst(), QUrl(opened));
    }
    // Opening must not alter either stored string.
    QCOMPARE(label->URL(), url);
    QCOMPARE(label->text(), caption);
}

void UrlLabelTest::theClickSignalComesBeforeTheOpening() {
    auto label = shownLabel(QStringLiteral("https://www.brindlemoor.example/"), QString());
    QVERIFY(label);
    QStringList log;
    // The recorder appends its open entry to the same log, so the list shows the order of the two
    // events.
    m_recorder.log = &log;
    connect(label.get(), &TUrlLabel::clicked, this, [&] { log.append(QStringLiteral("click")); });

    QTest::mouseClick(label.get(), Qt::LeftButton);

    QCOMPARE(log, QStringList({QStringLiteral("click"),
                               QStringLiteral("open https://www.brindlemoor.example/")}));
}

void UrlLabelTest::aReleaseOutsideTheLabelIsNoClick() {
    auto label = shownLabel(QStringLiteral("https://www.brindlemoor.example/"), QString());
    QVERIFY(label);
    QSignalSpy clicks(label.get(), &TUrlLabel::clicked);

    QTest::mousePress(label.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // While the left button is down, the caption takes the purple active colour.
    QCOMPARE(fontColour(*label), QColor(128, 0, 128));
    // Releasing outside the label ends the press without a click and brings the blue back.
    QTest::mouseRelease(label.get(), Qt::LeftButton, {}, QPoint(-20, -20));

    QCOMPARE(clicks.count(), 0);
    QVERIFY(m_recorder.opened.isEmpty());
    QCOMPARE(fontColour(*label), QColor(0, 0, 255));
}

void UrlLabelTest::pressingAButtonColoursTheCaptionOnlyForTheLeftButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QColor>("whileDown");
    QTest::newRow("left") << Qt::LeftButton << QColor(128, 0, 128);
    QTest::newRow("right") << Qt::RightButton << QColor(0, 128, 0);
    QTest::newRow("middle") << Qt::MiddleButton << QColor(0, 128, 0);
}

void UrlLabelTest::pressingAButtonColoursTheCaptionOnlyForTheLeftButton() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QColor, whileDown);
    auto label = shownLabel(QStringLiteral("Brindlemoor"),
                            QStringLiteral("https://www.brindlemoor.example/"));
    QVERIFY(label);
    // A form may give the label its own colour; the release must bring that one back.
    QPalette green = label->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(green);

    // Only the left button switches to the active colour; right and middle leave the green in
    // place.
    QTest::mousePress(label.get(), button, {}, QPoint(5, 5));
    QCOMPARE(fontColour(*label), whileDown);
    QTest::mouseRelease(label.get(), button, {}, QPoint(5, 5));
    // Release restores the colour the label had before the press, green here, not the default
    // blue.
    QCOMPARE(fontColour(*label), QColor(0, 128, 0));
}

void UrlLabelTest::mouseSignalsFollowTheColourChange() {
    auto label = shownLabel(QStringLiteral("Brindlemoor"),
                            QStringLiteral("https://www.brindlemoor.example/"));
    QVERIFY(label);
    QList<QColor> seen;
    QList<Qt::MouseButton> buttons;
    // The handlers record the caption colour at the moment each signal arrives.
    connect(label.get(), &TUrlLabel::mousePressed, this,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
                buttons.append(b);
                seen.append(fontColour(*label));
            });
    connect(label.get(), &TUrlLabel::mouseReleased, this,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
                buttons.append(b);
                seen.append(fontColour(*label));
            });

    QTest::mouseClick(label.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    QTest::mouseClick(label.get(), Qt::MiddleButton, {}, QPoint(3, 4));

    // Press then release for each button in turn.
    QCOMPARE(buttons, QList<Qt::MouseButton>(
                          {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton, Qt::MiddleButton}));
    // The left press is seen in purple and its release already in blue, so mousePressed follows
    // the colour change and mouseReleased follows the restore; the middle button never leaves
    // blue.
    QCOMPARE(seen, QList<QColor>({QColor(128, 0, 128), QColor(0, 0, 255), QColor(0, 0, 255),
                                  QColor(0, 0, 255)}));
}

void UrlLabelTest::aNewActiveColourTakesEffectAtTheNextPress() {
    auto label = shownLabel(QStringLiteral("Brindlemoor"),
                            QStringLiteral("https://www.brindlemoor.example/"));
    QVERIFY(label);
    QTest::mousePress(label.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // Changing the active colour during a press updates the property at once, but not the colour
    // already showing.
    label->setActiveColor(Qt::red);
    QCOMPARE(label->property("ActiveColor").value<QColor>(), QColor(Qt::red));
    QCOMPARE(fontColour(*label), QColor(128, 0, 128));
    QTest::mouseRelease(label.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(label.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // The next left press uses the new colour, red.
    QCOMPARE(fontColour(*label), QColor(Qt::red));
    QTest::mouseRelease(label.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(fontColour(*label), QColor(0, 0, 255));
}

void UrlLabelTest::theRightButtonShowsTheCopyMenu() {
    auto label = shownLabel(QStringLiteral("Brindlemoor"),
                            QStringLiteral("https://www.brindlemoor.example/"));
    QVERIFY(label);
    QSignalSpy clicks(label.get(), &TUrlLabel::clicked);

    QTest::mouseClick(label.get(), Qt::RightButton, {}, QPoint(5, 5));
    // QTest hands mouse events straight to the widget, so the window's context-menu request
    // that follows a right click is sent here.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label.get(), &request);

    // QTRY_VERIFY keeps processing events until the menu shows or the timeout passes.
    QTRY_VERIFY(label->popupMenu()->isVisible());
    QCOMPARE(label->popupMenu()->actions().size(), 1);
    QCOMPARE(label->popupMenu()->actions().constFirst()->text(), QStringLiteral("Copy"));
    // A right click leaves the caption blue, emits no click and opens nothing.
    QCOMPARE(fontColour(*label), QColor(0, 0, 255));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(m_recorder.opened.isEmpty());
}

void UrlLabelTest::copyPutsTheCaptionNotTheUrlOnTheClipboard() {
    TUrlLabel label(QStringLiteral("www.brindlemoor.example"));
    label.setURL(QStringLiteral("https://www.brindlemoor.example/"));
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));

    // The single Copy action is triggered directly, so the label never needs to be shown.
    label.popupMenu()->actions().constFirst()->trigger();

    // The caption, not the URL, is copied, and nothing is opened.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("www.brindlemoor.example"));
    QVERIFY(m_recorder.opened.isEmpty());
}

void UrlLabelTest::aClickHandlerMayDeleteTheLabel() {
    auto owned = shownLabel(QStringLiteral("https://www.brindlemoor.example/"), QString());
    QVERIFY(owned);
    // Ownership moves to the click handler, which deletes the label from inside its own clicked
    // signal.
    TUrlLabel* label = owned.release();
    connect(label, &TUrlLabel::clicked, this, [label] { delete label; });

    QTest::mouseClick(label, Qt::LeftButton);

    // Once the handler has deleted the label, the caption URL must not be opened, and the click
    // has to return without any further use of the deleted label.
    QVERIFY(m_recorder.opened.isEmpty());
}

CORVALEN_TEST_MAIN(UrlLabelTest)
#include "tst_ui_url_label.moc"
