/*
 * Tests the reader and writer of .url shortcut files and the rule that turns a page title or
 * address into a file name. It also tests the choice of the mounted volume that holds a path, and
 * the per-volume memory of current folders. The fixture gives each test its own temporary folder
 * with write and read helpers. The name, volume and folder tests are plain tests that need no
 * files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "favourites/current_folders.h"
#include "favourites/shortcut_file.h"
#include "support/qt_printers.h"

namespace quillane {
namespace {

class ShortcutFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Uses EXPECT rather than ASSERT because ASSERT can only return from a function returning
    // void; a failed open is still recorded and the path is returned.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray read(const QString& path) {
        QFile f(path);
        // A missing file reads as a marker text, so it never matches an empty expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Shortcut files as other programs write them: the address is found all the same.
TEST_F(ShortcutFileTest, ReadsTheAddressOfFilesFromOtherPrograms) {
    // "Unicode" text as Windows saves it: UTF-16 with a byte-order mark, in either byte order.
    const auto utf16 = [](const QString& text, bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : text) {
            // Each UTF-16 code unit is split into two bytes put out in the chosen order; for
            // example 0x0041 becomes 41 00 little-endian and 00 41 big-endian.
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    // A [DEFAULT] section with its own BASEURL comes first, so the reader must take the address
    // from [InternetShortcut] only.
    const QString unicode = QString::fromUtf8(
        "[DEFAULT]\r\nBASEURL=http://127.0.0.1/x\r\n[InternetShortcut]\r\n"
        "URL=http://127.0.0.1/\xC3\xA9t\xC3\xA9?q=\xE2\x82\xAC\r\nIconIndex=0\r\n");
    const QString unicodeAddress =
        QString::fromUtf8("http://127.0.0.1/\xC3\xA9t\xC3\xA9?q=\xE2\x82\xAC");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString address;
    };
    // Section and key names match without regard to case and line ends may be CR LF or LF. A
    // byte-order mark picks the encoding, and only URL inside [InternetShortcut] counts. A byte
    // that is not valid UTF-8 must come back as the character the expected UTF-8 string spells. A
    // stray byte after whole UTF-16 units is ignored.
    const Case cases[] = {
        {"two CR LF lines", "[InternetShortcut]\r\nURL=http://127.0.0.1/a\r\n",
         "http://127.0.0.1/a"},
        {"LF lines", "[InternetShortcut]\nURL=http://127.0.0.1/b\n", "http://127.0.0.1/b"},
        {"no final newline", "[InternetShortcut]\r\nURL=http://127.0.0.1/c", "http://127.0.0.1/c"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://127.0.0.1/d\r\n",
         "http://127.0.0.1/d"},
        {"section and key in lower case", "[internetshortcut]\r\nurl=http://127.0.0.1/e\r\n",
         "http://127.0.0.1/e"},
        {"mixed case", "[INTERNETSHORTCUT]\r\nUrl=http://127.0.0.1/f\r\n", "http://127.0.0.1/f"},
        {"extra sections and keys",
         "[DEFAULT]\r\nBASEURL=http://127.0.0.1/base\r\n[InternetShortcut]\r\n"
         "WorkingDirectory=C:\\WINDOWS\\\r\nURL=http://127.0.0.1/g?q=1&r=2\r\nIconIndex=1\r\n"
         "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n",
         "http://127.0.0.1/g?q=1&r=2"},
        {"address in another section only", "[DEFAULT]\r\nURL=http://127.0.0.1/h\r\n", ""},
        {"no URL key", "[InternetShortcut]\r\nIconIndex=0\r\n", ""},
        {"empty file", "", ""},
        {"ANSI text", "[InternetShortcut]\r\nURL=http://127.0.0.1/caf\xE9\r\n",
         QString::fromUtf8("http://127.0.0.1/caf\xC3\xA9")},
        {"UTF-16 little-endian with its mark", utf16(unicode, true), unicodeAddress},
        {"UTF-16 big-endian with its mark", utf16(unicode, false), unicodeAddress},
        {"UTF-16 with LF lines and a lower-case key",
         utf16("[internetshortcut]\nurl=http://127.0.0.1/i\n", true), "http://127.0.0.1/i"},
        {"UTF-16 cut after an odd byte",
         utf16("[InternetShortcut]\r\nURL=http://127.0.0.1/j\r\n", true) + QByteArray(1, 0x41),
         "http://127.0.0.1/j"},
    };
    // Every case reuses case.url; opening WriteOnly truncates, so a shorter case never sees bytes
    // left from a longer one.
    for (const Case& c : cases) {
        EXPECT_EQ(ReadShortcutAddress(write("case.url", c.bytes)), c.address) << c.name;
    }
    // A file that does not exist reads as the empty text.
    EXPECT_EQ(ReadShortcutAddress(dir.filePath("missing.url")), "");
}

TEST_F(ShortcutFileTest, ReadsAtMost749Characters) {
    const QString address = "http://127.0.0.1/" + QString(800, 'x');
    const QString path =
        write("long.url", "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n");
    // The address is 17 + 800 = 817 characters, so only the first 749 come back.
    EXPECT_EQ(ReadShortcutAddress(path), address.left(749));
}

TEST_F(ShortcutFileTest, WritesExactlyTwoLinesAndReplacesAnOldFile) {
    const QString path = dir.filePath("News.url");
    ASSERT_TRUE(WriteShortcutFile(path, "http://127.0.0.1/old"));
    // The second write replaces the first outright, leaving just the header line and the URL line,
    // each ended by CR LF.
    ASSERT_TRUE(WriteShortcutFile(path, "http://127.0.0.1/news?a=1"));
    EXPECT_EQ(read(path), "[InternetShortcut]\r\nURL=http://127.0.0.1/news?a=1\r\n");
    EXPECT_EQ(ReadShortcutAddress(path), "http://127.0.0.1/news?a=1");
    // Nothing but the file is left in the folder (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"News.url"});
}

TEST_F(ShortcutFileTest, AFailedWriteSaysWhyAndLeavesNoFile) {
    QString error;
    const QString gone = dir.filePath("gone/News.url");
    EXPECT_FALSE(WriteShortcutFile(gone, "http://127.0.0.1/", &error));
    // The error names the missing parent folder.
    EXPECT_TRUE(error.contains(dir.filePath("gone"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_FALSE(QDir(dir.filePath("gone")).exists());  // the folder is not made again

    // A folder standing where the file should go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Taken.url"));
    error.clear();
    EXPECT_FALSE(WriteShortcutFile(dir.filePath("Taken.url"), "http://127.0.0.1/", &error));
    // A folder already at the file's path also fails, with some reason given.
    EXPECT_FALSE(error.isEmpty());
}

// The name under which a page is saved stays inside the folder it is saved to, and in sight.
TEST(ShortcutFileName, KeepsTheFileInItsFolder) {
    struct Case {
        QString title, address, name;
    };
    // Slash and backslash become '_', and a run of leading dots becomes as many '_':
    // '../../etc/passwd' first becomes '.._.._etc_passwd' and then '___.._etc_passwd', while inner
    // dots stay. The characters ?<>:"|* are kept, and NUL, tab, newline and code points 0x202E and
    // 0x200B each become one '_'. With no title the address's host is used without scheme or port;
    // with neither, Untitled.
    const Case cases[] = {
        {"News", "http://127.0.0.1/news", "News.url"},
        {"Sport/Results\\Today", "", "Sport_Results_Today.url"},
        {"../../etc/passwd", "", "___.._etc_passwd.url"},
        {"..", "", "__.url"},
        {".profile", "", "_profile.url"},
        {"v1.2 notes", "", "v1.2 notes.url"},
        {"What? <Now>: \"yes\" | *", "", "What? <Now>: \"yes\" | *.url"},
        {QString("a") + QChar(0) + "b", "", "a_b.url"},
        {QString("Invoice ") + QChar(0x202E) + "fdp.exe", "", "Invoice _fdp.exe.url"},
        {QString("pay") + QChar(0x200B) + "pal\tlogin\n", "", "pay_pal_login_.url"},
        {"", "http://www.example.org:8080/page", "www.example.org.url"},
        {"", "127.0.0.1/x", "127.0.0.1.url"},
        {"", "", "Untitled.url"},
    };
    for (const Case& c : cases) {
        // The third argument is the limit in UTF-8 bytes for the whole name, .url included.
        EXPECT_EQ(ShortcutFileName(c.title, c.address, 255), c.name) << c.title.toStdString();
    }
}

TEST(ShortcutFileName, ALongTitleIsCutAtACharacterBoundary) {
    // 'x' takes one byte, e-acute two, the musical note (a surrogate pair) four.
    const QString note = QString::fromUtf8("\xF0\x9D\x84\x9E");
    const QString titles[] = {QString(300, 'x'), QString(300, QChar(0xE9)), note.repeated(100),
                              "x" + note.repeated(100)};
    // With limit 40, 36 bytes remain for the title: 36 'x', 18 two-byte or 9 four-byte characters
    // fill them exactly. But 'x' plus notes stops at 1 + 8 x 4 = 33 bytes, a 37-byte name, which
    // is the one-character shortfall allowed below.
    for (int limit : {255, 143, 40}) {
        for (const QString& title : titles) {
            const QString name = ShortcutFileName(title, "", limit);
            const QByteArray bytes = name.toUtf8();
            EXPECT_LE(bytes.size(), limit);
            EXPECT_GT(bytes.size(), limit - 4);  // no more than one character too few
            EXPECT_TRUE(name.endsWith(".url"));
            EXPECT_TRUE(title.startsWith(name.chopped(4)));
            EXPECT_EQ(QString::fromUtf8(bytes), name);  // no half character
            // A cut between the halves of a surrogate pair would leave a lone high surrogate at
            // the end.
            EXPECT_FALSE(name.chopped(4).back().isHighSurrogate());
        }
    }
}

TEST(VolumeIndexOf, TheDeepestMountPointHoldsAPath) {
    const QList<platform::Desktop::Volume> volumes = {
        {"/", "/", true}, {"/home", "/home", true}, {"/media/usb", "/media/usb [USB]", true}};
    // A mount point holds a path only at a folder boundary, so /homework is not on /home; of the
    // mount points that hold the path, the deepest wins and its index in the list is returned.
    const std::pair<QString, qsizetype> cases[] = {
        {"/", 0},         {"/etc", 0},       {"/home", 1},        {"/home/ann/links", 1},
        {"/homework", 0}, {"/media/usb", 2}, {"/media/usb/a", 2}, {"/media/usbstick", 0},
    };
    for (const auto& [path, index] : cases) {
        EXPECT_EQ(VolumeIndexOf(volumes, path), index) << path.toStdString();
    }
    // With no mount point holding the path, the answer is -1.
    EXPECT_EQ(VolumeIndexOf({{"/media/usb", "usb", true}}, "/etc"), -1);
}

TEST(CurrentFolders, EachVolumeKeepsItsOwnFolder) {
    CurrentFolders current("/", "/srv/start");
    EXPECT_EQ(current.volume(), "/");
    EXPECT_EQ(current.folder(), "/srv/start");
    EXPECT_EQ(current.folderOn("/media/usb"), "/media/usb");  // not visited: its mount point
    // Setting the folder of a volume does not switch to it; setVolume does, and each volume's
    // folder is kept while another is current.
    current.setFolder("/media/usb", "/media/usb/docs");
    current.setVolume("/media/usb");
    EXPECT_EQ(current.folder(), "/media/usb/docs");
    EXPECT_EQ(current.folderOn("/"), "/srv/start");
}

}  // namespace
}  // namespace quillane
