/*
 * Checks PdfOutput::write against three failing destinations and one successful replacement. For
 * each failure it checks the exact error text raised, that an existing file survives the failed
 * write, and that no hidden temporary file is left beside it. For the success it checks that a
 * replaced file keeps its mode. Every write reuses one single-page picture drawn once in
 * initTestCase, with a margin-free Letter portrait layout. In the file-size case the old file is
 * written first under normal limits, and FileSizeLimit lowers RLIMIT_FSIZE only around the write
 * under test.
 */
#include "PdfOutput.h"
#include "PrintError.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The bytes of a file as it stands.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the file-size limit for its lifetime; past it a write fails with EFBIG.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first so that going past the limit makes the write fail with EFBIG
    // instead of ending the test process. The hard maximum is kept from the saved limit, because
    // an unprivileged process that lowered it could not raise it back in the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        const rlimit lowered{bytes, m_saved.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Restores both limits read in the constructor; SIGXFSZ stays ignored after this.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

} // namespace

// The print path's PDF (the temporary file handed to the print system) fails loudly and never
// leaves a broken file in place of a good one.
class FileOutputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QList<QPicture> pages;
    const QPageLayout layout{QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()};

    void write(const QString& path) {
        PdfOutput::write(QFile::encodeName(path), pages, layout, QSizeF(816, 1056), QString());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QPicture page;
        QPainter painter(&page);
        painter.drawText(QPointF(100, 100), u"Chart of Annual Percentage Rates"_s);
        painter.end();
        pages << page;
    }

    void aFailedWriteRaisesAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a full device") << u"/dev/full"_s << false << u"No space left on device"_s;
        QTest::newRow("past the file-size limit")
            << dir.filePath(u"old.pdf"_s) << true << u"File too large"_s;
        QTest::newRow("a missing folder")
            << dir.filePath(u"missing/chart.pdf"_s) << false << u"No such file or directory"_s;
    }
    void aFailedWriteRaisesAndKeepsTheOldFile() {
        QFETCH(QString, path);
        QFETCH(bool, limited);
        QFETCH(QString, reason);
        const QByteArray old("%PDF-1.4 an older chart\n");
        if (limited) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        QString message;
        {
            // RLIM_INFINITY leaves the unlimited rows unchanged while they still pass through the
            // same isSet guard. 4096 bytes is far above the 24-byte old file, so only the new PDF
            // can overflow it. The block ends the limit before the checks below.
            const FileSizeLimit limit(limited ? 4096 : RLIM_INFINITY);
            QVERIFY(limit.isSet());
            try {
                write(path);
            } catch (const EPrintError& e) {
                message = e.message();
            }
        }
        // The message carries the path exactly as passed and the system's text for the failing
        // errno.
        QCOMPARE(message, u"cannot write '%1': %2"_s.arg(path, reason));
        if (limited)
            QCOMPARE(contents(path), old);
        // Whatever a failed write created under this hidden name pattern must be gone from the
        // directory afterwards.
        QCOMPARE(QDir(dir.path()).entryList({u".corvalen-*"_s}, QDir::Hidden | QDir::Files),
                 QStringList());
        // /dev/full must still be a character device: a write that replaced the path by renaming
        // over it would have left a regular file there.
        struct stat device = {};
        QVERIFY(stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode));
    }

    void aReplacedFileKeepsItsPermissions() {
        const QString path = dir.filePath(u"kept.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        file.close();
        // 0640 differs from the usual 0644 a new file gets under umask 022, so finding it after
        // the write shows the mode was carried over; the 07777 mask below drops the file-type
        // bits.
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0640) == 0);
        write(path);
        QVERIFY(contents(path).startsWith("%PDF-"));
        struct stat replaced = {};
        QVERIFY(stat(QFile::encodeName(path).constData(), &replaced) == 0);
        QCOMPARE(replaced.st_mode & 07777, mode_t(0640));
    }
};

QTEST_MAIN(FileOutputTest)
#include "tst_print_file_output.moc"
