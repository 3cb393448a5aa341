// The least a QtWebEngine window does to show a page: the floor for start-up, idle and memory
// measurements. minimal_browser ADDRESS [STORAGE_FOLDER CACHE_FOLDER [VIEWS]]: with the folders,
// the page keeps its data on disk as a browser's does; without, it keeps nothing. With VIEWS, as
// many windows show ADDRESS?w=1, ADDRESS?w=2 and so on. The windows are 800 by 600; with
// QUILLANE_BENCH_BARE_SHOW=maximized, those after the first open maximized, as further main
// windows of Quillane do: the same pixels to draw and keep.
#include <QApplication>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString address = QString::fromLocal8Bit(argv[1]);
    const int views = argc > 4 ? std::max(1, atoi(argv[4])) : 1;
    QWebEngineProfile* profile = nullptr;
    if (argc > 3) {
        profile = new QWebEngineProfile(QStringLiteral("bare"), &app);
        profile->setPersistentStoragePath(QString::fromLocal8Bit(argv[2]));
        profile->setCachePath(QString::fromLocal8Bit(argv[3]));
    }
    const bool maximized = qgetenv("QUILLANE_BENCH_BARE_SHOW") == "maximized";
    std::vector<std::unique_ptr<QWebEngineView>> windows;
    for (int i = 1; i <= views; ++i) {
        auto view = std::make_unique<QWebEngineView>();
        if (profile) {
            view->setPage(new QWebEnginePage(profile, view.get()));
        }
        view->resize(800, 600);
        view->load(QUrl(views > 1 ? QStringLiteral("%1?w=%2").arg(address).arg(i) : address));
        if (maximized && i > 1) {
            view->showMaximized();
        } else {
            view->show();
        }
        windows.push_back(std::move(view));
    }
    return QApplication::exec();
}
