// The interface's windows on Qt: a plain top-level widget for the sizeable
// frame, a dialog for the dialog frame.
#include "toolkit/window.h"

#include "toolkit/backend.h"
#include "toolkit/layout.h"

#include "toolkit/qt/desktop.h"
#include "toolkit/qt/native.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace toolkit {

namespace qt {

namespace {

// The standard sizeable frame (4 pixels each side) and caption (19 pixels):
// what the client area is given before the platform tells the real frame.
constexpr QMargins StandardFrame(4, 23, 4, 4);

// What both kinds of window add to their Qt class: the fill colour, the
// labels fitted at the first showing, the close reported.
template <class Base> class TopLevel : public Base
{
public:
    using Base::Base;

    std::optional<QColor> Fill;
    std::function<void()> *OnClose = nullptr;
    bool ShownBefore = false;
    // Sizeable: the outer size of the design and the least client area.
    QSize DesignOuter;
    QSize LeastClient;

    // Centred on the primary screen by the outer size.
    void Centre(const QMargins &frame)
    {
        const QSize outer = this->size().grownBy(frame);
        const Point place
            = CentredTopLeft(backend::PrimaryScreen(), { outer.width(), outer.height() });
        MoveFrameTo(this, QPoint(place.X, place.Y), frame);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (Fill) {
            QPainter painter(this);
            painter.fillRect(this->rect(), *Fill);
        } else {
            Base::paintEvent(event);
        }
    }

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (ShownBefore || event->spontaneous())
            return;
        ShownBefore = true;
        FitLabelsOf(this);
        if (DesignOuter.isEmpty())
            return;
        // Where the frame is known before the first showing (the platform
        // knows it, or the window manager tells it when asked), the client
        // area is what leaves the design's outer size, but never less than
        // the controls need.
        const QMargins frame = FrameMargins(this);
        if (!frame.isNull())
            this->resize(DesignOuter.shrunkBy(frame).expandedTo(LeastClient));
        Centre(frame);
    }

    void closeEvent(QCloseEvent *event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted() && OnClose && *OnClose)
            (*OnClose)();
    }
};

class FormWidget : public TopLevel<QWidget>
{
public:
    using TopLevel::TopLevel;
};

class DialogWidget : public TopLevel<QDialog>
{
public:
    using TopLevel::TopLevel;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // No cancel button: Escape does nothing, whatever the modifiers.
        if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

std::unique_ptr<Native> MakeWindow(const char *name, Frame frame)
{
    auto data = std::make_unique<Native>();
    data->Name = name;
    QWidget *widget = nullptr;
    if (frame == Frame::Sizeable) {
        widget = new FormWidget;
        widget->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    } else {
        widget = new DialogWidget;
        // Dialog frame: fixed size, the close box only.
        widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }
    widget->setObjectName(QString::fromLatin1(name));
    data->Widget = widget;
    return data;
}

template <class Action> void WithTopLevel(QWidget *widget, Action &&action)
{
    if (auto *form = dynamic_cast<FormWidget *>(widget))
        action(*form);
    else if (auto *dialog = dynamic_cast<DialogWidget *>(widget))
        action(*dialog);
}

} // namespace

} // namespace qt

Window::Window(const char *name, Frame frame)
    : Control(qt::MakeWindow(name, frame))
{
    qt::WithTopLevel(qt::Widget(*this), [this](auto &window) { window.OnClose = &OnClose; });
}

Window::~Window()
{
    delete qt::Widget(*this);
}

void Window::SetCaption(const std::string &caption)
{
    qt::Widget(*this)->setWindowTitle(QString::fromStdString(caption));
}

std::string Window::Caption() const
{
    return qt::Widget(*this)->windowTitle().toStdString();
}

void Window::SetBackground(const Paint &paint)
{
    QWidget *widget = qt::Widget(*this);
    // The system's face colour is what the window draws by itself.
    const bool own = !(std::holds_alternative<SystemColour>(paint)
        && std::get<SystemColour>(paint) == SystemColour::ButtonFace);
    qt::WithTopLevel(widget, [&](auto &window) {
        window.Fill = own ? std::optional<QColor>(qt::ToColour(paint, widget)) : std::nullopt;
    });
}

void Window::SetOuterSize(int width, int height, int leastClientWidth, int leastClientHeight)
{
    QWidget *widget = qt::Widget(*this);
    qt::WithTopLevel(widget, [&](auto &window) {
        window.DesignOuter = QSize(width, height);
        window.LeastClient = QSize(leastClientWidth, leastClientHeight);
    });
    widget->resize(QSize(width, height).shrunkBy(qt::StandardFrame));
}

void Window::SetClientSize(int width, int height)
{
    qt::Widget(*this)->setFixedSize(width, height);
}

void Window::SetTabOrder(std::initializer_list<Control *> order)
{
    const Control *previous = nullptr;
    for (const Control *control : order) {
        if (previous)
            QWidget::setTabOrder(qt::Widget(*previous), qt::Widget(*control));
        previous = control;
    }
}

void Window::SetActiveControl(Control &control)
{
    qt::Widget(control)->setFocus();
}

void Window::Show()
{
    qt::Widget(*this)->show();
}

void Window::Hide()
{
    qt::Widget(*this)->hide();
}

void Window::Close()
{
    qt::Widget(*this)->close();
}

ModalResult Window::ShowModal()
{
    auto *dialog = dynamic_cast<qt::DialogWidget *>(qt::Widget(*this));
    if (!dialog)
        return ModalResult::Cancel;
    if (!dialog->ShownBefore) {
        // Centred on the primary screen, frame included: the window manager
        // is asked for the frame before the box is first mapped.
        dialog->Centre(qt::FrameMargins(dialog));
    }
    const int result = qt::RunModal(*dialog);
    dialog->hide(); // a loop ended by a quit leaves the box up
    return SettledResult(static_cast<ModalResult>(result));
}

void Window::EndModal(ModalResult result)
{
    if (auto *dialog = qobject_cast<QDialog *>(qt::Widget(*this)))
        dialog->done(static_cast<int>(result));
}

} // namespace toolkit
