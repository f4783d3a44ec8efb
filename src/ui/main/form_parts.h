#pragma once

// What the main window opens and shows besides itself: the secondary windows
// and the three panels that come with their own pieces. A missing window leaves
// its button and shortcut disabled; a missing panel is an empty group box with
// its title. DefaultFormParts() is the one place where they are put together.

#include "settings/params.h"

#include <QString>

#include <functional>

class QWidget;

namespace agenda {

class TFormAgenda;
class TMainPanel;

// The agenda editor's size, place and last file, remembered while the program
// runs; the main window resets it when it is created.
struct TEditorMemory {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int fileIndex = -1;
};

struct TSecondaryWindows {
    // The preferences on the given page (modal); true for OK, page then holding
    // the page shown at closing.
    std::function<bool(QWidget *parent, TParams &params, int &page)> preferences;
    // The agenda editor on a file index of the user file list (or -1 for its
    // default file), with a line to show or add; its modal result (2: closed by
    // its closing button or its close box).
    std::function<int(QWidget *parent, TEditorMemory &memory, int fileIndex, const QString &line, bool markModified,
                      bool addLine)>
        agendaEditor;
    // The event wizard with its file list shown; true for OK, with the chosen
    // file index and the line built.
    std::function<bool(QWidget *parent, int &fileIndex, QString &line)> wizard;
    // The search; true when it changed an agenda file.
    std::function<bool(QWidget *parent)> search;
    std::function<void(QWidget *parent)> about;
    // The version history shown once after an update.
    std::function<void(QWidget *parent)> versionHistory;
};

struct TFormAgendaParts {
    TSecondaryWindows windows;
    // The panels, created by the window with itself as owner; nothing gives the
    // empty group box.
    std::function<TMainPanel *(TFormAgenda &form, QWidget *parent)> biorhythm;
    std::function<TMainPanel *(TFormAgenda &form, QWidget *parent)> astrology;
    std::function<TMainPanel *(TFormAgenda &form, QWidget *parent)> calendar;
};

// Everything that exists so far.
TFormAgendaParts DefaultFormParts();

} // namespace agenda
