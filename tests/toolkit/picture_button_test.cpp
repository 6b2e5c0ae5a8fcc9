// The picture button drawn offscreen and read back pixel by pixel: which cell
// shows, how the disabled cell and caption are coloured, where the picture
// and caption sit, and what the Close kind does.
#include "resources/pictures/pictures.h"
#include "toolkit/button_face.h"
#include "toolkit/qt/picture_button.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using toolkit::qt::PictureButton;

namespace {

// Colours no picture uses, so that every pixel found in them was drawn by
// the button for that role.
const QRgb Face = qRgb(200, 200, 200);
const QRgb Highlight = qRgb(255, 128, 0);
const QRgb Shadow = qRgb(0, 128, 255);
const QRgb CaptionInk = qRgb(128, 0, 64);
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Lime = qRgb(0, 255, 0);

const QSize DesignSize(55, 45);

void Prepare(PictureButton &button, const QString &caption)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, Face);
    palette.setColor(QPalette::Light, Highlight);
    palette.setColor(QPalette::Dark, Shadow);
    palette.setColor(QPalette::ButtonText, CaptionInk);
    button.setPalette(palette);
    // Whole pixels in one colour: the caption's ink can be told from the face.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    button.setText(caption);
    button.setGlyphStrip(toolkit::DecodedPicture(pictures::Picture::CalcStrip));
    button.resize(DesignSize);
}

QImage Render(PictureButton &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Cell(int index)
{
    return pictures::Load(pictures::Picture::CalcStrip)
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(index * toolkit::GlyphCell, 0, toolkit::GlyphCell, toolkit::GlyphCell);
}

// Where `cell` appears in `image`, every non-olive pixel in its colour after
// `recolour`; nullopt when nowhere.
std::optional<QPoint> Find(const QImage &image, const QImage &cell, QRgb (*recolour)(QRgb))
{
    for (int top = 0; top + cell.height() <= image.height(); ++top)
        for (int left = 0; left + cell.width() <= image.width(); ++left) {
            bool match = true;
            for (int y = 0; match && y < cell.height(); ++y)
                for (int x = 0; match && x < cell.width(); ++x) {
                    const QRgb want = cell.pixel(x, y);
                    match = want == Olive || image.pixel(left + x, top + y) == recolour(want);
                }
            if (match)
                return QPoint(left, top);
        }
    return std::nullopt;
}

QRgb AsDrawn(QRgb colour)
{
    return colour;
}

QRgb Engraved(QRgb colour)
{
    if (colour == qRgb(255, 255, 255))
        return Highlight;
    if (colour == qRgb(128, 128, 128))
        return Shadow;
    return colour;
}

QList<QPoint> PixelsOf(const QImage &image, QRgb colour, const QRect &area)
{
    QList<QPoint> found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                found.append(QPoint(x, y));
    return found;
}

QRect CaptionArea(const PictureButton &button)
{
    const toolkit::Rect caption = button.layoutFor(button.size()).Caption;
    return QRect(0, caption.Top - 1, button.width(), button.height() - caption.Top + 1);
}

} // namespace

class PictureButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutCentresPictureAboveCaption();
    void eachStateShowsItsCellWithoutTheTransparentColour_data();
    void eachStateShowsItsCellWithoutTheTransparentColour();
    void disabledCaptionIsEmbossed();
    void pressedShiftsPictureAndCaptionByOnePixel();
    void ampersandUnderlinesTheAcceleratorLetter();
    void acceleratorClicks();
    void kindDecidesWhetherTheWindowCloses_data();
    void kindDecidesWhetherTheWindowCloses();
};

void PictureButtonTest::layoutCentresPictureAboveCaption()
{
    PictureButton button;
    Prepare(button, QStringLiteral("&Calculate"));
    const int textHeight = button.fontMetrics().height();
    const QImage image = Render(button);

    const auto glyph = Find(image, Cell(0), AsDrawn);
    QVERIFY(glyph);
    const int block = toolkit::GlyphCell + toolkit::GlyphSpacing + textHeight;
    QCOMPARE(*glyph, QPoint((55 - 18) / 2, (45 - block) / 2));

    // The ink of the caption lies in its line, under the gap, centred.
    const QList<QPoint> ink = PixelsOf(image, CaptionInk, image.rect());
    QVERIFY(!ink.isEmpty());
    QRect inked;
    for (const QPoint &p : ink)
        inked |= QRect(p, QSize(1, 1));
    QVERIFY(inked.top() >= glyph->y() + toolkit::GlyphCell + toolkit::GlyphSpacing);
    QVERIFY(inked.bottom() < glyph->y() + block);
    // Side bearings leave the ink up to a pixel or two off the advance's centre.
    QVERIFY2(qAbs(inked.left() - (55 - 1 - inked.right())) <= 3,
        qPrintable(
            QStringLiteral("caption ink spans %1..%2").arg(inked.left()).arg(inked.right())));
}

void PictureButtonTest::eachStateShowsItsCellWithoutTheTransparentColour_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled: first cell") << true;
    QTest::newRow("disabled: second cell, white and grey recoloured") << false;
}

void PictureButtonTest::eachStateShowsItsCellWithoutTheTransparentColour()
{
    QFETCH(bool, enabled);
    PictureButton button;
    Prepare(button, QStringLiteral("&Calculate"));
    button.setEnabled(enabled);
    const QImage image = Render(button);

    const auto at = enabled ? Find(image, Cell(0), AsDrawn) : Find(image, Cell(1), Engraved);
    QVERIFY(at);
    const toolkit::Rect glyph = button.layoutFor(DesignSize).Glyph;
    QCOMPARE(*at, QPoint(glyph.Left, glyph.Top));
    QVERIFY(PixelsOf(image, Olive, image.rect()).isEmpty());
    // The running man's body is lime; none of it may show on a disabled button.
    QCOMPARE(PixelsOf(image, Lime, image.rect()).isEmpty(), !enabled);
    // Where the cell is transparent the button's face shows: the same pixels
    // as on a button whose picture is all transparent.
    PictureButton blank;
    Prepare(blank, QStringLiteral("&Calculate"));
    blank.setGlyphStrip({ 36, 18, std::vector<std::uint32_t>(36 * 18, Olive) });
    blank.setEnabled(enabled);
    const QImage face = Render(blank);
    const QImage cell = Cell(enabled ? 0 : 1);
    int transparent = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) == Olive) {
                ++transparent;
                QCOMPARE(image.pixel(*at + QPoint(x, y)), face.pixel(*at + QPoint(x, y)));
            }
    QVERIFY(transparent > 0);
}

void PictureButtonTest::disabledCaptionIsEmbossed()
{
    PictureButton button;
    Prepare(button, QStringLiteral("&Calculate"));
    const QRect area = CaptionArea(button);
    const QList<QPoint> ink = PixelsOf(Render(button), CaptionInk, area);
    QVERIFY(!ink.isEmpty());

    button.setEnabled(false);
    const QImage image = Render(button);
    QVERIFY(PixelsOf(image, CaptionInk, area).isEmpty());
    // The shadow copy sits where the text was, drawn last; the highlight copy
    // one pixel right and down shows wherever the shadow does not cover it.
    for (const QPoint &p : ink) {
        QCOMPARE(image.pixel(p), Shadow);
        const QPoint below = p + QPoint(1, 1);
        if (!ink.contains(below))
            QCOMPARE(image.pixel(below), Highlight);
    }
}

void PictureButtonTest::pressedShiftsPictureAndCaptionByOnePixel()
{
    PictureButton button;
    Prepare(button, QStringLiteral("&Calculate"));
    const QImage up = Render(button);
    button.setDown(true);
    const QImage down = Render(button);

    const auto glyphUp = Find(up, Cell(0), AsDrawn);
    const auto glyphDown = Find(down, Cell(0), AsDrawn);
    QVERIFY(glyphUp && glyphDown);
    QCOMPARE(*glyphDown, *glyphUp + QPoint(1, 1));

    QList<QPoint> shifted;
    for (const QPoint &p : PixelsOf(up, CaptionInk, CaptionArea(button)))
        shifted.append(p + QPoint(1, 1));
    QCOMPARE(PixelsOf(down, CaptionInk, CaptionArea(button)), shifted);
}

void PictureButtonTest::ampersandUnderlinesTheAcceleratorLetter()
{
    PictureButton marked;
    Prepare(marked, QStringLiteral("&Calculate"));
    PictureButton plain;
    Prepare(plain, QStringLiteral("Calculate"));
    const QList<QPoint> withMark = PixelsOf(Render(marked), CaptionInk, CaptionArea(marked));
    const QList<QPoint> without = PixelsOf(Render(plain), CaptionInk, CaptionArea(plain));

    // The same letters in the same place, plus one line under the first:
    // no '&' drawn, no letter moved.
    QList<QPoint> extra;
    for (const QPoint &p : without)
        QVERIFY2(withMark.contains(p), "the marked caption lost or moved a letter");
    for (const QPoint &p : withMark)
        if (!without.contains(p))
            extra.append(p);
    QVERIFY2(!extra.isEmpty(), "no underline");
    int firstInk = 55;
    for (const QPoint &p : without)
        firstInk = std::min(firstInk, p.x());
    for (const QPoint &p : extra) {
        QCOMPARE(p.y(), extra.first().y());
        QVERIFY(p.x() >= firstInk - 1 && p.x() < firstInk + 9); // under the 'C'
    }
}

void PictureButtonTest::acceleratorClicks()
{
    QWidget window;
    auto *button = new PictureButton(&window);
    Prepare(*button, QStringLiteral("E&xit"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // The accelerator clicks at once, before the next key is taken; a
    // disabled button's letter does nothing.
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!button->isDown());
    button->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    QVERIFY(!button->isDown());
    QTest::qWait(150); // where a late click would land
    QCOMPARE(clicks.count(), 1);
}

void PictureButtonTest::kindDecidesWhetherTheWindowCloses_data()
{
    QTest::addColumn<PictureButton::Kind>("kind");
    QTest::addColumn<bool>("closes");
    QTest::newRow("plain") << PictureButton::Kind::Plain << false;
    QTest::newRow("help: a plain click, no help context") << PictureButton::Kind::Help << false;
    QTest::newRow("close") << PictureButton::Kind::Close << true;
}

void PictureButtonTest::kindDecidesWhetherTheWindowCloses()
{
    QFETCH(PictureButton::Kind, kind);
    QFETCH(bool, closes);
    QWidget window;
    auto *inner = new QWidget(&window); // the window, not the direct parent
    auto *button = new PictureButton(inner);
    Prepare(*button, QStringLiteral("E&xit"));
    button->setKind(kind);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool openWhenClicked = false;
    connect(
        button, &QAbstractButton::clicked, &window, [&] { openWhenClicked = window.isVisible(); });

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(inner->isVisibleTo(&window), true);
    QCOMPARE(openWhenClicked, !closes); // closed before the handlers run
}

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
