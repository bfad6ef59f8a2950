#pragma once
#include "registries/excel_import.h"

#include <QFrame>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ColumnMapModel;
class ProgressStrip;

// The Excel panel of the invoicing windows (`TelaExcel`): the column map edited in a grid, the
// first data row, "PROCESSA", "MOSTRA PLANILHA", "CANCELA", "Limpa dados", the busy strip and
// the sheet as read. The window runs its sheet run through it: the panel hands over the sheet,
// shows the row being processed and tells when "CANCELA" was pressed meanwhile.
class SheetRunPanel : public QFrame {
    Q_OBJECT
public:
    struct Names {
        const char* grid;       // "DBGrid2"
        const char* process;    // "SpeedButtonCancela"
        const char* extraCheck; // a check box under the first row, or null
        QString extraCheckText;
        const char* extraButton; // a second run button, or null
        QString extraButtonText;
    };
    SheetRunPanel(QWidget* parent, ExcelColumnMap::Definition map, const Names& names);
    ~SheetRunPanel() override;

    QTableView* mapGrid = nullptr;
    QLineEdit* Inicio = nullptr;
    QCheckBox* check = nullptr;         // the extra check box, when asked for
    QPushButton* Processa = nullptr;
    QPushButton* MostraPlanilhaButton = nullptr; // "MOSTRA PLANILHA" (SpeedButton39)
    QPushButton* Cancela = nullptr;              // "CANCELA" (SpeedButton44)
    QPushButton* LimpaDados = nullptr;
    QPushButton* extra = nullptr;       // the second run button, when asked for
    ProgressStrip* ActivityIndicator1 = nullptr;
    SheetPanel* MostraPlanilha = nullptr;

    int AbrExe = 0; // 1 once "MOSTRA PLANILHA" was used: later runs take the sheet loaded

    // The open dialog; tests set their own.
    std::function<QString()> chooseFile;

    ExcelColumnMap& map() { return *map_; }
    // The map made and completed, the panel shown, the map grid focused. Messages on failure.
    bool open();
    // "MOSTRA PLANILHA": a file chosen is read; the sheet view is shown either way.
    void showSheet();
    // "Limpa dados": every map row deleted, then made again with empty columns.
    void clearMap();

    // The first data row typed is a whole number; otherwise that is said and it is focused.
    bool firstRowGiven();
    // The sheet for a run: asked for first unless "MOSTRA PLANILHA" was used.
    const sheet::SheetGrid& sheetForRun();
    // A run: PROCESSA (and the extra button) disabled and the strip moving until it ends.
    void runStarted();
    void runEnded();
    // `run` as a run, `held` (the window's other buttons) disabled meanwhile.
    template <class Run>
    auto during(QWidget* held, Run&& run)
    {
        runStarted();
        held->setEnabled(false);
        auto out = run();
        held->setEnabled(true);
        runEnded();
        return out;
    }
    bool running() const { return running_; }
    // The row just done, in PROCESSA's caption, and the window painting meanwhile.
    void rowDone(const QString& caption);
    // "CANCELA" was pressed since the run started: it ends after the row.
    bool cancelRequested() const { return cancel_; }

signals:
    void cancelPressed(); // "CANCELA" while no run is going

private:
    std::unique_ptr<ExcelColumnMap> map_;
    ColumnMapModel* mapModel_ = nullptr;
    bool running_ = false, cancel_ = false;
};
