/*
 * Readies the web engine before the application object exists and checks that it can run.
 * PrepareWebEngine and PrepareWebEngineProxy edit the QTWEBENGINE_CHROMIUM_FLAGS variable the
 * engine reads; the second removes any earlier proxy switch before adding its own, so calling it
 * after the first keeps the first one's flags. WebEngineHelperProblem looks for the helper program
 * where the engine looks and turns a missing or non-executable one into a message with a remedy.
 * CreateWebEngineProfile makes the named profile the pages use.
 */
#include "platform/webengine/engine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebEngineProfile>

namespace quillane::platform {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // An effective user id of 0 means root, and only then is the sandbox turned off.
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Each switch is added only when it is not in the text yet, so repeated calls add no
    // duplicates; a variable holding "--foo" becomes "--foo --disable-background-networking
    // --disable-component-update".
    for (const char* flag : {"--disable-background-networking", "--disable-component-update"}) {
        if (!flags.contains(flag)) {
            flags += QByteArray(" ") + flag;
        }
    }
    // trimmed drops the leading space left over when the variable started empty.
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
    // Splitting on spaces gives empty words where spaces are doubled; these are dropped along with
    // every --proxy-server= switch, so "--a  --proxy-server=x" keeps only "--a" before the new
    // rule is added.
    for (const QByteArray& word : qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ')) {
        if (!word.isEmpty() && !word.startsWith("--proxy-server=")) {
            kept << word;
        }
    }
    kept << "--proxy-server=" + rules.toUtf8();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", kept.join(' '));
}

QString WebEngineHelperProblem() {
    const auto tr = [](const char* text) { return QCoreApplication::translate("quillane", text); };
    const QString name = QStringLiteral("QtWebEngineProcess");
    const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    // The engine takes the variable alone when it is set, else the first of these that exists.
    const QStringList candidates =
        !fromEnvironment.isEmpty()
            ? QStringList{fromEnvironment}
            : QStringList{QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + '/' + name,
                          QLibraryInfo::path(QLibraryInfo::BinariesPath) + '/' + name,
                          QCoreApplication::applicationDirPath() + '/' + name};
    QString helper;
    // The first candidate that exists is taken, even if it later proves not to be runnable.
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            helper = candidate;
            break;
        }
    }
    // What to do: the variable is the user's own choice, the installed helper the package's.
    const QString remedy =
        !fromEnvironment.isEmpty()
            ? tr("Unset QTWEBENGINEPROCESS_PATH, or set it to the helper QtWebEngineProcess.")
            : tr("Install it again: sudo apt install --reinstall libqt6webenginecore6-bin");
    // With no variable set, a missing helper is reported under the first place looked, while a
    // found but unrunnable one is named by its own path below.
    const QString named = !fromEnvironment.isEmpty()
                              ? tr("%1 (QTWEBENGINEPROCESS_PATH)").arg(fromEnvironment)
                              : candidates.first();
    if (helper.isEmpty()) {
        return tr("Quillane cannot start: the web engine's helper program %1 is missing. %2")
            .arg(named, remedy);
    }
    const QFileInfo info(helper);
    // A directory, or a file this process may not execute, is reported; access checks against the
    // real user id.
    if (!info.isFile() || ::access(QFile::encodeName(helper).constData(), X_OK) != 0) {
        return tr("Quillane cannot start: the web engine's helper program %1 cannot be run (it "
                  "is not an executable file). %2")
            .arg(!fromEnvironment.isEmpty() ? named : helper, remedy);
    }
    return QString();
}

QWebEngineProfile* CreateWebEngineProfile(const QString& storageFolder, const QString& cacheFolder,
                                          QObject* parent) {
    // A named profile keeps cookies and site data on disk; they go in a storage subfolder of
    // storageFolder.
    auto* profile = new QWebEngineProfile(QStringLiteral("quillane"), parent);
    profile->setPersistentStoragePath(storageFolder + QStringLiteral("/storage"));
    profile->setCachePath(cacheFolder);
    return profile;
}

}  // namespace quillane::platform
