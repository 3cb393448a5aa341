#include <gtest/gtest.h>

#include <QUrl>

#include "platform/webengine/download_name.h"

namespace quillane::platform {
namespace {

const QUrl kAddress("http://files.test/dir/report%20final.pdf?x=1");

TEST(DownloadName, WhatTheServerSuggestsBecomesAPlainVisibleName) {
    const struct {
        QString suggested;
        QString name;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"evil\nname.txt", "evil_name.txt"},
        {"a\r\n\t\x01\x7f"
         "b.txt",
         "a_b.txt"},
        {QString::fromUtf8("c\xc2\x85"
                           "d.txt"),
         "c_d.txt"},  // a C1 control, NEL
        {"../../x.txt", "x.txt"},
        {"/etc/passwd", "passwd"},
        {"dir\\sub\\y.txt", "y.txt"},
        {".bashrc", "bashrc"},
        {"...hidden. ", "hidden"},
        {"  spaced name.txt  ", "spaced name.txt"},
        {QString::fromUtf8("invoice\xe2\x80\xaetxt.exe"), "invoice_txt.exe"},  // RLO
        {QString::fromUtf8("zero\xe2\x80\x8bwidth.txt"), "zero_width.txt"},
        {QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt"),
         QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt")},
        // Nothing left: the address's name, then "download".
        {"", "report final.pdf"},
        {"..", "report final.pdf"},
        {"dir/", "report final.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeDownloadName(c.suggested, kAddress), c.name) << c.suggested.toStdString();
    }
    EXPECT_EQ(SafeDownloadName("", QUrl("http://files.test/")), "download");
    EXPECT_EQ(SafeDownloadName(".", QUrl("http://files.test/.profile")), "profile");
}

TEST(DownloadName, ALongNameIsCutToFitAndKeepsItsExtension) {
    const QString stem(400, QChar('a'));
    EXPECT_EQ(SafeDownloadName(stem + ".tar.gz", kAddress),
              QString(kFileNameBytes - 3, 'a') + ".gz");
    EXPECT_EQ(SafeDownloadName(stem, kAddress), QString(kFileNameBytes, 'a'));
    // An "extension" too long to be one is cut with the rest.
    const QString longTail = "x." + QString(100, QChar('b'));
    EXPECT_EQ(SafeDownloadName(longTail + stem, kAddress).size(), kFileNameBytes);
    // Several bytes a character: never half of one, and the limit counts bytes.
    const QString wide = QString(200, QChar(0x65E5)) + ".txt";  // three bytes each
    const QString cut = SafeDownloadName(wide, kAddress);
    EXPECT_TRUE(cut.endsWith(".txt"));
    EXPECT_LE(cut.toUtf8().size(), kFileNameBytes);
    EXPECT_GT(cut.toUtf8().size(), kFileNameBytes - 3);
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);
    // Four bytes a character, two UTF-16 units: the pair is kept whole.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80").repeated(100);
    const QString emojiCut = SafeDownloadName(emoji, kAddress, 10);
    EXPECT_EQ(emojiCut, QString::fromUtf8("\xf0\x9f\x98\x80").repeated(2));
}

}  // namespace
}  // namespace quillane::platform
