#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/page_printing.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/page_input.h"

namespace quillane {
namespace {

using test::EngineFixture;

// What poppler's tools read in a PDF file.
QString poppler(const QString& tool, const QString& pdf) {
    QProcess p;
    p.start(tool, tool == "pdftotext" ? QStringList{pdf, "-"} : QStringList{pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pages(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(poppler("pdfinfo", pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class PrintingE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    void SetUp() override {
        QByteArray long_;
        for (int i = 0; i < 120; ++i) {
            long_ += "<p>Paragraph " + QByteArray::number(i) + " of the long page.</p>";
        }
        f.server.setPage("/letter.html",
                         "<html><head><title>Letter</title></head><body>"
                         "<h1>Dear reader</h1><p>Quillane prints words as words.</p>" +
                             long_ + "</body></html>");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    bool open(const QString& path, const QString& title) {
        w->WebBrowser1->Navigate(f.server.url(path));
        return EngineFixture::waitFor(
            [&] { return !w->WebBrowser1->Busy() && w->windowTitle() == title; });
    }
    platform::PagePrinting* printing() const {
        return qobject_cast<platform::WebEngineBrowserControl*>(w->WebBrowser1)->printing();
    }
    // Print, as chosen in the print dialog (a PDF file), and wait until it is written.
    bool print(const QString& file) {
        f.desktop().pdfOutput = file;
        w->mnuprint->trigger();
        return EngineFixture::waitFor([&] { return !printing()->printing(); }, 30000) &&
               QFile::exists(file);
    }
};

// A page printed to a PDF file keeps its text as text, with its fonts in the file, on the paper,
// in the orientation and within the margins of Page Setup.
TEST_F(PrintingE2E, APdfFileHoldsThePagesTextOnThePaperOfPageSetup) {
    ASSERT_TRUE(open("/letter.html", "Letter"));
    const QString portrait = f.xdg.root() + "/portrait.pdf";
    ASSERT_TRUE(print(portrait)) << f.desktop().dialogs.join(", ").toStdString();
    const QString text = poppler("pdftotext", portrait);
    EXPECT_TRUE(text.contains("Quillane prints words as words.")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains("Paragraph 119 of the long page."));
    const QString fonts = poppler("pdffonts", portrait);
    EXPECT_TRUE(fonts.contains(QRegularExpression("\\byes\\s+yes\\s+yes\\b")))
        << "the fonts are in the file:\n"
        << fonts.toStdString();
    EXPECT_TRUE(poppler("pdfinfo", portrait).contains("(A4)")) << "the printer's paper";
    const int a4Pages = pages(portrait);
    EXPECT_GT(a4Pages, 1);
    // The file is the page's; the dialog suggested the page's title for it.
    EXPECT_EQ(f.desktop().dialogs, QStringList{"print"});

    f.desktop().pageSetupAnswer = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                              QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
    w->mnupagesetup->trigger();
    const QString landscape = f.xdg.root() + "/landscape.pdf";
    ASSERT_TRUE(print(landscape));
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A5\\)")
            .match(poppler("pdfinfo", landscape));
    ASSERT_TRUE(size.hasMatch()) << poppler("pdfinfo", landscape).toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    EXPECT_GT(pages(landscape), a4Pages) << "smaller paper and wide margins take more sheets";
    EXPECT_TRUE(poppler("pdftotext", landscape).contains("Paragraph 119 of the long page."));
}

// The preview shows the sheets the print gives; Print in it goes on to the print dialog.
TEST_F(PrintingE2E, ThePreviewShowsTheSheetsThePrintGives) {
    ASSERT_TRUE(open("/letter.html", "Letter"));
    const QString printed = f.xdg.root() + "/printed.pdf";
    ASSERT_TRUE(print(printed));
    f.desktop().dialogs.clear();
    f.desktop().previewOutput = f.xdg.root() + "/preview.pdf";
    f.desktop().previewPrints = true;
    f.desktop().pdfOutput = f.xdg.root() + "/from-preview.pdf";
    w->mnuprintpreview->trigger();
    EXPECT_EQ(pages(f.desktop().previewOutput), pages(printed));
    EXPECT_EQ(f.desktop().dialogs, (QStringList{"print preview", "print"}));
    EXPECT_TRUE(EngineFixture::waitFor([&] { return QFile::exists(f.desktop().pdfOutput); }));
}

// A PDF document the window shows is printed as it is, not the viewer around it.
TEST_F(PrintingE2E, AShownPdfDocumentIsPrintedAsItIs) {
    ASSERT_TRUE(open("/letter.html", "Letter"));
    const QString made = f.xdg.root() + "/made.pdf";
    ASSERT_TRUE(print(made));
    QFile source(made);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray document = source.readAll();
    f.server.setPage("/document.pdf", document, "application/pdf");
    w->WebBrowser1->Navigate(f.server.url("/document.pdf"));
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return !w->WebBrowser1->Busy() && w->WebBrowser1->LocationURL().endsWith(".pdf"); }));
    EXPECT_EQ(test::Eval(w, "document.contentType").toString(), "application/pdf")
        << "shown in the window, not downloaded";
    EXPECT_TRUE(f.desktop().dialogs.filter("save").isEmpty());
    const QString again = f.xdg.root() + "/again.pdf";
    ASSERT_TRUE(print(again));
    QFile copy(again);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), document);

    // Its preview shows its own pages.
    f.desktop().previewOutput = f.xdg.root() + "/document-preview.pdf";
    w->mnuprintpreview->trigger();
    EXPECT_EQ(pages(f.desktop().previewOutput), pages(made));
}

// A window that closes while its print runs leaves the browser running; the page's own print
// request needs the user's click, beyond the one each document may make.
TEST_F(PrintingE2E, PrintsRunInTheBackgroundAndPagesAskOncePerClick) {
    f.store().WriteOption("mnunewnormal", "True");
    f.server.setPage("/asks.html",
                     "<html><head><title>Asks</title></head><body>"
                     "<button id=b style='width:200px;height:60px' onclick='print()'>print</button>"
                     "<script>print(); print(); print();</script></body></html>");
    ASSERT_TRUE(open("/asks.html", "Asks"));
    EXPECT_TRUE(EngineFixture::waitFor([&] { return f.desktop().dialogs.size() >= 1; }, 5000));
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_EQ(f.desktop().dialogs, QStringList{"print"}) << "the document's own one";
    ASSERT_TRUE(test::ClickElement(w, "b"));
    EXPECT_TRUE(EngineFixture::waitFor([&] { return f.desktop().dialogs.size() == 2; }, 5000));

    // A second window prints, and closes at once.
    w->mnuspawn->trigger();
    Form1* second = f.app().mainWindows().last();
    ASSERT_NE(second, w);
    second->WebBrowser1->Navigate(f.server.url("/letter.html"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return second->windowTitle() == "Letter"; }));
    f.desktop().pdfOutput = f.xdg.root() + "/closed.pdf";
    second->mnuprint->trigger();
    second->close();
    EngineFixture::waitFor([] { return false; }, 3000);
    EXPECT_EQ(f.app().mainWindows(), QList<Form1*>{w});
    ASSERT_TRUE(open("/letter.html", "Letter")) << "the browser goes on";
}

}  // namespace
}  // namespace quillane
