#include "toolkit/qt/desktop.h"

#include "toolkit/application.h"
#include "toolkit/qt/x11_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace toolkit::qt {

namespace {

QWidget *Owner(QWidget *dialog)
{
    if (QWidget *parent = dialog->parentWidget())
        return parent->window();
    QWidget *active = QApplication::activeWindow();
    return active != dialog ? active : nullptr;
}

// What the window asks of the window manager, set before it is mapped.
void Prepare(QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Dialog:
        if (QWidget *owner = Owner(window); owner && owner->windowHandle() && window->windowHandle()
            && !window->windowHandle()->transientParent())
            window->windowHandle()->setTransientParent(owner->windowHandle());
        x11::SetFrame(window, x11::Frame::Dialog);
        break;
    case Qt::Window:
        if (window->windowIconText().isEmpty() && !ApplicationTitle().empty())
            window->setWindowIconText(QString::fromStdString(ApplicationTitle()));
        break;
    default:
        break;
    }
}

class DesktopIntegration : public QObject
{
public:
    DesktopIntegration()
        : QObject(qApp)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window's Show comes before the platform maps it: what is set
        // here is what the window manager sees first.
        if (event->type() != QEvent::Show)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        Prepare(window);
        // Without a window manager a window shown is not given the keyboard
        // by anyone; it takes it, as a window shown on Windows is activated.
        if (window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip
            && !window->testAttribute(Qt::WA_ShowWithoutActivating) && x11::Active()
            && !x11::WindowManagerRunning())
            QTimer::singleShot(0, window, [window] {
                if (window->isVisible())
                    window->activateWindow();
            });
        return false;
    }
};

} // namespace

void IntegrateWithDesktop()
{
    static QPointer<DesktopIntegration> installed;
    if (!installed)
        installed = new DesktopIntegration;
}

QMargins FrameMargins(QWidget *window)
{
    window = window->window();
    QMargins frame;
    if (const QWindow *handle = window->windowHandle())
        frame = handle->frameMargins();
    if (frame.isNull() && x11::Active()) {
        Prepare(window); // the frame asked for is the frame the window will have
        frame = x11::RequestFrameExtents(window);
    }
    // Nobody tells the frame before the window exists: the frame of the
    // window it is shown over is the best guess.
    if (const QWidget *owner = Owner(window);
        frame.isNull() && owner && owner->isVisible() && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    return frame;
}

void MoveFrameTo(QWidget *window, QPoint topLeft, const QMargins &frame)
{
    // Before the platform knows the frame, a move places the client area:
    // the X11 window gets static gravity, and the window manager builds the
    // frame around the client where it is.
    const QWindow *handle = window->windowHandle();
    const bool platformKnowsFrame = handle && !handle->frameMargins().isNull();
    if (platformKnowsFrame || !x11::Active())
        window->move(topLeft);
    else
        window->move(topLeft + QPoint(frame.left(), frame.top()));
}

namespace {

// A modal box that is minimised would leave every other window of the
// program disabled with nothing on screen to bring the box back; some
// window managers offer the minimise button whatever the box asks for, so
// the box comes straight back instead.
class StayShown : public QObject
{
public:
    explicit StayShown(QWidget &box)
        : Box(box)
    {
        box.installEventFilter(this);
    }
    ~StayShown() override { Box.removeEventFilter(this); }
    StayShown(const StayShown &) = delete;
    StayShown &operator=(const StayShown &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &Box && event->type() == QEvent::WindowStateChange
            && (Box.windowState() & Qt::WindowMinimized)) {
            // After the window manager has finished with the request.
            QTimer::singleShot(0, &Box, [box = &Box] {
                box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->show();
                box->raise();
                box->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget &Box;
};

} // namespace

int RunModal(QDialog &dialog)
{
    // Its owner is set as it is shown (Prepare).
    const QPointer<QWidget> before = QApplication::activeWindow();
    const StayShown stayShown(dialog);
    const int result = dialog.exec();
    if (before && before != &dialog && before->isVisible())
        before->activateWindow();
    return result;
}

} // namespace toolkit::qt
