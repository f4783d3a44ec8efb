#pragma once

// The report writer: the few primitives that append the interpretation report,
// piece by piece, to a text sink in a fixed-pitch font 80 columns wide. A piece
// may start with a style marker, "@B" (bold) or "@I" (italic), which is removed;
// a piece without one is written in the normal style.

#include "astro/text_sink.h"

#include <QString>

namespace agenda {

inline constexpr int kReportWidth = 80;

// The report's normal style: "Courier New" 8 points, regular, default colour.
TTextStyle ReportNormalStyle();

class TReportWriter {
public:
    explicit TReportWriter(TTextSink &sink, TTextStyle normal = ReportNormalStyle());

    // Style from the marker, then the text without a line end.
    void WriteText(const QString &text);
    // The same, then a line end. An empty text is an empty line in the normal
    // style.
    void WriteLine(const QString &text);
    void WriteBlankLines(int n);
    // (80 - length) div 2 blanks (none when negative), the text, a line end, in
    // the style of the previous piece; a marker is not interpreted here.
    void WriteCentered(const QString &text);
    // An empty line, "*" centred, "* *" centred, an empty line.
    void WriteSeparator();
    // A line of 80 "-".
    void WriteDashes();
    // Empties the sink; the next piece starts a new report.
    void Clear();

    // Justification of the script lines (the interpreter centres with blanks
    // itself); belongs to the report and is set back to normal by every script.
    enum TJustification { JustifyNormal, JustifyCentred };
    TJustification Justification() const { return m_justification; }
    void SetJustification(TJustification j) { m_justification = j; }

    TTextSink &Sink() { return m_sink; }
    const TTextStyle &NormalStyle() const { return m_normal; }

private:
    // Takes a leading marker off text and returns the style it asks for.
    TTextStyle takeStyle(QString &text) const;

    TTextSink &m_sink;
    TTextStyle m_normal;
    TTextStyle m_last; // style of the previous piece
    TJustification m_justification = JustifyNormal;
};

} // namespace agenda
