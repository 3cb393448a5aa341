#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

#include "platform/freedesktop/xdg_dirs.h"
#include "support/qt_printers.h"

namespace quillane::test {

// Private XDG folders for one test: every file the program writes lands under a temporary
// folder, never in the real user's. The environment is restored afterwards.
class TempXdg {
  public:
    TempXdg();
    ~TempXdg();
    TempXdg(const TempXdg&) = delete;
    TempXdg& operator=(const TempXdg&) = delete;

    QString root() const { return dir_.path(); }
    QString configHome() const { return root() + "/config"; }
    QString configDir() const { return root() + "/etc-xdg"; }
    QString dataHome() const { return root() + "/data"; }
    QString dataDir() const { return root() + "/usr-share"; }
    QString cacheHome() const { return root() + "/cache"; }
    QString runtimeDir() const { return root() + "/run"; }
    platform::XdgDirs dirs() const { return platform::XdgDirs::fromEnvironment(); }

    // Writes a file below the root, making its folders.
    void write(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray read(const QString& relativePath) const;

  private:
    QTemporaryDir dir_;
    std::map<QByteArray, std::pair<bool, QByteArray>> saved_;
};

}  // namespace quillane::test
