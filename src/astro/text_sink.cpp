#include "astro/text_sink.h"

namespace agenda {

QString TRecordedText::Line::text() const
{
    QString s;
    for (const Run &r : runs)
        s += r.text;
    return s;
}

void TRecordedText::clear()
{
    m_lines.clear();
    m_align = TTextAlign::Left;
}

void TRecordedText::setAlignment(TTextAlign align)
{
    m_align = align;
    if (!m_lines.empty() && !m_lines.back().ended)
        m_lines.back().align = align;
}

void TRecordedText::appendRun(const QString &text, const TTextStyle &style)
{
    if (m_lines.empty() || m_lines.back().ended)
        m_lines.push_back({m_align, {}, false});
    m_lines.back().runs.push_back({text, style});
}

void TRecordedText::endLine()
{
    if (m_lines.empty() || m_lines.back().ended)
        m_lines.push_back({m_align, {}, false});
    m_lines.back().ended = true;
}

QStringList TRecordedText::lineTexts() const
{
    QStringList out;
    for (const Line &l : m_lines)
        out << l.text();
    return out;
}

QString TRecordedText::plainText(const QString &lineEnd) const
{
    QString s;
    for (const Line &l : m_lines) {
        s += l.text();
        if (l.ended)
            s += lineEnd;
    }
    return s;
}

void TRecordedText::replay(TTextSink &sink) const
{
    for (const Line &l : m_lines) {
        sink.setAlignment(l.align);
        for (const Run &r : l.runs)
            sink.appendRun(r.text, r.style);
        if (l.ended)
            sink.endLine();
    }
}

} // namespace agenda
