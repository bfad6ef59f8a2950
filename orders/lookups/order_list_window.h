#pragma once
#include "orders/lookups/order_list.h"
#include "orders/lookups/order_list_mailing.h"
#include "orders/lookups/period_keys.h"
#include "ui/lookup_filter.h"
#include "ui/styled_window.h"

#include <memory>

class DocumentOutputs;
class PeriodFields;
class OrderListSearchBar;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Base of the order-list windows: the grid over the in-memory list, the double click that
// marks, "Seleciona todos", "Tira Seleção", the title click that sorts, the marked-only view
// and "Ver pedidos". A window places the grid and the buttons in its own layout.
class OrderListWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit OrderListWindow(const OrderListDescriptor& d, QWidget* parent = nullptr);

    ~OrderListWindow() override;

    bool FimLerDbGrid = false;           // set, the running swipe of the grid ends

    OrderListModel* list() const { return model_; }
    const OrderListDescriptor& descriptor() const { return model_->descriptor(); }

    // The previews and PDFs; null leaves "Ver pedidos" disabled.
    void setOutputs(DocumentOutputs* outputs);
    DocumentOutputs* outputs() const { return outputs_; }

    const QList<ListedOrder>& rows() const { return model_->rows(); }
    QList<ListedOrder> shown() const;
    QList<ListedOrder> marked() const { return model_->marked(); }
    // The grid's current row, nullptr on an empty list.
    const ListedOrder* current() const;

    void toggleMark(int gridRow); // DBGrid1DblClick
    void SpeedButton4Click();
    void SpeedButton9Click();
    // The list and its cursor: on the last row (after a search and the marking buttons) or first.
    void showRows(QList<ListedOrder> rows);
    void toLastRow();
    void toFirstRow();
    // Only the marked rows (false, with its message, when none is marked).
    bool showMarkedOnly(const QString& noneMarkedMessage);
    void showAll();
    // Ctrl+Del in the grid, with the descriptor's editsInMemory: the current row left out of
    // the list after the question (the table keeps it).
    void deleteCurrentRow();
    static QString deleteRowQuestion() { return QStringLiteral("Exclui o registro da lista?"); }
    // "Ver pedidos": the current order's preview on its company's layout.
    virtual void VerPedClick();
    bool viewEnabled() const;
    void focusGrid();

    // With a search bar (the general look-up, the deletion): "Executa pesquisa" and the typed
    // number fill the list; SitPedCap shows the sending situation where the window has it.
    void ExecutaClick();
    void NumPedChange();
    void ShowOrderSendingStatus();

signals:
    // "Executa pesquisa" pressed (with the search bar, after the base's own search); the
    // bar's typed number changed.
    void searchPressed();
    void numberChanged();
    // A document handed back to the window that opened the list modally.
    void documentChosen(int number);
    // The grid's current row moved.
    void currentChanged();

protected:
    // The base's buttons, where a window lays out its footer among its own.
    enum class ListButton {
        MarkAll,   // "Seleciona todos"
        UnmarkAll, // "Tira Seleção"
        View,      // "Ver pedidos", or the descriptor's caption
    };
    struct FootButton {
        FootButton(QPushButton* b) : own(b) {}
        FootButton(ListButton b) : base(b), isBase(true) {}
        QPushButton* own = nullptr;
        ListButton base = ListButton::View;
        bool isBase = false;
    };
    // What a window's frame holds of its own.
    struct Frame {
        int* companyCode = nullptr; // the period line's filter codes
        int* customerCode = nullptr;
        QWidget* side = nullptr;    // a panel docked at the grid's left
        // The window's own search controls: a row under the dates, "Executa pesquisa" after
        // them there and in the tab order (one line would not leave the dates whole).
        QList<QWidget*> searchRow;
        QList<QList<FootButton>> foot; // the footer's rows, the base's buttons among them
    };
    // Lays the window out from its descriptor (call once, in the constructor): the caption
    // line, the search (the search bar, or the period search: the company and customer filter
    // rows and the period line with "Executa pesquisa"), the hint line, the grid with `side`,
    // the progress strip, the sending line, the footer rows. `own` makes the window's own
    // widgets once the search is made (so they follow it in the tab order) and says where
    // they go.
    void buildFrame(const std::function<Frame()>& own);
    // Builds the search bar (call once, in the constructor) and the status line; the bar is
    // returned for the window's layout.
    QWidget* makeSearchBar();
    // A bar searching by the period and the filters alone: no typed number, nor its caption.
    void hideNumberField();
    // "Executa pesquisa" runs the window's own search instead of the base's.
    void replaceSearch(const std::function<void()>& search);
    // The period of the search (the bar's or the period search's): proposed ending today, its
    // texts and dates, the focus on a date.
    void proposePeriod(const QDate& today);
    QString periodStartText() const;
    QString periodEndText() const;
    void setPeriodStartText(const QString& text);
    void setPeriodEndText(const QString& text);
    void setPeriodTexts(const QString& from, const QString& to);
    QDate periodFrom() const;
    QDate periodTo() const;
    void focusPeriodStart();
    void focusPeriodEnd();
    bool isPeriodField(const QWidget* w) const;
    // The keys of the period: Esc in the start date closes; the choices add the steps back
    // and forth.
    using PeriodKeys = ::PeriodKeys;
    void periodKeys(const PeriodKeys& keys);
    // The labels showing the company and customer filters.
    QString companyLabel() const;
    void setCompanyLabel(const QString& text);
    QString customerLabel() const;
    void setCustomerLabel(const QString& text);
    // The period search's filter buttons, for a window choosing its filters itself.
    enum class FilterButton { ChooseCompany, UndoCompany, ChooseCustomer, UndoCustomer };
    void onFilterButton(FilterButton button, const std::function<void()>& action);
    // A window's own filter choice on the period search's labels: chosen (the focus then on
    // the start date) or dropped.
    enum class FilterRow { Company, Customer };
    void chooseFilter(FilterRow row, int* code);
    void dropFilter(FilterRow row, int* code);
    // The search bar's filters: the chosen code and the label showing it.
    struct FilterChoice {
        int code = 0;
        QString label;
    };
    FilterChoice companyFilter() const;
    FilterChoice customerFilter() const;
    FilterChoice sellerFilter() const;
    // The company and customer labels emptied (the filter codes kept).
    void clearFilterLabels();
    // The search bar's company and customer filters dropped: no code, empty labels.
    void dropCompanyAndCustomerFilters();
    // What the search bar asks for as it stands.
    OrderListQuery searchQuery() const;
    // "Executa pesquisa" of the search bar while a window's own search runs, and its caption.
    void setSearchEnabled(bool enabled);
    void setSearchCaption(const QString& caption);
    // The search bar's keys, after StyleFormOnCreate: Esc in the start date closes, Esc in the
    // others steps back; with `enterToGrid`, Enter in the number goes to the grid.
    void searchBarKeys(bool enterToGrid);
    // One search into the list, "Executa pesquisa" disabled and the progress strip (where the
    // window has one) in the grid's place meanwhile; a failure is said and leaves the list empty.
    void runSearch(const OrderListQuery& q);
    // The first activation of a list that searches at once: the user's number in three digits,
    // the option rows, the proposed period and the search.
    void firstSearch(QString& codUsu);
    // Grid keys shared by the list windows: Enter previews, Esc goes to the number.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's other output buttons follow the outputs handed over.
    virtual void outputsChanged(bool prints) { Q_UNUSED(prints); }
    // Tab in the grid; false leaves it to the grid.
    virtual bool gridTab() { return false; }
    // An action on the marked rows: the list restricted to them while it runs; unless it is
    // done, the restriction is lifted (on the first row when nothing was marked).
    OrderListMailing::Outcome onMarked(const std::function<OrderListMailing::Outcome(const QList<ListedOrder>&)>& action);
    // "Enviar por email": the marked orders' PDFs to the customer through `open`.
    OrderListMailing::Outcome mailMarked(const std::function<bool(const MailDraft&)>& open);
    // The twins' "Enviar por email": the marked documents through the one mail batch of
    // `profile` (`open`: the e-mail window; empty, the common one); the marks stay and the whole
    // list shows again. Returns the documents mailed, in order.
    QList<int> mailMarked(const struct ListMailProfile& profile, const std::function<bool(const MailDraft&)>& open);
    // A filter's row in `grid`: the flat button that chooses, the label showing the filter
    // ("SEM FILTRO" at first) and the flat "Desfazer".
    void addFilterRow(class QGridLayout* grid, int row, QPushButton*& choose, const char* chooseName, const QString& caption,
                      QLabel*& label, const char* labelName, QPushButton*& undo, const char* undoName);
    // A window laying itself out: the grid, the sending line and a row of buttons in its layouts.
    void placeGrid(QBoxLayout* layout, int stretch = 1);
    void placeSendingLine(QBoxLayout* layout);
    void placeButtons(QBoxLayout* row, const QList<FootButton>& buttons);
    // A list without "Seleciona todos" and "Tira Seleção" (the double click still marks).
    void hideMarkingButtons();
    void hideSendingLine();
    void setSendingText(const QString& text);
    void clearSendingText();
    void setViewEnabled(bool enabled);
    // Esc in the grid closes the window, or goes to `target`.
    void setGridEscCloses();
    void setGridEscTarget(QWidget* target);
    bool isGrid(const QObject* o) const;
    void fitGridColumns();
    // The rows drawn again (a row's values changed in place).
    void repaintGrid();
    // A swipe on the grid scrolls it until `*stop` is set.
    void enableGridSwipe(bool* stop);
    // The progress strip (the descriptor's busyIndicator) shown and moving while a window's
    // own long step runs.
    void startProgress();
    void advanceProgress();
    void stopProgress();
    // QCapPed on the current row's order (what the modal callers read); false without a row.
    bool positionHeader();
    // "Ver" of a list whose kind keeps its own header: no row is said as `notSelected`; the
    // current row's document shown on its kind, after `before` (with its number) if given.
    void viewCurrent(const QString& notSelected, const std::function<void(int)>& before = {});
    // "Ciclo Pedido": the settlement detail of the current row's order, modal.
    void openSettlementDetail();
    // The order entry window on the current row's order, modal; false when there is no row, no
    // entry window or one is open already (a second one is never opened).
    bool openInEntryWindow();
    // "Pedido: " + name + " - " + " / " + city + " - " + state + " - " + CNPJ, QCli left on it.
    static QString entryCaption(int customer);
    // "Sit.Cancelado" of the current row's order in `panel`.
    void showCancellation(class CancellationPanel* panel);
    // The grid with the read-only cancellation panel docked at its left (hidden until asked).
    class QBoxLayout* gridWithCancellationPanel(class CancellationPanel*& panel);
    // The read-only cancellation panel, hidden until asked, for the grid's side.
    class CancellationPanel* makeCancellationPanel();
    // QParEmp on every PAREMP row again.
    static void reloadCompanyOptions();

private:
    struct Controls;
    std::unique_ptr<Controls> ui_;
    OrderListModel* model_ = nullptr;
    DocumentOutputs* outputs_ = nullptr;
    OrderListSearchBar* bar_ = nullptr;
    std::unique_ptr<LookupFilterSet> periodFilters_;
};
