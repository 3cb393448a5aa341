/*
 * End-to-end tests of the page's context menu and display: view source, Inspect and F12 developer
 * tools, zoom steps tied to the Font Size menu, and PDF handling. SetUp serves Page A, starts the
 * application and waits until the primary window w shows it. engine() reaches the WebEngine
 * control behind WebBrowser1 for its view and developer tools. checkedSizes() reads which
 * text-size actions the Options menu checks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/keys.h"
#include "support/page_input.h"

namespace quillane {
namespace {

using test::EngineFixture;

class PageMenuE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    void SetUp() override {
        f.server.setPage("/a.html",
                         "<html><head><title>Page A</title></head><body>"
                         "<p id=words>The words of page A</p></body></html>");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        w->WebBrowser1->Navigate(f.server.url("/a.html"));
        ASSERT_TRUE(loaded(w, "Page A"));
    }
    // Waits on the window caption rather than the location name, so each use also checks that the
    // caption follows the page title.
    static bool loaded(Form1* window, const QString& title) {
        return EngineFixture::waitFor(
            [&] { return !window->WebBrowser1->Busy() && window->windowTitle() == title; });
    }
    // qobject_cast yields null for any other control and callers dereference the result, so these
    // tests need the WebEngine control.
    static platform::WebEngineBrowserControl* engine(Form1* window) {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1);
    }
    QStringList checkedSizes() {
        // The check marks are read after aboutToShow is emitted by hand, the signal the menu gets
        // before it opens, without showing the menu.
        emit w->mnuoptions->aboutToShow();
        QStringList checked;
        for (QAction* size : w->mnutext) {
            if (size->isChecked()) {
                checked << size->text();
            }
        }
        return checked;
    }
};

// View page source opens the page's source in a window of Quillane's whatever the New Window
// mode, on a fresh profile (no mode) too.
TEST_F(PageMenuE2E, ViewPageSourceOpensAWindowInEveryMode) {
    // The empty entry writes mnunone False and the other writes it True; in both cases view source
    // must still add a window.
    for (const char* mode : {"", "mnunone"}) {
        SCOPED_TRACE(mode);
        f.store().WriteOption("mnunone", mode == QByteArray("mnunone") ? "True" : "False");
        const qsizetype before = f.app().mainWindows().size();
        test::PageOf(w)->triggerAction(QWebEnginePage::ViewSource);
        ASSERT_TRUE(EngineFixture::waitFor(
            [&] { return f.app().mainWindows().size() == before + 1; }));
        Form1* source = f.app().mainWindows().last();
        EXPECT_TRUE(EngineFixture::waitFor([&] {
            // The source window's address is view-source: followed by the page's address.
            return source->WebBrowser1->LocationURL() == "view-source:" + f.server.url("/a.html");
        })) << source->WebBrowser1->LocationURL().toStdString();
        EXPECT_TRUE(EngineFixture::waitFor([&] {
            return test::Eval(source, "document.body.innerText").toString().contains(
                "<p id=words>The words of page A</p>");
        }));
        source->close();
    }
}

// The page menu is the engine's own with Inspect after it; Inspect, like F12, opens the
// developer tools for the page in a window of their own, which closes with the page's window.
TEST_F(PageMenuE2E, InspectOpensTheDeveloperTools) {
    QWebEngineView* view = engine(w)->view();
    test::activate(w);
    QMenu* menu = nullptr;
    // Up to ten right-clicks, each given a second to bring up a menu, because clicks sent before
    // the page accepts input produce none.
    for (int attempt = 0; attempt < 10 && !menu; ++attempt) {  // until the page takes input
        // Sends to focusProxy when there is one, since that widget receives the view's input.
        QTest::mouseClick(view->focusProxy() ? view->focusProxy() : view, Qt::RightButton, {},
                          QPoint(200, 200));
        EngineFixture::waitFor(
            [&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            },
            1000);
    }
    ASSERT_NE(menu, nullptr);
    QStringList items;
    QAction* inspect = nullptr;
    for (QAction* item : menu->actions()) {
        items << item->text();
        if (item->objectName() == "inspect") {
            inspect = item;
        }
    }
    EXPECT_TRUE(items.contains("View page source")) << items.join(", ").toStdString();
    ASSERT_NE(inspect, nullptr) << items.join(", ").toStdString();
    EXPECT_EQ(menu->actions().last(), inspect);
    inspect->trigger();
    menu->close();
    QWidget* tools = engine(w)->devTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->windowTitle(), "Developer Tools - " + f.server.url("/a.html"));
    // The developer tools page must be parented to the view inside the tools window.
    EXPECT_EQ(test::PageOf(w)->devToolsPage()->parent(), tools->findChild<QWebEngineView*>());
    EXPECT_TRUE(EngineFixture::waitFor([&] {
        return test::PageOf(w)->devToolsPage()->url().scheme() == "devtools";
    }));
    // F12 brings the same window back after it was closed.
    tools->close();
    // Closing the tools window clears devTools(), so ShowDevTools below must bring up a window
    // again.
    EXPECT_TRUE(EngineFixture::waitFor([&] { return engine(w)->devTools() == nullptr; }));
    w->WebBrowser1->ShowDevTools();
    ASSERT_NE(engine(w)->devTools(), nullptr);
    EXPECT_TRUE(engine(w)->devTools()->isVisible());
}

// Zoom steps hold the five text sizes: the Font Size check mark follows the zoom when it is one
// of them, and none is checked between them; the zoom stays for the next page.
TEST_F(PageMenuE2E, TheFontSizeCheckMarkFollowsTheZoom) {
    QWebEngineView* view = engine(w)->view();
    // Each row applies one step to the current zoom. Only 0.75, 0.9, 1.0, 1.2 and 1.5 match a text
    // size, so 1.1, 1.35 and 0.67 check none.
    const struct {
        void (platform::BrowserControl::*step)();
        double factor;
        QStringList checked;
    } steps[] = {
        {&platform::BrowserControl::ZoomIn, 1.1, {}},
        {&platform::BrowserControl::ZoomIn, 1.2, {"&Larger"}},
        {&platform::BrowserControl::ZoomIn, 1.35, {}},
        {&platform::BrowserControl::ZoomIn, 1.5, {"La&rgest"}},
        {&platform::BrowserControl::ResetZoom, 1.0, {"&Medium"}},
        {&platform::BrowserControl::ZoomOut, 0.9, {"Sm&aller"}},
        {&platform::BrowserControl::ZoomOut, 0.75, {"&Smallest"}},
        {&platform::BrowserControl::ZoomOut, 0.67, {}},
    };
    for (const auto& s : steps) {
        (w->WebBrowser1->*s.step)();
        EXPECT_NEAR(view->zoomFactor(), s.factor, 0.001);
        EXPECT_EQ(checkedSizes(), s.checked) << s.factor;
    }
    // One ZoomIn after this gives 1.35, as it does from 1.2 in the table, so mnutext[3] must set
    // the zoom to 1.2.
    w->mnutext[3]->trigger();
    w->WebBrowser1->ZoomIn();
    EXPECT_NEAR(view->zoomFactor(), 1.35, 0.001) << "on from the size chosen in the menu";
    f.server.setPage("/b.html", "<html><head><title>Page B</title></head><body>B</body></html>");
    w->WebBrowser1->Navigate(f.server.url("/b.html"));
    ASSERT_TRUE(loaded(w, "Page B"));
    // The zoom carries over to Page B, so it is not reset per page.
    EXPECT_NEAR(view->zoomFactor(), 1.35, 0.001);
}

// A PDF document opens in the engine's viewer in the window; one sent as an attachment is a
// download, as before.
TEST_F(PageMenuE2E, PdfDocumentsAreShownAndAttachmentsDownloaded) {
    // The same bytes are served at two paths; only the attachment header on the second differs.
    const QByteArray pdf =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n"
        "trailer<</Root 1 0 R>>\n%%EOF\n";
    f.server.setPage("/shown.pdf", pdf, "application/pdf");
    f.server.setPage("/sent.pdf", pdf, "application/pdf");
    f.server.setHeader("/sent.pdf", "Content-Disposition: attachment; filename=\"sent.pdf\"");
    w->WebBrowser1->Navigate(f.server.url("/shown.pdf"));
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        // Waits on the address ending rather than on a title.
        return !w->WebBrowser1->Busy() && w->WebBrowser1->LocationURL().endsWith("/shown.pdf");
    }));
    EXPECT_EQ(test::Eval(w, "document.contentType").toString(), "application/pdf");
    EXPECT_TRUE(EngineFixture::waitFor(
        [&] { return test::Eval(w, "document.querySelector('embed') !== null").toBool(); }))
        << "the viewer is in the page";
    // No dialog while the shown document loads: it is displayed, not downloaded.
    EXPECT_TRUE(f.desktop().dialogs.isEmpty()) << f.desktop().dialogs.join(", ").toStdString();

    f.desktop().saveFileAnswer.clear();  // the user cancels the save question
    w->WebBrowser1->Navigate(f.server.url("/sent.pdf"));
    // The attachment must produce a save question naming sent.pdf.
    EXPECT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().dialogs.isEmpty(); }));
    EXPECT_TRUE(f.desktop().dialogs.value(0).contains("sent.pdf"))
        << f.desktop().dialogs.join(", ").toStdString();
    EXPECT_TRUE(w->WebBrowser1->LocationURL().endsWith("/shown.pdf")) << "the window stays";
}

}  // namespace
}  // namespace quillane
