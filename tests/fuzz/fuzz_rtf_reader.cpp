// libFuzzer target: any bytes as a rich-text document (version.rtf, heure.rtf).
// Reading must not crash, hang or trip a sanitizer, and what reaches the sink
// keeps its promises: no line end inside a run, sizes within the reader's
// bounds.

#include "astro/rtf_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace agenda;

namespace {

class CheckingSink : public TTextSink {
public:
    void Clear() override {}
    void SetAlignment(TTextAlign) override {}
    void AppendRun(const QString &text, const TTextStyle &style) override
    {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            fail("a line end inside a run");
        if (style.pointSize < kRtfMinPointSize || style.pointSize > kRtfMaxPointSize)
            fail("a size out of bounds");
    }
    void EndLine() override {}

private:
    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckingSink sink;
    ReadRtf(bytes, sink);
    // The same bytes behind an RTF header, so that the fuzzer need not find it.
    ReadRtf(QByteArray("{\\rtf1 ") + bytes.toByteArray(), sink);
    return 0;
}
