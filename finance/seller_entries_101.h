#pragma once
#include "finance/seller_entries.h"
#include "ui/styled_window.h"

class PeriodFields;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWindow;
class RadioGroup;
class SellerEntriesModel;
class SellerEntryDelegate;

// "Lançamento débito/crédito - 101": the sellers' debit and credit entries typed straight into
// a grid, filtered by seller, status and a date range, sorted by three titles, given a seller
// (F2) and deleted.
class TRepForDet101 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet101(QWidget* parent = nullptr);

    int CodVenSel = 0; // seller of the filter, 0 = every seller
    int PorTit = 0;    // 1 while the list is sorted by a title

    QLabel* Titulo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "SELECIONA UM VENDEDOR"
    QLabel* LVen = nullptr;
    PeriodFields* Period = nullptr;
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    RadioGroup* PorLanVen = nullptr;
    RadioGroup* TipFil = nullptr;
    QPushButton* Aplica = nullptr;
    QPushButton* LimpaFiltro = nullptr;
    QPushButton* SpeedButton12 = nullptr; // "ELIMINA REGISTRO"

    SellerEntriesModel* model() const { return model_; }
    SellerEntryFilter filter() const;
    // The entry of the grid's current row, 0 on none.
    int currentId() const;

    void FormActivate();
    void AplicaClick();
    void LimpaFiltroClick();
    void TipFilClick();
    void SpeedButton1Click();
    void SpeedButton12Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1SellerKey(); // F2
    void DBGrid1KeyUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;

private:
    void FormClose();
    void showList(int standOnId = 0);
    void nextColumn();
    bool gridKeyPress(QKeyEvent* k, bool inEditor);
    void focusChanged(QWindow* now);
    // Runs a list load; failures are shown (or, for the full list, ignored).
    template <class Load>
    bool load(Load&& loadList, bool quiet = false);
    // The same with the title sort dropped, the list then shown (on `standOnId` where given).
    template <class Load>
    void loadUnsorted(Load&& loadList, bool quiet = false, int standOnId = 0);

    SellerEntries entries_;
    SellerEntriesModel* model_ = nullptr;
    SellerEntryDelegate* delegate_ = nullptr;
    bool fromModal_ = false;
    bool closed_ = false;
};
