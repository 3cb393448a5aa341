/*
 * Calls a FileManager1 method asynchronously on the session bus. It opens the fallback URL when
 * there is no bus, or when the call returns an error, including its 10-second timeout.
 */
#include "platform/linux/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

namespace quillane::platform {

void AskFileManager(const QString& method, const QString& item, const QUrl& fallback) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(fallback);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    // The method takes a list of URIs and a startup id, which is sent empty.
    call << QStringList{QUrl::fromLocalFile(item).toString(QUrl::FullyEncoded)} << QString();
    // A file manager that is slow to start keeps no window of ours waiting.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000));
    // The watcher has no parent. It is its own connection context and deletes itself once
    // finished.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback](QDBusPendingCallWatcher* answer) {
                         if (answer->isError()) {
                             QDesktopServices::openUrl(fallback);
                         }
                         answer->deleteLater();
                     });
}

}  // namespace quillane::platform
