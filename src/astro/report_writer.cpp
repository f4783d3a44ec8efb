#include "astro/report_writer.h"

#include "core/common/text_utils.h"

namespace agenda {

TTextStyle ReportNormalStyle()
{
    TTextStyle s;
    s.family = QStringLiteral("Courier New");
    s.pointSize = 8;
    return s;
}

TReportWriter::TReportWriter(TTextSink &sink, TTextStyle normal)
    : m_sink(sink),
      m_normal(std::move(normal)),
      m_last(m_normal)
{}

TTextStyle TReportWriter::takeStyle(QString &text) const
{
    TTextStyle style = m_normal;
    if (text.startsWith(QLatin1String("@B"))) {
        style.bold = true;
        text.remove(0, 2);
    } else if (text.startsWith(QLatin1String("@I"))) {
        style.italic = true;
        text.remove(0, 2);
    }
    return style;
}

void TReportWriter::WriteText(const QString &text)
{
    QString t = text;
    m_last = takeStyle(t);
    m_sink.AppendRun(t, m_last);
}

void TReportWriter::WriteLine(const QString &text)
{
    WriteText(text);
    m_sink.EndLine();
}

void TReportWriter::WriteBlankLines(int n)
{
    for (int i = 0; i < n; ++i)
        WriteLine(QString());
}

void TReportWriter::WriteCentered(const QString &text)
{
    const int pad = (kReportWidth - static_cast<int>(text.size())) / 2;
    m_sink.AppendRun(Spaces(pad > 0 ? pad : 0) + text, m_last);
    m_sink.EndLine();
}

void TReportWriter::WriteSeparator()
{
    WriteLine(QString());
    WriteCentered(QStringLiteral("*"));
    WriteCentered(QStringLiteral("* *"));
    WriteLine(QString());
}

void TReportWriter::WriteDashes()
{
    WriteLine(QString(kReportWidth, QLatin1Char('-')));
}

void TReportWriter::Clear()
{
    m_sink.Clear();
    m_last = m_normal;
    m_justification = JustifyNormal;
}

} // namespace agenda
