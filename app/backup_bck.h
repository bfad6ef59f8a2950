#pragma once
#include <QDialog>
#include <functional>

class QPushButton;
class ProgressStrip;

// The backup and restore window of the menu: a copy at any time, and the restore of the three
// files from a copy folder, after which the program ends (FechaBck 9).
class TRepForDetBck : public QDialog {
    Q_OBJECT
public:
    explicit TRepForDetBck(QWidget* parent = nullptr);

    int JaFez = 0;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image1Click();

    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* Image2 = nullptr;
    ProgressStrip* Progresso = nullptr;

    // The folder browser (replaced in tests); empty = cancelled.
    std::function<QString(const QString& caption)> chooseFolder;
    int pauseMs = 3000;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setColour(unsigned bgr);
};
