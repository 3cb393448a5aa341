#include "platform/linux/linux_desktop.h"

#include <canberra.h>
#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>
#include <cstring>

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/files/private_files.h"
#include "platform/freedesktop/default_application.h"
#include "platform/instance/instance_link.h"
#include "platform/linux/desktop_notifications.h"
#include "platform/linux/file_manager.h"
#include "platform/linux/print_preview_dialog.h"

namespace quillane::platform {

LinuxDesktop::LinuxDesktop(XdgDirs dirs) : dirs_(std::move(dirs)) {
    // The program's folder holds the address history and My Info: the user's alone.
    MakePrivateFolder(ProgramFolder());
    // The compatibility folders exist from the start, as the system folders would.
    QDir().mkpath(GetSystemPath());
}

LinuxDesktop::~LinuxDesktop() {
    if (sound_) {
        ca_context_cancel(sound_, 0);
        ca_context_destroy(sound_);
    }
}

QString LinuxDesktop::ProgramFolder() {
    return dirs_.dataHome + QStringLiteral("/quillane");
}

QString LinuxDesktop::GetWinPath() {
    return ProgramFolder() + QStringLiteral("/windows");
}

QString LinuxDesktop::GetSystemPath() {
    return GetWinPath() + QStringLiteral("/system");
}

QString LinuxDesktop::ExecutableFolder() {
    return QCoreApplication::applicationDirPath();
}

QString LinuxDesktop::DownloadFolder() {
    // The folder the desktop names in user-dirs.dirs (what xdg-user-dir DOWNLOAD prints), or the
    // home folder when that one does not exist.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

QString LinuxDesktop::UserName() {
    std::vector<char> buffer(16384);
    passwd pwd{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pwd, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return fitUserName(QString());
    }
    return fitUserName(QString::fromLocal8Bit(found->pw_name));
}

bool LinuxDesktop::AcquireSingleInstance() {
    if (instanceLock_) {
        return true;
    }
    // A folder of this user's alone: the start has told the user already when there is none.
    instanceFolder_ = InstanceFolderPath();
    if (instanceFolder_.isEmpty()) {
        instanceProblem_ = QStringLiteral("it has no folder of its own for its lock.");
        return false;
    }
    auto lock = std::make_unique<QLockFile>(InstanceLockPath(instanceFolder_));
    // Only a dead owner makes the lock stale, however long the first copy runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) {
            instanceProblem_ = QStringLiteral(
                                   "its lock %1 cannot be made (%2). Check that you "
                                   "may write to %3.")
                                   .arg(InstanceLockPath(instanceFolder_),
                                        lock->error() == QLockFile::PermissionError
                                            ? QStringLiteral("no permission")
                                            : QStringLiteral("an unknown error"),
                                        instanceFolder_);
        }
        return false;
    }
    instanceLock_ = std::move(lock);
    // The copy that holds the lock listens for later starts. A socket left by a copy that died
    // is ours to replace: the lock says no other copy runs.
    const QString socket = InstanceSocketPath(instanceFolder_);
    QLocalServer::removeServer(socket);
    instanceServer_ = std::make_unique<QLocalServer>();
    instanceServer_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(instanceServer_.get(), &QLocalServer::newConnection, instanceServer_.get(),
                     [this] {
                         while (QLocalSocket* peer = instanceServer_->nextPendingConnection()) {
                             takeStartRequest(peer);
                         }
                     });
    instanceServer_->listen(socket);
    return true;
}

void LinuxDesktop::takeStartRequest(QLocalSocket* peer) {
    // Another user's process never gets here through the socket's rights; checked all the same.
    if (!PeerIsThisUser(int(peer->socketDescriptor()))) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    auto received = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    // The request is carried out once the socket's own signal has returned: opening windows
    // runs nested event loops.
    const auto carryOut = [this](const StartRequest& request) {
        QMetaObject::invokeMethod(
            instanceServer_.get(),
            [this, request] {
                if (activationHandler_) {
                    activationHandler_(request);
                }
            },
            Qt::QueuedConnection);
    };
    const auto end = [peer, done] {
        *done = true;
        peer->disconnect();
        peer->abort();
        peer->deleteLater();
    };
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, received, done, end, carryOut] {
        if (*done) {
            return;
        }
        received->append(peer->readAll());
        if (received->size() > kMaxStartRequestBytes) {
            end();
            return;
        }
        if (!StartRequestComplete(*received)) {
            return;
        }
        const std::optional<StartRequest> request = DecodeStartRequest(*received);
        if (request) {
            *done = true;
            peer->write(kStartRequestTaken);
            peer->flush();
            peer->disconnectFromServer();
            peer->deleteLater();
            carryOut(*request);
        } else {
            end();
        }
    });
    // A start of an older version knocks without a word: it only asks for the window.
    QObject::connect(peer, &QLocalSocket::disconnected, peer, [peer, received, done, carryOut] {
        if (*done) {
            return;
        }
        *done = true;
        peer->deleteLater();
        if (received->isEmpty() && peer->bytesAvailable() == 0) {
            carryOut(StartRequest{});
        }
    });
    // A peer that says nothing is not waited for.
    QTimer::singleShot(5000, peer, [end, done] {
        if (!*done) {
            end();
        }
    });
}

bool LinuxDesktop::ActivateRunningInstance(const StartRequest& request) {
    if (instanceFolder_.isEmpty() || !instanceProblem_.isEmpty()) {
        return false;
    }
    // The copy that holds the lock may not listen yet: it started a moment ago.
    const QByteArray message = EncodeStartRequest(request);
    for (int attempt = 0; attempt < 20; ++attempt) {
        switch (HandToRunningCopy(InstanceSocketPath(instanceFolder_), message, 5000)) {
            case HandOver::Taken:
                return true;
            case HandOver::NoAnswer:
                return false;
            case HandOver::NoCopyRuns:
                break;
        }
        QThread::msleep(100);
    }
    return false;
}

QString LinuxDesktop::SingleInstanceProblem() const {
    return instanceProblem_;
}

void LinuxDesktop::SetActivationHandler(std::function<void(const StartRequest&)> handler) {
    activationHandler_ = std::move(handler);
}

bool LinuxDesktop::StartProgram(const QString& commandLine, WindowState) {
    // The countdown's shutdown as the other family words it.
    if (const auto shutdown = ShutdownCommandFlags(commandLine)) {
        return ExitWindowsEx(*shutdown);
    }
    QStringList words = splitCommandLine(commandLine);
    if (words.isEmpty()) {
        return false;
    }
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

bool LinuxDesktop::OpenDocument(const QString& fileOrAddress) {
    if (fileOrAddress.isEmpty()) {
        return false;
    }
    const QFileInfo file(fileOrAddress);
    if (file.isFile()) {
        // The desktop's opener gives up on a file no program takes after it has started, where
        // nobody hears of it: the caller is told now instead.
        if (!HasProgramFor(file.absoluteFilePath())) {
            return false;
        }
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    const QUrl url =
        file.exists() ? QUrl::fromLocalFile(fileOrAddress) : QUrl::fromUserInput(fileOrAddress);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool LinuxDesktop::HasProgramFor(const QString& file) const {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (!type.isValid()) {
        return true;  // no type database to tell by: the desktop's opener decides
    }
    for (const QString& name : QStringList{type.name()} + type.allAncestors()) {
        if (findDefaultApplication(dirs_, name)) {
            return true;
        }
    }
    return false;
}

void LinuxDesktop::SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title,
                                   MsgButtons buttons, MsgIcon icon,
                                   std::optional<MsgResult> defaultButton) {
    box.setWindowTitle(title);
    // Messages carry what users typed and pages sent (reminders, titles, file names,
    // addresses): shown as they stand, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Ctrl+C copies the title and the text, as message boxes on the other desktop allow, so a
    // message can be pasted into a report.
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [title, text] {
        QGuiApplication::clipboard()->setText(title + QLatin1Char('\n') + text);
    });
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    if (defaultButton) {
        const QMessageBox::StandardButton standard = [&] {
            switch (*defaultButton) {
                case MsgResult::Ok:
                    return QMessageBox::Ok;
                case MsgResult::Cancel:
                    return QMessageBox::Cancel;
                case MsgResult::Yes:
                    return QMessageBox::Yes;
                case MsgResult::No:
                    return QMessageBox::No;
            }
            return QMessageBox::NoButton;
        }();
        if (QAbstractButton* chosen = box.button(standard)) {
            box.setDefaultButton(qobject_cast<QPushButton*>(chosen));
            // The button Enter presses also has the focus, so that Space presses it too.
            chosen->setFocus(Qt::OtherFocusReason);
        }
    }
    // Wide enough for its caption and the window manager's buttons beside it: a short message
    // would otherwise cut the caption to an ellipsis.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = std::max(240, box.fontMetrics().horizontalAdvance(title) + 160);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

MsgResult LinuxDesktop::MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                               MsgIcon icon, QWidget* parent,
                               std::optional<MsgResult> defaultButton) {
    QMessageBox box(parent);
    SetUpMessageBox(box, text, title, buttons, icon, defaultButton);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        default:
            return MsgResult::Ok;
    }
}

QString LinuxDesktop::GetSaveFileName(QWidget* parent, const QString& title,
                                      const QString& suggestedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
}

bool LinuxDesktop::ExecPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool LinuxDesktop::ExecPageSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool LinuxDesktop::ExecPrintPreview(QPrinter& printer, QWidget* parent,
                                    const std::function<void(QPrinter*)>& paint) {
    PrintPreviewDialog dialog(printer, paint, parent);
    return dialog.exec() == QDialog::Accepted;
}

int LinuxDesktop::ShowNotification(Notification notification) {
    if (!notifications_) {
        notifications_ = std::make_unique<DesktopNotifications>();
    }
    return notifications_->Show(std::move(notification));
}

void LinuxDesktop::CloseNotification(int handle) {
    if (notifications_) {
        notifications_->Close(handle);
    }
}

QSize LinuxDesktop::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

double LinuxDesktop::ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

void LinuxDesktop::EndProcess() {
    QCoreApplication::exit(0);
}

// --- The countdown's time-up actions. ---

namespace {

// libcanberra plays each sound on a thread of its output driver, a module it unloads when the
// context goes; a thread still finishing then runs in unmapped code. Holding a reference to the
// driver modules keeps them loaded for the life of the process.
void keepSoundDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* name = info->dlpi_name;
            if (name && std::strstr(name, "/libcanberra-0.") != nullptr) {
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace

bool LinuxDesktop::PlaySound(const QString& soundFile) {
    if (!QFileInfo(soundFile).isFile()) {
        return false;
    }
    if (!sound_) {
        if (ca_context_create(&sound_) != CA_SUCCESS) {
            sound_ = nullptr;
            return false;
        }
        ca_context_change_props(sound_, CA_PROP_APPLICATION_NAME, "Quillane",
                                CA_PROP_APPLICATION_ID, "quillane", nullptr);
    }
    const QByteArray file = QFile::encodeName(soundFile);
    // The player decodes the file before it returns; a file it cannot read is an error here.
    const bool played =
        ca_context_play(sound_, 0, CA_PROP_MEDIA_FILENAME, file.constData(),
                        CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
    keepSoundDriversLoaded();
    return played;
}

bool LinuxDesktop::ExitWindowsEx(unsigned flags) {
    if (!(flags & (EWX_SHUTDOWN | EWX_POWEROFF))) {
        return false;
    }
    // logind's power-off in its interactive form: the desktop's policy decides, and may ask
    // the user, instead of the program forcing other programs closed. The program goes on while
    // logind decides; a refusal, or no logind to ask, is reported when the answer comes.
    QDBusMessage powerOff = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    powerOff << true;
    powerOff.setInteractiveAuthorizationAllowed(true);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        ReportPowerOffFailure(
            QObject::tr("The system message bus, through which logind is asked, cannot be "
                        "reached%1")
                .arg(why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why));
        return false;
    }
    // Long enough for the user to answer the desktop's question about it.
    constexpr int kAnswerMs = 5 * 60 * 1000;
    if (!powerOffReplies_) {
        powerOffReplies_ = std::make_unique<QObject>();
    }
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(powerOff, kAnswerMs), powerOffReplies_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
        if (watcher->isError()) {
            ReportPowerOffFailure(
                QStringLiteral("%1 (%2)").arg(watcher->error().message(), watcher->error().name()));
        }
        watcher->deleteLater();
    });
    return true;
}

}  // namespace quillane::platform

// Favourites.
namespace quillane::platform {

QList<Desktop::Volume> LinuxDesktop::MountedVolumes() {
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        // Single files bound into place (containers do that) are no volumes to browse.
        if (!storage.isValid() || !QFileInfo(root).isDir()) {
            continue;
        }
        QString text = root;
        const QString label = storage.name();
        if (!label.isEmpty() && QFileInfo(root).fileName() != label) {
            text += QStringLiteral(" [%1]").arg(label);
        }
        volumes.append({root, text, storage.isReady()});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return volumes;
}

QString LinuxDesktop::BrowseForFolder(QWidget* parent, const QString& instruction,
                                      const QString& startFolder) {
    // With no folder to start from, the user's home.
    return QFileDialog::getExistingDirectory(parent, instruction,
                                             startFolder.isEmpty() ? QDir::homePath() : startFolder,
                                             QFileDialog::ShowDirsOnly);
}

bool LinuxDesktop::ShowFolderInFileManager(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) {
        return false;
    }
    const QString path = info.absoluteFilePath();
    AskFileManager(QStringLiteral("ShowFolders"), path, QUrl::fromLocalFile(path));
    return true;
}

bool LinuxDesktop::ShowFileInFileManager(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) {
        return false;
    }
    AskFileManager(QStringLiteral("ShowItems"), info.absoluteFilePath(),
                   QUrl::fromLocalFile(info.absolutePath()));
    return true;
}

int LinuxDesktop::MaxFileNameBytes(const QString& folder) {
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? static_cast<int>(max) : 255;
}

}  // namespace quillane::platform
