// The delivered ASTRO.ZIP run through the interpreter on many charts: every
// member the report asks for is there and reads with the default password, and
// no script writes an error line or leaves a variable or a style marker unread.
// Skipped when the program folder has no ASTRO.ZIP (a build without the texts).
// AGENDA_TEST_ASTRO_ZIP names another archive to check.

#include "archive/zip_script_archive.h"
#include "astro/interpretation.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"

#include "support/test_support.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace agenda {
namespace {

QString deliveredArchive()
{
    const QByteArray other = qgetenv("AGENDA_TEST_ASTRO_ZIP");
    return other.isEmpty() ? QStringLiteral(AGENDA_PROGRAM_DIR "/ASTRO.ZIP") : QString::fromLocal8Bit(other);
}

// Reads each member once, noting those that could not be had.
class CheckingArchive : public TScriptArchive {
public:
    explicit CheckingArchive(TScriptArchive &inner) : m_inner(inner) {}
    bool Exists() const override { return m_inner.Exists(); }
    QString Path() const override { return m_inner.Path(); }
    std::optional<QByteArray> Extract(const QString &name) override
    {
        if (const auto it = m_read.find(name); it != m_read.end())
            return it->second;
        auto bytes = m_inner.Extract(name);
        (bytes ? run : missing).insert(name);
        m_read[name] = bytes;
        return bytes;
    }
    std::set<QString> run, missing;

private:
    TScriptArchive &m_inner;
    std::map<QString, std::optional<QByteArray>> m_read;
};

TEST(DeliveredScripts, RunWithoutErrorsOnManyCharts)
{
    const QString path = deliveredArchive();
    if (!QFileInfo(path).isFile())
        GTEST_SKIP() << path.toStdString() << " is not there: nothing to check";

    TFixedClock clock(EncodeDateTime(2024, 5, 17, 10, 0, 0, 0));
    TZipScriptArchive zip(path, QStringLiteral(AGENDA_ASTRO_PASSWORD));
    CheckingArchive archive(zip);
    static const QRegularExpression leftover(QStringLiteral("%[0-9]%|@B|@I|^#|^\\{"));

    struct Place {
        double latitude, longitude;
    };
    const Place places[] = {{48.867, 2.333}, {-33.9, 18.4}, {64.1, -21.9}, {0.0, 0.0}, {45.5, -73.6}};
    int charts = 0;
    // Every 89 days and 7 hours from 1850 to 2210: all signs, nodes and black
    // moons missing or present, every ascendant.
    for (TDateTime t = EncodeDateTime(1850, 1, 3, 0, 0, 0, 0); t.year() <= 2210;
         t = TDateTime(t.serial() + 89 + 7 / 24.0), ++charts) {
        const Place &place = places[charts % std::size(places)];
        const TThemeAstral chart = ComputeChart(t, place.latitude, place.longitude);
        TRecordedText text;
        WriteInterpretation(text, archive, QStringLiteral("Essai"), chart, t);
        const QStringList lines = text.LineTexts();
        for (const QString &l : lines) {
            if (l.contains(QLatin1String("ERREUR")) || leftover.match(l).hasMatch()) {
                ADD_FAILURE() << DateText(QStringLiteral("/"), t).toStdString() << " " << HHMMText(t).toStdString()
                              << " at " << place.latitude << ", " << place.longitude << ": " << l.toStdString();
                return;
            }
        }
    }
    EXPECT_TRUE(archive.missing.empty()) << archive.missing.begin()->toStdString() << " and "
                                         << archive.missing.size() - 1 << " more cannot be read";
    // Every script the report runs, the twelve ascendant scripts included.
    EXPECT_EQ(archive.run.size(), 75u);
}

} // namespace
} // namespace agenda
