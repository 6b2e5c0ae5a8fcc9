/*
 * Draws a push button with a picture over its caption, works out its preferred size and lets Enter
 * press it. Each repaint builds a short-lived Surface over the button and a QPainter and hands it
 * to the shared painting routine, which calls back for colours, face, pixels, caption and focus
 * mark. The glyph strip is shared state: whether it is empty decides both the layout and the size
 * hint. Clicks from the mouse and from the keyboard end in the same clicked() signal, where the
 * Close kind closes the window.
 */
#include "toolkit/qt/picture_button.h"

#include "toolkit/keys.h"
#include "toolkit/qt/key_press.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace toolkit::qt {

namespace {

// Horizontal room the caption keeps from the button's edges in sizeHint().
constexpr int CaptionMargin = 6;

QColor ToQColor(Colour colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

Colour FromQColor(const QColor &colour)
{
    // QColor gives each channel as an int from 0 to 255, so the narrowing loses nothing; alpha is
    // dropped.
    return { static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
        static_cast<std::uint8_t>(colour.blue()) };
}

// Holds references to the button and painter, and a style option captured once at construction, so
// it must live no longer than the paint event that made it.
class Surface : public ButtonSurface
{
public:
    Surface(PictureButton &button, QPainter &painter)
        : Button(button)
        , Painter(painter)
        , Option(button.styleOption())
    { }

    Size Extent() const override { return { Button.width(), Button.height() }; }
    int TextHeight() const override { return Button.fontMetrics().height(); }
    Colour SystemColourOf(SystemColour colour) const override
    {
        const QPalette &palette = Button.palette();
        switch (colour) {
        case SystemColour::ButtonHighlight:
            return FromQColor(palette.color(QPalette::Light));
        case SystemColour::ButtonShadow:
            return FromQColor(palette.color(QPalette::Dark));
        case SystemColour::ButtonText:
            return FromQColor(palette.color(QPalette::ButtonText));
        // A system colour without a case of its own comes out as the palette's Button colour.
        default:
            return FromQColor(palette.color(QPalette::Button));
        }
    }
    void DrawFace(bool) override
    {
        // The button's own frame and face, without the style's label.
        Button.style()->drawControl(QStyle::CE_PushButtonBevel, &Option, &Painter, &Button);
    }
    void DrawPixels(Point topLeft, const Pixels &pixels) override
    {
        // QImage wraps the pixel memory without copying it, so the pixels must outlive the drawing
        // call. The stride is given in bytes: a strip 36 pixels wide has rows of 144.
        const QImage image(reinterpret_cast<const uchar *>(pixels.Argb.data()), pixels.Width,
            pixels.Height, pixels.Width * 4, QImage::Format_ARGB32);
        Painter.drawImage(QPoint(topLeft.X, topLeft.Y), image);
    }
    void DrawCaption(const Rect &line, const std::string &caption, Colour colour) override
    {
        // The accelerator letter is always underlined, as the caption promises it.
        Painter.setPen(ToQColor(colour));
        Painter.drawText(QRect(line.Left, line.Top, line.Width, line.Height),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
            QString::fromStdString(caption));
    }
    void DrawFocusMark() override
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(&Button);
        focus.rect
            = Button.style()->subElementRect(QStyle::SE_PushButtonFocusRect, &Option, &Button);
        Button.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &Painter, &Button);
    }

private:
    PictureButton &Button;
    QPainter &Painter;
    QStyleOptionButton Option;
};

} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QPushButton(parent)
{
    UseWindowKeys();
    // Connected first, so the window is closed before anyone else hears of
    // the click.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The kind is read at the click, so setKind() takes effect even though the connection was
        // made in the constructor.
        if (ButtonKind == Kind::Close)
            window()->close();
    });
}

void PictureButton::setKind(Kind kind)
{
    ButtonKind = kind;
}

void PictureButton::setGlyphStrip(const Pixels &strip)
{
    Strip = strip;
    // The size hint depends on whether there is a strip, so layouts must ask for it again;
    // update() alone would only repaint at the old size.
    updateGeometry();
    update();
}

ButtonLayout PictureButton::layoutFor(const QSize &size) const
{
    return LayoutPictureButton(
        { size.width(), size.height() }, fontMetrics().height(), !Strip.Empty());
}

QSize PictureButton::sizeHint() const
{
    const QString caption = text();
    // The accelerator mark takes no room of its own: "&Close" is measured as "Close".
    const int textWidth = fontMetrics().horizontalAdvance(QString(caption).remove(u'&'));
    const int hasGlyph = Strip.Empty() ? 0 : 1;
    // Picture and caption are stacked, so the wider one sets the width: a 40-pixel caption over an
    // 18-pixel cell gives 40 + 12 = 52.
    const int width = std::max(textWidth, hasGlyph * GlyphCell) + 2 * CaptionMargin;
    const int height
        = hasGlyph * (GlyphCell + GlyphSpacing) + fontMetrics().height() + 2 * CaptionMargin;
    return QSize(width, height);
}

QSize PictureButton::minimumSizeHint() const
{
    return sizeHint();
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Qt's push button takes Enter only as a dialog's default button; these
    // buttons are never default, and Enter on a focused one presses it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Both Enter keys become '\r' and every other key 0, leaving PressesFocusedButton to judge the
    // modifiers held with Enter.
    const KeyChord chord { enter ? U'\r' : 0, (event->modifiers() & Qt::ShiftModifier) != 0,
        (event->modifiers() & Qt::ControlModifier) != 0,
        (event->modifiers() & Qt::AltModifier) != 0 };
    if (enter && PressesFocusedButton(chord)) {
        event->accept();
        // Repeats from a held Enter are swallowed without clicking, so one press gives one click.
        // Nothing of the button is touched after click(), whose handlers may close the window.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surface surface(*this, painter);
    PaintPictureButton(surface, text().toStdString(), Strip, { isEnabled(), isDown(), hasFocus() });
}

} // namespace toolkit::qt
