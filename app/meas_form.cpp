#include "app/meas_form.h"

#include "about/about_box.h"
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "resources/pictures/pictures.h"
#include "resources/product.h"
#include "toolkit/design_fonts.h"
#include "toolkit/desktop.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/error_report.h"
#include "toolkit/focus.h"
#include "toolkit/hints.h"
#include "toolkit/key_press.h"
#include "toolkit/picture_button.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

Tmeas_form *meas_form = nullptr;

namespace {

const QColor Teal(0, 128, 128);
// The read-only box's background is the colour of an inactive caption's
// text, silver in the standard Windows scheme the window was drawn for; Qt's
// palette has no such role.
const QColor InactiveCaptionText(192, 192, 192);

// Client area for a frame whose size the platform does not tell before the
// window is shown: 303 x 210 less the standard sizeable frame (4 pixels each
// side) and caption (19 pixels).
constexpr QSize DesignClient(295, 183);
constexpr QSize DesignOuter(303, 210);
// Every control lies within this part of the client area.
constexpr QSize ControlsExtent(291, 178);

// Left, top, width and height in the client area, in creation order (later
// labels are drawn over earlier ones). Labels size themselves to their text
// from their left and top; width and height here are those of the design.
struct Place
{
    const char *Name;
    int Left, Top, Width, Height;
};
constexpr Place Layout[] = {
    { "Label1", 122, 12, 161, 28 },
    { "Label2", 121, 10, 161, 28 },
    { "Label3", 120, 50, 49, 13 },
    { "Label4", 6, 97, 38, 13 },
    { "Label5", 5, 142, 46, 13 },
    { "Label6", 84, 97, 34, 13 },
    { "Label7", 84, 142, 42, 13 },
    { "meas", 119, 66, 171, 21 },
    { "m_in", 82, 112, 209, 21 },
    { "m_out", 82, 157, 209, 21 },
    { "v_in", 4, 113, 71, 21 },
    { "v_out", 4, 157, 71, 21 },
    { "calc", 2, 2, 55, 45 },
    { "swpem", 2, 47, 55, 45 },
    { "abt", 57, 2, 55, 45 },
    { "exit_", 57, 47, 55, 45 },
};

template <class Control> Control *Make(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel *MakeLabel(
    QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = Make<QLabel>(parent, name);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

toolkit::PictureButton *MakeButton(QWidget *parent, const char *name, const QString &caption,
    toolkit::PictureButton::Kind kind, const char *strip)
{
    auto *button = Make<toolkit::PictureButton>(parent, name);
    button->setKind(kind);
    button->setText(caption);
    button->setGlyphStrip(pictures::Load(strip));
    button->setAutoDefault(false);
    button->setDefault(false);
    QString plain = caption;
    button->setAccessibleName(plain.remove(u'&'));
    return button;
}

// "Zintaro v3.0": the window's caption and its title.
QString Caption()
{
    return QString::fromLatin1(product::Title) + QStringLiteral(" v")
        + QString::fromLatin1(product::Version);
}

} // namespace

Tmeas_form::Tmeas_form(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("meas_form"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Caption());
    setFont(toolkit::WindowFont());
    resize(DesignClient);
    CreateControls();
    WireHandlers();
    toolkit::Guarded([this] { FormCreate(); });
}

void Tmeas_form::CreateControls()
{
    using Kind = toolkit::PictureButton::Kind;
    const QString title = Caption();
    Label1 = MakeLabel(this, "Label1", title, toolkit::TitleFont(), Qt::black);
    Label2 = MakeLabel(this, "Label2", title, toolkit::TitleFont(), Qt::yellow);
    Label3
        = MakeLabel(this, "Label3", QStringLiteral("Measures:"), toolkit::WindowFont(), Qt::white);
    Label4
        = MakeLabel(this, "Label4", QStringLiteral("In value"), toolkit::WindowFont(), Qt::white);
    Label5
        = MakeLabel(this, "Label5", QStringLiteral("Out value"), toolkit::WindowFont(), Qt::white);
    Label6
        = MakeLabel(this, "Label6", QStringLiteral("In units"), toolkit::WindowFont(), Qt::white);
    Label7
        = MakeLabel(this, "Label7", QStringLiteral("Out units"), toolkit::WindowFont(), Qt::white);

    meas = Make<toolkit::DropDownList>(this, "meas");
    meas->setMaxVisibleItems(12);
    m_in = Make<toolkit::DropDownList>(this, "m_in");
    m_in->setMaxVisibleItems(15);
    m_out = Make<toolkit::DropDownList>(this, "m_out");
    m_out->setMaxVisibleItems(15);
    for (auto *list : { meas, m_in, m_out })
        list->setItemHeight(13);

    v_in = Make<toolkit::EditBox>(this, "v_in");
    v_in->setText(QStringLiteral("1"));
    v_out = Make<toolkit::EditBox>(this, "v_out");
    v_out->setText(QStringLiteral("0"));
    v_out->setReadOnly(true);
    v_out->setBackground(InactiveCaptionText);

    calc = MakeButton(this, "calc", QStringLiteral("&Calculate"), Kind::Plain, pictures::CalcStrip);
    swpem = MakeButton(this, "swpem", QStringLiteral("&Swap'em"), Kind::Plain, pictures::SwapStrip);
    abt = MakeButton(this, "abt", QStringLiteral("&About"), Kind::Help, pictures::HelpStrip);
    exit_ = MakeButton(this, "exit_", QStringLiteral("E&xit"), Kind::Close, pictures::CloseStrip);
    toolkit::SetHint(calc, QStringLiteral("Calculates Out value..."));
    toolkit::SetHint(swpem, QStringLiteral("Swaps In and Out units..."));

    for (const Place &place : Layout) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(place.Name));
        if (auto *label = qobject_cast<QLabel *>(control)) {
            label->move(place.Left, place.Top);
            label->adjustSize();
        } else {
            control->setGeometry(place.Left, place.Top, place.Width, place.Height);
        }
    }

    // A screen reader names each box and list by the label beside it: by the
    // accessible name, and by the label relation, which is how AT-SPI names
    // a drop-down list.
    Label3->setBuddy(meas);
    Label4->setBuddy(v_in);
    Label5->setBuddy(v_out);
    Label6->setBuddy(m_in);
    Label7->setBuddy(m_out);
    meas->setAccessibleName(QStringLiteral("Measures"));
    v_in->setAccessibleName(QStringLiteral("In value"));
    m_in->setAccessibleName(QStringLiteral("In units"));
    v_out->setAccessibleName(QStringLiteral("Out value"));
    m_out->setAccessibleName(QStringLiteral("Out units"));

    QWidget *order[] = { meas, v_in, m_in, v_out, m_out, calc, swpem, abt, exit_ };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void Tmeas_form::WireHandlers()
{
    const auto handler = [this](void (Tmeas_form::*body)()) {
        return [this, body] { toolkit::Guarded([this, body] { (this->*body)(); }); };
    };
    connect(meas, &toolkit::DropDownList::selected, this, handler(&Tmeas_form::measClick));
    connect(m_in, &toolkit::DropDownList::selected, this, handler(&Tmeas_form::m_inClick));
    connect(m_out, &toolkit::DropDownList::selected, this, handler(&Tmeas_form::m_outClick));
    connect(v_in, &QLineEdit::textEdited, this, handler(&Tmeas_form::v_inChange));
    connect(calc, &QAbstractButton::clicked, this, handler(&Tmeas_form::calcClick));
    connect(swpem, &QAbstractButton::clicked, this, handler(&Tmeas_form::swpemClick));
    connect(abt, &QAbstractButton::clicked, this, handler(&Tmeas_form::abtClick));
    for (QWidget *control : { static_cast<QWidget *>(v_in), static_cast<QWidget *>(m_in),
             static_cast<QWidget *>(m_out) })
        toolkit::OnKeyPress(
            control, [this](QWidget *sender, QChar &key) { v_inKeyPress(sender, key); });
}

void Tmeas_form::FormCreate()
{
    toolkit::SetHintPause(1000);
    catalogue::BuildCatalogue();
    for (int measure = 0; measure <= catalogue::LastIndex[catalogue::MeasureSlots]; ++measure)
        meas->addItem(QString::fromStdString(catalogue::MeasureNames[measure]));
    meas->setCurrentIndex(0);
    RefillUnits();
    ConvertValue();
}

void Tmeas_form::RefillUnits()
{
    const int measure = meas->currentIndex();
    if (measure < 0 || measure >= catalogue::MeasureSlots)
        return;
    for (int unit = 0; unit <= catalogue::LastIndex[measure]; ++unit) {
        const QString name = QString::fromStdString(catalogue::UnitNames[measure][unit]);
        m_in->addItem(name);
        m_out->addItem(name);
    }
    m_in->setCurrentIndex(0);
    m_out->setCurrentIndex(m_out->count() - 1);
}

void Tmeas_form::measClick()
{
    m_in->clear();
    m_out->clear();
    RefillUnits();
    ConvertValue();
}

void Tmeas_form::m_inClick()
{
    ConvertValue();
}

void Tmeas_form::m_outClick()
{
    ConvertValue();
}

void Tmeas_form::v_inKeyPress(QWidget *, QChar &Key)
{
    if (Key == u'\r') {
        ConvertValue();
        Key = QChar();
    }
}

void Tmeas_form::v_inChange()
{
    if (v_in->text().isEmpty())
        calc->setEnabled(false);
    else if (!calc->isEnabled())
        calc->setEnabled(true);
}

void Tmeas_form::calcClick()
{
    ConvertValue();
    FocusInput();
}

void Tmeas_form::swpemClick()
{
    const int in = m_in->currentIndex();
    const int out = m_out->currentIndex();
    m_in->setCurrentIndex(out);
    m_out->setCurrentIndex(in);
    ConvertValue();
    FocusInput();
}

void Tmeas_form::abtClick()
{
    if (AboutBox)
        AboutBox->ShowModal();
}

void Tmeas_form::FocusInput()
{
    // The conversion is done; a focus that cannot move is no news to the user.
    try {
        toolkit::SetFocus(v_in);
    } catch (const rtl::Exception &) { }
}

void Tmeas_form::ConvertValue()
{
    const auto outcome = convert::ConvertValue(meas->currentIndex(), m_in->currentIndex(),
        m_out->currentIndex(), v_in->text().toStdString());
    if (outcome.SwapEnabled)
        swpem->setEnabled(*outcome.SwapEnabled);
    if (outcome.RangeWarning)
        toolkit::ShowErrorBox(this, QStringLiteral("Out of range!"), QStringLiteral("Temperature"));
    if (outcome.Text) {
        v_out->setText(QString::fromStdString(*outcome.Text));
        // Show a long result from its first digit, as a fresh text is shown.
        v_out->setCursorPosition(0);
    }
    if (outcome.Escaped)
        std::rethrow_exception(outcome.Escaped);
    v_in->selectAll();
}

void Tmeas_form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Teal);
}

void Tmeas_form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (ShownBefore || event->spontaneous())
        return;
    ShownBefore = true;
    // Where the frame is known before the first showing (the platform knows
    // it, or the window manager tells it when asked), the client area is
    // what leaves the design's outer size, but never less than the controls
    // need.
    const QMargins frame = toolkit::FrameMargins(this);
    if (!frame.isNull()) {
        const QSize client = DesignOuter.shrunkBy(frame).expandedTo(ControlsExtent);
        resize(client);
    }
    // Centred on the primary screen by the outer size, at this showing only.
    const QSize outer = size().grownBy(frame);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    toolkit::MoveFrameTo(this,
        QPoint(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)),
        frame);
}

void Tmeas_form::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit Closed();
}
