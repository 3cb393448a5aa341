#include "tools/program_icon.h"

namespace quillane::tools {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/quillane/icons/%1x%1/apps/quillane.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace quillane::tools
