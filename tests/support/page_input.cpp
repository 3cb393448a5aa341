#include "support/page_input.h"

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/webengine_browser_control.h"

namespace quillane::test {

QWebEnginePage* PageOf(Form1* w) {
    return qobject_cast<platform::WebEngineBrowserControl*>(w->WebBrowser1)->page();
}

QVariant Eval(Form1* w, const QString& script) {
    QVariant result;
    bool done = false;
    PageOf(w)->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EngineFixture::waitFor([&] { return done; });
    return result;
}

bool ClickElement(Form1* w, const QString& id) {
    const QVariantList box =
        Eval(w, QStringLiteral("(() => { window.pressed = false; document.addEventListener("
                               "'mousedown', () => { window.pressed = true; }, true); "
                               "const r = document.getElementById('%1')"
                               ".getBoundingClientRect(); return [r.x + r.width / 2, "
                               "r.y + r.height / 2]; })()")
                    .arg(id))
            .toList();
    auto* view = w->WebBrowser1->findChild<QWebEngineView*>();
    if (box.size() != 2 || !view) {
        return false;
    }
    const QPoint at(box[0].toInt(), box[1].toInt());
    // A click that opened a window or left the page was seen too.
    const QString before = w->WebBrowser1->LocationURL();
    const auto windows = QApplication::topLevelWidgets().size();
    const auto seen = [&] {
        return w->WebBrowser1->Busy() || w->WebBrowser1->LocationURL() != before ||
               QApplication::topLevelWidgets().size() != windows ||
               Eval(w, "window.pressed === true").toBool();
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        QWidget* input = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(input, Qt::LeftButton, {}, at);
        for (int look = 0; look < 5; ++look) {
            if (seen()) {
                return true;
            }
            EngineFixture::waitFor([] { return false; }, 200);
        }
    }
    return false;
}

}  // namespace quillane::test
