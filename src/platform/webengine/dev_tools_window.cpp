/*
 * Opens the engine's developer tools for one page in a separate top-level window. A new page on
 * the inspected page's profile becomes the inspected page's dev tools page. The title follows the
 * inspected page's address, and the destructor unhooks the tools only while they are still this
 * window's.
 */
#include "platform/webengine/dev_tools_window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace quillane::platform {

DevToolsWindow::DevToolsWindow(QWebEnginePage* inspected, QWidget* owner)
    : QWidget(owner, Qt::Window), inspected_(inspected), view_(new QWebEngineView(this)) {
    setObjectName(QStringLiteral("devTools"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The tools page is parented to view_, so it is deleted with the window.
    view_->setPage(new QWebEnginePage(inspected->profile(), view_));
    inspected->setDevToolsPage(view_->page());
    connect(inspected, &QWebEnginePage::urlChanged, this, &DevToolsWindow::showAddress);
    showAddress();
    // The keys that opened the tools close them again.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F12),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_I))}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
    resize(900, 640);
}

DevToolsWindow::~DevToolsWindow() {
    // Another window may since have become the inspected page's tools; only this window's own page
    // is unhooked. inspected_ is null when the page went first.
    if (inspected_ && inspected_->devToolsPage() == view_->page()) {
        inspected_->setDevToolsPage(nullptr);
    }
}

void DevToolsWindow::showAddress() {
    if (!inspected_) {
        return;
    }
    const QString address = inspected_->url().toDisplayString();
    // The address is cut to 300 characters, so a very long address cannot make an unbounded title.
    setWindowTitle(address.isEmpty() ? tr("Developer Tools")
                                     : tr("Developer Tools - %1").arg(address.left(300)));
}

}  // namespace quillane::platform
