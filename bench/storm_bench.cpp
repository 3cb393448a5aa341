// What a page that floods the desktop costs: at its load it asks for thirty windows, each of which
// asks for three copies of itself at its own load, and starts a hundred downloads. Quillane, set
// to open pop-ups in Normal windows, is started on that page as its home page, as a user who
// chose it has it, in a desktop session of its own; the proportional memory (PSS) of its whole
// process tree and the number of its processes are sampled four times a second. Prints the peak
// and the last sample of each run, and their medians.
//   storm_bench [RUNS [SECONDS]]   (3 runs of 15 seconds unless given)
//   QUILLANE_BENCH_OTHER=BINARY storm_bench ...   also measures another build in the same runs
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "bench_programs.h"

namespace {

using namespace quillane;

const QByteArray kStorm =
    "<html><head><title>Storm</title></head><body><script>"
    "for (let i = 0; i < 30; ++i) window.open('/copy.html?' + i, 'w' + i);"
    "for (let i = 0; i < 100; ++i) setTimeout(() => { const a = document.createElement('a');"
    " a.href = '/file.txt?' + i; a.download = 'f' + i + '.txt'; a.click(); }, i * 20);"
    "</script></body></html>";
const QByteArray kCopy =
    "<html><head><title>Storm copy</title></head><body><script>"
    "for (let i = 0; i < 3; ++i) window.open('/copy.html?' + Math.random());"
    "</script></body></html>";

// The stored options of a user who opens pop-ups in Normal windows and has the storm page as
// home page (reached at start through "Never Dialup").
void storeOptions(const bench::Profile& profile, const QString& home) {
    QDir().mkpath(profile.root() + "/config/quillane");
    QFile file(profile.root() + "/config/quillane/user.reg");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
            "\"check15value\"=\"1\"\n\"mnunone\"=\"False\"\n\"mnunewwsystray\"=\"False\"\n"
            "\"mnunewnormal\"=\"True\"\n\"mnumaximized\"=\"False\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\n"
            "\"Start Page\"=\"" +
            home.toUtf8() + "\"\n\n");
    }
}

struct Sample {
    double peakMiB = 0;
    double lastMiB = 0;
    int peakProcesses = 0;
};

Sample measure(const bench::Program& program, const bench::Session& session,
               test::PageServer& server, int seconds) {
    const bench::Profile profile;
    storeOptions(profile, server.url("/storm.html"));
    bench::RunningProgram running(program, profile, session, server.url("/storm.html"));
    Sample sample;
    for (int tick = 0; tick < seconds * 4; ++tick) {
        bench::RunEventLoopFor(250);
        if (!running.running()) {
            continue;  // not started yet, or gone
        }
        const double mib = static_cast<double>(bench::TreePssKiB(running.pid())) / 1024.0;
        sample.peakMiB = std::max(sample.peakMiB, mib);
        sample.lastMiB = mib;
        sample.peakProcesses =
            std::max<int>(sample.peakProcesses, 1 + bench::Descendants(running.pid()).size());
    }
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = bench::CountArgument(argc, argv, 1, 3);
    const int seconds = bench::CountArgument(argc, argv, 2, 15);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage("/storm.html", kStorm);
    server.setPage("/copy.html", kCopy);
    server.setPage("/file.txt", "x", "text/plain");

    std::vector<bench::Program> programs;
    for (const bench::Program& program : bench::ProgramsCompared()) {
        if (program.quillane) {  // the bare window opens no windows for a page at all
            programs.push_back(program);
        }
    }
    std::vector<std::vector<double>> peaks(programs.size()), lasts(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t p = (i + static_cast<size_t>(run)) % programs.size();
            const Sample s = measure(programs[p], session, server, seconds);
            peaks[p].push_back(s.peakMiB);
            lasts[p].push_back(s.lastMiB);
            std::printf("run %d %-24s peak %7.1f MiB, after %d s %7.1f MiB, at most %d processes\n",
                        run + 1, qPrintable(programs[p].name), s.peakMiB, seconds, s.lastMiB,
                        s.peakProcesses);
            std::fflush(stdout);
        }
    }
    for (size_t p = 0; p < programs.size(); ++p) {
        std::printf("%-24s median peak %7.1f MiB, median after %d s %7.1f MiB\n",
                    qPrintable(programs[p].name), bench::Median(peaks[p]), seconds,
                    bench::Median(lasts[p]));
    }
    return 0;
}
