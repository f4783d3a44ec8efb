// The libraries the built programs ask the dynamic loader for, read from their
// ELF dynamic section: the window maps its sound libraries only when a sound
// plays, through its plugin, so the window program itself must not need them.

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <optional>

namespace {

// The DT_NEEDED entries of a 64-bit ELF file, or nothing when it is not one
// or its dynamic section does not hold together.
std::optional<QStringList> NeededLibraries(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    const auto size = static_cast<quint64>(bytes.size());
    auto inFile = [size](quint64 offset, quint64 length) { return offset <= size && length <= size - offset; };

    Elf64_Ehdr header;
    if (!inFile(0, sizeof header))
        return std::nullopt;
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_shentsize != sizeof(Elf64_Shdr)
        || !inFile(header.e_shoff, quint64{header.e_shnum} * sizeof(Elf64_Shdr)))
        return std::nullopt;
    auto section = [&](quint64 index) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.constData() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof s);
        return s;
    };

    QStringList needed;
    bool dynamicSeen = false;
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC)
            continue;
        if (dynamic.sh_link >= header.e_shnum || !inFile(dynamic.sh_offset, dynamic.sh_size))
            return std::nullopt;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        if (!inFile(strings.sh_offset, strings.sh_size))
            return std::nullopt;
        dynamicSeen = true;
        for (quint64 at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.constData() + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size)
                continue;
            const char *name = bytes.constData() + strings.sh_offset + entry.d_un.d_val;
            needed << QString::fromLatin1(name,
                                          static_cast<qsizetype>(strnlen(name, strings.sh_size - entry.d_un.d_val)));
        }
    }
    if (!dynamicSeen)
        return std::nullopt;
    return needed;
}

bool AnyStartsWith(const QStringList &names, const char *prefix)
{
    for (const QString &name : names)
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

struct LinkCase {
    const char *name;
    const char *file; // in the program folder
    std::vector<const char *> needed;
    std::vector<const char *> notNeeded;
};

class ProgramLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(ProgramLinks, AsksTheLoaderForItsOwnLibrariesOnly)
{
    const LinkCase &c = GetParam();
    const auto needed = NeededLibraries(QStringLiteral(AGENDA_PROGRAM_DIR "/") + QLatin1String(c.file));
    ASSERT_TRUE(needed) << c.file << " is not a readable ELF file with a dynamic section";
    for (const char *library : c.needed)
        EXPECT_TRUE(AnyStartsWith(*needed, library))
            << c.file << " needs " << library << ": " << needed->join(QLatin1Char(' ')).toStdString();
    for (const char *library : c.notNeeded)
        EXPECT_FALSE(AnyStartsWith(*needed, library))
            << c.file << " must not need " << library << ": " << needed->join(QLatin1Char(' ')).toStdString();
}

// Multimedia brings Network and the sound server's client with it; libzip the
// cryptography library and bzip2.
const LinkCase kLinks[] = {
    {"Window",
     "agenda",
     {"libQt6Widgets.so"},
     {"libQt6Multimedia", "libQt6Network", "libpulse", "libQt6PrintSupport", "libzip"}},
    {"SoundPlugin", "lib/agenda_sound.so", {"libQt6Multimedia.so"}, {"libQt6Widgets"}},
    {"PrintPlugin", "lib/agenda_print.so", {"libQt6PrintSupport.so"}, {"libzip"}},
    {"ArchivePlugin", "lib/agenda_archive.so", {"libzip.so"}, {"libQt6PrintSupport"}},
};

INSTANTIATE_TEST_SUITE_P(Built, ProgramLinks, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

} // namespace
