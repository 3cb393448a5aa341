// The five site buttons: filled from the address bar by "A&dd to Button...", clicked to open
// their address in their own window, cleared together by "Now" on the Options dialog.
#include "favourites/site_buttons.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolTip>
#include <functional>

#include "app/main_window.h"
#include "platform/browser_control.h"
#include "settings/settings_store.h"
#include "settings/value_names.h"

namespace quillane {
namespace {

// One row per button: a pointer to the Form1 label member drawn as the button, the store key of
// its address, and its number spelled out as a word.
struct SiteButton {
    QLabel* Form1::*image;
    QLatin1StringView value;  // the stored address, also the button's tool tip
    const char* number;       // as the empty button's hint names it
};
// Rows are picked by index: index 0 is Image5, mnuone and kSiteButton1, and so on up to index 4
// for Image9, mnufive and kSiteButton5.
constexpr SiteButton kButtons[] = {{&Form1::Image5, values::kSiteButton1, "one"},
                                   {&Form1::Image6, values::kSiteButton2, "two"},
                                   {&Form1::Image7, values::kSiteButton3, "three"},
                                   {&Form1::Image8, values::kSiteButton4, "four"},
                                   {&Form1::Image9, values::kSiteButton5, "five"}};

QString emptyButtonHint(const SiteButton& button) {
    // For the first button this reads "No entry. Click My Sites/Add to button/one menu to add a
    // site."
    return QStringLiteral("No entry. Click My Sites/Add to button/%1 menu to add a site.")
        .arg(QString::fromLatin1(button.number));
}

// A click with the left button (pressed and released on the picture), or Space or Enter
// while the picture has the focus.
class SiteButtonInput : public QObject {
  public:
    // Parented to the picture, so the filter is destroyed together with it.
    SiteButtonInput(QLabel* image, std::function<void()> click)
        : QObject(image), image_(image), click_(std::move(click)) {
        image->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // Only a left press arms the click; any other press disarms it.
                pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
                return false;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // No click comes from a release outside the picture or after a non-left press, and
                // pressed_ is reset either way; mouse events return false so the label still
                // receives them.
                const bool clicked = pressed_ && mouse->button() == Qt::LeftButton &&
                                     image_->rect().contains(mouse->position().toPoint());
                pressed_ = false;
                if (clicked) {
                    click_();
                }
                return false;
            }
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Key presses reach the label only while it has the focus; these three keys are
                // consumed and all others pass on.
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    click_();
                    return true;
                }
                return false;
            }
            case QEvent::ToolTip: {
                // The tip is a stored address: shown as it stands, never read as markup.
                const QString tip = image_->toolTip();
                if (tip.isEmpty()) {
                    return false;
                }
                // toHtmlEscaped and the pre white-space style show characters such as < and &
                // literally and keep a long address on one line.
                QToolTip::showText(
                    static_cast<QHelpEvent*>(event)->globalPos(),
                    QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped()),
                    image_);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    QLabel* image_;
    std::function<void()> click_;
    bool pressed_ = false;
};

void fill(Form1& window, SettingsStore& store, const SiteButton& button) {
    // currentText is what the address bar shows, whether typed or loaded; the tool tip and the
    // store get the same text.
    const QString address = window.Combo1->currentText();
    (window.*button.image)->setToolTip(address);
    store.WriteText(button.value, address);
}

void click(Form1& window, SettingsStore& store, const SiteButton& button) {
    QLabel* image = window.*button.image;
    // The stored value, which another window may have changed since.
    image->setToolTip(store.ReadText(button.value));
    const QString address = image->toolTip();
    if (address.isEmpty()) {
        return;  // never filled: it leads nowhere
    }
    window.WebBrowser1->Navigate(address);
    store.WriteText(button.value, address);
}

}  // namespace

SiteButtons::SiteButtons(Form1& form, SettingsStore& store)
    : QObject(&form), form_(form), store_(store) {
    // Member function pointers in kButtons order, so the picture at index i calls the handler of
    // Image(i + 5).
    void (SiteButtons::*clicks[])() = {&SiteButtons::Image5_Click, &SiteButtons::Image6_Click,
                                       &SiteButtons::Image7_Click, &SiteButtons::Image8_Click,
                                       &SiteButtons::Image9_Click};
    for (int i = 0; i < 5; ++i) {
        QLabel* image = form.*kButtons[i].image;
        image->setAlignment(Qt::AlignCenter);
        image->setCursor(Qt::PointingHandCursor);
        // Tab focus only, so a mouse press does not give the picture the focus; the focus style
        // shows which button Space or Enter will press.
        image->setFocusPolicy(Qt::TabFocus);
        image->setStyleSheet(
            QStringLiteral("QLabel { border: 1px solid #7a7a7a; background: #f4f4f4; }"
                           "QLabel:focus { border: 1px solid #1f5fae; background: #cfe3ff; }"));
        // The picture fits inside the 1-pixel border on each side. A 40 by 30 label leaves 38 by
        // 28, scaled to 76 by 56 at a ratio of 2.0 and marked with that ratio, so it draws at 38
        // by 28 logical pixels but at full sharpness.
        const QSize room = image->size() - QSize(2, 2);
        const qreal ratio = image->devicePixelRatioF();
        // Resources ":/buttons/site1.png" to ":/buttons/site5.png" are matched to the buttons by
        // index.
        QPixmap picture(QStringLiteral(":/buttons/site%1.png").arg(i + 1));
        picture = picture.scaled(room * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        image->setPixmap(picture);
        // The lambda captures the member pointer by value, so each input object calls its own
        // button's handler.
        new SiteButtonInput(image, [this, click = clicks[i]] { (this->*click)(); });
    }
    connect(form.mnuone, &QAction::triggered, this, &SiteButtons::mnuone_Click);
    connect(form.mnutwo, &QAction::triggered, this, &SiteButtons::mnutwo_Click);
    connect(form.mnuthree, &QAction::triggered, this, &SiteButtons::mnuthree_Click);
    connect(form.mnufour, &QAction::triggered, this, &SiteButtons::mnufour_Click);
    connect(form.mnufive, &QAction::triggered, this, &SiteButtons::mnufive_Click);
}

void SiteButtons::mnuone_Click() {
    fill(form_, store_, kButtons[0]);
}
void SiteButtons::mnutwo_Click() {
    fill(form_, store_, kButtons[1]);
}
void SiteButtons::mnuthree_Click() {
    fill(form_, store_, kButtons[2]);
}
void SiteButtons::mnufour_Click() {
    fill(form_, store_, kButtons[3]);
}
void SiteButtons::mnufive_Click() {
    fill(form_, store_, kButtons[4]);
}

void SiteButtons::Image5_Click() {
    click(form_, store_, kButtons[0]);
}
void SiteButtons::Image6_Click() {
    click(form_, store_, kButtons[1]);
}
void SiteButtons::Image7_Click() {
    click(form_, store_, kButtons[2]);
}
void SiteButtons::Image8_Click() {
    click(form_, store_, kButtons[3]);
}
void SiteButtons::Image9_Click() {
    click(form_, store_, kButtons[4]);
}

void SiteButtons::ClearAll(Form1* primary, SettingsStore& store) {
    // Each button's tool tip and stored value are both set to its hint text; with no primary
    // window, only the store changes.
    for (const SiteButton& button : kButtons) {
        const QString hint = emptyButtonHint(button);
        if (primary) {
            (primary->*button.image)->setToolTip(hint);
        }
        store.WriteText(button.value, hint);
    }
}

}  // namespace quillane
