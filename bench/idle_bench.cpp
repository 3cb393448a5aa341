// What a program costs while it sits idle on a static page: CPU time and wake-ups of its process
// over 30 seconds, Quillane against a bare web engine window in the same run (both started as a
// user starts them, on an X server with a window manager, the page served on 127.0.0.1).
// Wake-ups are the context switches (voluntary and involuntary) of all the process's threads;
// those of the user-interface thread alone and the CPU time of the engine's helper processes are
// shown too. Each round measures both programs over the same 30 seconds; medians of the rounds.
//   idle_bench [ROUNDS [SECONDS]]   (3 rounds of 30 seconds unless given;
//                                    QUILLANE_BENCH_PROGRAM names another build)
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
using bench::Program;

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

struct ThreadCounts {
    qint64 runNs = 0;     // schedstat: time on a CPU
    qint64 switches = 0;  // voluntary and involuntary context switches
};

// Every thread of a process, by thread id.
QMap<qint64, ThreadCounts> threadsOf(qint64 pid) {
    QMap<qint64, ThreadCounts> threads;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray status = readProc(tasks + "/" + tid + "/status");
        const QByteArray schedstat = readProc(tasks + "/" + tid + "/schedstat");
        ThreadCounts counts;
        counts.runNs = schedstat.split(' ').value(0).toLongLong();
        counts.switches = statusField(status, "voluntary_ctxt_switches") +
                          statusField(status, "nonvoluntary_ctxt_switches");
        threads.insert(tid.toLongLong(), counts);
    }
    return threads;
}

// utime + stime of the process, in clock ticks, as /proc/PID/stat has them.
qint64 statTicks(qint64 pid) {
    const QByteArray stat = readProc(QString("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();  // fields 14 and 15
}

// The helper processes the engine started (renderer, GPU, zygotes), at any depth.
QList<qint64> descendantsOf(qint64 pid) {
    QMap<qint64, qint64> parents;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (number) {
            const QByteArray stat = readProc("/proc/" + entry + "/stat");
            parents.insert(id,
                           stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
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

struct Sample {
    QMap<qint64, ThreadCounts> threads;
    qint64 ticks = 0;
    qint64 helpersNs = 0;

    static Sample take(qint64 pid) {
        Sample s;
        s.threads = threadsOf(pid);
        s.ticks = statTicks(pid);
        for (qint64 helper : descendantsOf(pid)) {
            for (const ThreadCounts& t : threadsOf(helper)) {
                s.helpersNs += t.runNs;
            }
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

Cost between(const Sample& a, const Sample& b, qint64 pid, double seconds) {
    Cost cost;
    qint64 runNs = 0, switches = 0;
    for (auto it = b.threads.cbegin(); it != b.threads.cend(); ++it) {
        const ThreadCounts before = a.threads.value(it.key());  // zero for a new thread
        runNs += it->runNs - before.runNs;
        switches += it->switches - before.switches;
        if (it.key() == pid) {
            cost.uiWakeUps = (it->switches - before.switches) / seconds;
        }
    }
    cost.cpuMs = runNs / 1e6;
    cost.statCpuMs = (b.ticks - a.ticks) * 1000.0 / ::sysconf(_SC_CLK_TCK);
    cost.wakeUps = switches / seconds;
    cost.helpersCpuMs = (b.helpersNs - a.helpersNs) / 1e6;
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    bench::Session session;
    if (!session.ready()) {
        std::fprintf(stderr, "no desktop session: %s\n", qPrintable(session.error()));
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    const Program programs[] = {Program::Quillane, Program::BareWindow};
    std::vector<double> cpu[2], statCpu[2], wakeUps[2], uiWakeUps[2], helpers[2];
    for (int round = 0; round < rounds; ++round) {
        bench::Profile profiles[2];
        std::unique_ptr<bench::RunningProgram> running[2];
        for (int k = 0; k < 2; ++k) {
            const int p = (round + k) % 2;
            running[p] = std::make_unique<bench::RunningProgram>(programs[p], profiles[p], session,
                                                                 server.url("/"));
            bench::RequestTimes times(server, *running[p]);
            if (!times.waitFor("/loaded")) {
                std::fprintf(stderr, "%s did not load the page\n", bench::NameOf(programs[p]));
                return 1;
            }
        }
        // Whatever follows a load (the engine's own clean-up, first paints) settles first.
        bench::RunEventLoopFor(5000);
        Sample before[2], after[2];
        for (int p = 0; p < 2; ++p) {
            before[p] = Sample::take(running[p]->pid());
        }
        bench::RunEventLoopFor(seconds * 1000);
        for (int p = 0; p < 2; ++p) {
            after[p] = Sample::take(running[p]->pid());
        }
        for (int p = 0; p < 2; ++p) {
            const Cost c = between(before[p], after[p], running[p]->pid(), seconds);
            cpu[p].push_back(c.cpuMs);
            statCpu[p].push_back(c.statCpuMs);
            wakeUps[p].push_back(c.wakeUps);
            uiWakeUps[p].push_back(c.uiWakeUps);
            helpers[p].push_back(c.helpersCpuMs);
            std::printf(
                "round %d, %s: CPU %.1f ms (stat %.0f ms), %.1f wake-ups/s (%.1f on the "
                "user-interface thread); helper processes %.1f ms\n",
                round + 1, bench::NameOf(programs[p]), c.cpuMs, c.statCpuMs, c.wakeUps, c.uiWakeUps,
                c.helpersCpuMs);
        }
        std::fflush(stdout);
    }
    for (int p = 0; p < 2; ++p) {
        std::printf(
            "median over %d s, %s: CPU %.1f ms (stat %.0f ms), %.1f wake-ups/s (%.1f on "
            "the user-interface thread); helper processes %.1f ms\n",
            seconds, bench::NameOf(programs[p]), bench::Median(cpu[p]), bench::Median(statCpu[p]),
            bench::Median(wakeUps[p]), bench::Median(uiWakeUps[p]), bench::Median(helpers[p]));
    }
    const double q = bench::Median(cpu[0]), b = bench::Median(cpu[1]);
    std::printf(
        "idle CPU ratio quillane / bare window %.2f; wake-ups quillane - bare window "
        "%+.1f/s (user-interface thread %+.1f/s)\n",
        b > 0 ? q / b : 0.0, bench::Median(wakeUps[0]) - bench::Median(wakeUps[1]),
        bench::Median(uiWakeUps[0]) - bench::Median(uiWakeUps[1]));
    return 0;
}
