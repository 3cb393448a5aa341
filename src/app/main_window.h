#pragma once

#include <QMainWindow>
#include <QSet>

#include <optional>

#include "app/address_index.h"

class QAction;
class QIcon;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QStringListModel;
class QTimer;

namespace quillane {

class Application;
struct PreparedHistory;
class CountdownControls;
class DateDisplayTimer;
class FullScreen;
class MenuBarRows;
class NewWindows;
namespace platform {
class BrowserControl;
class NewWindowRequest;
}  // namespace platform

// The main window: the browser. The first one of the process is the primary main window;
// pop-ups, Spawn and Search make secondary ones of the same kind.
class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form1(Application& app);
    ~Form1() override;

    // The start-up; false when another copy of the program runs and this one must end.
    bool Form_Load();
    // Fits the browser control to the window.
    void Form_Resize();
    // The status labels sized to their text, their right edge where it was designed.
    void FitStatusLabels();
    bool isPrimary() const;
    // Shows the window in `state` (minimized, maximized or normal) so that the window manager
    // takes it, also when the window was already shown.
    void ShowInState(Qt::WindowStates state);
    // The oldest remaining window takes over when the primary main window closes: the
    // new-window mode can be changed from it again.
    void BecomePrimary();

    // File and Edit folded away behind ">" (the menu arrows), or shown with neither arrow.
    void SetMenusFolded(bool folded);
    // The menu bar, which wraps into rows; its items in their order.
    MenuBarRows* menuRows() const { return menuRows_; }
    // A page shown full screen in this window.
    FullScreen* fullScreen() const { return fullScreen_; }
    // The countdown: its tick, display and mirrors, and this window's Timer menu.
    CountdownControls& countdownControls() const { return *countdownControls_; }
    // The page's requests for new windows, the New Window modes, Spawn and Search.
    NewWindows& newWindows() const { return *newWindows_; }

    // The address list: loaded from the history, each visited address moved to its top.
    void LoadAddressList(const QStringList& entries);
    void LoadAddressList(PreparedHistory prepared);  // read and indexed already
    void ClearAddressList();
    // Puts the address at the top of the address list and in the address bar; `record` writes a
    // first-time address to the history file too.
    void MoveAddressToTop(const QString& address, bool record = true);
    // Sets the address text as a program step does: the Change behaviour runs.
    void SetAddressText(const QString& text);

    // Designed places and sizes are in twips; these convert at the screen's logical DPI.
    int ToPixels(double twips) const;
    double ToTwips(int pixels) const;

    // Controls.
    platform::BrowserControl* WebBrowser1;
    QComboBox* Combo1;
    QStringListModel* addressList;  // the list of Combo1
    QLabel* Image5;
    QLabel* Image6;
    QLabel* Image7;
    QLabel* Image8;
    QLabel* Image9;
    QProgressBar* ProgressBar1;
    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;
    DateDisplayTimer* Timer1;
    QTimer* Timer3;

    // The menu bar, left to right.
    QMenu* mnufile;
    QAction* mnusavepageas;
    QAction* mnuprintpreview;
    QAction* mnupagesetup;
    QAction* mnuprint;
    QAction* mnuproperties;
    QMenu* mnuedit;
    QAction* mnuundo;
    QAction* mnuredo;
    QAction* mnucut;
    QAction* mnucopy;
    QAction* mnupaste1;
    QAction* mnuselectall;
    QAction* mnupaste;  // "Find on this Page..."
    QAction* mnuviewsource;
    QAction* mnushow;
    QAction* mnuhide;
    QAction* mnuback;
    QAction* mnuforward;
    QAction* mnustop;
    QAction* mnurefresh;
    QAction* mnugo;
    QAction* mnuhome;
    QAction* mnusearch;
    QAction* mnuspawn;
    QMenu* mnusites;
    QAction* mnufavsadd;
    QAction* mnumanage;
    QMenu* mnuaddicon;
    QAction* mnuone;
    QAction* mnutwo;
    QAction* mnuthree;
    QAction* mnufour;
    QAction* mnufive;
    QAction* mnuquicksave;
    QMenu* mnuemail;
    QAction* mnuemailread;
    QMenu* mnutools;
    QAction* mnumyinfo;
    QMenu* mnuextras;
    QAction* mnunote;
    QAction* mnucalc;
    QAction* mnucdplayer;
    QMenu* mnuexplore;
    QAction* mnuhd;
    QAction* mnufind;
    QAction* mnurun;
    QAction* mnudos;
    QMenu* mnutimer;
    QAction* mnutimerstart;
    QAction* mnutimerpause;
    QAction* mnutimerreset;
    QMenu* mnuoptions;
    QAction* mnuquillane;
    QAction* mnuinternet;
    QMenu* mnunewwindow;
    QAction* mnunone;
    QAction* mnunewwsystray;
    QAction* mnunewnormal;
    QAction* mnumaximized;
    QMenu* mnuViewTextSize;
    QList<QAction*> mnutext;  // the five font sizes, index 0 to 4
    QMenu* mnuhelp;
    QAction* mnunow;
    QAction* mnuabout;
    QMenu* mnuexit;
    QAction* mnunow1;

  signals:
    // The shutdown has run; the window goes next.
    void unloaded(quillane::Form1* window);

  public slots:
    void on_mnunow1_Click();
    void on_mnushow_Click();
    void on_mnuhide_Click();
    void on_mnuquillane_Click();
    void on_Timer1_Timer();

    // The address bar.
    void on_Combo1_Change();
    void on_Combo1_Click();
    void on_Combo1_LostFocus();
    // A link, address or file dropped on the address bar.
    void on_Combo1_OLEDragDrop(const QString& address);
    // True when the key was handled here and must not reach the text box.
    bool on_Combo1_KeyDown(int key);
    void on_mnuback_Click();
    void on_mnuforward_Click();
    void on_mnustop_Click();
    void on_mnurefresh_Click();
    void on_mnugo_Click();
    void on_mnuhome_Click();
    // Ctrl+L, Alt+D and F6: the address text, selected, ready to be typed over.
    void focusAddressBar();

    // The browser control's events.
    void on_WebBrowser1_ProgressChange(int progress, int maximum);
    void on_WebBrowser1_DownloadBegin();
    void on_WebBrowser1_DownloadComplete();
    void on_WebBrowser1_NavigateComplete2(const QString& address);
    void on_WebBrowser1_TitleChange(const QString& title);
    void on_WebBrowser1_IconChange(const QIcon& icon);
    // The page's process ended: the caption, the progress bar and the status area say so.
    void on_WebBrowser1_PageEnded(const QString& why);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createMenuBar();
    void connectAddressBar();
    void connectBrowserEvents();
    // The features that own the handlers of this window's controls.
    void createFeatures();
    void createKeyboardShortcuts();
    void placeDesigned(QWidget* control, double left, double top, double width, double height);
    void Form_Unload();
    Form1& primaryWindow();
    void restoreStateSoon(Qt::WindowStates state);

    Application& app_;
    QWidget* client_;
    MenuBarRows* menuRows_ = nullptr;
    FullScreen* fullScreen_ = nullptr;
    CountdownControls* countdownControls_ = nullptr;
    NewWindows* newWindows_ = nullptr;
    bool unloaded_ = false;
    std::optional<Qt::WindowStates> stateAcrossNewSurface_;
    std::optional<Qt::WindowStates> restoringState_;  // told again once the new window is up
    bool completionOff_ = false;
    bool listUpdating_ = false;
    AddressIndex addressIndex_;
    // Listed addresses the history file does not hold (pages went to them by themselves).
    QSet<QString> unrecorded_;
    QString shownDate_;  // what the date display's last tick put into Label2
};

// A timer's enabled state: a running timer is an enabled one.
void SetTimerEnabled(QTimer* timer, bool enabled);
bool TimerEnabled(const QTimer* timer);
void SetTimerEnabled(DateDisplayTimer* timer, bool enabled);
bool TimerEnabled(const DateDisplayTimer* timer);

}  // namespace quillane
