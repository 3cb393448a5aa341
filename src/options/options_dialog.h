#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QTimer;
class QWidget;

namespace quillane {

class AdminPassword;
class Form1;
class OpenForms;
class SettingsStore;
class TimerPage;
namespace countdown {
class Countdown;
}
namespace platform {
class Desktop;
}

// The Options dialog, "Quillane Options ", with its four tabs. One per process, built when it is
// first opened; while loaded, its controls hold the options that the main windows read into them,
// also while it is hidden.
class Form2 : public QDialog {
    Q_OBJECT
  public:
    // The rules the web engine started its proxy with tell the proxy page whether a change
    // waits for the next start.
    Form2(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop,
          AdminPassword& adminPassword, countdown::Countdown& countdown,
          const QString& engineProxyRules);
    ~Form2() override;

    // Fills every control from the store, shows the dialog and applies the administrator lock.
    // `opener` is the main window whose menu opened it. Quick Save fills the Quick Save box
    // itself, first, and leaves it out here (`readQuickSave` false).
    void LoadOptionsDialog(Form1* opener, bool readQuickSave = true);
    // The controls the administrator lock disables, with the tab strip.
    void SetLockSetEnabled(bool enabled, bool includingCheck7 = true);
    QList<QPushButton*> lockSet() const;
    // The Timer page's countdown buttons and time-up choices.
    TimerPage& timerPage() const { return *timerPage_; }

    QTabBar* TabStrip1;
    QStackedWidget* pages;
    QList<QWidget*> Picture1;  // the four pages

    // Startup page.
    QPushButton* Check7;    // "Administrator "
    QLineEdit* Text1;       // password entry
    QPushButton* Command2;  // "Access"
    QPushButton* Command1;  // "Hint"
    QPushButton* Option5;   // Browser Startup "Minimized"
    QPushButton* Option6;   // "Normal"
    QPushButton* Option7;   // "Maximized"
    QPushButton* Check16;   // Address Bar "Enable"
    QPushButton* Check17;   // "Disable"
    QPushButton* Check5;    // Windows Startup "Manual"
    QPushButton* Check3;    // "Current User"
    QPushButton* Check4;    // "All Users"
    QPushButton* Check14;   // Modem "Auto Dialup"
    QPushButton* Check15;   // "Never Dialup"
    QPushButton* Check12;   // Modem Speaker "Turn On"
    QPushButton* Check13;   // "Turn Off"
    QTimer* Timer1;

    // Sites page.
    QLineEdit* Text2;               // "Home site:"
    QPushButton* Command4;          // "Use Current"
    QLineEdit* Text3;               // "Search site:"
    QPushButton* Command6;          // "Use Current"
    QPushButton* BrowseForFolders;  // "..."
    QLineEdit* Text18;              // "Quick Save:"
    QSlider* Slider1;               // "Clear typed URL History"
    QPushButton* Command7;          // "Clear Surf Buttons" "Now"

    // Settings page.
    QPushButton* Option2;  // " Optimize Speed" "Dialup"
    QPushButton* Option4;  // "Cable/DSL (small)"
    QPushButton* Option8;  // "Cable/DSL (Medium)"
    QPushButton* Option9;  // "Cable/DSL (Large)"
    QPushButton* Check1;   // "Downloads"
    QLabel* Label12;       // "Enabled" or "Disabled"
    QPushButton* Check18;  // Menu Arrows
    QLabel* Label42;       // "Hidden" or "Remove?"
    QPushButton* Check2;   // Proxy Settings
    QLabel* Label41;       // "Activate?" or "Activated"
    QLineEdit* Text4;      // HTTP server
    QLineEdit* Text5;      // HTTPS
    QLineEdit* Text6;      // FTP
    QLineEdit* Text7;      // Gopher
    QLineEdit* Text8;      // Socks
    QLineEdit* Text10;     // HTTP port
    QLineEdit* Text11;
    QLineEdit* Text12;
    QLineEdit* Text13;
    QLineEdit* Text14;

    // Timer page.
    QLineEdit* Text9;     // minutes
    QLineEdit* Text15;    // seconds
    QPushButton* Check8;  // "Be reminded that time is up."
    QPushButton* Check9;  // custom message
    QLineEdit* Text16;
    QPushButton* Check10;    // "Execute this program:"
    QLineEdit* Text17;       // "Program Path:"
    QPushButton* Check11;    // "Shutdown the computer. "
    QPushButton* Command8;   // "Start"
    QPushButton* Command9;   // "Pause"
    QPushButton* Command11;  // "Resume"
    QPushButton* Command10;  // "Reset"

  public slots:
    void on_TabStrip1_Click(int index);
    void on_Command2_Click();                // Access
    void on_Command2_Checked(bool granted);  // Access, once the password is checked
    void on_Command1_Click();                // Hint
    void on_Check7_Click();
    void on_Timer1_Timer();
    void on_Check16_Click();
    void on_Check17_Click();
    void on_Check18_Click();
    void on_Option5_Click();
    void on_Option6_Click();
    void on_Option7_Click();
    void on_Slider1_Click();
    void on_Command4_Click();
    void on_Command6_Click();

  public:
    // Steps 2 to 16 of opening the dialog: every control but the slider filled from the store,
    // without showing the dialog or deciding the lock.
    void FillFromStore(Form1* opener);
    // Shows the dialog above the window that opened it, centred on it when it was hidden.
    void ShowWithOwner(Form1* opener);

  public slots:
    // The close box and Escape close the dialog, and closing unloads it.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildStartupPage(QWidget* page);
    void buildSitesPage(QWidget* page);
    void buildSettingsPage(QWidget* page);
    void buildTimerPage(QWidget* page);
    QPushButton* graphical(QWidget* page, const QString& name, const QString& label,
                           const QColor& colour, double left, double top, double height = 255);
    QLabel* label(QWidget* page, const QString& text, double left, double top, double width,
                  double height = 255);
    QLineEdit* textBox(QWidget* page, const QString& name, const QString& label, double left,
                       double top, double width);
    QPushButton* command(QWidget* page, const QString& name, const QString& caption, double left,
                         double top, double width);
    void place(QWidget* w, double left, double top, double width, double height);
    void startupOptionClicked(QPushButton* clicked);

    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
    AdminPassword& adminPassword_;
    TimerPage* timerPage_;
};

// The colour of a graphical check box or option button.
void SetButtonColour(QPushButton* button, const QColor& colour);

}  // namespace quillane
