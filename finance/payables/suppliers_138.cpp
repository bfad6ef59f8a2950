#include "finance/payables/suppliers_138.h"

#include "data/db_error.h"
#include "data/session.h"
#include "platform/core/shared_routines.h"
#include "registries/cities_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QLineEdit* columnEdit(QWidget* p, const char* name, const char* column, bool lower = false)
{
    return RegistryFields::caseEdit(p, QLatin1String(name), SupplierStore::width(QLatin1String(column)), lower);
}
}

TRepForDet138::TRepForDet138(QWidget* parent) : RegistryWindow(SupplierStore::Descriptor(), parent), cep_(*DMTab)
{
    QWidget* p = fieldsPanel();
    Descricao = columnEdit(p, "Descricao", "DESCRICAO");
    Cnpj = new QLineEdit(p);
    Cnpj->setObjectName(QStringLiteral("Cnpj"));
    Cnpj->setInputMask(CnpjInputMask() + QStringLiteral("; "));
    IE = columnEdit(p, "IE", "IE");
    Contato = columnEdit(p, "Contato", "CONTATO");
    Fone = columnEdit(p, "Fone", "FONE");
    Email = columnEdit(p, "Email", "EMAIL", true);
    Endereco = columnEdit(p, "Endereco", "ENDERECO");
    Numero = columnEdit(p, "Numero", "NUMERO");
    Complemento = columnEdit(p, "Complemento", "COMPLEMENTO");
    Bairro = columnEdit(p, "Bairro", "BAIRRO");
    Cidade = columnEdit(p, "Cidade", "CIDADE");
    Uf = columnEdit(p, "Uf", "UF");
    Cep = new QLineEdit(p);
    Cep->setObjectName(QStringLiteral("Cep"));
    Cep->setInputMask(QStringLiteral("99999-999; "));
    Obs = new QPlainTextEdit(p);
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setMaximumHeight(90);

    addField(QStringLiteral("Nome "), Descricao);
    addField(QStringLiteral("Cnpj"), Cnpj);
    addField(QStringLiteral("i.E."), IE);
    addField(QStringLiteral("Contato"), Contato);
    addField(QStringLiteral("Telefone"), Fone);
    addField(QStringLiteral("Email"), Email);
    addField(QStringLiteral("Endereço (F10 - pesquisa cep)"), Endereco);
    addField(QStringLiteral("Número"), Numero);
    addField(QStringLiteral("Complemento"), Complemento);
    addField(QStringLiteral("Bairro"), Bairro);
    addField(QStringLiteral("Cidade "), Cidade);
    addField(QStringLiteral("U.f."), Uf);
    addField(QStringLiteral("C.e.p."), Cep);
    addField(QStringLiteral("Observações"), Obs);

    TelaCep = new QWidget(this);
    TelaCep->setObjectName(QStringLiteral("TelaCep"));
    TelaCep->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(TelaCep);
    auto* form = new QFormLayout;
    UFQuib = new QComboBox(TelaCep);
    UFQuib->setObjectName(QStringLiteral("UFQuib"));
    UFQuib->setEditable(true);
    UFQuib->addItems(Cities::StateCodes());
    EditCep = new QLineEdit(TelaCep);
    EditCep->setObjectName(QStringLiteral("EditCep"));
    EditCep->setInputMask(QStringLiteral("99999-999; "));
    form->addRow(QStringLiteral("Escolha a U.F."), UFQuib);
    form->addRow(QStringLiteral("C.e.p."), EditCep);
    lay->addLayout(form);
    DBGridCep = new QTableView(TelaCep);
    DBGridCep->setObjectName(QStringLiteral("DBGridCep"));
    DBGridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCep->verticalHeader()->hide();
    cepRows_ = new QStandardItemModel(0, 5, this);
    cepRows_->setHorizontalHeaderLabels({QStringLiteral("CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO"),
                                         QStringLiteral("CIDADE"), QStringLiteral("UF")});
    DBGridCep->setModel(cepRows_);
    lay->addWidget(DBGridCep, 1);
    auto* buttons = new QHBoxLayout;
    Transfere = new QPushButton(QStringLiteral("TRANSFERE"), TelaCep);
    FechaCep = new QPushButton(QStringLiteral("FECHA"), TelaCep);
    buttons->addWidget(Transfere);
    buttons->addWidget(FechaCep);
    lay->addLayout(buttons);
    TelaCep->resize(620, 400);
    TelaCep->hide();
    finishLayout();

    connect(Transfere, &QPushButton::clicked, this, &TRepForDet138::TransfereClick);
    connect(FechaCep, &QPushButton::clicked, this, &TRepForDet138::FechaCepClick);
    connect(DBGridCep, &QTableView::doubleClicked, this, &TRepForDet138::TransfereClick);
    for (QWidget* w : {static_cast<QWidget*>(Cnpj), static_cast<QWidget*>(Endereco), static_cast<QWidget*>(EditCep),
                       static_cast<QWidget*>(UFQuib), static_cast<QWidget*>(DBGridCep)})
        w->installEventFilter(this);
    conventions().setEscTarget(EditCep, UFQuib);
    conventions().setEnterTarget(UFQuib, EditCep);
    conventions().setEnterTarget(EditCep, DBGridCep);
}

TRepForDet138::~TRepForDet138() = default;

void TRepForDet138::ClearEntryFields()
{
    for (QLineEdit* e : {Descricao, IE, Contato, Fone, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf})
        e->clear();
    Cnpj->clear();
    Cep->clear();
    Obs->clear();
}

void TRepForDet138::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    const QString dots = QStringLiteral("..");
    const struct {
        QLineEdit* field;
        const char* column;
    } map[] = {{IE, "IE"},         {Descricao, "DESCRICAO"}, {Fone, "FONE"},     {Contato, "CONTATO"},
               {Endereco, "ENDERECO"}, {Numero, "NUMERO"},   {Complemento, "COMPLEMENTO"}, {Bairro, "BAIRRO"},
               {Cidade, "CIDADE"}, {Uf, "UF"},               {Cep, "CEP"},       {Cnpj, "CNPJ"}, {Email, "EMAIL"}};
    for (const auto& m : map)
        m.field->setText(q.text(QLatin1String(m.column), dots));
    Obs->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("OBS"))));
}

bool TRepForDet138::CheckFieldsBeforeSave()
{
    QVariantMap v = FieldValues();
    const QString refused = SupplierStore::PrepareSupplierFields(v);
    if (!refused.isEmpty()) {
        ShowMessageForm(refused);
        return false;
    }
    RegistryFields::fillEmpty({Descricao, IE, Contato, Fone, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf});
    return true;
}

QVariantMap TRepForDet138::FieldValues()
{
    return {{QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("FONE"), Fone->text()},
            {QStringLiteral("ENDERECO"), Endereco->text()},
            {QStringLiteral("NUMERO"), Numero->text()},
            {QStringLiteral("COMPLEMENTO"), Complemento->text()},
            {QStringLiteral("CIDADE"), Cidade->text()},
            {QStringLiteral("BAIRRO"), Bairro->text()},
            {QStringLiteral("UF"), Uf->text()},
            {QStringLiteral("CEP"), Cep->displayText()},
            {QStringLiteral("CONTATO"), Contato->text()},
            {QStringLiteral("CNPJ"), Cnpj->displayText()},
            {QStringLiteral("OBS"), RegistryStore::noteBytes(RegistryStore::orDots(Obs->toPlainText()))},
            {QStringLiteral("EMAIL"), Email->text()},
            {QStringLiteral("IE"), IE->text()}};
}

bool TRepForDet138::CnpjExit()
{
    if (Key2Cnpj == Qt::Key_Escape)
        return true;
    if (IsValidCnpj(Cnpj->displayText()))
        return true;
    ShowMessageForm(QStringLiteral("Cnpj inválido"));
    Cnpj->setFocus(Qt::OtherFocusReason);
    return false;
}

void TRepForDet138::EnderecoF10()
{
    try {
        SharedQuery& q = DMTab->Q(QStringLiteral("QUsu"));
        q.open(QStringLiteral("select * from USUARIO where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), session().CodUS}});
        UFQuib->setCurrentText(q.text(QStringLiteral("UF")).trimmed().toUpper());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    TelaCep->move(fieldsPanel()->mapTo(this, QPoint(0, 0)));
    TelaCep->show();
    TelaCep->raise();
    EditCep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet138::FilterCepByState()
{
    try {
        cep_.FilterPostalCodes(QStringLiteral("CEP"), PostalCodes::digitsOf(EditCep->displayText()), UFQuib->currentText());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    showPostalRows();
}

void TRepForDet138::showPostalRows()
{
    cepRows_->setRowCount(0);
    for (int i = 0; i < cep_.count(); ++i) {
        const PostalCodes::Row& r = cep_.row(i);
        QList<QStandardItem*> items;
        for (const QString& t : {r.cep, r.logradouro, r.bairro, r.cidade, r.uf})
            items << new QStandardItem(t);
        cepRows_->appendRow(items);
    }
    if (cep_.count() > 0)
        DBGridCep->setCurrentIndex(cepRows_->index(0, 0));
}

void TRepForDet138::TransfereClick()
{
    const QModelIndex current = DBGridCep->currentIndex();
    const auto a = cep_.Transfer(current.isValid() ? current.row() : -1);
    showPostalRows();
    if (!a)
        return;
    const PostalCodes::Address f = SupplierStore::fitted(*a);
    Endereco->setText(f.endereco);
    Bairro->setText(f.bairro);
    Cidade->setText(f.cidade);
    Uf->setText(f.uf);
    Cep->setText(f.cep);
    TelaCep->hide();
    Endereco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet138::FechaCepClick()
{
    TelaCep->hide();
    Endereco->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet138::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Cnpj) {
        if (type == QEvent::KeyPress)
            Key2Cnpj = static_cast<QKeyEvent*>(event)->key();
        else if (type == QEvent::FocusIn)
            Key2Cnpj = 0;
        else if (type == QEvent::FocusOut && !IsWindowSwitch(event))
            CnpjExit();
    }
    if (watched == EditCep && type == QEvent::FocusOut && TelaCep->isVisible())
        FilterCepByState();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Endereco && key == Qt::Key_F10) {
            EnderecoF10();
            return true;
        }
        if (watched == UFQuib && key == Qt::Key_Escape) {
            FechaCepClick();
            return true;
        }
        if (watched == DBGridCep && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            TransfereClick();
            Numero->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == DBGridCep && key == Qt::Key_Escape) {
            EditCep->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
