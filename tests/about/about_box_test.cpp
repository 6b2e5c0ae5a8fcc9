// The About box on the offscreen platform: its layout, keys, results,
// position and focus between showings, and the exact texts its links hand
// to the desktop (recorded through the opener seam).
#include "about/about_box.h"
#include "toolkit/application.h"
#include "toolkit/desktop_opener.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/native.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the box modally, does `whileShown` inside its modal loop and returns
// ShowModal's result. A box that `whileShown` leaves open is closed by OK
// after it, and `leftOpen` says so; a watchdog stops a loop that never ends.
struct ModalRun
{
    // ShowModal's result as a number: the tests expect 1 when the box ends through OK and 2 when
    // it ends through its close box.
    int result = 0;
    // When this is true, `result` comes from the OK click made by RunModal and says nothing about
    // what `whileShown` did.
    bool leftOpen = false;
};

// Blocks until the box has closed, so the lambdas can hold `run`, `box` and `whileShown` by
// reference. The callback runs inside ShowModal, so whatever a test wants to know about the box
// while it is up (focus, position) has to be copied out there. The same `about` may be passed
// again for a further showing.
ModalRun RunModal(TAboutBox &about, const std::function<void()> &whileShown)
{
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    ModalRun run;
    // A zero timer fires only once an event loop runs, so although it is set before ShowModal it
    // does its work inside the modal loop. With `box` as context it is dropped if the dialog goes
    // first.
    QTimer::singleShot(0, &box, [&] {
        // Focus and key handling need an active window. A failure here only warns: `whileShown`
        // still runs, and the test's own comparisons then decide.
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("the About box did not become active");
        whileShown();
        // A callback that closed the box leaves it hidden, and `leftOpen` stays false. Otherwise
        // the click below ends the modal loop, which would go on running without it.
        if (box.isVisible()) {
            run.leftOpen = true;
            box.findChild<QPushButton *>("OKButton")->click();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends the dialog without any button, so a test that hangs fails on its result instead of
    // stalling the suite. The 20 seconds start before ShowModal and also cover the wait for
    // activation and `whileShown`. The timer is a local, so an early return stops it.
    QObject::connect(&watchdog, &QTimer::timeout, &box, [&box] { box.done(-1); });
    watchdog.start(20000);
    run.result = static_cast<int>(about.ShowModal());
    return run;
}

// Finds a child by type and object name; a child of that name but another type counts as missing.
// QVERIFY cannot be used in a function that returns a value, so a missing control ends the whole
// test program through qFatal, and callers need not check for null.
template <typename T> T *Control(QWidget &box, const char *name)
{
    auto *control = box.findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot with a `_data` partner runs
// once per row, with init and cleanup around each run. Most tests build their own TAboutBox, so
// position and focus do not carry over from one to the next.
class AboutBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedDialogOfClientSize();
    void controlsSitWhereTheTableSays_data();
    void controlsSitWhereTheTableSays();
    void wrappedLabelsKeepWidthAndTakeTwoLines_data();
    void wrappedLabelsKeepWidthAndTakeTwoLines();
    void textsFontsAndColours_data();
    void textsFontsAndColours();
    void titleShadowIsDrawnUnderTheYellowTitle();
    void linkLabelsTakeNoFocus_data();
    void linkLabelsTakeNoFocus();
    void addressBoxesShowTheSettingsReadOnly();

    void firstShowingCentresAndFocusesOk();
    void tabCyclesEditsAndOk();
    void keysAndCloseBoxGiveTheirResults_data();
    void keysAndCloseBoxGiveTheirResults();
    void escapeDoesNothingFromAnyControl();
    void laterShowingsKeepThePositionLeft();
    void focusReturnsToTheControlLastFocused_data();
    void focusReturnsToTheControlLastFocused();

    void linksHandExactTextsToTheDesktop_data();
    void linksHandExactTextsToTheDesktop();

    // Last: once asked to quit, the thread's event loops stay ended.
    void quitWhileShownEndsWithCloseBoxResult();

private:
    // Texts the opener received during the current test row, in order of arrival; init empties it
    // before each row.
    std::vector<std::string> Requests;
};

void AboutBoxTest::initTestCase()
{
    toolkit::qt::SubstituteDesignFonts(); // as the program does before any window
}

void AboutBoxTest::init()
{
    Requests.clear();
    // The opener keeps a pointer to this object, which is why cleanup replaces it with an empty
    // function after every row. With it in place, a click on a link adds to `Requests`.
    toolkit::SetAddressOpener([this](const std::string &address) { Requests.push_back(address); });
}

void AboutBoxTest::cleanup()
{
    toolkit::SetAddressOpener({});
}

void AboutBoxTest::windowIsFixedDialogOfClientSize()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    // QWidget::size leaves out the window frame, so this is the client area. Equal minimum and
    // maximum sizes are what keep the user from resizing it.
    QCOMPARE(box.size(), QSize(298, 202));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Constructing the box must not show it; showing is left to ShowModal or to the test.
    QVERIFY(!box.isVisible());
}

// Positions are the design's, in the client area for Panel1 and OKButton and
// in Panel1 for the rest. Fixed controls have the design size exactly;
// labels size themselves to their text, never smaller than designed.
void AboutBoxTest::controlsSitWhereTheTableSays_data()
{
    // Names and types here must match the QFETCH lines of the test. Plain string literals in the
    // rows are stored as QString, so they fit the QString columns.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<bool>("fixedSize");
    const QString box = QStringLiteral("AboutBox"), panel = QStringLiteral("Panel1");
    QTest::newRow("Panel1") << panel << box << QRect(8, 5, 281, 165) << true;
    QTest::newRow("ProgramIcon") << "ProgramIcon" << panel << QRect(4, 4, 32, 32) << true;
    QTest::newRow("Version") << "Version" << panel << QRect(104, 5, 53, 13) << false;
    QTest::newRow("Copyright") << "Copyright" << panel << QRect(10, 81, 83, 26) << false;
    QTest::newRow("Comments") << "Comments" << panel << QRect(10, 45, 153, 26) << false;
    QTest::newRow("Label1") << "Label1" << panel << QRect(50, 14, 108, 28) << false;
    QTest::newRow("Label2") << "Label2" << panel << QRect(49, 12, 108, 28) << false;
    QTest::newRow("Label3") << "Label3" << panel << QRect(192, 41, 80, 28) << false;
    QTest::newRow("Label4") << "Label4" << panel << QRect(146, 88, 36, 13) << false;
    QTest::newRow("Label5") << "Label5" << panel << QRect(9, 120, 90, 13) << false;
    QTest::newRow("Edit1") << "Edit1" << panel << QRect(9, 136, 262, 21) << true;
    QTest::newRow("Edit2") << "Edit2" << panel << QRect(146, 106, 124, 21) << true;
    QTest::newRow("OKButton") << "OKButton" << box << QRect(111, 177, 75, 22) << true;
}

void AboutBoxTest::controlsSitWhereTheTableSays()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, design);
    QFETCH(bool, fixedSize);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    // Shown without a modal loop, since only geometry is read. Waiting for exposure lets sizing
    // done on showing finish first.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *control = box.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // QWidget::pos is relative to the parent, hence the parent check before it. Edit1 at (9, 136)
    // in Panel1, itself at (8, 5), lies at (17, 141) in the client area.
    QCOMPARE(control->pos(), design.topLeft());
    if (fixedSize) {
        QCOMPARE(control->size(), design.size());
        return;
    }
    auto *label = qobject_cast<QLabel *>(control);
    QVERIFY(label);
    QVERIFY(label->width() >= design.width());
    QVERIFY(label->height() >= design.height());
    // The whole text fits: nothing is clipped at the right or the bottom.
    const QSize needed = label->wordWrap()
        ? QSize(label->width(), label->heightForWidth(label->width()))
        : label->sizeHint();
    // For a wrapped label the needed width is its own width, so only the height can fail. For the
    // others the size hint is compared both ways.
    QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
        qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                       .arg(name)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(label->width())
                       .arg(label->height())));
}

void AboutBoxTest::wrappedLabelsKeepWidthAndTakeTwoLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::Alignment>("horizontal");
    QTest::newRow("maker's notice") << "Copyright" << 83 << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("dedication") << "Label3" << 80 << Qt::Alignment(Qt::AlignHCenter);
}

void AboutBoxTest::wrappedLabelsKeepWidthAndTakeTwoLines()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(Qt::Alignment, horizontal);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    // Read without showing the box, so the width must already be set by the constructor.
    QCOMPARE(label->width(), width);
    // The mask drops the vertical part of the alignment, which this test leaves open.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, horizontal);
    // At 100000 px no line has to wrap, so this is the height of the text on one line. With 13 px
    // for one line, 26 px at the real width passes, while 13 (not wrapped) and 39 (three lines)
    // fail.
    const int oneLine = label->heightForWidth(100000);
    const int height = label->heightForWidth(width);
    QVERIFY2(height > oneLine && height <= 2 * oneLine,
        qPrintable(QStringLiteral("'%1' is %2 px high in %3 px, one line %4 px")
                       .arg(label->text())
                       .arg(height)
                       .arg(width)
                       .arg(oneLine)));
}

void AboutBoxTest::textsFontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("boldItalic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("colour");
    const QString sans = QStringLiteral("MS Sans Serif"), arial = QStringLiteral("Arial");
    // Taken from the running application's palette, so these rows follow the platform's text
    // colour, while the other colours are fixed values.
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    const QColor blue(0, 0, 255), purple(128, 0, 128);
    QTest::newRow("Version") << "Version"
                             << "Version 3.0" << sans << 11 << false << false << windowText;
    QTest::newRow("Comments") << "Comments"
                              << "Re-make (Zintaro): 20-Sep-98\nOriginal (Tarvik): 11-Aug-97"
                              << sans << 11 << false << false << windowText;
    QTest::newRow("Label1") << "Label1"
                            << "Zintaro" << arial << 24 << true << false << QColor(0, 0, 0);
    QTest::newRow("Label2") << "Label2"
                            << "Zintaro" << arial << 24 << true << false << QColor(255, 255, 0);
    QTest::newRow("Label3") << "Label3" << QString() << arial << 11 << false << false << purple;
    QTest::newRow("Label4") << "Label4"
                            << "E@mail" << sans << 11 << false << true << blue;
    QTest::newRow("Label5") << "Label5"
                            << "Product homepage" << sans << 11 << false << true << blue;
    QTest::newRow("Copyright") << "Copyright" << QString() << sans << 11 << false << false
                               << windowText;
}

void AboutBoxTest::textsFontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, boldItalic);
    QFETCH(bool, underline);
    QFETCH(QColor, colour);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    // A row with a null QString() does not fix the wording and asks only for some visible text. An
    // empty literal would not be null and would be compared exactly.
    if (text.isNull())
        QVERIFY(!label->text().trimmed().isEmpty());
    else
        QCOMPARE(label->text(), text);
    const QFont font = label->font();
    QCOMPARE(font.family(), family);
    // QFont::pixelSize gives -1 for a font set in points, so this also requires the size to have
    // been set in pixels.
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), boldItalic);
    QCOMPARE(font.italic(), boldItalic);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY(!label->autoFillBackground()); // transparent over the panel
}

void AboutBoxTest::titleShadowIsDrawnUnderTheYellowTitle()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    auto *shadow = Control<QLabel>(box, "Label1");
    auto *title = Control<QLabel>(box, "Label2");
    // From the design positions: (50, 14) - (49, 12) = (1, 2), the shadow one pixel right of the
    // title and two below it.
    QCOMPARE(shadow->pos() - title->pos(), QPoint(1, 2));
    // Later siblings are drawn over earlier ones.
    const QObjectList order = shadow->parentWidget()->children();
    QVERIFY(order.indexOf(title) > order.indexOf(shadow));
}

// Their hand and their hints are the forms suite's (tests/forms).
void AboutBoxTest::linkLabelsTakeNoFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("mail") << "Label4";
    QTest::newRow("homepage") << "Label5";
}

void AboutBoxTest::linkLabelsTakeNoFocus()
{
    QFETCH(QString, name);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    // Neither Tab nor a click may move the focus to a link, which leaves the two edits and OK as
    // the stops in the tab order.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void AboutBoxTest::addressBoxesShowTheSettingsReadOnly()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    for (const char *name : { "Edit1", "Edit2" }) {
        auto *edit = Control<QLineEdit>(box, name);
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->accessibleName().isEmpty());
        const QString before = edit->text();
        QVERIFY(!before.isEmpty());
        // Focus arriving by Tab selects the whole text of a QLineEdit, so in a writable box the
        // "x" would replace all of it. That makes the comparison after the two keys a strict one.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, "x");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), before);
    }
    // Ties the text shown in Edit1 to the request text the class itself reports.
    QCOMPARE(Control<QLineEdit>(box, "Edit1")->text().toStdString(), TAboutBox::HomepageRequest());
}

void AboutBoxTest::firstShowingCentresAndFocusesOk()
{
    // Shown over the active main window, whose frame is the frame to expect
    // before the box's own is known.
    QWidget mainWindow;
    mainWindow.resize(303, 210);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    QPoint shownAt;
    QWidget *focus = nullptr;
    const ModalRun run = RunModal(about, [&] {
        // Read while the box is up: once it has closed, the focus widget is no longer the box's.
        shownAt = box.frameGeometry().topLeft();
        focus = QApplication::focusWidget();
    });
    QCOMPARE(run.result, 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = box.frameGeometry().size();
    // Centred by the outer frame on the whole screen, not on the area left free by task bars, and
    // with integer division. On a screen 800 px wide starting at 0, a frame 298 px wide would
    // stand at (800 - 298) / 2 = 251.
    QCOMPARE(shownAt,
        QPoint(screen.left() + (screen.width() - outer.width()) / 2,
            screen.top() + (screen.height() - outer.height()) / 2));
    QCOMPARE(focus, Control<QWidget>(box, "OKButton"));
}

void AboutBoxTest::tabCyclesEditsAndOk()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    QStringList forward, backward;
    QString selectedOnTab;
    RunModal(about, [&] {
        // Without the focus the lists below stay short and the test fails.
        const auto focused = [] { return QApplication::focusWidget() != nullptr; };
        // Four steps over three stops, so the last one shows that the order wraps round. Each key
        // goes to whichever control has the focus at that moment.
        for (int i = 0; i < 4 && focused(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (!focused())
                break;
            forward << QApplication::focusWidget()->objectName();
            if (i == 0)
                selectedOnTab = Control<QLineEdit>(box, "Edit1")->selectedText();
        }
        for (int i = 0; i < 4 && focused(); ++i) {
            // Shift+Tab reaches widgets as Key_Backtab with the Shift modifier, so both are sent.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            if (!focused())
                break;
            backward << QApplication::focusWidget()->objectName();
        }
    });
    QCOMPARE(forward, QStringList({ "Edit1", "Edit2", "OKButton", "Edit1" }));
    // The backward walk begins where the forward one ended, on Edit1, so its first step wraps to
    // OKButton.
    QCOMPARE(backward, QStringList({ "OKButton", "Edit2", "Edit1", "OKButton" }));
    QCOMPARE(selectedOnTab, Control<QLineEdit>(box, "Edit1")->text());
}

void AboutBoxTest::keysAndCloseBoxGiveTheirResults_data()
{
    // Enter has to give OK's result from the read-only edits as well as from the button. Qt has
    // separate codes for the main key (Key_Return) and the keypad key (Key_Enter), hence the row
    // of its own for the keypad.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << "OKButton"
                                << "click" << 1;
    QTest::newRow("Enter on OK") << "OKButton"
                                 << "enter" << 1;
    QTest::newRow("Space on OK") << "OKButton"
                                 << "space" << 1;
    QTest::newRow("Enter in homepage box") << "Edit1"
                                           << "enter" << 1;
    QTest::newRow("Enter in contact box") << "Edit2"
                                          << "enter" << 1;
    QTest::newRow("keypad Enter in contact box") << "Edit2"
                                                 << "keypad" << 1;
    QTest::newRow("close box") << "Edit1"
                               << "close" << 2;
}

void AboutBoxTest::keysAndCloseBoxGiveTheirResults()
{
    QFETCH(QString, focus);
    QFETCH(QString, action);
    QFETCH(int, result);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    const ModalRun run = RunModal(about, [&] {
        auto *control = box.findChild<QWidget *>(focus);
        control->setFocus(Qt::TabFocusReason);
        if (action == "click")
            QTest::mouseClick(control, Qt::LeftButton);
        else if (action == "enter")
            QTest::keyClick(control, Qt::Key_Return);
        else if (action == "keypad")
            QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        else if (action == "space")
            QTest::keyClick(control, Qt::Key_Space);
        else if (action == "close")
            box.close();
    });
    // Without this check an action that did nothing would still yield 1, because RunModal clicks
    // OK on a box left open. It also catches an action name that matches no branch above.
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result, result);
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::escapeDoesNothingFromAnyControl()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    QStringList closedBy;
    const ModalRun run = RunModal(about, [&] {
        for (const char *name : { "OKButton", "Edit1", "Edit2" }) {
            auto *control = Control<QWidget>(box, name);
            control->setFocus(Qt::TabFocusReason);
            // QDialog by default rejects on Escape. Three controls with three modifier states make
            // nine attempts in a single showing.
            for (const auto modifiers :
                { Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier }) {
                QTest::keyClick(control, Qt::Key_Escape, modifiers);
                // Collects instead of stopping, so a failure prints the combinations. Once the box
                // is hidden every later attempt is listed too, and the first entry is the one that
                // closed it.
                if (!box.isVisible())
                    closedBy << QStringLiteral("%1 %2").arg(name).arg(modifiers);
            }
        }
    });
    QCOMPARE(closedBy, QStringList());
    // Confirms that the box was still up after all nine attempts and was closed only by RunModal.
    QVERIFY(run.leftOpen);
}

void AboutBoxTest::laterShowingsKeepThePositionLeft()
{
    // One object serves all three showings, since the position is expected to last as long as the
    // box does. The third showing catches a drift that adds up, such as a frame offset applied
    // anew each time.
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    QPoint first, second, third;
    RunModal(about, [&] {
        first = box.pos();
        box.move(first + QPoint(-57, 33)); // the user drags it away
    });
    RunModal(about, [&] { second = box.pos(); });
    RunModal(about, [&] { third = box.pos(); });
    QCOMPARE(second, first + QPoint(-57, 33));
    QCOMPARE(third, second);
}

void AboutBoxTest::focusReturnsToTheControlLastFocused_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("homepage box, Enter") << "Edit1" << false;
    QTest::newRow("contact box, Enter") << "Edit2" << false;
    QTest::newRow("contact box, close box") << "Edit2" << true;
    QTest::newRow("OK, Enter") << "OKButton" << false;
}

void AboutBoxTest::focusReturnsToTheControlLastFocused()
{
    QFETCH(QString, focus);
    QFETCH(bool, byCloseBox);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    // The first showing only puts the focus on the control and closes the box, by Enter or by the
    // close box. The second, with the same object, reads where the focus lands.
    RunModal(about, [&] {
        auto *control = box.findChild<QWidget *>(focus);
        control->setFocus(Qt::TabFocusReason);
        if (byCloseBox)
            box.close();
        else
            QTest::keyClick(control, Qt::Key_Return);
    });
    QString focusedOnReturn;
    RunModal(about, [&] {
        // With no focus widget the name stays empty and the comparison below fails, without a null
        // pointer being used.
        if (QWidget *widget = QApplication::focusWidget())
            focusedOnReturn = widget->objectName();
    });
    QCOMPARE(focusedOnReturn, focus);
}

// What the desktop receives, the box still open after each request.
void AboutBoxTest::linksHandExactTextsToTheDesktop_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("expected"); // $contact and $homepage stand for the boxes' texts
    QTest::addColumn<int>("requests");
    // The space in the subject is expected as it stands, not percent-encoded, since the test
    // compares the whole text exactly.
    const QString mail = QStringLiteral("mailto:$contact?Subject=Zintaro 3.0");
    QTest::newRow("E@mail clicked") << "Label4"
                                    << "click" << mail << 1;
    QTest::newRow("E@mail clicked twice") << "Label4"
                                          << "click twice" << mail << 2;
    QTest::newRow("homepage clicked") << "Label5"
                                      << "click"
                                      << "$homepage" << 1;
    QTest::newRow("homepage clicked twice") << "Label5"
                                            << "click twice"
                                            << "$homepage" << 2;
    QTest::newRow("pressed, released off the label") << "Label4"
                                                     << "drag off" << mail << 0;
    QTest::newRow("right button") << "Label5"
                                  << "right click"
                                  << "$homepage" << 0;
}

void AboutBoxTest::linksHandExactTextsToTheDesktop()
{
    QFETCH(QString, label);
    QFETCH(QString, gesture);
    QFETCH(QString, expected);
    QFETCH(int, requests);
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    // Fills the placeholders from the edits themselves, so the rows need not repeat the addresses
    // and the links must agree with what the box shows.
    expected.replace(QStringLiteral("$contact"), Control<QLineEdit>(box, "Edit2")->text());
    expected.replace(QStringLiteral("$homepage"), Control<QLineEdit>(box, "Edit1")->text());
    bool openAfterEach = true;
    const ModalRun run = RunModal(about, [&] {
        auto *link = box.findChild<QWidget *>(label);
        const QPoint inside = link->rect().center();
        // Two complete clicks, each of which must produce a request of its own.
        const int clicks = gesture == "click twice" ? 2 : 1;
        for (int i = 0; i < clicks; ++i) {
            if (gesture == "drag off") {
                QTest::mousePress(link, Qt::LeftButton, {}, inside);
                // Five pixels beyond the right edge and five above the top: for a label 36 px
                // wide, (41, -5). A press alone must therefore not send anything.
                QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 5, -5));
            } else {
                QTest::mouseClick(
                    link, gesture == "right click" ? Qt::RightButton : Qt::LeftButton, {}, inside);
            }
            // Stays false once the box has been found closed, even if later gestures go through.
            openAfterEach = openAfterEach && box.isVisible();
        }
    });
    QVERIFY(openAfterEach);
    QVERIFY(run.leftOpen);
    // Builds the expected list from the count: 2 gives the same text twice, and 0 gives an empty
    // list, so for the last two rows any request at all fails whatever its text.
    QCOMPARE(
        Requests, std::vector<std::string>(static_cast<size_t>(requests), expected.toStdString()));
}

void AboutBoxTest::quitWhileShownEndsWithCloseBoxResult()
{
    TAboutBox about;
    QDialog &box = *toolkit::qt::Widget<QDialog>(about);
    // Fires inside ShowModal's loop and ends the thread's event loops. ShowModal is called
    // directly here, not through RunModal, so no OK click can supply the result.
    QTimer::singleShot(0, &box, [] { QCoreApplication::exit(0); });
    QCOMPARE(about.ShowModal(), toolkit::ModalResult::Cancel);
    QVERIFY(!box.isVisible());
}

// Creates the QApplication before the test object and then runs its slots. The moc include after
// it is needed because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
