#pragma once

#include <QString>
#include <QStringList>

namespace agenda::platform {

// Starts program with its arguments as a new process, without a shell, in the
// current folder, with no standard input and its output discarded. With wait,
// returns when the process has ended, the application is quitting or
// EndWaitsInProgress is called, handling user-interface events meanwhile.
// Returns false when the process could not be started; pid receives its
// identifier.
bool StartProcess(const QString &program, const QStringList &arguments, bool wait, qint64 *pid = nullptr);

// Ends every wait of StartProcess in progress at once, as the application's
// quitting does: their processes go on alone.
void EndWaitsInProgress();

} // namespace agenda::platform
