/*
 * Builds the print-preview window. A QPrintPreviewWidget draws on a private printer that copies
 * the real printer's page layout and document name, and calls `paint` whenever it needs the pages
 * again. Page Setup edits the real printer, then copies its layout to the private one and redraws.
 * Print accepts the dialog and Close rejects it, so the caller learns the choice from result().
 */
#include "platform/linux/print_preview_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillane::platform {
namespace {

// At 150 dpi an A4 page (8.27 × 11.69 in) is about 1240 × 1754 pixels.
constexpr int kPreviewDpi = 150;

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(QPrinter& printer, std::function<void(QPrinter*)> paint,
                                       QWidget* parent)
    : QDialog(parent),
      printer_(printer),
      previewPrinter_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)),
      paint_(std::move(paint)) {
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(tr("Print Preview"));
    // The resolution is fixed at kPreviewDpi whatever the screen's is.
    previewPrinter_->setResolution(kPreviewDpi);
    previewPrinter_->setPageLayout(printer_.pageLayout());
    previewPrinter_->setDocName(printer_.docName());

    preview_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
    preview_->setObjectName(QStringLiteral("previewPages"));
    // `paint_` draws on `target`, the preview printer, not on `printer_`.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { paint_(target); });

    auto* pageLabel = new QLabel(this);
    pageLabel->setObjectName(QStringLiteral("pageCount"));
    // The count is shown again on each previewChanged; %n picks the plural form.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this, pageLabel] {
        pageLabel->setText(tr("%n page(s)", nullptr, preview_->pageCount()));
    });

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter triggers only Print, which is made the default.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* print = button(tr("&Print..."), "print");
    print->setDefault(true);
    QPushButton* setup = button(tr("Page Set&up..."), "pageSetup");
    QPushButton* zoomIn = button(tr("Zoom &In"), "zoomIn");
    QPushButton* zoomOut = button(tr("Zoom &Out"), "zoomOut");
    QPushButton* close = button(tr("&Close"), "close");
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(setup, &QPushButton::clicked, this, &PrintPreviewDialog::pageSetup);
    // preview_ is the context, so these connections end when the preview widget is destroyed.
    connect(zoomIn, &QPushButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {print, setup, zoomIn, zoomOut}) {
        bar->addWidget(b);
    }
    // The label stretches to fill the gap between the buttons, which keeps Close at the right
    // edge.
    bar->addWidget(pageLabel, 1, Qt::AlignCenter);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
    resize(760, 860);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

// The dialog edits printer_ itself; its layout is copied to the preview printer, and the pages are
// painted again, only when the user accepts.
void PrintPreviewDialog::pageSetup() {
    QPageSetupDialog dialog(&printer_, this);
    if (dialog.exec() == QDialog::Accepted) {
        previewPrinter_->setPageLayout(printer_.pageLayout());
        preview_->updatePreview();
    }
}

}  // namespace quillane::platform
