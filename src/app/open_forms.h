#pragma once

#include <QList>

namespace quillane {

class Form1;
class Form2;
class Form3;
class Form4;
class Form6;

// The process's forms as a feature reaches them: the main windows, and the shared dialogs that
// are loaded on first use. The Application holds them; a feature sees this much of it.
class OpenForms {
  public:
    // The first main window still open; none once the last one has gone.
    virtual Form1* primary() const = 0;
    virtual const QList<Form1*>& mainWindows() const = 0;
    // A new main window after its start-up; none when it could not be made.
    virtual Form1* LoadMainWindow() = 0;
    // The Options dialog, loaded hidden on first use.
    virtual Form2& options() = 0;
    virtual Form2* optionsIfLoaded() const = 0;
    virtual void optionsClosed() = 0;
    // The password dialog, loaded on first use.
    virtual Form3& passwordDialog() = 0;
    virtual Form3* passwordDialogIfLoaded() const = 0;
    // The About box, loaded on first use.
    virtual Form4& about() = 0;
    // My Sites, loaded on first use and unloaded when the user closes it.
    virtual Form6& mySites() = 0;
    virtual void mySitesClosed() = 0;

    // The primary main window, or `fallback` once there is none (a window closing last).
    Form1& primaryOr(Form1& fallback) const {
        Form1* first = primary();
        return first ? *first : fallback;
    }

  protected:
    ~OpenForms() = default;
};

}  // namespace quillane
