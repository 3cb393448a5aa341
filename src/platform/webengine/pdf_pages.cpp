/*
 * Draws a PDF document's pages on a printer by reading each page as an image at the size of the
 * whole sheet and painting it there. The page layout's mode is switched to full page for the
 * drawing and restored afterwards.
 */
#include "platform/webengine/pdf_pages.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace quillane::platform {

bool DrawPdfPages(const QByteArray& pdf, QPrinter& printer, const QPageRanges& ranges) {
    // Qt's PDF image reader, a plug-in loaded only when something is printed.
    QBuffer data;
    data.setData(pdf);
    QImageReader reader(&data, "pdf");
    const int pages = reader.imageCount();
    if (pages <= 0) {
        return false;
    }
    // The pages hold their margins: each covers the whole sheet.
    const QPageLayout::Mode mode = printer.pageLayout().mode();
    printer.setFullPage(true);
    const QRect sheet(QPoint(0, 0),
                      printer.pageLayout().fullRectPixels(printer.resolution()).size());
    QPainter painter;
    bool ok = painter.begin(&printer);
    bool first = true;
    for (int page = 0; ok && page < pages; ++page) {
        // Ranges count pages from 1, the reader from 0.
        if (!ranges.isEmpty() && !ranges.contains(page + 1)) {
            continue;
        }
        // A new sheet is started only between pages, never before the first.
        if (!std::exchange(first, false) && !printer.newPage()) {
            ok = false;
            break;
        }
        reader.setScaledSize(sheet.size());
        reader.setBackgroundColor(Qt::white);
        QImage image;
        if (!reader.jumpToImage(page) || !reader.read(&image)) {
            ok = false;
            break;
        }
        painter.drawImage(sheet, image);
    }
    if (painter.isActive()) {
        // No page drawn, such as for ranges past the document's end, counts as a failure.
        ok = painter.end() && ok && !first;
    }
    printer.setPageLayout([&] {
        QPageLayout layout = printer.pageLayout();
        layout.setMode(mode);
        return layout;
    }());
    return ok;
}

}  // namespace quillane::platform
