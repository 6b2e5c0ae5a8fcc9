// Windows in a page: the main window is a block on the page with a caption
// strip; a dialog is a modal <dialog>, its loop a call suspended until the
// box ends (emscripten's Asyncify, which can suspend one call at a time).
#include "toolkit/window.h"

#include "toolkit/backend.h"
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"
#include "toolkit/focus.h"
#include "toolkit/layout.h"

#include <algorithm>

namespace toolkit {

namespace dom {

namespace {

// The frame the page draws around a window's client area: a border of 4
// pixels on each side and a caption strip of 19 above.
constexpr int FrameWidth = 8, FrameHeight = 27;

std::vector<WindowNative *> Modals; // innermost last
pictures::Picture ProgramIcon = pictures::Picture::None;

} // namespace

int ModalDepth()
{
    return static_cast<int>(Modals.size());
}

void BeginModal(WindowNative *window)
{
    Modals.push_back(window);
}

void EndModal()
{
    Modals.pop_back();
}

bool TakesInput(Native &control)
{
    return Modals.empty() || Modals.back() == &WindowOf(control);
}

void SetIcon(pictures::Picture picture)
{
    ProgramIcon = picture;
    for (Native *control : ControlsOn(nullptr))
        zdom_set_icon(control->Id, PageName(picture));
}

pictures::Picture Icon()
{
    return ProgramIcon;
}

const char *PageName(pictures::Picture picture)
{
    const char *file = pictures::FileName(picture);
    return file ? file : "";
}

namespace {

std::unique_ptr<Native> MakeWindow(const char *name, Frame frame)
{
    auto data = std::make_unique<WindowNative>();
    data->Name = name;
    data->Dialog = frame == Frame::Dialog;
    data->Shown = false;
    data->Id = zdom_make_window(name, data->Dialog);
    Register(*data);
    if (Icon() != pictures::Picture::None)
        zdom_set_icon(data->Id, PageName(Icon()));
    return data;
}

// The control that takes the focus when the window is shown: the one that
// had it when the window was last left, else the active control, else the
// first in the tab order that can take it.
void FocusFirst(WindowNative &window)
{
    std::vector<Control *> candidates;
    if (window.LastFocus)
        candidates.push_back(window.LastFocus);
    if (window.ActiveControl)
        candidates.push_back(window.ActiveControl);
    candidates.insert(candidates.end(), window.TabOrder.begin(), window.TabOrder.end());
    for (Control *control : candidates) {
        if (control->Enabled() && control->Visible()) {
            control->SetFocus();
            return;
        }
    }
}

void Place(WindowNative &window)
{
    // Centred on the page at the first showing only.
    const bool first = !window.ShownBefore;
    const Point place = first ? CentredTopLeft(backend::PrimaryScreen(),
                            { zdom_window_width(window.Id), zdom_window_height(window.Id) })
                              : Point {};
    zdom_window_show(window.Id, place.X, place.Y, first);
    window.ShownBefore = true;
    window.Shown = true;
}

Control *FocusedOn(Native &window)
{
    for (Native *control : ControlsOn(&window))
        if (control->Owner && control->Owner->Focused())
            return control->Owner;
    return nullptr;
}

} // namespace

WindowNative &Record(const Window &window)
{
    return PartOf<WindowNative>(window.Impl());
}

} // namespace dom

Window::Window(const char *name, Frame frame)
    : Control(dom::MakeWindow(name, frame))
{
    dom::Record(*this).OnClose = &OnClose;
}

Window::~Window() = default;

void Window::SetCaption(const std::string &caption)
{
    zdom_set_text(Impl().Id, caption.c_str());
}

std::string Window::Caption() const
{
    return dom::page::Take(zdom_text(Impl().Id));
}

void Window::SetBackground(const Paint &paint)
{
    zdom_set_background(Impl().Id, dom::RgbOf(dom::ColourOf(paint)));
}

void Window::SetOuterSize(int width, int height, int leastClientWidth, int leastClientHeight)
{
    zdom_set_client_size(Impl().Id, std::max(leastClientWidth, width - dom::FrameWidth),
        std::max(leastClientHeight, height - dom::FrameHeight));
}

void Window::SetClientSize(int width, int height)
{
    zdom_set_client_size(Impl().Id, width, height);
}

void Window::SetTabOrder(std::initializer_list<Control *> order)
{
    dom::Record(*this).TabOrder.assign(order.begin(), order.end());
}

void Window::SetActiveControl(Control &control)
{
    dom::Record(*this).ActiveControl = &control;
}

void Window::Show()
{
    dom::WindowNative &data = dom::Record(*this);
    if (data.Shown)
        return;
    dom::Place(data);
    dom::FocusFirst(data);
}

void Window::Hide()
{
    dom::WindowNative &data = dom::Record(*this);
    if (data.InModal) {
        EndModal(ModalResult::Cancel);
        return;
    }
    data.Shown = false;
    zdom_window_hide(data.Id);
}

void Window::Close()
{
    dom::WindowNative &data = dom::Record(*this);
    if (data.InModal) {
        EndModal(ModalResult::Cancel);
        return;
    }
    Hide();
    if (OnClose)
        OnClose();
}

ModalResult Window::ShowModal()
{
    dom::WindowNative &data = dom::Record(*this);
    // A second suspended call would abort the program: a box asked for while
    // another one waits is refused with an error the report can show.
    if (dom::ModalDepth() > 0 || data.InModal)
        throw EInvalidOperation("Cannot show a modal window while another one is open");
    dom::Place(data);
    data.InModal = true;
    data.Result = ModalResult::None;
    dom::BeginModal(&data);
    Control *focus = data.LastFocus ? data.LastFocus : data.ActiveControl;
    const auto result
        = static_cast<ModalResult>(zdom_run_modal(data.Id, focus ? focus->Impl().Id : 0));
    dom::EndModal();
    data.InModal = false;
    data.Shown = false;
    return SettledResult(result);
}

void Window::EndModal(ModalResult result)
{
    dom::WindowNative &data = dom::Record(*this);
    if (!data.InModal || data.Result != ModalResult::None || result == ModalResult::None)
        return;
    data.Result = result;
    if (Control *focused = dom::FocusedOn(data))
        data.LastFocus = focused;
    zdom_end_modal(data.Id, static_cast<int>(result));
}

} // namespace toolkit
