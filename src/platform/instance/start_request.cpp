/*
 * Encodes a StartRequest as a line-based message for the instance socket and decodes one back,
 * filtering addresses through IsOpenablePage on both sides. The encoder writes kHeader, an
 * optional new-window line, one open line per accepted address and a closing empty line. The
 * decoder requires the closing empty line, a size within kMaxStartRequestBytes and kHeader as the
 * first line.
 */
#include "platform/instance/start_request.h"

namespace quillane::platform {
namespace {

constexpr char kHeader[] = "quillane-start 1";
constexpr char kOpen[] = "open ";
constexpr char kNewWindow[] = "new-window";

}  // namespace

bool IsOpenablePage(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return !url.host().isEmpty();
    }
    if (scheme == QLatin1String("file")) {
        return url.host().isEmpty() && !url.path().isEmpty();
    }
    return false;
}

QByteArray EncodeStartRequest(const StartRequest& request) {
    QByteArray message = QByteArray(kHeader) + '\n';
    if (request.newWindow) {
        message += QByteArray(kNewWindow) + '\n';
    }
    for (const QString& address : request.addresses) {
        // Fully encoded: no line break or space survives inside an address.
        const QUrl url(address, QUrl::StrictMode);
        // Addresses that fail strict parsing or are not openable are dropped without notice.
        if (IsOpenablePage(url)) {
            message += kOpen + url.toEncoded() + '\n';
        }
    }
    return message + '\n';
}

bool StartRequestComplete(const QByteArray& received) {
    return received.endsWith("\n\n");
}

std::optional<StartRequest> DecodeStartRequest(const QByteArray& message) {
    if (!StartRequestComplete(message) || message.size() > kMaxStartRequestBytes) {
        return std::nullopt;
    }
    // Example: "quillane-start 1\nopen X\n\n" splits into four parts, the last two empty, and the
    // two removals below leave the header and the open line. StartRequestComplete guarantees both
    // empty parts exist.
    QList<QByteArray> lines = message.split('\n');
    // The closing empty line and the split's empty tail.
    lines.removeLast();
    lines.removeLast();
    if (lines.isEmpty() || lines.first() != kHeader) {
        return std::nullopt;
    }
    StartRequest request;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line == kNewWindow) {
            request.newWindow = true;
        } else if (line.startsWith(kOpen)) {
            const QUrl url =
                QUrl::fromEncoded(line.mid(qsizetype(sizeof(kOpen)) - 1), QUrl::StrictMode);
            if (IsOpenablePage(url)) {
                // Stored re-encoded, so the request holds the fully encoded form whatever escaping
                // the peer used.
                request.addresses << QString::fromLatin1(url.toEncoded());
            }
        }
        // Any other line is from a later version: left alone.
    }
    return request;
}

}  // namespace quillane::platform
