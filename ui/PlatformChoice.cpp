#include "PlatformChoice.h"

#include <cstring>

namespace PlatformChoice {

QByteArray platform(const QByteArray& environment, int argc, const char* const* argv) {
    if (!environment.isEmpty())
        return {};
    for (int i = 1; i + 1 < argc; ++i) {
        // Qt reads its options with one dash or two.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    }
    return QByteArrayLiteral("xcb");
}

} // namespace PlatformChoice
