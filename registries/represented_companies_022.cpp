/*
 * Builds and runs the tabbed registry window for represented companies. The constructor lays out
 * the tabs; showRecord and recordFromFields carry a CompanyRecord to the widgets and back, and
 * showOptions and applyOptions do the same for the option flags. FazMou set to 9 keeps the record
 * on screen while the focus passes the code field, and Carregou with logo_ marks a newly picked
 * logo. The seller and contact lists live in shared queries, so they are reopened here before they
 * are relied on.
 */
#include "registries/represented_companies_022.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/session.h"
#include "registries/company_delete.h"
#include "registries/company_lookup_023.h"
#include "registries/company_reference_panel.h"
#include "registries/company_references.h"
#include "registries/registry_lists_store.h"
#include "ui/lookup_list_model.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"
#include "platform/core/shared_routines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Ties an option flag to its check box. A box with visible set to false is still created, filled
// and written back, so the hidden option keeps its value through a save. The caption is UTF-8 and
// must go through fromUtf8 because of its accents.
struct OptionBox {
    CompanyOption option;
    const char* caption;
    bool visible = true;
};
// The boxes of "Configurações objetivas", one per registry position but the first.
const OptionBox kOptionBoxes[] = {
    {CompanyOption::ConPgt, "Avise se nao preenchi a condição de pgto."},
    {CompanyOption::ForPgt, "Avise se nao preenchi transp/prev.entrega"},
    {CompanyOption::Ord, "Os pedidos fiquem em ordem de código"},
    {CompanyOption::NumCli, "Apres.o cód.do cliente no sistema e o da fábrica "},
    {CompanyOption::ProAll, "Trabalhar com todos os produtos cadastrados"},
    {CompanyOption::Ven, "Não quero que apareça o  vendedor nos pedidos"},
    {CompanyOption::OrdDes, "Os pedidos fiquem em ordem de descrição"},
    {CompanyOption::CasaDecimalValor, "Com 4 casas decimais nos  valores dos pedidos  "},
    {CompanyOption::BaiEst, "Fazer a baixa de estoque automaticamente"},
    {CompanyOption::ConPag, "Usar condiçoes de pagamentos pré-cadastradas"},
    {CompanyOption::SemIpiST, "Não quero que o IPI e ST modifique o Valor Líquido"},
    {CompanyOption::Redespache, "Trabalhar com redespache  para esta representada", false},
    {CompanyOption::IpiMon, "Que o ipi seja  agregado em valores monetários"},
    {CompanyOption::QtdEst, "Não quero que o estoque altere os pedidos"},
    {CompanyOption::DatPro, "Que a  data de previsao de entrega seja tomada como programação"},
    {CompanyOption::TabPre, "Seja obrigado ao usuário escolher uma tab/preço"},
    {CompanyOption::ConDat, "Não permitir se mude a data do pedido"},
    {CompanyOption::DatEntVal, "A data de previsão de entrega seja uma data válida"},
    {CompanyOption::EscCol, "Obrigue o usuário escolher uma coleção"},
    {CompanyOption::Pro, "Não seja permitido o cadastramento de prod.com cód.iguais"},
    {CompanyOption::PrzTab, "Que o prazo médio seja tomado como tabela de preço"},
    {CompanyOption::Fat, "Ao faturar, o sistema acesse pelo ped. da represen."},
    {CompanyOption::EmpEst, "Esta empresa trabalha com estoque"},
    {CompanyOption::CodApr, "Não busque os códigos por aproximação"},
    {CompanyOption::MulEmb, "Que as quantidade nos pedidos sejam mútiplos da embalagem"},
    {CompanyOption::ValBru, "Que a palavra VaLOR BRUTO seja trocada por VALOR LÍQUIDO"},
    {CompanyOption::ValLiq, "Que o VALOR LÍQUIDO seja aprsentado SEM impostos"},
    {CompanyOption::EnvCopExc, "Enviar copia em excel (ao enviar pedidos para a emrpesa)"},
    {CompanyOption::EnvPedInd, "Enviar os pedidos um de cada vez"},
};


// Returns the button group and not the box, since callers work with ids. Box, group and buttons
// get names derived from one text: the button with id 2 in SitCab is called SitCab_2. Box and
// group share the same name, so a search by name must also give the type.
QButtonGroup* radioGroup(QWidget* parent, QFormLayout* form, const QString& title, const QStringList& items,
                         const QString& name)
{
    auto* box = new RadioGroup(title, items, parent, Qt::Vertical, -1);
    box->setObjectName(name);
    box->buttons()->setObjectName(name);
    for (QAbstractButton* b : box->buttons()->buttons())
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(box->buttons()->id(b)));
    form->addRow(box);
    return box->buttons();
}

// Checks the button with this id. A negative id, or one the group does not have, leaves the group
// with nothing checked, so a stored value out of range shows as no choice.
void choose(QButtonGroup* g, int id)
{
    if (id < 0 || !g->button(id)) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the loop and then put back.
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
        return;
    }
    g->button(id)->setChecked(true);
}
}

// caseMode 0 gives a plain field; other values give a case-changing one, with 2 passed on as true
// to caseEdit. The name becomes the object name.
QLineEdit* TRepForDet022::edit(const char* name, int maxLength, int caseMode)
{
    QLineEdit* e = caseMode == 0 ? new QLineEdit(fieldsPanel())
                                 : RegistryFields::caseEdit(fieldsPanel(), QString::fromLatin1(name), maxLength, caseMode == 2);
    e->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 sets no limit here; CNPJ and Cep use it because their input masks fix the
    // length.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

TRepForDet022::TRepForDet022(QWidget* parent)
    : RegistryWindow(CompanyStore::Descriptor(), parent), companies_(*DMTab)
{
    Tela1Tabs = new QTabWidget(fieldsPanel());
    Tela1Tabs->setObjectName(QStringLiteral("Tela1"));
    fieldsForm()->addRow(Tela1Tabs);
    // Pages get their index from the order of these calls: "Dados" is 0, "Configurações objetivas"
    // 2 and "Contatos" 6. NextTab, GravaTab, the Esc shortcut and the folder check compare against
    // these numbers, so a page added or moved means changing them too.
    auto page = [this](const QString& title) {
        auto* w = new QWidget(Tela1Tabs);
        auto* f = new QFormLayout(w);
        Tela1Tabs->addTab(w, title);
        return f;
    };
    QFormLayout* dados = page(QStringLiteral("Dados"));
    QFormLayout* comp = page(QStringLiteral("Dados complementares"));
    QFormLayout* conf = page(QStringLiteral("Configurações objetivas"));
    QFormLayout* obs = page(QStringLiteral("Observações"));
    QFormLayout* rel = page(QStringLiteral("Tipo relatório - IPI - Outros"));
    QFormLayout* com = page(QStringLiteral("Comissão"));
    QFormLayout* cont = page(QStringLiteral("Contatos"));
    placeCodeField(dados);

    // Dados
    Nome = edit("Nome", 80);
    addField(QStringLiteral("Razão social"), Nome, dados);
    NomeFantasia = edit("NomeFantasia", 80);
    addField(QStringLiteral("Nome fantasia"), NomeFantasia, dados);
    Email = edit("Email", 240, 2);
    addField(QStringLiteral("E-mail"), Email, dados);
    Site = edit("Site", 50, 2);
    addField(QStringLiteral("Site"), Site, dados);
    Ie = edit("Ie", 18);
    addField(QStringLiteral("Inscrição estadual"), Ie, dados);
    CNPJ = edit("CNPJ", 0, 0);
    CNPJ->setInputMask(CnpjInputMask());
    addField(QStringLiteral("CNPJ"), CNPJ, dados);
    Endereco = edit("Endereco", 80);
    addField(QStringLiteral("Rua,nr,apto,bloco"), Endereco, dados);
    Bairro = edit("Bairro", 50);
    addField(QStringLiteral("Bairro"), Bairro, dados);
    Cidade = edit("Cidade", 50);
    addField(QStringLiteral("Cidade"), Cidade, dados);
    Uf = edit("Uf", 2);
    addField(QStringLiteral("UF"), Uf, dados);
    Cep = edit("Cep", 0, 0);
    Cep->setInputMask(QStringLiteral("99999-999"));
    addField(QStringLiteral("CEP"), Cep, dados);
    Logo = new QLabel(Tela1Tabs);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setFixedSize(160, 90);
    Logo->setFrameShape(QFrame::Box);
    // A QLabel has no click signal, so eventFilter catches the mouse press and opens the file
    // dialog.
    Logo->installEventFilter(this);
    dados->addRow(QStringLiteral("Logotipo "), Logo);
    SitCab = radioGroup(Tela1Tabs, dados, QStringLiteral("Cabeçalho"),
                        {QStringLiteral("Razão social"), QStringLiteral("Nome fantasia"), QStringLiteral("Logotipo"),
                         QStringLiteral("Em branco")},
                        QStringLiteral("SitCab"));
    Estado = new QCheckBox(QStringLiteral("Desativa a representada"), Tela1Tabs);
    Estado->setObjectName(QStringLiteral("Estado"));
    addRow(Estado, dados);

    // Dados complementares
    NrRepresentada = edit("NrRepresentada", 20, 0);
    addField(QStringLiteral("Nr. Representante na representada"), NrRepresentada, comp);
    TipCar = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("TipCar"), 18);
    addField(QStringLiteral("Cod. Tipo Cart."), TipCar, comp);
    NumEmp = edit("NumEmp", 20, 0);
    addField(QStringLiteral("Nr da Representada no Grupo"), NumEmp, comp);
    TabPreVig = edit("TabPreVig", 20, 0);
    addField(QStringLiteral("Tabela de preço em vigor"), TabPreVig, comp);
    DirEmail = edit("DirEmail", 100);
    addField(QStringLiteral("Pasta para a cópia dos pedidos em  PDF"), DirEmail, comp);
    PedSeqCpo = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("PedSeqCpo"), 30);
    addField(QStringLiteral("Seq.do Pedido da Representada"), PedSeqCpo, comp);
    DirFig = edit("DirFig", 100);
    addField(QStringLiteral("Pasta para  imagem"), DirFig, comp);
    CodVen = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("CodVen"), 6);
    addField(QStringLiteral("Toda comis. irá para este vend."), CodVen, comp);
    CodVenF2 = new QPushButton(QStringLiteral("F2"), Tela1Tabs);
    // Without a focus policy the button stays out of the Tab order, and a click on it leaves the
    // focus where it was, so the seller field is not left by asking for its list.
    CodVenF2->setFocusPolicy(Qt::NoFocus);
    LV = new QLabel(Tela1Tabs);
    LV->setObjectName(QStringLiteral("LV"));
    comp->addRow(CodVenF2, LV);
    TabEnv = edit("TabEnv", 20, 0);
    addField(QStringLiteral("Tabela usada para enviar o pedido "), TabEnv, comp);
    TabEnvF2 = new QPushButton(QStringLiteral("F2"), Tela1Tabs);
    TabEnvF2->setFocusPolicy(Qt::NoFocus);
    comp->addRow(TabEnvF2);
    Progresso = new ProgressStrip(Tela1Tabs);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(12);
    Progresso->hide();
    comp->addRow(Progresso);
    // The panel answers through the callback: true takes the chosen reference into TabEnv, false
    // only closes the panel. Both ways end in TakeReference, as the keys in the list do.
    refs_ = CompanyReferencePanel::build(Tela1Tabs->widget(1), this, QStringLiteral("SELECIONA"), QStringLiteral("CANCELA"),
                                         [this](bool take) { TakeReference(take); });
    TelaCon = refs_.panel;
    GridCon = refs_.list;

    // Configurações objetivas
    Cp1 = radioGroup(Tela1Tabs, conf, QStringLiteral("Campo do Pedido"),
                     {QStringLiteral("Previsao de entrega"), QStringLiteral("Data de faturamento")}, QStringLiteral("Cp1"));
    for (const OptionBox& b : kOptionBoxes) {
        auto* c = new QCheckBox(QString::fromUtf8(b.caption), Tela1Tabs);
        c->setObjectName(QStringLiteral("Opcao%1").arg(int(b.option)));
        // The map is what showOptions and applyOptions walk through, so a new entry in
        // kOptionBoxes is loaded and saved without further code.
        OptionBoxes.insert(b.option, c);
        addRow(c, conf);
        c->setVisible(b.visible);
    }
    auto box = [this](const char* name, const char* caption, QFormLayout* f) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), Tela1Tabs);
        c->setObjectName(QString::fromLatin1(name));
        addRow(c, f);
        return c;
    };
    TipEnd = box("TipEnd", "Somente com enderêço principal do cliente", conf);
    CasaDecimal = box("CasaDecimal", "Não trabalhar com casas decimais (qtd)", conf);
    ConCli = box("ConCli", "Avisar se é o primeiro pedido do cliente ", conf);
    Item = box("Item", "Sem a coluna de itens no relatório de pedido", conf);
    PedSeq = box("PedSeq", "Somente o número sequencial do sistema", conf);
    PedBlo = box("PedBlo", "Somente o número digitado (bloco de pedidos)", conf);
    PedRep = box("PedRep", "Número da representada", conf);
    // The hidden box takes part in the exclusion below, but showRecord clears it and
    // recordFromFields does not read it.
    PedRep->hide();
    ProEnt = box("ProEnt", "Lançar os produtos no faturamentos", conf);
    ProEnt->hide();
    ConPro = radioGroup(Tela1Tabs, conf, QStringLiteral("Padrão para consulta dos produtos"),
                        {QStringLiteral("Por descrição"), QStringLiteral("Por código de fábrica"),
                         QStringLiteral("por código do fornecedor")},
                        QStringLiteral("ConPro"));
    ConRef = radioGroup(Tela1Tabs, conf, QStringLiteral("Consulta de referência"),
                        {QStringLiteral("Separa as refer. por representada"), QStringLiteral("Todas as referências.")},
                        QStringLiteral("ConRef"));
    // ConRef is a button group and cannot be hidden itself, so the box around it is looked up by
    // name and type. The hidden choice still goes through showRecord and recordFromFields.
    if (auto* g = Tela1Tabs->findChild<QGroupBox*>(QStringLiteral("ConRef")))
        g->hide();
    TipoLancamento = radioGroup(Tela1Tabs, conf, QStringLiteral("Tipo da tela de lançamentos"),
                                {QStringLiteral("Tela cores e tamanhos "), QStringLiteral("Tela por Produto")},
                                QStringLiteral("TipoLancamento"));
    // The order-number boxes exclude each other.
    for (QCheckBox* c : {PedSeq, PedBlo, PedRep})
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            // Only switching on acts. Clearing the other boxes emits toggled(false) for them,
            // which ends here, so the handlers do not call each other in circles. All three may be
            // off, which is stored as PedRep 0.
            if (!on)
                return;
            for (QCheckBox* o : {PedSeq, PedBlo, PedRep})
                if (o != c)
                    o->setChecked(false);
        });

    // Observações
    Observacao = new QPlainTextEdit(Tela1Tabs);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    addField(QStringLiteral("Observações pedidos"), Observacao, obs);
    ObsPed = box("ObsPed", "Desejo que esta obs. seja transferida para o pedido", obs);
    ObservacaoOrc = new QPlainTextEdit(Tela1Tabs);
    ObservacaoOrc->setObjectName(QStringLiteral("ObservacaoOrc"));
    addField(QStringLiteral("Observações  orçamento"), ObservacaoOrc, obs);
    ObsOrc = box("ObsOrc", "Desejo que esta obs. seja transferida para o orçamento", obs);

    // Tipo relatório - IPI - Outros
    TipoRel = new QComboBox(Tela1Tabs);
    TipoRel->setObjectName(QStringLiteral("TipoRel"));
    // The record holds the index in this list, not the text, so the order of the layouts is part
    // of the stored data.
    TipoRel->addItems(companyReportLayouts());
    addField(QStringLiteral("Tipo relatório"), TipoRel, rel);
    Ipi = box("Ipi", "Percentual de ipi  para todos os prod.", rel);
    PercIpi = new QLineEdit(Tela1Tabs);
    PercIpi->setObjectName(QStringLiteral("PercIpi"));
    addField(QStringLiteral("Percentual de IPI"), PercIpi, rel);
    IpiIncide = box("IpiIncide", "Ipi Não Incide no Cálculo do Pedido", rel);

    // Comissão
    PercentualComissao = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("PercentualComissao"), 12, QStringLiteral(","));
    addField(QStringLiteral("Percentual de comissão"), PercentualComissao, com);
    PerComFat = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("PerComFat"), 12);
    addField(QStringLiteral("Percentual de comissão que a representadaa paga no Faturamento"), PerComFat, com);
    DiaDoMes = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("DiaDoMes"), 2);
    addField(QStringLiteral("Dia do mes em que a representada paga o representante"), DiaDoMes, com);
    PagCom = box("PagCom", "Controlar a comissão de acordo com o faturamento e pagamento das parcelas do cliente", com);
    ComIpi = box("ComIpi", "Para a comissao não considerar o IPI e ST", com);

    // Contatos
    GridContatos = new QTableView(Tela1Tabs);
    GridContatos->setObjectName(QStringLiteral("GridContatos"));
    GridContatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model reads the shared `QContatos` itself and holds no company of its own. After that
    // query is reopened or closed, refresh() must follow, as in LoadContacts and ClearEntryFields.
    contactsModel_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QContatos")),
                                          {{QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                                           {QStringLiteral("CARGO"), QStringLiteral("Cargo"), 140},
                                           {QStringLiteral("Telefone"), QStringLiteral("Telefone"), 120},
                                           {QStringLiteral("Email"), QStringLiteral("E-mail"), 200}},
                                          this);
    GridContatos->setModel(contactsModel_);
    cont->addRow(GridContatos);
    Cadastra = new QPushButton(QStringLiteral("Cadastra"), Tela1Tabs);
    AcessaDados = new QPushButton(QStringLiteral("Acessa dados"), Tela1Tabs);
    for (QPushButton* b : {Cadastra, AcessaDados})
        addCommand(b, Tela1Tabs, cont->parentWidget());
    // The contact registry belongs to a later window set; until it is there the buttons wait.
    const bool contacts = windowRegistry().isAvailable(QStringLiteral("TRepForDet093"));
    Cadastra->setEnabled(contacts);
    AcessaDados->setEnabled(contacts);

    // GRAVA of tabs 1 to 5 (tab 0 has the pattern's), each in the pattern's place.
    for (int tab = 1; tab <= 5; ++tab) {
        auto* g = new QPushButton(QStringLiteral("GRAVA"), Tela1Tabs->widget(tab));
        g->setObjectName(QStringLiteral("Grava%1").arg(tab));
        addPageSave(g, Tela1Tabs, Tela1Tabs->widget(tab));
        connect(g, &QPushButton::clicked, this, [this, tab] { GravaTab(tab); });
        // The list starts with the button of tab 1, so index and tab differ by one:
        // GravaTabs.at(2) belongs to tab 3. setEscMap relies on this.
        GravaTabs << g;
    }

    finishLayout();
    // The header's radio buttons between the postal code and "Desativa": their group box takes
    // no focus, so its row leaves them out of the Tab order.
    QWidget* prev = Cep;
    // Each button is chained after the one before it: Cep, the first radio button and so on to the
    // last, which is then followed by Estado. This runs after finishLayout so that it has the last
    // word on these fields.
    for (QAbstractButton* b : SitCab->buttons()) {
        setTabOrder(prev, b);
        prev = b;
    }
    setTabOrder(prev, Estado);
    // These columns do not bear the name of their widget, so they are tied by hand. A button group
    // is not a widget, so the parent of its first button stands for PRIORIDADE; the group must
    // therefore have at least one button.
    setColumnField(QStringLiteral("PRIORIDADE"), SitCab->buttons().value(0)->parentWidget());
    setColumnField(QStringLiteral("TIPORELATORIO"), TipoRel);
    setColumnField(QStringLiteral("TABPREENVPED"), TabEnv);
    setColumnField(QStringLiteral("RECPROFAT"), ProEnt);
    // The filter is needed for F2 in CodVen and TabEnv, for Enter and Esc in the reference list,
    // and for the focus reaching Nome, which ends a passage with FazMou at 9.
    for (QWidget* w : {static_cast<QWidget*>(CodVen), static_cast<QWidget*>(TabEnv), static_cast<QWidget*>(GridCon),
                       static_cast<QWidget*>(Nome)})
        w->installEventFilter(this);
    connect(CodVenF2, &QPushButton::clicked, this, &TRepForDet022::ChooseSeller);
    connect(TabEnvF2, &QPushButton::clicked, this, &TRepForDet022::BuildReferenceList);
    connect(Tela1Tabs, &QTabWidget::currentChanged, this, [this](int i) { currentTab_ = i; });
    // an unknown seller keeps the focus in the field
    watchLeave(CodVen, [this] {
        if (CodVenExit())
            return true;
        CodVen->setFocus(Qt::OtherFocusReason);
        return false;
    });
    // Must come after the fields and the GRAVA buttons exist, because it uses them as keys and as
    // targets.
    setEscMap();
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, &TRepForDet022::NextTab);
    connect(this, &RegistryWindow::saved, this, [] {
        bestEffort("the shared seller and option lists read again after a save (their next user opens them again)", [&] {
            RegistryLists::OpenSellers(*DMTab);
            RegistryLists::OpenCompanyOptions(*DMTab);
        });
    });
}

// A failed read of the company options is shown and goes no further, so the activation itself
// still completes.
void TRepForDet022::FirstActivation()
{
    try {
        RegistryLists::OpenCompanyOptions(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Fills escBack_, where the key is the field in which Esc is pressed and the value the field to go
// to. eventFilter looks it up and showTab changes the page when needed: Esc in Observacao lands on
// the first button of Cp1, one tab back.
void TRepForDet022::setEscMap()
{
    // Each field goes back to the one before it (the pattern's); here what differs: the first
    // field of a tab goes to the first of the tab before, and on "Configurações objetivas"
    // Esc goes back to "Dados complementares", so Esc after Esc ends in the code field.
    escBack_ = {{NrRepresentada, Nome},           {Observacao, Cp1->button(0)}, {TipoRel, Observacao},
                {PercentualComissao, TipoRel},     {GridContatos, PercentualComissao}};
    // A field added to the map gets its filter here; without the filter its Esc would not reach
    // the look-up.
    for (auto it = escBack_.cbegin(); it != escBack_.cend(); ++it)
        it.key()->installEventFilter(this);
    filterSaveKeys(); // GRAVA back to the postal code
    WindowConventions& c = conventions();
    // The button of tab 2, at index 1, has no target here, because the shortcut below handles Esc
    // on that whole tab.
    c.setEscTarget(GravaTabs.at(0), TabEnv);
    c.setEscTarget(GravaTabs.at(2), Observacao);
    c.setEscTarget(GravaTabs.at(3), PercIpi);
    c.setEscTarget(GravaTabs.at(4), DiaDoMes);
    for (QPushButton* b : {Cadastra, AcessaDados})
        c.setEscTarget(b, GridContatos);
    auto* escObjective = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut covers the whole window, so it is enabled only while tab 2 is in front. Left on
    // elsewhere, it would compete with the Esc handling of the single fields. It starts disabled
    // because the window opens on tab 0.
    escObjective->setEnabled(false);
    connect(Tela1Tabs, &QTabWidget::currentChanged, escObjective, [escObjective](int i) { escObjective->setEnabled(i == 2); });
    connect(escObjective, &QShortcut::activated, this, [this] { showTab(NrRepresentada); });
}

// Finds the page by asking which one contains the target, so callers name a field and not an
// index. A target outside the pages gets the focus without a change of tab.
void TRepForDet022::showTab(QWidget* target)
{
    // the focus leaves the page first, so the switch does not pass the code field on the way
    // (entering it would empty the record)
    if (QWidget* f = QApplication::focusWidget(); f && Tela1Tabs->isAncestorOf(f))
        f->clearFocus();
    for (int i = 0; i < Tela1Tabs->count(); ++i)
        if (Tela1Tabs->widget(i)->isAncestorOf(target))
            Tela1Tabs->setCurrentIndex(i);
    // The focus comes after the switch, since a widget on a hidden page cannot take it at once.
    target->setFocus(Qt::OtherFocusReason);
}

// F12 moves from tab 0 up to 5 and then back to 0. "Contatos", tab 6, is not part of the round,
// and F12 does nothing there.
void TRepForDet022::NextTab()
{
    const int t = Tela1Tabs->currentIndex();
    if (t == 6)
        return;
    const int next = t >= 5 ? 0 : t + 1;
    if (next == 0) {
        // Set before the switch, so that passing the code field does not empty the record. It goes
        // back to 0 when Nome receives the focus, in eventFilter.
        FazMou = 9;
        showTab(Nome);
        return;
    }
    Tela1Tabs->setCurrentIndex(next);
}

// Brings the window back to the state without a record. The order counts: the blank record and the
// default options are shown first, and the later steps override parts of them.
void TRepForDet022::ClearEntryFields()
{
    if (FazMou == 9)
        return; // the record stays: the code field was only passed on the way
    setDeleteEnabled(true);
    setDeleteCaption(QStringLiteral("EXCLUIR"));
    // Carregou and logo_ belong together. Left standing, they would give the logo picked for one
    // company to the next one saved.
    Carregou = 0;
    logo_.reset();
    runUserAction([&] {
        RegistryLists::OpenCompanies(*DMTab);
    });
    showRecord(CompanyRecord{});
    Logo->clear();
    LV->clear();
    // Overrides the header choice that the blank record has just set, so no button is checked.
    choose(SitCab, -1);
    showOptions(CompanyOptions());
    // Runs after showOptions and unchecks every box in the window, including options that are on
    // by default. Of the options, only the Cp1 radio choice keeps its default.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setChecked(false);
    // Closing the shared query and refreshing the model takes the previous company's contacts off
    // the grid.
    DMTab->Q(QStringLiteral("QContatos")).close();
    contactsModel_->refresh();
}

// Writes a record into the widgets and is the counterpart of recordFromFields; a new field must be
// added to both. The logo, the options and the seller's name are not handled here, so callers see
// to them.
void TRepForDet022::showRecord(const CompanyRecord& r)
{
    Nome->setText(r.Nome);
    NomeFantasia->setText(r.NomeFantasia);
    Email->setText(r.Email);
    Site->setText(r.Site);
    Ie->setText(r.Ie);
    CNPJ->setText(r.CNPJ);
    Endereco->setText(r.Endereco);
    Bairro->setText(r.Bairro);
    Cidade->setText(r.Cidade);
    Uf->setText(r.Uf);
    Cep->setText(r.Cep);
    Observacao->setPlainText(r.Observacao);
    ObservacaoOrc->setPlainText(r.ObservacaoOrc);
    NrRepresentada->setText(r.NrRepresentada);
    NumEmp->setText(r.NumEmp);
    TabPreVig->setText(r.TabPreVig);
    DirEmail->setText(r.DirEmail);
    DirFig->setText(r.DirFig);
    TabEnv->setText(r.TabEnv);
    PercentualComissao->setText(r.PercentualComissao);
    // An empty percentage is shown as "0", and from then on recordFromFields reads it back as "0".
    PercIpi->setText(r.PercIpi.isEmpty() ? QStringLiteral("0") : r.PercIpi);
    PerComFat->setText(r.PerComFat);
    // Two different things have similar names: the record's PedSeq is the text in PedSeqCpo, while
    // the check box PedSeq shows whether PedRep is 1.
    PedSeqCpo->setText(r.PedSeq);
    DiaDoMes->setText(r.DiaDoMes);
    TipCar->setText(r.TipCar);
    CodVen->setText(r.CodVen);
    choose(SitCab, r.Prioridade);
    TipoRel->setCurrentIndex(r.TipoRelatorio);
    choose(TipoLancamento, r.TipoLancamento);
    choose(ConPro, r.ConPro);
    choose(ConRef, r.ConRef);
    // PedRep 1 checks the first box and 2 the second; any other value leaves both off.
    PedSeq->setChecked(r.PedRep == 1);
    PedBlo->setChecked(r.PedRep == 2);
    PedRep->setChecked(false);
    Ipi->setChecked(r.Ipi);
    IpiIncide->setChecked(r.IpiIncide);
    ComIpi->setChecked(r.ComIpi);
    PagCom->setChecked(r.PagCom);
    TipEnd->setChecked(r.TipEnd);
    ProEnt->setChecked(r.RecProFat);
    CasaDecimal->setChecked(r.CasaDecimal);
    ConCli->setChecked(r.ConCli);
    Item->setChecked(r.Item);
    Estado->setChecked(r.Estado);
    ObsPed->setChecked(r.ObsPed);
    ObsOrc->setChecked(r.ObsOrc);
}

// Reads the widgets into a new record without checking anything; CheckFieldsBeforeSave calls
// prepare() for that.
CompanyRecord TRepForDet022::recordFromFields() const
{
    CompanyRecord r;
    r.Nome = Nome->text();
    r.NomeFantasia = NomeFantasia->text();
    r.Email = Email->text();
    r.Site = Site->text();
    r.Ie = Ie->text();
    r.CNPJ = CNPJ->text();
    r.Endereco = Endereco->text();
    r.Bairro = Bairro->text();
    r.Cidade = Cidade->text();
    r.Uf = Uf->text();
    r.Cep = Cep->text();
    r.Observacao = Observacao->toPlainText();
    r.ObservacaoOrc = ObservacaoOrc->toPlainText();
    r.NrRepresentada = NrRepresentada->text();
    r.NumEmp = NumEmp->text();
    r.TabPreVig = TabPreVig->text();
    r.DirEmail = DirEmail->text();
    r.DirFig = DirFig->text();
    r.TabEnv = TabEnv->text();
    r.PercentualComissao = PercentualComissao->text();
    r.PercIpi = PercIpi->text();
    r.PerComFat = PerComFat->text();
    r.PedSeq = PedSeqCpo->text();
    r.DiaDoMes = DiaDoMes->text();
    r.TipCar = TipCar->text();
    r.CodVen = CodVen->text();
    // With no button checked this is -1, which choose shows again as no choice. The three groups
    // below are raised to 0 instead.
    r.Prioridade = SitCab->checkedId();
    // No selection, index -1, is stored as layout 1, while index 0 is a real choice and stays 0.
    r.TipoRelatorio = TipoRel->currentIndex() < 0 ? 1 : TipoRel->currentIndex();
    r.TipoLancamento = qMax(0, TipoLancamento->checkedId());
    r.ConPro = qMax(0, ConPro->checkedId());
    r.ConRef = qMax(0, ConRef->checkedId());
    // PedBlo is asked first: it gives 2, PedSeq alone gives 1, and neither gives 0.
    r.PedRep = PedBlo->isChecked() ? 2 : PedSeq->isChecked() ? 1 : 0;
    r.Ipi = Ipi->isChecked();
    r.IpiIncide = IpiIncide->isChecked();
    r.ComIpi = ComIpi->isChecked();
    r.PagCom = PagCom->isChecked();
    r.TipEnd = TipEnd->isChecked();
    r.RecProFat = ProEnt->isChecked();
    r.CasaDecimal = CasaDecimal->isChecked();
    r.ConCli = ConCli->isChecked();
    r.Item = Item->isChecked();
    r.Estado = Estado->isChecked();
    r.ObsPed = ObsPed->isChecked();
    r.ObsOrc = ObsOrc->isChecked();
    // The picture goes along only when one was picked since the fields were last cleared.
    // Otherwise Figura is left as a new record has it.
    if (Carregou == 1)
        r.Figura = logo_;
    return r;
}

// Cp1 is an option shown as two radio buttons, so it is handled apart from the map: on checks
// button 1, off checks button 0.
void TRepForDet022::showOptions(const CompanyOptions& o)
{
    choose(Cp1, o.on(CompanyOption::Cp1) ? 1 : 0);
    for (auto it = OptionBoxes.cbegin(); it != OptionBoxes.cend(); ++it)
        it.value()->setChecked(o.on(it.key()));
}

// Changes only the options that have a widget, hidden boxes included; any other option in `o`
// keeps the value it came with. SaveRecord hands this method to the store as a callback.
void TRepForDet022::applyOptions(CompanyOptions& o) const
{
    o.set(CompanyOption::Cp1, Cp1->checkedId() == 1);
    for (auto it = OptionBoxes.cbegin(); it != OptionBoxes.cend(); ++it)
        o.set(it.key(), it.value()->isChecked());
}

// Needs query() to stand on the company's row and Cod to hold its code, because the options and
// the contacts are read by Cod and not from the row.
void TRepForDet022::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    showRecord(CompanyRecord::fromRow(q));
    PercentualComissao->setText(CompanyRecord::fromRow(q).PercentualComissao);
    Logo->clear();
    const QVariant fig = q.value(QStringLiteral("FIGURA"));
    if (!fig.isNull()) {
        QImage img;
        // JPEG is tried first, then Qt detects the format from the data. The picture is fitted
        // into 160 by 90 with its proportions kept: 800 by 600 becomes 120 by 90. Data that is no
        // picture leaves the label empty.
        if (img.loadFromData(fig.toByteArray(), "JPG") || img.loadFromData(fig.toByteArray()))
            Logo->setPixmap(QPixmap::fromImage(img).scaled(Logo->size(), Qt::KeepAspectRatio));
    }
    // Called for its effect of showing the seller's name in LV; the result is not used, so an
    // unknown seller brings a message but does not stop the loading.
    CodVenExit();
    try {
        // A failed read is shown, and the contacts are loaded all the same.
        showOptions(CompanyOptions::read(*DMTab, Cod));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    LoadContacts();
}

void TRepForDet022::LoadContacts()
{
    SharedQuery& c = DMTab->Q(QStringLiteral("QContatos"));
    // unread, said: not a company without contacts
    if (!runUserAction([&] { RegistryLists::OpenCompanyContacts(*DMTab, Cod); }))
        c.close();
    // Runs after success and failure alike, so the grid follows the query in both cases and does
    // not keep the rows of the company before.
    contactsModel_->refresh();
}

// Only a refusal from prepare() stops the save. Trouble with the folder for PDF copies brings a
// message and the save goes on.
bool TRepForDet022::CheckFieldsBeforeSave()
{
    const int tab = Tela1Tabs->currentIndex();
    // The folder is looked at only when saving from the first two tabs; its field, DirEmail, is on
    // tab 1.
    if (tab == 0 || tab == 1) {
        const QString folder = CompanyStore::pdfCopyFolder(DirEmail->text());
        // The message appears only if the folder is named, does not exist and cannot be created;
        // mkpath also creates missing parent folders. The second branch is for a typed text that
        // gives no usable folder, with ".." accepted silently.
        if (!folder.isEmpty() && !QDir(folder).exists() && !QDir().mkpath(folder))
            ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF"));
        else if (folder.isEmpty() && !DirEmail->text().trimmed().isEmpty() && DirEmail->text().trimmed() != QLatin1String(".."))
            ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF"));
    }
    CompanyRecord r = recordFromFields();
    const QString refusal = r.prepare();
    if (!refusal.isEmpty()) {
        ShowMessageForm(refusal);
        return false;
    }
    // The screen shows what is stored.
    const std::optional<QByteArray> logo = r.Figura;
    // The prepared values must go back into the widgets, because FieldValues reads the widgets
    // again; without this step the text as typed would be saved.
    showRecord(r);
    r.Figura = logo;
    return true;
}

QVariantMap TRepForDet022::FieldValues() { return recordFromFields().values(); }

// The column values and the options travel separately: the values come in the map, the options
// through the callback, which reads the boxes when the store calls it. The row as it was loaded is
// passed along too.
int TRepForDet022::SaveRecord(int cod, const QVariantMap& values)
{
    return companies_.save(cod, values, [this](CompanyOptions& o) { applyOptions(o); }, &store().loaded());
}

// Returns normally only when the deletion is complete. The two other outcomes are thrown as
// DbError, so the caller cannot take them for a success.
void TRepForDet022::DeleteRecord(int code)
{
    CompanyDeletion del(*DMTab);
    // The command stays disabled during the run, so a second deletion cannot be started from it
    // while the first is working.
    setDeleteEnabled(false);
    CompanyDeletion::Outcome outcome;
    {
        // The inner block ends the progress display before the outcome is dealt with, so the strip
        // is no longer busy when an error is thrown.
        ProgressScope busy(this, Progresso);
        del.onStep = [this](const QString& caption, int, int) {
            // Several steps may share a caption, so the button is rewritten only when the text
            // changes, while the strip advances at each step.
            if (deleteCaption() != caption)
                setDeleteCaption(caption, true);
            Progresso->advance();
        };
        outcome = del.run(code);
    }
    // Must come before the switch, since two of its branches throw and would skip it.
    setDeleteEnabled(true);
    switch (outcome) {
    case CompanyDeletion::Outcome::Deleted:
        return;
    case CompanyDeletion::Outcome::NothingDeleted:
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A REPRESENTADA - NADA FOI EXCLUÍDO"), del.error());
    case CompanyDeletion::Outcome::Partial:
        throw DbError(QStringLiteral("EXCLUSÃO INCOMPLETA: OS PEDIDOS, BONIFICAÇÕES, ORÇAMENTOS E CONSIGNAÇÕES "
                                     "FORAM EXCLUÍDOS, A REPRESENTADA E SEUS CADASTROS NÃO - FECHE O SISTEMA, ABRA "
                                     "NOVAMENTE E EXCLUA OUTRA VEZ"),
                      del.error());
    }
}

// Another kind of look-up makes the cast give null and is left as it is.
void TRepForDet022::PrepareLookup(QWidget* lookup)
{
    // Only this window offers deactivated companies too.
    if (auto* l = qobject_cast<TRepForDet023*>(lookup))
        l->Todas = 1;
}

// Saves from one of the tabs 1 to 5 and then returns to that tab with the same company, instead of
// going back to the code field.
void TRepForDet022::GravaTab(int tab)
{
    // The record stays on screen: the pattern's return to the code field is passed over.
    FazMou = 9;
    const int before = Cod;
    GravaClick();
    FazMou = 0;
    if (ErroGra == 1)
        return;
    // Without a code before and after the save there is no company to show again. If the code was
    // 0 and is now 57, the method goes on and puts 57 into the code field.
    if (Cod == 0 && before == 0)
        return;
    setCodeText(QString::number(Cod));
    QWidget* target = nullptr;
    // Chooses the field that gets the focus on the tab. Tab 2 has none and falls to the default,
    // so there only the page is shown.
    switch (tab) {
    case 1: target = NrRepresentada; break;
    case 3: target = Observacao; break;
    case 4: target = PercIpi; break;
    case 5: target = PercentualComissao; break;
    default: break;
    }
    Tela1Tabs->setCurrentIndex(tab);
    // Protects the record once more while the focus moves, then goes back to 0 so that the next
    // real entry into the code field clears the window.
    FazMou = 9;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    FazMou = 0;
}

// Takes a path, possibly empty when the dialog was cancelled. An empty path, an unreadable file or
// data that is no picture ends in the message, and a logo picked earlier stays in place. The
// header choice has already moved to "Logotipo" by then.
void TRepForDet022::ChooseLogo(const QString& file)
{
    choose(SitCab, 2);
    QFile f(file);
    QImage img;
    QByteArray bytes;
    if (!file.isEmpty() && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (bytes.isEmpty() || !img.loadFromData(bytes)) {
        ShowMessageForm(QStringLiteral("Logo não selecinada"));
        return;
    }
    // Keeps the bytes of the file as read; only the pixmap on the label is scaled down, so the
    // stored picture loses no quality.
    logo_ = bytes;
    Logo->setPixmap(QPixmap::fromImage(img).scaled(Logo->size(), Qt::KeepAspectRatio));
    // From here on recordFromFields adds logo_ to the record, until ClearEntryFields resets both.
    Carregou = 1;
}

// Checks the seller code and shows the name in LV. True means the code may stay: empty, which
// becomes "0", "0" itself for no seller, or a code found in `QVen`. False means an unknown code or
// a list that could not be read.
bool TRepForDet022::CodVenExit()
{
    const QString t = CodVen->text().trimmed();
    LV->clear();
    // The same shared query that OpenSellers reopens just below, so the reference sees the fresh
    // rows.
    SharedQuery& ven = DMTab->Q(QStringLiteral("QVen"));
    // unread, said, and the code not taken unchecked
    if (!runUserAction([&] { RegistryLists::OpenSellers(*DMTab); })) {
        CodVen->setFocus();
        return false;
    }
    if (t.isEmpty()) {
        CodVen->setText(QStringLiteral("0"));
        return true;
    }
    if (t == QLatin1String("0"))
        return true;
    // locate also moves the shared query to the row it finds, which is why the name can be read
    // from it directly: "12" stands on CODIGO 12 and shows that row's NOME.
    if (ven.locate(QStringLiteral("CODIGO"), t.toInt())) {
        LV->setText(ven.text(QStringLiteral("NOME")));
        return true;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste"));
    return false;
}

// The choice comes back through the shared `QVen`: the row it stands on after the modal window
// closes is the seller taken, and a null code becomes "0".
void TRepForDet022::ChooseSeller()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet009"));
    const QVariant code = DMTab->Q(QStringLiteral("QVen")).value(QStringLiteral("CODIGO"));
    CodVen->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
    // Comes after the code is read, because it reopens `QVen` and the chosen row is lost; it then
    // finds the seller again by code and fills LV.
    CodVenExit();
}

// Rebuilds the references for the current Cod before showing them. On an error the method ends
// with the message, and the panel is not opened on an incomplete list.
void TRepForDet022::BuildReferenceList()
{
    try {
        ProgressScope busy(this, Progresso);
        Progresso->advance();
        RebuildCompanyReferences(*DMTab, Cod, [this] { Progresso->advance(); });
    } catch (const DbError& e) {
        ShowMessageForm(e.message());
        return;
    }
    refs_.showAt(QPoint(1, 3));
}

// Closes the panel in both cases and changes TabEnv only when `take` is true. The focus is given
// back to TabEnv because the list that had it is now hidden.
void TRepForDet022::TakeReference(bool take)
{
    if (take)
        TabEnv->setText(CompanyReferencePanel::chosen(QStringLiteral(".")));
    TelaCon->hide();
    TabEnv->setFocus(Qt::OtherFocusReason);
}

// Gathers the mouse, key and focus handling of the watched widgets. Returning true ends the event
// here; what is not handled goes on to the base class, whose own filters depend on that last call.
bool TRepForDet022::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Logo && type == QEvent::MouseButtonPress) {
        choose(SitCab, 2);
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.JPG"));
        ChooseLogo(file);
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == CodVen && key == Qt::Key_F2) {
            ChooseSeller();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // A save button goes to Cep, other widgets to their entry in escBack_. A widget
            // without an entry gives null and falls through, which lets Esc in the reference list
            // reach its own branch below.
            if (QWidget* back = isSaveButton(watched) ? Cep : escBack_.value(watched)) {
                showTab(back);
                return true;
            }
        }
        if (watched == TabEnv && key == Qt::Key_F2) {
            BuildReferenceList();
            return true;
        }
        if (watched == GridCon && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            // Enter takes the reference and Esc closes the panel without it.
            TakeReference(key != Qt::Key_Escape);
            return true;
        }
    } else if (type == QEvent::FocusIn && watched == Nome) {
        // Reaching Nome ends the passage that NextTab began, so entering the code field clears the
        // window again.
        FazMou = 0;
    }
    return RegistryWindow::eventFilter(watched, event);
}
