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

class Application;
class Form1;

class SettingsStore;

// What the dialog's controls store when a change of their state runs their click behaviour; a
// start-up that runs while the dialog is not loaded stores the same.
// "Auto Dialup" (autoDial) or "Never Dialup": the system's two dialing values and both boxes.
void StoreDialupChoice(SettingsStore& store, bool autoDial);
// What an entry of the Timer page keeps of a text put into it: four characters at most, or
// nothing.
QString TimerEntryText(const QString& text);

// The Options dialog, "Quillane Options ", with its four tabs. One per process, built when it is
// first opened; while loaded, its controls hold the options that the main windows read into them,
// also while it is hidden.
class Form2 : public QDialog {
    Q_OBJECT
  public:
    explicit Form2(Application& app);
    ~Form2() override;

    // Fills every control from the store, shows the dialog and applies the administrator lock.
    // `opener` is the main window whose menu opened it. Quick Save fills the Quick Save box
    // itself, first, and leaves it out here (`readQuickSave` false).
    void LoadOptionsDialog(Form1* opener, bool readQuickSave = true);
    // The controls the administrator lock disables, with the tab strip.
    void SetLockSetEnabled(bool enabled, bool includingCheck7 = true);
    QList<QPushButton*> lockSet() const;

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
    void on_Check14_Click();
    void on_Check15_Click();
    void on_Check16_Click();
    void on_Check17_Click();
    void on_Check18_Click();
    void on_Option5_Click();
    void on_Option6_Click();
    void on_Option7_Click();
    void on_Slider1_Click();
    void on_Command4_Click();
    void on_Command6_Click();
    // Favourites: the Quick Save folder picker and "Clear Surf Buttons".
    void on_BrowseForFolders_Click();
    void on_Command7_Click();

    // Start at log-in, connection settings and the proxy (src/system).
    void on_Check5_Click();  // Windows Startup "Manual"
    void on_Check3_Click();  // "Current User"
    void on_Check4_Click();  // "All Users"
    void on_Option2_Click();
    void on_Option4_Click();
    void on_Option8_Click();
    void on_Option9_Click();
    void on_Check1_Click();  // Downloads
    void on_Check12_Click();
    void on_Check13_Click();
    void on_Check2_Click();  // Proxy Settings "Activate?"
    void on_Text4_Change();
    void on_Text5_Change();
    void on_Text6_Change();
    void on_Text7_Change();
    void on_Text8_Change();
    void on_Text10_Change();
    void on_Text11_Change();
    void on_Text12_Change();
    void on_Text13_Change();
    void on_Text14_Change();

    // --- The Timer page (src/timer): the countdown's entries and buttons, the time-up choices.
    void on_Text9_Change();
    void on_Text15_Change();
    void on_Command8_Click();   // Start
    void on_Command9_Click();   // Pause
    void on_Command11_Click();  // Resume
    void on_Command10_Click();  // Reset
    void on_Check8_Click();
    void on_Check9_Click();
    void on_Check10_Click();
    void on_Check11_Click();
    void on_Text16_Change();
    void on_Text17_Change();

  public:
    // The countdown's three states as the Timer page's buttons show them.
    enum class TimerState { Idle, Running, Paused };
    void ShowTimerButtons(TimerState state);
    // Minutes and seconds editable, or locked while a countdown started here runs.
    void SetTimerEntriesLocked(bool locked);
    // The four time-up choices from the store, each change running its click behaviour.
    void LoadTimeUpChoices();
    // After a time-up action: the entries unlocked, Start enabled, Pause and Reset disabled.
    void ResetTimerControls();

  private:
    void connectTimerPage();
    // --- end of the Timer page ---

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
    void connectFavourites();  // favourites

    // Start at log-in, connection settings and the proxy (src/system).
    void connectSystemIntegration();
    void receiveWindowClicked(QPushButton* clicked);
    void writeModemSpeaker(const QString& userInit);
    QList<QLineEdit*> proxyServerBoxes() const;
    QList<QLineEdit*> proxyPortBoxes() const;
    QString proxyStringFromBoxes() const;
    // After the user's own click on "Activate?": when the proxy applies, and which entries the
    // engine will not take. The dialog's fill sets the box without a word.
    void tellProxyOutcome();

    Application& app_;
};

// The colour of a graphical check box or option button.
void SetButtonColour(QPushButton* button, const QColor& colour);

}  // namespace quillane
