#include "core/agenda_files.h"

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace agenda {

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
    const TTextFile file = ReadTextFile(path);
    if (file.status == TReadStatus::Missing)
        return false;
    if (IsRefused(file.status) && refusal)
        *refusal = RefusedFileText(path, file.status);
    for (const QString &line : file.lines)
        AddLine(line, path);
    if (!file.tail.isEmpty()) {
        const QString key = QFileInfo(path).absoluteFilePath();
        std::erase_if(m_tails, [&key](const auto &t) { return t.first == key; });
        m_tails.emplace_back(key, file.tail);
    }
    return true;
}

const QByteArray *TAgendaList::tailOf(const QString &path) const
{
    const QString key = QFileInfo(path).absoluteFilePath();
    for (const auto &[file, tail] : m_tails)
        if (file == key)
            return &tail;
    return nullptr;
}

bool TAgendaList::SaveToFile(const QString &path) const
{
    // Only a regular file is copied: the copy would wait forever on a FIFO.
    if (QFileInfo(path).isFile())
        CopyFile(path, path + QStringLiteral(".bak"), false, true, false);
    const QByteArray *tail = tailOf(path);
    if (IsEmpty() && !tail) {
        QFile::remove(path);
        return false;
    }
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines << (RItems(i) ? RItems(i)->Line : Strings(i));
    QString error;
    if (!WriteTextLines(path, lines, &error, tail ? QByteArrayView(*tail) : QByteArrayView())) {
        ShowMessage(QStringLiteral("L'erreur [") + error + QStringLiteral("] s'est produit lors de la sauvegarde de ")
                    + path);
        return false;
    }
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
