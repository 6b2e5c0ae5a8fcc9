#include "about/about_box.h"

#include "resources/pictures/pictures.h"
#include "resources/product.h"
#include "toolkit/design_fonts.h"
#include "toolkit/desktop.h"
#include "toolkit/desktop_opener.h"
#include "toolkit/edit_box.h"
#include "toolkit/hints.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

TAboutBox *AboutBox = nullptr;

namespace {

// A panel with a lowered outer and a raised inner bevel, one pixel each: a
// groove framing the box's contents.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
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
        painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }
};

// A label that reports a click: left button pressed on it and released
// while still over it.
class LinkLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Pressed = true;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool click = Pressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            Pressed = false;
        QLabel::mouseReleaseEvent(event);
        if (click && OnClick)
            OnClick();
    }

private:
    bool Pressed = false;
};

// The system's scroll-bar colour: on Windows the system's own; elsewhere
// the face colour, which is what it is in the classic Windows schemes.
QColor ScrollBarColour(const QWidget *widget)
{
#ifdef _WIN32
    Q_UNUSED(widget);
    const COLORREF c = GetSysColor(COLOR_SCROLLBAR); // 0x00BBGGRR
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
        static_cast<int>((c >> 16) & 0xFF));
#else
    return widget->palette().color(QPalette::Button);
#endif
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Labels size themselves to their text, never below their design size;
// word-wrapped labels keep their width and grow in height.
template <typename Label>
Label *MakeLabel(QWidget *parent, const char *name, const QString &text, bool wordWrap = false)
{
    auto *label = new Label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wordWrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    return label;
}

void FitLabel(QLabel *label, const QRect &design)
{
    QSize size;
    if (label->wordWrap()) {
        size = QSize(
            design.width(), std::max(design.height(), label->heightForWidth(design.width())));
    } else {
        const QSize hint = label->sizeHint();
        size = QSize(
            std::max(design.width(), hint.width()), std::max(design.height(), hint.height()));
    }
    label->setGeometry(QRect(design.topLeft(), size));
}

// Fits the labels to their texts when the box is first shown, before it is
// drawn. Measuring a text loads its font, and the box's own fonts would
// otherwise be loaded at start-up for a box that may never be opened. Until
// then each label has its design place and size.
class LabelFitter : public QObject
{
public:
    explicit LabelFitter(QWidget *box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

    void Place(QLabel *label, const QRect &design)
    {
        label->setGeometry(design);
        Pending.emplace_back(label, design);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            for (const auto &[label, design] : Pending)
                if (label)
                    FitLabel(label, design);
            Pending.clear();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::vector<std::pair<QPointer<QLabel>, QRect>> Pending;
};

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Dialog frame: fixed size, the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(298, 202);
    setFont(toolkit::WindowFont());
    auto *fitter = new LabelFitter(this);
    const auto placeLabel
        = [fitter](QLabel *label, const QRect &design) { fitter->Place(label, design); };

    auto *panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 5, 281, 165);
    panel->setFocusPolicy(Qt::NoFocus);

    auto *programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setAccessibleName(QStringLiteral("Program icon"));
    const QPixmap icon = pictures::Load(pictures::ProgramIcon);
    // Sized to its picture; without the picture the place stays empty.
    programIcon->setPixmap(icon);
    programIcon->setGeometry(QRect(QPoint(4, 4), icon.isNull() ? QSize(32, 32) : icon.size()));

    const QString version = QStringLiteral("Version ") + QString::fromLatin1(product::Version);
    placeLabel(MakeLabel<QLabel>(panel, "Version", version), QRect(104, 5, 53, 13));
    placeLabel(MakeLabel<QLabel>(panel, "Copyright", QString::fromUtf8(product::MakerNotice), true),
        QRect(10, 81, 83, 26));
    placeLabel(MakeLabel<QLabel>(panel, "Comments",
                   QStringLiteral("Re-make (Zintaro): 20-Sep-98\n"
                                  "Original (Tarvik): 11-Aug-97")),
        QRect(10, 45, 153, 26));

    // The title: yellow letters over a black copy one pixel right and two
    // down, the same drop shadow as on the main window.
    auto *label1 = MakeLabel<QLabel>(panel, "Label1", QStringLiteral("Zintaro"));
    label1->setFont(toolkit::TitleFont());
    SetTextColour(label1, QColor(0, 0, 0));
    placeLabel(label1, QRect(50, 14, 108, 28));
    auto *label2 = MakeLabel<QLabel>(panel, "Label2", QStringLiteral("Zintaro"));
    label2->setFont(toolkit::TitleFont());
    SetTextColour(label2, QColor(255, 255, 0));
    placeLabel(label2, QRect(49, 12, 108, 28));

    auto *label3
        = MakeLabel<QLabel>(panel, "Label3", QStringLiteral("To all who measure things"), true);
    QFont dedicationFont(QStringLiteral("Arial"));
    dedicationFont.setPixelSize(11);
    label3->setFont(dedicationFont);
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(label3, QColor(128, 0, 128));
    placeLabel(label3, QRect(192, 41, 80, 28));

    QFont linkFont = toolkit::WindowFont();
    linkFont.setUnderline(true);
    const auto makeLink = [&](const char *name, const QString &text, const QString &hint,
                              const QRect &design, void (TAboutBox::*handler)()) {
        auto *link = MakeLabel<LinkLabel>(panel, name, text);
        link->setFont(linkFont);
        SetTextColour(link, QColor(0, 0, 255));
        link->setCursor(Qt::PointingHandCursor);
        link->setAccessibleDescription(hint);
        toolkit::SetHint(link, hint);
        link->OnClick = [this, handler] { (this->*handler)(); };
        placeLabel(link, design);
    };
    makeLink("Label4", QStringLiteral("E@mail"),
        QStringLiteral("Send a e-mail using your mail manager..."), QRect(146, 88, 36, 13),
        &TAboutBox::Label4Click);
    makeLink("Label5", QStringLiteral("Product homepage"),
        QStringLiteral("Go to web-site using your browser..."), QRect(9, 120, 90, 13),
        &TAboutBox::Label5Click);

    const auto makeAddress = [&](const char *name, const char *address, const QString &accessible,
                                 const QRect &geometry) {
        // Selectable and copyable, not changeable; entering it other than by
        // a left click selects the whole address.
        auto *edit = new toolkit::EditBox(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(accessible);
        edit->setText(QString::fromUtf8(address));
        edit->setReadOnly(true);
        edit->setGeometry(geometry);
        edit->setCursorPosition(0);
        edit->setBackground(ScrollBarColour(edit));
        return edit;
    };
    auto *edit1 = makeAddress("Edit1", product::HomepageAddress, QStringLiteral("Product homepage"),
        QRect(9, 136, 262, 21));
    auto *edit2 = makeAddress("Edit2", product::ContactAddress, QStringLiteral("E-mail address"),
        QRect(146, 106, 124, 21));

    auto *okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setGeometry(111, 177, 75, 22);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { done(1); });

    setTabOrder(edit1, edit2);
    setTabOrder(edit2, okButton);
    okButton->setFocus();
}

std::string TAboutBox::MailRequest()
{
    return std::string("mailto:") + product::ContactAddress + "?Subject=Zintaro "
        + product::Version;
}

std::string TAboutBox::HomepageRequest()
{
    return product::HomepageAddress;
}

void TAboutBox::Label4Click()
{
    toolkit::OpenAddress(MailRequest());
}

void TAboutBox::Label5Click()
{
    toolkit::OpenAddress(HomepageRequest());
}

int TAboutBox::ShowModal()
{
    if (!ShownBefore) {
        ShownBefore = true;
        // Centred on the primary screen, frame included: the window manager
        // is asked for the frame before the box is first mapped.
        const QMargins frame = toolkit::FrameMargins(this);
        const QSize outer = size().grownBy(frame);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        toolkit::MoveFrameTo(this,
            QPoint(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
                screen.top() + std::max(0, (screen.height() - outer.height()) / 2)),
            frame);
    }
    const int result = toolkit::RunModal(*this);
    hide(); // a loop ended by a quit leaves the box up
    return result == 1 ? 1 : 2;
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape does nothing, whatever the modifiers.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
