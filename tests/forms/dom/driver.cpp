// The forms' driver in a page: the DOM events a browser sends for each of
// the user's actions, dispatched on the page's elements, and the browser's
// own default action (typing into a box, Backspace, a paste, the focus a
// press gives) where no listener prevented it. Real keys through WebDriver
// are tests/dom/page_test.py's.
#include "tests/forms/driver.h"

#include "toolkit/dom/native.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <string>

// clang-format off
EM_JS(void, forms_key, (const char *key, const char *code, int modifiers), {
    const target = document.activeElement || document.body;
    const init = { key: UTF8ToString(key), code: UTF8ToString(code), bubbles: true, cancelable: true,
        shiftKey: (modifiers & 1) != 0, ctrlKey: (modifiers & 2) != 0, altKey: (modifiers & 4) != 0 };
    const typed = target.dispatchEvent(new KeyboardEvent("keydown", init));
    target.dispatchEvent(new KeyboardEvent("keyup", init));
    // What the browser does with a key nobody took: a box types it, or
    // Backspace deletes the selection or the character before it.
    if (!typed || target.tagName != "INPUT" || target.readOnly)
        return;
    const alone = !init.altKey && !init.ctrlKey;
    const altGr = init.altKey && init.ctrlKey;
    let start = target.selectionStart, end = target.selectionEnd;
    if (init.key == "Backspace") {
        if (start == end && start > 0)
            --start;
        target.setRangeText("", start, end, "end");
    } else if ([...init.key].length == 1 && (alone || altGr)) {
        target.setRangeText(init.key, start, end, "end");
    } else {
        return;
    }
    target.dispatchEvent(new Event("input", { bubbles: true }));
});
EM_JS(void, forms_click, (int id), {
    const element = ZDom.elements[id];
    const at = { bubbles: true, cancelable: true, button: 0, view: window };
    element.dispatchEvent(new PointerEvent("pointerdown", at));
    if (element.dispatchEvent(new MouseEvent("mousedown", at)) && element.tabIndex >= 0 && !element.disabled)
        element.focus();
    element.dispatchEvent(new PointerEvent("pointerup", at));
    element.dispatchEvent(new MouseEvent("mouseup", at));
    if (!element.disabled)
        element.dispatchEvent(new MouseEvent("click", at));
});
EM_JS(void, forms_pick, (int id, int index), {
    const list = ZDom.elements[id];
    const at = { bubbles: true, cancelable: true, button: 0, view: window };
    list.dispatchEvent(new MouseEvent("mousedown", at));
    list.focus();
    // The open list is the browser's own: its pick sets the item and says so.
    if (list.selectedIndex != index) {
        list.selectedIndex = index;
        list.dispatchEvent(new Event("input", { bubbles: true }));
        list.dispatchEvent(new Event("change", { bubbles: true }));
    }
});
EM_JS(void, forms_paste, (const char *text), {
    const target = document.activeElement;
    if (!target || target.tagName != "INPUT" || target.readOnly)
        return;
    target.setRangeText(UTF8ToString(text), target.selectionStart, target.selectionEnd, "end");
    target.dispatchEvent(new Event("input", { bubbles: true }));
});
EM_JS(char *, forms_focus_name, (), {
    const element = document.activeElement;
    const name = element && element.zdomId ? element.id.slice(element.id.indexOf(".") + 1) : "";
    const size = lengthBytesUTF8(name) + 1;
    const copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
});
EM_JS(char *, forms_selected_text, (int id), {
    const box = ZDom.elements[id];
    const text = box.value.slice(box.selectionStart, box.selectionEnd);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The pointer moved onto the element's middle (a pixel off where it is
// already), with the crossings a browser sends: leaving the elements it was
// over from the innermost out, entering the new ones from the outermost in.
EM_JS(void, forms_rest_pointer, (int id), {
    const element = ZDom.elements[id];
    const box = element.getBoundingClientRect();
    let x = box.left + box.width / 2, y = box.top + box.height / 2;
    const last = window.formsPointer;
    if (last && last.x == x && last.y == y)
        ++x, ++y;
    const previous = last && last.element.isConnected ? last.element : null;
    window.formsPointer = { element: element, x: x, y: y };
    const at = (type, target, related, bubbles) => target.dispatchEvent(new MouseEvent(type,
        { bubbles: bubbles, cancelable: bubbles, clientX: x, clientY: y, view: window, relatedTarget: related }));
    if (previous !== element) {
        if (previous) {
            at("mouseout", previous, element, true);
            for (let left = previous; left && !left.contains(element); left = left.parentElement)
                at("mouseleave", left, element, false);
        }
        at("mouseover", element, previous, true);
        const entered = [];
        for (let on = element; on && !(previous && on.contains(previous)); on = on.parentElement)
            entered.unshift(on);
        for (const on of entered)
            at("mouseenter", on, previous, false);
    }
    at("mousemove", element, null, true);
});
EM_JS(int, forms_pointer_is_hand, (), {
    const last = window.formsPointer;
    return last && last.element.isConnected && getComputedStyle(last.element).cursor == "pointer" ? 1 : 0;
});
EM_JS(char *, forms_shown_hint, (), {
    const hint = document.getElementById("zdom-hint");
    const text = hint && !hint.hidden ? hint.textContent : "";
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(int, forms_modal_up, (), {
    const id = ZDom.modals[ZDom.modals.length - 1];
    const box = id ? ZDom.elements[id] : null;
    return box && box.open ? 1 : 0;
});
// clang-format on

namespace forms {

namespace {

struct KeyName
{
    const char *Key, *Code;
};

class DomDriver : public Driver
{
public:
    void Show(toolkit::Window &window) override { window.Show(); }

    void Press(Key key, unsigned modifiers) override
    {
        static const KeyName keys[] = { { "Enter", "Enter" }, { "Enter", "NumpadEnter" },
            { "Tab", "Tab" }, { " ", "Space" }, { "Backspace", "Backspace" },
            { "Escape", "Escape" }, { "ArrowUp", "ArrowUp" }, { "ArrowDown", "ArrowDown" },
            { "F1", "F1" }, { "F4", "F4" }, { "Shift", "ShiftLeft" } };
        const KeyName &name = keys[static_cast<int>(key)];
        forms_key(name.Key, name.Code, static_cast<int>(modifiers));
    }

    void Type(char32_t character, unsigned modifiers) override
    {
        std::string key;
        if (character < 0x80) {
            key = static_cast<char>(character);
        } else {
            // Two bytes cover the characters the suite types.
            key = { static_cast<char>(0xC0 | (character >> 6)),
                static_cast<char>(0x80 | (character & 0x3F)) };
        }
        std::string code;
        if (character >= U'a' && character <= U'z')
            code = std::string("Key") + static_cast<char>(character - U'a' + U'A');
        else if (character >= U'0' && character <= U'9')
            code = std::string("Digit") + static_cast<char>(character);
        forms_key(key.c_str(), code.c_str(), static_cast<int>(modifiers));
    }

    void Click(toolkit::Control &control) override { forms_click(control.Impl().Id); }

    void Pick(toolkit::DropDownList &list, int index) override
    {
        forms_pick(list.Impl().Id, index);
    }

    void Paste(const std::string &text) override { forms_paste(text.c_str()); }

    std::string FocusName() override
    {
        char *name = forms_focus_name();
        std::string result = name;
        std::free(name);
        return result;
    }

    bool ShowsFocusMark(toolkit::Control &control) override { return control.Focused(); }

    void WhenModal(std::function<void()> action) override
    {
        // Polled from the browser's event loop, where the test waits inside
        // the box's loop.
        Pending = std::move(action);
        emscripten_set_timeout(Poll, 5, this);
    }

    std::string SelectedText(toolkit::EditBox &box) override
    {
        char *text = forms_selected_text(box.Impl().Id);
        std::string result = text;
        std::free(text);
        return result;
    }

    // A box's loop suspends a call the browser's event loop made; one that
    // comes up inside the driver's own call, from the running test, cannot
    // run (tests/dom/forms_test.py leaves those tests out, the page tests
    // answer boxes with real keys).
    void AnswerBoxes(
        std::function<void(const MessageSeen &)>, std::function<void(const std::string &)>) override
    { }
    void StopAnswering() override { }

    // The page delivers what is queued once the test lets the browser run.
    void Settle() override { emscripten_sleep(0); }

    void RestPointer(toolkit::Control &control) override
    {
        forms_rest_pointer(control.Impl().Id);
        emscripten_sleep(0);
    }

    bool PointerIsHand() override { return forms_pointer_is_hand() != 0; }

    std::string ShownHint() override
    {
        char *text = forms_shown_hint();
        std::string result = text;
        std::free(text);
        return result;
    }

    bool WaitFor(const std::function<bool()> &done, int milliseconds,
        const std::function<void()> &start) override
    {
        // The page's timers, the hints' among them, run in the order of
        // their deadlines.
        Wait wait { &done };
        const long timer = emscripten_set_timeout(WaitOver, milliseconds, &wait);
        if (start)
            start();
        while (!wait.Fired) {
            if (done()) {
                emscripten_clear_timeout(timer);
                return true;
            }
            emscripten_sleep(5);
        }
        return wait.Held;
    }

private:
    struct Wait
    {
        const std::function<bool()> *Done;
        bool Fired = false, Held = false;
    };

    static void WaitOver(void *pending)
    {
        auto *wait = static_cast<Wait *>(pending);
        wait->Fired = true;
        wait->Held = (*wait->Done)();
    }

    static void Poll(void *self)
    {
        auto *driver = static_cast<DomDriver *>(self);
        if (!forms_modal_up()) {
            emscripten_set_timeout(Poll, 5, self);
            return;
        }
        auto action = std::move(driver->Pending);
        driver->Pending = nullptr;
        if (action)
            action();
    }

    std::function<void()> Pending;
};

} // namespace

Driver &TheDriver()
{
    static DomDriver driver;
    return driver;
}

} // namespace forms
