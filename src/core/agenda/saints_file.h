#pragma once

// The saints file Agenda_ST.txt of the program folder as the event wizard and
// the search window read it: one line per day of quoted fields (day, month,
// three fields they do not use, the names of the day). The ephemeris panel
// reads the same file its own way (core/window/ephemeris_day.h).

#include "core/common/text_file.h"

#include <QString>

#include <vector>

namespace agenda {

struct TSaintsLine {
    QString day;   // field 1, as written
    QString month; // field 2, as written
    QString names; // field 6, as written ("Ste Hélène", "Noël, St Emmanuel")
};

struct TSaintsFile {
    std::vector<TSaintsLine> lines;
    // Why the file could not be read, in French; empty when it was. Lines read
    // before a failure part way are kept.
    QString failure;
};

// The lines of the file, comment lines (";" or empty) left out as every reader
// of the day files leaves them out.
TSaintsFile ReadSaintsFile(const QString &path);

// The message for a file that could not be opened or read whole: missing,
// unreadable, refused (not a regular file, too large) or a read error part way.
QString FileReadFailureText(const QString &path, TReadStatus status, const QString &error);

} // namespace agenda
