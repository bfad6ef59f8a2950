/*
 * Keeps colours as a company and a description, changed either through the entry fields or
 * straight in the grid. Entering the company field starts a new record; leaving it checks the
 * company, puts it in RepT and reopens the list for it. The description is then tested for
 * duplicates against that list, so the company check has to come first. Grid edits bypass the
 * entry fields and go through writeCell. The event filter keeps the last key in lastKey_, which
 * lets Escape leave a field without these checks.
 */
#include "registries/products/colours_026.h"

#include "registries/company_code_field.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_lookups.h"
#include "ui/query_grid.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

RegistryDescriptor TRepForDet026::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet026");
    d.title = QStringLiteral("Cadastro de cores - 026");
    d.queryName = QStringLiteral("QCor");
    d.table = QStringLiteral("COR");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeField = false;
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                     {QStringLiteral("REP"), QStringLiteral("REP"), 70},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}};
    d.lookupWindow = QStringLiteral("TRepForDet027");
    d.listCompanyColumn = QStringLiteral("REP");
    return d;
}

TRepForDet026::TRepForDet026(QWidget* parent)
    : RegistryWindow(Descriptor(), parent), company_(fieldsPanel(), QStringLiteral("Rep"))
{
    addField(QStringLiteral("Codigo da representada (zero = todas)"), Rep);
    fieldsForm()->addRow(company_.row);
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 60);
    addField(QStringLiteral("Descrição da cor"), Descricao);
    finishLayout();

    // The list is edited in place; the code is the key and stays as it is.
    grid_ = new EditableQueryModel(
        query(), listModel_->columns(), {QStringLiteral("REP"), QStringLiteral("DESCRICAO")},
        [this](const QVariantMap& row, const QString& field, const QVariant& value) { return writeCell(row, field, value); },
        this);
    // The new model copies its columns from the old one, so it must be built before listModel_ is
    // redirected to it.
    listModel_ = grid_;
    editListInPlace(grid_);

    connect(RepF2, &QPushButton::clicked, this, &TRepForDet026::ChooseCompany);
    // textEdited fires for typing but not for setText, so loading a row or choosing a company with
    // F2 does not close the query here.
    connect(Rep, &QLineEdit::textEdited, this, [this] {
        query().close(); // the list stays empty until the field is left
        refreshList();
    });
    Rep->installEventFilter(this);
    Descricao->installEventFilter(this);
}

// a record taken from the list is changed from its description: entering the company field
// begins a new one
QWidget* TRepForDet026::FirstDataField() const { return Descricao; }

bool TRepForDet026::writeCell(const QVariantMap& row, const QString& field, const QVariant& value)
{
    const int code = row.value(QStringLiteral("CODIGO")).toInt();
    QVariant v = value;
    if (field == QLatin1String("REP")) {
        bool ok = false;
        // " 12 " is stored as 12, while "abc" or an emptied cell becomes 0, which stands for all
        // companies.
        const int rep = value.toString().trimmed().toInt(&ok);
        v = ok ? rep : 0; // the registry's default for an empty company
    } else {
        // Trimming comes before the cut, so surrounding blanks do not use up the 60 characters.
        const QString t = value.toString().trimmed().toUpper().left(60);
        v = RegistryStore::orDots(t);
    }
    QVariantMap values{{field, v}};
    // A refused text stops here, before the database is touched, so no reread is needed.
    if (const QString refusal = RegistryStore::textRefusal(values); !refusal.isEmpty()) {
        ShowMessageForm(refusal);
        return false;
    }
    const auto reread = [this] {
        // The position is remembered by row index, not by code, and sought again once the query is
        // open.
        const int keep = query().rowIndex();
        query().open();
        query().seek(keep);
    };
    try {
        // against the row as the grid shows it: the cells not edited save the row's values
        LoadedRow shownRow = LoadedRow::fill(StoredRow::of(row), row, {{field, grid_->titleOf(field)}});
        store().update(code, values, {}, &shownRow);
    } catch (const DbError& e) {
        // refused: the grid shows the row as stored now, which the next edit stands against
        runUserAction(reread);
        ShowMessageForm(e.logged());
        return false;
    }
    // The update has already succeeded at this point; the result returned is that of the reread.
    return runUserAction(reread);
}

void TRepForDet026::ClearEntryFields()
{
    // Rep and RepT are left alone, so the company carries over to the next colour.
    Descricao->clear();
    LR->clear();
}

void TRepForDet026::RepEnter()
{
    lastKey_ = 0;
    reopenList();
    ClearEntryFields();
    // Zero marks a new record, and DescricaoExit checks for duplicates only while Cod is zero.
    Cod = 0;
}

void TRepForDet026::CheckColourCompany()
{
    RepT = company_.check(QStringLiteral("Registro Inexiste"), Descricao);
    reopenCompanyList(RepT);
}

void TRepForDet026::DescricaoExit()
{
    // A stored colour would meet its own description in the list and be refused, so the test is
    // for new records only.
    if (Cod != 0 || lastKey_ == Qt::Key_Escape)
        return;
    if (ProductLookups::descriptionTaken(query(), QStringLiteral("REP"), RepT, Descricao->text())) {
        ShowMessageForm(QStringLiteral("Cor ja cadastrada"));
        Descricao->setFocus(Qt::OtherFocusReason);
    }
}

void TRepForDet026::ChooseCompany()
{
    const std::optional<int> code = CompanyCodeField::RegistryField::choose();
    // Without a choice the field falls back to zero, and the check still runs so that RepT and the
    // list agree with it.
    Rep->setText(code ? QString::number(*code) : QStringLiteral("0"));
    CheckColourCompany();
}

void TRepForDet026::LoadRowIntoFields()
{
    SharedQuery& q = query();
    Descricao->setText(q.text(QStringLiteral("DESCRICAO")));
    const QVariant rep = q.value(QStringLiteral("REP"));
    RepT = rep.isNull() ? 0 : rep.toInt();
    Rep->setText(QString::number(RepT));
    // Opening the company's list can move the query off the chosen row, so the code is kept and
    // used to find it again. The field values above are read before that for the same reason.
    const int code = Cod;
    try {
        store().openCompanyList(RepT);
        store().locate(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    company_.showName(RepT);
    refreshList();
}

bool TRepForDet026::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Descricao});
    RegistryFields::fillEmpty({Rep}, QStringLiteral("0"));
    return true;
}

QVariantMap TRepForDet026::FieldValues()
{
    return {{QStringLiteral("REP"), Rep->text().toInt()}, {QStringLiteral("DESCRICAO"), Descricao->text()}};
}

bool TRepForDet026::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && (watched == Rep || watched == Descricao)) {
        // The key is noted before the focus moves, so the focus-out branch below can tell that
        // Escape caused it.
        lastKey_ = static_cast<QKeyEvent*>(event)->key();
        if (watched == Rep && lastKey_ == Qt::Key_F2) {
            if (const std::optional<int> code = CompanyCodeField::RegistryField::choose()) {
                Rep->setText(QString::number(*code));
                CheckColourCompany();
            } else {
                // No check is needed here: the focus is still in the field, and leaving it runs
                // CheckColourCompany.
                Rep->setText(QStringLiteral("0"));
            }
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)) {
        if (watched == Rep && type == QEvent::FocusIn)
            RepEnter();
        else if (watched == Rep && lastKey_ != Qt::Key_Escape)
            CheckColourCompany();
        else if (watched == Descricao && type == QEvent::FocusOut)
            DescricaoExit();
    }
    return RegistryWindow::eventFilter(watched, event);
}
