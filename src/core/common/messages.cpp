#include "core/common/messages.h"

#include <cstdio>

namespace agenda {

namespace {

class StderrMessages : public TMessageService {
public:
    using TMessageService::show;
    TAnswer show(TMessageKind, const QString &title, const QString &text, TButtons buttons, TAnswer) override
    {
        std::fprintf(stderr, "%s: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
        return buttons == TButtons::Ok || buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::No;
    }
};

StderrMessages g_default;
TMessageService *g_service = nullptr;

} // namespace

TAnswer UsualDefault(TButtons buttons)
{
    return buttons == TButtons::Ok || buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::Yes;
}

TMessageService &Messages()
{
    return g_service ? *g_service : g_default;
}

void SetMessageService(TMessageService *service)
{
    g_service = service;
}

void ShowMessage(const QString &text)
{
    Messages().show(TMessageKind::Plain, QStringLiteral("Agenda"), text, TButtons::Ok);
}

void ShowInformation(const QString &text)
{
    Messages().show(TMessageKind::Information, QStringLiteral("Information"), text, TButtons::Ok);
}

void ShowWarning(const QString &text)
{
    Messages().show(TMessageKind::Warning, QStringLiteral("Avertissement"), text, TButtons::Ok);
}

bool AskYesNo(const QString &text, const QString &title, TAnswer defaultAnswer)
{
    return Messages().show(TMessageKind::Question, title, text, TButtons::YesNo, defaultAnswer) == TAnswer::Yes;
}

} // namespace agenda
