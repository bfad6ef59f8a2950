/*
 * Edits the class registry, moving rows of CLASSE into the entry fields and back while the list
 * follows the company typed. The overrides supply the clearing, loading, checking and saving steps
 * of the base window, and the F2 keys and buttons open the company and collection look-ups.
 * eventFilter() ties the company field to the list: leaving it runs CheckClassCompany(), unless
 * lastKey_ says that Escape was the last key.
 */
#include "registries/products/classes_024.h"

#include "registries/company_code_field.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/product_lookups.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

RegistryDescriptor TRepForDet024::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet024");
    d.title = QStringLiteral("Cadastro de classe - 024");
    d.queryName = QStringLiteral("QCla");
    d.table = QStringLiteral("CLASSE");
    d.codeColumn = QStringLiteral("CODIGO");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 220},
                     {QStringLiteral("LEGENDA"), QStringLiteral("LEGENDA"), 60},
                     {QStringLiteral("DESATIVADA"), QStringLiteral("DESATIVADA = 1"), 100},
                     {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), 90}};
    d.deletedMessage = QStringLiteral("REGISTRO EXCLUÍDO");
    d.lookupWindow = QStringLiteral("TRepForDet025");
    d.listCompanyColumn = QStringLiteral("REPRESENTADA");
    d.companyZeroListsAll = false; // company 0 lists the classes of no particular company
    d.keepCodeOnEnter = true;      // after a save the saved code stays
    return d;
}

TRepForDet024::TRepForDet024(QWidget* parent)
    : RegistryWindow(Descriptor(), parent), company_(fieldsPanel(), QStringLiteral("Representada"))
{
    // Representada, LR and RepF2 are references into company_, so its field, name label and button
    // are used here under this window's names. company_ is declared before them and must stay so.
    addField(QStringLiteral("Codigo da representada"), Representada);
    fieldsForm()->addRow(company_.row);

    Colecao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Colecao"), 25);
    addField(QStringLiteral("Coleção"), Colecao);
    ColF2 = new QPushButton(QStringLiteral("F2"), fieldsPanel());
    // A click on the button leaves the focus where it was, so it doesn't set off the check made
    // when the company field loses focus.
    ColF2->setFocusPolicy(Qt::NoFocus);
    fieldsForm()->addRow(ColF2);
    Legenda = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Legenda"), 3);
    addField(QStringLiteral("Legenda"), Legenda);
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 60);
    addField(QStringLiteral("Descrição"), Descricao);
    Obs = new QPlainTextEdit(fieldsPanel());
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addField(QStringLiteral("Observação "), Obs);
    // The item index is also the stored DESATIVADA value: 0 active, 1 deactivated. The -1 means
    // that neither is chosen yet.
    Condicao = new RadioGroup(QStringLiteral("Situaçao Classe"), {QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO")},
                              fieldsPanel(), Qt::Horizontal, -1);
    Condicao->setObjectName(QStringLiteral("Condicao"));
    fieldsForm()->addRow(Condicao);
    finishLayout();
    setColumnField(QStringLiteral("DESATIVADA"), Condicao);

    connect(RepF2, &QPushButton::clicked, this, &TRepForDet024::ChooseCompany);
    connect(ColF2, &QPushButton::clicked, this, &TRepForDet024::ChooseCollection);
    for (QWidget* w : {static_cast<QWidget*>(Representada), static_cast<QWidget*>(Colecao)})
        w->installEventFilter(this);
}

QWidget* TRepForDet024::FirstDataField() const { return Representada; }

// Returns Condicao to no choice, which FieldValues() would store as active, and reopens the list
// once the fields are empty.
void TRepForDet024::ClearEntryFields()
{
    Representada->clear();
    Colecao->clear();
    Legenda->clear();
    Descricao->clear();
    Obs->clear();
    LR->clear();
    Condicao->setItemIndex(-1);
    reopenList();
}

void TRepForDet024::LoadRowIntoFields()
{
    SharedQuery& q = query();
    Descricao->setText(q.text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    const QVariant rep = q.value(QStringLiteral("REPRESENTADA"));
    // A null company shows as "..", while the name beside it is looked up for company 0.
    Representada->setText(rep.isNull() ? QStringLiteral("..") : QString::number(rep.toInt()));
    Colecao->setText(q.text(QStringLiteral("COLECAO")));
    Legenda->setText(q.text(QStringLiteral("LEGENDA")));
    company_.showName(rep.isNull() ? 0 : rep.toInt());
    const QVariant des = q.value(QStringLiteral("DESATIVADA"));
    // Null counts as active, and other numbers are held to the two choices: 7 becomes 1 and -3
    // becomes 0.
    Condicao->setItemIndex(des.isNull() ? 0 : qBound(0, des.toInt(), 1));
    Obs->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("OBS"))));
}

// Never refuses a save: empty fields are filled instead, the company with 0.
bool TRepForDet024::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Descricao, Colecao, Legenda});
    RegistryFields::fillEmpty({Representada}, QStringLiteral("0"));
    return true;
}

// Text that isn't a number gives 0 from toInt(), so the ".." shown for a null company is saved as
// company 0.
QVariantMap TRepForDet024::FieldValues()
{
    const int cond = Condicao->itemIndex();
    return {{QStringLiteral("REPRESENTADA"), Representada->text().toInt()},
            {QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("LEGENDA"), Legenda->text()},
            {QStringLiteral("COLECAO"), Colecao->text()},
            {QStringLiteral("DESATIVADA"), cond < 0 ? 0 : cond},
            {QStringLiteral("OBS"), RegistryStore::noteBytes(Obs->toPlainText())}};
}

// Runs on leaving the company field and after a choice in its look-up. If the text yields no
// number, the list falls back to company 0.
void TRepForDet024::CheckClassCompany()
{
    // the list follows the company before its name is checked
    reopenCompanyList(ProductLookups::fieldNumber(Representada->text()).value_or(0));
    company_.check(QStringLiteral("Código Inexiste"), Colecao, QStringLiteral("Sem Representada"));
}

// Setting the text from code raises no focus event, so a chosen company is checked here directly.
// With no choice the company becomes 0 and the focus goes to the code.
void TRepForDet024::ChooseCompany()
{
    const std::optional<int> code = CompanyCodeField::RegistryField::choose();
    if (!code) {
        Representada->setText(QStringLiteral("0"));
        focusCode(Qt::OtherFocusReason);
        return;
    }
    Representada->setText(QString::number(*code));
    CheckClassCompany();
}

// The company decides which collections are offered, so the look-up doesn't open until the company
// field yields a number.
void TRepForDet024::ChooseCollection()
{
    const auto rep = ProductLookups::fieldNumber(Representada->text());
    if (!rep) {
        ShowMessageForm(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"));
        Representada->setFocus(Qt::OtherFocusReason);
        return;
    }
    windowRegistry().showModal(QStringLiteral("TRepForDet029"), [&](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet029*>(w)) {
            l->CodRep = *rep;
            // With 9 the look-up adds no condition on ATIVADO, so a class can also be given a
            // deactivated collection.
            l->SoAtivo = 9;
        }
    });
    // The choice is the current row of QLin. A null description counts as no choice, and Colecao
    // keeps the text it had.
    const QVariant d = DMTab->Q(QStringLiteral("QLin")).value(QStringLiteral("DESCRICAO"));
    if (d.isNull()) {
        ShowMessageForm(QStringLiteral("COLEÇÃO NÃO SELECIONADA!!!"));
        Colecao->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Cut to what this field may hold: with a limit of 25, a 40-character description keeps its
    // first 25.
    Colecao->setText(d.toString().left(Colecao->maxLength()));
    Legenda->setFocus(Qt::OtherFocusReason);
}

// F2 is consumed here, so neither the field nor the base sees it. Other events reach the base
// after the work done here. Focus changes caused by switching windows are ignored, or coming back
// to the program would clear the company name.
bool TRepForDet024::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        lastKey_ = key;
        if (key == Qt::Key_F2 && watched == Representada) {
            ChooseCompany();
            return true;
        }
        if (key == Qt::Key_F2 && watched == Colecao) {
            ChooseCollection();
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)
               && watched == Representada) {
        if (type == QEvent::FocusIn) {
            // Forgets keys from an earlier visit, so that an old Escape doesn't suppress the check
            // on leaving this time.
            lastKey_ = 0;
            LR->clear();
            // With the code at "INC" the list is opened afresh on entry; leaving the field narrows
            // it to the company again.
            if (codeText() == QLatin1String("INC")) {
                runUserAction([&] {
                    store().openList();
                });
                refreshList();
            }
        } else if (lastKey_ != Qt::Key_Escape) {
            CheckClassCompany();
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
