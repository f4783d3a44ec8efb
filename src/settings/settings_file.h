#pragma once

// Loading and saving the settings record: the settings store's two values
// (LastCheck, Version), the settings file with its remanent events, and, when
// there is no settings file yet, the one-time import of older settings from the
// store with the first-run defaults.

#include "settings/ini_document.h"
#include "settings/params.h"
#include "settings/registry_store.h"
#include "settings/settings_keys.h"

#include <QString>

namespace agenda {

// What loading and saving need from outside the record.
struct TSettingsEnvironment {
    QString storePath; // TRegistryStore::PathFor(RootKey, program folder)
    QString userName;  // fallbacks for subject 1's name
    QString computerName;
    TDisplayInfo display;
    // Loading only reads: no store is created, no transfer is announced, and
    // SaveSettings does nothing. For agenda-cli.
    bool readOnly = false;
    // The settings file loading reads, when it is not params.IniFileName, the
    // one saved to (UserIniToRead).
    QString iniSource;
};

struct TLoadReport {
    bool fromFile = false;        // the settings file existed (read, or tried)
    bool lastCheckStored = false; // the store held a readable LastCheck
};

// Start-up's load. RootKey, IniFileName and ForceStart must already be set.
// Messages go through the message service (core/common/messages.h).
TLoadReport LoadSettings(TParams &params, const TSettingsEnvironment &env);

// When the settings were read from env.iniSource, which cannot be saved to:
// puts the bytes read in params.IniFileName at once (its folder made), so
// that the next start reads that copy without a word even when this one ends
// without saving, and says that the settings are saved there from now on.
// False when the copy could not be made (the close's save tries again).
bool MoveSettingsToIniFile(const TParams &params, const TSettingsEnvironment &env);

// The user's settings as the window would load them, touching nothing on disk:
// the settings file given (or the user's own in the program folder), and the
// user's store. For agenda-cli.
TLoadReport LoadSettingsReadOnly(TParams &params, const QString &settingsFile = QString());

// The save when the main window closes: the settings file (created with its
// folder when missing; sections and keys of its own kept), then the store's
// LastCheck (today, from the clock) and Version. When the settings file or the
// store changed on disk since it was read, only the keys the user changed are
// written (their values win); the others keep what is on disk. The remanent
// store is released afterwards. False, with the failure shown, when the
// settings file could not be written: the record, remanent store included,
// is then kept for another try.
bool SaveSettings(TParams &params, const TSettingsEnvironment &env);

// Asked after that failure: whether to keep the window open for a later close
// to save ("&Oui", the default button, so that a hurried Enter loses nothing),
// or to close all the same, losing the settings changed since the start
// ("&Non").
bool KeepOpenAfterFailedSave(const QString &iniFileName);

// The steps, for the windows and the tests.
// Every key of the table, then the corrections. [REvent] is not read.
void ReadSettings(const TIniDocument &doc, TParams &params, const TSettingsEnvironment &env);
// Every key of the table in table order, then [REvent] afresh.
void WriteSettings(const TParams &params, TIniDocument &doc);
// The record as it reads when every key is missing (the file's defaults).
void DefaultSettings(TParams &params, const TSettingsEnvironment &env);
// After reading: DataPath ends with a separator, subject 1 has a name, and
// ActiveSujet, ForecastDay, Recall and the font names are in their ranges.
void CorrectSettings(TParams &params, const QString &userName, const QString &computerName);

// [REvent]: Date, Checked, Event, SourceFn + index from 0. Reading stops at the
// first blank event or zero date.
void ReadREvents(const TIniDocument &doc, TREventList &store);
void WriteREvents(const TREventList &store, TIniDocument &doc);

// The first-run import from the store's key and its "REvents" subkey.
void ImportSettings(const TRegistryStore &store, TParams &params, const TSettingsEnvironment &env);
void ImportREvents(const TRegistryStore &store, TREventList &list);

} // namespace agenda
