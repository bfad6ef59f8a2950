#include "registries/customers/customer_registry_008.h"

#include "registries/customers/cnpj_lookup_001.h"
#include "registries/customers/customer_delete.h"
#include "registries/customers/document_mode.h"
#include "registries/customers/postal_codes.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/shared_routines.h"
#include "ui/messages.h"
#include "ui/lookup_list_model.h"
#include "ui/registry_fields.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>

namespace customer008 {

const QString kCnpjMask = QStringLiteral("99.999.999/9999-99;_");
const QString kCpfMask = QStringLiteral("999.999.999-99;_");

// Include mode: leaving a field of the establishment copies it to the billing and delivery
// addresses.
const QList<QPair<QString, QStringList>>& includeCopies()
{
    static const QList<QPair<QString, QStringList>> copies = {
        {QStringLiteral("Rua"), {QStringLiteral("RuaCob"), QStringLiteral("RuaEnt")}},
        {QStringLiteral("Numero"), {QStringLiteral("NumeroCob"), QStringLiteral("NumeroEnt")}},
        {QStringLiteral("Complemento"), {QStringLiteral("ComplementoCob"), QStringLiteral("ComplementoEnt")}},
        {QStringLiteral("Bairro"), {QStringLiteral("BairroCob"), QStringLiteral("BairroEnt")}},
        {QStringLiteral("Cidade"), {QStringLiteral("CidadeCob"), QStringLiteral("CidadeEnt")}},
        {QStringLiteral("Uf"), {QStringLiteral("UfCob"), QStringLiteral("UfEnt")}},
        {QStringLiteral("Cep"), {QStringLiteral("CepCob"), QStringLiteral("CepEnt")}},
        {QStringLiteral("Telefone"), {QStringLiteral("TelefoneCob")}},
        {QStringLiteral("Ie"), {QStringLiteral("IeCob"), QStringLiteral("IeEnt")}},
    };
    return copies;
}

bool isEmptyDocument(const QString& text)
{
    return text == QStringLiteral("000.000.000-00") || text == QStringLiteral("00.000.000/0000-00");
}

}

RegistryDescriptor TRepForDet008::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet008");
    d.title = QStringLiteral("Cadastro de clientes - 008");
    d.queryName = QStringLiteral("QCli");
    d.table = QStringLiteral("CLIENTE");
    d.codeColumn = QStringLiteral("CODIGO");
    d.loadBySelect = true;
    d.openListOnActivation = false;
    d.keepCodeOnEnter = true;
    d.unknownCodeMessage = QStringLiteral("Código Não existe!");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.deleteCaption = QStringLiteral("Deleta");
    d.lookupWindow = QStringLiteral("TRepForDet031");
    return d;
}

QLineEdit* TRepForDet008::addEdit(QFormLayout* form, const QString& column, const QString& label, int maxLength)
{
    QLineEdit* e = RegistryFields::caseEdit(fieldsPanel(), column, maxLength);
    addField(label, e, form);
    e->installEventFilter(this);
    edits_.insert(column, e);
    return e;
}

TRepForDet008::TRepForDet008(QWidget* parent) : RegistryWindow(Descriptor(), parent), store_(*DMTab)
{
    QFormLayout* main = fieldsForm();
    addEdit(main, QStringLiteral("Nome"), QStringLiteral("Razão social"), 60);
    addEdit(main, QStringLiteral("NomeFan"), QStringLiteral("Nome fantasia"), 40);
    addEdit(main, QStringLiteral("DataCadastro"), QStringLiteral("Data cadastro"), 10);
    Label8 = new QLabel(QStringLiteral("C.N.P.J. F2 muda form."), fieldsPanel());
    Label8->setObjectName(QStringLiteral("Label8"));
    Cgc = new QLineEdit(fieldsPanel());
    Cgc->setObjectName(QStringLiteral("Cgc"));
    Cgc->setMaxLength(18);
    Cgc->installEventFilter(this);
    addField(Label8, Cgc, main);
    edits_.insert(QStringLiteral("CGC"), Cgc);
    addEdit(main, QStringLiteral("Ie"), QStringLiteral("Inscrição estadual"), 20);
    addEdit(main, QStringLiteral("Contato"), QStringLiteral("Contato"), 40);
    addEdit(main, QStringLiteral("Email"), QStringLiteral("E-mail"), 80);
    addEdit(main, QStringLiteral("Site"), QStringLiteral("Site"), 80);
    addEdit(main, QStringLiteral("Suframa"), QStringLiteral("Suframa"), 20);
    addEdit(main, QStringLiteral("CodVen"), QStringLiteral("Vendedor"), 6);
    addEdit(main, QStringLiteral("CodGru"), QStringLiteral("Grupo"), 6);
    addEdit(main, QStringLiteral("CodigoTransportadora"), QStringLiteral("Transportadora"), 6);
    addEdit(main, QStringLiteral("CodigoRegiao"), QStringLiteral("Região"), 6);

    // The three addresses on tabs, so the window fits a small screen.
    Pages = new QTabWidget(fieldsPanel());
    Pages->setObjectName(QStringLiteral("Pages"));
    struct Address {
        QString title, suffix;
    };
    for (const Address& a : {Address{QStringLiteral("Estabelecimento"), QString()},
                             Address{QStringLiteral("Cobrança"), QStringLiteral("Cob")},
                             Address{QStringLiteral("Entrega"), QStringLiteral("Ent")}}) {
        auto* page = new QWidget(Pages);
        auto* form = new QFormLayout(page);
        addEdit(form, QStringLiteral("Rua") + a.suffix, QStringLiteral("Rua"), 60);
        addEdit(form, QStringLiteral("Numero") + a.suffix, QStringLiteral("Número"), 10);
        addEdit(form, QStringLiteral("Complemento") + a.suffix, QStringLiteral("Complemento"), 40);
        addEdit(form, QStringLiteral("Bairro") + a.suffix, QStringLiteral("Bairro"), 40);
        addEdit(form, QStringLiteral("Cidade") + a.suffix, QStringLiteral("Cidade"), 40);
        addEdit(form, QStringLiteral("Uf") + a.suffix, QStringLiteral("UF"), 2);
        addEdit(form, QStringLiteral("Cep") + a.suffix, QStringLiteral("CEP"), 9);
        if (a.suffix != QStringLiteral("Ent")) {
            addEdit(form, QStringLiteral("Telefone") + a.suffix, QStringLiteral("Telefone"), 20);
            addEdit(form, QStringLiteral("Fax") + a.suffix, QStringLiteral("Fax"), 20);
        }
        if (!a.suffix.isEmpty()) {
            const QString cgc = a.suffix == QStringLiteral("Cob") ? QStringLiteral("CGCCob") : QStringLiteral("CgcEnt");
            addEdit(form, cgc, QStringLiteral("CNPJ/CPF"), 18);
            addEdit(form, QStringLiteral("Ie") + a.suffix, QStringLiteral("Inscrição estadual"), 20);
        }
        Pages->addTab(page, a.title);
    }
    addRow(Pages, main);
    auto* copia = new QPushButton(QStringLiteral("Copia para todos"), fieldsPanel());
    copia->setObjectName(QStringLiteral("CopiaTodos"));
    copia->setToolTip(QStringLiteral("Todos os ender. ficarão iguais"));
    connect(copia, &QPushButton::clicked, this, &TRepForDet008::CopiaTodosClick);
    addRow(copia, main);

    TelaCep = new QFrame(fieldsPanel());
    TelaCep->setObjectName(QStringLiteral("TelaCep"));
    TelaCep->setFrameShape(QFrame::Box);
    TelaCep->setAutoFillBackground(true);
    auto* cepLay = new QVBoxLayout(TelaCep);
    auto* cepTop = new QHBoxLayout;
    UFQuib = new QComboBox(TelaCep);
    UFQuib->setObjectName(QStringLiteral("UFQuib"));
    UFQuib->addItems(CustomerPostalCodes::states());
    EditCep = new QLineEdit(TelaCep);
    EditCep->setObjectName(QStringLiteral("EditCep"));
    EditCep->setMaxLength(10);
    EditLogradouro = new QLineEdit(TelaCep);
    EditLogradouro->setObjectName(QStringLiteral("EditLogradouro"));
    cepTop->addWidget(new QLabel(QStringLiteral("UF"), TelaCep));
    cepTop->addWidget(UFQuib);
    cepTop->addWidget(new QLabel(QStringLiteral("CEP"), TelaCep));
    cepTop->addWidget(EditCep);
    cepTop->addWidget(new QLabel(QStringLiteral("Logradouro"), TelaCep));
    cepTop->addWidget(EditLogradouro, 1);
    cepLay->addLayout(cepTop);
    GridCep = new QTableView(TelaCep);
    GridCep->setObjectName(QStringLiteral("GridCep"));
    GridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCep->verticalHeader()->hide();
    cepModel_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QCEP")),
                                     {{QStringLiteral("CEP"), QStringLiteral("CEP"), 80},
                                      {QStringLiteral("TIPOLOGRADOURO"), QStringLiteral("Tipo"), 60},
                                      {QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), 240},
                                      {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 140},
                                      {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 140},
                                      {QStringLiteral("UF"), QStringLiteral("UF"), 30}},
                                     this);
    GridCep->setModel(cepModel_);
    GridCep->installEventFilter(this);
    cepLay->addWidget(GridCep, 1);
    auto* cepButtons = new QHBoxLayout;
    Transfere = new QPushButton(QStringLiteral("TRANSFERE"), TelaCep);
    Transfere->setObjectName(QStringLiteral("Transfere"));
    auto* fecha = new QPushButton(QStringLiteral("FECHA"), TelaCep);
    fecha->setObjectName(QStringLiteral("SpeedButton23"));
    cepButtons->addWidget(Transfere);
    cepButtons->addWidget(fecha);
    cepLay->addLayout(cepButtons);
    connect(Transfere, &QPushButton::clicked, this, [this] { TransferPostalCode(false); });
    connect(fecha, &QPushButton::clicked, this, [this] {
        TelaCep->hide();
        edits_.value(QStringLiteral("Rua"))->setFocus(Qt::OtherFocusReason);
    });
    connect(EditCep, &QLineEdit::editingFinished, this, &TRepForDet008::EditCepExit);
    connect(EditLogradouro, &QLineEdit::editingFinished, this, &TRepForDet008::EditLogradouroExit);
    TelaCep->hide();
    finishLayout();
}

void TRepForDet008::Edit1Exit()
{
    if (Key2 == Qt::Key_Escape)
        return; // the window is closing
    CadOk = 0;
    QString t = Codigo->text().trimmed();
    const int code = t.toInt();
    if (t.isEmpty() || t == QStringLiteral("INC") || code == 0) {
        CodigoExit();
        return;
    }
    CustomerStore::LoadOutcome outcome = CustomerStore::LoadOutcome::NotFound;
    try {
        outcome = store_.LoadCustomer(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    switch (outcome) {
    case CustomerStore::LoadOutcome::Loaded:
        LoadCode(code);
        break;
    case CustomerStore::LoadOutcome::RegisterNew:
        CadOk = 1;
        Cod = 0;
        ClearEntryFields();
        break;
    case CustomerStore::LoadOutcome::NotFound:
        Cod = 0;
        focusCodeField();
        break;
    }
}

void TRepForDet008::applyMode(QChar mode)
{
    mode_ = mode;
    if (mode == u'1') {
        Label8->setText(QStringLiteral("CNPF F2 muda formato"));
        Cgc->setInputMask(customer008::kCpfMask);
        Cgc->clear();
    } else if (mode == u'2') {
        Label8->setText(QStringLiteral("CNPJ F2 muda formato"));
        Cgc->setInputMask(customer008::kCnpjMask);
        Cgc->clear();
    } else if (mode == u'3') {
        Label8->setText(QStringLiteral("LIVRE F2 muda formato"));
        const QString keep = Cgc->text();
        Cgc->setInputMask(QString());
        Cgc->setText(keep);
    }
}

void TRepForDet008::StepDocumentMode()
{
    try {
        const QChar before = DocumentMode::read(*DMTab);
        const QChar after = DocumentMode::step(*DMTab);
        if (after != before || before == u'3' || before == u'0')
            applyMode(after);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
}

QString TRepForDet008::DuplicateOf(const QString& document) const
{
    if (customer008::isEmptyDocument(document))
        return {};
    QSqlDatabase db = DMTab->db(DbId::Main);
    QSqlQuery q = Sql::exec(db, QStringLiteral("select CODIGO from CLIENTE where CGC = :Cgc"),
                            {{QStringLiteral(":Cgc"), document}});
    while (q.next())
        if (q.value(0).toInt() != 0 && q.value(0).toInt() != Cod)
            return q.value(0).toString();
    return {};
}

void TRepForDet008::CgcExit()
{
    if (Key2 == Qt::Key_Escape)
        return;
    const QString doc = Cgc->text();
    try {
        if (DocumentMode::read(*DMTab) != u'3' && !CustomerStore::documentAccepted(doc, u'0')) {
            Key2 = Qt::Key_Escape; // leaving again without typing skips the check
            ShowMessageForm(QStringLiteral("Cnpj/Cpf inválido"));
            Cgc->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (Cod != 0)
            return;
        edits_.value(QStringLiteral("CGCCob"))->setText(doc);
        edits_.value(QStringLiteral("CgcEnt"))->setText(doc);
        if (const QString other = DuplicateOf(doc); !other.isEmpty()) {
            ShowMessageForm(QStringLiteral("CNPJ/CNPF já cadastrado - ") + other);
            Cgc->setFocus(Qt::OtherFocusReason);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
}

void TRepForDet008::CopiaTodosClick()
{
    static const QStringList both = {QStringLiteral("Rua"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                     QStringLiteral("Uf"), QStringLiteral("Cep"), QStringLiteral("Numero"),
                                     QStringLiteral("Complemento")};
    for (const QString& c : both) {
        edits_.value(c + QStringLiteral("Cob"))->setText(edits_.value(c)->text());
        edits_.value(c + QStringLiteral("Ent"))->setText(edits_.value(c)->text());
    }
    edits_.value(QStringLiteral("TelefoneCob"))->setText(edits_.value(QStringLiteral("Telefone"))->text());
    edits_.value(QStringLiteral("FaxCob"))->setText(edits_.value(QStringLiteral("Fax"))->text());
}

void TRepForDet008::ShowPostalCodes()
{
    QString uf = edits_.value(QStringLiteral("Uf"))->text().trimmed().toUpper();
    if (uf.isEmpty()) {
        try {
            SharedQuery& usu = DMTab->Q(QStringLiteral("QUsu"));
            if (usu.isOpen() && usu.hasRow())
                uf = usu.value(QStringLiteral("UF")).toString().trimmed().toUpper();
        } catch (const DbError&) {
        }
    }
    if (const int i = UFQuib->findText(uf); i >= 0)
        UFQuib->setCurrentIndex(i);
    TelaCep->move(0, 0);
    TelaCep->resize(fieldsPanel()->width(), qMax(260, fieldsPanel()->height() / 2));
    TelaCep->show();
    TelaCep->raise();
    UFQuib->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::refreshPostalGrid()
{
    cepModel_->refresh();
    if (cepModel_->rowCount() > 0)
        GridCep->selectRow(0);
}

void TRepForDet008::EditCepExit()
{
    try {
        CustomerPostalCodes::searchByCode(*DMTab, EditCep->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refreshPostalGrid();
}

void TRepForDet008::EditLogradouroExit()
{
    try {
        CustomerPostalCodes::searchByStreet(*DMTab, UFQuib->currentText(), EditLogradouro->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refreshPostalGrid();
}

void TRepForDet008::TransferPostalCode(bool announce)
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QCEP"));
    if (GridCep->currentIndex().isValid())
        q.seek(GridCep->currentIndex().row());
    QMap<QString, QString> values;
    try {
        values = CustomerPostalCodes::transferValues(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    // setText cuts each value to its field's limit.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (QLineEdit* e = edits_.value(it.key()))
            e->setText(it.value());
    if (announce && !values.isEmpty())
        ShowMessageForm(QStringLiteral("DODOS DO CEP FORMAM TRANSFERIDOS!!!"));
    q.close();
    cepModel_->refresh();
    TelaCep->hide();
    QLineEdit* rua = edits_.value(QStringLiteral("Rua"));
    rua->setFocus(Qt::OtherFocusReason);
    if (announce)
        focusNextChild();
}

void TRepForDet008::ClearEntryFields()
{
    for (QLineEdit* e : std::as_const(edits_))
        e->clear();
    Label8->setText(QStringLiteral("C.N.P.J. F2 muda form."));
    Cgc->setInputMask(customer008::kCnpjMask);
    Cgc->clear();
}

void TRepForDet008::LoadRowIntoFields()
{
    CustomerStore::Fields f = store_.loadedFields();
    try {
        store_.openContacts(Cod);
    } catch (const DbError&) {
    }
    const CustomerStore::DocumentDisplay d = CustomerStore::documentDisplay(f.value(QStringLiteral("CGC")));
    if (!d.label.isEmpty())
        Label8->setText(d.label);
    Cgc->setInputMask(d.mask.isEmpty() ? QString() : d.mask.section(u';', 0, 0) + QStringLiteral(";_"));
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        it.value()->setText(f.value(it.key()));
}

bool TRepForDet008::CheckFieldsBeforeSave()
{
    if (Cod == 0 && edits_.value(QStringLiteral("DataCadastro"))->text().trimmed().isEmpty())
        edits_.value(QStringLiteral("DataCadastro"))->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

QVariantMap TRepForDet008::FieldValues()
{
    // Columns without a field here keep what the load read (notes, situation, references).
    QVariantMap v;
    if (Cod != 0) {
        const CustomerStore::Fields loaded = store_.loadedFields();
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
            v.insert(it.key(), it.value());
    }
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        v.insert(it.key(), it.value()->text());
    return v;
}

int TRepForDet008::SaveRecord(int cod, const QVariantMap& values)
{
    CustomerStore::SaveRequest r;
    r.codeText = Codigo->text() == QStringLiteral("INC") ? QStringLiteral("0") : Codigo->text();
    r.cod = cod;
    r.cadOk = CadOk;
    r.mode = DocumentMode::read(*DMTab);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        r.fields.insert(it.key(), it.value().toString());
    r.fields.remove(QStringLiteral("Codigo"));
    try {
        const int code = store_.save(r).code;
        CadOk = 0;
        return code;
    } catch (const CustomerError& e) {
        throw DbError(e.message());
    }
}

void TRepForDet008::DeleteRecord(int code)
{
    try {
        DeleteCascade::Run run(*DMTab);
        run.deleteCustomer(code);
        run.commit();
    } catch (const CustomerError& e) {
        throw DbError(e.message());
    }
}

bool TRepForDet008::eventFilter(QObject* watched, QEvent* event)
{
    // The code field's exit is this window's own (the offer to register an unknown code).
    if (watched == Codigo && event->type() == QEvent::FocusOut) {
        if (!IsWindowSwitch(event))
            Edit1Exit();
        return StyledWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Cgc && key == Qt::Key_F2) {
            StepDocumentMode();
            return true;
        }
        if (watched == Cgc && key == Qt::Key_F4) {
            TF_001::OpenFromRegistry(this, Cgc->text());
            return true;
        }
        if (watched == edits_.value(QStringLiteral("Rua")) && key == Qt::Key_F2) {
            ShowPostalCodes();
            return true;
        }
        if (watched == GridCep && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            TransferPostalCode(true);
            return true;
        }
        if (watched == edits_.value(QStringLiteral("DataCadastro")) && key == Qt::Key_F2 && openCalendar) {
            openCalendar(edits_.value(QStringLiteral("DataCadastro")));
            return true;
        }
        if (watched == Cgc)
            Key2 = key;
    } else if (event->type() == QEvent::FocusOut && Cod == 0) {
        for (const auto& [from, to] : customer008::includeCopies())
            if (watched == edits_.value(from))
                for (const QString& t : to)
                    edits_.value(t)->setText(edits_.value(from)->text());
        if (watched == edits_.value(QStringLiteral("Fax")))
            edits_.value(QStringLiteral("FaxCob"))->setText(edits_.value(QStringLiteral("Fax"))->text());
    }
    if (event->type() == QEvent::FocusOut && watched == Cgc)
        CgcExit();
    return RegistryWindow::eventFilter(watched, event);
}
