/*
 * Lets the user choose a due-date period, a seller and a status, and runs the debit and credit
 * report on them. The lookup buttons change CodVenFil and its label together, and request()
 * gathers them with the other fields. Executa2Click hands that request to DebitCreditReport and
 * opens either the preview or the e-mail window. Session data and the default dates are filled in
 * at the first show, not in the constructor.
 */
#include "finance/debit_credit_report_109.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/lookup_filter.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/period_fields.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet109::TRepForDet109(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet109"));
    setWindowTitle(QStringLiteral("Relatório de débito/crédito - 109"));
    auto* root = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    PeriodFields::Options o;
    o.startCaption = QStringLiteral("Data inicial (vencimento)");
    o.endCaption = QStringLiteral("Data final (vencimento)");
    Period = new PeriodFields(this, o);
    // The two date fields and the calendar are obtained from Period; these members are shortcuts
    // to its parts, not separate widgets.
    DatPedIni = Period->start();
    DatPedFin = Period->end();
    Cal = Period->calendar();
    fields->addWidget(Period, 0, 0);
    fields->setColumnStretch(1, 1);
    root->addLayout(fields);

    auto* filter = new QHBoxLayout;
    SpeedButton4 = new QPushButton(QStringLiteral("FILTRAR POR VENDEDOR"), this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    FVen = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), this);
    FVen->setObjectName(QStringLiteral("FVen"));
    SpeedButton5 = new QPushButton(QStringLiteral("Desfazer"), this);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    filter->addWidget(SpeedButton4);
    filter->addWidget(FVen, 1);
    filter->addWidget(SpeedButton5);
    root->addLayout(filter);

    // The order of the captions is part of the logic: request() passes the index on as the
    // situation, where 0 is all, 1 open and 2 settled.
    Sit = new RadioGroup(QStringLiteral("Situação debito/credito"),
                         {QStringLiteral("TODOS"), QStringLiteral("EM ABERTOS"), QStringLiteral("OS QUITADOS")}, this);
    Sit->setObjectName(QStringLiteral("Sit"));
    root->addWidget(Sit);
    PorEmail = new QCheckBox(QStringLiteral("Enviar por e-mail"), this);
    PorEmail->setObjectName(QStringLiteral("PorEmail"));
    root->addWidget(PorEmail);

    auto* run = new QHBoxLayout;
    Executa2 = new QPushButton(QStringLiteral("IMPRIMIR RELATÓRIO"), this);
    Executa2->setObjectName(QStringLiteral("Executa2"));
    run->addWidget(Executa2);
    run->addStretch(1);
    root->addLayout(run);
    ActivityIndicator2 = new ProgressStrip(this);
    ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
    ActivityIndicator2->setFixedHeight(8);
    ActivityIndicator2->hide();
    root->addWidget(ActivityIndicator2);
    root->addStretch(1);

    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet109::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet109::SpeedButton5Click);
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet109::Executa2Click);

    SCaminho = AppPaths::emailDir();
    resize(640, 360);
    StyleFormOnCreate();
    // Esc closes the window from the first date and goes back to the first date from the second.
    conventions().setEscCloses(DatPedIni);
    conventions().setEscTarget(DatPedFin, DatPedIni);
}

void TRepForDet109::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // A window gets a show event each time it is shown again; without this guard the dates the
    // user typed would be replaced by the defaults.
    if (activated_)
        return;
    activated_ = true;
    // Padded with zeros to three digits, so user 7 becomes 007; Executa2Click turns it back into
    // the number 7.
    CodUsu = QStringLiteral("%1").arg(session().CodUsu, 3, 10, QChar(u'0'));
    const QDate today = QDate::currentDate();
    // Both ends count, so the default period spans 21 days: on 21 March it runs from the 1st to
    // the 21st.
    DatPedIni->setText(CalendarDates::toField(today.addDays(-20)));
    DatPedFin->setText(CalendarDates::toField(today));
}

DebitCreditRequest TRepForDet109::request() const
{
    DebitCreditRequest r;
    // The dates go as typed, without a check here; DebitCreditReport::statement parses them.
    r.from = DatPedIni->text();
    r.to = DatPedFin->text();
    r.seller = CodVenFil;
    r.sellerCaption = FVen->text();
    r.situation = Sit->itemIndex();
    return r;
}

void TRepForDet109::SpeedButton4Click()
{
    // The filter gets the address of CodVenFil and the label, so the code used in the query and
    // the name printed in the heading change in one step.
    LookupFilter{LookupFilterKinds::seller(), &CodVenFil, FVen, DatPedIni}.apply();
}

void TRepForDet109::SpeedButton5Click()
{
    LookupFilter{LookupFilterKinds::seller(), &CodVenFil, FVen}.clear();
}

void TRepForDet109::Executa2Click()
{
    if (!DMTab)
        return;
    DebitCreditReport report(*DMTab, session().CodUS);
    // The fields are read once, before the work starts, so the query, heading, file name and
    // subject all use the same values.
    const DebitCreditRequest r = request();
    // Declared outside the try block so the result outlives the progress scope. At most one of the
    // two is filled.
    std::optional<report::PreparedReport> pages;
    std::optional<DebitCreditReport::MailHandOff> handOff;
    try {
        // the strip runs while the report is made; the preview and the e-mail window come after
        ProgressScope busy(this, ActivityIndicator2);
        if (PorEmail->isChecked())
            handOff = report.prepareMail(r, CodUsu.toInt());
        else
            pages = report.prepare(r);
    } catch (const DbError& e) {
        // The progress scope has already been unwound when a handler runs, so the strip is not
        // active behind the message.
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // When neither is set, the attachment list could not be written and prepareMail has already
    // told the user, so nothing opens.
    if (pages) {
        report::showPreview(*pages, this);
    } else if (handOff) {
        // Keeps the PDF's name without its folder and its .pdf ending.
        SArquivo = QFileInfo(handOff->pdfPath).completeBaseName();
        openMailWindow(handOff->draft);
    }
}
