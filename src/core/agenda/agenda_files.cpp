#include "core/agenda/agenda_files.h"

#include "core/agenda/saints_file.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace agenda {

namespace {

// The previous file kept as path + ".bak" once the save is done: a second
// name for it, which costs no room on the disk, or where the file system has
// no such names a copy. It is made beside the ".bak" and replaces the older one
// only in Keep(), after the new file is in place; until then, and when the save
// fails, the older ".bak" stays as it was.
class TBackup {
public:
    explicit TBackup(const QString &path) : m_path(path), m_copy(path + QStringLiteral(".bak.XXXXXX")) {}
    ~TBackup()
    {
        if (!m_made.isEmpty())
            QFile::remove(m_made);
    }
    TBackup(const TBackup &) = delete;
    TBackup &operator=(const TBackup &) = delete;

    // False, with the reason, when the previous file could not be kept.
    bool Make(QString *error)
    {
        // Only a regular file is kept: the copy would wait forever on a FIFO.
        if (!QFileInfo(m_path).isFile())
            return true;
        errno = 0;
        if (!m_copy.open()) {
            *error = FileErrorText(m_copy, errno);
            return false;
        }
        const QString name = m_copy.fileName();
        m_copy.close();
        const QByteArray target = QFile::encodeName(name);
        const QByteArray source = QFile::encodeName(m_path);
        ::unlink(target.constData());
        if (HardLinksAllowed()
            && ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_copy.setAutoRemove(false);
            m_made = name;
            return true;
        }
        const TCopyResult copied = CopyFile(m_path, name, false, true, false);
        m_copy.setAutoRemove(false);
        m_made = name;
        if (!copied.ok) {
            *error = copied.message;
            return false;
        }
        QFile::setPermissions(name, QFile::permissions(m_path));
        return true;
    }
    void Keep()
    {
        if (m_made.isEmpty())
            return;
        if (::rename(QFile::encodeName(m_made).constData(),
                     QFile::encodeName(m_path + QStringLiteral(".bak")).constData())
            == 0)
            m_made.clear();
    }

private:
    QString m_path;
    QTemporaryFile m_copy;
    QString m_made; // the copy until it becomes the ".bak"
};

bool saveFailed(const QString &path, const QString &error)
{
    ShowMessage(QStringLiteral("L'erreur [") + error + QStringLiteral("] s'est produit lors de la sauvegarde de ")
                + path);
    return false;
}

} // namespace

QString DataFolder(const QString &dataPath)
{
    if (!dataPath.isEmpty())
        return dataPath;
    const QString program = ProgramDir();
    return ProgramFolderWritable(program) ? program : UserDataFolder();
}

QString AgendaFilePath(const QString &dataPath, const QString &fileName)
{
    return DataFolder(dataPath) + fileName;
}

QStringList AgendaFileNames(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    QStringList names{name};
    for (int i = 0; i <= 9; ++i)
        names << base + QString::number(i) + ext;
    return names;
}

void TAgendaFnList::GetAgendaFnList(const QString &name, const QString &dataPath)
{
    m_items.clear();
    for (const QString &file : AgendaFileNames(name))
        m_items << (QFile::exists(AgendaFilePath(dataPath, file)) ? file : file + kEmptyFileMark);
}

int TAgendaFnList::GetIndex(const QString &path) const
{
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString file = path.mid(sep + 1).toUpper();
    for (int i = 0; i < Count(); ++i) {
        QString entry = m_items[i];
        if (const qsizetype mark = entry.indexOf(kEmptyFileMark); mark >= 0)
            entry.remove(mark, kEmptyFileMark.size());
        if (entry.toUpper() == file)
            return i;
    }
    return 0;
}

void TAgendaList::Clear()
{
    TXStringlist<TAgendaRec>::Clear();
    m_tails.clear();
}

void TAgendaList::AddLine(const QString &line, const QString &sourceFn)
{
    Add(line, std::make_unique<TAgendaRec>(line, sourceFn));
}

bool TAgendaList::LoadFromFile(const QString &path, QString *refusal)
{
    const TFileBytes file = ReadFileBytes(path);
    if (file.status == TReadStatus::Missing)
        return false;
    if (file.status != TReadStatus::Ok && refusal)
        *refusal = NotReadFileText(path, file.status, file.error);
    if (file.status == TReadStatus::Ok || file.status == TReadStatus::ReadError)
        AddFileBytes(path, file.bytes);
    return true;
}

void TAgendaList::AddFileBytes(const QString &path, QByteArrayView bytes)
{
    const TTextLines file = SplitTextFile(bytes);
    // One look at the clock for the whole file: asking it for every line
    // (Easter-relative lines are read against this year) cost more than
    // reading the lines.
    const int year = TClock::Today().year();
    for (const QString &line : file.lines)
        Add(line, std::make_unique<TAgendaRec>(line, path, year));
    if (!file.tail.isEmpty()) {
        const QString key = QFileInfo(path).absoluteFilePath();
        std::erase_if(m_tails, [&key](const auto &t) { return t.first == key; });
        m_tails.emplace_back(key, file.tail);
    }
}

const QByteArray *TAgendaList::tailOf(const QString &path) const
{
    const QString key = QFileInfo(path).absoluteFilePath();
    for (const auto &[file, tail] : m_tails)
        if (file == key)
            return &tail;
    return nullptr;
}

bool TAgendaList::SaveToFile(const QString &path, QByteArray *written) const
{
    const QByteArray *tail = tailOf(path);
    if (IsEmpty() && !tail) {
        // A file the previous version of which could not be kept is not
        // removed: its lines would be gone for good.
        TBackup backup(path);
        QString error;
        if (!backup.Make(&error))
            return saveFailed(path, error);
        QFile file(path);
        errno = 0;
        if (file.exists() && !file.remove())
            return saveFailed(path, FileErrorText(file, errno));
        backup.Keep();
        return false;
    }
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines << (RItems(i) ? RItems(i)->Line : Strings(i));
    const QByteArray bytes = TextBytes(lines, tail ? QByteArrayView(*tail) : QByteArrayView());

    // The new text is written completely beside the file before the previous
    // one is kept for the ".bak": a save that cannot be written (a full disk)
    // then leaves both the file and its older ".bak" alone.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return saveFailed(path, FileErrorText(file, errno));
    QString error;
    TBackup backup(path);
    if (!WriteWhole(file, bytes, &error) || !backup.Make(&error)) {
        file.cancelWriting();
        return saveFailed(path, error);
    }
    errno = 0;
    if (!file.commit())
        return saveFailed(path, FileErrorText(file, errno));
    backup.Keep();
    if (written)
        *written = bytes;
    return true;
}

int TAgendaList::IndexOfLine(const QString &line) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TAgendaRec *r = RItems(i); r && r->Line == line)
            return i;
    return -1;
}

int TAgendaList::DeleteLine(const QString &line)
{
    const int i = IndexOfLine(line);
    if (i >= 0)
        AtFree(i);
    return i;
}

QString ChangedByAnotherProgramText(const QString &path, const QString &notDone)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" a été modifié par un autre programme ; ") + notDone;
}

TLineSave SaveLineChange(const QString &path, const TFileStamp &read, TAgendaList &list, const QString &line,
                         const std::function<void(TAgendaList &list, int index)> &change, const QString &notDone)
{
    // What was read is written back only if it is still what the file holds:
    // a line another program added or changed meanwhile would be lost.
    const TFileBytes now = ReadFileBytes(path);
    TAgendaList fresh;
    TAgendaList *target = &list;
    if (StampOf(now) != read) {
        if (now.status != TReadStatus::Ok && now.status != TReadStatus::Missing) {
            ShowMessage(FileReadFailureText(path, now.status, now.error));
            return TLineSave::Failed;
        }
        fresh.AddFileBytes(path, now.bytes);
        target = &fresh;
    }
    const int k = target->IndexOfLine(line);
    if (k < 0) {
        ShowWarning(ChangedByAnotherProgramText(path, notDone));
        return TLineSave::Outdated;
    }
    change(*target, k);
    if (target->SaveToFile(path))
        return TLineSave::Saved;
    // A list left without lines removes its file: the save then says false,
    // and said why when the file is still there.
    return target->IsEmpty() && !QFile::exists(path) ? TLineSave::Saved : TLineSave::Failed;
}

} // namespace agenda
