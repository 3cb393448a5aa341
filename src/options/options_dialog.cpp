#include "options/options_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/application.h"

namespace quillane {

Form2::Form2(Application& app) : QDialog(nullptr), app_(app) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Quillane Options "));
    auto* layout = new QFormLayout(this);

    Check14 = graphicalButton(QStringLiteral("Check14"), QStringLiteral("Auto Dialup"));
    Check15 = graphicalButton(QStringLiteral("Check15"), QStringLiteral("Never Dialup"));
    Check16 = graphicalButton(QStringLiteral("Check16"), QStringLiteral("Enable"));
    Check17 = graphicalButton(QStringLiteral("Check17"), QStringLiteral("Disable"));
    Check18 = graphicalButton(QStringLiteral("Check18"), QStringLiteral("Menu Arrows"));
    Label42 = new QLabel(QStringLiteral("Hidden"), this);
    Label42->setObjectName(QStringLiteral("Label42"));
    Option5 = graphicalButton(QStringLiteral("Option5"), QStringLiteral("Minimized"));
    Option6 = graphicalButton(QStringLiteral("Option6"), QStringLiteral("Normal"));
    Option7 = graphicalButton(QStringLiteral("Option7"), QStringLiteral("Maximized"));
    Option7->setChecked(true);  // set as designed

    const auto textBox = [this](const QString& name, const QString& label) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setAccessibleName(label);
        return box;
    };
    Text9 = textBox(QStringLiteral("Text9"), QStringLiteral("Minutes"));
    Text15 = textBox(QStringLiteral("Text15"), QStringLiteral("Seconds"));
    Text18 = textBox(QStringLiteral("Text18"), QStringLiteral("Quick Save:"));
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Clear typed URL History"));
    Slider1->setRange(0, 3);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);

    for (QPushButton* b :
         {Option5, Option6, Option7, Check16, Check17, Check14, Check15, Check18}) {
        layout->addRow(b->accessibleName(), b);
    }
    layout->addRow(Label42);
    layout->addRow(Text9->accessibleName(), Text9);
    layout->addRow(Text15->accessibleName(), Text15);
    layout->addRow(Text18->accessibleName(), Text18);
    layout->addRow(Slider1->accessibleName(), Slider1);

    // A change of state, by the user or by a program step, runs the control's click behaviour.
    connect(Check14, &QPushButton::toggled, this, &Form2::on_Check14_Click);
    connect(Check15, &QPushButton::toggled, this, &Form2::on_Check15_Click);
    connect(Check16, &QPushButton::toggled, this, &Form2::on_Check16_Click);
    connect(Check17, &QPushButton::toggled, this, &Form2::on_Check17_Click);
    connect(Check18, &QPushButton::toggled, this, &Form2::on_Check18_Click);
    connect(Option5, &QPushButton::toggled, this, &Form2::on_Option5_Click);
    connect(Option6, &QPushButton::toggled, this, &Form2::on_Option6_Click);
    connect(Option7, &QPushButton::toggled, this, &Form2::on_Option7_Click);
}

QPushButton* Form2::graphicalButton(const QString& name, const QString& label) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setAccessibleName(label);
    button->setCheckable(true);
    button->setFixedSize(17, 17);
    return button;
}

}  // namespace quillane
