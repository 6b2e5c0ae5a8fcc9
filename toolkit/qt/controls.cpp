// The controls of the interface on Qt widgets.
#include "toolkit/button_face.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/focus.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/panel.h"
#include "toolkit/picture_button.h"
#include "toolkit/push_button.h"
#include "toolkit/qt/drop_down_list.h"
#include "toolkit/qt/edit_box.h"
#include "toolkit/qt/focus.h"
#include "toolkit/qt/hints.h"
#include "toolkit/qt/key_press.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_button.h"

#include "resources/pictures/pictures.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace toolkit {

namespace qt {

namespace {

// Holds a label's AutoSize mode as an int. The Label constructor sets it, and Control::SetBounds
// takes its presence as the sign that a widget may need fitting to its text.
constexpr char FitProperty[] = "toolkit_fit";
// The rectangle last given to SetBounds, kept apart from the geometry so that each fitting starts
// from the requested place and not from the result of an earlier fitting.
constexpr char DesignProperty[] = "toolkit_design";

// A panel with a lowered outer and a raised inner bevel, one pixel each: a
// groove framing its contents.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    // QFrame's own painting is not called, so a frame style set on the panel would not show. The
    // colours are read at each paint and so follow a change of palette.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor highlight = palette().color(QPalette::Light);
        DrawBevel(painter, rect(), shadow, highlight);
        DrawBevel(painter, rect().adjusted(1, 1, -1, -1), highlight, shadow);
    }

private:
    // Top and left edges in one colour, bottom and right in the other.
    static void DrawBevel(
        QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
    {
        // The top and left strips stop one pixel short, which leaves the top right and bottom left
        // corners to the second colour. For a rectangle 10 wide and 5 high at 0,0 the top strip
        // covers x 0 to 8 and the left strip y 0 to 3; the bottom strip fills all of y 4 and the
        // right strip all of x 9.
        painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }
};

// A label that reports a click once it is a link: left button pressed on it
// and released while still over it.
class LinkLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Not owned: it points at the handler stored in the Label and stays null until Label::SetLink,
    // so an ordinary label ignores clicks.
    std::function<void()> *OnClick = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Pressed = true;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Worked out before Pressed is cleared below. Releasing outside the label, or releasing
        // another button, is no click.
        const bool click = Pressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            Pressed = false;
        QLabel::mouseReleaseEvent(event);
        // The handler runs last, when Pressed is already reset and QLabel has dealt with the
        // release, so a handler that opens a modal box leaves no half-finished click behind.
        if (click && OnClick && *OnClick)
            (*OnClick)();
    }

private:
    bool Pressed = false;
};

// Creates the Qt widget as a child of the parent's widget, so Qt deletes it together with that
// parent. The Native returned records the widget and its name for the Control that will own the
// record.
template <class Kind> std::unique_ptr<Native> Make(const Control &parent, const char *name)
{
    auto data = std::make_unique<Native>();
    data->Name = name;
    auto *widget = new Kind(Widget(parent));
    widget->setObjectName(QString::fromLatin1(name));
    data->Widget = widget;
    return data;
}

// The cast is not checked at run time: Kind must be the class the control's constructor gave to
// Make, or a base of it. A Label, for example, can be taken as LinkLabel or as QLabel.
template <class Kind> Kind *As(const Control &control)
{
    return static_cast<Kind *>(Widget(control));
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The interface's key event on a widget: '\r' for Enter, 0 consumes.
void WireKeyPress(Control &control, const KeyPressHandler &handler)
{
    // Both captures are references. The control must therefore live as long as keys can reach the
    // widget, and a handler assigned after construction is still found, because it is looked up at
    // each key.
    qt::OnKeyPress(Widget(control), [&control, &handler](QWidget *, QChar &key) {
        if (!handler)
            return;
        // The handler works on a wider copy of the character; what it leaves there is written back
        // to key, so it can replace a character as well as drop it.
        char32_t code = key.unicode();
        handler(control, code);
        key = code == 0 ? QChar() : QChar(static_cast<char16_t>(code));
    });
}

// Plain text as a widget shows it: a line break is one "\n".
QString Plain(const std::string &text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void SetFocus(QWidget *control)
{
    // isVisible() and isEnabled() already look at every enclosing widget up
    // to the window, and a window that is not shown is not visible.
    if (!control->isVisible() || !control->isEnabled())
        throw EInvalidOperation(CannotFocus);
    // EditBox::focusInEvent reads this reason as entry by the program, which it tells apart from a
    // click or a return to the window.
    control->setFocus(Qt::OtherFocusReason);
}

QFont ToFont(const Font &font)
{
    QFont qfont(QString::fromStdString(font.Family));
    // Sized in pixels, not points, so the height does not depend on the screen's resolution
    // setting. Qt refuses a size of 0 or less and keeps the one it had.
    qfont.setPixelSize(font.PixelHeight);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    return qfont;
}

// A fixed colour is returned before widget is looked at, so widget may be null in that case, as
// Label::SetColour passes it. A system colour read from the palette needs a real widget.
QColor ToColour(const Paint &paint, const QWidget *widget)
{
    if (const auto *colour = std::get_if<Colour>(&paint))
        return QColor(colour->Red, colour->Green, colour->Blue);
    switch (std::get<SystemColour>(paint)) {
    case SystemColour::Window:
        return widget->palette().color(QPalette::Base);
    // The colour of an inactive caption's text is silver in the standard
    // Windows scheme the windows were drawn for; Qt's palette has no such
    // role.
    case SystemColour::InactiveCaptionText:
        return QColor(192, 192, 192);
    // The scroll-bar colour is the face colour in the classic Windows schemes.
    case SystemColour::ScrollBar:
    case SystemColour::ButtonFace:
        break;
    case SystemColour::ButtonText:
        return widget->palette().color(QPalette::ButtonText);
    case SystemColour::ButtonHighlight:
        return widget->palette().color(QPalette::Light);
    case SystemColour::ButtonShadow:
        return widget->palette().color(QPalette::Dark);
    }
    return widget->palette().color(QPalette::Button);
}

// Does nothing for a widget that is not a QLabel or whose mode is Off. It can be repeated, since
// it measures from the stored design rectangle each time.
void FitLabel(QWidget *widget)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label)
        return;
    const auto fit = static_cast<AutoSize>(label->property(FitProperty).toInt());
    if (fit == AutoSize::Off)
        return;
    const QRect design = label->property(DesignProperty).toRect();
    const Rect bounds
        = FittedLabelBounds(fit, { design.x(), design.y(), design.width(), design.height() },
            label->wordWrap(), [label](int wrapWidth) {
                // A positive width asks how high the text becomes when wrapped to it; otherwise
                // the label's own preferred size is the measure.
                if (wrapWidth > 0)
                    return Size { wrapWidth, label->heightForWidth(wrapWidth) };
                const QSize hint = label->sizeHint();
                return Size { hint.width(), hint.height() };
            });
    label->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// Catches up on the labels that SetBounds left unfitted while their window was hidden. The search
// goes through all levels of nested widgets; ToText labels are passed over because SetBounds fits
// them at once.
void FitLabelsOf(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->property(FitProperty).toInt() == static_cast<int>(AutoSize::AtLeastBounds))
            FitLabel(label);
}

} // namespace qt

Control::Control(std::unique_ptr<Native> data)
    : Data(std::move(data))
{ }

// Defined here because the unique_ptr needs Native's full definition to delete it.
Control::~Control() = default;

const std::string &Control::Name() const
{
    return Data->Name;
}

void Control::SetBounds(const Rect &bounds)
{
    const QRect rect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    QWidget *widget = Data->Widget;
    if (widget->property(qt::FitProperty).isValid()) {
        // Stored before any fitting, because FitLabel reads its starting rectangle from this
        // property.
        widget->setProperty(qt::DesignProperty, rect);
        widget->setGeometry(rect);
        // Measuring a text loads its font: a label that grows from its
        // bounds is fitted when its window is first shown, so that a window
        // that may never be opened loads no fonts at start-up.
        if (widget->property(qt::FitProperty).toInt() == static_cast<int>(AutoSize::ToText)
            || widget->window()->isVisible())
            qt::FitLabel(widget);
        return;
    }
    widget->setGeometry(rect);
}

// The geometry as it is now, relative to the parent widget. For a fitted label it can differ from
// the rectangle last passed to SetBounds.
Rect Control::Bounds() const
{
    const QRect rect = Data->Widget->geometry();
    return { rect.x(), rect.y(), rect.width(), rect.height() };
}

void Control::SetEnabled(bool enabled)
{
    Data->Widget->setEnabled(enabled);
}

// Also false when an enclosing widget is disabled, so it can be false straight after
// SetEnabled(true).
bool Control::Enabled() const
{
    return Data->Widget->isEnabled();
}

// False until the window itself is shown, whatever the control's own setting.
bool Control::Visible() const
{
    return Data->Widget->isVisible();
}

void Control::SetFont(const Font &font)
{
    Data->Widget->setFont(qt::ToFont(font));
}

void Control::SetFocus()
{
    qt::SetFocus(Data->Widget);
}

bool Control::Focused() const
{
    return Data->Widget->hasFocus();
}

// Labels

Label::Label(Control &parent, const char *name)
    : Control(qt::Make<qt::LinkLabel>(parent, name))
{
    auto *label = qt::As<QLabel>(*this);
    // Qt would otherwise guess the format and could treat text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    // Set even though the mode is Off: the property has to exist for SetBounds to record the
    // design rectangle.
    label->setProperty(qt::FitProperty, static_cast<int>(AutoSize::Off));
}

void Label::SetText(const std::string &text)
{
    qt::As<QLabel>(*this)->setText(qt::Plain(text));
}

std::string Label::Text() const
{
    // Line breaks come back as "\n", even where SetText was given "\r\n".
    return qt::As<QLabel>(*this)->text().toStdString();
}

void Label::SetColour(const Colour &colour)
{
    qt::SetTextColour(qt::Widget(*this), qt::ToColour(colour, nullptr));
}

void Label::SetWordWrap(bool wrap)
{
    qt::As<QLabel>(*this)->setWordWrap(wrap);
}

void Label::SetCentred(bool centred)
{
    qt::As<QLabel>(*this)->setAlignment(
        (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

// Only records the mode. Like a change of text, font or word wrap, it moves nothing by itself and
// counts from the next fitting, so set these before SetBounds.
void Label::SetAutoSize(AutoSize mode)
{
    qt::Widget(*this)->setProperty(qt::FitProperty, static_cast<int>(mode));
}

void Label::SetFocusControl(Control &control)
{
    auto *label = qt::As<QLabel>(*this);
    label->setBuddy(qt::Widget(control));
    // The text is read once, here, so SetText must come first; a later change does not reach the
    // accessible name. One trailing colon is dropped: "Width:" names the control "Width".
    QString name = label->text();
    if (name.endsWith(u':'))
        name.chop(1);
    qt::Widget(control)->setAccessibleName(name);
}

void Label::SetLink(std::function<void()> onClick)
{
    auto *link = qt::As<qt::LinkLabel>(*this);
    link->setCursor(Qt::PointingHandCursor);
    // The function lives in the Label and the widget only points at it. A second SetLink replaces
    // the handler, and the Label must stay in place while its widget can be clicked.
    OnClick = std::move(onClick);
    link->OnClick = &OnClick;
}

// Drop-down lists

DropDownList::DropDownList(Control &parent, const char *name)
    : Control(qt::Make<qt::DropDownList>(parent, name))
{
    auto *list = qt::As<qt::DropDownList>(*this);
    // Raised by the user's choices only, so SetItemIndex, AddItem and Clear do not call OnSelect.
    // OnSelect is looked up at each signal and may be set later or left empty.
    QObject::connect(list, &qt::DropDownList::selected, list, [this] {
        if (OnSelect)
            OnSelect();
    });
    qt::WireKeyPress(*this, OnKeyPress);
}

// The first item added to an empty list is shown at once by Qt, so ItemIndex goes from -1 to 0
// without a call of OnSelect.
void DropDownList::AddItem(const std::string &text)
{
    qt::As<qt::DropDownList>(*this)->addItem(QString::fromStdString(text));
}

void DropDownList::Clear()
{
    qt::As<qt::DropDownList>(*this)->clear();
}

int DropDownList::Count() const
{
    return qt::As<qt::DropDownList>(*this)->count();
}

int DropDownList::ItemIndex() const
{
    return qt::As<qt::DropDownList>(*this)->currentIndex();
}

void DropDownList::SetItemIndex(int index)
{
    qt::As<qt::DropDownList>(*this)->setCurrentIndex(index);
}

std::string DropDownList::Text() const
{
    return qt::As<qt::DropDownList>(*this)->currentText().toStdString();
}

void DropDownList::SetDropDownCount(int count)
{
    qt::As<qt::DropDownList>(*this)->setMaxVisibleItems(count);
}

void DropDownList::SetItemHeight(int pixels)
{
    // Takes effect when the list is next opened; 0 or less leaves the height of the items alone.
    qt::As<qt::DropDownList>(*this)->setItemHeight(pixels);
}

// Edit boxes

EditBox::EditBox(Control &parent, const char *name)
    : Control(qt::Make<qt::EditBox>(parent, name))
{
    auto *edit = qt::As<qt::EditBox>(*this);
    // SetText does not raise this signal, so an OnChange handler can rewrite the text without
    // calling itself again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
        if (OnChange)
            OnChange();
    });
    qt::WireKeyPress(*this, OnKeyPress);
}

void EditBox::SetText(const std::string &text)
{
    auto *edit = qt::As<qt::EditBox>(*this);
    edit->setText(QString::fromStdString(text));
    // Shown from its first character, as a fresh text is shown.
    edit->setCursorPosition(0);
}

std::string EditBox::Text() const
{
    return qt::As<qt::EditBox>(*this)->text().toStdString();
}

void EditBox::SetReadOnly(bool readOnly)
{
    qt::As<qt::EditBox>(*this)->setReadOnly(readOnly);
}

void EditBox::SetBackground(const Paint &paint)
{
    auto *edit = qt::As<qt::EditBox>(*this);
    edit->setBackground(qt::ToColour(paint, edit));
}

void EditBox::SelectAll()
{
    qt::As<qt::EditBox>(*this)->selectAll();
}

// Picture buttons

PictureButton::PictureButton(Control &parent, const char *name)
    : Control(qt::Make<qt::PictureButton>(parent, name))
{
    auto *button = qt::As<qt::PictureButton>(*this);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press a picture button
    // that merely has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (OnClick)
            OnClick();
    });
}

void PictureButton::SetCaption(const std::string &caption)
{
    auto *button = qt::As<qt::PictureButton>(*this);
    const QString text = QString::fromStdString(caption);
    button->setText(text);
    // The "&" that marks the accelerator letter is not part of the spoken name: "&Close" is
    // announced as "Close", while Caption() still returns "&Close".
    button->setAccessibleName(QString(text).remove(u'&'));
}

std::string PictureButton::Caption() const
{
    return qt::As<qt::PictureButton>(*this)->text().toStdString();
}

void PictureButton::SetKind(Kind kind)
{
    using QtKind = qt::PictureButton::Kind;
    qt::As<qt::PictureButton>(*this)->setKind(kind == Kind::Help ? QtKind::Help
            : kind == Kind::Close                                ? QtKind::Close
                                                                 : QtKind::Plain);
}

void PictureButton::SetGlyph(pictures::Picture strip)
{
    qt::As<qt::PictureButton>(*this)->setGlyphStrip(DecodedPicture(strip));
}

// Push buttons

PushButton::PushButton(Control &parent, const char *name)
    : Control(qt::Make<QPushButton>(parent, name))
{
    qt::UseWindowKeys();
    auto *button = qt::As<QPushButton>(*this);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (OnClick)
            OnClick();
    });
}

void PushButton::SetCaption(const std::string &caption)
{
    qt::As<QPushButton>(*this)->setText(QString::fromStdString(caption));
}

void PushButton::SetDefault(bool isDefault)
{
    qt::As<QPushButton>(*this)->setDefault(isDefault);
}

// Panels and images

Panel::Panel(Control &parent, const char *name)
    : Control(qt::Make<qt::BevelPanel>(parent, name))
{
    // The panel itself never takes the keyboard; the controls inside it still can.
    qt::Widget(*this)->setFocusPolicy(Qt::NoFocus);
}

// A plain QLabel without the fit property, so SetBounds only places it and never measures it.
Image::Image(Control &parent, const char *name)
    : Control(qt::Make<QLabel>(parent, name))
{ }

void Image::SetPicture(pictures::Picture picture)
{
    auto *image = qt::As<QLabel>(*this);
    const QPixmap pixmap = pictures::Load(picture);
    image->setPixmap(pixmap);
    // Sized to its picture; without the picture the place stays as it was.
    if (!pixmap.isNull())
        image->resize(pixmap.size());
}

} // namespace toolkit
