// Writes the registry in an endless loop until it is killed: values v0..v9 each take the
// iteration's number in turn, so a reader can tell old and new apart.
#include <QCoreApplication>

#include "platform/registry/registry.h"
#include "settings/settings_store.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quillane::reg::Registry registry{quillane::reg::Registry::Locations::fromXdg(
        quillane::platform::XdgDirs::fromEnvironment())};
    quillane::SettingsStore store{registry};
    // Resume from the last complete pass, so the values stay at most one pass apart.
    int iteration = quillane::AsNumber(store.ReadOption("v9")).value_or(0);
    for (;;) {
        ++iteration;
        for (int v = 0; v < 10; ++v) {
            // Lengths vary so that a torn write would show.
            store.WriteOption(QString("v%1").arg(v),
                              QString::number(iteration) + QString(iteration % 37, QChar(' ')));
        }
    }
}
