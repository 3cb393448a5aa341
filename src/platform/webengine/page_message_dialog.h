#pragma once

#include <QDialog>

#include "platform/webengine/page_messages.h"

class QCheckBox;
class QLineEdit;

namespace quillane::platform {

// The dialog of one script message: the page's text (plain, cut to fit, scrolled when tall),
// a line to answer a prompt in, and, when asked for, the choice to show no more of the page's
// messages.
class PageMessageDialog : public QDialog {
    Q_OBJECT
  public:
    PageMessageDialog(PageMessages::Kind kind, const QString& caption, const QString& message,
                      const QString& suggestion, bool offerSilence, QWidget* parent);

    QString answer() const;
    bool silenceChosen() const { return silenceChosen_; }

  protected:
    void done(int result) override;

  private:
    QLineEdit* answer_ = nullptr;
    QCheckBox* silence_ = nullptr;
    bool silenceChosen_ = false;
};

}  // namespace quillane::platform
