#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "app/history_file.h"
#include "platform/linux/linux_desktop.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

qsizetype counted(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return history::CountLines(buffer);
}

// The shutdown counts the lines that the start-up reads, without keeping them.
TEST(HistoryFile, CountingAgreesWithReading) {
    QByteArray acrossReads(65535, 'a');  // a CR LF split over the counter's reads
    acrossReads += "\r\nlast";
    const QByteArray files[] = {
        "",
        "one",
        "one\r\ntwo\r\n",
        "one\rtwo\r",
        "lone\nfeed\r\nlast",
        "\r\n\r\n\r\n",
        "\n",
        "\r\r\n\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBFhttp://a.test/\r\n",
        acrossReads,
    };
    for (const QByteArray& file : files) {
        EXPECT_EQ(counted(file), history::DecodeLines(file).size())
            << QByteArray(file.left(40)).toHex().toStdString();
    }
    EXPECT_EQ(history::DecodeLines("\xEF\xBB\xBFhttp://a.test/\r\n"),
              QStringList{"http://a.test/"});
}

// One line in another encoding spoils no other line.
TEST(HistoryFile, EachLineIsDecodedOnItsOwn) {
    const QByteArray file =
        "http://z\xc3\xbcrich.test/?q=caf\xc3\xa9\r\n"
        "http://gen\xe8ve.test/\r\n"  // Latin-1, from an older browser
        "http://\xe6\x9d\xb1\xe4\xba\xac.test/\r\n"
        "broken \xe2\x82\r\n";
    EXPECT_EQ(history::DecodeLines(file),
              (QStringList{QString::fromUtf8("http://zürich.test/?q=café"),
                           QString::fromUtf8("http://genève.test/"),
                           QString::fromUtf8("http://東京.test/"),
                           QString::fromLatin1("broken \xe2\x82")}));
}

// The history and My Info hold every address typed, queries included: the user's alone.
TEST(HistoryFile, FilesAndTheirFolderArePrivate) {
    test::TempXdg xdg;
    const QString folder = xdg.root() + "/new/program";
    const QString history = folder + "/tester.txt";
    ASSERT_TRUE(history::CreateEmptyIfMissing(history));
    EXPECT_EQ(modeOf(history), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(xdg.root() + "/new"), 0700u);

    const QString appended = folder + "/appended.txt";
    ASSERT_TRUE(history::AppendLine(appended, "http://a.test/?secret=1"));
    EXPECT_EQ(modeOf(appended), 0600u);
    ASSERT_TRUE(history::Empty(appended));
    EXPECT_EQ(modeOf(appended), 0600u);
    EXPECT_EQ(QFile(appended).size(), 0);

    // The desktop makes the program's folder private, also one made open by earlier versions.
    const QString program = xdg.dataHome() + "/quillane";
    QDir().mkpath(program);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::ExeOther);
    platform::LinuxDesktop desktop(xdg.dirs());
    EXPECT_EQ(desktop.ProgramFolder(), program);
    EXPECT_EQ(modeOf(program), 0700u);
}

}  // namespace
}  // namespace quillane
