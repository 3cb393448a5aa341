#pragma once

#include <QString>
#include <QWebEngineDownloadRequest>

namespace quillane::platform {

// How far a download got before it failed, and where it was going.
struct DownloadProgress {
    qint64 received = 0;  // the most bytes it ever had
    qint64 total = -1;    // what the server announced; -1 when it did not say
    QString folder;       // where the file was being saved
};

// The sizes as the download window shows them: "1.0 MiB", "3.8 MiB".
QString DownloadSizeText(qint64 bytes);

// Why a download failed, in words a person reads: "The connection was lost after 1.0 MiB of
// 3.8 MiB." `engineText` is the engine's own wording, used for reasons it alone knows.
QString DownloadFailureText(QWebEngineDownloadRequest::DownloadInterruptReason reason,
                            const DownloadProgress& progress, const QString& engineText);

// The engine restarted the download by itself after its connection broke off.
QString DownloadBrokeOffText(const DownloadProgress& progress);

}  // namespace quillane::platform
