#pragma once

// Every message box of the program goes through one service. The window installs
// one that shows real boxes; agenda-cli's prints to standard error; tests install
// one that records the texts and gives the answers they set in advance.

#include <QString>

namespace agenda {

enum class TMessageKind { Plain, Information, Warning, Question };
enum class TButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TAnswer { Ok, Cancel, Yes, No };

// The button that Enter presses unless the caller names another: OK, or "&Oui".
TAnswer UsualDefault(TButtons buttons);

class TMessageService {
public:
    virtual ~TMessageService() = default;
    // defaultAnswer names the button that Enter presses by the answer it gives;
    // one the box does not have leaves the usual one.
    virtual TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                         TAnswer defaultAnswer) = 0;
    TAnswer show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons)
    {
        return show(kind, title, text, buttons, UsualDefault(buttons));
    }
};

// The service in use (never null); installing nullptr restores the default,
// which writes to standard error and answers Ok, or No to questions.
TMessageService &Messages();
void SetMessageService(TMessageService *service);

// A plain box titled "Agenda" with an OK button.
void ShowMessage(const QString &text);
// Boxes titled "Information" and "Avertissement".
void ShowInformation(const QString &text);
void ShowWarning(const QString &text);
// "&Oui" / "&Non"; true for Oui. A confirmation that destroys something names
// No as the default, so that a hurried Enter keeps it.
bool AskYesNo(const QString &text, const QString &title = QStringLiteral("Information"),
              TAnswer defaultAnswer = TAnswer::Yes);

} // namespace agenda
