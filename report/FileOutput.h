#pragma once

#include <QByteArray>

// Checked writes of a finished output, all or nothing. Each raises EPrintError naming the file
// and the system's reason.
namespace FileOutput {

// Writes `bytes` to the file at the path `name` (bytes as given, no encoding assumed). A regular
// file is written beside itself and renamed over the old one only when complete, so a failure
// leaves any old file as it was; a device or FIFO is written in place and never replaced.
void write(const QByteArray& name, const QByteArray& bytes);

// Writes `bytes` to standard output and makes sure they left the process.
void writeStandardOutput(const QByteArray& bytes);

} // namespace FileOutput
