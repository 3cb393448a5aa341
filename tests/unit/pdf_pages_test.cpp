#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/webengine/pdf_pages.h"

namespace quillane::platform {
namespace {

// A document of `pages` A5 pages, each filled with black up to a height that tells it apart.
QByteArray document(int pages) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            writer.newPage();
        }
        painter.fillRect(0, 0, 100, 40 * page, Qt::black);
    }
    painter.end();
    return out.data();
}

int pagesOf(const QString& pdf) {
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

// The pages go to the sheets of the printer, those of the page ranges alone when there are
// ranges; a document with no page gives a failed print, not an empty one.
TEST(PdfPages, ThePagesOfTheRangesReachThePrinter) {
    QTemporaryDir dir;
    const QByteArray three = document(3);
    const struct {
        QPageRanges ranges;
        int printed;
    } cases[] = {{{}, 3},
                 {[] {
                      QPageRanges r;
                      r.addPage(2);
                      return r;
                  }(),
                  1},
                 {[] {
                      QPageRanges r;
                      r.addRange(2, 9);
                      return r;
                  }(),
                  2}};
    int n = 0;
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QString("out%1.pdf").arg(n++));
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A5));
        ASSERT_TRUE(DrawPdfPages(three, printer, c.ranges));
        EXPECT_EQ(pagesOf(file), c.printed);
        EXPECT_EQ(printer.pageLayout().mode(), QPageLayout::StandardMode) << "as it was";
    }
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("none.pdf"));
    EXPECT_FALSE(DrawPdfPages("not a PDF document", printer, {}));
    QPageRanges beyond;
    beyond.addPage(7);
    EXPECT_FALSE(DrawPdfPages(three, printer, beyond));
}

}  // namespace
}  // namespace quillane::platform
