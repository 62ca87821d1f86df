#include "qtclipboard/ForegroundTitle.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb) && defined(CELLSCRIBE_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A property's bytes; `type` XCB_ATOM_ANY takes whatever is stored.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type) {
    if (property == XCB_ATOM_NONE) return {};
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return {};
    const int length = xcb_get_property_value_length(reply.get());
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return length > 0 ? std::string(value, static_cast<std::size_t>(length)) : std::string();
}

std::string Title(xcb_connection_t* c, xcb_window_t window) {
    std::string title = Property(c, window, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
    if (title.empty()) title = Property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
    return title;
}

std::string WindowClass(xcb_connection_t* c, xcb_window_t window) {
    return Property(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
}

// Without a window manager there is no _NET_ACTIVE_WINDOW: the window with
// the input focus, or the nearest ancestor that has the property, stands in.
template <typename Read> std::string FocusProperty(xcb_connection_t* c, Read read) {
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_window_t window = focus ? focus->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    for (int depth = 0;
         depth < 16 && window != XCB_WINDOW_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT;
         ++depth) {
        const std::string value = read(c, window);
        if (!value.empty()) return value;
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == tree->root) break;
        window = tree->parent;
    }
    return {};
}

template <typename Read> std::string ForegroundProperty(Read read) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return {};
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) return {};
    const std::string active =
        Property(c, screens.data->root, Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (active.size() >= sizeof(xcb_window_t)) std::memcpy(&window, active.data(), sizeof window);
    if (window == XCB_WINDOW_NONE) return FocusProperty(c, read);
    return read(c, window);
}

} // namespace

std::string ForegroundWindowTitle() {
    return ForegroundProperty(Title);
}

std::string ForegroundWindowClass() {
    return ForegroundProperty(WindowClass);
}

#else

std::string ForegroundWindowTitle() {
    return {};
}

std::string ForegroundWindowClass() {
    return {};
}

#endif
