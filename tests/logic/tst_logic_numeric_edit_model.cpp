/*
 * Drives NumericEditModel through keystrokes, paste, cut and caret moves and checks the resulting
 * text, caret and selection, then checks TextGapBuffer against a plain QString under random edits.
 * Most slots read a table of starting text, selection, decimal places and keys; modelWith builds
 * the model in that state and press feeds each key in order, so the expected caret is where the
 * last key left it. The tables cover the shape rules: a lone leading 0 is replaced, decimals are
 * overwritten rather than inserted, the separator and minus get special handling, and refused
 * characters only delete a selection. Other slots probe limits: a maximum length, malformed text
 * set from outside, and a 200000-digit number.
 */
#include "CalcErrors.h"
#include "NumericEditModel.h"
#include "TextGapBuffer.h"

#include <QRandomGenerator>
#include <QtTest>

// Keys in the tables: ⌫ is Backspace, ⌦ the Delete key, anything else a typed character.
namespace {

const QChar BackspaceKey(0x232B);
const QChar DeleteKey(0x2326);

// Builds a model in a given state; the selection is applied after setText so its start and length
// index the new text.
NumericEditModel modelWith(const QString& text, int selStart, int selLength, int decimals,
                           QChar separator = QLatin1Char('.')) {
    NumericEditModel model(decimals, separator);
    model.setText(text);
    model.setSelection(selStart, selLength);
    return model;
}

// Delete has its own method while Backspace goes through keyPress with an enum value, so the two
// marker characters are told apart before any other character is passed on as typed.
void press(NumericEditModel& model, const QString& keys) {
    for (QChar key : keys) {
        if (key == BackspaceKey)
            model.keyPress(NumericEditModel::Backspace);
        else if (key == DeleteKey)
            model.deleteKey();
        else
            model.keyPress(key);
    }
}

// Columns shared by the edit tables; keys are pressed in order and expectedCaret is the caret
// after the last key.
void addEditColumns() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
}

} // namespace

class NumericEditModelTest : public QObject {
    Q_OBJECT

private slots:
    void keysFollowTheShapeRules_data();
    void keysFollowTheShapeRules();
    void aCommaSeparatorWorksAsThePointDoes();
    void pastePlacesEachCharacterAsIfTyped_data();
    void pastePlacesEachCharacterAsIfTyped();
    void cutReturnsTheSelectionAndDeletesIt_data();
    void cutReturnsTheSelectionAndDeletesIt();
    void typingNeverGrowsTheTextBeyondTheMaxLength();
    void editsOfTextSetFromOutsideKeepTheCaretInside_data();
    void editsOfTextSetFromOutsideKeepTheCaretInside();
    void longTextsKeepEveryDigitThroughSignAndDeletions();
    void decimalsThatCannotReformatTheTextStayAsTheyWere();
    void gapBufferMatchesPlainStringEdits_data();
    void gapBufferMatchesPlainStringEdits();
};

void NumericEditModelTest::keysFollowTheShapeRules_data() {
    addEditColumns();
    // The markers become one-character strings so rows can join them into key sequences.
    const QString bs(BackspaceKey);
    const QString del(DeleteKey);
    // Typing digits and the separator.
    QTest::newRow("first digit replaces the 0") << "0.00" << 0 << 0 << 2 << "1"
                                                << "1.00" << 1;
    // Each further digit inserts before the separator: 0.00, 1.00, 12.00, 123.00, caret 3.
    QTest::newRow("digits grow the integer part") << "0.00" << 0 << 0 << 2 << "123"
                                                  << "123.00" << 3;
    // The separator typed right before itself moves the caret over it, 3 to 4, without adding a
    // second one.
    QTest::newRow("separator jumps past itself") << "0.00" << 0 << 0 << 2 << "123."
                                                 << "123.00" << 4;
    // Digits after the separator overwrite, so the text stays six characters long.
    QTest::newRow("decimals are overwritten") << "0.00" << 0 << 0 << 2 << "123.45"
                                              << "123.45" << 6;
    // Past the last decimal place a digit is dropped and the caret stays at 6.
    QTest::newRow("no digit after the last place") << "0.00" << 0 << 0 << 2 << "123.456"
                                                   << "123.45" << 6;
    // With decimal places, a digit inside the integer part overwrites the one after the caret: 2
    // becomes 9.
    QTest::newRow("integer digit overwritten") << "123.45" << 1 << 0 << 2 << "9"
                                               << "193.45" << 2;
    // At the separator there is nothing to overwrite, so the digit is inserted.
    QTest::newRow("digit inserted before separator") << "123.45" << 3 << 0 << 2 << "9"
                                                     << "1239.45" << 4;
    QTest::newRow("decimal digit overwritten") << "123.45" << 4 << 0 << 2 << "9"
                                               << "123.95" << 5;
    // From anywhere in the integer part the separator moves the caret just past it, leaving the
    // text.
    QTest::newRow("separator from the integer part") << "123.45" << 1 << 0 << 2 << "."
                                                     << "123.45" << 4;
    // Unlike other keys, the separator keeps the selected text; the selection is cleared and the
    // caret moves past the separator.
    QTest::newRow("separator keeps a selection's text") << "123.45" << 0 << 6 << 2 << "."
                                                        << "123.45" << 4;
    QTest::newRow("nine decimal places") << "0.000000000" << 0 << 0 << 9 << "1.123456789"
                                         << "1.123456789" << 11;
    // A lone leading 0 is replaced even with the caret after it, and the caret stays at 1; the
    // next row shows the same behind a minus.
    QTest::newRow("leading 0 replaced from caret 1") << "05.00" << 1 << 0 << 2 << "7"
                                                     << "75.00" << 1;
    QTest::newRow("0 after the minus replaced") << "-05.00" << 2 << 0 << 2 << "7"
                                                << "-75.00" << 2;
    // Decimals 0.
    QTest::newRow("0 places: digits from 0") << "0" << 0 << 0 << 0 << "123"
                                             << "123" << 3;
    // With zero places there is no separator to jump to, so it is refused.
    QTest::newRow("0 places: separator refused") << "30" << 2 << 0 << 0 << "."
                                                 << "30" << 2;
    QTest::newRow("0 places: digit appended") << "30" << 2 << 0 << 0 << "5"
                                              << "305" << 3;
    // Unlike with decimal places, where caret 1 and 9 turn 123.45 into 193.45, zero places insert
    // inside the integer: 30 becomes 350.
    QTest::newRow("0 places: digit inserted") << "30" << 1 << 0 << 0 << "5"
                                              << "350" << 2;
    // The selected 5 is removed first and the 7 takes its place.
    QTest::newRow("0 places: selection replaced") << "350" << 1 << 1 << 0 << "7"
                                                  << "370" << 2;
    // Backspace.
    QTest::newRow("backspace a decimal") << "123.45" << 6 << 0 << 2 << bs << "123.40" << 5;
    QTest::newRow("backspace two decimals") << "123.45" << 6 << 0 << 2 << bs + bs << "123.00" << 4;
    // Backspace just after the separator only moves over it, caret 4 to 3.
    QTest::newRow("backspace passes the separator")
        << "123.45" << 6 << 0 << 2 << bs + bs + bs << "123.00" << 3;
    // In the integer part Backspace removes the digit, shrinking the text.
    QTest::newRow("backspace an integer digit")
        << "123.45" << 6 << 0 << 2 << bs + bs + bs + bs << "12.00" << 2;
    QTest::newRow("backspace at the start") << "123.45" << 0 << 0 << 2 << bs << "123.45" << 0;
    // An integer part emptied by Backspace becomes 0 with the caret at 1; with a minus the sign
    // stays and caret 1 is before the 0.
    QTest::newRow("backspace the only digit") << "5.00" << 1 << 0 << 2 << bs << "0.00" << 1;
    QTest::newRow("backspace the only negative digit")
        << "-5.00" << 2 << 0 << 2 << bs << "-0.00" << 1;
    // Backspace right after the minus removes the sign, not a digit.
    QTest::newRow("backspace after the minus drops it")
        << "-5.00" << 1 << 0 << 2 << bs << "5.00" << 0;
    // A leading 0 left by deletion is kept; only a reformat through setDecimals drops it.
    QTest::newRow("backspace leaves a leading 0") << "105.00" << 1 << 0 << 2 << bs << "05.00" << 0;
    QTest::newRow("0 places: backspace the only digit") << "7" << 1 << 0 << 0 << bs << "0" << 1;
    QTest::newRow("0 places: backspace negative digit") << "-7" << 2 << 0 << 0 << bs << "-0" << 1;
    // With zero places Backspace at caret 2 removes the 0 of 305, giving 35 with caret 1.
    QTest::newRow("0 places: backspace inside") << "305" << 2 << 0 << 0 << bs << "35" << 1;
    // The Delete key.
    QTest::newRow("delete before the separator") << "12.00" << 2 << 0 << 2 << del << "12.00" << 3;
    // Delete in the decimal part shifts the following decimal left and pads a 0, the caret staying
    // at 4.
    QTest::newRow("delete a decimal") << "123.45" << 4 << 0 << 2 << del << "123.50" << 4;
    QTest::newRow("delete at the end") << "123.45" << 6 << 0 << 2 << del << "123.45" << 6;
    QTest::newRow("delete an integer digit") << "123.45" << 0 << 0 << 2 << del << "23.45" << 0;
    // Deleting the only digit leaves 0; the caret ends at 1 here and in the signed row below.
    QTest::newRow("delete the only digit") << "5.00" << 0 << 0 << 2 << del << "0.00" << 1;
    QTest::newRow("delete the only negative digit")
        << "-5.00" << 1 << 0 << 2 << del << "-0.00" << 1;
    QTest::newRow("0 places: delete at the end") << "30" << 2 << 0 << 0 << del << "30" << 2;
    // The sign.
    QTest::newRow("minus inside the number") << "123.45" << 2 << 0 << 2 << "-"
                                             << "-123.45" << 3;
    QTest::newRow("minus again") << "-123.45" << 3 << 0 << 2 << "-"
                                 << "123.45" << 2;
    QTest::newRow("minus at the end") << "123.45" << 6 << 0 << 2 << "-"
                                      << "-123.45" << 7;
    // Zero can carry a sign; the caret moves past the minus to 1.
    QTest::newRow("minus on zero") << "0.00" << 0 << 0 << 2 << "-"
                                   << "-0.00" << 1;
    // After the sign the caret is before the lone 0, so 7 replaces it.
    QTest::newRow("digit after minus replaces the 0") << "0.00" << 0 << 0 << 2 << "-7"
                                                      << "-7.00" << 2;
    // With the caret in front of the minus the sign is removed and the caret ends at 1.
    QTest::newRow("minus in front of the minus") << "-5.00" << 0 << 0 << 2 << "-"
                                                 << "5.00" << 1;
    // A selection is deleted before the sign toggles: removing 23 gives 1.45, then -1.45 with
    // caret 2.
    QTest::newRow("minus deletes a selection first") << "123.45" << 1 << 2 << 2 << "-"
                                                     << "-1.45" << 2;
    QTest::newRow("0 places: minus") << "30" << 2 << 0 << 0 << "-"
                                     << "-30" << 3;
    // Selections.
    QTest::newRow("digit over the whole text") << "100000.00" << 0 << 9 << 2 << "2"
                                               << "2.00" << 1;
    QTest::newRow("backspace deletes only the selection")
        << "123.45" << 1 << 2 << 2 << bs << "1.45" << 1;
    // Deleting across the separator keeps it: after removing 3.4 the remaining 5 becomes the first
    // decimal and a 0 pads the second; Backspace does the same in the next row.
    QTest::newRow("delete across the separator") << "123.45" << 2 << 3 << 2 << del << "12.50" << 2;
    QTest::newRow("backspace across the separator")
        << "123.45" << 2 << 3 << 2 << bs << "12.50" << 2;
    // Deleting all text, sign included, falls back to 0.00 with the caret at 0.
    QTest::newRow("whole negative text deleted") << "-123.45" << 0 << 7 << 2 << del << "0.00" << 0;
    // The selected decimals are cleared to 00 and the 9 fills the first place, caret 5.
    QTest::newRow("digit over selected decimals") << "123.45" << 4 << 2 << 2 << "9"
                                                  << "123.90" << 5;
    // Refused characters.
    QTest::newRow("letter deletes the selection") << "123.45" << 0 << 6 << 2 << "x"
                                                  << "0.00" << 1;
    // Without a selection refused keys change neither text nor caret; the comma is refused because
    // the separator here is the point.
    QTest::newRow("letters, blank, plus, comma, CR") << "123.45" << 2 << 0 << 2 << "x +,\r"
                                                     << "123.45" << 2;
    // At caret 0 in front of a minus a refused key still moves the caret past the sign.
    QTest::newRow("refused key moves past the minus") << "-5.00" << 0 << 0 << 2 << "x"
                                                      << "-5.00" << 1;
    // Full-width digits are refused though Unicode classes them as digits.
    QTest::newRow("full-width digits refused")
        << "123.45" << 2 << 0 << 2 << QString::fromUtf8("１２") << "123.45" << 2;
}

void NumericEditModelTest::keysFollowTheShapeRules() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    NumericEditModel model = modelWith(text, selStart, selLength, decimals);
    press(model, keys);
    QTEST(model.text(), "expected");
    QTEST(model.caret(), "expectedCaret");
    // Every key sequence must leave no selection.
    QCOMPARE(model.selectionLength(), 0);
}

void NumericEditModelTest::aCommaSeparatorWorksAsThePointDoes() {
    NumericEditModel model(2, QLatin1Char(','));
    QCOMPARE(model.text(), QStringLiteral("0,00"));
    // Whichever of the point and the comma acts as the separator here, the caret is past it after
    // these two keys, so 5 lands in the first decimal: 12,50 with caret 4, read as 12.5.
    press(model, QStringLiteral("12.,5"));
    QCOMPARE(model.text(), QStringLiteral("12,50"));
    QCOMPARE(model.caret(), 4);
    QCOMPARE(model.value(), 12.5);
}

void NumericEditModelTest::pastePlacesEachCharacterAsIfTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // The comma in the clipboard is refused like a typed one, so the grouping vanishes; the point
    // jumps past the separator and 56 overwrite the decimals.
    QTest::newRow("grouped number over 0.00") << "0.00" << 0 << 4 << 2 << "1,234.56"
                                              << "1234.56" << 7;
    // Only refused characters: the selection is deleted, leaving 0.00 with caret 1, as a typed
    // letter does.
    QTest::newRow("letters over 0.00") << "0.00" << 0 << 4 << 2 << "abc"
                                       << "0.00" << 1;
    QTest::newRow("digits at a caret") << "123.45" << 1 << 0 << 2 << "99"
                                       << "199.45" << 3;
    QTest::newRow("a minus toggles the sign") << "0.00" << 0 << 4 << 2 << "-42"
                                              << "-42.00" << 3;
    // A backspace control character in the clipboard acts as the Backspace key and removes the 2.
    QTest::newRow("backspace characters delete") << "0.00" << 0 << 4 << 2 << "12\b3"
                                                 << "13.00" << 2;
    // The control codes between the digits are refused, so only the four digits land.
    QTest::newRow("copy, paste, cut codes refused") << "0.00" << 0 << 4 << 2
                                                    << "1\x16"
                                                       "2\x03"
                                                       "3\x18"
                                                       "4"
                                                    << "1234.00" << 4;
    QTest::newRow("0 places over the whole text") << "30" << 0 << 2 << 0 << "5"
                                                  << "5" << 1;
    // An empty clipboard still deletes the selection.
    QTest::newRow("empty clipboard deletes selection") << "123.45" << 1 << 2 << 2 << ""
                                                       << "1.45" << 1;
    // The character after 7 lies outside the Basic Multilingual Plane and reaches the model as two
    // UTF-16 surrogate units; neither is placed.
    QTest::newRow("surrogate pair refused")
        << "0.00" << 0 << 4 << 2 << QString::fromUtf8("7\xF0\x9F\x98\x80") << "7.00" << 1;
}

void NumericEditModelTest::pastePlacesEachCharacterAsIfTyped() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, decimals);
    QFETCH(QString, clipboard);
    NumericEditModel model = modelWith(text, selStart, selLength, decimals);
    model.paste(clipboard);
    QTEST(model.text(), "expected");
    QTEST(model.caret(), "expectedCaret");
}

void NumericEditModelTest::cutReturnsTheSelectionAndDeletesIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::newRow("integer digits") << "123.45" << 1 << 2 << "23"
                                    << "1.45" << 1;
    // cut returns exactly the selected characters, separator included, and the rest is reshaped as
    // the Delete key would reshape it.
    QTest::newRow("across the separator") << "123.45" << 2 << 3 << "3.4"
                                          << "12.50" << 2;
    // With no selection cut returns an empty string and changes nothing.
    QTest::newRow("nothing selected") << "123.45" << 3 << 0 << ""
                                      << "123.45" << 3;
    QTest::newRow("whole negative text") << "-5.00" << 0 << 5 << "-5.00"
                                         << "0.00" << 0;
}

void NumericEditModelTest::cutReturnsTheSelectionAndDeletesIt() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    NumericEditModel model = modelWith(text, selStart, selLength, 2);
    QTEST(model.cut(), "cut");
    QTEST(model.text(), "expected");
    QTEST(model.caret(), "expectedCaret");
}

void NumericEditModelTest::typingNeverGrowsTheTextBeyondTheMaxLength() {
    NumericEditModel model = modelWith(QStringLiteral("123.45"), 3, 0, 2);
    // At six characters an edit that lengthens the text is refused: 9 at caret 3 would insert
    // before the separator and - would add a sign.
    model.setMaxLength(6);
    press(model, QStringLiteral("9-"));
    QCOMPARE(model.text(), QStringLiteral("123.45"));
    // At caret 1 the 9 overwrites a digit, keeping the length at 6, so it is accepted.
    model.setCaret(1);
    press(model, QStringLiteral("9"));
    QCOMPARE(model.text(), QStringLiteral("193.45"));
}

void NumericEditModelTest::editsOfTextSetFromOutsideKeepTheCaretInside_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    // Text from setText bypasses the shape rules, so these include letters, stray minus signs and
    // a missing integer part; 9 texts times 2 place counts give 18 rows.
    for (const char* text : {"", "-", "--5", "abc", "1-2", "1.5", "12345", ".", "-.00"}) {
        for (int decimals : {0, 2}) {
            QTest::addRow("'%s' with %d places", text, decimals)
                << QString::fromLatin1(text) << decimals;
        }
    }
}

void NumericEditModelTest::editsOfTextSetFromOutsideKeepTheCaretInside() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    // The sequence mixes a digit, the sign, both deletions, the separator and repeated Backspace,
    // so each of these edit paths runs on every malformed text.
    const QString keys = QStringLiteral("1-") + BackspaceKey + DeleteKey + QStringLiteral(".9") +
                         BackspaceKey + BackspaceKey + BackspaceKey + QStringLiteral("-0");
    // Every starting caret from 0 to the end, inclusive, is tried.
    for (int start = 0; start <= text.size(); ++start) {
        NumericEditModel model = modelWith(text, start, 0, decimals);
        for (QChar key : keys) {
            // Keys are pressed one at a time so the caret bound and the length are checked after
            // each.
            press(model, QString(key));
            QVERIFY(model.caret() >= 0 && model.caret() <= model.length());
            QCOMPARE(model.text().size(), model.length());
        }
    }
}

void NumericEditModelTest::longTextsKeepEveryDigitThroughSignAndDeletions() {
    NumericEditModel model;
    model.selectAll();
    // Over a select-all the 200000 sevens replace the 0 and .25 overwrites the decimals.
    model.paste(QString(200000, QLatin1Char('7')) + QStringLiteral(".25"));
    QString expected = QString(200000, QLatin1Char('7')) + QStringLiteral(".25");
    QCOMPARE(model.text(), expected);
    press(model, QStringLiteral("-"));
    expected.prepend(QLatin1Char('-'));
    QCOMPARE(model.text(), expected);
    // The text is now 200004 characters; caret 100001 sits after the minus and 100000 sevens.
    model.setCaret(100001);
    // Ten Backspaces remove indices 99991 to 100000 and leave the caret at 99991, where the 1
    // overwrites the seven that moved there.
    press(model, QString(10, BackspaceKey) + QStringLiteral("1"));
    expected.remove(99991, 10);
    expected[99991] = QLatin1Char('1');
    QCOMPARE(model.text(), expected);
    // A second minus removes the sign again, so only the first character goes.
    press(model, QStringLiteral("-"));
    QCOMPARE(model.text(), expected.mid(1));
}

void NumericEditModelTest::gapBufferMatchesPlainStringEdits_data() {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

void NumericEditModelTest::gapBufferMatchesPlainStringEdits() {
    QFETCH(quint32, seed);
    // Fixed seeds make each run repeat the same 5000 edits.
    QRandomGenerator random(seed);
    QString plain = QStringLiteral("start");
    TextGapBuffer buffer(plain);
    for (int step = 0; step < 5000; ++step) {
        const int op = random.bounded(3);
        const QChar c(u'a' + random.bounded(26));
        // Remove and set need an existing index, so an empty string always takes the insert
        // branch.
        if (op == 0 || plain.isEmpty()) {
            // Insert positions include plain.size(), so appends are covered.
            const auto at = random.bounded(plain.size() + 1);
            plain.insert(at, c);
            buffer.insert(at, c);
        } else if (op == 1) {
            const auto at = random.bounded(plain.size());
            plain.remove(at, 1);
            buffer.remove(at);
        } else {
            const auto at = random.bounded(plain.size());
            plain[at] = c;
            buffer.set(at, c);
        }
        QCOMPARE(buffer.size(), plain.size());
        // One random position is compared each step; the full contents are compared at the end.
        const auto probe = plain.isEmpty() ? 0 : random.bounded(plain.size());
        if (!plain.isEmpty())
            QCOMPARE(buffer.at(probe), plain.at(probe));
    }
    QCOMPARE(buffer.toString(), plain);
}

void NumericEditModelTest::decimalsThatCannotReformatTheTextStayAsTheyWere() {
    // 400 digits read beyond the double range, so the text cannot take a new number of places.
    const QString huge = QString(400, QLatin1Char('7'));
    NumericEditModel model = modelWith(huge, 0, 0, 0);
    // The failed setDecimals keeps both the count of 0 and the original 400 digits.
    QVERIFY_THROWS_EXCEPTION(EConvertError, model.setDecimals(3));
    QCOMPARE(model.decimals(), 0);
    QCOMPARE(model.text(), huge);
}

QTEST_GUILESS_MAIN(NumericEditModelTest)
#include "tst_logic_numeric_edit_model.moc"
