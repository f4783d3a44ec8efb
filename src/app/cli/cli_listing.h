#pragma once

// What list and month share: the agenda files they read (those the window reads,
// or --files), the Show* settings that hide lines, and the printing of
// occurrences, streamed in large blocks.

#include "core/agenda/compiled_agenda.h"
#include "core/agenda/occurrence.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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
// ten-year listing prints millions of lines: the texts of a line and of a day
// are made once, and a label's bracket expressions once a day.
class TOccurrencePrinter {
public:
    TOccurrencePrinter(const TListedAgenda &agenda, TListFormat format, bool iso);
    ~TOccurrencePrinter();
    TOccurrencePrinter(const TOccurrencePrinter &) = delete;
    TOccurrencePrinter &operator=(const TOccurrencePrinter &) = delete;
    void Print(const TDayInfo &day, int i);
    // Ends the output (the JSON array) and writes what is left.
    void Finish();

private:
    // A label is cut into runs as ExpandBrackets reads it: literal text and
    // bracket expressions. The runs of every label read so far are kept one
    // after the other, their texts in one block, ready to print (tabs made
    // blanks, or escaped for JSON): millions of lines are printed from there.
    struct TRun {
        std::uint32_t at = 0, size = 0; // the literal text in m_texts
        std::int32_t expression = -1;   // or an index into m_expressions
    };
    // What a line prints, gathered in one place on its first occurrence: a
    // label without brackets is one text, else its runs.
    struct TLineOut {
        bool read = false;
        std::uint16_t flags = 0;
        std::uint16_t file = 0; // in m_fileNames
        std::int32_t level = 0;
        std::uint32_t lineNumber = 0;
        std::uint32_t textAt = 0, textSize = 0;
        std::uint32_t firstRun = 0, runCount = 0; // no runs: the text
    };
    struct TExpression {
        QString text; // "[A-1970]", as ExpandBrackets reads it alone
        int dayNumber = 0;
        bool made = false;
        QByteArray value;
    };
    void put(const char *data, size_t size);
    void put(const QByteArray &bytes) { put(bytes.constData(), static_cast<size_t>(bytes.size())); }
    void put(char c) { put(&c, 1); }
    template <size_t N>
    void put(const char (&literal)[N])
    {
        put(literal, N - 1);
    }
    void putNumber(long long n);
    void putBool(bool value);
    void putLabel(const TLineOut &line, const TDayInfo &day);
    // The text as the format prints it inside a field.
    QByteArray printable(const QString &text) const;
    const TLineOut &lineOut(int i);
    std::uint16_t fileSlot(int i);
    void flush();

    const TListedAgenda &m_agenda;
    TListFormat m_format;
    bool m_iso;
    bool m_finished = false;
    qsizetype m_count = 0;
    std::vector<char> m_out;
    size_t m_used = 0;
    // The day's date and weekday texts, made once for all its lines.
    int m_dayNumber = 0;
    bool m_dayMade = false;
    QByteArray m_date, m_weekday;
    std::vector<TLineOut> m_lines;
    std::vector<TRun> m_runs;
    QByteArray m_texts;
    std::vector<TExpression> m_expressions;
    std::vector<std::pair<const QString *, QByteArray>> m_fileNames;
};

} // namespace agenda::cli
