#pragma once

// What the start-up and idle benchmarks share: Quillane and a bare web engine window started the
// way a user starts them, on a private X server under a window manager, each on private folders
// (XDG and HOME), loading pages from a server on 127.0.0.1.
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "support/page_server.h"

class QEventLoop;

namespace quillane::bench {

// The private folders of one program: fresh when made, warm once a run has used them.
class Profile {
  public:
    Profile();
    QString root() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// The two programs compared.
enum class Program { Quillane, BareWindow };
const char* NameOf(Program program);

// A running program, ended (and waited for) when this goes. Quillane loads `home` at start as a
// user who chose it as the home page has it ("Never Dialup" and the start page, stored in the
// profile unless there already); the bare window is given the address.
class RunningProgram {
  public:
    RunningProgram(Program program, const Profile& profile, const QString& display,
                   const QString& home);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    // Nanoseconds since the program was started.
    qint64 elapsedNs() const { return clock_.nsecsElapsed(); }

  private:
    QProcess process_;
    QElapsedTimer clock_;
};

// When the server was first asked for each path after this was made, in nanoseconds since the
// program started.
class RequestTimes {
  public:
    RequestTimes(test::PageServer& server, const RunningProgram& program);
    ~RequestTimes();
    // Runs the event loop until `path` was asked for, at most `ms`; false on timeout or when the
    // program ended.
    bool waitFor(const QString& path, int ms = 60000);
    double ms(const QString& path) const { return times_.value(path, -1e6) / 1e6; }

  private:
    const RunningProgram& program_;
    QHash<QString, qint64> times_;
    QMetaObject::Connection connection_;
    QEventLoop* waiting_ = nullptr;
    QString awaited_;
};

// Runs the event loop, sleeping between events, for `ms`.
void RunEventLoopFor(int ms);

double Median(std::vector<double> values);

}  // namespace quillane::bench
