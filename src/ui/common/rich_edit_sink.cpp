#include "ui/common/rich_edit_sink.h"

#include "ui/common/qt_colours.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextEdit>

namespace agenda {

static Qt::Alignment qtAlignment(TTextAlign align)
{
    return align == TTextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

TRichEditSink::TRichEditSink(QTextEdit *edit) : m_edit(edit), m_undoRedo(edit->document()->isUndoRedoEnabled())
{
    m_edit->document()->setUndoRedoEnabled(false);
    m_cursor = QTextCursor(m_edit->document());
    // Within the edit, going to the end asks the layout for nothing: a text
    // still being laid out is not laid out to its end first.
    m_cursor.beginEditBlock();
    m_cursor.movePosition(QTextCursor::End);
}

TRichEditSink::~TRichEditSink()
{
    endEdit();
    m_edit->document()->setUndoRedoEnabled(m_undoRedo);
}

void TRichEditSink::Flush()
{
    endEdit();
    m_cursor.beginEditBlock();
}

void TRichEditSink::endEdit()
{
    // The box's own cursor was pushed down to the end by the text written from
    // the top; it goes back up while the layout does not know of the text yet.
    // Moved up afterwards, it would have the whole text laid out at once, before
    // the box could show its first lines.
    if (m_cleared)
        m_edit->moveCursor(QTextCursor::Start);
    m_cursor.endEditBlock();
}

void TRichEditSink::Clear()
{
    // What was written before is laid out first; then the box is cleared within
    // the edit, so that the layout is given the whole new text at once.
    Flush();
    m_edit->clear();
    m_cleared = true;
    m_align = TTextAlign::Left;
    m_cursor = QTextCursor(m_edit->document());
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(m_align));
    m_cursor.setBlockFormat(block);
}

void TRichEditSink::SetAlignment(TTextAlign align)
{
    m_align = align;
    QTextBlockFormat block = m_cursor.blockFormat();
    block.setAlignment(qtAlignment(align));
    m_cursor.setBlockFormat(block);
}

void TRichEditSink::AppendRun(const QString &text, const TTextStyle &style)
{
    // Runs mostly repeat the style before them: its format is made once.
    if (!m_format || style != m_formatStyle) {
        QTextCharFormat f;
        if (!style.family.isEmpty())
            f.setFontFamilies({style.family});
        f.setFontPointSize(style.pointSize);
        f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(style.italic);
        f.setFontUnderline(style.underline);
        f.setForeground(StoredColour(style.colour, m_edit->palette()));
        m_format = f;
        m_formatStyle = style;
    }
    if (text.isEmpty())
        m_cursor.setBlockCharFormat(*m_format);
    else
        m_cursor.insertText(text, *m_format);
}

void TRichEditSink::EndLine()
{
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(m_align));
    m_cursor.insertBlock(block, m_cursor.charFormat());
}

} // namespace agenda
