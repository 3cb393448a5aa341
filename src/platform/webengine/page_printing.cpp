/*
 * Prints a view's page through the print dialog, the preview and Page Setup, always by turning the
 * page into a PDF document first. Print runs the dialog, takes a new job number with begin, and
 * hands makePages a callback that writes the PDF to the chosen file or draws it on the printer,
 * then reports through ended. makePages asks the page its content type: a shown PDF document is
 * read from disk or fetched in the page by fetchShownDocument, any other page is laid out by the
 * engine's printToPdf. Job numbers and life_ tokens make an answer that arrives for an older job,
 * or after this object is gone, do nothing. The preview instead waits for its pages in
 * drawPagesNow's own event loop.
 */
#include "platform/webengine/page_printing.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "platform/desktop/dialogs.h"
#include "platform/webengine/download_name.h"
#include "platform/webengine/pdf_pages.h"

namespace quillane::platform {
namespace {

// A printer's resolution above this takes far more memory than it gives quality for a page.
constexpr int kMaxPrinterDpi = 600;
// How long the preview waits for the pages before it shows what it has.
constexpr int kPreviewWaitMs = 60000;
// The shown PDF document is read again through the page (its cookies and cache), in a world of
// its own; the answer is asked for every so often.
constexpr int kFetchPollMs = 100;
// With a poll every 100 ms, 600 attempts give the fetch about 60 seconds before the print fails
// with empty pages.
constexpr int kFetchAttempts = 600;
// 512 << 20 bytes is 512 MiB; a larger local file is not read, so its print fails.
constexpr qint64 kMaxLocalDocument = qint64(512) << 20;

// Returns at once and leaves its result in a page variable: undefined while the fetch runs, the
// document as base64 on success, an empty string on any failure. The bytes are turned into a
// string in slices of 32768, so each apply call gets a bounded number of arguments.
const char kFetchDocument[] = R"JS(
(function () {
  window.quillanePdf = undefined;
  fetch(document.location.href, {credentials: 'include'})
    .then(function (r) { if (!r.ok) throw new Error(); return r.arrayBuffer(); })
    .then(function (b) {
      var u = new Uint8Array(b), s = '';
      for (var i = 0; i < u.length; i += 32768)
        s += String.fromCharCode.apply(null, u.subarray(i, i + 32768));
      window.quillanePdf = btoa(s);
    })
    .catch(function () { window.quillanePdf = ''; });
  return true;
})()
)JS";

}  // namespace

PagePrinting::PagePrinting(QWebEngineView* view, Dialogs& dialogs)
    : view_(view), dialogs_(dialogs) {
    // A page whose process ends answers no print it was given.
    connect(view_->page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
        // The running print is ended as failed with no file name, so the user sees the general
        // warning.
        if (printing_) {
            ended(job_, false, QString());
        }
    });
}

PagePrinting::~PagePrinting() = default;

QPrinter& PagePrinting::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

bool PagePrinting::Print() {
    // Only one print runs at a time; a second request gets a message and false.
    if (printing_) {
        dialogs_.MsgBox(tr("This page is still being printed. Try again once it is done."),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::Information,
                        view_->window());
        return false;
    }
    QPrinter& p = printer();
    // The print's name, and the file name the dialog suggests for a PDF: the page's title, made
    // safe as a download's name is.
    const QString title = view_->title().isEmpty() ? QStringLiteral("page") : view_->title();
    // Four bytes are kept free for the ".pdf" added below.
    p.setDocName(SafeDownloadName(title, view_->url(), kFileNameBytes - 4));
    // A PDF is suggested under this page's name, in the folder the last one went to.
    if (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty()) {
        // Only the folder of the last PDF is kept; the name is replaced by this page's.
        p.setOutputFileName(QFileInfo(p.outputFileName()).absolutePath() + QLatin1Char('/') +
                            p.docName() + QStringLiteral(".pdf"));
    }
    QPointer<PagePrinting> self(this);
    // The dialog runs its own event loop, in which this object may be destroyed; nothing of it is
    // touched then.
    if (!dialogs_.ExecPrintDialog(p, view_->window()) || !self) {
        return false;
    }
    const QString file = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
    // A PDF output with no file name is taken as cancelled.
    if (p.outputFormat() == QPrinter::PdfFormat && file.isEmpty()) {
        return false;
    }
    if (p.resolution() > kMaxPrinterDpi) {
        p.setResolution(kMaxPrinterDpi);
    }
    // The job is taken before the pages are asked for, so an answer from an earlier job finds job_
    // moved on.
    const quint64 job = begin();
    const QPageRanges ranges = p.pageRanges();
    // Engine-made pages already hold only the chosen ranges, so the ranges are applied again only
    // to a whole shown PDF: for pages 2-3 of a 10-page document, the fetched 10 pages are cut down
    // to 2 and 3 when drawn.
    makePages(p.pageLayout(), ranges, [self, job, file, ranges](const QByteArray& pdf, bool whole) {
        if (self->job_ != job || !self->printing_) {
            return;
        }
        bool ok = !pdf.isEmpty();
        if (ok && !file.isEmpty()) {
            QSaveFile out(file);
            // QSaveFile writes beside the target and replaces it only on commit, so a failed write
            // leaves any existing file as it was.
            ok = out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.commit();
        } else if (ok) {
            ok = DrawPdfPages(pdf, self->printer(), whole ? ranges : QPageRanges());
        }
        self->ended(job, ok, file);
    });
    return true;
}

quint64 PagePrinting::begin() {
    printing_ = true;
    // Job numbers start at 1 and only grow; 0 means no print has run yet.
    return ++job_;
}

void PagePrinting::ended(quint64 job, bool ok, const QString& file) {
    // A stale job, or a job already ended (for instance by the page's process ending first),
    // changes nothing and shows no second message.
    if (job != job_ || !printing_) {
        return;
    }
    printing_ = false;
    if (!ok) {
        dialogs_.MsgBox(file.isEmpty() ? tr("The page could not be printed.")
                                       : tr("The page could not be printed to %1.").arg(file),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::Warning,
                        view_->window());
    }
}

void PagePrinting::makePages(const QPageLayout& layout, const QPageRanges& ranges, Pages done) {
    // Asked in the application's own script world, which the page's scripts cannot change.
    view_->page()->runJavaScript(
        QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
        [this, alive = life_.token(), layout, ranges, done](const QVariant& type) {
            if (!alive) {
                return;
            }
            // The engine's layout of a shown PDF would print the viewer around it, so the document
            // itself is read.
            if (type.toString() == QLatin1String("application/pdf")) {
                fetchShownDocument(done, 0);
                return;
            }
            view_->page()->printToPdf(
                [alive = life_.token(), done](const QByteArray& pdf) {
                    if (alive) {
                        done(pdf, false);
                    }
                },
                layout, ranges);
        });
}

void PagePrinting::fetchShownDocument(Pages done, int attempt) {
    const QUrl address = view_->url();
    if (address.isLocalFile()) {
        QFile file(address.toLocalFile());
        // A file that is missing reports size 0 and then fails to open, giving empty pages.
        const bool ok = file.size() <= kMaxLocalDocument && file.open(QIODevice::ReadOnly);
        done(ok ? file.readAll() : QByteArray(), true);
        return;
    }
    const QString script =
        attempt == 0 ? QString::fromUtf8(kFetchDocument) : QStringLiteral("window.quillanePdf");
    view_->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [this, alive = life_.token(), done, attempt](const QVariant& r) {
            if (!alive) {
                return;
            }
            // The fetch script's own reply is not a string and undefined is not either, so polling
            // goes on until a string comes; an empty string decodes to empty pages and fails the
            // print.
            if (attempt > 0 && r.typeId() == QMetaType::QString) {
                done(QByteArray::fromBase64(r.toString().toLatin1()), true);
            } else if (attempt >= kFetchAttempts) {
                done(QByteArray(), true);
            } else {
                // The first poll is queued at once, the rest every 100 ms; at attempt 600 the wait
                // gives up.
                QTimer::singleShot(attempt == 0 ? 0 : kFetchPollMs, this, [this, done, attempt] {
                    fetchShownDocument(done, attempt + 1);
                });
            }
        });
}

void PagePrinting::PrintPreview() {
    QPointer<PagePrinting> self(this);
    const bool print =
        dialogs_.ExecPrintPreview(printer(), view_->window(), [self](QPrinter* target) {
            if (self) {
                self->drawPagesNow(target);
            }
        });
    if (print && self) {
        // Print from the preview goes through the full print dialog, as a print from the menu
        // does.
        Print();
    }
}

bool PagePrinting::PageSetup() {
    return dialogs_.ExecPageSetupDialog(printer(), view_->window());
}

void PagePrinting::drawPagesNow(QPrinter* target) {
    // The pages may come after the wait has given up: they then find no one waiting.
    struct Wait {
        QEventLoop loop;
        QByteArray pdf;
        bool whole = false;
        bool answered = false;
    };
    // The callback holds only a weak pointer, so pages that arrive after this function returned
    // find nothing to fill.
    auto wait = std::make_shared<Wait>();
    std::weak_ptr<Wait> waiting = wait;
    // The wait also ends when the page's process ends, the view is destroyed, or after 60 seconds,
    // whichever comes first.
    connect(view_->page(), &QWebEnginePage::renderProcessTerminated, &wait->loop,
            &QEventLoop::quit);
    connect(view_, &QObject::destroyed, &wait->loop, &QEventLoop::quit);
    QTimer::singleShot(kPreviewWaitMs, &wait->loop, &QEventLoop::quit);
    makePages(target->pageLayout(), QPageRanges(), [waiting](const QByteArray& pdf, bool whole) {
        if (const auto w = waiting.lock()) {
            w->pdf = pdf;
            w->whole = whole;
            w->answered = true;
            w->loop.quit();
        }
    });
    // A quit before exec does not stop a later exec, so the loop is entered only when the pages
    // have not come yet.
    if (!wait->answered) {
        wait->loop.exec();
    }
    // Empty after a timeout or failure: the preview then shows blank sheets.
    if (!wait->pdf.isEmpty()) {
        DrawPdfPages(wait->pdf, *target, QPageRanges());
    }
}

}  // namespace quillane::platform
