// The built-in pictures: each loads from its file and, the same, from the
// copy compiled into the program; has its size, keeps to the 16-colour palette, and the
// strips carry the olive transparent colour where the button looks for it.
#include "resources/pictures/pictures.h"

#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// qRgb() sets alpha to 255, so a lookup with a translucent pixel misses even when its red, green
// and blue are listed.
const QSet<QRgb> Palette = {
    qRgb(0, 0, 0),
    qRgb(128, 0, 0),
    qRgb(0, 128, 0),
    qRgb(128, 128, 0),
    qRgb(0, 0, 128),
    qRgb(128, 0, 128),
    qRgb(0, 128, 128),
    qRgb(192, 192, 192),
    qRgb(128, 128, 128),
    qRgb(255, 0, 0),
    qRgb(0, 255, 0),
    qRgb(255, 255, 0),
    qRgb(0, 0, 255),
    qRgb(255, 0, 255),
    qRgb(0, 255, 255),
    qRgb(255, 255, 255),
};
const QRgb Olive = qRgb(128, 128, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);

// Gathers the distinct colours of an area. QRect's right() and bottom() are inclusive, hence the
// <= in the loops: QRect(18, 0, 18, 18) covers columns 18 to 35. The area must lie inside the
// image, since pixel() has no valid colour to give outside it.
QSet<QRgb> ColoursIn(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, and runs the test once for
    // each row that it adds.
    void loadsWithSizeAndPalette_data();
    void loadsWithSizeAndPalette();
    void stripsHaveOliveCornerAndEngravedSecondCell_data();
    void stripsHaveOliveCornerAndEngravedSecondCell();
    void iconIsOpaqueWithoutTheTransparentColour();
};

void PicturesTest::loadsWithSizeAndPalette_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // A strip is two 18 by 18 cells side by side, which the cell test below relies on.
    QTest::newRow("calc") << QString(pictures::CalcStrip) << QSize(36, 18);
    QTest::newRow("swpem") << QString(pictures::SwapStrip) << QSize(36, 18);
    QTest::newRow("abt") << QString(pictures::HelpStrip) << QSize(36, 18);
    QTest::newRow("exit") << QString(pictures::CloseStrip) << QSize(36, 18);
    QTest::newRow("icon") << QString(pictures::ProgramIcon) << QSize(32, 32);
}

void PicturesTest::loadsWithSizeAndPalette()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // The file in the source tree, and the copy the program carries.
    const QImage image(QStringLiteral(ZINTARO_PICTURES_DIR "/") + path.section(u'/', -1));
    QVERIFY2(!image.isNull(), qPrintable(path + " did not load"));
    QCOMPARE(image.size(), size);
    // QImage equality also compares the pixel format, so the carried copy is first brought to the
    // format of the file's image.
    QCOMPARE(pictures::Load(path.toLatin1().constData()).toImage().convertToFormat(image.format()),
        image);
    // ARGB32 keeps any transparency as alpha, where RGB32 would hide it from the check below.
    const QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb pixel = opaque.pixel(x, y);
            // A failure returns from the slot, so only the first bad pixel of a picture is
            // reported, as alpha, red, green, blue: opaque olive reads #ff808000.
            QVERIFY2(qAlpha(pixel) == 255 && Palette.contains(pixel),
                qPrintable(QStringLiteral("%1 (%2, %3) is #%4")
                               .arg(path)
                               .arg(x)
                               .arg(y)
                               .arg(pixel, 8, 16, QLatin1Char('0'))));
        }
}

void PicturesTest::stripsHaveOliveCornerAndEngravedSecondCell_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("calc") << QString(pictures::CalcStrip);
    QTest::newRow("swpem") << QString(pictures::SwapStrip);
    QTest::newRow("abt") << QString(pictures::HelpStrip);
    QTest::newRow("exit") << QString(pictures::CloseStrip);
}

void PicturesTest::stripsHaveOliveCornerAndEngravedSecondCell()
{
    QFETCH(QString, path);
    // RGB32 pixels read back with alpha 255, so they compare equal to the qRgb() constants.
    const QImage strip = pictures::Load(path.toLatin1().constData())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip.pixel(0, strip.height() - 1), Olive);

    const QSet<QRgb> first = ColoursIn(strip, QRect(0, 0, 18, 18));
    // The olive background counts as one colour, so at least two more are needed.
    QVERIFY2(first.size() > 2, "the enabled cell shows a figure in colour");
    // Anything but white, grey and the transparent colour would show in
    // colour on a disabled button.
    const QSet<QRgb> second = ColoursIn(strip, QRect(18, 0, 18, 18));
    // Set equality works both ways: an extra colour fails, and so does a missing white or grey.
    QCOMPARE(second, (QSet<QRgb> { Olive, White, Grey }));
}

void PicturesTest::iconIsOpaqueWithoutTheTransparentColour()
{
    const QImage icon = pictures::Load(pictures::ProgramIcon).toImage();
    // This asks about the format, so an alpha channel fails even if every pixel is opaque.
    QVERIFY(!icon.hasAlphaChannel());
    QVERIFY(!ColoursIn(icon, icon.rect()).contains(Olive));
    QCOMPARE(icon.pixel(16, 0), qRgb(128, 128, 128)); // frame: dark grey above,
    QCOMPARE(icon.pixel(16, 31), White); // white below
}

// Supplies main() and the application object. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
