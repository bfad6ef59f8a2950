#pragma once
#include "registries/customers/customer_sub_records.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QScrollArea>
#include <functional>

class CalendarPopup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class RadioGroup;
class SharedQueryModel;
class TRepForDet008;
class TRepForDet093;
class WindowConventions;

// "Banco/sóc.s/etc" of the customer registry (`Tela3`): bank and commercial references and
// partners (lists where a grid click selects a row for change), the financial sheet and the
// NF-e settings. A save refreshes only its own tab, so what is typed on the main panel stays.
class CustomerSubRecordPages : public QScrollArea {
    Q_OBJECT
public:
    using Kind = CustomerSubRecords::Kind;
    CustomerSubRecordPages(TRepForDet008& window, QWidget* parent);

    QTabWidget* PageControl3 = nullptr;
    QLabel* Status = nullptr; // "(ALTERANDO)"

    // One list tab: its fields keyed by column, grid and buttons, and the row selected for
    // change (SeqBan, SeqRefCom, SeqSoc; 0 = the next save adds).
    struct ListTab {
        Kind kind = Kind::Bank;
        QMap<QString, QLineEdit*> fields;
        QList<QLineEdit*> order;
        QTableView* grid = nullptr;
        SharedQueryModel* model = nullptr;
        QPushButton* save = nullptr;
        QPushButton* cancel = nullptr; // "Cancela Alteração"
        QPushButton* remove = nullptr; // "Elimina Registro"
        int seq = 0;
        LoadedRow shown; // the row selected for change, as its fields show it
    };
    ListTab& tab(Kind kind);
    QLineEdit* listField(Kind kind, const QString& column) { return tab(kind).fields.value(column); }

    void GridClick(Kind kind, int row);
    void SaveListRow(Kind kind);
    void CancelChange(Kind kind);
    void DeleteListRow(Kind kind);
    // Leaving the partner's CPF ("CNPF inválido!"); false when it was refused.
    bool CnpfExit();
    void PerCapExit();

    // The financial sheet.
    QMap<QString, QLineEdit*> sheet; // CapitalInicial, JunCom, CapitalGiro, RamAti, EstoqueAtual, DatFun, Credito, ObsCom
    int CodCom = 0;
    void AmountExit(QLineEdit* field);
    void refuseFigure(QLineEdit* field, const QString& message);
    void GavaComClick();
    void DeleteSheet();

    // The NF-e settings.
    RadioGroup* SitNotFisEle = nullptr;
    QLineEdit* EmaNotFisEle = nullptr;
    int CodNotFis = 0;
    void GravaNotaFiscal();
    void DeleteInvoiceSettings();
    void ClearAllRegimes(); // "Tira configuração de todos os clientes"

    CalendarPopup* Cal2 = nullptr; // the partner's birth date

    void load(int codCli);
    void clear();
    void showOnFirstTab();
    void wireKeys(WindowConventions& c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildList(ListTab& t, const QList<std::tuple<QString, QString, QString, int>>& fields,
                       const QList<QPair<QString, QString>>& grid, const QString& saveCaption);
    void showLoaded(const CustomerSubRecords::Loaded& l);
    // `stored`, just shown in `fields` (column -> field), as the row its save is merged against:
    // with what those fields save now (`saves`) and the captions beside them.
    static LoadedRow shownRow(const StoredRow& stored, const QMap<QString, QWidget*>& fields,
                              const std::function<QVariantMap()>& saves);
    CustomerSubRecords::FinancialSheet sheetFromFields() const;
    QMap<QString, QWidget*> sheetFields() const; // by column
    void endChange(ListTab& t);
    QLineEdit* edit(QWidget* parent, const QString& name, int maxLength);

    TRepForDet008& w_;
    CustomerSubRecords records_;
    ListTab tabs_[3];
    // The sheet and NF-e rows as the page shows them (empty: none): what their saves compare with.
    LoadedRow sheetShown_, invoiceShown_;
    QWidget* inner_ = nullptr;
    QHash<const QObject*, QString> moneyFields_; // the financial sheet's amounts, with their captions
};

// "Comp./contatos" of the customer registry (`Tela2`): the complement page (site, the three
// memos, Suframa, IPI and e-mail switches of the customer row, saved with it) and the
// customer's contacts.
class CustomerComplementPages : public QScrollArea {
    Q_OBJECT
public:
    CustomerComplementPages(TRepForDet008& window, QWidget* parent);

    QTabWidget* PageControl2 = nullptr;
    QLineEdit* Site = nullptr;
    QLineEdit* Suframa = nullptr;
    QPlainTextEdit* ReferenciaRepresentante = nullptr;
    QPlainTextEdit* Observacao = nullptr;
    QPlainTextEdit* ReferenciaComercial = nullptr;
    RadioGroup* SitIpi = nullptr;
    RadioGroup* SitEmail = nullptr;
    QPushButton* GraCli2 = nullptr;
    QTableView* DBGridContato = nullptr;
    QPushButton *Cadastra = nullptr, *Altera = nullptr, *DeletaContato = nullptr;

    // The columns of the customer row this page holds, as the save takes them.
    QMap<QString, QString> values() const;
    void showCustomer(const QMap<QString, QString>& loaded);
    void clear();
    void load(int codCli);
    void showOnComplement();
    void wireKeys(WindowConventions& c);

    void GraCli2Click();
    void CadastraContato();
    void AlteraContato();
    void DeletaContatoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadContacts();
    // The contact registry shown modal, told by `prepare` which contact, on its customer tab.
    void openContactWindow(const std::function<void(TRepForDet093&)>& prepare);
    TRepForDet008& w_;
    SharedQueryModel* contacts_ = nullptr;
};
