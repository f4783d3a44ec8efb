// agenda-astropack [--password PW] OUTPUT SOURCE...
// Packs the interpretation scripts into the program's ASTRO.ZIP. Each source is a
// UTF-8 text file named DATAxxxx.txt (four upper-case hexadecimal digits); it
// becomes the member DATAxxxx.TXT in Windows-1252 with CR LF line ends, opened by
// a "#WIND" line so that the interpreter reads it without the DOS code-page
// conversion. Members are deflated and protected with traditional PKWARE
// encryption under the password (default "vesko", the program's own default).
//
// The archive is rebuilt only when its contents would change: the member order,
// names, modification time and texts are fixed, but the encryption header of each
// member is random by design, so an unchanged archive is left as it is rather than
// rewritten with new random bytes.

#include "core/common/codec.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr const char *kDefaultPassword = "vesko";
// 1 January 2020, 00:00:00 UTC: even seconds, as the zip time has a two-second step.
constexpr time_t kMemberTime = 1577836800;

struct Member {
    QString name;     // DATAxxxx.TXT
    QByteArray bytes; // what the interpreter reads
};

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "agenda-astropack: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

QString where(const QString &path, qsizetype line)
{
    return QStringLiteral("%1:%2: ").arg(path).arg(line + 1);
}

// The member made from one source file, or a build error naming the file and line.
Member readSource(const QString &path)
{
    static const QRegularExpression namePattern(QStringLiteral("^DATA([0-9A-F]{4})\\.txt$"));
    const QString fileName = QFileInfo(path).fileName();
    const QRegularExpressionMatch m = namePattern.match(fileName);
    if (!m.hasMatch())
        fail(QStringLiteral("%1: a script is named DATA + four upper-case hexadecimal digits + .txt "
                            "(for example DATA0012.txt)")
                 .arg(path));

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot read: %2").arg(path, in.errorString()));
    const QByteArray raw = in.readAll();
    // A leading byte order mark, as some editors write, is dropped by the decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    if (utf8.hasError())
        fail(QStringLiteral("%1: not valid UTF-8").arg(path));

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    QByteArray bytes = QByteArrayLiteral("#WIND\r\n");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.startsWith(QLatin1String("#WIND")))
            fail(where(path, i)
                 + QStringLiteral("remove the #WIND line: the packer puts it at the "
                                  "head of every member itself"));
        for (QChar c : l) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
                fail(where(path, i)
                     + QStringLiteral("control character U+%1 (tabs included): use spaces")
                           .arg(QString::number(u, 16).rightJustified(4, QLatin1Char('0')).toUpper()));
            if (!agenda::IsCp1252Char(c))
                fail(where(path, i)
                     + QStringLiteral("'%1' (U+%2) has no Windows-1252 form")
                           .arg(c)
                           .arg(QString::number(u, 16).rightJustified(4, QLatin1Char('0')).toUpper()));
        }
        bytes += agenda::EncodeCp1252(l);
        bytes += "\r\n";
    }
    return Member{QStringLiteral("DATA") + m.captured(1) + QStringLiteral(".TXT"), bytes};
}

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

std::optional<QByteArray> readMember(zip_t *z, zip_uint64_t index, const char *password)
{
    zip_file_t *f = zip_fopen_index_encrypted(z, index, 0, password);
    if (!f)
        return std::nullopt;
    QByteArray data;
    char buffer[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
        data.append(buffer, qsizetype(n));
    const bool ok = n == 0;
    zip_fclose(f);
    if (!ok)
        return std::nullopt;
    return data;
}

// Whether the archive at path already holds exactly these members, packed as this
// tool packs them.
bool archiveHolds(const QString &path, const std::vector<Member> &members, const char *password)
{
    int error = 0;
    ZipPtr z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!z || zip_get_num_entries(z.get(), 0) != zip_int64_t(members.size()))
        return false;
    for (zip_uint64_t i = 0; i < members.size(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), i, 0, &st) != 0)
            return false;
        const zip_uint64_t need = ZIP_STAT_NAME | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if ((st.valid & need) != need || QString::fromUtf8(st.name) != members[i].name || st.mtime != kMemberTime
            || st.comp_method != ZIP_CM_DEFLATE || st.encryption_method != ZIP_EM_TRAD_PKWARE)
            return false;
        const std::optional<QByteArray> data = readMember(z.get(), i, password);
        if (!data || *data != members[i].bytes)
            return false;
    }
    return true;
}

// A member's text as a libzip source whose own time is the fixed member time. The
// encryption header's check byte is taken from the source's time, not from the
// time set on the entry, so a plain buffer source (stamped "now") would give
// members that no reader accepts.
struct MemberSource {
    const QByteArray *bytes = nullptr;
    zip_uint64_t pos = 0;
    zip_error_t error{};
};

zip_int64_t memberSourceCallback(void *userdata, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto *s = static_cast<MemberSource *>(userdata);
    const auto size = zip_uint64_t(s->bytes->size());
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        s->pos = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(len, size - s->pos);
        std::memcpy(data, s->bytes->constData() + s->pos, n);
        s->pos += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = size;
        st->mtime = kMemberTime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

void writeArchive(const QString &path, const std::vector<Member> &members, const char *password)
{
    int error = 0;
    // libzip writes into a temporary file and renames it over the old archive when
    // closing, so a failed build never leaves half an archive behind.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        fail(QStringLiteral("%1: cannot create: %2").arg(path, text));
    }
    auto zipFailure = [&](const QString &what) {
        const QString text = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        fail(QStringLiteral("%1: %2: %3").arg(path, what, text));
    };
    // The sources are read while the archive is closed, so they live until then.
    std::vector<std::unique_ptr<MemberSource>> sources;
    for (const Member &m : members) {
        sources.push_back(std::make_unique<MemberSource>());
        sources.back()->bytes = &m.bytes;
        zip_error_init(&sources.back()->error);
        zip_source_t *src = zip_source_function(z, memberSourceCallback, sources.back().get());
        if (!src)
            zipFailure(m.name);
        const zip_int64_t index = zip_file_add(z, m.name.toLatin1().constData(), src, 0);
        if (index < 0) {
            zip_source_free(src);
            zipFailure(m.name);
        }
        const auto i = zip_uint64_t(index);
        if (zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9) != 0
            || zip_file_set_encryption(z, i, ZIP_EM_TRAD_PKWARE, password) != 0
            || zip_file_set_mtime(z, i, kMemberTime, 0) != 0)
            zipFailure(m.name);
    }
    if (zip_close(z) != 0)
        zipFailure(QStringLiteral("cannot write"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The zip time is a local time; packing in UTC makes it the same on every machine.
    setenv("TZ", "UTC0", 1);
    tzset();

    QByteArray password = kDefaultPassword;
    QStringList paths;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--password" && i + 1 < argc)
            password = argv[++i];
        else if (arg.startsWith("--password="))
            password = arg.mid(11);
        else
            paths << QString::fromLocal8Bit(arg);
    }
    if (paths.size() < 2 || password.isEmpty()) {
        std::fprintf(stderr, "usage: agenda-astropack [--password PW] OUTPUT SOURCE...\n");
        return 2;
    }
    const QString output = paths.takeFirst();

    std::vector<Member> members;
    for (const QString &p : paths)
        members.push_back(readSource(p));
    std::sort(members.begin(), members.end(), [](const Member &a, const Member &b) { return a.name < b.name; });
    for (size_t i = 1; i < members.size(); ++i)
        if (members[i].name == members[i - 1].name)
            fail(QStringLiteral("two sources for %1").arg(members[i].name));

    if (!archiveHolds(output, members, password.constData()))
        writeArchive(output, members, password.constData());
    return 0;
}
