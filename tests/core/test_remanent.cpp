// The remanent store hands its past entries to the row builder, and keeps its
// order when a refresh registers many entries at once.

#include "core/agenda/remanent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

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

// Entries appended out of order and sorted once end where adding them one by
// one would have put them, equal texts included, whatever else was done to the
// list meanwhile. The model is a list kept in order by hand.
TEST(OwnedList, AppendedEntriesSortedOnceAreWhereAddingPutsThem)
{
    struct Tagged {
        explicit Tagged(int n) : id(n) {}
        int id;
    };
    std::mt19937 rng(20240312u);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    TXStringlist<Tagged> list(true, true);
    std::vector<std::pair<QString, int>> model;
    auto addToModel = [&model](const QString &text, int id) {
        const auto at = std::upper_bound(model.begin(), model.end(), text,
                                         [](const QString &t, const auto &e) { return t < e.first; });
        model.insert(at, {text, id});
    };
    for (int id = 0; id < 3000; ++id) {
        const QString text = QStringLiteral("t%1").arg(pick(40)); // many equal texts
        const int op = pick(20);
        if (op < 14) {
            list.Append(text, std::make_unique<Tagged>(id));
            addToModel(text, id);
        } else if (op < 16) {
            ASSERT_GE(list.Add(text, std::make_unique<Tagged>(id)), 0);
            addToModel(text, id);
        } else if (op < 18 && !model.empty()) {
            const int gone = model[static_cast<size_t>(pick(static_cast<int>(model.size())))].second;
            std::erase_if(model, [gone](const auto &e) { return e.second == gone; });
            for (int k = 0; k < list.Count(); ++k)
                if (list.Objects(k)->id == gone)
                    list.AtFree(k);
        } else if (op < 19) {
            const bool held = std::any_of(model.begin(), model.end(), [&](const auto &e) { return e.first == text; });
            ASSERT_EQ(list.Exists(text), held) << text.toStdString();
        } else {
            list.SortAppended();
        }
    }
    list.SortAppended();
    std::vector<std::pair<QString, int>> got;
    got.reserve(model.size());
    for (int k = 0; k < list.Count(); ++k)
        got.emplace_back(list.Strings(k), list.Objects(k)->id);
    EXPECT_EQ(got, model);
}

// A refresh registers through the index; once the index ends, the store is
// the one registering each entry in its turn makes.
TEST(RemanentStore, EntriesRegisteredThroughTheIndexEndInTheOrderRegisterGives)
{
    const TDateTime today = TDateTime::fromYmd(2024, 3, 12);
    const QStringList lines{QStringLiteral("\"??\",\"c\""), QStringLiteral("\"??\",\"a\""),
                            QStringLiteral("\"??\",\"b\"")};
    TREventList oneByOne, indexed;
    for (TREventList *store : {&oneByOne, &indexed}) {
        store->AddLoaded(today.addDays(-4), false, lines[1], QStringLiteral("loaded"));
        store->Register(today.addDays(-2), lines[1], QStringLiteral("earlier"));
        store->Register(today.addDays(-1), lines[2], QStringLiteral("earlier"));
    }
    {
        TREventIndex index(indexed);
        for (int day = 0; day < 5; ++day) {
            for (const QString &line : lines) {
                const QString file = QStringLiteral("day %1").arg(day);
                oneByOne.Register(today.addDays(day), line, file);
                index.Register(today.addDays(day), line, file);
                EXPECT_EQ(index.Find(today.addDays(day).dayNumber(), line)->SourceFn, file);
            }
        }
        EXPECT_TRUE(indexed.Exists(12 + 4, 3, lines[0], 2024)) << "found while the index lasts";
    }
    ASSERT_EQ(indexed.Count(), oneByOne.Count());
    for (int k = 0; k < oneByOne.Count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(indexed.Strings(k), oneByOne.Strings(k));
        EXPECT_EQ(indexed.RItems(k)->Date, oneByOne.RItems(k)->Date);
        EXPECT_EQ(indexed.RItems(k)->SourceFn, oneByOne.RItems(k)->SourceFn);
    }
}

} // namespace
} // namespace agenda
