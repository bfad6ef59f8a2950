/*
 * Drives the window that sends updates to sellers, along two separate paths. ExecutaClick hands
 * the typed seller and dates as they stand to RemoteUpdatePublication, shows its outcome and, once
 * published, goes on to the e-mail notice. The three visible phone buttons go through
 * runPhoneStep, which makes a PhoneSide for one step, blocks the window and feeds the labels. Both
 * paths do nothing without DMTab and let the screen repaint from their progress calls. showEvent
 * does the work of the first display, and eventFilter fills fields as they gain focus.
 */
#include "exchange/remote_update_046.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "exchange/exchange_store.h"
#include "exchange/phone_database.h"
#include "exchange/remote_update_format.h"
#include "ui/calendar_popup.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

TRepForDet046::TRepForDet046(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet046"));
    setWindowTitle(QStringLiteral("Atualiza computador remoto pelo aplicativo das nuvens - 046"));
    auto* root = new QVBoxLayout(this);

    auto* clock = new QHBoxLayout;
    Comprimentando = new QLabel(this);
    Relogio = new QLabel(this);
    clock->addWidget(Comprimentando, 1);
    clock->addWidget(Relogio);
    root->addLayout(clock);

    auto* path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("Caminho das nuvens:"), this));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    path->addWidget(Label7, 1);
    root->addLayout(path);

    auto* fields = new QGridLayout;
    Vendedor = new QComboBox(this);
    Vendedor->setObjectName(QStringLiteral("Vendedor"));
    Vendedor->setEditable(true);
    // Without this, Enter in the editable box would add whatever was typed to the list of sellers.
    Vendedor->setInsertPolicy(QComboBox::NoInsert);
    Vendedor->setMinimumWidth(320);
    fields->addWidget(new QLabel(QStringLiteral("Para qual vendedor será enviado a atualização"), this), 0, 0);
    fields->addWidget(Vendedor, 0, 1, 1, 2);
    DatPedIni = new QLineEdit(this);
    DatPedIni->setObjectName(QStringLiteral("DatPedIni"));
    SpeedButton23 = new QPushButton(QStringLiteral("F2"), this);
    fields->addWidget(new QLabel(QStringLiteral("Data inicial (data do pedido)"), this), 1, 0);
    fields->addWidget(DatPedIni, 1, 1);
    fields->addWidget(SpeedButton23, 1, 2);
    DatPedFin = new QLineEdit(this);
    DatPedFin->setObjectName(QStringLiteral("DatPedFin"));
    SpeedButton8 = new QPushButton(QStringLiteral("F2"), this);
    fields->addWidget(new QLabel(QStringLiteral("Data final (data do pedido)"), this), 2, 0);
    fields->addWidget(DatPedFin, 2, 1);
    fields->addWidget(SpeedButton8, 2, 2);
    fields->setColumnStretch(3, 1);
    root->addLayout(fields);

    SoPed = new QCheckBox(QStringLiteral("Enviar somente os pedidos"), this);
    SoPed->setObjectName(QStringLiteral("SoPed"));
    SoCli = new QCheckBox(QStringLiteral("Quero enviar todos os clientes"), this);
    SoCli->setObjectName(QStringLiteral("SoCli"));
    root->addWidget(SoPed);
    root->addWidget(SoCli);

    auto* run = new QHBoxLayout;
    Executa = new QPushButton(QStringLiteral("Atualizar"), this);
    Executa->setObjectName(QStringLiteral("Executa"));
    run->addWidget(Executa);
    run->addStretch(1);
    root->addLayout(run);
    L1 = new QLabel(this);
    L1->setObjectName(QStringLiteral("L1"));
    L2 = new QLabel(this);
    L2->setObjectName(QStringLiteral("L2"));
    root->addWidget(L1);
    root->addWidget(L2);
    Progresso = new ProgressStrip(this);
    Progresso->setFixedHeight(8);
    Progresso->hide();
    root->addWidget(Progresso);

    auto* phoneTitle = new QLabel(QStringLiteral("CELULAR (APLICATIVO)"), this);
    QFont bold = phoneTitle->font();
    bold.setBold(true);
    phoneTitle->setFont(bold);
    root->addWidget(phoneTitle);
    auto* phone = new QHBoxLayout;
    sbDadosComun = new QPushButton(QStringLiteral("Atualizar dados comuns aos vededores (EMPR. PROD. ETC.)"), this);
    sbDadosComun->setObjectName(QStringLiteral("sbDadosComun"));
    sbDadosVen = new QPushButton(QStringLiteral("Atualizar dados do vendedor"), this);
    sbDadosVen->setObjectName(QStringLiteral("sbDadosVen"));
    sbMonCep = new QPushButton(QStringLiteral("Monta CEPS"), this);
    sbMonCep->setObjectName(QStringLiteral("sbMonCep"));
    SBOtimiza = new QPushButton(QStringLiteral("Otimiza SQLite"), this);
    SBOtimiza->setObjectName(QStringLiteral("SBOtimiza"));
    // Hidden but still connected below, so showing the button is all it takes to bring it back
    // into use.
    SBOtimiza->hide();
    phone->addWidget(sbDadosComun);
    phone->addWidget(sbDadosVen);
    phone->addWidget(sbMonCep);
    phone->addWidget(SBOtimiza);
    phone->addStretch(1);
    root->addLayout(phone);
    NomFan = new QCheckBox(QStringLiteral("No aplicativo apareça no nome fantasia da empresa"), this);
    NomFan->setObjectName(QStringLiteral("NomFan"));
    NomFan->setChecked(true);
    root->addWidget(NomFan);
    L3 = new QLabel(this);
    L3->setObjectName(QStringLiteral("L3"));
    L4 = new QLabel(this);
    L4->setObjectName(QStringLiteral("L4"));
    root->addWidget(L3);
    root->addWidget(L4);
    root->addStretch(1);

    connect(Executa, &QPushButton::clicked, this, &TRepForDet046::ExecutaClick);
    connect(SoPed, &QCheckBox::toggled, this, &TRepForDet046::SoPedClick);
    connect(sbDadosComun, &QPushButton::clicked, this, &TRepForDet046::sbDadosComunClick);
    connect(sbDadosVen, &QPushButton::clicked, this, &TRepForDet046::sbDadosVenClick);
    connect(sbMonCep, &QPushButton::clicked, this, &TRepForDet046::sbMonCepClick);
    connect(SBOtimiza, &QPushButton::clicked, this, &TRepForDet046::SBOtimizaClick);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TRepForDet046::Timer2Timer);
    Timer2->start();

    Cal = new CalendarPopup(this);
    Cal->addDateField(DatPedIni, SpeedButton23);
    Cal->addDateField(DatPedFin, SpeedButton8);
    // seen before the calendar's own handling: entering the first field also fills the second
    DatPedIni->installEventFilter(this);
    // Each time the box gains focus, the filter has VendedorEnter read the sellers again.
    Vendedor->installEventFilter(this);
    // The runner holds this window's pointer, so no copy of it may outlive the window. phoneRunner
    // takes a copy of its own: replacing copyRunner later leaves the phone side on the default,
    // and a caller that wants both changed has to set both.
    copyRunner = [this](const std::function<void()>& work) { runWithProgress(this, Progresso, work); };
    phoneRunner = copyRunner;
    resize(760, 520);
    StyleFormOnCreate();
    conventions().setEscCloses(DatPedIni);
    conventions().setEscTarget(DatPedFin, DatPedIni);
    conventions().setEscTarget(Vendedor, DatPedFin);
    // Fills the date and the clock at once; the timer's first tick comes a second later.
    Timer2Timer();
}

void TRepForDet046::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (activated_)
        return;
    // Qt sends a show event at every later display too, for instance after the window was hidden,
    // and the flag keeps the work below to the first. It is set before that work, so a further
    // show event during the message finds it set.
    activated_ = true;
    Label7->setText(session().CaminhoDasNuvens);
    // The e declared here is the error text and hides the event, which the base class has already
    // had. Empty means the phone database was made.
    if (PhoneDatabase::isMissing())
        if (const QString e = PhoneDatabase::CreatePhoneDatabase(); !e.isEmpty())
            ShowMessageForm(e);
}

bool TRepForDet046::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // A valid last date is kept; an empty or unreadable one becomes today. The event itself is
        // passed on below, so the field still takes the focus as usual.
        if (o == DatPedIni && !CalendarDates::fromField(DatPedFin->text()).isValid())
            DatPedFin->setText(CalendarDates::toField(QDate::currentDate()));
        else if (o == Vendedor)
            VendedorEnter();
    }
    return StyledWindow::eventFilter(o, e);
}

void TRepForDet046::VendedorEnter()
{
    // Saved first because clear() empties the edit line as well as the list.
    const QString typed = Vendedor->currentText();
    Vendedor->clear();
    if (DMTab) {
        try {
            for (const ExchangeStore::Seller& s : ExchangeStore::ActiveSellers(*DMTab))
                Vendedor->addItem(RemoteUpdateFormat::sellerEntry(s.code, s.name));
        } catch (const DbError& e) {
            // A failed read still reaches the lines below, so the typed text comes back even when
            // the list is empty or short.
            ShowMessageForm(e.logged());
        }
    }
    // Adding the first item to an empty box selects it and writes it in the edit line. Selecting
    // nothing undoes that, but clears the line too, so the typed text has to go back last.
    Vendedor->setCurrentIndex(-1);
    Vendedor->setEditText(typed);
}

void TRepForDet046::SoPedClick()
{
    QPalette p = SoPed->palette();
    // Red warns that the update will hold orders only; unticked, the box takes the window's own
    // text colour again.
    p.setColor(QPalette::WindowText, SoPed->isChecked() ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    SoPed->setPalette(p);
}

void TRepForDet046::Timer2Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    // A fixed locale keeps the day and month names in Portuguese on a system set to another
    // language.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    Comprimentando->setText(br.toString(now.date(), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")));
    Relogio->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void TRepForDet046::ExecutaClick()
{
    if (!DMTab)
        return;
    RemoteUpdatePublication pub(*DMTab, session(), copyRunner);
    QElapsedTimer repaint;
    repaint.start();
    pub.progress = [&](const QString& stage, const QString& record) {
        L1->setText(stage);
        L2->setText(record);
        // At most one repaint every 50 ms, so many short progress calls do not spend their time on
        // the screen. Label texts set in between are not lost, as the next repaint shows the
        // latest. Leaving user input out keeps clicks and keys from starting something else in the
        // middle of the run.
        if (repaint.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            repaint.restart();
        }
    };
    Executa->setEnabled(false);
    const RemoteUpdatePublication::Outcome o =
        pub.run({Vendedor->currentText(), DatPedIni->text(), DatPedFin->text(), SoPed->isChecked(), SoCli->isChecked()});
    Executa->setEnabled(true);
    // Kept before the outcome is sorted out, so lastOutcome() also tells of a run that failed.
    last_ = o;
    // Published is the one status that goes on to the messages and the e-mail below; the others
    // return from here. A wrong date puts the focus back in its field, and a failed file or copy
    // replaces the last progress text, which would otherwise look like a run still going.
    switch (o.status) {
    case RemoteUpdatePublication::Status::InvalidFirstDate:
    case RemoteUpdatePublication::Status::InvalidLastDate:
        ShowMessageForm(o.message);
        (o.status == RemoteUpdatePublication::Status::InvalidFirstDate ? DatPedIni : DatPedFin)->setFocus();
        return;
    case RemoteUpdatePublication::Status::FolderNotCreated:
        Messages::plain(o.message, {}, Messages::Icon::Error);
        return;
    case RemoteUpdatePublication::Status::FileNotWritten:
    case RemoteUpdatePublication::Status::CopiesFailed:
        L1->setText(QStringLiteral("ATUALIZAÇÃO NÃO ENVIADA"));
        L2->clear();
        ShowMessageForm(o.message);
        return;
    case RemoteUpdatePublication::Status::Published:
        break;
    }
    ShowMessageForm(QString::fromUtf8(RemoteUpdatePublication::kPublished));
    if (!o.adjusted.isEmpty())
        ShowMessageForm(QStringLiteral("ESTES REGISTROS TINHAM \"¦\" OU QUEBRA DE LINHA NUM CAMPO E FORAM ENVIADOS "
                                       "COM \"|\" OU UM ESPAÇO NO LUGAR:\n")
                        + o.adjusted.join(u'\n'));
    NotifySellersByEmail(o, pub);
    // Set after the e-mail step, so the time shown includes it and is not the moment of
    // publication.
    L1->setText(QStringLiteral("FIM DE PROCESSO"));
    L2->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TRepForDet046::NotifySellersByEmail(const RemoteUpdatePublication::Outcome& o, RemoteUpdatePublication& pub)
{
    // An update for one seller already names whom to write to. A general one names nobody, so the
    // seller is taken from the row on which the window TRepForDet009 leaves the shared query QVen.
    // When that window is not available, or QVen is closed or has no row, seller stays 0 and the
    // notice is made with 0.
    int seller = o.seller;
    if (o.general) {
        ShowMessageForm(QStringLiteral("ESCOLHA PARA QUAL VENDEDOR VC VAI ENVIAR O E-MAIL"));
        seller = 0;
        if (windowRegistry().isAvailable(QStringLiteral("TRepForDet009"))) {
            windowRegistry().showModal(QStringLiteral("TRepForDet009"));
            runUserAction([&] {
                SharedQuery& ven = DMTab->Q(QStringLiteral("QVen"));
                if (ven.isOpen() && ven.hasRow())
                    seller = ven.integer(QStringLiteral("CODIGO"));
            });
        }
    }
    if (mailWindowAvailable())
        openMailWindow(pub.notice(seller));
}

PhoneSide::Outcome TRepForDet046::runPhoneStep(const std::function<PhoneSide::Outcome(PhoneSide&)>& step)
{
    if (!DMTab)
        return {};
    PhoneSide side(*DMTab, session(), phoneRunner);
    QElapsedTimer repaint;
    repaint.start();
    side.progress = [&](const QString& l3, const QString& l4) {
        // A null text leaves its label as it is, while an empty one that is not null clears it, so
        // a step can change one label without repeating the other.
        if (!l3.isNull())
            L3->setText(l3);
        if (!l4.isNull())
            L4->setText(l4);
        Progresso->advance();
        if (repaint.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            repaint.restart();
        }
    };
    // Held until this method returns, also when the step throws, so the window cannot stay blocked
    // after a failed step.
    ProgressScope blocked(this, Progresso);
    return step(side);
}

void TRepForDet046::sbDadosComunClick()
{
    const bool tradeNames = NomFan->isChecked();
    // The tick box is the one field this step uses; the seller and the dates play no part in it.
    runPhoneStep([&](PhoneSide& side) { return side.commonData(tradeNames); });
}

void TRepForDet046::sbDadosVenClick()
{
    const PhoneSide::Outcome o = runPhoneStep([&](PhoneSide& side) {
        // The texts go unchecked, and the outcome says which field to correct. SoPed is not among
        // them: it bears on the desktop update alone.
        return side.sellerData(Vendedor->currentText(), DatPedIni->text(), DatPedFin->text(), SoCli->isChecked());
    });
    // Done after runPhoneStep has returned and its block on the window has ended, since a disabled
    // field cannot take the focus.
    switch (o.focus) {
    case PhoneSide::Focus::Seller: Vendedor->setFocus(); break;
    case PhoneSide::Focus::FirstDate: DatPedIni->setFocus(); break;
    case PhoneSide::Focus::LastDate: DatPedFin->setFocus(); break;
    case PhoneSide::Focus::None: break;
    }
}

void TRepForDet046::sbMonCepClick()
{
    runPhoneStep([](PhoneSide& side) { return side.postalCodes(); });
}

// Runs outside runPhoneStep: no DMTab is needed, the window is not blocked and the labels stay
// unchanged.
void TRepForDet046::SBOtimizaClick() { PhoneSide::optimise(); }
