#include "support/test_support.h"

#include "core/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <ctime>

namespace agenda::test {

void PinEnvironment()
{
    qputenv("TZ", "Europe/Paris");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::tzset();
}

TAnswer RecordingMessages::show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons)
{
    shown.push_back({kind, title, text});
    if (!answers.empty()) {
        const TAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == TButtons::Ok || buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::No;
}

QStringList RecordingMessages::texts() const
{
    QStringList t;
    for (const Shown &s : shown)
        t << s.text;
    return t;
}

CliResult RunCli(const QStringList &arguments, const QStringList &extraEnvironment)
{
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << extraEnvironment;
    p.setEnvironment(env);
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TempFolder::TempFolder()
{
    m_dir.setAutoRemove(true);
}

QString TempFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QString TempFolder::writeLines(const QString &name, const QStringList &lines) const
{
    QByteArray b;
    for (const QString &l : lines)
        b += EncodeCp1252(l) + "\r\n";
    return write(name, b);
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace agenda::test
