#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;
class QFrame;
class QPushButton;
class TDMTab;
class StartUp;

// The main window "  S. Quib K.M.": created once at start, it owns the data module through
// the application, runs the start-up at its first activation, serves the hand-over of a
// document to an entry window at later activations, and runs the order look-out on its timer.
class TRepFor001 : public QWidget {
    Q_OBJECT
public:
    explicit TRepFor001(QWidget* parent = nullptr);
    ~TRepFor001() override;

    // The event handlers, public so tests drive them without a window manager.
    void FormActivate();
    void Timer1Timer();
    // Closes as the user would; false when the close was cancelled (NaoSair).
    bool requestClose();

    // Ends the program after a failed start (the message has been shown).
    bool startFailed() const { return startFailed_; }

    QTabWidget* Tela1 = nullptr;
    QFrame* RodaPeTela1 = nullptr;
    QFrame* TelUsuSen = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLineEdit* PassTxtUsu = nullptr;
    QPushButton* SpeedButtonCancela = nullptr;
    QLineEdit* CamPes = nullptr;
    QTableView* DBGridCli = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* LBNomUsu = nullptr;
    QLabel* LBCam = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // Emitted once the first activation has finished successfully.
    void started();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void firstActivation();
    void laterActivation();
    void serveHandOvers();
    void ShowLoginPanelIfUsers();
    void endProgram();
    bool FormClose();

    bool startFailed_ = false;
    bool closing_ = false;
    bool activating_ = false;
};
