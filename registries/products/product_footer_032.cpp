/*
 * Lays out a row of seven buttons and connects three of them to modeless windows, opened by
 * registered name. The other four have no handler here, so whoever creates the footer must connect
 * them through the public pointers.
 */
#include "registries/products/product_footer_032.h"

#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
// A click leaves the keyboard focus in the field being edited, because the button takes none; Tab
// skips these buttons for the same reason.
QPushButton* button032(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}

ProductFooter032::ProductFooter032(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TelaRodape"));
    auto* fl = new QHBoxLayout(this);
    CadastraClasse = button032(QStringLiteral("Cadastra classe"), this);
    AssociaCores = button032(QStringLiteral("Associa côres"), this);
    CadastraCores = button032(QStringLiteral("Cadastra cores"), this);
    AssociaPrecos = button032(QStringLiteral("Associa preços"), this);
    CadastraColecao = button032(QStringLiteral("Cadastra coleção"), this);
    AssociaTamanhos = button032(QStringLiteral("Associa tamanhos"), this);
    Consulta = button032(QStringLiteral("Consulta"), this);
    for (QPushButton* b : {CadastraClasse, AssociaCores, CadastraCores, AssociaPrecos, CadastraColecao, AssociaTamanhos, Consulta})
        fl->addWidget(b);
    fl->addStretch(1);
    // These three take no product or company with them: only the window's name is passed.
    connect(CadastraClasse, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet024")); });
    connect(CadastraCores, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet026")); });
    connect(CadastraColecao, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet028")); });
}
