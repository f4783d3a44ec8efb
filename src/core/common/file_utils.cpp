#include "core/common/file_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agenda {

namespace {
QString g_programDir;
}

QString ProgramDir()
{
    if (!g_programDir.isEmpty())
        return g_programDir;
    if (QCoreApplication::instance())
        return AddBackslash(QCoreApplication::applicationDirPath());
    return AddBackslash(QDir::currentPath());
}

void SetProgramDir(const QString &folder)
{
    g_programDir = folder.isEmpty() ? QString() : AddBackslash(folder);
}

QString AddBackslash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char(':')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString FileBaseName(const QString &path)
{
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(sep + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool DirectoryExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool ForceDirectories(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool FileHasAttr(const QString &path, int attributes)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    if ((attributes & AttrReadOnly) && fi.isWritable())
        return false;
    if ((attributes & AttrHidden) && !fi.fileName().startsWith(QLatin1Char('.')))
        return false;
    if ((attributes & AttrDirectory) && !fi.isDir())
        return false;
    return true;
}

QString SystemErrorText(int errnum)
{
    switch (errnum) {
    case EPERM:
        return QStringLiteral("Opération non permise");
    case ENOENT:
        return QStringLiteral("Aucun fichier ou dossier de ce type");
    case EINTR:
        return QStringLiteral("Appel système interrompu");
    case EIO:
        return QStringLiteral("Erreur d'entrée/sortie");
    case ENXIO:
        return QStringLiteral("Aucun périphérique ou adresse");
    case EBADF:
        return QStringLiteral("Mauvais descripteur de fichier");
    case EAGAIN:
        return QStringLiteral("Ressource temporairement non disponible");
    case ENOMEM:
        return QStringLiteral("Impossible d'allouer de la mémoire");
    case EACCES:
        return QStringLiteral("Permission non accordée");
    case EBUSY:
        return QStringLiteral("Périphérique ou ressource occupé");
    case EEXIST:
        return QStringLiteral("Le fichier existe");
    case EXDEV:
        return QStringLiteral("Lien croisé entre périphériques invalide");
    case ENODEV:
        return QStringLiteral("Aucun périphérique de ce type");
    case ENOTDIR:
        return QStringLiteral("N'est pas un dossier");
    case EISDIR:
        return QStringLiteral("Est un dossier");
    case EINVAL:
        return QStringLiteral("Argument invalide");
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts dans le système");
    case EMFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case ETXTBSY:
        return QStringLiteral("Fichier texte occupé");
    case EFBIG:
        return QStringLiteral("Fichier trop gros");
    case ENOSPC:
        return QStringLiteral("Aucun espace disponible sur le périphérique");
    case EROFS:
        return QStringLiteral("Système de fichiers accessible en lecture seulement");
    case EMLINK:
        return QStringLiteral("Trop de liens");
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier trop long");
    case ENOTEMPTY:
        return QStringLiteral("Le dossier n'est pas vide");
    case ELOOP:
        return QStringLiteral("Trop de niveaux de liens symboliques");
    case EOVERFLOW:
        return QStringLiteral("Valeur trop grande pour le type de données défini");
    case EOPNOTSUPP:
        return QStringLiteral("Opération non supportée");
    case ESTALE:
        return QStringLiteral("Descripteur de fichier NFS périmé");
    case EDQUOT:
        return QStringLiteral("Quota de disque dépassé");
    default:
        return QStringLiteral("Erreur système n° %1").arg(errnum);
    }
}

QString FileErrorText(const QFileDevice &file, int errnum)
{
    if (errnum != 0)
        return SystemErrorText(errnum);
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("Erreur de lecture");
    case QFileDevice::WriteError:
        return QStringLiteral("Erreur d'écriture");
    case QFileDevice::ResourceError:
        return QStringLiteral("Ressources insuffisantes");
    case QFileDevice::OpenError:
        return QStringLiteral("Le fichier n'a pas pu être ouvert");
    case QFileDevice::AbortError:
        return QStringLiteral("Opération abandonnée");
    case QFileDevice::TimeOutError:
        return QStringLiteral("Délai dépassé");
    case QFileDevice::RemoveError:
        return QStringLiteral("Le fichier n'a pas pu être supprimé");
    case QFileDevice::RenameError:
        return QStringLiteral("Le fichier n'a pas pu être renommé");
    case QFileDevice::PositionError:
        return QStringLiteral("Erreur de position dans le fichier");
    case QFileDevice::ResizeError:
        return QStringLiteral("La taille du fichier n'a pas pu être changée");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Les droits du fichier n'ont pas pu être changés");
    case QFileDevice::CopyError:
        return QStringLiteral("Le fichier n'a pas pu être copié");
    case QFileDevice::NoError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("Erreur inconnue");
}

namespace {
// Negative: no limit.
std::atomic<qint64> g_diskSpace{-1};
std::atomic<qint64> g_written{0};
std::atomic<bool> g_hardLinks{true};
} // namespace

bool HardLinksAllowed()
{
    return g_hardLinks.load();
}

qint64 DiskSpaceFor(qint64 size)
{
    qint64 left = g_diskSpace.load();
    qint64 taken = size;
    if (left >= 0) {
        do
            taken = std::min(left, size);
        while (!g_diskSpace.compare_exchange_weak(left, left - taken));
    }
    g_written += taken;
    return taken;
}

TLimitedDiskSpace::TLimitedDiskSpace(qint64 bytes, bool hardLinks)
{
    g_written = 0;
    g_hardLinks = hardLinks;
    g_diskSpace = std::max<qint64>(bytes, 0);
}

TLimitedDiskSpace::~TLimitedDiskSpace()
{
    g_diskSpace = -1;
    g_hardLinks = true;
}

qint64 TLimitedDiskSpace::Written() const
{
    return g_written.load();
}

namespace {

// A file descriptor closed on every path out.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

int openSource(const QByteArray &path, int retryPauseMs, int &lastErrno)
{
    // First attempt: read while keeping writers out, as far as they honour locks.
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            return fd;
        lastErrno = errno;
        ::close(fd);
    } else {
        lastErrno = errno;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (retryPauseMs > 0)
            QThread::msleep(static_cast<unsigned long>(retryPauseMs));
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        lastErrno = errno;
    }
    return -1;
}

} // namespace

TCopyResult CopyFile(const QString &source, const QString &target, bool createFolder, bool deleteLocked, bool keepDate,
                     int retryPauseMs)
{
    QString dest = QFileInfo(target).absoluteFilePath();
    if (QFileInfo(dest).isDir())
        dest = AddBackslash(dest) + QFileInfo(source).fileName();
    if (createFolder)
        ForceDirectories(QFileInfo(dest).absolutePath());

    const QByteArray src = QFile::encodeName(source);
    const QByteArray dst = QFile::encodeName(dest);

    int err = 0;
    Fd in{openSource(src, retryPauseMs, err)};
    if (in.fd < 0)
        return {false,
                QStringLiteral("X95 - Impossible d'ouvrir le fichier %1. Err=%2").arg(source, SystemErrorText(err))};

    Fd out{::open(dst.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (out.fd < 0) {
        ::chmod(dst.constData(), 0644);
        bool deleted = false;
        if (deleteLocked)
            deleted = ::unlink(dst.constData()) == 0;
        out.fd = ::open(dst.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out.fd < 0) {
            err = errno;
            return {false,
                    QStringLiteral("X95 - Impossible de créer le fichier %1. Del=%2, Err=%3")
                        .arg(dest, deleted ? QStringLiteral("True") : QStringLiteral("False"), SystemErrorText(err))};
        }
    }

    constexpr ssize_t kBlock = 20480;
    char buffer[kBlock];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, kBlock);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {
                false,
                QStringLiteral("X95 - Impossible d'ouvrir le fichier %1. Err=%2").arg(source, SystemErrorText(errno))};
        }
        for (ssize_t done = 0; done < got;) {
            const auto room = static_cast<size_t>(DiskSpaceFor(got - done));
            const ssize_t w = room == 0 ? -1 : ::write(out.fd, buffer + done, room);
            if (room == 0)
                errno = ENOSPC;
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return {false, QStringLiteral("X95 - Impossible de créer le fichier %1. Del=False, Err=%2")
                                   .arg(dest, SystemErrorText(errno))};
            }
            done += w;
        }
        if (got < kBlock)
            break;
    }
    if (keepDate) {
        struct stat st {};
        if (::fstat(in.fd, &st) == 0) {
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ::futimens(out.fd, times);
        }
    }
    return {true, QString()};
}

int DeleteFiles(const QString &mask, bool recursive)
{
    const QFileInfo mi(mask);
    const QString folder = mi.path();
    const QString pattern = mi.fileName();
    int count = 0;
    QDir dir(folder);
    const auto entries = dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : entries)
        if (QFile::remove(fi.absoluteFilePath()))
            ++count;
    if (recursive) {
        const auto subs = dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &sub : subs)
            if (!sub.isSymLink())
                count += DeleteFiles(AddBackslash(sub.absoluteFilePath()) + pattern, true);
    }
    return count;
}

} // namespace agenda
