#include "astro/interpretation.h"

#include "astro/chart_panel.h"
#include "astro/position_table.h"
#include "astro/vocabulary.h"
#include "core/common/date_utils.h"
#include "core/common/text_utils.h"

namespace agenda {

namespace {

// A hand-made or damaged chart record may hold a sign outside 1..12: it reads
// as the placeholder entry rather than past the table.
const TSignInfo &signInfo(int sign)
{
    return Signs[sign >= 1 && sign <= 12 ? sign : 0];
}

bool validSign(int sign)
{
    return sign >= 1 && sign <= 12;
}

QString sectionTitle(const QString &name, int sign)
{
    return QStringLiteral("@B")
           + UpperNoAccent(name.trimmed() + QStringLiteral(" EN ") + UpperNoAccent(signInfo(sign).name));
}

} // namespace

QString ScriptMemberName(int number)
{
    return QStringLiteral("DATA") + WordHex(number) + QStringLiteral(".TXT");
}

TInfluenceCounts CountInfluences(const TThemeAstral &chart)
{
    TInfluenceCounts counts;
    auto add = [&](int sign) {
        if (!validSign(sign))
            return;
        ++counts.E[(sign - 1) % 4];
        ++counts.Q[(sign - 1) % 3];
    };
    for (int p = 1; p <= kPlanetCount; ++p)
        add(chart.PointSign[p]);
    add(chart.CuspSign[1]);
    return counts;
}

QString ElementLeader(const std::array<int, 4> &E)
{
    auto alone = [&](int a) {
        for (int k = 0; k < 4; ++k)
            if (k != a && E[a] <= E[k])
                return false;
        return true;
    };
    auto pair = [&](int a, int b) {
        if (E[a] != E[b])
            return false;
        for (int k = 0; k < 4; ++k)
            if (k != a && k != b && E[a] <= E[k])
                return false;
        return true;
    };
    for (int a = 0; a < 4; ++a)
        if (alone(a))
            return QStringLiteral("00") + QString::number(a + 1);
    static const struct {
        int a, b;
        const char *code;
    } pairs[] = {{0, 3, "011"}, {1, 0, "012"}, {1, 3, "013"}, {2, 0, "014"}, {2, 3, "015"}, {2, 1, "016"}};
    for (const auto &p : pairs)
        if (pair(p.a, p.b))
            return QLatin1String(p.code);
    return QStringLiteral("000");
}

QString ModalityLeader(const std::array<int, 3> &Q)
{
    for (int a = 0; a < 3; ++a)
        if (Q[a] > Q[(a + 1) % 3] && Q[a] > Q[(a + 2) % 3])
            return QStringLiteral("00") + QString::number(a + 1);
    if (Q[0] == Q[2] && Q[0] > Q[1])
        return QStringLiteral("011");
    if (Q[1] == Q[2] && Q[1] > Q[0])
        return QStringLiteral("012");
    if (Q[0] == Q[1] && Q[0] > Q[2])
        return QStringLiteral("013");
    return QStringLiteral("000");
}

void SetInfluenceVariables(const TInfluenceCounts &counts, TScriptVariables &variables)
{
    for (int i = 0; i < 4; ++i)
        variables.Text[1 + i] = QString::number(counts.E[i]);
    for (int i = 0; i < 3; ++i)
        variables.Text[5 + i] = QString::number(counts.Q[i]);
    variables.Text[8] = QStringLiteral("0");
    variables.VA1 = ElementLeader(counts.E);
    variables.VA2 = ModalityLeader(counts.Q);
}

TInterpretationReport::TInterpretationReport(TTextSink &richText, TScriptArchive &archive, const TThemeAstral &chart)
    : m_writer(richText),
      m_archive(archive),
      m_chart(chart)
{}

void TInterpretationReport::RunArchiveScript(int number)
{
    const QString name = ScriptMemberName(number);
    const std::optional<QByteArray> member = m_archive.Extract(name);
    if (!member) {
        m_failures.push_back({name, m_archive.LastError()});
        return;
    }
    RunScriptBytes(*member, m_chart, m_writer, m_variables);
}

void TInterpretationReport::Write(const QString &subject, TDateTime instantGmt)
{
    m_writer.Clear();
    m_variables.Clear();
    m_failures.clear();
    writeHeader(subject, instantGmt);
    if (!m_archive.Exists()) {
        m_writer.WriteLine(QString());
        m_writer.WriteLine(QStringLiteral("Fichier ") + m_archive.Path() + QStringLiteral(" non trouvé."));
        m_writer.WriteLine(QString());
    } else {
        // One opening of the archive for all the report's scripts.
        const TScriptArchiveReading reading(m_archive);
        writeInterpretation();
    }
    m_writer.WriteDashes();
}

void TInterpretationReport::writeHeader(const QString &subject, TDateTime instantGmt)
{
    TReportWriter &w = m_writer;
    w.WriteBlankLines(2);
    w.WriteLine(QStringLiteral("@BCALCULS ASTRONOMIQUES générés par Agenda")
                + (m_chart.Method.precise ? kPreciseChartMark : QString()));
    w.WriteLine(QString());
    w.WriteLine(QStringLiteral("Sujet              : ") + subject.trimmed());
    w.WriteLine(QStringLiteral("Date du thème      : ") + DayNames[instantGmt.weekday()] + QLatin1Char(' ')
                + DateText(QStringLiteral("/"), instantGmt) + QStringLiteral(" à ") + HHMMText(instantGmt)
                + QStringLiteral(" GMT"));
    w.WriteLine(QString());
    w.WriteLine(QStringLiteral("Jour en calendrier Julien  : ") + FixedText(m_chart.JD, 2, 2, true));
    w.WriteLine(QStringLiteral("Heure sidérale à Greenwich : ") + FixedText(m_chart.SiderealGreenwich, 2, 2, true));
    w.WriteLine(QStringLiteral("Heure sidérale locale      : ") + FixedText(m_chart.SiderealLocal, 2, 2, true));
    if (m_chart.Method.precise) {
        w.WriteLine(QStringLiteral("Maisons                    : ")
                    + (m_chart.Method.porphyry
                           ? QStringLiteral("Porphyre (Placidus impossible au-delà du cercle polaire)")
                           : QStringLiteral("Placidus")));
        if (m_chart.Method.plutoBuiltIn)
            w.WriteLine(
                QStringLiteral("Pluton                     : calcul simple (le calcul précis couvre 1885 à 2099)"));
    }
    w.WriteLine(QString());
    w.WriteLine(kPositionTableTitle);
    w.WriteLine(QString());
    WritePositionAspectTable(w, m_chart);
    w.WriteDashes();
}

void TInterpretationReport::writeInterpretation()
{
    TReportWriter &w = m_writer;
    TScriptVariables &v = m_variables;
    const int sun = m_chart.PointSign[PtSun];

    v.Text[1] = TodayPart(1);
    RunArchiveScript(kScriptIntroduction);
    w.WriteLine(QString());

    w.WriteBlankLines(3);
    w.WriteLine(QStringLiteral("@BSIGNE SOLAIRE ") + UpperNoAccent(signInfo(sun).name));
    w.WriteLine(QString());
    RunArchiveScript(kScriptSolarSign);

    w.WriteBlankLines(3);
    w.WriteLine(QStringLiteral("@BSIGNE SOLAIRE ") + UpperNoAccent(signInfo(sun).name.trimmed())
                + QStringLiteral(" ASSOCIE AU SIGNE ASCENDANT ") + UpperNoAccent(signInfo(m_chart.CuspSign[1]).name));
    w.WriteLine(QString());
    // Script 0000 is the solar sign itself: a chart without a sign for the Sun
    // has no ascendant script rather than that one twice.
    if (validSign(sun))
        RunArchiveScript(sun);

    RunArchiveScript(kScriptAscendantPlanets);
    w.WriteSeparator();

    v.VA1 = QStringLiteral("RAP");
    RunArchiveScript(kScriptPlanetsOpening);
    for (int p = PtMoon; p <= PtMars; ++p)
        planetSection(p);
    v.VA1 = QStringLiteral("LEN");
    RunArchiveScript(kScriptPlanetsOpening);
    for (int p = PtJupiter; p <= PtPluto; ++p)
        planetSection(p);
    w.WriteSeparator();

    SetInfluenceVariables(CountInfluences(m_chart), v);
    RunArchiveScript(kScriptInfluences);
    w.WriteSeparator();
    RunArchiveScript(kScriptAspectsOpening);

    static const struct {
        const char16_t *name;
        const char *code;
        int script;
    } aspectRuns[] = {
        {u"Conjonction", "CO", kScriptConjunctions}, {u"Sextile", "SE", kScriptHarmonious},
        {u"Trigone", "TR", kScriptHarmonious},       {u"Carré", "CA", kScriptDissonant},
        {u"Opposition", "OP", kScriptDissonant},
    };
    for (const auto &a : aspectRuns) {
        v.Text[1] = QString::fromUtf16(a.name);
        v.Operator = QLatin1String(a.code);
        RunArchiveScript(a.script);
    }
    w.WriteSeparator();

    v.VA1 = QStringLiteral("RAP");
    RunArchiveScript(kScriptHousesOpening);
    for (int h = 1; h <= 6; ++h)
        houseSection(h);
    v.VA1 = QStringLiteral("LEN");
    RunArchiveScript(kScriptHousesOpening);
    for (int h = 7; h <= kHouseCount; ++h)
        houseSection(h);
    w.WriteSeparator();

    RunArchiveScript(kScriptMastersOpening);
    for (int h = 1; h <= kHouseCount; ++h)
        masterSection(h);
    w.WriteSeparator();

    RunArchiveScript(kScriptHousePlanetsOpening);
    for (int h = 1; h <= kHouseCount; ++h)
        RunArchiveScript(kScriptHousePlanets + h);

    if (m_chart.PointValid[PtNorthNode]) {
        w.WriteSeparator();
        RunArchiveScript(kScriptLunarNodes);
    }
    if (m_chart.PointValid[PtBlackMoon]) {
        w.WriteSeparator();
        for (int n = 0; n < 3; ++n)
            RunArchiveScript(kScriptBlackMoon + n);
    }
    w.WriteSeparator();
    RunArchiveScript(kScriptFortune);
    w.WriteSeparator();
    RunArchiveScript(kScriptConclusion);
}

void TInterpretationReport::planetSection(int planet)
{
    m_writer.WriteBlankLines(3);
    m_writer.WriteLine(sectionTitle(Points[planet].name, m_chart.PointSign[planet]));
    m_writer.WriteLine(QString());
    RunArchiveScript(kScriptPlanetInSign + planet);
}

void TInterpretationReport::houseSection(int house)
{
    const int sign = m_chart.CuspSign[house];
    m_writer.WriteBlankLines(3);
    m_writer.WriteLine(sectionTitle(Houses[house].name, sign));
    m_writer.WriteLine(QString());
    m_variables.Text[1] = signInfo(sign).name.trimmed();
    m_variables.Text[2] = validSign(sign) ? Signs[OppositeSign(sign)].name.trimmed() : signInfo(0).name.trimmed();
    RunArchiveScript(kScriptHouseInSign + house);
}

void TInterpretationReport::masterSection(int house)
{
    const int ruler = signInfo(m_chart.CuspSign[house]).ruler;
    m_variables.Text[1] = UpperNoAccent(Points[ruler].name.trimmed());
    m_variables.Point = Points[ruler].code;
    RunArchiveScript(kScriptHouseMaster + house);
}

std::vector<TScriptFailure> WriteInterpretation(TTextSink &richText, TScriptArchive &archive, const QString &subject,
                                                const TThemeAstral &chart, TDateTime instantGmt)
{
    TInterpretationReport report(richText, archive, chart);
    report.Write(subject, instantGmt);
    return report.Failures();
}

QString ArchiveFailureText(const QString &archivePath, const std::vector<TScriptFailure> &failures)
{
    if (failures.empty())
        return QString();
    QStringList reasons;
    for (const TScriptFailure &f : failures) {
        const QString reason = f.reason.isEmpty() ? QStringLiteral("des textes ne peuvent pas être lus") : f.reason;
        if (!reasons.contains(reason))
            reasons << reason;
    }
    // A wrong password passes the one-byte check of the encryption for one
    // member in 256, which then fails as damaged: once the password is named,
    // that is the same fault.
    if (reasons.contains(kArchiveWrongPassword))
        reasons.removeAll(kArchiveMemberDamaged);
    const size_t n = failures.size();
    const QString count =
        n == 1 ? QStringLiteral("1 texte manque au rapport") : QStringLiteral("%1 textes manquent au rapport").arg(n);
    return QStringLiteral("L'archive ") + archivePath + QStringLiteral(" n'a pas pu être lue : ")
           + reasons.join(QStringLiteral(" ; ")) + QStringLiteral(" (") + count + QStringLiteral(").");
}

QString ArchiveAbsentText(const QString &archivePath, const QString &reason)
{
    return QStringLiteral("L'archive ") + archivePath + QStringLiteral(" n'a pas pu être lue : ") + reason
           + QStringLiteral(" (l'interprétation manque au rapport).");
}

} // namespace agenda
