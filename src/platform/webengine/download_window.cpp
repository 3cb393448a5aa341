#include "platform/webengine/download_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <algorithm>

#include "platform/desktop.h"

namespace quillane::platform {

DownloadWindow::DownloadWindow(QWebEngineDownloadRequest* request, Desktop& desktop)
    : QWidget(nullptr, Qt::Dialog), request_(request), desktop_(desktop) {
    setObjectName(QStringLiteral("DownloadWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString name = request->downloadFileName();
    setWindowTitle(tr("Downloading %1").arg(name));

    Source = new QLabel(tr("From: %1").arg(request->url().toDisplayString()), this);
    Source->setObjectName(QStringLiteral("Source"));
    Source->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Target =
        new QLabel(tr("To: %1").arg(QDir::toNativeSeparators(
                       QDir(request->downloadDirectory()).filePath(request->downloadFileName()))),
                   this);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setAccessibleName(tr("Download progress"));
    Amount = new QLabel(this);
    Amount->setObjectName(QStringLiteral("Amount"));
    Cancel = new QPushButton(tr("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Amount, 1);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Source);
    layout->addWidget(Target);
    layout->addWidget(Progress);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(Cancel, &QPushButton::clicked, this, &DownloadWindow::on_Cancel_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &DownloadWindow::on_Cancel_Click);
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadWindow::showProgress);
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &DownloadWindow::showProgress);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            &DownloadWindow::onStateChanged);
    connect(request, &QObject::destroyed, this, &QWidget::close);
    showProgress();
}

DownloadWindow::~DownloadWindow() = default;

void DownloadWindow::detach() {
    if (request_) {
        disconnect(request_, nullptr, this, nullptr);
    }
    request_ = nullptr;
    ended_ = true;
}

void DownloadWindow::showProgress() {
    if (!request_) {
        return;
    }
    const qint64 received = request_->receivedBytes();
    const qint64 total = request_->totalBytes();
    const QLocale locale;
    if (total > 0) {
        Progress->setRange(0, 1000);
        Progress->setValue(static_cast<int>(std::clamp<qint64>(received * 1000 / total, 0, 1000)));
        Amount->setText(
            tr("%1 of %2")
                .arg(locale.formattedDataSize(received), locale.formattedDataSize(total)));
    } else {
        Progress->setRange(0, 0);  // size unknown: a busy bar
        Amount->setText(locale.formattedDataSize(received));
    }
}

void DownloadWindow::onStateChanged() {
    if (!request_) {
        return;
    }
    switch (request_->state()) {
        case QWebEngineDownloadRequest::DownloadCompleted:
        case QWebEngineDownloadRequest::DownloadCancelled:
            ended_ = true;
            close();
            break;
        case QWebEngineDownloadRequest::DownloadInterrupted: {
            ended_ = true;
            const QString reason = request_->interruptReasonString();
            const QString name = request_->downloadFileName();
            hide();
            desktop_.MsgBox(tr("The download of \"%1\" failed: %2").arg(name, reason),
                            QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::Warning, nullptr);
            close();
            break;
        }
        default:
            showProgress();
    }
}

void DownloadWindow::on_Cancel_Click() {
    if (request_ && !ended_) {
        request_->cancel();  // the engine removes what it wrote so far
    }
    ended_ = true;
    close();
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
    if (request_ && !ended_ && !request_->isFinished()) {
        request_->cancel();
    }
    ended_ = true;
    event->accept();
}

}  // namespace quillane::platform
