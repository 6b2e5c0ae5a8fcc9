// A drop-down list the user can only choose from (no typing into it).
//
// OnSelect means "the user chose": a pick in the open list, or one step of
// the keyboard on the closed list (each arrow key, Home, End, Page Up/Down,
// each letter that moves to another item), raised after the list already
// shows the new item. The program's own SetItemIndex, AddItem and Clear
// raise nothing.
#pragma once

#include "toolkit/control.h"
#include "toolkit/key_press.h"

#include <functional>

namespace toolkit {

class DropDownList : public Control
{
public:
    DropDownList(Control &parent, const char *name);

    void AddItem(const std::string &text);
    void Clear();
    int Count() const;
    // The selected position, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;

    // Items visible at once when the list is dropped down.
    void SetDropDownCount(int count);
    // Height of each item in the open list, in pixels.
    void SetItemHeight(int pixels);

    std::function<void()> OnSelect;
    KeyPressHandler OnKeyPress;
};

} // namespace toolkit
