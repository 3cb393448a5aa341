// Time from launch to the first page loaded, as a user starts the program: on an X server with
// a window manager, with a session bus. Quillane reaches its home page through the "Never
// Dialup" option; a bare web engine window (with a profile on disk, as a browser has) loads the
// same page. Each run starts every program on fresh private folders and again on warm ones (used
// by the earlier runs), in an order that turns with each run so that drift of the machine touches
// all alike. Prints the medians, the ratios to the bare window, when each program asked for the
// page, and the CPU time its own process had used by the time the page had loaded.
//   startup_bench [RUNS]   (7 unless given)
//   QUILLANE_BENCH_OTHER=BINARY startup_bench ...   also measures another build in the same runs
//   QUILLANE_BENCH_HISTORY=LINES startup_bench ...   Quillane starts with a typed-address history
//       of that many lines
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "bench_programs.h"

namespace {

using namespace quillane;

const QByteArray kPage =
    "<html><head><title>Bench</title></head><body>start-up"
    "<script>window.addEventListener('load', () => fetch('/loaded'));</script></body></html>";

struct Series {
    std::vector<double> request, loaded, cpu;  // ms
};

void launch(const bench::Program& program, const bench::Profile& profile, test::PageServer& server,
            const bench::Session& session, Series* series) {
    bench::RunningProgram running(program, profile, session, server.url("/"));
    bench::RequestTimes times(server, running);
    const bool loaded = times.waitFor("/loaded");
    if (series) {
        series->request.push_back(loaded ? times.ms("/") : -1);
        series->loaded.push_back(loaded ? times.ms("/loaded") : -1);
        series->cpu.push_back(loaded ? times.cpuMs("/loaded") : -1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = bench::CountArgument(argc, argv, 1, 7);
    bench::Session session;
    if (!bench::SessionReady(session)) {
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    const std::vector<bench::Program> programs = bench::ProgramsCompared();
    const size_t n = programs.size();
    // Warm folders: each program's own, used once before the first measured run.
    std::vector<std::unique_ptr<bench::Profile>> warm;
    for (const bench::Program& program : programs) {
        warm.push_back(std::make_unique<bench::Profile>());
        launch(program, *warm.back(), server, session, nullptr);
    }
    std::vector<Series> fresh(n), warmed(n);
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < n; ++k) {
            const size_t p = (i + k) % n;
            const bench::Profile profile;
            launch(programs[p], profile, server, session, &fresh[p]);
        }
        for (size_t k = 0; k < n; ++k) {
            const size_t p = (i + k + 1) % n;
            launch(programs[p], *warm[p], server, session, &warmed[p]);
        }
        std::printf("run %d:", i + 1);
        for (size_t p = 0; p < n; ++p) {
            std::printf("%s %s %.1f / %.1f ms", p ? ";" : "", qPrintable(programs[p].name),
                        fresh[p].loaded.back(), warmed[p].loaded.back());
        }
        std::printf(" (fresh / warm)\n");
        std::fflush(stdout);
    }
    for (const auto& [label, series] : {std::pair{"fresh", &fresh}, std::pair{"warm", &warmed}}) {
        const double floor = bench::Median((*series)[1].loaded);
        for (size_t p = 0; p < n; ++p) {
            const Series& s = (*series)[p];
            std::printf(
                "%s folders, %s: launch to page loaded %.1f ms (median of %d), page "
                "asked for at %.1f ms, CPU time of its process %.1f ms",
                label, qPrintable(programs[p].name), bench::Median(s.loaded), runs,
                bench::Median(s.request), bench::Median(s.cpu));
            if (p != 1) {
                // Also the median of each run's own ratio, which drift between runs touches less.
                std::vector<double> paired;
                for (size_t i = 0; i < s.loaded.size(); ++i) {
                    paired.push_back(s.loaded[i] / (*series)[1].loaded[i]);
                }
                std::printf("; ratio to the bare window %.3f (run by run %.3f)",
                            floor > 0 ? bench::Median(s.loaded) / floor : 0.0,
                            bench::Median(paired));
            }
            std::printf("\n");
        }
    }
    return 0;
}
