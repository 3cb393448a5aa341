#pragma once

#include <QObject>

namespace quillane {

class Form2;
class SettingsStore;
namespace platform {
class Places;
}

// The "Windows Startup" group of the Options dialog: start the browser at log-in for this user,
// for every user, or not at all.
class StartupRegistration : public QObject {
  public:
    StartupRegistration(Form2& form, SettingsStore& store, platform::Places& places);

    void Check5_Click();  // "Manual"
    void Check3_Click();  // "Current User"
    void Check4_Click();  // "All Users"

  private:
    Form2& form_;
    SettingsStore& store_;
    platform::Places& places_;
};

}  // namespace quillane
