/*
 * Raises a window and gives it the keyboard by talking to the X server over Qt's own connection.
 * activate() first asks windowManagerRuns() which of two ways applies: a message to the window
 * manager, or restacking and focusing the window directly. Built without XCB, activate() is empty.
 */
#include "x11_activation.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(VARDENO_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The name is created on the server if it is not there yet, so XCB_ATOM_NONE means that the
// request failed. The reply belongs to the caller and must be freed.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
}

// Whether a window manager that follows the EWMH runs (it names its check window on the root).
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    // A property that is not set still brings a reply, with length 0, so the length decides and
    // not the reply alone.
    const bool runs = reply && xcb_get_property_value_length(reply) >= int(sizeof(xcb_window_t));
    std::free(reply);
    return runs;
}

} // namespace

void X11Activation::activate(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // An X server refuses the focus to a window that is not viewable, so a hidden one is left
    // alone.
    if (!x11 || !x11->connection() || !window.isVisible())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return;
    const xcb_window_t root = screens.data->root;

    if (windowManagerRuns(connection, root)) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof(event));
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // source: a pager or another program acting for the user
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = XCB_NONE;
        // Sent to the root window with the substructure masks, which is where a window manager
        // listens for such requests.
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    // XCB only queues requests; without the flush they could wait until something else is sent.
    xcb_flush(connection);
}
#else
void X11Activation::activate(QWidget&) {}
#endif
