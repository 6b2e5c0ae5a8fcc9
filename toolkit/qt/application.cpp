#include "toolkit/qt/application.h"

#include "resources/pictures/pictures.h"
#include "toolkit/application.h"
#include "toolkit/backend.h"

#include "toolkit/qt/desktop.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QProxyStyle>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>

#include <memory>

#if ZINTARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace toolkit::qt {

namespace {

// Answers two style hints itself and leaves the others to the wrapped style.
class WindowsBehaviourStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup:
            return 0; // the list drops below the box, maxVisibleItems rows high
        case SH_UnderlineShortcut:
            return 1;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// Owned by qApp as its parent, so the bare new in WhenLocaleChanges needs no matching delete.
class LocaleWatch : public QObject
{
public:
    explicit LocaleWatch(std::function<void()> action)
        : QObject(qApp)
        , Action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt passes the change on to every window as well; act once.
        if (watched == qApp && event->type() == QEvent::LocaleChange)
            Action();
        // False lets the event go on to its receiver, so Qt still handles the change itself.
        return false;
    }

private:
    std::function<void()> Action;
};

#if defined(Q_OS_UNIX)
// The signal handler writes to element 0 and the notifier reads from element 1; -1 means that no
// pair has been made yet.
int StopSocket[2] = { -1, -1 };

// A signal can interrupt the program anywhere, even inside Qt, so the handler only writes one
// byte, which is allowed there, and leaves the quitting to the event loop.
extern "C" void OnStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(StopSocket[0], &byte, 1);
}
#endif

} // namespace

FontConfigurationReader::FontConfigurationReader()
{
#if ZINTARO_HAVE_FONTCONFIG
    // The same call Qt makes first; a second call finds the work done.
    Reader = std::thread([] { FcInit(); });
#endif
}

FontConfigurationReader::~FontConfigurationReader()
{
    Finish();
}

void FontConfigurationReader::Finish()
{
    // Not joinable when no thread was started or it was already joined, so a repeated call does
    // nothing. Destroying a thread that is still joinable would terminate the program.
    if (Reader.joinable())
        Reader.join();
}

QByteArray ChosenWindowSystem(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
    const QByteArray &sessionType, const QByteArray &display)
{
    // Either sign is enough: session type "wayland" with display ":0" gives "xcb" even when no
    // Wayland display is named.
    const bool wayland = !waylandDisplay.isEmpty() || sessionType == "wayland";
    if (!qpaPlatform.isEmpty() || !wayland || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

WindowSystemChoice::WindowSystemChoice()
{
    const QByteArray chosen = ChosenWindowSystem(qgetenv("QT_QPA_PLATFORM"),
        qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"));
    // Chosen becomes true only if this object set the variable, so Finish never removes a value
    // the user gave.
    if (!chosen.isEmpty())
        Chosen = qputenv("QT_QPA_PLATFORM", chosen);
}

WindowSystemChoice::~WindowSystemChoice()
{
    Finish();
}

void WindowSystemChoice::Finish()
{
    if (Chosen)
        qunsetenv("QT_QPA_PLATFORM");
    Chosen = false;
}

void SubstituteDesignFonts()
{
    const QStringList compatible { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
        QStringLiteral("DejaVu Sans") };
    for (const auto &design : { QStringLiteral("MS Sans Serif"), QStringLiteral("Arial") }) {
        if (!QFontDatabase::hasFamily(design))
            QFont::insertSubstitutions(design, compatible);
    }
}

void UseWindowsBehaviour()
{
    // The classic Windows look the windows were drawn for, where the focus
    // is plain to see: a focused list's text highlighted, a dotted rectangle
    // on a focused button. Fusion shows no more than a faint outline.
    QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"));
    // The factory returns null for a style it lacks; the proxy then wraps the default style and
    // the two hints still hold.
    QApplication::setStyle(
        classic ? new WindowsBehaviourStyle(classic) : new WindowsBehaviourStyle);
    IntegrateWithDesktop();
}

} // namespace toolkit::qt

namespace toolkit {

namespace {

std::unique_ptr<QApplication> &TheApplication()
{
    static std::unique_ptr<QApplication> application;
    return application;
}

} // namespace

Application::Application(int &argc, char **argv)
{
    // The font configuration is read while the application connects to the
    // window system.
    qt::FontConfigurationReader fontConfiguration;
    qt::WindowSystemChoice windowSystem; // X11 on a Wayland desktop that has it
    // QApplication reads QT_QPA_PLATFORM while it is constructed, so the choice must stand before
    // this line and can be withdrawn after it. It also keeps referring to argc and argv, which
    // must outlive it.
    TheApplication() = std::make_unique<QApplication>(argc, argv);
    windowSystem.Finish();
    fontConfiguration.Finish();
}

Application::~Application()
{
    // Deletes the QApplication here rather than among the statics after main has ended.
    TheApplication().reset();
}

void SetApplicationIcon(pictures::Picture picture)
{
    QApplication::setWindowIcon(QIcon(pictures::Load(picture)));
}

void SetDesktopName(const std::string &name)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void UseDesignLook()
{
    qt::SubstituteDesignFonts();
    qt::UseWindowsBehaviour();
}

void WhenLocaleChanges(std::function<void()> action)
{
    new qt::LocaleWatch(std::move(action));
}

void QuitWhenSessionEnds()
{
#if defined(Q_OS_UNIX)
    // A second call finds the pair made and returns; if the pair cannot be made, the signals keep
    // their present handling.
    if (qt::StopSocket[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, qt::StopSocket) != 0)
        return;
    auto *notifier = new QSocketNotifier(qt::StopSocket[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        // Takes the byte out, or the notifier would fire again for the same signal.
        [[maybe_unused]] const auto taken = ::read(qt::StopSocket[1], &byte, 1);
        QCoreApplication::quit();
    });
    // The signal handlers go in last, when the socket and its notifier are ready for a byte.
    struct sigaction action = {};
    action.sa_handler = qt::OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
        ::sigaction(signal, &action, nullptr);
#endif
}

int RunMessageLoop()
{
    // Closing the main window ends the program (Quit), whatever else is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::exec();
    return 0;
}

void Quit()
{
    // Queued rather than called directly: a direct quit before the loop starts would have no
    // effect.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace toolkit

namespace toolkit::backend {

void ShowApplicationTitle(const std::string &title)
{
    // The name the desktop shows for the program's windows as a whole.
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

Rect PrimaryScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return { screen.x(), screen.y(), screen.width(), screen.height() };
}

} // namespace toolkit::backend
