/*
 * Turns a failed download's interrupt reason and progress into one translated sentence for the
 * download window. Network breaks say how far the download got. File problems name the destination
 * folder with native separators. Reasons with no case of their own fall back to the engine's
 * wording.
 */
#include "platform/webengine/download_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace quillane::platform {
namespace {

// A local tr, so that these free functions translate under the "DownloadFailure" context, as a
// class would give its own.
QString tr(const char* text) {
    return QCoreApplication::translate("DownloadFailure", text);
}

// "after 1.0 MiB of 3.8 MiB", or "after 1.0 MiB" when the size was never told.
QString howFar(const DownloadProgress& p) {
    // A total of 0 is treated like an unknown one (-1), so only the received amount is named. For
    // example, received 1048576 and total -1 gives "after 1.0 MiB".
    if (p.total > 0) {
        return tr("after %1 of %2").arg(DownloadSizeText(p.received), DownloadSizeText(p.total));
    }
    return tr("after %1").arg(DownloadSizeText(p.received));
}

}  // namespace

QString DownloadSizeText(qint64 bytes) {
    // One decimal, in the locale's default IEC units: 1048576 bytes gives "1.0 MiB".
    return QLocale().formattedDataSize(bytes, 1);
}

QString DownloadBrokeOffText(const DownloadProgress& progress) {
    return tr("The connection was lost %1.").arg(howFar(progress));
}

QString DownloadFailureText(QWebEngineDownloadRequest::DownloadInterruptReason reason,
                            const DownloadProgress& progress, const QString& engineText) {
    using R = QWebEngineDownloadRequest;
    // Made once before the switch; only the cases about files use it.
    const QString folder = QDir::toNativeSeparators(progress.folder);
    switch (reason) {
        // Both network breaks share the wording of the engine's own restart after a lost
        // connection.
        case R::NetworkFailed:
        case R::NetworkDisconnected:
            return DownloadBrokeOffText(progress);
        case R::NetworkTimeout:
            return tr("The server stopped sending %1.").arg(howFar(progress));
        case R::NetworkServerDown:
        case R::ServerUnreachable:
            return tr("The server could not be reached.");
        case R::NetworkInvalidRequest:
            return tr("The address cannot be downloaded.");
        case R::ServerFailed:
            return tr("The server reported an error.");
        case R::ServerBadContent:
            return tr("The server does not have the file.");
        case R::ServerUnauthorized:
            return tr("The server asks for a log-in.");
        case R::ServerCertProblem:
            return tr("The server's certificate is not trusted.");
        case R::ServerForbidden:
            return tr("The server refused to send the file.");
        case R::FileAccessDenied:
            return tr("Quillane may not write into the folder %1.").arg(folder);
        case R::FileNoSpace:
            return tr("The disk is full: the download stopped %1.").arg(howFar(progress));
        case R::FileNameTooLong:
            return tr("The file name is too long for the folder %1.").arg(folder);
        case R::FileTooLarge:
            return tr("The file is too large for the disk of the folder %1.").arg(folder);
        case R::FileFailed:
        case R::FileTransientError:
            return tr("The file could not be written in the folder %1.").arg(folder);
        // Reasons with no case of their own use the engine's text, given a closing period when it
        // lacks one, so that it reads as a sentence after "failed."; with no engine text, a
        // general sentence stands in.
        default:
            if (engineText.isEmpty()) {
                return tr("The download stopped.");
            }
            return engineText.endsWith(QLatin1Char('.')) ? engineText
                                                         : engineText + QLatin1Char('.');
    }
}

}  // namespace quillane::platform
