#include "script_check.h"

#include "core/common/codec.h"

#include <QRegularExpression>
#include <QSet>

namespace agenda::test {

namespace {

const QStringList kPoints = {"SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "NLN", "LNO", "PFO"};
const QStringList kAngles = {"ASC", "FDC", "MDC"};
const QStringList kSigns = {"BEL", "TAU", "GEM", "CAN", "LIO", "VIE", "BAL", "SCO", "SAG", "CAP", "VER", "POI"};
const QStringList kElements = {"FEU", "TER", "AIR", "EAU"};
const QStringList kAspectOperators = {"CO", "TR", "SE", "CA", "OP", "DI", "HA"};
const QStringList kOperators = {"IN", "IM", "==", "CO", "TR", "SE", "CA", "OP", "DI", "HA", "PR"};

QStringList houses()
{
    QStringList h;
    for (int i = 1; i <= 12; ++i)
        h << QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
    return h;
}

// Codes whose sign and longitude the interpreter knows: points, angles, cusps.
QStringList chartCodes()
{
    return kPoints + kAngles + houses();
}

constexpr int kReportWidth = 78; // leaves the 80-column report a margin

const QStringList kInfluenceVa1 = {"000", "001", "002", "003", "004", "011", "012", "013", "014", "015", "016"};
const QStringList kInfluenceVa2 = {"000", "001", "002", "003", "011", "012", "013"};

std::vector<ScriptRules> buildScripts()
{
    std::vector<ScriptRules> s;
    auto add = [&](int number, const QString &section) -> ScriptRules & {
        ScriptRules r;
        r.number = number;
        r.section = section;
        s.push_back(r);
        return s.back();
    };
    add(0xFF00, "introduction").textVariables = {{'1', 4}};
    add(0x0000, "signe solaire");
    for (int sign = 1; sign <= 12; ++sign)
        add(sign, "signe solaire et ascendant");
    add(0x0070, "planètes de l'ascendant");
    add(0x0010, "planètes rapides, puis lentes").va1Values = {"RAP", "LEN"};
    for (int p = 2; p <= 10; ++p)
        add(16 + p, "planète en signe");
    {
        ScriptRules &r = add(0x0020, "éléments et modes");
        for (char c = '1'; c <= '8'; ++c)
            r.textVariables[QChar(c)] = 2;
        r.va1Values = kInfluenceVa1;
        r.va2Values = kInfluenceVa2;
        ScriptRules copy = r;
        copy.number = 0x0030;
        copy.section = "avant les aspects";
        s.push_back(copy);
    }
    for (int n : {0x31, 0x32, 0x33}) {
        ScriptRules &r = add(n, "aspects");
        r.textVariables = {{'1', 11}}; // "Conjonction"
        r.operatorVariable = true;
    }
    add(0x0040, "maisons I à VI, puis VII à XII").va1Values = {"RAP", "LEN"};
    for (int h = 1; h <= 12; ++h)
        add(64 + h, "maison en signe").textVariables = {{'1', 10}, {'2', 10}};
    add(0x0050, "maîtres des maisons");
    for (int h = 1; h <= 12; ++h) {
        ScriptRules &r = add(80 + h, "maître de maison");
        r.textVariables = {{'1', 7}}; // "MERCURE"
        r.pointVariable = true;
    }
    add(0x0060, "planètes en maisons");
    for (int h = 1; h <= 12; ++h)
        add(96 + h, "planètes dans une maison");
    add(0x0080, "noeuds lunaires");
    add(0x0090, "lune noire");
    add(0x0091, "lune noire");
    add(0x0092, "lune noire");
    add(0x00A0, "part de fortune");
    add(0xFF01, "conclusion");
    return s;
}

struct Problems {
    QStringList list;
    void add(qsizetype line, const QString &what) { list << QStringLiteral("line %1: %2").arg(line + 1).arg(what); }
};

void checkCondition(const QString &line, qsizetype n, const ScriptRules &rules, Problems &p)
{
    static const QRegularExpression form(QStringLiteral("^#IFEQ (...) (..) (...)$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) {
        p.add(n, QStringLiteral("condition not in the form \"#IFEQ AAA OP BBB\": ") + line);
        return;
    }
    const QString op1 = m.captured(1);
    const QString op = m.captured(2);
    const QString op2 = m.captured(3);

    if (op == QLatin1String("%1")) {
        if (!rules.operatorVariable)
            p.add(n, QStringLiteral("the operator variable is not set for this script"));
        if (!chartCodes().contains(op2))
            p.add(n, QStringLiteral("aspect with an unknown code: ") + op2);
    } else if (!kOperators.contains(op)) {
        p.add(n, QStringLiteral("unknown operator: ") + op);
        return;
    }

    const bool comparison = op == QLatin1String("==");
    if (op1 == QLatin1String("%1 ")) {
        if (!rules.pointVariable)
            p.add(n, QStringLiteral("the point variable is not set for this script"));
    } else if (op1 == QLatin1String("VA1") || op1 == QLatin1String("VA2")) {
        if (!comparison)
            p.add(n, op1 + QStringLiteral(" is only compared with =="));
    } else if (!chartCodes().contains(op1)) {
        p.add(n, QStringLiteral("unknown operand: ") + op1);
    }

    if (comparison) {
        const QStringList &values = op1 == QLatin1String("VA1") ? rules.va1Values : rules.va2Values;
        if (op1 != QLatin1String("VA1") && op1 != QLatin1String("VA2"))
            p.add(n, QStringLiteral("== compares VA1 or VA2, not ") + op1);
        else if (values.isEmpty())
            p.add(n, op1 + QStringLiteral(" is not set for this script"));
        else if (!values.contains(op2))
            p.add(n, op1 + QStringLiteral(" never holds ") + op2 + QStringLiteral(" here"));
    } else if (op == QLatin1String("IN")) {
        if (!kElements.contains(op2) && !kSigns.contains(op2))
            p.add(n, QStringLiteral("IN takes an element or a sign: ") + op2);
    } else if (op == QLatin1String("IM")) {
        if (!houses().contains(op2))
            p.add(n, QStringLiteral("IM takes a house M01 to M12: ") + op2);
    } else if (op == QLatin1String("PR")) {
        if (!kPoints.contains(op2))
            p.add(n, QStringLiteral("PR takes a chart point: ") + op2);
    } else if (kAspectOperators.contains(op)) {
        if (!chartCodes().contains(op2))
            p.add(n, QStringLiteral("aspect with an unknown code: ") + op2);
        if (op1 == op2)
            p.add(n, QStringLiteral("aspect of a point with itself"));
    }
}

void checkText(const QString &line, qsizetype n, bool centred, const ScriptRules &rules, Problems &p)
{
    if (line.trimmed().isEmpty()) {
        p.add(n, QStringLiteral("line of blanks (an empty line was meant?)"));
        return;
    }
    QString body = line;
    if (body.startsWith(QLatin1Char('@'))) {
        if (centred)
            p.add(n, QStringLiteral("style marker in a centred line would be printed"));
        else if (!body.startsWith(QLatin1String("@B")) && !body.startsWith(QLatin1String("@I")))
            p.add(n, QStringLiteral("unknown style marker"));
        body = body.mid(2);
    }
    int width = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != QLatin1Char('%')) {
            ++width;
            continue;
        }
        // Every "%" belongs to a variable: a stray one could pair with a later
        // sign and swallow the text between them.
        if (i + 2 < body.size() && body[i + 2] == QLatin1Char('%')) {
            const QChar x = body[i + 1];
            if (!rules.textVariables.contains(x))
                p.add(n, QStringLiteral("text variable %%1% is not set for this script").arg(x));
            width += rules.textVariables.value(x, 0);
            i += 2;
        } else {
            p.add(n, QStringLiteral("\"%\" outside a variable"));
            ++width;
        }
    }
    if (width > kReportWidth)
        p.add(n, QStringLiteral("%1 columns, wider than the report's %2").arg(width).arg(kReportWidth));
}

} // namespace

const std::vector<ScriptRules> &ArchiveScripts()
{
    static const std::vector<ScriptRules> scripts = buildScripts();
    return scripts;
}

QString MemberName(int number)
{
    return QStringLiteral("DATA") + QString::number(number, 16).rightJustified(4, QLatin1Char('0')).toUpper()
           + QStringLiteral(".TXT");
}

QStringList SplitCrLf(const QByteArray &bytes, QStringList *problems)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0' || c == '\x1A') {
            *problems << QStringLiteral("line %1: NUL or Ctrl-Z would end the script").arg(lines.size() + 1);
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines << DecodeCp1252(bytes.sliced(start, i - start));
            start = ++i + 1;
        } else if (c == '\r' || c == '\n') {
            *problems << QStringLiteral("line %1: line end other than CR LF").arg(lines.size() + 1);
        }
    }
    if (start < bytes.size())
        *problems << QStringLiteral("last line without CR LF");
    return lines;
}

QStringList CheckScript(const QStringList &lines, const ScriptRules &rules)
{
    Problems p;
    if (lines.isEmpty() || lines.front() != QLatin1String("#WIND"))
        p.add(0, QStringLiteral("the first line is not #WIND: the text would be read as code page 850"));
    int depth = 0;
    bool centred = false;
    bool anyText = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.isEmpty() || line.startsWith(QLatin1Char('{')))
            continue;
        if (!line.startsWith(QLatin1Char('#'))) {
            checkText(line, n, centred, rules, p);
            anyText = true;
            continue;
        }
        const QString keyword = line.mid(1, 4);
        if (keyword == QLatin1String("IFEQ")) {
            checkCondition(line, n, rules, p);
            ++depth;
            continue;
        }
        // The interpreter reads only the keyword; anything after it is taken as a
        // mistake here so that no line looks as if it did more than it does.
        if (line.size() != 5)
            p.add(n, QStringLiteral("text after the directive: ") + line);
        if (keyword == QLatin1String("ENDB")) {
            if (depth == 0)
                p.add(n, QStringLiteral("#ENDB closes no block and would end the script"));
            else
                --depth;
        } else if (keyword == QLatin1String("JCEN")) {
            centred = true;
        } else if (keyword == QLatin1String("JNOR")) {
            centred = false;
        } else if (keyword == QLatin1String("WIND")) {
            if (n != 0)
                p.add(n, QStringLiteral("#WIND after the first line"));
        } else if (keyword != QLatin1String("END.")) {
            p.add(n, QStringLiteral("unknown directive: ") + line);
        }
    }
    if (depth != 0)
        p.add(lines.size() - 1, QStringLiteral("%1 block(s) left open").arg(depth));
    if (!anyText)
        p.add(0, QStringLiteral("no text at all"));
    return p.list;
}

} // namespace agenda::test
