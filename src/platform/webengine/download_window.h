#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/webengine/download_failure.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace quillane::platform {

class Desktop;
class DownloadJournal;

// One download from start to end. While it runs the window shows its progress and offers Cancel
// (also Escape and the close box). A download that fails ends there: the window says why, the
// partial file is gone, and nothing is asked or requested again unless the user chooses Retry.
// A finished download's window offers Open, Open Folder and Close.
class DownloadWindow : public QWidget {
    Q_OBJECT
  public:
    enum class Phase { Running, Failed, Finished };

    // `partialsBefore`: the partial files of the target there were before the engine took the
    // download (PartialFilesFor); the one it adds is this download's, noted in `journal`.
    DownloadWindow(QWebEngineDownloadRequest* request, Desktop& desktop, DownloadJournal& journal,
                   QStringList partialsBefore);
    ~DownloadWindow() override;

    Phase phase() const { return phase_; }
    // The file the engine writes until the download is complete, once it is known.
    QString partialPath() const { return partialPath_; }
    // The engine asked for this download again by itself, after its connection broke off: the
    // new request is refused and the download ends as failed.
    void refuseRestart(QWebEngineDownloadRequest* again);
    // Stops following the download, which the engine ends itself as the program ends.
    void detach();

    QLabel* Source;
    QLabel* Target;
    QProgressBar* Progress;
    QLabel* Amount;
    QLabel* Outcome;  // why it failed, or that it is done
    QPushButton* Cancel;
    QPushButton* Retry;
    QPushButton* Open;
    QPushButton* OpenFolder;
    QPushButton* Close;

  signals:
    // The user asked for the failed download again, into the same file.
    void retryRequested(const QUrl& address, const QString& targetPath, QWebEnginePage* page);

  public slots:
    void on_Cancel_Click();
    void on_Retry_Click();
    void on_Open_Click();
    void on_OpenFolder_Click();
    void on_Close_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showProgress();
    void onStateChanged();
    void fail(const QString& why);
    void finish();
    void showButtons();
    void notePartial();
    void showTarget();

    QPointer<QWebEngineDownloadRequest> request_;
    Desktop& desktop_;
    Phase phase_ = Phase::Running;
    QString name_;
    QString targetPath_;
    QUrl address_;
    QPointer<QWebEnginePage> page_;
    bool targetExisted_;  // the user chose to replace a file
    DownloadProgress progress_;
    DownloadJournal& journal_;
    QStringList partialsBefore_;
    QString partialPath_;
};

}  // namespace quillane::platform
