#pragma once

#include <QObject>

namespace quillane {

class Form2;
class SettingsStore;

// "Auto Dialup" (autoDial) or "Never Dialup": the system's two dialing values and both boxes.
// A start-up that runs while the Options dialog is not loaded stores the same.
void StoreDialupChoice(SettingsStore& store, bool autoDial);

// The Modem group of the Options dialog: automatic dialing on or off, written to the system's
// Internet settings.
class Autodial : public QObject {
  public:
    Autodial(Form2& form, SettingsStore& store);

    void Check14_Click();  // "Auto Dialup"
    void Check15_Click();  // "Never Dialup"

  private:
    Form2& form_;
    SettingsStore& store_;
};

}  // namespace quillane
