// Writes the Run key's "Quillane" value of one root key, as the program does, and tells by its
// exit code whether the registry took it: 0 written, 3 refused. Tests run it as another user.
#include <QCoreApplication>

#include "platform/registry/registry.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        return 2;
    }
    using namespace quillane;
    reg::Registry registry{reg::Registry::Locations::fromXdg(platform::XdgDirs::fromEnvironment())};
    const reg::RootKey root =
        args[1] == "HKLM" ? reg::RootKey::LocalMachine : reg::RootKey::CurrentUser;
    const bool written = registry.set(root, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                      "Quillane", reg::RegValue::text(args[2]));
    return written ? 0 : 3;
}
