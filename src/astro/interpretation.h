#pragma once

// The interpretation report of a chart: a header with the astronomical data,
// the table of positions and aspects, then, section by section, the written
// interpretation assembled by running the scripts of the text archive with the
// variables each section sets.

#include "astro/chart.h"
#include "astro/report_writer.h"
#include "astro/script.h"
#include "astro/script_archive.h"
#include "astro/text_sink.h"
#include "core/common/date_time.h"

#include <QString>

#include <array>
#include <vector>

namespace agenda {

// Script numbers of the sections (member "DATA" + four hexadecimal digits).
inline constexpr int kScriptIntroduction = 0xFF00;
inline constexpr int kScriptSolarSign = 0x0000;
inline constexpr int kScriptAscendantPlanets = 0x0070;
inline constexpr int kScriptPlanetsOpening = 0x0010;
inline constexpr int kScriptPlanetInSign = 0x0010; // + planet 2..10
inline constexpr int kScriptInfluences = 0x0020;
inline constexpr int kScriptAspectsOpening = 0x0030;
inline constexpr int kScriptConjunctions = 0x0031;
inline constexpr int kScriptHarmonious = 0x0032; // sextiles, trines
inline constexpr int kScriptDissonant = 0x0033;  // squares, oppositions
inline constexpr int kScriptHousesOpening = 0x0040;
inline constexpr int kScriptHouseInSign = 0x0040; // + house 1..12
inline constexpr int kScriptMastersOpening = 0x0050;
inline constexpr int kScriptHouseMaster = 0x0050; // + house 1..12
inline constexpr int kScriptHousePlanetsOpening = 0x0060;
inline constexpr int kScriptHousePlanets = 0x0060; // + house 1..12
inline constexpr int kScriptLunarNodes = 0x0080;
inline constexpr int kScriptBlackMoon = 0x0090; // 0090, 0091, 0092
inline constexpr int kScriptFortune = 0x00A0;
inline constexpr int kScriptConclusion = 0xFF01;

// "DATA" + four upper-case hexadecimal digits + ".TXT": "DATA001A.TXT".
QString ScriptMemberName(int number);

// Counts over the signs of planets 1 to 10 and of cusp 1: by element
// ((sign - 1) mod 4: 0 fire, 1 earth, 2 air, 3 water) and by modality group
// ((sign - 1) mod 3).
struct TInfluenceCounts {
    std::array<int, 4> E{};
    std::array<int, 3> Q{};
};
TInfluenceCounts CountInfluences(const TThemeAstral &chart);
// VA1: "001" to "004" for one leading element, "011" to "016" for the pairs
// fire-water, earth-fire, earth-water, air-fire, air-water, air-earth; "000"
// for any other distribution.
QString ElementLeader(const std::array<int, 4> &E);
// VA2: "001" to "003" for one leading group, "011" (0 and 2), "012" (1 and 2),
// "013" (0 and 1) for a leading pair; "000" otherwise.
QString ModalityLeader(const std::array<int, 3> &Q);
// %1% to %8%, VA1 and VA2 as the influences script reads them.
void SetInfluenceVariables(const TInfluenceCounts &counts, TScriptVariables &variables);

// A script the archive could not give, and why ("le mot de passe est
// incorrect"; empty when the archive could not tell).
struct TScriptFailure {
    QString member;
    QString reason;
};

// One line for the user when scripts were missing from a report: "L'archive
// /p/ASTRO.ZIP n'a pas pu être lue : le mot de passe est incorrect (75 textes
// manquent au rapport)." Empty when nothing failed.
QString ArchiveFailureText(const QString &archivePath, const std::vector<TScriptFailure> &failures);
// The same line for an archive that is not there at all: "L'archive
// /p/ASTRO.ZIP n'a pas pu être lue : c'est un dossier (l'interprétation manque
// au rapport)."
QString ArchiveAbsentText(const QString &archivePath, const QString &reason);

// One report being written. The variables start empty and keep their values
// from one script to the next.
class TInterpretationReport {
public:
    TInterpretationReport(TTextSink &richText, TScriptArchive &archive, const TThemeAstral &chart);

    // Clears the text and writes the whole report. subject is the chart's title
    // (trimmed here); instantGmt the chart's instant.
    void Write(const QString &subject, TDateTime instantGmt);

    // Runs member ScriptMemberName(number) with the current variables. A member
    // that cannot be had contributes nothing and is noted in Failures().
    void RunArchiveScript(int number);

    // The scripts of the last Write that the archive could not give, in the
    // order they were asked for. A missing archive is no failure: the report
    // says so itself.
    const std::vector<TScriptFailure> &Failures() const { return m_failures; }

    TScriptVariables &Variables() { return m_variables; }
    TReportWriter &Writer() { return m_writer; }

private:
    void writeHeader(const QString &subject, TDateTime instantGmt);
    void writeInterpretation();
    void planetSection(int planet);
    void houseSection(int house);
    void masterSection(int house);

    TReportWriter m_writer;
    TScriptArchive &m_archive;
    const TThemeAstral &m_chart;
    TScriptVariables m_variables;
    std::vector<TScriptFailure> m_failures;
};

// The report into richText, scripts from archive. Returns the scripts that
// could not be had, so that the caller can tell the user.
std::vector<TScriptFailure> WriteInterpretation(TTextSink &richText, TScriptArchive &archive, const QString &subject,
                                                const TThemeAstral &chart, TDateTime instantGmt);

} // namespace agenda
