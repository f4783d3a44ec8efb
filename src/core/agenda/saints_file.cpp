#include "core/agenda/saints_file.h"

#include "core/agenda/agenda_rec.h"

namespace agenda {

QString FileReadFailureText(const QString &path, TReadStatus status, const QString &error)
{
    switch (status) {
    case TReadStatus::Ok:
        return QString();
    case TReadStatus::Missing:
        return QStringLiteral("Impossible d'ouvrir le fichier ") + path + QStringLiteral(" : fichier introuvable.");
    case TReadStatus::NotRegular:
    case TReadStatus::TooLarge:
        return RefusedFileText(path, status);
    case TReadStatus::Unreadable:
    case TReadStatus::ReadError:
        break;
    }
    return QStringLiteral("Impossible de lire le fichier ") + path + QStringLiteral(" : ") + error;
}

TSaintsFile ReadSaintsFile(const QString &path)
{
    const TTextFile file = ReadTextFile(path);
    TSaintsFile r;
    if (file.status != TReadStatus::Ok)
        r.failure = FileReadFailureText(path, file.status, file.error);
    r.lines.reserve(static_cast<size_t>(file.lines.size()));
    for (const QString &line : file.lines) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.front() == QLatin1Char(';'))
            continue;
        qsizetype pos = 0;
        TSaintsLine s;
        s.day = ReadAgendaField(t, pos);
        s.month = ReadAgendaField(t, pos);
        for (int skipped = 0; skipped < 3; ++skipped)
            ReadAgendaField(t, pos);
        s.names = ReadAgendaField(t, pos);
        r.lines.push_back(std::move(s));
    }
    return r;
}

} // namespace agenda
