/*
 * Exercises Quick Save, which writes the current address as a two-line internet shortcut file,
 * named after the page title, into the folder held in the quicksave option. The fixture creates
 * that folder under the fake XDG root and stores check16value before the app starts, so the
 * address bar takes typing. The read and files helpers look into that folder. Tests cover the case
 * with no folder set, overwriting, turning titles into file names, cutting long names, reported
 * failures and the folder picker.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/keys.h"

namespace quillane {
namespace {

class QuickSaveTest : public test::StartedAppTest {
  protected:
    QString folder;

    void SetUp() override {
        folder = f.xdg.root() + "/saved";
        QDir().mkpath(folder);
        // Written before StartedAppTest::SetUp so that start-up reads it.
        f.store().WriteOption("check16value", "1");  // an address bar that takes typing
        StartedAppTest::SetUp();
    }
    QByteArray read(const QString& name) const {
        QFile file(folder + "/" + name);
        // A missing file reads as "<missing>", so comparisons fail with a readable value.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so a name with a leading dot would still be counted.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    // Ctrl+L and the address typed over the selected text, as a person does.
    void typeAddress(const QString& text) {
        test::activate(w);
        // Ctrl+L selects the address text, so the typed text replaces it.
        test::pressKey(Qt::Key_L, Qt::ControlModifier);
        test::typeText(text);
    }
};

// With no quicksave option, one OK box without an icon appears, and the options dialog opens on
// the test2 tab (Picture1[1]) with an empty Text18 holding the focus; no file is written.
TEST_F(QuickSaveTest, WithNoFolderItSaysSoAndOpensTheSitesTab) {
    browser->LoadPage("http://127.0.0.1/news", "News");
    w->mnuquicksave->trigger();
    ASSERT_EQ(f.desktop().messages.size(), 1);
    const test::FakeDesktop::Message& m = f.desktop().messages[0];
    EXPECT_EQ(m.text,
              "There is no default folder setup yet to Quick Save your favorites. Please select "
              "one now.");
    EXPECT_EQ(m.title, "Quillane");
    EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(m.icon, platform::MsgIcon::None);
    Form2* options = f.app().optionsIfLoaded();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->TabStrip1->tabData(options->TabStrip1->currentIndex()).toString(), "test2");
    EXPECT_EQ(options->pages->currentWidget(), options->Picture1[1]);
    EXPECT_EQ(options->Text18->text(), "");
    EXPECT_EQ(options->focusWidget(), options->Text18);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(QuickSaveTest, SavesTheTwoLinesUnderThePageTitleAndOverwritesTheSecondTime) {
    f.store().WriteOption("quicksave", folder);
    browser->LoadPage("http://127.0.0.1/news", "News");
    w->setWindowTitle("something else");
    w->mnuquicksave->trigger();
    // Saving sets the caption back to the page title.
    EXPECT_EQ(w->windowTitle(), "News");
    EXPECT_EQ(files(), QStringList{"News.url"});
    EXPECT_EQ(read("News.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1/news\r\n");

    // Edited but not yet navigated: the edited text is what is saved; one file, rewritten.
    typeAddress("http://127.0.0.1/edited");
    w->mnuquicksave->trigger();
    EXPECT_EQ(files(), QStringList{"News.url"});
    EXPECT_EQ(read("News.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1/edited\r\n");
    EXPECT_TRUE(f.desktop().messages.isEmpty());
}

// Slashes become underscores, and so do leading dots, so "../../Escape" turns into ".._.._Escape"
// and then "___.._Escape". Other punctuation stays as typed, and an empty title falls back to the
// host.
TEST_F(QuickSaveTest, TheTitleNeverChoosesAnotherFolder) {
    f.store().WriteOption("quicksave", folder);
    QDir().mkpath(folder + "/sub");
    struct Case {
        QString title, file;
    };
    const Case cases[] = {
        {"sub/Page", "sub_Page.url"},
        {"../../Escape", "___.._Escape.url"},  // no leading dot: the file stays in sight
        {"Q: what? <a> | \"b\" *", "Q: what? <a> | \"b\" *.url"},
        {"", "127.0.0.1.url"},
    };
    for (const Case& c : cases) {
        browser->LoadPage("http://127.0.0.1/page", c.title);
        w->mnuquicksave->trigger();
        EXPECT_TRUE(QFile::exists(folder + "/" + c.file)) << c.title.toStdString();
    }
    // Four files, with sub still empty and nothing written above the folder.
    EXPECT_EQ(files().size(), 4);
    EXPECT_TRUE(QDir(folder + "/sub").isEmpty());
    EXPECT_FALSE(QFile::exists(f.xdg.root() + "/Escape.url"));
    EXPECT_FALSE(QFile::exists(QFileInfo(f.xdg.root()).absolutePath() + "/Escape.url"));
    EXPECT_TRUE(f.desktop().messages.isEmpty());
}

TEST_F(QuickSaveTest, ALongTitleIsCutToWhatTheFolderTakes) {
    f.store().WriteOption("quicksave", folder);
    // The ".url" suffix takes 4 bytes, so a 40-byte limit leaves 36 for the title.
    f.desktop().maxFileNameBytes = 40;
    browser->LoadPage("http://127.0.0.1/long", QString(100, 'L'));
    w->mnuquicksave->trigger();
    EXPECT_EQ(files(), QStringList{QString(36, 'L') + ".url"});
    EXPECT_EQ(w->windowTitle(), QString(100, 'L'));  // the caption keeps the whole title
}

TEST_F(QuickSaveTest, AFolderThatCannotTakeTheFileIsReported) {
    // This folder is never created, and the report must name both the file and the reason.
    const QString gone = folder + "/gone";
    f.store().WriteOption("quicksave", gone);
    browser->LoadPage("http://127.0.0.1/news", "News");
    w->mnuquicksave->trigger();
    ASSERT_EQ(f.desktop().messages.size(), 1);
    const test::FakeDesktop::Message& m = f.desktop().messages[0];
    EXPECT_TRUE(m.text.contains("News.url")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("does not exist")) << m.text.toStdString();
    EXPECT_EQ(m.title, "Quillane");
    EXPECT_FALSE(QDir(gone).exists());

    // A folder standing where the file should go.
    f.store().WriteOption("quicksave", folder);
    // A folder named News.url blocks the write and causes a second report.
    QDir().mkpath(folder + "/News.url");
    w->mnuquicksave->trigger();
    EXPECT_EQ(f.desktop().messages.size(), 2);
}

TEST_F(QuickSaveTest, ThePickerStartsAtTheFolderAndCancelChangesNothing) {
    Form2& options = f.app().options();
    // Stored with a trailing slash, while the picker is expected to start at the folder without
    // it.
    f.store().WriteOption("quicksave", folder + "/");
    options.LoadOptionsDialog(w);
    options.TabStrip1->setCurrentIndex(1);

    f.desktop().folderAnswer = "";  // cancelled
    QTest::mouseClick(options.BrowseForFolders, Qt::LeftButton);
    EXPECT_EQ(f.desktop().folderPickerStarts, QStringList{folder});
    EXPECT_EQ(options.Text18->text(), folder + "/");
    EXPECT_EQ(f.store().ReadOption("quicksave"), folder + "/");

    // After a root answer the next picker starts at "/", and each accepted answer goes to both
    // Text18 and the store.
    f.desktop().folderAnswer = "/";  // the root folder keeps its separator
    QTest::mouseClick(options.BrowseForFolders, Qt::LeftButton);
    EXPECT_EQ(options.Text18->text(), "/");
    EXPECT_EQ(f.store().ReadOption("quicksave"), "/");
    f.desktop().folderAnswer = folder;
    QTest::mouseClick(options.BrowseForFolders, Qt::LeftButton);
    EXPECT_EQ(f.desktop().folderPickerStarts.last(), "/");
    EXPECT_EQ(options.Text18->text(), folder);
    EXPECT_EQ(f.store().ReadOption("quicksave"), folder);

    // A path typed into the box is shown but not stored.
    options.Text18->setText(folder + "/typed");
    EXPECT_EQ(f.store().ReadOption("quicksave"), folder);
}

}  // namespace
}  // namespace quillane
