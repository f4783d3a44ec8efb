#pragma once

// The agenda files as the refresh scans them. A refresh tests every event line
// on each day of its window, so each line is read once into a compact record
// (occurrence pattern, flags, level) straight from the file's bytes; the texts
// (raw line, label, command) stay in those bytes and are decoded only for the
// events that are listed. The reading follows the agenda line format exactly as
// TAgendaRec reads it.

#include "core/occurrence.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace agenda {

class TAgendaRec;

// The flags of an agenda line as bits.
enum TEventFlag : std::uint16_t {
    EventO = 1 << 0, EventD = 1 << 1, EventX = 1 << 2, EventW = 1 << 3, EventN = 1 << 4,
    EventR = 1 << 5, EventLegal = 1 << 6, EventChristian = 1 << 7, EventMuslim = 1 << 8,
    EventJewish = 1 << 9,
};
std::uint16_t EventFlagsOf(QStringView flagsText);
// The flags text in the line format's order ("DXW", "Rl").
QString EventFlagsText(std::uint16_t flags);

struct TCompiledEvent {
    TOccurrencePattern pattern;
    std::uint32_t offset = 0;  // the raw line within its file's bytes
    std::uint32_t length = 0;
    std::uint16_t file = 0;
    std::uint16_t flags = 0;   // TEventFlag bits
    std::int32_t level = 0;
};

class TCompiledAgenda {
public:
    // Appends the event lines of the file (comments are left out). False, and
    // nothing added, when the file does not exist. A file that is not read (not
    // a regular file, too large) adds nothing and gives its message in refusal.
    bool LoadFromFile(const QString &path, QString *refusal = nullptr);
    // The same from bytes in memory (Windows-1252, any line ends).
    void AddBytes(QByteArray bytes, const QString &sourceFn);
    // The same from lines (written in Windows-1252).
    void AddLines(const QStringList &lines, const QString &sourceFn);

    int Count() const { return static_cast<int>(m_events.size()); }
    const TCompiledEvent &Event(int i) const { return m_events[static_cast<size_t>(i)]; }
    const std::vector<TCompiledEvent> &Events() const { return m_events; }
    // Lines read, comments included.
    qsizetype LineCount() const { return m_lineCount; }
    // Memory held: the files' bytes and the compiled events.
    qsizetype ByteSize() const;

    const QString &SourceFn(int i) const { return m_files[Event(i).file].path; }
    QString Line(int i) const;
    // Fields 8 and 9 as the reader gives them.
    struct TTexts {
        QString command;
        QString label;
    };
    TTexts Texts(int i) const;
    QString LevelText(int i) const { return QString::number(Event(i).level); }
    QString FlagsText(int i) const { return EventFlagsText(Event(i).flags); }

    // A record made from the line, for whoever needs all its fields.
    TAgendaRec Record(int i) const;

private:
    struct TFile {
        QString path;
        QByteArray bytes;
    };
    QByteArrayView lineBytes(int i) const;
    std::vector<TFile> m_files;
    std::vector<TCompiledEvent> m_events;
    qsizetype m_lineCount = 0;
};

// Reads one event line (Windows-1252 bytes, line end removed) as TAgendaRec
// would; false for a comment line. easterYear resolves an Easter-relative start.
bool CompileEventLine(QByteArrayView line, int easterYear, TCompiledEvent &out);

} // namespace agenda
