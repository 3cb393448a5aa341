/*
 * Lays out a wrapping menu bar as a stack of QMenuBar rows inside one widget. MenuBarRows keeps
 * every item in one list and, on each relayout, fills rows greedily at the current width, measured
 * with the first row's style metrics, then moves actions between rows to match. All rows draw with
 * one compact proxy style, which the owner holds and which must outlive them. Each MenuRow passes
 * ambiguous access keys, and Left or Right at a row's end, to the owner, so the highlight cycles
 * through matching items and keyboard moves cross rows. A live Batch holds relayouts until the
 * last one ends.
 */
#include "app/menu_bar_rows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <utility>

namespace quillane {
namespace {

// Menu bar items a little closer together than the toolkit sets them, as the designed menu bar
// had them: at the designed window size every menu then fits one row.
class CompactMenuBarStyle : public QProxyStyle {
  public:
    // The item's own width plus a flat 8 pixels replaces the style's padding, while the style's
    // height is kept: a 40-pixel caption becomes 48 wide. An empty size falls through to the
    // style's answer.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem && !size.isEmpty()) {
            return QSize(size.width() + 8, base.height());
        }
        return base;
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // With no gap between items, only the 8 pixels of padding separate captions.
        if (metric == PM_MenuBarItemSpacing) {
            return 0;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

// One row of the menu bar. Measures its items the way the menu bar lays them out, hands
// ambiguous access keys to the rows' owner, and runs a command that such a key highlighted.
class MenuRow : public QMenuBar {
  public:
    explicit MenuRow(MenuBarRows* owner) : QMenuBar(owner), owner_(owner) {
        setNativeMenuBar(false);  // a global menu would not wrap
    }

    // Measures the caption as it will be drawn, then asks the style (the compact one here) to add
    // the item's padding, so the widths that arrange() sums match what the row actually shows.
    int itemWidth(QAction* item) const {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item);
        const QFontMetrics metrics = fontMetrics();
        const QString text = item->text();
        int width = metrics.horizontalAdvance(text);
        // The access key's marker is not drawn; a doubled one draws one ampersand.
        width -= static_cast<int>(text.count(QLatin1Char('&'))) *
                 metrics.horizontalAdvance(QLatin1Char('&'));
        // Each "&&" pair adds back one ampersand. For "Save && &Quit", three ampersands are
        // subtracted and one is added back, which leaves the width of the one ampersand that
        // shows.
        width += static_cast<int>(text.count(QStringLiteral("&&"))) *
                 metrics.horizontalAdvance(QLatin1Char('&'));
        const QSize content(width, metrics.height());
        return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, content, this).width();
    }
    int spacing() const {
        return style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    }
    // What a row takes besides its items: the frame, the margins and the first spacing.
    int frameWidth() const {
        const int panel = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
        const int margin = style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
        return 2 * panel + 2 * margin + spacing();
    }

    QPointer<QWidget> returnFocus;  // where the focus goes back after a highlighted command

  protected:
    // An ambiguous shortcut means two or more items share the access key. It is consumed here, so
    // the menu bar's own handling never sees it, and the owner picks the next match instead.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            auto* shortcut = static_cast<QShortcutEvent*>(event);
            if (shortcut->isAmbiguous()) {
                owner_->ambiguousAccessKey(shortcut->key());
                return true;
            }
        }
        return QMenuBar::event(event);
    }

    // Enter, Space and Escape are handled only while this row shows a command that an ambiguous
    // key highlighted. leaveHighlight runs before trigger, so the highlight is cleared and focus
    // restored before the command runs.
    void keyPressEvent(QKeyEvent* event) override {
        QAction* highlighted = owner_->highlighted_;
        if (highlighted && !highlighted->menu() && activeAction() == highlighted) {
            switch (event->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Space:
                    leaveHighlight();
                    highlighted->trigger();
                    return;
                case Qt::Key_Escape:
                    leaveHighlight();
                    return;
                default:
                    break;
            }
        }
        // moveAcrossRows returns false unless the active item is at the row's end. Otherwise the
        // menu bar's own Left and Right navigation applies within the row.
        if ((event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) &&
            owner_->moveAcrossRows(this, event->key() == Qt::Key_Right)) {
            return;
        }
        QMenuBar::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QMenuBar::focusOutEvent(event);
        // Leaving the row that shows a highlighted command drops the highlight.
        QAction* highlighted = owner_->highlighted_;
        if (highlighted && !highlighted->menu() && activeAction() == highlighted) {
            owner_->highlighted_ = nullptr;
            setActiveAction(nullptr);
        }
    }

  private:
    // Focus goes back only if the remembered widget still exists, because the QPointer becomes
    // null once it is deleted.
    void leaveHighlight() {
        owner_->highlighted_ = nullptr;
        setActiveAction(nullptr);
        if (returnFocus) {
            returnFocus->setFocus(Qt::ShortcutFocusReason);
        }
        returnFocus = nullptr;
    }

    MenuBarRows* owner_;
};

// Starts with one empty row, so rows_.first() always exists. The measuring in arrange, rowHeight,
// sizeHint and minimumSizeHint depends on that row.
MenuBarRows::MenuBarRows(QWidget* parent)
    : QWidget(parent), style_(std::make_unique<CompactMenuBarStyle>()) {
    setObjectName(QStringLiteral("menuBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    newRow();
}

// The rows are children of this widget and would otherwise be deleted by the QWidget base
// destructor, which runs after style_ has already been destroyed.
MenuBarRows::~MenuBarRows() {
    // The rows go before the style they are drawn with.
    qDeleteAll(rows_);
    rows_.clear();
}

// Rows are named by position, counting from 1, and all of them share the owner's style.
MenuRow* MenuBarRows::newRow() {
    auto* row = new MenuRow(this);
    row->setStyle(style_.get());
    row->setObjectName(QStringLiteral("menuRow%1").arg(rows_.size() + 1));
    row->setAccessibleName(tr("Menu bar"));
    rows_.append(row);
    return row;
}

// The changed connection makes a new caption or a visibility change re-wrap the bar. Each add
// relayouts at once unless a Batch is alive.
QMenu* MenuBarRows::addMenu(const QString& caption) {
    // Owned by the window, not by a row: items move between rows.
    auto* menu = new QMenu(caption, parentWidget() ? parentWidget() : this);
    items_.append(menu->menuAction());
    connect(menu->menuAction(), &QAction::changed, this, &MenuBarRows::relayout);
    relayout();
    return menu;
}

QAction* MenuBarRows::addAction(const QString& caption) {
    auto* action = new QAction(caption, parentWidget() ? parentWidget() : this);
    items_.append(action);
    connect(action, &QAction::changed, this, &MenuBarRows::relayout);
    relayout();
    return action;
}

// The first row always counts, even when empty, and later rows count only while they hold items.
// So an empty bar still reports one row.
QList<QMenuBar*> MenuBarRows::rows() const {
    QList<QMenuBar*> used;
    for (MenuRow* row : rows_) {
        if (used.isEmpty() || !row->actions().isEmpty()) {
            used << row;
        }
    }
    return used;
}

QMenuBar* MenuBarRows::rowOf(const QAction* item) const {
    for (MenuRow* row : rows_) {
        if (row->actions().contains(const_cast<QAction*>(item))) {
            return row;
        }
    }
    return nullptr;
}

// Greedy filling: a row starts at the frame width, and each visible item needs its width plus
// spacing. A new row starts only when the current one is non-empty and the item would overflow it,
// so an item wider than `width` still gets a row of its own. For example, with width 200, frame 6
// and items of 80, the third item would bring the total to 246, so it opens a second row.
QList<QList<QAction*>> MenuBarRows::arrange(int width) const {
    const MenuRow* measure = rows_.first();
    const int frame = measure->frameWidth();
    const int spacing = measure->spacing();
    QList<QList<QAction*>> arranged{{}};
    int used = frame;
    for (QAction* item : items_) {
        if (!item->isVisible()) {
            continue;
        }
        const int needed = measure->itemWidth(item) + spacing;
        if (!arranged.last().isEmpty() && used + needed > width) {
            arranged.append(QList<QAction*>());
            used = frame;
        }
        arranged.last().append(item);
        used += needed;
    }
    return arranged;
}

// Falls back to the font height plus 8 when the first row reports no height yet.
int MenuBarRows::rowHeight() const {
    const int height = rows_.first()->sizeHint().height();
    return height > 0 ? height : fontMetrics().height() + 8;
}

// arrange always returns at least one list, so the height is never less than one row.
int MenuBarRows::heightForWidth(int width) const {
    return static_cast<int>(arrange(width).size()) * rowHeight();
}

// The preferred width puts every visible item on a single row. The height follows the current
// width once the widget has one.
QSize MenuBarRows::sizeHint() const {
    const MenuRow* measure = rows_.first();
    int width = measure->frameWidth();
    for (QAction* item : items_) {
        if (item->isVisible()) {
            width += measure->itemWidth(item) + measure->spacing();
        }
    }
    return QSize(width, heightForWidth(this->width() > 0 ? this->width() : width));
}

QSize MenuBarRows::minimumSizeHint() const {
    // As narrow as the widest item; the rest wraps.
    const MenuRow* measure = rows_.first();
    int widest = 0;
    for (QAction* item : items_) {
        if (item->isVisible()) {
            widest = qMax(widest, measure->itemWidth(item) + measure->spacing());
        }
    }
    return QSize(measure->frameWidth() + widest, rowHeight());
}

// Wrapping depends on width, and item sizes depend on font and style, so each of these changes
// re-arranges the rows.
void MenuBarRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool MenuBarRows::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        relayout();
    }
    return QWidget::event(event);
}

// Only the last ending batch runs a held relayout. std::exchange also clears the flag, so a later
// batch does not relayout again without a new change.
void MenuBarRows::batchEnded() {
    if (--batches_ == 0 && std::exchange(relayoutHeld_, false)) {
        relayout();
    }
}

// During a batch the work is only recorded. A call made while a relayout is running returns at
// once. Before the widget has a width, the preferred width is used, which puts everything in one
// row.
void MenuBarRows::relayout() {
    if (batches_ > 0) {
        relayoutHeld_ = true;
        return;
    }
    if (relayingOut_) {
        return;
    }
    relayingOut_ = true;
    const QList<QList<QAction*>> arranged = arrange(width() > 0 ? width() : sizeHint().width());
    const int before = static_cast<int>(rows().size());
    while (rows_.size() < arranged.size()) {
        newRow();
    }
    const int height = rowHeight();
    // Rows are never deleted. Surplus rows are emptied and hidden, and they are reused when the
    // width shrinks again.
    for (int i = 0; i < rows_.size(); ++i) {
        MenuRow* row = rows_[i];
        const QList<QAction*> wanted = arranged.value(i);
        if (row->actions() != wanted) {
            for (QAction* item : row->actions()) {
                row->removeAction(item);
            }
            row->addActions(wanted);
        }
        row->setGeometry(0, i * height, width(), height);
        row->setVisible(i == 0 || !wanted.isEmpty());
    }
    relayingOut_ = false;
    // updateGeometry runs only when the number of used rows changes, so the parent layout asks
    // heightForWidth again just then.
    if (static_cast<int>(rows().size()) != before) {
        updateGeometry();
    }
}

// The access key cycles through the matching items in bar order. When nothing matching is
// highlighted, indexOf gives -1, so the first match is chosen. With three matches and the
// highlight at index 2, the next index is (2+1)%3 = 0.
void MenuBarRows::ambiguousAccessKey(const QKeySequence& key) {
    // The items whose access key this is, in their order on the bar.
    QList<QAction*> matching;
    for (QMenuBar* row : rows()) {
        for (QAction* item : row->actions()) {
            if (item->isVisible() && item->isEnabled() &&
                QKeySequence::mnemonic(item->text()) == key) {
                matching << item;
            }
        }
    }
    if (matching.isEmpty()) {
        return;
    }
    const qsizetype at = highlighted_ ? matching.indexOf(highlighted_.data()) : -1;
    QAction* next = matching[(at + 1) % matching.size()];
    // Clears the active item in every other row, so at most one item is active across all rows.
    for (MenuRow* row : rows_) {
        if (row->activeAction() && row->activeAction() != next) {
            row->setActiveAction(nullptr);
        }
    }
    highlighted_ = next;
    auto* row = static_cast<MenuRow*>(rowOf(next));
    if (!row) {
        return;
    }
    if (!next->menu()) {
        // A command is highlighted, not run: Enter runs it, Escape goes back.
        QWidget* focus = QApplication::focusWidget();
        if (focus && !rows_.contains(focus)) {
            row->returnFocus = focus;
        }
        row->setFocus(Qt::ShortcutFocusReason);
    }
    row->setActiveAction(next);
}

// Wraps around the used rows. Going back from row 0 of three rows gives (0+2)%3 = 2, the last row.
// Focus moves only when no menu was open.
bool MenuBarRows::moveAcrossRows(MenuRow* from, bool forward) {
    // Left and Right at the end of a row go on in the next row (or back to the previous one).
    const QList<QAction*> items = from->actions();
    QAction* current = from->activeAction();
    if (!current || items.isEmpty() || current != (forward ? items.last() : items.first())) {
        return false;
    }
    const QList<QMenuBar*> used = rows();
    if (used.size() < 2) {
        return false;
    }
    const qsizetype at = used.indexOf(from);
    QMenuBar* to = used[(at + (forward ? 1 : used.size() - 1)) % used.size()];
    const bool wasOpen = current->menu() && current->menu()->isVisible();
    from->setActiveAction(nullptr);
    QAction* target = forward ? to->actions().first() : to->actions().last();
    if (!wasOpen) {
        to->setFocus(Qt::ShortcutFocusReason);
    }
    to->setActiveAction(target);
    return true;
}

}  // namespace quillane
