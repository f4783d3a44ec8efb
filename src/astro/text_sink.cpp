#include "astro/text_sink.h"

namespace agenda {

QString TRecordedText::Line::Text() const
{
    QString s;
    for (const Run &r : runs)
        s += r.text;
    return s;
}

void TRecordedText::Clear()
{
    m_lines.clear();
    m_align = TTextAlign::Left;
}

void TRecordedText::SetAlignment(TTextAlign align)
{
    m_align = align;
    if (!m_lines.empty() && !m_lines.back().ended)
        m_lines.back().align = align;
}

void TRecordedText::AppendRun(const QString &text, const TTextStyle &style)
{
    if (m_lines.empty() || m_lines.back().ended)
        m_lines.push_back({m_align, {}, false});
    m_lines.back().runs.push_back({text, style});
}

void TRecordedText::EndLine()
{
    if (m_lines.empty() || m_lines.back().ended)
        m_lines.push_back({m_align, {}, false});
    m_lines.back().ended = true;
}

QStringList TRecordedText::LineTexts() const
{
    QStringList out;
    for (const Line &l : m_lines)
        out << l.Text();
    return out;
}

QString TRecordedText::PlainText(const QString &lineEnd) const
{
    QString s;
    for (const Line &l : m_lines) {
        s += l.Text();
        if (l.ended)
            s += lineEnd;
    }
    return s;
}

void TRecordedText::Replay(TTextSink &sink) const
{
    for (const Line &l : m_lines) {
        sink.SetAlignment(l.align);
        for (const Run &r : l.runs)
            sink.AppendRun(r.text, r.style);
        if (l.ended)
            sink.EndLine();
    }
}

} // namespace agenda
