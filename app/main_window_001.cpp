#include "app/main_window_001.h"

#include "app/screen_settings.h"
#include "app/startup.h"
#include "data/arq_dir.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "platform/core/shared_routines.h"
#include "ui/messages.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TRepFor001::TRepFor001(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("  S. Quib K.M."));
    setObjectName(QStringLiteral("RepFor001"));
    FormCreate();
}

TRepFor001::~TRepFor001() = default;

void TRepFor001::FormCreate()
{
    Session& s = session();
    if (s.JaFez == 1)
        return;
    s.NomeUsuarioWindows = GetWindowsUserName();
    const ScreenSettings scr = ScreenSettings::load(s.NomeUsuarioWindows, QDir::currentPath());
    s.NomArqG = scr.file;
    s.TelExp = scr.TelExp;
    s.PanRed = scr.PanRed;
    s.PerVid = scr.PerVid;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Tela1 = new QTabWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* customers = new QWidget(Tela1);
    auto* cl = new QVBoxLayout(customers);
    CamPes = new QLineEdit(customers);
    CamPes->setObjectName(QStringLiteral("CamPes"));
    DBGridCli = new QTableView(customers);
    DBGridCli->setObjectName(QStringLiteral("DBGridCli"));
    DBGridCli->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cl->addWidget(CamPes);
    cl->addWidget(DBGridCli);
    Tela1->addTab(customers, QStringLiteral("Clientes"));
    Tela1->addTab(new QWidget(Tela1), QStringLiteral("Observações"));
    TabSheet1 = new QWidget(Tela1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->setFocusPolicy(Qt::StrongFocus);
    Tela1->addTab(TabSheet1, QStringLiteral("Gráfico"));
    Tela1->addTab(new QWidget(Tela1), QStringLiteral("Outros"));
    root->addWidget(Tela1, 1);

    RodaPeTela1 = new QFrame(this);
    RodaPeTela1->setObjectName(QStringLiteral("RodaPeTela1"));
    auto* fl = new QHBoxLayout(RodaPeTela1);
    LBNomUsu = new QLabel(QStringLiteral(" "), RodaPeTela1);
    LBNomUsu->setObjectName(QStringLiteral("LBNomUsu"));
    LBCam = new QLabel(RodaPeTela1);
    LBCam->setObjectName(QStringLiteral("LBCam"));
    fl->addWidget(LBNomUsu);
    fl->addStretch(1);
    fl->addWidget(LBCam);
    root->addWidget(RodaPeTela1);

    // The login panel floats over the window, centred.
    TelUsuSen = new QFrame(this);
    TelUsuSen->setObjectName(QStringLiteral("TelUsuSen"));
    TelUsuSen->setFrameShape(QFrame::StyledPanel);
    TelUsuSen->setAutoFillBackground(true);
    TelUsuSen->resize(480, 330);
    auto* ll = new QVBoxLayout(TelUsuSen);
    ll->addWidget(new QLabel(QStringLiteral("Usuário do sistema "), TelUsuSen));
    DBGrid2 = new QTableView(TelUsuSen);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ll->addWidget(DBGrid2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Forneça a senha"), TelUsuSen));
    PassTxtUsu = new QLineEdit(TelUsuSen);
    PassTxtUsu->setObjectName(QStringLiteral("PassTxtUsu"));
    PassTxtUsu->setEchoMode(QLineEdit::Password);
    PassTxtUsu->setMaxLength(6);
    ll->addWidget(PassTxtUsu);
    SpeedButtonCancela = new QPushButton(QStringLiteral("Cancela"), TelUsuSen);
    SpeedButtonCancela->setObjectName(QStringLiteral("SpeedButtonCancela"));
    ll->addWidget(SpeedButtonCancela);
    TelUsuSen->hide();
    connect(SpeedButtonCancela, &QPushButton::clicked, this, [this] {
        session().UsuCan = 1;
        close();
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &TRepFor001::Timer1Timer);

    WindowStyle ws;
    ws.fontSize10 = true;
    ws.restingColour = bgrColour(Colours::RestingMain);
    ws.mainPanel = Tela1;
    styleWindow(this, ws);
    qApp->installEventFilter(this);

    if (!DMTab)
        new TDMTab(qApp);
}

void TRepFor001::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    CenterPanel(this, TelUsuSen);
}

void TRepFor001::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &TRepFor001::FormActivate);
}

void TRepFor001::FormActivate()
{
    if (activating_ || closing_ || startFailed_)
        return;
    activating_ = true;
    Session& s = session();
    if (s.JaFez == 1) {
        StartUp(*DMTab, s).readPhoneOrderFolder();
        s.HaPed = 0;
        laterActivation();
    } else {
        firstActivation();
    }
    activating_ = false;
}

void TRepFor001::firstActivation()
{
    Session& s = session();
    LBNomUsu->setText(QStringLiteral(" "));
    Tela1->setCurrentIndex(0);
    StartUp st(*DMTab, s);
    st.notify = [](const QString& t) { Messages::plain(t); };
    st.onStep = [] { QCoreApplication::processEvents(); };
    const StartUp::Outcome out = st.run(ArqDir::defaultFile());
    if (!out.ok) {
        startFailed_ = true;
        ShowMessageForm(out.message);
        endProgram();
        return;
    }
    LBCam->setText(QStringLiteral("Dados: ") + s.GuardaCaminho + QStringLiteral("  - Vídeo: ") + s.NomArqG);
    ShowLoginPanelIfUsers();
    if (s.ConUsu == 0)
        RodaPeTela1->show();
    if (TelUsuSen->isVisible()) {
        DBGrid2->setFocus();
    } else {
        DBGridCli->setFocus();
        Timer1->start();
    }
    emit started();
}

void TRepFor001::ShowLoginPanelIfUsers()
{
    Session& s = session();
    s.ConUsu = 0;
    try {
        SharedQuery& q = DMTab->Q(QStringLiteral("QUsuSen"));
        q.open(QStringLiteral("select * from UsuSen"));
        s.ConUsu = q.hasRow() ? 1 : 0;
    } catch (const DbError&) {
        s.ConUsu = 0;
    }
    s.CodUsu = 0;
    s.NomUsu.clear();
    if (s.ConUsu == 1) {
        Tela1->hide();
        TelUsuSen->show();
        TelUsuSen->raise();
        CenterPanel(this, TelUsuSen);
        DBGrid2->setFocus();
    } else {
        Tela1->show();
        TelUsuSen->hide();
    }
}

void TRepFor001::laterActivation()
{
    if (Tela1->currentIndex() == 0)
        DBGridCli->setFocus();
    else if (Tela1->currentIndex() == 2)
        TabSheet1->setFocus();
    serveHandOvers();
}

void TRepFor001::serveHandOvers()
{
    Session& s = session();
    WindowRegistry& reg = windowRegistry();
    QString name;
    int customer = 0;
    try {
        SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
        name = q.text(QStringLiteral("NOME"));
        customer = q.integer(QStringLiteral("CODIGO"));
    } catch (const DbError&) {
    }
    struct Kind {
        int* field;
        const char* window;
        const char* label;
    };
    const Kind kinds[] = {
        {&s.BonTra, "TRepForDet085", "Bonificacão: "},
        {&s.GarTra, "TRepForDet067", "GARANTIA: "},
        {&s.OrcTra, "TRepForDet004", "ORÇAMENTO: "},
    };
    for (const Kind& k : kinds) {
        if (*k.field == 0)
            continue;
        const int number = *k.field;
        *k.field = 0;
        const QString win = QString::fromLatin1(k.window);
        if (!reg.isAvailable(win))
            continue;
        QWidget* w = reg.open(win);
        if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
            e->setHandOver({number, 1, customer, QString::fromUtf8(k.label) + name});
        s.CodCliGuarda = customer;
        reg.showModeless(win);
    }
    if (s.PedTra != 0) {
        const int number = s.PedTra;
        s.PedTra = 0;
        const QString win = QStringLiteral("TRepForDet037");
        if (customer == 0) {
            ShowMessageForm(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        } else if (reg.isAvailable(win)) {
            QWidget* w = reg.open(win);
            if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
                e->setHandOver({number, 0, customer, QStringLiteral("Pedido: ") + name});
            reg.showModal(win);
        }
    }
    s.PedTra = 0;
    s.GarTra = 0;
}

void TRepFor001::Timer1Timer()
{
    Session& s = session();
    if (s.parAt(42) == u'S' && s.SouPreposto == 0) {
        if (OrderLookout* l = orderLookout()) {
            l->ScanCloudOrderFolder();
            l->CheckServerOrders();
        }
    }
}

bool TRepFor001::eventFilter(QObject* o, QEvent* e)
{
    // Key preview: the window sees every key of its own controls first.
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Escape && Tela1->isVisible()) {
                const int i = Tela1->currentIndex();
                if (i >= 1 && i <= 3) {
                    Tela1->setCurrentIndex(i - 1);
                    return true;
                }
            } else if (!TelUsuSen->isVisible() && Tela1->currentIndex() == 0 && !CamPes->hasFocus()
                       && !DBGridCli->hasFocus() && !ke->text().isEmpty() && ke->text().at(0).isPrint()) {
                // typing anywhere on the customer tab starts a search
                CamPes->setFocus();
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

bool TRepFor001::requestClose()
{
    return close();
}

void TRepFor001::closeEvent(QCloseEvent* e)
{
    if (startFailed_ || closing_) {
        e->accept();
        return;
    }
    if (!FormClose()) {
        e->ignore();
        return;
    }
    closing_ = true;
    Timer1->stop();
    e->accept();
}

bool TRepFor001::FormClose()
{
    Session& s = session();
    if (s.HaPed == 1)
        Messages::plain(QStringLiteral("ANTES DE SAIR - QUERO LEMBRAR QUE VC TEM PEDIDO(S) PARA RECEBER DAS NUVENS"));
    if (s.UsuCan == 0 && (s.parAt(43) == u'S' || s.parAt(43) == u'0') && s.JaFez == 1) {
        int code = 0;
        QDate last;
        try {
            SharedQuery& q = DMTab->Q(QStringLiteral("QConCop"));
            q.open(QStringLiteral("select * from CONCOP where CODIGO = 1"));
            code = q.integer(QStringLiteral("CODIGO"));
            last = q.value(QStringLiteral("DATACOPIA")).toDate();
        } catch (const DbError&) {
            code = 0;
        }
        if (code == 0 || code == 1) {
            const int days = last.isValid() ? int(last.daysTo(QDate::currentDate())) : 10;
            const QString label = last.isValid() ? last.toString(QStringLiteral("dd/MM/yyyy"))
                                                 : QStringLiteral("SEM CÓPIA DE SEGRURANÇA");
            WindowRegistry& reg = windowRegistry();
            const QString win = QStringLiteral("TRepForDet171");
            if (reg.isAvailable(win)) {
                QWidget* w = reg.open(win);
                w->setProperty("NrDias", days);
                w->setProperty("LblSobreCopia", label);
                reg.showModal(win);
            }
        }
    }
    if (s.NaoSair == 1) {
        s.NaoSair = 0;
        CamPes->setFocus();
        return false;
    }
    return true;
}

void TRepFor001::endProgram()
{
    QTimer::singleShot(0, this, [this] {
        close();
        QCoreApplication::exit(startFailed_ ? 1 : 0);
    });
}
