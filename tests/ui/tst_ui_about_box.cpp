/*
 * Checks the about box against its intended look and behaviour: window flags and fixed silver
 * size, the place, font, colour and alignment of each named child, its pictures, its link, what a
 * screen reader reads, its close button, and how leaving its modal loop ends. Each test builds its
 * own TAboutBox. The UrlRecorder lives as long as the test object and takes every address the box
 * opens, so no browser starts; init clears it and creates a new UnexpectedModalGuard, and cleanup
 * fails the test when the guard closed any modal window besides the box. runModal drives the modal
 * tests by running the user's steps inside exec's event loop.
 */
#include "About.h"
#include "ExplorerButton.h"
#include "GlyphPixels.h"
#include "TestApplication.h"
#include "UnexpectedModalGuard.h"
#include "UrlLabel.h"
#include "UrlRecorder.h"
#include "WindowAccessible.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a screen reader speaks of a dialog that opens: the names of its static texts that no
// relation ties to a control, in the order they stand on the screen; links are passed over.
QStringList dialogReading(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> texts;
    // Held in a std::function so the lambda can call itself on each child.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // An invisible node is skipped together with everything beneath it.
            if (!child || child->state().invisible)
                continue;
            // Texts with relations, such as a label tied to a control, are left out, but their
            // children are still walked.
            if (child->role() == QAccessible::StaticText && child->relations().isEmpty())
                texts << child;
            walk(child);
        }
    };
    walk(root);
    // Ordered by top edge, then left edge; the stable sort keeps tree order for texts at the same
    // place.
    std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) {
        return std::pair(a->rect().top(), a->rect().left()) <
               std::pair(b->rect().top(), b->rect().left());
    });
    QStringList names;
    for (QAccessibleInterface* text : texts)
        names << text->text(QAccessible::Name);
    return names;
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theBoxIsAFixedSilverDialogWithoutTitleBarButtons();
    void everyControlSitsInItsPlace_data();
    void everyControlSitsInItsPlace();
    void labelsUseTheirFontsColoursAndAlignments_data();
    void labelsUseTheirFontsColoursAndAlignments();
    void everyTextFitsItsLabel();
    void thePicturesAreDrawnAtTheirSize_data();
    void thePicturesAreDrawnAtTheirSize();
    void theLinkCarriesTheMakersAddressAndStaysInsideThePanel();
    void aScreenReaderReadsEveryTextInItsPlace();
    void theCloseButtonShowsTheRedCrossAndNoText();
    void leavingTheModalBoxReturnsTheCancelResult_data();
    void leavingTheModalBoxReturnsTheCancelResult();
    void clickingTheLinkOpensTheAddressWithoutClosingTheBox();

private:
    // Runs `whileShown` once the box is up in its modal loop; returns the box's result.
    int runModal(TAboutBox& box, const std::function<void()>& whileShown);

    UrlRecorder m_recorder;
    std::unique_ptr<UnexpectedModalGuard> m_guard;
};

void AboutBoxTest::init() {
    // The recorder outlives each test, so openings from an earlier test would otherwise stay in
    // its list.
    m_recorder.opened.clear();
    // A new guard per test keeps one test's report from leaking into the next.
    m_guard = std::make_unique<UnexpectedModalGuard>();
}

void AboutBoxTest::cleanup() {
    // Fails the test with the class, title and text of every modal window the guard closed.
    QVERIFY2(m_guard->unexpected().isEmpty(), qPrintable(m_guard->unexpected()));
    m_guard.reset();
}

int AboutBoxTest::runModal(TAboutBox& box, const std::function<void()>& whileShown) {
    // The box itself is the one modal window the guard leaves open.
    m_guard->expect(&box);
    // Fires once exec's event loop is running; the box as context drops the call if the box is
    // gone first.
    QTimer::singleShot(0, &box, [&] {
        if (QTest::qWaitForWindowExposed(&box))
            whileShown();
    });
    // A box that fails to close must fail the test, not hang it.
    QTimer::singleShot(10000, &box, [&] { box.done(-1); });
    // Returns the code the box was ended with, from done or from the steps above.
    return box.exec();
}

void AboutBoxTest::theBoxIsAFixedSilverDialogWithoutTitleBarButtons() {
    TAboutBox box;
    QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Compliments of Brindlemoor Software"));
    // Equal size, minimum and maximum make the box unresizable.
    QCOMPARE(box.size(), QSize(412, 269));
    QCOMPARE(box.minimumSize(), QSize(412, 269));
    QCOMPARE(box.maximumSize(), QSize(412, 269));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(box.autoFillBackground());

    const Qt::WindowFlags flags = box.windowFlags();
    // WindowType_Mask keeps only the window type, dropping the hint bits.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // None of the title-bar buttons may be present; only the title itself is.
    for (Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!flags.testFlag(button));
}

void AboutBoxTest::everyControlSitsInItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const QString box = QStringLiteral("AboutBox");
    const QString panel = QStringLiteral("Panel1");
    // A height of 0 marks a label, whose height depends on its font; rows with a height compare it
    // exactly.
    QTest::newRow("Image3") << "Image3" << box << QRect(5, 12, 23, 170);
    QTest::newRow("Panel1") << "Panel1" << box << QRect(35, 8, 369, 226);
    QTest::newRow("BtnClose") << "BtnClose" << box << QRect(111, 238, 216, 29);
    QTest::newRow("Label8") << "Label8" << panel << QRect(7, 6, 146, 0);
    QTest::newRow("Label9") << "Label9" << panel << QRect(12, 23, 181, 0);
    QTest::newRow("Shape1") << "Shape1" << panel << QRect(11, 43, 346, 2);
    QTest::newRow("Label4") << "Label4" << panel << QRect(11, 52, 345, 0);
    QTest::newRow("Label5") << "Label5" << panel << QRect(33, 67, 303, 0);
    QTest::newRow("Label6") << "Label6" << panel << QRect(83, 83, 202, 0);
    QTest::newRow("Label3") << "Label3" << panel << QRect(18, 113, 185, 0);
    QTest::newRow("Label7") << "Label7" << panel << QRect(81, 130, 272, 0);
    QTest::newRow("Label10") << "Label10" << panel << QRect(89, 146, 264, 0);
    QTest::newRow("Label11") << "Label11" << panel << QRect(102, 162, 251, 0);
    QTest::newRow("Label12") << "Label12" << panel << QRect(78, 178, 275, 0);
    QTest::newRow("Image1") << "Image1" << panel << QRect(2, 129, 68, 93);
    QTest::newRow("Label2") << "Label2" << panel << QRect(57, 206, 299, 0);
}

void AboutBoxTest::everyControlSitsInItsPlace() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    TAboutBox box;
    auto* control = box.findChild<QWidget*>(name);
    QVERIFY(control);
    // The parent is matched by object name, so a control moved into another container fails.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->width(), geometry.width());
    // Labels are as high as their font's line; pictures, rule, panel and button as given.
    if (geometry.height() > 0)
        QCOMPARE(control->height(), geometry.height());
    else
        QVERIFY(control->height() >= control->fontMetrics().height());
}

void AboutBoxTest::labelsUseTheirFontsColoursAndAlignments_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QColor>("colour");
    // Alignments are stored as ints to compare with the masked value below.
    const int right = Qt::AlignRight;
    const int left = Qt::AlignLeft;
    const QColor black(Qt::black);
    QTest::newRow("Label8") << "Label8" << 13 << true << int(Qt::AlignHCenter) << black;
    QTest::newRow("Label9") << "Label9" << 11 << false << left << black;
    for (const char* name :
         {"Label4", "Label5", "Label6", "Label3", "Label7", "Label10", "Label11", "Label12"})
        QTest::newRow(name) << name << 11 << false << right << black;
    QTest::newRow("Label2") << "Label2" << 11 << false << left << QColor(0x80, 0x80, 0x80);
}

void AboutBoxTest::labelsUseTheirFontsColoursAndAlignments() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(QColor, colour);
    TAboutBox box;
    auto* label = box.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    // Arial itself, or the face made to its measure, so the texts keep their widths.
    const QString face = QFontInfo(label->font()).family();
    QVERIFY2(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans"),
             qPrintable(face));
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(label->font().bold(), bold);
    // The horizontal mask drops vertical alignment bits, which are not compared.
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // Labels stay transparent, so the panel's background shows through them.
    QVERIFY(!label->autoFillBackground());
}

void AboutBoxTest::everyTextFitsItsLabel() {
    TAboutBox box;
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    int withText = 0;
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue;
        ++withText;
        // The advance of the whole text on one line, in the label's own font.
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                          .arg(label->objectName())
                                                          .arg(needed)
                                                          .arg(label->width())));
    }
    // The count is pinned at twelve, so a label that loses its text, or a new one, fails here.
    QCOMPARE(withText, 12);
}

void AboutBoxTest::thePicturesAreDrawnAtTheirSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wordmark") << "Image3" << QSize(23, 170);
    QTest::newRow("emblem") << "Image1" << QSize(68, 93);
}

void AboutBoxTest::thePicturesAreDrawnAtTheirSize() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    TAboutBox box;
    auto* picture = box.findChild<QLabel*>(name);
    QVERIFY(picture);
    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    // deviceIndependentSize divides by the device pixel ratio, so a high-resolution pixmap still
    // compares in layout pixels.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    const QImage image = pixmap.toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    // More than a tenth of the picture's pixels must be drawn.
    QVERIFY2(ink > image.width() * image.height() / 10, qPrintable(QString::number(ink)));
}

void AboutBoxTest::theLinkCarriesTheMakersAddressAndStaysInsideThePanel() {
    TAboutBox box;
    auto* link = box.findChild<TUrlLabel*>(QStringLiteral("UrlLabel1"));
    QVERIFY(link);
    QCOMPARE(link->URL(), QStringLiteral("https://www.brindlemoor.example/"));
    QCOMPARE(link->text(), QStringLiteral("www.brindlemoor.example"));
    QCOMPARE(link->pos(), QPoint(207, 113));
    QVERIFY(link->width() >= 143);
    QCOMPARE(link->font().pixelSize(), 11);
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // contentsRect is in the panel's own coordinates, the same as the link's geometry, and
    // excludes the panel's frame.
    const QRect inside = box.findChild<QFrame*>(QStringLiteral("Panel1"))->contentsRect();
    QVERIFY(inside.contains(link->geometry()));
    // On the line of the invitation it finishes, a few pixels after its comma.
    auto* invitation = box.findChild<QLabel*>(QStringLiteral("Label3"));
    QCOMPARE(link->y(), invitation->y());
    // Label3 ends at 18 + 185 = 203, and the link begins at 207.
    QCOMPARE(link->x() - (invitation->x() + invitation->width()), 4);
    QVERIFY(invitation->text().endsWith(QLatin1Char(',')));
}

void AboutBoxTest::aScreenReaderReadsEveryTextInItsPlace() {
    WindowAccessible::install();
    TAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QList<QLabel*> shown = box.findChildren<QLabel*>();
    // Picture labels carry no text and are left out.
    shown.removeIf([](const QLabel* label) { return label->text().isEmpty(); });
    // Positions are mapped into the box because the labels sit in different parents.
    std::stable_sort(shown.begin(), shown.end(), [&box](auto* a, auto* b) {
        const QPoint pa = a->mapTo(&box, QPoint()), pb = b->mapTo(&box, QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    // The spoken texts are joined with spaces into one string.
    const QString heard = dialogReading(QAccessible::queryAccessibleInterface(&box)).join(u' ');
    // Every text the eye reads, the link's caption among them, is heard in the same order.
    qsizetype from = 0;
    for (const QLabel* label : shown) {
        // Each search starts after the previous match, so the texts must be heard in screen order;
        // extra spoken text between them is allowed.
        const qsizetype at = heard.indexOf(label->text(), from);
        // On failure the message shows the label and the part of the reading not yet matched.
        QVERIFY2(at >= 0, qPrintable(label->objectName() + QStringLiteral(": ") + heard.mid(from)));
        from = at + label->text().size();
    }
}

void AboutBoxTest::theCloseButtonShowsTheRedCrossAndNoText() {
    TAboutBox box;
    auto* button = box.findChild<TExplorerButton*>(QStringLiteral("BtnClose"));
    QVERIFY(button);
    QVERIFY(button->text().isEmpty());
    QVERIFY(button->toolTip().isEmpty());
    // The icon is asked for at 18 × 18.
    QCOMPARE(button->iconSize(), QSize(18, 18));
    // An 18 × 18 cross covers far more than this; a glyph that did not load covers nothing.
    QVERIFY2(glyphPixels(*button) > 40, "the close button shows no glyph");
    // The button never takes keyboard focus.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void AboutBoxTest::leavingTheModalBoxReturnsTheCancelResult_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape key") << true;
}

void AboutBoxTest::leavingTheModalBoxReturnsTheCancelResult() {
    QFETCH(bool, byEscape);
    TAboutBox box;
    bool wasModal = false;
    const int result = runModal(box, [&] {
        // Checked inside the loop, while the box is up.
        wasModal = QApplication::activeModalWidget() == &box;
        if (byEscape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            QTest::mouseClick(box.findChild<TExplorerButton*>(QStringLiteral("BtnClose")),
                              Qt::LeftButton);
    });
    QVERIFY(wasModal);
    // Both ways of leaving end exec with Rejected, not with the -1 of the timeout.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!box.isVisible());
    // Leaving the box opens no address.
    QVERIFY(m_recorder.opened.isEmpty());
}

void AboutBoxTest::clickingTheLinkOpensTheAddressWithoutClosingTheBox() {
    TAboutBox box;
    bool stillOpen = false;
    const int result = runModal(box, [&] {
        auto* link = box.findChild<TUrlLabel*>(QStringLiteral("UrlLabel1"));
        // Clicks 10 pixels in from the left, at mid-height, on the link's text.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, link->height() / 2));
        // Lets the link's handler run before the box's state is read.
        QCoreApplication::processEvents();
        stillOpen = box.isVisible() && QApplication::activeModalWidget() == &box;
        const QString dir = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
        // A picture of the box, taken while it is open, is kept for people to look at.
        QVERIFY(box.grab().save(dir + QStringLiteral("/about-box.png")));
        // Closes the box so exec returns and the result can be compared.
        QTest::mouseClick(box.findChild<TExplorerButton*>(QStringLiteral("BtnClose")),
                          Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    // Exactly one address was opened, and it is the link's.
    QCOMPARE(m_recorder.opened,
             QList<QUrl>({QUrl(QStringLiteral("https://www.brindlemoor.example/"))}));
}

// Runs on a TestApplication, so an error raised inside event delivery fails the test.
CORVALEN_TEST_MAIN(AboutBoxTest)
#include "tst_ui_about_box.moc"
