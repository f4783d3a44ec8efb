#pragma once

// What list and month share: the agenda files they read (those the window reads,
// or --files), the Show* settings that hide lines, and the printing of
// occurrences, streamed in large blocks.

#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"
#include "core/common/date_time.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace agenda::cli {

class TArgs;

// The lines listed and the settings that select them.
struct TListedAgenda {
    TCompiledAgenda list;
    std::uint16_t hiddenFlags = 0;
    // Whether a file is named by its path as given (--files) or by its name.
    bool namesGiven = false;
    // A file could not be read, or not to its end: the exit code is then 1.
    bool readFailed = false;
};

// Reads the files of --files F,... or else Agenda_DV.txt of the program folder
// and the personal files of the data folder, with the settings of --settings.
// Files refused or missing are said on standard error. kOk, or after its
// message the exit code of what could not be had.
int LoadListedAgenda(const TArgs &args, TListedAgenda &agenda);

enum class TListFormat { Text, Tsv, Json };

// Writes occurrences as list prints them, one line (or JSON object) each. A
// ten-year listing prints millions of lines, so each is two byte ranges copied
// to a large buffer: the day's date and weekday, made once a day, and what the
// line prints whatever the day (its label, file, line number, level, flags),
// made on its first occurrence. Only a label's bracket expressions are
// worked out again, once a day each.
class TOccurrencePrinter {
public:
    TOccurrencePrinter(const TListedAgenda &agenda, TListFormat format, bool iso);
    ~TOccurrencePrinter();
    TOccurrencePrinter(const TOccurrencePrinter &) = delete;
    TOccurrencePrinter &operator=(const TOccurrencePrinter &) = delete;
    void Print(const TDayInfo &day, int i) { Print(day, i, m_entries[static_cast<size_t>(i)]); }
    // The same with where its entry is.
    void Print(const TDayInfo &day, int i, std::uint32_t at)
    {
        if (day.dayNumber != m_dayNumber)
            makeDay(day);
        if (at == 0)
            at = makeEntry(i);
        const char *entry = m_texts.data() + size_t(at) * kEntryAlign;
        TEntry e;
        std::memcpy(&e, entry, sizeof e);
        const size_t dayText = m_day.size() - kPad - m_dayFrom;
        if (e.runCount == 0 && dayText <= kPad && e.restSize <= kPad && m_used + dayText + e.restSize <= kBlock) {
            // One block each, whatever their sizes: no branch on them.
            char *out = m_out.data() + m_used;
            std::memcpy(out, m_day.data() + m_dayFrom, kPad);
            std::memcpy(out + dayText, entry + sizeof e, kPad);
            m_used += dayText + e.restSize;
        } else if (e.runCount == 0 && m_used + dayText + e.restSize <= kBlock) {
            char *out = copyBlocks(m_out.data() + m_used, m_day.data() + m_dayFrom, dayText);
            copyBlocks(out, entry + sizeof e, e.restSize);
            m_used += dayText + e.restSize;
        } else {
            putSlowly(day, entry);
        }
        m_dayFrom = 0;
        ++m_count;
    }
    // The lines of one day, in list order. Where their entries are is read
    // first, all at once, and each entry is fetched a few lines ahead: a
    // day's lines are scattered over the texts of a large agenda, and waiting
    // for each in turn would take most of the time.
    void PrintDay(const TDayInfo &day, std::span<const int> lines)
    {
        m_dayEntries.resize(lines.size());
        for (size_t k = 0; k < lines.size(); ++k)
            m_dayEntries[k] = m_entries[static_cast<size_t>(lines[k])];
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < lines.size(); ++k) {
            if (k + kAhead < lines.size()) {
                const char *next = m_texts.data() + size_t(m_dayEntries[k + kAhead]) * kEntryAlign;
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            Print(day, lines[k], m_dayEntries[k]);
        }
    }
    // Ends the output (the JSON array) and writes what is left.
    void Finish();

private:
    static constexpr size_t kBlock = size_t(1) << 16;
    // Copies of a few dozen bytes are made in blocks of kPad, which may run
    // past the end of what they copy: every text copied from, and the buffer,
    // have kPad bytes more for that.
    static constexpr size_t kPad = 32;
    static char *copyBlocks(char *out, const char *from, size_t size)
    {
        for (size_t k = 0; k < size; k += kPad)
            std::memcpy(out + k, from + k, kPad);
        return out + size;
    }
    // What a line prints after the day's text, made on its first occurrence,
    // is one entry of m_texts: this header, then the runs of its label up to
    // its last bracket expression (literal text and expressions, as
    // ExpandBrackets reads them), the runs' literal texts one after the other,
    // and last the rest of the label with every other field. The texts are
    // ready to print: tabs made blanks, or escaped for JSON.
    struct TEntry {
        std::uint32_t restSize = 0; // never 0: the rest ends the line or object
        std::uint32_t runCount = 0;
    };
    struct TRun {
        std::int32_t expression = -1; // an index into m_expressions, or -1
        std::uint32_t size = 0;       // of the literal text
    };
    struct TExpression {
        QString text;      // "[A-1970]", as ExpandBrackets reads it alone
        int dayNumber = 0; // of the value
        std::string value; // and kPad bytes
    };
    void put(const char *data, size_t size);
    void put(const QByteArray &bytes) { put(bytes.constData(), static_cast<size_t>(bytes.size())); }
    template <size_t N>
    void put(const char (&literal)[N])
    {
        put(literal, N - 1);
    }
    // A line with bracket expressions, or one that does not fit in the buffer.
    void putSlowly(const TDayInfo &day, const char *entry);
    void makeDay(const TDayInfo &day);
    // Where the line's entry is in m_texts.
    std::uint32_t makeEntry(int i);
    // The text as the format prints it inside a field.
    QByteArray printable(const QString &text) const;
    std::uint16_t fileSlot(int i);
    void flush();

    const TListedAgenda &m_agenda;
    TListFormat m_format;
    bool m_iso;
    bool m_finished = false;
    qsizetype m_count = 0;
    std::vector<char> m_out;
    size_t m_used = 0;
    // What every line of the day starts with: the date and weekday, and for
    // JSON the object's opening up to its label (and kPad bytes). The first
    // JSON object leaves out the comma that separates it from the one before.
    int m_dayNumber = kFirstDayNumber - 1;
    std::string m_day;
    size_t m_dayFrom = 0;
    // By line, where its entry is in m_texts, in units of kEntryAlign (small,
    // as a day reads them all over); 0 before it is made.
    static constexpr size_t kEntryAlign = 8;
    std::vector<std::uint32_t> m_entries;
    std::string m_texts; // the entries, then kPad bytes
    std::vector<std::uint32_t> m_dayEntries;
    std::vector<TExpression> m_expressions;
    std::vector<std::pair<const QString *, QByteArray>> m_fileNames;
};

} // namespace agenda::cli
