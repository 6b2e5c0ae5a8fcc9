// The application's title and the address opener, the same on every backend.
#include "toolkit/application.h"

#include "toolkit/backend.h"
#include "toolkit/control.h"
#include "toolkit/desktop_opener.h"
#include "toolkit/focus.h"

#include <utility>

namespace toolkit {

namespace {

// Keeps the program's title and an optional replacement for opening addresses, each in a
// function's static made on first use, and passes title, address and hint changes to the backend.
std::string &Title()
{
    static std::string title;
    return title;
}

std::function<void(const std::string &)> &Opener()
{
    static std::function<void(const std::string &)> opener;
    return opener;
}

} // namespace

void SetApplicationTitle(const std::string &title)
{
    Title() = title;
    backend::ShowApplicationTitle(title);
}

std::string ApplicationTitle()
{
    return Title();
}

void OpenAddress(const std::string &address)
{
    // An empty opener means the desktop's handler, so setting an empty function restores it.
    if (Opener())
        Opener()(address);
    else
        backend::OpenWithDesktop(address);
}

void SetAddressOpener(std::function<void(const std::string &)> opener)
{
    Opener() = std::move(opener);
}

void Control::SetHint(const std::string &text)
{
    HintText = text;
    // Called after the text is stored, so the backend can read the new hint.
    backend::HintChanged(*this);
}

bool Control::TryFocus()
{
    try {
        SetFocus();
        return true;
    } catch (const EInvalidOperation &) {
        return false;
    }
}

} // namespace toolkit
