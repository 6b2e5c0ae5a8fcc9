// The program's life cycle: each way of closing the main window ends the
// event loop with exit code 0, the windows go in reverse order of creation,
// and the built program itself ends with 0 when its session ends.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "toolkit/qt/native.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>

using toolkit::qt::Widget;

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { convert::DecimalMark = '.'; }

    void closingTheMainWindowEndsTheRun_data();
    void closingTheMainWindowEndsTheRun();
    void theProgramEndsWithZeroWhenTheSessionEnds_data();
    void theProgramEndsWithZeroWhenTheSessionEnds();
};

void ProgramTest::closingTheMainWindowEndsTheRun_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "exit";
    QTest::newRow("Alt+X") << "accelerator";
    QTest::newRow("close box") << "close box";
    QTest::newRow("while the About box is up") << "quit in about";
}

void ProgramTest::closingTheMainWindowEndsTheRun()
{
    QFETCH(QString, how);

    QStringList events;
    int aboutResult = 0;
    // Whatever goes wrong below (a window that never becomes active takes
    // no shortcut), the run ends: the watchdog closes the main window.
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        if (AboutBox)
            AboutBox->EndModal(toolkit::ModalResult::Cancel);
        if (meas_form)
            meas_form->Close();
    });
    watchdog.start(15000);
    QTimer::singleShot(0, [&] {
        QVERIFY(meas_form && AboutBox);
        QVERIFY(Widget(*meas_form)->isVisible());
        QVERIFY(!Widget(*AboutBox)->isVisible());
        QObject::connect(
            Widget(*AboutBox), &QObject::destroyed, [&] { events << "AboutBox destroyed"; });
        QObject::connect(
            Widget(*meas_form), &QObject::destroyed, [&] { events << "meas_form destroyed"; });
        QVERIFY(QTest::qWaitForWindowActive(Widget(*meas_form)));
        if (how == u"exit") {
            QTest::mouseClick(
                Widget(*meas_form)->findChild<QAbstractButton *>("exit_"), Qt::LeftButton);
        } else if (how == u"accelerator") {
            QTest::keyClick(Widget(*meas_form), Qt::Key_X, Qt::AltModifier);
        } else if (how == u"close box") {
            Widget(*meas_form)->windowHandle()->close();
        } else {
            // A quit taken inside the About box's own loop ends it with 2.
            QTimer::singleShot(50, [] { QCoreApplication::quit(); });
            aboutResult = static_cast<int>(AboutBox->ShowModal());
        }
    });
    QCOMPARE(RunZintaro(), 0);
    QVERIFY2(!watchdogFired, "the main window was still open after 15 s");
    QCOMPARE(events, QStringList({ "AboutBox destroyed", "meas_form destroyed" }));
    QCOMPARE(meas_form, nullptr);
    QCOMPARE(AboutBox, nullptr);
    if (how == u"quit in about")
        QCOMPARE(aboutResult, 2);
}

void ProgramTest::theProgramEndsWithZeroWhenTheSessionEnds_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

namespace {

// Whether the process has its own handler for the signal yet: bit (signal-1)
// of SigCgt in /proc/<pid>/status.
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1U;
    return false;
}

} // namespace

void ProgramTest::theProgramEndsWithZeroWhenTheSessionEnds()
{
    QFETCH(int, signal);
    if (!QFile::exists(QStringLiteral("/proc/self/status")))
        QSKIP("needs /proc to see when the program is ready");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZINTARO_PROGRAM), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), signal), 10000);
    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
