// Start-up on a large settings file: Quillane started as a user starts it (X server, window
// manager, session bus, private folders) with a user.reg of about 1, 10 and 50 MiB (and a small
// one, the floor), each value about 110 bytes, the home page among them. For each size it prints
// the time to read the file and to write it out again (each in a fresh process that does nothing
// else), and for each program two kinds of start: a first start on the hive, which writes the
// defaults it lacks, timed from launch to that write finished; and later starts on the file the
// first one left, which have nothing to write, timed to the first window. Also how often the
// whole file was replaced (until 3 s after the window or the write) and the peak memory of the
// program's own process (VmHWM).
//   hive_startup_bench [RUNS [MAX_MIB]]   (3 runs and up to 50 MiB unless given)
//   QUILLANE_BENCH_OTHER=BINARY hive_startup_bench ...   also measures another build
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdio>

#include "bench_programs.h"
#include "platform/registry/hive_data.h"
#include "platform/registry/hive_format.h"

namespace {

using namespace quillane;

const QByteArray kPage = "<html><head><title>Bench</title></head><body>start-up</body></html>";

// A hive of about `mib` MiB: the options and home page of a user, then many keys of a hundred
// values each.
QByteArray makeHive(int mib, const QString& home, qsizetype* values) {
    reg::HiveData data;
    data.set("Software\\Brenvale\\Options", "check15value", reg::RegValue::text("1"));
    data.set("Software\\Microsoft\\Internet Explorer\\Main", "Start Page",
             reg::RegValue::text(home));
    const qsizetype target = qsizetype(mib) * 1024 * 1024;
    qsizetype bytes = 200;
    qsizetype n = 0;
    while (bytes < target) {
        const QString key = QString("Software\\Bench\\Group%1\\Key%2").arg(n / 10000).arg(n / 100);
        const QString name = QString("Value%1").arg(n, 6, 10, QChar('0'));
        const QString text =
            QString("http://site%1.example.test/some/longer/path/%2?with=query&and=more")
                .arg(n % 97)
                .arg(n);
        data.set(key, name, reg::RegValue::text(text));
        bytes += name.size() + text.size() + 8 + (n % 100 == 0 ? key.size() + 24 : 0);
        ++n;
    }
    *values = n;
    return reg::formatHive(data, reg::RootKey::CurrentUser);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// Read from disk and parsed once, in a process of its own that does nothing else, as the
// program reads it at its start (a process that has parsed before reuses memory it already has,
// and reads faster than a starting program can). Prints the time, then the time to write it out
// again.
int readOnce(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const reg::ParsedHive parsed = reg::parseHive(bytes, reg::RootKey::CurrentUser);
    const double read = clock.nsecsElapsed() / 1e6;
    clock.restart();
    const QByteArray written =
        reg::formatHive(parsed.data, reg::RootKey::CurrentUser, bytes.size());
    const double format = clock.nsecsElapsed() / 1e6;
    std::printf("%.3f %.3f\n", read, format);
    return parsed.damaged() || written != bytes ? 1 : 0;
}

// The median of three fresh readers: {read, write out}.
std::pair<double, double> readMs(const QString& path) {
    std::vector<double> reads, formats;
    for (int i = 0; i < 3; ++i) {
        QProcess reader;
        reader.start(QCoreApplication::applicationFilePath(), {"--read", path});
        if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
            return {-1, -1};
        }
        const QList<QByteArray> got = reader.readAllStandardOutput().trimmed().split(' ');
        reads.push_back(got.value(0).toDouble());
        formats.push_back(got.value(1).toDouble());
    }
    return {bench::Median(reads), bench::Median(formats)};
}

qint64 peakKiB(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

bool hasVisibleWindow(const bench::Session& session, qint64 pid) {
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", session.display());
    xdotool.setProcessEnvironment(env);
    xdotool.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
    xdotool.waitForFinished(5000);
    return !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

struct Sample {
    double windowMs = -1, writtenMs = -1;
    int replacements = 0;
    double peakMiB = -1;
    QByteArray settled;  // the file once the program has ended
};

Sample launch(const bench::Program& program, const QByteArray& hive, const QString& home,
              const bench::Session& session) {
    const bench::Profile profile;
    const QString folder = profile.root() + "/config/quillane";
    writeFile(folder + "/user.reg", hive);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    Sample sample;
    {
        bench::RunningProgram running(program, profile, session, home);
        QElapsedTimer limit;
        limit.start();
        // Until it runs (starting takes a moment), then for as long as it runs.
        while (limit.elapsed() < 120000 && (running.running() || limit.elapsed() < 5000)) {
            QCoreApplication::processEvents();
            const double now = running.elapsedNs() / 1e6;
            if (sample.windowMs < 0 && hasVisibleWindow(session, running.pid())) {
                sample.windowMs = now;
            }
            alignas(inotify_event) char buffer[4096];
            for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
                for (char* at = buffer; at < buffer + got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    if (event->len && QByteArray(event->name) == "user.reg") {
                        ++sample.replacements;
                        if (sample.writtenMs < 0) {
                            sample.writtenMs = now;
                        }
                    }
                    at += sizeof(inotify_event) + event->len;
                }
            }
            // A start that has nothing to write writes nothing: 3 s after the window will do.
            if (sample.windowMs >= 0 && now > std::max(sample.windowMs, sample.writtenMs) + 3000) {
                break;
            }
            QThread::msleep(10);
        }
        sample.peakMiB = peakKiB(running.pid()) / 1024.0;
    }
    ::close(watch);
    QFile settled(folder + "/user.reg");
    if (settled.open(QIODevice::ReadOnly)) {
        sample.settled = settled.readAll();
    }
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--read") {
        return readOnce(QString::fromLocal8Bit(argv[2]));
    }
    const int runs = bench::CountArgument(argc, argv, 1, 3);
    const int maxMib = bench::CountArgument(argc, argv, 2, 50);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    const QString home = server.url("/");

    std::vector<bench::Program> programs;
    for (const bench::Program& program : bench::ProgramsCompared()) {
        if (program.quillane) {
            programs.push_back(program);
        }
    }
    std::vector<std::array<double, 2>> floorMs(programs.size(), {0, 0});
    // One start of each, not counted: the first start after a build reads its files from disk.
    for (const bench::Program& program : programs) {
        qsizetype none = 0;
        launch(program, makeHive(0, home, &none), home, session);
    }
    for (const int mib : {0, 1, 10, 50}) {
        if (mib > maxMib) {
            break;
        }
        qsizetype values = 0;
        const QByteArray hive = makeHive(mib, home, &values);
        const QTemporaryDir scratch;
        writeFile(scratch.path() + "/user.reg", hive);
        const auto [read, format] = readMs(scratch.path() + "/user.reg");
        std::printf(
            "hive %.1f MiB, %lld values: read and parsed in %.1f ms, written out in %.1f ms "
            "(fresh processes)\n",
            hive.size() / 1048576.0, static_cast<long long>(values), read, format);
        for (size_t p = 0; p < programs.size(); ++p) {
            // A first start on this hive writes what it lacks (the program's defaults); later
            // starts on the file it left have nothing to write.
            QByteArray later = hive;
            for (const bool first : {true, false}) {
                std::vector<double> window, written, peak, replaced;
                for (int i = 0; i < runs; ++i) {
                    const Sample s = launch(programs[p], first ? hive : later, home, session);
                    window.push_back(s.windowMs);
                    written.push_back(s.writtenMs);
                    peak.push_back(s.peakMiB);
                    replaced.push_back(s.replacements);
                    if (first && i == 0) {
                        later = s.settled;
                    }
                }
                // First starts are timed to their write, later ones to their window.
                const double done = first ? bench::Median(written) : bench::Median(window);
                double& floor = floorMs[p][first ? 0 : 1];
                if (mib == 0) {
                    floor = done;
                }
                std::printf("  %s, %s start: first window %.0f ms, ", qPrintable(programs[p].name),
                            first ? "first" : "later", bench::Median(window));
                if (bench::Median(written) >= 0) {
                    std::printf("first write done %.0f ms, ", bench::Median(written));
                }
                std::printf("file replaced %.0f times, peak memory %.0f MiB (medians of %d)",
                            bench::Median(replaced), bench::Median(peak), runs);
                if (mib > 0 && read > 0) {
                    std::printf("; start-up beyond the small hive's %.0f ms = %.2f x the read",
                                floor, (done - floor) / read);
                }
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
