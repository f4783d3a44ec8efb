// libFuzzer target: any bytes as the astrology archive ASTRO.ZIP, each member
// the report could ask for taken out with the program's password. Taking out
// must not crash, hang or trip a sanitizer, whatever the directory, the
// encryption header or the deflated data claim; no member larger than the bound
// comes out; a member that cannot be had says why; and a report's single
// opening gives every member exactly as one opening per member does.

#include "archive/zip_script_archive.h"
#include "fuzz_support.h"

#include <zip.h>

#include <cstdint>

using namespace agenda;
using fuzz::Fail;

namespace {

// The names the directory lists, as the report would ask for them, and one it
// always asks for.
QStringList memberNames(const QString &path)
{
    QStringList names{QStringLiteral("DATA0012.TXT")};
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return names;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && names.size() < 8; ++i)
        if (const char *name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW))
            names << QString::fromLatin1(name);
    zip_discard(zip);
    return names;
}

void checkResult(const std::optional<QByteArray> &bytes, const QString &reason, const QString &name)
{
    static const QStringList reasons = {kArchiveUnreadable,    kArchiveNotZip,        kArchiveWrongPassword,
                                        kArchiveMemberMissing, kArchiveMemberDamaged, kArchiveMemberTooLarge};
    if (bytes && bytes->size() > kMaxScriptMemberSize)
        Fail("a member above the bound came out", name);
    if (bytes && !reason.isEmpty())
        Fail("a member that came out has a failure", name + QStringLiteral(": ") + reason);
    if (!bytes && !reasons.contains(reason))
        Fail("a member that did not come out gives no known reason", name + QStringLiteral(": ") + reason);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = fuzz::WriteScratch(QStringLiteral("ASTRO.ZIP"), bytes);
    const QStringList names = memberNames(path);

    TZipScriptArchive single(path, QStringLiteral("vesko"));
    TZipScriptArchive shared(path, QStringLiteral("vesko"));
    TScriptArchiveReading reading(shared);
    for (const QString &name : names) {
        const std::optional<QByteArray> one = single.Extract(name);
        checkResult(one, single.LastError(), name);
        const std::optional<QByteArray> first = shared.Extract(name);
        const QString firstReason = shared.LastError();
        const std::optional<QByteArray> again = shared.Extract(name);
        if (one != first || single.LastError() != firstReason)
            Fail("one opening per member and one for the report disagree", name);
        if (again != first || shared.LastError() != firstReason)
            Fail("a member asked for twice came out differently", name);
    }
    if (shared.OpenCount() > 1)
        Fail("the report's reading opened the archive more than once");

    // Under another password the same reasons, and no member above the bound.
    TZipScriptArchive wrong(path, QStringLiteral("mauvais"));
    for (const QString &name : names)
        checkResult(wrong.Extract(name), wrong.LastError(), name);
    return 0;
}
