/*
 * Empties an X11 window's name properties through XCB on Qt's own connection to the server.
 * ClearWindowName returns at once unless Qt runs on X11, the native window exists and the
 * connection has no error. It then replaces WM_NAME with an empty string, looks up the atoms for
 * the extended name and its type, empties that property too, and flushes so the requests leave at
 * once.
 */
#include "runtime/qt/WindowName.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>

namespace lukora::qt {
namespace {

// The atoms of the names, asked for together: one round trip to the server.
template <size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const std::array<const char*, N>& names) {
  // Every request is sent before any reply is awaited.
  std::array<xcb_intern_atom_cookie_t, N> cookies;
  for (size_t i = 0; i < N; ++i)
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
  std::array<xcb_atom_t, N> atoms;
  for (size_t i = 0; i < N; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    // A lookup that fails yields XCB_ATOM_NONE.
    atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
  }
  return atoms;
}

}  // namespace

void ClearWindowName(QWidget& widget) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !widget.testAttribute(Qt::WA_WState_Created)) return;
  xcb_connection_t* connection = x11->connection();
  if (!connection || xcb_connection_has_error(connection)) return;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  const auto [netName, utf8] = Atoms<2>(connection, {"_NET_WM_NAME", "UTF8_STRING"});
  // If either atom could not be had, only WM_NAME is emptied.
  if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, 0, nullptr);
  xcb_flush(connection);
}

}  // namespace lukora::qt
