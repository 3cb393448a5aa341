/*
 * End-to-end tests of the browser's download flow on the real engine. Each test serves a page that
 * links to a file and clicks the link as a user would, then checks the save question asked, the
 * bytes on disk, the download window's phase and texts, and any messages. SetUp registers pages on
 * the fixture's server, starts the app and shows its primary window. download() builds a link page
 * on the DownloadServer, whose per-path answers can fail on purpose. clickPage() and eval() reach
 * into the page through the engine view to tell whether a click landed. EngineFixture::waitFor
 * with a condition that is never true serves as a timed pause, giving the engine a chance to do
 * something a test says it must not.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/download_window.h"
#include "platform/webengine/downloads.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/download_server.h"
#include "support/keys.h"
#include "support/proxy_server.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using platform::DownloadWindow;
using test::DownloadServer;
using test::EngineFixture;

// Registry key the tests write into: refuseDownloads() writes 3 to its value "1803", and the
// refusal test writes 0 there to allow downloads again.
const QString kZone = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

// Each byte comes from bounded(256), so it is 0 to 255 with no pattern, and a file read back
// equals the served body only if every byte arrived.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

// An unreadable or missing file gives an empty array, which never equals a non-empty body a test
// waits for, so the wait simply keeps polling.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only visible top-level windows count, so a window that is closed or hidden drops out and tests
// can wait for this list to become empty.
QList<DownloadWindow*> downloadWindows() {
    QList<DownloadWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<DownloadWindow*>(w); d && d->isVisible()) {
            windows << d;
        }
    }
    return windows;
}

// The one download window there is, once it has come to `phase`.
DownloadWindow* windowIn(DownloadWindow::Phase phase) {
    // Rewritten on each poll; it stays null if time runs out, if no window reached the phase, or
    // if more than one window is visible, and callers check it with ASSERT_NE.
    DownloadWindow* found = nullptr;
    EngineFixture::waitFor([&] {
        const auto windows = downloadWindows();
        found = windows.size() == 1 && windows[0]->phase() == phase ? windows[0] : nullptr;
        return found != nullptr;
    });
    return found;
}

QStringList filesIn(const QString& folder) {
    // Hidden and system entries are listed too, so a dotfile or partial file left behind still
    // makes a folder look non-empty.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A page whose link to a file fills the page, so a click anywhere on it starts the download.
// The page notes a press of the mouse, so that a test can tell a click the page never saw.
QByteArray linkPage(const QString& href) {
    // The anchor is sized to 100vw by 100vh, so a click at the centre of the view always lands on
    // it; onmousedown sets window.pressed, which pagePressed() reads.
    return ("<html><head><title>Files</title></head><body style='margin:0'>"
            "<a id=l href='" +
            href +
            "' style='display:block;width:100vw;height:100vh' "
            "onmousedown='window.pressed = true'>the file</a></body></html>")
        .toUtf8();
}

class DownloadsE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    // Server whose answers are set per path with answer() or setPage(); download() loads its link
    // pages, while open() uses the fixture's own server.
    DownloadServer web;
    // Set in SetUp to the app's primary window, which every navigation and menu action here goes
    // through.
    Form1* w = nullptr;
    // A fresh random 300 KiB body for each test, served at /file.bin; the finished window reports
    // it as 300.0 KiB.
    QByteArray file = randomBytes(300 * 1024);

    // Pages are registered before the app starts, and the download folder is made afterwards so
    // tests can write into it and list it.
    void SetUp() override {
        f.server.setPage("/file.bin", file, "application/octet-stream");
        f.server.setPage("/files.html", linkPage("/file.bin"));
        f.server.setPage("/saveme.html",
                         "<html><head><title>Keep me</title></head><body>kept page</body></html>");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        w->show();
        QDir().mkpath(f.desktop().DownloadFolder());
    }
    // open() serves from the fixture's server; openAddress() waits until the browser is idle, the
    // title matches and the location is exactly the address, so an earlier page with the same
    // title cannot satisfy the wait.
    void open(const QString& path, const QString& title) { openAddress(f.server.url(path), title); }
    void openAddress(const QString& address, const QString& title) {
        w->WebBrowser1->Navigate(address);
        ASSERT_TRUE(EngineFixture::waitFor([&] {
            return !w->WebBrowser1->Busy() && w->windowTitle() == title &&
                   w->WebBrowser1->LocationURL() == address;
        }));
    }
    // Loads a page of the misbehaving server that links to `path`, and clicks the link.
    void download(const QString& path, const QString& attributes = QString()) {
        // Every call gets a new page name, page1, page2 and so on, because all link pages share
        // the title "Files" and only the differing URL proves the new page loaded.
        const QString page = QStringLiteral("/page%1.html").arg(++pages_);
        web.setPage(page, DownloadServer::linkPage(path, attributes));
        openAddress(web.url(page), "Files");
        clickPage();
    }
    // filter() matches by substring, so each logged save question counts whatever path follows the
    // title.
    int savesAsked() { return f.desktop().dialogs.filter("save: Save Download As").size(); }
    // Keys to the download window, as a person at the keyboard sends them.
    static void keyTo(DownloadWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The window is activated first so the key goes to it and not to the browser window.
        test::activate(window);
        test::pressKey(key, modifiers);
    }
    int pages_ = 0;
    QWebEngineView* view() {
        // The view belongs to the engine control behind WebBrowser1; clickPage() and eval() work
        // through it.
        return qobject_cast<platform::WebEngineBrowserControl*>(w->WebBrowser1)->view();
    }
    QVariant eval(const QString& script) {
        bool done = false;
        QVariant result;
        // runJavaScript answers asynchronously; the callback sets done, and after 5000 ms without
        // an answer the result stays an invalid QVariant, which reads as false.
        view()->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        EngineFixture::waitFor([&] { return done; }, 5000);
        return result;
    }
    // The strict === test reads an unset flag as false rather than as an undefined value.
    bool pagePressed() { return eval("window.pressed === true").toBool(); }
    // A click with the mouse in the middle of the page. On a loaded machine the renderer may
    // not take input yet just after the load; a click it never saw is made again, as a person
    // would, but never one it saw, which would start a second download.
    void clickPage() {
        // The flag is cleared first so a press left over from an earlier click is not taken for
        // this one.
        eval("window.pressed = false");
        // Up to 10 clicks, each followed by five looks 200 ms apart, so about one second per click
        // and ten in all before giving up.
        for (int attempt = 0; attempt < 10; ++attempt) {
            // Input goes to the focus proxy when the view has one, since that widget takes the
            // engine's mouse events; otherwise to the view itself.
            QWidget* surface = view()->focusProxy() ? view()->focusProxy() : view();
            QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
            for (int look = 0; look < 5; ++look) {
                if (pagePressed()) {
                    return;
                }
                EngineFixture::waitFor([] { return false; }, 200);
            }
        }
        // Non-fatal: the test goes on and its later expectations show what followed.
        ADD_FAILURE() << "the page never saw the click";
    }
    // What the downloads did, for a failed expectation.
    std::string report() {
        // Dialog log, message texts and the download folder's files in one string, to stream after
        // a failed assertion.
        return ("dialogs: " + f.desktop().dialogs.join(", ") +
                "; messages: " + messages().join(" | ") + "; download folder: " +
                QDir(f.desktop().DownloadFolder()).entryList(QDir::Files).join(", "))
            .toStdString();
    }
    bool saveDialogAsked() {
        // Exactly one save question; none or two both fail.
        return f.desktop().dialogs.filter("save: Save Download As").size() == 1;
    }
    QStringList messages() {
        QStringList texts;
        for (const auto& m : f.desktop().messages) {
            texts << m.text;
        }
        return texts;
    }
    void refuseDownloads() { f.store().WriteRegistryDword(HKEY_CURRENT_USER, kZone, "1803", 3); }
};

TEST_F(DownloadsE2E, ALinkedFileIsSavedWholeWhereTheUserChose) {
    // A target outside the download folder with a space in its name, in a folder made just for it.
    const QString chosen = f.xdg.root() + "/chosen/my copy.bin";
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    f.desktop().saveFileAnswer = chosen;
    open("/files.html", "Files");
    clickPage();

    // Only the whole body counts, so the wait ends when the last byte is written and not before.
    ASSERT_TRUE(EngineFixture::waitFor([&] { return readFile(chosen) == file; })) << report();
    // The dialog started in the download folder with the server's name for the file.
    EXPECT_EQ(f.desktop().dialogs.filter("Save Download As"),
              QStringList{"save: Save Download As " + f.desktop().DownloadFolder() + "/file.bin"});
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    DownloadWindow* done = windowIn(DownloadWindow::Phase::Finished);
    ASSERT_NE(done, nullptr) << "the window stays and says the download is done";
    EXPECT_EQ(done->windowTitle(), "Download complete: my copy.bin");
    // 300 × 1024 = 307200 bytes shown as 300.0 KiB.
    EXPECT_EQ(done->Outcome->text(), "\"my copy.bin\" is saved (300.0 KiB).");
    EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files),
              QStringList{"my copy.bin"});
    // The download folder stays empty: the file was written only where the user chose.
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
}

TEST_F(DownloadsE2E, AnExistingFileChosenAgainIsReplacedNotRenamed) {
    const QString chosen = f.desktop().DownloadFolder() + "/file.bin";
    // A different, shorter file already at the path the user picks.
    QFile old(chosen);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older copy");
    old.close();
    f.desktop().saveFileAnswer = chosen;
    open("/files.html", "Files");
    clickPage();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return readFile(chosen) == file; })) << report();
    EXPECT_NE(windowIn(DownloadWindow::Phase::Finished), nullptr);
    // A single file.bin and no renamed copy, so the old file was replaced in place.
    EXPECT_EQ(QDir(f.desktop().DownloadFolder()).entryList(QDir::Files), QStringList{"file.bin"})
        << report();
}

TEST_F(DownloadsE2E, WithDownloadsDisabledTheFileIsRefusedAndTheUserTold) {
    refuseDownloads();
    f.desktop().saveFileAnswer = f.desktop().DownloadFolder() + "/file.bin";
    open("/files.html", "Files");
    clickPage();
    // The refusal is told in a message, so the wait is for the first message.
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().messages.isEmpty(); }));
    const auto& told = f.desktop().messages.first();
    EXPECT_TRUE(told.text.startsWith("Downloads are disabled, so \"file.bin\" was not downloaded."))
        << told.text.toStdString();
    EXPECT_EQ(told.title, "Quillane");
    EXPECT_EQ(told.icon, platform::MsgIcon::Warning);
    EXPECT_FALSE(saveDialogAsked()) << "a refused download asks nothing";
    // A half-second pause so a late dialog, file, window or second message would show before the
    // checks below.
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
    EXPECT_TRUE(downloadWindows().isEmpty());
    EXPECT_EQ(f.desktop().messages.size(), 1);

    // Enabled again (0), the same link downloads.
    f.store().WriteRegistryDword(HKEY_CURRENT_USER, kZone, "1803", 0);
    // The page is still loaded; clickPage() clears the pressed flag and clicks the same link
    // again.
    clickPage();
    // The answer set for the refused click still stands, so the file is expected at that path this
    // time.
    EXPECT_TRUE(
        EngineFixture::waitFor([&] { return readFile(f.desktop().saveFileAnswer) == file; }));
}

TEST_F(DownloadsE2E, SavingAPageIsNotADownloadAndIsNeverRefused) {
    // Downloads are refused, yet saving the page below must still write it.
    refuseDownloads();
    open("/saveme.html", "Keep me");
    f.desktop().saveFileAnswer = f.xdg.root() + "/page.html";
    w->mnusavepageas->trigger();
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return readFile(f.desktop().saveFileAnswer).contains("kept page"); }));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    // The only dialog is the page's own save question; no download question was asked.
    EXPECT_EQ(f.desktop().dialogs.size(), 1) << f.desktop().dialogs.join(", ").toStdString();
    EXPECT_TRUE(downloadWindows().isEmpty());
}

TEST_F(DownloadsE2E, CancellingTheSaveDialogDownloadsNothing) {
    // An empty answer leaves the save question without a chosen file.
    f.desktop().saveFileAnswer = "";
    open("/files.html", "Files");
    clickPage();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return saveDialogAsked(); }));
    // Half a second for anything that would follow a chosen file before checking that nothing did.
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_TRUE(downloadWindows().isEmpty());
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DownloadsE2E, TheProgressWindowShowsARunningDownloadAndCancelsIt) {
    // A 2 MiB body; the window is checked only once some bytes have come and before all have.
    const QByteArray big = randomBytes(2 * 1024 * 1024);
    test::HeldDownloadServer held(big, 256 * 1024);
    f.server.setPage("/held.html", linkPage(held.url("big.bin")));
    const QString chosen = f.desktop().DownloadFolder() + "/big.bin";
    f.desktop().saveFileAnswer = chosen;
    open("/held.html", "Files");
    clickPage();

    // A value above zero shows bytes have arrived, and the check below that it is under the
    // maximum shows the download is still running.
    ASSERT_TRUE(EngineFixture::waitFor([] {
        const auto windows = downloadWindows();
        return windows.size() == 1 && windows[0]->Progress->value() > 0;
    })) << f.desktop().dialogs.join(", ").toStdString();
    DownloadWindow* window = downloadWindows().first();
    EXPECT_EQ(window->windowTitle(), "Downloading big.bin");
    EXPECT_TRUE(window->Amount->text().contains(" of ")) << window->Amount->text().toStdString();
    EXPECT_LT(window->Progress->value(), window->Progress->maximum());
    // Only the first line of the target text is checked; it must end with the chosen path.
    EXPECT_TRUE(window->Target->text().section('\n', 0, 0).endsWith(chosen))
        << window->Target->text().toStdString();

    // Escape, where a person's key goes, cancels it.
    window->activateWindow();
    // The window is made active and the wait gives it focus, because keyClick needs a focused
    // widget to send Escape to.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }));
    // The server is released only after the window has gone.
    held.release();
    // A one-second pause after release, so any write still under way would have left the file by
    // the checks below.
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty())
        << QDir(f.desktop().DownloadFolder()).entryList().join(", ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Downloads that fail as downloads on the web do. Each ends once: the window says why, the partial
// file is gone, nothing is asked again, and the server is not asked again beyond the one restart
// the engine makes by itself for a connection that closed early, which is stopped at once.
TEST_F(DownloadsE2E, AFailedDownloadEndsOnceAndSaysWhy) {
    const QByteArray big = randomBytes(4 * 1024 * 1024);
    // The dropped answer sends 1 MiB of a 4 MiB body in 128 KiB pieces and then ends; the reset
    // one is the same but ends with a reset.
    DownloadServer::Answer dropped;
    dropped.body = big;
    dropped.dropAfter = 1024 * 1024;
    dropped.chunk = 128 * 1024;
    DownloadServer::Answer reset = dropped;
    reset.reset = true;
    DownloadServer::Answer missing;
    missing.status = "404 Not Found";
    missing.body = "no such file";
    DownloadServer::Answer broken;
    broken.status = "500 Internal Server Error";
    broken.body = "it broke";
    // mostRequests bounds the requests the server may see: 2 for the early close, which the engine
    // restarts once by itself, and 1 for the other cases.
    const struct {
        const char* path;
        DownloadServer::Answer answer;
        const char* why;
        int mostRequests;
    } cases[] = {
        {"/dropped.bin", dropped, "The connection was lost after 1.0 MiB of 4.0 MiB.", 2},
        {"/reset.bin", reset, "The connection was lost after 1.0 MiB of 4.0 MiB.", 1},
        {"/missing.bin", missing, "The server does not have the file.", 1},
        {"/broken.bin", broken, "The server reported an error.", 1},
    };
    // A link's error page is shown as a page; a link that asks for a download gets the error.
    f.desktop().saveFileTakesSuggestion = true;
    // Each case runs in turn; the Escape at its end closes the failed window, so the next case
    // finds only its own window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        web.answer(c.path, c.answer);
        // Save questions add up across cases, so the count before this case is kept.
        const int asked = savesAsked();
        download(c.path, "download");
        DownloadWindow* window = windowIn(DownloadWindow::Phase::Failed);
        ASSERT_NE(window, nullptr) << report();
        // The file's name is the path without its slash, for example "/dropped.bin" gives
        // "dropped.bin".
        const QString name = QString(c.path).mid(1);
        EXPECT_EQ(window->Outcome->text(),
                  QString("The download of \"%1\" failed. %2").arg(name, c.why));
        EXPECT_EQ(window->windowTitle(), "Download failed: " + name);
        EXPECT_TRUE(window->Retry->isVisible());
        // Whatever the engine does next, nothing more happens.
        EngineFixture::waitFor([] { return false; }, 2000);
        EXPECT_EQ(downloadWindows(), QList<DownloadWindow*>{window});
        EXPECT_EQ(window->phase(), DownloadWindow::Phase::Failed);
        // Exactly one more save question for this case, never a second.
        EXPECT_EQ(savesAsked(), asked + 1) << report();
        EXPECT_LE(web.requestsFor(c.path), c.mostRequests) << web.requests.join(' ').toStdString();
        EXPECT_TRUE(filesIn(f.desktop().DownloadFolder()).isEmpty()) << report();
        EXPECT_TRUE(messages().isEmpty()) << report();
        keyTo(window, Qt::Key_Escape);
        EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }));
    }
}

TEST_F(DownloadsE2E, RetryFetchesAFailedDownloadAgainIntoTheSameFile) {
    const QByteArray body = randomBytes(200 * 1024);
    // First the server answers 503 with no body; the good answer replaces it before the retry.
    DownloadServer::Answer broken;
    broken.status = "503 Service Unavailable";
    web.answer("/later.bin", broken);
    const QString chosen = f.xdg.root() + "/mine/later copy.bin";
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    f.desktop().saveFileAnswer = chosen;
    download("/later.bin", "download");
    DownloadWindow* failed = windowIn(DownloadWindow::Phase::Failed);
    ASSERT_NE(failed, nullptr) << report();

    DownloadServer::Answer fine;
    fine.body = body;
    web.answer("/later.bin", fine);
    // Alt+R retries from the keyboard.
    keyTo(failed, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return readFile(chosen) == body; })) << report();
    EXPECT_NE(windowIn(DownloadWindow::Phase::Finished), nullptr);
    // One question in all, because the retry writes to the path the first attempt chose.
    EXPECT_EQ(savesAsked(), 1) << "the retry goes where the first one went, unasked";
    // The failed request and the retried one, and no other.
    EXPECT_EQ(web.requestsFor("/later.bin"), 2);
}

TEST_F(DownloadsE2E, AFinishedDownloadIsOpenedOrShownInItsFolderFromTheKeyboard) {
    // Each round downloads report.pdf again to the same suggested path in the download folder.
    DownloadServer::Answer file;
    file.body = randomBytes(50 * 1024);
    web.answer("/report.pdf", file);
    f.desktop().saveFileTakesSuggestion = true;
    const QString saved = f.desktop().DownloadFolder() + "/report.pdf";
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList opened;
        QStringList shown;
    } choices[] = {{Qt::Key_O, Qt::AltModifier, {saved}, {}},
                   {Qt::Key_F, Qt::AltModifier, {}, {saved}},
                   {Qt::Key_Escape, Qt::NoModifier, {}, {}},
                   {Qt::Key_Return, Qt::NoModifier, {}, {}}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(QKeySequence(choice.key | choice.modifiers).toString().toStdString());
        // The logs are cleared so each round's expectations see only what its own key did.
        f.desktop().opened.clear();
        f.desktop().fileManagerItems.clear();
        download("/report.pdf");
        DownloadWindow* done = windowIn(DownloadWindow::Phase::Finished);
        ASSERT_NE(done, nullptr) << report();
        EXPECT_EQ(readFile(saved), file.body);
        keyTo(done, choice.key, choice.modifiers);
        EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }));
        EXPECT_EQ(f.desktop().opened, choice.opened);
        EXPECT_EQ(f.desktop().fileManagerItems, choice.shown);
    }
}

// What the server calls the file is offered only as a plain, visible name that fits the disk;
// the name offered is the name written.
TEST_F(DownloadsE2E, AServersNameForTheFileIsMadeSafeAndWrittenAsOffered) {
    // A 400-character stem; its row expects the stem cut to 242 characters, so the name written is
    // 246 characters with ".txt".
    const QString longStem(400, QChar('n'));
    const struct {
        QByteArray disposition;
        const char* path;
        QString written;
    } names[] = {
        {"attachment; filename*=UTF-8''evil%0Aname.txt", "/a", "evil_name.txt"},
        // The engine reads a tab in a header as a space.
        {"attachment; filename=\"tab\there\x01.txt\"", "/b", "tab here_.txt"},
        {"attachment; filename*=UTF-8''..%2F..%2Fx.txt", "/c", "x.txt"},
        {"attachment; filename*=UTF-8''a%5Cb.txt", "/d", "b.txt"},
        {"attachment; filename=\"/etc/passwd\"", "/e", "passwd"},
        {"attachment; filename=\".bashrc\"", "/f", "bashrc"},
        {"attachment; filename=\"...\"", "/report.csv", "report.csv"},
        {"attachment; filename=\"" + longStem.toUtf8() + ".txt\"", "/g",
         QString(242, QChar('n')) + ".txt"},
        {"attachment; filename*=UTF-8''invoice%E2%80%AEtxt.exe", "/h", "invoice_txt.exe"},
        {"attachment; filename=\"\"", "/files/plan.odt", "plan.odt"},
        {"attachment; filename*=UTF-8''%FF%FEbad.txt", "/nonutf8.dat", "nonutf8.dat"},
    };
    f.desktop().saveFileTakesSuggestion = true;
    const QString folder = f.desktop().DownloadFolder();
    for (const auto& n : names) {
        SCOPED_TRACE(n.disposition.toStdString());
        DownloadServer::Answer answer;
        answer.disposition = n.disposition;
        // The body names its path, so a file read back shows which row wrote it.
        answer.body = "contents of " + QByteArray(n.path);
        web.answer(n.path, answer);
        download(n.path);
        DownloadWindow* done = windowIn(DownloadWindow::Phase::Finished);
        ASSERT_NE(done, nullptr) << report();
        EXPECT_EQ(f.desktop().dialogs.last(), "save: Save Download As " + folder + "/" + n.written);
        EXPECT_EQ(filesIn(folder), QStringList{n.written});
        EXPECT_EQ(readFile(folder + "/" + n.written), answer.body);
        // The window is closed and the folder emptied and made again, so the next row's file is
        // the only one listed.
        done->close();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

// A folder nobody may write into, whoever runs the test (the kernel's own files).
TEST_F(DownloadsE2E, AFolderThatCannotBeWrittenEndsTheDownloadWithTheReason) {
    const QString folder = "/sys/kernel";
    // The test is skipped where the folder does not exist.
    if (!QFileInfo(folder).isDir()) {
        GTEST_SKIP() << "no " << folder.toStdString() << " here";
    }
    DownloadServer::Answer file;
    file.body = randomBytes(64 * 1024);
    web.answer("/refused.bin", file);
    f.desktop().saveFileAnswer = folder + "/quillane-refused.bin";
    download("/refused.bin");
    DownloadWindow* failed = windowIn(DownloadWindow::Phase::Failed);
    ASSERT_NE(failed, nullptr) << report();
    EXPECT_EQ(failed->Outcome->text(),
              "The download of \"quillane-refused.bin\" failed. Quillane may not write into the "
              "folder /sys/kernel.");
    // No file is made in the refused folder.
    EXPECT_FALSE(QFileInfo::exists(f.desktop().saveFileAnswer));
    EngineFixture::waitFor([] { return false; }, 1000);
    // Exactly one request after a one-second pause, so the write failure was not retried.
    EXPECT_EQ(web.requestsFor("/refused.bin"), 1);
}

TEST_F(DownloadsE2E, AFolderRemovedWhileTheFileComesEndsTheDownloadWithTheReason) {
    DownloadServer::Answer slow;
    slow.body = randomBytes(2 * 1024 * 1024);
    // 2 MiB in 32 KiB pieces gives the test time to remove the folder while the file is still
    // coming.
    slow.chunk = 32 * 1024;
    web.answer("/slow.bin", slow);
    const QString folder = f.xdg.root() + "/going";
    QDir().mkpath(folder);
    f.desktop().saveFileAnswer = folder + "/slow.bin";
    download("/slow.bin");
    ASSERT_TRUE(EngineFixture::waitFor([] {
        const auto windows = downloadWindows();
        return windows.size() == 1 && windows[0]->Progress->value() > 0;
    })) << report();
    // The folder goes while the download runs, as the wait above shows progress.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    DownloadWindow* failed = windowIn(DownloadWindow::Phase::Failed);
    ASSERT_NE(failed, nullptr) << report();
    // The engine makes the folder again to put the file in, and finds its partial file gone.
    EXPECT_EQ(failed->Outcome->text(),
              "The download of \"slow.bin\" failed. The file could not be written in the folder " +
                  folder + ".");
    EngineFixture::waitFor([] { return false; }, 1000);
    // The folder the engine made again holds no file: the partial file is gone and no target was
    // written.
    EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(", ").toStdString();
    EXPECT_EQ(web.requestsFor("/slow.bin"), 1);
}

// A page that starts download after download by itself: one save question for the page, and
// one more for each click of the user's.
TEST_F(DownloadsE2E, APageGetsOneQuestionOfItsOwnAndOneForEachClick) {
    DownloadServer::Answer file;
    file.body = "x";
    web.answer("/many.bin", file);
    // The page starts 100 downloads by script, 20 ms apart over about two seconds, and one more
    // for each trusted click.
    web.setPage("/storm.html",
                "<html><head><title>Files</title></head><body style='margin:0' "
                "onmousedown='window.pressed = true'>"
                "<div style='width:100vw;height:100vh'></div><script>"
                "const get = (i) => { const a = document.createElement('a');"
                " a.href = '/many.bin?' + i; a.download = 'many' + i + '.bin'; a.click(); };"
                "for (let i = 0; i < 100; ++i) setTimeout(() => get(i), i * 20);"
                "document.addEventListener('click', (e) => { if (e.isTrusted) get('click'); });"
                "</script></body></html>");
    // Each question stays open a while, as a person takes time to answer.
    f.desktop().saveDialogMs = 400;
    // Every question is answered with no file, so no download is ever written.
    f.desktop().saveFileAnswer = "";
    openAddress(web.url("/storm.html"), "Files");
    // Four seconds is enough for all 100 scripted downloads to have been started.
    EngineFixture::waitFor([] { return false; }, 4000);
    EXPECT_EQ(savesAsked(), 1) << report();
    clickPage();
    // The user's click brings exactly one more question, and the pause after it shows no others
    // follow.
    EXPECT_TRUE(EngineFixture::waitFor([&] { return savesAsked() == 2; })) << report();
    EngineFixture::waitFor([] { return false; }, 2000);
    EXPECT_EQ(savesAsked(), 2) << report();
    EXPECT_TRUE(downloadWindows().isEmpty());
}

// While a download runs its window names the file the engine writes, which has another name
// than the target until it is complete, and another again when a file of that name is in the
// way (one the program did not make, which stays). Once complete the window names the target.
// The file being written is noted for the next start; a running one is never taken for a
// leftover.
TEST_F(DownloadsE2E, TheWindowNamesTheFileBeingWrittenAndARunningOneIsNoLeftover) {
    const QString folder = f.desktop().DownloadFolder();
    // A file of the engine's partial name already in the folder, so the engine must write under
    // another name; the path is made relative to the root for write().
    f.xdg.write(QDir(f.xdg.root()).relativeFilePath(folder + "/slow.bin.download"), "not ours");
    DownloadServer::Answer slow;
    slow.body = randomBytes(1024 * 1024);
    slow.disposition = "attachment; filename=slow.bin";
    // 1 MiB in 8 KiB pieces, 128 of them.
    slow.chunk = 8 * 1024;  // some seconds
    web.answer("/slow.bin", slow);
    f.desktop().saveFileTakesSuggestion = true;
    download("/slow.bin");
    DownloadWindow* running = windowIn(DownloadWindow::Phase::Running);
    ASSERT_NE(running, nullptr) << report();
    const QString partial = folder + "/slow.bin (1).download";
    // The partial path may appear after the window first shows Running, so it is waited for.
    ASSERT_TRUE(EngineFixture::waitFor([&] { return running->partialPath() == partial; }))
        << running->Target->text().toStdString();
    EXPECT_EQ(running->Target->text(),
              "To: " + folder +
                  "/slow.bin\n(written as slow.bin (1).download until it is "
                  "complete)");
    // The running download's partial file is written into a journal in the program folder for the
    // next start.
    const QString journal = f.desktop().ProgramFolder() + "/running-downloads.json";
    EXPECT_TRUE(readFile(journal).contains("slow.bin (1).download"));
    // The Downloads object is found as a child of the view's profile, so removeLeftovers() can be
    // called while the download still runs.
    auto* downloads = view()->page()->profile()->findChild<platform::Downloads*>();
    ASSERT_NE(downloads, nullptr);
    // Called mid-download; the partial file listed in the journal must survive it.
    downloads->removeLeftovers(w);
    EXPECT_TRUE(QFileInfo::exists(partial)) << "a running download's file taken for a leftover";
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    DownloadWindow* done = windowIn(DownloadWindow::Phase::Finished);
    ASSERT_NE(done, nullptr) << report();
    EXPECT_EQ(done->Target->text(), "To: " + folder + "/slow.bin");
    EXPECT_EQ(readFile(folder + "/slow.bin"), slow.body);
    // The file that was in the way keeps its contents.
    EXPECT_EQ(readFile(folder + "/slow.bin.download"), "not ours");
    EXPECT_FALSE(QFileInfo::exists(partial));
    // Once the download is complete the journal is gone.
    EXPECT_FALSE(QFileInfo::exists(journal)) << "nothing is left to remove at the next start";
}

}  // namespace
}  // namespace quillane
