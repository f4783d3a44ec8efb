#pragma once

// Styled text written piece by piece: the interpretation report, the biorhythm
// comment and the panels' small rich texts are written to a TTextSink. The
// window fills a rich-text box from it, agenda-cli prints it as plain text, tests
// record it. A sink receives runs of text that never hold a line end, and line
// ends; each run carries its whole style, so a sink needs no state of its own to
// render it.

#include "core/common/colour.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace agenda {

// The colour a run has when its writer gives none: the system's window-text
// colour (a system colour index, mapped through the palette when drawn).
inline constexpr TColor kDefaultTextColour = 0xFF000008;

struct TTextStyle {
    QString family;
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TColor colour = kDefaultTextColour;

    friend bool operator==(const TTextStyle &, const TTextStyle &) = default;
};

enum class TTextAlign { Left, Centre };

class TTextSink {
public:
    virtual ~TTextSink() = default;
    // Removes everything written; the alignment goes back to Left.
    virtual void Clear() = 0;
    // Alignment of the current line and of the lines after it.
    virtual void SetAlignment(TTextAlign align) = 0;
    // Appends text, which holds no line end, to the current line. An empty run is
    // allowed and meaningful: it gives the style of an otherwise empty line.
    virtual void AppendRun(const QString &text, const TTextStyle &style) = 0;
    // Ends the current line (written as CR LF, or a new paragraph).
    virtual void EndLine() = 0;
};

// A sink that keeps everything: the test's recorder, agenda-cli's buffer, and a
// document a window can Replay into its own box.
class TRecordedText : public TTextSink {
public:
    struct Run {
        QString text;
        TTextStyle style;
    };
    struct Line {
        TTextAlign align = TTextAlign::Left;
        std::vector<Run> runs;
        bool ended = false; // false only for a last line still being written
        QString Text() const;
    };

    void Clear() override;
    void SetAlignment(TTextAlign align) override;
    void AppendRun(const QString &text, const TTextStyle &style) override;
    void EndLine() override;

    const std::vector<Line> &Lines() const { return m_lines; }
    // The text of each line, the unfinished last one included.
    QStringList LineTexts() const;
    // Everything as plain text, each ended line followed by lineEnd.
    QString PlainText(const QString &lineEnd = QStringLiteral("\n")) const;
    // Writes the recorded text into another sink.
    void Replay(TTextSink &sink) const;

private:
    std::vector<Line> m_lines;
    TTextAlign m_align = TTextAlign::Left;
};

} // namespace agenda
