#pragma once

#include <QString>

namespace agenda::platform {

// One copy per user: an exclusive lock on a file named after the instance name in
// $XDG_RUNTIME_DIR (or the temporary folder, with the user id in the name). The
// lock lives as long as the process; the system drops it when the process ends.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString &name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // False when another process of this user holds the name.
    bool acquired() const { return m_acquired; }
    QString lockPath() const { return m_path; }

    static QString lockPathFor(const QString &name);

private:
    int m_fd = -1;
    bool m_acquired = false;
    QString m_path;
};

} // namespace agenda::platform
