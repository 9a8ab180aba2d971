#pragma once

#include <QString>

namespace CupsJob {

// Hands a PDF file to the print system as one job on `destination` ("queue" or
// "queue/instance") with an empty document name and the paper `media`. Raises EPrintError when
// the print system does not take the job (a queue that rejects jobs, an unknown queue, no
// scheduler); a paused queue takes it and prints it later.
void submit(const QString& destination, const QString& fileName, const QString& media);

} // namespace CupsJob
