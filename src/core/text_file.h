#pragma once

// Reading and writing the program's 8-bit text files (agenda, settings, saints,
// ephemerides, quotations). Lines are split on LF, CR LF or a lone CR; a Ctrl-Z
// byte ends the file; written lines end with CR LF.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace agenda {

QStringList SplitTextLines(QByteArrayView bytes);

// The file's lines, or nothing when it does not exist or cannot be opened. A read
// error part way keeps the lines read so far.
std::optional<QStringList> ReadTextLines(const QString &path);

// Writes the lines in Windows-1252 with CR LF through a temporary file that
// replaces the old one only once complete, so a failure leaves the previous file
// as it was. On failure returns false and the system's error text in error.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
bool WriteTextBytes(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace agenda
