/*
 * Drives the program in an X session through the Options dialog and downloads, then checks what
 * reaches the disk, the settings store and local test servers. The SystemIntegrationDesktop
 * fixture gives each test its own XSession, with helpers to open Options from the keyboard, turn
 * to the Settings page and read 32-bit values from the current user's store. DownloadsDesktop adds
 * a page server holding a random file and a link page whose link fills the viewport. Clicks on the
 * dialog use fixed points computed by onPage from control layouts. On failure, TearDown leaves a
 * screenshot and the program's log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>

#include "platform/freedesktop/desktop_entry.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_reader.h"
#include "support/page_server.h"
#include "support/proxy_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// Key path under HKEY_CURRENT_USER, read through dword and written by the program when connection
// options are clicked.
const QString kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Key path where the tests store "Start Page" so the program opens a chosen page as it starts.
const QString kBrowserMain = "Software\\Microsoft\\Internet Explorer\\Main";

// Where a person clicks on the Options dialog: the centre of a control placed on a page in
// twips (15 to a pixel at the dialog's 96 dots per inch; the pages lie at 240, 600).
QPoint onPage(int left, int top, int width = 255, int height = 255) {
    // Centre in twips, then pixels, then one more; e.g. onPage(2640, 1080) gives x =
    // (240+2640+127)/15+1 = 201 and y = (600+1080+127)/15+1 = 121 with integer division.
    return {(240 + left + width / 2) / 15 + 1, (600 + top + height / 2) / 15 + 1};
}
const QPoint kCheck5 = onPage(2640, 720);             // Windows Startup "Manual"
const QPoint kCheck3 = onPage(2640, 1080);            // "Current User"
const QPoint kCheck4 = onPage(2640, 1440);            // "All Users"
const QPoint kCheck13 = onPage(2640, 4200);           // Modem Speaker "Turn Off"
const QPoint kCheck14 = onPage(2640, 2400);           // Modem "Auto Dialup"
// The narrower height shifts the centre: y = (600+1080+112)/15+1 = 120, where a default-sized
// control at this spot would give 121.
const QPoint kOption8 = onPage(240, 1080, 255, 225);  // Optimize Speed "Cable/DSL (Medium)"
const QPoint kCheck1 = onPage(2640, 600);             // Downloads
const QPoint kCheck2 = onPage(240, 2160);             // Proxy "Activate?"
const QPoint kText4 = onPage(960, 2880, 1935, 285);   // HTTP server
const QPoint kText10 = onPage(3240, 2880, 735, 285);  // HTTP port

// An unreadable or absent file yields an empty array, so comparisons inside waitUntil simply fail
// and keep polling.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test builds a fresh XSession, so stores, folders and the program never carry over between
// tests.
class SystemIntegrationDesktop : public ::testing::Test {
  protected:
    XSession x;

    void SetUp() override { ASSERT_TRUE(x.ready()) << x.error().toStdString(); }
    void TearDown() override {
        // Only failed tests leave a screenshot in the session's root and print the program's log
        // to stderr.
        if (HasFailure()) {
            x.screenshot(x.xdg().root() + "/failure.png");
            std::cerr << "screen: " << (x.xdg().root() + "/failure.png").toStdString() << "\n"
                      << x.programLog().toStdString();
        }
    }
    // Preferences, Quillane Options, from the keyboard; the dialog's window.
    QString openOptions(const QString& from) {
        EXPECT_TRUE(x.activate(from));
        x.key("alt+p");  // S&pawn, which shares the key, comes first
        x.key("alt+p");
        x.key("q");
        const QString options = x.waitForWindow("^Quillane Options");
        EXPECT_FALSE(options.isEmpty()) << "the Options dialog did not open";
        if (!options.isEmpty()) {
            EXPECT_TRUE(x.activate(options));
        }
        return options;
    }
    // The Settings page: Ctrl+Tab turns the pages.
    void toSettingsPage() {
        x.key("ctrl+Tab");
        x.key("ctrl+Tab");
    }
    // An empty optional never equals an integer, so a missing value makes EXPECT_EQ against a
    // number fail.
    std::optional<qint32> dword(const QString& key, const QString& name) {
        return reg::dwordOf(x.store().registry().query(HKEY_CURRENT_USER, key, name));
    }
    // Per-user autostart entry under the config home; systemEntry is the copy under the config dir
    // that every user's session reads.
    QString userEntry() { return x.xdg().configHome() + "/autostart/quillane.desktop"; }
    QString systemEntry() { return x.xdg().configDir() + "/autostart/quillane.desktop"; }
};

// Current User writes a valid autostart entry whose Exec line starts the program; All Users
// one for every user; Manual removes them.
TEST_F(SystemIntegrationDesktop, RegisteringForLogInWritesAnEntryThatStartsTheProgram) {
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    QString options = openOptions(x.mainWindow());
    ASSERT_FALSE(options.isEmpty());
    x.click(options, kCheck3.x(), kCheck3.y());
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(userEntry()); }, 10000));

    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {userEntry()});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    // The Exec line must split to exactly the binary's absolute path, with no arguments, for the
    // restart below to match a real login start.
    const auto exec = platform::desktopEntryValue(QString::fromUtf8(readFile(userEntry())), "Exec");
    ASSERT_TRUE(exec);
    const QStringList command = platform::splitExecLine(*exec);
    EXPECT_EQ(command, QStringList{QFileInfo(QUILLANE_BINARY).absoluteFilePath()});

    // The program ends; the session starts it again from the entry.
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("alt+F4");
    ASSERT_TRUE(x.waitForProgramEnd()) << "the program did not end";
    // Starting from the parsed command shows the entry itself runs the program, not merely that it
    // exists.
    ASSERT_TRUE(x.startCommand(command)) << x.programLog().toStdString();
    EXPECT_EQ(x.windowName(x.mainWindow()), "Quillane (version 2.0)");

    // All Users: every user's entry, readable by all; then Manual removes both.
    options = openOptions(x.mainWindow());
    ASSERT_FALSE(options.isEmpty());
    x.click(options, kCheck4.x(), kCheck4.y());
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(systemEntry()); }, 10000));
    // Choosing All Users replaces the user's entry rather than adding a second one.
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    // The system entry must be readable by other users for their sessions to use it.
    EXPECT_TRUE(QFileInfo(systemEntry()).permissions().testFlag(QFile::ReadOther));
    x.click(options, kCheck5.x(), kCheck5.y());
    EXPECT_TRUE(XSession::waitUntil([&] { return !QFileInfo::exists(systemEntry()); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    // Manual is recorded in the options store as well as removing both entries.
    EXPECT_EQ(x.store().ReadOption("check5value"), "1");
}

// The connection settings are written to the system's values when they are clicked.
TEST_F(SystemIntegrationDesktop, ConnectionSettingsAreWrittenAsTheyAreClicked) {
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString options = openOptions(x.mainWindow());
    ASSERT_FALSE(options.isEmpty());
    x.click(options, kCheck14.x(), kCheck14.y());
    x.click(options, kCheck13.x(), kCheck13.y());
    toSettingsPage();
    x.click(options, kOption8.x(), kOption8.y());
    SettingsStore& store = x.store();
    // Waits on the first value only; the later checks assume the earlier clicks were stored by
    // then.
    EXPECT_TRUE(XSession::waitUntil([&] {
        return store.ReadRegistryValue(HKEY_LOCAL_MACHINE,
                                       "System\\CurrentControlSet\\Services\\VxD\\MSTCP",
                                       "DefaultRcvWindow") == "32120";
    }));
    EXPECT_EQ(store.ReadOption("option8avalue"), "True");
    EXPECT_EQ(dword(kInternetSettings, "EnableAutodial"), 1);
    EXPECT_EQ(store.ReadOption("check14value"), "1");
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE,
                                      "System\\CurrentControlSet\\Services\\Class\\Modem\\0005",
                                      "UserInit"),
              "M0");
    EXPECT_EQ(store.ReadOption("check13value"), "1");
}

class DownloadsDesktop : public SystemIntegrationDesktop {
  protected:
    test::PageServer pages;
    // Starts as 256 KiB of zeros; SetUp fills it with random bytes so a saved copy equal to it
    // shows the whole body arrived unchanged.
    QByteArray file{256 * 1024, '\0'};

    void SetUp() override {
        SystemIntegrationDesktop::SetUp();
        for (char& c : file) {
            c = static_cast<char>(QRandomGenerator::global()->bounded(256));
        }
        // Served with a binary content type so the click leads to a download.
        pages.setPage("/file.bin", file, "application/octet-stream");
        pages.setPage("/files.html",
                      "<html><head><title>Files</title></head><body style='margin:0'>"
                      "<a href='/file.bin' style='display:block;width:100vw;height:100vh'>"
                      "the file</a></body></html>");
    }
    // The program, loading the page as its home page at start ("Never Dialup").
    void start(const QString& home, const QString& title) {
        // Each start sets the home page first, then waits for a window titled with that page, so
        // the link is loaded before any click.
        x.store().WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page",
                                      pages.url(home));
        x.store().WriteOption("check15value", "1");
        ASSERT_TRUE(x.startProgram("^" + title + "$")) << x.programLog().toStdString();
    }
    void clickTheLink() {
        ASSERT_TRUE(x.activate(x.mainWindow()));
        const QRect area = x.windowGeometry(x.mainWindow());
        // The link fills the whole viewport, so a point two thirds down the window lands on it.
        x.click(x.mainWindow(), area.width() / 2, area.height() * 2 / 3);
    }
    QStringList filesNamed(const QString& name) {
        QStringList found;
        // Searches the whole session root recursively, so a copy saved anywhere under the
        // session's folders is found.
        QDirIterator it(x.xdg().root(), {name}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << it.next();
        }
        return found;
    }
};

TEST_F(DownloadsDesktop, ALinkedFileIsSavedWhereTheUserAnswersTheSaveDialog) {
    start("/files.html", "Files");
    clickTheLink();
    const QString dialog = x.waitForWindow("^Save Download As$");
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog";
    ASSERT_TRUE(x.activate(dialog));
    const QString target = x.xdg().root() + "/chosen/saved.bin";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    x.key("ctrl+a");
    x.type(target);
    x.key("Return");
    EXPECT_TRUE(XSession::waitUntil([&] { return readFile(target) == file; }, 30000));
    EXPECT_TRUE(
        XSession::waitUntil([&] { return x.findWindows("^Downloading ").isEmpty(); }, 10000))
        << "the progress window stays";
    // Exactly one .bin file, the chosen target: no second or temporary copy stays behind.
    EXPECT_EQ(filesNamed("*.bin"), QStringList{target});
}

TEST_F(DownloadsDesktop, ARunningDownloadShowsItsProgressAndEscapeCancelsIt) {
    // 4 MiB of data so the download is still running when the progress window appears.
    QByteArray big(4 * 1024 * 1024, 'q');
    test::HeldDownloadServer held(big, 512 * 1024);
    pages.setPage("/held.html",
                  ("<html><head><title>Held</title></head><body style='margin:0'><a href='" +
                   held.url("big.bin") +
                   "' style='display:block;width:100vw;height:100vh'>big</a></body></html>")
                      .toUtf8());
    start("/held.html", "Held");
    clickTheLink();
    const QString dialog = x.waitForWindow("^Save Download As$");
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog";
    ASSERT_TRUE(x.activate(dialog));
    const QString target = x.xdg().root() + "/big.bin";
    x.key("ctrl+a");
    x.type(target);
    x.key("Return");

    const QString progress = x.waitForWindow("^Downloading big\\.bin$");
    ASSERT_FALSE(progress.isEmpty()) << "no progress window";
    ASSERT_TRUE(x.activate(progress));
    // Escape goes to the progress window, which must close as the download is cancelled.
    x.key("Escape");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Downloading ").isEmpty(); }));
    // The server is released only after the cancel, so anything it sends afterwards must not reach
    // a file.
    held.release();
    // The predicate never holds, so this only waits out the full second for late writes.
    XSession::waitUntil([&] { return false; }, 1000);
    // The trailing wildcard also catches partial files saved with an extra suffix.
    EXPECT_TRUE(filesNamed("big.bin*").isEmpty())
        << filesNamed("big.bin*").join(", ").toStdString();
    EXPECT_TRUE(x.programRunning());
}

TEST_F(DownloadsDesktop, WithTheDownloadsBoxCheckedALinkIsRefusedAndTheUserTold) {
    start("/files.html", "Files");
    const QString options = openOptions(x.mainWindow());
    ASSERT_FALSE(options.isEmpty());
    toSettingsPage();
    x.click(options, kCheck1.x(), kCheck1.y());
    // Waits until the checkbox's value reaches the store before the dialog is closed and the link
    // is clicked.
    ASSERT_TRUE(XSession::waitUntil(
        [&] { return dword(kInternetSettings + "\\Zones\\3", "1803") == 3; }, 10000));
    x.key("Escape");  // the dialog goes; the main window's page stays

    clickTheLink();
    const QString told = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(told.isEmpty()) << "no message";
    // The refusal shows a message box in place of the save dialog.
    EXPECT_TRUE(x.findWindows("^Save Download As$").isEmpty());
    ASSERT_TRUE(x.activate(told));
    x.key("Return");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }, 10000));
    // Nothing was saved anywhere under the session's folders.
    EXPECT_TRUE(filesNamed("*.bin").isEmpty());
    EXPECT_TRUE(x.programRunning());
}

// The proxy typed into the Options dialog is used from the next start.
TEST_F(SystemIntegrationDesktop, AnActivatedProxyCarriesThePagesFromTheNextStart) {
    test::PageServer pages;
    pages.setPage("/page.html",
                  "<html><head><title>Through the proxy</title></head><body>p</body></html>");
    test::ProxyServer proxy;
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString options = openOptions(x.mainWindow());
    ASSERT_FALSE(options.isEmpty());
    toSettingsPage();
    x.click(options, kText4.x(), kText4.y());
    x.type("127.0.0.1");
    x.click(options, kText10.x(), kText10.y());
    x.type(QString::number(proxy.port()));
    x.click(options, kCheck2.x(), kCheck2.y());

    // Activating the proxy tells the user through a message box, and the store already holds the
    // typed address and port.
    const QString told = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(told.isEmpty()) << "the user is not told when the proxy applies";
    EXPECT_EQ(x.store().ReadRegistryValue(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              QString("http=127.0.0.1:%1;https=:;ftp=:;Gopher=:;Socks=:;").arg(proxy.port()));
    EXPECT_EQ(dword(kInternetSettings, "ProxyEnable"), 1);
    ASSERT_TRUE(x.activate(told));
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }, 10000));
    x.key("Escape");
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("alt+F4");
    ASSERT_TRUE(x.waitForProgramEnd());
    // No request reached the proxy during the first run, so it applies only from the next start.
    EXPECT_TRUE(proxy.requests.isEmpty());

    // Started again with a home page on a named host, which only the proxy can reach: no name
    // resolves here, so nothing is looked up off this machine.
    const QString home = QString("http://pages.quillane.test:%1/page.html").arg(pages.port());
    x.store().WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page", home);
    x.store().WriteOption("check15value", "1");
    // The resolver rule applies only to the next start; the saved flags are restored right after
    // it.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--host-resolver-rules=MAP * ~NOTFOUND");
    // Waiting for the page's title proves it loaded, which the failed name lookups leave possible
    // only through the proxy.
    const bool started = x.startProgram("^Through the proxy$");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    ASSERT_TRUE(started) << proxy.requests.join(" | ").toStdString();
    EXPECT_TRUE(proxy.requests.contains("GET " + home + " HTTP/1.1"))
        << proxy.requests.join(" | ").toStdString();
}

}  // namespace
}  // namespace quillane
