#pragma once
#include "finance/invoice_posting.h"
#include "finance/invoice_posting_fields.h"
#include "finance/order_posting_list.h"
#include "finance/sheet_run.h"
#include "ui/styled_window.h"

#include <memory>

class InstalmentReviewPanel;
class InvoiceSearchPanel045;
class OrderListPanel045;
class PeriodSearchPanel045;
class PostingPanel045;
class SheetRunPanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RadioGroup;

// "Lançamento do fatur. do pedido/Baixa-045": an order found by number, purchase order or
// company sequence, or listed by customer and company over a period, posted against an
// invoice typed in the posting panel or read from an NF-e file; the instalments of the
// invoice reviewed and sent as a collection notice; invoices searched by number. The window
// shows and moves the focus; what is proposed, checked and written lives in the classes it
// holds; each panel is a class of its own, the window builds and wires them and offers their
// controls by the same names.
class DocumentOutputs;

class TRepForDet045 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet045(QWidget* parent = nullptr);
    ~TRepForDet045() override;
    // "Ver o pedido" prints through these (not owned; null: the preview says it is unavailable).
    void setOutputs(DocumentOutputs* outputs) { outputs_ = outputs; }

    // Window values of the panels.
    int JaFez = 0, CpoBai = 0, FezPelaBusca = 0, PorExc = 0, Key2 = 0;
    int CodCli = 0, CodCliFil = 0, CodRep = 0;
    QString M1 = QStringLiteral("0"), M2 = QStringLiteral("0"), PedidoExc;

    // Tela2
    QLineEdit* NumPed = nullptr;
    RadioGroup* TipFil = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel *LR = nullptr, *LC = nullptr;
    QTableView* DBGrid1 = nullptr;
    QFrame* DetalheNF = nullptr;
    QLabel *NumNfDet = nullptr, *ValNfDet = nullptr, *DatFatDet = nullptr;
    // TelaRep
    QFrame* TelaRep = nullptr;
    QLineEdit *CodigoRep = nullptr, *DatIni = nullptr, *DatFin = nullptr;
    class PeriodFields* Period = nullptr;
    QPushButton *SpeedButton7 = nullptr, *BitBtn3 = nullptr;
    QLabel* LRDebCli = nullptr;
    // TelaBai
    QFrame* TelaBai = nullptr;
    QLineEdit *ValEnt = nullptr, *ComPed = nullptr, *ComVen = nullptr, *QuantidadeFaturada = nullptr, *CodTra = nullptr,
              *ConPag = nullptr, *ValCom = nullptr, *NotFis = nullptr, *DatFat = nullptr, *DataPagCom = nullptr,
              *OrdCom = nullptr, *QtdPcs = nullptr;
    QLabel *LTra = nullptr, *NomVen = nullptr, *NomCli = nullptr, *NomRep = nullptr, *ColBai = nullptr, *TitGra = nullptr;
    QPushButton *SpeedButton5 = nullptr, *SpeedButton25 = nullptr, *BuscaComPar = nullptr, *BitBtn1 = nullptr,
                *BitBtn4 = nullptr;
    QPlainTextEdit* Mostra = nullptr;
    // Tela1
    QFrame* Tela1 = nullptr;
    QLineEdit *RepC = nullptr, *NF2 = nullptr;
    QPushButton *SpeedButton4 = nullptr, *BitBtn5 = nullptr;
    QLabel* LRC = nullptr;
    QTableView* DBGrid3 = nullptr;
    // TelaRodaPe
    QPushButton *SpeedButton3 = nullptr, *SpeedButton31 = nullptr, *VerPed = nullptr, *CadGruCli = nullptr, *BaiExc = nullptr,
                *SpeedButton1 = nullptr, *ConNf = nullptr, *CicloPed = nullptr;
    InstalmentReviewPanel* TelDebCli = nullptr;
    // TelaExcel: the sheet run
    SheetRunPanel* TelaExcel = nullptr;

    OrderPostingList& list() { return list_; }
    InvoicePostingFields& fields() { return fields_; }
    bool xmlMode() const;

    // The handlers the keys and buttons run (the tests call them too).
    void NumPedEnter();
    void FindTyped();                      // Enter in NumPed
    void OpenPostingPanel();               // "Executa baixa", Enter or a double click on the list
    void CancelPostingPanel(bool hideDetail);
    void BitBtn3Click();                   // "Busca"
    void CustomerSearch(bool fromPanelButton);
    void VerPedClick();
    void CicloPedClick();
    void SpeedButton31Click();
    void CalculatorClick();
    void SpeedButton3Click();              // "Busca dados xml"
    void ReadInvoiceFile(const QString& path);
    void BuscaComParClick();               // "Efetiva"
    void LeaveInstalments();               // "Sair" of the instalment panel
    void ConNfClick();
    void BitBtn5Click();                   // "Pesquisa" of the invoice search
    void ChooseSearchedInvoice();
    void BaiExcClick();                    // "Baixa pelo excel"
    void SpeedButtonCancelaClick();        // "PROCESSA" of the sheet panel
    void SpeedButton44Click();             // "CANCELA" of the sheet panel, no run going
    // The rows the sheet runs refused while the window is open.
    const FailureBook& failures() const { return failures_; }

    // Asked by the main window's close before any window closes: a sheet run keeps it open.
    Q_INVOKABLE bool closeRefused() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentOutputs* outputs_ = nullptr;
    void build();
    void buildListPanel();
    void buildPeriodPanel();
    void buildPostingPanel();
    void buildSearchPanel();
    QFrame* buildFooter();
    QFrame* footer_ = nullptr;
    void connectHandlers();
    void fieldEntered(QWidget* f, Qt::FocusReason reason);
    void fieldLeft(QWidget* f);
    bool fieldKey(QWidget* f, QKeyEvent* k);
    void showOnly(QWidget* page);
    void refreshList(int current = -1);
    int currentListOrder() const;
    int chosenOrder() const; // the invoice search's order while it is shown, else the list's
    void checkSearchCompany();
    void backToList();

    OrderPostingList list_;
    InvoicePostingFields fields_;
    std::unique_ptr<OrderListPanel045> orders_;
    std::unique_ptr<PeriodSearchPanel045> period_;
    std::unique_ptr<PostingPanel045> posting_;
    std::unique_ptr<InvoiceSearchPanel045> search_;
    QStackedWidget* pages_ = nullptr;
    QFrame* Tela2 = nullptr;
    InvoicePosting::Outcome lastPosting_;
    FailureBook failures_;
};
