#include "settings/ini_document.h"

#include "core/common/text_file.h"
#include "core/common/text_utils.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace agenda {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

} // namespace

bool TIniDocument::sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TIniDocument TIniDocument::FromLines(const QStringList &lines)
{
    TIniDocument doc;
    doc.m_sections.push_back(Section{});
    for (const QString &raw : lines) {
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            doc.m_sections.push_back(Section{t.mid(1, t.size() - 2).trimmed(), true, raw, {}, {}, false});
            continue;
        }
        Line line{raw, QString(), QString(), false};
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !isComment(t)) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1);
        }
        doc.m_sections.back().lines.push_back(std::move(line));
    }
    if (doc.m_sections.front().lines.empty())
        doc.m_sections.erase(doc.m_sections.begin());
    return doc;
}

TIniDocument TIniDocument::FromBytes(QByteArrayView bytes)
{
    // Editors that save in UTF-8 put this mark first; read as Windows-1252 it
    // would make the first section's header unrecognisable.
    const bool mark = bytes.startsWith(kByteOrderMark);
    if (mark)
        bytes = bytes.sliced(kByteOrderMark.size());
    TTextLines text = SplitTextFile(bytes);
    TIniDocument doc = FromLines(text.lines);
    doc.m_byteOrderMark = mark;
    doc.m_tail = std::move(text.tail);
    return doc;
}

std::optional<TIniDocument> TIniDocument::Load(const QString &path, QString *error, std::optional<QByteArray> *read)
{
    const TFileBytes file = ReadFileBytes(path);
    if (read)
        *read = file.status == TReadStatus::Missing ? std::nullopt : std::optional<QByteArray>(file.bytes);
    if (file.status == TReadStatus::Missing)
        return TIniDocument();
    if (file.status != TReadStatus::Ok) {
        if (error)
            *error = file.error;
        return std::nullopt;
    }
    return FromBytes(file.bytes);
}

QStringList TIniDocument::Lines() const
{
    QStringList out;
    for (const Section &s : m_sections) {
        if (s.hasHeader)
            out << (s.header.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.header);
        for (const Line &l : s.lines)
            out << (l.changed ? l.key + QLatin1Char('=') + l.value : l.raw);
    }
    return out;
}

QByteArray TIniDocument::Bytes() const
{
    QByteArray b = m_byteOrderMark ? kByteOrderMark.toByteArray() : QByteArray();
    b += TextBytes(Lines(), m_tail);
    return b;
}

bool TIniDocument::WriteTo(QIODevice &device, QString *error) const
{
    const QByteArray b = Bytes();
    if (device.write(b) != b.size()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

bool TIniDocument::Save(const QString &path, QString *error) const
{
    return WriteTextBytes(path, Bytes(), error);
}

// The same text for every spelling sameName takes for one: each code point
// folded alone, as QString::compare folds them.
QString TIniDocument::foldedName(const QString &name)
{
    QString folded;
    folded.reserve(name.size());
    for (char32_t c : name.toUcs4())
        folded.append(QChar::fromUcs4(QChar::toCaseFolded(c)));
    return folded;
}

const TIniDocument::Line *TIniDocument::findInSection(const Section &s, const QString &key)
{
    if (!s.indexed) {
        s.index.clear();
        for (size_t i = 0; i < s.lines.size(); ++i)
            if (!s.lines[i].key.isEmpty())
                s.index.try_emplace(foldedName(s.lines[i].key), i);
        s.indexed = true;
    }
    const auto it = s.index.find(foldedName(key));
    if (it == s.index.end())
        return nullptr;
    const Line &l = s.lines[it->second];
    return sameName(l.key, key) ? &l : nullptr;
}

const TIniDocument::Line *TIniDocument::findLine(const QString &section, const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const Section &s : m_sections)
        if (s.hasHeader && sameName(s.name, section))
            if (const Line *l = findInSection(s, key))
                return l;
    return nullptr;
}

TIniDocument::Line *TIniDocument::findLine(const QString &section, const QString &key)
{
    return const_cast<Line *>(std::as_const(*this).findLine(section, key));
}

bool TIniDocument::HasSection(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.hasHeader && sameName(s.name, section))
            return true;
    return false;
}

bool TIniDocument::HasKey(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

std::optional<QString> TIniDocument::Value(const QString &section, const QString &key) const
{
    if (const Line *l = findLine(section, key))
        return l->value;
    return std::nullopt;
}

QString TIniDocument::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    return Value(section, key).value_or(fallback);
}

void TIniDocument::SetValue(const QString &section, const QString &key, const QString &value, const TPlace &place)
{
    const QString v = OneLine(value);
    if (Line *l = findLine(section, key)) {
        if (l->value != v || l->changed) {
            l->value = v;
            l->changed = true;
        }
        return;
    }
    Line line{QString(), OneLine(key).remove(QLatin1Char('=')).trimmed(), v, true};
    auto keyIs = [](const QString &name) {
        return [name](const Line &l) { return !name.isEmpty() && !l.key.isEmpty() && sameName(l.key, name); };
    };
    if (!place.after.isEmpty() || !place.before.isEmpty()) {
        for (Section &s : m_sections) {
            if (!s.hasHeader || !sameName(s.name, section))
                continue;
            if (auto it = std::find_if(s.lines.begin(), s.lines.end(), keyIs(place.after)); it != s.lines.end()) {
                s.lines.insert(std::next(it), std::move(line));
                s.Forget();
                return;
            }
            if (auto it = std::find_if(s.lines.begin(), s.lines.end(), keyIs(place.before)); it != s.lines.end()) {
                s.lines.insert(it, std::move(line));
                s.Forget();
                return;
            }
        }
    }
    Section *target = &sectionNamed(section);
    // After the last non-blank line, so that the blank lines ending the section
    // keep separating it from the next. Only blank lines move, so the index
    // stays right with the new key added.
    auto at = target->lines.end();
    while (at != target->lines.begin() && std::prev(at)->Blank())
        --at;
    const size_t row = static_cast<size_t>(at - target->lines.begin());
    if (target->indexed)
        target->index.try_emplace(foldedName(line.key), row);
    target->lines.insert(at, std::move(line));
}

TIniDocument::Section &TIniDocument::sectionNamed(const QString &name)
{
    for (Section &s : m_sections)
        if (s.hasHeader && sameName(s.name, name))
            return s;
    // A blank line between sections, as a person would write the file.
    if (!m_sections.empty()) {
        Section &last = m_sections.back();
        if (last.lines.empty() ? last.hasHeader : !last.lines.back().Blank())
            last.lines.push_back(Line{QStringLiteral(""), QString(), QString(), false});
    }
    m_sections.push_back(Section{name, true, QString(), {}, {}, false});
    return m_sections.back();
}

void TIniDocument::AddSection(const QString &name)
{
    sectionNamed(name);
}

void TIniDocument::RemoveKey(const QString &section, const QString &key)
{
    for (Section &s : m_sections) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        std::erase_if(s.lines, [&](const Line &l) { return !l.key.isEmpty() && sameName(l.key, key); });
        s.Forget();
    }
}

void TIniDocument::ClearSection(const QString &section)
{
    for (Section &s : m_sections) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        std::erase_if(s.lines, [](const Line &l) { return !l.Blank(); });
        s.Forget();
    }
}

void TIniDocument::EraseSection(const QString &section)
{
    std::erase_if(m_sections, [&](const Section &s) { return s.hasHeader && sameName(s.name, section); });
}

QStringList TIniDocument::SectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections) {
        if (!s.hasHeader)
            continue;
        bool seen = false;
        for (const QString &n : names)
            seen = seen || sameName(n, s.name);
        if (!seen)
            names << s.name;
    }
    return names;
}

QStringList TIniDocument::Keys(const QString &section) const
{
    QStringList keys;
    for (const Section &s : m_sections) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        for (const Line &l : s.lines)
            if (!l.key.isEmpty())
                keys << l.key;
    }
    return keys;
}

} // namespace agenda
