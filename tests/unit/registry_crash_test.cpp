#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>

#include "platform/durable_file.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

// A writer killed at any moment leaves a hive that loads, with every value old or new: the
// values were written in order v0..v9, so they read n, .., n, n-1, .., n-1 (0 for a value
// not written yet).
TEST(RegistryCrash, AWriterKilledAtRandomMomentsNeverLeavesATornHive) {
    test::TempXdg xdg;
    QRandomGenerator random(20261212);
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        const QString hive = xdg.configHome() + "/quillane/user.reg";
        const platform::FileStamp before = platform::stampOf(hive);
        QProcess writer;
        writer.start(QUILLANE_REGISTRY_WRITER, {});
        ASSERT_TRUE(writer.waitForStarted());
        // Once the writer is writing, kill it at a random moment.
        QElapsedTimer started;
        started.start();
        while (platform::stampOf(hive) == before && started.elapsed() < 20000) {
            QThread::msleep(1);
        }
        QThread::msleep(random.bounded(40));
        writer.kill();
        writer.waitForFinished();

        reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
        QSignalSpy damaged(&registry, &reg::Registry::hiveDamaged);
        SettingsStore store{registry};
        std::vector<int> values;
        for (int v = 0; v < 10; ++v) {
            const RegistryText text = store.ReadOption(QString("v%1").arg(v));
            if (!text) {
                values.push_back(0);  // not written yet: the first pass was cut short
                continue;
            }
            const int n = text->trimmed().toInt();
            ASSERT_EQ(*text, QString::number(n) + QString(n % 37, QChar(' '))) << "round " << round;
            values.push_back(n);
        }
        ASSERT_EQ(damaged.count(), 0) << "round " << round;
        for (size_t i = 1; i < values.size(); ++i) {
            EXPECT_TRUE(values[i] == values[0] || values[i] == values[0] - 1) << "round " << round;
            EXPECT_LE(values[i], values[i - 1]);
        }
        EXPECT_GE(values[0], lastSeen);
        lastSeen = values[0];
    }
    EXPECT_GT(lastSeen, 0) << "the writer never got to write";
}

}  // namespace
}  // namespace quillane
