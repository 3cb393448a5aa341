#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QPageRanges>
#include <functional>
#include <memory>

#include "platform/webengine/life_guard.h"

class QPrinter;
class QWebEngineView;

namespace quillane::platform {

class Dialogs;

// Printing one view's page. The engine lays the page out for paper as a PDF document, its text
// as text with the fonts in the file; a PDF file chosen in the print dialog gets that document,
// a printer gets its pages drawn at the printer's resolution. A PDF document the view shows is
// printed as it is, not the viewer around it. Prints run in the background: the window stays
// usable, and may close, while one runs. The paper, orientation and margins of Page Setup hold
// for every print and preview of the view.
class PagePrinting : public QObject {
    Q_OBJECT
  public:
    // Owned by the view's control, which lets it go before the view's page.
    PagePrinting(QWebEngineView* view, Dialogs& dialogs);
    ~PagePrinting() override;

    // The print dialog, then the print; false when the dialog was cancelled or a print of this
    // page still runs.
    bool Print();
    // The preview of the pages; Print from it goes on to the print dialog.
    void PrintPreview();
    bool PageSetup();

    bool printing() const { return printing_; }
    // The printer the dialogs set up (made on first use: building one asks for the printers).
    QPrinter& printer();

  private:
    // The pages as a PDF document: the page laid out for paper, or the PDF document the page
    // shows (`whole`: the document as it is, before any page ranges). Empty when there is none.
    using Pages = std::function<void(const QByteArray& pdf, bool whole)>;
    void makePages(const QPageLayout& layout, const QPageRanges& ranges, Pages done);
    void fetchShownDocument(Pages done, int attempt);
    // Draws the pages on `target` and waits for them: the preview needs its pages at once.
    void drawPagesNow(QPrinter* target);
    quint64 begin();
    void ended(quint64 job, bool ok, const QString& file);

    QWebEngineView* view_;
    Dialogs& dialogs_;
    std::unique_ptr<QPrinter> printer_;
    bool printing_ = false;
    quint64 job_ = 0;  // the print running now, or the last one
    LifeGuard life_;
};

}  // namespace quillane::platform
