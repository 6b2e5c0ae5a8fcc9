// The main window's answer to the desktop's locale notice, a Qt event: the
// decimal separator reloaded, nothing else touched. The rest of the window's
// behaviour is the forms suite's (tests/forms).
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "tests/app/main_window.h"

class MeasFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    // Qt Test runs this before every test and every data row. The expected results are written
    // with a point, and the locale test leaves behind whatever mark the system locale gives.
    void init() { convert::DecimalMark = '.'; }

    void localeChangeReloadsTheSeparatorOnly();
};

void MeasFormTest::localeChangeReloadsTheSeparatorOnly()
{
    apptest::MainWindow w;
    QVERIFY(w.Show());
    const QString before = w.State();
    convert::DecimalMark = '#'; // no locale gives this
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QVERIFY(convert::DecimalMark != '#');
    QCOMPARE(w.State(), before);
}

// The test class is declared in a source file, so the moc output included below has to follow the
// class definition.
QTEST_MAIN(MeasFormTest)
#include "meas_form_test.moc"
