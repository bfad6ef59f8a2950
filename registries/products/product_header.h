#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The company, class and collection fields that head the product windows (032, 118): the two
// codes with their "F2" look-up and the name beside them (`LR`, `LC`), the collection with
// its "F2". Each window lays the three rows out in its own order and under its own captions.
class ProductHeader {
public:
    // What the windows' fields differ in.
    struct Limits {
        int codeDigits = 0;       // the longest company or class code (0: no limit)
        int collectionLength = 0; // the longest collection (0: no limit)
        bool redNames = false;    // LR and LC in red
    };
    // Makes the fields; until then every pointer is null.
    void build(QWidget* parent, const Limits& limits);

    QLineEdit* CodigoRep = nullptr;
    QPushButton* companyF2 = nullptr;
    QLabel* LR = nullptr;
    QWidget* companyRow = nullptr;
    QLineEdit* CodCla = nullptr;
    QPushButton* classF2 = nullptr;
    QLabel* LC = nullptr;
    QWidget* classRow = nullptr;
    QLineEdit* Colecao = nullptr;
    QPushButton* collectionF2 = nullptr;
    QWidget* collectionRow = nullptr;

    // The company look-up 023: its choice into CodigoRep ("0" when nothing can be read).
    void ChooseCompany();
    // No company ("0" or nothing) keeps the focus in CodigoRep; a known one shows its name in LR
    // and moves on to `next`; an unknown one says "Registro Inexiste!" and takes the focus back.
    // True for a known company.
    bool ValidateCompanyCode(QWidget* next);
    // The class look-up 025 over the typed company, narrowed to `collection` when one is given:
    // its choice into CodCla ("0" when none). Without a company: "Erro - sem a empresa".
    void ChooseClass(const QString& collection = {});
    // An empty class field becomes "0"; another code shows its description in LC, or says
    // "Registro Inexiste!".
    enum class ClassCode { All, Known, Unknown };
    ClassCode ValidateClassCode();
};
