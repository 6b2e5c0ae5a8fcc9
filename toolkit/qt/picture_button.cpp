/*
 * Draws a push button as a picture over a caption and adds its own sizing, Enter handling and
 * close action to QPushButton. The strip is the source of two cached cells: setGlyphStrip() drops
 * both, a palette change drops the disabled one, and cell() rebuilds one when paintEvent() next
 * needs it. sizeHint() and layoutFor() use the same cell size and gap, so the preferred size holds
 * the block that painting places in it.
 */
#include "toolkit/qt/picture_button.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace toolkit::qt {

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFF808080;

// Horizontal room the caption keeps from the button's edges in sizeHint().
constexpr int CaptionMargin = 6;

} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QPushButton(parent)
{
    // Connected first, so the window is closed before anyone else hears of
    // the click.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The kind is read at the click, so setKind() takes effect although the connection is made
        // earlier.
        if (ButtonKind == Kind::Close)
            window()->close();
    });
}

void PictureButton::setKind(Kind kind)
{
    ButtonKind = kind;
}

void PictureButton::setGlyphStrip(const QPixmap &strip)
{
    Strip = strip;
    EnabledCell = QPixmap();
    DisabledCell = QPixmap();
    // A first strip, or a null one, changes sizeHint(), so the layout has to ask again.
    updateGeometry();
    update();
}

QPixmap PictureButton::cell(bool enabled) const
{
    // A reference to the member, so that the assignment at the end fills the cache. Without a
    // strip the result is a null pixmap, which paintEvent() skips.
    QPixmap &cached = enabled ? EnabledCell : DisabledCell;
    if (!cached.isNull() || Strip.isNull())
        return cached;

    const QImage strip = Strip.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = strip.pixel(0, strip.height() - 1);
    // A strip with a single cell shows it in both states.
    const int column = !enabled && strip.width() >= 2 * CellSize ? 1 : 0;
    QImage image = strip.copy(column * CellSize, 0, CellSize, CellSize);
    const QRgb highlight = palette().color(QPalette::Light).rgba();
    const QRgb shadow = palette().color(QPalette::Dark).rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Transparency is tested first: where the corner colour is white or grey, it must
            // vanish and not turn into highlight or shadow.
            if (line[x] == transparent)
                line[x] = 0;
            else if (!enabled && line[x] == White)
                line[x] = highlight;
            else if (!enabled && line[x] == Grey)
                line[x] = shadow;
        }
    }
    cached = QPixmap::fromImage(image);
    return cached;
}

PictureButton::Layout PictureButton::layoutFor(const QSize &size) const
{
    const int textHeight = fontMetrics().height();
    const int hasGlyph = Strip.isNull() ? 0 : 1;
    const int glyphHeight = hasGlyph * CellSize;
    // Without a picture both glyph terms are 0 and the caption is centred alone: height 45 and
    // text height 13 give top (45 - 13) / 2 = 16.
    const int block = glyphHeight + hasGlyph * Spacing + textHeight;
    const int top = (size.height() - block) / 2;
    Layout layout;
    layout.Glyph = QRect((size.width() - CellSize) / 2, top, CellSize, glyphHeight);
    layout.Caption = QRect(0, top + glyphHeight + hasGlyph * Spacing, size.width(), textHeight);
    return layout;
}

QSize PictureButton::sizeHint() const
{
    const QString caption = text();
    const int textWidth = fontMetrics().horizontalAdvance(QString(caption).remove(u'&'));
    const int hasGlyph = Strip.isNull() ? 0 : 1;
    // With a picture, a caption 40 wide and 13 high gives max(40, 18) + 12 = 52 by 22 + 13 + 12 =
    // 47.
    const int width = std::max(textWidth, hasGlyph * CellSize) + 2 * CaptionMargin;
    const int height = hasGlyph * (CellSize + Spacing) + fontMetrics().height() + 2 * CaptionMargin;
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
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key is accepted but does not click again, so auto-repeat neither repeats the
        // action nor reaches the parent widget.
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PictureButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        // Only the disabled cell holds palette colours; the enabled one stays valid.
        DisabledCell = QPixmap();
        update();
    }
    QPushButton::changeEvent(event);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The button's own frame and face, without the style's label.
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const bool enabled = isEnabled();
    const int shift = isDown() ? 1 : 0;
    const Layout layout = layoutFor(size());
    const QPoint offset(shift, shift);
    const QPixmap glyph = cell(enabled);
    if (!glyph.isNull())
        painter.drawPixmap(layout.Glyph.topLeft() + offset, glyph);

    // The accelerator letter is always underlined, as the caption promises it.
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    const QRect caption = layout.Caption.translated(offset);
    if (enabled) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(caption, flags, text());
    } else {
        // The light copy goes first, one pixel right and down, so that the dark text covers it and
        // only an edge shows.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(caption.translated(1, 1), flags, text());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(caption, flags, text());
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace toolkit::qt
