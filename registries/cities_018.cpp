/*
 * Runs the city registry, in which the name field doubles as a filter of the list. A change of
 * Nome reaches NomeChange(), which narrows the list to similar names, so code that sets the field
 * must either raise filling_ or expect the list and its current row to change. The region code is
 * checked against the shared query QReg as the focus leaves CodReg, and the region look-up answers
 * through that same query. LR shows the name of the region.
 */
#include "registries/cities_018.h"

#include "data/db_error.h"
#include "registries/cities_store.h"
#include "registries/registry_lists_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RegistryDescriptor TRepForDet018::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet018");
    d.title = QStringLiteral("Cadastro de cidades - 018");
    d.queryName = QStringLiteral("QCid");
    d.table = QStringLiteral("CIDADE");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                     {QStringLiteral("NOME"), QStringLiteral("NOME"), 240},
                     {QStringLiteral("ESTADO"), QStringLiteral("ESTADO"), 50},
                     {QStringLiteral("CODREG"), QStringLiteral("CODREG"), 60}};
    d.loadBySelect = true; // the list may hold only similar names
    d.lookupWindow = QStringLiteral("TRepForDet019");
    return d;
}

TRepForDet018::TRepForDet018(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    QWidget* p = fieldsPanel();
    Nome = RegistryFields::caseEdit(p, QStringLiteral("Nome"), 40);
    Estado = RegistryFields::caseEdit(p, QStringLiteral("Estado"), 2);
    CodReg = new QLineEdit(p);
    CodReg->setObjectName(QStringLiteral("CodReg"));
    CodReg->setMaxLength(6);
    addField(QStringLiteral("Nome"), Nome);
    addField(QStringLiteral("U.F."), Estado);
    addField(QStringLiteral("Codigo da região (zero = nenhuma)"), CodReg);
    auto* regRow = new QWidget(p);
    auto* rl = new QHBoxLayout(regRow);
    rl->setContentsMargins(0, 0, 0, 0);
    SpeedButton7 = new QPushButton(QStringLiteral("F2"), regRow);
    SpeedButton7->setFocusPolicy(Qt::NoFocus);
    LR = new QLabel(regRow);
    LR->setObjectName(QStringLiteral("LR"));
    rl->addWidget(SpeedButton7);
    rl->addWidget(LR, 1);
    fieldsForm()->addRow(regRow);
    finishLayout();

    MontaCep = addFootButton(QStringLiteral("Monta cidade pela UF"), "MontaCep");

    CodReg->installEventFilter(this);
    connect(Nome, &QLineEdit::textChanged, this, &TRepForDet018::NomeChange);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet018::SpeedButton7Click);
    connect(MontaCep, &QPushButton::clicked, this, &TRepForDet018::MontaCepClick);
}

void TRepForDet018::ClearEntryFields()
{
    // Holds NomeChange() back while the fields are emptied; otherwise clearing the name would
    // filter the list just before reopenList() loads it.
    filling_ = true;
    Nome->clear();
    Estado->clear();
    CodReg->clear();
    LR->clear();
    filling_ = false;
    // The list by code, the highest current, as the window opens.
    reopenList();
}

void TRepForDet018::LoadRowIntoFields()
{
    // Every value is read before the name filter changes the list.
    const SharedQuery& q = query();
    const QString nome = q.text(QStringLiteral("NOME"), QStringLiteral(".."));
    const QString estado = q.text(QStringLiteral("ESTADO"), QStringLiteral(".."));
    const int codReg = q.integer(QStringLiteral("CODREG"), 0);
    Estado->setText(estado);
    CodReg->setText(QString::number(codReg));
    Nome->setText(nome); // the list now shows the similar names
    // The name filter may have moved the query off the loaded city; Cod brings it back before the
    // list is refreshed.
    query().locate(QStringLiteral("CODIGO"), Cod);
    refreshList();
    showRegion(codReg);
}

void TRepForDet018::showRegion(int code)
{
    // Cleared first, so code 0 or a failed reading leaves no name of another region.
    LR->clear();
    if (code == 0)
        return;
    try {
        LR->setText(Cities::RegionName(*DMTab, code));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet018::NomeChange()
{
    if (filling_)
        return;
    try {
        Cities::FilterByName(*DMTab, Nome->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

bool TRepForDet018::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Nome, Estado});
    bool ok = false;
    // Only the ok flag matters here: an empty text or "abc" becomes "0", no region, while " 7 "
    // stays and FieldValues() trims it to 7.
    CodReg->text().trimmed().toInt(&ok);
    if (!ok)
        CodReg->setText(QStringLiteral("0"));
    return true;
}

QVariantMap TRepForDet018::FieldValues()
{
    return {{QStringLiteral("NOME"), Nome->text()},
            {QStringLiteral("ESTADO"), Estado->text()},
            {QStringLiteral("CODREG"), CodReg->text().trimmed().toInt()}};
}

void TRepForDet018::SpeedButton7Click()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet011"));
    // The look-up answers through QReg: its current row after the window closes is taken as the
    // choice, and no row gives "0".
    const SharedQuery& q = DMTab->Q(QStringLiteral("QReg"));
    CodReg->setText(q.hasRow() ? QString::number(q.integer(QStringLiteral("CODIGO"), 0)) : QStringLiteral("0"));
}

// Checks the region code and shows its name. Esc and "0" pass without a search. False means that
// the code was refused or the regions could not be opened.
bool TRepForDet018::CodRegExit()
{
    if (Key2Reg == Qt::Key_Escape)
        return true;
    if (CodReg->text().trimmed().isEmpty())
        SpeedButton7Click();
    // Read after the look-up, which may just have filled the field; a "0" from it then passes as
    // no region.
    const QString t = CodReg->text().trimmed();
    if (t == QLatin1String("0"))
        return true;
    // Located among the rows the region query holds now (after a look-up, its result).
    SharedQuery& q = DMTab->Q(QStringLiteral("QReg"));
    bool ok = false;
    const int code = t.toInt(&ok);
    try {
        // Opened only when closed, so the rows left by a look-up are not replaced.
        if (!q.isOpen())
            RegistryLists::OpenRegions(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    // ok is tested first because text that is not a number gives code 0, which must not be
    // searched for.
    if (ok && q.locate(QStringLiteral("CODIGO"), code)) {
        LR->setText(q.text(QStringLiteral("DESCRICAO")));
        return true;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste"));
    CodReg->setFocus(Qt::OtherFocusReason);
    return false;
}

void TRepForDet018::MontaCepClick() { windowRegistry().showModal(QStringLiteral("TRepForDet168")); }

bool TRepForDet018::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodReg) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Emptied on entry, so a region then refused or left as 0 shows no old name. Resetting
            // Key2Reg forgets an Esc from an earlier visit.
            LR->clear();
            Key2Reg = 0;
            break;
        case QEvent::KeyPress:
            Key2Reg = static_cast<QKeyEvent*>(event)->key();
            if (Key2Reg == Qt::Key_F2) {
                SpeedButton7Click();
                return true;
            }
            break;
        case QEvent::FocusOut: {
            // A switch to another window does not count as leaving the field. The event goes on to
            // the base class whatever CodRegExit() answers; a code not found brings the focus back
            // through setFocus().
            if (!IsWindowSwitch(event))
                CodRegExit();
            break;
        }
        default:
            break;
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
