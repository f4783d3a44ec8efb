#pragma once

// What a rich-text box holds when the sink writes it as one edit, against what
// it held when every run was laid out as soon as it was written: the same
// paragraphs, formats and fragments.

#include "ui/common/rich_edit_sink.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace agenda::test {

// The sink laid out after every call, as the box was filled one insert at a
// time.
class TOneRunAtATime : public TTextSink {
public:
    explicit TOneRunAtATime(QTextEdit *edit) : m_sink(edit) {}
    void Clear() override
    {
        m_sink.Clear();
        m_sink.Flush();
    }
    void SetAlignment(TTextAlign align) override
    {
        m_sink.SetAlignment(align);
        m_sink.Flush();
    }
    void AppendRun(const QString &text, const TTextStyle &style) override
    {
        m_sink.AppendRun(text, style);
        m_sink.Flush();
    }
    void EndLine() override
    {
        m_sink.EndLine();
        m_sink.Flush();
    }

private:
    TRichEditSink m_sink;
};

// Paragraph by paragraph: the text, the paragraph's and its empty line's
// formats, each fragment's text and character format; then the HTML.
inline testing::AssertionResult SameDocument(const QTextDocument &got, const QTextDocument &expected)
{
    if (got.blockCount() != expected.blockCount())
        return testing::AssertionFailure() << got.blockCount() << " paragraphs instead of " << expected.blockCount();
    for (QTextBlock a = got.begin(), b = expected.begin(); a.isValid(); a = a.next(), b = b.next()) {
        const auto where = [&] {
            return "paragraph " + std::to_string(a.blockNumber()) + " \"" + a.text().toStdString() + "\"";
        };
        if (a.text() != b.text())
            return testing::AssertionFailure() << where() << " instead of \"" << b.text().toStdString() << "\"";
        if (a.blockFormat() != b.blockFormat() || a.charFormat() != b.charFormat())
            return testing::AssertionFailure() << where() << ": another paragraph format";
        auto i = a.begin(), j = b.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j)
            if (i.fragment().text() != j.fragment().text() || i.fragment().charFormat() != j.fragment().charFormat())
                return testing::AssertionFailure() << where() << ": fragment \"" << i.fragment().text().toStdString()
                                                   << "\" instead of \"" << j.fragment().text().toStdString() << "\"";
        if (!i.atEnd() || !j.atEnd())
            return testing::AssertionFailure() << where() << ": another number of fragments";
    }
    if (got.toHtml() != expected.toHtml())
        return testing::AssertionFailure() << "another HTML";
    return testing::AssertionSuccess();
}

} // namespace agenda::test
