// The interpretation window: its size and caption, the report written from a
// test archive with its styled runs in Courier New 8 points under the busy
// cursor, the same text as when every run was laid out by itself but laid out
// once, from the start, without undo steps; what it says of texts the archive
// could not give, OK and Escape, and the whole text printed to a PDF file
// under the title.

#include "rich_text_compare.h"

#include "astro/interpretation.h"
#include "core/common/codec.h"
#include "support/test_support.h"
#include "ui/common/printer_setup.h"
#include "ui/dialogs/form_interprete.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

QByteArray script(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += EncodeCp1252(l) + "\r\n";
    return bytes;
}

// A memory archive that notes the cursor shown while each member is read.
class CursorWatchingArchive : public TMemoryScriptArchive {
public:
    using TMemoryScriptArchive::TMemoryScriptArchive;
    std::optional<QByteArray> Extract(const QString &name) override
    {
        const QCursor *c = QApplication::overrideCursor();
        busy = busy && c && c->shape() == Qt::WaitCursor;
        ++reads;
        return TMemoryScriptArchive::Extract(name);
    }
    bool busy = true;
    int reads = 0;
};

class FormInterprete : public testing::Test {
protected:
    FormInterprete()
    {
        archive.Add(ScriptMemberName(kScriptIntroduction),
                    script({QStringLiteral("#WIND"), QStringLiteral("Bienvenue en %1%."),
                            QStringLiteral("@BUn titre en gras"), QStringLiteral("@IUne ligne en italique")}));
        archive.Add(ScriptMemberName(kScriptConclusion),
                    script({QStringLiteral("#WIND"), QStringLiteral("Au revoir.")}));
    }
    ~FormInterprete() override { SetPrinterSetupHandler({}); }

    void write(TFormInterprete &form)
    {
        form.WriteReport(archive, QStringLiteral("  Thème actuel à Paris  "), chart, instant);
    }

    // The runs of the line whose text is text.
    std::vector<QTextCharFormat> formatsOf(TFormInterprete &form, const QString &text)
    {
        std::vector<QTextCharFormat> formats;
        for (QTextBlock b = form.Text()->document()->begin(); b.isValid(); b = b.next())
            if (b.text() == text)
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    formats.push_back(it.fragment().charFormat());
        return formats;
    }

    const TDateTime instant{TDateTime::fromYmd(2007, 7, 1).serial() + (14 * 60 + 5) / 1440.0};
    const TThemeAstral chart = ComputeChart(instant, 48.867, 2.333);
    CursorWatchingArchive archive{true, QStringLiteral("/prog/ASTRO.ZIP")};
    TempFolder folder;
};

TEST_F(FormInterprete, SizeAndCaption)
{
    TFormInterprete form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Interprétation du thème"));
    EXPECT_EQ(form.minimumWidth(), 613);
    EXPECT_EQ(form.maximumWidth(), 613);
    EXPECT_EQ(form.minimumHeight(), 300);
    EXPECT_EQ(form.height(), 449);
    EXPECT_TRUE(form.Text()->isReadOnly());
    EXPECT_EQ(form.Text()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("BitBtnOK"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(FormInterprete, TheReportFromTheArchiveUnderTheTitle)
{
    TFormInterprete form;
    write(form);
    EXPECT_EQ(form.Title(), QStringLiteral("Thème actuel à Paris"));
    const QString text = form.Text()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Sujet              : Thème actuel à Paris")));
    EXPECT_TRUE(text.contains(QStringLiteral("Date du thème      : Dimanche 01/07/2007 à 14:05 GMT")));
    EXPECT_TRUE(text.contains(QStringLiteral("    POSITIONS PLANETAIRES                        ASPECTS REMARQUABLES")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bienvenue en ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Au revoir.")));
    EXPECT_EQ(form.Text()->textCursor().position(), 0) << "the view at the start";

    const auto bold = formatsOf(form, QStringLiteral("Un titre en gras"));
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold[0].fontWeight(), QFont::Bold);
    EXPECT_EQ(bold[0].fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(bold[0].fontPointSize(), 8);
    const auto italic = formatsOf(form, QStringLiteral("Une ligne en italique"));
    ASSERT_EQ(italic.size(), 1u);
    EXPECT_TRUE(italic[0].fontItalic());
    EXPECT_NE(italic[0].fontWeight(), QFont::Bold);
}

TEST_F(FormInterprete, TheSameReportAsWhenEveryRunWasLaidOutByItself)
{
    TFormInterprete form;
    write(form);
    TFormInterprete reference;
    {
        TOneRunAtATime sink(reference.Text());
        WriteInterpretation(sink, archive, QStringLiteral("  Thème actuel à Paris  "), chart, instant);
    }
    reference.Text()->moveCursor(QTextCursor::Start);
    reference.Text()->ensureCursorVisible();
    EXPECT_TRUE(SameDocument(*form.Text()->document(), *reference.Text()->document()));

    form.show();
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    EXPECT_EQ(form.Text()->verticalScrollBar()->value(), reference.Text()->verticalScrollBar()->value())
        << "the view at the start";
}

TEST_F(FormInterprete, TheWindowOpensBeforeTheEndOfTheReportIsLaidOut)
{
    TFormInterprete form;
    int changes = 0;
    QObject::connect(form.Text()->document(), &QTextDocument::contentsChange, [&] { ++changes; });
    write(form);
    QTextDocument *doc = form.Text()->document();
    EXPECT_LE(changes, 2) << "the box emptied, then the whole report";
    EXPECT_EQ(doc->availableUndoSteps(), 0) << "a read-only box keeps no undo";
    EXPECT_EQ(form.Text()->textCursor().position(), 0);
    EXPECT_FALSE(form.Text()->textCursor().hasSelection());
    // The layout goes on in steps once the window shows its first lines.
    EXPECT_EQ(doc->lastBlock().previous().layout()->lineCount(), 0);
    doc->documentLayout()->documentSize();
    EXPECT_EQ(doc->lastBlock().previous().layout()->lineCount(), 1);
}

TEST_F(FormInterprete, TheCursorIsBusyWhileTheReportIsWritten)
{
    TFormInterprete form;
    write(form);
    EXPECT_GT(archive.reads, 60);
    EXPECT_TRUE(archive.busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored";
}

TEST_F(FormInterprete, SaysWhichTextsTheArchiveCouldNotGive)
{
    TFormInterprete form;
    write(form);
    std::vector<TScriptFailure> missing;
    TRecordedText text;
    missing = WriteInterpretation(text, archive, QString(), chart, instant);
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(form.ArchiveNote(), ArchiveFailureText(QStringLiteral("/prog/ASTRO.ZIP"), missing));
    EXPECT_TRUE(form.ArchiveNote().startsWith(QStringLiteral("L'archive /prog/ASTRO.ZIP n'a pas pu être lue : ")));

    // Every text there: nothing to say.
    TMemoryScriptArchive whole(true, QStringLiteral("/prog/ASTRO.ZIP"));
    TRecordedText probe;
    TInterpretationReport report(probe, archive, chart);
    report.Write(QString(), instant);
    for (const TScriptFailure &f : report.Failures())
        whole.Add(f.member, script({QStringLiteral("#WIND"), QStringLiteral("texte")}));
    whole.Add(ScriptMemberName(kScriptIntroduction), script({QStringLiteral("#WIND")}));
    whole.Add(ScriptMemberName(kScriptConclusion), script({QStringLiteral("#WIND")}));
    form.WriteReport(whole, QStringLiteral("x"), chart, instant);
    EXPECT_TRUE(form.ArchiveNote().isEmpty());
}

TEST_F(FormInterprete, AMissingArchiveIsNoFailure)
{
    TFormInterprete form;
    TMemoryScriptArchive none(false, QStringLiteral("/prog/ASTRO.ZIP"));
    form.WriteReport(none, QStringLiteral("x"), chart, instant);
    EXPECT_TRUE(form.Text()->toPlainText().contains(QStringLiteral("Fichier /prog/ASTRO.ZIP non trouvé.")));
    EXPECT_TRUE(form.ArchiveNote().isEmpty());
}

struct CloseCase {
    const char *name;
    bool byEscape;
};

class FormInterpreteClose : public FormInterprete, public testing::WithParamInterface<CloseCase> {};

TEST_P(FormInterpreteClose, OkAndEscapeClose)
{
    TFormInterprete form;
    write(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (GetParam().byEscape)
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        form.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, FormInterpreteClose, testing::Values(CloseCase{"Ok", false}, CloseCase{"Escape", true}),
                         [](const testing::TestParamInfo<CloseCase> &i) { return std::string(i.param.name); });

TEST_F(FormInterprete, PrintsTheWholeTextUnderTheTitle)
{
    TFormInterprete form;
    write(form);
    const QString pdf = folder.file(QStringLiteral("interpretation.pdf"));
    SetPrinterSetupHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The document's title, as PDF writes a text: UTF-16 with its mark.
    QByteArray title = "\xfe\xff";
    for (QChar c : QStringLiteral("Thème actuel à Paris"))
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xff);
    EXPECT_TRUE(bytes.contains("/Title (" + title + ")")) << "titled";
    // The report is some ninety lines: more than one page.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

} // namespace
} // namespace agenda::test
