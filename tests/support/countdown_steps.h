#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "timer/countdown_controls.h"
#include "timer/timer_page.h"

namespace quillane::test {

// What a person does with the countdown in the widget tests: the Options dialog's Timer page
// opened from the menu, entries typed where the focus is after a click, buttons clicked. The
// clock is the tick count: tick() does what Timer3 does every 970 ms.
class CountdownSteps {
  protected:
    void attach(AppFixture& fixture, Form1* window) {
        fixture_ = &fixture;
        window_ = window;
    }
    Form2& d() { return fixture_->app().options(); }

    void openTimerTab() {
        window_->mnuquillane->trigger();
        QTabBar* tabs = d().TabStrip1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        ASSERT_EQ(d().pages->currentIndex(), 3);
    }
    // Replaces the entry's text by typing, as a person does after clicking into it.
    void typeInto(QLineEdit* entry, const QString& text) {
        d().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d(), 2000));
        QTest::mouseClick(entry, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, entry) << "a click puts the focus into the entry";
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(focus, Qt::Key_Delete);
        } else {
            QTest::keyClicks(focus, text);
        }
    }
    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            window_->countdownControls().Timer3_Timer();
        }
    }
    void openTools() { emit window_->mnutools->aboutToShow(); }

    QStringList messages() const {
        QStringList out;
        for (const auto& m : fixture_->desktop().messages) {
            out << m.text;
        }
        return out;
    }
    QString stored(const char* name) const {
        return AsText(fixture_->store().ReadOption(QString::fromLatin1(name)));
    }
    // The Timer page's buttons in one of the three states.
    void expectDialog(TimerPage::TimerState state) {
        using State = TimerPage::TimerState;
        EXPECT_EQ(d().Command8->isEnabled(), state == State::Idle) << "Start";
        EXPECT_EQ(d().Command9->isHidden(), state == State::Paused) << "Pause shown";
        if (state != State::Paused) {
            EXPECT_EQ(d().Command9->isEnabled(), state == State::Running) << "Pause enabled";
        }
        EXPECT_EQ(d().Command11->isHidden(), state != State::Paused) << "Resume shown";
        if (state == State::Paused) {
            EXPECT_TRUE(d().Command11->isEnabled()) << "Resume enabled";
        }
        EXPECT_EQ(d().Command10->isEnabled(), state == State::Running) << "Reset";
    }

  private:
    AppFixture* fixture_ = nullptr;
    Form1* window_ = nullptr;
};

}  // namespace quillane::test
