// The bare window holding the window program's standard controls, made the
// plain Qt way: its title labels, the five labels, three filled drop-down
// lists, two edit boxes and four buttons, in the program's fonts. Shown by
// the start-up benchmark beside the program for comparison: what the same
// controls cost without any of the program's own start-up work.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QFont Font(const char *family, int pixels, bool boldItalic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

QLabel *Label(QWidget *window, const char *text, const QFont &font, int left, int top)
{
    auto *label = new QLabel(QString::fromUtf8(text), window);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QComboBox *List(QWidget *window, int items, int left, int top, int width)
{
    auto *list = new QComboBox(window);
    for (int i = 0; i < items; ++i)
        list->addItem(QStringLiteral("unit %1").arg(i));
    list->setGeometry(left, top, width, 21);
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (const char *design : { "MS Sans Serif", "Arial" })
        if (!QFontDatabase::hasFamily(QString::fromLatin1(design)))
            QFont::insertSubstitutions(QString::fromLatin1(design),
                { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });

    QWidget window;
    window.setFont(Font("MS Sans Serif", 11));
    window.resize(303, 210);
    Label(&window, "Zintaro v3.0", Font("Arial", 24, true), 122, 12);
    Label(&window, "Zintaro v3.0", Font("Arial", 24, true), 121, 10);
    Label(&window, "Measures:", window.font(), 120, 50);
    Label(&window, "In value", window.font(), 6, 97);
    Label(&window, "Out value", window.font(), 5, 142);
    Label(&window, "In units", window.font(), 84, 97);
    Label(&window, "Out units", window.font(), 84, 142);
    List(&window, 10, 119, 66, 171);
    List(&window, 18, 82, 112, 209);
    List(&window, 18, 82, 157, 209);
    (new QLineEdit(QStringLiteral("1"), &window))->setGeometry(4, 113, 71, 21);
    (new QLineEdit(QStringLiteral("0.00791519434628975"), &window))->setGeometry(4, 157, 71, 21);
    const struct
    {
        const char *Caption;
        int Left, Top;
    } buttons[] = { { "&Calculate", 2, 2 }, { "&Swap'em", 2, 47 }, { "&About", 57, 2 },
        { "E&xit", 57, 47 } };
    for (const auto &button : buttons)
        (new QPushButton(QString::fromLatin1(button.Caption), &window))
            ->setGeometry(button.Left, button.Top, 55, 45);
    window.show();
    return QApplication::exec();
}
