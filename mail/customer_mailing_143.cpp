#include "mail/customer_mailing_143.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/lookup_filter.h"
#include "mail/mail_store.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "platform/sheet/sheet_error.h"
#include "ui/form_widgets.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/floating_panel.h"
#include "ui/period_fields.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TRepForDet143::TRepForDet143(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet143"));
    setWindowTitle(QStringLiteral("Prepara email para enviar para os clientes - 143"));
    auto* root = new QVBoxLayout(this);

    auto* filter = new QHBoxLayout;
    SpeedButton22 = new QPushButton(QStringLiteral("FILTRAR POR REPRESENTADA"), this);
    FRep = new QLabel(QString::fromLatin1(Mail::kNoFilter), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Desfazer"), this);
    filter->addWidget(SpeedButton22);
    filter->addWidget(FRep, 1);
    filter->addWidget(SpeedButton1);
    root->addLayout(filter);

    auto* fields = new QGridLayout;
    PeriodFields::Options po;
    po.startDaysBack = 30; // an emptied start field gets a month back, not today
    Period = new PeriodFields(this, po);
    DatPedIni = Period->start();
    DatPedFin = Period->end();
    Cal = Period->calendar();
    fields->addWidget(Period, 0, 0, 1, 3);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(6);
    auto* daysCaption = new QLabel(QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)"), this);
    daysCaption->setBuddy(Edit2);
    fields->addWidget(daysCaption, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral(" Zero pega todos"), this), 1, 2);
    fields->setColumnStretch(3, 1);
    root->addLayout(fields);

    root->addWidget(new QLabel(QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )"), this));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CodCli"), QStringLiteral("Nome"), QStringLiteral("NomeFantasia"),
                                        QStringLiteral("Cidade")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    SelCli = new QPushButton(QStringLiteral("Seleciona cliente"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Limpa seleção"), this);
    SpeedButton6 = new QPushButton(QStringLiteral("Deleta poscionado"), this);
    Executa2 = new QPushButton(QStringLiteral("PROCESSA"), this);
    for (QPushButton* b : {SelCli, SpeedButton3, SpeedButton6, Executa2})
        buttons->addWidget(b);
    buttons->addStretch(1);
    root->addLayout(buttons);
    ActivityIndicator2 = new ProgressStrip(this);
    ActivityIndicator2->setFixedHeight(8);
    ActivityIndicator2->hide();
    root->addWidget(ActivityIndicator2);

    // The address panel, over the window when a run ends.
    TelCon = new QFrame(this);
    TelCon->setFrameShape(QFrame::Box);
    auto* tl = new QVBoxLayout(TelCon);
    tl->addWidget(new QLabel(QStringLiteral("Copiar para o email"), TelCon));
    MemoContato = new QPlainTextEdit(TelCon);
    tl->addWidget(MemoContato, 1);
    Retorna = new QPushButton(QStringLiteral("Retorna"), TelCon);
    tl->addWidget(Retorna);
    TelCon->hide();

    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet143::SpeedButton22Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet143::SpeedButton1Click);
    connect(SelCli, &QPushButton::clicked, this, &TRepForDet143::SelCliClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet143::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet143::SpeedButton6Click);
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet143::Executa2Click);
    connect(Retorna, &QPushButton::clicked, this, &TRepForDet143::RetornaClick);

    showSheet = [](const sheet::XlsxWriter& w) { sheet::showInSpreadsheet(w, QStringLiteral("ClientesEmail")); };
    resize(900, 600);
    StyleFormOnCreate();
    conventions().setEscCloses(DatPedIni);
    conventions().setEscCloses(Edit2);
    conventions().setEscCloses(DBGrid1);
}

void TRepForDet143::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (activated_)
        return;
    activated_ = true;
    const QDate today = QDate::currentDate();
    DatPedIni->setText(CalendarDates::toField(today.addDays(-30)));
    DatPedFin->setText(CalendarDates::toField(today));
}

void TRepForDet143::showSelection()
{
    DBGrid1->setRowCount(TCliSel_.size());
    for (int i = 0; i < TCliSel_.size(); ++i) {
        const Selected& s = TCliSel_[i];
        const QStringList cells{QString::number(s.codCli), s.nome, s.nomeFantasia, s.cidade};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

bool TRepForDet143::addSelected(const Selected& s)
{
    for (const Selected& x : TCliSel_)
        if (x.codCli == s.codCli) {
            ShowMessageForm(QStringLiteral("CLIENTE JÁ SELECIONADO"));
            return false;
        }
    auto at = std::lower_bound(TCliSel_.begin(), TCliSel_.end(), s.codCli,
                               [](const Selected& a, int code) { return a.codCli < code; });
    TCliSel_.insert(at, s);
    showSelection();
    return true;
}

void TRepForDet143::SelCliClick()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet031"));
    if (!DMTab)
        return;
    try {
        SharedQuery& cli = DMTab->Q(QStringLiteral("QCli"));
        if (!cli.isOpen() || !cli.hasRow())
            return;
        addSelected({cli.integer(QStringLiteral("CODIGO")), cli.text(QStringLiteral("NOME")), cli.text(QStringLiteral("NOMEFAN")),
                     cli.text(QStringLiteral("CIDADE"))});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet143::SpeedButton3Click()
{
    TCliSel_.clear();
    showSelection();
}

void TRepForDet143::SpeedButton6Click()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= TCliSel_.size()) {
        ShowMessageForm(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
        return;
    }
    TCliSel_.removeAt(i);
    showSelection();
}

void TRepForDet143::SpeedButton22Click()
{
    Mail::LookupFilter{Mail::kCompanyFilter, &CodRepFil, FRep, DatPedIni}.apply();
}

void TRepForDet143::SpeedButton1Click()
{
    Mail::LookupFilter{Mail::kCompanyFilter, &CodRepFil, FRep}.clear();
}

void TRepForDet143::RetornaClick()
{
    TelCon->hide();
    DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet143::Executa2Click()
{
    if (!DMTab)
        return;
    // a limit that does not read is said, never taken as 0 (every customer)
    const std::optional<QString> days = Mail::CustomerMailingList::days(Edit2->text());
    if (!days) {
        FormWidgets::refuseUnreadFigure(Edit2);
        return;
    }
    Edit2->setText(*days);
    MemoContato->clear();
    Executa2->setEnabled(false);
    ActivityIndicator2->show();
    ActivityIndicator2->start();
    struct Restore {
        TRepForDet143* w;
        ~Restore()
        {
            w->ActivityIndicator2->stop();
            w->ActivityIndicator2->hide();
            w->Executa2->setEnabled(true);
        }
    } restore{this};

    Mail::MailingFilter f;
    f.from = CalendarDates::fromField(DatPedIni->text());
    f.to = CalendarDates::fromField(DatPedFin->text());
    f.company = CodRepFil;
    f.daysLimit = Edit2->text().toInt();
    for (const Selected& s : TCliSel_)
        f.selected.insert(s.codCli);
    const QString periodText = DatPedIni->text() + QStringLiteral(" A ") + DatPedFin->text();
    try {
        TCapPed_ = Mail::CustomerMailingList::build(*DMTab, f);
        const QString agency = MailStore::ReadAgency(*DMTab, session().CodUS).name;
        report::showPreview(Mail::CustomerMailingList::prepareReport(TCapPed_, agency, CodRepFil != 0 ? FRep->text() : QStringLiteral(" "),
                                                                     periodText),
                            this);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }

    const sheet::XlsxWriter book = Mail::CustomerMailingList::workbook(TCapPed_, FRep->text(), periodText);
    try {
        showSheet(book);
    } catch (const sheet::SheetError&) {
        Messages::plain(QStringLiteral("Versão do Ms-ExcelIncompatível"), QStringLiteral("Erro"), Messages::Icon::Warning);
        return;
    }
    QStringList lines;
    for (const Mail::MailingRow& r : TCapPed_)
        lines << r.email;
    MemoContato->setPlainText(lines.join(u'\n'));
    ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO"));
    FloatingPanel::openFilling(TelCon, MemoContato, 20);
}
