#pragma once

#include <QString>

namespace quillane::platform {

// Why the entries of `folder` cannot be listed now, as the system puts it ("Permission denied",
// "No such file or directory"); "" when they can.
QString FolderListingError(const QString& folder);

}  // namespace quillane::platform
