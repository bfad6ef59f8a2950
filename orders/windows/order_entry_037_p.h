#pragma once
// The order window's controls: the window's own, reached by no other class (tests and the
// accessibility tree find them by object name; the pages are reached through their calls).

class CalendarPopup;
class ChoiceListPanel;
class CompanyOptionsPanel;
class CustomerSituationPanel;
class OrderFinishPage;
class OrderHeaderPage;
class OrderItemsPage;
class OrderNotesPanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

struct TRepForDet037Controls {
    QTabWidget* Tela1 = nullptr;
    QLineEdit* COD_DA_FABRICA = nullptr;
    OrderItemsPage* itemsPage = nullptr;
    QFrame* TelaCon = nullptr;
    QTableWidget* GridCon = nullptr;
    OrderHeaderPage* Header = nullptr;
    OrderFinishPage* Finish = nullptr;
    QLabel* TitleLabel = nullptr;
    QFrame* TelaTop = nullptr;
    QLabel* L1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* L3 = nullptr;
    QPushButton* CapaRapida = nullptr;
    QPushButton* UltPed = nullptr;
    QPushButton* VerPed = nullptr;
    QPushButton* CopPdf = nullptr;
    QPushButton* EnviaEmail = nullptr;
    QPushButton* ParaExcel = nullptr;
    QPushButton* ConPed = nullptr;
    QPushButton* CadCli = nullptr;
    QPushButton* CadTra = nullptr;
    OrderNotesPanel* TelaCliObs = nullptr;
    OrderNotesPanel* TelaCliObs2 = nullptr;
    CustomerSituationPanel* TelCliBlo = nullptr;
    CompanyOptionsPanel* Pajuste = nullptr;
    QComboBox* TipRelBox = nullptr; // Pajuste's layout list (its Esc closes the panel)
    CalendarPopup* Cal = nullptr;
    ChoiceListPanel* choices_ = nullptr; // TelaCon
};
