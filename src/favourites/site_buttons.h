#pragma once

#include <QObject>

namespace quillane {

class Form1;
class SettingsStore;

// The five site buttons of a main window: filled from the address bar by "A&dd to Button...",
// clicked (or Space or Enter while one has the focus) to open their address in their window.
class SiteButtons : public QObject {
  public:
    SiteButtons(Form1& form, SettingsStore& store);

    // "Clear Surf Buttons": every button empty again, its tip saying how it is filled.
    static void ClearAll(Form1* primary, SettingsStore& store);

    void mnuone_Click();
    void mnutwo_Click();
    void mnuthree_Click();
    void mnufour_Click();
    void mnufive_Click();
    void Image5_Click();
    void Image6_Click();
    void Image7_Click();
    void Image8_Click();
    void Image9_Click();

  private:
    Form1& form_;
    SettingsStore& store_;
};

}  // namespace quillane
