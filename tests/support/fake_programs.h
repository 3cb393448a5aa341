#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillane::test {

class XSession;

// Fake desktop programs in a folder put first on the program's PATH, and desktop entries that
// name them as the desktop's defaults: each records the arguments it got, one a line, in a
// file of its own name followed by ".args".
class FakePrograms {
  public:
    explicit FakePrograms(XSession& x);
    ~FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    QString add(const QString& name) { return write(bin_ + "/" + name); }
    QString write(const QString& path);
    // A desktop entry for `program`, the default for each of `types`.
    void makeDefault(const QString& id, const QString& program, const QStringList& types);
    // The arguments `program` was started with, once it ran; "<not started>" when it did not.
    QStringList argsOf(const QString& program, int ms = 20000) const;

  private:
    XSession& x_;
    QString bin_;
    QByteArray savedPath_;
    QString defaults_;
};

}  // namespace quillane::test
