// What ended a modal showing (Window::ShowModal).
#pragma once

namespace toolkit {

enum class ModalResult {
    None = 0, // still showing
    Ok = 1, // the box's OK button
    Cancel = 2, // the close box, Close on the system menu, Alt+F4, or a quit
};

// A box's loop ends on any result but None; every result but Ok counts as Cancel.
constexpr ModalResult SettledResult(ModalResult result)
{
    return result == ModalResult::Ok ? ModalResult::Ok : ModalResult::Cancel;
}

} // namespace toolkit
