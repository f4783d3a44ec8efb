#pragma once

// What the windows that open the agenda editor on a line ask of it.

namespace agenda {

// How the editor opens on a line: with addLine the line is added after the
// file's lines (a new event), with markModified the file opens as changed, so
// that leaving it asks whether to save (the wizard's line).
struct TEditorOpening {
    bool markModified = false;
    bool addLine = false;
};

} // namespace agenda
