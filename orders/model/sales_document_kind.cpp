#include "orders/model/sales_document_kind.h"

const SalesDocumentKind& SalesDocumentKind::order()
{
    static const SalesDocumentKind k{
        QStringLiteral("CapPed"), QStringLiteral("ImpPed"),  QStringLiteral("PerMul"),
        QStringLiteral("PEDIDO"), DbId::Main,                QStringLiteral("CONTPED"),
        DbId::Trans,              SalesDocumentKind::Base::LastRegisterRow,
        QStringLiteral("SEL"),    QStringLiteral("DO PEDIDO")};
    return k;
}

const SalesDocumentKind& SalesDocumentKind::quote()
{
    static const SalesDocumentKind k{
        QStringLiteral("OrcCap"), QStringLiteral("OrcCor"),  QStringLiteral("OrcPerMul"),
        QStringLiteral("PEDIDO"), DbId::Main,                QString(),
        DbId::Main,               SalesDocumentKind::Base::HighestHeader,
        QStringLiteral("SEL"),    QStringLiteral("DO ORÇAMENTO")};
    return k;
}
