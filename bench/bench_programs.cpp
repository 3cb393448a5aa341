/*
 * Shared machinery for the start-up and idle benchmarks: a private desktop session, private
 * program folders, launching the compared programs, and reading their cost from /proc. Session
 * starts the X session and then a session bus daemon whose printed address becomes `bus()`.
 * EnvironmentOf joins a Session and a Profile into the environment each program runs in.
 * RunningProgram seeds Quillane's profile before it starts the clock, so the seeding is not timed.
 * RequestTimes listens to the page server and records, for each path, when it was first asked for
 * and the program's CPU time at that moment.
 */
#include "bench_programs.h"

#include "platform/desktop.h"
#include "support/x_session.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quillane::bench {

Profile::Profile() {
    for (const char* folder : {"config", "data", "cache", "home"}) {
        QDir().mkpath(root() + "/" + folder);
    }
    // The XDG base directory specification wants the runtime folder to be accessible by its owner
    // only, so it is set to owner read, write and search.
    QDir().mkpath(root() + "/run");
    QFile::setPermissions(root() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Each failure stores its reason in error_ and returns early, so ready() turns false and bus_
// stays empty.
Session::Session() : x_(std::make_unique<test::XSession>()) {
    if (!x_->ready()) {
        error_ = x_->error();
        return;
    }
    busDaemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                     "--address=unix:path=" + busFolder_.path() + "/bus"});
    if (!busDaemon_.waitForStarted(5000) || !busDaemon_.waitForReadyRead(10000)) {
        error_ = "dbus-daemon did not start: " + busDaemon_.errorString();
        return;
    }
    bus_ = QString::fromUtf8(busDaemon_.readLine()).trimmed();
}

Session::~Session() {
    busDaemon_.terminate();
    busDaemon_.waitForFinished(5000);
}

QString Session::display() const {
    return x_->display();
}

// The bare window is always at index 1, and callers compare the other entries against it.
std::vector<Program> ProgramsCompared() {
    std::vector<Program> programs{{"quillane", QUILLANE_BINARY, true},
                                  {"bare window", MINIMAL_BROWSER, false}};
    const QString other = qEnvironmentVariable("QUILLANE_BENCH_OTHER");
    if (!other.isEmpty()) {
        programs.push_back({"quillane (other build)", other, true});
    }
    return programs;
}

QProcessEnvironment EnvironmentOf(const Profile& profile, const Session& session) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", session.display());
    env.insert("DBUS_SESSION_BUS_ADDRESS", session.bus());
    // Forcing xcb and dropping WAYLAND_DISPLAY keeps the program on the private X display even
    // when the desktop it runs under uses Wayland.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    env.remove("XAUTHORITY");
    // Chromium, and so QtWebEngine, will not run its sandbox as root, so the sandbox is turned off
    // for a root run.
    if (::geteuid() == 0) {
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // Never the machine's system bus.
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-bench-system-bus");
    env.insert("XDG_CONFIG_HOME", profile.root() + "/config");
    env.insert("XDG_DATA_HOME", profile.root() + "/data");
    env.insert("XDG_CACHE_HOME", profile.root() + "/cache");
    env.insert("XDG_RUNTIME_DIR", profile.root() + "/run");
    env.insert("HOME", profile.root() + "/home");
    return env;
}

namespace {

// The file is written only when it is absent, so a warm profile keeps whatever an earlier run left
// there, including values the program wrote itself.
void StoreHomePage(const Profile& profile, const QString& home) {
    const QString hive = profile.root() + "/config/quillane/user.reg";
    if (QFile::exists(hive)) {
        return;
    }
    QDir().mkpath(profile.root() + "/config/quillane");
    QFile file(hive);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
            "\"check15value\"=\"1\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\n"
            "\"Start Page\"=\"" +
            home.toUtf8() + "\"\n\n");
    }
}

// With QUILLANE_BENCH_HISTORY=LINES, Quillane starts with a typed-address history that long, as
// a user's grows; the file is written once for each set of folders.
void StoreHistory(const Profile& profile) {
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and 0 turns
    // the history off.
    const int lines = qEnvironmentVariableIntValue("QUILLANE_BENCH_HISTORY");
    const passwd* user = ::getpwuid(::geteuid());
    if (lines <= 0 || !user) {
        return;
    }
    const QString folder = profile.root() + "/data/quillane";
    QFile file(folder + "/" + platform::fitUserName(QString::fromLocal8Bit(user->pw_name)) +
               ".txt");
    // Checking that the file exists makes this happen once for each profile. A folder or file that
    // cannot be made is skipped without a message.
    if (file.exists() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) {
        return;
    }
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        text += "http://site" + QByteArray::number(i) +
                ".example.test/page?q=" + QByteArray::number(i * 7) + "\r\n";
    }
    file.write(text);
    // On disk, as a user's history is: a program's first durable write would otherwise wait
    // for these pages too.
    file.flush();
    ::fsync(file.handle());
}

}  // namespace

RunningProgram::RunningProgram(const Program& program, const Profile& profile,
                               const Session& session, const QString& home, int windows) {
    // Output is sent to the null device, so nothing has to read it while the program runs.
    process_.setProcessEnvironment(EnvironmentOf(profile, session));
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    if (program.quillane) {
        StoreHomePage(profile, home);
        StoreHistory(profile);
        QStringList addresses;
        // The loop runs only when windows > 1. With 3 it passes home?w=1, home?w=2 and home?w=3;
        // with 1 it passes no addresses, and Quillane opens the stored home page.
        for (int i = 1; windows > 1 && i <= windows; ++i) {
            addresses << QString("%1?w=%2").arg(home).arg(i);
        }
        // The clock starts after the profile is seeded and right before the launch, so elapsedNs
        // counts from the launch alone.
        clock_.start();
        process_.start(program.binary, addresses);
    } else {
        // A profile on disk, as a browser keeps one.
        QStringList arguments{home, profile.root() + "/data/bare", profile.root() + "/cache/bare"};
        if (windows > 1) {
            arguments << QString::number(windows);
        }
        clock_.start();
        process_.start(program.binary, arguments);
    }
}

// If the program has not ended 10 s after terminate, it is killed and waited for again with Qt's
// default limit.
RunningProgram::~RunningProgram() {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

RequestTimes::RequestTimes(test::PageServer& server, const RunningProgram& program)
    : program_(program) {
    // Only the first request for each path is kept, with the query stripped: "/loaded?x=1" is
    // stored as "/loaded". CPU time is that of the program's own process, not its helpers.
    connection_ = QObject::connect(&server, &test::PageServer::requested, [this](const QString& p) {
        const QString path = p.section('?', 0, 0);
        if (!times_.contains(path)) {
            times_.insert(path, program_.elapsedNs());
            cpu_.insert(path, CpuNs(program_.pid()));
        }
        if (waiting_ && path == awaited_) {
            waiting_->quit();
        }
    });
}

// The lambda captures this, so it is disconnected before this object goes; the server can outlive
// it.
RequestTimes::~RequestTimes() {
    QObject::disconnect(connection_);
}

// A path already seen returns true without running a loop. waiting_ and awaited_ are set before
// exec so the request handler can quit the loop, and waiting_ is cleared afterwards so later
// requests do not touch a loop that no longer exists.
bool RequestTimes::waitFor(const QString& path, int ms) {
    if (times_.contains(path)) {
        return true;
    }
    QEventLoop loop;
    // The program's end has no signal here: looked at a few times a second.
    QTimer ended;
    QObject::connect(&ended, &QTimer::timeout, &loop, [&] {
        if (!program_.running()) {
            loop.quit();
        }
    });
    ended.start(250);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    awaited_ = path;
    loop.exec();
    waiting_ = nullptr;
    return times_.contains(path);
}

// Each entry under /proc/PID/task is one thread, and the first field of its schedstat is its time
// on the CPU in nanoseconds. Threads that end between the listing and the open are skipped, and
// the time of threads already gone is not counted.
QHash<qint64, qint64> ThreadCpuNs(qint64 pid) {
    QHash<qint64, qint64> threads;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + "/" + tid + "/schedstat");
        if (schedstat.open(QIODevice::ReadOnly)) {
            threads.insert(tid.toLongLong(), schedstat.readAll().split(' ').value(0).toLongLong());
        }
    }
    return threads;
}

qint64 CpuNs(qint64 pid) {
    qint64 sum = 0;
    for (qint64 ns : ThreadCpuNs(pid)) {
        sum += ns;
    }
    return sum;
}

// First a map from every process to its parent, then a breadth-first walk. The walk appends to
// `found` while scanning it, so children of children get scanned too. With 10 → 11 → 12, `found`
// grows to [10, 11, 12] and the result is [11, 12].
QList<qint64> Descendants(qint64 pid) {
    QMap<qint64, qint64> parents;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (number && stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            // The search starts after the last ')' because the command name can hold spaces or
            // parentheses. After ") " come the state and then the parent id, which is value(1).
            parents.insert(id,
                           text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
        }
    }
    QList<qint64> found{pid};
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == found[i]) {
                found << it.key();
            }
        }
    }
    return found.mid(1);
}

qint64 PssKiB(qint64 pid) {
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        // The colon keeps Pss_Anon and similar lines from matching. "Pss:   12345 kB" gives 12345.
        if (line.startsWith("Pss:")) {
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

qint64 TreePssKiB(qint64 pid) {
    qint64 sum = PssKiB(pid);
    for (qint64 helper : Descendants(pid)) {
        sum += PssKiB(helper);
    }
    return sum;
}

// "5" gives 5. "0" or text that is not a number gives atoi's 0, raised to `least`. A missing
// argument gives `fallback`.
int CountArgument(int argc, char** argv, int index, int fallback, int least) {
    return argc > index ? std::max(least, atoi(argv[index])) : fallback;
}

bool SessionReady(const Session& session) {
    if (!session.ready()) {
        std::fprintf(stderr, "no desktop session: %s\n", qPrintable(session.error()));
    }
    return session.ready();
}

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The vector is taken by value, so sorting leaves the caller's order alone. {5, 1, 3, 2} sorts to
// {1, 2, 3, 5}, and with n = 4 the result is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace quillane::bench
