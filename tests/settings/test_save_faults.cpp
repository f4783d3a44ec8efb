// The save at closing time run into a full disk at every byte it writes: the
// settings file, then the settings store. Each file is either as it was or
// complete, never cut short, and each failure is told.

#include "settings/settings_file.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

using namespace agenda;

namespace {

const QByteArray kIni = "[General]\r\nTimeToClose=5\r\n\r\n[Autre programme]\r\nClef=valeur\r\n\r\n"
                        "[REvent]\r\nDate0=01/03/2024\r\nChecked0=1\r\nEvent0=\"a\"\r\nSourceFn0=/a.txt\r\n";
const QByteArray kStore = "[Agenda]\r\nLastCheck=11/03/2024\r\nVersion=0.9\r\n";

struct SettingsCase {
    const char *name;
    QByteArray ini;   // empty: no settings file yet
    QByteArray store; // empty: no store yet
};

void PrintTo(const SettingsCase &c, std::ostream *os)
{
    *os << c.name;
}

// One closing on a fresh folder, the user having changed one setting.
struct TClosing {
    test::TempFolder dir;
    test::RecordingMessages messages;
    TSettingsEnvironment env;
    TParams params;

    explicit TClosing(const SettingsCase &c)
    {
        env.storePath = dir.file(QStringLiteral("config/registry.ini"));
        env.userName = QStringLiteral("marie");
        params.IniFileName = dir.file(QStringLiteral("ini/agenda_marie.ini"));
        QDir().mkpath(dir.file(QStringLiteral("config")));
        QDir().mkpath(dir.file(QStringLiteral("ini")));
        if (!c.ini.isEmpty())
            dir.write(QStringLiteral("ini/agenda_marie.ini"), c.ini);
        if (!c.store.isEmpty())
            dir.write(QStringLiteral("config/registry.ini"), c.store);
        LoadSettings(params, env);
        messages.shown.clear();
        params.General.TimeToClose = 42;
        // The start may have made the store.
        iniBefore = read(QStringLiteral("ini/agenda_marie.ini"));
        storeBefore = read(QStringLiteral("config/registry.ini"));
    }
    QByteArray iniBefore;
    QByteArray storeBefore;
    QByteArray read(const QString &name) const { return QFile::exists(dir.file(name)) ? dir.read(name) : QByteArray(); }
    QStringList files(const QString &folder) const
    {
        return QDir(dir.file(folder)).entryList(QDir::Files | QDir::Hidden);
    }
};

class SettingsFullDisk : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFullDisk, AtAnyByteLeavesEachFileWholeAndSaysSo)
{
    const SettingsCase &c = GetParam();
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    QByteArray ini;
    QByteArray store;
    qint64 total = 0;
    {
        TClosing closing(c);
        const TLimitedDiskSpace room(qint64(1) << 40);
        SaveSettings(closing.params, closing.env);
        total = room.Written();
        ini = closing.read(QStringLiteral("ini/agenda_marie.ini"));
        store = closing.read(QStringLiteral("config/registry.ini"));
        ASSERT_TRUE(closing.messages.shown.empty());
        ASSERT_TRUE(ini.contains("TimeToClose=42\r\n"));
    }
    // How many faults the loop below injects (one per byte, and the save that fits).
    RecordProperty("faults_injected", static_cast<int>(total + 1));
    for (qint64 n = 0; n <= total; ++n) {
        SCOPED_TRACE(testing::Message() << "the disk takes " << n << " of " << total << " bytes");
        TClosing closing(c);
        {
            const TLimitedDiskSpace room(n);
            SaveSettings(closing.params, closing.env);
        }
        const QStringList texts = closing.messages.texts();
        const QByteArray iniAfter = closing.read(QStringLiteral("ini/agenda_marie.ini"));
        const QByteArray storeAfter = closing.read(QStringLiteral("config/registry.ini"));
        const bool iniTold =
            texts.contains(QStringLiteral("Impossible de sauvegarder les paramètres dans ") + closing.params.IniFileName
                           + QStringLiteral(" : ") + SystemErrorText(ENOSPC));
        const bool storeTold = texts.contains(QStringLiteral("Impossible d'écrire dans la base des registres."))
                               || texts.contains(QStringLiteral("Impossible d'ouvrir la base des registres."));
        if (iniAfter != ini) {
            EXPECT_EQ(iniAfter.toStdString(), closing.iniBefore.toStdString()) << "as it was";
            EXPECT_TRUE(iniTold) << texts.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_FALSE(iniTold);
        }
        if (storeAfter != store) {
            EXPECT_EQ(storeAfter.toStdString(), closing.storeBefore.toStdString()) << "as it was";
            EXPECT_TRUE(storeTold) << texts.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_FALSE(storeTold);
        }
        if (n == total) {
            EXPECT_TRUE(texts.isEmpty());
        }
        EXPECT_EQ(closing.files(QStringLiteral("ini")).size(), iniAfter.isEmpty() ? 0 : 1) << "no temporary file";
        EXPECT_EQ(closing.files(QStringLiteral("config")).size(), storeAfter.isEmpty() ? 0 : 1);
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Closing, SettingsFullDisk,
                         testing::Values(SettingsCase{"BothFilesThere", kIni, kStore},
                                         SettingsCase{"FirstSave", QByteArray(), QByteArray()}),
                         [](const testing::TestParamInfo<SettingsCase> &i) { return std::string(i.param.name); });

} // namespace

namespace {

// The same closing on a real file system that is full: a small tmpfs.
TEST(SettingsRealFullDisk, KeepsBothFilesAndSaysSo)
{
    const std::optional<int> code = test::OnAFullDisk(
        [](const QString &folder) {
            for (const auto &[name, bytes] : {std::pair{"agenda_marie.ini", kIni}, std::pair{"registry.ini", kStore}}) {
                QFile f(folder + QLatin1String(name));
                if (f.open(QIODevice::WriteOnly))
                    f.write(bytes);
            }
        },
        [](const QString &folder) {
            const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
            test::RecordingMessages messages;
            TSettingsEnvironment env;
            env.storePath = folder + QStringLiteral("registry.ini");
            TParams params;
            params.IniFileName = folder + QStringLiteral("agenda_marie.ini");
            LoadSettings(params, env);
            params.General.TimeToClose = 42;
            SaveSettings(params, env);
            auto bytesOf = [](const QString &path) {
                QFile f(path);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            const QStringList texts = messages.texts();
            int faults = 0;
            if (bytesOf(params.IniFileName) != kIni)
                faults |= 1;
            if (bytesOf(env.storePath) != kStore)
                faults |= 2;
            if (texts.size() != 2
                || !texts[0].startsWith(QStringLiteral("Impossible de sauvegarder les paramètres dans ")
                                        + params.IniFileName)
                || texts[1] != QStringLiteral("Impossible d'écrire dans la base des registres."))
                faults |= 4;
            if (QDir(folder).entryList(QDir::Files | QDir::Hidden).size() != 3)
                faults |= 8;
            return faults;
        });
    if (!code)
        GTEST_SKIP() << "this machine does not let the test mount a small file system (tmpfs)";
    EXPECT_EQ(*code, 0) << "1: the settings file changed, 2: the store changed, 4: not told, 8: files left behind";
}

} // namespace
