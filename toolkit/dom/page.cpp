// The page's functions (page.h): each one a call of dom.js's ZDom.
#include "toolkit/dom/page.h"

// clang-format off
EM_JS(int, zdom_make, (int parent, const char *name, const char *kind), {
    return ZDom.make(parent, UTF8ToString(name), UTF8ToString(kind));
});
// C passes the flag as an int, and the comparison hands the page a real boolean.
EM_JS(int, zdom_make_window, (const char *name, int dialog), {
    return ZDom.makeWindow(UTF8ToString(name), dialog != 0);
});
// A number whose element is already gone is passed over, so removing twice does no harm.
EM_JS(void, zdom_remove, (int id), {
    const element = ZDom.elements[id];
    if (element) {
        // An open dialog is closed before it leaves the page; elements without an open property
        // skip this.
        if (element.open)
            element.close();
        element.remove();
        // The slot is emptied, not cut out, so the numbers held by other controls still find their
        // elements.
        ZDom.elements[id] = null;
    }
});
EM_JS(void, zdom_set_text, (int id, const char *text), { ZDom.setText(id, UTF8ToString(text)); });
// The copy is malloc'd in the program's memory and belongs to the caller, who frees it through
// page::Take. The size counts UTF-8 bytes plus the terminator: "é" is one character but needs 3
// bytes.
EM_JS(char *, zdom_text, (int id), {
    const text = ZDom.text(id);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, zdom_set_bounds, (int id, int left, int top, int width, int height), {
    ZDom.setBounds(id, left, top, width, height);
});
EM_JS(int, zdom_measure_text, (int id, int wrapWidth), { return ZDom.measureText(id, wrapWidth); });
// Only form elements have a disabled property; the others show their state through the class
// alone. The element must still exist, as a removed one is null here and the test would throw.
EM_JS(void, zdom_set_enabled, (int id, int enabled), {
    const element = ZDom.elements[id];
    if ("disabled" in element)
        element.disabled = !enabled;
    element.classList.toggle("zdom-disabled", !enabled);
});
EM_JS(void, zdom_set_focus, (int id), { ZDom.focus(id, ZDom.Entry.Program); });
EM_JS(int, zdom_focused, (int id), { return document.activeElement == ZDom.elements[id] ? 1 : 0; });
EM_JS(void, zdom_set_font, (int id, const char *family, int pixels, int bold, int italic, int underline), {
    ZDom.setFont(id, UTF8ToString(family), pixels, bold, italic, underline);
});
EM_JS(void, zdom_set_colour, (int id, int rgb), { ZDom.elements[id].style.color = ZDom.colour(rgb); });
EM_JS(void, zdom_set_background, (int id, int rgb), {
    const element = ZDom.elements[id];
    (element.zdomClient || element).style.backgroundColor = ZDom.colour(rgb);
});
// The second argument makes toggle set or clear the class, so repeating a call changes nothing;
// without it each call would flip the class.
EM_JS(void, zdom_set_class, (int id, const char *name, int on), {
    ZDom.elements[id].classList.toggle(UTF8ToString(name), on != 0);
});
EM_JS(void, zdom_set_attribute, (int id, const char *name, const char *value), {
    ZDom.elements[id].setAttribute(UTF8ToString(name), UTF8ToString(value));
});
// The attribute refers to the label by its DOM id, not by its number in ZDom.elements.
EM_JS(void, zdom_name_by, (int id, int label), {
    ZDom.elements[id].setAttribute("aria-labelledby", ZDom.elements[label].id);
});
EM_JS(void, zdom_list_add, (int id, const char *text), {
    ZDom.elements[id].add(new Option(UTF8ToString(text)));
});
EM_JS(void, zdom_list_clear, (int id), { ZDom.elements[id].length = 0; });
EM_JS(int, zdom_list_count, (int id), { return ZDom.elements[id].length; });
// Gives -1 when no item is selected.
EM_JS(int, zdom_list_index, (int id), { return ZDom.elements[id].selectedIndex; });
EM_JS(void, zdom_list_set_index, (int id, int index), { ZDom.elements[id].selectedIndex = index; });
// The index must be from 0 to the count less one, since beyond that there is no option to read and
// the call throws. The caller frees the result, as with zdom_text.
EM_JS(char *, zdom_list_item, (int id, int index), {
    const text = ZDom.elements[id].options[index].text;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, zdom_edit_select_all, (int id), {
    const element = ZDom.elements[id];
    element.setSelectionRange(0, element.value.length);
});
EM_JS(void, zdom_edit_read_only, (int id, int readOnly), { ZDom.elements[id].readOnly = readOnly != 0; });
EM_JS(void, zdom_set_caption, (int id, const char *caption), {
    ZDom.setCaption(id, UTF8ToString(caption));
});
EM_JS(void, zdom_canvas_begin, (int id, int width, int height), { ZDom.canvasBegin(id, width, height); });
EM_JS(void, zdom_canvas_face, (int id, int rgb, int pressed), { ZDom.canvasFace(id, rgb, pressed); });
// HEAPU32 is indexed in 4-byte words, so the byte address is divided by 4: address 4096 with a 16
// by 16 picture gives words 1024 to 1279. The subarray is a view of the program's memory, not a
// copy, so it holds these pixels only as long as the caller's buffer lives.
EM_JS(void, zdom_canvas_pixels, (int id, int left, int top, int width, int height, const unsigned *argb), {
    ZDom.canvasPixels(id, left, top, width, height, HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height));
});
EM_JS(void, zdom_canvas_caption, (int id, int left, int top, int width, int height, const char *caption, int rgb), {
    ZDom.canvasCaption(id, left, top, width, height, UTF8ToString(caption), rgb);
});
EM_JS(void, zdom_canvas_focus, (int id), { ZDom.canvasFocus(id); });
// A name without a picture gives an empty source instead of the text "undefined".
EM_JS(void, zdom_set_picture, (int id, const char *picture), {
    ZDom.elements[id].src = ZDom.pictures[UTF8ToString(picture)] || "";
});
EM_JS(void, zdom_set_client_size, (int id, int width, int height), { ZDom.setClientSize(id, width, height); });
EM_JS(void, zdom_set_icon, (int id, const char *picture), {
    ZDom.elements[id].zdomIcon.src = ZDom.pictures[UTF8ToString(picture)] || "";
});
EM_JS(void, zdom_window_show, (int id, int left, int top, int place), { ZDom.show(id, left, top, place); });
// Unlike zdom_remove, this keeps the element and its number, so the window can be shown again.
EM_JS(void, zdom_window_hide, (int id), {
    const element = ZDom.elements[id];
    if (element.open)
        element.close();
    element.hidden = true;
});
EM_JS(int, zdom_window_width, (int id), { return ZDom.outerSize(id)[0]; });
EM_JS(int, zdom_window_height, (int id), { return ZDom.outerSize(id)[1]; });
EM_JS(int, zdom_page_width, (), { return document.documentElement.clientWidth; });
EM_JS(int, zdom_page_height, (), { return document.documentElement.clientHeight; });
// The C++ caller stays suspended until the promise settles, and its value becomes ShowModal's
// result. Asyncify allows one such call at a time, hence ShowModal's check of ModalDepth first.
// EM_ASYNC_JS prefixes the name, which the EM_IMPORT in page.h must match.
EM_ASYNC_JS(int, zdom_run_modal, (int id, int focus), { return await ZDom.runModal(id, focus); });
EM_JS(void, zdom_end_modal, (int id, int result), { ZDom.endModal(id, result); });
EM_ASYNC_JS(void, zdom_error_box, (const char *text, const char *caption), {
    await ZDom.errorBox(UTF8ToString(text), UTF8ToString(caption));
});
// The browser itself blocks here, with no Asyncify suspension, so this works even while a modal
// call is waiting.
EM_JS(void, zdom_alert, (const char *text), { window.alert(UTF8ToString(text)); });
EM_JS(void, zdom_end, (), { ZDom.end(); });
EM_JS(void, zdom_start, (), { ZDom.start(); });
EM_JS(int, zdom_text_height, (), { return ZDom.windowTextHeight(); });
EM_JS(void, zdom_set_scale, (double ratio), { ZDom.setScale(ratio); });
EM_JS(void, zdom_set_title, (const char *title), { document.title = UTF8ToString(title); });
// A null pointer must reach the page as null, which is how HideHint takes the hint down;
// UTF8ToString would turn it into an empty string.
EM_JS(void, zdom_hint, (const char *text), { ZDom.hint(text ? UTF8ToString(text) : null); });
EM_JS(void, zdom_open, (const char *address), { ZDom.open(UTF8ToString(address)); });
// clang-format on
