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

TRichEditSink::TRichEditSink(QTextEdit *edit) : m_edit(edit)
{
    m_cursor = QTextCursor(m_edit->document());
    m_cursor.movePosition(QTextCursor::End);
}

void TRichEditSink::Clear()
{
    m_edit->clear();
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
    QTextCharFormat f;
    if (!style.family.isEmpty())
        f.setFontFamilies({style.family});
    f.setFontPointSize(style.pointSize);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    f.setForeground(StoredColour(style.colour, m_edit->palette()));
    if (text.isEmpty())
        m_cursor.setBlockCharFormat(f);
    else
        m_cursor.insertText(text, f);
}

void TRichEditSink::EndLine()
{
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(m_align));
    m_cursor.insertBlock(block, m_cursor.charFormat());
}

} // namespace agenda
