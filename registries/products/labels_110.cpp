/*
 * Builds the label window and carries its choices through to the print preview. The filter buttons
 * keep company, class and collection in CodRepFil, CodClaFil and ColFil, and the labels beside
 * them show that state. The company comes first: the collection choice, the reference list, the
 * product search and the printing all stop without it. The search fills a grid, from which codes
 * are added to the memo, one to a line. Executa2Click gathers filters, reference and memo into a
 * LabelSelection, has LabelSheet build the list and shows the sheet.
 */
#include "registries/products/labels_110.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/product_lookups.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kNoFilter110 = QStringLiteral("SEM FILTRO");
const QString kNeedCompany110 = QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA");
const QString kPrint110 = QStringLiteral("IMPRIMIR RELATÓRIO");
}

TRepForDet110::TRepForDet110(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet110"));
    setWindowTitle(QStringLiteral("Gera código de barra - 110"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    int row = 0;
    // The widgets are passed as references to pointers because they are created here and must end
    // up in the members. row is captured by reference, so each call moves the layout on by one
    // line.
    auto filterRow = [&](QPushButton*& choose, const QString& caption, QLabel*& label, QPushButton*& undo) {
        choose = new QPushButton(caption, this);
        label = new QLabel(kNoFilter110, this);
        label->setStyleSheet(QStringLiteral("color: red"));
        undo = new QPushButton(QStringLiteral("Desfazer"), this);
        left->addWidget(choose, row, 0);
        left->addWidget(label, row, 1);
        left->addWidget(undo, row, 2);
        ++row;
    };
    filterRow(SpeedButton22, QStringLiteral("FILTRAR POR REPRESENTADA"), FRep, SpeedButton1);
    filterRow(SpeedButton2, QStringLiteral("FILTRAR POR CLASSE"), FCla, SpeedButton3);
    filterRow(SpeedButton6, QStringLiteral("FILTRAR POR COLEÇÃO"), FCol, SpeedButton7);

    left->addWidget(new QLabel(QStringLiteral("Tabela referência"), this), row, 0);
    Referencia = new QLineEdit(this);
    Referencia->setObjectName(QStringLiteral("Referencia"));
    left->addWidget(Referencia, row, 1);
    SpeedButton5 = new QPushButton(QStringLiteral("F2"), this);
    left->addWidget(SpeedButton5, row++, 2);
    left->addWidget(new QLabel(QStringLiteral("Código produto"), this), row, 0);
    COD_DA_FABRICA = new QLineEdit(this);
    COD_DA_FABRICA->setObjectName(QStringLiteral("COD_DA_FABRICA"));
    left->addWidget(COD_DA_FABRICA, row, 1);
    MandaImprimir = new QPushButton(QStringLiteral("Para imprimir"), this);
    left->addWidget(MandaImprimir, row++, 2);
    DesP = new QLabel(this);
    DesP->hide();
    left->addWidget(DesP, row++, 0, 1, 3);
    DbGridMosraProximo2 = new QTableWidget(0, 2, this);
    DbGridMosraProximo2->setObjectName(QStringLiteral("DbGridMosraProximo2"));
    DbGridMosraProximo2->setHorizontalHeaderLabels({QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO")});
    DbGridMosraProximo2->horizontalHeader()->setStretchLastSection(true);
    DbGridMosraProximo2->verticalHeader()->hide();
    DbGridMosraProximo2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridMosraProximo2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridMosraProximo2->hide();
    left->addWidget(DbGridMosraProximo2, row++, 0, 1, 3);
    left->addWidget(new QLabel(QStringLiteral("Nr.etiquetas vazias"), this), row, 0);
    NumVaz = new QLineEdit(this);
    NumVaz->setObjectName(QStringLiteral("NumVaz"));
    // Four characters limit the blank labels to 9999.
    NumVaz->setMaxLength(4);
    left->addWidget(NumVaz, row++, 1);
    Executa2 = new QPushButton(kPrint110, this);
    left->addWidget(Executa2, row, 0, 1, 2);
    ActivityIndicator2 = new ProgressStrip(this);
    left->addWidget(ActivityIndicator2, row++, 2);
    // The empty row after the last widget takes the spare height, which keeps the rows above
    // together at the top.
    left->setRowStretch(row, 1);
    outer->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Código(s) a imprimir"), this));
    MemoAImprimir = new QPlainTextEdit(this);
    MemoAImprimir->setObjectName(QStringLiteral("MemoAImprimir"));
    right->addWidget(MemoAImprimir, 1);
    SpeedButton4 = new QPushButton(QStringLiteral("LIMPA"), this);
    right->addWidget(SpeedButton4);
    outer->addLayout(right, 1);

    // This panel holds the price references: SpeedButton5Click fills and shows it, and its two
    // buttons take a reference or cancel.
    const auto con = FormWidgets::listPanel(this, "TelaCon", "GridCon", QStringLiteral("SELECIONAR"), QStringLiteral("CANCELAR"));
    TelaCon = con.panel;
    GridCon = con.list;
    SpeedButton16 = con.choose;
    SpeedButton17 = con.cancel;
    TelaCon->resize(260, 220);

    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet110::SpeedButton22Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet110::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet110::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet110::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet110::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet110::SpeedButton7Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet110::SpeedButton5Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet110::SpeedButton16Click);
    connect(GridCon, &QListWidget::itemDoubleClicked, this, &TRepForDet110::SpeedButton16Click);
    connect(SpeedButton17, &QPushButton::clicked, this, &TRepForDet110::SpeedButton17Click);
    // textChanged also fires when the program changes the text, so the clear in SpeedButton4Click
    // reaches the search too and, with a company chosen, removes the old description line.
    connect(COD_DA_FABRICA, &QLineEdit::textChanged, this, &TRepForDet110::SearchProductsByCode);
    connect(MandaImprimir, &QPushButton::clicked, this, &TRepForDet110::MandaImprimirClick);
    connect(DbGridMosraProximo2, &QTableWidget::cellDoubleClicked, this, &TRepForDet110::MandaImprimirClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet110::SpeedButton4Click);
    // The lambda drops the list that Executa2Click returns, which the click has no use for.
    connect(Executa2, &QPushButton::clicked, this, [this] { Executa2Click(); });
    NumVaz->installEventFilter(this);
    Referencia->installEventFilter(this);

    StyleFormOnCreate();
    // Escape walks back from NumVaz to COD_DA_FABRICA to Referencia and then closes the window;
    // Enter walks forward over the same fields and ends on the print button.
    WindowConventions& c = conventions();
    c.setEscCloses(Referencia);
    c.setEscTarget(COD_DA_FABRICA, Referencia);
    c.setEscTarget(NumVaz, COD_DA_FABRICA);
    c.setEnterTarget(Referencia, COD_DA_FABRICA);
    c.setEnterTarget(COD_DA_FABRICA, NumVaz);
    c.setEnterTarget(NumVaz, Executa2);
}

bool TRepForDet110::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == Referencia && k->key() == Qt::Key_F2) {
            // F2 does the same as the button beside the field, and returning true keeps the key
            // from going any further.
            SpeedButton5Click();
            return true;
        }
        if (o == NumVaz) {
            const QString t = k->text();
            const bool control = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Left
                || k->key() == Qt::Key_Right || k->key() == Qt::Key_Delete;
            // A key outside the list above passes only if it yields a single digit or a comma.
            // Keys without text, such as Home, are swallowed as well. Text pasted with the mouse
            // does not come as a key press, so LabelSheet::blankCount still has to cope with other
            // content.
            if (!control && !(t.size() == 1 && (t.at(0).isDigit() || t.at(0) == u',')))
                return true;
        }
    }
    return StyledWindow::eventFilter(o, e);
}

bool TRepForDet110::needCompany()
{
    // The result is true when the company is missing, so callers return at once on true; the
    // message has been shown by then.
    if (CodRepFil != 0)
        return false;
    ShowMessageForm(kNeedCompany110);
    return true;
}

void TRepForDet110::SpeedButton22Click()
{
    // The old filter is dropped before the choice, so closing the choice without a company leaves
    // no filter instead of the previous one.
    CodRepFil = 0;
    FRep->setText(kNoFilter110);
    const ProductLookups::CompanyFilterChoice c = ProductLookups::chooseCompanyFilter();
    if (c.code != 0) {
        CodRepFil = c.code;
        FRep->setText(c.name);
    }
}

void TRepForDet110::SpeedButton1Click()
{
    CodRepFil = 0;
    FRep->setText(kNoFilter110);
}

void TRepForDet110::SpeedButton2Click()
{
    CodClaFil = 0;
    FCla->setText(QStringLiteral("CLAS.sem filtro"));
    windowRegistry().showModal(QStringLiteral("TRepForDet025"));
    SharedQuery& cla = DMTab->Q(QStringLiteral("QCla"));
    bool ok = false;
    // ok starts as false and stays so when the query has no row, and it is false too when the code
    // is no number. CodClaFil then remains 0, which means every class.
    const int code = cla.hasRow() ? cla.value(QStringLiteral("CODIGO")).toInt(&ok) : 0;
    if (ok) {
        CodClaFil = code;
        FCla->setText(cla.text(QStringLiteral("DESCRICAO")));
    }
}

void TRepForDet110::SpeedButton3Click()
{
    CodClaFil = 0;
    FCla->setText(kNoFilter110);
}

void TRepForDet110::SpeedButton6Click()
{
    if (needCompany())
        return;
    // The company is copied to a local so that the lambda captures the value and not the window.
    // The cast skips the assignment if the registry hands over another type of window.
    const int company = CodRepFil;
    windowRegistry().showModal(QStringLiteral("TRepForDet029"), [company](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet029*>(w))
            l->CodRep = company;
    });
    SharedQuery& lin = DMTab->Q(QStringLiteral("QLin"));
    // The filter is the collection's description, not a code, because LabelSheet compares it as
    // text with the product's LINHA. An empty description counts as no filter.
    ColFil = lin.hasRow() ? lin.text(QStringLiteral("DESCRICAO")) : QString();
    FCol->setText(ColFil.isEmpty() ? kNoFilter110 : ColFil);
}

void TRepForDet110::SpeedButton7Click()
{
    ColFil.clear();
    FCol->setText(kNoFilter110);
}

void TRepForDet110::SpeedButton5Click()
{
    if (needCompany())
        return;
    QStringList refs;
    try {
        // Each opening rewrites the local CONREF for the chosen company; on an error the method
        // returns before the panel is touched.
        refs = LabelSheet::rebuildReferenceList(DMTab->db(DbId::Trans), DMTab->db(DbId::Local), CodRepFil);
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("PrePro.DB com erro!"));
        return;
    }
    GridCon->clear();
    GridCon->addItems(refs);
    // The first reference is preselected so it can be taken at once; -1 leaves an empty list
    // without a current row.
    GridCon->setCurrentRow(refs.isEmpty() ? -1 : 0);
    // The position is converted to this window's coordinates, 100 to the right of and 200 above
    // the corner of the reference field.
    FormWidgets::showListPanel(TelaCon, GridCon, Referencia->mapTo(this, QPoint(100, -200)));
}

void TRepForDet110::SpeedButton16Click()
{
    FormWidgets::takeListChoice(TelaCon, GridCon, Referencia);
}

void TRepForDet110::SpeedButton17Click()
{
    // Cancelling also empties the reference, so a later print goes back to the sale price.
    Referencia->clear();
    TelaCon->hide();
    Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet110::SearchProductsByCode()
{
    if (needCompany())
        return;
    // The description line is cleared before the search, so a text that finds nothing does not
    // leave the previous product on view.
    DesP->hide();
    DesP->clear();
    const QString text = COD_DA_FABRICA->text();
    // An empty text stops here, because its pattern "%%" would match every code. The grid keeps
    // the rows it had.
    if (text.isEmpty())
        return;
    DbGridMosraProximo2->show();
    // The grid is emptied before the query runs, so a failed search does not leave old hits that
    // could still be sent to the memo.
    DbGridMosraProximo2->setRowCount(0);
    runUserAction([&] {
        SharedQuery& usu = DMTab->Q(QStringLiteral("QUsu"));
        // For a user of TIPO 1 the search covers the products of all companies; with any other
        // type, or no user row, it keeps to CodRepFil.
        const bool distributor = usu.hasRow() && usu.integer(QStringLiteral("TIPO")) == 1;
        const QList<LabelSheet::Found> found =
            LabelSheet::search(DMTab->db(DbId::Trans), CodRepFil, ColFil, text, distributor);
        // The rows must exist before the items are set, since QTableWidget ignores an item outside
        // its range. The table then owns the items.
        DbGridMosraProximo2->setRowCount(int(found.size()));
        for (int i = 0; i < found.size(); ++i) {
            DbGridMosraProximo2->setItem(i, 0, new QTableWidgetItem(found.at(i).code));
            DbGridMosraProximo2->setItem(i, 1, new QTableWidgetItem(found.at(i).description));
        }
        if (!found.isEmpty()) {
            // Making the first hit current lets MandaImprimirClick add it without a click in the
            // grid.
            DbGridMosraProximo2->setCurrentCell(0, 0);
            DesP->setText(found.first().code + u' ' + found.first().description);
            DesP->show();
        }
    });
}

void TRepForDet110::MandaImprimirClick()
{
    const int r = DbGridMosraProximo2->currentRow();
    // There is nothing to add while the grid is hidden, when no row is current or when the row has
    // no item.
    if (DbGridMosraProximo2->isHidden() || r < 0 || !DbGridMosraProximo2->item(r, 0))
        return;
    // appendPlainText starts a new line for each code but leaves none after the last. That matters
    // because a blank last line makes LabelSheet::build add the whole company.
    MemoAImprimir->appendPlainText(DbGridMosraProximo2->item(r, 0)->text());
}

void TRepForDet110::SpeedButton4Click()
{
    MemoAImprimir->clear();
    COD_DA_FABRICA->clear();
}

LabelList TRepForDet110::Executa2Click()
{
    if (needCompany())
        return {};
    // The button is disabled while the list is built, so a second click cannot start another run
    // in the meantime.
    Executa2->setEnabled(false);
    Executa2->setText(QStringLiteral("AGUARDE"));
    ActivityIndicator2->start();
    LabelSelection s;
    s.company = CodRepFil;
    s.classCode = CodClaFil;
    s.collection = ColFil;
    s.reference = Referencia->text();
    s.blankLabels = NumVaz->text();
    // "A1" and "B2" on two lines give two codes. Splitting an empty text gives one empty string,
    // not an empty list, so that case is cleared below.
    s.codes = MemoAImprimir->toPlainText().split(u'\n');
    if (MemoAImprimir->toPlainText().isEmpty())
        s.codes.clear();
    LabelList list;
    LabelSheet sheet(DMTab->db(DbId::Trans));
    // The callback captures this window, but sheet is local and is gone before the method returns.
    sheet.step = [this] { ActivityIndicator2->advance(); };
    try {
        list = sheet.build(s);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // One message appears for each product without a factory code, so three such products give
    // three. After a failed build the list is empty and none appears.
    for (int i = 0; i < list.productsWithoutCode; ++i)
        ShowMessageForm(QStringLiteral("Produto não encontrado"));
    Executa2->setText(kPrint110);
    Executa2->setEnabled(true);
    try {
        // The report keeps a pointer to ds, so ds is declared first: locals are destroyed in
        // reverse order, and the dataset outlives the report.
        report::MemoryDataset ds;
        LabelSheet::fill(ds, list);
        report::Report r = LabelSheet::sheet(ds);
        report::showPreview(r.prepare(), this);
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
    }
    // This stands after the try block so that the indicator also stops when the report fails with
    // a ReportError.
    ActivityIndicator2->stop();
    // Codes that cannot be drawn as bars are gathered into a single message, each named once.
    const QStringList bad = LabelSheet::unencodable(list);
    if (!bad.isEmpty())
        ShowMessageForm(QStringLiteral("ETIQUETAS SEM CÓDIGO DE BARRAS (CARACTERES QUE O CÓDIGO 128 NÃO ACEITA): ")
                        + bad.join(QStringLiteral(", ")));
    return list;
}
