// A second program that writes the registry, for the tests of concurrent and interrupted
// writers. Every write that reached the disk is acknowledged on stdout as "NAME=VALUE".
//   registry_writer cycle [batched]         values v0..v9 take the iteration's number in turn,
//                                           without end (until killed), so a reader can tell old
//                                           from new
//   registry_writer distinct P N [batched]  values P0..P(N-1), each written once, then ends
// Batched, the writes go to disk as the program's do: those made between two turns of the event
// loop together (here the ten values of a pass, or a few distinct ones).
#include <QCoreApplication>
#include <QHash>
#include <cstdio>

#include "platform/registry/registry.h"
#include "settings/settings_store.h"

namespace {

using namespace quillane;

// The iteration's number, padded so that lengths vary and a torn write would show.
QString cycleValue(int iteration) {
    return QString::number(iteration) + QString(iteration % 37, QChar(' '));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool batched = args.contains(QLatin1String("batched"));
    reg::Registry registry{reg::Registry::Locations::fromXdg(platform::XdgDirs::fromEnvironment())};
    registry.setWritesBatched(batched);
    SettingsStore store{registry};
    // What each value was set to, for its acknowledgement.
    QHash<QString, QString> written;
    QObject::connect(&registry, &reg::Registry::valueWritten,
                     [&written](reg::RootKey, const QString&, const QString& name) {
                         // One write call, so that a kill never leaves half an acknowledgement.
                         const QByteArray line = (name + '=' + written.value(name) + '\n').toUtf8();
                         std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
                         std::fflush(stdout);
                     });
    int failures = 0;
    QObject::connect(&registry, &reg::Registry::writeFailed, [&failures] { ++failures; });
    const auto write = [&](const QString& name, const QString& value) {
        written[name] = value;
        store.WriteOption(name, value);
    };
    // The event loop turns: a batch goes to disk.
    const auto turn = [] { QCoreApplication::processEvents(); };
    if (args.value(0) == QLatin1String("distinct") && args.size() >= 3) {
        const int count = args[2].toInt();
        for (int i = 0; i < count; ++i) {
            write(args[1] + QString::number(i),
                  QStringLiteral("value %1 of %2").arg(i).arg(args[1]));
            if (i % 7 == 6) {
                turn();
            }
        }
        registry.flush();
        return failures == 0 ? 0 : 1;
    }
    // Resume from the last complete pass, so the values stay at most one pass apart.
    int iteration = AsNumber(store.ReadOption("v9")).value_or(0);
    for (;;) {
        ++iteration;
        for (int v = 0; v < 10; ++v) {
            write(QString("v%1").arg(v), cycleValue(iteration));
        }
        turn();
    }
}
