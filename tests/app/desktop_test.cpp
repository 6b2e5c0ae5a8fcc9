// The windows as a desktop shows them, on whatever platform the test runs
// (offscreen, or an X server with or without a window manager): each modal
// box is owned by the main window, asks for a close box only and gives the
// keyboard back when it closes; the task bar reads the application title;
// the focus is plain to see; the program asks for X11 on a Wayland desktop.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "tests/app/main_window.h"
#include "tests/app/x11_probe.h"
#include "tests/support/window_support.h"
#include "toolkit/application.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/x11_window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

#include <cstring>

using toolkit::qt::Widget;

namespace {

using Window = apptest::MainWindow;

// What a modal box showed of itself while it was up.
struct SeenModal
{
    bool Seen = false;
    QString Caption;
    bool OwnedByMain = false; // the platform window's transient parent
    unsigned X11Owner = 0; // WM_TRANSIENT_FOR
    QByteArray Motif; // _MOTIF_WM_HINTS
    bool FixedSize = false;
    int Width = 0;
};

// Closes the first modal box that comes up, as the user does (its OK
// button), after noting what it asked the desktop for.
class ModalWatch
{
public:
    explicit ModalWatch(QWidget *main)
        : Main(main)
    {
        Timer.setInterval(10);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Look(); });
        Timer.start();
    }
    SeenModal Box;

private:
    void Look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle()
            || !modal->windowHandle()->isExposed())
            return;
        Timer.stop();
        Box.Seen = true;
        Box.Caption = modal->windowTitle();
        Box.OwnedByMain = modal->windowHandle()->transientParent() == Main->windowHandle();
        Box.X11Owner = apptest::x11::TransientFor(modal);
        Box.Motif = apptest::x11::Property(modal, "_MOTIF_WM_HINTS");
        Box.FixedSize = modal->minimumSize() == modal->maximumSize();
        Box.Width = modal->width();
        QAbstractButton *ok = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            ok = box->button(QMessageBox::Ok);
        else
            ok = modal->findChild<QAbstractButton *>("OKButton");
        if (ok)
            ok->click();
        else
            modal->close();
    }

    QWidget *Main;
    QTimer Timer;
};

// The Motif hints' functions and decorations, when set.
bool MotifHints(const QByteArray &hints, quint32 &functions, quint32 &decorations)
{
    if (hints.size() < 12)
        return false;
    // Copied out first: read in place, an optimised build cannot see that
    // the size was checked and warns of the empty array's one byte.
    char words[12];
    for (int i = 0; i < 12; ++i)
        words[i] = hints.at(i);
    std::memcpy(&functions, words + 4, 4);
    std::memcpy(&decorations, words + 8, 4);
    return true;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { convert::DecimalMark = '.'; }

    void aModalBoxIsOwnedAndGivesTheKeyboardBack_data();
    void aModalBoxIsOwnedAndGivesTheKeyboardBack();
    void aMinimisedModalBoxComesBack();
    void theMainWindowOffersNoMaximiseButton();
    void theTaskBarReadsTheApplicationTitle();
    void focusIsPlainToSee_data();
    void focusIsPlainToSee();
    void waylandDesktopGetsX11WhenItHasIt_data();
    void waylandDesktopGetsX11WhenItHasIt();
};

void DesktopTest::aModalBoxIsOwnedAndGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input"); // Celsius to Fahrenheit, then Enter
    QTest::addColumn<QString>("caption");
    QTest::newRow("the About box") << "about"
                                   << ""
                                   << "About";
    QTest::newRow("the range warning") << "warning"
                                       << "-300"
                                       << "Temperature";
    QTest::newRow("the error report") << "report"
                                      << "1e308"
                                      << "Zintaro";
}

void DesktopTest::aModalBoxIsOwnedAndGivesTheKeyboardBack()
{
    QFETCH(QString, box);
    QFETCH(QString, input);
    QFETCH(QString, caption);

    TAboutBox about;
    AboutBox = &about;
    const auto forget = qScopeGuard([] { AboutBox = nullptr; });
    Window w;
    QVERIFY(w.Show());
    // Temperature, Celsius to Fahrenheit, from the keyboard.
    w.meas->setFocus();
    QTest::keyClick(w.meas, 't');
    w.m_out->setFocus();
    QTest::keyClick(w.m_out, 'f');
    QCOMPARE(w.m_out->currentText(), QStringLiteral("Fahrenheit"));

    QWidget *focused = w.v_in;
    ModalWatch watch(Widget(w.Form));
    if (box == u"about") {
        focused = Widget(w.Form)->findChild<QWidget *>("abt");
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Space);
    } else {
        w.v_in->setFocus();
        w.v_in->selectAll();
        QTest::keyClicks(w.v_in, input);
        QTest::keyClick(w.v_in, Qt::Key_Return);
    }
    QVERIFY2(watch.Box.Seen, "no modal box came up");
    QCOMPARE(watch.Box.Caption, caption);
    // Owned by the main window: a window manager keeps it above the window,
    // minimises them together, and leaves it out of the task bar.
    QVERIFY(watch.Box.OwnedByMain);
    QVERIFY(watch.Box.FixedSize);
    // Wide enough for its caption beside the title bar's buttons.
    QFont title = Widget(w.Form)->font();
    title.setBold(true);
    QVERIFY2(watch.Box.Width >= QFontMetrics(title).horizontalAdvance(caption) + 60,
        qPrintable(QString::number(watch.Box.Width)));
    if (toolkit::qt::x11::Active()) {
        QCOMPARE(watch.Box.X11Owner, unsigned(Widget(w.Form)->winId()));
        quint32 functions = 0, decorations = 0;
        QVERIFY2(MotifHints(watch.Box.Motif, functions, decorations), "no Motif hints");
        QCOMPARE(functions, quint32(4 | 32)); // move and close
        QCOMPARE(decorations, quint32(2 | 8)); // border and title
    }

    // Closed: the main window has the keyboard again, at the same control,
    // for the X server too (keys reach it wherever the pointer is).
    QTRY_VERIFY_WITH_TIMEOUT(Widget(w.Form)->isActiveWindow(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focused, 3000);
    if (toolkit::qt::x11::Active())
        QTRY_COMPARE_WITH_TIMEOUT(
            apptest::x11::InputFocus(), unsigned(Widget(w.Form)->winId()), 3000);
}

// Some window managers offer a minimise button on the About box whatever it
// asks for; minimised, it would leave the main window disabled with nothing
// on screen to bring the box back.
void DesktopTest::aMinimisedModalBoxComesBack()
{
    TAboutBox about;
    AboutBox = &about;
    const auto forget = qScopeGuard([] { AboutBox = nullptr; });
    Window w;
    QVERIFY(w.Show());
    bool minimised = false, cameBack = false;
    int waited = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (!minimised) {
            minimised = true;
            modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
            return;
        }
        if ((modal->windowState() & Qt::WindowMinimized) && ++waited < 300)
            return; // up to 3 s, then closed all the same so the test ends
        cameBack = !(modal->windowState() & Qt::WindowMinimized);
        poll.stop();
        if (auto *ok = modal->findChild<QAbstractButton *>("OKButton"))
            ok->click();
    });
    poll.start();
    QWidget *abt = Widget(w.Form)->findChild<QWidget *>("abt");
    abt->setFocus();
    QTest::keyClick(abt, Qt::Key_Space); // returns when the box has closed
    QVERIFY(minimised);
    QVERIFY2(cameBack, "the minimised About box stayed minimised");
}

void DesktopTest::theMainWindowOffersNoMaximiseButton()
{
    Window w;
    QVERIFY(w.Show());
    QVERIFY(!(Widget(w.Form)->windowFlags() & Qt::WindowMaximizeButtonHint));
    if (!toolkit::qt::x11::Active())
        return;
    quint32 functions = 0, decorations = 0;
    QVERIFY2(MotifHints(
                 apptest::x11::Property(Widget(w.Form), "_MOTIF_WM_HINTS"), functions, decorations),
        "no Motif hints");
    QCOMPARE(functions & 16, 0U); // no maximising
    QCOMPARE(decorations & 64, 0U); // no maximise button
    QVERIFY(functions & 8); // minimising
}

void DesktopTest::theTaskBarReadsTheApplicationTitle()
{
    Window w;
    QVERIFY(w.Show());
    QCOMPARE(Widget(w.Form)->windowTitle(), QStringLiteral("Zintaro v3.0"));
    QCOMPARE(Widget(w.Form)->windowIconText(), QStringLiteral("Zintaro"));
    if (toolkit::qt::x11::Active())
        QCOMPARE(
            apptest::x11::Property(Widget(w.Form), "_NET_WM_ICON_NAME"), QByteArray("Zintaro"));
}

void DesktopTest::focusIsPlainToSee_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("highlighted"); // its text shown in the selection colour
    for (const char *list : { "meas", "m_in", "m_out" })
        QTest::newRow(list) << list << true;
    for (const char *button : { "calc", "swpem", "abt", "exit_" })
        QTest::newRow(button) << button << false;
}

void DesktopTest::focusIsPlainToSee()
{
    QFETCH(QString, control);
    QFETCH(bool, highlighted);

    Window w;
    QVERIFY(w.Show());
    auto *shown = Widget(w.Form)->findChild<QWidget *>(control);
    w.v_in->setFocus();
    QTRY_VERIFY(w.v_in->hasFocus());
    const QImage unfocused = shown->grab().toImage();
    shown->setFocus();
    QTRY_VERIFY(shown->hasFocus());
    const QImage focused = shown->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    const QRgb selection = shown->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int changed = 0, selectionColoured = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            changed += focused.pixel(x, y) != unfocused.pixel(x, y);
            selectionColoured += focused.pixel(x, y) == selection;
        }
    // A dotted rectangle round a button's caption changes some 60 pixels;
    // a faint outline, or nothing, is not enough.
    QVERIFY2(changed >= 40, qPrintable(QString::number(changed)));
    if (highlighted) // the text field filled with the selection colour
        QVERIFY2(selectionColoured >= shown->width() * 8,
            qPrintable(QString::number(selectionColoured)));
}

void DesktopTest::waylandDesktopGetsX11WhenItHasIt_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("Wayland with X11 beside it")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
        << QByteArray("xcb");
    QTest::newRow("a Wayland session named only")
        << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray(":1")
        << QByteArray("xcb");
    QTest::newRow("Wayland alone") << QByteArray() << QByteArray("wayland-0")
                                   << QByteArray("wayland") << QByteArray() << QByteArray();
    QTest::newRow("the user chose Wayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray(":0") << QByteArray();
    QTest::newRow("an X11 session")
        << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0") << QByteArray();
    QTest::newRow("no desktop") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                << QByteArray();
}

void DesktopTest::waylandDesktopGetsX11WhenItHasIt()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    QCOMPARE(toolkit::qt::ChosenWindowSystem(qpa, waylandDisplay, sessionType, display), chosen);
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
