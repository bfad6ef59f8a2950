#pragma once
#include "data/schema_catalogue.h"
#include "orders/model/number_register.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A block of a kind as its factory states it. There is no empty block: a kind that leaves one
// out does not build. A block stated for a window that is not built yet is "not yet served": its
// window keeps the commands over it disabled.
template <class T>
class Stated {
public:
    Stated() = delete;
    Stated(T block) : block_(std::move(block)) {}
    static Stated later(T block)
    {
        Stated s(std::move(block));
        s.served_ = false;
        return s;
    }
    const T& block() const { return block_; }
    bool served() const { return served_; }

private:
    T block_;
    bool served_ = true;
};

// What sets one kind of sales document apart (orders, quotes, warranties, bonus orders): its
// tables, its number register and where that lives, where numbering starts, how messages and
// titles name it, which pages and buttons its window has and which print recipes it uses. The
// rules (numbering, storage, calculation, copies, deletion) are written once over this
// description; no other file names a document table. Code that works otherwise for a kind reads
// one of its fields, never which kind it is.
//
// A table a kind does not have is an empty name: code that needs it checks `has()` and says so
// (DbError through `require()`), never falling back to the order's table.
struct SalesDocumentKind {
    using Base = NumberRegister::Base;
    // Which set of print recipes (layouts, file prefixes, hand-off) serves the kind.
    enum class Print { Order, Quote, Warranty, Bonus };
    // Rows a swipe moves in a list ("sgiUp" forward, "sgiDown" back) and whether its steps pause
    // for the events queued meanwhile.
    struct SwipeRows {
        int up;
        int down;
        bool pauses;
    };

    // Its tables ("" = the kind has none), where they live and how numbering starts.
    struct Tables {
        const char* header;           // CapPed
        const char* lines;            // ImpPed
        const char* discounts;        // PerMul: the item discount chains
        const char* finals;           // PerMulFin: the document discount chain
        const char* invoiceDiscounts; // PERMULNF: the invoiced share's chains (TIPO 1 PD, 2 PF)
        const char* complement;       // PedCom
        const char* situation;        // SitPed
        const char* invoices;         // NfPed
        const char* numbers;          // CONTPED
        DbId headerDatabase;
        DbId situationDatabase;
        DbId numberDatabase;
        Base base;
        // Debts, commissions, their split and the customer history hang on its number (DEBCLI,
        // COMVEN, RATCOM, HISCLI), and go with it; its calculation applies the invoiced share
        // (PERNFPF) with the share's chains.
        bool accounts;
        // The shared query of its lines ("QImpPed", "QOrcCor"), left on the last line after a save.
        const char* sharedItemsQuery;
    };
    // How the kind is named to the user.
    struct Words {
        const char* messageNoun; // "DO PEDIDO"
        const char* noun;        // "PEDIDO"
        const char* article;     // "O PEDIDO": the noun as a message's subject
        const char* entryTitle;  // "Inclusão de pedidos - 037"
        const char* itemsTitle;  // "Itens do pedido - 040"
        // A number a look-up lists that cannot be read back ("PEDIDO %1 NÃO ENCONTRADO").
        const char* notFound;
    };
    // Which of the shared pages the entry window shows.
    struct Pages {
        bool header;
        bool items;
        bool finish;
    };
    // Commands that exist for some kinds only.
    struct Buttons {
        bool programmedDate;  // programmed orders (PROGRAMADO, DATAPROGRAMACAO)
        bool complement;      // the order complement / cancellation panel
        bool convertToOrder;  // "TRANSFORMA EM PEDIDO"
        bool situation;       // the document's situation row
        bool sendToCompany;   // sent-mail marks of the batch sender
        bool invoices;        // invoice rows (NfPed) and their reversal
    };

    QString headerTable;          // CapPed
    QString itemTable;            // ImpPed
    QString discountTable;        // PerMul: the item discount chains
    QString finalDiscountTable;   // PerMulFin: the document discount chain
    QString invoiceDiscountTable; // PERMULNF: the invoiced share's chains (TIPO 1 PD, 2 PF)
    QString complementTable;      // PedCom
    QString situationTable;       // SitPed
    QString invoiceTable;         // NfPed
    // Debts, commissions, their split and the customer history hang on its number (DEBCLI,
    // COMVEN, RATCOM, HISCLI), and go with it.
    bool accounts = false;
    // Its calculation applies the invoiced share (PERNFPF) with the share's chains.
    bool invoicedShare = false;
    QString numberColumn;         // PEDIDO, in the header and in the register
    DbId headerDatabase = DbId::Main;
    DbId situationDatabase = DbId::Trans;
    QString numberTable;          // CONTPED
    DbId numberDatabase = DbId::Trans;
    Base base = Base::LastRegisterRow;
    QString inUseColumn;          // SEL
    // "DO PEDIDO": the document as the messages name it; "PEDIDO" alone; "O PEDIDO" as a subject.
    QString messageNoun;
    QString noun;
    QString article;
    QString entryTitle;           // "Inclusão de pedidos - 037"
    QString itemsTitle;           // "Itens do pedido - 040"
    QString notFound;             // "PEDIDO %1 NÃO ENCONTRADO"
    // The shared query of its lines ("QImpPed", "QOrcCor"), left on the last line after a save;
    // the header's is `entry.sharedHeaderQuery`.
    QString sharedItemsQuery;
    Pages pages;
    Buttons buttons;
    Print print = Print::Order;

    // --- the entry window's differences (header, numbering, messages, pages in service) ---
    // The entry window's pages and commands whose code works over this kind; the others are
    // shown disabled until they do.
    struct EntryReady {
        bool items;
        bool finish;
        bool footer; // output, copy, delete, cancel and the other footer commands
    };
    struct Entry {
        QString pageTitles[3];   // "Capa do pedido ", "Itens do pedido", "Finaliza pedido"
        QString numberCaption;   // the number field's caption
        int numberWidth;     // ... and the digits it takes
        QString loadedCaption;   // the title before the customer's name once a stored one is read
        bool captionWithPlace; // the customer's city, state and tax number follow the name
        QString closePending;    // closing while the calculation is pending
        QString newPending;      // F2 while the calculation is pending
        QString headerFirst;     // a page that needs the stored header
        QString missing;         // a typed number with no header
        QString useAsNew;        // ... offered for a new document
        QString inUse;           // the header is marked in use
        QString abandon;         // ... the question
        QString lookupWindow;    // its window in the registry; empty: the opener's link
        bool lookupOnF3;         // F3 in the number field opens it, as the footer's button does
        QString sharedHeaderQuery; // the shared query of the header (closed on entering the number)
        unsigned restingColour; // a field that lost the focus ($BBGGRR)
        // "No" to abandoning a header found in use: takes the mark over, or blanks it (this window
        // then holds none).
        enum class AbandonNo { TakesMark, BlanksMark };
        AbandonNo abandonNo;
        bool releaseOnClose;        // an open reservation is given back on closing
        // A customer not active: the situation panel follows the number (reserved or opened)
        // when true; when false it replaces a new number and an opened document shows none.
        bool situationPanelAfterNumber;
        // Closing the adjust panel (Esc or "Sair") leaves the focus on the shown page's first
        // field when true; when false Esc goes to the date and "Sair" back to the number field,
        // whose entry empties the header and whose exit reads the document again: a layout
        // picked there from the header page then gives way to the company's.
        bool adjustCloseStaysOnPage;
        // Opening the adjust panel puts the company's layout back in its chooser (else it shows
        // the layout picked last).
        bool adjustShowsCompanyLayout;
        bool cancelledQuestion;     // a cancelled header asks before opening
        bool openWarranties;        // the company left warns of the customer's open warranties
        bool fixedSellerRule;       // the user's NMV fixes the customer's seller
        bool statusChoice;          // the header chooses BORDERO (the order's sending state)
        bool carrierOnInsert;       // the first insert takes the customer's carrier
        // PEDIDOVENDEDOR of a first insert: from the seller's copy (Par position 38), or always 0.
        enum class SellersNumber { SellersCopy, Zero };
        SellersNumber sellersNumber;
        // The company's standard note on a first insert: REPRES flag and text columns; appended
        // after the note, or replacing it.
        QString companyNoteFlag;
        QString companyNoteColumn;
        enum class CompanyNote { Appended, Replaces };
        CompanyNote companyNote;
        // The header page's order fields: the company's block number (PedidoRep), the delivery
        // forecast and the payment condition. Without them the header stores PEDSEQREP 0 and "."
        // for the other two, and its first save still advances the company's counter.
        bool orderFields;
        // The first "GRAVA >> ITENS" stores the document's first situation row (situation 1, one
        // blank, today) in the header's transaction.
        bool situationWithFirstItems;
        // The delivery text every save of the header stores whatever is typed (empty: the typed one).
        QString fixedDelivery;
        // Header fields (object names) the kind carries and stores but never shows.
        QStringList carriedHeaderFields;
        QStringList headerUpdateColumns; // the header page's later saves, in order
        QStringList paymentForms;        // the fixed list of payment forms (TForPag)
        EntryReady ready;
    };
    Entry entry;
    // How the items page takes a line, where the twins differ.
    struct ItemRules {
        // A product and colour already in the document asks "Já lançado - Alterar?" (Yes changes
        // the stored line), instead of the action panel that also sums or adds it.
        bool duplicateAsksChange;
        // Entering the discount takes the company's policy for the product (POLVEN by CODPRO).
        bool policyByProduct;
        // The customer's last order of the product on two labels, not four.
        bool lastPurchaseTwoLabels;
        // A product's dated discount ends on its limit date (else it is proposed whatever the date).
        bool datedDiscountEnds;
        // The entry switches stored in the agency record: off is this character; "St" (the ST
        // kept from the last line) read back as stored or always cleared; "MosTotPed" (the
        // running total) a switch of this kind or not.
        QChar switchOff;
        bool keepStStored;
        bool totalSwitch;
        // The line's price-reference list (F2 of the reference) holds the product's own
        // references alone, whatever the collection: without a product there is no list.
        bool referencesOfProductOnly;
        // The page's button to the items window.
        const char* itemsButton;
        // For a company without a size grid the stored description ends with two blanks and the
        // colour (not "." or "..").
        bool colourAfterDescription;
        // The last-price labels name the customer's latest order, or the latest earlier document
        // of this kind.
        enum class LastPurchase { Orders, OwnDocuments };
        LastPurchase lastPurchase;
        // Once a colour list is stored line by line, every pending discount row of the document
        // goes (else only those of the list's product and colour).
        bool colourListClearsPending;
        // A colour of the list already stored in the document is named and passed over, the
        // list's other colours still stored (else it stops the list there).
        bool colourListPassesStored;
        // "Limpar" empties the product code after each stored line (else the box is stored only).
        bool clearsProductAfterSave;
        // The boxes of the adjust panel (object names); the others are not offered.
        QStringList adjustBoxes;
        // The boxes the window ticks from the agency record when it first activates, each
        // from its own position; the others start unticked until the panel is opened.
        QStringList activationBoxes;
    };
    // The kind's items rules.
    const ItemRules& itemRules() const { return itemRules_; }

    // The items window worked on as a set (040 and its twins): its registry name and what the
    // twin's window lacks or does otherwise.
    struct ItemsWindow {
        QString name;                          // "TRepForDet040"
        bool marks;                     // the deletion mark column (CODESC) and its deletions
        bool complementToColour;        // Enter carries the complement into the colour
        bool sizeTotal;                 // the grid's size total beside the sizes
        bool rateByClass;               // the simple discount for one class only
        bool tidyRenumbers;             // "Arruma " renumbers and cleans; else it cleans the texts
        bool complementIntoDescription; // "Coloca comp. na descrição"
        // Shown modally, or without waiting: then each activation reads again.
        enum class Showing { Modal, Modeless };
        Showing showing;
        bool refusesMinimise;          // "Vc não tem permissão para minimizar"
        bool repairTakesRates;         // the registry repair takes IPI and ST for every item found
        bool sizesByPosition;          // only the product's size positions titled and open
        bool chainStepRecalculatesAll; // a step added to one chain recalculates every item
        bool zeroQuantityKeepsOpen;    // closing is refused while an item has quantity 0
        // The footer's buttons, left to right: object name and caption. A button of the window
        // not listed is not offered.
        struct FooterButton {
            const char* control;
            const char* caption;
        };
        QList<FooterButton> footer;
        // The captions that close the typed discount list ("Sair") and the rates panel ("Retorna").
        const char* typedListClose;
        const char* ratesClose;
    };
    ItemsWindow itemsWindow;
    // The workbook import of items.
    struct ExcelImport {
        int mapFields;            // the map's rows read (the order's seventh: a discount list)
        bool addsToDuplicates; // the option to add a product met again to its line
        // A document with items, the option unticked, asks whether to give the run up first.
        bool asksOverStoredItems;
        bool freeItems;       // unchecked products filed as "INEXISTE" when asked
        bool wholeQuantities; // a quantity must be a whole number
        bool datedDiscounts;  // the product's dated discount applies, listed while its date runs
        bool tablePriceWhenUnmapped; // no price column: the reference's table price first
        bool productPolicy;   // the product's sales policy (POLVEN by CODPRO) sets the discount
        bool customerStOverSheet; // the company's ST for the customer beats the sheet's
        bool productValuesForText; // a price, IPI or ST cell that is no number takes the product's
        bool countsInMessage; // the closing message counts the rows stored and refused
    };
    ExcelImport excelImport;
    // The best-seller list: any registry row makes a product exist (else only state 0), and
    // its import passes rows it took before without a word.
    bool rankingAnyState = false;
    bool rankingQuietOnTaken = false;
    // How its calculation rounds and what it leaves out: the order's rules by default, the
    // quote's where its calculation works otherwise.
    struct Calculation {
        bool exactDecimal;      // percentage steps on the exact decimal value, totals in fixed point
        bool discountPerUnit;   // each discount adds R(R(b × p/100) × q) to the discount total
        bool zeroRowsInDes;     // a line's 0 % rows are listed in its DES too
        bool outletRule;         // outlet products (ATIVADO 3) take no discount
        bool companyIpiSwitch;   // the company's IPIINCIDE "S" turns IPI off
        bool agilizar;           // the window's Agilizar box skips the calculation
        bool valueOnItemsPage;  // the running total goes to the items page (TotPedItem)
        // Without the switch that puts the document chain into the item prices, that chain comes
        // off per unit from the IPI base and the value, never from the ST base or the stored price.
        bool documentChainPerUnit;
        bool customerExemption;  // the customer's SITIPI drops the taxes
        // The company options its stored prices read: position 15 "1" stores the unit price and
        // the total without taxes, position 37 "1" the unit price without them beside the total
        // with them.
        bool readsPricesWithoutTaxes;
        bool readsTotalWithTaxes;
        // Said when other workstations kept changing the rows through every try (empty: the
        // database's own refusal).
        QString changedElsewhere;
    };
    Calculation calculation;
    // Its totals page: the order's "Cálculo" with the sales policy, the value check and the
    // programming, or the company's two checks only; how the remarks are stored.
    struct Finish {
        bool policyChecks;      // PolVen, the payment-condition policy, the programming
        bool notesOnChange;    // the remarks written at every change (else on leaving)
        bool cifClearsRedispatch; // freight "CIF" or "CIF PAGO" puts 0 in the redispatch
        bool pendingOnEntry;   // entering a carrier, freight or payment field marks it uncalculated
        // A commission that is no number is refused ("PERCENTUAL INVÁLIDO"), its text kept and
        // nothing stored (else it is stored as 0); an empty one is 0.
        bool commissionMustBeNumber;
        // "Cálculo" refuses an empty payment condition when the company's position 3 is on (else
        // only the carrier of position 4 is checked).
        bool conditionChecked;
        QString calculateCaption;
        // The company's two checks (positions 3 and 4) and the preview after the run (else the
        // run alone); a failed run's reason follows `calculationFailure`.
        bool companyChecks;
        QString calculationFailure;
        // The customer's history lists orders: the document shown is left out when it is one.
        bool historyHoldsShown;
        // The history lists the kind's own documents of these last years, the one shown left out,
        // and previews them as the kind (0: the customer's orders of the years the panel asks).
        int historyYears;
        // Under the note only the carriers and the freight: no forecast, commissions, payment form
        // or final condition (closing the options then stores commission 0).
        bool carriersOnly;
        // The freight field's own list.
        QStringList freights;
        // "Enviar para a fábrica": the window it opens modally (empty: the page has no such
        // button), and whether it is the orders' sending (the access rights asked first, the
        // window on the document's company, customer and date) or opens as it is.
        QString sendWindow;
        bool sendPresets;
        // Said after the calculation's preview while nothing prints the kind (empty: nothing).
        QString previewUnavailable;
    };
    Finish finish;

    // --- the footer's commands: copies, conversion, cancellation, PDF copy, mail, comparison ---
    // The commands a footer may hold, and the row it shows them on.
    enum class Command {
        QuickHeader,    // "Capa rápida - F2"
        LastDocuments,  // "Últimos orçam. - F3": the kind's look-up
        Preview,        // "Visualiza Orc."
        ToExcel,        // "Para Excel"
        PdfCopy,        // "Copia pdf"
        Mail,           // "Enviar por email"
        Compare,        // "Comparativo"
        Adjust,         // "AJUSTAR"
        ChangeCustomer, // "TROCAR CLIENTE"
        CustomerRecord, // "ACESSA CAD.CLIENTE"
        OpenCustomer,   // "Acessa cliente"
        Copy,           // "COPIAR O ORÇAMENTO"
        Delete,         // "ELIMINA ORÇAM."
        Cancel,         // "CANCELAR ORÇAMENTO"
        Convert,        // "TRANSFORMA EM PEDIDO"
        Cycle,          // "CICLO DO PEDIDO"
        OrderLookup,    // "Cons.Pedidos"
        Carriers,       // "Transport."
        Situation,      // "SITUAÇÃO DA GARANTIA": the document's own situation row
        CompanyMail,    // "Enviar por email para a representada": the company's mail by a button of its own
    };
    enum class FooterRow { Window, HeaderPage };
    // Who runs a command: the footer's own action over the kind, or the window's (a command the
    // window's pages hold the state of).
    enum class Runner { Footer, Window };
    // One row of a kind's footer table: the command, where and how its button shows, and the
    // rule that enables it.
    struct FooterCommand {
        Command command;
        FooterRow row;
        const char* control;       // the button's object name
        const char* caption;
        // The refusal without a stored document open (nullptr: no such test; empty: the command
        // does nothing, without a word).
        const char* notOpen;
        const char* notCalculated; // refusal while its calculation is pending (nullptr: none)
        bool calculatedFirst;      // the calculation is tested before the open document
        bool needsOutputs;         // disabled while nothing prints the kind
        bool numbers;              // the number and company must read as whole numbers
        Runner runner;
    };
    struct Footer {
        // The commands in the order their buttons show, and whether those buttons take the focus.
        QList<FooterCommand> commands;
        bool buttonsTakeFocus;
        // The output commands (preview, PDF copy, mail, workbook) wait for a document read: the
        // window enables them then, the mail only with the e-mail window there; otherwise the
        // footer enables them on every activation.
        bool outputsFollowDocument;
        // The header page takes its row's buttons as its own and enables them by its rules
        // (else the footer enables them).
        bool headerPageEnables;
        // The quick header and the look-up are enabled by the window as the number is entered
        // and left (else by the number field's focus).
        bool windowEnablesNumberCommands;
        // A mail shown to the customer takes the window to its totals page (else it stays).
        bool mailShowsTotals;
        // The document read again after a mail keeps the layout in force (else it takes the
        // company's again, as any reading of the document does).
        bool mailKeepsLayout;
        // A copy or a deletion refused for the document shown leaves the focus where it was;
        // otherwise the number field takes it, as after the command.
        bool refusalKeepsFocus;
        // The table of the cancellation date (PEDIDO, DATCANPED); empty: the complement row.
        QString cancellationTable;
        // The bar shows a progress strip of its own at the end of its window row while a copy or
        // a deletion runs.
        bool progressStrip;
        // A copy keeps the source's buyer instead of taking the new customer's contact.
        bool copyKeepsBuyer;
        // One copy, the shown customer offered; or the copy asks how many copies (each for a
        // customer picked, each shown as it is made), after the window gave up its mark on the
        // document shown, and a source without a stored header offers no customer.
        enum class CopyCount { One, Asked };
        CopyCount copyCount;
        // The mail's line before the number, and the subject of the second mail to the company
        // (empty: the kind sends none).
        QString mailLine;
        QString companyMailSubject;
        // The footer's "Enviar para a representada" box sends that second mail (Par position 40).
        bool companyMailSwitch;
        // The subject of the customer's mail (empty: the mail line naming the customer).
        QString mailSubject;
        // Whom the company's mail names in its body: the customer, or the company (as the
        // customer's mail does).
        enum class MailNames { Customer, Company };
        MailNames companyMailNames;
        // Where the attached PDF is found: the name the print hands off in the e-mail folder, or
        // the path the print itself reports (a kind that prints into the user's own folder).
        enum class MailAttachment { HandOffInEmailFolder, PrintedPath };
        MailAttachment mailAttachment;
        // The PDF copy: the setting file at the root naming its folder, the copy's name prefix
        // and the message of a copy made.
        QString pdfCopySetting;
        QString pdfCopyPrefix;
        QString pdfCopyDone;
        // The price comparison (172) of "Comparativo": the caption before the document's number
        // ("ORÇAMENTO ATUAL: "), the number the window is told the document by (PorOrc 9), and
        // the report's title before the number ("Orçmento atual: "). An empty caption: the kind
        // has no comparison.
        QString comparisonCaption;
        int comparisonNumber;
        QString comparisonTitle;
        // "TROCAR CLIENTE": the question before the stored document changes, and the message after.
        QString changeCustomerQuestion;
        QString changeCustomerDone;
        QString changeCustomerCaption; // the caption above the header, before the new customer's name
        // The question asks to confirm (Yes changes the customer) or whether to give up
        // ("... - ABORTA?": only No changes it).
        enum class ChangeQuestion { Confirm, Abort };
        ChangeQuestion changeCustomerAsks;
        // The customer look-up must be registered before it opens (else it opens unchecked).
        bool changeCustomerChecksLookup;
        // The header shows the new customer with city, state and tax number (else the caption
        // names it).
        bool changeCustomerShowsPlace;
        // The customer's contact becomes the buyer (else the buyer stays).
        bool changeCustomerTakesContact;
        // The document is read again once changed (else only its shared header).
        bool changeCustomerReloads;
        // A change refused on a stored document leaves the window on its customer (else the
        // window takes the one picked).
        bool refusedChangeKeepsCustomer;
        // The deletion: its message once done, and whether the document's situation rows stay
        // with its number in the register.
        QString deletedMessage;
        bool deletionKeepsSituation;
        // The row of a command (null: the kind's footer has none).
        const FooterCommand* find(Command c) const
        {
            for (const FooterCommand& f : commands)
                if (f.command == c)
                    return &f;
            return nullptr;
        }
    };
    Footer footer;
    // The table holding the cancellation date.
    const QString& cancellationDates() const
    {
        return footer.cancellationTable.isEmpty() ? complementTable : footer.cancellationTable;
    }

    // Rows a swipe moves in the entry window's lists. A list without rows answers no swipe.
    struct Swipes {
        SwipeRows productList;                  // the product list narrowed as typed
        std::optional<SwipeRows> choiceList;    // the look-up list (companies, references, carriers...)
        std::optional<SwipeRows> documentChain; // the totals page's document chain
        // The best sellers: a line scrolled before and after the rows, the steps slowing down on
        // a long swipe up.
        std::optional<SwipeRows> ranking;
    };
    Swipes swipes;

    // --- what leaves the document: its XML copy, its workbook, its layout list ---
    // Which workbook forms it is written in ("Para Excel").
    enum class Sheets { OrderForms, QuoteForm, None };
    // Which names the layout chooser of the entry window lists.
    enum class LayoutNames { PrintLayouts, CompanyRegistry };
    struct Outputs {
        // Whether it has an XML backup copy, and where its copies go below the copy folder:
        // empty for orders; each twin its own, since the copies share their file names and a
        // restore reads one kind's files only.
        bool xmlCopy;
        QString copySubfolder;
        Sheets sheets;
        // The first cell of its workbook, before the number, and the workbook's file name stem.
        QString sheetTitle;
        QString sheetFile;
        LayoutNames layoutNames;
    };
    Outputs outputs;

    // The blocks a kind is made of, each stated by the kind's factory (a twin that behaves as
    // the order names the order's block).
    enum class Block { Tables, Words, Pages, Buttons, Entry, ItemRules, ItemsWindow, Import, Calculation, Finish, Footer, Swipes, Outputs, Print };
    struct Import {
        ExcelImport excel;
        // The best-seller list: any registry row makes a product exist (else only state 0), and
        // its import passes rows it took before without a word.
        bool rankingAnyState;
        bool rankingQuietOnTaken;
    };
    struct Blocks {
        Stated<Tables> tables;
        Stated<Words> words;
        Stated<Pages> pages;
        Stated<Buttons> buttons;
        Stated<Entry> entry;
        Stated<ItemRules> itemRules;
        Stated<ItemsWindow> itemsWindow;
        Stated<Import> import;
        Stated<Calculation> calculation;
        Stated<Finish> finish;
        Stated<Footer> footer;
        Stated<Swipes> swipes;
        Stated<Outputs> outputs;
        Stated<Print> print;
    };
    explicit SalesDocumentKind(const Blocks& blocks);
    // Whether the code over the block is built for this kind (else its commands stay disabled).
    bool serves(Block b) const { return !notServed_.contains(b); }

    // True when the kind has `table` (one of the fields above).
    static bool has(const QString& table) { return !table.isEmpty(); }
    // The table, or a DbError naming what this kind lacks ("O documento (ORÇAMENTO) não tem ...").
    const QString& require(const QString& table, const char* what) const;

    // Its number register, as the numbering takes it.
    NumberRegister numberRegister() const
    {
        return {numberTable, numberColumn, numberDatabase, base, messageNoun, headerTable, headerDatabase, inUseColumn};
    }

    static const SalesDocumentKind& order();
    static const SalesDocumentKind& quote();
    // The warranty claim and the bonus order: stated whole, their windows served later.
    static const SalesDocumentKind& warranty();
    static const SalesDocumentKind& bonus();
    // Every kind, the order first.
    static const QList<const SalesDocumentKind*>& all();
    // The kind the price comparison is told by its number (PorOrc); the order for an unknown one.
    static const SalesDocumentKind& byComparisonNumber(int number);

private:
    ItemRules itemRules_;
    QList<Block> notServed_;
};
