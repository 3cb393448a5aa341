#include "settings/form_values.h"

#include <QAbstractButton>
#include <QAction>
#include <QSlider>

namespace quillane {

void ReadCheckInto(QAbstractButton* box, const RegistryText& value) {
    const auto state = AsNumber(value);
    // A check box knows unchecked (0), checked (1) and greyed (2), which still counts as set.
    if (state && *state >= 0 && *state <= 2) {
        box->setChecked(*state != 0);
    }
}

void ReadYesNoInto(QAbstractButton* box, const RegistryText& value) {
    if (const auto yes = AsYesNo(value)) {
        box->setChecked(*yes);
    }
}

void ReadYesNoInto(QAction* checkMark, const RegistryText& value) {
    if (const auto yes = AsYesNo(value)) {
        checkMark->setChecked(*yes);
    }
}

void ReadPositionInto(QSlider* slider, const RegistryText& value) {
    const auto position = AsNumber(value);
    if (position && *position >= slider->minimum() && *position <= slider->maximum()) {
        slider->setValue(*position);
    }
}

}  // namespace quillane
