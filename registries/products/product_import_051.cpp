/*
 * Drives the product import window: company, class, collection and first sheet row are entered,
 * the company's column map is edited in a grid, and a ProductImport then runs over the opened
 * workbook. Leaving the company field sets CodRep and builds map_ for it, and the class check and
 * the run rely on both. Lookup windows hand their choice back through the current row of the
 * shared queries QRep and QCla. Key2 holds the last key pressed in the entry fields, so that
 * leaving one after Esc skips its check. Database errors are mostly shown as messages and leave
 * the window open.
 */
#include "registries/products/product_import_051.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/product_import.h"
#include "registries/products/product_lists_store.h"
#include "registries/registry_lists_store.h"
#include "ui/form_widgets.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kProcess051 = QStringLiteral("PROCESSA");

// Tells whether a key press may reach a numeric field: the listed editing and navigation keys, or
// a key whose text is one digit from 0 to 9. Anything else is refused, so "7" passes while "a" and
// Ctrl+V do not. Text set by other means bypasses this, which is why the exit checks still test
// the result of toInt.
bool digitsOnly051(QKeyEvent* k)
{
    const QString t = k->text();
    switch (k->key()) {
    case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab:
    case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Delete: case Qt::Key_F2:
        return true;
    default:
        return t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
    }
}
}

// Builds the widgets first, because the signal connections, Esc targets and leave checks further
// down take their pointers.
TRepForDet051::TRepForDet051(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet051"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* title = FormWidgets::windowTitle(this, QStringLiteral("Importação de produtos usando o excel - 051"));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    auto* left = new QGridLayout;
    int row = 0;
    // Adds one grid row of label, edit and F2 button, plus a name label when the caller passes a
    // place for it. It advances the captured row, so calls must stay in display order.
    auto field = [&](const QString& label, QLineEdit*& edit, QPushButton*& f2, QLabel** name) {
        left->addWidget(new QLabel(label, this), row, 0);
        edit = new QLineEdit(this);
        left->addWidget(edit, row, 1);
        f2 = new QPushButton(QStringLiteral("F2"), this);
        // Without focus of its own, the button can be clicked while the cursor stays in the edit.
        f2->setFocusPolicy(Qt::NoFocus);
        left->addWidget(f2, row, 2);
        if (name) {
            *name = new QLabel(this);
            left->addWidget(*name, row, 3);
        }
        // Routes the edit's key and focus events through eventFilter, which does the digit check
        // and the F2 lookup.
        edit->installEventFilter(this);
        ++row;
    };
    field(QStringLiteral("Codigo representada"), CodigoRep, F2Rep, &LR);
    CodigoRep->setObjectName(QStringLiteral("CodigoRep"));
    CodigoRep->setMaxLength(6);
    field(QStringLiteral("Código classe"), CodCla, F2Cla, &LC);
    CodCla->setObjectName(QStringLiteral("CodCla"));
    field(QStringLiteral("Selecione a Coleção"), Colecao, F2Col, nullptr);
    Colecao->setObjectName(QStringLiteral("Colecao"));
    Ig = new QCheckBox(QStringLiteral("DESEJO IMPORTAR PRODUTOS COM CÓDIGO IGUAIS"), this);
    left->addWidget(Ig, row++, 0, 1, 4);
    left->addWidget(new QLabel(QStringLiteral("Parâmetro do excel"), this), row++, 0, 1, 4);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(DBGrid1, row++, 0, 1, 4);
    // The column map grid takes the spare height. row has already moved past it: the grid was
    // added at row 5, row is now 6, so the stretch goes to row - 1.
    left->setRowStretch(row - 1, 1);
    left->addWidget(new QLabel(QStringLiteral("Digite a partir de qual linha"), this), row, 0);
    Inicio = new QLineEdit(this);
    Inicio->setObjectName(QStringLiteral("Inicio"));
    Inicio->setMaxLength(6);
    Inicio->installEventFilter(this);
    left->addWidget(Inicio, row++, 1);
    auto* buttons = new QHBoxLayout;
    Processa = new QPushButton(kProcess051, this);
    SpeedButton2 = new QPushButton(QStringLiteral("MOSTRA PLANILHA"), this);
    LimpaDados = new QPushButton(QStringLiteral("Limpa dados"), this);
    // Stays hidden until CodigoRepExit has accepted a numeric company code, and is hidden again
    // when the company field regains focus.
    LimpaDados->hide();
    buttons->addWidget(Processa);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(LimpaDados);
    left->addLayout(buttons, row++, 0, 1, 4);
    ActivityIndicator1 = new ProgressStrip(this);
    left->addWidget(ActivityIndicator1, row++, 0, 1, 4);
    body->addLayout(left, 1);

    MostraPlanilha = new SheetPanel(this);
    // StringGrid1 and Fecha are the sheet panel's own widgets, kept here as shortcuts.
    StringGrid1 = MostraPlanilha->StringGrid1;
    Fecha = MostraPlanilha->Fecha;
    body->addWidget(MostraPlanilha, 1);
    outer->addLayout(body, 1);

    const auto con = FormWidgets::listPanel(this, "TelaCon", "GridCon", QStringLiteral("SELECIONA"), QStringLiteral("CANCELA"));
    TelaCon = con.panel;
    GridCon = con.list;
    Seleciona = con.choose;
    Cancela = con.cancel;
    TelaCon->resize(280, 240);

    connect(F2Rep, &QPushButton::clicked, this, [this] {
        companyLookup();
        ValidateImportCompany();
    });
    connect(F2Cla, &QPushButton::clicked, this, &TRepForDet051::classLookup);
    connect(F2Col, &QPushButton::clicked, this, &TRepForDet051::ShowImportCollectionList);
    connect(GridCon, &QListWidget::itemDoubleClicked, this, &TRepForDet051::PickImportCollection);
    connect(GridCon, &QListWidget::itemActivated, this, &TRepForDet051::PickImportCollection);
    connect(Seleciona, &QPushButton::clicked, this, &TRepForDet051::PickImportCollection);
    connect(Cancela, &QPushButton::clicked, this, [this] {
        TelaCon->hide();
        Colecao->setFocus(Qt::OtherFocusReason);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet051::SpeedButton2Click);
    connect(Fecha, &QPushButton::clicked, this, &TRepForDet051::FechaClick);
    connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet051::LimpaDadosClick);
    connect(Processa, &QPushButton::clicked, this, &TRepForDet051::ProcessaClick);
    chooseFile = workbookChooser(this, QStringLiteral("*.xls;;*.xlsx;;Planilhas (*.xls *.xlsx)"));
    resize(1000, 640);
    StyleFormOnCreate();
    WindowConventions& c = conventions();
    c.setEscCloses(CodigoRep);
    c.setEscCloses(DBGrid1);
    c.setEscTarget(CodCla, CodigoRep);
    c.setEscTarget(Colecao, CodCla);
    c.setEscTarget(Inicio, CodigoRep);
    // not once Esc was the last key of the header fields
    const auto notAfterEsc = [this] { return Key2 != Qt::Key_Escape; };
    // The condition reads Key2 at the moment of leaving, so it depends on eventFilter having
    // stored the key beforehand.
    watchLeave(CodigoRep, [this] { return CodigoRepExit(); }, notAfterEsc);
    watchLeave(CodCla, [this] { return CodClaExit(); }, notAfterEsc);
}

TRepForDet051::~TRepForDet051() = default;

// Opens the company list each time the window is shown. A failure is reported and the window stays
// usable, since companyLookup and ValidateImportCompany open the list themselves when they need
// it.
void TRepForDet051::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    try {
        RegistryLists::OpenCompanies(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Handles keys and focus for the entry fields before the base class sees them; returning true
// swallows the event. Inicio is exempt from the digit check, so its text is tested in
// ProcessaClick instead.
bool TRepForDet051::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == CodigoRep || o == CodCla || o == Colecao || o == Inicio)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Stored before any key is refused or handled, so Esc is already known when the focus
        // moves and the leave checks run.
        Key2 = k->key();
        if (o != Inicio && !digitsOnly051(k))
            return true;
        // F2 gets this far because digitsOnly051 lets it through. It is swallowed in all four
        // fields, though Inicio has no lookup behind it.
        if (k->key() == Qt::Key_F2) {
            if (o == CodigoRep) {
                companyLookup();
                ValidateImportCompany();
            } else if (o == CodCla) {
                classLookup();
                ValidateImportClass();
            } else if (o == Colecao) {
                ShowImportCollectionList();
            }
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && o == CodigoRep) {
        // Re-entering the company field makes the shown company and class names stale, so both are
        // cleared; the validations fill them in again.
        LimpaDados->hide();
        LR->clear();
        LC->clear();
    } else if (e->type() == QEvent::FocusIn && o == CodCla) {
        LC->clear();
        // An empty class becomes "0", which ValidateImportClass accepts as no class. The user can
        // therefore pass through the field without opening the lookup.
        if (CodCla->text().isEmpty())
            CodCla->setText(QStringLiteral("0"));
    }
    return StyledWindow::eventFilter(o, e);
}

// Opens the company window and takes the row on which it leaves the shared QRep query. With no row
// the field becomes "0", which ValidateImportCompany turns away.
void TRepForDet051::companyLookup()
{
    // unread, said: no company is taken
    if (!runUserAction([&] {
            SharedQuery& rep = DMTab->Q(QStringLiteral("QRep"));
            if (!rep.isOpen())
                RegistryLists::OpenCompanies(*DMTab);
            windowRegistry().showModal(QStringLiteral("TRepForDet023"));
            CodigoRep->setText(rep.hasRow() ? QString::number(rep.integer(QStringLiteral("CODIGO"))) : QStringLiteral("0"));
        }))
        CodigoRep->setText(QStringLiteral("0"));
}

// Leave check of the company field; false means the field was not accepted. An empty field opens
// the lookup and returns the focus here, so the chosen code is checked on the next exit.
bool TRepForDet051::CodigoRepExit()
{
    const QString t = CodigoRep->text().trimmed();
    if (t.isEmpty()) {
        companyLookup();
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Must be set before EnsureProductColumnMap, which builds the map definition from CodRep.
    CodRep = code;
    const bool known = ValidateImportCompany();
    EnsureProductColumnMap();
    LimpaDados->show();
    return known;
}

// Looks up the code in the field, shows the company's name and moves on to the class field. "0" is
// refused without a message. The search moves the current row of the shared company query, so
// other code reading that query sees the row found here.
bool TRepForDet051::ValidateImportCompany()
{
    if (CodigoRep->text().trimmed() == QLatin1String("0")) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    try {
        SharedQuery& rep = RegistryLists::OpenCompanies(*DMTab);
        if (rep.locate(QStringLiteral("CODIGO"), CodigoRep->text().trimmed().toInt())) {
            LR->setText(rep.text(QStringLiteral("NOME")));
            CodCla->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return false;
}

void TRepForDet051::EnsureProductColumnMap()
{
    // The grid and mapModel_ let go of the old model before map_ is replaced, because that model
    // was built over the old map.
    mapModel_ = nullptr;
    DBGrid1->setModel(nullptr);
    map_ = std::make_unique<ExcelColumnMap>(*DMTab, ProductImport::mapDefinition(CodRep));
    try {
        map_->EnsureImportMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The model is built even if EnsureImportMap failed, so a non-null map_ does not prove the map
    // could be read; ProcessaClick loads it again before a run. The grid is the model's parent
    // because a Qt view does not own the model set on it.
    auto* model = new ColumnMapModel(*map_, QStringLiteral("Campos do produto"), QStringLiteral("Coluna no excel"), DBGrid1);
    connect(model, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });
    DBGrid1->setModel(model);
    DBGrid1->setColumnWidth(0, 300);
    mapModel_ = model;
}

// Lets the user choose a class of the company now in the field and copies its code from the
// current row of QCla, or "0" without a row. False means the company field holds no number; true
// does not mean that a class was chosen.
bool TRepForDet051::classLookup()
{
    bool ok = false;
    const int company = CodigoRep->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    CodRep = company;
    // The class window needs the company to list its classes, so it is handed over through the
    // callback.
    windowRegistry().showModal(QStringLiteral("TRepForDet025"), [company](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet025*>(w))
            l->CodRep = company;
    });
    SharedQuery& cla = DMTab->Q(QStringLiteral("QCla"));
    CodCla->setText(cla.hasRow() ? cla.value(QStringLiteral("CODIGO")).toString() : QStringLiteral("0"));
    return true;
}

bool TRepForDet051::CodClaExit()
{
    if (Key2 == Qt::Key_Escape)
        return true;
    if (CodCla->text().trimmed().isEmpty()) {
        if (!classLookup())
            return false;
        // Still empty after the lookup counts as no class, and the field may be left.
        if (CodCla->text().trimmed().isEmpty())
            return true;
    }
    return ValidateImportClass();
}

// Checks the class within company CodRep, so CodRep must already be set by CodigoRepExit or
// classLookup. Empty and "0" pass as no class, without touching the description or the focus. A
// failed query gives the same message as text that is not a number.
bool TRepForDet051::ValidateImportClass()
{
    const QString t = CodCla->text().trimmed();
    if (t == QLatin1String("0") || t.isEmpty())
        return true;
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("CÓDIGO INEXISTE "));
        CodCla->setFocus(Qt::OtherFocusReason);
        return false;
    }
    try {
        if (const std::optional<QString> d = ProductLists::CompanyClassDescription(*DMTab, code, CodRep)) {
            LC->setText(*d);
            Colecao->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("CÓDIGO INEXISTE "));
        CodCla->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodCla->setFocus(Qt::OtherFocusReason);
    return false;
}

// Fills the selection panel with the collections of the company in the field and opens it at the
// collection field. On a database error the panel is not opened.
void TRepForDet051::ShowImportCollectionList()
{
    GridCon->clear();
    try {
        GridCon->addItems(ProductLists::CompanyCollectionNames(*DMTab, CodigoRep->text().trimmed().toInt()));
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há coleção"));
        return;
    }
    // Preselects the first name so it can be taken at once; -1 leaves an empty list without a
    // current row.
    GridCon->setCurrentRow(GridCon->count() > 0 ? 0 : -1);
    FormWidgets::showListPanel(TelaCon, GridCon, Colecao->mapTo(this, QPoint(0, 0)));
}

void TRepForDet051::PickImportCollection()
{
    FormWidgets::takeListChoice(TelaCon, GridCon, Colecao);
}

bool TRepForDet051::OpenWorkbook(const QString& path)
{
    return MostraPlanilha->open(path, this);
}

void TRepForDet051::SpeedButton2Click()
{
    MostraPlanilha->openChosen(chooseFile, this);
    // Tells ProcessaClick that the workbook choice was already offered; while this is 0, starting
    // a run asks for the file first.
    AbrExe = 1;
    MostraPlanilha->show();
}

void TRepForDet051::FechaClick()
{
    MostraPlanilha->hide();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Deletes the company's column map and drops the copy on screen. The focus goes back to the
// company field, and leaving that field builds the map anew through EnsureProductColumnMap.
void TRepForDet051::LimpaDadosClick()
{
    try {
        ProductImport::clearColumnMap(DMTab->db(DbId::Main), CodigoRep->text().trimmed().toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Same order as in EnsureProductColumnMap: the model is detached before the map under it is
    // destroyed.
    mapModel_ = nullptr;
    DBGrid1->setModel(nullptr);
    map_.reset();
    CodigoRep->setFocus(Qt::OtherFocusReason);
}

// Checks the first row, makes sure there is a workbook and a map, runs the import and turns its
// outcome into a caption, a message and a focus. Each early return comes before the import starts,
// so nothing has been written by then.
void TRepForDet051::ProcessaClick()
{
    bool ok = false;
    const int first = Inicio->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CLIENTE NA PLANILLHA DO EXCEL"));
        Inicio->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (AbrExe == 0)
        MostraPlanilha->openChosen(chooseFile, this);
    // There is no map if the company field was never left with a number, or after "Limpa dados";
    // it is then built from the code in the field.
    if (!map_) {
        CodRep = CodigoRep->text().trimmed().toInt();
        EnsureProductColumnMap();
    }
    try {
        map_->load();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ProductImportOptions o;
    o.company = CodRep;
    o.classField = CodCla->text().trimmed();
    o.collectionField = Colecao->text();
    o.sameCodes = Ig->isChecked();
    o.firstRow = first;
    // ProductImport keeps references to the map and the grid, so neither may be replaced while the
    // run is working.
    ProductImport run(DMTab->db(DbId::Trans), *map_, MostraPlanilha->gridOrEmpty());
    bool started = false;
    // The first row's code disables the button and starts the strip; later rows just show their
    // code and advance it. A run that ends before its first row never disables the button.
    run.progress = [&](const QString& code) {
        if (!started) {
            started = true;
            Processa->setEnabled(false);
            ActivityIndicator1->start();
        }
        Processa->setText(code);
        ActivityIndicator1->advance();
    };
    // Undoes what progress did. Each outcome and both error handlers call it before showing their
    // message; a new ending must do so too, or the button stays disabled.
    auto finish = [&](const QString& caption) {
        ActivityIndicator1->stop();
        Processa->setText(caption);
        Processa->setEnabled(true);
    };
    try {
        const ProductImportOutcome out = run.run(o);
        switch (out.end) {
        case ProductImportOutcome::End::NoTable:
            finish(kProcess051);
            ShowMessageForm(out.message);
            Inicio->setFocus(Qt::OtherFocusReason);
            break;
        case ProductImportOutcome::End::BlockEnd:
            // Prepares the next block: if "FIM" stood in sheet row 40, the field now holds 41 and
            // pressing the button again continues from there.
            Inicio->setText(QString::number(out.nextFirstRow));
            finish(kProcess051);
            ShowMessageForm(out.message);
            Inicio->setFocus(Qt::OtherFocusReason);
            break;
        case ProductImportOutcome::End::NoTitleRow:
            finish(QStringLiteral("PROCESA"));
            ShowMessageForm(out.message);
            CodigoRep->setFocus(Qt::OtherFocusReason);
            break;
        case ProductImportOutcome::End::Finished:
            finish(QStringLiteral("PROCESA"));
            ShowMessageForm(out.message);
            break;
        }
    } catch (const ImportRowError& e) {
        // Nothing of a failed run is stored and Inicio keeps its value, so the import can be
        // repeated from the same first row.
        finish(kProcess051);
        ShowMessageForm(e.message());
    } catch (const DbError& e) {
        finish(kProcess051);
        ShowMessageForm(e.logged());
    }
    // Only this window's own query is read again: other windows keep their datasets.
    bestEffort("closing the products list so its next user reads it again", [&] {
        DMTab->Q(QStringLiteral("QPro")).close();
    });
    // The map was loaded again before the run, so the grid is refreshed to match it.
    if (mapModel_)
        mapModel_->refresh();
}
