#pragma once
#include <QWidget>

class QPushButton;

// The product registry's footer (TelaRodape): the buttons that hand the product on or open the
// registries beside it. It opens the registries itself; the window wires the rest.
class ProductFooter032 : public QWidget {
    Q_OBJECT
public:
    explicit ProductFooter032(QWidget* parent);

    QPushButton *CadastraClasse = nullptr, *AssociaCores = nullptr, *CadastraCores = nullptr, *AssociaPrecos = nullptr,
                *CadastraColecao = nullptr, *AssociaTamanhos = nullptr, *Consulta = nullptr;
};
