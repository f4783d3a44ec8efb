// agenda-cli expand: a label or command with its bracket expressions replaced.

#include "app/cli/cli.h"

#include "core/agenda/brackets.h"
#include "core/common/clock.h"

namespace agenda::cli {

namespace {

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {QStringLiteral("date")}, {});
    if (!args.Ok())
        return Usage(args.Error());
    if (!FixToday(args.Value(QStringLiteral("date")), QStringLiteral("date")))
        return kBadUsage;
    if (args.Positional().size() != 1)
        return Usage(QStringLiteral("expand demande un texte (entre guillemets)"));
    Out(ExpandBrackets(args.Positional().front(), TClock::Today()));
    return kOk;
}

const TRegistrar registrar({QStringLiteral("expand"), run});

} // namespace

} // namespace agenda::cli
