#pragma once

// What --help prints. The texts are made at build time from the same source as
// the manual pages (docs/man/agenda.txt, docs/man/agenda-cli.txt), so the two
// always agree.

#include <QString>

#include <utility>
#include <vector>

namespace agenda {

struct THelpText {
    QString program;                                   // PROGRAM --help
    std::vector<std::pair<QString, QString>> commands; // COMMAND --help, by command name

    const QString *Command(const QString &name) const
    {
        for (const auto &[n, text] : commands)
            if (n == name)
                return &text;
        return nullptr;
    }
};

// Each defined in the executable's own generated source.
const THelpText &AgendaHelp();
const THelpText &AgendaCliHelp();

} // namespace agenda
