#include "CupsJob.h"

#include "PrintError.h"

#include <QFile>
#include <QLibrary>
#include <cups/cups.h>

namespace CupsJob {

namespace {

// The print system's library is loaded when a job is sent, not when the program starts: it
// brings its own TLS, Kerberos and Avahi libraries, which no start-up needs.
struct Cups {
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

Cups loadCups() {
    static QLibrary library(QStringLiteral("cups"), 2);
    Cups cups;
    if (!library.load())
        throw EPrintError(QStringLiteral("The print system's library could not be loaded: %1")
                              .arg(library.errorString()));
    cups.addOption = reinterpret_cast<decltype(cups.addOption)>(library.resolve("cupsAddOption"));
    cups.freeOptions =
        reinterpret_cast<decltype(cups.freeOptions)>(library.resolve("cupsFreeOptions"));
    cups.printFile = reinterpret_cast<decltype(cups.printFile)>(library.resolve("cupsPrintFile"));
    cups.lastErrorString =
        reinterpret_cast<decltype(cups.lastErrorString)>(library.resolve("cupsLastErrorString"));
    if (!cups.addOption || !cups.freeOptions || !cups.printFile || !cups.lastErrorString)
        throw EPrintError(QStringLiteral("The print system's library lacks a function: %1")
                              .arg(library.errorString()));
    return cups;
}

} // namespace

void submit(const QString& destination, const QString& fileName, const QString& media) {
    const Cups cups = loadCups();
    // Jobs go to the queue itself; an instance only names a set of defaults.
    const QByteArray queue = destination.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray file = QFile::encodeName(fileName);
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.isEmpty())
        count = cups.addOption("media", media.toUtf8().constData(), count, &options);
    const int job = cups.printFile(queue.constData(), file.constData(), "", count, options);
    cups.freeOptions(count, options);
    if (job == 0) {
        throw EPrintError(QStringLiteral("The print system did not take the job for %1: %2")
                              .arg(destination, QString::fromUtf8(cups.lastErrorString())));
    }
}

} // namespace CupsJob
