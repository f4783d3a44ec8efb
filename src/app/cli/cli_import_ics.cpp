// agenda-cli import-ics: the events of an iCalendar file as agenda lines, to be
// appended to an agenda file by the user. Nothing is written here.

#include "app/cli/cli.h"

#include "core/codec.h"
#include "core/ics_import.h"
#include "core/text_file.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace agenda::cli {

namespace {

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {}, {QStringLiteral("utf8")});
    if (!args.Ok())
        return Usage(args.Error());
    if (args.Positional().size() != 1)
        return Usage(QStringLiteral("import-ics wants one iCalendar file"));
    const QString path = args.Positional().front();
    // "-" is standard input, read up to the same size as a file.
    TFileBytes file;
    if (path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            Err(QStringLiteral("cannot read standard input"));
            return kFailure;
        }
        file.bytes = in.read(kMaxTextFileSize + 1);
        file.status = file.bytes.size() > kMaxTextFileSize ? TReadStatus::TooLarge : TReadStatus::Ok;
    } else {
        file = ReadFileBytes(path);
    }
    if (IsRefused(file.status)) {
        Err(RefusedFileText(path, file.status));
        return kFailure;
    }
    if (file.status == TReadStatus::Missing) {
        Err(QStringLiteral("no iCalendar file %1").arg(path));
        return kFailure;
    }
    if (file.status != TReadStatus::Ok) {
        Err(QStringLiteral("cannot read %1: %2").arg(path, file.error));
        return kFailure;
    }

    const TIcsImport import = ImportIcs(file.bytes);
    for (const QString &warning : import.warnings)
        Err(QStringLiteral("%1: %2").arg(path, warning));
    if (!import.error.isEmpty()) {
        Err(QStringLiteral("%1: %2").arg(path, import.error));
        return kFailure;
    }

    // As agenda files hold their lines, so that the output can be appended to one.
    const bool utf8 = args.Flag(QStringLiteral("utf8"));
    QByteArray out;
    bool leftOut = false;
    for (const TIcsEventLines &event : import.events) {
        if (!event.problem.isEmpty()) {
            Err(QStringLiteral("not imported: %1: %2").arg(event.name, event.problem));
            leftOut = true;
            continue;
        }
        if (!event.note.isEmpty())
            Err(QStringLiteral("imported with a loss: %1: %2").arg(event.name, event.note));
        bool lossy = false;
        for (const QString &line : event.lines) {
            if (utf8) {
                out += line.toUtf8() + '\n';
                continue;
            }
            lossy = lossy || !std::all_of(line.begin(), line.end(), [](QChar c) { return IsCp1252Char(c); });
            out += EncodeCp1252(line) + "\r\n";
        }
        if (lossy)
            Err(QStringLiteral("imported with a loss: %1: characters that an agenda file cannot hold are written as \"?\"")
                    .arg(event.name));
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return leftOut ? kFailure : kOk;
}

const TRegistrar registrar({QStringLiteral("import-ics"), run});

} // namespace

} // namespace agenda::cli
