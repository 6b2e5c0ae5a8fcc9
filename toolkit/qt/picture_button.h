// A push button with a picture above its caption, drawn from a strip of
// 18 x 18 cells: the first cell when enabled (shifted one pixel right and down
// while pressed), the second when disabled, with the caption then embossed.
// The strip's bottom-left pixel colour is transparent.
//
// The face is laid out and drawn by button_face.h on a QPainter; the 3-D
// highlight and shadow are the palette's Light and Dark colours.
#pragma once

#include "toolkit/button_face.h"

#include <QPushButton>
#include <QStyleOptionButton>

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
    // A strip of 18 x 18 cells side by side (button_face.h), for instance
    // DecodedPicture(pictures::Picture::CalcStrip).
    void setGlyphStrip(const Pixels &strip);
    // Where picture and caption land in a button of `size` (button_face.h).
    ButtonLayout layoutFor(const QSize &size) const;

    // The style's description of the button as it is now.
    QStyleOptionButton styleOption() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return option;
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind ButtonKind = Kind::Plain;
    Pixels Strip;
};

} // namespace toolkit::qt
