// Whatever is pasted into the input box, the window converts it to what the
// core says for that text ("Error!" or a number), keeps the whole text, and
// goes on working: huge texts, digit strings beyond the extended range,
// control bytes, NUL and characters outside ASCII.
#include "app/meas_form.h"
#include "app/program.h"
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "toolkit/qt/native.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using toolkit::qt::Widget;

namespace {

constexpr qsizetype MiB = 1 << 20;

QString Repeat(QStringView piece, qsizetype count)
{
    return piece.toString().repeated(count);
}

// Pasting replaces the selected whole text, as the user does it with Ctrl+V.
void Paste(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class HostileInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { convert::DecimalMark = '.'; }

    void pastedTextConvertsAndTheWindowGoesOn_data();
    void pastedTextConvertsAndTheWindowGoesOn();
};

void HostileInputTest::pastedTextConvertsAndTheWindowGoesOn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number"); // a number, or "Error!"

    const QString digits10k = u'1' + Repeat(u"0", 9999);
    QTest::newRow("one_among_a_mebibyte_of_spaces")
        << Repeat(u" ", MiB / 2) + u'1' + Repeat(u" ", MiB / 2) << true;
    QTest::newRow("mebibyte_of_digits") << Repeat(u"7", MiB) << false;
    QTest::newRow("mebibyte_of_fraction_zeros")
        << QStringLiteral("0.") + Repeat(u"0", MiB) + u'1' << true;
    QTest::newRow("space_past_the_first_32k_makes_it_invalid")
        << u'5' + Repeat(u" ", 40000) + u'x' << false;
    QTest::newRow("ten_thousand_digits") << digits10k << false;
    QTest::newRow("ten_thousand_digits_as_a_fraction") << QStringLiteral("0.") + digits10k << false;
    QTest::newRow("ten_thousand_leading_zeros")
        << Repeat(u"0", 10000) + QStringLiteral("12.5") << true;
    // The largest extended value is about 1.18973e4932.
    QTest::newRow("digit_string_just_inside_the_range") << "1189" + Repeat(u"0", 4929) << true;
    QTest::newRow("digit_string_just_beyond_the_range") << "1190" + Repeat(u"0", 4929) << false;
    QTest::newRow("beyond_the_range_however_scaled_down")
        << u'1' + Repeat(u"0", 4933) + QStringLiteral("E-4933") << false;
    QTest::newRow("long_exponent") << QStringLiteral("1E") + Repeat(u"9", 10000) << false;
    QTest::newRow("control_bytes") << QString::fromLatin1("1\x01\x02\x1b[2J\x7f") << false;
    QTest::newRow("nul_after_a_number") << QString::fromLatin1("5\0", 2) << false;
    QTest::newRow("nuls_only") << QString(4096, QChar(0)) << false;
    QTest::newRow("line_break_copied_from_a_table") << QStringLiteral("12.5\r\n") << false;
    QTest::newRow("tab_before_a_number") << QStringLiteral("\t5") << false;
    QTest::newRow("latin1_high_bytes") << QString::fromLatin1("1\xa0\xff\xe9") << false;
    QTest::newRow("fullwidth_digits") << QStringLiteral("１２３") << false;
    QTest::newRow("arabic_indic_digits") << QStringLiteral("١٢٣") << false;
    QTest::newRow("minus_sign_not_hyphen") << QStringLiteral("−5") << false;
    QTest::newRow("no_break_space_after") << QStringLiteral("5\u00a0") << false;
    QTest::newRow("cyrillic_and_emoji") << QStringLiteral("аршин 😀") << false;
    QTest::newRow("lone_surrogate") << QString(QChar(0xD800)) + u'1' << false;
    QTest::newRow("right_to_left_mark") << QStringLiteral("\u200f12") << false;
}

void HostileInputTest::pastedTextConvertsAndTheWindowGoesOn()
{
    QFETCH(QString, text);
    QFETCH(bool, number);

    Tmeas_form form;
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowActive(Widget(form)));
    auto *meas = Widget(form)->findChild<QComboBox *>("meas");
    auto *m_in = Widget(form)->findChild<QComboBox *>("m_in");
    auto *m_out = Widget(form)->findChild<QComboBox *>("m_out");
    auto *v_in = Widget(form)->findChild<QLineEdit *>("v_in");
    auto *v_out = Widget(form)->findChild<QLineEdit *>("v_out");
    auto *calc = Widget(form)->findChild<QAbstractButton *>("calc");
    auto *swpem = Widget(form)->findChild<QAbstractButton *>("swpem");

    Paste(v_in, text);
    // The box has no length limit: all of the text is there to convert.
    QCOMPARE(v_in->text().size(), text.size());
    QVERIFY(calc->isEnabled());
    QTest::keyClick(v_in, Qt::Key_Return);

    // What the window converts is the UTF-8 form of the box's text.
    const convert::ConvertOutcome expected = convert::ConvertValue(
        meas->currentIndex(), m_in->currentIndex(), m_out->currentIndex(), text.toStdString());
    QVERIFY(expected.Text.has_value());
    QCOMPARE(*expected.Text != "Error!", number);
    QCOMPARE(v_out->text(), QString::fromStdString(*expected.Text));
    QCOMPARE(swpem->isEnabled(), number);
    QCOMPARE(v_in->selectedText().size(), text.size());

    // And the window goes on: the next value typed over it converts.
    QTest::keyClicks(v_in, QStringLiteral("1"));
    QCOMPARE(v_in->text(), QStringLiteral("1"));
    QTest::keyClick(v_in, Qt::Key_Return);
    QCOMPARE(v_out->text(), QStringLiteral("0.00791519434628975"));
    QVERIFY(swpem->isEnabled());
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
