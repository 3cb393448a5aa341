#pragma once

#include "settings/settings_store.h"

class QAbstractButton;
class QAction;
class QSlider;

namespace quillane {

// Reading a stored value into a control by its encoding. A value that fails its conversion
// leaves the control as it was; setting a new state runs the control's click behaviour.
void ReadCheckInto(QAbstractButton* box, const RegistryText& value);  // "1"/"0"
void ReadYesNoInto(QAbstractButton* box, const RegistryText& value);  // "True"/"False"
void ReadYesNoInto(QAction* checkMark, const RegistryText& value);    // "True"/"False"
void ReadPositionInto(QSlider* slider, const RegistryText& value);    // a position in range

}  // namespace quillane
