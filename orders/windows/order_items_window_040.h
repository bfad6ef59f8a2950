#pragma once
#include "orders/service/order_items_window_actions.h"
#include "ui/styled_window.h"

#include <QSet>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class ItemChainPanel040;
class ItemOptionsPanel040;
class PriceReferencePanel040;
class ProgressStrip;
class TDMTab;
class TypedListPanel040;

// "Itens do pedido - 040": the items of one order worked on as a set. The opener sets
// Pedido and CodRep before showing it modally. A twin's items window is this one over its
// kind, whose profile says what its window lacks or does otherwise.
class TRepForDet040 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int Pedido MEMBER Pedido)
    Q_PROPERTY(int CodRep MEMBER CodRep)
public:
    explicit TRepForDet040(QWidget* parent = nullptr);
    explicit TRepForDet040(const SalesDocumentKind& kind, QWidget* parent = nullptr);
    ~TRepForDet040() override;

    const SalesDocumentKind& kind() const { return kind_; }

    // Grid columns.
    enum Column {
        ColCodEsc = 0, ColItem, ColProduto, ColDescricao, ColComplemento, ColValorDigitado, ColQtdTotal,
        ColPrecoUnitario, ColSubTri, ColIpiPer, ColPercDes, ColT1, ColCor = ColT1 + 15, ColSeq, ColumnCount
    };

    int Pedido = 0;
    int CodRep = 0;
    int ItemSalva = 0;
    int TipDes = 0;
    QString Referencia = QStringLiteral(".");

    QLabel* Titulo = nullptr;
    QLineEdit* COD_DA_FABRICA = nullptr;
    QLabel *Mostra = nullptr, *MosTam = nullptr;
    std::array<QLabel*, 15> L{};
    QTableWidget* DBGrid1 = nullptr;

    // The panels' controls, by the names the panels give them.

    QFrame* TelaPerMulItem = nullptr;
    QTableWidget* DBGrid7 = nullptr;
    QLineEdit* PerMul = nullptr;
    QPushButton *Grava = nullptr, *SpeedButton9 = nullptr;

    QFrame* TelaRodape = nullptr;
    QPushButton *Cadastro = nullptr, *SpeedButton4 = nullptr, *SpeedButton1 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton6 = nullptr, *SpeedButton10 = nullptr, *SpeedButton14 = nullptr, *SpeedButton2 = nullptr;
    ProgressStrip* Progresso = nullptr;

    QFrame* TelaCon = nullptr;
    QListWidget* GridCon = nullptr;
    QPushButton *SpeedButton16 = nullptr, *SpeedButton18 = nullptr, *SpeedButton17 = nullptr;

    QFrame* TelaPerMul = nullptr;
    QTableWidget* DBGrid9 = nullptr;
    QLineEdit* PerMulTem = nullptr;
    QPushButton *Grava2 = nullptr, *SpeedButton15 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;

    QFrame* TelFun = nullptr;
    QLineEdit *STLan = nullptr, *IpiLan = nullptr, *DesLan = nullptr, *CodCla = nullptr;
    QLabel* LC = nullptr;
    QPushButton *Apl1 = nullptr, *Apl2 = nullptr, *Apl3 = nullptr, *SpeedButton19 = nullptr, *SpeedButton20 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton13 = nullptr;

    int codClaAlt() const;

    // The routines behind the controls (the tests drive them as the user would).
    void FormActivate();
    void ReloadItemQueries();
    void SetUpSizeGrid();
    void UpdateGridTotal();
    void ShowItemDiscounts();
    void DBGrid1DblClick();
    void DBGrid1Enter();
    void COD_DA_FABRICAChange();
    void SpeedButton5Click();  // "Deleta item"
    void SpeedButton10Click(); // "Deleta todos os itens"
    void SpeedButton19Click(); // the marked items
    void SpeedButton1Click();  // "Altera preço por referência"
    void ApplyChosenReference();
    void RepriceItemsFromPriceTable();
    void GravaClick();
    void SpeedButton9Click();
    void OpenTypedList(int tipDes);
    void Grava2Click();
    void SpeedButton15Click();
    void SpeedButton7Click(); // "Aplica"
    void SpeedButton6Click();
    void ApplyRate(OrderItemsStore::RateColumn column);
    void CodClaEnter();
    void CodClaExit();
    void LookupDiscountClass();
    void SpeedButton20Click(); // "Arruma "
    void SpeedButton3Click();  // "Coloca comp. na descrição"

    // The grid row of the item, or -1.
    int rowOfItem(int item) const;
    void makeCurrent(int item);

    // Asked by the main window's close before any window closes (and by its own close): the
    // row being typed is kept first; a line of quantity 0 keeps the window where the kind says so.
    Q_INVOKABLE bool closeRefused();

signals:
    // The items were repriced from a price table: the order's header takes it as its reference.
    void referenceRepriced(const QString& reference);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildTop(QWidget* Tela1, QVBoxLayout* v);
    void buildItemGrid(QWidget* Tela1, QVBoxLayout* v);
    void buildFooter(QWidget* Tela1, QVBoxLayout* v);
    // The panels shown in front of the grid.
    void buildPanels(QWidget* Tela1);
    void wire();
    void wireCommands();
    OrderItemsStore store() const;
    int currentItem() const;
    // The first column from `from` on that is shown (else the first shown).
    int shownColumn(int from) const;
    void fillRow(int row, const OrderLine& line);
    void commitRow(int row);
    void rowEntered();
    OrderItemsWindowActions actions() const;
    // Says what a command left; true when it ran.
    bool say(const ItemsOutcome& o);
    // Runs a store command; its refusal or database failure is shown and false returned.
    bool run(const std::function<void(OrderItemsStore&)>& command);

    // The profile's controls: shown only where the kind's window has them.
    void applyProfile();

    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    // Left for a window of this program's own (a message, a question) or for another one.
    bool leftForOwnWindow_ = true;
    ItemChainPanel040* chain_ = nullptr;
    PriceReferencePanel040* references_ = nullptr;
    TypedListPanel040* typedList_ = nullptr;
    ItemOptionsPanel040* options_ = nullptr;
    bool activated_ = false;
    bool filling_ = false;
    bool hasSizeGrid_ = false;
    bool widened_ = false; // the description columns doubled once, whatever the activations
    QList<OrderLine> rows_;
    QHash<int, QSet<int>> edited_; // row → edited columns
    QHash<QObject*, QHash<int, std::function<void()>>> keys_; // the window's own keys by field
};
