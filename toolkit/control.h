// The toolkit's controls as the forms see them: a handle per control, made
// with its parent and its name, whose look and behaviour the backend (qt/ or
// win32/, chosen when the build is configured) gives it. Positions and sizes
// are pixels at 96 pixels per inch; the backend scales them where the screen
// asks for it. Texts are UTF-8.
//
//   toolkit::EditBox v_in { form, "v_in" };
//   v_in.SetBounds({ 4, 113, 71, 21 });
//   v_in.SetText("1");
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace toolkit {

struct Rect
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rect &) const = default;
};

struct Colour
{
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const Colour &) const = default;
};

namespace colours {
constexpr Colour Black { 0, 0, 0 };
constexpr Colour White { 255, 255, 255 };
constexpr Colour Yellow { 255, 255, 0 };
constexpr Colour Teal { 0, 128, 128 };
constexpr Colour Blue { 0, 0, 255 };
constexpr Colour Purple { 128, 0, 128 };
} // namespace colours

// The colours of the user's scheme, named as the window system names them.
enum class SystemColour {
    ButtonFace,
    Window,
    InactiveCaptionText, // silver in the standard scheme
    ScrollBar,
    ButtonText,
    ButtonHighlight, // the 3-D highlight: white in the standard scheme
    ButtonShadow, // the 3-D shadow: grey (128, 128, 128) in the standard scheme
};

// A fixed colour or one of the system's.
using Paint = std::variant<Colour, SystemColour>;

// A font asked for by name; a backend whose system lacks it falls back to a
// metric-compatible family.
struct Font
{
    std::string Family;
    int PixelHeight = 11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Cyrillic = false; // the Cyrillic character set rather than the default one
};

// The kinds of control the forms are made of; a backend's native record
// says which it is.
enum class ControlKind {
    Window,
    Label,
    DropDownList,
    EditBox,
    PictureButton,
    PushButton,
    Panel,
    Image
};

class Control;

// What a backend keeps for one control; each backend defines it.
struct Native;

// The head of a backend record that is split by kind: what every control
// has, whatever the window system. The backend's Native derives from it
// with its own handles, and a part per kind derives from that Native and
// says which kinds it holds (static bool Holds(ControlKind)).
struct KindedRecord
{
    using Kind = ControlKind;

    explicit KindedRecord(Kind kind)
        : What(kind)
    { }
    virtual ~KindedRecord() = default;
    KindedRecord(const KindedRecord &) = delete;
    KindedRecord &operator=(const KindedRecord &) = delete;

    const Kind What;
    std::string Name;
    Control *Owner = nullptr; // the interface's handle
    Rect Design; // bounds in 96-dpi pixels, as the form gave them
};

// PartOf<ListPart>(record) is such a record's list part: from a pointer, nullptr when
// the record is of another kind (or there is none); from a reference, of a
// record known to be of that kind.
template <class Part, class Record> auto *PartOf(Record *record)
{
    using Result = std::conditional_t<std::is_const_v<Record>, const Part, Part>;
    return record && Part::Holds(record->What) ? static_cast<Result *>(record) : nullptr;
}
template <class Part, class Record> auto &PartOf(Record &record)
{
    using Result = std::conditional_t<std::is_const_v<Record>, const Part, Part>;
    assert(Part::Holds(record.What));
    return static_cast<Result &>(record);
}

class Control
{
public:
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const std::string &Name() const;

    void SetBounds(const Rect &bounds);
    // Left, top, width and height in the parent, in 96-dpi pixels.
    Rect Bounds() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // The control and every control containing it up to its window are shown.
    bool Visible() const;
    void SetFont(const Font &font);
    // Gives the control a hint (its hint flag on); an empty text removes it.
    void SetHint(const std::string &text);
    const std::string &Hint() const { return HintText; }

    // Moves the keyboard focus here and makes the control its window's active
    // control. Throws EInvalidOperation ("Cannot focus a disabled or
    // invisible window", focus.h) when the control or anything containing it
    // up to its window is hidden or disabled.
    void SetFocus();
    // SetFocus where the caller only tries: false, and nothing thrown, when
    // the focus cannot move.
    bool TryFocus();
    bool Focused() const;

    Native &Impl() const { return *Data; }

protected:
    explicit Control(std::unique_ptr<Native> data);

private:
    std::unique_ptr<Native> Data;
    std::string HintText;
};

} // namespace toolkit
