// The main window's behaviour, driven through real key and mouse events:
// the measure table, Swap'em, Enter in each control, Calculate following the
// input text, the range warning and the overflow report.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "tests/app/main_window.h"
#include "tests/support/window_cases.h"
#include "tests/support/window_support.h"
#include "toolkit/qt/drop_down_list.h"
#include "toolkit/qt/edit_box.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_button.h"

#include <QSignalSpy>

#include <memory>
#include <string>

using testing_support::ModalAnswerer;
using testing_support::Pick;

using toolkit::qt::Widget;

namespace {

using Window = apptest::MainWindow;

} // namespace

class MeasFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { convert::DecimalMark = '.'; }

    void opensWithTheFirstResult();
    void choosingAMeasureRefillsAndResetsUnits_data();
    void choosingAMeasureRefillsAndResetsUnits();
    void swapTwiceRestores();
    void typingAloneConvertsNothing();
    void enterConverts_data();
    void enterConverts();
    void emptyInputDisablesCalculate();
    void spacesOnlyAreNotEmpty();
    void arrowStepsConvertOncePerStep_data();
    void arrowStepsConvertOncePerStep();
    void rangeWarningComesBeforeTheResult();
    void overflowReachesTheReport_data();
    void overflowReachesTheReport();
    void focusThatCannotMoveIsIgnored();
    void aboutLeavesEverythingAsItWas();
    void localeChangeReloadsTheSeparatorOnly();
};

void MeasFormTest::opensWithTheFirstResult()
{
    Window w;
    QVERIFY(w.Show());
    QCOMPARE(w.State(), QStringLiteral("Cubic|barrel, bulk|rod|1|0.00791519434628975"));
    QCOMPARE(w.meas->count(), 10);
    QCOMPARE(w.m_in->count(), 18);
    QCOMPARE(w.m_out->count(), 18);
    for (auto *button :
        { w.calc, w.swpem, w.abt, Widget(w.Form)->findChild<QAbstractButton *>("exit_") })
        QVERIFY(button->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.meas); // first in the tab order
    QCOMPARE(w.v_in->selectedText(), QStringLiteral("1"));
}

void MeasFormTest::choosingAMeasureRefillsAndResetsUnits_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("inUnit");
    QTest::addColumn<QString>("outUnit");
    QTest::addColumn<QString>("result");
    for (const auto &row : testing_support::MeasureCases)
        QTest::newRow(std::string(row.Name).c_str())
            << row.Measure << QString::fromUtf8(row.InUnit.data(), qsizetype(row.InUnit.size()))
            << QString::fromUtf8(row.OutUnit.data(), qsizetype(row.OutUnit.size()))
            << QString::fromUtf8(row.Result.data(), qsizetype(row.Result.size()));
}

void MeasFormTest::choosingAMeasureRefillsAndResetsUnits()
{
    QFETCH(int, measure);
    QFETCH(QString, inUnit);
    QFETCH(QString, outUnit);
    QFETCH(QString, result);

    Window w;
    QVERIFY(w.Show());
    // Other units first: the new measure's first and last units win. Choosing
    // "Cubic" again, the measure already shown, refills as well.
    QVERIFY(Pick(w.m_in, 1));
    QVERIFY(Pick(w.m_out, 1));
    QVERIFY(Pick(w.meas, measure));
    QCOMPARE(w.meas->currentText(), QTest::currentDataTag());
    QCOMPARE(w.m_in->currentText(), inUnit);
    QCOMPARE(w.m_out->currentText(), outUnit);
    QCOMPARE(w.v_out->text(), result);
    QCOMPARE(w.v_in->selectedText(), QStringLiteral("1"));
    // Both unit lists hold exactly the measure's units, in catalogue order.
    QCOMPARE(w.m_in->count(), catalogue::UnitCount(measure));
    QCOMPARE(w.m_out->count(), w.m_in->count());
    for (int unit = 0; unit < w.m_in->count(); ++unit) {
        const QString name = QString::fromStdString(catalogue::UnitNames[measure][unit]);
        QCOMPARE(w.m_in->itemText(unit), name);
        QCOMPARE(w.m_out->itemText(unit), name);
    }
}

void MeasFormTest::swapTwiceRestores()
{
    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Linear")));
    QTest::mouseClick(w.swpem, Qt::LeftButton);
    QCOMPARE(w.m_in->currentText(), QStringLiteral("yard [yd]"));
    QCOMPARE(w.m_out->currentText(), QString::fromUtf8("archine [аршин] {RUS}"));
    QCOMPARE(w.v_out->text(), QStringLiteral("1.28607594936709"));
    QCOMPARE(QApplication::focusWidget(), w.v_in);
    QCOMPARE(w.v_in->selectedText(), QStringLiteral("1"));
    // The accelerator presses it the second time (the click follows the
    // pressed look a moment later).
    QTest::keyClick(Widget(w.Form), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(
        w.State(), QString::fromUtf8("Linear|archine [аршин] {RUS}|yard [yd]|1|0.77755905511811"));
    QCOMPARE(QApplication::focusWidget(), w.v_in);
}

void MeasFormTest::typingAloneConvertsNothing()
{
    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Linear")));
    w.Type(QStringLiteral("2"));
    QCOMPARE(w.v_out->text(), QStringLiteral("0.77755905511811"));
    QTest::mouseClick(w.calc, Qt::LeftButton);
    QCOMPARE(w.v_out->text(), QStringLiteral("1.55511811023622"));
    QCOMPARE(QApplication::focusWidget(), w.v_in);
    QCOMPARE(w.v_in->selectedText(), QStringLiteral("2"));
}

void MeasFormTest::enterConverts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("result");
    QTest::newRow("v_in") << "v_in"
                          << "1.55511811023622";
    QTest::newRow("m_in") << "m_in"
                          << "1.55511811023622";
    QTest::newRow("m_out") << "m_out"
                           << "1.55511811023622";
    QTest::newRow("meas converts nothing") << "meas"
                                           << "0.77755905511811";
}

void MeasFormTest::enterConverts()
{
    QFETCH(QString, control);
    QFETCH(QString, result);

    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Linear")));
    w.Type(QStringLiteral("2"));
    auto *target = Widget(w.Form)->findChild<QWidget *>(control);
    target->setFocus();
    // An Enter that is consumed reaches neither the control nor the window.
    int reachedWindow = 0;
    struct Counter : QObject
    {
        int *Count;
        explicit Counter(int *count)
            : Count(count)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
                ++*Count;
            return false;
        }
    } counter(&reachedWindow);
    Widget(w.Form)->installEventFilter(&counter);
    QSignalSpy returns(w.v_in, &QLineEdit::returnPressed);
    const QString units = w.m_in->currentText() + u'|' + w.m_out->currentText();

    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(w.v_out->text(), result);
    QCOMPARE(w.m_in->currentText() + u'|' + w.m_out->currentText(), units);
    QCOMPARE(returns.count(), 0);
    QCOMPARE(reachedWindow, control == u"meas" ? 1 : 0);
    if (control != u"meas")
        QCOMPARE(w.v_in->selectedText(), QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), target);
}

void MeasFormTest::emptyInputDisablesCalculate()
{
    Window w;
    QVERIFY(w.Show());
    w.Type(QString());
    QCOMPARE(w.v_in->text(), QString());
    QVERIFY(!w.calc->isEnabled());
    const QString before = w.v_out->text();
    QSignalSpy calcPressed(w.calc, &QAbstractButton::pressed);
    QTest::mouseClick(w.calc, Qt::LeftButton);
    QTest::keyClick(Widget(w.Form), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(calcPressed.count(), 0);
    QCOMPARE(w.v_out->text(), before);

    QTest::keyClick(w.v_in, Qt::Key_Return);
    QCOMPARE(w.v_out->text(), QStringLiteral("Error!"));
    QVERIFY(!w.swpem->isEnabled());
    QSignalSpy swapPressed(w.swpem, &QAbstractButton::pressed);
    QTest::mouseClick(w.swpem, Qt::LeftButton);
    QTest::keyClick(Widget(w.Form), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(swapPressed.count(), 0);

    QTest::keyClicks(w.v_in, QStringLiteral("3"));
    QVERIFY(w.calc->isEnabled());
    QVERIFY(!w.swpem->isEnabled()); // back only with the next good conversion
    QVERIFY(Pick(w.m_out, 0));
    QCOMPARE(w.v_out->text(), QStringLiteral("3"));
    QVERIFY(w.swpem->isEnabled());
}

void MeasFormTest::spacesOnlyAreNotEmpty()
{
    Window w;
    QVERIFY(w.Show());
    w.Type(QStringLiteral("   "));
    QVERIFY(w.calc->isEnabled());
    QTest::mouseClick(w.calc, Qt::LeftButton);
    QCOMPARE(w.v_out->text(), QStringLiteral("Error!"));
    QVERIFY(!w.swpem->isEnabled());
}

void MeasFormTest::arrowStepsConvertOncePerStep_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("selections");
    QTest::newRow("m_out Up") << "m_out" << int(Qt::Key_Up)
                              << QStringList { "Fahrenheit", "Celsius" };
    QTest::newRow("m_in Down") << "m_in" << int(Qt::Key_Down)
                               << QStringList { "Fahrenheit", "Kelvin" };
}

void MeasFormTest::arrowStepsConvertOncePerStep()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, selections);

    // Far below the lowest temperature every conversion warns once, so the
    // warnings count the conversions.
    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Temperature")));
    w.Type(QStringLiteral("-1000"));
    auto *list = Widget(w.Form)->findChild<QComboBox *>(control);
    list->setFocus();
    ModalAnswerer answerer([&] { return list->currentText(); });
    for (int step = 0; step < selections.size(); ++step) {
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(int(answerer.Boxes.size()), step + 1);
        QCOMPARE(answerer.Boxes.back().Meanwhile, selections[step]);
        const auto expected
            = convert::ConvertValue(6, w.m_in->currentIndex(), w.m_out->currentIndex(), "-1000");
        QCOMPARE(w.v_out->text(), QString::fromStdString(*expected.Text));
    }
    // At the end of the list a further step selects nothing and converts nothing.
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(int(answerer.Boxes.size()), int(selections.size()));
    // Swap'em sets both positions itself: one conversion, not three.
    QTest::mouseClick(w.swpem, Qt::LeftButton);
    QCOMPARE(int(answerer.Boxes.size()), int(selections.size()) + 1);
}

void MeasFormTest::rangeWarningComesBeforeTheResult()
{
    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Temperature")));
    QVERIFY(Pick(w.m_in, QStringLiteral("Kelvin")));
    QVERIFY(Pick(w.m_out, QStringLiteral("Celsius")));
    w.Type(QStringLiteral("-1"));
    const QString before = w.v_out->text();
    ModalAnswerer answerer([&] {
        const bool blocked = QApplication::activeModalWidget() != nullptr;
        return w.v_out->text()
            + (w.swpem->isEnabled() ? QStringLiteral("|on") : QStringLiteral("|off"))
            + (blocked ? QStringLiteral("|blocked") : QStringLiteral("|input"));
    });
    QTest::keyClick(w.v_in, Qt::Key_Return);
    QCOMPARE(int(answerer.Boxes.size()), 1);
    const auto &box = answerer.Boxes.front();
    QCOMPARE(box.Text, QStringLiteral("Out of range!"));
    QCOMPARE(box.Caption, QStringLiteral("Temperature"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.Owner, Widget(w.Form));
    QVERIFY(box.ApplicationModal);
    QCOMPARE(box.Meanwhile, before + QStringLiteral("|on|blocked"));
    QCOMPARE(w.v_out->text(), QStringLiteral("-274.75"));
    QCOMPARE(w.v_in->selectedText(), QStringLiteral("-1"));
}

void MeasFormTest::overflowReachesTheReport_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("focusAfter"); // the focus stays where the action left it
    QTest::newRow("Calculate") << "calc"
                               << "calc";
    QTest::newRow("Swap'em") << "swpem"
                             << "swpem";
    QTest::newRow("Enter in v_in") << "enter"
                                   << "v_in";
    QTest::newRow("a unit step") << "step"
                                 << "m_out";
    QTest::newRow("the measure chosen again") << "measure"
                                              << "meas";
}

void MeasFormTest::overflowReachesTheReport()
{
    QFETCH(QString, action);
    QFETCH(QString, focusAfter);

    Window w;
    QVERIFY(w.Show());
    QVERIFY(Pick(w.meas, QStringLiteral("Temperature")));
    // Celsius on both sides, so that Swap'em keeps an input that overflows
    // (a Fahrenheit input never does).
    QVERIFY(Pick(w.m_out, QStringLiteral("Celsius")));
    w.Type(QStringLiteral("1e308"));
    QSignalSpy returns(w.v_in, &QLineEdit::returnPressed);
    w.v_in->setCursorPosition(2);
    ModalAnswerer answerer([&] { return w.v_out->text(); });
    if (action == u"calc" || action == u"swpem") {
        QTest::mouseClick(Widget(w.Form)->findChild<QWidget *>(action), Qt::LeftButton);
    } else if (action == u"enter") {
        QTest::keyClick(w.v_in, Qt::Key_Return);
    } else if (action == u"step") {
        w.m_out->setFocus();
        QTest::keyClick(w.m_out, Qt::Key_Down);
    } else {
        w.meas->setFocus();
        QVERIFY(Pick(w.meas, QStringLiteral("Temperature")));
        // The lists were refilled before the error cut the handler short.
        QCOMPARE(w.m_out->currentText(), QStringLiteral("Kelvin"));
    }
    QCOMPARE(int(answerer.Boxes.size()), 1);
    const auto &box = answerer.Boxes.front();
    QCOMPARE(box.Text, QStringLiteral("Floating point overflow."));
    QCOMPARE(box.Caption, QStringLiteral("Zintaro"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Owner, nullptr);
    QCOMPARE(box.Meanwhile, QStringLiteral("1"));
    QCOMPARE(w.v_out->text(), QStringLiteral("1"));
    QVERIFY(w.swpem->isEnabled());
    QCOMPARE(Widget(w.Form)->focusWidget(), Widget(w.Form)->findChild<QWidget *>(focusAfter));
    QCOMPARE(w.v_in->selectedText(), QString()); // the select-all never ran
    QCOMPARE(returns.count(), 0);
    // The window carries on.
    w.Type(QStringLiteral("100"));
    QTest::keyClick(w.v_in, Qt::Key_Return);
    QCOMPARE(int(answerer.Boxes.size()), 1);
    const auto expected
        = convert::ConvertValue(6, w.m_in->currentIndex(), w.m_out->currentIndex(), "100");
    QCOMPARE(w.v_out->text(), QString::fromStdString(*expected.Text));
}

void MeasFormTest::focusThatCannotMoveIsIgnored()
{
    Window w; // never shown: no control can take the focus
    ModalAnswerer answerer;
    w.Form.calcClick();
    w.Form.swpemClick();
    QVERIFY(answerer.Boxes.empty());
    QCOMPARE(w.m_in->currentText(), QStringLiteral("rod"));
    QCOMPARE(w.v_out->text(), QStringLiteral("126.339285714286"));
}

void MeasFormTest::aboutLeavesEverythingAsItWas()
{
    Window w;
    QVERIFY(w.Show());
    auto box = std::make_unique<TAboutBox>();
    AboutBox = box.get();
    QVERIFY(Pick(w.meas, QStringLiteral("Liquid")));
    QVERIFY(Pick(w.m_in, 3));
    w.Type(QStringLiteral("42"));
    QTest::keyClick(w.v_in, Qt::Key_Return);
    const QString before = w.State();
    ModalAnswerer answerer;
    for (int showing = 1; showing <= 2; ++showing) {
        QTest::mouseClick(w.abt, Qt::LeftButton);
        QCOMPARE(answerer.OtherWindows, showing);
        QCOMPARE(w.State(), before);
    }
    QVERIFY(!Widget(*box)->isVisible());
    AboutBox = nullptr;
}

void MeasFormTest::localeChangeReloadsTheSeparatorOnly()
{
    Window w;
    QVERIFY(w.Show());
    const QString before = w.State();
    convert::DecimalMark = '#'; // no locale gives this
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QVERIFY(convert::DecimalMark != '#');
    QCOMPARE(w.State(), before);
}

QTEST_MAIN(MeasFormTest)
#include "meas_form_test.moc"
