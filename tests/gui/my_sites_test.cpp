/*
 * GUI tests for the My Sites window (Form6), which a press on any main window's progress bar opens
 * and which lists the "*.url" shortcuts of one folder through its drive list Drive1, folder tree
 * Dir1 and file list File1. SetUp builds a "links" folder on the test volume with two shortcuts
 * and several look-alikes. Each test then calls storeLocation and sets up volumes if it needs to,
 * and only after that calls start. It then gets the window from pressProgressBar and drives it
 * with real key and mouse events. Checks cover the shown path, the caption, the "favdir" and
 * "favdrive" options and the "Navigate" calls recorded by each window's browser.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cstring>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "favourites/folder_list.h"
#include "favourites/my_sites_window.h"

namespace quillane {
namespace {

// Parent folders are made first, so nested paths such as many + "/Few/f01.url" can be written in
// one call; a failed open returns from this helper only, so the calling test goes on and reports
// the failure.
void makeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Texts are returned in list order, so comparing the result with a QStringList checks the sort
// order as well as the contents; an empty list gives an empty result.
QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        out << list->item(i)->text();
    }
    return out;
}

class MySitesTest : public ::testing::Test {
  protected:
    test::AppFixture f;
    Form1* w = nullptr;
    QString root;   // the test's volume
    QString links;  // a My Sites folder with shortcuts in it

    void SetUp() override {
        // The canonical form of the root has no symbolic links or relative parts, so every
        // expected path built from it is written in one fixed form.
        root = QFileInfo(f.xdg.root()).canonicalFilePath();
        links = root + "/links";
        // The shortcuts differ on purpose: CRLF against bare LF line ends, "[InternetShortcut]"
        // and "URL" against lower-case spellings, and ".url" against ".URL"; the .txt file, the
        // ".url.bak" file and the "Archive.url" folder must all stay out of File1.
        makeFile(links + "/News.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/news\r\n");
        makeFile(links + "/Sport.URL", "[internetshortcut]\nurl=http://127.0.0.1/sport");
        makeFile(links + "/readme.txt", "not a shortcut");
        makeFile(links + "/News.url.bak", "[InternetShortcut]\r\nURL=http://127.0.0.1/old\r\n");
        QDir().mkpath(links + "/Archive.url");  // a folder, not a file
        QDir().mkpath(links + "/Work");
    }
    // Options and volumes a test wants seen at start-up must be written before this call; w is the
    // primary window from then on.
    void start() {
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    // Both options get the same folder, which is the state that a change of folder by the user
    // leaves behind in the tests below.
    void storeLocation(const QString& folder) {
        f.store().WriteOption("favdir", folder);
        f.store().WriteOption("favdrive", folder);
    }
    // A press on a main window's progress bar.
    Form6* pressProgressBar(Form1* window, Qt::MouseButton button = Qt::LeftButton) {
        // A press and a release at one fixed point inside the bar; the result is null if the press
        // did not load the window.
        QTest::mousePress(window->ProgressBar1, button, {}, QPoint(10, 5));
        QTest::mouseRelease(window->ProgressBar1, button, {}, QPoint(10, 5));
        return f.app().mySitesIfLoaded();
    }
    // Keys go where the user's keys go.
    void key(int k) {
        // Focus must already be in the target window, which is why tests call activate first; with
        // no focus widget the helper stops with a failure.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(k));
    }
    void activate(QWidget* window) {
        window->activateWindow();
        // This waits until the window is active and some widget inside it has focus, so that the
        // key helper has somewhere to send keys.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == window && QApplication::focusWidget(); }));
    }
    // Down the folder list to a folder.
    void downTo(Form6* sites, const QString& name) {
        // The loop gives up after 20 presses, and the assertion after it reports a folder that was
        // never reached.
        for (int i = 0; i < 20 && sites->Dir1->currentItem()->text(0) != name; ++i) {
            key(Qt::Key_Down);
        }
        ASSERT_EQ(sites->Dir1->currentItem()->text(0), name);
    }
    QPoint itemCentre(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // A missing text gives a null QPoint, so a click would land at the viewport's top-left
        // corner instead of on an item.
        return found.isEmpty() ? QPoint() : list->visualItemRect(found.first()).center();
    }
    QStringList navigations(Form1* window) const {
        // QStringList::filter matches substrings, so every recorded call that contains "Navigate "
        // is kept, with its address.
        return f.browserOf(window)->calls.filter("Navigate ");
    }
};

TEST_F(MySitesTest, FirstRunShowsTheCurrentFolderAndTheFirstChangeStoresIt) {
    const QString before = QDir::currentPath();
    // With nothing stored, the window starts in the process's current folder; the folder is set
    // back right after the press so later tests are not affected.
    ASSERT_TRUE(QDir::setCurrent(links));
    start();
    Form6* sites = pressProgressBar(w);
    QDir::setCurrent(before);
    ASSERT_NE(sites, nullptr);
    EXPECT_TRUE(sites->isVisible());
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(items(sites->File1), QStringList({"News.url", "Sport.URL"}));
    EXPECT_EQ(sites->windowTitle(), "My Sites");
    // Only opening the window must not write either option; the first store happens at the first
    // change of folder below.
    EXPECT_FALSE(f.store().ReadOption("favdir").has_value());
    EXPECT_FALSE(f.store().ReadOption("favdrive").has_value());

    // Into the subfolder with the keyboard: Tab to the folder list, down to "Work", Enter.
    activate(sites);
    // The first Tab moves focus from the drive list, which has focus on activation, to the folder
    // list.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sites->Dir1);
    downTo(sites, "Work");
    // Return enters the folder that the arrow keys selected. This change of folder is what writes
    // "favdir" and sets the caption to the full path.
    key(Qt::Key_Return);
    EXPECT_EQ(sites->Dir1->path(), links + "/Work");
    EXPECT_EQ(f.store().ReadOption("favdir"), links + "/Work");
    EXPECT_EQ(sites->windowTitle(), links + "/Work");
    EXPECT_TRUE(sites->File1->count() == 0);

    // A double-click on a folder of the tree goes there.
    const QList<QTreeWidgetItem*> up = sites->Dir1->findItems("links", Qt::MatchRecursive);
    ASSERT_EQ(up.size(), 1);
    // The first click of a double-click arrives as a click.
    const QPoint at = sites->Dir1->visualItemRect(up.first()).center();
    // A single click only selects the node, so the path must still be the subfolder.
    QTest::mouseClick(sites->Dir1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sites->Dir1->path(), links + "/Work");
    QTest::mouseDClick(sites->Dir1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(f.store().ReadOption("favdir"), links);
}

TEST_F(MySitesTest, AnyButtonOnAnyWindowsProgressBarOpensTheOneWindowAtTheStoredFolder) {
    storeLocation(links);
    start();
    Form1* second = f.app().LoadMainWindow();
    ASSERT_NE(second, nullptr);
    Form6* sites = pressProgressBar(second, Qt::RightButton);
    ASSERT_NE(sites, nullptr);
    EXPECT_TRUE(sites->isVisible());
    EXPECT_EQ(sites->parentWidget(), nullptr);  // owned by no main window
    // Geometry is fixed by the window itself, whichever main window opened it.
    EXPECT_EQ(sites->pos(), QPoint(536, 93));
    EXPECT_EQ(sites->size(), QSize(247, 203));
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(sites->windowTitle(), links);
    // Only "*.url" files, in any letter case; no folders, no other names.
    EXPECT_EQ(items(sites->File1), QStringList({"News.url", "Sport.URL"}));

    // Moved elsewhere behind the window's back, then opened again: the stored folder wins.
    f.store().WriteOption("favdir", links + "/Work");
    sites->hide();
    // A middle button on a different window gives back the same object, which shows there is one
    // shared window.
    EXPECT_EQ(pressProgressBar(w, Qt::MiddleButton), sites);
    EXPECT_TRUE(sites->isVisible());
    EXPECT_EQ(sites->Dir1->path(), links + "/Work");
}

TEST_F(MySitesTest, AClickNamesTheFileADoubleClickOpensItInThePrimaryWindow) {
    storeLocation(links);
    start();
    Form1* second = f.app().LoadMainWindow();
    Form6* sites = pressProgressBar(second);
    // The primary is minimized first, so the check that it is no longer minimized shows the
    // double-click brought it forward.
    w->setWindowState(Qt::WindowMinimized);

    QTest::mouseClick(sites->File1->viewport(), Qt::LeftButton, {},
                      itemCentre(sites->File1, "News.url"));
    EXPECT_EQ(sites->windowTitle(), "News.url");
    EXPECT_EQ(sites->Text1->text(), "News.url");
    // A single click only names the file, in the caption and in Text1, and does not navigate.
    EXPECT_TRUE(navigations(w).isEmpty());
    EXPECT_TRUE(sites->isVisible());

    QTest::mouseDClick(sites->File1->viewport(), Qt::LeftButton, {},
                       itemCentre(sites->File1, "News.url"));
    EXPECT_FALSE(sites->isVisible());
    EXPECT_EQ(navigations(w), QStringList{"Navigate http://127.0.0.1/news"});
    // The second window's browser gets nothing, because shortcuts open in the primary window
    // whichever window opened My Sites.
    EXPECT_TRUE(navigations(second).isEmpty());  // opened from there, shown in the primary
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());  // brought forward
    // Hidden, it keeps its folder and its selection.
    EXPECT_EQ(f.app().mySitesIfLoaded(), sites);
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(sites->File1->currentItem()->text(), "News.url");
}

TEST_F(MySitesTest, EnterOpensTheSelectedFileWithoutBringingThePrimaryForward) {
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    w->setWindowState(Qt::WindowMinimized);
    activate(sites);
    key(Qt::Key_Tab);  // from the drive list to the folder list
    key(Qt::Key_Tab);  // to the files
    ASSERT_EQ(QApplication::focusWidget(), sites->File1);
    // End selects the last shortcut, and selecting a file sets the caption to its name.
    key(Qt::Key_End);
    EXPECT_EQ(sites->windowTitle(), "Sport.URL");
    key(Qt::Key_Return);
    EXPECT_FALSE(sites->isVisible());
    // The key is spelled "url" in that file.
    EXPECT_EQ(navigations(w), QStringList{"Navigate http://127.0.0.1/sport"});
    // Unlike a double-click, Enter leaves the minimized primary as it was.
    EXPECT_TRUE(w->isMinimized());
}

TEST_F(MySitesTest, AVolumeThatIsNotReadyShowsItsMessageThenMySites) {
    struct Case {
        QString text, caption;
    };
    // The text of the volume that is not ready decides the wording: "a:" gives a disk message,
    // while the "/media/cdrom" case gives a CD message.
    const Case cases[] = {{"a:", "Insert a Disk in drive A:"},
                          {"/media/cdrom", "Insert a CD in drive /media/cdrom"}};
    // The second volume is marked not ready, so choosing it must show a message and fall back to
    // the home volume.
    f.desktop().volumes = {{root, "home volume", true}, {root + "/cdrom", cases[0].text, false}};
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    for (const Case& c : cases) {
        // The volume's text is changed on every pass; switching to the main window and back makes
        // My Sites list the volumes again and pick up the new text.
        f.desktop().volumes[1].text = c.text;
        activate(w);
        activate(sites);  // activation lists the volumes again
        ASSERT_EQ(QApplication::focusWidget(), sites->Drive1);
        key(Qt::Key_Down);
        EXPECT_EQ(sites->windowTitle(), c.caption);
        EXPECT_EQ(sites->Drive1->currentText(), "home volume");
        EXPECT_EQ(sites->Dir1->path(), links);
        // The failed choice leaves "favdrive" at the home volume's folder.
        EXPECT_EQ(f.store().ReadOption("favdrive"), links);
        EXPECT_TRUE(sites->Timer1->isActive());
        // The caption shows the message for 1500 ms. The timer then sets it back to "My Sites" and
        // stops, and the wait of up to 10 s covers this.
        EXPECT_EQ(sites->Timer1->interval(), 1500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sites->windowTitle() == "My Sites"; }, 10000));
        EXPECT_FALSE(sites->Timer1->isActive());
    }
}

TEST_F(MySitesTest, EachVolumeKeepsItsFolderAcrossDriveChanges) {
    const QString stick = root + "/stick";
    QDir().mkpath(stick + "/docs");
    makeFile(stick + "/docs/Manual.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/manual\r\n");
    f.desktop().volumes = {{root, "home volume", true}, {stick, "stick", true}};
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    activate(sites);
    ASSERT_EQ(QApplication::focusWidget(), sites->Drive1);

    // A volume that has no remembered folder opens at its mount point, and both options are
    // written with that path.
    key(Qt::Key_Down);  // the stick, never visited: its mount point
    EXPECT_EQ(sites->Dir1->path(), stick);
    EXPECT_EQ(f.store().ReadOption("favdrive"), stick);
    EXPECT_EQ(f.store().ReadOption("favdir"), stick);

    key(Qt::Key_Tab);
    downTo(sites, "docs");
    key(Qt::Key_Return);
    EXPECT_EQ(sites->Dir1->path(), stick + "/docs");
    EXPECT_EQ(items(sites->File1), QStringList{"Manual.url"});

    key(Qt::Key_Backtab);
    // Each volume remembers its own last folder, so going back to the home volume restores "links"
    // rather than its mount point.
    key(Qt::Key_Up);  // back to the home volume: its folder as left
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(f.store().ReadOption("favdrive"), links);
    key(Qt::Key_Down);  // and the stick's
    EXPECT_EQ(sites->Dir1->path(), stick + "/docs");
    EXPECT_EQ(sites->windowTitle(), stick + "/docs");
}

TEST_F(MySitesTest, AStoredFolderThatIsGoneLeavesTheListWhereItWas) {
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    // The stored folder no longer exists when the window is shown again.
    f.store().WriteOption("favdir", root + "/gone");
    f.store().WriteOption("favdrive", root + "/gone");
    sites->hide();
    pressProgressBar(w);
    // The tree stays at the folder it showed before, and the stored value is not overwritten by
    // it.
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(f.store().ReadOption("favdir"), root + "/gone");
}

// A folder shown after another starts at its top with its first shortcut current, however far
// down the other one was scrolled.
TEST_F(MySitesTest, ANewFolderStartsAtItsTopWithItsFirstShortcutCurrent) {
    const QString many = links + "/Many";
    for (int i = 1; i <= 400; ++i) {
        // Numbers are padded to four digits, so the alphabetical order of the list matches the
        // numbers and "m0400.url" comes last.
        makeFile(many + QString("/m%1.url").arg(i, 4, 10, QChar('0')), "[InternetShortcut]\r\n");
    }
    for (int i = 1; i <= 30; ++i) {
        makeFile(many + QString("/Few/f%1.url").arg(i, 2, 10, QChar('0')),
                 "[InternetShortcut]\r\n");
    }
    storeLocation(many);
    start();
    Form6* sites = pressProgressBar(w);
    ASSERT_NE(sites, nullptr);
    activate(sites);
    ASSERT_EQ(sites->File1->currentRow(), 0);
    // To the end of the long list, then into the short one by the keyboard.
    sites->File1->setFocus();
    key(Qt::Key_End);
    ASSERT_EQ(sites->File1->currentItem()->text(), "m0400.url");
    // This makes sure the long list really scrolled, so a scroll value of 0 later can only come
    // from the folder change.
    ASSERT_GT(sites->File1->verticalScrollBar()->value(), 0);
    key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), sites->Dir1);
    downTo(sites, "Few");
    key(Qt::Key_Return);
    ASSERT_EQ(sites->Dir1->path(), many + "/Few");
    EXPECT_EQ(sites->File1->verticalScrollBar()->value(), 0);
    // The item at (5, 5) of the viewport is row 0 only when the list is scrolled fully to the top.
    EXPECT_EQ(sites->File1->itemAt(5, 5), sites->File1->item(0));
    ASSERT_NE(sites->File1->currentItem(), nullptr);
    EXPECT_EQ(sites->File1->currentItem()->text(), "f01.url");
    EXPECT_EQ(sites->windowTitle(), many + "/Few");

    // The same folder listed again (the window activated again) keeps the user's place.
    sites->File1->setCurrentRow(29);
    const int scrolled = sites->File1->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    sites->hide();
    // Showing the window again lists the same folder again, and this must keep both the current
    // item and the scroll position.
    pressProgressBar(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sites));
    EXPECT_EQ(sites->File1->currentItem()->text(), "f30.url");
    EXPECT_EQ(sites->File1->verticalScrollBar()->value(), scrolled);
}

// A folder that cannot be opened leaves the lists, the caption and the stored folder where they
// were, and the user is told which folder and why.
TEST_F(MySitesTest, AFolderThatCannotBeOpenedLeavesEverythingAndSaysWhy) {
    QDir().mkpath(links + "/Gone");
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    ASSERT_NE(sites, nullptr);
    activate(sites);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sites->Dir1);
    downTo(sites, "Gone");
    // The folder is deleted after the tree has listed it, so Return asks to enter a folder that is
    // no longer there.
    ASSERT_TRUE(QDir(links + "/Gone").removeRecursively());  // since the list was made
    key(Qt::Key_Return);

    ASSERT_EQ(f.desktop().messages.size(), 1);
    const auto& told = f.desktop().messages.first();
    EXPECT_TRUE(told.text.contains(links + "/Gone")) << told.text.toStdString();
    // The message must name the folder and give the system's text for ENOENT.
    EXPECT_TRUE(told.text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, platform::MsgIcon::Warning);
    EXPECT_EQ(sites->Dir1->path(), links);
    EXPECT_EQ(sites->Dir1->currentItem()->text(0), "links");
    EXPECT_EQ(items(sites->File1), QStringList({"News.url", "Sport.URL"}));
    EXPECT_EQ(sites->windowTitle(), links);
    EXPECT_EQ(f.store().ReadOption("favdir"), links);
}

TEST_F(MySitesTest, ManageOpensTheFileManagerOnTheMySitesFolder) {
    storeLocation(links);
    start();
    // The Manage menu item needs the stored folder, so it loads My Sites without showing it.
    w->mnumanage->trigger();
    EXPECT_EQ(f.desktop().launched, QStringList{"folder window: " + links});
    // Loaded to learn the folder, not shown.
    ASSERT_NE(f.app().mySitesIfLoaded(), nullptr);
    EXPECT_FALSE(f.app().mySitesIfLoaded()->isVisible());
}

TEST_F(MySitesTest, ClosedByItsCloseBoxItIsLoadedAgainWhereItWas) {
    storeLocation(links);
    start();
    Form6* sites = pressProgressBar(w);
    sites->close();
    // The close box deletes the window later, so deferred deletes are sent before checking that it
    // is unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.app().mySitesIfLoaded(), nullptr);
    // A new window is loaded and opens at the stored folder.
    Form6* again = pressProgressBar(w);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->Dir1->path(), links);
}

TEST_F(MySitesTest, TheShutdownOfAnyMainWindowUnloadsIt) {
    storeLocation(links);
    start();
    Form1* second = f.app().LoadMainWindow();
    pressProgressBar(w);
    // Closing any main window, not only the primary, unloads My Sites.
    second->close();
    EXPECT_EQ(f.app().mySitesIfLoaded(), nullptr);
}

}  // namespace
}  // namespace quillane
