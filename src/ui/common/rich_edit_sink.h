#pragma once

// A TTextSink that writes into a rich-text box: the quotation, the saints and
// ephemerides, the biorhythm comment and the interpretation report are written
// this way. Each run carries its font, size, style and colour; system colours
// are resolved through the box's palette.

#include "astro/text_sink.h"

#include <QTextCursor>

class QTextEdit;

namespace agenda {

class TRichEditSink : public TTextSink {
public:
    explicit TRichEditSink(QTextEdit *edit);

    void Clear() override;
    void SetAlignment(TTextAlign align) override;
    void AppendRun(const QString &text, const TTextStyle &style) override;
    void EndLine() override;

private:
    QTextEdit *m_edit;
    QTextCursor m_cursor;
    TTextAlign m_align = TTextAlign::Left;
};

} // namespace agenda
