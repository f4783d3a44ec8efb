#include "core/agenda_files.h"

#include "core/clock.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace agenda {

namespace {

// Copies the file to path + ".bak" through a temporary copy beside it that
// replaces the older ".bak" only once complete, so a copy that fails part way
// (a full disk) leaves the older one whole. Any failure is ignored: the save
// goes on without a new backup.
void backUp(const QString &path)
{
    // Only a regular file is copied: the copy would wait forever on a FIFO.
    if (!QFileInfo(path).isFile())
        return;
    const QString bak = path + QStringLiteral(".bak");
    QTemporaryFile copy(bak + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return;
    copy.close();
    if (!CopyFile(path, copy.fileName(), false, true, false).ok)
        return;
    QFile::setPermissions(copy.fileName(), QFile::permissions(path));
    if (::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(bak).constData()) == 0)
        copy.setAutoRemove(false);
}

bool saveFailed(const QString &path, const QString &error)
{
    ShowMessage(QStringLiteral("L'erreur [") + error + QStringLiteral("] s'est produit lors de la sauvegarde de ")
                + path);
    return false;
}

} // namespace

QString DataFolder(const QString &dataPath)
{
    return dataPath.isEmpty() ? ProgramDir() : dataPath;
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

void TAgendaList::AddLine(const QString &line, const QString &sourceFn)
{
    Add(line, std::make_unique<TAgendaRec>(line, sourceFn));
}

bool TAgendaList::LoadFromFile(const QString &path, QString *refusal)
{
    const TFileBytes file = ReadFileBytes(path);
    if (file.status == TReadStatus::Missing)
        return false;
    if (IsRefused(file.status) && refusal)
        *refusal = RefusedFileText(path, file.status);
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
        backUp(path);
        QFile::remove(path);
        return false;
    }
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines << (RItems(i) ? RItems(i)->Line : Strings(i));
    const QByteArray bytes = TextBytes(lines, tail ? QByteArrayView(*tail) : QByteArrayView());

    // The new text is written completely beside the file before the previous
    // one is copied to ".bak": a save that cannot be written (a full disk)
    // then leaves both the file and its older copy alone.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // A write the file system cuts short shows only in the flush; commit()
        // would still rename the truncated file over the old one.
        ok = file.write(bytes) == bytes.size() && file.flush();
        if (!ok) {
            const QString error = file.errorString();
            file.cancelWriting();
            return saveFailed(path, error);
        }
        backUp(path);
        ok = file.commit();
    }
    if (!ok)
        return saveFailed(path, file.errorString());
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

} // namespace agenda
