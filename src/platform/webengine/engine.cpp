#include "platform/webengine/engine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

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

QWebEngineProfile* CreateWebEngineProfile(const QString& storageFolder, const QString& cacheFolder,
                                          QObject* parent) {
    auto* profile = new QWebEngineProfile(QStringLiteral("quillane"), parent);
    profile->setPersistentStoragePath(storageFolder + QStringLiteral("/storage"));
    profile->setCachePath(cacheFolder);
    profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    return profile;
}

}  // namespace quillane::platform
