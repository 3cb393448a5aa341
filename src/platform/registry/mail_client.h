#pragma once

#include <QString>
#include <optional>

#include "platform/freedesktop/xdg_dirs.h"

namespace quillane::reg {

// The desktop's default mail program: the handler of mailto addresses as the XDG mime
// associations name it, with the Name and the Exec line (field codes removed) of its entry.
struct MailClient {
    QString name;
    QString command;
};

std::optional<MailClient> findDefaultMailClient(const platform::XdgDirs& dirs);

}  // namespace quillane::reg
