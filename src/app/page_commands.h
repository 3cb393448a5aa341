#pragma once

#include <QObject>

class QLineEdit;

namespace quillane {

class Form1;
class OpenForms;
class SettingsStore;
namespace platform {
class Desktop;
}

// The File and Edit commands of a main window, Find on this Page, View Source, the font sizes,
// and what the Preferences and Tools menus do when they open.
class PageCommands : public QObject {
  public:
    PageCommands(Form1& form, OpenForms& forms, SettingsStore& store, platform::Desktop& desktop);

    void mnusavepageas_Click();
    void mnuprintpreview_Click();
    void mnupagesetup_Click();
    void mnuprint_Click();
    void mnuproperties_Click();
    void mnuundo_Click();
    void mnuredo_Click();
    void mnucut_Click();
    void mnucopy_Click();
    void mnupaste1_Click();
    void mnuselectall_Click();
    void mnupaste_Click();  // "Find on this Page..."
    void mnuviewsource_Click();
    void mnutext_Click(int index);
    void mnuoptions_Open();
    void mnutools_Open();

  private:
    // The text box of the window that has the focus (the address bar's included), if any.
    QLineEdit* focusedTextBox() const;

    Form1& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
};

}  // namespace quillane
