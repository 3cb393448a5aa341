#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace quillane::platform {

// The pages a print would give, as they will come out: the printer's paper, orientation and
// margins, drawn by `paint` on a printer of its own at a resolution the screen shows well (the
// printer's own may need gigabytes for a few pages). Page Setup changes the printer's and shows
// the pages again; Print closes the preview for the print dialog (result() is Accepted).
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    PrintPreviewDialog(QPrinter& printer, std::function<void(QPrinter*)> paint,
                       QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    QPrintPreviewWidget* preview() const { return preview_; }

  private:
    void pageSetup();

    QPrinter& printer_;
    std::unique_ptr<QPrinter> previewPrinter_;
    std::function<void(QPrinter*)> paint_;
    QPrintPreviewWidget* preview_;
};

}  // namespace quillane::platform
