#include "registries/carriers_013.h"

#include "data/db_error.h"
#include "data/session.h"
#include "registries/cities_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "platform/core/shared_routines.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The postal codes listed in the panel's grid.
class PostalCodesModel : public QAbstractTableModel {
public:
    PostalCodesModel(PostalCodes& codes, QObject* parent) : QAbstractTableModel(parent), codes_(codes) {}
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : codes_.count(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole || i.row() >= codes_.count())
            return {};
        const PostalCodes::Row& r = codes_.row(i.row());
        switch (i.column()) {
        case 0: return r.cep;
        case 1: return r.logradouro;
        case 2: return r.bairro;
        case 3: return r.cidade;
        default: return r.uf;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char* titles[] = {"CEP", "LOGRADOURO", "BAIRRO", "CIDADE", "UF"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 5)
            return QString::fromLatin1(titles[s]);
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    PostalCodes& codes_;
};

namespace {
}

RegistryDescriptor TRepForDet013::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet013");
    d.title = QStringLiteral("Cadastra transportadoras - 013");
    d.queryName = QStringLiteral("QTra");
    d.table = QStringLiteral("TRANSP");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo");
    d.loadBySelect = true;
    d.deleteCaption = QStringLiteral("ELIMINA REGISTRO POSICIONADO");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.lookupWindow = QStringLiteral("TRepForDet010");
    return d;
}

TRepForDet013::TRepForDet013(QWidget* parent) : RegistryWindow(Descriptor(), parent), cep_(*DMTab)
{
    QWidget* p = fieldsPanel();
    using RegistryFields::caseEdit;
    Descricao = caseEdit(p, QStringLiteral("Descricao"), 40);
    Cnpj = new QLineEdit(p);
    Cnpj->setObjectName(QStringLiteral("Cnpj"));
    Cnpj->setInputMask(CnpjInputMask() + QStringLiteral("; "));
    IE = caseEdit(p, QStringLiteral("IE"), 18);
    Contato = caseEdit(p, QStringLiteral("Contato"), 30);
    Fone = caseEdit(p, QStringLiteral("Fone"), 40);
    Fax = caseEdit(p, QStringLiteral("Fax"), 40);
    Email = caseEdit(p, QStringLiteral("Email"), 100, true);
    Endereco = caseEdit(p, QStringLiteral("Endereco"), 80);
    Numero = caseEdit(p, QStringLiteral("Numero"), 30);
    Complemento = caseEdit(p, QStringLiteral("Complemento"), 30);
    Bairro = caseEdit(p, QStringLiteral("Bairro"), 30);
    Cidade = caseEdit(p, QStringLiteral("Cidade"), 60);
    Uf = caseEdit(p, QStringLiteral("Uf"), 2);
    Cep = new QLineEdit(p);
    Cep->setObjectName(QStringLiteral("Cep"));
    Cep->setInputMask(QStringLiteral("99999-999; "));
    Obs = new QPlainTextEdit(p);
    Obs->setObjectName(QStringLiteral("Obs"));

    addField(QStringLiteral("Nome da Transportadora"), Descricao);
    addField(QStringLiteral("Cnpj"), Cnpj);
    addField(QStringLiteral("i.E."), IE);
    addField(QStringLiteral("Contato"), Contato);
    addField(QStringLiteral("Telefone"), Fone);
    addField(QStringLiteral("Fax"), Fax);
    addField(QStringLiteral("Email"), Email);
    addField(QStringLiteral("Endereço (F10 - pesquisa cep)"), Endereco);
    addField(QStringLiteral("Número"), Numero);
    addField(QStringLiteral("Complemento"), Complemento);
    addField(QStringLiteral("Bairro"), Bairro);
    addField(QStringLiteral("Cidade "), Cidade);
    addField(QStringLiteral("U.f."), Uf);
    addField(QStringLiteral("C.e.p."), Cep);
    addField(QStringLiteral("Observações"), Obs);
    buildPostalPanel();
    finishLayout();

    SpeedButton1 = new QPushButton(QStringLiteral("Elimina todas as transportadoras"), TelaRodape);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    TelaRodape->layout()->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet013::SpeedButton1Click);

    Cnpj->installEventFilter(this);
    Endereco->installEventFilter(this);
    UFQuib->installEventFilter(this);
    DBGridCep->installEventFilter(this);
    WindowConventions& c = conventions();
    c.setEscTarget(EditCep, UFQuib);
    c.setEscTarget(EditLogradouro, EditCep);
    c.setEnterTarget(UFQuib, EditCep);
    c.setEnterTarget(EditCep, EditLogradouro);
    c.setEnterTarget(EditLogradouro, DBGridCep);
}

TRepForDet013::~TRepForDet013() = default;

void TRepForDet013::buildPostalPanel()
{
    TelaCep = new QWidget(this);
    TelaCep->setObjectName(QStringLiteral("TelaCep"));
    TelaCep->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(TelaCep);
    auto* form = new QFormLayout;
    UFQuib = new QComboBox(TelaCep);
    UFQuib->setObjectName(QStringLiteral("UFQuib"));
    UFQuib->addItems(Cities::StateCodes());
    EditCep = new QLineEdit(TelaCep);
    EditCep->setObjectName(QStringLiteral("EditCep"));
    EditCep->setInputMask(QStringLiteral("99999-999; "));
    EditLogradouro = RegistryFields::caseEdit(TelaCep, QStringLiteral("EditLogradouro"), 80);
    form->addRow(QStringLiteral("Escolha a U.F."), UFQuib);
    form->addRow(QStringLiteral("C.e.p."), EditCep);
    form->addRow(QStringLiteral("Endereço"), EditLogradouro);
    lay->addLayout(form);
    DBGridCep = new QTableView(TelaCep);
    DBGridCep->setObjectName(QStringLiteral("DBGridCep"));
    DBGridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCep->verticalHeader()->hide();
    cepModel_ = new PostalCodesModel(cep_, this);
    DBGridCep->setModel(cepModel_);
    lay->addWidget(DBGridCep, 1);
    auto* buttons = new QHBoxLayout;
    Transfere = new QPushButton(QStringLiteral("TRANSFERE"), TelaCep);
    FechaCep = new QPushButton(QStringLiteral("FECHA"), TelaCep);
    buttons->addWidget(Transfere);
    buttons->addWidget(FechaCep);
    lay->addLayout(buttons);
    TelaCep->resize(640, 420);
    TelaCep->hide();
    connect(EditCep, &QLineEdit::textChanged, this, &TRepForDet013::EditCepChange);
    connect(UFQuib, &QComboBox::currentIndexChanged, this, &TRepForDet013::EditCepChange);
    connect(Transfere, &QPushButton::clicked, this, &TRepForDet013::TransfereClick);
    connect(FechaCep, &QPushButton::clicked, this, &TRepForDet013::FechaCepClick);
    connect(DBGridCep, &QTableView::doubleClicked, this, &TRepForDet013::TransfereClick);
}

void TRepForDet013::setVisible(bool visible)
{
    // Opened from the order entry or the customer registry it keeps no Minimize command.
    if (visible && !flagsApplied_) {
        flagsApplied_ = true;
        setWindowFlag(Qt::WindowMinimizeButtonHint, PodeMinimizar == 1);
    }
    RegistryWindow::setVisible(visible);
}

void TRepForDet013::ClearEntryFields()
{
    for (QLineEdit* e : {Descricao, IE, Contato, Fone, Fax, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf})
        e->clear();
    Cnpj->clear();
    Cep->clear();
    Obs->clear();
    CodIne = 0; // a chosen code holds for one carrier
}

void TRepForDet013::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    const QString dots = QStringLiteral("..");
    const struct {
        QLineEdit* field;
        const char* column;
    } map[] = {{IE, "IE"},       {Descricao, "DESCRICAO"}, {Fone, "FONE"},     {Fax, "FAX"},
               {Contato, "CONTATO"}, {Endereco, "ENDERECO"}, {Numero, "NUMERO"}, {Complemento, "COMPLEMENTO"},
               {Bairro, "BAIRRO"}, {Cidade, "CIDADE"},     {Uf, "UF"},         {Cep, "CEP"},
               {Cnpj, "CNPJ"},     {Email, "EMAIL"}};
    for (const auto& m : map)
        m.field->setText(q.text(QLatin1String(m.column), dots));
    Obs->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("OBS"))));
}

bool TRepForDet013::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty(
        {Descricao, IE, Contato, Fone, Fax, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf});
    return true;
}

QVariantMap TRepForDet013::FieldValues()
{
    return {{QStringLiteral("Descricao"), Descricao->text()},
            {QStringLiteral("Fone"), Fone->text()},
            {QStringLiteral("Fax"), Fax->text()},
            {QStringLiteral("Endereco"), Endereco->text()},
            {QStringLiteral("Numero"), Numero->text()},
            {QStringLiteral("Complemento"), Complemento->text()},
            {QStringLiteral("Cidade"), Cidade->text()},
            {QStringLiteral("Bairro"), Bairro->text()},
            {QStringLiteral("Uf"), Uf->text()},
            {QStringLiteral("Cep"), Cep->displayText()},
            {QStringLiteral("Contato"), Contato->text()},
            {QStringLiteral("Cnpj"), Cnpj->displayText()},
            {QStringLiteral("Obs"), RegistryStore::noteBytes(RegistryStore::orDots(Obs->toPlainText()))},
            {QStringLiteral("Email"), Email->text()},
            {QStringLiteral("IE"), IE->text()}};
}

int TRepForDet013::SaveRecord(int cod, const QVariantMap& values)
{
    if (cod == 0 && CodIne != 0) {
        const int code = CodIne;
        Carriers::InsertWithCode(*DMTab, code, values);
        CodIne = 0;
        return code;
    }
    return RegistryWindow::SaveRecord(cod, values);
}

bool TRepForDet013::codeExit()
{
    // True when the leaving was handled here (a code that does not exist).
    if (Key2 == Qt::Key_Escape)
        return false;
    QString t = Codigo->text().trimmed();
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok || code == 0)
        return false;
    try {
        if (Carriers::Exists(*DMTab, code))
            return false;
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return false;
    }
    QPalette pal = Codigo->palette();
    pal.setColor(QPalette::Base, conventions().style().restingColour);
    Codigo->setPalette(pal);
    if (Messages::ask(QStringLiteral("Código inexiste - Desjea cadastrar com este código?"),
                      Messages::Buttons::YesNoCancel)
        == Messages::Answer::Yes) {
        Cod = 0;
        CodIne = code; // the field keeps showing it
    } else {
        CodIne = 0;
        focusCodeField();
    }
    return true;
}

void TRepForDet013::CnpjExit()
{
    if (Key2Cnpj == Qt::Key_Escape)
        return;
    if (!IsValidCnpj(Cnpj->displayText()))
        ShowMessageForm(QStringLiteral("Cnpj inválido"));
}

void TRepForDet013::EnderecoF10()
{
    try {
        SharedQuery& q = DMTab->Q(QStringLiteral("QUsu"));
        q.open(QStringLiteral("select * from USUARIO where CODIGO = :Codigo"),
               {{QStringLiteral("Codigo"), session().CodUS}});
        const int i = Cities::StateCodes().indexOf(q.text(QStringLiteral("UF")).trimmed().toUpper());
        if (i >= 0) {
            const QSignalBlocker block(UFQuib);
            UFQuib->setCurrentIndex(i);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    TelaCep->move(fieldsPanel()->mapTo(this, QPoint(0, 0)));
    TelaCep->show();
    TelaCep->raise();
    EditCep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet013::EditCepChange()
{
    if (!TelaCep->isVisible() && UFQuib->currentIndex() < 0)
        return;
    try {
        cep_.FilterPostalCodes(QStringLiteral("CEP"), PostalCodes::digitsOf(EditCep->displayText()),
                               UFQuib->currentText());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    cepModel_->refresh();
    if (cep_.count() > 0)
        DBGridCep->setCurrentIndex(cepModel_->index(0, 0));
}

void TRepForDet013::TransfereClick()
{
    const QModelIndex current = DBGridCep->currentIndex();
    const auto a = cep_.Transfer(current.isValid() ? current.row() : -1);
    cepModel_->refresh();
    if (!a)
        return; // nothing listed: nothing to transfer
    Endereco->setText(a->endereco);
    Bairro->setText(a->bairro);
    Cidade->setText(a->cidade);
    Uf->setText(a->uf);
    Cep->setText(a->cep);
    TelaCep->hide();
    Numero->setFocus(Qt::OtherFocusReason);
}

void TRepForDet013::FechaCepClick()
{
    TelaCep->hide();
    Endereco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet013::SpeedButton1Click()
{
    if (Messages::ask(QStringLiteral("Elimina TODOS?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    QString message;
    try {
        message = Carriers::DeleteAllMessage(Carriers::DeleteAll(*DMTab));
    } catch (const DbError& e) {
        message = e.display() + QStringLiteral("\nNenhuma transportadora foi eliminada.");
    }
    ShowMessageForm(message);
    Cod = 0;
    focusCodeField();
}

bool TRepForDet013::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Codigo && type == QEvent::FocusOut && !IsWindowSwitch(event) && codeExit())
        return true;
    if (watched == Cnpj) {
        if (type == QEvent::KeyPress)
            Key2Cnpj = static_cast<QKeyEvent*>(event)->key();
        else if (type == QEvent::FocusIn)
            Key2Cnpj = 0;
        else if (type == QEvent::FocusOut && !IsWindowSwitch(event))
            CnpjExit();
    }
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
        if (watched == DBGridCep) {
            if (key == Qt::Key_Escape) {
                EditCep->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TransfereClick();
                return true;
            }
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
