#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillane {

class OpenForms;
namespace platform {
class Desktop;
}
class Form1;

// The About box: one per process, shown modeless, hidden (never destroyed) by Close, which
// brings the primary main window forward. No title bar and no close box; Escape and Enter on
// Close work as Close.
class Form4 : public QDialog {
    Q_OBJECT
  public:
    Form4(OpenForms& forms, platform::Desktop& desktop);
    ~Form4() override;

    // Shows the box centred on the main window whose menu asked for it.
    void ShowFrom(Form1* owner);

    QFrame* Shape1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6;  // the project's mail address
    QLabel* Label4;
    QLabel* Label5;  // the project's web page
    QLabel* Label7;  // the downloads credit line
    QPushButton* Command1;

  public slots:
    void on_Command1_Click();
    void on_Label6_Click();
    void on_Label5_Click();
    void on_Label7_Click();

  protected:
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label(const char* name, const QString& text, double left, double top, double width,
                  double height, double points, const QColor& colour);
    QLabel* link(const char* name, const QString& text, double left, double top, double width,
                 double points, const QColor& colour, void (Form4::*handler)());
    int px(double twips) const;

    OpenForms& forms_;
    platform::Desktop& desktop_;
};

}  // namespace quillane
