// Reads and durable writes of the settings store on a hive of 2,000 values.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/registry/hive_data.h"
#include "platform/registry/hive_format.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"

namespace {

using namespace quillane;

// Members are built in the order they are declared: dir first, then registry from dir's path, then
// store over registry, so reordering these three fields would hand the registry an unset folder.
struct Hive {
    QTemporaryDir dir;
    reg::Registry registry;
    SettingsStore store{registry};

    // Every value goes through the store, so the hive on disk holds all 2,000 when construction
    // ends; i from 0 to 99 goes to the options key and the rest to Key1 to Key19 by i / 100 (i =
    // 250 gives Key2, name "Value250").
    Hive() : registry(locations(dir.path())) {
        for (int i = 0; i < 2000; ++i) {
            // Twenty keys of a hundred values each, the options key among them.
            const QString key =
                i < 100 ? kOptionsKey : QString("Software\\Bench\\Key%1").arg(i / 100);
            store.WriteRegistryString(HKEY_CURRENT_USER, key, QString("Value%1").arg(i),
                                      QString("http://site%1.example.test/some/page").arg(i));
        }
    }
    // Config, system config and data all live under root, so each Hive or temporary folder has its
    // own files; it is static so the start-up benchmark can point a Registry at a folder it fills
    // itself.
    static reg::Registry::Locations locations(const QString& root) {
        platform::XdgDirs xdg;
        xdg.configHome = root + "/config";
        xdg.configDirs = {root + "/etc"};
        xdg.dataHome = root + "/data";
        return reg::Registry::Locations::fromXdg(xdg);
    }
};

void BM_ReadRegistryValue(benchmark::State& state) {
    Hive hive;
    int i = 0;
    for (auto _ : state) {
        // Odd turns ask for "value42" and even ones for "VALUE7", names that differ only in letter
        // case from the stored "Value42" and "Value7".
        auto v = hive.store.ReadRegistryValue(HKEY_CURRENT_USER, kOptionsKey,
                                              i % 2 ? "value42" : "VALUE7");
        benchmark::DoNotOptimize(v);
        ++i;
    }
}
BENCHMARK(BM_ReadRegistryValue);

// The lookup alone, without the check that the file has not changed on disk.
void BM_LookupInMemory(benchmark::State& state) {
    // The values go straight into HiveData with no file behind them, all with the same text, since
    // only find is timed.
    reg::HiveData data;
    for (int i = 0; i < 2000; ++i) {
        const QString key = i < 100 ? kOptionsKey : QString("Software\\Bench\\Key%1").arg(i / 100);
        data.set(key, QString("Value%1").arg(i), reg::RegValue::text("http://site.example.test/"));
    }
    int i = 0;
    for (auto _ : state) {
        const reg::RegValue* v = data.find(kOptionsKey, i++ % 2 ? "value42" : "VALUE7");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_LookupInMemory);

void BM_WriteRegistryString(benchmark::State& state) {
    Hive hive;
    int i = 0;
    for (auto _ : state) {
        // Each turn writes a new number, so every write changes the stored value; the unit is
        // milliseconds because each write reaches the disk.
        hive.store.WriteOption("Value42", QString::number(i++));
    }
}
BENCHMARK(BM_WriteRegistryString)->Unit(benchmark::kMillisecond);

// One key line thousands of levels deep: reading and writing it grow with its length.
void BM_ParseDeepKey(benchmark::State& state) {
    QByteArray path;
    // Each level adds two bytes, so the argument 4000 gives a key path of 8,000 bytes after the
    // root name.
    for (int64_t i = 0; i < state.range(0); ++i) {
        path += "\\k";
    }
    const QByteArray file = "REGEDIT4\n\n[HKEY_CURRENT_USER" + path + "]\n\"v\"=\"1\"\n";
    for (auto _ : state) {
        const reg::ParsedHive parsed = reg::parseHive(file, reg::RootKey::CurrentUser);
        // Formatting the parsed data again times the writer on the same deep key as the reader.
        const QByteArray written = reg::formatHive(parsed.data, reg::RootKey::CurrentUser);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseDeepKey)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The reader over a hive of 2,000 values, as a write that finds the file changed does.
void BM_ParseHive(benchmark::State& state) {
    reg::HiveData data;
    for (int i = 0; i < 2000; ++i) {
        data.set(QString("Software\\Bench\\Key%1").arg(i / 100), QString("Value%1").arg(i),
                 reg::RegValue::text(QString("http://site%1.example.test/some/page").arg(i)));
    }
    // The file is formatted once, outside the loop, so only parseHive is timed.
    const QByteArray file = reg::formatHive(data, reg::RootKey::CurrentUser);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg::parseHive(file, reg::RootKey::CurrentUser));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseHive)->Unit(benchmark::kMillisecond);

// A large hive (the argument: thousands of values, about 90 bytes each) as start-up meets it:
// read, a handful of options set in one batch, the batch written. Each step is timed apart.
void BM_StartupBatchOnLargeHive(benchmark::State& state) {
    reg::HiveData data;
    // The argument 100 gives 100,000 values: ten groups by i / 10000, a thousand keys by i / 100,
    // a hundred values in each key, and the host number cycling through i % 97.
    for (int64_t i = 0; i < state.range(0) * 1000; ++i) {
        data.set(QString("Software\\Bench\\Group%1\\Key%2").arg(i / 10000).arg(i / 100),
                 QString("Value%1").arg(i),
                 reg::RegValue::text(
                     QString("http://site%1.example.test/some/path/%2").arg(i % 97).arg(i)));
    }
    const QByteArray file = reg::formatHive(data, reg::RootKey::CurrentUser);
    double readMs = 0, queueMs = 0, flushMs = 0;
    for (auto _ : state) {
        // Each turn writes the same file into a new folder with the clock paused, so every turn
        // starts from a cold registry and the file writing is not counted.
        state.PauseTiming();
        QTemporaryDir dir;
        const auto locations = Hive::locations(dir.path());
        QDir().mkpath(QFileInfo(locations.userHive).absolutePath());
        QFile out(locations.userHive);
        out.open(QIODevice::WriteOnly);
        out.write(file);
        out.close();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // Building the registry and store and the first read all count as the read step.
        reg::Registry registry(locations);
        SettingsStore store(registry);
        benchmark::DoNotOptimize(store.ReadOption("check16value"));
        readMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        // The twenty writes made between holdWrites and releaseWrites count as queue time;
        // releaseWrites alone counts as write time.
        registry.setWritesBatched(true);
        registry.holdWrites();
        for (int i = 0; i < 20; ++i) {
            store.WriteOption(QString("option%1").arg(i), "1");
        }
        queueMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        registry.releaseWrites();
        flushMs += clock.nsecsElapsed() / 1e6;
    }
    // kAvgIterations divides each summed total by the number of turns, so each counter is the mean
    // milliseconds per turn.
    state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
    state.counters["queue_ms"] = benchmark::Counter(queueMs, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(flushMs, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * file.size());
}
// A fixed three turns, since each one reads and writes a file of 100,000 values.
BENCHMARK(BM_StartupBatchOnLargeHive)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The Qt application is created before any benchmark runs and lives until the benchmarks have
    // ended.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
