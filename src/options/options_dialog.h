#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace quillane {

class Application;

// The Options dialog. One per process; its controls hold the options that the main windows read
// into them, also while it is hidden.
class Form2 : public QDialog {
    Q_OBJECT
  public:
    explicit Form2(Application& app);

    // Graphical check boxes and option buttons: push buttons that stay down when set.
    QPushButton* Check14;  // Modem "Auto Dialup"
    QPushButton* Check15;  // "Never Dialup"
    QPushButton* Check16;  // Address Bar "Enable"
    QPushButton* Check17;  // "Disable"
    QPushButton* Check18;  // Menu Arrows
    QLabel* Label42;
    QPushButton* Option5;  // Browser Startup "Minimized"
    QPushButton* Option6;  // "Normal"
    QPushButton* Option7;  // "Maximized"
    QLineEdit* Text9;      // countdown minutes
    QLineEdit* Text15;     // countdown seconds
    QLineEdit* Text18;     // Quick Save folder
    QSlider* Slider1;      // history limit

  private slots:
    void on_Check14_Click();
    void on_Check15_Click();
    void on_Check16_Click();
    void on_Check17_Click();
    void on_Check18_Click();
    void on_Option5_Click();
    void on_Option6_Click();
    void on_Option7_Click();

  private:
    QPushButton* graphicalButton(const QString& name, const QString& label);
    void startupOptionClicked(QPushButton* clicked);

    Application& app_;
};

}  // namespace quillane
