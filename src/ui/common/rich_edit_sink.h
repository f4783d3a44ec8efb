#pragma once

// A TTextSink that writes into a rich-text box: the quotation, the saints and
// ephemerides, the biorhythm comment and the interpretation report are written
// this way. Each run carries its font, size, style and colour; system colours
// are resolved through the box's palette.

#include "astro/text_sink.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>

class QTextEdit;

namespace agenda {

class TRichEditSink : public TTextSink {
public:
    // What the sink writes is one edit of the box's document, laid out when the
    // sink ends (or at Flush) instead of after every run: a report of a
    // thousand lines was laid out a thousand times. A box the sink cleared is
    // given to the layout as one new text, laid out as far as the box shows it
    // and the rest in steps between events, and keeps its cursor at the top.
    // The writing leaves no undo step; the box's undo setting is given back at
    // the end.
    explicit TRichEditSink(QTextEdit *edit);
    ~TRichEditSink() override;
    TRichEditSink(const TRichEditSink &) = delete;
    TRichEditSink &operator=(const TRichEditSink &) = delete;

    void Clear() override;
    void SetAlignment(TTextAlign align) override;
    void AppendRun(const QString &text, const TTextStyle &style) override;
    void EndLine() override;

    // Hands what was written so far to the layout, for a caller that moves
    // about the box before the sink ends; the writing may go on afterwards.
    void Flush();

private:
    void endEdit();

    QTextEdit *m_edit;
    QTextCursor m_cursor;
    TTextAlign m_align = TTextAlign::Left;
    bool m_undoRedo;
    bool m_cleared = false;
    TTextStyle m_formatStyle;
    std::optional<QTextCharFormat> m_format;
};

} // namespace agenda
