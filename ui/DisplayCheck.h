#pragma once

#include <QString>
#include <optional>

// Whether the X display the program would open answers, asked before Qt is started: Qt's own
// failure to connect aborts the process with a core dump.
namespace DisplayCheck {

// Why the display cannot be opened, or nothing when it can or another platform is chosen.
std::optional<QString> problem(int argc, char** argv);

} // namespace DisplayCheck
