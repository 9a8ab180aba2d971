/*
 * Gives the date-time item its text: the label's own text followed by the current date and time in
 * the regional locale, read anew on each call.
 */
#include "QRSysData.h"

#include "Regional.h"

TQRSysData::TQRSysData(TQRBand* band)
    : TQRLabel(band) {}

QString TQRSysData::printText() const {
    return dateTimeText(text(), QDateTime::currentDateTime(), Regional::locale());
}

QString TQRSysData::dateTimeText(const QString& prefix, const QDateTime& moment,
                                 const QLocale& locale) {
    // For example, the text "Printed at " is followed by the short date, one space and the long
    // time.
    return prefix + locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::LongFormat);
}
