#pragma once

#include "AprTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The command line of corvalen-table.
struct Options {
    enum class Format { Text, Csv, Json };

    // Number texts as given; an absent one keeps the program's start value.
    std::optional<QString> loan;
    std::optional<QString> rate;
    std::optional<QString> years;
    std::array<std::optional<QString>, AprTable::FeeCount> fees;
    int loanStepIndex = 3;
    int feeStepIndex = 3;
    Format format = Format::Text;
    bool formatGiven = false;
    // --pdf: the chart goes to this file (bytes as given; "-" is stdout) instead of the table
    QByteArray pdf;
    QString locale;
    bool audit = false;
    bool help = false;
    bool version = false;
};

// Fee categories in the order of the fee total.
inline const QStringList FeeCategories = {
    QStringLiteral("origination"),      QStringLiteral("points"),
    QStringLiteral("prepaid-interest"), QStringLiteral("mortgage-insurance"),
    QStringLiteral("buydown"),          QStringLiteral("flood-check"),
    QStringLiteral("tax-servicing"),    QStringLiteral("other")};

struct UsageError {
    QString message;
};

// The arguments after the program name, as the system passed them. Raises UsageError for
// anything that is not a valid command line, a locale Qt does not know included.
Options parseOptions(const QList<QByteArray>& arguments);
QString usageText();
