/*
 * Builds Quillane's icons from one resource path pattern filled in with each size: the full set
 * for the program, and a set capped at 64 pixels for windows.
 */
#include "tools/program_icon.h"

#include <initializer_list>

namespace quillane::tools {
namespace {

QIcon IconOfSizes(std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        icon.addFile(QStringLiteral(":/quillane/icons/%1x%1/apps/quillane.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace

QIcon ProgramIcon() {
    return IconOfSizes({16, 22, 24, 32, 48, 64, 128, 256});
}

QIcon WindowIcon() {
    return IconOfSizes({16, 22, 24, 32, 48, 64});
}

}  // namespace quillane::tools
