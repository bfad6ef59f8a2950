#include "app/main_window_001.h"

#include "app/central_update.h"
#include "app/customer_list_page_001.h"
#include "app/document_handovers_001.h"
#include "app/login_panel_001.h"
#include "app/main_close_001.h"
#include "app/main_menu_001.h"
#include "app/update_panels.h"
#include "registries/birthdays.h"

#include "app/customer_list.h"
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_group_panels.h"
#include "registries/customers/customer_notes_panel.h"
#include "app/login.h"
#include "app/login_check.h"
#include "app/minimize_all.h"
#include "app/sales_documents.h"
#include "app/screen_settings.h"
#include "app/startup.h"
#include "data/arq_dir.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/parameters.h"
#include "data/session.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_app_import.h"
#include "platform/core/app_settings.h"
#include "platform/core/shared_routines.h"
#include "reports/quotas/quota_chart_panel.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/minimize_all_hook.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"
#include "ui/window_placement.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
void shrinkBarCaptionsToWidth(QWidget* bar, int width)
{
    const QList<QAbstractButton*> buttons = bar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (qreal pt = 9.5; pt >= 6 && bar->layout()->minimumSize().width() > width; pt -= 0.5) {
        for (QAbstractButton* b : buttons) {
            QFont f = b->font();
            f.setPointSizeF(pt);
            b->setFont(f);
        }
        bar->layout()->invalidate();
    }
}
}

TRepFor001::TRepFor001(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("  S. Quib K.M."));
    setObjectName(QStringLiteral("RepFor001"));
    WindowPlacement::setMainWindow(this);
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

    if (!DMTab)
        new TDMTab(qApp);
    list_ = std::make_unique<CustomerList>(*DMTab);
    login_ = std::make_unique<Login>(*DMTab, s);
    // the user's own local database may know a newer central publication
    login_->afterMove = [this] { checkCentralUpdate(); };
    loginCheck_ = new LoginCheck(*login_, {}, this);
    connect(loginCheck_, &LoginCheck::matched, this, &TRepFor001::loggedIn);
    docs_ = std::make_unique<SalesDocuments>(*DMTab, s, *list_, windowRegistry());
    dispatcher_ = std::make_unique<MenuDispatcher>(*DMTab, s, windowRegistry(), *login_, *docs_, *this);
    // the windows' minimise pictures reach the main window and the listed windows through it
    MinimizeAll::setHook([w = QPointer<TRepFor001>(this)] {
        if (w)
            MinimizeOpenForms(*DMTab, windowRegistry(), w);
    });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    PnlMenu = new QFrame(this);
    PnlMenu->setObjectName(QStringLiteral("PnlMenu"));
    root->addWidget(PnlMenu);
    menu_ = std::make_unique<MainMenu001>(this, PnlMenu, *dispatcher_);

    Tela1 = new QTabWidget(this);
    TelAni = new BirthdayPanel(Tela1);
    TelAni->hide();
    connect(TelAni, &BirthdayPanel::returned, this, [this] {
        session().CodCliGuarda = list_->TakeCurrentCustomerCode();
        focusCustomerList();
    });
    Tela1->setObjectName(QStringLiteral("Tela1"));
    // the panels over the customer list are made before the update panels, the list itself
    // after them, as the focus order has them
    page_ = new CustomerListPage001(*DMTab, *list_, *docs_, *dispatcher_, Tela1);
    TelaCliObls = page_->TelaCliObls;
    TelaGru = page_->TelaGru;
    TelaContatos = page_->TelaContatos;
    TelaNumCli = page_->TelaNumCli;
    TelaDebCli2 = page_->TelaDebCli2;
    connect(page_, &CustomerListPage001::listFocusWanted, this, &TRepFor001::focusCustomerList);
    connect(page_, &CustomerListPage001::situationShown, this, &TRepFor001::showCustomerSituation);
    TelaConGer = new GeneralUpdatePanel(*DMTab, s, Tela1);
    TelaCon = new SellerUpdatePanel(*DMTab, s, Tela1);
    connect(TelaConGer, &GeneralUpdatePanel::updated, this, &TRepFor001::afterCentralUpdate);
    connect(TelaConGer, &GeneralUpdatePanel::sellerWanted, TelaCon, &SellerUpdatePanel::ShowSellerUpdatePanel);
    connect(TelaConGer, &GeneralUpdatePanel::closed, this, [this] {
        TelaCon->hide();
        focusCustomerList();
    });
    connect(TelaCon, &SellerUpdatePanel::updated, this, &TRepFor001::afterCentralUpdate);
    connect(TelaCon, &SellerUpdatePanel::closed, this, [this] { focusCustomerList(); });
    page_->buildList(*menu_);
    CamPes = page_->CamPes;
    DBGridCli = page_->DBGridCli;
    TelaRodaPe2 = page_->TelaRodaPe2;
    TelIma = page_->TelIma;
    MostraCampo = page_->MostraCampo;
    SpeedButton22 = page_->SpeedButton22;
    SpeedButton23 = page_->SpeedButton23;
    Tela1->addTab(page_, QStringLiteral("Clientes  (F2 - cadastro)"));
    TabOpcoes = new QWidget(Tela1);
    TabOpcoes->setObjectName(QStringLiteral("TabSheet2"));
    Tela1->addTab(TabOpcoes, QStringLiteral("Opções"));
    TabSheet1 = new QWidget(Tela1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->setFocusPolicy(Qt::StrongFocus);
    Tela1->addTab(TabSheet1, QStringLiteral("Desemp.  cotas"));
    auto* quotaTab = new QVBoxLayout(TabSheet1);
    quotaTab->setContentsMargins(0, 0, 0, 0);
    auto* quotaCharts = new QuotaChartPanel(TabSheet1);
    quotaTab->addWidget(quotaCharts);
    TabSheet1->setFocusProxy(quotaCharts->CodigoRep);
    root->addWidget(Tela1, 1);
    connect(Tela1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0)
            focusCustomerList();
        else if (i == 2)
            TabSheet1->setFocus();
    });

    RodaPeTela1 = new QFrame(this);
    RodaPeTela1->setObjectName(QStringLiteral("RodaPeTela1"));
    auto* fl = new QHBoxLayout(RodaPeTela1);
    LBNomUsu = new QLabel(QStringLiteral(" "), RodaPeTela1);
    LBNomUsu->setObjectName(QStringLiteral("LBNomUsu"));
    SituacaoCliente = new QLabel(RodaPeTela1);
    SituacaoCliente->setObjectName(QStringLiteral("SituacaoCliente"));
    GruCli = new QLabel(RodaPeTela1);
    GruCli->setObjectName(QStringLiteral("GruCli"));
    LBCam = new QLabel(RodaPeTela1);
    LBCam->setObjectName(QStringLiteral("LBCam"));
    fl->addWidget(LBNomUsu);
    fl->addWidget(SituacaoCliente);
    fl->addWidget(GruCli);
    fl->addStretch(1);
    fl->addWidget(LBCam);
    root->addWidget(RodaPeTela1);

    // The login panel floats over the window, centred.
    loginPanel_ = new LoginPanel001(this);
    TelUsuSen = loginPanel_;
    DBGrid2 = loginPanel_->DBGrid2;
    PassTxtUsu = loginPanel_->PassTxtUsu;
    SpeedButtonCancela = loginPanel_->SpeedButtonCancela;
    connect(SpeedButtonCancela, &QPushButton::clicked, this, [this] {
        session().UsuCan = 1;
        close();
    });
    connect(PassTxtUsu, &QLineEdit::textChanged, this, &TRepFor001::PassTxtUsuChange);

    Timer1 = new QTimer(this);
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &TRepFor001::Timer1Timer);
    if (OrderLookout* l = orderLookout())
        l->setTimer(Timer1);

    menu_->buildOptionPanels(TabOpcoes);
    menu_->buildMenu();
    SpeedButton108 = menu_->SpeedButton108;
    connect(SpeedButton108, &QPushButton::clicked, this, &TRepFor001::SpeedButton108Click);
    menu_->addClosingAreas({Tela1, DBGridCli, DBGridCli->viewport(), TelUsuSen, DBGrid2, TabSheet1, TelaDebCli2});

    WindowStyle ws;
    ws.fontSize10 = true;
    ws.restingColour = bgrColour(Colours::RestingMain);
    ws.mainPanel = Tela1;
    styleWindow(this, ws);
    // The captions of the menu bar and of the footer are set for wide screens: on a narrower
    // one they get a smaller size until the bar fits, so the window never outgrows the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const int width = screen->availableGeometry().width();
        shrinkBarCaptionsToWidth(PnlMenu, width);
        shrinkBarCaptionsToWidth(TelaRodaPe2, width - 40); // inside the tab page's margins
    }
    // Key preview and the hover areas: the window sees every event of its controls first.
    qApp->installEventFilter(this);
    menu_->HideTaggedPanels(0);
}

void TRepFor001::SpeedButton22Click() { page_->SpeedButton22Click(); }
void TRepFor001::SpeedButton23Click() { page_->SpeedButton23Click(); }

void TRepFor001::ShowMenuPanel(int tag) { menu_->ShowMenuPanel(tag); }
QAbstractButton* TRepFor001::menuButton(const QString& handler) const { return menu_->menuButton(handler); }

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
        if (OrderLookout* l = orderLookout())
            l->resetCount();
        // A window may have left QUsu on another agency record, or on none.
        ReopenAgencyRecord(*DMTab, s);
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
    if (const QString exposed = AppSettings::exposureWarning(); !exposed.isEmpty())
        Messages::plain(exposed, {}, Messages::Icon::Warning);
    LBCam->setText(QStringLiteral("Dados: ") + s.GuardaCaminho + QStringLiteral("  - Vídeo: ") + s.NomArqG);
    list_->LoadCustomerList();
    page_->syncGrid();
    checkCentralUpdate();
    if (!ShowLoginPanelIfUsers())
        return;
    if (s.ConUsu == 0) {
        RodaPeTela1->show();
        TelAni->ShowTodaysBirthdays();
    }
    menu_->setTarvelaCaption();
    menu_->refreshMenuAvailability();
    if (s.ConUsu == 1) {
        DBGrid2->setFocus();
    } else {
        focusCustomerList();
        Timer1->start();
    }
    emit started();
}

void TRepFor001::checkCentralUpdate()
{
    CheckCentralUpdate([this] { TelaCon->ShowSellerUpdatePanel(); }, [this] { TelaConGer->ShowGeneralUpdatePanel(); });
}

void TRepFor001::afterCentralUpdate()
{
    Session& s = session();
    RelocateCustomer(list_->TakeCurrentCustomerCode());
    ReopenAgencyRecord(*DMTab, s);
    focusCustomerList();
}

bool TRepFor001::ShowLoginPanelIfUsers()
{
    Session& s = session();
    // unread, the users cannot be told from none: nobody enters without the panel
    if (!runUserStep([&] { return login_->usersExist(); })) {
        startFailed_ = true;
        endProgram();
        return false;
    }
    if (s.ConUsu == 1) {
        loginPanel_->showUsers(login_->users());
        Tela1->hide();
        PnlMenu->hide();
        RodaPeTela1->hide();
        TelUsuSen->show();
        TelUsuSen->raise();
        CenterPanel(this, TelUsuSen);
        DBGrid2->setFocus();
    } else {
        Tela1->show();
        PnlMenu->show();
        TelUsuSen->hide();
    }
    return true;
}

void TRepFor001::PassTxtUsuChange()
{
    Session& s = session();
    if (s.ConUsu != 1 || !TelUsuSen->isVisible())
        return;
    const std::optional<int> user = loginPanel_->chosenUser();
    if (!user)
        return;
    loginCheck_->request(*user, PassTxtUsu->text());
}

void TRepFor001::loggedIn(int codUsu)
{
    Session& s = session();
    // a check that ends after the panel went away, or for a user no longer chosen, logs nobody in
    if (s.ConUsu != 1 || !TelUsuSen->isVisible() || loginPanel_->chosenUser() != codUsu)
        return;
    loginPanel_->clearPassword();
    // who may not work sees nothing of the program: the seller is checked first
    const Login::Outcome admitted = login_->admitUser(codUsu);
    LBNomUsu->setText(s.NomUsu);
    if (admitted.endProgram) {
        endRefusedLogin();
        return;
    }
    Tela1->show();
    PnlMenu->show();
    RodaPeTela1->show();
    TelUsuSen->hide();
    focusCustomerList();
    if (login_->enterUserFolder().endProgram) {
        endRefusedLogin();
        return;
    }
    focusCustomerList();
    menu_->refreshMenuAvailability();
    TelAni->ShowTodaysBirthdays();
    Timer1->start();
}

void TRepFor001::laterActivation()
{
    if (session().ConUsu == 1) {
        // still at the login panel: its controls keep the focus
        if (!TelUsuSen->isAncestorOf(QApplication::focusWidget()))
            DBGrid2->setFocus();
        return;
    }
    // an update panel over the window keeps the focus whatever the page
    if (Tela1->currentIndex() == 0 || passwordPanel())
        focusCustomerList();
    else if (Tela1->currentIndex() == 2)
        TabSheet1->setFocus();
    menu_->setTarvelaCaption();
    menu_->refreshMenuAvailability();
    if (session().ConUsu == 0)
        RelocateCustomer(session().CodCliGuarda);
    ServeDocumentHandOvers(*DMTab, session(), windowRegistry(), *list_, [this](int code) { RelocateCustomer(code); });
}

void TRepFor001::Timer1Timer()
{
    Session& s = session();
    if (Parameters::current(s).isOn(ParPos::AviPed) && s.SouPreposto == 0) {
        // A tick that falls while a check runs or a look-out message is open is skipped.
        if (OrderLookout* l = orderLookout(); l && !l->busy()) {
            l->ScanCloudOrderFolder();
            l->CheckServerOrders();
        }
    }
}

void TRepFor001::showCustomerSituation(const CustomerList::Footer& f)
{
    GruCli->setText(f.group);
    SituacaoCliente->setText(f.situation);
    SituacaoCliente->setStyleSheet(f.alert ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
    paintMainPanel(RodaPeTela1, f.alert ? 0xFFEAEA : 0xFFFFFF);
}

CustomerList::Row TRepFor001::currentCustomer()
{
    return list_->current();
}

void TRepFor001::SpeedButton108Click()
{
    session().CodCliGuarda = list_->TakeCurrentCustomerCode();
    {
        TDMServidor phone;
        PhoneAppImport(*DMTab, phone).run();
    }
    RelocateCustomer(session().CodCliGuarda);
}

void TRepFor001::RelocateCustomer(int code) { page_->RelocateCustomer(code); }

void TRepFor001::markCustomerListStale() { list_->markStale(); }
bool TRepFor001::hasPanel(const QString& name) const { return page_->hasPanel(name); }
void TRepFor001::showPanel(const QString& name) { page_->showPanel(name); }
void TRepFor001::closeMainWindow() { close(); }
void TRepFor001::setLookoutInterval(int ms) { Timer1->setInterval(ms); }

bool TRepFor001::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Enter)
        menu_->entered(o);
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride)
        && passwordPanelKey(o, static_cast<QKeyEvent*>(e)))
        return true;
    if (loginPanel_->panelEvent(o, e))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (o == DBGridCli)
            return page_->gridKey(ke);
        if (o == CamPes)
            return page_->searchFieldKey(ke);
        if (o == MostraCampo && ke->key() == Qt::Key_Escape) {
            SpeedButton22Click();
            return true;
        }
        // Key preview: the window sees every key of its own controls first.
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            if (ke->key() == Qt::Key_Escape) {
                menu_->HideTaggedPanels(0);
                // the quota tab's fields and charts move the tabs themselves
                if (const auto* quota = TabSheet1->findChild<QuotaChartPanel*>(); quota && quota->takesEscape(o))
                    return false;
                if (Tela1->isVisible()) {
                    const int i = Tela1->currentIndex();
                    if (i >= 1 && i <= 3) {
                        Tela1->setCurrentIndex(i - 1);
                        return true;
                    }
                }
            } else if (!TelUsuSen->isVisible() && Tela1->currentIndex() == 0 && !CamPes->hasFocus()
                       && !DBGridCli->hasFocus() && !TelIma->isVisible() && !ke->text().isEmpty()
                       && ke->text().at(0).isPrint() && Tela1->widget(0)->isAncestorOf(w)) {
                // typing anywhere on the customer tab starts a search; the panels over the
                // list keep their own keys
                CamPes->setFocus();
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

std::optional<TRepFor001::PasswordPanel> TRepFor001::passwordPanel() const
{
    if (session().ConUsu == 1 && TelUsuSen->isVisible())
        return PasswordPanel{TelUsuSen, DBGrid2, PassTxtUsu, DBGrid2};
    if (TelaConGer->isVisible())
        return PasswordPanel{TelaConGer, nullptr, TelaConGer->Edit2, TelaConGer->Edit2};
    if (TelaCon->isVisible())
        return PasswordPanel{TelaCon, TelaCon->GridCon, TelaCon->PassTxt, TelaCon->PassTxt};
    return std::nullopt;
}

void TRepFor001::focusCustomerList()
{
    const auto p = passwordPanel();
    if (!p || p->panel == TelUsuSen) {
        DBGridCli->setFocus();
        return;
    }
    if (!p->panel->isAncestorOf(QApplication::focusWidget()))
        p->box->setFocus();
}

// While a password panel is up, every key of this window belongs to it: a key aimed at any
// other control (the list under it, its search field) is taken from it, and a typed character
// goes to the password box.
bool TRepFor001::passwordPanelKey(QObject* o, QKeyEvent* k)
{
    const auto p = passwordPanel();
    if (!p)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !(w == this || isAncestorOf(w)) || w == p->box)
        return false;
    // the panel's grid keeps its own keys (arrows, Enter, Esc), but a typed character is the
    // password's: a search in the grid would choose another row without a word
    if (w == p->panel || p->panel->isAncestorOf(w)) {
        if (!p->grid || (w != p->grid && !p->grid->isAncestorOf(w)))
            return false;
        if (k->type() != QEvent::KeyPress || k->text().isEmpty() || !k->text().at(0).isPrint()
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
    }
    if (k->type() == QEvent::KeyPress && !k->text().isEmpty() && k->text().at(0).isPrint()) {
        p->box->setFocus();
        QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(p->box, &copy);
    } else if (k->type() == QEvent::KeyPress) {
        p->home->setFocus();
    }
    return true;
}

bool TRepFor001::requestClose()
{
    return close();
}

void TRepFor001::endOnSessionSignal()
{
    if (closing_)
        return;
    closing_ = true;
    Timer1->stop();
    CloseForSessionEnd(this, DMTab);
    close();
    QCoreApplication::exit(0);
}

void TRepFor001::closeEvent(QCloseEvent* e)
{
    if (startFailed_ || closing_) {
        e->accept();
        return;
    }
    // The program ends with its main window, but only on the clerk's word: the questions of
    // the close come before any other window is touched, so "Não quero sair" keeps every window
    // and what is typed in it. Then every other window is asked; none closes until all agreed,
    // and each then closes as its own close does (saving, asking); one that stays keeps the
    // main window open too.
    if (!FormClose()) {
        e->ignore();
        return;
    }
    if (!mustEnd_ && !EveryOtherWindowAgrees(this)) {
        e->ignore();
        return;
    }
    if (!closeEveryOtherWindow(this) && !mustEnd_) {
        e->ignore();
        return;
    }
    closing_ = true;
    Timer1->stop();
    e->accept();
    if (DMTab)
        DMTab->disconnectAll();
    emit ended();
}

bool TRepFor001::FormClose()
{
    Session& s = session();
    RemindBeforeClose(*DMTab, s);
    if (s.NaoSair == 1) {
        s.NaoSair = 0;
        if (!mustEnd_) {
            CamPes->setFocus();
            return false;
        }
    }
    return true;
}

void TRepFor001::endRefusedLogin()
{
    mustEnd_ = true;
    close();
}

void TRepFor001::endProgram()
{
    QTimer::singleShot(0, this, [this] {
        close();
        QCoreApplication::exit(startFailed_ ? 1 : 0);
    });
}
