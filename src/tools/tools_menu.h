#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace quillane {

class Form1;
class OpenForms;
class SettingsStore;
namespace platform {
class Desktop;
}

// The Tools, E-mail, Preferences and Help menu items of a main window that start the desktop's
// tools, open the help and show the About box.
class ToolsMenu : public QObject {
  public:
    ToolsMenu(Form1& form, OpenForms& forms, SettingsStore& store, platform::Desktop& desktop,
              std::function<QString()> myInfoFile);

    void mnumyinfo_Click();
    void mnunote_Click();
    void mnucalc_Click();
    void mnucdplayer_Click();
    void mnuhd_Click();
    void mnufind_Click();
    void mnurun_Click();
    void mnudos_Click();
    void mnuemailread_Click();
    void mnuinternet_Click();
    void mnunow_Click();
    void mnuabout_Click();

  private:
    void startWindowsProgram(const QString& commandLine);

    Form1& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
    // The user's own notes, named after the user once the window has started.
    std::function<QString()> myInfoFile_;
};

}  // namespace quillane
