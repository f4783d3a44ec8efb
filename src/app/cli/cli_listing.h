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
    void Print(const TDayInfo &day, int i)
    {
        if (day.dayNumber != m_dayNumber)
            makeDay(day);
        const TLineOut &l = m_lines[static_cast<size_t>(i)];
        if (l.size == 0)
            makeLine(i);
        // JSON's objects are separated by the comma the day's text starts with.
        const size_t skip = m_format == TListFormat::Json && m_count == 0 ? 1 : 0;
        const size_t dayText = m_day.size() - skip;
        if (l.runCount == 0 && m_used + dayText + l.size <= m_out.size()) {
            char *out = m_out.data() + m_used;
            std::memcpy(out, m_day.data() + skip, dayText);
            std::memcpy(out + dayText, m_texts.data() + l.at, l.size);
            m_used += dayText + l.size;
        } else {
            putSlowly(day, l, skip);
        }
        ++m_count;
    }
    // The lines of one day, in list order. Reading what the next lines print
    // ahead of time hides most of the wait for memory: a day's lines are
    // scattered over the texts of a large agenda.
    void PrintDay(const TDayInfo &day, std::span<const int> lines)
    {
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < lines.size(); ++k) {
            if (k + 2 * kAhead < lines.size())
                __builtin_prefetch(&m_lines[static_cast<size_t>(lines[k + 2 * kAhead])]);
            if (k + kAhead < lines.size()) {
                const TLineOut &next = m_lines[static_cast<size_t>(lines[k + kAhead])];
                __builtin_prefetch(m_texts.data() + next.at);
                __builtin_prefetch(m_texts.data() + next.at + next.size);
            }
            Print(day, lines[k]);
        }
    }
    // Ends the output (the JSON array) and writes what is left.
    void Finish();

private:
    // A label is cut into runs as ExpandBrackets reads it: literal text and
    // bracket expressions. The runs of every label read so far are kept one
    // after the other, their texts in one block, ready to print (tabs made
    // blanks, or escaped for JSON).
    struct TRun {
        std::uint32_t at = 0, size = 0; // the literal text in m_texts
        std::int32_t expression = -1;   // or an index into m_expressions
    };
    // What a line prints after the day's text, made on its first occurrence:
    // the runs of its label up to its last bracket expression, if it has one,
    // then one text with the rest of the label and every other field.
    struct TLineOut {
        std::uint32_t at = 0, size = 0; // in m_texts; never empty once made
        std::uint32_t firstRun = 0, runCount = 0;
    };
    struct TExpression {
        QString text; // "[A-1970]", as ExpandBrackets reads it alone
        int dayNumber = 0;
        bool made = false;
        QByteArray value;
    };
    void put(const char *data, size_t size);
    void put(const QByteArray &bytes) { put(bytes.constData(), static_cast<size_t>(bytes.size())); }
    template <size_t N>
    void put(const char (&literal)[N])
    {
        put(literal, N - 1);
    }
    // A line with bracket expressions, or one that does not fit in the buffer.
    void putSlowly(const TDayInfo &day, const TLineOut &line, size_t skip);
    void makeDay(const TDayInfo &day);
    void makeLine(int i);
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
    // JSON the object's opening up to its label.
    int m_dayNumber = kFirstDayNumber - 1;
    std::string m_day;
    std::vector<TLineOut> m_lines;
    std::vector<TRun> m_runs;
    std::string m_texts;
    std::vector<TExpression> m_expressions;
    std::vector<std::pair<const QString *, QByteArray>> m_fileNames;
};

} // namespace agenda::cli
