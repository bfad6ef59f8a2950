/*
 * Edits the size grids of a company, each made of a row of short titles and numbered by SEQ within
 * its company. Entering the company code field clears the form and leaving it loads that company's
 * grids, so moving the focus is what drives the window; keepList_ mutes this while the code moves
 * the focus itself. Cond tells SaveRecord whether to insert (0) or update (1). SaveRecord and
 * DeleteRecord leave a flag behind that ClearEntryFields uses once to choose what to show next.
 */
#include "registries/size_grids_030.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "registries/registry_lists_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
}

TRepForDet030::TRepForDet030(QWidget* parent)
    : RegistryWindow(SizeGridStore::Descriptor(), parent), grids_(*DMTab)
{
    // The grid is chosen from the list, never typed: the pattern's code field stays hidden.
    hideCodeField();
    hideLookupButton();

    CodigoRep = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("CodigoRep"), 6);
    addField(QStringLiteral("Codigo da representada"), CodigoRep);
    auto* row = new QWidget(fieldsPanel());
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    F2 = new QPushButton(QStringLiteral("F2"), row);
    // Taking the focus on a click would count as leaving CodigoRep and load the grids before the
    // company is chosen.
    F2->setFocusPolicy(Qt::NoFocus);
    LR = new QLabel(row);
    LR->setObjectName(QStringLiteral("LR"));
    rl->addWidget(F2);
    rl->addWidget(LR, 1);
    fieldsForm()->addRow(row);
    Lp = new QLabel(fieldsPanel());
    Lp->setObjectName(QStringLiteral("Lp"));
    fieldsForm()->addRow(Lp);
    for (int i = 1; i <= SizeGridStore::kShownTitles; ++i) {
        auto* e = new QLineEdit(fieldsPanel());
        // Object names run from T1, as the columns do, while the list T counts from 0: T.at(0) is
        // T1.
        e->setObjectName(QStringLiteral("T%1").arg(i));
        e->setMaxLength(SizeGridStore::kTitleLength);
        T << e;
        addField(QStringLiteral("T%1").arg(i), e);
    }
    finishLayout();
    conventions().setEscCloses(CodigoRep);
    // Loading and clearing hang on this field's focus events, which arrive through the filter.
    CodigoRep->installEventFilter(this);
    connect(F2, &QPushButton::clicked, this, &TRepForDet030::ChooseCompany);
    tintListOnFocus();
}

// Empty text gives 0, the same as a typed 0; where the difference matters, the text itself is
// tested.
int TRepForDet030::typedCompany() const { return CodigoRep->text().trimmed().toInt(); }

QStringList TRepForDet030::titles() const
{
    QStringList out;
    for (QLineEdit* e : T)
        out << e->text();
    return out;
}

void TRepForDet030::showEvent(QShowEvent* event)
{
    // Read before the base handler runs, so that nothing done there can change the answer.
    const bool first = JaFez == 0;
    RegistryWindow::showEvent(event);
    if (first)
        CodigoRep->setFocus(Qt::OtherFocusReason);
    // Gaining the focus clears the form through eventFilter. If the field did not get it, the
    // clearing is done here instead.
    if (first && !CodigoRep->hasFocus())
        ClearSizeForm();
}

void TRepForDet030::ClearSizeForm()
{
    try {
        RegistryLists::OpenCompanies(*DMTab);
    } catch (const DbError& e) {
        // A failed read of the companies is reported, but the form is still cleared.
        ShowMessageForm(e.logged());
    }
    CodigoRep->clear();
    LR->clear();
    Lp->clear();
    for (QLineEdit* e : T)
        e->clear();
    Cond = 0;
    Cod = 0;
    setCodeText(QStringLiteral("INC"));
    query().close();
    refreshList();
}

// Lists the grids of the typed company and gets ready to insert a new one. A database failure
// leaves Cond, Cod and the list as they were.
void TRepForDet030::LoadCompanyGrids()
{
    const QString typed = CodigoRep->text().trimmed();
    if (typed.isEmpty()) {
        ShowMessageForm(QStringLiteral("Código inválido"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int company = typed.toInt();
    try {
        // Code 0 has no company to look up; its grids are listed all the same.
        if (company != 0) {
            SharedQuery& rep = RegistryLists::OpenCompany(*DMTab, company);
            if (rep.hasRow())
                LR->setText(rep.text(QStringLiteral("NOME")));
            else
                // The grids of the code are listed all the same and a grid may be stored under it.
                ShowMessageForm(QStringLiteral("Registro Inexiste"));
        }
        // The number the next grid is expected to take, shown in Lp.
        Seq = grids_.loadCompanyGrids(company);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    Cond = 0;
    Cod = 0;
    setCodeText(QStringLiteral("INC"));
    Lp->setText(QStringLiteral("Próxim Sequencia: %1").arg(Seq));
    refreshList();
}

// Picks the company in its own window, then loads its grids. Both focus moves are muted, since the
// first would clear the form and the second would load again.
void TRepForDet030::ChooseCompany()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    SharedQuery& rep = DMTab->Q(QStringLiteral("QRep"));
    const QVariant code = rep.value(QStringLiteral("CODIGO"));
    keepList_ = true;
    CodigoRep->setFocus(Qt::OtherFocusReason);
    keepList_ = false;
    // Nothing chosen: the field shows 0 and keeps the focus, and the list is loaded only when the
    // user leaves it.
    if (code.isNull()) {
        CodigoRep->setText(QStringLiteral("0"));
        return;
    }
    CodigoRep->setText(QString::number(code.toInt()));
    LoadCompanyGrids();
    keepList_ = true; // leaving for T1 must not load twice
    T.first()->setFocus(Qt::OtherFocusReason);
    keepList_ = false;
}

void TRepForDet030::ClearEntryFields()
{
    // Reached through the pattern's code field after a save or a deletion.
    setCodeText(QStringLiteral("INC"));
    // After a save the grids of all companies are listed and the form is emptied for the next
    // entry.
    if (afterSave_) {
        afterSave_ = false;
        try {
            grids_.listAll();
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
        refreshList();
        for (QLineEdit* e : T)
            e->clear();
        LR->clear();
        Lp->clear();
        CodigoRep->clear();
        Cond = 0;
        // Unmuted, the focus coming in would run ClearSizeForm and close the list just read.
        keepList_ = true;
        CodigoRep->setFocus(Qt::OtherFocusReason);
        keepList_ = false;
        return;
    }
    if (afterDelete_) {
        afterDelete_ = false;
        // The next grid takes the number after the last one left.
        Seq = query().last() ? query().integer(QStringLiteral("SEQ"), 0) + 1 : 1;
        Cond = 0;
        Lp->setText(QStringLiteral("Próxim Sequencia: %1").arg(Seq));
        refreshList();
        focusList();
        return;
    }
}

// Puts the chosen grid into the fields and switches to updating. The company's name is only a
// label, so failing to read it leaves it blank and does not stop the load.
void TRepForDet030::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    const int company = q.integer(QStringLiteral("CODIGOREP"), 0);
    CodigoRep->setText(QString::number(company));
    LR->setText(bestEffort("the company's name beside its code",
                           [&] { return RegistryLists::OpenCompany(*DMTab, company).text(QStringLiteral("NOME")); })
                    .value_or(QString()));
    Lp->setText(QStringLiteral("Alterando"));
    Seq = q.integer(QStringLiteral("SEQ"), 0);
    for (int i = 0; i < T.size(); ++i)
        T.at(i)->setText(q.text(QStringLiteral("T%1").arg(i + 1)));
    // From here a save updates the grid numbered Seq, until a clear, a load of the company or a
    // finished save sets Cond back to 0.
    Cond = 1;
    Cod = Seq;
}

QWidget* TRepForDet030::FirstDataField() const { return T.first(); }

bool TRepForDet030::CheckFieldsBeforeSave()
{
    if (CodigoRep->text().trimmed().isEmpty()) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Blank titles are stored as a dot: "38", "", "40" is saved as "38", ".", "40".
    for (QLineEdit* e : T)
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("."));
    return true;
}

QVariantMap TRepForDet030::FieldValues() { return SizeGridStore::titleValues(titles()); }

// Both arguments go unused: the grid's key is the company and Seq together, and the titles are
// read from the fields again.
int TRepForDet030::SaveRecord(int, const QVariantMap&)
{
    const int company = typedCompany();
    int saved = Seq;
    if (Cond == 1)
        grids_.update(company, Seq, titles(), &store().loaded());
    else
        saved = grids_.insert(company, titles());
    // The window's store takes over the scope the grid store worked with, so that both look at the
    // same grids.
    store().setScope(grids_.registry().scope());
    // Reached only when the write did not throw; after a failure the fields keep what was typed.
    afterSave_ = true;
    return saved;
}

void TRepForDet030::DeleteRecord(int code)
{
    // The company comes from the row, not from the field: after a save the list holds grids of
    // every company and the field is empty.
    CodRep = query().integer(QStringLiteral("CODIGOREP"), 0);
    grids_.remove(CodRep, code);
    // The list comes back with the grids of the company in the field.
    store().setScope({{QStringLiteral("CODIGOREP"), typedCompany()}});
    afterDelete_ = true;
}

bool TRepForDet030::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodigoRep) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            lastKey_ = k->key();
            if (k->key() == Qt::Key_F2) {
                ChooseCompany();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // An Escape from an earlier visit must not stop the next leave from loading.
            lastKey_ = 0;
            if (!keepList_ && !IsWindowSwitch(event))
                ClearSizeForm();
            break;
        case QEvent::FocusOut:
            // Leaving with Escape means giving up, so nothing is loaded and no message about an
            // empty code appears.
            if (!keepList_ && lastKey_ != Qt::Key_Escape
                && !IsWindowSwitch(event))
                LoadCompanyGrids();
            break;
        default:
            break;
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
