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
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/download_window.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/proxy_server.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using platform::DownloadWindow;
using test::EngineFixture;

const QString kZone = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<DownloadWindow*> downloadWindows() {
    QList<DownloadWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<DownloadWindow*>(w); d && d->isVisible()) {
            windows << d;
        }
    }
    return windows;
}

// A page whose link to a file fills the page, so a click anywhere on it starts the download.
// The page notes a press of the mouse, so that a test can tell a click the page never saw.
QByteArray linkPage(const QString& href) {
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
    Form1* w = nullptr;
    QByteArray file = randomBytes(300 * 1024);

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
    void open(const QString& path, const QString& title) {
        w->WebBrowser1->Navigate(f.server.url(path));
        ASSERT_TRUE(EngineFixture::waitFor(
            [&] { return !w->WebBrowser1->Busy() && w->windowTitle() == title; }));
    }
    QWebEngineView* view() {
        return qobject_cast<platform::WebEngineBrowserControl*>(w->WebBrowser1)->view();
    }
    QVariant eval(const QString& script) {
        bool done = false;
        QVariant result;
        view()->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        EngineFixture::waitFor([&] { return done; }, 5000);
        return result;
    }
    bool pagePressed() { return eval("window.pressed === true").toBool(); }
    // A click with the mouse in the middle of the page. On a loaded machine the renderer may
    // not take input yet just after the load; a click it never saw is made again, as a person
    // would, but never one it saw, which would start a second download.
    void clickPage() {
        eval("window.pressed = false");
        for (int attempt = 0; attempt < 10; ++attempt) {
            QWidget* surface = view()->focusProxy() ? view()->focusProxy() : view();
            QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
            for (int look = 0; look < 5; ++look) {
                if (pagePressed()) {
                    return;
                }
                EngineFixture::waitFor([] { return false; }, 200);
            }
        }
        ADD_FAILURE() << "the page never saw the click";
    }
    // What the downloads did, for a failed expectation.
    std::string report() {
        return ("dialogs: " + f.desktop().dialogs.join(", ") +
                "; messages: " + messages().join(" | ") + "; download folder: " +
                QDir(f.desktop().DownloadFolder()).entryList(QDir::Files).join(", "))
            .toStdString();
    }
    bool saveDialogAsked() {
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
    const QString chosen = f.xdg.root() + "/chosen/my copy.bin";
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    f.desktop().saveFileAnswer = chosen;
    open("/files.html", "Files");
    clickPage();

    ASSERT_TRUE(EngineFixture::waitFor([&] { return readFile(chosen) == file; })) << report();
    // The dialog started in the download folder with the server's name for the file.
    EXPECT_EQ(f.desktop().dialogs.filter("Save Download As"),
              QStringList{"save: Save Download As " + f.desktop().DownloadFolder() + "/file.bin"});
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }))
        << "the progress window goes when the download is done";
    EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files),
              QStringList{"my copy.bin"});
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
}

TEST_F(DownloadsE2E, AnExistingFileChosenAgainIsReplacedNotRenamed) {
    const QString chosen = f.desktop().DownloadFolder() + "/file.bin";
    QFile old(chosen);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older copy");
    old.close();
    f.desktop().saveFileAnswer = chosen;
    open("/files.html", "Files");
    clickPage();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return readFile(chosen) == file; })) << report();
    EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }));
    EXPECT_EQ(QDir(f.desktop().DownloadFolder()).entryList(QDir::Files), QStringList{"file.bin"})
        << report();
}

TEST_F(DownloadsE2E, WithDownloadsDisabledTheFileIsRefusedAndTheUserTold) {
    refuseDownloads();
    f.desktop().saveFileAnswer = f.desktop().DownloadFolder() + "/file.bin";
    open("/files.html", "Files");
    clickPage();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().messages.isEmpty(); }));
    const auto& told = f.desktop().messages.first();
    EXPECT_TRUE(told.text.startsWith("Downloads are disabled, so \"file.bin\" was not downloaded."))
        << told.text.toStdString();
    EXPECT_EQ(told.title, "Quillane");
    EXPECT_EQ(told.icon, platform::MsgIcon::Warning);
    EXPECT_FALSE(saveDialogAsked()) << "a refused download asks nothing";
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
    EXPECT_TRUE(downloadWindows().isEmpty());
    EXPECT_EQ(f.desktop().messages.size(), 1);

    // Enabled again (0), the same link downloads.
    f.store().WriteRegistryDword(HKEY_CURRENT_USER, kZone, "1803", 0);
    clickPage();
    EXPECT_TRUE(
        EngineFixture::waitFor([&] { return readFile(f.desktop().saveFileAnswer) == file; }));
}

TEST_F(DownloadsE2E, SavingAPageIsNotADownloadAndIsNeverRefused) {
    refuseDownloads();
    open("/saveme.html", "Keep me");
    f.desktop().saveFileAnswer = f.xdg.root() + "/page.html";
    w->mnusavepageas->trigger();
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return readFile(f.desktop().saveFileAnswer).contains("kept page"); }));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(f.desktop().dialogs.size(), 1) << f.desktop().dialogs.join(", ").toStdString();
    EXPECT_TRUE(downloadWindows().isEmpty());
}

TEST_F(DownloadsE2E, CancellingTheSaveDialogDownloadsNothing) {
    f.desktop().saveFileAnswer = "";
    open("/files.html", "Files");
    clickPage();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return saveDialogAsked(); }));
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_TRUE(downloadWindows().isEmpty());
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DownloadsE2E, TheProgressWindowShowsARunningDownloadAndCancelsIt) {
    const QByteArray big = randomBytes(2 * 1024 * 1024);
    test::HeldDownloadServer held(big, 256 * 1024);
    f.server.setPage("/held.html", linkPage(held.url("big.bin")));
    const QString chosen = f.desktop().DownloadFolder() + "/big.bin";
    f.desktop().saveFileAnswer = chosen;
    open("/held.html", "Files");
    clickPage();

    ASSERT_TRUE(EngineFixture::waitFor([] {
        const auto windows = downloadWindows();
        return windows.size() == 1 && windows[0]->Progress->value() > 0;
    })) << f.desktop().dialogs.join(", ").toStdString();
    DownloadWindow* window = downloadWindows().first();
    EXPECT_EQ(window->windowTitle(), "Downloading big.bin");
    EXPECT_TRUE(window->Amount->text().contains(" of ")) << window->Amount->text().toStdString();
    EXPECT_LT(window->Progress->value(), window->Progress->maximum());
    EXPECT_TRUE(window->Target->text().endsWith(chosen)) << window->Target->text().toStdString();

    // Escape, where a person's key goes, cancels it.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(EngineFixture::waitFor([] { return downloadWindows().isEmpty(); }));
    held.release();
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QDir(f.desktop().DownloadFolder()).isEmpty())
        << QDir(f.desktop().DownloadFolder()).entryList().join(", ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

}  // namespace
}  // namespace quillane
