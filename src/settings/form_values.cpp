/*
 * Shows a stored value in a control only when its read succeeded, so a failed conversion keeps the
 * control's current state.
 */
#include "settings/form_values.h"

#include <QAbstractButton>
#include <QAction>
#include <QSlider>

namespace quillane {

void SetCheckedIfRead(QAbstractButton* box, std::optional<bool> checked) {
    if (checked) {
        box->setChecked(*checked);
    }
}

void SetCheckedIfRead(QAction* checkMark, std::optional<bool> checked) {
    if (checked) {
        checkMark->setChecked(*checked);
    }
}

void SetPositionIfRead(QSlider* slider, std::optional<int> position) {
    // A position outside the slider's range is dropped rather than clamped.
    if (position && *position >= slider->minimum() && *position <= slider->maximum()) {
        slider->setValue(*position);
    }
}

}  // namespace quillane
