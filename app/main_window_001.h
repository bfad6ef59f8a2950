#pragma once
#include <optional>
#include "app/menu_dispatch.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;
class QFrame;
class QPushButton;
class TDMTab;
class StartUp;
class CustomerList;
class Login;
class SalesDocuments;
class CustomerListPage001;
class LoginPanel001;
class MainMenu001;

// The main window "  S. Quib K.M.": created once at start, it owns the data module through
// the application, runs the start-up at its first activation, logs the user in, lists the
// customers, opens every window through its hover menu, serves the hand-over of a document
// to an entry window at later activations, and runs the order look-out on its timer. Its menu,
// its customer tab with the panels over the list and its login panel are rooms of their own,
// and so are the hand-overs and the steps of the close; the window builds the rooms in its
// focus order, wires them and keeps the order of the start-up and of the close.
class TRepFor001 : public QWidget, public MenuHost {
    Q_OBJECT
public:
    explicit TRepFor001(QWidget* parent = nullptr);
    ~TRepFor001() override;

    // The event handlers, public so tests drive them without a window manager.
    void FormActivate();
    void Timer1Timer();
    // Closes as the user would; false when the close was cancelled (NaoSair).
    bool requestClose();
    // The session ends (SIGTERM, SIGINT, SIGHUP): every window closes as the user would close
    // it, the main window without the exit questions, open transactions are rolled back and
    // the program ends with 0.
    void endOnSessionSignal();
    // The login check, asked for on every change of the password box; it runs off the GUI
    // thread and logs the user in when the latest text matches.
    void PassTxtUsuChange();
    class LoginCheck& loginCheck() { return *loginCheck_; }

    // Cell viewer: "Retorna" and "Copia".
    void SpeedButton22Click();
    void SpeedButton23Click();
    // "Importa  pedidos do celula": the phone app's database imported.
    void SpeedButton108Click();

    // The drop-down `tag` of the menu shown, and the button of a menu entry (by handler name).
    void ShowMenuPanel(int tag);
    QAbstractButton* menuButton(const QString& handler) const;

    // Ends the program after a failed start (the message has been shown).
    bool startFailed() const { return startFailed_; }

    CustomerList& customerList() { return *list_; }
    MenuDispatcher& menu() { return *dispatcher_; }
    SalesDocuments& salesDocuments() { return *docs_; }

    // MenuHost
    CustomerList::Row currentCustomer() override;
    void RelocateCustomer(int code) override;
    void markCustomerListStale() override;
    void closeMainWindow() override;
    void setLookoutInterval(int ms) override;
    bool hasPanel(const QString& name) const override;
    void showPanel(const QString& name) override;

    QTabWidget* Tela1 = nullptr;
    class BirthdayPanel* TelAni = nullptr;
    // The controls of the menu, the customer tab and the login panel, by the names those
    // rooms give them.
    // The panels over the customer list.
    class CustomerNotesPanel* TelaCliObls = nullptr;
    class GroupPanel* TelaGru = nullptr;
    class ContactsPanel* TelaContatos = nullptr;
    class NumbersPanel* TelaNumCli = nullptr;
    class CustomerDebtsPanel* TelaDebCli2 = nullptr;
    // The central-update panels.
    class GeneralUpdatePanel* TelaConGer = nullptr;
    class SellerUpdatePanel* TelaCon = nullptr;
    QFrame* RodaPeTela1 = nullptr;
    QFrame* TelUsuSen = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLineEdit* PassTxtUsu = nullptr;
    QPushButton* SpeedButtonCancela = nullptr;
    QLineEdit* CamPes = nullptr;
    QTableView* DBGridCli = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabOpcoes = nullptr;
    QLabel* LBNomUsu = nullptr;
    QLabel* LBCam = nullptr;
    QLabel* SituacaoCliente = nullptr;
    QLabel* GruCli = nullptr;
    QFrame* PnlMenu = nullptr;
    QFrame* TelaRodaPe2 = nullptr;
    QFrame* TelIma = nullptr;
    QLineEdit* MostraCampo = nullptr;
    QPushButton* SpeedButton22 = nullptr; // cell viewer: Retorna
    QPushButton* SpeedButton108 = nullptr; // phone app database import, hidden
    QPushButton* SpeedButton23 = nullptr; // cell viewer: Copia
    QTimer* Timer1 = nullptr;

signals:
    // Emitted once the first activation has finished successfully.
    void started();
    // Emitted once the main window has closed (every other window closed before it and the
    // databases released): the program ends.
    void ended();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void firstActivation();
    void laterActivation();
    bool ShowLoginPanelIfUsers(); // false: the program ends
    void loggedIn(int codUsu);
    // A panel that asks for a password and shows over the window: the login panel or one of
    // the update panels; its password box, its grid (which keeps its arrows, Enter and Esc) and
    // where a key of another control sends the focus.
    struct PasswordPanel {
        QWidget* panel = nullptr;
        QWidget* grid = nullptr;
        class QLineEdit* box = nullptr;
        QWidget* home = nullptr;
    };
    std::optional<PasswordPanel> passwordPanel() const;
    bool passwordPanelKey(QObject* o, QKeyEvent* k);
    // The customer list takes the focus, unless an update panel shows: then the panel keeps
    // it (its password box, or the control of the panel that has it).
    void focusCustomerList();
    void endProgram();
    // A login that may not go on: the main window closes and the program ends, whatever the
    // backup reminder answers.
    void endRefusedLogin();
    bool FormClose();
    void checkCentralUpdate();
    void afterCentralUpdate();
    // The footer shows the current customer's situation and group.
    void showCustomerSituation(const CustomerList::Footer& f);

    std::unique_ptr<CustomerList> list_;
    std::unique_ptr<Login> login_;
    class LoginCheck* loginCheck_ = nullptr;
    std::unique_ptr<SalesDocuments> docs_;
    std::unique_ptr<MenuDispatcher> dispatcher_;
    std::unique_ptr<MainMenu001> menu_;
    CustomerListPage001* page_ = nullptr;
    LoginPanel001* loginPanel_ = nullptr;

    bool startFailed_ = false;
    bool closing_ = false;
    bool mustEnd_ = false; // a refused login: nothing keeps the program open
    bool activating_ = false;
};
