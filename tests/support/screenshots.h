#pragma once

#include <QByteArray>
#include <QString>

namespace quillane::test {

// Where desktop tests keep their screenshots, to be looked at: QUILLANE_SCREENSHOTS, else the
// build folder's screenshots/.
inline QString ShotPath(const QString& name) {
    const QByteArray dir = qgetenv("QUILLANE_SCREENSHOTS");
    return (dir.isEmpty() ? QStringLiteral(QUILLANE_BUILD_DIR) + "/screenshots"
                          : QString::fromLocal8Bit(dir)) +
           "/" + name;
}

}  // namespace quillane::test
