#pragma once

// What the start-up and idle benchmarks share: Quillane and a bare web engine window started the
// way a user starts them, in a desktop session of their own (a private X server under a window
// manager, and a session bus), each on private folders (XDG and HOME), loading pages from a
// server on 127.0.0.1.
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/page_server.h"

class QEventLoop;

namespace quillane::test {
class XSession;
}

namespace quillane::bench {

// The private folders of one program: fresh when made, warm once a run has used them.
class Profile {
  public:
    Profile();
    QString root() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// What a desktop session gives the programs: an X display with a window manager, and a session
// bus of its own (without one, each program would start one for the display, and wait for it).
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString display() const;
    QString bus() const { return bus_; }

  private:
    std::unique_ptr<test::XSession> x_;
    QTemporaryDir busFolder_;
    QProcess busDaemon_;
    QString bus_;
    QString error_;
};

// A program compared: this build of Quillane, the bare window, and another build of Quillane
// when the environment names one (QUILLANE_BENCH_OTHER, say a build from before a change).
struct Program {
    QString name;
    QString binary;
    bool quillane = true;
};
std::vector<Program> ProgramsCompared();

// The environment a program of the session runs in, on the profile's private folders.
QProcessEnvironment EnvironmentOf(const Profile& profile, const Session& session);

// A running program, ended (and waited for) when this goes. Quillane loads `home` at start as a
// user who chose it as the home page has it ("Never Dialup" and the start page, stored in the
// profile unless there already); the bare window is given the address. With `windows` above one,
// each program shows that many windows of the page (`home?w=1` and so on): Quillane is given the
// addresses on its command line, the bare program opens as many views.
class RunningProgram {
  public:
    RunningProgram(const Program& program, const Profile& profile, const Session& session,
                   const QString& home, int windows = 1);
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

// CPU time of every thread of a process so far (the scheduler's count, in nanoseconds), by
// thread id.
QHash<qint64, qint64> ThreadCpuNs(qint64 pid);
qint64 CpuNs(qint64 pid);
// The helper processes a program started (the engine's renderers, GPU, zygotes), at any depth.
QList<qint64> Descendants(qint64 pid);
// The proportional memory of a process (its share of what it maps), and of it with all its
// descendants, in KiB; 0 for a process that is gone.
qint64 PssKiB(qint64 pid);
qint64 TreePssKiB(qint64 pid);

// When the server was first asked for each path after this was made, in nanoseconds since the
// program started, and the program's CPU time then.
class RequestTimes {
  public:
    RequestTimes(test::PageServer& server, const RunningProgram& program);
    ~RequestTimes();
    // Runs the event loop until `path` was asked for, at most `ms`; false on timeout or when the
    // program ended.
    bool waitFor(const QString& path, int ms = 60000);
    double ms(const QString& path) const { return times_.value(path, -1e6) / 1e6; }
    double cpuMs(const QString& path) const { return cpu_.value(path, -1e6) / 1e6; }

  private:
    const RunningProgram& program_;
    QHash<QString, qint64> times_;
    QHash<QString, qint64> cpu_;
    QMetaObject::Connection connection_;
    QEventLoop* waiting_ = nullptr;
    QString awaited_;
};

// The number the command line gives at `index` (at least `least`), or `fallback` without one.
int CountArgument(int argc, char** argv, int index, int fallback, int least = 1);
// Whether the session started; if not, says why on standard error.
bool SessionReady(const Session& session);

// Runs the event loop, sleeping between events, for `ms`.
void RunEventLoopFor(int ms);

double Median(std::vector<double> values);

}  // namespace quillane::bench
