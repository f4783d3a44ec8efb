#include "settings/settings_file.h"

#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/messages.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"
#include "core/common/text_utils.h"
#include "platform/system_info.h"
#include "settings/setting_values.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace agenda {

namespace {

const QString kLastCheck = QStringLiteral("LastCheck");
const QString kVersion = QStringLiteral("Version");
const QString kDefaultFont = QStringLiteral("MS Sans Serif");

QString keyText()
{
    return QStringLiteral("Impossible d'ouvrir la base des registres \\SOFTWARE\\Velquor\\Agenda");
}

QString indexed(const char *name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

// Reads every key of the table through valueOf (nothing: missing), falling back
// to the chosen default of each key.
template <typename ValueOf>
void readTable(TParams &params, const TSettingsEnvironment &env, bool import, ValueOf valueOf)
{
    for (const TSettingKey &k : SettingKeys()) {
        const std::optional<QString> text = valueOf(k);
        std::optional<TSettingValue> v;
        if (text)
            v = ParseSettingValue(k.type, *text);
        if (!v)
            v = ResolveDefault(import ? k.importDefault : k.fileDefault, env.display, params);
        SetSetting(k, params, *v);
    }
}

// Creates folder and its missing parents; the system's error text on failure.
bool makeFolders(const QString &folder, QString *error)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isDir())
            continue;
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && !(errno == EEXIST && QFileInfo(path).isDir())) {
            *error = SystemErrorText(errno);
            return false;
        }
    }
    return true;
}

bool usable(const TREvent &e)
{
    return !IsBlank(e.Line) && e.Date.dayNumber() != 0;
}

QStringList valueTexts(const TParams &params)
{
    QStringList texts;
    for (const TSettingKey &k : SettingKeys())
        texts << SettingValueText(GetSetting(k, params));
    return texts;
}

QStringList rEventLines(const TREventList &store)
{
    TIniDocument doc;
    WriteREvents(store, doc);
    return doc.Lines();
}

// Whether the document still holds a section of the program's own: one that
// holds none (another program replaced the file by something else) takes the
// window's settings whole, after what it holds.
bool holdsOwnSection(const TIniDocument &doc)
{
    for (const TSettingKey &k : SettingKeys())
        if (doc.HasSection(k.section))
            return true;
    return false;
}

// Written since the file was read by somebody else: only what the user changed
// in the window goes in, the rest of the file stays as the other program left
// it (a key it deleted stays deleted).
void mergeSettings(const TParams &params, TIniDocument &doc)
{
    const TSettingsAsRead &read = params.AsRead;
    const QStringList now = valueTexts(params);
    const auto &keys = SettingKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const TSettingKey &k = keys[i];
        if (now[static_cast<qsizetype>(i)] == read.values[static_cast<qsizetype>(i)])
            continue;
        TIniDocument::TPlace place;
        if (i > 0 && keys[i - 1].section == k.section)
            place.after = keys[i - 1].key;
        for (size_t j = i + 1; j < keys.size() && keys[j].section == k.section; ++j)
            if (doc.HasKey(k.section, keys[j].key)) {
                place.before = keys[j].key;
                break;
            }
        if (!doc.HasKey(k.section, place.after))
            place.after.clear();
        doc.SetValue(k.section, k.key, now[static_cast<qsizetype>(i)], place);
    }
    if (rEventLines(params.REvents) != read.rEvents)
        WriteREvents(params.REvents, doc);
}

// Takes what the save compares with afterwards.
void takeAsRead(TParams &params, const std::optional<QByteArray> &iniBytes, const TRegistryStore *store)
{
    TSettingsAsRead &read = params.AsRead;
    read.taken = true;
    read.iniBytes = iniBytes;
    read.values = valueTexts(params);
    read.rEvents = rEventLines(params.REvents);
    read.storeBytes = store ? store->ReadBytes() : std::nullopt;
    read.lastCheck = store ? store->Value(TRegistryStore::kKey, kLastCheck).value_or(QString()) : QString();
    read.version = store ? store->Value(TRegistryStore::kKey, kVersion).value_or(QString()) : QString();
}

} // namespace

void CorrectSettings(TParams &params, const QString &userName, const QString &computerName)
{
    params.General.DataPath = AddBackslash(params.General.DataPath);
    QString &name = params.AstroBio.Sujet[0].NomComplet;
    if (name.isEmpty())
        name = userName.trimmed();
    if (name.isEmpty())
        name = computerName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Utilisateur 1");
    if (params.AstroBio.ActiveSujet < 0 || params.AstroBio.ActiveSujet > 1)
        params.AstroBio.ActiveSujet = 0;
    if (params.ForecastDay < 1 || params.ForecastDay > 100)
        params.ForecastDay = 10;
    if (params.Recall < 0 || params.Recall > 99)
        params.Recall = 7;
    for (TAgendaTextStyle &s : params.Colors.AColor)
        if (s.FN.isEmpty())
            s.FN = kDefaultFont;
}

void ReadSettings(const TIniDocument &doc, TParams &params, const TSettingsEnvironment &env)
{
    readTable(params, env, false, [&](const TSettingKey &k) { return doc.Value(k.section, k.key); });
    CorrectSettings(params, env.userName, env.computerName);
}

void DefaultSettings(TParams &params, const TSettingsEnvironment &env)
{
    ReadSettings(TIniDocument(), params, env);
}

void WriteSettings(const TParams &params, TIniDocument &doc)
{
    // A key the file lacks goes beside its neighbours of the table, so that a
    // file whose keys were in table order stays so.
    const auto &keys = SettingKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const TSettingKey &k = keys[i];
        TIniDocument::TPlace place;
        if (i > 0 && keys[i - 1].section == k.section) {
            place.after = keys[i - 1].key;
        } else {
            for (size_t j = i + 1; j < keys.size() && keys[j].section == k.section; ++j)
                if (doc.HasKey(k.section, keys[j].key)) {
                    place.before = keys[j].key;
                    break;
                }
        }
        doc.SetValue(k.section, k.key, SettingValueText(GetSetting(k, params)), place);
    }
    WriteREvents(params.REvents, doc);
}

void ReadREvents(const TIniDocument &doc, TREventList &store)
{
    // The keys of the section bound the loop whatever the numbering holds.
    const qsizetype keys = doc.Keys(kSectionREvent).size();
    for (int i = 0; i < keys; ++i) {
        const QString event = doc.ReadString(kSectionREvent, indexed("Event", i));
        const auto dateText = doc.Value(kSectionREvent, indexed("Date", i));
        const TDateTime date = dateText ? ReadSettingDateTime(*dateText).value_or(TDateTime()) : TDateTime();
        if (IsBlank(event) || date.dayNumber() == 0)
            break;
        const auto checkedText = doc.Value(kSectionREvent, indexed("Checked", i));
        const bool checked = checkedText ? ReadSettingBool(*checkedText).value_or(false) : false;
        store.AddLoaded(date.datePart(), checked, event, doc.ReadString(kSectionREvent, indexed("SourceFn", i)));
    }
}

void WriteREvents(const TREventList &store, TIniDocument &doc)
{
    doc.ClearSection(kSectionREvent);
    // An entry that the reading would stop at (no line, no date) is left out:
    // written, it would hide every entry after it.
    int i = 0;
    for (const auto &entry : store) {
        const TREvent *e = entry.object.get();
        if (!e || !usable(*e))
            continue;
        doc.SetValue(kSectionREvent, indexed("Date", i), SettingDateTimeText(e->Date.datePart()));
        doc.SetValue(kSectionREvent, indexed("Checked", i), SettingBoolText(e->Checked));
        doc.SetValue(kSectionREvent, indexed("Event", i), e->Line);
        doc.SetValue(kSectionREvent, indexed("SourceFn", i), e->SourceFn);
        ++i;
    }
    if (i == 0)
        doc.EraseSection(kSectionREvent);
}

void ImportSettings(const TRegistryStore &store, TParams &params, const TSettingsEnvironment &env)
{
    readTable(params, env, true, [&](const TSettingKey &k) { return store.Value(TRegistryStore::kKey, k.storeName); });
    CorrectSettings(params, env.userName, env.computerName);
}

void ImportREvents(const TRegistryStore &store, TREventList &list)
{
    const QString &sub = TRegistryStore::kREvents;
    for (int i = 0;; ++i) {
        const auto dateText = store.Value(sub, indexed("Date", i));
        const auto event = store.Value(sub, indexed("Event", i));
        const auto sourceFn = store.Value(sub, indexed("SourceFn", i));
        const auto checkedText = store.Value(sub, indexed("Checked", i));
        if (!dateText || !event || !sourceFn || !checkedText)
            return;
        const auto date = ReadSettingDateTime(*dateText);
        const auto checked = ReadSettingInt(*checkedText);
        if (!date || !checked)
            return;
        const TREvent e(*date, *checked != 0, *event, *sourceFn);
        if (usable(e))
            list.AddLoaded(e.Date, e.Checked, e.Line, e.SourceFn);
    }
}

TLoadReport LoadSettings(TParams &params, const TSettingsEnvironment &env)
{
    TLoadReport report;
    params.REvents.Clear();
    params.AsRead = TSettingsAsRead();

    TRegistryStore store(env.storePath);
    const bool storeOpen = store.Open(!env.readOnly);
    if (storeOpen) {
        const auto last = store.Value(TRegistryStore::kKey, kLastCheck);
        const auto lastDate = last ? ReadSettingDateTime(*last) : std::nullopt;
        report.lastCheckStored = lastDate.has_value();
        params.LastCheck = lastDate ? lastDate->datePart() : TClock::Today();
        params.Version = store.Value(TRegistryStore::kKey, kVersion).value_or(CurrentVersion());
    } else {
        ShowMessage(keyText());
        params.LastCheck = TDateTime();
        params.Version.clear();
    }

    const QString source = env.iniSource.isEmpty() ? params.IniFileName : env.iniSource;
    if (QFileInfo::exists(source)) {
        report.fromFile = true;
        QString error;
        std::optional<QByteArray> bytes;
        const auto doc = TIniDocument::Load(source, &error, &bytes);
        if (!doc) {
            ShowMessage(QStringLiteral("Impossible de lire les paramètres dans ") + source + QStringLiteral(" : ")
                        + error);
            // Nothing could be read: every key takes its default rather than
            // the record's blank state (no forecast, black grid).
            DefaultSettings(params, env);
            // Should the file read at the save, its values are not replaced
            // by defaults that the user never chose.
            takeAsRead(params, std::nullopt, storeOpen ? &store : nullptr);
            params.AsRead.iniUnread = true;
            return report;
        }
        ReadSettings(*doc, params, env);
        ReadREvents(*doc, params.REvents);
        takeAsRead(params, bytes, storeOpen ? &store : nullptr);
        return report;
    }

    if (!env.readOnly)
        ShowMessage(QStringLiteral("Vos paramètres vont être transférés de la base des registres vers le fichier ")
                    + params.IniFileName + QStringLiteral("."));
    TRegistryStore old(env.storePath);
    if (!old.Open(!env.readOnly)) {
        ShowMessage(keyText());
        // As on a new installation: the first-run defaults.
        ImportSettings(TRegistryStore(QString()), params, env);
        ShowMessage(keyText() + QStringLiteral("\\REvents"));
        return report;
    }
    ImportSettings(old, params, env);
    ImportREvents(old, params.REvents);
    takeAsRead(params, std::nullopt, storeOpen ? &store : nullptr);
    return report;
}

TLoadReport LoadSettingsReadOnly(TParams &params, const QString &settingsFile)
{
    const TStartup startup = ReadCommandLine({}, ProgramDir(), platform::UserName(), platform::ComputerName(),
                                             UserIniPlaceFor(ProgramDir()));
    params.RootKey = startup.RootKey;
    params.IniFileName = settingsFile.isEmpty() ? startup.IniFileName : settingsFile;
    params.ForceStart = false;
    TSettingsEnvironment env;
    env.storePath = TRegistryStore::PathFor(params.RootKey, ProgramDir());
    env.userName = platform::UserName();
    env.computerName = platform::ComputerName();
    env.readOnly = true;
    if (settingsFile.isEmpty()) {
        const QString source = UserIniToRead(startup, ProgramDir(), env.userName);
        if (source != params.IniFileName)
            env.iniSource = source;
    }
    return LoadSettings(params, env);
}

bool MoveSettingsToIniFile(const TParams &params, const TSettingsEnvironment &env)
{
    if (env.readOnly || env.iniSource.isEmpty() || env.iniSource == params.IniFileName)
        return true;
    QString error;
    const bool copied = params.AsRead.iniBytes && !QFileInfo::exists(params.IniFileName)
                        && makeFolders(QFileInfo(params.IniFileName).path(), &error)
                        && WriteTextBytes(params.IniFileName, *params.AsRead.iniBytes, &error);
    ShowInformation(QStringLiteral("Vos paramètres ne peuvent pas être enregistrés dans le fichier ") + env.iniSource
                    + QStringLiteral(" : ils seront désormais enregistrés dans le fichier ") + params.IniFileName
                    + QStringLiteral("."));
    return copied;
}

bool KeepOpenAfterFailedSave(const QString &iniFileName)
{
    return Messages().show(TMessageKind::Warning, QStringLiteral("Avertissement"),
                           QStringLiteral("Les paramètres n'ont pas pu être enregistrés dans ") + iniFileName
                               + QStringLiteral(".\nGarder la fenêtre ouverte pour les enregistrer à la prochaine "
                                                "fermeture ? « Non » ferme sans les enregistrer : les paramètres "
                                                "changés depuis le démarrage seraient perdus."),
                           TButtons::YesNo)
           == TAnswer::Yes;
}

bool SaveSettings(TParams &params, const TSettingsEnvironment &env)
{
    if (env.readOnly)
        return true;
    const QString path = params.IniFileName;
    const QString folder = AddBackslash(QFileInfo(path).path());
    if (!DirectoryExists(folder)) {
        QString error;
        if (!makeFolders(folder, &error)) {
            ShowMessage(QStringLiteral("Impossible de créer le répertoire ") + folder + QStringLiteral(" : ") + error);
            return false;
        }
    }

    QString error;
    // A settings file that exists but cannot be read is not replaced: its
    // sections of other programs would be lost.
    std::optional<QByteArray> onDisk;
    auto doc = TIniDocument::Load(path, &error, &onDisk);
    if (doc) {
        const TSettingsAsRead &read = params.AsRead;
        if (read.taken && onDisk && (read.iniUnread || onDisk != read.iniBytes) && holdsOwnSection(*doc))
            mergeSettings(params, *doc);
        else
            WriteSettings(params, *doc);
        if (!doc->Save(path, &error))
            doc.reset();
    }
    const bool saved = doc.has_value();
    if (!saved)
        ShowMessage(QStringLiteral("Impossible de sauvegarder les paramètres dans ") + path + QStringLiteral(" : ")
                    + error);

    TRegistryStore store(env.storePath);
    if (!store.Open(true)) {
        ShowMessage(QStringLiteral("Impossible d'ouvrir la base des registres."));
    } else {
        // Values of older versions are left from before the import: once the
        // settings file holds them, the key keeps only its own two values.
        const bool cleared = store.HasValue(TRegistryStore::kKey, QStringLiteral("top"));
        if (cleared)
            store.DeleteAll();
        // Changed by another program since it was read, the store keeps its
        // values that the window did not change.
        const TSettingsAsRead &read = params.AsRead;
        const bool merge = !cleared && read.taken && store.ReadBytes() && store.ReadBytes() != read.storeBytes;
        const QString lastCheck = SettingDateTimeText(TClock::Today());
        if (!merge || lastCheck != read.lastCheck)
            store.SetValue(TRegistryStore::kKey, kLastCheck, lastCheck);
        if (!merge || CurrentVersion() != read.version)
            store.SetValue(TRegistryStore::kKey, kVersion, CurrentVersion());
        if (!store.Save())
            ShowMessage(QStringLiteral("Impossible d'écrire dans la base des registres."));
    }
    if (saved)
        params.REvents.Clear();
    return saved;
}

} // namespace agenda
