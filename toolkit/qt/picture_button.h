// A push button with a picture above its caption, drawn from a strip of
// 18 x 18 cells: the first cell when enabled (shifted one pixel right and down
// while pressed), the second when disabled, with the caption then embossed.
// The strip's bottom-left pixel colour is transparent.
//
// In the disabled cell white pixels take the palette's Light colour and grey
// (128, 128, 128) ones its Dark colour, the highlight and shadow of the 3-D
// look; a '&' in the caption underlines the next letter and makes Alt+letter
// click the button. Space and Enter (keypad Enter too) click it while it has
// the focus.
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace toolkit::qt {

class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    // Plain: clicked() only. Help: no help context exists anywhere, so a
    // press falls through to clicked(). Close: a click closes the window the
    // button sits on (and then emits clicked()).
    enum class Kind { Plain, Help, Close };

    explicit PictureButton(QWidget *parent = nullptr);

    void setKind(Kind kind);
    Kind kind() const { return ButtonKind; }
    // A strip of 18 x 18 cells side by side, for instance pictures::Load(pictures::CalcStrip).
    void setGlyphStrip(const QPixmap &strip);

    // Picture, gap and caption as one block: where each lands in a button of
    // `size`, before the pressed shift. For a 55 x 45 button with a 13-pixel
    // text height the picture's top left is (18, 5), the caption's top 27.
    struct Layout
    {
        QRect Glyph;
        QRect Caption;
    };
    Layout layoutFor(const QSize &size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int CellSize = 18;
    static constexpr int Spacing = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap cell(bool enabled) const;

    Kind ButtonKind = Kind::Plain;
    QPixmap Strip;
    // The two cells ready to draw, transparent colour removed; rebuilt when
    // the strip or the palette changes.
    mutable QPixmap EnabledCell;
    mutable QPixmap DisabledCell;
};

} // namespace toolkit::qt
