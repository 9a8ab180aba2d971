#include "FileOutput.h"

#include "PrintError.h"
#include "QuotedText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long enough for any real path, short enough that a runaway argument stays one readable line.
constexpr qsizetype NameLimit = 200;

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QByteArray& name, int error) {
    throw EPrintError(QStringLiteral("cannot write '%1': %2")
                          .arg(QuotedText::escaped(name, NameLimit), reason(error)));
}

// 0 when every byte went out, else the errno of the write that failed.
int writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// A device or FIFO is the destination itself: it is opened and written, never replaced.
void writeInPlace(const QByteArray& name, const QByteArray& bytes) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        fail(name, errno);
    if (const int error = writeAll(fd, bytes)) {
        ::close(fd);
        fail(name, error);
    }
    if (::close(fd) != 0)
        fail(name, errno);
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names in the end, so that a symbolic link stays a link.
QByteArray resolved(const QByteArray& name) {
    char* real = ::realpath(name.constData(), nullptr);
    if (!real)
        return name;
    QByteArray path(real);
    std::free(real);
    return path;
}

} // namespace

namespace FileOutput {

void write(const QByteArray& name, const QByteArray& bytes) {
    struct stat existing = {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return writeInPlace(name, bytes);
    const QByteArray target = exists ? resolved(name) : name;
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = slash < 0 ? QByteArray() : target.left(slash + 1);
    temporary += ".corvalen-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        fail(name, errno);
    const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (!error)
        error = writeAll(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        fail(name, error);
    }
}

void writeStandardOutput(const QByteArray& bytes) {
    if (const int error = writeAll(STDOUT_FILENO, bytes))
        throw EPrintError(QStringLiteral("cannot write standard output: %1").arg(reason(error)));
}

} // namespace FileOutput
