/*
 * A dialog follows one engine download from its start to its end, through three phases: Running,
 * then Failed or Finished. The request's byte and state signals drive showProgress and
 * onStateChanged. notePartial records the engine's partial file in the DownloadJournal once it
 * appears. fail, finish and closing all drop the request through detach; after that the window
 * works only from its own copies of the name, path, address and page, and its buttons follow
 * phase_.
 */
#include "platform/webengine/download_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <algorithm>

#include "platform/desktop.h"
#include "platform/webengine/download_journal.h"

namespace quillane::platform {
namespace {

QLabel* plainLabel(const QString& name, QWidget* parent) {
    // Names and addresses come from the page and its server: shown as they are, never as markup.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Selectable, so the user can copy the address or path.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without auto-default, focus alone never makes a button the Enter target; showButtons names
    // the default itself.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DownloadWindow::DownloadWindow(QWebEngineDownloadRequest* request, Desktop& desktop,
                               DownloadJournal& journal, QStringList partialsBefore)
    : QWidget(nullptr, Qt::Dialog),
      request_(request),
      desktop_(desktop),
      name_(request->downloadFileName()),
      targetPath_(QDir(request->downloadDirectory()).filePath(request->downloadFileName())),
      address_(request->url()),
      page_(request->page()),
      targetExisted_(QFileInfo::exists(targetPath_)),
      journal_(journal),
      partialsBefore_(std::move(partialsBefore)) {
    setObjectName(QStringLiteral("DownloadWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Downloading %1").arg(name_));
    progress_.folder = request->downloadDirectory();

    Source = plainLabel(QStringLiteral("Source"), this);
    Source->setText(tr("From: %1").arg(address_.toDisplayString()));
    Target = plainLabel(QStringLiteral("Target"), this);
    showTarget();
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setAccessibleName(tr("Download progress"));
    Amount = plainLabel(QStringLiteral("Amount"), this);
    Outcome = plainLabel(QStringLiteral("Outcome"), this);
    Outcome->setWordWrap(true);
    // Stays hidden until fail or finish fills it in.
    Outcome->hide();
    Cancel = button(QStringLiteral("Cancel"), tr("Cancel"), this);
    Retry = button(QStringLiteral("Retry"), tr("&Retry"), this);
    Open = button(QStringLiteral("Open"), tr("&Open"), this);
    OpenFolder = button(QStringLiteral("OpenFolder"), tr("Open &Folder"), this);
    Close = button(QStringLiteral("Close"), tr("&Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Amount, 1);
    for (QPushButton* b : {Open, OpenFolder, Retry, Close, Cancel}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Source);
    layout->addWidget(Target);
    layout->addWidget(Progress);
    layout->addWidget(Outcome);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    showButtons();

    connect(Cancel, &QPushButton::clicked, this, &DownloadWindow::on_Cancel_Click);
    connect(Retry, &QPushButton::clicked, this, &DownloadWindow::on_Retry_Click);
    connect(Open, &QPushButton::clicked, this, &DownloadWindow::on_Open_Click);
    connect(OpenFolder, &QPushButton::clicked, this, &DownloadWindow::on_OpenFolder_Click);
    connect(Close, &QPushButton::clicked, this, &DownloadWindow::on_Close_Click);
    // Escape cancels a running download and closes an ended one's window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { phase_ == Phase::Running ? on_Cancel_Click() : on_Close_Click(); });
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadWindow::showProgress);
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &DownloadWindow::showProgress);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            &DownloadWindow::onStateChanged);
    // This fires only while the window still follows the request; detach removes this connection
    // too.
    connect(request, &QObject::destroyed, this, [this] {
        if (phase_ == Phase::Running) {
            close();
        }
    });
    // Shows the state at once, before the request's first signal.
    showProgress();
}

DownloadWindow::~DownloadWindow() = default;

void DownloadWindow::detach() {
    if (request_) {
        // Disconnects every connection from the request to this window, so its late signals,
        // destroyed among them, no longer arrive.
        disconnect(request_, nullptr, this, nullptr);
    }
    request_ = nullptr;
}

void DownloadWindow::showButtons() {
    Cancel->setVisible(phase_ == Phase::Running);
    Retry->setVisible(phase_ == Phase::Failed);
    // Retry needs the page the download came from, as retryRequested hands it on.
    Retry->setEnabled(page_ != nullptr);
    Open->setVisible(phase_ == Phase::Finished);
    OpenFolder->setVisible(phase_ == Phase::Finished);
    Close->setVisible(phase_ != Phase::Running);
    // Enter does the harmless thing: it never opens a file the web sent.
    QPushButton* byDefault = phase_ == Phase::Running ? Cancel : Close;
    byDefault->setDefault(true);
    if (isVisible()) {
        byDefault->setFocus(Qt::OtherFocusReason);
    }
}

void DownloadWindow::showTarget() {
    QString text = tr("To: %1").arg(QDir::toNativeSeparators(targetPath_));
    if (phase_ == Phase::Running && !partialPath_.isEmpty()) {
        text += QLatin1Char('\n') +
                tr("(written as %1 until it is complete)").arg(QFileInfo(partialPath_).fileName());
    }
    Target->setText(text);
}

void DownloadWindow::notePartial() {
    // The engine's file appears when the download begins; it is under another name than the
    // target, and under another again when an earlier one is in the way.
    const QStringList now = PartialFilesFor(targetPath_);
    // Walks the name-sorted list from its end, and takes the first file not seen before as this
    // download's. For example, before {"a.pdf.download"} and now {"a.pdf (2).download",
    // "a.pdf.download"} picks "a.pdf (2).download". When none is new yet, partialPath_ stays empty
    // and the next progress signal looks again.
    for (qsizetype i = now.size() - 1; i >= 0; --i) {
        if (!partialsBefore_.contains(now[i])) {
            partialPath_ = now[i];
            journal_.add({partialPath_, targetPath_, address_.toString()});
            showTarget();
            return;
        }
    }
}

void DownloadWindow::showProgress() {
    if (!request_ || phase_ != Phase::Running) {
        return;
    }
    if (partialPath_.isEmpty()) {
        notePartial();
    }
    const qint64 received = request_->receivedBytes();
    const qint64 total = request_->totalBytes();
    // progress_.received holds the most bytes ever seen, so any drop below it means the engine
    // began again from zero.
    if (received < progress_.received) {
        // The engine starts a download from nothing when its connection broke off. It asked the
        // server again already; this stops it before anything more is written.
        fail(DownloadBrokeOffText(progress_));
        return;
    }
    progress_.received = received;
    progress_.total = total;
    if (total > 0) {
        Progress->setRange(0, 1000);
        // Scaled to 0 to 1000 for finer steps. The clamp keeps the bar in range when more arrives
        // than was announced: 1.5 MB of 3 MB gives 500.
        Progress->setValue(static_cast<int>(std::clamp<qint64>(received * 1000 / total, 0, 1000)));
        Amount->setText(tr("%1 of %2").arg(DownloadSizeText(received), DownloadSizeText(total)));
    } else {
        Progress->setRange(0, 0);  // size unknown: a busy bar
        Amount->setText(DownloadSizeText(received));
    }
}

void DownloadWindow::onStateChanged() {
    // Once Failed or Finished, later reports are ignored, as is anything after the request was
    // dropped.
    if (!request_ || phase_ != Phase::Running) {
        return;
    }
    switch (request_->state()) {
        case QWebEngineDownloadRequest::DownloadCompleted:
            finish();
            break;
        case QWebEngineDownloadRequest::DownloadCancelled:
            // A cancelled request counts as finished, so closeEvent does not cancel it a second
            // time.
            close();
            break;
        case QWebEngineDownloadRequest::DownloadInterrupted:
            fail(DownloadFailureText(request_->interruptReason(), progress_,
                                     request_->interruptReasonString()));
            break;
        // Any other state refreshes the bytes and looks again for the partial file.
        default:
            showProgress();
    }
}

void DownloadWindow::refuseRestart(QWebEngineDownloadRequest* again) {
    // The request passed in is cancelled in every phase; the window turns to Failed only while it
    // is still Running.
    again->cancel();
    if (phase_ == Phase::Running) {
        fail(DownloadBrokeOffText(progress_));
    }
}

void DownloadWindow::fail(const QString& why) {
    // The phase is set first, so the stateChanged that cancel may send below finds the window no
    // longer Running.
    phase_ = Phase::Failed;
    // Cancelling what the engine kept for a later resume, or the restart it began, removes the
    // partial file; the window no longer follows the request, whatever it reports now.
    QPointer<QWebEngineDownloadRequest> request = request_;
    detach();
    if (request) {
        request->cancel();
    }
    // A file the failed download left where nothing was before (the engine may leave an empty
    // one when its folder went away) is not the file the user asked for.
    if (!targetExisted_ && QFileInfo(targetPath_).isFile()) {
        QFile::remove(targetPath_);
    }
    // A partial file still there after the cancel stays in the journal, for removeLeftovers at the
    // next start.
    journal_.forgetIfGone(partialPath_);
    setWindowTitle(tr("Download failed: %1").arg(name_));
    Outcome->setText(tr("The download of \"%1\" failed. %2").arg(name_, why));
    Outcome->show();
    Progress->hide();
    Amount->clear();
    showButtons();
}

void DownloadWindow::finish() {
    phase_ = Phase::Finished;
    // Read before detach drops the request; without it, the most bytes seen stand in.
    const qint64 size = request_ ? request_->receivedBytes() : progress_.received;
    // The name the engine gave the file is the one shown and opened.
    if (request_) {
        const QString written =
            QDir(request_->downloadDirectory()).filePath(request_->downloadFileName());
        // The engine's final name is taken only when a file by that name exists.
        if (written != targetPath_ && QFileInfo::exists(written)) {
            targetPath_ = written;
            name_ = request_->downloadFileName();
        }
    }
    detach();
    journal_.forgetIfGone(partialPath_);
    showTarget();
    setWindowTitle(tr("Download complete: %1").arg(name_));
    // A range of 0 to 1 with value 1 shows a full bar, and also ends the busy bar of an unknown
    // size.
    Progress->setRange(0, 1);
    Progress->setValue(1);
    Outcome->setText(tr("\"%1\" is saved (%2).").arg(name_, DownloadSizeText(size)));
    Outcome->show();
    Amount->clear();
    showButtons();
}

void DownloadWindow::on_Cancel_Click() {
    if (request_ && phase_ == Phase::Running && !request_->isFinished()) {
        request_->cancel();  // the engine removes what it wrote so far
    }
    // The journal entry goes only once the engine has removed the partial file; otherwise
    // removeLeftovers deals with it at the next start.
    journal_.forgetIfGone(partialPath_);
    close();
}

void DownloadWindow::on_Retry_Click() {
    // Retry is hidden and disabled otherwise, but the Escape and button paths are guarded here
    // too.
    if (phase_ != Phase::Failed || !page_) {
        return;
    }
    emit retryRequested(address_, targetPath_, page_);
    close();
}

void DownloadWindow::on_Open_Click() {
    // When no program opens the file, the window stays open and Outcome says so instead of
    // closing.
    if (!desktop_.OpenDocument(targetPath_)) {
        Outcome->setText(tr("No program on this computer opens \"%1\". Open Folder shows where "
                            "it is saved.")
                             .arg(name_));
        adjustSize();  // the whole sentence shows
        return;
    }
    close();
}

void DownloadWindow::on_OpenFolder_Click() {
    if (!desktop_.ShowFileInFileManager(targetPath_)) {
        Outcome->setText(tr("The folder %1 could not be shown.")
                             .arg(QDir::toNativeSeparators(QFileInfo(targetPath_).absolutePath())));
        adjustSize();
        return;
    }
    close();
}

void DownloadWindow::on_Close_Click() {
    close();
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
    // Closing a running window (with Escape, the title bar or Cancel) cancels the download; a
    // request the engine already ended is not cancelled again.
    if (request_ && phase_ == Phase::Running && !request_->isFinished()) {
        request_->cancel();
    }
    // Detaches in every phase, so no signal of the request reaches a window that is being deleted.
    detach();
    event->accept();
}

}  // namespace quillane::platform
