#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QStyle;

namespace quillane {

class MenuRow;

// A menu bar that wraps: when its items do not fit the window's width, the rest go to a further
// row below, so that every item stays visible and reachable by its access key. Items with the
// same access key (S&pawn and &Preferences) are reached in turn: the first press of Alt and the
// letter goes to the first of them, the next press to the next one; a menu opens, a command is
// only highlighted and runs on Enter.
class MenuBarRows : public QWidget {
    Q_OBJECT
  public:
    explicit MenuBarRows(QWidget* parent = nullptr);
    ~MenuBarRows() override;

    QMenu* addMenu(const QString& caption);
    QAction* addAction(const QString& caption);
    // The items in their order, visible or not.
    const QList<QAction*>& items() const { return items_; }
    // The rows in use (at least one), top to bottom.
    QList<QMenuBar*> rows() const;
    // The row that shows `item`, or nullptr while it is hidden.
    QMenuBar* rowOf(const QAction* item) const;

    // While one lives, the items added or changed are arranged in rows once, as it goes, not
    // once for each of them.
    class Batch {
      public:
        explicit Batch(MenuBarRows* bar) : bar_(bar) { ++bar_->batches_; }
        ~Batch() { bar_->batchEnded(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        MenuBarRows* bar_;
    };

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    friend class MenuRow;
    // Which visible items go to which row at `width`.
    QList<QList<QAction*>> arrange(int width) const;
    void relayout();
    void batchEnded();
    int rowHeight() const;
    void ambiguousAccessKey(const QKeySequence& key);
    bool moveAcrossRows(MenuRow* from, bool forward);
    MenuRow* newRow();

    std::unique_ptr<QStyle> style_;
    QList<QAction*> items_;
    QList<MenuRow*> rows_;
    QPointer<QAction> highlighted_;  // the item an ambiguous access key went to last
    bool relayingOut_ = false;
    int batches_ = 0;
    bool relayoutHeld_ = false;
};

}  // namespace quillane
