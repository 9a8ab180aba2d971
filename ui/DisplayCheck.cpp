#include "DisplayCheck.h"

#include "QuotedText.h"

#include <X11/Xlib.h>
#include <cstring>

namespace {

// The value of a Qt command-line option such as platform or display, or null. Qt reads its
// options with one dash or two.
const char* option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        const char* given = argv[i];
        if (given[0] == '-' && given[1] == '-')
            ++given;
        if (given[0] == '-' && std::strcmp(given + 1, name) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

} // namespace

namespace DisplayCheck {

std::optional<QString> problem(int argc, char** argv) {
    const char* argument = option(argc, argv, "platform");
    const QByteArray platform = argument ? QByteArray(argument) : qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    const char* named = option(argc, argv, "display");
    const QByteArray name = named ? QByteArray(named) : qgetenv("DISPLAY");
    if (name.isEmpty())
        return QStringLiteral("cannot open the display: DISPLAY is not set");
    Display* display = XOpenDisplay(name.constData());
    if (!display)
        return QStringLiteral("cannot open the display '%1'").arg(QuotedText::escaped(name));
    XCloseDisplay(display);
    return std::nullopt;
}

} // namespace DisplayCheck
