#pragma once
// Document 77 of customer 5 at company 2 as the totals page's tests find it: the parties, the
// company's option string, a header and one line of 10 pieces at 50 in the tables of a kind,
// and the window of the kind opened on it.
#include "data/session.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037.h"
#include "testsupport/test_db.h"

#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <memory>

namespace finishfix {
// A company option string with "1" at the positions given.
inline QString options(std::initializer_list<int> on)
{
    QString s(70, u'0');
    for (int p : on)
        s[p - 1] = u'1';
    return s;
}

inline void seedParties(TestDb& db, const QString& parEmp)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA/A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, IPIINCIDE) values (2, 'FABRICA', 41, 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (3, 'RAPIDO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"), {{QStringLiteral("P"), parEmp}});
}

// The header and the line of document 77 in `headerTable` and `itemTable` of `base`.
inline void seedDocument(TestDb& db, const QString& headerTable, const QString& itemTable, DbId base = DbId::Main)
{
    db.exec(base, QStringLiteral("insert into %1 (PEDIDO, PEDIDOREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                       "CODIGOTRANSPORTADORA, DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, PERNFPF, BORDERO, "
                                       "CANCELADO, REDESPACHE, PERCOMREP) values (77, '1', 4, 5, 2, 1, '2026-03-02', '30 DIAS', "
                                       "0, 0, 0, 0, 0, 9)")
                            .arg(headerTable));
    db.exec(base, QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                                       "T1, VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 10, "
                                       "10, 50, 0, 0, 0)")
                            .arg(itemTable));
}

inline void seedDocument(TestDb& db, const SalesDocumentKind& kind)
{
    seedDocument(db, kind.headerTable, kind.itemTable, kind.headerDatabase);
}

// The window of the kind for customer 5, document 77 typed into its number and left.
inline std::unique_ptr<TRepForDet037> openDocument(const SalesDocumentKind& kind, int nmv = 0)
{
    session() = Session{};
    session().NMV = nmv;
    auto w = std::make_unique<TRepForDet037>(kind);
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA")});
    w->show();
    ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("77"));
    w->PedidoExit();
    return w;
}
} // namespace finishfix
