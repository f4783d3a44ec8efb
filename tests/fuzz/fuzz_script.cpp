// libFuzzer target: any bytes as an interpretation script (a member of the
// astrology archive), run on one fixed chart with the report's variables set.
// Running must not crash, hang or trip a sanitizer, whatever the nesting of the
// blocks; the run from the split lines and the run straight from the bytes, as
// the report runs a member, must write the same text in the same styles; and no
// run may hold a line end.

#include "astro/chart.h"
#include "astro/report_writer.h"
#include "astro/script.h"
#include "astro/text_sink.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace agenda;
using fuzz::Fail;

namespace {

const TThemeAstral &fixedChart()
{
    // Paris, 1 July 2007 at 14:05 GMT: every point, the black moon and the
    // node included, is known.
    static const TThemeAstral chart =
        ComputeChart(TDateTime(TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 60 + 5) / 1440.0), 48.867, 2.333);
    return chart;
}

TScriptVariables fixedVariables()
{
    TScriptVariables v;
    v.Text[1] = QStringLiteral("Marie");
    v.Text[2] = QStringLiteral("42");
    v.Text[8] = QStringLiteral("%1%");
    v.Point = QStringLiteral("MAR");
    v.Operator = QStringLiteral("TR");
    v.VA1 = QStringLiteral("BEL");
    v.VA2 = QStringLiteral("BEL");
    return v;
}

void checkSame(const TRecordedText &a, const TRecordedText &b)
{
    if (a.Lines().size() != b.Lines().size())
        Fail("the two runs wrote a different number of lines",
             a.PlainText() + QStringLiteral("\n--\n") + b.PlainText());
    for (size_t i = 0; i < a.Lines().size(); ++i) {
        const TRecordedText::Line &x = a.Lines()[i], &y = b.Lines()[i];
        if (x.ended != y.ended || x.align != y.align || x.runs.size() != y.runs.size())
            Fail("the two runs wrote a line differently", x.Text() + QStringLiteral("\n--\n") + y.Text());
        for (size_t r = 0; r < x.runs.size(); ++r) {
            if (x.runs[r].text != y.runs[r].text || !(x.runs[r].style == y.runs[r].style))
                Fail("the two runs wrote a piece differently",
                     x.runs[r].text + QStringLiteral("\n--\n") + y.runs[r].text);
            if (x.runs[r].text.contains(QLatin1Char('\n')) || x.runs[r].text.contains(QLatin1Char('\r')))
                Fail("a line end inside a piece", x.runs[r].text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TScriptVariables variables = fixedVariables();

    TRecordedText fromLines;
    TReportWriter linesWriter(fromLines);
    RunScript(SplitScriptLines(bytes), fixedChart(), linesWriter, variables);

    TRecordedText fromBytes;
    TReportWriter bytesWriter(fromBytes);
    RunScriptBytes(bytes, fixedChart(), bytesWriter, variables);

    checkSame(fromLines, fromBytes);
    if (linesWriter.Justification() != bytesWriter.Justification())
        Fail("the two runs end with another justification");
    return 0;
}
