#pragma once
#include <QString>

// The window-wide state of the order entry window and the rules that move between its pages,
// start or open an order from the number field and guard the close. Widget-free: the window
// applies what each rule returns (page, focus, message).
// The document a command of the entry window works on, as the window shows it.
struct ShownDocument {
    int cond = 0;
    bool calculationPending = false;
    QString pedido;  // the number field
    QString company; // CodigoFornecedor
    int source = 0;  // the document shown
};

class OrderEntryState {
public:
    enum class Page { Header = 1, Items = 2, Finish = 3 };
    enum class Focus { None, Pedido, DataPedido, CodDaFabrica, ObsPed };

    // What a rule asks of the window.
    struct Step {
        Step(Page p = Page::Header, Focus f = Focus::None, QString m = {}, bool change = true)
            : page(p), focus(f), message(std::move(m)), changePage(change)
        {
        }
        Page page = Page::Header;
        Focus focus = Focus::None;
        QString message; // shown when not empty
        bool changePage = true;
        bool clearNumber = false;
    };

    // Cond: 0 = no stored header; 1 = a stored order was loaded; 9 = saved here and the items
    // page entered; 999 = the next leave of the number field does nothing (and resets it).
    int Cond = 0;
    int SenCapa = 0;  // 1 once a number is in use
    int SitPed = 0;   // 999 = the calculation is pending
    int Sai = 0;      // 111 = a page change was just refused; 999 = ignore once
    int QT = 1;       // page whose label is highlighted
    // The print layout of the document shown: the company's as the document is read or its
    // header saved, or the one picked in the adjust panel. Every print, mail and PDF copy takes
    // it, whether the panel was ever opened or not.
    int TipRel = 0;
    int TipoRelatorio = 0; // the company's layout, as the document was read or its header saved
    void companyLayoutRead(int layout)
    {
        TipoRelatorio = layout;
        TipRel = layout;
    }

    static constexpr int kPending = 999;
    bool calculationPending() const { return SitPed == kPending; }

    // The close: refused while the calculation is pending (the window stays on the finish page).
    Step close() const;
    bool closeRefused() const { return calculationPending(); }

    // ShowHeaderPage / ShowItemsPage / ShowFinishPage.
    Step showHeaderPage();
    Step showItemsPage(bool numberEmpty);
    Step showFinishPage(bool numberEmpty);
    // The hidden selectors Pag1..Pag3 (the labels and the mouse-over run them).
    Step selectPage(Page page, bool numberEmpty, bool escLast = false);
    // A page chosen by the user on the page control.
    Step userPageChange(Page selected);

    // A header stands in the database for the number shown: an order loaded or saved here. The
    // quick header's reserved number (999) and the order date's 777 are not stored yet.
    bool headerStored() const { return Cond != 0 && Cond != 999 && Cond != 777; }

    // Leaving the number field: what follows. `typedAnew`: the number differs from the one the
    // field held when it was entered (or last set by the window), so the user typed it and it
    // is opened or started whatever a page routine or the quick header left to be ignored.
    enum class Exit { Nothing, OpenOrder, StartNew };
    Exit leaveNumber(bool numberEmpty, bool typedAnew = false);
    // An existing order was opened (before loading it).
    void openingOrder()
    {
        SenCapa = 1;
        Cond = 1;
    }
    // A new number was reserved for a new order.
    void startingNew()
    {
        Cond = 0;
        SenCapa = 0;
    }

    static QString pendingMessage() { return QStringLiteral("PEDIDO NÃO FOI CALCULADO"); }
    // The guards of the commands that work on the order on screen, each giving the refusal
    // the window shows (empty: the command may run): an order loaded (`Cond`) with a number
    // and a company (noOrderMessage()), and no calculation pending (pendingMessage()).
    static QString requireOrderShown(int cond, const QString& pedido, const QString& company);
    static QString requireCalculated(bool calculationPending);
    static QString noOrderMessage() { return QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!"); }
    static QString headerFirstMessage() { return QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO"); }
    static QString headerNotSavedMessage() { return QStringLiteral("CAPA NÃO FOI GRAVADA!!! "); }

private:
    Focus headerFocus(bool numberEmpty) const { return numberEmpty ? Focus::Pedido : Focus::DataPedido; }
};
