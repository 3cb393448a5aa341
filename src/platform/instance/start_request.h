#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace quillane::platform {

// What a start of the program asks for: the pages to open and whether a window is wanted even
// without one. A second start hands it to the copy that runs.
struct StartRequest {
    QStringList addresses;  // absolute http, https or file addresses, fully encoded
    bool newWindow = false;

    bool operator==(const StartRequest&) const = default;
};

// True for what a start may open as a page: http and https with a host, file with a path.
// Everything else (javascript:, data:, other programs' schemes) is never opened from outside.
bool IsOpenablePage(const QUrl& url);

// The request as one message on the instance socket: a header line, one line a request, an
// empty line at the end. An empty request is the plain "come to the front" of older copies.
QByteArray EncodeStartRequest(const StartRequest& request);
// The request a peer sent, or nothing when the message is not one (cut short, unknown header).
// Lines that are not an openable page are dropped: the peer is another process.
std::optional<StartRequest> DecodeStartRequest(const QByteArray& message);
// True once `received` holds a whole message (its closing empty line).
bool StartRequestComplete(const QByteArray& received);

// The longest message the running copy reads; anything longer is refused.
constexpr qsizetype kMaxStartRequestBytes = 1 << 20;

}  // namespace quillane::platform
