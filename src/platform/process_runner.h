#pragma once

#include <QString>
#include <QStringList>

namespace agenda::platform {

// Starts program with its arguments as a new process, without a shell, in the
// current folder, with no standard input and its output discarded. With wait,
// returns when the process has ended or the application is quitting, handling
// user-interface events meanwhile. Returns false when the process could not be
// started; pid receives its identifier.
bool StartProcess(const QString &program, const QStringList &arguments, bool wait, qint64 *pid = nullptr);

} // namespace agenda::platform
