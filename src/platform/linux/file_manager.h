#pragma once

#include <QString>
#include <QUrl>

namespace quillane::platform {

// Asks the desktop's file manager, through its freedesktop interface on the session bus, to
// show `item` (method "ShowFolders": the folder itself; "ShowItems": its folder, with it
// selected). Without a file manager on the bus, or when it fails, `fallback` opens with the
// desktop's program for folders. Does not wait for the answer.
void AskFileManager(const QString& method, const QString& item, const QUrl& fallback);

}  // namespace quillane::platform
