// The least a QtWebEngine window does to show a page: the floor for start-up and idle
// measurements. minimal_browser ADDRESS [STORAGE_FOLDER CACHE_FOLDER]: with the folders, the page
// keeps its data on disk as a browser's does; without, it keeps nothing.
#include <QApplication>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    if (argc > 3) {
        auto* profile = new QWebEngineProfile(QStringLiteral("bare"), &app);
        profile->setPersistentStoragePath(QString::fromLocal8Bit(argv[2]));
        profile->setCachePath(QString::fromLocal8Bit(argv[3]));
        view.setPage(new QWebEnginePage(profile, &view));
    }
    view.resize(800, 600);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return QApplication::exec();
}
