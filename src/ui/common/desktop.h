#pragma once

// What the window program takes from the desktop it runs on: the primary
// screen for the settings' first-run defaults, and Qt's own texts in French;
// and what it gives every window whatever the desktop: French dates and the
// program's icon.

#include "settings/settings_keys.h"

#include <QChar>
#include <QTranslator>

#include <atomic>
#include <mutex>
#include <optional>

class QIcon;
class QString;

namespace agenda {

// How many colours the primary screen shows: 2 to the power of its depth in bits
// (16777216 on a true-colour screen), 2 without a screen.
unsigned long long ColourCount();

// The primary screen's size and colour count; without a screen, a size of 0
// and the true-colour count.
TDisplayInfo PrimaryDisplayInfo();

// Qt's French texts (text boxes' context menus, message boxes' buttons, file
// and print dialogs), read from Qt's translations the first time Qt asks for
// one: a window that shows none of them never reads the file.
class TQtFrenchTexts : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    // Empty until the texts are read, so that installing the translator does
    // not read them (Qt asks an installed translator that has texts for the
    // layout direction, which French leaves as it is).
    bool isEmpty() const override;

private:
    mutable std::once_flag m_read;
    mutable std::atomic<bool> m_wasRead{false};
    mutable QTranslator m_texts;
};

// Installs translator; false when Qt's French translations are not installed,
// and the texts stay English. The translator must outlive the application's
// windows.
bool InstallQtFrench(TQtFrenchTexts &translator);

// The decimal separator of the desktop's own language (QLocale::system()),
// with which numbers are shown and typed: the program's French default locale
// leaves it alone. "." when the desktop has none. Tests set one of their own
// (nothing: the desktop's again).
QChar UserDecimalPoint();
void SetUserDecimalPoint(std::optional<QChar> point);

// French as the program's default locale, so that its date fields, calendars
// and the dialogs Qt draws speak French whatever the system's language (the
// decimal separator of typed numbers still follows the system); the
// program's icon (pictures/agenda.svg of the program folder) on every window;
// and the program's style (InstallProgramStyle, program_style.h). Called once
// the application exists, before the first window.
void InstallProgramDefaults();

// The picture at path drawn at the sizes that task bars and window lists ask
// for; a null icon when it cannot be read.
QIcon ProgramIcon(const QString &path);

} // namespace agenda
