#include "app/application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "app/history_file.h"
#include "app/main_window.h"
#include "app/start_preparation.h"
#include "app/text_box_shortcuts.h"
#include "favourites/current_folders.h"
#include "favourites/my_sites_window.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "options/password_dialog.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "platform/registry/registry.h"
#include "settings/new_windows.h"
#include "timer/countdown_controls.h"
#include "timer/ding_sound.h"
#include "tools/about_box.h"

namespace quillane {

Application::Application(Services services, QObject* parent)
    : QObject(parent),
      desktop_(std::move(services.desktop)),
      registry_(std::move(services.registry)),
      store_(*registry_),
      browserFactory_(std::move(services.browserFactory)),
      preparation_(std::move(services.preparation)),
      adminPassword_(std::make_unique<AdminPassword>(store_)) {
    qApp->installEventFilter(new TextBoxShortcuts(this));
    // The options a handler writes reach the disk together, before the next event.
    registry_->setWritesBatched(true);
    connect(registry_.get(), &reg::Registry::hiveDamaged, this,
            [this](const QString& hive, const QString& savedAs) {
                desktop_->MsgBox(
                    tr("Some settings in %1 could not be read and were left out. The damaged "
                       "file was kept as %2.")
                        .arg(hive, savedAs),
                    QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                    platform::MsgIcon::Warning);
            });
    // Once a run per hive: the settings are there but cannot be read.
    connect(registry_.get(), &reg::Registry::hiveUnreadable, this,
            [this](const QString& hive, const QString& reason) {
                desktop_->MsgBox(
                    tr("Your settings could not be read from %1: %2.\n\nQuillane starts with its "
                       "default settings and leaves that file as it is: changes to settings are "
                       "not saved until it can be read.")
                        .arg(hive, reason),
                    QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                    platform::MsgIcon::Warning);
            });
    // A power-off the countdown asked for that did not happen is no success.
    desktop_->SetPowerOffFailedHandler([self = QPointer<Application>(this)](const QString& why) {
        if (self) {
            self->desktop_->MsgBox(tr("The computer could not be switched off.\n\n%1").arg(why),
                                   QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                                   platform::MsgIcon::Warning);
        }
    });
    // Once a run: a full disk fails every write after the first one.
    connect(registry_.get(), &reg::Registry::writeFailed, this,
            [this](const QString& hive, const QString& reason) {
                if (std::exchange(writeFailureTold_, true)) {
                    return;
                }
                desktop_->MsgBox(tr("A setting could not be saved to %1: %2.\n\nChanges to "
                                    "settings may be lost when Quillane closes. Further "
                                    "failures are not reported until the next start.")
                                     .arg(hive, reason),
                                 QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
            });
}

Application::~Application() {
    const QList<Form1*> windows = windows_;
    windows_.clear();
    qDeleteAll(windows);
    for (const QPointer<Form1>& window : std::exchange(closedWindows_, {})) {
        delete window.data();
    }
    UnloadSharedWindows();
}

namespace {

void bringForward(Form1* window) {
    window->ShowInState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}  // namespace

bool Application::Start(const platform::StartRequest& request) {
    desktop_->SetActivationHandler(
        [this](const platform::StartRequest& later) { OpenFromLaterStart(later); });
    startRequest_ = request;
    // The start-up's writes reach the disk in one batch, as it ends: the whole file is replaced
    // once, however large it is.
    registry_->holdWrites();
    Form1* window = LoadMainWindow();
    registry_->releaseWrites();
    const platform::StartRequest started = std::exchange(startRequest_, {});
    if (!window) {
        return false;
    }
    // What was found in the hives before anyone listened (the proxy is read before the program
    // starts); a second copy, which ends at once, says nothing.
    registry_->deliverHeldReports();
    // The reminders' sound, where the countdown looks for it.
    InstallDingSound(desktop_->GetWinPath());
    for (qsizetype i = 0; i < started.addresses.size(); ++i) {
        if (i == 0) {
            window->WebBrowser1->Navigate(started.addresses[i]);
        } else if (Form1* spawned = window->newWindows().openMenuWindow()) {
            spawned->WebBrowser1->Navigate(started.addresses[i]);
        }
    }
    return true;
}

void Application::OpenFromLaterStart(const platform::StartRequest& request) {
    Form1* from = primary();
    if (!from || ended_) {
        return;
    }
    // The pages the user has open stay: each address gets a window of its own.
    Form1* last = nullptr;
    if (request.addresses.isEmpty() && request.newWindow) {
        if ((last = from->newWindows().openMenuWindow())) {
            last->WebBrowser1->GoHome();
        }
    }
    for (const QString& address : request.addresses) {
        if (Form1* w = from->newWindows().openMenuWindow()) {
            w->WebBrowser1->Navigate(address);
            last = w;
        }
    }
    bringForward(last ? last : from);
}

Form1* Application::LoadMainWindow() {
    auto* window = new Form1(*this);  // owned by windows_ until it is unloaded
    windows_.append(window);
    if (!window->Form_Load()) {
        windows_.removeOne(window);
        delete window;
        return nullptr;
    }
    return window;
}

Form2& Application::options() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(*this, store_, *desktop_, *adminPassword_, countdown_,
                                         engineProxyRules_);
    }
    return *form2_;
}

void Application::optionsClosed() {
    if (form2_) {
        // Its handler may still be on the stack: deleted once the event loop turns.
        form2_.release()->deleteLater();
    }
}

Form3& Application::passwordDialog() {
    if (!form3_) {
        form3_ = std::make_unique<Form3>(*this, store_, *desktop_, *adminPassword_);
    }
    return *form3_;
}

Form4& Application::about() {
    if (!form4_) {
        form4_ = std::make_unique<Form4>(*this, *desktop_);
    }
    return *form4_;
}

void Application::UnloadSharedWindows() {
    // The About box, the password dialog, My Sites, then the Options dialog.
    form4_.reset();
    adminPassword_->flush();
    form3_.reset();
    form6_.reset();
    form2_.reset();
}

// Favourites.
Form6& Application::mySites() {
    if (!form6_) {
        form6_ = std::make_unique<Form6>(*this, store_, *desktop_, currentFolders());
        form6_->Form_Load();
    }
    return *form6_;
}

void Application::mySitesClosed() {
    if (form6_) {
        form6_.release()->deleteLater();
    }
}

CurrentFolders& Application::currentFolders() {
    if (!currentFolders_) {
        const QFileInfo start(QDir::currentPath());
        const QString folder = start.canonicalFilePath();
        const QList<platform::Desktop::Volume> volumes = desktop_->MountedVolumes();
        const qsizetype volume = VolumeIndexOf(volumes, folder);
        currentFolders_ = std::make_unique<CurrentFolders>(
            volume >= 0 ? volumes[volume].root : QStringLiteral("/"), folder);
    }
    return *currentFolders_;
}

void Application::Exit(Form1* from) {
    desktop_->InternetAutodialHangup();
    const QList<Form1*> others = windows_;
    for (Form1* window : others) {
        if (window != from && windows_.contains(window)) {
            window->close();
        }
    }
    if (from && windows_.contains(from)) {
        from->close();
    }
    endProcess();
}

void Application::mainWindowUnloaded(Form1* window) {
    const bool wasPrimary = primary() == window;
    windows_.removeOne(window);
    // A page may close its window (window.close(), or its opener's script) while a dialog of that
    // window waits for the user in an event loop of its own: a question, Save Page As, Print.
    // The dialogs go with the window; the window itself goes once no such loop runs, since the
    // code that opened the dialog goes on with the window when the dialog returns.
    for (QDialog* dialog : window->findChildren<QDialog*>()) {
        if (dialog->isVisible()) {
            dialog->reject();
        }
    }
    closedWindows_.append(window);
    deleteClosedWindows();
    if (windows_.isEmpty()) {
        endProcess();
    } else if (wasPrimary) {
        windows_.first()->BecomePrimary();
        windows_.first()->countdownControls().TakeOverCountdown();
    }
}

void Application::deleteClosedWindows() {
    if (QThread::currentThread()->loopLevel() > 1) {
        // Asked again until the dialogs have returned to the program's own event loop.
        if (!closedWindowsCheckPending_) {
            closedWindowsCheckPending_ = true;
            QTimer::singleShot(50, this, [this] {
                closedWindowsCheckPending_ = false;
                deleteClosedWindows();
            });
        }
        return;
    }
    for (const QPointer<Form1>& window : std::exchange(closedWindows_, {})) {
        if (window) {
            window->deleteLater();
        }
    }
}

void Application::endProcess() {
    if (ended_) {
        return;
    }
    ended_ = true;
    UnloadSharedWindows();
    // The event loop does not turn again: the last writes go to disk now.
    registry_->flush();
    desktop_->EndProcess();
}

QString Application::historyFilePath() const {
    return history::FilePath(desktop_->ProgramFolder(), userName_);
}

std::optional<PreparedHistory> Application::takePreparedHistory(const QString& path) {
    if (!preparation_) {
        return std::nullopt;
    }
    std::optional<PreparedHistory> history = preparation_->takeHistory(path);
    preparation_.reset();  // once: later windows read the file as it is then
    return history;
}

QString Application::myInfoFilePath() const {
    return desktop_->ProgramFolder() + QLatin1Char('/') + userName_ + QStringLiteral("_myinfo.txt");
}

}  // namespace quillane
