#pragma once

#include <QObject>

namespace quillane {

class Form1;
class OpenForms;
namespace platform {
class Desktop;
}

// The My Sites commands of a main window: the press on the progress bar that opens My Sites,
// "&Add..." and "&Manage...".
class MySitesMenu : public QObject {
  public:
    MySitesMenu(Form1& form, OpenForms& forms, platform::Desktop& desktop);

    void ProgressBar1_MouseDown(int button, int shift, int x, int y);
    void mnufavsadd_Click();
    void mnumanage_Click();

  private:
    Form1& form_;
    OpenForms& forms_;
    platform::Desktop& desktop_;
};

}  // namespace quillane
