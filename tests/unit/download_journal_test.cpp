#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/webengine/download_journal.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using platform::DownloadJournal;

// The partial files of an earlier run: removed when they are the program's own and no running
// download holds them; anything else in the folder stays.
TEST(DownloadJournal, LeftoversOfAnEarlierRunAreRemovedAndNothingElse) {
    test::TempXdg xdg;
    const QString folder = xdg.root() + "/home/Downloads/";
    const QString journalPath = xdg.dataHome() + "/quillane/running-downloads.json";
    for (const char* name : {"big.iso.download", "big.iso (1).download", "held.bin.download",
                             "foreign.bin.download", "big.iso"}) {
        xdg.write(QString("home/Downloads/") + name, "part");
    }
    QFile::link(xdg.root() + "/home/.bashrc", folder + "link.bin.download");
    DownloadJournal journal(journalPath);
    const DownloadJournal::Entry left{folder + "big.iso (1).download", folder + "big.iso",
                                      "http://example.test/big.iso"};
    const DownloadJournal::Entry held{folder + "held.bin.download", folder + "held.bin",
                                      "http://example.test/held.bin"};
    const DownloadJournal::Entry gone{folder + "gone.bin.download", folder + "gone.bin",
                                      "http://example.test/gone.bin"};
    const DownloadJournal::Entry link{folder + "link.bin.download", folder + "link.bin",
                                      "http://example.test/link.bin"};
    for (const auto& entry : {left, held, gone, link}) {
        journal.add(entry);
    }
    journal.add(left);  // noted twice, listed once
    EXPECT_EQ(journal.entries().size(), 4);

    const QList<DownloadJournal::Entry> removed = journal.removeLeftovers({held.partial});
    EXPECT_EQ(removed, QList<DownloadJournal::Entry>{left});
    EXPECT_FALSE(QFileInfo::exists(left.partial));
    for (const char* stays : {"big.iso.download", "held.bin.download", "foreign.bin.download",
                              "big.iso", "link.bin.download"}) {
        EXPECT_TRUE(QFileInfo(folder + stays).isSymLink() || QFileInfo::exists(folder + stays))
            << stays;
    }
    // Only the held download is still listed; done, it is forgotten and the journal goes.
    EXPECT_EQ(journal.entries(), QList<DownloadJournal::Entry>{held});
    journal.forgetIfGone(held.partial);
    EXPECT_EQ(journal.entries().size(), 1) << "forgotten while its file is there";
    QFile::remove(held.partial);
    journal.forgetIfGone(held.partial);
    EXPECT_TRUE(journal.entries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(journalPath));
}

// A journal that names anything but a partial file by its full path has that line passed over:
// the user's other files are never removed through it.
TEST(DownloadJournal, OnlyPartialFilesAreEverRemoved) {
    test::TempXdg xdg;
    xdg.write("home/.bashrc", "mine");
    xdg.write("home/notes.download", "mine too");
    const QString journalPath = xdg.root() + "/journal.json";
    xdg.write("journal.json", "[{\"partial\":\"" + (xdg.root() + "/home/.bashrc").toUtf8() +
                                  "\"},{\"partial\":\"home/notes.download\"}]");
    DownloadJournal journal(journalPath);
    EXPECT_TRUE(journal.entries().isEmpty());
    EXPECT_TRUE(journal.removeLeftovers({}).isEmpty());
    EXPECT_EQ(xdg.read("home/.bashrc"), "mine");
    EXPECT_EQ(xdg.read("home/notes.download"), "mine too");
}

TEST(DownloadJournal, PartialFilesAreTheEnginesNamesForTheTarget) {
    test::TempXdg xdg;
    for (const char* name : {"a.txt.download", "a.txt (2).download", "a.txt (x).download",
                             "ba.txt.download", "a.txt", "a.txt.download.old"}) {
        xdg.write(QString("d/") + name, "");
    }
    const QString d = xdg.root() + "/d/";
    EXPECT_EQ(platform::PartialFilesFor(d + "a.txt"),
              (QStringList{d + "a.txt (2).download", d + "a.txt.download"}));
}

}  // namespace
}  // namespace quillane
