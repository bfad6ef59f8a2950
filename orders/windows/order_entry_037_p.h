#pragma once
// The order window's controls: the window's own, reached by no other class (tests and the
// accessibility tree find them by object name; the pages are reached through their calls).

class CalendarPopup;
class ChoiceListPanel;
class CustomerSituationPanel;
class OrderFinishPage;
class OrderHeaderPage;
class OrderItemsPage;
class OrderNotesPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

struct TRepForDet037Controls {
    QTabWidget* Tela1 = nullptr;
    QLineEdit* COD_DA_FABRICA = nullptr;
    OrderItemsPage* itemsPage = nullptr;
    QFrame* TelaCon = nullptr;
    QTableWidget* GridCon = nullptr;
    OrderHeaderPage* Header = nullptr;
    OrderFinishPage* Finish = nullptr;
    QCheckBox* IncItens = nullptr;
    QCheckBox* SI = nullptr;
    QCheckBox* SB = nullptr;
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
    QFrame* Pajuste = nullptr;
    QComboBox* TipRelBox = nullptr;
    QPushButton* SpeedButton19 = nullptr; // "Sair" of the options panel
    CalendarPopup* Cal = nullptr;
    QToolButton* SpeedButton91 = nullptr; // "F2" of the copy folder
    QLineEdit* DirEmail = nullptr;
    ChoiceListPanel* choices_ = nullptr; // TelaCon
};
