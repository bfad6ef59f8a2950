#pragma once
class QCheckBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
struct SalesDocumentKind;

// The items page's buttons: the page buttons, the barcode switch and, in a row of their own,
// the quick-entry lists' buttons. Made on the page; the page wires them and enables the lists'
// buttons while a panel listens.
class ItemsPageButtons {
public:
    // `picture` (the product's picture) sits at the end of the page buttons' row.
    ItemsPageButtons(QWidget* page, QVBoxLayout* outer, const SalesDocumentKind& kind, QWidget* picture);

    // "VOLTA CAPA", "FINALIZA ...", the kind's items window, "IMP. NF XML", "AJUSTAR", "ELIMINA ITEM"
    QPushButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton22 = nullptr;
    QPushButton *SpeedButton31 = nullptr, *SpeedButton21 = nullptr, *DeleteItem = nullptr;
    // the barcode switch and "Não calcula (para agilizar no cód.barra)"
    QToolButton *Man = nullptr, *Lei = nullptr;
    QCheckBox* Agilizar = nullptr;
    // "MAIS VENDIDOS", "LANÇAMENTOS", "PREÇO GRUPO", "DO EXCEL"
    QPushButton *SpeedButton69 = nullptr, *SpeedButton88 = nullptr, *SpeedButton83 = nullptr, *SpeedButton43 = nullptr;
};
