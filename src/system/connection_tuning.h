#pragma once

#include <QObject>

class QPushButton;

namespace quillane {

class Form2;
class SettingsStore;
namespace platform {
class Places;
}

// The " Optimize Speed", "Downloads" and "Modem Speaker" groups of the Options dialog, written
// to the system's settings at the moment they change.
class ConnectionTuning : public QObject {
  public:
    ConnectionTuning(Form2& form, SettingsStore& store, platform::Places& places);

    void Option2_Click();  // "Dialup"
    void Option4_Click();  // "Cable/DSL (small)"
    void Option8_Click();  // "Cable/DSL (Medium)"
    void Option9_Click();  // "Cable/DSL (Large)"
    void Check1_Click();   // "Downloads"
    void Check12_Click();  // Modem Speaker "Turn On"
    void Check13_Click();  // "Turn Off"

  private:
    void receiveWindowClicked(QPushButton* clicked);
    void writeModemSpeaker(const QString& userInit);

    Form2& form_;
    SettingsStore& store_;
    platform::Places& places_;
};

}  // namespace quillane
