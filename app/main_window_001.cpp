#include "app/main_window_001.h"

#include "app/app_store.h"
#include "app/central_update.h"
#include "app/update_panels.h"
#include "data/best_effort.h"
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
#include "tools/header_import.h"
#include "ui/colours.h"
#include "ui/grid_columns.h"
#include "ui/messages.h"
#include "ui/minimize_all_hook.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"
#include "ui/window_placement.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDialog>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {
const unsigned kOptionNormal = 0xE9AD78;
const unsigned kOptionHover = 0xFFAE06;
const unsigned kMenuBar = 0xEBEBEB;
const unsigned kSubPanel = 0xD6D6D6;

void paint(QWidget* w, unsigned bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, bgrColour(bgr));
    p.setColor(QPalette::Button, bgrColour(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}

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

    Tela1 = new QTabWidget(this);
    TelAni = new BirthdayPanel(Tela1);
    TelAni->hide();
    connect(TelAni, &BirthdayPanel::returned, this, [this] {
        session().CodCliGuarda = list_->TakeCurrentCustomerCode();
        focusCustomerList();
    });
    Tela1->setObjectName(QStringLiteral("Tela1"));
    TelaCliObls = new CustomerNotesPanel(*DMTab, *this, CustomerNotesPanel::mainWindow(), Tela1);
    TelaGru = new GroupPanel(*DMTab, *this, Tela1);
    TelaContatos = new ContactsPanel(*DMTab, *this, Tela1);
    TelaNumCli = new NumbersPanel(*DMTab, *this, Tela1);
    TelaDebCli2 = new CustomerDebtsPanel(*DMTab, *this, CustomerDebtsPanel::mainWindow(), Tela1);
    for (QWidget* p : std::initializer_list<QWidget*>{TelaCliObls, TelaGru, TelaContatos, TelaNumCli, TelaDebCli2})
        p->hide();
    connect(TelaGru, &GroupPanel::numbersRequested, TelaNumCli, &NumbersPanel::ShowCustomerNumbers);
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
    auto* customers = new QWidget(Tela1);
    buildCustomerTab(customers);
    Tela1->addTab(customers, QStringLiteral("Clientes  (F2 - cadastro)"));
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
    TelUsuSen = new QFrame(this);
    TelUsuSen->setObjectName(QStringLiteral("TelUsuSen"));
    TelUsuSen->setFrameShape(QFrame::StyledPanel);
    TelUsuSen->setAutoFillBackground(true);
    TelUsuSen->resize(480, 330);
    auto* ll = new QVBoxLayout(TelUsuSen);
    ll->addWidget(new QLabel(QStringLiteral("Usuário do sistema "), TelUsuSen));
    users_ = new QStandardItemModel(this);
    DBGrid2 = new QTableView(TelUsuSen);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(users_);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->verticalHeader()->hide();
    ll->addWidget(DBGrid2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Forneça a senha"), TelUsuSen));
    PassTxtUsu = new QLineEdit(TelUsuSen);
    PassTxtUsu->setObjectName(QStringLiteral("PassTxtUsu"));
    PassTxtUsu->setEchoMode(QLineEdit::Password);
    PassTxtUsu->setMaxLength(Login::kPasswordLength);
    ll->addWidget(PassTxtUsu);
    SpeedButtonCancela = new QPushButton(QStringLiteral("Cancela"), TelUsuSen);
    SpeedButtonCancela->setObjectName(QStringLiteral("SpeedButtonCancela"));
    ll->addWidget(SpeedButtonCancela);
    TelUsuSen->hide();
    connect(SpeedButtonCancela, &QPushButton::clicked, this, [this] {
        session().UsuCan = 1;
        close();
    });
    connect(DBGrid2, &QTableView::clicked, PassTxtUsu, [this] { PassTxtUsu->setFocus(); });
    connect(PassTxtUsu, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString n = Login::normaliseTyped(t);
        if (n != t) {
            const int pos = PassTxtUsu->cursorPosition();
            PassTxtUsu->setText(n);
            PassTxtUsu->setCursorPosition(pos);
        }
    });
    connect(PassTxtUsu, &QLineEdit::textChanged, this, &TRepFor001::PassTxtUsuChange);

    Timer1 = new QTimer(this);
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &TRepFor001::Timer1Timer);
    if (OrderLookout* l = orderLookout())
        l->setTimer(Timer1);

    buildOptionPanels(TabOpcoes);
    buildMenu();
    closingAreas_ << Tela1 << DBGridCli << DBGridCli->viewport() << TelUsuSen << DBGrid2 << TabSheet1
                  << TelaDebCli2;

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
    HideTaggedPanels(0);
}

void TRepFor001::buildCustomerTab(QWidget* tab)
{
    auto* cl = new QVBoxLayout(tab);
    CamPes = new QLineEdit(tab);
    CamPes->setObjectName(QStringLiteral("CamPes"));
    DBGridCli = new QTableView(tab);
    DBGridCli->setObjectName(QStringLiteral("DBGridCli"));
    DBGridCli->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCli->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCli->setTabKeyNavigation(false);
    DBGridCli->verticalHeader()->hide();
    DBGridCli->setModel(list_->model());
    DBGridCli->setToolTip(QStringLiteral("F5 - Email para o cliente  /  Clique duas vezes no campo para visualiza - copiar / <ENTER> Faz pedido para o cliente posicionado"));
    const int widths[] = {37, 255, 157, 46, 101, 101, 83, 55, 107, 378};
    for (int c = 0; c < CustomerListModel::kGridColumns; ++c)
        DBGridCli->setColumnWidth(c, widths[c]);
    GridColumns::fitOnOpening(DBGridCli); // a key narrows the rows under the widths fitted at opening
    DBGridCli->horizontalHeader()->setSectionsClickable(true);
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        list_->DBGridCliTitleClick(c);
        syncGrid();
    });
    connect(DBGridCli, &QTableView::doubleClicked, this, &TRepFor001::ShowSelectedCell);
    connect(list_->model(), &QAbstractItemModel::modelReset, this, [this] {
        for (int c = CustomerListModel::kGridColumns; c < list_->model()->columnCount(); ++c)
            DBGridCli->setColumnHidden(c, true);
    });
    list_->onSearchFieldSet = [this](const QString& t) {
        settingSearchField_ = true;
        CamPes->setText(t);
        CamPes->end(false);
        settingSearchField_ = false;
    };
    connect(CamPes, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (settingSearchField_)
            return;
        list_->searchFieldChanged(t);
        syncGrid();
    });
    cl->addWidget(CamPes);
    cl->addWidget(DBGridCli, 1);

    TelaRodaPe2 = new QFrame(tab);
    TelaRodaPe2->setObjectName(QStringLiteral("TelaRodaPe2"));
    auto* fl = new QHBoxLayout(TelaRodaPe2);
    fl->setContentsMargins(0, 0, 0, 0);
    for (const MenuEntry& e : menuEntries())
        if (e.place == MenuPlace::Footer)
            fl->addWidget(entryButton(e, TelaRodaPe2, false));
    fl->addStretch(1);
    cl->addWidget(TelaRodaPe2);

    // the cell viewer
    TelIma = new QFrame(tab);
    TelIma->setObjectName(QStringLiteral("TelIma"));
    TelIma->setFrameShape(QFrame::StyledPanel);
    TelIma->setAutoFillBackground(true);
    auto* vl = new QHBoxLayout(TelIma);
    MostraCampo = new QLineEdit(TelIma);
    MostraCampo->setObjectName(QStringLiteral("MostraCampo"));
    MostraCampo->setReadOnly(true);
    MostraCampo->setAlignment(Qt::AlignCenter);
    vl->addWidget(MostraCampo, 1);
    SpeedButton22 = new QPushButton(QStringLiteral("Retorna"), TelIma);
    SpeedButton22->setObjectName(QStringLiteral("SpeedButton22"));
    SpeedButton23 = new QPushButton(QStringLiteral("Copia"), TelIma);
    SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
    vl->addWidget(SpeedButton22);
    vl->addWidget(SpeedButton23);
    connect(SpeedButton22, &QPushButton::clicked, this, &TRepFor001::SpeedButton22Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &TRepFor001::SpeedButton23Click);
    TelIma->resize(700, 60);
    TelIma->hide();
}

QAbstractButton* TRepFor001::entryButton(const MenuEntry& e, QWidget* parent, bool flat)
{
    auto* b = new QPushButton(QString::fromUtf8(e.caption), parent);
    const QString handler = QString::fromLatin1(e.handler);
    b->setObjectName(handler.endsWith(QLatin1String("Click")) ? handler.chopped(5) : handler);
    b->setFlat(flat);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    buttons_.insert(handler, b);
    const MenuEntry* entry = &e;
    connect(b, &QPushButton::clicked, this, [this, entry] {
        if (std::strcmp(entry->handler, "CaoPagRecClick") == 0 || std::strcmp(entry->handler, "EnvEmaClick") == 0)
            ResetMenuButtonColours();
        dispatcher_->run(*entry);
    });
    return b;
}

QFrame* TRepFor001::menuPanel(const QString& name, int tag, QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setProperty("Tag", tag);
    p->setFrameShape(QFrame::StyledPanel);
    taggedPanels_ << p;
    return p;
}

void TRepFor001::buildMenu()
{
    paint(PnlMenu, kMenuBar);
    PnlMenu->setFixedHeight(22);
    auto* bar = new QHBoxLayout(PnlMenu);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addSpacing(18);
    QHash<int, QToolButton*> dropButtons;
    const auto dropButton = [&](const MenuDropDown& d) {
        auto* b = new QToolButton(PnlMenu);
        b->setObjectName(QString::fromLatin1(d.button));
        b->setText(QString::fromUtf8(d.caption));
        b->setAutoRaise(true);
        hoverDropDowns_.insert(b, d.tag);
        dropButtons.insert(d.tag, b);
        bar->addWidget(b);
    };
    const auto clickButton = [&](const char* handler) {
        const MenuEntry* e = findMenuEntry(handler);
        auto* b = new QToolButton(PnlMenu);
        const QString h = QString::fromLatin1(handler);
        b->setObjectName(h.chopped(5));
        b->setText(QString::fromUtf8(e->caption));
        b->setAutoRaise(true);
        closingAreas_ << b;
        buttons_.insert(h, b);
        connect(b, &QToolButton::clicked, this, [this, e] { dispatcher_->run(*e); });
        bar->addWidget(b);
    };
    const auto dd = menuDropDowns();
    dropButton(dd[0]);
    dropButton(dd[1]);
    dropButton(dd[2]);
    clickButton("SDBFazPedClick");
    clickButton("SBPConPedDirClick");
    clickButton("SDBFazOrcClick");
    clickButton("SBPConOrcDirClick");
    dropButton(dd[4]);
    dropButton(dd[3]);
    clickButton("SDBConProClick");
    clickButton("SDBEnvPedFabClick");
    clickButton("SDBEnvPedCenClick");
    clickButton("SDBRecPedFAbClick");
    bar->addStretch(1);

    for (const MenuDropDown& d : dd) {
        QFrame* drop = menuPanel(QString::fromLatin1(d.panel), d.tag, this);
        paint(drop, kMenuBar);
        if (d.tag == 1) {
            auto* l = new QVBoxLayout(drop);
            l->addWidget(new QLabel(windowTitle().trimmed(), drop));
            l->addWidget(new QLabel(QStringLiteral("Mais de 20 anos no mercado"), drop));
            l->addWidget(new QLabel(QStringLiteral("Versão : 5.01"), drop));
            drop->resize(320, 120);
            continue;
        }
        auto* labels = new QVBoxLayout;
        int rows = 0, most = 0;
        const int labelWidth = 230, panelWidth = 330;
        for (const MenuCategory& c : menuCategories()) {
            if (c.place != d.place)
                continue;
            auto* lab = new QLabel(QString::fromUtf8(c.labelCaption), drop);
            lab->setObjectName(QString::fromLatin1(c.label));
            labels->addWidget(lab);
            ++rows;
            QFrame* sub = menuPanel(QString::fromLatin1(c.panel), 100, drop);
            paint(sub, kSubPanel);
            auto* sl = new QVBoxLayout(sub);
            sl->setContentsMargins(4, 2, 4, 2);
            sl->setSpacing(1);
            sl->addWidget(new QLabel(QString::fromUtf8(c.title), sub));
            int n = 0;
            for (const MenuEntry& e : menuEntries())
                if (e.place == d.place && std::strcmp(e.category, c.labelCaption) == 0) {
                    sl->addWidget(entryButton(e, sub, true));
                    ++n;
                }
            if (QLatin1String(c.panel) == QLatin1String("PnlMenuPed")) {
                // the phone app's database import: made hidden, nothing shows it
                SpeedButton108 = new QPushButton(QStringLiteral("Importa  pedidos do celula"), sub);
                SpeedButton108->setObjectName(QStringLiteral("SpeedButton108"));
                SpeedButton108->setFlat(true);
                SpeedButton108->hide();
                connect(SpeedButton108, &QPushButton::clicked, this, &TRepFor001::SpeedButton108Click);
                sl->addWidget(SpeedButton108);
            }
            sl->addStretch(1);
            most = std::max(most, n + 1);
            hoverOpens_.insert(lab, sub);
        }
        labels->addStretch(1);
        auto* h = new QHBoxLayout(drop);
        h->setContentsMargins(6, 4, 0, 4);
        auto* lw = new QWidget(drop);
        lw->setLayout(labels);
        lw->setFixedWidth(labelWidth);
        h->addWidget(lw);
        h->addStretch(1);
        const int height = std::max(rows, most) * 26 + 16;
        drop->resize(labelWidth + panelWidth, height);
        for (auto it = hoverOpens_.cbegin(); it != hoverOpens_.cend(); ++it)
            if (it.value()->parentWidget() == drop)
                it.value()->setGeometry(labelWidth, 0, panelWidth, height); // docked right
    }
    // Drop-downs under their buttons, in front, once the bar has its geometry.
    QTimer::singleShot(0, this, [this, dropButtons] {
        for (const MenuDropDown& d : menuDropDowns()) {
            QWidget* drop = findChild<QFrame*>(QString::fromLatin1(d.panel), Qt::FindDirectChildrenOnly);
            if (QToolButton* b = dropButtons.value(d.tag); drop && b)
                drop->move(b->mapTo(this, QPoint(0, 0)).x(), PnlMenu->geometry().bottom() + 1);
            if (drop)
                drop->raise();
        }
    });
    refreshMenuAvailability();
}

void TRepFor001::buildOptionPanels(QWidget* tab)
{
    auto* l = new QVBoxLayout(tab);
    for (const MenuEntry& e : menuEntries()) {
        if (e.place != MenuPlace::Opcoes)
            continue;
        QAbstractButton* b = entryButton(e, tab, true);
        b->setFixedWidth(300);
        b->setStyleSheet(QStringLiteral("text-align: left;"));
        paint(b, kOptionNormal);
        optionPanels_ << b;
        l->addWidget(b);
    }
    l->addStretch(1);
}

QAbstractButton* TRepFor001::menuButton(const QString& handler) const
{
    return buttons_.value(handler);
}

void TRepFor001::refreshMenuAvailability()
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        if (const MenuEntry* e = findMenuEntry(it.key().toLatin1().constData()))
            it.value()->setEnabled(dispatcher_->isAvailable(*e));
}

void TRepFor001::HideTaggedPanels(int tag)
{
    for (QFrame* p : std::as_const(taggedPanels_))
        if (p->property("Tag").toInt() != tag)
            p->hide();
}

void TRepFor001::ShowMenuPanel(int tag)
{
    refreshMenuAvailability();
    for (QFrame* p : std::as_const(taggedPanels_)) {
        const int t = p->property("Tag").toInt();
        if (t == 0)
            continue;
        p->setVisible(t == tag);
        if (t == tag)
            p->raise();
    }
}

void TRepFor001::HideSubPanels()
{
    for (QFrame* p : std::as_const(taggedPanels_))
        if (p->property("Tag").toInt() == 100)
            p->hide();
}

void TRepFor001::ResetMenuButtonColours()
{
    for (QWidget* w : std::as_const(optionPanels_))
        paint(w, kOptionNormal);
}

void TRepFor001::setTarvelaCaption()
{
    QAbstractButton* b = menuButton(QStringLiteral("SBTarvelaClick"));
    if (!b)
        return;
    QString cgc;
    bestEffort("the caption of the Tarvela button", [&] {
        cgc = DMTab->Q(QStringLiteral("QUsu")).text(QStringLiteral("CGC")).trimmed();
    });
    b->setText(HeaderImport::isFirmCnpj(cgc) ? QStringLiteral("Tarvela") : QStringLiteral("Importa capa dos pedidos"));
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
    syncGrid();
    checkCentralUpdate();
    if (!ShowLoginPanelIfUsers())
        return;
    if (s.ConUsu == 0) {
        RodaPeTela1->show();
        TelAni->ShowTodaysBirthdays();
    }
    setTarvelaCaption();
    refreshMenuAvailability();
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
        users_->clear();
        users_->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("PASTA")});
        for (const Login::User& u : login_->users()) {
            auto* name = new QStandardItem(u.Nome);
            name->setData(u.CodUsu, Qt::UserRole);
            users_->appendRow({name, new QStandardItem(u.Pasta)});
        }
        DBGrid2->setColumnWidth(0, 170);
        DBGrid2->setColumnWidth(1, 272);
        if (users_->rowCount() > 0)
            DBGrid2->setCurrentIndex(users_->index(0, 0));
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
    const QModelIndex cur = DBGrid2->currentIndex();
    if (!cur.isValid())
        return;
    loginCheck_->request(users_->item(cur.row(), 0)->data(Qt::UserRole).toInt(), PassTxtUsu->text());
}

void TRepFor001::loggedIn(int codUsu)
{
    Session& s = session();
    // a check that ends after the panel went away, or for a user no longer chosen, logs nobody in
    const QModelIndex cur = DBGrid2->currentIndex();
    if (s.ConUsu != 1 || !TelUsuSen->isVisible() || !cur.isValid()
        || users_->item(cur.row(), 0)->data(Qt::UserRole).toInt() != codUsu)
        return;
    {
        const QSignalBlocker block(PassTxtUsu);
        PassTxtUsu->clear();
    }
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
    refreshMenuAvailability();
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
    setTarvelaCaption();
    refreshMenuAvailability();
    if (session().ConUsu == 0)
        RelocateCustomer(session().CodCliGuarda);
    serveHandOvers();
}

void TRepFor001::serveHandOvers()
{
    Session& s = session();
    WindowRegistry& reg = windowRegistry();
    QString name;
    int customer = 0;
    runUserAction([&] {
        SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
        name = q.text(QStringLiteral("NOME"));
        customer = q.integer(QStringLiteral("CODIGO"));
    });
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
        const CustomerList::Row row = list_->current();
        if (!row.ok) {
            ShowMessageForm(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        } else if (reg.isAvailable(win)) {
            QWidget* w = reg.open(win);
            if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
                e->setHandOver({number, 0, row.code, QStringLiteral("Pedido: ") + row.nome});
            reg.showModal(win);
            RelocateCustomer(s.CodCliGuarda);
        }
    }
    s.PedTra = 0;
    s.GarTra = 0;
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

// ---- customer list ----

void TRepFor001::syncGrid()
{
    const int r = list_->currentRow();
    if (r >= 0)
        DBGridCli->setCurrentIndex(list_->model()->index(r, std::max(0, DBGridCli->currentIndex().column())));
    if (auto* sm = DBGridCli->selectionModel()) {
        disconnect(rowChanged_);
        rowChanged_ = connect(sm, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            list_->setCurrentRow(i.isValid() ? i.row() : -1);
            ShowCustomerSituation();
        });
    }
    ShowCustomerSituation();
}

void TRepFor001::ShowCustomerSituation()
{
    const CustomerList::Footer f = list_->ShowCustomerSituation();
    session().SitCli = f.SitCli;
    GruCli->setText(f.group);
    SituacaoCliente->setText(f.situation);
    SituacaoCliente->setStyleSheet(f.alert ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
    paint(RodaPeTela1, f.alert ? 0xFFEAEA : 0xFFFFFF);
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

void TRepFor001::RelocateCustomer(int code)
{
    list_->RelocateCustomer(code);
    syncGrid();
}

void TRepFor001::markCustomerListStale() { list_->markStale(); }

bool TRepFor001::hasPanel(const QString& name) const
{
    return name == QLatin1String("TelaCliObls") || name == QLatin1String("TelaGru")
           || name == QLatin1String("TelaContatos") || name == QLatin1String("TelaNumCli")
           || name == QLatin1String("TelaDebCli2");
}

void TRepFor001::showPanel(const QString& name)
{
    if (name == QLatin1String("TelaCliObls"))
        TelaCliObls->open();
    else if (name == QLatin1String("TelaGru"))
        TelaGru->openForCurrentCustomer();
    else if (name == QLatin1String("TelaContatos"))
        TelaContatos->ShowCustomerContacts();
    else if (name == QLatin1String("TelaNumCli"))
        TelaNumCli->ShowCustomerNumbers(list_->TakeCurrentCustomerCode());
    else if (name == QLatin1String("TelaDebCli2"))
        TelaDebCli2->open();
}

PanelCustomer TRepFor001::shownCustomer()
{
    const CustomerList::Row r = list_->current();
    return {r.ok, r.code, r.nome, r.cgc, r.cidade, r.uf, r.codVen};
}

CustomerPanelFields TRepFor001::panelFields()
{
    Session& s = session();
    return {s.CodCli, s.CodRep, s.CicloOk};
}

int TRepFor001::takeCurrentCustomer()
{
    return session().CodCliGuarda = list_->TakeCurrentCustomerCode();
}

void TRepFor001::panelClosed(bool toGroupGrid)
{
    if (toGroupGrid && TelaGru->isVisible())
        TelaGru->DBGrid1->setFocus();
    else
        focusCustomerList();
}

void TRepFor001::checkSystemUserCnpj() { docs_->CheckSystemUserCnpj(); }

WindowRegistry& TRepFor001::registry() { return windowRegistry(); }
void TRepFor001::closeMainWindow() { close(); }
void TRepFor001::setLookoutInterval(int ms) { Timer1->setInterval(ms); }

void TRepFor001::actOnListKey(int result)
{
    using R = CustomerList::KeyResult;
    Session& s = session();
    switch (R(result)) {
    case R::FocusSearchField:
        CamPes->setFocus();
        CamPes->selectAll();
        break;
    case R::FocusGrid:
        focusCustomerList();
        break;
    case R::OpenOrder:
        s.CodCliGuarda = list_->current().code;
        ReopenAgencyRecord(*DMTab, s); // the agency record as it stands now
        docs_->OpenOrderForCustomer();
        break;
    case R::NoCustomer:
        ShowMessageForm(QStringLiteral("Cliente não estabelecido!!!"));
        break;
    case R::Searched:
        syncGrid();
        break;
    case R::Ignored:
        break;
    }
}

bool TRepFor001::gridKey(QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Tab)
        return true;
    const struct {
        int key;
        const char* handler;
    } fkeys[] = {{Qt::Key_F2, "CliClick"}, {Qt::Key_F3, "SpeedButton7Click"}, {Qt::Key_F4, "SpeedButton6Click"},
                 {Qt::Key_F7, "CarConClick"}, {Qt::Key_F8, "SpeedButton11Click"}, {Qt::Key_F9, "SpeedButton12Click"}};
    for (const auto& f : fkeys)
        if (key == f.key) {
            ShowCustomerSituation();
            dispatcher_->run(f.handler);
            return true;
        }
    if (key == Qt::Key_F5) {
        const QString win = QStringLiteral("TRepForDet002");
        const QString to = list_->current().email;
        if (windowRegistry().isAvailable(win))
            windowRegistry().showModeless(win, [&](QWidget* w) { w->setProperty("edtTo", to); });
        return true;
    }
    if (key == Qt::Key_F6) {
        docs_->OpenQuoteForCustomer();
        return true;
    }
    if (Tela1->currentIndex() != 0)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* order = windowRegistry().instance(QString::fromLatin1(SalesDocuments::kOrderWindow));
        if (order && order->isVisible() && !WindowRegistry::showsMaximised(order)) {
            ShowMessageForm(QStringLiteral("Está minimizado - vou restaruar"));
            if (auto* e = dynamic_cast<DocumentEntryWindow*>(order))
                e->setPendingNumber(session().PedTra);
            order->setWindowState((order->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            return true;
        }
    }
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || (!ch.isNull() && ch.isPrint())) {
        actOnListKey(int(list_->HandleCustomerListKey(key, ch, true)));
        return true;
    }
    return false;
}

bool TRepFor001::searchFieldKey(QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Down) {
        focusCustomerList();
        return true;
    }
    if (key == Qt::Key_F2) {
        ShowMessageForm(QStringLiteral("VC DEVE POSICONAR O CLIENTE PARA SELECIONAR"));
        focusCustomerList();
        return true;
    }
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        actOnListKey(int(list_->HandleCustomerListKey(key, ch, false)));
        return true;
    }
    if (key == Qt::Key_Backspace) {
        // searched with the text before the field changes; then the field takes over
        actOnListKey(int(list_->HandleCustomerListKey(key, ch, false)));
        CamPes->backspace();
        return true;
    }
    if (!ch.isNull() && ch.isPrint()) {
        actOnListKey(int(list_->HandleCustomerListKey(key, ch, false)));
        CamPes->insert(ch.toUpper());
        return true;
    }
    return false;
}

void TRepFor001::ShowSelectedCell()
{
    const QModelIndex i = DBGridCli->currentIndex();
    if (!i.isValid())
        return;
    MostraCampo->setText(i.data().toString());
    CenterPanel(DBGridCli->parentWidget(), TelIma);
    TelIma->show();
    TelIma->raise();
    MostraCampo->setFocus();
}

void TRepFor001::SpeedButton22Click()
{
    TelIma->hide();
    Tela1->setCurrentIndex(0);
    focusCustomerList();
}

void TRepFor001::SpeedButton23Click()
{
    QGuiApplication::clipboard()->setText(MostraCampo->text());
    ShowMessageForm(QStringLiteral("TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA"));
    SpeedButton22Click();
}

bool TRepFor001::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Enter) {
        if (const auto t = hoverDropDowns_.constFind(o); t != hoverDropDowns_.cend()) {
            ShowMenuPanel(*t);
        } else if (QFrame* sub = hoverOpens_.value(o)) {
            HideSubPanels();
            sub->show();
            sub->raise();
        } else if (o == TabOpcoes) {
            HideTaggedPanels(0);
            ResetMenuButtonColours();
        } else if (optionPanels_.contains(qobject_cast<QWidget*>(o))) {
            paint(static_cast<QWidget*>(o), kOptionHover);
        } else if (closingAreas_.contains(o)) {
            HideTaggedPanels(0);
        }
    }
    if (e->type() == QEvent::MouseButtonPress && o == DBGrid2)
        QTimer::singleShot(0, PassTxtUsu, [this] { PassTxtUsu->setFocus(); });
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride)
        && passwordPanelKey(o, static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (o == DBGridCli)
            return gridKey(ke);
        if (o == CamPes)
            return searchFieldKey(ke);
        if (o == DBGrid2 && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            PassTxtUsu->setFocus();
            return true;
        }
        if (o == DBGrid2 && ke->key() == Qt::Key_Escape) {
            SpeedButtonCancela->click();
            return true;
        }
        if (o == PassTxtUsu && ke->key() == Qt::Key_Escape) {
            DBGrid2->setFocus();
            return true;
        }
        if (o == MostraCampo && ke->key() == Qt::Key_Escape) {
            SpeedButton22Click();
            return true;
        }
        // Key preview: the window sees every key of its own controls first.
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            if (ke->key() == Qt::Key_Escape) {
                HideTaggedPanels(0);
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
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w == this || !w->isVisible())
            continue;
        // A dialog (a modal window, a question) ends its own loop as if cancelled.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
    if (DMTab) {
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local}) {
            QSqlDatabase c = DMTab->db(d);
            if (c.isOpen())
                c.rollback();
        }
    }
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
    if (!mustEnd_ && !everyOtherWindowAgrees()) {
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

bool TRepFor001::everyOtherWindowAgrees()
{
    // A window whose close may refuse answers "closeRefused" without closing; one that would
    // refuse is then closed alone, so it says why itself, and nothing else has closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        const QMetaObject* m = w->metaObject();
        if (m->indexOfMethod("closeRefused()") < 0)
            continue;
        bool refused = false;
        QMetaObject::invokeMethod(w, "closeRefused", Qt::DirectConnection, Q_RETURN_ARG(bool, refused));
        if (refused && !w->close())
            return false;
    }
    return true;
}

bool TRepFor001::FormClose()
{
    Session& s = session();
    if (s.HaPed == 1)
        Messages::plain(QStringLiteral("ANTES DE SAIR - QUERO LEMBRAR QUE VC TEM PEDIDO(S) PARA RECEBER DAS NUVENS"));
    if (s.UsuCan == 0 && Parameters::current(s).offersBackupAtExit() && s.JaFez == 1) {
        int code = 0;
        QDate last;
        bestEffort("the last copy's date (the copy is offered as if none was made)", [&] {
            const AppStore::LastCopy copy = AppStore::ReadLastCopy(*DMTab);
            code = copy.code;
            last = copy.date;
        });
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
