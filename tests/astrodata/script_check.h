#pragma once

// A static check of one interpretation script as the archive delivers it:
// balanced blocks, only the directives, operators, codes and variables the
// interpreter knows, and text that fits the 80-column report.

#include <QByteArray>
#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

namespace agenda::test {

// What the report has set when a script runs, as far as the script may use it.
struct ScriptRules {
    int number = 0;
    QString section;
    QMap<QChar, int> textVariables; // %x% → widest value the report puts there
    bool pointVariable = false;     // "%1" as operand 1
    bool operatorVariable = false;  // "%1" as operator
    QStringList va1Values;          // values VA1 can hold (empty: not to be tested)
    QStringList va2Values;
};

inline void PrintTo(const ScriptRules &r, std::ostream *os)
{
    *os << r.section.toStdString();
}

// Every script of the archive, in the order the report runs them.
const std::vector<ScriptRules> &ArchiveScripts();

QString MemberName(int number); // "DATA0012.TXT"

// Problems found in a script's lines (already decoded, "#WIND" line included),
// each as "line n: what"; empty when the script is sound.
QStringList CheckScript(const QStringList &lines, const ScriptRules &rules);

// Splits member bytes into lines, reporting line ends other than CR LF.
QStringList SplitCrLf(const QByteArray &bytes, QStringList *problems);

} // namespace agenda::test
