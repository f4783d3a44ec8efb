#include "core/editing/wizard_lines.h"

#include "core/common/date_utils.h"
#include "core/common/messages.h"
#include "core/common/text_utils.h"

namespace agenda {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// A typed text as it goes into a quoted field.
QString fieldText(const QString &typed)
{
    return DoubleChar(OneLine(typed), QLatin1Char('"'));
}

QString quotedFields(const QStringList &fields)
{
    QString line;
    for (const QString &f : fields) {
        if (!line.isEmpty())
            line += QLatin1Char(',');
        line += QLatin1Char('"') + f + QLatin1Char('"');
    }
    return line;
}

QString levelEntry(int level)
{
    const QStringList entries = WizardLevelEntries();
    return level >= 0 && level < entries.size() ? entries[level] : QString();
}

} // namespace

QStringList WizardLevelEntries()
{
    QStringList entries{QStringLiteral("Le jour même")};
    for (int n = 1; n <= 10; ++n)
        entries << CountText(n, QStringLiteral(" jour"));
    return entries;
}

QString BirthDateText(const QString &day, const QString &month, const QString &year)
{
    return DMYText(ReadLeadingInt(day), ReadLeadingInt(month), ReadLeadingInt(year));
}

bool IsValidBirthDate(const QString &dateText)
{
    return dateText.size() == 10 && IsValidDateText(dateText, 10);
}

QString BirthdayLine(const QString &name, const QString &dateText, int level)
{
    const QString year = dateText.mid(6);
    return quotedFields({dateText.left(2), dateText.mid(3, 2), year, QStringLiteral("???"), QStringLiteral("01A"),
                         QString::number(level), QString(), QString(),
                         QStringLiteral("Anniversaire de ") + fieldText(name) + QStringLiteral(" ! [A-") + year
                             + QStringLiteral("] ans."),
                         QString(), QString()});
}

QString NameDayLine(const QString &firstName, const QString &name, const QString &dateText, int level)
{
    return quotedFields(
        {dateText.left(2), dateText.mid(3, 2), QStringLiteral("????"), QStringLiteral("???"), QStringLiteral("???"),
         QString::number(level), QString(), QString(),
         QStringLiteral("Fête de ") + fieldText(firstName) + QLatin1Char(' ') + fieldText(name) + QStringLiteral(" !"),
         QString(), QString()});
}

QString BirthdaySummary(const QString &name, const QString &dateText, const QString &levelText)
{
    return QStringLiteral("Nom : ") + name + kLineEnd + kLineEnd + QStringLiteral("Date de naissance : ") + dateText
           + kLineEnd + kLineEnd + QStringLiteral("Niveau : ") + levelText;
}

QString NameDaySummary(const QString &firstName, const QString &name, const QString &dateText, const QString &levelText)
{
    return QStringLiteral("Nom : ") + firstName + QLatin1Char(' ') + name + kLineEnd + kLineEnd
           + QStringLiteral("Date de la fête : ") + dateText + kLineEnd + kLineEnd + QStringLiteral("Niveau : ")
           + levelText;
}

QString TNameDay::EntryText() const
{
    return day + QLatin1Char('/') + month + QStringLiteral(" - ") + names;
}

QString TNameDay::DateText() const
{
    return day + QLatin1Char('/') + month;
}

std::vector<TNameDay> FindNameDays(const std::vector<TSaintsLine> &saints, const QString &firstName)
{
    // The key loses its blanks and the names keep theirs, so a first name
    // typed with a blank finds only names written without one.
    const QString key = UpperNoAccent(RemoveSpaces(firstName));
    std::vector<TNameDay> found;
    if (key.isEmpty())
        return found;
    for (const TSaintsLine &s : saints)
        if (UpperNoAccent(s.names).contains(key))
            found.push_back({s.day, s.month, s.names});
    return found;
}

QString TEventWizard::NextCaption() const
{
    return m_page == 4 ? QStringLiteral("Terminer") : QStringLiteral("Suivant >");
}

TWizardControl TEventWizard::Next(const TWizardInputs &in)
{
    switch (m_page) {
    case 0:
        if (m_fileListShown && in.fileIndex < 0) {
            ShowMessage(QStringLiteral("Veuillez sélectionner un fichier !"));
            return TWizardControl::FileList;
        }
        m_page = 1;
        return TWizardControl::None;
    case 1:
        m_kind = in.birthday ? TWizardKind::Birthday : TWizardKind::NameDay;
        m_page = in.birthday ? 2 : 3;
        return in.birthday ? TWizardControl::AnniNom : TWizardControl::FetePrenom;
    case 2: {
        if (IsBlank(in.anniNom)) {
            ShowMessage(QStringLiteral("Veuillez saisir le nom et le prénom de la personne..."));
            return TWizardControl::AnniNom;
        }
        const QString date = BirthDateText(in.jour, in.mois, in.annee);
        if (!IsValidBirthDate(date)) {
            ShowMessage(QStringLiteral("Veuillez saisir correctement la date de naissance de la personne..."));
            return TWizardControl::Jour;
        }
        m_dateText = date;
        m_page = 4;
        return TWizardControl::None;
    }
    case 3:
        if (IsBlank(in.fetePrenom)) {
            ShowMessage(QStringLiteral("Veuillez saisir le prénom de la personne..."));
            return TWizardControl::FetePrenom;
        }
        if (in.feteEntry < 0 || in.feteEntry >= static_cast<int>(m_nameDays.size())) {
            ShowMessage(QStringLiteral("Veuillez sélectionner une ligne dans la liste des fêtes..."));
            return TWizardControl::FeteListe;
        }
        m_dateText = m_nameDays[static_cast<size_t>(in.feteEntry)].DateText();
        m_page = 4;
        return TWizardControl::None;
    default:
        m_finished = true;
        return TWizardControl::None;
    }
}

void TEventWizard::Previous()
{
    switch (m_page) {
    case 1:
        m_page = 0;
        break;
    case 2:
    case 3:
        m_page = 1;
        break;
    case 4:
        m_page = m_kind == TWizardKind::NameDay ? 3 : 2;
        break;
    default:
        break;
    }
}

QString TEventWizard::Summary(const TWizardInputs &in) const
{
    if (m_kind == TWizardKind::NameDay)
        return NameDaySummary(in.fetePrenom, in.feteNom, m_dateText, levelEntry(in.feteLevel));
    return BirthdaySummary(in.anniNom, m_dateText, levelEntry(in.anniLevel));
}

QString TEventWizard::Line(const TWizardInputs &in) const
{
    if (m_kind == TWizardKind::NameDay)
        return NameDayLine(in.fetePrenom, in.feteNom, m_dateText, in.feteLevel);
    return BirthdayLine(in.anniNom, m_dateText, in.anniLevel);
}

void TEventWizard::LookUpNameDay(const QString &saintsPath, const QString &firstName)
{
    m_nameDays.clear();
    const TSaintsFile file = ReadSaintsFile(saintsPath);
    if (!file.failure.isEmpty()) {
        ShowMessage(file.failure);
        return;
    }
    m_nameDays = FindNameDays(file.lines, firstName);
    if (m_nameDays.empty())
        ShowMessage(QStringLiteral("Aucune fête n'a été trouvée !"));
}

} // namespace agenda
