#pragma once
#include "registries/products/product_header.h"
#include "registries/products/product_maintenance.h"
#include "registries/products/product_detail_rows.h"
#include "ui/styled_window.h"

#include <memory>

#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ProgressStrip;
class MaintenanceModel118;

// "Manutenção / exclusão de produtos - 118": a company's products with their sizes, colours
// and price rows edited in place, and the deletions of one row, one product, the company's
// products and the company's price rows.
class TRepForDet118 : public StyledWindow {
    Q_OBJECT
    ProductHeader header_; // the company, collection and class fields below are its
public:
    explicit TRepForDet118(QWidget* parent = nullptr);
    ~TRepForDet118() override;

    int JaFezAss = 0;
    QString CampoT = QStringLiteral("DESCRICAO");

    QLineEdit*& CodigoRep = header_.CodigoRep;
    QLineEdit*& Colecao = header_.Colecao;
    QLineEdit*& CodCla = header_.CodCla;
    QPushButton*& SpeedButton7 = header_.companyF2;
    QPushButton*& SpeedButton9 = header_.collectionF2;
    QPushButton*& SpeedButton8 = header_.classF2;
    QCheckBox* Todos = nullptr;
    QLabel*& LR = header_.LR;
    QLabel*& LC = header_.LC;
    QLineEdit* CamPes = nullptr;
    QTableView* DBGridPro = nullptr;
    QTableView* DBGrTamPro = nullptr;
    QTableView* DBGrPrePro = nullptr;
    QTableView* DBGrCorPro = nullptr;
    QPushButton* SpeedButton10 = nullptr; // size "Deleta"
    QPushButton* SpeedButton13 = nullptr; // price "Deleta"
    QPushButton* SpeedButton14 = nullptr; // colour "Deleta"
    QPushButton* ElimInd = nullptr;
    QPushButton* ElimTodos = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* MosPro = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;

    // The rows shown and the current one.
    int rowCount() const { return int(view_.size()); }
    const LookupProduct& row(int i) const { return rows_[std::size_t(view_[std::size_t(i)])]; }
    int currentRow() const;
    void setCurrentRow(int r);

    void FormActivate();
    void CodigoRepEnter();
    // The header fields' leave checks; false: refused (said, the focus back).
    bool CodigoRepExit();
    bool ValidateCompanyCode();
    void ColecaoEnter();
    void SpeedButton9Click(); // collection look-up
    void CodClaEnter();
    bool CodClaExit();
    ProductHeader::ClassCode ValidateClassCode();
    void LoadCompanyProducts();
    void FilterProductDetails();
    void CamPesChange(const QString& text);
    void chooseSearchColumn(int column);
    void SpeedButton10Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void ElimIndClick();
    void ElimTodosClick();
    void SpeedButton1Click();

    // The side grid of a kind, over the rows read once for every product.
    ProductDetailModel* detailModel(ProductDetailRows::Kind kind) const;
    const ProductDetailRows& detailRows() const { return *details_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ProductFilter header() const;
    ProductKey currentKey() const;
    void showRows();
    void reopenDetails();
    // The shown product's rows read again after a change, then shown.
    void reloadDetails();
    QVariantMap currentDetail(QTableView* grid, ProductDetailModel* model) const;
    QGridLayout* buildHeader();
    QVBoxLayout* buildSideGrids();
    QVBoxLayout* buildProductList();
    QHBoxLayout* buildFooter();
    void wireSignals();
    void wireKeys();
    void classLookup();
    bool jaFez_ = false;
    int key2_ = 0;
    std::vector<LookupProduct> rows_;
    std::vector<int> view_;
    MaintenanceModel118* model_ = nullptr;
    std::unique_ptr<ProductDetailRows> details_;
    ProductDetailModel* sizes_ = nullptr;
    ProductDetailModel* prices_ = nullptr;
    ProductDetailModel* colours_ = nullptr;
    ProductKey shownKey_;
};
