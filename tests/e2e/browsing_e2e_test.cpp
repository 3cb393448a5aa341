#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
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

namespace quillane {
namespace {

using test::EngineFixture;

class BrowsingE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    void SetUp() override {
        f.server.setPage("/a.html",
                         "<html><head><title>Page A</title></head><body>"
                         "<p id=t>Alpha needle and another needle</p></body></html>");
        f.server.setPage("/b.html",
                         "<html><head><title>Page B</title></head><body>B</body></html>");
        f.server.setPage("/frames.html",
                         "<html><head><title>Framed</title></head><body>"
                         "<iframe src='/a.html'></iframe><iframe src='/b.html'></iframe>"
                         "</body></html>");
        f.store().WriteOption("check16value", "1");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    void typeAndEnter(const QString& address) {
        QLineEdit* edit = w->Combo1->lineEdit();
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Delete);  // completion on, and "http://www." filled in
        edit->clear();
        QTest::keyClicks(edit, address);
        edit->end(false);
        edit->del();  // drop a completion, if one was offered
        QTest::keyClick(edit, Qt::Key_Return);
    }
    bool loaded(Form1* window, const QString& title) {
        return EngineFixture::waitFor(
            [&] { return !window->WebBrowser1->Busy() && window->windowTitle() == title; });
    }
    QByteArray history() {
        QFile file(f.app().historyFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    platform::WebEngineBrowserControl* engine(Form1* window) const {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1);
    }
};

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

TEST_F(BrowsingE2E, APageWithFramesIsRecordedOnce) {
    const QString framed = f.server.url("/frames.html");
    w->WebBrowser1->Navigate(framed);
    ASSERT_TRUE(loaded(w, "Framed"));
    EngineFixture::waitFor([] { return false; }, 300);
    EXPECT_EQ(w->addressList->stringList(), QStringList{framed});
    EXPECT_EQ(history(), (framed + "\r\n").toUtf8());
}

TEST_F(BrowsingE2E, ASecondaryWindowReportsInThePrimaryWindowsStatusArea) {
    Form1* second = f.app().LoadMainWindow();
    second->show();
    QString notice;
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
    EXPECT_TRUE(EngineFixture::waitFor([&] { return w->Label2->text() != notice; }, 2000))
        << "the date display follows the load";
}

TEST_F(BrowsingE2E, FileAndEditCommandsWorkOnARealPage) {
    w->WebBrowser1->Navigate(f.server.url("/a.html"));
    ASSERT_TRUE(loaded(w, "Page A"));

    // Save Page As writes the page.
    f.desktop().saveFileAnswer = f.xdg.root() + "/saved.html";
    w->mnusavepageas->trigger();
    ASSERT_TRUE(EngineFixture::waitFor([&] {
        QFile saved(f.desktop().saveFileAnswer);
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains("Alpha needle");
    })) << f.desktop().dialogs.join(", ").toStdString();

    // Print goes to the printer the dialog chose: here a PDF file.
    f.desktop().pdfOutput = f.xdg.root() + "/printed.pdf";
    w->mnuprint->trigger();
    QFile pdf(f.desktop().pdfOutput);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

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
    w->mnutext[4]->trigger();
    EXPECT_DOUBLE_EQ(engine(w)->view()->zoomFactor(), 1.5);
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

    platform::FindBar* bar = engine(w)->findBar();
    w->mnupaste->trigger();
    EXPECT_TRUE(bar->isVisible());
    QTest::keyClicks(bar->input(), "needle");
    EXPECT_TRUE(EngineFixture::waitFor([&] { return bar->matches() == 2; }, 5000));
    QTest::keyClick(bar->input(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
}  // namespace quillane
