#pragma once

// The interpretation scripts: plain 8-bit text, mostly French to copy into the
// report, with conditional blocks that test the chart and placeholders the
// report fills in before each run.
//
//   #IFEQ SOL IN BEL      condition in fixed columns: operand 1 in 7-9, the
//   Texte...              operator in 11-12, operand 2 in 14-16
//   #ENDB                 end of the innermost block (outside one: end of run)
//   #END.                 end of the script, whatever the nesting
//   #JCEN / #JNOR         centre the following text lines / stop centring
//   #WIND                 the following lines are Windows-1252 already
//   { ...                 comment
//   Il a %1% ans.         text line; %x% is text variable x; "@B"/"@I" in front
//                         make it bold/italic (not in a centred line)
//
// Lines are in the DOS code page 850 and converted to Windows-1252 as they are
// read, until a "#WIND" line. Errors in a script never stop it: each becomes one
// more line of the report ("ERREUR DE SYNTAXE : ...").

#include "astro/chart.h"
#include "astro/report_writer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

namespace agenda {

// The variables the report sets between scripts; scripts only read them. They
// are report-wide: every script sees what was set before it.
struct TScriptVariables {
    std::array<QString, 9> Text; // %1% ... %8% ([0] unused), up to 80 characters
    QString Point;               // "%1" as operand 1: a chart point code ("MAR")
    QString Operator;            // "%1" as the operator: "CO", "SE", "TR", "CA", "OP"
    QString VA1;                 // comparison variables for "==", 3 characters
    QString VA2;

    void Clear() { *this = TScriptVariables(); }
};

// A script's lines as stored: each line holds the bytes of the file read as
// Windows-1252 (so the bytes come back unchanged through EncodeCp1252), not yet
// converted from code page 850.
//
// Lines end at CR, LF or CR LF; a line end at the very end does not start an
// empty line; a NUL byte (or a DOS end-of-file Ctrl-Z) ends the text.
QStringList SplitScriptLines(QByteArrayView bytes);

// The text line a script line writes, before centring: "%x%" replaced by text
// variable x (1 to 8); any other "%" is kept, and so is a "%x%" whose x names no
// variable.
QString SubstituteTextVariables(const QString &line, const TScriptVariables &variables);

// The condition of one "#IFEQ" line. The error lines it gives (an unknown
// operator, "==" without a comparison variable, a "PR" target that is no chart
// point) are appended to errors, when given, for the caller to write.
bool EvaluateCondition(const QString &line, const TThemeAstral &chart, const TScriptVariables &variables,
                       QStringList *errors = nullptr);

// Runs a script from its first line to its end, to "#END.", or to a "#ENDB" at
// its outer level, writing into writer. Sets the report's justification to normal
// first.
void RunScript(const QStringList &lines, const TThemeAstral &chart, TReportWriter &writer,
               const TScriptVariables &variables);
// The same as RunScript(SplitScriptLines(bytes), ...), reading the member's
// bytes as they stand: a line is decoded only when the run reaches it, and a
// line inside a block that does not hold only as far as its keyword.
void RunScriptBytes(QByteArrayView bytes, const TThemeAstral &chart, TReportWriter &writer,
                    const TScriptVariables &variables);

} // namespace agenda
