#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace Deadline {

// Runs `work` on a thread of its own and waits for it while this thread's event loop goes on
// without user input: windows repaint, clicks and keys wait. Rethrows what `work` throws.
// Raises EPrintError naming `what` when `work` has not finished within `limit`; it then ends on
// its own later, so it must own everything it touches.
void run(const QString& what, std::chrono::milliseconds limit, std::function<void()> work);

} // namespace Deadline
