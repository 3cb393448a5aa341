#include "platform/webengine/page_message_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace quillane::platform {
namespace {

// A suggested answer longer than this is cut; a page may pass megabytes.
constexpr qsizetype kMaxSuggestion = 2000;

}  // namespace

PageMessageDialog::PageMessageDialog(PageMessages::Kind kind, const QString& caption,
                                     const QString& message, const QString& suggestion,
                                     bool offerSilence, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pageMessage"));
    setWindowTitle(caption);
    setWindowModality(Qt::WindowModal);

    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(kind == PageMessages::Kind::Alert
                                           ? QStyle::SP_MessageBoxInformation
                                           : QStyle::SP_MessageBoxQuestion,
                                       nullptr, this)
                        .pixmap(iconSize, iconSize));
    layout->addWidget(icon, 0, 0, Qt::AlignTop);

    // The page's words, never read as markup; a tall message scrolls inside a dialog that fits
    // on the screen, its buttons always in reach.
    auto* text = new QLabel(message);
    text->setObjectName(QStringLiteral("pageMessageText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    scroll->setFocusPolicy(Qt::NoFocus);
    const QScreen* screen = parent ? parent->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int widest = 0;
    for (const QString& line : message.split(QLatin1Char('\n'))) {
        widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
    }
    // Wide enough for the caption beside the window manager's buttons, as other message boxes.
    const int least = std::max(240, fontMetrics().horizontalAdvance(caption) + 100);
    const int width =
        std::clamp(widest + 8, std::min(least, 560), std::min(560, available.width() / 2));
    const int height = std::min(text->heightForWidth(width), available.height() / 2);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), height);
    layout->addWidget(scroll, 0, 1);

    int row = 1;
    if (kind == PageMessages::Kind::Prompt) {
        answer_ = new QLineEdit(suggestion.left(kMaxSuggestion), this);
        answer_->setObjectName(QStringLiteral("pageMessageAnswer"));
        answer_->setAccessibleName(tr("Answer"));
        answer_->selectAll();
        layout->addWidget(answer_, row++, 1);
    }
    if (offerSilence) {
        silence_ = new QCheckBox(tr("&Don't show more messages from this page"), this);
        silence_->setObjectName(QStringLiteral("pageMessageSilence"));
        layout->addWidget(silence_, row++, 1);
    }
    auto* buttons = new QDialogButtonBox(kind == PageMessages::Kind::Alert
                                             ? QDialogButtonBox::Ok
                                             : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, row, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (answer_) {
        answer_->setFocus();
    } else {
        buttons->button(QDialogButtonBox::Ok)->setFocus();
    }
}

QString PageMessageDialog::answer() const {
    return answer_ ? answer_->text() : QString();
}

void PageMessageDialog::done(int result) {
    // The box's shortcut key presses it and lets it go a moment later; a Return typed in that
    // moment closes the dialog first, and closing lets the box go without its click. A box held
    // down is taken as the click it is about to be.
    silenceChosen_ = silence_ && (silence_->isChecked() != silence_->isDown());
    QDialog::done(result);
}

}  // namespace quillane::platform
