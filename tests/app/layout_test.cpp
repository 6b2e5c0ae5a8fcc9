// The main window's look before any handler has run, against its design
// table: the window, each control's place, kind, text, font and colours,
// the hints and the accessible names. Places, the tab order and the keys
// are the forms suite's (tests/forms).
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "toolkit/hints.h"
#include "toolkit/qt/drop_down_list.h"
#include "toolkit/qt/edit_box.h"
#include "toolkit/qt/hints.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_button.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>

using toolkit::qt::Widget;

namespace {

// The window's background, compared with pixels of the grabbed image.
const QColor Teal(0, 128, 128);

// Takes a point in the window's pixels, while the image is stored in device pixels: at a ratio of
// 1.5 the point (200, 100) reads image pixel (300, 150). The match is exact, so a blended pixel at
// the edge of a letter counts as neither colour.
bool SameColour(const QImage &image, QPoint at, const QColor &colour)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(at.x() * ratio), int(at.y() * ratio)) == colour;
}

// One pixel either way where a device pixel is not a whole number of the
// window's pixels, none otherwise.
int Slack(const QWidget &window)
{
    // Ratios of 1 and 2 are whole and give 0; 1.25 and 1.5 give 1.
    const qreal ratio = window.devicePixelRatioF();
    return qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
}

} // namespace

// Every test builds its own form, so moving or resizing one leaves the others alone. The rows are
// named after the controls' object names, and the tests find the control by the row's name:
// renaming a row breaks the lookup.
class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    // Must be set before a form is built, as a new form already shows a converted value with its
    // decimal mark.
    void init() { convert::DecimalMark = '.'; }

    void theWindow();
    void centredOnlyAtTheFirstShowing();
    void controls_data();
    void controls();
    void labelsSizeToTheirText_data();
    void labelsSizeToTheirText();
    void titleShadowSitsBelowRight();
    void extraAreaIsTealAndNothingScrolls();
    void accessibleNames_data();
    void accessibleNames();
};

void LayoutTest::theWindow()
{
    Tmeas_form form;
    // The title, flags, icon and font are read before show(), so they have to be in place once the
    // form is built.
    QCOMPARE(Widget(form)->windowTitle(), QStringLiteral("Zintaro v3.0"));
    const Qt::WindowFlags flags = Widget(form)->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint)); // sizeable
    QVERIFY(!Widget(form)->windowIcon().isNull());
    QCOMPARE(Widget(form)->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Widget(form)->font().pixelSize(), 11);
    QCOMPARE(toolkit::HintPause(), 1000); // set by the window's creation
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    // The frame is known before the first showing (the offscreen platform
    // tells it, a window manager answers when asked): the outer size is the
    // design's, unless a frame is so large (mutter's title bar) that the
    // controls would not fit; then the client area is what they need. At a
    // fractional scale a frame of whole device pixels may be a fraction of a
    // pixel here.
    const QSize outer = Widget(form)->frameGeometry().size();
    const QSize frame = outer - Widget(form)->size();
    // expandedTo takes the larger width and the larger height separately. A frame adding 12 x 32
    // gives 303 x 210, just the design's size. One adding 12 x 37 needs 178 + 37 = 215 in height,
    // so 303 x 215 is expected.
    const QSize expected = QSize(303, 210).expandedTo(QSize(291, 178) + frame);
    const int slack = Slack(*Widget(form));
    QVERIFY2(std::abs(outer.width() - expected.width()) <= slack
            && std::abs(outer.height() - expected.height()) <= slack,
        qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
    // Whatever the frame takes, the client area has to hold all the controls: the right edge of
    // the unit lists is at 82 + 209 = 291 and the bottom of the lower one at 157 + 21 = 178.
    QVERIFY(Widget(form)->width() >= 291 && Widget(form)->height() >= 178);
    // The room the controls need decides the first size only. It is not kept as a minimum, so the
    // user may still make the window smaller.
    QCOMPARE(Widget(form)->minimumSize(), QSize(0, 0));
}

void LayoutTest::centredOnlyAtTheFirstShowing()
{
    Tmeas_form form;
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    // The whole screen, not the part that panels leave free, is what the window is centred in.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = Widget(form)->frameGeometry();
    const int slack = Slack(*Widget(form));
    // The outer frame is centred, with halves dropped: on a screen 800 wide a frame of 303 starts
    // at (800 - 303) / 2 = 248. A window larger than the screen starts at 0, so its title bar
    // stays in reach.
    QVERIFY2(std::abs(outer.left() - std::max(0, (screen.width() - outer.width()) / 2)) <= slack,
        qPrintable(QString::number(outer.left())));
    QVERIFY2(std::abs(outer.top() - std::max(0, (screen.height() - outer.height()) / 2)) <= slack,
        qPrintable(QString::number(outer.top())));
    // move() places the frame's corner, not the client area's, so the same point is expected from
    // frameGeometry(). Centring again at the second showing would lose the place the user chose.
    Widget(form)->move(10, 20);
    Widget(form)->hide();
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    QCOMPARE(Widget(form)->frameGeometry().topLeft(), QPoint(10, 20));
}

void LayoutTest::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("visibleItems");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("hint");

    // Asked for at run time, as the input box has the application's own base colour. This works
    // because initTestCase() runs before any data function.
    const QColor window = QApplication::palette().color(QPalette::Base);
    // An invalid colour that fills the column for lists and buttons, whose background is not
    // compared. The 0 under visibleItems does the same for boxes and buttons.
    const QColor none;
    QTest::newRow("meas") << "list" << QRect(119, 66, 171, 21) << "Cubic" << 12 << none << false
                          << "";
    QTest::newRow("m_in") << "list" << QRect(82, 112, 209, 21) << "barrel, bulk" << 15 << none
                          << false << "";
    QTest::newRow("m_out") << "list" << QRect(82, 157, 209, 21) << "rod" << 15 << none << false
                           << "";
    QTest::newRow("v_in") << "edit" << QRect(4, 113, 71, 21) << "1" << 0 << window << false << "";
    // Read-only and grey, and already filled: the form converts its starting "1" from "barrel,
    // bulk" to "rod" without waiting for a key.
    QTest::newRow("v_out") << "edit" << QRect(4, 157, 71, 21) << "0.00791519434628975" << 0
                           << QColor(192, 192, 192) << true << "";
    // The four buttons touch without a gap: 2 + 55 = 57 is where the second column starts, and 2 +
    // 45 = 47 the second row. The "&" marks the letter that Alt presses.
    QTest::newRow("calc") << "button" << QRect(2, 2, 55, 45) << "&Calculate" << 0 << none << false
                          << "Calculates Out value...";
    QTest::newRow("swpem") << "button" << QRect(2, 47, 55, 45) << "&Swap'em" << 0 << none << false
                           << "Swaps In and Out units...";
    QTest::newRow("abt") << "button" << QRect(57, 2, 55, 45) << "&About" << 0 << none << false
                         << "";
    QTest::newRow("exit_") << "button" << QRect(57, 47, 55, 45) << "E&xit" << 0 << none << false
                           << "";
}

void LayoutTest::controls()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, visibleItems);
    QFETCH(QColor, background);
    QFETCH(bool, readOnly);
    QFETCH(QString, hint);

    Tmeas_form form;
    // The row's name, such as "m_in", is the control's object name.
    auto *control = Widget(form)->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(control);
    // Its place in the window's own pixels (the table's on every backend is
    // the forms suite's), at any scale.
    QCOMPARE(control->geometry(), place);
    // font() gives the family asked for, not the one the system puts in its place. The size is set
    // in pixels, so the screen's dots per inch do not change it.
    QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(control->font().pixelSize(), 11);
    QCOMPARE(toolkit::qt::Hint(control), hint);
    // The policy is a set of flags, and one that also allows clicking contains TabFocus. Hence the
    // mask instead of a plain comparison.
    QCOMPARE(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // The casts below also check the class: a plain Qt control in place of the toolkit's own gives
    // null and fails.
    if (kind == u"list") {
        auto *list = qobject_cast<toolkit::qt::DropDownList *>(control);
        QVERIFY(list);
        QVERIFY(!list->isEditable());
        QCOMPARE(list->currentText(), text);
        QCOMPARE(list->maxVisibleItems(), visibleItems);
        QCOMPARE(list->itemHeight(), 13);
    } else if (kind == u"edit") {
        auto *edit = qobject_cast<toolkit::qt::EditBox *>(control);
        QVERIFY(edit);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->isReadOnly(), readOnly);
        QCOMPARE(edit->hasFrame(), true);
        // 32767 is QLineEdit's own default.
        QVERIFY(edit->maxLength() >= 32767); // no limit of our own
        QCOMPARE(edit->palette().color(QPalette::Base), background);
        // The grey result box keeps the normal text colour, so being read-only must not dim its
        // number.
        QCOMPARE(
            edit->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        // What the box shows starts with the first character.
        QCOMPARE(edit->cursorPosition(), readOnly ? 0 : int(text.size()));
    } else {
        auto *button = qobject_cast<toolkit::qt::PictureButton *>(control);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        // In a dialog a default button also answers Enter pressed in another control. Enter in the
        // input box has to convert, and on a focused button it has to press that one.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // About is of kind Help and Exit of kind Close; Calculate and Swap'em are both Plain.
        QCOMPARE(button->kind(),
            control->objectName() == u"abt"         ? toolkit::qt::PictureButton::Kind::Help
                : control->objectName() == u"exit_" ? toolkit::qt::PictureButton::Kind::Close
                                                    : toolkit::qt::PictureButton::Kind::Plain);
    }
}

void LayoutTest::labelsSizeToTheirText_data()
{
    QTest::addColumn<QString>("text");
    // Only the corner of this rectangle is matched exactly. Its width and height are compared
    // within limits, as the text is drawn in a substitute font.
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QColor>("colour");
    // The title is made of two labels with the same text: this black one is the shadow of the
    // yellow Label2, which lies 1 pixel to the left and 2 higher.
    QTest::newRow("Label1") << "Zintaro v3.0" << QRect(122, 12, 161, 28) << "Arial" << 24
                            << QColor(Qt::black);
    QTest::newRow("Label2") << "Zintaro v3.0" << QRect(121, 10, 161, 28) << "Arial" << 24
                            << QColor(Qt::yellow);
    QTest::newRow("Label3") << "Measures:" << QRect(120, 50, 49, 13) << "MS Sans Serif" << 11
                            << QColor(Qt::white);
    QTest::newRow("Label4") << "In value" << QRect(6, 97, 38, 13) << "MS Sans Serif" << 11
                            << QColor(Qt::white);
    QTest::newRow("Label5") << "Out value" << QRect(5, 142, 46, 13) << "MS Sans Serif" << 11
                            << QColor(Qt::white);
    QTest::newRow("Label6") << "In units" << QRect(84, 97, 34, 13) << "MS Sans Serif" << 11
                            << QColor(Qt::white);
    QTest::newRow("Label7") << "Out units" << QRect(84, 142, 42, 13) << "MS Sans Serif" << 11
                            << QColor(Qt::white);
}

void LayoutTest::labelsSizeToTheirText()
{
    QFETCH(QString, text);
    QFETCH(QRect, design);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QColor, colour);

    Tmeas_form form;
    auto *label = Widget(form)->findChild<QLabel *>(QTest::currentDataTag());
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), design.topLeft());
    // The label takes the size its text needs in the font really used, not the size in the design
    // table.
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->font().family(), family);
    QCOMPARE(label->font().pixelSize(), pixels);
    // Only the title has 24 pixels, so the size tells whether bold italic is expected.
    QCOMPARE(label->font().bold(), pixels == 24);
    QCOMPARE(label->font().italic(), pixels == 24);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // The teal must show through. A filled background on the yellow title would also cover the
    // shadow under it.
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // Both "Arial" and "MS Sans Serif" have to resolve to this font. With another one the widths
    // below would mean nothing, so a missing font fails the test with a message that says why.
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QFAIL("Liberation Sans is not installed (tools/setup.sh installs fonts-liberation)");
    // QFontInfo tells the font really used, while font() above gave the name asked for.
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    // The metric-compatible font gives the design's text height, and widths
    // close to the design's (never wider than the title's room).
    QVERIFY2(std::abs(label->height() - design.height()) <= 1,
        qPrintable(QString::number(label->height())));
    // For the title, 161 wide in the design, the limits are 128 and 167; for "In units", 34 wide,
    // they are 27 and 40. The product comes before the division because these are whole numbers: 8
    // / 10 alone would be 0.
    QVERIFY2(label->width() <= design.width() + 6, qPrintable(QString::number(label->width())));
    QVERIFY2(
        label->width() >= design.width() * 8 / 10, qPrintable(QString::number(label->width())));
}

void LayoutTest::titleShadowSitsBelowRight()
{
    Tmeas_form form;
    // (121, 10) plus (1, 2) gives (122, 12), the shadow's place in the table.
    QCOMPARE(Widget<QLabel>(form.Label1)->pos(), Widget<QLabel>(form.Label2)->pos() + QPoint(1, 2));
    // Later children are drawn over earlier ones: the yellow copy is on top,
    // and every label comes before the controls.
    const QObjectList children = Widget(form)->children();
    QVERIFY(children.indexOf(Widget(form.Label1)) < children.indexOf(Widget(form.Label2)));
    QVERIFY(children.indexOf(Widget(form.Label7)) < children.indexOf(Widget(form.meas)));
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    // grab() draws the client area without the frame, so the labels' own coordinates fit the image
    // once SameColour has scaled them.
    const QImage image = Widget(form)->grab().toImage();
    int yellow = 0;
    int black = 0;
    // Runs from the yellow label's top left corner to the shadow's bottom right, an area that
    // takes in both. It steps in the window's pixels, not the image's, so a higher scale does not
    // multiply the counts.
    for (int y = Widget<QLabel>(form.Label2)->y();
         y < Widget<QLabel>(form.Label1)->geometry().bottom(); ++y)
        for (int x = Widget<QLabel>(form.Label2)->x();
             x < Widget<QLabel>(form.Label1)->geometry().right(); ++x) {
            // A match adds 1, a miss 0.
            yellow += SameColour(image, { x, y }, Qt::yellow);
            black += SameColour(image, { x, y }, Qt::black);
        }
    // Fewer black pixels are asked for, as the shadow shows only where the yellow copy leaves it
    // uncovered. With the labels stacked the other way black would cover the yellow.
    QVERIFY2(
        yellow > 150 && black > 40, qPrintable(QStringLiteral("%1 %2").arg(yellow).arg(black)));
}

void LayoutTest::extraAreaIsTealAndNothingScrolls()
{
    Tmeas_form form;
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    // This point is bare window: below the measure list, which ends at 66 + 21 = 87, above the
    // unit list at 112, and right of the "In units" label.
    QVERIFY(SameColour(Widget(form)->grab().toImage(), { 200, 100 }, Teal));
    Widget(form)->resize(500, 400);
    // A window manager may apply the new size later, so the test waits for it before looking at
    // the controls.
    QTRY_COMPARE(Widget(form)->size(), QSize(500, 400));
    QCOMPARE(Widget<QComboBox>(form.m_out)->geometry(), QRect(82, 157, 209, 21));
    // A point that exists only in the enlarged window, so it shows that the added area is painted
    // too.
    QVERIFY(SameColour(Widget(form)->grab().toImage(), { 480, 380 }, Teal));
    // Now the output list, at 157 from the top, lies wholly outside the window. It must still keep
    // its place, and no scroll bar may appear to reach it.
    Widget(form)->resize(150, 100);
    QTRY_COMPARE(Widget(form)->size(), QSize(150, 100));
    QCOMPARE(Widget<QComboBox>(form.m_out)->geometry(), QRect(82, 157, 209, 21));
    // Direct children only: a drop-down list can have a scrolling view of its own deeper down,
    // which is no concern here.
    QCOMPARE(
        Widget(form)->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
    QVERIFY(Widget(form)
                ->findChildren<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly)
                .isEmpty());
}

void LayoutTest::accessibleNames_data()
{
    // The names as they should be read out: "&Calculate" loses its mark and "Measures:" its colon.
    QTest::addColumn<QString>("name");
    QTest::newRow("meas") << "Measures";
    QTest::newRow("v_in") << "In value";
    QTest::newRow("m_in") << "In units";
    QTest::newRow("v_out") << "Out value";
    QTest::newRow("m_out") << "Out units";
    QTest::newRow("calc") << "Calculate";
    QTest::newRow("swpem") << "Swap'em";
    QTest::newRow("abt") << "About";
    QTest::newRow("exit_") << "Exit";
}

void LayoutTest::accessibleNames()
{
    QFETCH(QString, name);
    Tmeas_form form;
    Widget(form)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
    auto *control = Widget(form)->findChild<QWidget *>(QTest::currentDataTag());
    // Qt owns the returned interface, so it is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    // On Linux Qt names a drop-down list by its label relation and gives its
    // current item as the name; a screen reader reads the label.
    QStringList names { accessible->text(QAccessible::Name) };
    // Each entry pairs a related object with the kind of relation. The label's "Measures:" is
    // stripped to "Measures" before the comparison.
    for (const auto &[other, relation] : accessible->relations(QAccessible::Label))
        names << other->text(QAccessible::Name).remove(u':');
    QVERIFY2(names.contains(name), qPrintable(names.join(u',')));
    // The output box is named after its label, so the number itself has to reach a screen reader
    // as the value.
    if (control == Widget(form.v_out))
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("0.00791519434628975"));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
