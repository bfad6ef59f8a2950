/*
 * Checks the main window's menu in three ways: its table of entries, the dispatcher that runs an
 * entry, and the panels that open over the window. The table is compared field by field with a
 * list written out here, so a change to an entry has to be made in both places. The dispatcher is
 * run through a MenuRig, where a window has to be added by name before its entry can open it, and
 * customers have to be seeded before LoadCustomerList reads them. These runs share the session and
 * the QUsu query, and their results are read back from there. The panels are tested on the real
 * main window, with Enter events sent by hand.
 */
#include "app/agency_choice_161.h"
#include "app/main_window_001.h"
#include "app/menu_table.h"
#include "app/tests/app_fixture.h"
#include "data/parameters.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QFrame>
#include <QSet>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {
// Every entry of the main window's menu as the system lists it:
// place|category|caption|handler|window|shown|steps
const char* const kListed =
    "TopBar||Pedidos|SDBFazPedClick|TRepForDet037|without waiting|open-test cnpj\n"
    "TopBar||Cons. ped.|SBPConPedDirClick|TRepForDet003|without waiting|open-test customer\n"
    "TopBar||Orçamento|SDBFazOrcClick|TRepForDet004|without waiting|open-test customer!\n"
    "TopBar||Cons. orç.|SBPConOrcDirClick|TRepForDet006|without waiting|open-test customer\n"
    "TopBar||Cons. produtos|SDBConProClick|TRepForDet033|without waiting|open-test cnpj\n"
    "TopBar||Envia ped. empresas|SDBEnvPedFabClick|TRepForDet007|without waiting|open-test customer!\n"
    "TopBar||Env. ped.c entral|SDBEnvPedCenClick|||\n"
    "TopBar||Recebe ped.|SDBRecPedFAbClick|TRepForDet048|modal|customer open-test rights relocate\n"
    "Cadastros|Geral|Representante|SpeedButton30Click|TRepForDet021|without waiting|open-test customer\n"
    "Cadastros|Geral|Representadas|SpeedButton31Click|TRepForDet022|without waiting|open-test customer\n"
    "Cadastros|Geral|Vendedores|SpeedButton41Click|TRepForDet012|without waiting|open-test customer\n"
    "Cadastros|Geral|Transportadoras|SpeedButton42Click|TRepForDet013|without waiting|open-test customer\n"
    "Cadastros|Geral|Condições de pagamento|SpeedButton43Click|TRepForDet038|without waiting|open-test customer\n"
    "Cadastros|Geral|Usuário do sistema|SpeedButton44Click|TRepForDet049|without waiting|open-test rights customer\n"
    "Cadastros|Geral|Contatos|SPBContatosClick|TRepForDet093|without waiting|open-test customer\n"
    "Cadastros|Geral|Pasta que recebe pedidos do celular|SpeedButton47Click|TRepForDet180|without waiting|open-test customer\n"
    "Cadastros|Geral|Política de vendas em valores|SBPPolVenClick|TRepForDet174|without waiting|open-test customer\n"
    "Cadastros|Geral|Política de vendas cond. pagamento |SBPPolVenClaClick|TRepForDet176|without waiting|open-test customer\n"
    "Cadastros|Produtos|Classe|SpeedButton5Click|TRepForDet024|without waiting|open-test customer\n"
    "Cadastros|Produtos|Coleções|SpeedButton28Click|TRepForDet028|without waiting|open-test\n"
    "Cadastros|Produtos|Côres|SpeedButton29Click|TRepForDet026|modal|open-test\n"
    "Cadastros|Produtos|Tamanhos|SpeedButton32Click|TRepForDet030|without waiting|open-test\n"
    "Cadastros|Produtos|Manutenção cad.produtos|SPBCadProClick|TRepForDet032|without waiting|open-test customer\n"
    "Cadastros|Produtos|Manutenção tab. de preços|SPBManTabPreClick|TRepForDet118|without waiting|open-test customer\n"
    "Cadastros|Produtos|Segmentos de produtos|SPBSegProClick|TRepForDet075|without waiting|open-test\n"
    "Cadastros|Produtos|Assoc.classe dos pedidos a uma tab. |SPBAssClaClick|TRepForDet173|without waiting|open-test\n"
    "Cadastros|Clientes|Manutenção cadastro - F2|SPBCadCliClick|TRepForDet008|without waiting|open-test customer\n"
    "Cadastros|Clientes|Regiões|SPBCadRegClick|TRepForDet014|without waiting|open-test customer\n"
    "Cadastros|Clientes|Grupos de clientes|SpeedButton38Click|TRepForDet016|without waiting|open-test customer\n"
    "Cadastros|Clientes|Cadastra contatos dos clientes|SPBCadConCliClick|TRepForDet093|without waiting|open-test customer\n"
    "Cadastros|Clientes|Cidades|SpeedButton40Click|TRepForDet018|without waiting|open-test customer\n"
    "Cadastros|Contas a pagar/rec.|Plano de contas financeiro|SpeedButton46Click|TRepForDet132|without waiting|open-test customer\n"
    "Cadastros|Contas a pagar/rec.|Fornecedor |SpeedButton48Click|TRepForDet138|without waiting|open-test customer\n"
    "Funcoes|Controle de comissões|Baixa pedido/faturamento|SpeedButton50Click|TRepForDet045|without waiting|open-test rights customer\n"
    "Funcoes|Controle de comissões|Baixa do débito do cliente|SPBBaiDebCliClick|TRepForDet079|without waiting|open-test rights customer\n"
    "Funcoes|Controle de comissões|Ciclo do pedido|SpeedButton52Click|TRepForDet082|without waiting|open-test customer\n"
    "Funcoes|Vendedor|Comissão repres./vendedor|SpeedButton53Click|TRepForDet064|without waiting|open-test customer\n"
    "Funcoes|Vendedor|Comissão repres./cli/ vend.|SpeedButton54Click|TRepForDet080|without waiting|open-test customer\n"
    "Funcoes|Vendedor|Lançamento débito/crédito|SBPLanDebCreClick|TRepForDet101|without waiting|open-test customer\n"
    "Funcoes|Vendedor|Lançamentos perc.impostos|SPBLanPerImpVenClick|TRepForDet125|without waiting|open-test customer\n"
    "Funcoes|Vendedor|Associa os clientes a um vendedor |SPBAssociaCliVenClick|TRepForDet159|without waiting|open-test customer\n"
    "Funcoes|Importação|Cliente|LBImpCliClick|TRepForDet050|without waiting|open-test customer\n"
    "Funcoes|Importação|Produtos|LBImpProClick|TRepForDet051|without waiting|open-test customer\n"
    "Funcoes|Importação|Contatos |SPBImpConClick|TRepForDet151|without waiting|open-test customer\n"
    "Funcoes|Importação|Tarvela|SBTarvelaClick|TRepForDet169|without waiting|open-test customer\n"
    "Funcoes|Importação|Pedidos pela regra grupo dos clientes|SpeedButton35Click|TRepForDet178|modal|open-test rights customer relocate\n"
    "Funcoes|Importação|Cep|SpeedButton37Click|TRepForDet179|modal|open-test rights customer relocate\n"
    "Funcoes|Exportação|Clientes|SPBExpCliClick|TRepForDet044|without waiting|open-test rights customer\n"
    "Funcoes|Exportação|Produtos|SPBExpProClick|TRepForDet170|without waiting|open-test customer\n"
    "Funcoes|Cotas das metas|Representadas|SPBLanCotRepClick|TRepForDet128|without waiting|open-test customer\n"
    "Funcoes|Cotas das metas|Vendedor|SPBCotVenClick|TRepForDet155|without waiting|open-test customer\n"
    "Funcoes|Pedidos|Faz pedido |LbFazPedClick|TRepForDet037|without waiting|open-test\n"
    "Funcoes|Pedidos|Recupera pedidos|LBRecPedClick|TRepForDet041|without waiting|open-test customer\n"
    "Funcoes|Pedidos|Programação de entrega p/classe|LBProEntClaClick|TRepForDet152|without waiting|open-test customer\n"
    "Funcoes|Pedidos|Exclue vários pedidos selecionados|LBExcVarPedSelClick|TRepForDet166|without waiting|open-test customer\n"
    "Funcoes|Pedidos|Enviar para as empresa|SpeedButton33Click|TRepForDet007|without waiting|open-test customer!\n"
    "Funcoes|Pedidos|Enviar ped. para a central (app das nuvens)|SpeedButton36Click|TRepForDet047|without waiting|open-test customer cnpj\n"
    "Funcoes|Pedidos|Recebe pedidos (app das nuvens)|SpeedButton60Click|TRepForDet048|modal|open-test rights customer relocate\n"
    "Funcoes|Pedidos|Envia pedidos para a central por FTP|EnvPedFtpClick|TRepForDet042|modal|customer cnpj relocate\n"
    "Funcoes|Pedidos|Recebe pedidos por FTP|RecPedClick|TRepForDet043|modal|customer cnpj relocate\n"
    "Funcoes|Orçam. / garantia / bonificação|Orçamento - F6|LBFazOrcClick|TRepForDet004|without waiting|open-test customer!\n"
    "Funcoes|Orçam. / garantia / bonificação|Garantia|LbFazGarClick|TRepForDet067|without waiting|open-test customer! cnpj\n"
    "Funcoes|Orçam. / garantia / bonificação|Bonificação|LBFazBonClick|TRepForDet085|without waiting|customer!\n"
    "Funcoes|Atualização dados remotos|Atualiza por aplicativo das nuvens|SpeedButton65Click|TRepForDet046|without waiting|open-test customer\n"
    "Funcoes|Clientes|Assoc. cliente a segmentos|SPBAssSegCliClick|TRepForDet076|without waiting|open-test customer\n"
    "Funcoes|Clientes|Número cliente na repres.|SpeedButton66Click|TRepForDet114|without waiting|open-test customer\n"
    "Funcoes|Clientes|Prepara emais para enviar para os clientes|SPBManEmaClick|TRepForDet143|without waiting|open-test customer!\n"
    "Funcoes|Clientes|Envia email por segmento|SPBEmaSegClick|TRepForDet077|without waiting|open-test customer!\n"
    "Funcoes|Clientes|Associa clientes a um grupo|SPBAssCliGruClick|TRepForDet111|without waiting|open-test customer\n"
    "Funcoes|Clientes|Muda vendedor |SPBMudVenClick|TRepForDet148|without waiting|open-test customer\n"
    "Relatorios|Cadastro geral|Representadas|LBRepClick|TRepForDet057|without waiting|open-test rights customer\n"
    "Relatorios|Cadastro geral|Vendedores|LbVenClick|TRepForDet056|without waiting|open-test customer\n"
    "Relatorios|Cadastro geral|Transportadoras|LBTraClick|TRepForDet058|without waiting|open-test customer\n"
    "Relatorios|Cadastro geral|Clientes|LbCliRelClick|TRepForDet055|without waiting|open-test rights customer\n"
    "Relatorios|Cadastro geral|Clientes com seus contatos|SPBCliContatosClick|TRepForDet144|without waiting|open-test rights customer\n"
    "Relatorios|Cadastro geral|Aniversariantes no período|LbAniClick|TRepForDet150|without waiting|open-test customer\n"
    "Relatorios|Cotas|Representadas|SBPDesCotRepClick|TRepForDet129|without waiting|open-test customer\n"
    "Relatorios|Cotas|Vendedores|SPBCotVenRelClick|TRepForDet156|without waiting|open-test customer\n"
    "Relatorios|Orçamentos|Orçament. efetivados no período|LbOrcClick|TRepForDet167|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Pedidos efetivados no período|SPBPedEfePerClick|TRepForDet053|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Pedidos programados|SpeedButton86Click|TRepForDet070|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Situação dos pedidos|SPBSitPedClick|TRepForDet098|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Sit.ped.detalhados com qtd.|SPBSitDetQtdClick|TRepForDet116|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Pedidos faturados |SPBPedFatClick|TRepForDet099|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Valor pedido  x valor faturado |SPBValPedFatClick|TRepForDet104|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Pedidos por região|SPBPedRegClick|TRepForDet105|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Pedidos cancelados|SPBPedCanClick|TRepForDet100|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Vlr. do Ped. x Tab. enviado para empresa|SPBValPedXEmpClick|TRepForDet165|without waiting|open-test customer\n"
    "Relatorios|Pedidos|Mapa de vendas por coleção|SPBMapVenColClick|TRepForDet147|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Por região/cidade/bairro|SpeedButton70Click|TRepForDet062|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Por região/cidade com último pedido|SpeedButton75Click|TRepForDet065|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Débito dos clientes|SpeedButton76Click|TRepForDet081|without waiting|open-test rights customer\n"
    "Relatorios|Clientes movimentação|Com a data de última compra|SpeedButton77Click|TRepForDet119|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Ranking por teto|SPBRanTetClick|TRepForDet121|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Não compram dentro de um período|SPBCliNaoComClick|TRepForDet123|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Produtos por clientes|SPBProCliClick|TRepForDet126|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Representatividade dos clientes|SPBRepCliClick|TRepForDet127|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Mov. cliente por coleção - EXCEL|SPBMovCliColExcClick|TRepForDet146|without waiting|open-test customer\n"
    "Relatorios|Clientes movimentação|Cliente de uma representada para o excel |SPBCliRepExcClick|TRepForDet149|without waiting|open-test customer\n"
    "Relatorios|Comissões|Por vendedor - Ped. baixados|SPDComPedBaiClick|TRepForDet078|without waiting|open-test rights customer\n"
    "Relatorios|Comissões|Previsão de comissões|SPBPreComClick|TRepForDet063|without waiting|open-test rights customer\n"
    "Relatorios|Comissões|Comis. comparativa (recebeu x pagou)|SPBComComClick|TRepForDet131|without waiting|open-test rights customer\n"
    "Relatorios|Comissões|Débitos/créditos|SpeedButton98Click|TRepForDet109|without waiting|open-test rights customer\n"
    "Relatorios|Produtos|Lista de preços|SpeedButton99Click|TRepForDet091|without waiting|open-test customer\n"
    "Relatorios|Produtos|Curva ABC|SPBCurABCClick|TRepForDet096|without waiting|open-test customer\n"
    "Relatorios|Produtos|Gera etiquetas|SPBGerEtiClick|TRepForDet110|without waiting|open-test customer\n"
    "Relatorios|Produtos|Representatividade dos produtos no período|SPBRepdadeProClick|TRepForDet074|without waiting|open-test\n"
    "Relatorios|Produtos|Vendidos selecionando pedidos|SBPVenSelPedClick|TRepForDet095|without waiting|open-test customer\n"
    "Relatorios|Produtos|Controle de programação por classe|SpeedButton103Click|TRepForDet154|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual representadas|SPBVenAnuRepClick|TRepForDet124|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual dos produtos|SPBVenAnuProClick|TRepForDet097|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual por região|SPBVenAnualRegClick|TRepForDet157|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual por coleção|SPBVenAnualColClick|TRepForDet158|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual por vendedor|SPBVenAnualVenClick|TRepForDet160|without waiting|open-test customer\n"
    "Relatorios|Vendas anuais|Vendas anual por cliente|SBPVenAnuCliClick|TRepForDet130|without waiting|open-test customer\n"
    "ConsGeral|Pedido/ord.compra/num.bloco/nf|Pedido - n.f. - num.bloco - ord. compra|SpeedButton112Click|TRepForDet059|without waiting|open-test cnpj\n"
    "ConsGeral|Pedido/ord.compra/num.bloco/nf|Notas fiscais dos pedidos|SPBNfPedClick|TRepForDet103|without waiting|open-test customer\n"
    "ConsGeral|Pedido/ord.compra/num.bloco/nf|Consulta pedidos|LbConPedClick|TRepForDet003|without waiting|open-test customer! cnpj\n"
    "ConsGeral|Orçam.  / garantia  / bonificação|Consulta orçameto|SPDOrcClick|TRepForDet006|without waiting|open-test customer\n"
    "ConsGeral|Orçam.  / garantia  / bonificação|Consulta garantia|SPDGarClick|TRepForDet069|without waiting|open-test\n"
    "ConsGeral|Orçam.  / garantia  / bonificação|Consulta bonificação|SPDBonClick|TRepForDet087|without waiting|open-test customer\n"
    "ConsGeral|Gráficos|Desempenho por representada|SPBConDesRepClick|TRepForDet106|without waiting|open-test customer\n"
    "ConsGeral|Gráficos|Desempenho por vendedor|SpeedButton106Click|TRepForDet060|without waiting|open-test customer\n"
    "ConsGeral|Gráficos|Desempenho anual |SpeedButton107Click|TRepForDet061|without waiting|open-test customer\n"
    "ConsGeral|Gráficos|Vendedores por período|SpeedButton109Click|TRepForDet117|without waiting|open-test\n"
    "ConsGeral|Produto|Consulta produtos|SPBConProClick|TRepForDet033|modal|open-test customer!\n"
    "ConsGeral|Produto|Qual cliente que comprou um produto|SBPConCliComClick|TRepForDet120|without waiting|open-test customer\n"
    "Opcoes||Se há pedidos(s)|VP2Click||-|-\n"
    "Opcoes||Contas pagar/receber|CaoPagRecClick|TRepForDet135|modal|customer! relocate\n"
    "Opcoes||Ordem de carga|OrdCarClick|TRepForDet162|modal|cnpj relocate\n"
    "Opcoes||Cons. ordem de carga|ConOrdCarClick|TRepForDet163|without waiting|customer\n"
    "Opcoes||Email|EnvEmaClick|TRepForDet112|without waiting|customer!\n"
    "Opcoes||Cópia / restauração de dados|CopiaDadosClick|TRepForDetBck|modal|-\n"
    "Footer||Cliente(F2)|CliClick|TRepForDet008|without waiting|open-test\n"
    "Footer||Obs.cli.(F3)|SpeedButton7Click|TelaCliObls|-|customer!\n"
    "Footer||Deb.cli.(F4)|SpeedButton6Click|TelaDebCli2|-|-\n"
    "Footer||Orçamentos (F6)|OcamentoClick|||\n"
    "Footer||Contatos(F7)|CarConClick|TelaContatos|-|-\n"
    "Footer||Grupo(F8)|SpeedButton11Click|TelaGru|-|-\n"
    "Footer||Ped.cli.(F9)|SpeedButton12Click|TRepForDet108|without waiting|open-test cnpj\n"
    "Footer||Num.Cli|SpeedButton15Click|TelaNumCli|-|-\n"
    "Footer||Tel.Mark.|TelMarClick|TRepForDet141|modal|customer cnpj relocate\n"
    "Footer||Ficha tec.|SpeedButton8Click|TRepForDet107|modal|customer! relocate\n"
    "Footer||Muda Representante|SpeedButton1Click|TRepForDet161|modal|customer\n"
    "Footer||Con.cnpj|SpeedButton39Click|TF_001|without waiting|cnpj\n"
    ;

// The sixteen protected entries, as "category/caption" ("" category for the top bar).
const char* const kProtected[] = {
    "Geral/Usuário do sistema", "Controle de comissões/Baixa pedido/faturamento",
    "Controle de comissões/Baixa do débito do cliente", "Importação/Pedidos pela regra grupo dos clientes",
    "Importação/Cep", "Pedidos/Recebe pedidos (app das nuvens)", "Exportação/Clientes",
    "Cadastro geral/Representadas", "Cadastro geral/Clientes", "Cadastro geral/Clientes com seus contatos",
    "Clientes movimentação/Débito dos clientes", "Comissões/Por vendedor - Ped. baixados",
    "Comissões/Previsão de comissões", "Comissões/Comis. comparativa (recebeu x pagou)",
    "Comissões/Débitos/créditos", "/Recebe ped."};

const char* placeName(MenuPlace p)
{
    // Gives the word used in the first field of kListed. There is no default case, and a place
    // without a case falls through to "", which equals no listed place, so an entry put there
    // fails the comparison.
    switch (p) {
    case MenuPlace::TopBar: return "TopBar";
    case MenuPlace::Cadastros: return "Cadastros";
    case MenuPlace::Funcoes: return "Funcoes";
    case MenuPlace::Relatorios: return "Relatorios";
    case MenuPlace::ConsGeral: return "ConsGeral";
    case MenuPlace::Opcoes: return "Opcoes";
    case MenuPlace::Footer: return "Footer";
    }
    return "";
}
}

// The first three tests only read the menu's tables. Those from entryWaitsForItsWindow to
// agencyChoiceThroughTheMenuReloadsParameters seed db_ and run entries through a MenuRig, and the
// last one builds the main window itself.
class TestMenu : public FreshDatabaseTest {
    Q_OBJECT
private slots:
    void tableHoldsEveryListedEntry();
    void protectedEntriesAreTheSixteen();
    void categoriesHoldTheirEntries();
    void entryWaitsForItsWindow();
    void secondClickOnAMinimisedWindowRestoresIt();
    // The rows for customerRequired: QtTest finds this slot by its _data suffix and runs the test
    // once for each row.
    void customerRequired_data();
    void customerRequired();
    void sellerCopyCannotSendToCompanies();
    void agencyChoiceThroughTheMenuReloadsParameters();
    void panelsOpenOneAtATime();
};

// Shows that the table and the list hold the same entries, in whatever order. Handlers are unique
// in the table, the two counts are equal and every listed line finds its entry; so, as long as the
// list names no handler twice, an extra entry in the table would have to leave some listed line
// without one.
void TestMenu::tableHoldsEveryListedEntry()
{
    // The list ends with a newline, and without SkipEmptyParts the empty piece after it would
    // count as one more line and break the comparison of sizes.
    const QStringList lines = QString::fromUtf8(kListed).split(u'\n', Qt::SkipEmptyParts);
    QSet<QString> handlers;
    for (const MenuEntry& e : menuEntries()) {
        // The handler is the key findMenuEntry searches by, so two entries sharing one could not
        // be told apart by name.
        QVERIFY2(!handlers.contains(QLatin1String(e.handler)), e.handler);
        handlers.insert(QLatin1String(e.handler));
    }
    QCOMPARE(int(menuEntries().size()), int(lines.size()));
    for (const QString& line : lines) {
        // Empty fields are kept here, unlike in the split into lines, because a field is known by
        // its position. "TopBar||Env. ped.c entral|SDBEnvPedCenClick|||" has six bars and so gives
        // seven fields, with the category, window, shown and steps empty.
        const QStringList f = line.split(u'|');
        QCOMPARE(f.size(), 7);
        // Held in a variable because constData() points into it, and the pointer is used both for
        // the search and for the failure's message.
        const QByteArray handler = f[3].toLatin1();
        const MenuEntry* e = findMenuEntry(handler.constData());
        QVERIFY2(e, handler.constData());
        QCOMPARE(QString::fromLatin1(placeName(e->place)), f[0]);
        // Category and caption are compared exactly, including doubled and trailing blanks, so
        // "Desempenho anual " in the list needs its last blank in the table too.
        QCOMPARE(QString::fromUtf8(e->category), f[1]);
        QCOMPARE(QString::fromUtf8(e->caption), f[2]);
        // An entry without a window matches the empty field whether its pointer is null or leads
        // to an empty text: fromUtf8 makes a null QString of the first, and that equals an empty
        // one.
        QCOMPARE(QString::fromUtf8(e->window), f[4]);
        // Both "-" (as for VP2Click) and an empty field (as for OcamentoClick) mean None. A
        // misspelt word also ends up as None, and then fails against an entry that is modal or
        // modeless.
        const MenuShow shown = f[5] == QLatin1String("modal") ? MenuShow::Modal
                               : f[5] == QLatin1String("without waiting") ? MenuShow::Modeless
                                                                          : MenuShow::None;
        QCOMPARE(int(e->shown), int(shown));
        unsigned steps = 0;
        // The words are joined as bits, so their order in the list does not count: "customer
        // open-test rights relocate" and "open-test rights customer relocate" give the same steps.
        // An empty field gives 0, and so does "-"; any other word not known here fails the test.
        for (const QString& w : f[6].split(u' ', Qt::SkipEmptyParts)) {
            if (w == QLatin1String("open-test")) steps |= MenuStep::OpenTest;
            else if (w == QLatin1String("rights")) steps |= MenuStep::Rights;
            else if (w == QLatin1String("customer")) steps |= MenuStep::Customer;
            else if (w == QLatin1String("customer!")) steps |= MenuStep::CustomerRequired;
            else if (w == QLatin1String("cnpj")) steps |= MenuStep::Cnpj;
            else if (w == QLatin1String("relocate")) steps |= MenuStep::Relocate;
            else QCOMPARE(w, QStringLiteral("-"));
        }
        // CustomerFirst has no word in the list, so it is masked out of the comparison and checked
        // by handler name after the loop.
        QCOMPARE(e->steps & ~unsigned(MenuStep::CustomerFirst), steps);
        // An entry that runs another names it by handler, and that handler has to be in the table
        // or the click would have nothing to run.
        if (e->special == MenuSpecial::RunsEntry)
            QVERIFY(findMenuEntry(e->runs));
    }
    // the entries that remember the customer before the open test
    for (const char* h : {"SDBRecPedFAbClick", "SpeedButton60Click", "SpeedButton35Click", "SpeedButton37Click"})
        QVERIFY(findMenuEntry(h)->has(MenuStep::CustomerFirst));
}

void TestMenu::protectedEntriesAreTheSixteen()
{
    // The key joins category and caption because a caption alone is not unique: "Clientes" is
    // listed under both "Exportação" and "Cadastro geral". Entries without a category, such as
    // those of the top bar, give a key that begins with the slash, as in "/Recebe ped.".
    QSet<QString> listed;
    for (const char* p : kProtected)
        listed.insert(QString::fromUtf8(p));
    QSet<QString> inTable;
    for (const MenuEntry& e : menuEntries())
        if (e.isProtected())
            inTable.insert(QString::fromUtf8(e.category) + u'/' + QString::fromUtf8(e.caption));
    // Sets are compared, so the order of the entries in the table or in kProtected does not
    // matter.
    QCOMPARE(inTable, listed);
    // Guards the expected list as well: if an entry lost its protection and its line in kProtected
    // were removed too, the sets would still be equal but would hold 15.
    QCOMPARE(inTable.size(), 16);
}

void TestMenu::categoriesHoldTheirEntries()
{
    // The list names 4 categories under Cadastros, 9 under Funcoes, 8 under Relatorios and 4 under
    // ConsGeral, 25 in all. Since the loop below wants one home for each entry's category, this
    // count leaves no room for a category without entries.
    QCOMPARE(int(menuCategories().size()), 25);
    QCOMPARE(int(menuDropDowns().size()), 5);
    for (const MenuEntry& e : menuEntries()) {
        // Entries in these three places have an empty category in the list, so they have no
        // heading to look for.
        if (e.place == MenuPlace::TopBar || e.place == MenuPlace::Opcoes || e.place == MenuPlace::Footer)
            continue;
        // Counts the headings that match, each true comparison adding 1. The place must match as
        // well as the text, because "Produtos" is a category of both Cadastros and Relatorios.
        // With 0 the entry would appear under no heading, and with 2 its heading would be
        // ambiguous.
        int homes = 0;
        for (const MenuCategory& c : menuCategories())
            homes += c.place == e.place && std::strcmp(c.labelCaption, e.category) == 0;
        QVERIFY2(homes == 1, e.caption);
    }
}

// An entry is available only once the window it opens is known, and this is asked anew each time:
// the same entry turns from unavailable to available as soon as the rig is given its window.
void TestMenu::entryWaitsForItsWindow()
{
    MessageRecorder rec;
    seedCustomer(*db_, 1, QStringLiteral("UM"));
    MenuRig rig(*db_);
    rig.list.LoadCustomerList();
    const MenuEntry* abc = findMenuEntry("SPBCurABCClick");
    QVERIFY(!rig.dispatcher.isAvailable(*abc));
    // Running an entry that is not available has to be silent: no message is recorded.
    rig.dispatcher.run(*abc);
    QVERIFY(rec.entries().isEmpty());
    rig.add("TRepForDet096");
    QVERIFY(rig.dispatcher.isAvailable(*abc));
    // an entry that runs another follows that one's window
    QVERIFY(!rig.dispatcher.isAvailable(*findMenuEntry("OcamentoClick")));
    // OcamentoClick has no window of its own in the list. It becomes available when TRepForDet004
    // is added, which shows that availability is taken from the entry it runs.
    rig.add("TRepForDet004");
    QVERIFY(rig.dispatcher.isAvailable(*findMenuEntry("OcamentoClick")));
    QVERIFY(!rig.dispatcher.isAvailable(*findMenuEntry("VP2Click"))); // no look-out registered
    // Its window, TRepForDetBck, is not added to this rig, so it stays unavailable whatever else
    // has been added.
    QVERIFY(!rig.dispatcher.isAvailable(*findMenuEntry("CopiaDadosClick")));
}

// A second click on an entry whose window is open but minimised must bring that window back, with
// a message, and not build another one.
void TestMenu::secondClickOnAMinimisedWindowRestoresIt()
{
    MessageRecorder rec;
    seedCustomer(*db_, 3, QStringLiteral("TRES"));
    MenuRig rig(*db_);
    rig.add("TRepForDet096");
    rig.list.LoadCustomerList();
    // The entry is named by its handler here; run also takes the entry itself, as in the test
    // above.
    rig.dispatcher.run("SPBCurABCClick");
    FakeEntryWindow* w = rig.window("TRepForDet096");
    QVERIFY(w && w->isVisible());
    // The entry carries the "customer" step, which leaves the code of the list's customer in the
    // session: 3, the one customer seeded.
    QCOMPARE(session().CodCliGuarda, 3);
    w->showMinimized();
    rig.dispatcher.run("SPBCurABCClick");
    // The whole list of messages is compared, so this also shows that the first click said
    // nothing. The text is expected letter for letter as the program says it.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Está minimizado - vou restaruar")});
    // The window comes back maximised and not at its former size. windowState() is a set of flags,
    // hence the test of one bit.
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // The same pointer as before the second click: the window was reused.
    QCOMPARE(rig.window("TRepForDet096"), w);
}

// The first four entries have "customer!" in the list, which refuses to go on without a customer.
// "Curva ABC" has the plain "customer" and serves as the contrast: it opens even when there are
// none.
void TestMenu::customerRequired_data()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<bool>("opensWithoutCustomers");
    QTest::newRow("Bonificação") << QByteArray("LBFazBonClick") << false;
    QTest::newRow("Garantia") << QByteArray("LbFazGarClick") << false;
    QTest::newRow("Email") << QByteArray("EnvEmaClick") << false;
    QTest::newRow("Consulta pedidos") << QByteArray("LbConPedClick") << false;
    QTest::newRow("Curva ABC") << QByteArray("SPBCurABCClick") << true;
}

// Runs the entry twice over one database, first without customers and then with customer 9. For a
// "customer!" entry the first round must give the message and no window, and the second a window
// and no message; for the other, both rounds give a window and no message.
void TestMenu::customerRequired()
{
    QFETCH(QByteArray, handler);
    QFETCH(bool, opensWithoutCustomers);
    MessageRecorder rec;
    seedAgency(*db_, 1, QStringLiteral("11.222.333/0001-81"));
    // The agency's row is open in QUsu before an entry runs; of the five, "Garantia" and "Consulta
    // pedidos" also carry the "cnpj" step.
    db_->dm().Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = 1"));
    const MenuEntry* e = findMenuEntry(handler.constData());
    for (int withCustomer = 0; withCustomer < 2; ++withCustomer) {
        // The recorder outlives the rounds, and the refusal recorded in the first would otherwise
        // be found again in the second, where it must be absent.
        rec.clear();
        if (withCustomer)
            seedCustomer(*db_, 9, QStringLiteral("NOVE"));
        // A new rig for each round, so that a window opened in the first ("Curva ABC" opens in
        // both) is not taken for the second's. The customer is seeded before this, as
        // LoadCustomerList reads what is there when it is called.
        MenuRig rig(*db_);
        rig.add(e->window);
        rig.list.LoadCustomerList();
        rig.dispatcher.run(*e);
        FakeEntryWindow* w = rig.window(e->window);
        // A failed QCOMPARE leaves the test, so past this line w is not null in the round with a
        // customer, and the checks below may use it.
        QCOMPARE(w != nullptr, withCustomer == 1 || opensWithoutCustomers);
        QCOMPARE(rec.contains(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")),
                 withCustomer == 0 && !opensWithoutCustomers);
        // The bonus window receives the customer's code as well as a heading made of the
        // document's name and the customer's: "Bonificação: " and "NOVE".
        if (withCustomer && e->special == MenuSpecial::Bonus) {
            QCOMPARE(w->handOver.CodCli, 9);
            QCOMPARE(w->handOver.Label12, QStringLiteral("Bonificação: NOVE"));
        }
        if (withCustomer && e->special == MenuSpecial::Warranty)
            QCOMPARE(w->handOver.Label12, QStringLiteral("Garantia: NOVE"));
        // property() gives an invalid value, read as 0, when nothing set it, so 1 shows that the
        // entry marked the window.
        if (withCustomer && handler == "LbConPedClick")
            QCOMPARE(w->property("PodeMinimizar").toInt(), 1);
    }
}

// With SouPreposto at 1 the entry that sends orders to the companies is refused, while the one
// that sends them to the central office still opens its window.
void TestMenu::sellerCopyCannotSendToCompanies()
{
    MessageRecorder rec;
    seedAgency(*db_, 1, QStringLiteral("11.222.333/0001-81"));
    db_->dm().Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = 1"));
    session().SouPreposto = 1;
    MenuRig rig(*db_);
    // Both windows are added, so a missing TRepForDet007 means that the entry was refused and not
    // that its window was unknown.
    rig.add("TRepForDet007");
    rig.add("TRepForDet047");
    rig.list.LoadCustomerList(); // empty: the seller's copy is refused before the customer test
    rig.dispatcher.run("SpeedButton33Click");
    QVERIFY(!rig.window("TRepForDet007"));
    // Exactly one message: the refusal meant for the seller's copy, without the one about
    // customers although the list is empty.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral(
                              "Preposto não pode enviar pedidos para a empresa - Proposto enivará os pedidos para central...")});
    // The entry it leads to has the plain "customer" step, so the empty customer list does not
    // stop it.
    rig.dispatcher.run("SDBEnvPedCenClick"); // runs "Enviar ped. para a central"
    QVERIFY(rig.window("TRepForDet047"));
}

// Changes the agency as a user does, from the menu entry to the key pressed in the agency window,
// and then checks which parts of the session follow the new agency and which stay.
void TestMenu::agencyChoiceThroughTheMenuReloadsParameters()
{
    MessageRecorder rec;
    seedAgency(*db_, 1, QStringLiteral("11.222.333/0001-81"));
    seedAgency(*db_, 2, QStringLiteral("22.333.444/0001-81"));
    // Only agency 2 gets the two switches, so after the choice they tell whose parameters are in
    // use.
    ParameterRow::update(db_->dm(), 2, [](ParString& p) {
        p.set(ParPos::Ani, u'S');
        p.set(ParPos::Preposto, u'S');
    });
    seedCustomer(*db_, 4, QStringLiteral("QUATRO"));
    // Stands for the load at the program's start. RecAni is checked at 0 here so that finding 0
    // again after the choice means it was left alone.
    Parameters::loadIntoSession(db_->dm(), session());
    QCOMPARE(session().RecAni, 0);
    MenuRig rig(*db_);
    // The real agency window is added, not the rig's fake one, because its grid has to take the
    // keys.
    rig.add<TRepForDet161>("TRepForDet161");
    rig.list.LoadCustomerList();
    // The entry is shown modal, so run() does not return until the window closes. The keys are
    // therefore queued beforehand and typed from the window's own event loop; the locals captured
    // by reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* w = rig.window<TRepForDet161>("TRepForDet161");
        QVERIFY(w);
        QCOMPARE(w->DBGrid4->model()->rowCount(), 2);
        // The grid opens on its first row, so one Down reaches agency 2 and Return chooses it and
        // closes the window.
        QTest::keyClick(w->DBGrid4, Qt::Key_Down);
        QTest::keyClick(w->DBGrid4, Qt::Key_Return);
    });
    rig.dispatcher.run("SpeedButton1Click");
    QVERIFY(!rig.window<TRepForDet161>("TRepForDet161")); // closed and freed
    QCOMPARE(session().CodUS, 2);
    // The parameters in use are now those of agency 2, where Ani was set to 'S'.
    QVERIFY(Parameters::current().isOn(ParPos::Ani));
    // Par only: the seller's-copy mark and the birthday switch keep what the start set
    QCOMPARE(session().RecAni, 0);
    // Still 0 although agency 2 has Preposto at 'S': choosing an agency does not turn the session
    // into a seller's copy.
    QCOMPARE(session().SouPreposto, 0);
    // QUsu was moved to the chosen agency's row too, so code that reads the CNPJ from it gets
    // agency 2's.
    QCOMPARE(db_->dm().Q(QStringLiteral("QUsu")).text(QStringLiteral("CGC")), QStringLiteral("22.333.444/0001-81"));
    // This entry has the "customer" step as well, and customer 4 is the only one seeded.
    QCOMPARE(session().CodCliGuarda, 4);
}

// Follows the pointer over the real window's menu: at most one drop-down is open, with at most one
// sub-panel beside it, and moving onto the customer grid closes them all.
void TestMenu::panelsOpenOneAtATime()
{
    MessageRecorder rec;
    TRepFor001 w;
    w.resize(1200, 800);
    w.show();
    // Names the menu panels now on screen, which are the frames with a Tag other than 0.
    // isVisible() is false for a child of a hidden window, so w has to be shown first. The names
    // are sorted so that the comparisons do not depend on the order of the children.
    const auto visible = [&] {
        QStringList out;
        for (QFrame* f : w.findChildren<QFrame*>())
            if (f->property("Tag").toInt() != 0 && f->isVisible())
                out << f->objectName();
        out.sort();
        return out;
    };
    QVERIFY(visible().isEmpty());
    w.ShowMenuPanel(2);
    QCOMPARE(visible(), QStringList{QStringLiteral("PnlMenuCadastro")});
    QFrame* geral = w.findChild<QFrame*>(QStringLiteral("PnlCadGer"));
    QFrame* produtos = w.findChild<QFrame*>(QStringLiteral("PnlCadPro"));
    // Checks that both sub-panels exist under these names, so that a name missing from the visible
    // ones means a closed panel and not a renamed one.
    QVERIFY(geral && produtos);
    // One event on the stack serves all the moves: sendEvent delivers it at once and does not take
    // ownership, whereas a posted event would have to be allocated.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.findChild<QWidget*>(QStringLiteral("LbGeral")), &enter);
    QCOMPARE(visible(), (QStringList{QStringLiteral("PnlCadGer"), QStringLiteral("PnlMenuCadastro")}));
    QApplication::sendEvent(w.findChild<QWidget*>(QStringLiteral("LbPro")), &enter);
    // Moving to the next heading swaps the sub-panel while the drop-down that holds both headings
    // stays open.
    QCOMPARE(visible(), (QStringList{QStringLiteral("PnlCadPro"), QStringLiteral("PnlMenuCadastro")}));
    // along the top bar to "Relatórios": the other drop-down and its sub-panel close
    QApplication::sendEvent(w.findChild<QWidget*>(QStringLiteral("BtnRelatorios")), &enter);
    QCOMPARE(visible(), QStringList{QStringLiteral("PnlMenuRelatorios")});
    // an entry whose window does not exist yet is shown disabled
    QAbstractButton* abc = w.menuButton(QStringLiteral("SPBCurABCClick"));
    QVERIFY(abc && !abc->isEnabled());
    // The pointer reaching the customer list counts as leaving the menu, so nothing of it may stay
    // open.
    QApplication::sendEvent(w.DBGridCli, &enter);
    QVERIFY(visible().isEmpty());
}

// The moc file included below holds the meta-object through which QtTest finds the private slots;
// being declared in a .cpp, the class needs that include.
KQ_REGISTER_TEST(TestMenu, "test_menu");
#include "test_menu.moc"
