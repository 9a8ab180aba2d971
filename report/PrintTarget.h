#pragma once

#include "PageGeometry.h"

#include <QList>
#include <QPicture>
#include <optional>

// Where printed pages go: the system's default printer, or a stand-in in tests.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The page a report is laid out on; none when no printer is installed. Raises EPrintError
    // when the print system does not answer in time.
    virtual std::optional<PageGeometry> defaultPage() = 0;
    // Prints the pages as one job, each scaled to the printable area. Raises EPrintError when
    // there is no printer, the job cannot be made or the print system refuses it.
    virtual void print(const QList<QPicture>& pages, const PageGeometry& laidOutOn) = 0;
};
