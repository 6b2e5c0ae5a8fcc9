// A push button with a picture above its caption, drawn from a strip of
// 18 x 18 cells: the first cell when enabled (shifted one pixel right and down
// while pressed), the second when disabled, with the caption then embossed.
// The strip's bottom-left pixel colour is transparent.
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace toolkit {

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
    // A strip of 18 x 18 cells side by side, for instance ":/pictures/calc.xpm".
    void setGlyphStrip(const QPixmap &strip);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind ButtonKind = Kind::Plain;
    QPixmap Strip;
};

} // namespace toolkit
