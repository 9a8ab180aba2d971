/*
 * Builds a fixed-size About dialog from widgets placed at absolute pixel positions. A wordmark
 * sits on the dialog itself. A white sunken frame holds the text lines, a coloured rule, the web
 * link, an emblem and the rights notice, and the close button sits below the frame. addLabel
 * always parents to m_panel, so the panel must exist before the first label is added. addPicture
 * takes its parent as an argument. The close button's click runs BtnCloseClick, which rejects the
 * dialog.
 */
#include "About.h"
#include "Look.h"

#include "ExplorerButton.h"
#include "Glyph.h"
#include "Product.h"
#include "UrlLabel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Built once at static initialisation from Product's byte strings, which are read as Latin-1.
const QString kMaker = QLatin1String(Product::MakerName);
const QString kMakerWebAddress = QLatin1String(Product::MakerWebAddress);
const QString kMakerWebCaption = QLatin1String(Product::MakerWebCaption);

const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

// Stands in for "MS Sans Serif": the desktop's own interface face.
QFont desktopSans(int pixelSize) {
    // The pixel size set next replaces the system font's own size, so the layout's fixed pixel
    // geometry holds.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Compliments of %1").arg(kMaker));
    // Every child geometry below is in pixels of this 412 by 269 box: the panel covers x 35 to 404
    // and y 8 to 234, and the button covers y 238 to 267.
    setFixedSize(412, 269);
    setFont(Look::arial(13));
    Look::paint(this, QPalette::Window, Look::Silver);
    Look::paint(this, QPalette::Button, Look::Silver);
    Look::paint(this, QPalette::WindowText, Qt::black);
    // Without auto-fill the Window colour set above is not painted behind the children.
    setAutoFillBackground(true);

    // Parented to the dialog rather than the panel: it fills the strip from x 5 to 28, left of the
    // panel at x 35.
    addPicture("Image3", this, 5, 12, QStringLiteral(":/pictures/wordmark.svg"), QSize(23, 170))
        ->setAccessibleName(QStringLiteral("%1 wordmark").arg(kMaker));

    // Lowered outer bevel and raised inner bevel: the etched frame of a box drawn sunken.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setGeometry(35, 8, 369, 226);
    m_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_panel->setLineWidth(1);
    m_panel->setMidLineWidth(0);
    // A sunken box frame draws its two lines with the Light and Dark roles, so setting them fixes
    // the etched colours; Window is the white fill.
    QPalette panelPalette = m_panel->palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    panelPalette.setColor(QPalette::Light, Qt::white);
    panelPalette.setColor(QPalette::Dark, kGrey);
    m_panel->setPalette(panelPalette);
    m_panel->setAutoFillBackground(true);

    const QFont small = Look::arial(11);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    addLabel("Label8", 7, 6, 146, kMaker, Look::arial(13, true),
             Qt::AlignHCenter | Qt::AlignVCenter);
    addLabel("Label9", 12, 23, 181, QLatin1String(Product::MakerPostalAddress), small,
             Qt::AlignLeft | Qt::AlignVCenter);

    auto* rule = new QFrame(m_panel);
    rule->setObjectName(QStringLiteral("Shape1"));
    // A 2-pixel strip from x 11 to 357 under the address line, filled with the maroon colour.
    rule->setGeometry(11, 43, 346, 2);
    Look::paint(rule, QPalette::Window, kMaroon);
    rule->setAutoFillBackground(true);

    // The right edges of these three lines step inward, at 356, 336 and 285 pixels.
    addLabel("Label4", 11, 52, 345,
             QStringLiteral("%1 develops financial calculators and desktop tools").arg(kMaker),
             small, right);
    addLabel("Label5", 33, 67, 303,
             QStringLiteral("for mortgage bankers, loan officers, brokers and credit unions,"),
             small, right);
    addLabel("Label6", 83, 83, 202, QStringLiteral("helping them serve their borrowers well."),
             small, right);

    // Right-aligned to end at x 203, four pixels before the link starts at 207, so the sentence
    // runs into the link.
    QLabel* lead =
        addLabel("Label3", 18, 113, 185, QStringLiteral("For updates and new tools, visit us at,"),
                 small, right);
    m_link = new TUrlLabel(kMakerWebCaption, m_panel);
    m_link->setObjectName(QStringLiteral("UrlLabel1"));
    m_link->setURL(kMakerWebAddress);
    // The lambda is called at once to build the underlined font in place.
    m_link->setFont([&] {
        QFont font = desktopSans(11);
        font.setUnderline(true);
        return font;
    }());
    // Sized to its caption like the other labels, never narrower than its place.
    m_link->setGeometry(207, 113, std::max(143, m_link->sizeHint().width()), 14);
    // Screen readers speak a dialog's loose labels and skip links: the sentence names its address.
    lead->setAccessibleName(lead->text() + QLatin1Char(' ') + m_link->text());

    // These four lines all end at x 353, since left plus width is 353 in each case, so they share
    // one right edge.
    addLabel("Label7", 81, 130, 272,
             QStringLiteral("where you will find free updates, product news and our"), small,
             right);
    addLabel("Label10", 89, 146, 264,
             QStringLiteral("complete range of calculators for loan officers, brokers"), small,
             right);
    addLabel("Label11", 102, 162, 251,
             QStringLiteral("and lenders, with tips for making the most of them."), small, right);
    addLabel("Label12", 78, 178, 275,
             QStringLiteral("%1 values your comments and ideas.").arg(kMaker), small, right);

    // The emblem spans x 2 to 70, left of the lines above, which start at x 78 or beyond.
    addPicture("Image1", m_panel, 2, 129, QStringLiteral(":/pictures/emblem.svg"), QSize(68, 93))
        ->setAccessibleName(QStringLiteral("%1 emblem").arg(kMaker));
    QLabel* rights =
        addLabel("Label2", 57, 206, 299,
                 QStringLiteral("Copyright \u00A9 2026 %1. All rights reserved.").arg(kMaker),
                 small, Qt::AlignLeft | Qt::AlignVCenter);
    // Must follow addLabel, which paints every label's text black.
    Look::paint(rights, QPalette::WindowText, kGrey);

    m_closeButton = new TExplorerButton(this);
    m_closeButton->setObjectName(QStringLiteral("BtnClose"));
    m_closeButton->setGeometry(111, 238, 216, 29);
    m_closeButton->setGlyph(QStringLiteral(":/glyphs/cross.svg"), QSize(18, 18));
    m_closeButton->setFont(Look::arial(12));
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    connect(m_closeButton, &TExplorerButton::clicked, this, &TAboutBox::BtnCloseClick);
}

void TAboutBox::BtnCloseClick() {
    // exec() then returns QDialog::Rejected, the same result as the Escape key.
    reject();
}

QLabel* TAboutBox::addLabel(const char* name, int left, int top, int width, const QString& text,
                            const QFont& font, Qt::Alignment alignment) {
    // Every label is parented to m_panel, so its coordinates are relative to the panel.
    auto* label = new QLabel(text, m_panel);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps strings such as the maker's name from ever being read as rich-text markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    Look::paint(label, QPalette::WindowText, Qt::black);
    // The height is one pixel more than the font's line height, so each row fits its own font.
    label->setGeometry(left, top, width, QFontMetrics(font).height() + 1);
    return label;
}

QLabel* TAboutBox::addPicture(const char* name, QWidget* parent, int left, int top,
                              const QString& resource, const QSize& size) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    // The pixmap is requested at the dialog's device pixel ratio as it stands at construction.
    picture->setPixmap(Glyph::pixmap(resource, size, devicePixelRatioF()));
    picture->setGeometry(QRect(QPoint(left, top), size));
    return picture;
}
