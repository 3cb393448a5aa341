/*
 * Builds the four-tab Options dialog in code and wires its signals. Small factory helpers size and
 * place each control from twip coordinates scaled by the screen DPI, and store it in the public
 * members that the rest of the program reads and writes. The tab strip drives a stacked widget of
 * four pages. Colour-coded checkable push buttons stand in for check boxes and option buttons, and
 * OptionButton will not clear itself on a click. The constructor builds every page before it
 * connects signals, because the connected controls exist only after that, and then hands the
 * finished dialog to the feature objects that attach their own behaviour.
 */
#include "options/options_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "app/open_forms.h"
#include "favourites/quick_save.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "settings/settings_store.h"
#include "system/autodial.h"
#include "system/connection_tuning.h"
#include "system/proxy_settings.h"
#include "system/startup_registration.h"
#include "timer/timer_page.h"

namespace quillane {
namespace {

// These are the colours the pages give their graphical buttons; all buttons of one group share one
// colour.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 192, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kOrange(255, 128, 0);

// Darker when set; a black box, which cannot get darker, turns grey instead.
QColor pressedColour(const QColor& colour) {
    // For example, pure red (255,0,0) has value 255 and darkens to about (170,0,0), its value
    // divided by 1.5. Black has value 0, which is below the 64 cut-off, so it takes the fixed
    // grey.
    return colour.value() < 64 ? QColor(112, 112, 112) : colour.darker(150);
}

}  // namespace

// One style sheet carries four colours: the plain colour, its pressed shade, and a greyed form of
// each. The checked, focus and disabled selectors pick among them, so the look follows the
// button's state with no further code.
void SetButtonColour(QPushButton* button, const QColor& colour) {
    // A set box looks pressed in: darker, with a dark sunken border, so it stands out at a glance.
    // A locked box is greyed, its colour only hinted at, with a dashed border.
    const auto greyed = [](const QColor& c) {
        // The greyed form averages one part colour with three parts light grey, using integer
        // division. Red (255,0,0) becomes ((255+600)/4, 600/4, 600/4) = (213,150,150).
        const QColor grey(200, 200, 200);
        return QColor((c.red() + 3 * grey.red()) / 4, (c.green() + 3 * grey.green()) / 4,
                      (c.blue() + 3 * grey.blue()) / 4);
    };
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; }"
                       "QPushButton:checked { background-color: %2; border: 3px inset black; }"
                       "QPushButton:focus { border: 2px dotted black; }"
                       "QPushButton:checked:focus { border: 3px dotted black; }"
                       "QPushButton:disabled { background-color: %3; border: 1px dashed gray; }"
                       "QPushButton:checked:disabled { background-color: %4;"
                       " border: 3px inset gray; }")
            .arg(colour.name(), pressedColour(colour).name(), greyed(colour).name(),
                 greyed(pressedColour(colour)).name()));
}

// An option button stays set when it is clicked again; only another button of its group, or
// the program, clears it.
class OptionButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // QAbstractButton calls this on a click, in place of its plain toggle. A cleared button
    // becomes set, and a set one is left alone, so a repeat click emits no toggled signal.
    void nextCheckState() override {
        if (!isChecked()) {
            setChecked(true);
        }
    }
};

// The dialog has no parent widget, so it is a top-level window of its own.
Form2::Form2(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop,
             AdminPassword& adminPassword, countdown::Countdown& countdown,
             const QString& engineProxyRules)
    : QDialog(nullptr),
      forms_(forms),
      store_(store),
      desktop_(desktop),
      adminPassword_(adminPassword) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Quillane Options "));
    // The frame has a title and a close box only, with no minimize or maximize buttons, and it
    // cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The 8-point font is set on the dialog, so every control the builders create inherits it.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    const double dpi = desktop_.ScreenDpi();
    // Like every place() call, the size is given in twips and converted with the screen's DPI.
    setFixedSize(TwipsToPixels(4785, dpi), TwipsToPixels(5670, dpi));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(tr("Options pages"));
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    // The captions keep their leading spaces; narrow padding lets all four tabs fit the strip.
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px 3px 0px; border: 1px solid #a0a0a0; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #dcdcdc;"
        " margin-top: 2px; }"
        "QTabBar::tab:selected { background: palette(window); margin-top: 0px; font-weight: bold; }"
        "QTabBar::tab:focus { text-decoration: underline; }"));
    // Each tab carries a key string as its data. The tabs are added in the same order as the pages
    // below, because on_TabStrip1_Click uses the tab index directly as the page index.
    const std::pair<const char*, const char*> tabs[] = {{"     Startup", "test1"},
                                                        {"       Sites", "test2"},
                                                        {"     Settings", "test3"},
                                                        {"      Timer", "test4"}};
    for (const auto& [caption, key] : tabs) {
        const int index = TabStrip1->addTab(QString::fromLatin1(caption));
        TabStrip1->setTabData(index, QString::fromLatin1(key));
    }
    place(TabStrip1, 240, 240, 4335, 360);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // The stack starts where the strip ends: top 600 is the strip's top of 240 plus its height of
    // 360, and both are 4335 wide.
    place(pages, 240, 600, 4335, 4815);
    pages->setFrameShape(QFrame::StyledPanel);
    // Four blank pages are kept in Picture1 as indexes 0 to 3, in tab order; the build calls below
    // fill them.
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(pages);
        page->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        page->setAutoFillBackground(true);
        pages->addWidget(page);
        Picture1 << page;
    }
    // These calls must come before the connect calls, which use controls the builders create.
    buildStartupPage(Picture1[0]);
    buildSitesPage(Picture1[1]);
    buildSettingsPage(Picture1[2]);
    buildTimerPage(Picture1[3]);
    // Page 0 matches the strip, whose first added tab is the current one.
    pages->setCurrentIndex(0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This is a single-shot timer of 1.5 seconds: each start runs on_Timer1_Timer once.
    Timer1->setInterval(1500);
    Timer1->setSingleShot(true);

    connect(TabStrip1, &QTabBar::currentChanged, this, &Form2::on_TabStrip1_Click);
    connect(Timer1, &QTimer::timeout, this, &Form2::on_Timer1_Timer);
    connect(Command2, &QPushButton::clicked, this, &Form2::on_Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::on_Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::on_Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2::on_Command6_Click);
    // Pressing Enter in the password box acts like the Access button.
    connect(Text1, &QLineEdit::returnPressed, this, &Form2::on_Command2_Click);
    Slider1->installEventFilter(this);
    // The pages can be turned from the keyboard, unless the lock holds the strip.
    const auto turnPage = [this](int step) {
        if (TabStrip1->isEnabled()) {
            // Adding 4 before the modulo keeps the result non-negative. From tab 0, a step of -1
            // gives (0 - 1 + 4) % 4 = 3, the last tab; from tab 3, a step of 1 gives 0.
            TabStrip1->setCurrentIndex((TabStrip1->currentIndex() + step + 4) % 4);
        }
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [turnPage] { turnPage(1); });
    // Qt reports Shift+Tab as Backtab, so Backtab is the key bound for turning back.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this),
            &QShortcut::activated, this, [turnPage] { turnPage(-1); });
    // A change of state, by the user or by a program step, runs the control's click behaviour.
    const std::pair<QPushButton*, void (Form2::*)()> clicks[] = {
        {Check7, &Form2::on_Check7_Click},   {Check16, &Form2::on_Check16_Click},
        {Check17, &Form2::on_Check17_Click}, {Check18, &Form2::on_Check18_Click},
        {Option5, &Form2::on_Option5_Click}, {Option6, &Form2::on_Option6_Click},
        {Option7, &Form2::on_Option7_Click}};
    for (const auto& [button, handler] : clicks) {
        // Each handler is connected to toggled, not clicked, so a setChecked call from code also
        // runs it.
        connect(button, &QPushButton::toggled, this, handler);
    }
    // The pages' own features, each wired to its controls.
    new FavouritesOptions(*this, forms, store, desktop);
    new StartupRegistration(*this, store, desktop);
    new ConnectionTuning(*this, store, desktop);
    new Autodial(*this, store);
    new ProxySettings(*this, store, desktop, engineProxyRules);
    // Only the Timer page's object is kept, because timerPage() returns it.
    timerPage_ = new TimerPage(*this, forms, store, desktop, countdown);
}

Form2::~Form2() = default;

// Every coordinate and size is in twips. Each one is converted on its own, using the DPI read
// again on each call.
void Form2::place(QWidget* w, double left, double top, double width, double height) {
    const double dpi = desktop_.ScreenDpi();
    w->setGeometry(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                   TwipsToPixels(height, dpi));
}

QPushButton* Form2::graphical(QWidget* page, const QString& name, const QString& labelText,
                              const QColor& colour, double left, double top, double height) {
    // Buttons whose names start with Option get the non-clearing OptionButton; Check buttons
    // toggle normally.
    QPushButton* button =
        name.startsWith(QLatin1String("Option")) ? new OptionButton(page) : new QPushButton(page);
    button->setObjectName(name);
    // Captions such as "Administrator " carry spaces, which are trimmed from the accessible name.
    button->setAccessibleName(labelText.trimmed());
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    SetButtonColour(button, colour);
    place(button, left, top, 255, height);
    if (!labelText.isEmpty()) {
        // The caption runs to the page's edge at most.
        QLabel* caption =
            label(page, labelText, left + 360, top, std::min(1900.0, 4335 - (left + 360) - 30));
        caption->setBuddy(button);
    }
    return button;
}

QLabel* Form2::label(QWidget* page, const QString& text, double left, double top, double width,
                     double height) {
    auto* l = new QLabel(text, page);
    // A label wraps only when it is taller than one 255-twip line, as are the 390- and 420-high
    // captions on the Timer page.
    l->setWordWrap(height > 255);
    place(l, left, top, width, height);
    return l;
}

QLineEdit* Form2::textBox(QWidget* page, const QString& name, const QString& labelText, double left,
                          double top, double width) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setAccessibleName(labelText.trimmed());
    // All text boxes are 285 twips high.
    place(box, left, top, width, 285);
    return box;
}

QPushButton* Form2::command(QWidget* page, const QString& name, const QString& caption, double left,
                            double top, double width) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(name);
    // All command buttons are 330 twips high.
    place(button, left, top, width, 330);
    return button;
}

namespace {

// The helper restyles a label in place and returns it, so it can wrap a label() call. The default
// invalid colour leaves the palette's text colour.
QLabel* heading(QLabel* l, bool bold, bool underline, const QColor& colour = QColor()) {
    QFont f = l->font();
    f.setBold(bold);
    f.setUnderline(underline);
    l->setFont(f);
    if (colour.isValid()) {
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    }
    return l;
}

}  // namespace

void Form2::buildStartupPage(QWidget* page) {
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Box);
    // The red frame groups the administrator controls with the red Check7.
    frame->setStyleSheet(QStringLiteral("QFrame { color: rgb(255, 0, 0); }"));
    // The administrator group keeps to the left column: "Windows Startup" begins at the top
    // of the right one.
    place(frame, 60, 60, 2460, 1080);
    heading(label(page, QStringLiteral("Administrator "), 120, 100, 1800), true, true, kRed);
    Check7 = graphical(page, QStringLiteral("Check7"), QString(), kRed, 120, 400);
    // Check7 has no caption, so its accessible name is set by hand.
    Check7->setAccessibleName(QStringLiteral("Administrator"));
    Text1 = textBox(page, QStringLiteral("Text1"), tr("Administrator password"), 480, 385, 1920);
    Text1->setEchoMode(QLineEdit::Password);
    // Each typed character shows as a star, whatever the style's own mask.
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Command2 = command(page, QStringLiteral("Command2"), QStringLiteral("Access"), 480, 740, 900);
    Command1 = command(page, QStringLiteral("Command1"), QStringLiteral("Hint"), 1500, 740, 900);

    heading(label(page, QStringLiteral("Browser Startup"), 120, 1260, 2000), true, true);
    Option5 =
        graphical(page, QStringLiteral("Option5"), QStringLiteral("Minimized"), kOrange, 120, 1560);
    Option6 =
        graphical(page, QStringLiteral("Option6"), QStringLiteral("Normal"), kOrange, 120, 1920);
    Option7 =
        graphical(page, QStringLiteral("Option7"), QStringLiteral("Maximized"), kOrange, 120, 2280);
    {
        // Maximized is the default. The blocker stops this first setChecked from signalling.
        const QSignalBlocker designed(Option7);
        Option7->setChecked(true);  // set as designed
    }

    heading(label(page, QStringLiteral("Address Bar"), 120, 2760, 2000), false, true);
    Check16 =
        graphical(page, QStringLiteral("Check16"), QStringLiteral("Enable"), kBlue, 120, 3060);
    Check17 =
        graphical(page, QStringLiteral("Check17"), QStringLiteral("Disable"), kBlue, 120, 3420);

    // The right column starts at 2640, clear of the frame's right edge at 60 + 2460 = 2520.
    heading(label(page, QStringLiteral("Windows Startup"), 2640, 420, 1650), true, true);
    Check5 = graphical(page, QStringLiteral("Check5"), QStringLiteral("Manual"), kGreen, 2640, 720);
    Check3 = graphical(page, QStringLiteral("Check3"), QStringLiteral("Current User"), kGreen, 2640,
                       1080);
    Check4 =
        graphical(page, QStringLiteral("Check4"), QStringLiteral("All Users"), kGreen, 2640, 1440);

    heading(label(page, QStringLiteral("Modem "), 2640, 2100, 1650), false, true);
    Check14 = graphical(page, QStringLiteral("Check14"), QStringLiteral("Auto Dialup"), kBlue, 2640,
                        2400);
    Check15 = graphical(page, QStringLiteral("Check15"), QStringLiteral("Never Dialup"), kBlue,
                        2640, 2760);

    heading(label(page, QStringLiteral("Modem Speaker"), 2640, 3540, 1650), false, true);
    Check12 =
        graphical(page, QStringLiteral("Check12"), QStringLiteral("Turn On"), kYellow, 2640, 3840);
    Check13 =
        graphical(page, QStringLiteral("Check13"), QStringLiteral("Turn Off"), kYellow, 2640, 4200);
}

void Form2::buildSitesPage(QWidget* page) {
    label(page, QStringLiteral("Home site:"), 120, 120, 2000);
    Text2 = textBox(page, QStringLiteral("Text2"), QStringLiteral("Home site:"), 120, 400, 2900);
    // The button sits 22 twips above its box, so the 330-high button and the 285-high box share a
    // centre line near 543.
    Command4 =
        command(page, QStringLiteral("Command4"), QStringLiteral("Use Current"), 3120, 378, 1095);
    label(page, QStringLiteral("Search site:"), 120, 840, 2000);
    Text3 = textBox(page, QStringLiteral("Text3"), QStringLiteral("Search site:"), 120, 1120, 2900);
    Command6 =
        command(page, QStringLiteral("Command6"), QStringLiteral("Use Current"), 3120, 1098, 1095);
    label(page, QStringLiteral("Quick Save:"), 120, 1560, 2000);
    BrowseForFolders =
        command(page, QStringLiteral("BrowseForFolders"), QStringLiteral("..."), 120, 1818, 420);
    BrowseForFolders->setAccessibleName(tr("Choose the Quick Save folder"));
    Text18 =
        textBox(page, QStringLiteral("Text18"), QStringLiteral("Quick Save:"), 600, 1840, 3615);

    label(page, QStringLiteral("Clear typed URL History"), 120, 2400, 3000);
    Slider1 = new QSlider(Qt::Horizontal, page);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Clear typed URL History"));
    // The slider has four positions, 0 to 3, one for each mark below, and a page step of 1.
    Slider1->setRange(0, 3);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    place(Slider1, 240, 2680, 3840, 400);
    // Each mark under its tick, kept inside the page.
    const char* marks[] = {"On Exit", ">100", ">200", ">300"};
    // The ticks are taken as 90 twips in from each end of the slider, which runs from 240 to 4080,
    // giving a first tick at 330 and a last tick at 3990.
    const double firstTick = 240 + 90, lastTick = 240 + 3840 - 90, markWidth = 800;
    for (int i = 0; i < 4; ++i) {
        // The ticks lie 3660 / 3 = 1220 twips apart: 330, 1550, 2770 and 3990.
        const double tick = firstTick + i * (lastTick - firstTick) / 3;
        // Each mark is centred on its tick, then clamped. Mark 0 would start at 330 - 400 = -70
        // and moves to 0. Mark 3 would start at 3590 and stops at 4335 - 800 - 30 = 3505.
        const double left = std::clamp(tick - markWidth / 2, 0.0, 4335 - markWidth - 30);
        QLabel* mark = label(page, QString::fromLatin1(marks[i]), left, 3100, markWidth);
        // The end marks are aligned toward their own ticks, so their text stays near the tick
        // after the clamp.
        mark->setAlignment(i == 0 ? Qt::AlignLeft : i == 3 ? Qt::AlignRight : Qt::AlignHCenter);
    }

    label(page, QStringLiteral("Clear Surf Buttons"), 120, 3720, 2000);
    Command7 = command(page, QStringLiteral("Command7"), QStringLiteral("Now"), 2400, 3682, 900);
}

void Form2::buildSettingsPage(QWidget* page) {
    // One column of four, 240 twips apart; the buttons a little shorter than the rows so that
    // neighbours do not overlap.
    heading(label(page, QStringLiteral(" Optimize Speed"), 120, 300, 2000), true, false);
    // The buttons are 225 twips high on rows 240 apart, which leaves a 15-twip gap between them.
    Option2 = graphical(page, QStringLiteral("Option2"), QStringLiteral("Dialup"), kOrange, 240,
                        600, 225);
    Option4 = graphical(page, QStringLiteral("Option4"), QStringLiteral("Cable/DSL (small)"),
                        kOrange, 240, 840, 225);
    Option8 = graphical(page, QStringLiteral("Option8"), QStringLiteral("Cable/DSL (Medium)"),
                        kOrange, 240, 1080, 225);
    Option9 = graphical(page, QStringLiteral("Option9"), QStringLiteral("Cable/DSL (Large)"),
                        kOrange, 240, 1320, 225);

    // Downloads and Menu Arrows beside the speed column.
    heading(label(page, QStringLiteral("Downloads"), 2640, 300, 1650), true, false);
    Check1 = graphical(page, QStringLiteral("Check1"), QString(), kGreen, 2640, 600);
    Check1->setAccessibleName(QStringLiteral("Downloads"));
    // Check1's caption is a separate label kept as a member, not graphical()'s own caption.
    Label12 = label(page, QStringLiteral("Enabled"), 3000, 600, 1300);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setBuddy(Check1);

    heading(label(page, QStringLiteral("Menu Arrows"), 2640, 1020, 1650), true, false);
    Check18 = graphical(page, QStringLiteral("Check18"), QString(), kYellow, 2640, 1320);
    Check18->setAccessibleName(QStringLiteral("Menu Arrows"));
    Label42 = label(page, QStringLiteral("Hidden"), 3000, 1320, 1300);
    Label42->setObjectName(QStringLiteral("Label42"));
    Label42->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64);"));
    Label42->setBuddy(Check18);

    heading(label(page, QStringLiteral("Proxy Settings"), 120, 1860, 1800), true, false);
    Check2 = graphical(page, QStringLiteral("Check2"), QString(), kRed, 240, 2160);
    Check2->setAccessibleName(QStringLiteral("Proxy Settings"));
    Label41 = label(page, QString(), 600, 2160, 1800);
    Label41->setObjectName(QStringLiteral("Label41"));
    Label41->setTextFormat(Qt::PlainText);  // its caption is read from the store
    Label41->setBuddy(Check2);

    // These column headings line up with the server boxes at 960 and the port boxes at 3240.
    label(page, QStringLiteral("Server Address"), 960, 2580, 1935);
    label(page, QStringLiteral("  Port"), 3240, 2580, 735);
    // Pointers to the member pointers let the loop assign the ten fields.
    QLineEdit** servers[] = {&Text4, &Text5, &Text6, &Text7, &Text8};
    QLineEdit** ports[] = {&Text10, &Text11, &Text12, &Text13, &Text14};
    const char* rows[] = {"HTTP:", "HTTPS:", "FTP:", "Gopher:", "Socks:"};
    for (int i = 0; i < 5; ++i) {
        // The rows lie 360 apart, at 2880, 3240, 3600, 3960 and 4320. Each row label sits 15 twips
        // lower so its text lines up with the box.
        const double top = 2880 + i * 360;
        const QString row = QString::fromLatin1(rows[i]);
        label(page, row, 120, top + 15, 800);
        *servers[i] =
            textBox(page, QStringLiteral("Text%1").arg(4 + i), row + tr(" server"), 960, top, 1935);
        *ports[i] =
            textBox(page, QStringLiteral("Text%1").arg(10 + i), row + tr(" port"), 3240, top, 735);
    }
}

void Form2::buildTimerPage(QWidget* page) {
    // The caption left of the entries, "Minutes" and "Seconds" below them.
    heading(label(page, QStringLiteral("Enter Time Value(s):"), 120, 335, 2100), true, false);
    Text9 = textBox(page, QStringLiteral("Text9"), QStringLiteral("Minutes"), 2280, 300, 720);
    label(page, QStringLiteral(":"), 3060, 300, 120);
    Text15 = textBox(page, QStringLiteral("Text15"), QStringLiteral("Seconds"), 3240, 300, 720);
    label(page, QStringLiteral("Minutes"), 2280, 620, 900);
    label(page, QStringLiteral("Seconds"), 3240, 620, 900);

    // Across the whole page, on a second line if the font needs it.
    label(page, QStringLiteral(" When the timer reaches 00:00:00,  I want to:"), 60, 1000, 4245,
          390);
    // The four choices: red, green, blue and black squares.
    Check8 = graphical(page, QStringLiteral("Check8"), QString(), kRed, 120, 1400);
    label(page, QStringLiteral("Be reminded that time is up."), 480, 1400, 3700)->setBuddy(Check8);
    Check8->setAccessibleName(QStringLiteral("Be reminded that time is up."));
    // Check9 at 1760 sits near the middle of its two-line caption, which starts at 1700 and is 420
    // high.
    Check9 = graphical(page, QStringLiteral("Check9"), QString(), kGreen, 120, 1760);
    label(page, QStringLiteral("Be reminded that time is up and display my custom message:"), 480,
          1700, 3700, 420)
        ->setBuddy(Check9);
    Check9->setAccessibleName(
        QStringLiteral("Be reminded that time is up and display my custom message:"));
    Text16 = textBox(page, QStringLiteral("Text16"), tr("Custom message"), 480, 2160, 3700);
    Check10 = graphical(page, QStringLiteral("Check10"), QString(), kBlue, 120, 2580);
    label(page, QStringLiteral("Execute this program:"), 480, 2580, 3700)->setBuddy(Check10);
    Check10->setAccessibleName(QStringLiteral("Execute this program:"));
    label(page, QStringLiteral("Program Path:"), 480, 2880, 3700);
    Text17 =
        textBox(page, QStringLiteral("Text17"), QStringLiteral("Program Path:"), 480, 3140, 3700);
    // This black button shows the fixed grey from pressedColour when set.
    Check11 = graphical(page, QStringLiteral("Check11"), QString(), QColor(0, 0, 0), 120, 3560);
    label(page, QStringLiteral("Shutdown the computer. "), 480, 3560, 3700)->setBuddy(Check11);
    Check11->setAccessibleName(QStringLiteral("Shutdown the computer."));

    Command8 = command(page, QStringLiteral("Command8"), QStringLiteral("Start"), 120, 4080, 960);
    Command9 = command(page, QStringLiteral("Command9"), QStringLiteral("Pause"), 1200, 4080, 960);
    // Resume takes Pause's exact place and starts hidden, so only Pause shows at first.
    Command11 =
        command(page, QStringLiteral("Command11"), QStringLiteral("Resume"), 1200, 4080, 960);
    Command11->hide();
    Command10 =
        command(page, QStringLiteral("Command10"), QStringLiteral("Reset"), 2280, 4080, 960);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // The history limit is stored on a mouse click, not on a move by the keyboard.
    if (watched == Slider1 && event->type() == QEvent::MouseButtonRelease) {
        // An event filter sees the release before the slider handles it. Posting the handler with
        // a zero delay lets it read the value after the slider has moved.
        QTimer::singleShot(0, this, &Form2::on_Slider1_Click);
    }
    // The event is passed on, so the slider still receives the release.
    return QDialog::eventFilter(watched, event);
}

void Form2::reject() {
    QDialog::reject();
    // OpenForms is told of the close only after the dialog has hidden.
    forms_.optionsClosed();
}

void Form2::on_TabStrip1_Click(int index) {
    // Tab and page indexes match because both were added in the same order.
    pages->setCurrentIndex(index);
}

}  // namespace quillane
