// libFuzzer target: any bytes as a settings file. Reading must not crash, hang
// or trip a sanitizer; the document must write back what it read; and the
// settings read from it, written and read again, must stay the same.

#include "core/clock.h"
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
    return 0;
}
