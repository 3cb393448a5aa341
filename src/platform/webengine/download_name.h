#pragma once

#include <QString>
#include <QUrl>

namespace quillane::platform {

// The longest name a download may have, in bytes of its UTF-8 encoding: file systems take 255,
// and until the file is complete the engine writes it under its name followed by ".download".
inline constexpr int kFileNameBytes = 255 - 9;

// The name a download is offered and saved under, made from what the server suggested: its last
// part only, with control characters (line breaks included) and other characters that disguise
// a name replaced, no leading dot (so a page cannot plant a hidden file such as ".bashrc"), and
// no longer than `maxBytes` in UTF-8, its extension kept. When nothing is left, the last part of
// the address is used the same way, and failing that "download".
QString SafeDownloadName(const QString& suggested, const QUrl& address,
                         int maxBytes = kFileNameBytes);

}  // namespace quillane::platform
