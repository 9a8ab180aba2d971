/*
 * Checks what a TFnpNumericEdit shows and exposes without typing: its defaults, its Qt properties
 * set by name, its alignment, the error raised for text set by code, its accessible name and
 * value, how it paints, and its use of the regional decimal separator. init builds a shown fixture
 * for each test. cleanup restores the US locale before asking the fixture to finish, and fails on
 * anything the fixture reports. Several tests build their own field instead of using the
 * fixture's, so they see a field straight from its constructor.
 */
#include "CalcErrors.h"
#include "FnpNumericEdit.h"
#include "NumericFieldFixture.h"
#include "Regional.h"

#include <QAccessible>
#include <QtTest>
#include <memory>

// What the field shows and offers: its start state, properties, separator and accessibility.
class FnpNumericEditPropertiesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewFieldIsSeventyThreeWideAndShowsZero();
    void propertiesAppliedInFormOrderFormatTheValue_data();
    void propertiesAppliedInFormOrderFormatTheValue();
    void versionIgnoresAssignment();
    void alignmentTakesItsThreeValues_data();
    void alignmentTakesItsThreeValues();
    void valueOfTextSetByCodeRaisesTheConversionError();
    void accessibleNameAndTextAreReadable();
    void fieldRendersItsTextRightAligned();
    void fieldFollowsTheRegionalDecimalSeparator();

private:
    std::unique_ptr<NumericFieldFixture> m_fixture;
    TFnpNumericEdit* m_field = nullptr;
};

void FnpNumericEditPropertiesTest::initTestCase() {
    Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FnpNumericEditPropertiesTest::init() {
    m_fixture = std::make_unique<NumericFieldFixture>();
    m_field = m_fixture->field();
    QVERIFY(m_fixture->show());
}

void FnpNumericEditPropertiesTest::cleanup() {
    // Restored before finish because fieldFollowsTheRegionalDecimalSeparator switches to German,
    // and later tests expect the dot.
    Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString unexpected = m_fixture->finish();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void FnpNumericEditPropertiesTest::aNewFieldIsSeventyThreeWideAndShowsZero() {
    // A bare field with no parent, so its width and text come straight from the constructor.
    TFnpNumericEdit field;
    QCOMPARE(field.width(), 73);
    QCOMPARE(field.text(), QStringLiteral("0.00"));
    QCOMPARE(field.value(), 0.0);
    QCOMPARE(field.decimals(), 2);
    QCOMPARE(field.minValue(), 0.0);
    QCOMPARE(field.maxValue(), 0.0);
    // Only the horizontal bits are compared, so the vertical alignment is left free.
    QCOMPARE(field.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(field.autoSelect());
    QVERIFY(!field.isReadOnly());
}

void FnpNumericEditPropertiesTest::propertiesAppliedInFormOrderFormatTheValue_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("term") << 0 << QVariant(30.0) << "30";
    // With decimals 3 applied first, 8.75 is shown as 8.750.
    QTest::newRow("rate") << 3 << QVariant(8.75) << "8.750";
    QTest::newRow("loan") << 2 << QVariant(100000.0) << "100000.00";
    QTest::newRow("no stored value") << 2 << QVariant() << "0.00";
    // Decimals outside 0 to 9 are clamped: 12 gives nine zero decimals and -3 gives none.
    QTest::newRow("decimals 12 clamp to 9") << 12 << QVariant() << "0.000000000";
    QTest::newRow("decimals -3 clamp to 0") << -3 << QVariant() << "0";
}

void FnpNumericEditPropertiesTest::propertiesAppliedInFormOrderFormatTheValue() {
    QFETCH(int, decimals);
    QFETCH(QVariant, value);
    TFnpNumericEdit field;
    // QObject::setProperty returns true only for a declared, writable property, so this also
    // proves Decimals is a real property. It is set before Value, the order a form applies them
    // in, so the value is formatted with the new decimals.
    QVERIFY(field.setProperty("Decimals", decimals));
    if (value.isValid())
        QVERIFY(field.setProperty("Value", value));
    QTEST(field.text(), "expected");
}

void FnpNumericEditPropertiesTest::versionIgnoresAssignment() {
    TFnpNumericEdit field;
    QCOMPARE(field.property("Version").toString(), QStringLiteral("1.00.01"));
    // For a declared read-only property, setProperty returns false without adding a dynamic
    // property, which is why reading it back still gives the original text.
    QVERIFY(!field.setProperty("Version", QStringLiteral("2.00.00")));
    QCOMPARE(field.property("Version").toString(), QStringLiteral("1.00.01"));
}

void FnpNumericEditPropertiesTest::alignmentTakesItsThreeValues_data() {
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft);
    QTest::newRow("right") << int(Qt::AlignRight);
    QTest::newRow("centre") << int(Qt::AlignHCenter);
}

void FnpNumericEditPropertiesTest::alignmentTakesItsThreeValues() {
    QFETCH(int, alignment);
    // The int is wrapped as Qt::Alignment so the property system can convert it to the property's
    // type.
    QVERIFY(m_field->setProperty("Alignment", QVariant::fromValue(Qt::Alignment(alignment))));
    QCOMPARE(int(m_field->alignment() & Qt::AlignHorizontal_Mask), alignment);
}

void FnpNumericEditPropertiesTest::valueOfTextSetByCodeRaisesTheConversionError() {
    // setText goes around the typing rules, so the field can hold text that is not a number.
    m_field->setText(QStringLiteral("12a"));
    try {
        m_field->value();
        QFAIL("no conversion error");
    } catch (const EConvertError& error) {
        // The message quotes the stored text exactly as it was set.
        QCOMPARE(error.message(), QStringLiteral("'12a' is not a valid floating point value"));
    }
}

void FnpNumericEditPropertiesTest::accessibleNameAndTextAreReadable() {
    m_field->setAccessibleName(QStringLiteral("Loan amount"));
    m_field->setValue(100000.0);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_field);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Loan amount"));
    // The accessible value is the displayed text, with its two decimals, not the bare number.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("100000.00"));
}

void FnpNumericEditPropertiesTest::fieldRendersItsTextRightAligned() {
    m_field->setValue(8.75);
    m_field->setCursorPosition(0);
    // A second, left-aligned field parented to the window appears in the saved image for
    // comparison; the pixel checks look only inside m_field's geometry.
    auto* left = new TFnpNumericEdit(m_fixture->window());
    left->setAlignment(Qt::AlignLeft);
    left->move(20, 50);
    left->setValue(30.0);
    left->show();
    const QImage image = m_fixture->window()->grab().toImage();
    // The screenshot goes to the directory named by the environment variable, or to the temp
    // directory when it is unset; a failed save fails the test.
    const QString dir = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
    QVERIFY(image.save(dir + QStringLiteral("/numeric-edit-alignment.png")));
    // The right-aligned field has ink in its right half only.
    const QRect rightHalf = m_field->geometry().adjusted(m_field->width() / 2, 4, -4, -4);
    const QRect leftHalf = m_field->geometry().adjusted(4, 4, -m_field->width() / 2, -4);
    auto inked = [&image](const QRect& r) {
        // Any pixel with a grey level under 128 counts as ink.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    QVERIFY(inked(rightHalf));
    QVERIFY(!inked(leftHalf));
}

void FnpNumericEditPropertiesTest::fieldFollowsTheRegionalDecimalSeparator() {
    Regional::setLocale(QLocale(QLocale::German, QLocale::Germany));
    TFnpNumericEdit field(m_fixture->window());
    // A field built after the switch starts with the comma.
    QCOMPARE(field.text(), QStringLiteral("0,00"));
    field.setValue(1234.5);
    QCOMPARE(field.text(), QStringLiteral("1234,50"));
    field.show();
    field.setFocus();
    field.setCursorPosition(2);
    // Of the dot, the comma and the 7, only the 7 changes the text, landing on the first decimal:
    // 1234,50 becomes 1234,70.
    QTest::keyClicks(&field, QStringLiteral(".,7"));
    QCOMPARE(field.text(), QStringLiteral("1234,70"));
    // value parses with the regional separator, giving 1234.7.
    QCOMPARE(field.value(), 1234.7);
}

QTEST_MAIN(FnpNumericEditPropertiesTest)
#include "tst_ui_numeric_edit_properties.moc"
