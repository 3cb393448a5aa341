// Time from launch to the first page loaded, as a user starts the program: on an X server with
// a window manager, with a session bus. Quillane reaches its home page through the "Never Dialup"
// option; a bare web engine window (with a profile on disk, as a browser has) loads the same page.
// Each run starts both on fresh private folders and again on warm ones (used by an earlier run),
// alternating which goes first so that drift of the machine touches both alike. Prints the medians
// and the ratios, and when each program first asked for the page.
//   startup_bench [RUNS]   (7 unless given; QUILLANE_BENCH_PROGRAM names another build)
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "bench_programs.h"

namespace {

using namespace quillane;
using bench::Program;

const QByteArray kPage =
    "<html><head><title>Bench</title></head><body>start-up"
    "<script>window.addEventListener('load', () => fetch('/loaded'));</script></body></html>";

struct Times {
    double request = -1;  // the page asked for
    double loaded = -1;   // its load event
};

Times launch(Program program, const bench::Profile& profile, test::PageServer& server,
             const bench::Session& session) {
    bench::RunningProgram running(program, profile, session, server.url("/"));
    bench::RequestTimes times(server, running);
    if (!times.waitFor("/loaded")) {
        return {};
    }
    return {times.ms("/"), times.ms("/loaded")};
}

struct Series {
    std::vector<double> request, loaded;
    void add(const Times& t) {
        request.push_back(t.request);
        loaded.push_back(t.loaded);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    bench::Session session;
    if (!session.ready()) {
        std::fprintf(stderr, "no desktop session: %s\n", qPrintable(session.error()));
        return 1;
    }
    test::PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    const Program programs[] = {Program::Quillane, Program::BareWindow};
    // Warm folders: each program's own, used once before the first measured run.
    std::unique_ptr<bench::Profile> warm[2] = {std::make_unique<bench::Profile>(),
                                               std::make_unique<bench::Profile>()};
    for (int p = 0; p < 2; ++p) {
        launch(programs[p], *warm[p], server, session);
    }
    Series fresh[2], warmed[2];
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int p = (i + k) % 2;  // who goes first alternates
            const bench::Profile profile;
            fresh[p].add(launch(programs[p], profile, server, session));
        }
        for (int k = 0; k < 2; ++k) {
            const int p = (i + k + 1) % 2;
            warmed[p].add(launch(programs[p], *warm[p], server, session));
        }
        std::printf(
            "run %d: fresh quillane %.1f ms, bare window %.1f ms; warm quillane %.1f ms, "
            "bare window %.1f ms\n",
            i + 1, fresh[0].loaded.back(), fresh[1].loaded.back(), warmed[0].loaded.back(),
            warmed[1].loaded.back());
        std::fflush(stdout);
    }
    for (const auto& [label, series] : {std::pair{"fresh", fresh}, std::pair{"warm", warmed}}) {
        const double q = bench::Median(series[0].loaded);
        const double b = bench::Median(series[1].loaded);
        std::printf(
            "%s profile, median launch to page loaded: quillane %.1f ms, bare window "
            "%.1f ms, ratio %.3f (page asked for at %.1f and %.1f ms)\n",
            label, q, b, b > 0 ? q / b : 0.0, bench::Median(series[0].request),
            bench::Median(series[1].request));
    }
    return 0;
}
