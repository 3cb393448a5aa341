#pragma once

#include <QObject>

namespace quillane {

class Form1;
class Form2;
class OpenForms;
class SettingsStore;
namespace platform {
class Desktop;
}

// Quick Save: the page of a main window saved as a shortcut file in the Quick Save folder with
// one command.
class QuickSave : public QObject {
  public:
    QuickSave(Form1& form, OpenForms& forms, SettingsStore& store, platform::Desktop& desktop);

    void mnuquicksave_Click();

  private:
    // No folder chosen yet: the user is told so and taken to where it is chosen.
    void quickSavePrelude();

    Form1& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
};

// The favourites' controls of the Options dialog's Sites page: the Quick Save folder picker and
// "Clear Surf Buttons".
class FavouritesOptions : public QObject {
  public:
    FavouritesOptions(Form2& form, OpenForms& forms, SettingsStore& store,
                      platform::Desktop& desktop);

    void BrowseForFolders_Click();
    void Command7_Click();

  private:
    Form2& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
};

}  // namespace quillane
