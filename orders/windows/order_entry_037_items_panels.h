#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <array>
#include <optional>

class ParString;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The items page's own floating panels. Each shows what the page hands it and tells the page
// what the user asked for; the page keeps the rules.

// "ITEM JÁ LANÇADO" (TelaAcao): what to do with a product already in the order.
class ItemActionPanel : public QFrame {
    Q_OBJECT
public:
    // RadAcao's choices.
    enum Action { Cancel = 0, Change = 1, Add = 2, Include = 3 };
    explicit ItemActionPanel(QWidget* page);

    // ShowItemActionPanel: shown at `at` with "Altera" chosen and "Confirma" focused.
    void open(const QPoint& at);
    int choice() const;
    void choose(int action);
    // "Confirma", which the window's keys are handed to while the panel is open.
    QPushButton* confirmButton() const { return ConfAcao; }

public slots:
    void cycleUp(); // Esc on "Confirma": the choice one up, from the first to the last
    void confirm(); // "Confirma": the panel closes with the choice

signals:
    void confirmed(int action);

private:
    std::array<QRadioButton*, 4> RadAcao{};
    QPushButton* ConfAcao = nullptr;
};

// The multiple discounts (TelaPerMul) of the line or of the typed list.
class ItemDiscountPanel : public QFrame {
    Q_OBJECT
public:
    explicit ItemDiscountPanel(QWidget* page);

    void open(const QPoint& at);
    // The rows (SEQ, percentage), the last one selected.
    void showRows(const QList<QPair<int, Money>>& rows);
    // The SEQ of the selected row, or nullopt when none is.
    std::optional<int> selectedSeq() const;
    int selectedRow() const;
    QString typed() const;
    void clearTyped();
    void focusTyped();
    QLineEdit* percentField() const { return PerMul; }
    QPushButton* storeButton() const { return Button25; }

signals:
    void storeRequested();  // "Grava."
    void deleteRequested(); // "Deleta"
    void closeRequested();  // "Retonra ( ESC )"

private:
    QTableWidget* GridPerMul = nullptr;
    QLineEdit* PerMul = nullptr;
    QPushButton *Button25 = nullptr, *SpeedButton15 = nullptr, *SpeedButton14 = nullptr;
};

// The entry switches (TelaAjuste), kept in the agency record's positions 5, 14, 19, 30, 45
// and 66; the barcode switch lives with the page only.
class ItemAdjustPanel : public QFrame {
    Q_OBJECT
public:
    explicit ItemAdjustPanel(QWidget* page);
    // How the document kind stores the switches ("0" or "N" off; St and MosTotPed).
    void setRules(const SalesDocumentKind::ItemRules& rules);

    // The window's first activation: the boxes the kind names ticked as stored, the others
    // unticked; the panel stays shut.
    void takeActivation(const ParString& par);
    // The switches as stored, shown at `at` (the barcode switch cleared).
    void open(const ParString& par, const QPoint& at);
    // The six stored switches written into `par`.
    void writeInto(ParString& par) const;

    bool verificar() const; // "Não verificar a existência do produto"
    bool limpar() const;    // "Desejo Limpar  a ref. do produto"
    bool preAnt() const;    // "Não quero verificar preço anterior"
    bool calDes() const;    // "Desejo que o sistema calcule o desconto "
    bool keepSt() const;    // "Desejo que a última st lançada permaneça"
    bool barcode() const;   // "Desejo lançar com leitor de código de barra"
    void setBarcode(bool on);

signals:
    void saveRequested();  // "Grava"
    void closeRequested(); // "Sair"

private:
    // The stored switches and their positions in the agency record.
    struct Stored {
        QCheckBox* box;
        int position;
    };
    QList<Stored> storedSwitches() const;

    QCheckBox *Verificar = nullptr, *Limpar = nullptr, *PreAnt = nullptr, *CalDes = nullptr, *St = nullptr;
    QCheckBox *MosTotPed = nullptr, *PorLeitor = nullptr;
    QPushButton *SpeedButton24 = nullptr, *GraAju = nullptr;
    SalesDocumentKind::ItemRules rules_ = SalesDocumentKind::order().itemRules();
};
