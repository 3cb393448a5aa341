#pragma once

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace quillane::platform {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// The desktop's message boxes and common dialogs. A cancelled dialog gives the empty text or
// false.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // `defaultButton` is the one Enter presses (the first one when none is given); Escape
    // presses Cancel, else No.
    virtual MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                             MsgIcon icon, QWidget* parent = nullptr,
                             std::optional<MsgResult> defaultButton = std::nullopt) = 0;

    virtual QString GetSaveFileName(QWidget* parent, const QString& title,
                                    const QString& suggestedPath, const QString& filter) = 0;
    // A folder the user picks, starting at `startFolder`; "" when cancelled. Modal to `parent`.
    virtual QString BrowseForFolder(QWidget* parent, const QString& instruction,
                                    const QString& startFolder) = 0;

    virtual bool ExecPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    virtual bool ExecPageSetupDialog(QPrinter& printer, QWidget* parent) = 0;
    // Shows a preview of the pages `paint` draws on the printer it is given, with the paper,
    // orientation and margins of `printer`; true when the user asked to print from it.
    virtual bool ExecPrintPreview(QPrinter& printer, QWidget* parent,
                                  const std::function<void(QPrinter*)>& paint) = 0;
};

}  // namespace quillane::platform
