// A second start of Quillane while a copy runs, as a link from another program or the desktop's
// menu makes one: the wall time from its launch until it has handed its address (or nothing) to
// the running copy and ended, against the first start of the same run (launch to home page
// loaded). Also when the running copy asks the server for the handed address. Each run starts a
// first copy on warm private folders, then times second starts without an address and with one,
// in turn.
//   second_start_bench [RUNS [STARTS]]   (5 runs of 10 second starts each unless given)
//   QUILLANE_BENCH_OTHER=BINARY second_start_bench ...   also measures another build
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench_programs.h"

namespace {

using namespace quillane;

struct Series {
    std::vector<double> first;         // launch to home page loaded
    std::vector<double> plain;         // second start, no address: launch to its end
    std::vector<double> address;       // second start with an address: launch to its end
    std::vector<double> addressAsked;  // ... until the running copy asked for the address
    int failed = 0;                    // second starts that ran on or ended with an error
};

// Starts the program with `arguments` and waits for it to end; its wall time in ms, or -1.
double secondStart(const bench::Program& program, const QProcessEnvironment& env,
                   const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.binary, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1;
}

void measure(const bench::Program& program, const bench::Profile& profile, test::PageServer& server,
             const bench::Session& session, int starts, Series& series, int run) {
    bench::RunningProgram first(program, profile, session, server.url("/"));
    bench::RequestTimes times(server, first);
    if (!times.waitFor("/loaded")) {
        ++series.failed;
        return;
    }
    series.first.push_back(times.ms("/loaded"));
    // Let the first copy settle, as it has by the time a user clicks a link elsewhere.
    bench::RunEventLoopFor(1000);
    const QProcessEnvironment env = bench::EnvironmentOf(profile, session);
    for (int i = 0; i < starts; ++i) {
        const double plain = secondStart(program, env, {});
        plain < 0 ? void(++series.failed) : series.plain.push_back(plain);
        const QString path = QString("/link-%1-%2").arg(run).arg(i);
        QElapsedTimer clock;
        clock.start();
        bool asked = false;
        const auto connection =
            QObject::connect(&server, &test::PageServer::requested, [&](const QString& p) {
                if (p == path && !asked) {
                    asked = true;
                    series.addressAsked.push_back(clock.nsecsElapsed() / 1e6);
                }
            });
        const double address = secondStart(program, env, {server.url(path)});
        address < 0 ? void(++series.failed) : series.address.push_back(address);
        // The running copy opens the page in a window of its own; wait for it, then go on.
        QElapsedTimer waited;
        waited.start();
        while (!asked && waited.elapsed() < 5000) {
            bench::RunEventLoopFor(20);
        }
        QObject::disconnect(connection);
        // The running copy has made the window by now; it takes the next start when idle, as
        // it is when a person clicks the next link.
        bench::RunEventLoopFor(700);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = bench::CountArgument(argc, argv, 1, 5);
    const int starts = bench::CountArgument(argc, argv, 2, 10);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage(
        "/",
        "<html><head><title>Bench</title></head><body>home<script>"
        "window.addEventListener('load', () => fetch('/loaded'));</script></body></html>");
    server.setPage("/loaded", "ok", "text/plain");
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < starts; ++i) {
            server.setPage(QString("/link-%1-%2").arg(run).arg(i),
                           "<html><head><title>Link</title></head><body>link</body></html>");
        }
    }

    std::vector<bench::Program> programs;
    for (const bench::Program& program : bench::ProgramsCompared()) {
        if (program.quillane) {
            programs.push_back(program);
        }
    }
    std::vector<std::unique_ptr<bench::Profile>> profiles;
    for (size_t p = 0; p < programs.size(); ++p) {
        profiles.push_back(std::make_unique<bench::Profile>());
    }
    std::vector<Series> series(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t p = (run + k) % programs.size();
            measure(programs[p], *profiles[p], server, session, starts, series[p], run);
        }
        std::printf("run %d done\n", run + 1);
        std::fflush(stdout);
    }
    for (size_t p = 0; p < programs.size(); ++p) {
        const Series& s = series[p];
        std::printf(
            "%s: first start %.1f ms (launch to home page, median of %zu); second start %.1f ms "
            "without an address, %.1f ms with one (launch to end, medians of %zu and %zu, "
            "slowest %.1f ms), the address asked for by the running copy %.1f ms after the "
            "launch (%zu times); %d failed\n",
            qPrintable(programs[p].name), bench::Median(s.first), s.first.size(),
            bench::Median(s.plain), bench::Median(s.address), s.plain.size(), s.address.size(),
            std::max(
                s.plain.empty() ? 0.0 : *std::max_element(s.plain.begin(), s.plain.end()),
                s.address.empty() ? 0.0 : *std::max_element(s.address.begin(), s.address.end())),
            bench::Median(s.addressAsked), s.addressAsked.size(), s.failed);
    }
    return 0;
}
