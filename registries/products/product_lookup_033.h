#pragma once
#include "registries/products/product_lookup.h"
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;
class ProductLookupModel033;

// "Consulta produtos - 033": the product look-up of the whole system. The list is read once
// per reset and narrowed in memory at each key; the choice is left as the current row of QPro.
class TRepForDet033 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int FilRepTra MEMBER FilRepTra)
    Q_PROPERTY(int FilClaTra MEMBER FilClaTra)
    Q_PROPERTY(QString FilColTra MEMBER FilColTra)
    Q_PROPERTY(QString FilProTra MEMBER FilProTra)
    Q_PROPERTY(int CodLinhaS MEMBER CodLinhaS)
    Q_PROPERTY(int CodClasseS MEMBER CodClasseS)
    Q_PROPERTY(int SeqUsuarioS MEMBER SeqUsuarioS)
    Q_PROPERTY(int NumLer MEMBER NumLer)
    Q_PROPERTY(int Ret MEMBER Ret)
    Q_PROPERTY(int NaoSai MEMBER NaoSai)
    Q_PROPERTY(int PeloInicial MEMBER PeloInicial)
public:
    explicit TRepForDet033(QWidget* parent = nullptr);
    ~TRepForDet033() override;

    // Steering, set by the opener before showing.
    int FilRepTra = 0, FilClaTra = 0;
    QString FilColTra, FilProTra;
    int CodLinhaS = 0, CodClasseS = 0, SeqUsuarioS = 0, NumLer = 0;
    int Ret = 0, NaoSai = 0, PeloInicial = 0;

    ProductLookup& lookup() { return *lookup_; }

    QLineEdit* CamPes = nullptr;
    QTableView* DBGridPro = nullptr;
    QLabel *FRep = nullptr, *FCla = nullptr, *FCol = nullptr;
    QPushButton *VerRep = nullptr, *VerPed = nullptr, *CadReg = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QListWidget *DBGrTamPro = nullptr, *DBGrPrePro = nullptr, *DBGrCorPro = nullptr;
    QLabel* Image1 = nullptr;
    // The price simulation panel.
    QWidget* TelaPerMul = nullptr;
    QLineEdit* PerMul = nullptr;
    QListWidget* GridPerMul = nullptr;
    QListWidget* DBGrid1 = nullptr;
    QPushButton *Button25 = nullptr, *SpeedButton15 = nullptr, *Button1 = nullptr, *SpeedButton14 = nullptr;
    QLabel *LabSemImp = nullptr, *LabComDes = nullptr, *LabComImp = nullptr, *LabProduto = nullptr;

    void VerRepClick();
    void VerPedClick();
    void CadRegClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void OpenPriceSimulation();
    void Button25Click();
    void SpeedButton15Click();
    void SimulateDiscountedPrice(double price);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormActivate();
    // Whether a company filters the list; when none does, the user is told to choose one.
    bool companyChosen();
    void refresh();
    void showCurrent();
    void ShowProductDetails();
    // After a key: the details read again only for another product (or another company's label).
    void showCurrentAfterKey(bool companyChanged);
    void searchTyped();
    void closeWindow();
    void markSearchColumn(const QString& field);
    void setCompanyLabel(int company);
    void setClassLabel(int classCode);
    void reloadDiscountList();

    std::unique_ptr<ProductLookup> lookup_;
    ProductLookupModel033* model_ = nullptr;
    LookupSearchText buffer_;
    QString campoT_ = QStringLiteral("DESCRICAO");
    double simPrice_ = 0;
    ProductKey detailsOf_;  // the product whose sizes, colours and prices are listed
    int labelCompany_ = -1; // the company FRep names
    int JaFez = 0;
};
