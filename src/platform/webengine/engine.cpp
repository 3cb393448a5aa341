#include "platform/webengine/engine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace quillane::platform {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag : {"--disable-background-networking", "--disable-component-update"}) {
        if (!flags.contains(flag)) {
            flags += QByteArray(" ") + flag;
        }
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

void PrepareWebEngineProxy(const QString& rules) {
    // A space would split the rules into several switches; the rules builder admits plain
    // addresses only, so it never makes one.
    if (rules.isEmpty() || rules.contains(QLatin1Char(' '))) {
        return;
    }
    // The rules replace any proxy switch inherited from the environment.
    QList<QByteArray> kept;
    for (const QByteArray& word : qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ')) {
        if (!word.isEmpty() && !word.startsWith("--proxy-server=")) {
            kept << word;
        }
    }
    kept << "--proxy-server=" + rules.toUtf8();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", kept.join(' '));
}

QWebEngineProfile* CreateWebEngineProfile(const QString& storageFolder, const QString& cacheFolder,
                                          QObject* parent) {
    auto* profile = new QWebEngineProfile(QStringLiteral("quillane"), parent);
    profile->setPersistentStoragePath(storageFolder + QStringLiteral("/storage"));
    profile->setCachePath(cacheFolder);
    return profile;
}

}  // namespace quillane::platform
