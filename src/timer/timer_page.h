#pragma once

#include <QObject>
#include <QString>

namespace quillane {

class Form2;
class OpenForms;
class SettingsStore;
namespace countdown {
class Countdown;
}
namespace platform {
class Dialogs;
}

// What an entry of the Timer page keeps of a text put into it: four characters at most, or
// nothing.
QString TimerEntryText(const QString& text);

// The Options dialog's Timer page: the minutes and seconds entries, the Start, Pause, Resume and
// Reset buttons that drive the primary main window's countdown, and the four time-up choices.
class TimerPage : public QObject {
  public:
    TimerPage(Form2& form, OpenForms& forms, SettingsStore& store, platform::Dialogs& dialogs,
              countdown::Countdown& countdown);

    // The countdown's three states as the page's buttons show them.
    enum class TimerState { Idle, Running, Paused };
    void ShowTimerButtons(TimerState state);
    // Minutes and seconds editable, or locked while a countdown started here runs.
    void SetTimerEntriesLocked(bool locked);
    // The four time-up choices from the store, each change running its click behaviour.
    void LoadTimeUpChoices();
    // After a time-up action: the entries unlocked, Start enabled, Pause and Reset disabled.
    void ResetTimerControls();

    void Text9_Change();
    void Text15_Change();
    void Command8_Click();   // Start
    void Command9_Click();   // Pause
    void Command11_Click();  // Resume
    void Command10_Click();  // Reset
    void Check8_Click();
    void Check9_Click();
    void Check10_Click();
    void Check11_Click();
    void Text16_Change();
    void Text17_Change();

  private:
    Form2& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Dialogs& dialogs_;
    countdown::Countdown& countdown_;
};

}  // namespace quillane
