// The shutdown's count of the typed-address history, on a history of a million lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/history_file.h"

namespace {

using namespace quillane;

// The file is built once, before the timed loop, and each iteration counts it again. A count that
// differs from the number of lines written ends the benchmark with an error instead of a time.
void BM_CountHistoryLines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/user.txt";
    {
        // The QFile lives in its own block, so it is closed and fully written before the timed
        // loop reads the file.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (int64_t i = 0; i < state.range(0); ++i) {
            chunk += "http://site" + QByteArray::number(i) +
                     ".example.test/page?q=" + QByteArray::number(i * 7) + "\r\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    for (auto _ : state) {
        const qsizetype lines = history::CountLines(path);
        if (lines != state.range(0)) {
            state.SkipWithError("wrong count");
        }
    }
}
BENCHMARK(BM_CountHistoryLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
