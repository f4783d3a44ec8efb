// agenda-manpage SOURCE PAGE HELP_CPP FUNCTION VERSION [HTML]
// Makes a program's manual page (troff, for man) and its --help texts (a C++
// source defining `const agenda::THelpText &FUNCTION()`) from one source in
// docs/man/, so that the two never tell different things; and, when asked,
// the same page as HTML for a web browser (the about box's link opens it).
//
// The source, line by line:
//   # ...                      a comment
//   @page NAME SECTION         the program and the manual section
//   @name TEXT                 the one-line description of NAME
//   @synopsis USAGE            one line of the synopsis (repeatable)
//   @section TITLE [help]      a section; "help" also puts it into --help
//   @item TAG                  a tagged paragraph (options, files, exit codes)
//   @text                      back to the section's own paragraphs after items
//   @commands                  the COMMANDS section: the @command entries follow
//   @command NAME              a command; COMMAND --help prints its entry
//   @usage USAGE               its usage, without the program's name
//   @option TAG                one of its options
//   @example                   the lines up to the next blank line, verbatim
//   @footer TEXT               the last line of --help
// Other lines are text; a blank line ends a paragraph, a paragraph starting
// with "- " is a bullet, `x` is shown in bold. In usages and tags, words
// starting with "-" or "/" and the first word are bold, words in capitals
// (placeholders: FILE, DDMMYYYY) italic.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kHelpWidth = 79;

struct TPart {
    enum TKind { Paragraph, Bullet, Example, Item } kind = Paragraph;
    QString text;              // Paragraph, Bullet; the tag of an Item
    QStringList lines;         // Example
    std::vector<TPart> blocks; // the paragraphs of an Item
};

struct TCommand {
    QString name, usage;
    std::vector<TPart> parts; // paragraphs, then @option items
};

struct TSection {
    QString title;
    bool help = false;
    bool commands = false;
    std::vector<TPart> parts;
};

struct TPage {
    QString name;
    QString section = QStringLiteral("1");
    QString summary;
    QStringList synopsis;
    QString footer;
    std::vector<TSection> sections;
    std::vector<TCommand> commands;
};

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "agenda-manpage: %s\n", message.toUtf8().constData());
    std::exit(1);
}

TPage parse(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    TPage page;
    std::vector<TPart> *target = nullptr;  // where paragraphs go
    std::vector<TPart> *section = nullptr; // the section's or command's own parts
    TPart *paragraph = nullptr;
    bool example = false;
    int number = 0;
    const auto where = [&]() { return QStringLiteral("%1:%2: ").arg(path).arg(number); };
    for (const QString &raw : lines) {
        ++number;
        const QString line = raw.trimmed();
        if (example) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('@'))) {
                example = false;
                paragraph = nullptr;
                if (line.isEmpty())
                    continue;
            } else {
                QString kept = raw;
                while (kept.endsWith(QLatin1Char(' ')) || kept.endsWith(QLatin1Char('\r')))
                    kept.chop(1);
                target->back().lines << kept;
                continue;
            }
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.isEmpty()) {
            paragraph = nullptr;
            continue;
        }
        if (line.startsWith(QLatin1Char('@'))) {
            paragraph = nullptr;
            const QString directive = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            if (directive == QLatin1String("@page")) {
                page.name = rest.section(QLatin1Char(' '), 0, 0);
                page.section = rest.section(QLatin1Char(' '), 1, 1);
            } else if (directive == QLatin1String("@name")) {
                page.summary = rest;
            } else if (directive == QLatin1String("@synopsis")) {
                page.synopsis << rest;
            } else if (directive == QLatin1String("@footer")) {
                page.footer = rest;
            } else if (directive == QLatin1String("@section") || directive == QLatin1String("@commands")) {
                TSection s;
                if (directive == QLatin1String("@commands")) {
                    s.title = QStringLiteral("COMMANDS");
                    s.commands = true;
                } else {
                    s.help = rest.endsWith(QLatin1String(" help"));
                    s.title = s.help ? rest.chopped(5).trimmed() : rest;
                }
                page.sections.push_back(s);
                section = target = &page.sections.back().parts;
            } else if (directive == QLatin1String("@command")) {
                if (page.sections.empty() || !page.sections.back().commands)
                    fail(where() + QStringLiteral("@command outside @commands"));
                page.commands.push_back({rest, QString(), {}});
                section = target = &page.commands.back().parts;
            } else if (directive == QLatin1String("@usage")) {
                if (page.commands.empty())
                    fail(where() + QStringLiteral("@usage outside @command"));
                page.commands.back().usage = rest;
            } else if (directive == QLatin1String("@item") || directive == QLatin1String("@option")) {
                if (!section)
                    fail(where() + directive + QStringLiteral(" outside a section"));
                TPart item;
                item.kind = TPart::Item;
                item.text = rest;
                section->push_back(item);
                target = &section->back().blocks;
            } else if (directive == QLatin1String("@text")) {
                target = section;
            } else if (directive == QLatin1String("@example")) {
                if (!target)
                    fail(where() + QStringLiteral("@example outside a section"));
                TPart e;
                e.kind = TPart::Example;
                target->push_back(e);
                example = true;
            } else {
                fail(where() + QStringLiteral("unknown directive %1").arg(directive));
            }
            continue;
        }
        if (!target)
            fail(where() + QStringLiteral("text outside a section"));
        if (!paragraph) {
            TPart p;
            QString text = line;
            if (text.startsWith(QLatin1String("- "))) {
                p.kind = TPart::Bullet;
                text = text.mid(2).trimmed();
            }
            p.text = text;
            target->push_back(p);
            paragraph = &target->back();
        } else {
            paragraph->text += QLatin1Char(' ') + line;
        }
    }
    if (page.name.isEmpty())
        fail(path + QStringLiteral(": no @page"));
    for (const TCommand &c : page.commands)
        if (c.usage.isEmpty())
            fail(path + QStringLiteral(": command %1 has no @usage").arg(c.name));
    return page;
}

// ---- troff

QString escapeTroff(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-')
            out += QStringLiteral("\\-");
        else
            out += c;
    }
    return out;
}

// Text with `bold` marks.
QString troffText(const QString &text)
{
    QString out;
    bool bold = false;
    QString run;
    for (const QChar c : text) {
        if (c == u'`') {
            out += escapeTroff(run);
            run.clear();
            out += bold ? QStringLiteral("\\fR") : QStringLiteral("\\fB");
            bold = !bold;
        } else {
            run += c;
        }
    }
    out += escapeTroff(run);
    if (bold)
        out += QStringLiteral("\\fR");
    // Paths and names ($XDG_CONFIG_HOME/autostart) are not hyphenated.
    QStringList words = out.split(QLatin1Char(' '));
    for (QString &w : words)
        if (w.contains(QLatin1Char('/')) || w.contains(QLatin1Char('_')) || w.contains(QLatin1Char('$')))
            w.prepend(QStringLiteral("\\%"));
    out = words.join(QLatin1Char(' '));
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'[' || c == u']' || c == u'|' || c == u'"' || c == u'(' || c == u')' || c == u'{'
           || c == u'}' || c == u'=' || c == u',';
}

// A usage or a tag: options and the leading words (the program, the command)
// bold, placeholders italic.
QString troffUsage(const QString &usage)
{
    QString out;
    bool leading = true;
    int depth = 0;
    bool quoted = false;
    qsizetype i = 0;
    while (i < usage.size()) {
        const QChar c = usage.at(i);
        if (isSeparator(c)) {
            if (c != u' ')
                leading = false;
            if (c == u'[')
                ++depth;
            else if (c == u']')
                depth = std::max(0, depth - 1);
            else if (c == u'"')
                quoted = !quoted;
            // A line breaks between the groups of a usage, never within one.
            out += (c == u' ' && (depth > 0 || quoted)) ? QStringLiteral("\\ ") : escapeTroff(QString(c));
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < usage.size() && !isSeparator(usage.at(j)))
            ++j;
        const QString word = usage.mid(i, j - i);
        const bool option = word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('/'));
        const bool placeholder = word != word.toLower() && word == word.toUpper();
        if (placeholder || option)
            leading = false;
        if (option || leading)
            out += QStringLiteral("\\fB") + escapeTroff(word) + QStringLiteral("\\fR");
        else if (placeholder)
            out += QStringLiteral("\\fI") + escapeTroff(word) + QStringLiteral("\\fR");
        else
            out += escapeTroff(word);
        i = j;
    }
    return out;
}

void troffParts(const std::vector<TPart> &parts, QString &out, bool usageTags)
{
    for (const TPart &p : parts) {
        switch (p.kind) {
        case TPart::Paragraph:
            out += QStringLiteral(".PP\n") + troffText(p.text) + QLatin1Char('\n');
            break;
        case TPart::Bullet:
            out += QStringLiteral(".IP \\(bu 2\n") + troffText(p.text) + QLatin1Char('\n');
            break;
        case TPart::Example:
            out += QStringLiteral(".PP\n.nf\n");
            for (const QString &l : p.lines)
                out += QStringLiteral("\\&") + escapeTroff(l) + QLatin1Char('\n');
            out += QStringLiteral(".fi\n");
            break;
        case TPart::Item: {
            out += QStringLiteral(".TP\n")
                   + (usageTags ? troffUsage(p.text)
                                : QStringLiteral("\\fB") + escapeTroff(p.text) + QStringLiteral("\\fR"))
                   + QLatin1Char('\n');
            bool firstBlock = true;
            for (const TPart &b : p.blocks) {
                if (!firstBlock)
                    out += QStringLiteral(".IP\n");
                if (b.kind == TPart::Example) {
                    out += QStringLiteral(".nf\n");
                    for (const QString &l : b.lines)
                        out += QStringLiteral("\\&") + escapeTroff(l) + QLatin1Char('\n');
                    out += QStringLiteral(".fi\n");
                } else {
                    out += troffText(b.text) + QLatin1Char('\n');
                }
                firstBlock = false;
            }
            break;
        }
        }
    }
}

QString troff(const TPage &page, const QString &version, const QString &source)
{
    QString out;
    out += QStringLiteral(".\\\" -*- coding: UTF-8 -*-\n");
    out += QStringLiteral(".\\\" Made by agenda-manpage from %1: edit that file, not this one.\n").arg(source);
    out += QStringLiteral(".TH %1 %2 \"\" \"Agenda %3\" \"User Commands\"\n")
               .arg(escapeTroff(page.name.toUpper()), page.section, version);
    out += QStringLiteral(".SH NAME\n") + escapeTroff(page.name) + QStringLiteral(" \\- ") + troffText(page.summary)
           + QLatin1Char('\n');
    out += QStringLiteral(".SH SYNOPSIS\n.nf\n");
    for (const QString &s : page.synopsis)
        out += troffUsage(s) + QLatin1Char('\n');
    out += QStringLiteral(".fi\n");
    for (const TSection &s : page.sections) {
        out += QStringLiteral(".SH ") + escapeTroff(s.title) + QLatin1Char('\n');
        troffParts(s.parts, out, s.title == QLatin1String("OPTIONS"));
        if (!s.commands)
            continue;
        for (const TCommand &c : page.commands) {
            out += QStringLiteral(".SS ") + escapeTroff(c.name) + QLatin1Char('\n');
            out += QStringLiteral(".PP\n.ad l\n.nh\n") + troffUsage(page.name + QLatin1Char(' ') + c.usage)
                   + QStringLiteral("\n.hy\n.ad\n");
            troffParts(c.parts, out, true);
        }
    }
    return out;
}

// ---- HTML

QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped();
}

// Text with `bold` marks; the names of the program's other pages ("agenda-cli(1)")
// link to them, which lie beside this one.
QString htmlText(const QString &text)
{
    QString out;
    const QStringList runs = text.split(QLatin1Char('`'));
    for (qsizetype i = 0; i < runs.size(); ++i)
        out += i % 2 ? QStringLiteral("<b>") + escapeHtml(runs[i]) + QStringLiteral("</b>") : escapeHtml(runs[i]);
    static const QRegularExpression page(QStringLiteral("\\b(agenda(?:-[a-z]+)?)\\(1\\)"));
    out.replace(page, QStringLiteral("<a href=\"\\1.html\">\\1(1)</a>"));
    return out;
}

// A usage or a tag: options and the leading words bold, placeholders italic.
QString htmlUsage(const QString &usage)
{
    QString out;
    bool leading = true;
    qsizetype i = 0;
    while (i < usage.size()) {
        const QChar c = usage.at(i);
        if (isSeparator(c)) {
            if (c != u' ')
                leading = false;
            out += escapeHtml(QString(c));
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < usage.size() && !isSeparator(usage.at(j)))
            ++j;
        const QString word = usage.mid(i, j - i);
        const bool option = word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('/'));
        const bool placeholder = word != word.toLower() && word == word.toUpper();
        if (placeholder || option)
            leading = false;
        if (option || leading)
            out += QStringLiteral("<b>") + escapeHtml(word) + QStringLiteral("</b>");
        else if (placeholder)
            out += QStringLiteral("<i>") + escapeHtml(word) + QStringLiteral("</i>");
        else
            out += escapeHtml(word);
        i = j;
    }
    return out;
}

QString htmlExample(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &l : lines)
        escaped << escapeHtml(l);
    return QStringLiteral("<pre>") + escaped.join(QLatin1Char('\n')) + QStringLiteral("</pre>\n");
}

void htmlParts(const std::vector<TPart> &parts, QString &out, bool usageTags)
{
    // Bullets and items in a row make one list.
    enum class TList { None, Bullets, Items } open = TList::None;
    const auto close = [&] {
        if (open == TList::Bullets)
            out += QStringLiteral("</ul>\n");
        else if (open == TList::Items)
            out += QStringLiteral("</dl>\n");
        open = TList::None;
    };
    for (const TPart &p : parts) {
        const TList wanted = p.kind == TPart::Bullet ? TList::Bullets
                             : p.kind == TPart::Item ? TList::Items
                                                     : TList::None;
        if (wanted != open) {
            close();
            if (wanted == TList::Bullets)
                out += QStringLiteral("<ul>\n");
            else if (wanted == TList::Items)
                out += QStringLiteral("<dl>\n");
            open = wanted;
        }
        switch (p.kind) {
        case TPart::Paragraph:
            out += QStringLiteral("<p>") + htmlText(p.text) + QStringLiteral("</p>\n");
            break;
        case TPart::Bullet:
            out += QStringLiteral("<li>") + htmlText(p.text) + QStringLiteral("</li>\n");
            break;
        case TPart::Example:
            out += htmlExample(p.lines);
            break;
        case TPart::Item:
            out +=
                QStringLiteral("<dt>")
                + (usageTags ? htmlUsage(p.text) : QStringLiteral("<b>") + escapeHtml(p.text) + QStringLiteral("</b>"))
                + QStringLiteral("</dt>\n<dd>\n");
            for (const TPart &b : p.blocks)
                out += b.kind == TPart::Example ? htmlExample(b.lines)
                                                : QStringLiteral("<p>") + htmlText(b.text) + QStringLiteral("</p>\n");
            out += QStringLiteral("</dd>\n");
            break;
        }
    }
    close();
}

QString html(const TPage &page, const QString &version, const QString &source)
{
    const QString title = escapeHtml(page.name) + QLatin1Char('(') + page.section + QLatin1Char(')');
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<!-- Made by agenda-manpage from %1: edit that file, not this one. -->\n")
               .arg(source);
    out += QStringLiteral("<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1 — Agenda %2</title>\n")
               .arg(title, escapeHtml(version));
    out += QStringLiteral("<style>\nbody { font-family: sans-serif; max-width: 48em; margin: 2em auto; padding: 0 1em; "
                          "line-height: 1.45; }\npre { background: #f4f1ea; padding: 0.4em 0.6em; overflow-x: auto; }\n"
                          "dt { margin-top: 0.8em; }\ndd p { margin: 0.2em 0; }\n</style>\n</head>\n<body>\n");
    out += QStringLiteral("<h1>%1</h1>\n<p>%2 — %3</p>\n<p><i>Agenda %4</i></p>\n")
               .arg(title, escapeHtml(page.name), htmlText(page.summary), escapeHtml(version));
    out += QStringLiteral("<h2>SYNOPSIS</h2>\n<pre>");
    QStringList synopsis;
    for (const QString &s : page.synopsis)
        synopsis << htmlUsage(s);
    out += synopsis.join(QLatin1Char('\n')) + QStringLiteral("</pre>\n");
    for (const TSection &s : page.sections) {
        out += QStringLiteral("<h2>") + escapeHtml(s.title) + QStringLiteral("</h2>\n");
        htmlParts(s.parts, out, s.title == QLatin1String("OPTIONS"));
        if (!s.commands)
            continue;
        for (const TCommand &c : page.commands) {
            out += QStringLiteral("<h3>") + escapeHtml(c.name) + QStringLiteral("</h3>\n<p><code>")
                   + htmlUsage(page.name + QLatin1Char(' ') + c.usage) + QStringLiteral("</code></p>\n");
            htmlParts(c.parts, out, true);
        }
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

// ---- --help

QString plain(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('`'));
    return t;
}

// The words of text filled into lines of at most kHelpWidth columns.
QString wrap(const QString &text, int firstIndent, int indent)
{
    QString out;
    QString line(firstIndent, QLatin1Char(' '));
    bool empty = true;
    for (const QString &word : plain(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!empty && line.size() + 1 + word.size() > kHelpWidth) {
            out += line + QLatin1Char('\n');
            line = QString(indent, QLatin1Char(' '));
            empty = true;
        }
        if (!empty)
            line += QLatin1Char(' ');
        line += word;
        empty = false;
    }
    out += line + QLatin1Char('\n');
    return out;
}

// A usage filled into lines, broken only between its groups ("[--from
// DDMMYYYY]" stays whole).
QString wrapUsage(const QString &usage, int firstIndent, int indent)
{
    QStringList groups;
    QString group;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : usage) {
        if (c == u'[')
            ++depth;
        else if (c == u']')
            depth = std::max(0, depth - 1);
        else if (c == u'"')
            quoted = !quoted;
        if (c == u' ' && depth == 0 && !quoted) {
            if (!group.isEmpty())
                groups << group;
            group.clear();
        } else {
            group += c;
        }
    }
    if (!group.isEmpty())
        groups << group;
    QString out;
    QString line(firstIndent, QLatin1Char(' '));
    bool empty = true;
    for (const QString &g : groups) {
        if (!empty && line.size() + 1 + g.size() > kHelpWidth) {
            out += line + QLatin1Char('\n');
            line = QString(indent, QLatin1Char(' '));
            empty = true;
        }
        if (!empty)
            line += QLatin1Char(' ');
        line += g;
        empty = false;
    }
    return out + line + QLatin1Char('\n');
}

QString helpParts(const std::vector<TPart> &parts)
{
    QString out;
    for (const TPart &p : parts) {
        if (p.kind == TPart::Item) {
            out += QStringLiteral("  ") + plain(p.text) + QLatin1Char('\n');
            for (const TPart &b : p.blocks) {
                if (b.kind == TPart::Example) {
                    for (const QString &l : b.lines)
                        out += QStringLiteral("        ") + l + QLatin1Char('\n');
                } else {
                    out += wrap(b.text, 6, 6);
                }
            }
            continue;
        }
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        if (p.kind == TPart::Paragraph)
            out += wrap(p.text, 0, 0);
        else if (p.kind == TPart::Bullet)
            out += wrap(p.text, 2, 2).replace(0, 2, QStringLiteral("- "));
        else
            for (const QString &l : p.lines)
                out += QStringLiteral("  ") + l + QLatin1Char('\n');
    }
    return out;
}

QString titleCase(const QString &title)
{
    return title.left(1).toUpper() + title.mid(1).toLower();
}

QString programHelp(const TPage &page)
{
    QString out;
    for (qsizetype i = 0; i < page.synopsis.size(); ++i)
        out += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + page.synopsis[i] + QLatin1Char('\n');
    for (const TSection &s : page.sections) {
        if (s.commands) {
            out += QStringLiteral("\nCommands:\n");
            for (const TCommand &c : page.commands) {
                out += wrapUsage(c.usage, 2, 4);
                const auto summary = std::find_if(c.parts.begin(), c.parts.end(),
                                                  [](const TPart &p) { return p.kind == TPart::Paragraph; });
                if (summary != c.parts.end())
                    out += wrap(summary->text, 6, 6);
            }
            continue;
        }
        if (!s.help)
            continue;
        out += QLatin1Char('\n');
        if (s.title != QLatin1String("DESCRIPTION"))
            out += titleCase(s.title) + QStringLiteral(":\n");
        out += helpParts(s.parts);
    }
    if (!page.footer.isEmpty())
        out += QLatin1Char('\n') + wrap(page.footer, 0, 0);
    return out;
}

QString commandHelp(const TPage &page, const TCommand &c)
{
    QString out = wrapUsage(QStringLiteral("Usage: ") + page.name + QLatin1Char(' ') + c.usage, 0, 11);
    std::vector<TPart> text, options;
    for (const TPart &p : c.parts)
        (p.kind == TPart::Item ? options : text).push_back(p);
    if (!text.empty())
        out += QLatin1Char('\n') + helpParts(text);
    if (!options.empty())
        out += QStringLiteral("\nOptions:\n") + helpParts(options);
    return out;
}

QString cString(const QString &text)
{
    QString out = QStringLiteral("QString::fromUtf8(");
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        QString escaped = lines[i];
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        // "??" followed by some characters would be a trigraph to an old compiler.
        escaped.replace(QStringLiteral("??"), QStringLiteral("?\"\"?"));
        out += QStringLiteral("\n        \"") + escaped
               + (i + 1 < lines.size() ? QStringLiteral("\\n\"") : QStringLiteral("\""));
    }
    if (lines.size() <= 1 && text.isEmpty())
        out += QStringLiteral("\"\"");
    return out + QLatin1Char(')');
}

QString helpSource(const TPage &page, const QString &function, const QString &source)
{
    QString out;
    out += QStringLiteral("// Made by agenda-manpage from %1: edit that file, not this one.\n\n").arg(source);
    out += QStringLiteral("#include \"app/help_text.h\"\n\nnamespace agenda {\n\n");
    out += QStringLiteral("const THelpText &%1()\n{\n    static const THelpText text{%2,\n        {\n")
               .arg(function, cString(programHelp(page)));
    for (const TCommand &c : page.commands)
        out += QStringLiteral("            {QStringLiteral(\"%1\"), %2},\n").arg(c.name, cString(commandHelp(page, c)));
    out += QStringLiteral("        }};\n    return text;\n}\n\n} // namespace agenda\n");
    return out;
}

void write(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: agenda-manpage SOURCE PAGE HELP_CPP FUNCTION VERSION [HTML]\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const TPage page = parse(source);
    const QString shortSource = QStringLiteral("docs/man/") + source.section(QLatin1Char('/'), -1);
    write(QString::fromLocal8Bit(argv[2]), troff(page, QString::fromLocal8Bit(argv[5]), shortSource));
    write(QString::fromLocal8Bit(argv[3]), helpSource(page, QString::fromLocal8Bit(argv[4]), shortSource));
    if (argc == 7)
        write(QString::fromLocal8Bit(argv[6]), html(page, QString::fromLocal8Bit(argv[5]), shortSource));
    return 0;
}
