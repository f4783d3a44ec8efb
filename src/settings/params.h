#pragma once

// The settings record: one process-wide TParams, filled at start-up
// (LoadSettings), edited by the preferences window and the main window, saved
// once when the main window closes (SaveSettings).
//
// Members hold their initial values (0, empty, false) until the settings are
// loaded; the defaults a missing key reads as are in the settings key table
// (settings_keys.h), not here.

#include "core/agenda/agenda_options.h"
#include "core/agenda/remanent.h"
#include "core/common/colour.h"
#include "core/common/date_time.h"
#include "core/common/startup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace agenda {

struct TGeneralTabParam {
    int TimeToClose = 0;   // seconds before the main window closes by itself; 0 = never
    int StartingPanel = 0; // 0 ephemeris, 1 biorhythm, 2 astrology, 3 calendar
    bool RunOnce = false;  // once a day only
    bool KeepWindowPos = false;
    bool KeepWindowSize = false;
    bool StayOnTop = false;
    QString DataPath; // empty, or ending with "/" or ":"
    bool MediaUseData = false;
};

// A person for the biorhythm and the astrology panels.
struct TSujet {
    QString NomComplet;
    TDateTime DateNaiss;  // 0: no birth date entered yet
    TDateTime HeureNaiss; // time of day (GMT), date part 0
    double LieuNaissLatitude = 0.0;
    double LieuNaissLongitude = 0.0;
};

struct TAstroBioTabParam {
    std::array<TSujet, 2> Sujet; // [0] subject 1, [1] subject 2
    bool DualBio = false;
    bool ColorPrint = false;
    int ActiveSujet = 0; // 0 or 1
    // The chart from the precise ephemeris (astro/precise_chart.h) instead of
    // the built-in one.
    bool PreciseChart = false;
    // The password of the members of ASTRO.ZIP, the interpretation texts
    // delivered with the program; a build that packs its own texts under
    // another password sets it here.
    QString ArchivePassword;
};

// The text style of one level class of the agenda list.
struct TAgendaTextStyle {
    TColor Color = 0;
    bool Bold = false;
    QString FN; // font name
};

struct TColorTabParam {
    std::array<TAgendaTextStyle, 4> AColor; // by level class, see LevelClass
    // Row colours: 0/1 even weeks, 2/3 odd weeks.
    std::array<TColor, 4> GColor = {0, 0, 0, 0};
    bool UsePeriodColor = false;
    bool GridHLine = false;
};

// The settings file and the store as the program read them, so that the save
// can tell another program's changes from the user's: a key whose value is
// still the one read was not changed in the window.
struct TSettingsAsRead {
    bool taken = false;                 // false: nothing was read (the save writes every key)
    std::optional<QByteArray> iniBytes; // nothing: no settings file
    bool iniUnread = false;             // it was there but could not be read
    QStringList values;                 // of the key table, in its order, as the save writes them
    QStringList rEvents;                // the [REvent] lines the save would write
    std::optional<QByteArray> storeBytes;
    QString lastCheck; // the store's two values as read (empty: missing)
    QString version;
};

struct TParams {
    TRootKey RootKey = TRootKey::CurrentUser;
    QString IniFileName;
    bool ForceStart = false;
    TDateTime LastCheck; // whole day
    QString Version;     // of the program that last ran
    TGeneralTabParam General;
    bool CalendarMode = false;
    bool ForceLevelMode = false;
    bool KillRemanent = false;
    int ForecastDay = 0; // 1-100
    int Recall = 0;      // 0-99
    bool Sound = false;
    bool SoundAtJ = false;
    bool ShowFetesLegales = false;
    bool ShowChretiennes = false;
    bool ShowMusulmanes = false;
    bool ShowIsraelites = false;
    double Latitude1 = 0.0;
    double Longitude1 = 0.0;
    double Latitude2 = 0.0;
    double Longitude2 = 0.0;
    bool ShowVille2 = false;
    TAstroBioTabParam AstroBio;
    TColorTabParam Colors;
    int AstralIndex = 0; // 0/1 current chart at place 1/2, 2/3 natal chart of subject 1/2
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    TREventList REvents;
    TSettingsAsRead AsRead;
};

// The level class of an agenda level: 0 for 0 and below, 1 for 1, 2 for 2 to 4,
// 3 for 5 and above.
int LevelClass(int level);

// What the agenda grid and the editor's level list draw a level with: the
// colour (still in its stored form; resolve system colours with DisplayColor),
// the font name, and whether the font becomes bold alone (other style bits
// dropped) or keeps its style.
struct TLevelFont {
    TColor Color = 0;
    QString Name;
    bool Bold = false;
};
TLevelFont LevelFont(const TParams &params, int level);

// The settings the agenda refresh and its rows depend on.
TAgendaOptions AgendaOptionsFrom(const TParams &params);

} // namespace agenda
