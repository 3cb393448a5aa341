#pragma once

#include <QString>

namespace quillane::platform {

// A start that cannot run ends with status 1 and a sentence that names the cause and what to do,
// never with an abort or with nothing said.

// Writes "quillane: " and the sentence to standard error.
void TellCannotStart(const QString& sentence);

// The sentence when there is no window system to show windows on: the user chose none
// (QT_QPA_PLATFORM) and neither DISPLAY nor WAYLAND_DISPLAY is set; "" otherwise.
QString NoDisplayProblem();

// The sentence when the folder of the user's own files (which the engine's data goes to as
// well) cannot be made or written to; "" when it can.
QString ProgramFolderProblem(const QString& folder);

// For as long as it lives, a fatal message of the toolkit's (a display that does not answer, a
// part of the web engine that is missing) ends the program with status 1 and a sentence on
// standard error instead of an abort. `chosenPlatform` is the window system the program chose
// itself (ChooseQtPlatform), "" when the user chose one or none was there.
class FatalStartMessages {
  public:
    explicit FatalStartMessages(const QString& chosenPlatform);
    ~FatalStartMessages();
    FatalStartMessages(const FatalStartMessages&) = delete;
    FatalStartMessages& operator=(const FatalStartMessages&) = delete;

    // The sentence for one of the toolkit's fatal messages.
    static QString SentenceFor(const QString& message, const QString& chosenPlatform);
};

}  // namespace quillane::platform
