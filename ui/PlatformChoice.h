#pragma once

#include <QByteArray>

// The window system the program asks Qt for. Only X11 lets a program place its windows, name
// their title-bar buttons and set Num Lock, so without a choice of the user's it is xcb, also
// on a Wayland session (through Xwayland).
namespace PlatformChoice {

// The value QT_QPA_PLATFORM should take, or empty to leave the user's choice (the variable, or
// a -platform argument) in force.
QByteArray platform(const QByteArray& environment, int argc, const char* const* argv);

} // namespace PlatformChoice
