// Wiring of the Options dialog's system controls: start at log-in, connection settings and the
// proxy. A change of state or text, by the user or by the dialog fill, runs the handler.
#include <QLineEdit>
#include <QPushButton>

#include "options/options_dialog.h"

namespace quillane {

void Form2::connectSystemIntegration() {
    const std::pair<QPushButton*, void (Form2::*)()> clicks[] = {
        {Check5, &Form2::on_Check5_Click},   {Check3, &Form2::on_Check3_Click},
        {Check4, &Form2::on_Check4_Click},   {Option2, &Form2::on_Option2_Click},
        {Option4, &Form2::on_Option4_Click}, {Option8, &Form2::on_Option8_Click},
        {Option9, &Form2::on_Option9_Click}, {Check1, &Form2::on_Check1_Click},
        {Check12, &Form2::on_Check12_Click}, {Check13, &Form2::on_Check13_Click},
        {Check2, &Form2::on_Check2_Click}};
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::toggled, this, handler);
    }
    connect(Check2, &QPushButton::clicked, this, &Form2::tellProxyOutcome);
    const std::pair<QLineEdit*, void (Form2::*)()> edits[] = {
        {Text4, &Form2::on_Text4_Change},   {Text5, &Form2::on_Text5_Change},
        {Text6, &Form2::on_Text6_Change},   {Text7, &Form2::on_Text7_Change},
        {Text8, &Form2::on_Text8_Change},   {Text10, &Form2::on_Text10_Change},
        {Text11, &Form2::on_Text11_Change}, {Text12, &Form2::on_Text12_Change},
        {Text13, &Form2::on_Text13_Change}, {Text14, &Form2::on_Text14_Change}};
    for (const auto& [box, handler] : edits) {
        connect(box, &QLineEdit::textChanged, this, handler);
    }

    // Settings that Linux tunes itself: the choice is kept, and the tip says so.
    const QString receiveWindowTip =
        tr("Linux sizes the TCP receive window itself; this choice is kept but changes nothing.");
    for (QPushButton* button : {Option2, Option4, Option8, Option9}) {
        button->setToolTip(receiveWindowTip);
    }
    const QString speakerTip =
        tr("Linux sets up modems itself; this choice is kept but changes nothing.");
    for (QPushButton* button : {Check12, Check13}) {
        button->setToolTip(speakerTip);
    }
}

}  // namespace quillane
