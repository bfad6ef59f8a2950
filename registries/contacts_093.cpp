/*
 * Edits one contact and ties it to a represented company, a customer or a group. The index of
 * AQuem is the kind itself: it picks the look-up window, the shared query that holds the name and
 * the value stored in ASSOCIA. CodAss holds the code within that kind, and NomCon only displays
 * the name. The code is either typed, with CodAssExit() fetching the name when focus leaves, or
 * picked through ChooseAssociatedRecord(), reached by F2, the button or Enter on an empty field.
 * The protected overrides clear, load, check and collect the fields for the base RegistryWindow.
 */
#include "registries/contacts_093.h"

#include "data/db_error.h"
#include "registries/contacts_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The look-up of each kind: window, shared query, name column.
struct Chooser {
    const char* window;
    const char* query;
    const char* name;
};
// Maps a kind to its look-up; Group, for instance, gives window TRepForDet017 and the DESCRICAO
// column of QGruCli. With nothing chosen (index -1) all three pointers are null, so callers test
// `window` before using the others.
Chooser chooserFor(int kind)
{
    switch (kind) {
    case Contacts::Company: return {"TRepForDet023", "QRep", "NOME"};
    case Contacts::Customer: return {"TRepForDet031", "QCli", "NOME"};
    case Contacts::Group: return {"TRepForDet017", "QGruCli", "DESCRICAO"};
    default: return {nullptr, nullptr, nullptr};
    }
}
}

RegistryDescriptor TRepForDet093::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet093");
    d.title = QStringLiteral("Cadastro de contatos - 093");
    d.queryName = QStringLiteral("QContatos");
    d.table = QStringLiteral("CONTATOS");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo");
    d.loadBySelect = true;
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.lookupWindow = QStringLiteral("TRepForDet094");
    return d;
}

TRepForDet093::TRepForDet093(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    QWidget* p = fieldsPanel();
    Nome = RegistryFields::caseEdit(p, QStringLiteral("Nome"), 60);
    Cargo = RegistryFields::caseEdit(p, QStringLiteral("Cargo"), 60);
    Telefone = RegistryFields::caseEdit(p, QStringLiteral("Telefone"), 50);
    Ramal = RegistryFields::caseEdit(p, QStringLiteral("Ramal"), 15);
    Celular = RegistryFields::caseEdit(p, QStringLiteral("Celular"), 60);
    Email = RegistryFields::caseEdit(p, QStringLiteral("Email"), 100, true);
    Observacao = RegistryFields::caseEdit(p, QStringLiteral("Observacao"), 100);
    DiaMesAni = new QLineEdit(p);
    DiaMesAni->setObjectName(QStringLiteral("DiaMesAni"));
    // Each 0 in the mask takes an optional digit and the blank is a space, so a half-filled date
    // such as "5 /3 " can be left in the field.
    DiaMesAni->setInputMask(QStringLiteral("00/00; "));
    AQuem = new QComboBox(p);
    AQuem->setObjectName(QStringLiteral("AQuem"));
    // The items must follow the values of Contacts::Kind, because the index is used as the kind
    // and stored as such.
    for (int k : {Contacts::Company, Contacts::Customer, Contacts::Group})
        AQuem->addItem(Contacts::kindCaption(k));
    AQuem->setCurrentIndex(-1);
    CodAss = RegistryFields::digitsEdit(p, QStringLiteral("CodAss"), 6);

    addField(QStringLiteral("Nome"), Nome);
    addField(QStringLiteral("Cargo"), Cargo);
    addField(QStringLiteral("Telefone"), Telefone);
    addField(QStringLiteral("Ramal"), Ramal);
    addField(QStringLiteral("Celular"), Celular);
    addField(QStringLiteral("Email"), Email);
    addField(QStringLiteral("Observação"), Observacao);
    addField(QStringLiteral("Dia e mes aniversário"), DiaMesAni);
    addField(QStringLiteral("A quem associar"), AQuem);
    addField(QStringLiteral("Codigo ao qual deve associado"), CodAss);

    auto* assRow = new QWidget(p);
    auto* al = new QHBoxLayout(assRow);
    al->setContentsMargins(0, 0, 0, 0);
    SpeedButton8 = new QPushButton(QStringLiteral("F2"), assRow);
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    // Without a focus policy, a click on the button leaves the focus in CodAss, so the click by
    // itself does not set off CodAssExit().
    SpeedButton8->setFocusPolicy(Qt::NoFocus);
    NomCon = new QLabel(QStringLiteral(" "), assRow);
    NomCon->setObjectName(QStringLiteral("NomCon"));
    al->addWidget(SpeedButton8);
    al->addWidget(NomCon, 1);
    fieldsForm()->addRow(assRow);

    finishLayout();
    setColumnField(QStringLiteral("ASSOCIA"), AQuem);

    CodAss->installEventFilter(this);
    // The text is tested before the focus moves on, and the look-up opens last. A filled code only
    // needs the move, since leaving the field runs CodAssExit(); on an empty one CodAssExit()
    // stops at its number test and the look-up supplies both code and name.
    conventions().setEnterAction(CodAss, [this] {
        const bool empty = CodAss->text().trimmed().isEmpty();
        conventions().focusNextField(CodAss);
        if (empty)
            ChooseAssociatedRecord();
    });
    connect(SpeedButton8, &QPushButton::clicked, this, &TRepForDet093::ChooseAssociatedRecord);
    connect(AQuem, &QComboBox::currentIndexChanged, this, [this] { updateChooser(); });
    // AQuem was set to -1 before the signal was connected, so the button's first state has to be
    // set by hand.
    updateChooser();
}

void TRepForDet093::updateChooser()
{
    // The customer and group look-ups belong to the customer registries; until they are in the
    // window registry the button stays disabled for those kinds.
    const Chooser c = chooserFor(AQuem->currentIndex());
    SpeedButton8->setEnabled(c.window && windowRegistry().isAvailable(QLatin1String(c.window)));
}

void TRepForDet093::ClearEntryFields()
{
    // AQuem is not cleared: the kind set by the opener or chosen last carries over to the next
    // contact.
    for (QLineEdit* e : {Nome, Cargo, Telefone, Ramal, Celular, Email, Observacao})
        e->clear();
    DiaMesAni->clear();
    NomCon->setText(QStringLiteral(" "));
    // CodTra is 0 unless the opener set it, and 0 means tied to no record, which
    // CheckFieldsBeforeSave() accepts.
    CodAss->setText(QString::number(CodTra));
    // A window opened for one contact returns to it after every save.
    if (CodTraAlt != 0)
        setCodeText(QString::number(CodTraAlt));
}

void TRepForDet093::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    const QString dots = QStringLiteral("..");
    Nome->setText(q.text(QStringLiteral("NOME"), dots));
    Cargo->setText(q.text(QStringLiteral("CARGO"), dots));
    Telefone->setText(q.text(QStringLiteral("TELEFONE"), dots));
    Ramal->setText(q.text(QStringLiteral("RAMAL"), dots));
    Celular->setText(q.text(QStringLiteral("CELULAR"), dots));
    Email->setText(q.text(QStringLiteral("EMAIL"), dots));
    Observacao->setText(q.text(QStringLiteral("OBSERVACAO"), dots));
    DiaMesAni->setText(q.text(QStringLiteral("DIAMESANI"), dots));
    const int kind = q.integer(QStringLiteral("ASSOCIA"), 0);
    // A stored kind outside 0 to 2, such as the -1 that FieldValues() gives when nothing is
    // chosen, shows as no choice.
    AQuem->setCurrentIndex(kind >= Contacts::Company && kind <= Contacts::Group ? kind : -1);
    CodAss->setText(QString::number(q.integer(QStringLiteral("CODASS"), 0)));
}

// The empty texts and the birthday are rewritten before the code is tested, so these changes stay
// in the form even when the save is refused. FieldValues() converts CodAss without a test of its
// own and relies on this one.
bool TRepForDet093::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Nome, Cargo, Telefone, Ramal, Celular, Email, Observacao});
    // displayText() keeps the blanks of the mask, whereas text() drops them. "5 /3 " keeps the
    // month at the fourth character and becomes "05/03"; as "5/3" the month would be missed and
    // the result would be "00/00".
    DiaMesAni->setText(Contacts::NormaliseBirthday(DiaMesAni->displayText()));
    bool ok = false;
    CodAss->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Informe o código ao qual o contato deve ser associado (0 = nenhum)"));
        CodAss->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

QVariantMap TRepForDet093::FieldValues()
{
    return {{QStringLiteral("ASSOCIA"), AQuem->currentIndex()},
            {QStringLiteral("CODASS"), CodAss->text().trimmed().toInt()},
            {QStringLiteral("NOME"), Nome->text()},
            {QStringLiteral("CARGO"), Cargo->text()},
            {QStringLiteral("TELEFONE"), Telefone->text()},
            {QStringLiteral("RAMAL"), Ramal->text()},
            {QStringLiteral("CELULAR"), Celular->text()},
            {QStringLiteral("EMAIL"), Email->text()},
            {QStringLiteral("DIAMESANI"), Contacts::NormaliseBirthday(DiaMesAni->displayText())},
            {QStringLiteral("OBSERVACAO"), Observacao->text()}};
}

// With no kind chosen or no number typed, NomCon keeps its text and no query runs. It also keeps
// its text on a database error, because the exception leaves before setText().
void TRepForDet093::CodAssExit()
{
    const int kind = AQuem->currentIndex();
    if (kind < 0)
        return;
    bool ok = false;
    const int code = CodAss->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    try {
        NomCon->setText(Contacts::AssociatedName(*DMTab, kind, code));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet093::ChooseAssociatedRecord()
{
    const Chooser c = chooserFor(AQuem->currentIndex());
    // The F2 key and Enter get here without passing the button, so its disabled state does not
    // cover them and the test is repeated.
    if (!c.window || !windowRegistry().isAvailable(QLatin1String(c.window)))
        return;
    windowRegistry().showModal(QLatin1String(c.window));
    // The look-up hands back no result of its own: its choice is the row on which the shared query
    // stands once the modal window has closed. The query must therefore be read after showModal(),
    // and without a row the form stays as it was.
    const SharedQuery& q = DMTab->Q(QLatin1String(c.query));
    if (!q.hasRow())
        return;
    CodAss->setText(QString::number(q.integer(QStringLiteral("CODIGO"), 0)));
    NomCon->setText(q.text(QLatin1String(c.name)));
}

bool TRepForDet093::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodAss) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            ChooseAssociatedRecord();
            // F2 is used up here, so neither the field nor the base window sees it. FocusOut, in
            // contrast, goes on to the base filter after CodAssExit().
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            if (!IsWindowSwitch(event))
                CodAssExit();
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
