// agenda-textconv SOURCE TARGET
// Turns a delivered text file kept in UTF-8 in the repository into the program's
// on-disk form: Windows-1252, CR LF. A character that Windows-1252 cannot hold
// stops the build with its line number rather than turning into "?".

#include "core/common/codec.h"
#include "core/common/text_file.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: agenda-textconv SOURCE TARGET\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "agenda-textconv: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        for (QChar c : l) {
            if (!agenda::IsCp1252Char(c)) {
                std::fprintf(stderr, "%s:%lld: U+%04X has no Windows-1252 form\n", argv[1],
                             static_cast<long long>(i + 1), c.unicode());
                return 1;
            }
        }
    }
    QString error;
    if (!agenda::WriteTextLines(QString::fromLocal8Bit(argv[2]), lines, &error)) {
        std::fprintf(stderr, "agenda-textconv: %s: %s\n", argv[2], error.toUtf8().constData());
        return 1;
    }
    return 0;
}
