// The remanent store hands its past entries to the row builder.

#include "core/agenda/remanent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

class RecordingBuilder : public TRowBuilder {
public:
    QStringList calls;
    TREventList *registerInto = nullptr;
    QString AddAgendaRow(const TAgEvent *event, TDateTime reference, TDateTime date, const QString &levelText,
                         const QString &label, const QString &flags) override
    {
        calls << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(event->SourceFn)
                     .arg(reference.dayNumber() - date.dayNumber())
                     .arg(levelText, label, flags)
                     .arg(static_cast<const TREvent *>(event)->Checked);
        // Registering while the store is being listed must not disturb it.
        if (registerInto)
            registerInto->Register(date, QStringLiteral("\"new\""), QStringLiteral("f"));
        return label;
    }
};

TEST(RemanentStore, ShowPastListsEntriesBeforeTheLimitInStoreOrder)
{
    const TDateTime today = TDateTime::fromYmd(2024, 3, 12);
    TREventList store;
    const QString a = QStringLiteral("\"01\",\"03\",\"2024\",\"???\",\"???\",\"3\",\"RD\",\"\",\"first\"");
    const QString b = QStringLiteral("\"05\",\"03\",\"2024\",\"???\",\"???\",\"0\",\"R\",\"\",\"second\"");
    store.AddLoaded(today.addDays(-7), true, b, QStringLiteral("b.txt"));
    store.AddLoaded(today.addDays(-11), false, a, QStringLiteral("a.txt"));
    store.AddLoaded(today, false, a, QStringLiteral("a.txt")); // not before the limit
    RecordingBuilder builder;
    builder.registerInto = &store;
    store.ShowPast(12, 3, 2024, today, builder);
    EXPECT_EQ(builder.calls,
              (QStringList{QStringLiteral("a.txt 11 3 first DR 0"), QStringLiteral("b.txt 7 0 second R 1")}));
    EXPECT_EQ(store.Count(), 5);
}

TEST(RemanentStore, RegisterReturnsTheNewEntry)
{
    TREventList store;
    TREvent *e = store.Register(TDateTime::fromYmd(2024, 3, 12), QStringLiteral("line"), QStringLiteral("Agenda.txt"));
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.RItems(0), e);
    EXPECT_EQ(store.Strings(0), QStringLiteral("line"));
    EXPECT_FALSE(e->Checked);
    EXPECT_TRUE(store.Exists(12, 3, QStringLiteral("line"), 2024));
}

} // namespace
} // namespace agenda
