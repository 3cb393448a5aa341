/*
 * Points a test's XDG variables and HOME at folders under one temporary directory, and puts the
 * environment back afterwards. The constructor records each variable's earlier state in saved_,
 * creates its folder and then sets it. The destructor restores or unsets each of them. write and
 * read take paths relative to the root.
 */
#include "support/temp_xdg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillane::test {

TempXdg::TempXdg() {
    const std::pair<const char*, QString> vars[] = {
        {"XDG_CONFIG_HOME", configHome()}, {"XDG_CONFIG_DIRS", configDir()},
        {"XDG_DATA_HOME", dataHome()},     {"XDG_DATA_DIRS", dataDir()},
        {"XDG_CACHE_HOME", cacheHome()},   {"XDG_STATE_HOME", root() + "/state"},
        {"XDG_RUNTIME_DIR", runtimeDir()}, {"XDG_CURRENT_DESKTOP", QString()},
        {"HOME", root() + "/home"}};
    for (const auto& [name, value] : vars) {
        // Whether the variable was set is saved along with its value, so the destructor can unset
        // one that was absent instead of leaving it set to an empty string.
        saved_[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
        // XDG_CURRENT_DESKTOP is given an empty value, so the root is created for it instead of a
        // folder of its own.
        QDir().mkpath(value.isEmpty() ? root() : value);
        qputenv(name, value.toUtf8());
    }
    // As the session's runtime folder is: the user's alone.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TempXdg::~TempXdg() {
    for (const auto& [name, value] : saved_) {
        if (value.first) {
            qputenv(name.constData(), value.second);
        } else {
            qunsetenv(name.constData());
        }
    }
}

void TempXdg::write(const QString& relativePath, const QByteArray& bytes) const {
    const QString path = root() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
    }
}

QByteArray TempXdg::read(const QString& relativePath) const {
    QFile f(root() + "/" + relativePath);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace quillane::test
