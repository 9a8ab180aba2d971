/*
 * Talks to the print system through a library loaded at run time, on worker threads bounded by
 * Deadline. The function table is resolved on the calling thread and copied into each worker's
 * lambda, where a Connection opens one link to the scheduler with its own answer timeout.
 * findDefault looks up the default queue and its default paper size; send hands a file to a queue.
 * A missing library gives a failed Lookup, while a library without every function, a timeout or a
 * refused call raises EPrintError.
 */
#include "PrintSystem.h"

#include "Deadline.h"
#include "PrintError.h"

#include <QFile>
#include <QLibrary>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <sys/socket.h>

namespace PrintSystem {

namespace {

using namespace std::chrono_literals;

// The wait for one whole call: a connection and a few answers, each within AnswerTime.
constexpr std::chrono::milliseconds CallTime = 2 * AnswerTime;

// The print system's library is loaded when a printer is first asked for, not when the program
// starts: it brings its own TLS, Kerberos and Avahi libraries, which no start-up needs.
struct Cups {
    // Each pointer has the exact type of the library function of that name, so calls through the
    // table are checked by the compiler.
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsGetDestMediaDefault) getDestMediaDefault = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsPrintFile2) printFile = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

// Any name that fails to resolve leaves `complete` false; later names are still resolved.
template <typename Function>
void resolve(QLibrary& library, const char* name, Function& function, bool& complete) {
    function = reinterpret_cast<Function>(library.resolve(name));
    complete = complete && function;
}

// Loaded on the GUI thread; the workers get a copy of the table.
std::optional<Cups> loadCups(QString& failure) {
    // A function-local static, so the library is opened once and stays loaded. On Unix, version 2
    // makes QLibrary look for libcups.so.2.
    static QLibrary library(QStringLiteral("cups"), 2);
    if (!library.load()) {
        failure = QStringLiteral("The print system's library could not be loaded: %1")
                      .arg(library.errorString());
        return std::nullopt;
    }
    Cups cups;
    bool complete = true;
    resolve(library, "cupsServer", cups.server, complete);
    resolve(library, "ippPort", cups.port, complete);
    resolve(library, "cupsEncryption", cups.encryption, complete);
    resolve(library, "httpConnect2", cups.connect, complete);
    resolve(library, "httpSetTimeout", cups.setTimeout, complete);
    resolve(library, "httpClose", cups.close, complete);
    resolve(library, "cupsGetNamedDest", cups.getNamedDest, complete);
    resolve(library, "cupsFreeDests", cups.freeDests, complete);
    resolve(library, "cupsCopyDestInfo", cups.copyDestInfo, complete);
    resolve(library, "cupsFreeDestInfo", cups.freeDestInfo, complete);
    resolve(library, "cupsGetDestMediaDefault", cups.getDestMediaDefault, complete);
    resolve(library, "cupsAddOption", cups.addOption, complete);
    resolve(library, "cupsFreeOptions", cups.freeOptions, complete);
    resolve(library, "cupsPrintFile2", cups.printFile, complete);
    resolve(library, "cupsLastError", cups.lastError, complete);
    resolve(library, "cupsLastErrorString", cups.lastErrorString, complete);
    // A missing library is reported through `failure`, but a library lacking any function is
    // thrown as an error.
    if (!complete)
        throw EPrintError(QStringLiteral("The print system's library lacks a function: %1")
                              .arg(library.errorString()));
    return cups;
}

// For callers that cannot go on without a printer, so a missing library is thrown too.
Cups requireCups() {
    QString failure;
    const std::optional<Cups> cups = loadCups(failure);
    if (!cups)
        throw EPrintError(failure);
    return *cups;
}

// Every wait on the answer gives up after AnswerTime instead of the library's own minutes.
int giveUp(http_t*, void* timedOut) {
    *static_cast<bool*>(timedOut) = true;
    // Returning 0 tells the library to stop waiting; the flag lets failure() report a timeout and
    // not the library's error.
    return 0;
}

// One connection of a worker to the scheduler; it lives and dies on the worker's thread.
class Connection {
public:
    explicit Connection(const Cups& cups)
        : m_cups(cups)
        , m_server(QString::fromUtf8(cups.server())) {
        const auto msec = std::chrono::duration_cast<std::chrono::milliseconds>(AnswerTime);
        // Blocking connect, one attempt, limited to AnswerTime in milliseconds, to the server,
        // port and encryption from the library's settings.
        m_http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                              static_cast<int>(msec.count()), nullptr);
        // The timeout callback is set only on a live connection. With none, http() is null and
        // callers report notRunning().
        if (m_http)
            cups.setTimeout(m_http, std::chrono::duration<double>(AnswerTime).count(), &giveUp,
                            &m_timedOut);
    }
    ~Connection() {
        if (m_http)
            m_cups.close(m_http);
    }
    // Not copyable, because it owns the connection handle and closes it once.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    bool timedOut() const { return m_timedOut; }
    QString notRunning() const {
        return QStringLiteral("The print system at %1 is not running: %2")
            .arg(m_server, QString::fromUtf8(m_cups.lastErrorString()));
    }
    // What went wrong in the last call, for an error that says what was being done.
    QString failure(const QString& doing) const {
        // A timeout takes priority, since the library's last error then only reflects the
        // cancelled wait.
        if (m_timedOut)
            return QStringLiteral("%1: the print system at %2 did not answer within %3 s")
                .arg(doing, m_server)
                .arg(std::chrono::duration<double>(AnswerTime).count());
        return QStringLiteral("%1: %2").arg(doing, QString::fromUtf8(m_cups.lastErrorString()));
    }

private:
    // A reference to the worker's copy of the table, which outlives the Connection within the same
    // call.
    const Cups& m_cups;
    QString m_server;
    http_t* m_http = nullptr;
    bool m_timedOut = false;
};

// Example: a size of 21000 by 29700 becomes 210 by 297 mm, and a margin of 423 becomes 4.23 mm.
QPageLayout layoutOf(const cups_size_t& size) {
    // The print system measures in hundredths of a millimetre.
    const QPageSize paper(QSizeF(size.width, size.length) / 100.0, QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    const QMarginsF margins(size.left, size.top, size.right, size.bottom);
    return QPageLayout(paper, QPageLayout::Portrait, margins / 100.0, QPageLayout::Millimeter);
}

Lookup findDefault(const Cups& cups) {
    const Connection link(cups);
    if (!link.http())
        return {std::nullopt, link.notRunning()};
    // With no name and no instance, the lookup returns the default destination.
    cups_dest_t* dest = cups.getNamedDest(link.http(), nullptr, nullptr);
    if (!dest) {
        // Only a real not-found answer counts as having no default printer, returned as a result;
        // any other failure is thrown.
        if (!link.timedOut() && cups.lastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return {std::nullopt, QStringLiteral("There is no default printer: %1")
                                      .arg(QString::fromUtf8(cups.lastErrorString()))};
        throw EPrintError(link.failure(QStringLiteral("The default printer could not be found")));
    }
    // The destination is freed on every way out of this function, including the throws below.
    const std::unique_ptr<cups_dest_t, std::function<void(cups_dest_t*)>> owned(
        dest, [&cups](cups_dest_t* d) { cups.freeDests(1, d); });
    const QString queue = QString::fromUtf8(dest->name);
    cups_dinfo_t* info = cups.copyDestInfo(link.http(), dest);
    if (!info)
        throw EPrintError(
            link.failure(QStringLiteral("The printer %1 could not be described").arg(queue)));
    cups_size_t size{};
    const int found = cups.getDestMediaDefault(link.http(), dest, info, 0, &size);
    // The info is freed before the size is checked, so a missing paper leaks nothing.
    cups.freeDestInfo(info);
    // A zero or negative dimension counts as no default paper, as a failed lookup does.
    if (!found || size.width <= 0 || size.length <= 0)
        throw EPrintError(
            link.failure(QStringLiteral("The printer %1 names no default paper").arg(queue)));
    // The media name is kept, so the job can ask for the same paper.
    return {Printer{queue, QString::fromUtf8(size.media), layoutOf(size)}, QString()};
}

void send(const Cups& cups, const QByteArray& queue, const QByteArray& file,
          const QByteArray& media) {
    const Connection link(cups);
    if (!link.http())
        throw EPrintError(link.notRunning());
    cups_option_t* options = nullptr;
    int count = 0;
    // An empty media name leaves the paper to the queue's default.
    if (!media.isEmpty())
        count = cups.addOption("media", media.constData(), count, &options);
    const int job =
        cups.printFile(link.http(), queue.constData(), file.constData(), "", count, options);
    cups.freeOptions(count, options);
    // A job id of 0 means the job was refused, or the wait for an answer timed out.
    if (job == 0) {
        throw EPrintError(
            link.failure(QStringLiteral("The print system did not take the job for %1")
                             .arg(QString::fromUtf8(queue))));
    }
}

} // namespace

Lookup defaultPrinter() {
    QString failure;
    const std::optional<Cups> cups = loadCups(failure);
    if (!cups)
        return {std::nullopt, failure};
    // Shared with the worker, so a worker that outlives the deadline writes into memory that still
    // exists. On a timeout Deadline throws, and the result is never read.
    auto found = std::make_shared<Lookup>();
    Deadline::run(QStringLiteral("Asking the print system for the default printer"), CallTime,
                  [cups = *cups, found] { *found = findDefault(cups); });
    return *found;
}

void submit(const Printer& printer, const QString& fileName) {
    // Unlike defaultPrinter, a missing library is thrown here.
    const Cups cups = requireCups();
    Deadline::run(QStringLiteral("Handing the job to the print system"), CallTime,
                  [cups, queue = printer.queue.toUtf8(), file = QFile::encodeName(fileName),
                   media = printer.media.toUtf8()] { send(cups, queue, file, media); });
}

} // namespace PrintSystem
