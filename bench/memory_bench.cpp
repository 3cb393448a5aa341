// Memory of the whole process tree (the program and the engine's helper processes, proportional
// set size) once its pages have loaded and settled: with one window, and with five, each program
// against a bare web engine window (one view, five views) in the same run, in turns.
//   memory_bench [RUNS [WINDOWS]]   (5 runs and 5 windows unless given)
//   QUILLANE_BENCH_OTHER=BINARY memory_bench ...   also measures another build in the same runs
//   QUILLANE_BENCH_BARE_SHOW=maximized memory_bench ...   the bare window's further views open
//       maximized, the size of Quillane's further main windows (otherwise 800 by 600)
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "bench_programs.h"

namespace {

using namespace quillane;

const QByteArray kPage =
    "<html><head><title>Bench</title></head><body>memory"
    "<script>window.addEventListener('load', () => fetch('/loaded'));</script></body></html>";

// MiB of the tree once `windows` pages have loaded and 3 s have passed; -1 when they did not.
double measure(const bench::Program& program, const bench::Session& session,
               test::PageServer& server, int windows) {
    const bench::Profile profile;
    int loaded = 0;
    const auto connection =
        QObject::connect(&server, &test::PageServer::requested, [&](const QString& path) {
            if (path.startsWith("/loaded")) {
                ++loaded;
            }
        });
    bench::RunningProgram running(program, profile, session, server.url("/"), windows);
    QElapsedTimer waited;
    waited.start();
    // A program just started is not yet running: its end counts only after a moment.
    while (loaded < windows && (running.running() || waited.elapsed() < 2000) &&
           waited.elapsed() < 60000) {
        bench::RunEventLoopFor(50);
    }
    QObject::disconnect(connection);
    if (loaded < windows) {
        return -1;
    }
    bench::RunEventLoopFor(3000);
    return bench::TreePssKiB(running.pid()) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = bench::CountArgument(argc, argv, 1, 5);
    const int many = bench::CountArgument(argc, argv, 2, 5, 2);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    const std::vector<bench::Program> programs = bench::ProgramsCompared();
    const size_t n = programs.size();
    std::vector<std::vector<double>> one(n), several(n), ratioOne(n), ratioEach(n);
    for (int run = 0; run < runs; ++run) {
        std::vector<double> a(n), b(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t p = (static_cast<size_t>(run) + k) % n;
            a[p] = measure(programs[p], session, server, 1);
            b[p] = measure(programs[p], session, server, many);
        }
        std::printf("run %d:", run + 1);
        for (size_t p = 0; p < n; ++p) {
            one[p].push_back(a[p]);
            several[p].push_back(b[p]);
            // The bare program is programs[1]: the ratios of this run against it.
            ratioOne[p].push_back(a[p] / a[1]);
            ratioEach[p].push_back((b[p] - a[p]) / (b[1] - a[1]));
            std::printf("%s %s %.1f / %.1f MiB", p ? ";" : "", qPrintable(programs[p].name), a[p],
                        b[p]);
        }
        std::printf(" (1 / %d windows)\n", many);
        std::fflush(stdout);
    }
    for (size_t p = 0; p < n; ++p) {
        const double each = (bench::Median(several[p]) - bench::Median(one[p])) / (many - 1);
        std::printf("%s: one window %.1f MiB, %d windows %.1f MiB, each further window %.1f MiB",
                    qPrintable(programs[p].name), bench::Median(one[p]), many,
                    bench::Median(several[p]), each);
        if (p != 1) {
            std::printf(
                "; to the bare window: one window %.3f, each further one %.3f (medians of "
                "each run's own ratio)",
                bench::Median(ratioOne[p]), bench::Median(ratioEach[p]));
        }
        std::printf("\n");
    }
    return 0;
}
