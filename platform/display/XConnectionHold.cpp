#include "platform/display/XConnectionHold.h"

#include <xcb/xcb.h>

namespace platform {

XConnectionHold::XConnectionHold()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // A failed connect still returns a connection, in its error state, which is freed like one.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
}

XConnectionHold::~XConnectionHold()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

}
