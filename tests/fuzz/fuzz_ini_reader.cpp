// libFuzzer target: any bytes as a settings file. Reading must not crash, hang
// or trip a sanitizer; the document must write back what it read; the settings
// read from it, written and read again, must stay the same; a second save must
// write the bytes of the first; and every line the program does not own
// (unknown sections and keys, comments, blank lines, the text after a Ctrl-Z)
// must come out of the save byte for byte, in its order.

#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "settings/ini_document.h"
#include "settings/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace agenda;

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "%s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

QStringList settingsText(const TParams &p)
{
    QStringList out;
    for (const TSettingKey &k : SettingKeys())
        out << k.key + QLatin1Char('=') + SettingValueText(GetSetting(k, p));
    for (const auto &e : p.REvents)
        out << SettingValueText(e.object->Date) + QLatin1Char('|') + e.object->Line + QLatin1Char('|')
                   + e.object->SourceFn + QLatin1Char('|') + QString::number(e.object->Checked);
    return out;
}

// The lines a save leaves alone, by the reading rules of the document: all but
// the entries of the known keys in their sections and the whole section of the
// remanent events, which a save rewrites. Blank lines are left out too: a save
// puts one before each section it adds.
QStringList foreignLines(const QStringList &lines)
{
    QStringList out;
    QString section;
    bool inSection = false;
    auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    auto knownSection = [&](const QString &name) {
        if (same(name, kSectionREvent))
            return true;
        for (const TSettingKey &k : SettingKeys())
            if (same(k.section, name))
                return true;
        return false;
    };
    for (const QString &raw : lines) {
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            section = t.mid(1, t.size() - 2).trimmed();
            inSection = true;
            if (!knownSection(section))
                out << raw;
            continue;
        }
        if (inSection && same(section, kSectionREvent))
            continue;
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        const bool entry = eq > 0 && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'));
        bool known = false;
        if (inSection && entry) {
            const QString key = raw.left(eq).trimmed();
            for (const TSettingKey &k : SettingKeys())
                if (same(k.section, section) && same(k.key, key))
                    known = true;
        }
        if (!known && !t.isEmpty())
            out << raw;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    TClock::SetFixed(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TIniDocument doc = TIniDocument::FromBytes(bytes);
    const QByteArray written = doc.Bytes();
    if (TIniDocument::FromBytes(written) != doc)
        fail("document reads back differently");
    if (TIniDocument::FromBytes(written).Bytes() != written)
        fail("document writes differently the second time");

    TSettingsEnvironment env;
    env.userName = QStringLiteral("marie");
    env.display = {1024, 768, 1ull << 24};
    TParams first;
    ReadSettings(doc, first, env);
    ReadREvents(doc, first.REvents);

    TIniDocument rewritten = doc;
    WriteSettings(first, rewritten);
    TParams second;
    ReadSettings(rewritten, second, env);
    ReadREvents(rewritten, second.REvents);
    if (settingsText(first) != settingsText(second))
        fail("settings change when written and read again", settingsText(first).join(QLatin1Char('\n')));

    // What the save writes, loaded and saved again, gives the same bytes.
    const QByteArray saved = rewritten.Bytes();
    TIniDocument reloaded = TIniDocument::FromBytes(saved);
    TParams third;
    ReadSettings(reloaded, third, env);
    ReadREvents(reloaded, third.REvents);
    if (settingsText(third) != settingsText(second))
        fail("settings change when the saved file is loaded");
    WriteSettings(third, reloaded);
    if (reloaded.Bytes() != saved)
        fail("a second save writes other bytes");

    // The save keeps what it does not own, in its order, and the bytes of
    // those lines come back as they were read.
    if (foreignLines(doc.Lines()) != foreignLines(TIniDocument::FromBytes(saved).Lines()))
        fail("a save changed lines it does not own",
             foreignLines(doc.Lines()).join(QLatin1Char('\n')) + QStringLiteral("\n--\n")
                 + foreignLines(TIniDocument::FromBytes(saved).Lines()).join(QLatin1Char('\n')));
    if (EncodeCp1252(DecodeCp1252(bytes)) != bytes)
        fail("the file's bytes do not survive decoding and encoding");
    const QByteArrayView mark("\xEF\xBB\xBF");
    if (bytes.startsWith(mark) != saved.startsWith(mark))
        fail("the byte-order mark was not kept");
    const TTextLines text = SplitTextFile(bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes);
    if (!saved.endsWith(text.tail))
        fail("the text after a Ctrl-Z was not written back");
    return 0;
}
