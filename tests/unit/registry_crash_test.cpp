#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <map>

#include "platform/registry/hive_format.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

int roundsFromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// The acknowledgements "NAME=VALUE" of a writer: the last value acknowledged for each name.
std::map<QString, int> acknowledged(const QByteArray& output) {
    std::map<QString, int> last;
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) {
            last[QString::fromUtf8(line.left(eq))] = line.mid(eq + 1).trimmed().toInt();
        }
    }
    return last;
}

// The writer's arguments: its values written one by one ("single") or in batches ("batched").
QStringList writerMode(QStringList arguments, const QString& mode) {
    if (mode == "batched") {
        arguments << "batched";
    }
    return arguments;
}

QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".tmp-");
}

// A writer killed at random moments, again and again: every write it acknowledged before the
// kill is on disk, every hive parses, and what a killed write left behind is cleared by the next
// start. The writer writes each value at once, or as the program does, a batch of them at each
// turn of its event loop. QUILLANE_CRASH_ROUNDS sets the number of kills of each (40 unless
// set).
class RegistryCrash : public ::testing::TestWithParam<const char*> {};

TEST_P(RegistryCrash, EveryAcknowledgedWriteSurvivesAKillAndEveryHiveParses) {
    const QStringList writerArguments = writerMode({"cycle"}, GetParam());
    test::TempXdg xdg;
    const QString folder = xdg.configHome() + "/quillane";
    const QString hive = folder + "/user.reg";
    const int rounds = roundsFromEnvironment("QUILLANE_CRASH_ROUNDS", 40);
    QRandomGenerator random(20261212);
    int losses = 0, corruptions = 0, leftBehind = 0;
    qsizetype acknowledgements = 0;
    std::map<QString, int> known;  // the newest value known to be on disk, by name
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.start(QUILLANE_REGISTRY_WRITER, writerArguments);
        ASSERT_TRUE(writer.waitForStarted());
        // Once the writer has written, kill it at a random moment.
        QByteArray output;
        while (!output.contains('\n') && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(100);
            output += writer.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(30000));
        writer.kill();
        writer.waitForFinished();
        output += writer.readAllStandardOutput();
        acknowledgements += output.count('\n');
        for (const auto& [name, value] : acknowledged(output)) {
            known[name] = std::max(known[name], value);
        }

        QFile file(hive);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const reg::ParsedHive parsed = reg::parseHive(file.readAll(), reg::RootKey::CurrentUser);
        corruptions += parsed.damaged() ? 1 : 0;
        for (const auto& [name, value] : known) {
            const reg::RegValue* stored = parsed.data.find(kOptionsKey, name);
            if (!stored || QString::fromUtf8(stored->data).trimmed().toInt() < value) {
                ++losses;
                ADD_FAILURE() << "round " << round << ": " << name.toStdString()
                              << " lost its acknowledged value " << value;
            }
        }
        // The next start clears what the kill left, and finds nothing damaged.
        leftBehind += leftovers(folder).isEmpty() ? 0 : 1;
        reg::Registry next{reg::Registry::Locations::fromXdg(xdg.dirs())};
        QSignalSpy damaged(&next, &reg::Registry::hiveDamaged);
        EXPECT_TRUE(SettingsStore(next).ReadOption("v0"));
        EXPECT_EQ(damaged.count(), 0);
        EXPECT_TRUE(leftovers(folder).isEmpty()) << leftovers(folder).join(' ').toStdString();
    }
    EXPECT_EQ(corruptions, 0);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(known.empty()) << "the writer never got to write";
    std::printf(
        "%s writes: kill trials %d, acknowledged writes %lld, losses %d, corruptions %d, kills "
        "that left a temporary file %d (all removed at the next start)\n",
        GetParam(), rounds, static_cast<long long>(acknowledgements), losses, corruptions,
        leftBehind);
}

INSTANTIATE_TEST_SUITE_P(Writes, RegistryCrash, ::testing::Values("single", "batched"));

// Two programs writing the same hive at once lose none of each other's values, whether each
// value goes to disk at once or in batches. QUILLANE_TWO_WRITERS_COUNT sets the writes of each
// (250 unless set).
class RegistryConcurrency : public ::testing::TestWithParam<const char*> {};

TEST_P(RegistryConcurrency, TwoProgramsWritingTheSameHiveLoseNothing) {
    test::TempXdg xdg;
    const int count = roundsFromEnvironment("QUILLANE_TWO_WRITERS_COUNT", 250);
    QProcess a, b;
    a.start(QUILLANE_REGISTRY_WRITER,
            writerMode({"distinct", "a", QString::number(count)}, GetParam()));
    b.start(QUILLANE_REGISTRY_WRITER,
            writerMode({"distinct", "b", QString::number(count)}, GetParam()));
    ASSERT_TRUE(a.waitForStarted() && b.waitForStarted());
    ASSERT_TRUE(a.waitForFinished(600000) && b.waitForFinished(600000));
    EXPECT_EQ(a.exitCode(), 0) << "a write failed";
    EXPECT_EQ(b.exitCode(), 0) << "a write failed";

    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};
    int lost = 0;
    for (const char* writer : {"a", "b"}) {
        for (int i = 0; i < count; ++i) {
            const QString expected = QStringLiteral("value %1 of %2").arg(i).arg(writer);
            lost += store.ReadOption(writer + QString::number(i)) == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
    std::printf("two writers, %s writes: %d writes, %d lost\n", GetParam(), 2 * count, lost);
}

INSTANTIATE_TEST_SUITE_P(Writes, RegistryConcurrency, ::testing::Values("single", "batched"));

}  // namespace
}  // namespace quillane
