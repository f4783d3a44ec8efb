// The libraries the window maps on a start that neither prints nor opens the
// astrology archive: printing (Qt Print Support), the archive reader (libzip
// with libcrypto and libbz2) and Qt's image-format plugins (JPEG with libjpeg,
// GIF, ICO, SVG) are loaded only when they are first used.

#include "desktop/desktop_program.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>

using namespace agenda;
using namespace agenda::test;

namespace {

using WindowLibraries = DesktopProgram;

// The files mapped by process pid, added to files; false once it has ended.
bool addMappedFiles(qint64 pid, QSet<QString> &files)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The file's path is the sixth field: address, permissions, offset,
    // device, inode, path.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0)
            files.insert(QString::fromLocal8Bit(line.mid(slash)));
    }
    return true;
}

// Every library the window mapped from its start to its end: it shows, paints
// its boxes and pictures, ticks and closes by itself a second later. The maps
// are read all along, so a library loaded for the first paint and let go of
// before the end is seen too.
TEST_F(WindowLibraries, AStartThatNeitherPrintsNorInterpretsLoadsNoneOfTheirLibraries)
{
    SeedSettings("TimeToClose=1\r\n");
    StartProgram();
    const qint64 pid = agenda->processId();
    QSet<QString> files;
    addMappedFiles(pid, files);
    ASSERT_NE(WaitForWindow(), 0u) << "the main window";
    const QDeadlineTimer deadline(20000);
    bool ended = false;
    while (!ended && !deadline.hasExpired() && addMappedFiles(pid, files))
        ended = agenda->waitForFinished(20);
    ASSERT_TRUE(ended || WaitForEnd(0) == 0) << "the window closed by itself";
    EXPECT_EQ(agenda->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agenda->exitCode(), 0);

    const auto mapped = [&files](const QString &part) {
        QStringList found;
        for (const QString &file : files)
            if (file.contains(part))
                found << file;
        return found.join(QStringLiteral(", ")).toStdString();
    };
    ASSERT_NE(mapped(QStringLiteral("libQt6Widgets.so")), "") << "the maps were read";
    for (const char *part :
         {"libQt6PrintSupport.so", "/libzip.so", "/libcrypto.so", "/libbz2.so", "/libjpeg.so", "/imageformats/"})
        EXPECT_EQ(mapped(QString::fromLatin1(part)), "") << "not used, so not loaded: " << part;
}

} // namespace
