// The shutdown of a main window, with the history limit, and Exit.
#include <QPushButton>
#include <QSlider>
#include <QStringListModel>

#include "app/application.h"
#include "app/history_file.h"
#include "app/main_window.h"
#include "options/options_dialog.h"
#include "settings/form_values.h"

namespace quillane {

void Form1::Form_Unload() {
    SettingsStore& store = app_.store();
    const QString historyPath = app_.historyFilePath();

    // 1. Count the history's lines: read through once, without keeping them (a history may
    // hold millions), where the hidden list of the designed window would hold every one.
    const qsizetype lines = history::CountLines(historyPath);

    // 2. and 3. The history limit.
    QSlider* limit = app_.options().Slider1;
    SetPositionIfRead(limit, store.ReadNumber(values::kHistoryLimit));
    const int position = limit->value();
    if (position >= 0 && position <= 3) {
        store.WriteNumber(values::kHistoryLimit, position);
        if (history::MustBeEmptied(position, lines)) {
            history::Empty(historyPath);
            if (Form1* primary = app_.primary()) {
                primary->ClearAddressList();
            }
        }
    }

    // 4. The shared windows go with any main window.
    app_.UnloadSharedWindows();
}

void Form1::on_mnunow1_Click() {
    app_.Exit(this);
}

}  // namespace quillane
