// The address list at scale: 100,000 typed addresses loaded at start-up, and the search that
// each keystroke in the address bar makes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include "app/address_index.h"
#include "app/history_file.h"

namespace {

using namespace quillane;

constexpr int kLines = 100000;

QString historyFile(const QTemporaryDir& dir) {
    const QString path = dir.path() + "/history.txt";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < kLines; ++i) {
        file.write(QString("http://www.site%1.example.test/section/%2/page.html\r\n")
                       .arg(i * 7919 % kLines)
                       .arg(i % 97)
                       .toUtf8());
    }
    return path;
}

// Reading the file and filling the address bar's list and its index, as the start-up does.
void BM_LoadHistoryIntoAddressList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = historyFile(dir);
    for (auto _ : state) {
        QComboBox combo;
        combo.setEditable(true);
        combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        qobject_cast<QListView*>(combo.view())->setUniformItemSizes(true);
        auto* model = new QStringListModel(&combo);
        combo.setModel(model);
        const QStringList lines = history::ReadLines(path);
        model->setStringList(lines);
        AddressIndex index;
        index.reset(lines);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_LoadHistoryIntoAddressList)->Unit(benchmark::kMillisecond);

// One keystroke's search: a prefix most entries share, one that ends inside the list, and one
// that matches nothing (the whole list would be passed over by a plain scan).
void BM_CompletionKeystroke(benchmark::State& state) {
    QTemporaryDir dir;
    AddressIndex index;
    index.reset(history::ReadLines(historyFile(dir)));
    for (int i = 0; i < 200; ++i) {
        index.insertTop(QString("http://visited%1.test/").arg(i));  // pages seen this session
    }
    const QString texts[] = {"http://www.site", "HTTP://WWW.SITE4242", "http://nowhere.test/"};
    const QString& text = texts[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.complete(text, text.size()));
    }
}
BENCHMARK(BM_CompletionKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
