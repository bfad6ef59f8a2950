#pragma once
#include "ui/styled_window.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class TouchKeyboard;

// What the FTP send and receive windows share: the top bar (title, the minimise-all picture,
// the close picture), the scroll box of panels, the footer, the on-screen keyboard, the fade in
// and out, and the window's row in the open-window list from its first activation until it
// closes, so the minimise-all step reaches it.
class FtpExchangeWindow : public StyledWindow {
    Q_OBJECT
public:
    // `name`: the window's name in the open-window list ("RepForDet043"); `listedOpen` false
    // keeps the window out of that list.
    FtpExchangeWindow(const QString& name, const QString& title, QWidget* parent = nullptr, bool listedOpen = true);

    QFrame* TelaTop = nullptr;
    QLabel* TitleLabel = nullptr;
    QToolButton* Image2 = nullptr; // minimise all
    QToolButton* Image6 = nullptr; // close
    QScrollArea* ScrollBox = nullptr;
    QFrame* TelaRodape = nullptr;
    QPushButton* Teclado = nullptr;
    TouchKeyboard* TouchKeyboard1 = nullptr;

    int TecOri = 0;             // 1 while the on-screen keyboard is shown
    int JaFez = 0;              // 1 once the first activation ran
    int CodAbe = 0;             // the window's number in the open-window list
    int TelaTopHeightSalva = 0; // the top bar's height at creation

    void ShowTouchKeyboard();
    void HideTouchKeyboard();
    void CloseWithFade();
    // The minimise picture: the main window and the listed windows.
    void MinimizeOpenForms();

protected:
    // The panels go into the scroll box, the buttons into the footer.
    QVBoxLayout* body() const { return body_; }
    QHBoxLayout* footer() const { return footer_; }
    // A click on the widget hides the on-screen keyboard.
    void hideKeyboardOnClick(QWidget* w);
    // The close picture hides the keyboard while it is shown instead of closing.
    void setClosePictureHidesKeyboard(bool on) { closeHidesKeyboard_ = on; }
    // Once, when the window is first shown.
    virtual void firstActivation() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString name_;
    bool listedOpen_ = true;
    QVBoxLayout* root_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QHBoxLayout* footer_ = nullptr;
    QTimer* fadeIn_ = nullptr;
    int opacity_ = 255;
    bool closeHidesKeyboard_ = false;
};
