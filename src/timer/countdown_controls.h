#pragma once

#include <QObject>
#include <QString>

namespace quillane {

class AdminPassword;
class Form1;
class OpenForms;
class SettingsStore;
namespace countdown {
class Countdown;
}
namespace platform {
class Desktop;
}

// The countdown of a main window: the primary main window's tick, its display in the status
// area and the hidden mirrors of the entered minutes and seconds; and the window's Timer menu.
class CountdownControls : public QObject {
  public:
    CountdownControls(Form1& form, OpenForms& forms, SettingsStore& store,
                      platform::Desktop& desktop, countdown::Countdown& countdown,
                      AdminPassword& adminPassword);

    // Sets the remaining time from the primary main window's mirrors and shows it.
    void ShowFullDuration();
    // Writes the countdown's display as a program step does: its change handler runs when the
    // text changes.
    void SetCountdownDisplay(const QString& text);
    // Puts both stored entries into the primary main window's mirrors at once, so that the
    // remaining time is computed once, from both.
    void LoadCountdownMirrors(const QString& minutes, const QString& seconds);
    // This window took over from the closed primary main window: the countdown goes on here.
    void TakeOverCountdown();
    // The primary main window's tick as the store says another window left it.
    void resyncCountdown();

    void Timer3_Timer();
    // The display changed: at 00:00:00 of a running countdown, the chosen time-up action.
    void Label1_Change();
    void Text3_Change();
    void Text4_Change();
    void mnutimerstart_Click();
    void mnutimerpause_Click();
    void mnutimerreset_Click();

  private:
    Form1& primaryWindow();
    void startCountdownDisplay();
    void endCountdownControls();

    Form1& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
    countdown::Countdown& countdown_;
    AdminPassword& adminPassword_;
};

}  // namespace quillane
