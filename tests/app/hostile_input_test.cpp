// What Qt's input box keeps of a paste that no other system's box takes as
// it is (NUL, a line break, a lone surrogate): the whole text, converted to
// what the core says for it, and the window goes on working.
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

    // What only Qt's box and the X clipboard carry: NUL, line breaks and a
    // lone surrogate. Every other hostile text is the forms suite's, but for
    // a mebibyte of digits, over which the Win32 window spends minutes.
    QTest::newRow("mebibyte_of_digits") << QString(1 << 20, u'7') << false;
    QTest::newRow("mebibyte_of_fraction_zeros")
        << QStringLiteral("0.") + QString(1 << 20, u'0') + u'1' << true;
    QTest::newRow("nul_after_a_number") << QString::fromLatin1("5\0", 2) << false;
    QTest::newRow("nuls_only") << QString(4096, QChar(0)) << false;
    QTest::newRow("line_break_copied_from_a_table") << QStringLiteral("12.5\r\n") << false;
    QTest::newRow("lone_surrogate") << QString(QChar(0xD800)) + u'1' << false;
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
