// Writes the benchmarks' generated agenda to a file, for measuring agenda-cli
// on it (time, peak memory) and for comparing its output between versions:
//   write_agenda LINES FILE [SEED]
// Lines are written in Windows-1252 with CR LF, as the program writes them.

#include "agenda_generator.h"

#include "core/common/text_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: write_agenda LINES FILE [SEED]\n");
        return 2;
    }
    const long lines = std::strtol(argv[1], nullptr, 10);
    if (lines < 1 || lines > 100000000) {
        std::fprintf(stderr, "write_agenda: LINES from 1 to 100000000\n");
        return 2;
    }
    const auto seed = argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 20250901u;
    QString error;
    if (!agenda::WriteTextLines(QString::fromLocal8Bit(argv[2]),
                                agenda::bench::GenerateAgenda(static_cast<int>(lines), seed), &error)) {
        std::fprintf(stderr, "write_agenda: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
