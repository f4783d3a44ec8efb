// The main window's closing save when the disk is full: the user is told, and
// unless they choose to close all the same the window stays open with every
// setting and remanent acknowledgement, saved by the next close.

#include "window_fixture.h"

#include "core/common/file_utils.h"
#include "core/common/text_file.h"

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

class ClosingSave : public WindowTest {
protected:
    ClosingSave()
    {
        data.writeLines(QStringLiteral("Agenda.txt"),
                        {line(kToday, 2, QStringLiteral("R"), QStringLiteral("Réunion"))});
        params.Recall = 5; // the user's change, kept only in the window until it closes
    }
    QStringList savedLines() const { return ReadTextLines(params.IniFileName).value_or(QStringList()); }
    RecordingMessages messages;
};

TEST_F(ClosingSave, ThatFailsKeepsTheWindowOpenWhenTheUserSaysSo)
{
    TFormAgenda &w = open();
    const int rows = w.Grid().RowCount();
    ASSERT_GT(rows, 0);
    ASSERT_FALSE(params.REvents.IsEmpty()) << "today's remanent event is registered";
    messages.shown.clear();

    messages.answers = {TAnswer::Ok, TAnswer::Ok, TAnswer::Yes};
    {
        const TLimitedDiskSpace full(0);
        w.close();
    }
    EXPECT_FALSE(w.Closed());
    EXPECT_TRUE(w.Timer().isActive()) << "the clock runs again";
    w.Timer().stop();
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        texts[0].startsWith(QStringLiteral("Impossible de sauvegarder les paramètres dans ") + params.IniFileName));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Impossible d'"))) << "the store either";
    EXPECT_EQ(texts[2], QStringLiteral("Les paramètres n'ont pas pu être enregistrés dans ") + params.IniFileName
                            + QStringLiteral(".\nGarder la fenêtre ouverte pour les enregistrer à la prochaine "
                                             "fermeture ? « Non » ferme sans les enregistrer : les paramètres changés "
                                             "depuis le démarrage seraient perdus."));
    EXPECT_EQ(messages.shown[2].kind, TMessageKind::Warning);
    EXPECT_FALSE(QFile::exists(params.IniFileName));
    EXPECT_FALSE(params.REvents.IsEmpty()) << "the acknowledgements are kept for the next save";
    EXPECT_EQ(w.Grid().RowCount(), rows) << "the list shows its rows again";

    messages.shown.clear();
    w.close();
    EXPECT_TRUE(w.Closed());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(savedLines().contains(QStringLiteral("Recall=5")));
    EXPECT_TRUE(savedLines().contains(QStringLiteral("Event0=")
                                      + line(kToday, 2, QStringLiteral("R"), QStringLiteral("Réunion"))));
}

TEST_F(ClosingSave, ThatFailsClosesOnNo)
{
    TFormAgenda &w = open();
    messages.shown.clear();
    messages.answers = {TAnswer::Ok, TAnswer::Ok, TAnswer::No};
    {
        const TLimitedDiskSpace full(0);
        w.close();
    }
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_FALSE(QFile::exists(params.IniFileName));
}

} // namespace
} // namespace agenda::test
