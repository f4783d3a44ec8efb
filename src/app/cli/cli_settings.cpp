// agenda-cli settings: every member of the settings record as the program would
// load it, without writing anything.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "core/agenda/agenda_files.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace agenda::cli {

namespace {

void row(const QString &key, const QString &value)
{
    Out(key + QLatin1Char('\t') + value);
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {QStringLiteral("settings")}, {});
    if (!args.Ok())
        return Usage(args.Error());
    if (!args.Positional().isEmpty())
        return Usage(QStringLiteral("settings ne prend pas d'argument en dehors de --settings FICHIER"));

    TParams params;
    if (!LoadCliSettings(args.Value(QStringLiteral("settings")), params))
        return kFailure;

    row(QStringLiteral("RootKey"), params.RootKey == TRootKey::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                                            : QStringLiteral("HKEY_CURRENT_USER"));
    row(QStringLiteral("IniFileName"), params.IniFileName);
    row(QStringLiteral("ForceStart"), SettingBoolText(params.ForceStart));
    row(QStringLiteral("LastCheck"), SettingDateTimeText(params.LastCheck));
    row(QStringLiteral("Version"), params.Version);
    for (const TSettingKey &k : SettingKeys()) {
        QString value = SettingValueText(GetSetting(k, params));
        // A password is not printed: it shows only whether one is set.
        if (k.key == QLatin1String("ArchivePassword") && !value.isEmpty())
            value = QStringLiteral("********");
        // The folder the agenda files are read from, also when the setting
        // leaves it to the program.
        if (k.key == QLatin1String("DataPath"))
            value = DataFolder(params.General.DataPath);
        row(k.key, value);
    }
    int i = 0;
    for (const auto &entry : params.REvents) {
        const TREvent *e = entry.object.get();
        if (!e)
            continue;
        const QString n = QString::number(i++);
        row(QStringLiteral("Date") + n, SettingDateTimeText(e->Date));
        row(QStringLiteral("Checked") + n, SettingBoolText(e->Checked));
        row(QStringLiteral("Event") + n, e->Line);
        row(QStringLiteral("SourceFn") + n, e->SourceFn);
    }
    return kOk;
}

const TRegistrar registrar({QStringLiteral("settings"), run});

} // namespace

} // namespace agenda::cli
