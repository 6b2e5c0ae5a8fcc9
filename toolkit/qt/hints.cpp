// Hints on Qt: the shared hint machine fed from an application-wide event
// filter, one timer, and a plain label as the hint window.
#include "toolkit/qt/hints.h"
#include "toolkit/qt/hints_detail.h"

#include "toolkit/backend.h"
#include "toolkit/hint_machine.h"
#include "toolkit/qt/native.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace toolkit::qt {

namespace {

constexpr char HintProperty[] = "toolkit_hint";
// The hint's top edge sits this far below the pointer's hot spot, clear of
// the arrow.
constexpr int BelowPointer = 20;

QWidget *HintedWidget(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    while (widget && widget->property(HintProperty).toString().isEmpty())
        widget = widget->isWindow() ? nullptr : widget->parentWidget();
    return widget;
}

class HintFeed : public QObject
{
public:
    HintFeed()
        : QObject(qApp)
    {
        Timer.setSingleShot(true);
        Timer.setTimerType(Qt::PreciseTimer);
        connect(&Timer, &QTimer::timeout, this, [] { Hints().TimerFired(); });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (Hints().Over() && !Target)
            Hints().Forget(Hints().Over()); // the control has gone
        const QWidget *over = Target;
        switch (event->type()) {
        case QEvent::Enter:
            // Entering anything that is neither around nor inside the
            // control means the pointer is off it: Qt does not always send
            // the Leave of a control the pointer left while a window came up.
            if (widget && (!over || (widget != over && !widget->isAncestorOf(over)))) {
                const auto *enter = dynamic_cast<QEnterEvent *>(event);
                Pointer = enter ? enter->globalPosition().toPoint() : QCursor::pos();
                Over(HintedWidget(widget));
            }
            break;
        case QEvent::Leave:
            // The pointer may be going straight onto another control with a
            // hint: its Enter follows this Leave in the same dispatch.
            if (widget && widget == over) {
                PendingLeave = true;
                QTimer::singleShot(0, this, [this] {
                    if (PendingLeave)
                        Over(nullptr);
                });
            }
            break;
        case QEvent::MouseMove: {
            // A move a child did not take comes to its parents as well.
            const auto *move = static_cast<QMouseEvent *>(event);
            if (!widget
                || (event == LastMove && move->timestamp() == LastMoveTime && LastMover
                    && widget->isAncestorOf(LastMover)))
                break;
            LastMove = event;
            LastMoveTime = move->timestamp();
            LastMover = widget;
            Pointer = move->globalPosition().toPoint();
            QWidget *under = widget;
            if (over && !over->rect().contains(over->mapFromGlobal(Pointer)))
                under = nullptr;
            Over(under ? HintedWidget(under) : nullptr);
            break;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel:
            Hints().Pressed();
            break;
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            if (over && (watched == over || watched == over->window()))
                Hints().Forget(over);
            break;
        default:
            break;
        }
        return false;
    }

    void Over(QWidget *widget)
    {
        PendingLeave = false;
        Target = widget;
        Hints().PointerOver(widget);
    }

    QPointer<QWidget> Target; // what the machine's target is, while it lives

    bool PendingLeave = false;
    const QEvent *LastMove = nullptr;
    quint64 LastMoveTime = 0;
    QPointer<QWidget> LastMover;
    QTimer Timer;
    QPoint Pointer;
    // Owned by the control's window; the QPointer turns null when that window takes it along.
    QPointer<QLabel> Window;
};

HintFeed *Feed()
{
    static QPointer<HintFeed> feed;
    if (!feed && qApp)
        feed = new HintFeed;
    return feed;
}

} // namespace

void SetHint(QWidget *widget, const QString &text)
{
    widget->setProperty(HintProperty, text);
    Feed();
}

QString Hint(const QWidget *widget)
{
    return widget->property(HintProperty).toString();
}

HintState CurrentHintState()
{
    Feed();
    switch (Hints().Now()) {
    case HintMachine::State::Waiting:
        return HintState::Waiting;
    case HintMachine::State::Shown:
        return HintState::Shown;
    default:
        return HintState::Idle;
    }
}

QWidget *HintWindow()
{
    HintFeed *feed = Feed();
    return feed ? feed->Window.data() : nullptr;
}

} // namespace toolkit::qt

namespace toolkit::backend {

void HintChanged(Control &control)
{
    QWidget *widget = qt::Widget(control);
    const QString text = QString::fromStdString(control.Hint());
    qt::SetHint(widget, text);
    widget->setAccessibleDescription(text);
}

void StartHintTimer(int milliseconds)
{
    if (qt::HintFeed *feed = qt::Feed())
        feed->Timer.start(milliseconds);
}

void StopHintTimer()
{
    if (qt::HintFeed *feed = qt::Feed())
        feed->Timer.stop();
}

bool ShowHintWindow(const void *target)
{
    qt::HintFeed *feed = qt::Feed();
    QWidget *control = feed ? feed->Target.data() : nullptr;
    if (!control || control != target || !control->isVisible())
        return false;
    QPointer<QLabel> &window = feed->Window;
    // The hint window belongs to the control's window and goes with it.
    if (window && window->parentWidget() != control->window())
        delete window;
    if (!window) {
        window = new QLabel(control->window(),
            Qt::ToolTip | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        window->setObjectName(QStringLiteral("toolkit_hint"));
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_TransparentForMouseEvents);
        window->setFrameStyle(QFrame::Box | QFrame::Plain);
        window->setLineWidth(1);
        window->setMargin(2);
        window->setAutoFillBackground(true);
        QPalette colours = window->palette();
        colours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
        window->setPalette(colours);
        window->setFont(QToolTip::font());
    }
    window->setText(qt::Hint(control));
    window->adjustSize();
    const QPoint pointer = feed->Pointer;
    QPoint place = pointer + QPoint(0, qt::BelowPointer);
    if (const QScreen *screen = QGuiApplication::screenAt(pointer)) {
        const QRect area = screen->availableGeometry();
        place.setX(std::max(area.left(), std::min(place.x(), area.right() - window->width())));
        if (place.y() + window->height() > area.bottom())
            place.setY(pointer.y() - window->height());
    }
    window->move(place);
    window->show();
    window->raise();
    return true;
}

void HideHintWindow()
{
    if (qt::HintFeed *feed = qt::Feed(); feed && feed->Window)
        feed->Window->hide();
}

} // namespace toolkit::backend
