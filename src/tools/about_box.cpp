/*
 * Builds the modeless, frameless About box from absolutely placed widgets whose sizes are given in
 * twips and converted to pixels for the screen's DPI. label() sets the font, colour and geometry
 * for each text. link() builds on it to turn a text into a keyboard-reachable rich-text link wired
 * to its own handler, which hands an address to the desktop. Close and Escape both end in
 * on_Command1_Click, which hides the box and brings the primary window forward. paintEvent draws
 * the border that a window without a frame would otherwise lack.
 */
#include "tools/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "tools/program_icon.h"
#include "tools/project_addresses.h"

namespace quillane {

// With no parent the box is a top-level window of its own. forms_ and desktop_ are references, so
// the objects they refer to must outlive the box.
Form4::Form4(OpenForms& forms, platform::Desktop& desktop)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), forms_(forms), desktop_(desktop) {
    setObjectName(QStringLiteral("Form4"));
    // There is no title bar; the name is for window lists and assistive tools.
    setWindowTitle(tr("About Quillane"));
    setAccessibleName(tr("About Quillane"));
    setModal(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Every geometry goes through px(). A twip is 1/1440 inch, so at 96 DPI the 5040 twips here
    // come to 336 pixels.
    setFixedSize(px(5040), px(5055));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(3);
    Shape1->setGeometry(px(120), px(120), px(4815), px(4815));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Quillane"));
    Image1->setGeometry(px(2400), px(1080), px(480), px(480));
    // The pixmap is requested at the label's size and the window's device pixel ratio, so it stays
    // sharp on scaled screens.
    Image1->setPixmap(tools::ProgramIcon().pixmap(Image1->size(), devicePixelRatioF()));

    const QColor blue(0, 0, 255);
    const QColor red(255, 0, 0);
    const QColor windowText = palette().color(QPalette::WindowText);
    // The runs of blanks inside these texts are part of the layout, and word wrap breaks the lines
    // on them, so they must be kept as written.
    Label2 = label("Label2",
                   QStringLiteral("         Exclusively designed for            Windows "
                                  "95/98/ME/NT/2000/XP                 Operating Systems"),
                   720, 1800, 3615, 855, 9.75, windowText);
    Label3 = label("Label3",
                   QStringLiteral("Please communicate all correspondence to:            "
                                  "       "),
                   720, 2760, 3855, 255, 8.25, blue);
    Label6 =
        link("Label6", tools::kProjectMail, 1560, 3000, 2295, 8.25, blue, &Form4::on_Label6_Click);
    Label4 =
        label("Label4", QStringLiteral("Developer: Brenvale"), 240, 3480, 3015, 255, 8.25, red);
    Label5 = link("Label5", tools::kProjectWeb, 240, 3720, 3975, 8.25, windowText,
                  &Form4::on_Label5_Click);
    Label7 = link("Label7", tools::kDownloadsCredit, 240, 4080, 4455, 8.25, blue,
                  &Form4::on_Label7_Click);

    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Close"));
    Command1->setGeometry(px(4080), px(4440), px(735), px(375));
    // As the default button, Close is what Enter activates through QDialog's default-button
    // handling.
    Command1->setDefault(true);
    Command1->setFocus(Qt::OtherFocusReason);
    connect(Command1, &QPushButton::clicked, this, &Form4::on_Command1_Click);

    // Close first, then the three lines, then round again.
    setTabOrder(Command1, Label6);
    setTabOrder(Label6, Label5);
    setTabOrder(Label5, Label7);
}

Form4::~Form4() = default;

// The DPI is read from the desktop on each call, and each call rounds its value separately.
int Form4::px(double twips) const {
    return TwipsToPixels(twips, desktop_.ScreenDpi());
}

QLabel* Form4::label(const char* name, const QString& text, double left, double top, double width,
                     double height, double points, const QColor& colour) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    // The accessible name uses the simplified text, so the blanks that serve line breaking are not
    // read out.
    l->setAccessibleName(text.simplified());
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The designed face where there is one, else one of the same widths, so that the lines
    // break where the blanks in the texts put them.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    // Every label is bold at its own point size, from 8.25 to 9.75 here.
    font.setBold(true);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    // The link colour is set too, so a label turned into a link by link() keeps the same colour.
    p.setColor(QPalette::Link, colour);
    l->setPalette(p);
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

QLabel* Form4::link(const char* name, const QString& text, double left, double top, double width,
                    double points, const QColor& colour, void (Form4::*handler)()) {
    // A link always gets a height of 255 twips, one line at these sizes.
    QLabel* l = label(name, text, left, top, width, 255, points, colour);
    // A link, so that the keyboard reaches it too (Tab, then Enter).
    l->setTextFormat(Qt::RichText);
    // In the label's own colour: a rich-text link would otherwise take the palette's link blue.
    l->setText(
        QStringLiteral("<a href=\"open\" style=\"text-decoration: underline; color: %2\">%1</a>")
            .arg(text.toHtmlEscaped(), colour.name()));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setFocusPolicy(Qt::TabFocus);
    l->setCursor(Qt::PointingHandCursor);
    // linkActivated carries the href, and Qt drops it because the handler takes no arguments.
    connect(l, &QLabel::linkActivated, this, handler);
    return l;
}

void Form4::ShowFrom(Form1* owner) {
    // The box is centred only when it is not yet visible, so calling this again leaves a box the
    // user has moved where it is; with no owner, its position is left alone.
    if (owner && !isVisible()) {
        move(owner->frameGeometry().center() - rect().center());  // centred on its owner
    }
    show();
    raise();
    activateWindow();
    // Focus goes back to Close on every showing, since it may have been left on a link.
    Command1->setFocus(Qt::OtherFocusReason);
}

void Form4::on_Command1_Click() {
    hide();
    if (Form1* primary = forms_.primary()) {
        // Only the minimised flag is cleared, so a window that was maximised comes back maximised.
        if (primary->isMinimized()) {
            primary->setWindowState(primary->windowState() & ~Qt::WindowMinimized);
        }
        primary->show();
        primary->raise();
        primary->activateWindow();
    }
}

// Escape reaches reject(), so it hides the box the same way instead of ending the dialog with a
// result.
void Form4::reject() {
    on_Command1_Click();
}

void Form4::on_Label6_Click() {
    // The address shown on the label is reused with a mailto: scheme, so the desktop passes it to
    // its mail handler.
    desktop_.OpenDocument(QStringLiteral("mailto:") + tools::kProjectMail);
}

void Form4::on_Label5_Click() {
    desktop_.OpenDocument(tools::kProjectWeb);
}

void Form4::on_Label7_Click() {
    desktop_.OpenDocument(tools::kProjectDownloads);
}

void Form4::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The thin border a window without a title bar still has.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so adjusted(0,0,-1,-1) keeps the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quillane
