// The toolkit layer on its own: which list and edit events reach the window
// code, the key handler, the focus error, the default error report and where
// the hint window shows. The hints' timings are the forms suite's
// (tests/forms), on every backend.
#include "runtime/errors.h"
#include "tests/support/window_support.h"
#include "toolkit/application.h"
#include "toolkit/error_report.h"
#include "toolkit/qt/drop_down_list.h"
#include "toolkit/qt/edit_box.h"
#include "toolkit/qt/focus.h"
#include "toolkit/qt/hints.h"
#include "toolkit/qt/hints_detail.h"
#include "toolkit/qt/key_press.h"
#include "toolkit/qt/native.h"
#include "toolkit/window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <stdexcept>

using testing_support::ModalAnswerer;

// Qt Test runs the private slots in the order declared, with initTestCase before the rest. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row, so
// each pair must keep matching names.
class ToolkitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listRaisesSelectedOnlyForUserChoices_data();
    void listRaisesSelectedOnlyForUserChoices();
    void listPickInOpenList();
    void editRaisesTextEditedOnlyForUserEdits();
    void editSelectsAllOnEntryExceptLeftClick_data();
    void editSelectsAllOnEntryExceptLeftClick();
    void editSelectionIsDrawnOnlyWithFocus();
    void keyHandlerSeesCharactersFirst_data();
    void keyHandlerSeesCharactersFirst();
    void setFocusFailsOnHiddenOrDisabled_data();
    void setFocusFailsOnHiddenOrDisabled();
    void fullStopRule_data();
    void fullStopRule();
    void escapedErrorsReachTheReport_data();
    void escapedErrorsReachTheReport();
    void errorBoxIsOwnedByItsWindow();
    void hintShowsBelowThePointerInToolTipColours();
    void localeChangeRunsTheAction();

private:
    struct HintWindow;
};

// Runs once before the tests. The title set here is the caption that escapedErrorsReachTheReport
// expects on the error box.
void ToolkitTest::initTestCase()
{
    toolkit::SetApplicationTitle("Zintaro");
    toolkit::UseDesignLook();
}

namespace {

// The list tests count on this order: "date" at 4 is the one item with D, none starts with Z, and
// index 4 is the last.
const QStringList Fruit { QStringLiteral("apple"), QStringLiteral("banana"),
    QStringLiteral("cherry"), QStringLiteral("cabbage"), QStringLiteral("date") };

// Turns the wheel over the middle of the widget. A positive count rolls towards the user, down the
// list, with 120 units of angle for each notch; hence the minus sign.
void Wheel(QWidget *widget, int steps)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent event(centre, widget->mapToGlobal(centre), {}, QPoint(0, -120 * steps),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the widget has handled the step when this returns.
    QApplication::sendEvent(widget, &event);
}

} // namespace

using ListAction = std::function<void(toolkit::qt::DropDownList &)>;
// A test table keeps its cells as QVariant, which can hold this function type only once it is
// declared as a metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ListAction)

void ToolkitTest::listRaisesSelectedOnlyForUserChoices_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<ListAction>("action");
    QTest::addColumn<QList<int>>("events"); // the index of each selected()
    QTest::addColumn<int>("finalIndex");

    // Builds an action that presses one key several times. The key and the count are captured by
    // value because the action runs long after this function has returned.
    const auto key = [](Qt::Key k, int times = 1) {
        return ListAction([k, times](toolkit::qt::DropDownList &list) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(&list, k);
        });
    };
    // Changes made by the program move the list but raise no event, so window code can set a
    // position without calling its own handler.
    QTest::newRow("program sets a position")
        << 0 << ListAction([](auto &list) { list.setCurrentIndex(3); }) << QList<int> {} << 3;
    QTest::newRow("program appends")
        << 0 << ListAction([](auto &list) { list.addItem("fig"); }) << QList<int> {} << 0;
    // An emptied list shows nothing, which Qt reports as index -1.
    QTest::newRow("program clears")
        << 2 << ListAction([](auto &list) { list.clear(); }) << QList<int> {} << -1;
    // Each press must raise its own event: three presses from 0 give 1, 2 and 3, not just the
    // final 3.
    QTest::newRow("each Down is one step")
        << 0 << key(Qt::Key_Down, 3) << QList<int> { 1, 2, 3 } << 3;
    QTest::newRow("Up at the first item raises nothing")
        << 0 << key(Qt::Key_Up) << QList<int> {} << 0;
    QTest::newRow("Down at the last item raises nothing")
        << 4 << key(Qt::Key_Down) << QList<int> {} << 4;
    QTest::newRow("Right and Left step too") << 2 << ListAction([](auto &list) {
        QTest::keyClick(&list, Qt::Key_Right);
        QTest::keyClick(&list, Qt::Key_Left);
        QTest::keyClick(&list, Qt::Key_Left);
    }) << QList<int> { 3, 2, 1 } << 1;
    QTest::newRow("End and Home") << 2 << ListAction([](auto &list) {
        QTest::keyClick(&list, Qt::Key_End);
        QTest::keyClick(&list, Qt::Key_Home);
    }) << QList<int> { 4, 0 } << 0;
    QTest::newRow("a letter that selects") << 0 << key(Qt::Key_D) << QList<int> { 4 } << 4;
    QTest::newRow("a letter with no item raises nothing")
        << 1 << key(Qt::Key_Z) << QList<int> {} << 1;
    // Two steps down from 1 reach 2 and 3, and one step up returns to 2.
    QTest::newRow("each wheel step") << 1 << ListAction([](auto &list) {
        Wheel(&list, 1);
        Wheel(&list, 1);
        Wheel(&list, -1);
    }) << QList<int> { 2, 3, 2 } << 2;
}

void ToolkitTest::listRaisesSelectedOnlyForUserChoices()
{
    QFETCH(int, start);
    QFETCH(ListAction, action);
    QFETCH(QList<int>, events);
    QFETCH(int, finalIndex);

    QWidget window;
    toolkit::qt::DropDownList list(&window);
    list.addItems(Fruit);
    list.setCurrentIndex(start);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list.setFocus();
    QList<int> seen;
    // What the list shows at the moment of each event. A handler that reads the list instead of
    // the argument must find the new item there.
    QList<int> shownWhenRaised;
    // Connected only after the list is filled and placed, so the setup cannot add to the events
    // seen.
    connect(&list, &toolkit::qt::DropDownList::selected, &list, [&](int index) {
        seen << index;
        shownWhenRaised << list.currentIndex();
    });
    action(list);
    QCOMPARE(seen, events);
    QCOMPARE(shownWhenRaised, events); // the list already shows the new item
    QCOMPARE(list.currentIndex(), finalIndex);
}

void ToolkitTest::listPickInOpenList()
{
    QWidget window;
    toolkit::qt::DropDownList list(&window);
    list.addItems(Fruit);
    // Fewer rows than the five items, so that the height checks below can tell a limited list from
    // one showing everything.
    list.setMaxVisibleItems(3);
    list.setItemHeight(13);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spy is set before the pick, and the count of 1 shows that one choice in the open list
    // raises one event, not one for the move and another for the closing.
    QSignalSpy spy(&list, &toolkit::qt::DropDownList::selected);
    QVERIFY(testing_support::Pick(&list, 2));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(list.currentText(), QStringLiteral("cherry"));

    // The open list drops below the box, three rows of 13 pixels.
    list.showPopup();
    // The view sits inside a top-level popup of its own; that window's geometry is in screen
    // coordinates, hence mapToGlobal for the box below.
    QWidget *popup = list.view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(list.view()->visualRect(list.model()->index(0, 0)).height(), 13);
    // One pixel of overlap with the lower edge of the box is allowed.
    QVERIFY(popup->geometry().top() >= list.mapToGlobal(QPoint(0, list.height())).y() - 1);
    // At least 39 and less than 52 pixels: three whole rows fit and a fourth does not, with some
    // room left for margins.
    QVERIFY(list.view()->viewport()->height() >= 3 * 13);
    QVERIFY(list.view()->viewport()->height() < 4 * 13);
    list.hidePopup();
}

void ToolkitTest::editRaisesTextEditedOnlyForUserEdits()
{
    QWidget window;
    toolkit::qt::EditBox edit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(&edit, &QLineEdit::textEdited);
    edit.setText(QStringLiteral("12"));
    // With "12" selected, the first typed character replaces it. Typing "34" and then Backspace
    // therefore leaves "3" and makes three user edits, one signal each.
    edit.selectAll();
    QCOMPARE(spy.count(), 0);
    QTest::keyClicks(&edit, QStringLiteral("34"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(edit.text(), QStringLiteral("3"));
}

// The entry strings are chosen by name in the test itself; one it does not know would be treated
// as a right click.
void ToolkitTest::editSelectsAllOnEntryExceptLeftClick_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("Shift+Tab") << "backtab" << true;
    QTest::newRow("program moves the focus") << "program" << true;
    QTest::newRow("right click") << "right" << true;
    QTest::newRow("left click") << "left" << false;
}

void ToolkitTest::editSelectsAllOnEntryExceptLeftClick()
{
    QFETCH(QString, entry);
    QFETCH(bool, selectsAll);

    QWidget window;
    // Qt's tab order follows the order of creation, so Tab from the first box and Shift+Tab from
    // the third both lead to the one in the middle.
    toolkit::qt::EditBox before(&window);
    toolkit::qt::EditBox edit(&window);
    toolkit::qt::EditBox after(&window);
    before.setGeometry(0, 0, 80, 21);
    edit.setGeometry(0, 30, 80, 21);
    after.setGeometry(0, 60, 80, 21);
    edit.setText(QStringLiteral("123.5"));
    // Keeps the right-click row from bringing up the edit's own menu.
    edit.setContextMenuPolicy(Qt::NoContextMenu);
    window.show();
    // Waits for an active window, not just an exposed one, because hasFocus() is true only inside
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Puts the caret inside the text with nothing selected, so a full selection afterwards can
    // come only from the entry.
    edit.setCursorPosition(2);
    if (entry == u"backtab") {
        after.setFocus();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
        QTest::keyClick(&after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (entry == u"tab") {
        before.setFocus();
        QTest::keyClick(&before, Qt::Key_Tab);
    } else if (entry == u"program") {
        before.setFocus();
        toolkit::qt::SetFocus(&edit);
    } else {
        // The focus starts elsewhere, so the click is a real entry and not a click in an edit that
        // already has it.
        before.setFocus();
        QTest::mouseClick(
            &edit, entry == u"left" ? Qt::LeftButton : Qt::RightButton, {}, QPoint(4, 10));
    }
    QVERIFY(edit.hasFocus());
    // After a left click the caret goes where the user pointed and nothing is selected.
    QCOMPARE(edit.selectedText(), selectsAll ? QStringLiteral("123.5") : QString());
}

// The selection itself outlives the loss of focus; only its drawing depends on it. The test
// therefore looks at pixels, as selectedText() would be the same in both states.
void ToolkitTest::editSelectionIsDrawnOnlyWithFocus()
{
    QWidget window;
    toolkit::qt::EditBox other(&window);
    toolkit::qt::EditBox edit(&window);
    other.setGeometry(0, 0, 80, 21);
    edit.setGeometry(0, 30, 80, 21);
    edit.setText(QStringLiteral("88888"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // Draws the edit into an image and counts the pixels that have exactly the active highlight
    // colour; each comparison adds 0 or 1.
    const auto highlighted = [&] {
        const QImage image = edit.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == highlight;
        return count;
    };
    edit.selectAll();
    // Without this check, the zero that follows could also mean that nothing was selected.
    QVERIFY(edit.hasSelectedText());
    QCOMPARE(highlighted(), 0);
    edit.setFocus();
    // A loose lower bound: how much of the highlight the digits cover depends on the font.
    QVERIFY(highlighted() > 20);
    other.setFocus();
    QCOMPARE(highlighted(), 0);
}

// In each row, consume and throws tell the handler what to do, and the last four columns give what
// must follow: characters seen, text left, returnPressed signals and error boxes.
void ToolkitTest::keyHandlerSeesCharactersFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("consume");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("seenByHandler");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("returnPressed");
    QTest::addColumn<int>("reports");
    // Both Enter keys reach the handler as a carriage return. Once consumed, the edit must not
    // raise returnPressed.
    QTest::newRow("Enter consumed") << int(Qt::Key_Return) << "" << true << false << "\r"
                                    << "5" << 0 << 0;
    QTest::newRow("keypad Enter consumed") << int(Qt::Key_Enter) << "" << true << false << "\r"
                                           << "5" << 0 << 0;
    QTest::newRow("Enter passed on") << int(Qt::Key_Return) << "" << false << false << "\r"
                                     << "5" << 1 << 0;
    QTest::newRow("letter passed on") << int(Qt::Key_A) << "a" << false << false << "a"
                                      << "5a" << 0 << 0;
    QTest::newRow("letter consumed") << int(Qt::Key_A) << "a" << true << false << "a"
                                     << "5" << 0 << 0;
    // The handler is set to consume, yet sees nothing: keys without a character do not pass
    // through it.
    QTest::newRow("arrow has no character") << int(Qt::Key_Left) << "" << true << false << ""
                                            << "5" << 0 << 0;
    // An error from the handler counts as consuming: one box is reported and the edit never gets
    // the Enter.
    QTest::newRow("throwing handler: reported, key consumed")
        << int(Qt::Key_Return) << "" << false << true << "\r"
        << "5" << 0 << 1;
}

void ToolkitTest::keyHandlerSeesCharactersFirst()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, consume);
    QFETCH(bool, throws);
    QFETCH(QString, seenByHandler);
    QFETCH(QString, textAfter);
    QFETCH(int, returnPressed);
    QFETCH(int, reports);

    QWidget window;
    toolkit::qt::EditBox edit(&window);
    edit.setText(QStringLiteral("5"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit.setFocus();
    // Moves the caret behind the 5 and drops any selection made on entry. Were the 5 still
    // selected, a typed letter would replace it and the text would be "a", not "5a".
    edit.end(false);
    QString seen;
    // The character comes by reference, and the handler consumes the key by setting it to a null
    // QChar. Left alone, it goes on to the edit.
    toolkit::qt::OnKeyPress(&edit, [&](QWidget *sender, QChar &character) {
        // A failed QCOMPARE in here leaves only the lambda, not the test; the failure is still
        // recorded.
        QCOMPARE(sender, &edit);
        seen += character;
        if (throws)
            throw rtl::EOverflow();
        if (consume)
            character = QChar();
    });
    QSignalSpy returns(&edit, &QLineEdit::returnPressed);
    // In place before the key is sent, since the throwing row puts up its modal box while the key
    // is still being handled.
    ModalAnswerer answerer;
    QTest::keyClick(&edit, Qt::Key(key), Qt::NoModifier);
    Q_UNUSED(typed);
    QCOMPARE(seen, seenByHandler);
    QCOMPARE(edit.text(), textAfter);
    QCOMPARE(returns.count(), returnPressed);
    QCOMPARE(int(answerer.Boxes.size()), reports);
}

// A control also fails when only something around it is hidden or disabled: its own flags are not
// enough, the whole chain up to the window counts.
void ToolkitTest::setFocusFailsOnHiddenOrDisabled_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("fails");
    QTest::newRow("visible and enabled") << "ok" << false;
    QTest::newRow("control hidden") << "hidden" << true;
    QTest::newRow("control disabled") << "disabled" << true;
    QTest::newRow("enclosing panel hidden") << "panel hidden" << true;
    QTest::newRow("enclosing panel disabled") << "panel disabled" << true;
    QTest::newRow("window not shown") << "window hidden" << true;
}

void ToolkitTest::setFocusFailsOnHiddenOrDisabled()
{
    QFETCH(QString, state);
    QFETCH(bool, fails);

    QWidget window;
    QWidget panel(&window);
    toolkit::qt::EditBox other(&window);
    toolkit::qt::EditBox edit(&panel);
    other.move(0, 40);
    // The state is set before the window is shown. A child hidden explicitly stays hidden when its
    // parent appears, so show() does not undo it.
    if (state == u"hidden")
        edit.hide();
    if (state == u"disabled")
        edit.setEnabled(false);
    if (state == u"panel hidden")
        panel.hide();
    if (state == u"panel disabled")
        panel.setEnabled(false);
    if (state != u"window hidden") {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Gives the focus to the other box first, so that in the passing row SetFocus has to move
        // it.
        other.setFocus();
    }
    QString message;
    bool familyCaught = false;
    try {
        toolkit::qt::SetFocus(&edit);
    } catch (const rtl::Exception &error) {
        familyCaught = true;
        message = QString::fromStdString(error.message());
    }
    QCOMPARE(familyCaught, fails);
    if (fails) {
        QCOMPARE(message, QStringLiteral("Cannot focus a disabled or invisible window"));
    } else {
        QVERIFY(edit.hasFocus());
        QCOMPARE(window.focusWidget(), &edit);
    }
}

// The rule looks only at the last character: a stop is added when it sorts after the full stop
// itself. Letters, digits and even a question mark get one, while an exclamation mark, a bracket,
// a comma or a space does not.
void ToolkitTest::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("question mark") << "What?"
                                   << "What?.";
    // The slash is 0x2F, directly after the full stop at 0x2E, and so marks the edge of the rule.
    QTest::newRow("slash sorts after the stop") << "a/"
                                                << "a/.";
    // The text ends in a UTF-8 byte above 0x7F. Compared as a signed char it would be negative and
    // sort before the stop, so the comparison has to be unsigned.
    QTest::newRow("Cyrillic letter") << QString::fromUtf8("аршин") << QString::fromUtf8("аршин.");
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("exclamation mark") << "Out of range!"
                                      << "Out of range!";
    QTest::newRow("closing bracket") << "(see above)"
                                     << "(see above)";
    QTest::newRow("comma sorts before the stop") << "a,"
                                                 << "a,";
    QTest::newRow("space") << "trailing "
                           << "trailing ";
    // There is no last character to look at, and the text stays empty.
    QTest::newRow("empty") << ""
                           << "";
}

void ToolkitTest::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(toolkit::ErrorReportText(message.toStdString())), shown);
}

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

void ToolkitTest::escapedErrorsReachTheReport_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("shown");
    QTest::newRow("overflow") << Thrower([] { throw rtl::EOverflow(); })
                              << "Floating point overflow.";
    // The widget is never shown, so SetFocus throws; the unwinding then destroys the widget before
    // the report is made.
    QTest::newRow("focus error") << Thrower([] {
        QWidget hidden;
        toolkit::qt::SetFocus(&hidden);
    }) << "Cannot focus a disabled or invisible window.";
    QTest::newRow("standard error")
        << Thrower([] { throw std::runtime_error("disk full"); }) << "disk full.";
    // A thrown int carries no message, so a fixed text stands in for it and gets its stop by the
    // same rule.
    QTest::newRow("not an error object") << Thrower([] { throw 7; }) << "Unknown error.";
}

void ToolkitTest::escapedErrorsReachTheReport()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, shown);

    // Starts as true, so the false checked at the end can only come from Guarded.
    bool finished = true;
    {
        ModalAnswerer answerer;
        // The timer fires while QTRY_COMPARE below runs the event loop. Guarded is called inside
        // that wait, so it has returned and set the flag before the wait can end, and capturing
        // locals by reference holds good.
        QTimer::singleShot(0, [&] { finished = toolkit::Guarded(thrower); });
        QTRY_COMPARE(int(answerer.Boxes.size()), 1);
        const auto &box = answerer.Boxes.front();
        QCOMPARE(box.Text, shown);
        QCOMPARE(box.Caption, QStringLiteral("Zintaro"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // An error caught here belongs to no window, so the box has no owner and has to block the
        // whole application instead.
        QCOMPARE(box.Owner, nullptr);
        QVERIFY(box.ApplicationModal);
    }
    QVERIFY(!finished);
    // With nothing thrown, Guarded returns true.
    QVERIFY(toolkit::Guarded([] {}));
}

void ToolkitTest::errorBoxIsOwnedByItsWindow()
{
    toolkit::Window owner("owner", toolkit::Frame::Sizeable);
    owner.Show();
    ModalAnswerer answerer;
    // Deferred for the same reason as above: the box comes up while the wait below is running,
    // with the answerer already in place.
    QTimer::singleShot(
        0, [&owner] { toolkit::ShowErrorBox(&owner, "Out of range!", "Temperature"); });
    QTRY_COMPARE(int(answerer.Boxes.size()), 1);
    const auto &box = answerer.Boxes.front();
    // The text ends in an exclamation mark and appears unchanged, and the caption is the one
    // passed in, not the application's title.
    QCOMPARE(box.Text, QStringLiteral("Out of range!"));
    QCOMPARE(box.Caption, QStringLiteral("Temperature"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Owner, toolkit::qt::Widget(owner));
    QVERIFY(box.ApplicationModal);
}

// A button with a hint and a plain place below it.
struct ToolkitTest::HintWindow
{
    // Declared first because the two children take its address as their parent. Members are
    // destroyed in reverse, so the children go first and the window does not try to delete them.
    QWidget Window;
    QPushButton First { QStringLiteral("one"), &Window };
    QLabel Plain { QStringLiteral("plain"), &Window };

    HintWindow()
    {
        Window.resize(200, 80);
        // The button fills the upper left and the label the lower half. They do not overlap, so
        // the pointer is over one at a time.
        First.setGeometry(0, 0, 60, 40);
        Plain.setGeometry(0, 40, 200, 40);
        toolkit::qt::SetHint(&First, QStringLiteral("First hint"));
        Window.show();
    }
};

namespace {

// Moves the pointer onto widget and waits until the widget knows: on a real
// X server the pointer moves there and the crossing comes back later.
bool MoveOnto(QWidget *widget, QPoint at)
{
    QTest::mouseMove(widget, at);
    // Gives up after two seconds and returns false, so callers have to check the result.
    return QTest::qWaitFor([widget] { return widget->underMouse(); }, 2000);
}

} // namespace

void ToolkitTest::hintShowsBelowThePointerInToolTipColours()
{
    HintWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    // The pointer starts on the place without a hint, so that moving to the button is a real
    // entry, wherever the pointer was before.
    QVERIFY(MoveOnto(&w.Plain, QPoint(100, 20)));
    QVERIFY(MoveOnto(&w.First, QPoint(30, 20)));
    // The hint comes after a delay, so its state is polled; ten seconds is only the upper limit.
    QTRY_COMPARE_WITH_TIMEOUT(
        toolkit::qt::CurrentHintState(), toolkit::qt::HintState::Shown, 10000);
    QWidget *hint = toolkit::qt::HintWindow();
    QVERIFY(hint && hint->isVisible());
    // The cast gives null if the hint window is not a QLabel, so the test relies on it being one.
    QCOMPARE(qobject_cast<QLabel *>(hint)->text(), QStringLiteral("First hint"));
    // Just below the pointer, whole, in the tool-tip colours.
    const QPoint pointer = w.First.mapToGlobal(QPoint(30, 20));
    // Both positions are in screen coordinates: the hint's left edge lines up with the pointer,
    // and its top lies lower.
    QCOMPARE(hint->pos().x(), pointer.x());
    QVERIFY(hint->pos().y() > pointer.y());
    // A size equal to the size hint means the text is not cut off.
    QCOMPARE(hint->size(), hint->sizeHint());
    QCOMPARE(
        hint->palette().color(QPalette::Window), QToolTip::palette().color(QPalette::ToolTipBase));
}

void ToolkitTest::localeChangeRunsTheAction()
{
    // The watch stays for the rest of the run: it counts into a shared cell.
    const auto calls = std::make_shared<int>(0);
    // The lambda holds its own share of the counter, so the count stays valid even if the action
    // runs after this function has returned.
    toolkit::WhenLocaleChanges([calls] { ++*calls; });
    QWidget window; // Qt passes the change on to each window; the action runs once
    window.show();
    QEvent change(QEvent::LocaleChange);
    // Sent to the application object, which is where Qt announces a change of locale.
    QApplication::sendEvent(qApp, &change);
    // The window gets a copy of the event as well; a watch that also counted this one would reach
    // 2.
    QCOMPARE(*calls, 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
