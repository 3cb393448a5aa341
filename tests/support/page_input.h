#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

namespace quillane {
class Form1;

namespace test {

// The real engine's page of a main window.
QWebEnginePage* PageOf(Form1* w);
// Runs a script in the page and waits for its result.
QVariant Eval(Form1* w, const QString& script);
// A real mouse click on the element with the given id, through the view's input widget. The page
// notes the press; a click it never saw (its renderer not taking input yet on a loaded machine)
// is made again, one it saw never is. False when the page never saw one.
bool ClickElement(Form1* w, const QString& id);

}  // namespace test
}  // namespace quillane
