// The calls into the page (dom.js) that the backend's files share. Texts go
// both ways as UTF-8.
#pragma once

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace toolkit::dom::page {

// A text the page returned, allocated by it with malloc.
inline std::string Take(char *text)
{
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace toolkit::dom::page

// The page's functions, declared here and defined once in page.cpp.
extern "C" {
int zdom_make(int parent, const char *name, const char *kind);
int zdom_make_window(const char *name, int dialog);
// The element goes from the page, with what it holds.
void zdom_remove(int id);
void zdom_set_text(int id, const char *text);
char *zdom_text(int id);
void zdom_set_bounds(int id, int left, int top, int width, int height);
// The text's size in the control's font, in design pixels: width << 16 | height.
int zdom_measure_text(int id, int wrapWidth);
void zdom_set_enabled(int id, int enabled);
// Moves the focus; its cause tells an edit box how it was entered.
void zdom_set_focus(int id);
int zdom_focused(int id);
void zdom_set_font(int id, const char *family, int pixels, int bold, int italic, int underline);
void zdom_set_colour(int id, int rgb);
void zdom_set_background(int id, int rgb);
void zdom_set_class(int id, const char *name, int on);
void zdom_set_attribute(int id, const char *name, const char *value);
void zdom_name_by(int id, int label);
void zdom_list_add(int id, const char *text);
void zdom_list_clear(int id);
int zdom_list_count(int id);
int zdom_list_index(int id);
void zdom_list_set_index(int id, int index);
char *zdom_list_item(int id, int index);
void zdom_edit_select_all(int id);
void zdom_edit_read_only(int id, int readOnly);
void zdom_set_caption(int id, const char *caption);
// A picture button's canvas: begun at its size in design pixels, then its
// face, pixels (0xAARRGGBB rows), caption lines and focus mark.
void zdom_canvas_begin(int id, int width, int height);
void zdom_canvas_face(int id, int rgb, int pressed);
void zdom_canvas_pixels(int id, int left, int top, int width, int height, const unsigned *argb);
void zdom_canvas_caption(
    int id, int left, int top, int width, int height, const char *caption, int rgb);
void zdom_canvas_focus(int id);
void zdom_set_picture(int id, const char *picture);
void zdom_set_client_size(int id, int width, int height);
void zdom_set_icon(int id, const char *picture);
void zdom_window_show(int id, int left, int top, int place);
void zdom_window_hide(int id);
int zdom_window_width(int id);
int zdom_window_height(int id);
int zdom_page_width();
int zdom_page_height();
// The two that suspend the caller until the box is closed.
int zdom_run_modal(int id, int focus) EM_IMPORT(__asyncjs__zdom_run_modal);
void zdom_end_modal(int id, int result);
void zdom_error_box(const char *text, const char *caption) EM_IMPORT(__asyncjs__zdom_error_box);
void zdom_alert(const char *text);
void zdom_end();
void zdom_start();
int zdom_text_height();
void zdom_set_scale(double ratio);
void zdom_set_title(const char *title);
void zdom_hint(const char *text);
void zdom_open(const char *address);
}
