// What a program costs while it sits idle on a static page: CPU time and wake-ups of its process
// over 30 seconds, Quillane against a bare web engine window in the same run (both started as a
// user starts them, on an X server with a window manager and a session bus, the page served on
// 127.0.0.1). Wake-ups are the context switches (voluntary and involuntary) of all the process's
// threads; those of the user-interface thread alone and the CPU time of the engine's helper
// processes are shown too. Each round measures all programs over the same seconds; medians of
// the rounds.
//   idle_bench [ROUNDS [SECONDS]]   (3 rounds of 30 seconds unless given)
//   QUILLANE_BENCH_OTHER=BINARY idle_bench ...   also measures another build in the same rounds
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <cstdio>
#include <memory>

#include "bench_programs.h"

namespace {

using namespace quillane;

const QByteArray kPage =
    "<html><head><title>Idle</title></head><body><h1>A static page</h1><p>Nothing moves "
    "here.</p><script>window.addEventListener('load', () => fetch('/loaded'));</script>"
    "</body></html>";

QByteArray readProc(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 statusField(const QByteArray& status, const QByteArray& name) {
    const qsizetype at = status.indexOf(name + ':');
    if (at < 0) {
        return 0;
    }
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at + name.size() + 1, end - at - name.size() - 1).trimmed().toLongLong();
}

// Context switches (voluntary and involuntary) of every thread of a process, by thread id.
QMap<qint64, qint64> switchesOf(qint64 pid) {
    QMap<qint64, qint64> threads;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray status = readProc(tasks + "/" + tid + "/status");
        threads.insert(tid.toLongLong(), statusField(status, "voluntary_ctxt_switches") +
                                             statusField(status, "nonvoluntary_ctxt_switches"));
    }
    return threads;
}

// utime + stime of the process, in clock ticks, as /proc/PID/stat has them.
qint64 statTicks(qint64 pid) {
    const QByteArray stat = readProc(QString("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();  // fields 14 and 15
}

struct Sample {
    QHash<qint64, qint64> cpuNs;  // by thread
    QMap<qint64, qint64> switches;
    qint64 ticks = 0;
    QHash<qint64, qint64> helpersNs;  // by thread

    static Sample take(qint64 pid) {
        Sample s;
        s.cpuNs = bench::ThreadCpuNs(pid);
        s.switches = switchesOf(pid);
        s.ticks = statTicks(pid);
        for (qint64 helper : bench::Descendants(pid)) {
            s.helpersNs.insert(bench::ThreadCpuNs(helper));
        }
        return s;
    }
};

struct Cost {
    double cpuMs = 0;         // schedstat, all threads
    double statCpuMs = 0;     // utime + stime
    double wakeUps = 0;       // per second, all threads
    double uiWakeUps = 0;     // per second, the user-interface thread
    double helpersCpuMs = 0;  // the engine's helper processes
};

// What grew from `a` to `b`; what was not there at `a` counts from zero, what went is left out.
template <typename Map>
qint64 growth(const Map& a, const Map& b) {
    qint64 sum = 0;
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        sum += it.value() - a.value(it.key());
    }
    return sum;
}

Cost between(const Sample& a, const Sample& b, qint64 pid, double seconds) {
    Cost cost;
    cost.cpuMs = growth(a.cpuNs, b.cpuNs) / 1e6;
    cost.statCpuMs = (b.ticks - a.ticks) * 1000.0 / ::sysconf(_SC_CLK_TCK);
    cost.wakeUps = growth(a.switches, b.switches) / seconds;
    cost.uiWakeUps = (b.switches.value(pid) - a.switches.value(pid)) / seconds;
    cost.helpersCpuMs = growth(a.helpersNs, b.helpersNs) / 1e6;
    return cost;
}

void print(const char* label, const QString& name, double cpu, double statCpu, double wakeUps,
           double uiWakeUps, double helpers) {
    std::printf(
        "%s, %s: CPU %.1f ms (stat %.0f ms), %.1f wake-ups/s (%.1f on the "
        "user-interface thread); helper processes %.1f ms\n",
        label, qPrintable(name), cpu, statCpu, wakeUps, uiWakeUps, helpers);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = bench::CountArgument(argc, argv, 1, 3);
    const int seconds = bench::CountArgument(argc, argv, 2, 30);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    const std::vector<bench::Program> programs = bench::ProgramsCompared();
    const size_t n = programs.size();
    std::vector<std::vector<double>> cpu(n), statCpu(n), wakeUps(n), uiWakeUps(n), helpers(n);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<bench::Profile>> profiles;
        std::vector<std::unique_ptr<bench::RunningProgram>> running(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t p = (round + k) % n;
            profiles.push_back(std::make_unique<bench::Profile>());
            running[p] = std::make_unique<bench::RunningProgram>(programs[p], *profiles.back(),
                                                                 session, server.url("/"));
            bench::RequestTimes times(server, *running[p]);
            if (!times.waitFor("/loaded")) {
                std::fprintf(stderr, "%s did not load the page\n", qPrintable(programs[p].name));
                return 1;
            }
        }
        // Whatever follows a load (the engine's own clean-up, first paints) settles first.
        bench::RunEventLoopFor(5000);
        std::vector<Sample> before(n), after(n);
        for (size_t p = 0; p < n; ++p) {
            before[p] = Sample::take(running[p]->pid());
        }
        bench::RunEventLoopFor(seconds * 1000);
        for (size_t p = 0; p < n; ++p) {
            after[p] = Sample::take(running[p]->pid());
        }
        for (size_t p = 0; p < n; ++p) {
            const Cost c = between(before[p], after[p], running[p]->pid(), seconds);
            cpu[p].push_back(c.cpuMs);
            statCpu[p].push_back(c.statCpuMs);
            wakeUps[p].push_back(c.wakeUps);
            uiWakeUps[p].push_back(c.uiWakeUps);
            helpers[p].push_back(c.helpersCpuMs);
            const QByteArray label = "round " + QByteArray::number(round + 1);
            print(label.constData(), programs[p].name, c.cpuMs, c.statCpuMs, c.wakeUps, c.uiWakeUps,
                  c.helpersCpuMs);
        }
        std::fflush(stdout);
    }
    const QByteArray label = "median over " + QByteArray::number(seconds) + " s";
    for (size_t p = 0; p < n; ++p) {
        print(label.constData(), programs[p].name, bench::Median(cpu[p]), bench::Median(statCpu[p]),
              bench::Median(wakeUps[p]), bench::Median(uiWakeUps[p]), bench::Median(helpers[p]));
    }
    const double floorCpu = bench::Median(cpu[1]);
    for (size_t p = 0; p < n; p += p == 0 ? 2 : 1) {
        std::printf(
            "%s against the bare window: CPU ratio %.2f; wake-ups %+.1f/s "
            "(user-interface thread %+.1f/s)\n",
            qPrintable(programs[p].name), floorCpu > 0 ? bench::Median(cpu[p]) / floorCpu : 0.0,
            bench::Median(wakeUps[p]) - bench::Median(wakeUps[1]),
            bench::Median(uiWakeUps[p]) - bench::Median(uiWakeUps[1]));
    }
    return 0;
}
