#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::PageServer;
using test::XSession;

const QString kBrowserMain = "Software\\Microsoft\\Internet Explorer\\Main";

// A page in a colour of its own, so that the test finds where the page starts in a window.
QByteArray page(const QString& title, const QByteArray& body = {}) {
    return "<html><head><title>" + title.toUtf8() +
           "</title></head><body style='background:#ff00ff;margin:0'>" + body + "</body></html>";
}

class FavouritesDesktop : public ::testing::Test {
  protected:
    XSession x;
    PageServer server;

    void SetUp() override {
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        server.setPage("/home", page("Home Page"));
        server.setPage("/news", page("News Page"));
        server.setPage("/two", page("Page Two"));
        // The home page loads at start; the address bar takes typing.
        x.store().WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page",
                                      server.url("/home"));
        x.store().WriteOption("check15value", "1");
        x.store().WriteOption("check16value", "1");
    }

    QString folder(const QString& name) {
        const QString path = x.xdg().root() + "/" + name;
        QDir().mkpath(path);
        return QFileInfo(path).canonicalFilePath();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // What the screen shows, kept in the build folder for a person to look at.
    QImage screen(const QString& name) const {
        const QString path =
            QStringLiteral(QUILLANE_BUILD_DIR) + "/screenshots/favourites_" + name + ".png";
        return x.screenshot(path) ? QImage(path) : QImage();
    }
    // The row of a window at which the page begins: the first row of the page's colour.
    int pageTop(const QString& window) const {
        const QRect area = x.windowGeometry(window);
        int top = -1;
        XSession::waitUntil([&] {
            const QImage shot = screen("page_top");
            for (int y = 0; y < area.height() && top < 0; ++y) {
                if (shot.pixelColor(area.x() + 60, area.y() + y) == QColor(255, 0, 255)) {
                    top = y;
                }
            }
            return top >= 0;
        });
        return top;
    }
    bool waitForName(const QString& window, const QString& name) const {
        return XSession::waitUntil([&] { return x.windowName(window) == name; });
    }
    // The designed places in a main window, from where its page begins (the page stands 600
    // twips down, 40 pixels at 96 dots an inch).
    static QPoint progressBar(int top) { return {656 + 68, top - 40 + 16 + 8}; }
    static QPoint siteButton(int n, int top) {
        const int lefts[] = {488, 520, 552, 584, 616};
        return {lefts[n - 1] + 11, top - 40 + 8 + 11};
    }
};

TEST_F(FavouritesDesktop, APressOnTheProgressBarOpensMySitesAndADoubleClickOpensTheShortcut) {
    const QString links = folder("links");
    writeFile(links + "/News.url",
              "[InternetShortcut]\r\nURL=" + server.url("/news").toUtf8() + "\r\n");
    writeFile(links + "/notes.txt", "not a shortcut");
    x.store().WriteOption("favdir", links);
    x.store().WriteOption("favdrive", links);
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    const int top = pageTop(main);
    ASSERT_GT(top, 0);

    // Any button: the right one here.
    const QPoint bar = progressBar(top);
    x.click(main, bar.x(), bar.y(), 3);
    const QString sites = x.waitForWindow("^" + links + "$");
    ASSERT_FALSE(sites.isEmpty()) << "My Sites did not open on " << links.toStdString();
    EXPECT_EQ(x.windowGeometry(sites).size(), QSize(247, 203));
    screen("my_sites");

    // The first file of the list, News.url.
    x.doubleClick(sites, 50, 88);
    EXPECT_TRUE(waitForName(main, "News Page")) << x.windowName(main).toStdString();
    EXPECT_TRUE(server.requests.contains("/news"));
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^" + links + "$").isEmpty(); }));
    EXPECT_EQ(x.activeWindow(), main);
}

// A short folder opened after a long one scrolled to its end starts at its top with its first
// shortcut current: Enter opens the first shortcut, and the top row shows it.
TEST_F(FavouritesDesktop, MySitesShowsANewFolderFromItsTop) {
    const QString many = folder("many");
    for (int i = 1; i <= 5000; ++i) {
        writeFile(many + QString("/m%1.url").arg(i, 4, 10, QChar('0')),
                  "[InternetShortcut]\r\nURL=" + server.url("/m").toUtf8() + "\r\n");
    }
    QDir().mkpath(many + "/few");
    for (int i = 1; i <= 30; ++i) {
        writeFile(
            many + QString("/few/f%1.url").arg(i, 2, 10, QChar('0')),
            "[InternetShortcut]\r\nURL=" + server.url(QString("/f%1").arg(i)).toUtf8() + "\r\n");
    }
    server.setPage("/f1", page("Few One"));
    x.store().WriteOption("favdir", many);
    x.store().WriteOption("favdrive", many);
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    const int top = pageTop(main);
    ASSERT_GT(top, 0);
    const QPoint bar = progressBar(top);
    x.click(main, bar.x(), bar.y());
    const QString sites = x.waitForWindow("^" + many + "$");
    ASSERT_FALSE(sites.isEmpty());

    // To the end of the long list, then up to the folder list and into "few".
    x.click(sites, 50, 88);
    ASSERT_TRUE(waitForName(sites, "m0001.url")) << x.windowName(sites).toStdString();
    x.key("End");
    ASSERT_TRUE(waitForName(sites, "m5000.url")) << x.windowName(sites).toStdString();
    x.key("shift+Tab");
    x.key("Down");
    x.key("Return");
    ASSERT_TRUE(waitForName(sites, many + "/few")) << x.windowName(sites).toStdString();
    screen("my_sites_new_folder");

    // Enter in the file list opens the current shortcut: the first one.
    x.key("Tab");
    x.key("Return");
    EXPECT_TRUE(waitForName(main, "Few One")) << x.windowName(main).toStdString();

    // Opened again, the top row is the first shortcut.
    x.click(main, bar.x(), bar.y());
    ASSERT_FALSE(x.waitForWindow("^" + many + "/few$").isEmpty());
    x.click(sites, 50, 88);
    EXPECT_TRUE(waitForName(sites, "f01.url")) << x.windowName(sites).toStdString();
}

// Double-clicking or choosing a folder that cannot be opened (no right to read it, or gone since
// it was listed) tells the user and leaves My Sites where it was. Root reads any folder, so as
// root the program runs without the rights that override file permissions.
TEST_F(FavouritesDesktop, MySitesLeavesAFolderItCannotOpenAndSaysSo) {
    const QString links = folder("links");
    writeFile(links + "/News.url",
              "[InternetShortcut]\r\nURL=" + server.url("/news").toUtf8() + "\r\n");
    QDir().mkpath(links + "/gone");
    QDir().mkpath(links + "/locked");
    ASSERT_TRUE(QFile::setPermissions(links + "/locked", QFileDevice::Permissions()));
    x.store().WriteOption("favdir", links);
    x.store().WriteOption("favdrive", links);
    QStringList command{QStringLiteral(QUILLANE_BINARY)};
    if (::geteuid() == 0) {
        command = QStringList{"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"} +
                  command;
    }
    ASSERT_TRUE(x.startCommand(command, "Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    const int top = pageTop(main);
    ASSERT_GT(top, 0);
    const QPoint bar = progressBar(top);
    x.click(main, bar.x(), bar.y());
    const QString sites = x.waitForWindow("^" + links + "$");
    ASSERT_FALSE(sites.isEmpty());
    ASSERT_TRUE(x.activate(sites));

    // "gone" goes after the list was made, then Enter on it.
    x.key("Tab");
    x.key("Down");
    ASSERT_TRUE(QDir(links + "/gone").removeRecursively());
    x.key("Return");
    QString message = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(message.isEmpty()) << "no word about the folder that is gone";
    screen("my_sites_folder_gone");
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }));
    EXPECT_EQ(x.windowName(sites), links);

    // "locked", the one subfolder left now that "gone" went.
    ASSERT_TRUE(x.activate(sites));
    x.key("Down");
    x.key("Return");
    message = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(message.isEmpty()) << "no word about the folder that may not be read";
    screen("my_sites_folder_locked");
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }));
    EXPECT_EQ(x.windowName(sites), links);
    EXPECT_EQ(AsText(x.store().ReadOption("favdir")), links);

    // The file list is still the one of "links": Enter opens its first shortcut.
    ASSERT_TRUE(x.activate(sites));
    x.key("Tab");
    x.key("Return");
    EXPECT_TRUE(waitForName(main, "News Page")) << x.windowName(main).toStdString();
}

TEST_F(FavouritesDesktop, QuickSaveFromTheKeyboardAfterChoosingItsFolder) {
    const QString saved = folder("saved");
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    ASSERT_TRUE(x.activate(main));

    // No folder yet: the message, then the Options dialog on its Sites tab.
    x.key("alt+q");
    const QString message = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(message.isEmpty());
    screen("quick_save_message");
    x.key("Return");
    const QString options = x.waitForWindow("^Quillane Options");
    ASSERT_FALSE(options.isEmpty());
    screen("quick_save_options");

    // The focus waits in the Quick Save box: "..." just before it, then the folder typed into
    // the picker.
    x.key("shift+Tab");
    x.key("space");
    const QString picker = x.waitForWindow("Quick Save");
    ASSERT_FALSE(picker.isEmpty());
    screen("quick_save_picker");
    x.type(saved);
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] {
        return AsText(x.store().ReadOption("quicksave")) == saved;
    })) << AsText(x.store().ReadOption("quicksave")).toStdString();

    ASSERT_TRUE(x.activate(main));
    x.key("alt+q");
    const QString file = saved + "/Home Page.url";
    ASSERT_TRUE(XSession::waitUntil([&] { return QFile::exists(file); }));
    EXPECT_EQ(readFile(file), "[InternetShortcut]\r\nURL=" + server.url("/home").toUtf8() + "\r\n");
    EXPECT_EQ(QDir(saved).entryList(QDir::Files | QDir::Hidden), QStringList{"Home Page.url"});
}

TEST_F(FavouritesDesktop, AFilledSiteButtonOpensItsPageInItsOwnWindow) {
    // A link on the home page opens a pop-up window, a main window of its own.
    server.setPage("/home", page("Home Page",
                                 "<a href='/popup' target='_blank' style='display:block;"
                                 "height:300px'>pop-up</a>"));
    server.setPage("/popup", page("Pop-up Page"));
    x.store().WriteOption("mnunewnormal", "True");
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    const int top = pageTop(main);
    ASSERT_GT(top, 0);

    // Button two filled from the address bar by the keyboard, with an address typed there.
    x.click(main, 200, top - 40 + 18);
    x.key("End");
    x.key("shift+Home");
    x.type(server.url("/two"));
    x.key("alt+m");
    x.key("d");
    x.key("t");
    ASSERT_TRUE(XSession::waitUntil([&] {
        return AsText(x.store().ReadOption("tooltip6Value")) == server.url("/two");
    })) << AsText(x.store().ReadOption("tooltip6Value")).toStdString();

    x.click(main, 200, top + 100);
    const QString popUp = x.waitForWindow("^Pop-up Page$");
    ASSERT_FALSE(popUp.isEmpty());
    const int popUpTop = pageTop(popUp);
    ASSERT_GT(popUpTop, 0);
    const QPoint two = siteButton(2, popUpTop);
    x.run("xdotool",
          {"mousemove", "--window", popUp, QString::number(two.x()), QString::number(two.y())});
    XSession::pause(1500);  // the tool tip shows the address
    screen("site_buttons");
    x.click(popUp, two.x(), two.y());
    EXPECT_TRUE(waitForName(popUp, "Page Two")) << x.windowName(popUp).toStdString();
    EXPECT_EQ(x.windowName(main), "Home Page");
}

TEST_F(FavouritesDesktop, NowClearsTheSiteButtonsAfterAskingFirst) {
    for (int i = 5; i <= 9; ++i) {
        x.store().WriteOption(QString("tooltip%1Value").arg(i), server.url("/two"));
    }
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    ASSERT_TRUE(x.activate(main));
    // The Options dialog on its Sites tab, the way Quick Save opens it with no folder chosen.
    x.key("alt+q");
    ASSERT_FALSE(x.waitForWindow("^Quillane$").isEmpty());
    x.key("Return");
    ASSERT_FALSE(x.waitForWindow("^Quillane Options").isEmpty());
    // From the Quick Save box past the history slider to "Now".
    x.key("Tab");
    x.key("Tab");
    x.key("space");
    ASSERT_FALSE(x.waitForWindow("^Clear My Sites Buttons$").isEmpty());
    screen("clear_buttons_question");
    x.key("Return");  // Yes
    const char* const numbers[] = {"one", "two", "three", "four", "five"};
    for (int i = 0; i < 5; ++i) {
        const QString hint =
            QString("No entry. Click My Sites/Add to button/%1 menu to add a site.")
                .arg(numbers[i]);
        EXPECT_TRUE(XSession::waitUntil([&] {
            return AsText(x.store().ReadOption(QString("tooltip%1Value").arg(i + 5))) == hint;
        })) << i;
    }
}

TEST_F(FavouritesDesktop, AddFavoriteSavesThePageInTheMySitesFolder) {
    const QString links = folder("links");
    x.store().WriteOption("favdir", links);
    x.store().WriteOption("favdrive", links);
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const QString main = x.mainWindow();
    ASSERT_TRUE(x.activate(main));
    x.key("alt+m");
    x.key("a");
    const QString dialog = x.waitForWindow("^Add Favorite$");
    ASSERT_FALSE(dialog.isEmpty());
    screen("add_favorite");
    x.key("Return");
    const QString file = links + "/Home Page.url";
    ASSERT_TRUE(XSession::waitUntil([&] { return QFile::exists(file); }));
    EXPECT_EQ(readFile(file), "[InternetShortcut]\r\nURL=" + server.url("/home").toUtf8() + "\r\n");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Add Favorite$").isEmpty(); }));
}

}  // namespace
}  // namespace quillane
