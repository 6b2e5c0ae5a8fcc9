// The main window from the keyboard alone, as the user sees it: Alt with a
// letter is never typed nor used to search a list, Enter presses a focused
// button, and a letter pressed again in a closed list steps to the next
// item that starts with it.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "tests/app/main_window.h"
#include "tests/support/window_support.h"
#include "toolkit/qt/native.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>

using testing_support::ModalAnswerer;
using toolkit::qt::Widget;

namespace {

using Window = apptest::MainWindow;

// The window's texts and which of Calculate and Swap'em are enabled.
QString State(const Window &w)
{
    // Appends two marks to the window's texts, so one string comparison also covers the buttons.
    // With Calculate enabled and Swap'em disabled it ends in "|calc|-".
    return w.State() + (w.calc->isEnabled() ? "|calc" : "|-")
        + (w.swpem->isEnabled() ? "|swpem" : "|-");
}

} // namespace

// Qt Test pairs each test with the function of the same name plus "_data" and runs the test once
// for every row, so the two names must change together. Each run builds its own window.
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    // Runs before every data row, not just once. The expected results below are written with a
    // point.
    void init() { convert::DecimalMark = '.'; }

    void altWithALetterIsNeverTyped_data();
    void altWithALetterIsNeverTyped();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void aLetterAgainStepsToTheNextItem_data();
    void aLetterAgainStepsToTheNextItem();
};

void KeyboardTest::altWithALetterIsNeverTyped_data()
{
    // The names and types here must match the QFETCH lines of the test. The key travels as an int
    // and is cast back to Qt::Key there.
    QTest::addColumn<QString>("input"); // typed and converted first
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+C with the input empty") << ""
                                                << "v_in" << int(Qt::Key_C);
    // "x" is no number, so its conversion leaves Swap'em disabled and Alt+S has no enabled button
    // to press. The letter must then not fall through to the focused control.
    QTest::newRow("Alt+S with Swap'em disabled, in the input") << "x"
                                                               << "v_in" << int(Qt::Key_S);
    QTest::newRow("Alt+S with Swap'em disabled, in a unit list") << "x"
                                                                 << "m_in" << int(Qt::Key_S);
    // The captions mark C, S, A and X, so Q belongs to no button.
    QTest::newRow("Alt+Q, no button's letter") << "3"
                                               << "v_in" << int(Qt::Key_Q);
    // Units such as "barrel, bulk" start with B, and measures such as "Weight [Troy]" with W. A
    // list that searched by the letter in spite of Alt would move its choice.
    QTest::newRow("Alt+B in the output unit list") << "1"
                                                   << "m_out" << int(Qt::Key_B);
    QTest::newRow("Alt+W in the measure list") << "1"
                                               << "meas" << int(Qt::Key_W);
}

void KeyboardTest::altWithALetterIsNeverTyped()
{
    QFETCH(QString, input);
    QFETCH(QString, focus);
    QFETCH(int, key);

    Window w;
    QVERIFY(w.Show());
    w.Enter(input);
    auto *control = Widget(w.Form)->findChild<QWidget *>(focus);
    control->setFocus();
    // Focus may arrive after setFocus() returns. The state is taken only once it has settled, so
    // the comparison covers the key presses alone.
    QTRY_COMPARE(QApplication::focusWidget(), control);
    const QString before = State(w);
    QTest::keyClick(control, Qt::Key(key), Qt::AltModifier);
    QTest::keyClick(control, Qt::Key(key), Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(State(w), before);
    QCOMPARE(QApplication::focusWidget(), control);
}

void KeyboardTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Four buttons with three keys each give twelve rows, named like "calc, keypad Enter". The
    // button's object name is also what the test looks it up by.
    for (const char *name : { "calc", "swpem", "abt", "exit_" }) {
        QTest::addRow("%s, Enter", name) << name << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", name) << name << int(Qt::Key_Enter);
        QTest::addRow("%s, Space", name) << name << int(Qt::Key_Space);
    }
}

void KeyboardTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);

    // The order of these locals matters because they are destroyed in reverse: the window goes
    // first, then the guard clears the global pointer, and the box it pointed to goes last.
    TAboutBox about;
    AboutBox = &about;
    const auto forget = qScopeGuard([] { AboutBox = nullptr; });
    ModalAnswerer answerer;
    Window w;
    QVERIFY(w.Show());
    // A new value typed but not converted yet: Calculate shows its result.
    w.v_in->setFocus();
    // Selecting first makes the 2 replace the window's starting "1" instead of being added to it.
    w.v_in->selectAll();
    QTest::keyClicks(w.v_in, QStringLiteral("2"));
    auto *pressed = Widget(w.Form)->findChild<QAbstractButton *>(button);
    pressed->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    // The spy and the close handler must be in place before the key press, which does its work
    // before keyClick returns.
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    int closed = 0;
    w.Form.OnClose = [&closed] { ++closed; };
    // Qt calls the main key Key_Return and the keypad's Key_Enter. A real keypad press carries the
    // keypad modifier too.
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(pressed, Qt::Key(key), keypad);

    // Exactly one click: a key handled by both the button and the window would count twice.
    QCOMPARE(clicks.count(), 1);
    if (button == u"calc") {
        // Twice the result for 1: 2 x 0.00791519434628975 = 0.0158303886925795. Calculate also
        // hands the focus back to the input box.
        QCOMPARE(w.v_out->text(), QStringLiteral("0.0158303886925795"));
        QCOMPARE(QApplication::focusWidget(), w.v_in);
    } else if (button == u"swpem") {
        // The window starts with "barrel, bulk" in and "rod" out, so a swap shows them the other
        // way round.
        QCOMPARE(w.m_in->currentText(), QStringLiteral("rod"));
        QCOMPARE(w.m_out->currentText(), QStringLiteral("barrel, bulk"));
    } else if (button == u"abt") {
        QCOMPARE(answerer.OtherWindows, 1); // the About box came up and was closed
    } else {
        QCOMPARE(closed, 1);
        QVERIFY(!Widget(w.Form)->isVisible());
    }
}

void KeyboardTest::aLetterAgainStepsToTheNextItem_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QStringList>("shown"); // after each letter
    // Three measures start with W, so the fourth press wraps round to the first of them.
    QTest::newRow("measures by W, round to the first")
        << "meas"
        << "wwww"
        << QStringList { "Weight [Avoirdupois]", "Weight [Troy]", "Weight [Apothecaries']",
               "Weight [Avoirdupois]" };
    QTest::newRow("capital letters too") << "meas"
                                         << "LL" << QStringList { "Linear", "Liquid" };
    // D moves from the starting "Cubic" to "Dry". Q matches nothing and must leave that choice
    // alone.
    QTest::newRow("a letter no item starts with stays put") << "meas"
                                                            << "dq" << QStringList { "Dry", "Dry" };
    // "barrel, bulk" is already chosen at the start, so the first B steps on to "board foot" and
    // the second wraps back.
    QTest::newRow("units by B") << "m_in"
                                << "bb" << QStringList { "board foot", "barrel, bulk" };
}

void KeyboardTest::aLetterAgainStepsToTheNextItem()
{
    QFETCH(QString, list);
    QFETCH(QString, letters);
    QFETCH(QStringList, shown);

    Window w;
    QVERIFY(w.Show());
    auto *control = Widget(w.Form)->findChild<QComboBox *>(list);
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QStringList seen;
    for (const QChar letter : letters) {
        // Pressed at once after the last: no pause lets a search start anew.
        QTest::keyClick(control, letter.toLatin1());
        // Noted after each letter, so a skipped or doubled step shows up even if the last item is
        // right.
        seen << control->currentText();
    }
    QCOMPARE(seen, shown);
    if (list == u"meas") // each step was a choice: the unit lists follow it
        QCOMPARE(w.m_in->itemText(0), w.m_in->currentText());
}

// The class with Q_OBJECT is declared in this .cpp file, so its moc output has to be included
// after it.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
