#include "support/fake_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/x_session.h"

namespace quillane::test {

FakePrograms::FakePrograms(XSession& x) : x_(x), bin_(x.xdg().root() + "/fake-bin") {
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", (bin_ + ":" + QString::fromLocal8Bit(savedPath_)).toUtf8());
}

FakePrograms::~FakePrograms() {
    qputenv("PATH", savedPath_);
}

QString FakePrograms::write(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
        "/bin/mv \"$0.tmp\" \"$0.args\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

void FakePrograms::makeDefault(const QString& id, const QString& program,
                               const QStringList& types) {
    x_.xdg().write(
        "data/applications/" + id,
        ("[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + program + " %u\n").toUtf8());
    for (const QString& type : types) {
        defaults_ += type + "=" + id + "\n";
    }
    x_.xdg().write("config/mimeapps.list", "[Default Applications]\n" + defaults_.toUtf8());
}

QStringList FakePrograms::argsOf(const QString& program, int ms) const {
    const QString file = program + ".args";
    if (!XSession::waitUntil([&] { return QFileInfo::exists(file); }, ms)) {
        return {"<not started>"};
    }
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace quillane::test
