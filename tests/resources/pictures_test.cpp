// The built-in pictures: each id names its own file, and loads from it and,
// the same, from the copy compiled into the program; has its size, keeps to
// the 16-colour palette, and the strips carry the olive transparent colour
// where the button looks for it. None names nothing.
#include "resources/pictures/pictures.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <set>
#include <string>

using pictures::Picture;
// Lets Picture be stored in a QVariant, which addColumn<Picture> and QFETCH rely on. The macro
// specialises a global template, so it stands outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Picture)

namespace {

// qRgb sets alpha to 255, so looking up a full ARGB pixel here matches only an opaque one.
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

// QRect's bottom() and right() are inclusive, hence <=: QRect(18, 0, 18, 18) covers columns 18 to
// 35. An empty area gives an empty set. The area must lie inside the image.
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
    void eachIdHasItsOwnFileAndNoneHasNothing();
    // Qt Test pairs a _data slot with its test by name, so the two must be renamed together.
    void loadsWithSizeAndPalette_data();
    void loadsWithSizeAndPalette();
    void stripsHaveOliveCornerAndEngravedSecondCell_data();
    void stripsHaveOliveCornerAndEngravedSecondCell();
    void iconIsOpaqueWithoutTheTransparentColour();
};

void PicturesTest::eachIdHasItsOwnFileAndNoneHasNothing()
{
    QCOMPARE(pictures::CompiledXpm(Picture::None), nullptr);
    QCOMPARE(pictures::FileName(Picture::None), nullptr);
    QVERIFY(pictures::Load(Picture::None).isNull());
    std::set<std::string> files;
    std::set<const char *const *> texts;
    // Starts at 1 to pass over None, which the checks above cover.
    for (std::size_t id = 1; id < pictures::PictureCount; ++id) {
        const auto picture = static_cast<Picture>(id);
        const char *file = pictures::FileName(picture);
        // Must come before the inserts: building a std::string from a null pointer is undefined,
        // and QVERIFY2 returns from the test on failure.
        QVERIFY2(file && pictures::CompiledXpm(picture), qPrintable(QString::number(id)));
        files.insert(file);
        // Names are compared as text, but the compiled copies by address.
        texts.insert(pictures::CompiledXpm(picture));
    }
    // A set drops duplicates, so two ids sharing one file name would leave it one short of the
    // count.
    QCOMPARE(files.size(), pictures::PictureCount - 1);
    QCOMPARE(texts.size(), pictures::PictureCount - 1);
}

void PicturesTest::loadsWithSizeAndPalette_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // 36 by 18 is two cells of 18 by 18 side by side, which the strip test below takes apart.
    QTest::newRow("calc") << Picture::CalcStrip << QStringLiteral("calc.xpm") << QSize(36, 18);
    QTest::newRow("swpem") << Picture::SwapStrip << QStringLiteral("swpem.xpm") << QSize(36, 18);
    QTest::newRow("abt") << Picture::HelpStrip << QStringLiteral("abt.xpm") << QSize(36, 18);
    QTest::newRow("exit") << Picture::CloseStrip << QStringLiteral("exit.xpm") << QSize(36, 18);
    QTest::newRow("icon") << Picture::ProgramIcon << QStringLiteral("zintaro.xpm") << QSize(32, 32);
}

void PicturesTest::loadsWithSizeAndPalette()
{
    QFETCH(Picture, picture);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QCOMPARE(QString::fromUtf8(pictures::FileName(picture)), file);
    // The file in the source tree, and the copy the program carries.
    const QString path = QStringLiteral(ZINTARO_PICTURES_DIR "/") + file;
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path + " did not load"));
    QCOMPARE(image.size(), size);
    // QImage treats images of different formats as unequal, so the loaded picture is brought to
    // the file's format first.
    QCOMPARE(pictures::Load(picture).toImage().convertToFormat(image.format()), image);
    // With an alpha byte in each pixel, a transparent one fails the check below instead of passing
    // on its colour.
    const QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb pixel = opaque.pixel(x, y);
            // Stops at the first bad pixel and names it; the eight hex digits are alpha, red,
            // green, blue, so opaque olive would read ff808000.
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
    QTest::addColumn<Picture>("picture");
    QTest::newRow("calc") << Picture::CalcStrip;
    QTest::newRow("swpem") << Picture::SwapStrip;
    QTest::newRow("abt") << Picture::HelpStrip;
    QTest::newRow("exit") << Picture::CloseStrip;
}

void PicturesTest::stripsHaveOliveCornerAndEngravedSecondCell()
{
    QFETCH(Picture, picture);
    // RGB32 pixels read back with alpha 255, so they compare directly with the qRgb constants.
    const QImage strip = pictures::Load(picture).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip.pixel(0, strip.height() - 1), Olive);

    const QSet<QRgb> first = ColoursIn(strip, QRect(0, 0, 18, 18));
    // More than two colours means at least one beyond a background and a single drawing colour.
    QVERIFY2(first.size() > 2, "the enabled cell shows a figure in colour");
    // Anything but white, grey and the transparent colour would show in
    // colour on a disabled button.
    const QSet<QRgb> second = ColoursIn(strip, QRect(18, 0, 18, 18));
    // Set equality works both ways: a fourth colour fails, and so does the absence of any of the
    // three.
    QCOMPARE(second, (QSet<QRgb> { Olive, White, Grey }));
}

void PicturesTest::iconIsOpaqueWithoutTheTransparentColour()
{
    // Left unconverted, since a change of format could add or drop the alpha channel checked next.
    const QImage icon = pictures::Load(Picture::ProgramIcon).toImage();
    QVERIFY(!icon.hasAlphaChannel());
    QVERIFY(!ColoursIn(icon, icon.rect()).contains(Olive));
    QCOMPARE(icon.pixel(16, 0), qRgb(128, 128, 128)); // frame: dark grey above,
    QCOMPARE(icon.pixel(16, 31), White); // white below
}

// Supplies main() with the application object that pixmaps need. The moc include after it brings
// in the meta-object code for a Q_OBJECT class declared in a .cpp.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
