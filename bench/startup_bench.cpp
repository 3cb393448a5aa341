// Time from launch to the first page loaded: Quillane reaching its home page through the
// "Never Dialup" option, and a bare web engine window loading the same page. Prints both
// medians and their ratio.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "support/page_server.h"

namespace {

using quillane::test::PageServer;

const QByteArray kPage =
    "<html><head><title>Bench</title></head><body>start-up"
    "<script>window.addEventListener('load', () => fetch('/loaded'));</script></body></html>";

double launchToLoaded(PageServer& server, const QString& program, const QStringList& args,
                      const QProcessEnvironment& env) {
    bool loaded = false;
    const auto connection =
        QObject::connect(&server, &PageServer::requested, [&](const QString& path) {
            loaded = loaded || path == "/loaded";
        });
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    while (!loaded && timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double ms = loaded ? timer.nsecsElapsed() / 1e6 : -1;
    QObject::disconnect(connection);
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    PageServer server;
    server.setPage("/", kPage);
    server.setPage("/loaded", "ok", "text/plain");

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    if (!base.contains("QT_QPA_PLATFORM") && !base.contains("DISPLAY")) {
        base.insert("QT_QPA_PLATFORM", "offscreen");
    }
    base.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");

    std::vector<double> quillane, floor;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        QDir().mkpath(home.path() + "/config/quillane");
        QFile hive(home.path() + "/config/quillane/user.reg");
        hive.open(QIODevice::WriteOnly);
        hive.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
                   "\"check15value\"=\"1\"\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\n"
                   "\"Start Page\"=\"" + server.url("/").toUtf8() + "\"\n\n");
        hive.close();
        QProcessEnvironment env = base;
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
            const QString sub = QString(var) == "XDG_CONFIG_HOME" ? "/config" : QString("/") + var;
            QDir().mkpath(home.path() + sub);
            env.insert(var, home.path() + sub);
        }
        // Alternate the two so that drift of the machine touches both alike.
        quillane.push_back(launchToLoaded(server, QUILLANE_BINARY, {}, env));
        floor.push_back(launchToLoaded(server, MINIMAL_BROWSER, {server.url("/")}, env));
        std::printf("run %d: quillane %.1f ms, bare engine window %.1f ms\n", i + 1,
                    quillane.back(), floor.back());
        std::fflush(stdout);
    }
    const double q = median(quillane), m = median(floor);
    std::printf("median launch to first page: quillane %.1f ms, bare engine window %.1f ms, "
                "ratio %.2f\n",
                q, m, m > 0 ? q / m : 0.0);
    return 0;
}
