#include "registries/customers/customer_groups_016.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/customers/customer_lists_store.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

RegistryDescriptor TRepForDet016::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet016");
    d.title = QStringLiteral("Cadastro de grupo de clientes - 016");
    d.queryName = QStringLiteral("QGruCli");
    d.table = QStringLiteral("GRUCLI");
    d.codeColumn = QStringLiteral("CODIGO");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}};
    d.deleteQuestion = QStringLiteral("Elimina Registro?");
    d.lookupWindow = QStringLiteral("TRepForDet017");
    return d;
}

TRepForDet016::TRepForDet016(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 40);
    addField(QStringLiteral("Descrição"), Descricao);
    ValMin = new QLineEdit(fieldsPanel());
    ValMin->setObjectName(QStringLiteral("ValMin"));
    ValMin->setMaxLength(12);
    addField(QStringLiteral("Valor mínimo de todos os pedidos dos clientes no grupo"), ValMin);
    ValMin->installEventFilter(this);

    MembersButton = new QPushButton(QStringLiteral("Quais os clientes que pertencem a este grupo"), fieldsPanel());
    MembersButton->setObjectName(QStringLiteral("MembersButton"));
    addRow(MembersButton);
    connect(MembersButton, &QPushButton::clicked, this, &TRepForDet016::ShowMembers);

    TelaGru = new QWidget(fieldsPanel());
    TelaGru->setObjectName(QStringLiteral("TelaGru"));
    TelaGru->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(TelaGru);
    Label29 = new QLabel(QStringLiteral("Grupo:"), TelaGru);
    Label29->setObjectName(QStringLiteral("Label29"));
    lay->addWidget(Label29);
    DBGrid2 = new QTableView(TelaGru);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->verticalHeader()->hide();
    members_ = new QStandardItemModel(0, 6, this);
    members_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("CNPJ"),
                                         QStringLiteral("TELEFONE"), QStringLiteral("CIDADE"), QStringLiteral("EMAIL")});
    DBGrid2->setModel(members_);
    DBGrid2->installEventFilter(this);
    lay->addWidget(DBGrid2, 1);
    SGGruCli = new QPushButton(QStringLiteral("Retorna"), TelaGru);
    SGGruCli->setObjectName(QStringLiteral("SGGruCli"));
    lay->addWidget(SGGruCli);
    connect(SGGruCli, &QPushButton::clicked, this, &TRepForDet016::HideMembers);
    TelaGru->hide();
    finishLayout();
    setColumnField(QStringLiteral("VALMINPED"), ValMin);
}

void TRepForDet016::ClearEntryFields()
{
    Descricao->clear();
    ValMin->clear();
}

void TRepForDet016::LoadRowIntoFields()
{
    Descricao->setText(query().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    const QVariant v = query().value(QStringLiteral("VALMINPED"));
    ValMin->setText(v.isNull() ? QStringLiteral("0") : CustomerGroups::formatMinimum(Money::fromVariant(v)));
}

void TRepForDet016::ValMinExit()
{
    const QString t = ValMin->text();
    if (t.trimmed().isEmpty()) {
        ValMin->setText(QStringLiteral("0"));
        return;
    }
    // a text that is no number is kept as typed and refused, never shown as 0
    if (const std::optional<Money> m = CustomerGroups::parseMinimum(t))
        ValMin->setText(CustomerGroups::formatMinimum(*m));
    else
        ShowMessageForm(Money::unreadMessage(CustomerGroups::minimumCaption(), t));
}

bool TRepForDet016::CheckFieldsBeforeSave()
{
    if (ValMin->text().trimmed().isEmpty())
        ValMin->setText(QStringLiteral("0"));
    if (!CustomerGroups::parseMinimum(ValMin->text())) {
        ShowMessageForm(Money::unreadMessage(CustomerGroups::minimumCaption(), ValMin->text()));
        ValMin->setFocus(Qt::OtherFocusReason);
        return false;
    }
    RegistryFields::fillEmpty({Descricao});
    return true;
}

QVariantMap TRepForDet016::FieldValues()
{
    const std::optional<Money> minimum = CustomerGroups::parseMinimum(ValMin->text());
    if (!minimum) // CheckFieldsBeforeSave refuses it first
        throw DbError(Money::unreadMessage(CustomerGroups::minimumCaption(), ValMin->text()));
    return {{QStringLiteral("DESCRICAO"), Descricao->text()}, {QStringLiteral("VALMINPED"), minimum->toVariant()}};
}

void TRepForDet016::ShowMembers()
{
    const QString t = codeText().trimmed();
    if (t.isEmpty() || t == QLatin1String("INC") || t.toInt() == 0) {
        ShowMessageForm(QStringLiteral("VC.DEVE SELECIONAR UM GRUPO"));
        focusCode(Qt::OtherFocusReason);
        return;
    }
    const int code = t.toInt();
    try {
        CustomerLists::OpenGroup(query(), code);
        refreshList();
        members_->removeRows(0, members_->rowCount());
        for (const CustomerGroups::Member& m : CustomerGroups::members(*DMTab, code)) {
            QList<QStandardItem*> row;
            for (const QString& s : {QString::number(m.codigo), m.nome, m.cnpj, m.telefone, m.cidade, m.email}) {
                auto* it = new QStandardItem(s);
                it->setEditable(false);
                row << it;
            }
            members_->appendRow(row);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    Label29->setText(QStringLiteral("Grupo: ") + Descricao->text());
    FloatingPanel::openFilling(TelaGru, DBGrid2);
}

void TRepForDet016::HideMembers()
{
    TelaGru->hide();
    Descricao->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet016::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ValMin && event->type() == QEvent::FocusOut && !IsWindowSwitch(event))
        ValMinExit();
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        HideMembers();
        return true;
    }
    return RegistryWindow::eventFilter(watched, event);
}

LookupDescriptor TRepForDet017::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet017");
    d.title = QStringLiteral("Consulta grupos clientes por descrição. - 017");
    d.queryName = QStringLiteral("QGruCli");
    d.table = QStringLiteral("GRUCLI");
    d.displayOrder = QStringLiteral("DESCRICAO");
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 80, false, true, true},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 400, false, false, false}};
    d.searchColumn = QStringLiteral("DESCRICAO");
    return d;
}

TRepForDet017::TRepForDet017(QWidget* parent) : LookupWindow(Descriptor(), parent) {}
