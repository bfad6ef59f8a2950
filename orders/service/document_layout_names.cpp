/*
 * Chooses the list of print layout names for a kind of document: the company registry's list or
 * the one kept here, both returned by reference.
 */
#include "orders/service/document_layout_names.h"

#include "registries/company_store.h"

namespace {
// The print layouts of "Tipo de relatório", in the order their numbers are stored.
const QStringList& orderLayoutNames()
{
    // The position in the list carries the meaning, so names must not be inserted, moved or
    // removed in the middle. "Simples" is at index 6; a name added before it would push it to 7,
    // and numbers already stored would then select a different layout. The list is built once, at
    // the first call, and lives until the program ends, so the returned reference stays valid.
    static const QStringList names{
        QStringLiteral("Com grade tamanhos e cores"), QStringLiteral("3 Colunas (só código e quantidade"),
        QStringLiteral("Produtos sem cores, sem tamanhos (completo)"), QStringLiteral("Com grade tamanhos e cores na horizontal"),
        QStringLiteral("Com IPI sem ST"), QStringLiteral("Sem desconto multiplo no corpo"), QStringLiteral("Simples"),
        QStringLiteral("Oculta Descontos"), QStringLiteral("Simples Oculta Desconto"),
        QStringLiteral("Com grade taman. e cores com imagem 10 col.sem IPI sem ST"),
        QStringLiteral("Com grade taman. e cores 10 Col. sem desc.sem ipi"), QStringLiteral("Com grade taman. e cores 8 Colunas"),
        QStringLiteral("Padrão calçados com 8 col"), QStringLiteral("Produtos sem cores, sem tamanhos (completo - horizontal)"),
        QStringLiteral("Na horizontal com imagem"), QStringLiteral("Com grade taman. 12 COL SEM IMPOSTOS"),
        QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal"),
        QStringLiteral("Com grade taman. 15 COL. com imag. (simples - sem imposto)"),
        QStringLiteral("Por classe completo (somando os totais das classes)"), QStringLiteral("Com IPI sem ST com imagem"),
        QStringLiteral("Com grade taman. 15 COL.  (simples - sem imposto)")};
    return names;
}
} // namespace

// The quote's names are the company registry's (the order's own list spells one apart).
const QStringList& documentLayoutNames(const SalesDocumentKind& kind)
{
    switch (kind.outputs.layoutNames) {
    case SalesDocumentKind::LayoutNames::CompanyRegistry: return companyReportLayouts();
    // Leaves the switch for the list kept in this file.
    case SalesDocumentKind::LayoutNames::PrintLayouts: break;
    }
    return orderLayoutNames();
}
