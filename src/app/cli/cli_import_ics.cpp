// agenda-cli import-ics: the events of an iCalendar file as agenda lines, to be
// appended to an agenda file by the user. Nothing is written here.

#include "app/cli/cli.h"

#include "core/common/codec.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "exchange/ics_import.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace agenda::cli {

namespace {

constexpr qsizetype kPieceSize = qsizetype(1) << 18;

int run(const QStringList &arguments)
{
    const TArgs args(arguments, {QStringLiteral("labels"), QStringLiteral("tz")}, {QStringLiteral("utf8")});
    if (!args.Ok())
        return Usage(args.Error());
    if (args.Positional().size() != 1)
        return Usage(QStringLiteral("import-ics demande un fichier iCalendar"));
    const QString path = args.Positional().front();
    TIcsImportOptions options;
    if (const auto labels = args.Value(QStringLiteral("labels"))) {
        if (*labels == QLatin1String("summary"))
            options.summaryOnly = true;
        else if (*labels != QLatin1String("full"))
            return Usage(QStringLiteral("--labels demande « summary » ou « full », pas « %1 »").arg(*labels));
    }
    if (const auto tz = args.Value(QStringLiteral("tz"))) {
        options.zone = IcsZone(*tz);
        if (!options.zone)
            return Usage(QStringLiteral("--tz demande un fuseau horaire (Europe/Paris), pas « %1 »").arg(*tz));
    }

    // Each event's lines are written as soon as the event is read, as agenda
    // files hold their lines, so that the output can be appended to one.
    const bool utf8 = args.Flag(QStringLiteral("utf8"));
    bool leftOut = false;

    // The changed occurrences (RECURRENCE-ID) are read first, so that a series
    // loses their days wherever in the file they come: a file is read twice,
    // in pieces; standard input, read once, is held, up to the same size.
    TReadStatus status = TReadStatus::Ok;
    QString error;
    const bool standardInput = path == QLatin1String("-");
    QByteArray input;
    if (standardInput) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            Err(QStringLiteral("impossible de lire l'entrée standard"));
            return kFailure;
        }
        QByteArray piece(kPieceSize, Qt::Uninitialized);
        for (;;) {
            errno = 0;
            const qint64 n = in.read(piece.data(), piece.size());
            if (n < 0) {
                status = TReadStatus::ReadError;
                error = FileErrorText(in, errno);
                break;
            }
            if (n == 0)
                break;
            if (input.size() + n > kMaxTextFileSize) {
                status = TReadStatus::TooLarge;
                break;
            }
            input.append(piece.constData(), n);
        }
    }
    {
        TIcsChangeScanner scanner(options.zone);
        if (standardInput) {
            scanner.Add(input);
        } else {
            TFilePieces file(path, kPieceSize);
            if (file.Status() == TReadStatus::Ok)
                for (QByteArrayView piece = file.Next(); !piece.isEmpty(); piece = file.Next())
                    scanner.Add(piece);
        }
        options.changed = scanner.Finish();
    }
    TIcsImporter importer(
        [utf8, &leftOut](TIcsEventLines &&event) {
            if (!event.problem.isEmpty()) {
                Err(QStringLiteral("non importé : %1 : %2").arg(event.name, event.problem));
                leftOut = true;
                return;
            }
            if (!event.note.isEmpty())
                Err(QStringLiteral("importé avec une perte : %1 : %2").arg(event.name, event.note));
            if (!event.leftOut.isEmpty())
                Err(QStringLiteral("laissé hors du libellé : %1 : %2").arg(event.name, event.leftOut));
            bool lossy = false;
            QByteArray out;
            for (const QString &line : event.lines) {
                if (utf8) {
                    out += line.toUtf8() + '\n';
                    continue;
                }
                lossy = lossy || !std::all_of(line.begin(), line.end(), [](QChar c) { return IsCp1252Char(c); });
                out += EncodeCp1252(line) + "\r\n";
            }
            std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
            if (lossy)
                Err(QStringLiteral(
                        "importé avec une perte : %1 : les caractères qu'un fichier agenda ne peut pas contenir "
                        "sont écrits « ? »")
                        .arg(event.name));
        },
        [&path](const QString &warning) { Err(QStringLiteral("%1 : %2").arg(path, warning)); }, options);
    if (standardInput) {
        importer.Add(input);
    } else {
        TFilePieces file(path, kPieceSize);
        if (file.Status() == TReadStatus::Ok)
            for (QByteArrayView piece = file.Next(); !piece.isEmpty(); piece = file.Next())
                importer.Add(piece);
        status = file.Status();
        error = file.Error();
    }
    // A file cut short by a failed read (or grown past the limit) ends here:
    // whatever its last event held is not read as a whole event.
    if (!ReadWhole(path, status, error, QStringLiteral("iCalendar")))
        return kFailure;
    if (const QString notIcs = importer.Finish(); !notIcs.isEmpty()) {
        Err(QStringLiteral("%1 : %2").arg(path, notIcs));
        return kFailure;
    }
    return leftOut ? kFailure : kOk;
}

const TRegistrar registrar({QStringLiteral("import-ics"), run});

} // namespace

} // namespace agenda::cli
