#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "app/open_forms.h"
#include "app/start_preparation.h"
#include "platform/instance/start_request.h"
#include "settings/settings_store.h"
#include "timer/countdown.h"

class QWidget;

namespace quillane {

namespace platform {
class BrowserControl;
class Desktop;
}  // namespace platform
namespace reg {
class Registry;
}

class AdminPassword;
class Form1;
class Form2;
class Form3;
// Favourites.
class CurrentFolders;
class Form6;
class Form4;

// The process-wide hub: the main windows in the order they were made, the shared dialogs, the
// settings store and the desktop, and what the process has once (the user name, its files).
class Application : public QObject, public OpenForms {
    Q_OBJECT
  public:
    using BrowserFactory = std::function<platform::BrowserControl*(QWidget* parent)>;
    struct Services {
        std::unique_ptr<platform::Desktop> desktop;
        std::unique_ptr<reg::Registry> registry;
        BrowserFactory browserFactory;
        // What the first main window needs from disk, being read already; none in tests.
        std::unique_ptr<StartPreparation> preparation = {};
    };

    explicit Application(Services services, QObject* parent = nullptr);
    ~Application() override;

    // Loads and shows the primary main window, which opens the request's first address (in
    // place of the home page), each further one in a window as Spawn makes it. False when
    // another copy of the program runs: it was handed the request, nothing was shown and the
    // process should end.
    bool Start(const platform::StartRequest& request = {});
    // The request of this start until the primary main window has loaded.
    const platform::StartRequest& startRequest() const { return startRequest_; }
    // Why Start showed nothing when no running copy took the request, as a sentence; "" after a
    // start that showed its window or handed its request over.
    QString startFailure() const { return startFailure_; }
    // A later start of the program: its addresses open here, each in a new window, and the
    // window that shows the last one (the primary main window when none) comes to the front.
    void OpenFromLaterStart(const platform::StartRequest& request);

    // A new main window after its start-up; the first one is the primary main window.
    Form1* LoadMainWindow() override;
    Form1* primary() const override { return windows_.isEmpty() ? nullptr : windows_.first(); }
    const QList<Form1*>& mainWindows() const override { return windows_; }

    // The Options dialog, loaded hidden on first use; unloaded when the user closes it (its
    // close box or Escape), so its next use loads it afresh: first page, lock as stored.
    Form2& options() override;
    Form2* optionsIfLoaded() const override { return form2_.get(); }
    void optionsClosed() override;
    // The password dialog, loaded on first use.
    Form3& passwordDialog() override;
    Form3* passwordDialogIfLoaded() const override { return form3_.get(); }
    AdminPassword& adminPassword() { return *adminPassword_; }
    // ---- The About box (src/tools), loaded on first use ----
    Form4& about() override;
    Form4* aboutIfLoaded() const { return form4_.get(); }
    // Unloads the About box, the password dialog, My Sites and the Options dialog, in that order.
    void UnloadSharedWindows();

    // Favourites: My Sites, loaded (and taken to its stored location) on first use; unloaded
    // when the user closes it. The process's current volume and its folder on each volume.
    Form6& mySites() override;
    Form6* mySitesIfLoaded() const { return form6_.get(); }
    void mySitesClosed() override;
    CurrentFolders& currentFolders();

    // Closes every window, oldest first, the given one last, and ends the process.
    void Exit(Form1* from);

    SettingsStore& store() { return store_; }
    platform::Desktop& desktop() { return *desktop_; }
    reg::Registry& registry() { return *registry_; }
    platform::BrowserControl* CreateBrowserControl(QWidget* parent) {
        return browserFactory_(parent);
    }

    // The user name as the start-up read it; it outlives the primary main window.
    QString userName() const { return userName_; }
    void setUserName(const QString& name) { userName_ = name; }
    QString historyFilePath() const;
    // The history of `path` as read while the program started, once; nothing when it was not
    // read then or has changed since.
    std::optional<PreparedHistory> takePreparedHistory(const QString& path);
    QString myInfoFilePath() const;

    bool processEnded() const { return ended_; }

    // The proxy rules the web engine started with; it reads them once, so a stored change
    // applies from the next start.
    QString engineProxyRules() const { return engineProxyRules_; }
    void setEngineProxyRules(const QString& rules) { engineProxyRules_ = rules; }
    // The one countdown of the process; it outlives the primary main window.
    countdown::Countdown& countdown() { return countdown_; }

  private:
    friend class Form1;
    void mainWindowUnloaded(Form1* window);
    void deleteClosedWindows();
    void endProcess();

    std::unique_ptr<platform::Desktop> desktop_;
    std::unique_ptr<reg::Registry> registry_;
    SettingsStore store_;
    BrowserFactory browserFactory_;
    QList<Form1*> windows_;
    // Closed main windows that wait for the dialogs they opened to return.
    QList<QPointer<Form1>> closedWindows_;
    bool closedWindowsCheckPending_ = false;
    std::unique_ptr<StartPreparation> preparation_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;  // the About box
    std::unique_ptr<AdminPassword> adminPassword_;
    // Favourites.
    std::unique_ptr<Form6> form6_;
    std::unique_ptr<CurrentFolders> currentFolders_;
    QString userName_;
    bool ended_ = false;
    bool writeFailureTold_ = false;
    QString engineProxyRules_;
    countdown::Countdown countdown_;
    platform::StartRequest startRequest_;
    QString startFailure_;
};

}  // namespace quillane
