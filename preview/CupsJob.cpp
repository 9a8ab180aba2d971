/*
 * Submits one file as a print job to a queue, naming a paper size when one is given, and raises
 * EPrintError with the library's last error when no job number comes back.
 */
#include "CupsJob.h"

#include "PrintError.h"

#include <QFile>
#include <cups/cups.h>

namespace CupsJob {

void submit(const QString& destination, const QString& fileName, const QString& media) {
    // Jobs go to the queue itself; an instance only names a set of defaults.
    const QByteArray queue = destination.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray file = QFile::encodeName(fileName);
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.isEmpty())
        count = cupsAddOption("media", media.toUtf8().constData(), count, &options);
    // The job title is empty; a returned job id of 0 means the job was not accepted.
    const int job = cupsPrintFile(queue.constData(), file.constData(), "", count, options);
    // The options are freed before the result is checked, so a refused job leaks nothing.
    cupsFreeOptions(count, options);
    if (job == 0) {
        throw EPrintError(QStringLiteral("The print system did not take the job for %1: %2")
                              .arg(destination, QString::fromUtf8(cupsLastErrorString())));
    }
}

} // namespace CupsJob
