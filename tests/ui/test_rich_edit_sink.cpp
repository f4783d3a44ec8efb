// The rich-text sink writes a box as one edit: the box holds what it held when
// every run was laid out as it came (alignment, fonts, colours, empty lines,
// a box written again or appended to), its layout is told of a whole text
// once, and the writing leaves no undo step.

#include "rich_text_compare.h"

#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace agenda::test {
namespace {

const TTextStyle kPlain{.family = QStringLiteral("MS Sans Serif"), .pointSize = 8};
const TTextStyle kQuotation{.family = QStringLiteral("Arial"), .pointSize = 10, .bold = true, .italic = true};
const TTextStyle kRed{.family = QStringLiteral("Courier New"), .pointSize = 9, .underline = true, .colour = 0x0000FF};

struct SinkCase {
    const char *name;
    std::function<void(TTextSink &)> write;
};

const SinkCase kCases[] = {
    {"Quotation",
     [](TTextSink &s) {
         s.Clear();
         s.SetAlignment(TTextAlign::Centre);
         s.AppendRun(QStringLiteral("Qui vivra verra."), kQuotation);
         s.EndLine();
         s.AppendRun(QStringLiteral("Proverbe"), kPlain);
     }},
    {"StyledEmptyLines",
     [](TTextSink &s) {
         s.Clear();
         s.AppendRun(QStringLiteral("Saint Thierry"), kPlain);
         s.EndLine();
         s.AppendRun(QString(), kQuotation);
         s.EndLine();
         s.EndLine();
         s.AppendRun(QStringLiteral("1962 : indépendance"), kPlain);
         s.EndLine();
     }},
    {"ColoursAndAlignments",
     [](TTextSink &s) {
         s.Clear();
         s.AppendRun(QStringLiteral("rouge "), kRed);
         s.AppendRun(QStringLiteral("système"), kPlain);
         s.SetAlignment(TTextAlign::Centre);
         s.EndLine();
         s.AppendRun(QStringLiteral("centré"), kRed);
         s.EndLine();
         s.SetAlignment(TTextAlign::Left);
         s.AppendRun(QStringLiteral("à gauche"), kPlain);
     }},
    {"WrittenAgainByTheSameSink",
     [](TTextSink &s) {
         s.Clear();
         s.SetAlignment(TTextAlign::Centre);
         s.AppendRun(QStringLiteral("d'abord"), kRed);
         s.EndLine();
         s.Clear();
         s.AppendRun(QStringLiteral("ensuite"), kPlain);
         s.EndLine();
     }},
    {"AppendedToWhatTheBoxHolds",
     [](TTextSink &s) {
         s.AppendRun(QStringLiteral(" et la suite"), kRed);
         s.EndLine();
         s.AppendRun(QStringLiteral("dernière ligne"), kPlain);
     }},
};

// The box already holds a text of an earlier sink when the case writes.
void writeBox(QTextEdit &box, const SinkCase &c, bool oneRunAtATime)
{
    const auto write = [&](const std::function<void(TTextSink &)> &what) {
        if (oneRunAtATime) {
            TOneRunAtATime sink(&box);
            what(sink);
        } else {
            TRichEditSink sink(&box);
            what(sink);
        }
    };
    write([](TTextSink &s) {
        s.Clear();
        s.SetAlignment(TTextAlign::Centre);
        s.AppendRun(QStringLiteral("déjà là"), kQuotation);
        s.EndLine();
        s.AppendRun(QStringLiteral("puis"), kPlain);
    });
    write(c.write);
}

class RichEditSinkWrites : public testing::TestWithParam<SinkCase> {};

TEST_P(RichEditSinkWrites, WhatEveryRunLaidOutByItselfGave)
{
    QTextEdit grouped;
    QTextEdit reference;
    writeBox(grouped, GetParam(), false);
    writeBox(reference, GetParam(), true);
    EXPECT_TRUE(SameDocument(*grouped.document(), *reference.document()));
    EXPECT_EQ(grouped.document()->availableUndoSteps(), 0) << "no undo step";
    EXPECT_EQ(grouped.document()->availableRedoSteps(), 0);
    EXPECT_TRUE(grouped.document()->isUndoRedoEnabled()) << "the box's setting given back";
}

INSTANTIATE_TEST_SUITE_P(Texts, RichEditSinkWrites, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SinkCase> &i) { return std::string(i.param.name); });

TEST(RichEditSink, TheLayoutIsToldOnceOfAWholeText)
{
    QTextEdit box;
    box.show();
    int changes = 0;
    QObject::connect(box.document(), &QTextDocument::contentsChange, [&] { ++changes; });
    {
        TRichEditSink sink(&box);
        sink.Clear();
        for (int i = 0; i < 300; ++i) {
            sink.AppendRun(QStringLiteral("ligne %1").arg(i), i % 2 ? kPlain : kRed);
            sink.EndLine();
        }
    }
    // The box emptied, then the whole text.
    EXPECT_LE(changes, 2);
    EXPECT_EQ(box.document()->blockCount(), 301);
    EXPECT_EQ(box.textCursor().position(), 0) << "the box at its start";
    EXPECT_FALSE(box.textCursor().hasSelection());
}

TEST(RichEditSink, LeavesABoxWithoutUndoAsItWas)
{
    QTextEdit box;
    box.setUndoRedoEnabled(false);
    {
        TRichEditSink sink(&box);
        sink.Clear();
        sink.AppendRun(QStringLiteral("texte"), kPlain);
    }
    EXPECT_FALSE(box.document()->isUndoRedoEnabled());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("texte"));
}

} // namespace
} // namespace agenda::test
