#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadRequest;

namespace quillane::platform {

class Desktop;

// The progress of one download, with Cancel (also Escape and the close box). It goes away when
// the download ends; a download that fails says why.
class DownloadWindow : public QWidget {
    Q_OBJECT
  public:
    DownloadWindow(QWebEngineDownloadRequest* request, Desktop& desktop);
    ~DownloadWindow() override;

    // Stops following the download, which the engine ends itself as the program ends.
    void detach();

    QLabel* Source;
    QLabel* Target;
    QProgressBar* Progress;
    QLabel* Amount;
    QPushButton* Cancel;

  public slots:
    void on_Cancel_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showProgress();
    void onStateChanged();

    QPointer<QWebEngineDownloadRequest> request_;
    Desktop& desktop_;
    bool ended_ = false;
};

}  // namespace quillane::platform
