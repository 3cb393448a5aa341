/*
 * End-to-end browsing tests that drive the real main window (Form1) and its web engine against
 * pages served by the fixture's local server. Each test gets a fresh fixture: SetUp registers the
 * shared pages, starts the app and keeps its primary window, and each test then navigates by typed
 * keys or by Navigate calls. The engine works asynchronously, so every check of title, location,
 * history file, address list or clipboard polls through EngineFixture::waitFor instead of reading
 * the value once. The history file holds one address per line, each ended by "\r\n", in the order
 * the addresses were first recorded.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStringListModel>
#include <QTest>
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/find_bar.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/keys.h"

namespace quillane {
namespace {

using test::EngineFixture;

class BrowsingE2E : public ::testing::Test {
  protected:
    // Owns the test server, the option store, the app and the fake desktop used below; it lives as
    // long as the test.
    EngineFixture f;
    // The app's primary window; stays null if Start fails, which the ASSERT in SetUp turns into a
    // test failure before any test body runs.
    Form1* w = nullptr;

    void SetUp() override {
        f.server.setPage("/a.html",
                         "<html><head><title>Page A</title></head><body>"
                         "<p id=t>Alpha needle and another needle</p></body></html>");
        f.server.setPage("/b.html",
                         "<html><head><title>Page B</title></head><body>B</body></html>");
        // The two frames load /a.html and /b.html, so a framed page brings three committed
        // documents, yet only its own address may be recorded.
        f.server.setPage("/frames.html",
                         "<html><head><title>Framed</title></head><body>"
                         "<iframe src='/a.html'></iframe><iframe src='/b.html'></iframe>"
                         "</body></html>");
        // Written before Start, so the value is already stored when the app starts.
        f.store().WriteOption("check16value", "1");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    // As a person does: Ctrl+L, the address over the selected text, Enter.
    void typeAndEnter(const QString& address) {
        test::activate(w);
        test::pressKey(Qt::Key_L, Qt::ControlModifier);
        test::typeText(address);
        test::pressKey(Qt::Key_Delete);  // drop a completion, if one was offered
        test::pressKey(Qt::Key_Return);
    }
    // Both conditions are needed: the title can arrive while the page is still loading, as the
    // slow page below shows.
    bool loaded(Form1* window, const QString& title) {
        return EngineFixture::waitFor(
            [&] { return !window->WebBrowser1->Busy() && window->windowTitle() == title; });
    }
    // An empty array when the file does not exist, so a test expecting an empty history passes
    // before the first visit too.
    QByteArray history() {
        QFile file(f.app().historyFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The cast yields null if the window's control is not the WebEngine one, so the callers assume
    // that build.
    platform::WebEngineBrowserControl* engine(Form1* window) const {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1);
    }
};

// Typing a, then b, then a again leaves the file as "a\r\nb\r\n": a repeat is not appended, while
// the address list moves a back to the front, giving {a, b}.
TEST_F(BrowsingE2E, ATypedAddressLoadsAndIsRecordedOnce) {
    const QString a = f.server.url("/a.html");
    typeAndEnter(a);
    ASSERT_TRUE(loaded(w, "Page A"));
    EXPECT_EQ(w->WebBrowser1->LocationURL(), a);
    EXPECT_EQ(history(), (a + "\r\n").toUtf8());
    EXPECT_EQ(w->addressList->stringList().value(0), a);

    typeAndEnter(f.server.url("/b.html"));
    ASSERT_TRUE(loaded(w, "Page B"));
    typeAndEnter(a);
    ASSERT_TRUE(loaded(w, "Page A"));
    EXPECT_EQ(history(), (a + "\r\n" + f.server.url("/b.html") + "\r\n").toUtf8());
    EXPECT_EQ(w->addressList->stringList(), (QStringList{a, f.server.url("/b.html")}));
}

// A page counts as visited once its address is committed: a page that is stopped while it still
// loads, and the engine's error page for an address that cannot be reached, are recorded and
// give the caption.
TEST_F(BrowsingE2E, AnAddressIsRecordedWhenItIsCommitted) {
    // The server never answers /never, so the image keeps the slow page busy after its title has
    // arrived.
    f.server.holdPath("/never");
    f.server.setPage("/slow.html",
                     "<html><head><title>Slow Page</title></head><body>slow"
                     "<img src='/never'></body></html>");
    const QString slow = f.server.url("/slow.html");
    w->WebBrowser1->Navigate(slow);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return w->windowTitle() == "Slow Page"; }));
    EXPECT_TRUE(w->WebBrowser1->Busy());
    EXPECT_EQ(history(), (slow + "\r\n").toUtf8());
    w->mnustop->trigger();
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !w->WebBrowser1->Busy(); }));
    // A predicate that is never true makes this a plain 300 ms wait for stray engine signals.
    EngineFixture::waitFor([] { return false; }, 300);  // late engine events, if any
    EXPECT_EQ(w->ProgressBar1->value(), 0) << "Stop leaves the progress bar empty";
    EXPECT_EQ(w->windowTitle(), "Slow Page");

    // Port 1 is expected to refuse the connection, so the engine shows its error page for this
    // address.
    const QString unreachable = "http://127.0.0.1:1/nothing-here";
    w->WebBrowser1->Navigate(unreachable);
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        return !w->WebBrowser1->Busy() && w->addressList->stringList().value(0) == unreachable;
    }));
    EXPECT_NE(w->windowTitle(), "Slow Page");
    EXPECT_TRUE(history().endsWith((unreachable + "\r\n").toUtf8()));
}

// A page that goes on to page after page by itself (refreshes, its script) shows where it is,
// but only the addresses the user went to reach the history file: such a page cannot fill the
// history up to its limit, which would empty it at Exit. The user's own click records again.
TEST_F(BrowsingE2E, PagesAPageGoesToByItselfAreShownButNotRecorded) {
    for (int n = 1; n <= 4; ++n) {
        f.server.setPage(QString("/hop%1.html").arg(n),
                         QString("<html><head><title>Hop %1</title>"
                                 "<meta http-equiv=refresh content='0;url=/hop%2.html'>"
                                 "</head><body>hop</body></html>")
                             .arg(n)
                             .arg(n + 1)
                             .toUtf8());
    }
    // The link fills the whole viewport, so a click at the view's centre always lands on it.
    f.server.setPage("/hop5.html",
                     "<html><head><title>Arrived</title></head><body style='margin:0'>"
                     "<a href='/hop5.html?again' style='display:block;width:100vw;height:100vh'>"
                     "go</a></body></html>");
    const QString start = f.server.url("/hop1.html");
    typeAndEnter(start);
    const QString moved = f.server.url("/hop5.html");
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        return w->WebBrowser1->LocationURL() == moved && !w->WebBrowser1->Busy();
    })) << w->WebBrowser1->LocationURL().toStdString();
    EXPECT_EQ(w->Combo1->currentText(), moved);
    EXPECT_EQ(w->addressList->stringList().value(0), moved);
    EXPECT_EQ(history(), (start + "\r\n").toUtf8());

    const QString again = f.server.url("/hop5.html?again");
    auto* view = engine(w)->view();
    // The click is repeated on each poll until the location changes, as an early click can be lost
    // while the page is not yet ready for input.
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        if (w->WebBrowser1->LocationURL() == moved && !w->WebBrowser1->Busy()) {
            QWidget* input = view->focusProxy() ? view->focusProxy() : view;
            QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        }
        return w->WebBrowser1->LocationURL() == again;
    }));
    EXPECT_TRUE(EngineFixture::waitFor([&] {
        return history() == (start + "\r\n" + again + "\r\n").toUtf8();
    })) << history().toStdString();
}

// A script that keeps changing its page's address (history.pushState, replaceState, the
// fragment) makes no visits; the user's own click on a link within the page does.
TEST_F(BrowsingE2E, AddressChangesAPageMakesByItselfAreNotRecorded) {
    // Every 10 ms the counter n picks one change by n % 3: 0 pushes ?p n, 1 replaces with ?r n, 2
    // sets the fragment. At n = 90 (90 % 3 == 0) the last change pushes ?p90 and then sets the
    // title, so "Settled" means the location is /spa.html?p90.
    f.server.setPage("/spa.html",
                     "<html><head><title>Busy</title></head><body style='margin:0'>"
                     "<a href='#chapter' style='display:block;width:100vw;height:100vh'>go</a>"
                     "<script>let n = 0; const t = setInterval(() => { ++n;"
                     " if (n % 3 == 0) history.pushState({}, '', '/spa.html?p' + n);"
                     " else if (n % 3 == 1) history.replaceState({}, '', '/spa.html?r' + n);"
                     " else location.hash = 'h' + n;"
                     " if (n == 90) { clearInterval(t); document.title = 'Settled'; } }, 10);"
                     "</script></body></html>");
    const QString spa = f.server.url("/spa.html");
    typeAndEnter(spa);
    ASSERT_TRUE(loaded(w, "Settled"));
    EXPECT_EQ(w->WebBrowser1->LocationURL(), f.server.url("/spa.html?p90"));
    EXPECT_EQ(history(), (spa + "\r\n").toUtf8());
    EXPECT_EQ(w->addressList->stringList(), QStringList{spa});

    // The link's "#chapter" is resolved against the current address, ?p90, not the address that
    // was typed.
    const QString chapter = f.server.url("/spa.html?p90#chapter");
    auto* view = engine(w)->view();
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        if (w->WebBrowser1->LocationURL() != chapter) {
            QWidget* input = view->focusProxy() ? view->focusProxy() : view;
            QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        }
        return w->WebBrowser1->LocationURL() == chapter;
    }));
    EXPECT_TRUE(EngineFixture::waitFor([&] {
        return history() == (spa + "\r\n" + chapter + "\r\n").toUtf8();
    })) << history().toStdString();
    // The user's click puts chapter first and spa second in the list, while the file keeps them in
    // visit order.
    EXPECT_EQ(w->addressList->stringList(), (QStringList{chapter, spa}));
}

TEST_F(BrowsingE2E, ThePagesIconIsTheWindowsIcon) {
    // The icon is built in memory and served as PNG, so a red centre pixel can only come from the
    // page.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    f.server.setPage("/red.png", png, "image/png");
    f.server.setPage("/icon.html",
                     "<html><head><title>Iconic</title><link rel='icon' href='/red.png'></head>"
                     "<body>icon</body></html>");
    // The cache key changes whenever a different icon is set, which is how the wait below notices
    // the page's icon.
    const qint64 before = w->windowIcon().cacheKey();
    w->WebBrowser1->Navigate(f.server.url("/icon.html"));
    ASSERT_TRUE(loaded(w, "Iconic"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return w->windowIcon().cacheKey() != before; }));
    const QImage shown = w->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(shown.pixel(8, 8)), QColor(Qt::red));
}

TEST_F(BrowsingE2E, APageWithFramesIsRecordedOnce) {
    const QString framed = f.server.url("/frames.html");
    w->WebBrowser1->Navigate(framed);
    ASSERT_TRUE(loaded(w, "Framed"));
    EngineFixture::waitFor([] { return false; }, 300);
    EXPECT_EQ(w->addressList->stringList(), QStringList{framed});
    EXPECT_EQ(history(), (framed + "\r\n").toUtf8());
}

TEST_F(BrowsingE2E, ASecondaryWindowReportsInThePrimaryWindowsStatusArea) {
    // A second main window; the primary window w must keep its own title and progress while this
    // one loads.
    Form1* second = f.app().LoadMainWindow();
    second->show();
    QString notice;
    // The notice is read from the primary window's label at the moment the second window begins
    // loading.
    QObject::connect(second->WebBrowser1, &platform::BrowserControl::DownloadBegin, w,
                     [&] { notice = w->Label2->text(); });
    int progress = 0;
    QObject::connect(second->WebBrowser1, &platform::BrowserControl::ProgressChange, w,
                     [&] { progress = std::max(progress, second->ProgressBar1->value()); });
    second->WebBrowser1->Navigate(f.server.url("/b.html"));
    ASSERT_TRUE(loaded(second, "Page B"));
    EXPECT_EQ(notice, "Processing Link...");
    EXPECT_GT(progress, 0);
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->windowTitle(), "Quillane (version 2.0)");
    // After the load the primary label shows something else again, the date display in the
    // assertion's message.
    EXPECT_TRUE(EngineFixture::waitFor([&] { return w->Label2->text() != notice; }, 2000))
        << "the date display follows the load";
}

// A page's title names the file Save Page As suggests; a hostile one makes no hidden file, no
// disguised name and no name too long for the disk.
TEST_F(BrowsingE2E, SavePageAsSuggestsASafeNameForAHostileTitle) {
    // The title starts with a dot, holds a slash, runs past 3000 characters and carries the
    // character 0x202E checked below.
    f.server.setPage("/title.html", "<html><head><title>.bashrc/" + QByteArray(3000, 'x') +
                                        "\xE2\x80\xAElmth.exe</title></head><body>t</body></html>");
    w->WebBrowser1->Navigate(f.server.url("/title.html"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return w->windowTitle().startsWith(".bashrc"); }));
    // An empty answer cancels the dialog, so only the suggested name, recorded in the dialog text,
    // is looked at.
    f.desktop().saveFileAnswer.clear();  // the user cancels
    w->mnusavepageas->trigger();
    const QString prefix = "save: Save Page As " + f.desktop().DownloadFolder() + "/";
    const QString dialog = f.desktop().dialogs.value(0);
    ASSERT_TRUE(dialog.startsWith(prefix)) << dialog.toStdString();
    const QString name = dialog.mid(prefix.size());
    // The leading dot is gone and the slash has become "_", so the name neither hides the file nor
    // names a folder.
    EXPECT_TRUE(name.startsWith("bashrc_xxx")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(".html")) << name.toStdString();
    EXPECT_FALSE(name.contains(QChar(0x202E)));
    // 255 bytes is the usual limit for one file name on Linux file systems.
    EXPECT_LE(name.toUtf8().size(), 255);
}

TEST_F(BrowsingE2E, FileAndEditCommandsWorkOnARealPage) {
    w->WebBrowser1->Navigate(f.server.url("/a.html"));
    ASSERT_TRUE(loaded(w, "Page A"));

    // Save Page As writes the page; the dialog starts in the download folder.
    f.desktop().saveFileAnswer = f.xdg.root() + "/saved.html";
    w->mnusavepageas->trigger();
    EXPECT_TRUE(f.desktop().dialogs.value(0).startsWith("save: Save Page As " +
                                                        f.desktop().DownloadFolder() + "/Page A"))
        << f.desktop().dialogs.join(", ").toStdString();
    // Saving runs in the background, so the file is polled until it holds the page's text.
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        QFile saved(f.desktop().saveFileAnswer);
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains("Alpha needle");
    })) << f.desktop().dialogs.join(", ").toStdString();

    // Print goes to the printer the dialog chose: here a PDF file.
    f.desktop().pdfOutput = f.xdg.root() + "/printed.pdf";
    w->mnuprint->trigger();
    // The page is laid out for paper in the background; the file appears whole when done.
    EXPECT_TRUE(EngineFixture::waitFor([&] {
        QFile pdf(f.desktop().pdfOutput);
        return pdf.open(QIODevice::ReadOnly) && pdf.read(5).startsWith("%PDF");
    }));

    // Select All and Copy put the page's text on the clipboard.
    QApplication::clipboard()->clear();
    w->WebBrowser1->SetFocus();
    w->mnuselectall->trigger();
    w->mnucopy->trigger();
    EXPECT_TRUE(EngineFixture::waitFor(
        [] { return QApplication::clipboard()->text().contains("Alpha needle"); }, 5000));
}

TEST_F(BrowsingE2E, TextSizeAndFindOnThisPage) {
    w->WebBrowser1->Navigate(f.server.url("/a.html"));
    ASSERT_TRUE(loaded(w, "Page A"));
    // The fifth size item sets the zoom to 1.5; its menu text is "La&rgest".
    w->mnutext[4]->trigger();
    EXPECT_DOUBLE_EQ(engine(w)->view()->zoomFactor(), 1.5);
    // All checks are removed by hand, so the one that aboutToShow sets again must come from the
    // view's actual zoom.
    for (QAction* size : w->mnutext) {
        size->setChecked(false);
    }
    emit w->mnuoptions->aboutToShow();
    QStringList checked;
    for (QAction* size : w->mnutext) {
        if (size->isChecked()) {
            checked << size->text();
        }
    }
    EXPECT_EQ(checked, QStringList{"La&rgest"});
    // The size stays for the next page.
    w->WebBrowser1->Navigate(f.server.url("/b.html"));
    ASSERT_TRUE(loaded(w, "Page B"));
    EXPECT_DOUBLE_EQ(engine(w)->view()->zoomFactor(), 1.5);
    w->WebBrowser1->Navigate(f.server.url("/a.html"));
    ASSERT_TRUE(loaded(w, "Page A"));

    // The find bar is made when it is first asked for.
    EXPECT_EQ(engine(w)->findBar(), nullptr);
    test::activate(w);
    test::pressKey(Qt::Key_F, Qt::ControlModifier);
    platform::FindBar* bar = engine(w)->findBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar->input());
    test::typeText("needle");
    // "needle" occurs twice in the text of Page A, so the bar must report 2 matches.
    EXPECT_TRUE(EngineFixture::waitFor([&] { return bar->matches() == 2; }, 5000));
    test::pressKey(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
}  // namespace quillane
