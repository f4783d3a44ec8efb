#pragma once

// The delivered files are read from the built program folder, as the program
// reads them, so that the Windows-1252 conversion of the build is tested too.

#include "core/common/text_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace agenda::test {

inline QString DeliveredPath(const QString &name)
{
    return QStringLiteral(AGENDA_PROGRAM_DIR "/") + name;
}

// The file's lines; an empty list (and a test failure) when it is missing.
inline QStringList DeliveredLines(const QString &name)
{
    const auto lines = ReadTextLines(DeliveredPath(name));
    EXPECT_TRUE(lines.has_value()) << name.toStdString() << " missing from the program folder";
    return lines.value_or(QStringList());
}

inline QByteArray DeliveredBytes(const QString &name)
{
    QFile f(DeliveredPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

} // namespace agenda::test
