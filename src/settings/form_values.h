#pragma once

#include <optional>

class QAbstractButton;
class QAction;
class QSlider;

namespace quillane {

// A stored value, as SettingsStore's typed reads give it, shown in a control. A value that
// failed its conversion leaves the control as it was; setting a new state runs the control's
// click behaviour.
void SetCheckedIfRead(QAbstractButton* box, std::optional<bool> checked);
void SetCheckedIfRead(QAction* checkMark, std::optional<bool> checked);
void SetPositionIfRead(QSlider* slider, std::optional<int> position);  // a position in range

}  // namespace quillane
