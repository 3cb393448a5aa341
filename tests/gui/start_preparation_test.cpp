#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/start_preparation.h"

namespace quillane {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The history read while the program starts is what the file holds, indexed, given once; a
// file changed since, another file or none at all give nothing, and the window reads it itself.
TEST(StartPreparation, GivesTheHistoryReadOnlyWhileItStillHoldsAndOnce) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/tester.txt";
    Write(path, "http://b.test/\r\nhttp://A.test/x\r\nhttp://a.test/\r\n");
    {
        StartPreparation preparation(path);
        EXPECT_FALSE(preparation.takeHistory(dir.path() + "/other.txt"));
    }
    {
        StartPreparation preparation(path);
        std::optional<PreparedHistory> history = preparation.takeHistory(path);
        ASSERT_TRUE(history);
        EXPECT_EQ(history->lines,
                  QStringList({"http://b.test/", "http://A.test/x", "http://a.test/"}));
        EXPECT_EQ(history->index.complete("http://a", 8), "http://A.test/x");
        EXPECT_FALSE(preparation.takeHistory(path)) << "given once";
    }
    {
        StartPreparation preparation(path);
        preparation.wait();
        // Another program adds a line after it was read, before the window takes it.
        Write(path, "http://b.test/\r\nhttp://A.test/x\r\nhttp://a.test/\r\nhttp://c.test/\r\n");
        EXPECT_FALSE(preparation.takeHistory(path));
    }
    {
        const QString missing = dir.path() + "/missing.txt";
        StartPreparation preparation(missing);
        EXPECT_FALSE(preparation.takeHistory(missing));
    }
}

}  // namespace
}  // namespace quillane
