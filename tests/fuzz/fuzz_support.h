#pragma once

// What several fuzzers share: the readers under test take a path, so each
// input is written to a file of a private folder made once per process (and
// removed at its end).

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace agenda::fuzz {

inline const QString &ScratchFolder()
{
    static const QString folder = [] {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/agenda-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        static QString made = QFile::decodeName(pattern) + QLatin1Char('/');
        std::atexit([] { QDir(made).removeRecursively(); });
        return made;
    }();
    return folder;
}

// Writes bytes to name in the scratch folder and returns its path.
inline QString WriteScratch(const QString &name, QByteArrayView bytes)
{
    const QString path = ScratchFolder() + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

[[noreturn]] inline void Fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace agenda::fuzz
