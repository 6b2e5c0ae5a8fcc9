/*
 * Shows a small text label under the pointer after it has rested on a widget that carries hint
 * text. The text lives on the widget as a property, and one manager object, created on demand,
 * watches the whole application's events to learn where the pointer is. Entering a hinted widget
 * starts the show timer, its timeout places and shows the label and starts the hide timer, and
 * leaving, key presses, clicks or the wheel cancel both. The pause length is shared by all
 * widgets.
 */
#include "toolkit/qt/hints.h"
#include "toolkit/qt/hints_detail.h"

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

int Pause = DefaultHintPause;

// A child of the application object, it tracks one control and keeps at most one label at a time.
class HintManager : public QObject
{
public:
    HintManager()
        : QObject(qApp)
    {
        for (QTimer *timer : { &ShowTimer, &HideTimer }) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        connect(&ShowTimer, &QTimer::timeout, this, &HintManager::Show);
        // Timing out hides the label but leaves ShownHere set, so moving on over the same control
        // does not bring the hint back.
        connect(&HideTimer, &QTimer::timeout, this, [this] { HideWindow(); });
        qApp->installEventFilter(this);
    }

    HintState State() const
    {
        if (Window && Window->isVisible())
            return HintState::Shown;
        return ShowTimer.isActive() ? HintState::Waiting : HintState::Idle;
    }

    QWidget *HintWindow() const { return Window; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            // Qt does not always send the Leave of a control the pointer left
            // while another window came up; entering anything that is not
            // around or inside the control means the pointer is off it.
            if (auto *entered = qobject_cast<QWidget *>(watched); Control && entered
                && entered != Control && !entered->isAncestorOf(Control)
                && !Control->isAncestorOf(entered))
                Leave();
            // If Leave has just run, Control is null but Switching may be set, so Begin still
            // picks the short pause.
            if (auto *widget = HintedWidget(watched)) {
                const auto *enter = dynamic_cast<QEnterEvent *>(event);
                Pointer = enter ? enter->globalPosition().toPoint() : QCursor::pos();
                Begin(widget);
            }
            break;
        case QEvent::Leave:
            if (watched == Control)
                Leave();
            break;
        case QEvent::MouseMove:
            Pointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // While a button is held Qt keeps sending moves to the pressed widget, even from
            // outside it, so the position is tested and not the receiver.
            if (Control && !Control->rect().contains(Control->mapFromGlobal(Pointer))) {
                Leave();
                break;
            }
            // After a press the pointer still rests on the control: the next
            // move starts the full pause again.
            if (Control && !ShownHere && State() == HintState::Idle)
                ShowTimer.start(Pause);
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel:
            Cancel();
            break;
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            // Forgetting the control means a new Enter is needed before its hint can show again.
            // The label's own Hide matches neither case.
            if (Control && (watched == Control || watched == Control->window())) {
                Cancel();
                Control = nullptr;
            }
            break;
        default:
            break;
        }
        // The filter only watches: each event goes on to its receiver.
        return false;
    }

private:
    static QWidget *HintedWidget(QObject *object)
    {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->property(HintProperty).toString().isEmpty())
            return nullptr;
        return widget;
    }

    void Begin(QWidget *widget)
    {
        // Entering the same control again neither restarts a running pause nor repeats a hint
        // already shown.
        if (widget == Control)
            return;
        // Read before HideWindow, after which State can no longer be Shown.
        const bool quick = Switching || State() == HintState::Shown;
        HideWindow();
        Control = widget;
        ShownHere = false;
        ShowTimer.start(quick ? HintSwitchPause : Pause);
    }

    void Leave()
    {
        if (State() == HintState::Shown) {
            // The pointer may be going straight onto another control with a
            // hint: its Enter follows this Leave in the same dispatch.
            Switching = true;
            // The zero timer fires only once the event loop runs again, so an Enter in the current
            // dispatch still sees Switching set.
            QTimer::singleShot(0, this, [this] { Switching = false; });
        }
        Cancel();
        Control = nullptr;
    }

    void Cancel()
    {
        ShowTimer.stop();
        HideWindow();
        ShownHere = false;
    }

    void HideWindow()
    {
        HideTimer.stop();
        if (Window)
            Window->hide();
    }

    void Show()
    {
        // The control may have been destroyed or hidden during the pause.
        if (!Control || !Control->isVisible())
            return;
        // The hint window belongs to the control's window and goes with it.
        if (Window && Window->parentWidget() != Control->window())
            delete Window;
        // Null the first time, after the delete above, and when the label was destroyed along with
        // its parent window.
        if (!Window) {
            Window = new QLabel(Control->window(),
                Qt::ToolTip | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
            Window->setObjectName(QStringLiteral("toolkit_hint"));
            Window->setAttribute(Qt::WA_ShowWithoutActivating);
            Window->setAttribute(Qt::WA_TransparentForMouseEvents);
            Window->setFrameStyle(QFrame::Box | QFrame::Plain);
            Window->setLineWidth(1);
            Window->setMargin(2);
            Window->setAutoFillBackground(true);
            QPalette colours = Window->palette();
            colours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
            colours.setColor(
                QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
            Window->setPalette(colours);
            Window->setFont(QToolTip::font());
        }
        // Read only now, so text changed during the pause is what appears; a label already on
        // screen keeps its old text.
        Window->setText(Control->property(HintProperty).toString());
        Window->adjustSize();
        QPoint place = Pointer + QPoint(0, BelowPointer);
        if (const QScreen *screen = QGuiApplication::screenAt(Pointer)) {
            const QRect area = screen->availableGeometry();
            // With an area from 0 to 1919 and a label 200 wide, a pointer at x 1850 gives 1719.
            // The outer max wins for a label wider than the screen, which then starts at the left
            // edge.
            place.setX(std::max(area.left(), std::min(place.x(), area.right() - Window->width())));
            // With the bottom at 1079, a label 24 high and the pointer at y 1060, 1080 + 24 passes
            // the bottom, so the label goes above the pointer, at 1036.
            if (place.y() + Window->height() > area.bottom())
                place.setY(Pointer.y() - Window->height());
        }
        Window->move(place);
        Window->show();
        Window->raise();
        ShownHere = true;
        HideTimer.start(HintDisplayTime);
    }

    QPointer<QWidget> Control; // the control with a hint under the pointer
    bool ShownHere = false; // its hint has been shown: wait for the pointer to leave
    bool Switching = false;
    QPoint Pointer;
    QTimer ShowTimer;
    QTimer HideTimer;
    // Owned by the control's window; the QPointer turns null when that window takes it along.
    QPointer<QLabel> Window;
};

HintManager *Manager()
{
    // The application deletes the manager, which empties this pointer, so a later application gets
    // a new one. Without an application the result is null.
    static QPointer<HintManager> manager;
    if (!manager && qApp)
        manager = new HintManager;
    return manager;
}

} // namespace

// Empty text takes the hint away, since HintedWidget passes over such a widget.
void SetHint(QWidget *widget, const QString &text)
{
    widget->setProperty(HintProperty, text);
    Manager();
}

QString Hint(const QWidget *widget)
{
    return widget->property(HintProperty).toString();
}

HintState CurrentHintState()
{
    HintManager *manager = Manager();
    return manager ? manager->State() : HintState::Idle;
}

QWidget *HintWindow()
{
    HintManager *manager = Manager();
    return manager ? manager->HintWindow() : nullptr;
}

} // namespace toolkit::qt

namespace toolkit {

void SetHintPause(int milliseconds)
{
    // A pause already running keeps its old length.
    qt::Pause = milliseconds;
}

int HintPause()
{
    return qt::Pause;
}

} // namespace toolkit
