#pragma once

// The agenda files as the refresh scans them. A refresh tests every event line
// on each day of its window, so each line is read once into a compact record
// (occurrence pattern, flags, level) straight from the file's bytes; the texts
// (raw line, label, command) stay in those bytes and are decoded only for the
// rows that need them. The reading follows the agenda line format exactly as
// TAgendaRec reads it.
//
// A refresh does not keep what it will not list: given its days, the list tests
// each line while reading the file piece by piece and keeps only the lines that
// fall on one of the days, so a large file is never held whole.

#include "core/agenda/occurrence.h"
#include "core/common/text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace agenda {

class TAgendaRec;

// The flags of an agenda line as bits.
enum TEventFlag : std::uint16_t {
    EventO = 1 << 0,
    EventD = 1 << 1,
    EventX = 1 << 2,
    EventW = 1 << 3,
    EventN = 1 << 4,
    EventR = 1 << 5,
    EventLegal = 1 << 6,
    EventChristian = 1 << 7,
    EventMuslim = 1 << 8,
    EventJewish = 1 << 9,
};
std::uint16_t EventFlagsOf(QStringView flagsText);
// The flags text in the line format's order ("DXW", "Rl").
QString EventFlagsText(std::uint16_t flags);

// One event line as it is read.
struct TCompiledEvent {
    TOccurrencePattern pattern;
    std::uint16_t flags = 0; // TEventFlag bits
    std::int32_t level = 0;
    std::uint32_t textsAt = 0;   // where the command field starts in the line
    bool easterRelative = false; // the start counts from Easter of easterYear
};

// One file's event lines as a list keeps them: the path, shared by every row
// listed from the file, and the raw bytes of the lines kept, one after the
// other without their line ends.
struct TAgendaFileLines {
    QString path;
    QByteArray bytes;
};

// A kept line that stays readable after its list is gone: rows hold one and
// decode it only when asked.
class TLineRef {
public:
    TLineRef() = default;
    TLineRef(std::shared_ptr<const TAgendaFileLines> file, std::uint32_t offset, std::uint32_t length)
        : m_file(std::move(file)),
          m_offset(offset),
          m_length(length)
    {}
    bool IsNull() const { return !m_file; }
    QByteArrayView Bytes() const;
    QString Line() const;
    const QString &SourceFn() const;

private:
    std::shared_ptr<const TAgendaFileLines> m_file;
    std::uint32_t m_offset = 0;
    std::uint32_t m_length = 0;
};

class TCompiledAgenda {
public:
    // Keeps every event line with its occurrence pattern.
    TCompiledAgenda() = default;
    // Keeps only the lines that fall on at least one of days and have none of
    // the hidden flags, tested as they are read; Hits(j) gives those that fall
    // on days[j]. Their patterns are not kept: the testing is done.
    TCompiledAgenda(std::vector<TDayInfo> days, std::uint16_t hiddenFlags);

    // Appends the event lines of the file (comments are left out). False, and
    // nothing added, when the file does not exist. A file that is not read (not
    // a regular file, too large, cannot be opened) adds nothing, one whose
    // reading fails part way the lines read until then; either gives its
    // message (NotReadFileText) in refusal and how it was read in status.
    bool LoadFromFile(const QString &path, QString *refusal = nullptr, TReadStatus *status = nullptr);
    // Called after each piece of a file read by LoadFromFile (256 KiB): a
    // window lets its events run there while a long file is read.
    void SetBetweenPieces(std::function<void()> hook) { m_betweenPieces = std::move(hook); }
    // The same from bytes in memory (Windows-1252, any line ends).
    void AddBytes(QByteArrayView bytes, const QString &sourceFn);
    // The same from lines (written in Windows-1252).
    void AddLines(const QStringList &lines, const QString &sourceFn);

    int Count() const { return static_cast<int>(m_lines.size()); }
    std::int32_t Level(int i) const { return line(i).level; }
    std::uint16_t Flags(int i) const { return line(i).flags; }
    // Whether the patterns are kept (a list of every line).
    bool HasPatterns() const { return !m_testing; }
    const TOccurrencePattern &Pattern(int i) const { return m_patterns[static_cast<size_t>(i)]; }
    // For a list read for days: the lines falling on days[day], in list order.
    const std::vector<int> &Hits(int day) const { return m_hits[static_cast<size_t>(day)]; }
    int DayCount() const { return static_cast<int>(m_days.size()); }
    // Lines read, comments included (and, for a list read for days, the lines
    // not kept).
    qsizetype LineCount() const { return m_lineCount; }
    // Memory held: the lines kept and their records.
    qsizetype ByteSize() const;

    const QString &SourceFn(int i) const { return m_files[line(i).file]->path; }
    QString Line(int i) const;
    TLineRef LineRef(int i) const;
    // Fields 8 and 9 as the reader gives them.
    struct TTexts {
        QString command;
        QString label;
    };
    TTexts Texts(int i) const;
    QString Command(int i) const;
    QString Label(int i) const;
    QString LevelText(int i) const { return QString::number(Level(i)); }
    // The line's number in its file, from 1, comment lines counted.
    int LineNumber(int i) const { return static_cast<int>(line(i).lineNumber); }
    // Whether its start counts from Easter: its pattern holds for the year it
    // was read in only (CompileEventLine compiles it for another).
    bool EasterRelative(int i) const { return line(i).easter != 0; }
    // The raw bytes of the line, without its line end.
    QByteArrayView LineBytes(int i) const { return lineBytes(i); }
    QString FlagsText(int i) const { return EventFlagsText(Flags(i)); }

    // A record made from the line, for whoever needs all its fields.
    TAgendaRec Record(int i) const;

private:
    // Where a kept line is and what the listing needs of it.
    struct TLine {
        std::uint32_t offset = 0; // within its file's kept bytes
        std::uint32_t length = 0;
        std::uint32_t textsAt = 0; // the command field, then the label
        std::uint16_t file = 0;
        std::uint16_t flags = 0;
        std::int32_t level = 0;
        std::uint32_t lineNumber : 31 = 0;
        std::uint32_t easter : 1 = 0;
    };
    class TLineTaker;
    const TLine &line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    QByteArrayView lineBytes(int i) const;
    QByteArrayView textFields(int i, qsizetype &pos) const;
    // Starts a file's kept lines; sizeHint is its size, when known.
    TLineTaker startFile(const QString &sourceFn, qint64 sizeHint);
    // Forgets everything from the given counts on (a file refused once read).
    void dropFrom(int lines, size_t files, qsizetype lineCount);

    bool m_testing = false;
    std::uint16_t m_hidden = 0;
    std::vector<TDayInfo> m_days;
    std::vector<std::vector<int>> m_hits;
    std::vector<std::shared_ptr<TAgendaFileLines>> m_files;
    std::vector<TLine> m_lines;
    std::vector<TOccurrencePattern> m_patterns;
    qsizetype m_lineCount = 0;
    std::function<void()> m_betweenPieces;
};

// Reads one event line (Windows-1252 bytes, line end removed) as TAgendaRec
// would; false for a comment line. easterYear resolves an Easter-relative start.
bool CompileEventLine(QByteArrayView line, int easterYear, TCompiledEvent &out);

} // namespace agenda
