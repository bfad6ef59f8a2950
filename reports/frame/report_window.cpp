/*
 * Builds a report's window from its ReportDefinition, reads the panel into a ReportRequest, has
 * the rows gathered and sends the result to a preview, an e-mail or a workbook. Executa2Click()
 * and SpeedButton2Click() lead to print() and writeWorkbook(), which both go request(), run(),
 * output(), showProblems(). run() settles the period, asks the definition's questions and waits in
 * gatherOnWorker(). Pages laid out during the gathering wait in prepared_ or preparedError_ until
 * output() takes them, so run() must come first. The controls are found again by name through
 * options_ and filters_, which build() fills.
 */
#include "reports/frame/report_window.h"
#include "reports/frame/report_window_p.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/frame/report_store.h"
#include "reports/frame/report_worker.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/grid_gesture.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/progress_strip.h"
#include "ui/radio_group.h"
#include "ui/value_label.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {

// The view does not take over the model it is given, so the caller must keep the model alive at
// least as long as the grid. Both callers here give their model the window as its parent for that.
QTableView* listGrid(QWidget* parent, const char* name, QAbstractItemModel* model, int minimumHeight)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumHeight(minimumHeight);
    return grid;
}

// Cells are fetched by column name, so `rows` may hold its columns in another order than
// `declared`. The pointers gathered in `columns` point into `declared.list` and hold for this call
// alone. The row and column counts are set before the items, because a QTableWidget takes an item
// only at a position it already has.
void showInGrid(QTableWidget* grid, const ReportColumns& declared, const ReportTable& rows)
{
    QStringList titles, fields;
    QList<const ReportColumn*> columns;
    for (const ReportColumn& c : declared.list) {
        columns << &c;
        fields << c.name;
        titles << c.caption;
    }
    grid->setColumnCount(int(fields.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(int(rows.rows.size()));
    for (int r = 0; r < int(rows.rows.size()); ++r)
        for (int k = 0; k < fields.size(); ++k) {
            const ReportColumn* c = columns.at(k);
            const QVariant v = rows.value(r, fields.at(k));
            const report::DisplayFormat format = displayFormat(*c);
            // a real column's double rounded once, to the places its format shows
            const report::Value value = c->type == ReportColumn::Type::Real && v.isValid() && !v.isNull()
                                            ? report::Value::real(v.toDouble())
                                            : report::Value::fromVariant(v);
            // A column without a display format shows the value's own text, so the rounded `value`
            // counts only where a format is applied.
            const QString text = format.isNone() ? v.toString() : format.apply(value);
            auto* item = new QTableWidgetItem(text);
            // An `align` of 0 means the column states none: a numeric column then goes to the
            // right, another to the left.
            const int align = c->align ? c->align
                              : c->numeric() ? int(Qt::AlignRight | Qt::AlignVCenter)
                                             : int(Qt::AlignLeft | Qt::AlignVCenter);
            item->setTextAlignment(Qt::Alignment(align));
            grid->setItem(r, k, item);
        }
}

// The order matters: build() makes the controls, the panelBuilt hook may then work on them, the
// styling comes over both, and the Esc chain is tied last because it needs the finished fields.
ReportWindow::ReportWindow(ReportDefinition definition, QWidget* parent)
    : StyledWindow(parent), def_(std::move(definition)), ui_(std::make_unique<ReportWindowParts>())
{
    // The first ten characters of the definition's window name, the length of "TRepForDet", are
    // cut off by count and not compared: "TRepForDetAbc" gives "RepForDetAbc".
    setObjectName(QStringLiteral("RepForDet") + def_.window.mid(QStringLiteral("TRepForDet").size()));
    build();
    if (def_.hooks.panelBuilt)
        def_.hooks.panelBuilt(*this);
    if (def_.hooks.styleOnCreate)
        def_.hooks.styleOnCreate(*this);
    else
        StyleFormOnCreate({.mainPanel = ui_->Tela1});
    if (ui_->Period) {
        conventions().setEscCloses(ui_->DatPedIni);
        conventions().setEscTarget(ui_->DatPedFin, ui_->DatPedIni);
        for (const OptionSpec& o : def_.options)
            if (QWidget* w = options_.value(o.name); w && o.escTo != 0)
                conventions().setEscTarget(w, ui_->Period->field(o.escTo));
    }
    // Esc walks back through the further pairs' fields, and from a typed filter to the last
    QWidget* back = ui_->DatPedFin;
    // `back` is the field made before this one. With no main period it starts null, so with two
    // pairs the first start closes the window, the first end goes to the first start, the second
    // start to the first end, and the second end to the second start.
    for (PeriodFields* p : pairs_)
        for (QLineEdit* e : {p->start(), p->end()}) {
            if (back)
                conventions().setEscTarget(e, back);
            else
                conventions().setEscCloses(e);
            back = e;
        }
    // A target stated in the filter's definition wins over the chain. `back` does not move on
    // here, so the typed filters without a target of their own all return to the same last date
    // field, and have no Esc target when there is no date field.
    for (const auto& [kind, slot] : filters_)
        if (slot.field && slot.spec.escTo != 0 && ui_->Period)
            conventions().setEscTarget(slot.field, ui_->Period->field(slot.spec.escTo));
        else if (slot.field && back)
            conventions().setEscTarget(slot.field, back);
}

ReportWindow::~ReportWindow()
{
    // a field that loses the focus as the window goes may still read the frame's controls (a
    // yearly window's year fills the period): it does so here, while they are known
    hide();
}

void ReportWindow::setPeriodText(const QString& from, const QString& to)
{
    if (ui_->DatPedIni)
        ui_->DatPedIni->setText(from);
    if (ui_->DatPedFin)
        ui_->DatPedFin->setText(to);
}

// The main period comes before the further pairs, and the result is null in a window without
// dates, which callers must allow for. filterOf() sends the focus here after a look-up, and run()
// after a refused check.
QLineEdit* ReportWindow::firstDateField() const
{
    return ui_->DatPedIni ? ui_->DatPedIni : pairs_.isEmpty() ? nullptr : pairs_.first()->start();
}

// The fields are entered in options_ under their declared names, so request() carries them as
// plain text options and textField() finds them. run() resolves the main period alone; what is
// typed in these pairs reaches the definition's check through the request's options.
QWidget* ReportWindow::buildPeriodPairs(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Periodos"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (const PeriodPairSpec& p : def_.periodPairs) {
        auto* column = new QVBoxLayout;
        // a heading wider than its column is cut at both sides, like a rule with the name inside
        if (!p.heading.isEmpty()) {
            auto* heading = new QLabel(p.heading, box);
            heading->setAlignment(Qt::AlignCenter);
            heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            column->addWidget(heading);
        }
        PeriodFields::Options o;
        o.startName = p.startName;
        o.endName = p.endName;
        o.startButton = p.startButton;
        o.endButton = p.endButton;
        o.startCaption = def_.period.startCaption;
        o.endCaption = def_.period.endCaption;
        o.startMonthsBack = p.startMonthsBack;
        o.fieldWidth = 110;
        o.popupHost = parent;
        o.calendarOptions.secondFieldLift = 0;
        // The pair's own adjustment comes after the common settings and before the fields are
        // made, so it can override whatever was set above.
        if (p.own)
            p.own(o);
        auto* fields = new PeriodFields(box, o);
        column->addWidget(fields);
        row->addLayout(column, 1);
        pairs_ << fields;
        options_.insert(p.startName, fields->start());
        options_.insert(p.endName, fields->end());
    }
    return box;
}

// Controls are made in an order chosen for the focus as well as for the layout, since Qt's tab
// order follows creation. Moving a block here can change the field on which the window opens.
void ReportWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ui_->TelaTop = new QWidget(this);
    ui_->TelaTop->setObjectName(QStringLiteral("TelaTop"));
    auto* top = new QHBoxLayout(ui_->TelaTop);
    ui_->TitleLabel = FormWidgets::windowTitle(ui_->TelaTop, def_.title);
    ui_->TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    top->addWidget(ui_->TitleLabel);
    root->addWidget(ui_->TelaTop);

    ui_->Tela1 = new QWidget(this);
    ui_->Tela1->setObjectName(QStringLiteral("Tela1"));
    root->addWidget(ui_->Tela1, 1);
    auto* body = new QVBoxLayout(ui_->Tela1);
    auto* columns = new QHBoxLayout;

    // the period across the panel; under it, left, the filters and the city list
    auto* left = new QVBoxLayout;
    if (def_.period.present) {
        PeriodFields::Options o;
        o.startCaption = def_.period.startCaption;
        o.endCaption = def_.period.endCaption;
        o.startDaysBack = def_.period.daysBack;
        o.shape = PeriodFields::Shape::Line;
        o.fieldWidth = 110;
        o.popupHost = ui_->Tela1;
        ui_->Period = new PeriodFields(ui_->Tela1, o);
        ui_->DatPedIni = ui_->Period->start();
        ui_->DatPedFin = ui_->Period->end();
        body->addWidget(ui_->Period);
    }
    body->addLayout(columns, 1);
    columns->addLayout(left, 1);
    auto* filterGrid = new QGridLayout;
    int row = 0;
    for (const FilterSpec& f : def_.filters) {
        if (!f.kind)
            continue;
        // The kind's name is the key under which the filter is found from now on. The click
        // handlers below capture that name and look the slot up when they run, so they hold no
        // reference into the map.
        FilterSlot& slot = filters_[f.kind->name];
        slot.spec = f;
        const QString kind = f.kind->name;
        // A kind with a field is typed or looked up with F2 and takes two grid rows, the looked-up
        // name lying under the edit. A kind without one is set by its button, takes one row and
        // gets a button to undo it.
        if (!f.field.isEmpty()) {
            // caption, edit and "F2" on a row, the name under them
            slot.field = FormWidgets::edit(ui_->Tela1, f.field.toLatin1().constData());
            auto* f2 = FormWidgets::button(ui_->Tela1, f.button.toLatin1().constData(), QStringLiteral("F2"), false);
            slot.label = new ValueLabel(ui_->Tela1);
            slot.label->setObjectName(f.label);
            filterGrid->addWidget(new QLabel(f.caption, ui_->Tela1), row, 0);
            filterGrid->addWidget(slot.field, row, 1);
            filterGrid->addWidget(f2, row, 2);
            filterGrid->addWidget(slot.label, row + 1, 0, 1, 3);
            row += 2;
            offerWindow(f2, f.kind->window, f.caption);
            // Without this the focus events of the field would not reach eventFilter(), and what
            // is typed would not be looked up on leaving it.
            slot.field->installEventFilter(this);
            connect(f2, &QPushButton::clicked, this, [this, kind] { applyFilter(filters_.at(kind)); });
            continue;
        }
        auto* apply = FormWidgets::button(ui_->Tela1, f.button.toLatin1().constData(), f.caption);
        slot.label = new ValueLabel(ui_->Tela1);
        slot.label->setText(QString::fromLatin1(LookupFilter::kNoFilter));
        slot.label->setObjectName(f.label);
        slot.label->setStyleSheet(QStringLiteral("color: red"));
        auto* undo = FormWidgets::button(ui_->Tela1, f.undo.toLatin1().constData(), QStringLiteral("Desfazer"));
        filterGrid->addWidget(apply, row, 0);
        filterGrid->addWidget(slot.label, row, 1);
        filterGrid->addWidget(undo, row, 2);
        ++row;
        offerWindow(apply, f.kind->window, f.caption);
        connect(apply, &QPushButton::clicked, this, [this, kind] { applyFilter(filters_.at(kind)); });
        connect(undo, &QPushButton::clicked, this, [this, kind] { clearFilter(kind); });
    }
    filterGrid->setColumnStretch(1, 1);
    // made after the filters, so that the window opens on them and not in a date field it
    // would leave empty
    if (!def_.periodPairs.isEmpty())
        body->insertWidget(ui_->Period ? 1 : 0, buildPeriodPairs(ui_->Tela1));
    // The date pairs inserted just before are made late but placed high: the main period holds
    // position 0 of `body`, so they go to 1, or to 0 when there is no main period.
    left->addLayout(filterGrid);
    if (def_.citySelection)
        left->addWidget(buildCitySelection(ui_->Tela1), 1);
    else
        left->addStretch(1);

    if (def_.segmentChoice) {
        auto* right = new QVBoxLayout;
        right->addWidget(buildOptions(ui_->Tela1));
        right->addWidget(buildSegmentChoice(ui_->Tela1), 1);
        columns->addLayout(right, 1);
    } else {
        columns->addWidget(buildOptions(ui_->Tela1), 1);
    }

    // the output buttons and the busy sign
    auto* buttons = new QHBoxLayout;
    ui_->Executa2 = FormWidgets::button(ui_->Tela1, "Executa2", def_.printCaption);
    buttons->addWidget(ui_->Executa2);
    if (def_.stoppable) {
        ui_->SpeedButton18 = FormWidgets::button(ui_->Tela1, def_.stopButton.toLatin1().constData(), def_.stopCaption);
        buttons->addWidget(ui_->SpeedButton18);
        connect(ui_->SpeedButton18, &QPushButton::clicked, this, &ReportWindow::SpeedButton18Click);
    }
    if (def_.sheet) {
        ui_->SpeedButton2 = FormWidgets::button(ui_->Tela1, "SpeedButton2", QStringLiteral("PARA O EXCEL"));
        buttons->addWidget(ui_->SpeedButton2);
        connect(ui_->SpeedButton2, &QPushButton::clicked, this, &ReportWindow::SpeedButton2Click);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    ui_->ActivityIndicator2 = new ProgressStrip(ui_->Tela1);
    ui_->ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
    ui_->ActivityIndicator2->setFixedHeight(8);
    ui_->ActivityIndicator2->hide();
    body->addWidget(ui_->ActivityIndicator2);
    connect(ui_->Executa2, &QPushButton::clicked, this, &ReportWindow::Executa2Click);
    resize(1100, 640);
}

// One control is made for each declared option and entered in options_ under the option's name.
// request() reads it back by its widget class, so a new kind of option needs a branch here and, if
// its widget is of another class, one there too.
QWidget* ReportWindow::buildOptions(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Opcoes"));
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    // the check boxes two to a row, under the other options
    auto* checks = new QGridLayout;
    int placed = 0;
    // The running count gives the cell: check boxes 0 and 1 go to row 0, columns 0 and 1, and box
    // 2 starts row 1. The name and e-mail boxes further down go on with the same count.
    auto addCheck = [&](QCheckBox* c) {
        checks->addWidget(c, placed / 2, placed % 2);
        ++placed;
    };
    for (const OptionSpec& o : def_.options) {
        switch (o.kind) {
        case OptionSpec::Kind::Check: {
            auto* c = new QCheckBox(o.caption, box);
            c->setObjectName(o.name);
            c->setChecked(o.initial != 0);
            addCheck(c);
            options_.insert(o.name, c);
            break;
        }
        case OptionSpec::Kind::Choice: {
            // long captions one under the other, so the panel keeps to the screen
            const bool wide = o.items.join(QString()).size() > 40;
            // The length is that of the item texts put together: two of 20 characters make 40 and
            // stay side by side, three of 15 make 45 and go one under the other.
            auto* g = new RadioGroup(o.caption, o.items, box, wide ? Qt::Vertical : Qt::Horizontal, o.initial);
            g->setObjectName(o.name);
            auto* line = new QHBoxLayout;
            line->addWidget(g, 1);
            lay->addLayout(line);
            options_.insert(o.name, g);
            break;
        }
        case OptionSpec::Kind::Text: {
            auto* line = new QHBoxLayout;
            line->addWidget(new QLabel(o.caption, box));
            auto* e = FormWidgets::edit(box, o.name.toLatin1().constData(), o.maxLength);
            // The accepted characters become a character class and are escaped first, so each
            // stands for itself: "0-9" allows 0, the hyphen and 9, not the digits between. An
            // empty field passes too.
            if (!o.accepts.isEmpty())
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(u'[' + QRegularExpression::escape(o.accepts) + QStringLiteral("]*")), e));
            line->addWidget(e, 1);
            lay->addLayout(line);
            options_.insert(o.name, e);
            if (o.number) {
                // The caption is kept for the refusal message, and the map itself is the list of
                // fields run() goes through once more before a gathering.
                numberOptions_.insert(e, o.caption);
                // a text that is no number is kept as typed and refused, never taken for 0
                connect(e, &QLineEdit::editingFinished, e, [this, e] {
                    // An empty field counts as a default Money, so leaving it blank writes that
                    // amount into it. A readable amount is written back with two decimal places,
                    // which shows the user how it was understood.
                    if (const std::optional<Money> m = numberOption(e))
                        e->setText(m->toString(2, false));
                    else
                        refuseNumberOption(e);
                });
            }
            break;
        }
        case OptionSpec::Kind::Date: {
            auto* line = new QHBoxLayout;
            line->addWidget(new QLabel(o.caption, box));
            auto* e = FormWidgets::edit(box, o.name.toLatin1().constData());
            // With this mask an untouched field still holds its separators and its text is not
            // empty, so a missing date is found by converting the text and not by isEmpty().
            e->setInputMask(QStringLiteral("99/99/9999"));
            e->installEventFilter(this);
            line->addWidget(e);
            line->addStretch(1);
            lay->addLayout(line);
            options_.insert(o.name, e);
            // eventFilter() tells the date options from the typed filters by this list, and a
            // field outside it is not checked when it loses the focus.
            dateOptions_ << e;
            break;
        }
        case OptionSpec::Kind::List: {
            auto* line = new QHBoxLayout;
            line->addWidget(new QLabel(o.caption, box));
            auto* c = new QComboBox(box);
            c->setObjectName(o.name);
            c->setEditable(true);
            c->addItems(o.items);
            // The list opens with nothing chosen, so an untouched one goes into the request as an
            // empty text. Being editable, it can also give a text that is not among its items.
            c->setCurrentIndex(-1);
            line->addWidget(c, 1);
            lay->addLayout(line);
            options_.insert(o.name, c);
            break;
        }
        }
    }
    // These boxes and the e-mail box are kept in ui_ and not in options_. check() does not find
    // them, and request() adds them by itself.
    if (def_.nameOptions) {
        ui_->PorFanRep = new QCheckBox(QStringLiteral("Com nome fantasia da representada"), box);
        ui_->PorFanRep->setObjectName(QStringLiteral("PorFanRep"));
        ui_->PorFanCli = new QCheckBox(QStringLiteral("Com nome fantasia do cliente"), box);
        ui_->PorFanCli->setObjectName(QStringLiteral("PorFanCli"));
        addCheck(ui_->PorFanRep);
        addCheck(ui_->PorFanCli);
    }
    if (def_.mailOption) {
        ui_->PorEmail = new QCheckBox(QStringLiteral("Enviar por e-mail"), box);
        ui_->PorEmail->setObjectName(QStringLiteral("PorEmail"));
        addCheck(ui_->PorEmail);
    }
    lay->addLayout(checks);
    lay->addStretch(1);
    return box;
}

// A double click marks or unmarks a city in the model, and request() later reads the marked ones
// from there. The list belongs to the window, so it outlasts the grid's use of it.
QWidget* ReportWindow::buildCitySelection(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("SelecaoCidades"));
    auto* lay = new QGridLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    ui_->SelCli = FormWidgets::button(box, "SelCli", QStringLiteral("Coloca cidade para selecionar"));
    ui_->SpeedButton17 = FormWidgets::button(box, "SpeedButton17", QStringLiteral("Limpa seleção"));
    auto* hint = new QLabel(QStringLiteral("Sel.a cidade com duplo clique "), box);
    hint->setObjectName(QStringLiteral("Label3"));
    cities_ = new CityList(this);
    ui_->DBGrid1 = listGrid(box, "DBGrid1", cities_, 120);
    ui_->DBGrid1->setColumnWidth(0, 40);
    lay->addWidget(ui_->SelCli, 0, 0);
    lay->addWidget(ui_->SpeedButton17, 0, 1);
    lay->addWidget(hint, 1, 0, 1, 2);
    lay->addWidget(ui_->DBGrid1, 2, 0, 1, 2);
    lay->setRowStretch(2, 1);
    connect(ui_->SelCli, &QPushButton::clicked, this, &ReportWindow::SelCliClick);
    connect(ui_->SpeedButton17, &QPushButton::clicked, this, &ReportWindow::SpeedButton17Click);
    connect(ui_->DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { cities_->toggle(i.row()); });
    return box;
}

// A single click on a row chooses its segment, and "Cancela" goes back to none. The choice itself
// lives in CodSeg; the label repeats it for the user and for the request.
QWidget* ReportWindow::buildSegmentChoice(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("EscolhaSegmento"));
    auto* lay = new QGridLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(QStringLiteral("Selecione o segmento que o cliente compra"), box);
    ui_->Segmento = new QLabel(QStringLiteral("SEM SEGMENTO"), box);
    ui_->Segmento->setObjectName(QStringLiteral("Segmento"));
    ui_->Segmento->setStyleSheet(QStringLiteral("color: red"));
    ui_->SpeedButton9 = FormWidgets::button(box, "SpeedButton9", QStringLiteral("Cancela"));
    segments_ = new QStandardItemModel(0, 1, this);
    segments_->setHorizontalHeaderLabels({QStringLiteral("DESCRICAO")});
    ui_->DBGridSeg = listGrid(box, "DBGridSeg", segments_, 100);
    lay->addWidget(hint, 0, 0, 1, 2);
    lay->addWidget(ui_->Segmento, 1, 0);
    lay->addWidget(ui_->SpeedButton9, 1, 1);
    lay->addWidget(ui_->DBGridSeg, 2, 0, 1, 2);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(0, 1);
    connect(ui_->DBGridSeg, &QTableView::clicked, this, [this](const QModelIndex& i) { chooseSegment(i.row()); });
    if (def_.hooks.segmentGrid)
        def_.hooks.segmentGrid(ui_->DBGridSeg, &stopSegmentScroll_);
    connect(ui_->SpeedButton9, &QPushButton::clicked, this, &ReportWindow::SpeedButton9Click);
    return box;
}

// The rows are emptied first, so a second load does not double them. The code of each segment
// travels hidden in the item's UserRole, where chooseSegment() reads it. A window without a
// segment choice, or one without DMTab, does nothing here.
void ReportWindow::loadSegments()
{
    if (!segments_ || !DMTab)
        return;
    segments_->removeRows(0, segments_->rowCount());
    try {
        for (const ReportStore::Segment& s : ReportStore::segments(DMTab->KalmetQuibTransFB())) {
            auto* item = new QStandardItem(s.description);
            item->setData(s.code, Qt::UserRole);
            segments_->appendRow(item);
        }
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
}

// A row that holds no item drops the present choice instead of keeping the former one. Otherwise
// the label joins text and code: "ABC" with code 12 shows "ABC - 12".
void ReportWindow::chooseSegment(int row)
{
    const QStandardItem* item = segments_ ? segments_->item(row) : nullptr;
    if (!item) {
        SpeedButton9Click();
        return;
    }
    CodSeg = item->data(Qt::UserRole).toInt();
    ui_->Segmento->setText(item->text() + QStringLiteral(" - ") + QString::number(CodSeg));
}

void ReportWindow::SpeedButton9Click()
{
    CodSeg = 0;
    if (ui_->Segmento)
        ui_->Segmento->setText(QStringLiteral("SEM SEGMENTO"));
}

void ReportWindow::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez)
        return;
    // Set before the work below, so that a further show event, even one that comes while the
    // segments load, does not repeat it and put the proposed dates over those the user has typed.
    JaFez = true;
    loadSegments();
    if (ui_->Period)
        ui_->Period->proposeEndingOn(QDate::currentDate(), def_.period.daysBack);
    // the PDF goes by the e-mail window: without it the option is not offered
    if (ui_->PorEmail && !mailWindowAvailable()) {
        ui_->PorEmail->setChecked(false);
        ui_->PorEmail->hide();
    }
}

void ReportWindow::keyPressEvent(QKeyEvent* e)
{
    // Returning before the base class leaves out whatever it does with Esc, so in such a window
    // the key closes it directly. Esc arrives here when the control with the focus has not taken
    // it.
    if (def_.escClosesWindow && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(e);
}

// This and the three below give null both for a name that was not declared and for an option of
// another kind, so a caller must test the result unless the definition is known to hold it.
QCheckBox* ReportWindow::check(const QString& name) const { return qobject_cast<QCheckBox*>(options_.value(name)); }
RadioGroup* ReportWindow::choice(const QString& name) const { return qobject_cast<RadioGroup*>(options_.value(name)); }
QLineEdit* ReportWindow::textField(const QString& name) const { return qobject_cast<QLineEdit*>(options_.value(name)); }
QComboBox* ReportWindow::list(const QString& name) const { return qobject_cast<QComboBox*>(options_.value(name)); }

// Both names must be declared check boxes, as the pointers are used untested. Ticking one unticks
// the other. The unticking signals again, but with `on` false, so it goes no further, and both may
// stay unticked.
void ReportWindow::untickEachOther(const QString& one, const QString& other)
{
    QCheckBox* a = check(one);
    QCheckBox* b = check(other);
    // The lambda takes `next` through an initialiser because a structured binding cannot be
    // captured by its plain name in C++17.
    for (auto [self, next] : {std::pair{a, b}, std::pair{b, a}})
        connect(self, &QCheckBox::toggled, next, [next = next](bool on) {
            if (on)
                next->setChecked(false);
        });
}

// Puts a value in without a look-up and without filterLookedUp being emitted, so whoever calls it
// must pass a code, label and text that belong together. A kind this window does not have is
// passed over.
void ReportWindow::setFilter(const QString& kind, int code, const QString& label, const QString& text)
{
    auto it = filters_.find(kind);
    if (it == filters_.end())
        return;
    it->second.code = code;
    it->second.text = text;
    it->second.label->setText(label);
    if (it->second.field)
        it->second.field->setText(text);
}

void ReportWindow::clearFilter(const QString& kind)
{
    auto it = filters_.find(kind);
    if (it == filters_.end())
        return;
    filterOf(it->second).clear();
    if (it->second.field)
        it->second.field->clear();
}

// The LookupFilter is given the addresses of the slot's code and text, so what a look-up finds
// lands in the slot itself. It is made anew for each use and must not outlive the slot.
LookupFilter ReportWindow::filterOf(FilterSlot& slot)
{
    // a typed kind keeps the focus where the user puts it, and its label blank while unset
    LookupFilter f{*slot.spec.kind, &slot.code, slot.label,
                   slot.field ? nullptr : (ui_->focusAfterLookup ? ui_->focusAfterLookup : firstDateField()), &slot.text};
    if (slot.field)
        f.clearedCaption.clear();
    return f;
}

// The company's code is 0 both when none is chosen and when the window has no company filter. A
// kind that needs a company stops here with its message in either case, before the look-up opens.
void ReportWindow::applyFilter(FilterSlot& slot)
{
    const int company = filters_.count(QStringLiteral("company")) ? filters_.at(QStringLiteral("company")).code : 0;
    if (!slot.spec.needsCompanyMessage.isEmpty() && company == 0) {
        ShowMessageForm(slot.spec.needsCompanyMessage);
        return;
    }
    LookupFilter f = filterOf(slot);
    // The chosen company goes before the fixed steering of the definition. A kind steered by
    // company with none chosen falls back to the fixed value, if it has one, and otherwise is
    // looked up unsteered.
    if (slot.spec.steeredByCompany && company != 0)
        f.steering = company;
    else if (slot.spec.steering.isValid())
        f.steering = slot.spec.steering;
    // apply() reports nothing back, so the field is refilled and filterLookedUp emitted even when
    // the slot stayed as it was. A listener must read the value and not assume that it changed.
    f.apply();
    if (slot.field)
        slot.field->setText(slot.text);
    emit filterLookedUp(slot.spec.kind->name);
}

void ReportWindow::lookUpFilter(const QString& kind)
{
    if (const auto it = filters_.find(kind); it != filters_.end())
        applyFilter(it->second);
}

// Changes the stored text alone: code, label and field stay. As eventFilter() compares the field
// with this text on leaving, a difference between them makes the field be looked up again.
void ReportWindow::setFilterText(const QString& kind, const QString& text)
{
    if (const auto it = filters_.find(kind); it != filters_.end())
        it->second.text = text;
}

FilterValue ReportWindow::filterValue(const QString& kind) const
{
    const auto it = filters_.find(kind);
    if (it == filters_.end())
        return {};
    return {it->second.code, it->second.text, it->second.label->text()};
}

// Three concerns are handled in turn: date options left without a date, the event handler a typed
// filter brings along, and the frame's own clearing and looking up. A focus change that comes from
// switching windows is kept out of the first and the last, so going to another program neither
// complains nor empties a filter.
bool ReportWindow::eventFilter(QObject* watched, QEvent* e)
{
    // a date option left holding no date is said at once, and the focus stays in it
    if (e->type() == QEvent::FocusOut && !IsWindowSwitch(e))
        if (auto* date = qobject_cast<QLineEdit*>(watched); date && dateOptions_.contains(date)
                                                              && !CalendarDates::fromField(date->text()).isValid()) {
            ShowMessageForm(PeriodCheck::invalidMessage());
            // The focus is still on its way to the next control while FocusOut is handled, so it
            // is taken back once the event loop is reached. Having the field as context drops the
            // call if the field is gone by then.
            QTimer::singleShot(0, date, [date] { date->setFocus(Qt::OtherFocusReason); });
        }
    // a typed field's events the window handles itself come first
    for (auto& [kind, slot] : filters_)
        if (slot.field == watched && slot.spec.ownEvents)
            switch (slot.spec.ownEvents(*this, *slot.field, *e)) {
            // Swallow keeps the event from the field altogether, and Done lets the field have it
            // but skips the frame's handling below. Frame leaves just the switch, so the event
            // goes on to the focus handling.
            case FilterSpec::Handled::Swallow:
                return true;
            case FilterSpec::Handled::Done:
                return StyledWindow::eventFilter(watched, e);
            case FilterSpec::Handled::Frame:
                break;
            }
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && !IsWindowSwitch(e))
        for (auto& [kind, slot] : filters_) {
            if (slot.field != watched)
                continue;
            // Leaving looks the text up when it differs from the stored one or nothing is stored.
            // If "12" was chosen while the field had the focus, field and slot both hold "12" and
            // the choice stands; typing "15" over it is looked up as typed.
            if (e->type() == QEvent::FocusIn) {
                // entered afresh: no product until one is typed or chosen
                clearFilter(kind);
            } else if (slot.field->text().trimmed() != slot.text || slot.text.isEmpty()) {
                // a value chosen in the look-up stands as chosen (its code may be another's too)
                filterOf(slot).takeTyped(slot.field->text());
                // The field then shows what the look-up left in the slot, so that the two agree
                // the next time they are compared.
                slot.field->setText(slot.text);
            }
            break;
        }
    return StyledWindow::eventFilter(watched, e);
}

// There are three outcomes: an empty field is a default Money, a readable one its amount, and an
// unreadable one nullopt. Callers must test for a value before using it, since an amount of zero
// is a good answer.
std::optional<Money> ReportWindow::numberOption(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return Money();
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

// The focus returns from the event loop, because this also runs inside editingFinished, when the
// field may be in the middle of losing it.
void ReportWindow::refuseNumberOption(QLineEdit* e)
{
    ShowMessageForm(Money::unreadMessage(numberOptions_.value(e), e->text()));
    QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
}

// Takes a copy of the panel's state, so the gathering thread has no need to touch a widget. It
// must run on the window's thread. The dates may still be invalid here, as run() is what checks
// and settles the main period.
ReportRequest ReportWindow::request() const
{
    ReportRequest r = requestFor(def_);
    r.today = QDate::currentDate();
    if (ui_->Period) {
        r.fromText = ui_->DatPedIni->text();
        r.toText = ui_->DatPedFin->text();
        r.from = CalendarDates::fromField(r.fromText);
        r.to = CalendarDates::fromField(r.toText);
    }
    for (const auto& [kind, slot] : filters_)
        r.filters.insert(kind, {slot.code, slot.text, slot.label->text()});
    // The widget's class decides what is stored: a check box gives a bool, a radio group its
    // index, an edit its text as typed, and a list its text trimmed.
    for (auto it = options_.cbegin(); it != options_.cend(); ++it) {
        if (auto* c = qobject_cast<QCheckBox*>(it.value()))
            r.options.insert(it.key(), c->isChecked());
        else if (auto* g = qobject_cast<RadioGroup*>(it.value()))
            r.options.insert(it.key(), g->itemIndex());
        else if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            r.options.insert(it.key(), e->text());
        else if (auto* l = qobject_cast<QComboBox*>(it.value()))
            r.options.insert(it.key(), l->currentText().trimmed());
    }
    if (ui_->PorFanRep)
        r.options.insert(QStringLiteral("PorFanRep"), ui_->PorFanRep->isChecked());
    if (ui_->PorFanCli)
        r.options.insert(QStringLiteral("PorFanCli"), ui_->PorFanCli->isChecked());
    // Put in even when the report offers no e-mail, because run() and output() ask for it whatever
    // the report is. isVisibleTo() asks whether the box itself was hidden, as showEvent() does
    // without a mail window, and does not depend on the window being on screen.
    r.options.insert(QStringLiteral("PorEmail"), ui_->PorEmail && ui_->PorEmail->isChecked() && ui_->PorEmail->isVisibleTo(this));
    if (cities_)
        r.cities = cities_->marked();
    // The segment travels as one more filter, with code 0 when none is chosen.
    if (ui_->Segmento)
        r.filters.insert(QStringLiteral("segment"), {CodSeg, {}, ui_->Segmento->text()});
    r.marked = markedRows();
    r.codUsu = session().CodUsu;
    r.codUs = session().CodUS;
    return r;
}

void ReportWindow::SelCliClick()
{
    if (!DMTab || !cities_)
        return;
    try {
        // A request is built here just for a definition that limits the cities by region; the
        // others pass 0.
        cities_->build(DMTab->KalmetQuib(), def_.hooks.citiesRegion ? def_.hooks.citiesRegion(request()) : 0);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    ui_->DBGrid1->setCurrentIndex(cities_->index(0, 0));
    ui_->DBGrid1->setFocus(Qt::OtherFocusReason);
}

void ReportWindow::SpeedButton17Click()
{
    if (!cities_)
        return;
    cities_->clearMarks();
    ui_->DBGrid1->setCurrentIndex(cities_->index(0, 0));
    ui_->DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Checks, asks and gathers, in that order, so the user is not questioned about a period that will
// be refused. nullopt means there is nothing to output, and mostly the reason has already been
// told, so the callers simply return.
std::optional<ReportResult> ReportWindow::run(const ReportRequest& asked, bool forPreview)
{
    // Pages or an error left from an earlier run would otherwise be taken by output() as belonging
    // to this one.
    prepared_.reset();
    preparedError_.clear();
    if (!DMTab)
        return std::nullopt;
    ReportRequest req = asked;
    if (ui_->Period) {
        const PeriodCheck::Outcome p = PeriodCheck::resolve(req.fromText, req.toText, req.today, def_.period.daysBack);
        if (!p.ok) {
            ShowMessageForm(PeriodCheck::invalidMessage());
            ui_->Period->field(p.field)->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        // The settled period goes back into the fields as well as into the request. `asked` is not
        // changed, so print() and writeWorkbook() read the fields again to learn which dates were
        // used.
        ui_->DatPedIni->setText(p.fromText);
        ui_->DatPedFin->setText(p.toText);
        req.fromText = p.fromText;
        req.toText = p.toText;
        req.from = p.from;
        req.to = p.to;
    }
    // The same test was made when the field was left, but the user may have gone on with an
    // unreadable text, so nothing is gathered until every number can be read.
    for (auto it = numberOptions_.cbegin(); it != numberOptions_.cend(); ++it)
        if (!numberOption(it.key())) {
            refuseNumberOption(it.key());
            return std::nullopt;
        }
    // An empty answer accepts the request. A database error during the check is shown in the same
    // way as a refusal and stops the run too.
    if (def_.check) {
        QString refused;
        try {
            refused = def_.check(req, *DMTab);
        } catch (const DbError& e) {
            refused = e.logged();
        }
        if (!refused.isEmpty()) {
            ShowMessageForm(refused);
            if (QLineEdit* first = firstDateField())
                first->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    }
    // the preview shows the request as the panel had it, the answers to the questions aside
    const ReportRequest shown = req;
    std::function<report::PreparedReport(ReportResult&, TDMTab&)> pages;
    if (forPreview && (def_.own.pages || def_.layout))
        pages = [this, shown](ReportResult& result, TDMTab& dm) {
            // This runs on the worker, on the connections handed in, so it must keep to the
            // result, the request copy and the definition, and leave the widgets alone. An empty
            // report will do here because output() tells the user there is nothing to print before
            // it looks at prepared_.
            if (nothingToPrint(result))
                return report::PreparedReport{};
            // a mailed run writes its own PDF; a layout that is not mailed is previewed
            if (shown.ticked(QStringLiteral("PorEmail"))
                && (def_.own.mail || (def_.mail && (def_.layout ? def_.layout(shown, result) : LayoutChoice{}).mailable)))
                return report::PreparedReport{};
            // The mail test above must match the mail branches of output(). If it called a run
            // mailed that output() then previews, no laid out pages would be there for it.
            if (def_.own.pages)
                return def_.own.pages(shown, result, agencyName(dm, shown.codUs));
            const AgencyRecord agency = agencyRecord(dm, shown.codUs);
            return preparePagesOnDemand(def_, shown, result, agency.name, agency.logo);
        };
    // The answers change `req`, which is gathered from, and not `shown`, which was copied before.
    if (def_.ask)
        def_.ask(req);
    // a stop asked during an earlier run is not this run's
    CanImp = false;
    std::optional<ReportResult> result;
    {
        // gathered on a worker with connections of its own: the window answers meanwhile
        ProgressScope busy(this, ui_->ActivityIndicator2, ui_->SpeedButton18);
        // For a workbook, or a definition with neither pages nor a layout of its own, `pages` is
        // empty and output() does the laying out later if it is needed.
        Gathered o = gatherOnWorker(def_, req, std::move(pages));
        prepared_ = std::move(o.pages);
        preparedError_ = o.pagesError;
        // Marks that could not be written are reported apart and first, since the rows would have
        // been read against the wrong selection of cities.
        if (!o.marksError.isEmpty()) {
            CanImp = false;
            ShowMessageForm(CustomerSelectionMarks::failedMessage() + QStringLiteral("\n") + o.marksError);
            return std::nullopt;
        }
        if (!o.error.isEmpty()) {
            CanImp = false;
            Messages::plain(o.error, QStringLiteral("Erro"), Messages::Icon::Error);
            return std::nullopt;
        }
        // A worker that ends with neither a result nor an error yields an empty result, so the
        // code below can use it without a further test.
        result = o.result ? std::move(o.result) : std::optional<ReportResult>(ReportResult{});
        // a stop pressed before the result came back is heard, even when the worker had ended
        result->stopped = o.stopped || CanImp;
    }
    CanImp = false;
    if (cities_)
        cities_->showMarkedOnly();
    // A stopped run is dropped only where the definition says so. Elsewhere what was gathered up
    // to then goes on to the output, with `stopped` set for those who read it.
    if (result->stopped && def_.stopDiscards) {
        // a stopped e-mail says nothing: no mail went
        if (!def_.stopMessage.isEmpty() && !req.ticked(QStringLiteral("PorEmail")))
            ShowMessageForm(def_.stopMessage);
        return std::nullopt;
    }
    return result;
}

// Waits until the worker ends and hands its outcome over by move. The worker lives on this stack
// frame, so nothing may keep a pointer to it after the return.
ReportWindow::Gathered ReportWindow::gatherOnWorker(const ReportDefinition& def, const ReportRequest& request,
                                                    std::function<report::PreparedReport(ReportResult&, TDMTab&)> pages)
{
    ReportWorker worker(*DMTab, def, request);
    if (pages)
        worker.layOutPages(std::move(pages));
    // the marks the run reads are written on its own connection, before it reads
    if (!request.cities.isEmpty() && !def.ownMarks)
        worker.markCities(request.cities);
    // Set for the length of the wait, so that a click on the stop button, handled meanwhile, can
    // reach the running worker. It is cleared before the worker goes.
    worker_ = &worker;
    ReportWorker::Outcome o = ReportWorker::runAndWait(worker);
    worker_ = nullptr;
    return {std::move(o.result), std::move(o.error), o.stopped, std::move(o.pages), std::move(o.pagesError),
            std::move(o.marksError)};
}

// The flag is raised whether or not a worker is running, so a click that comes too late for the
// worker is still seen by run() when it sets the result's `stopped`.
void ReportWindow::SpeedButton18Click()
{
    CanImp = true;
    // a window that drops a stopped run has no use for the statement at hand: it ends at once
    if (worker_)
        worker_->stop(def_.stopDiscards);
}

void ReportWindow::Executa2Click()
{
    sayingUndeclared([this] { print(); });
}

// Both output buttons go through here, so a request read for an option its report lacks ends in a
// message. Other exceptions pass through untouched.
void ReportWindow::sayingUndeclared(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ReportRequest::UndeclaredOption& e) {
        Messages::plain(QString::fromUtf8(e.what()), QStringLiteral("Erro"), Messages::Icon::Error);
    }
}

void ReportWindow::print()
{
    const ReportRequest req = request();
    std::optional<ReportResult> result = run(req, true);
    if (!result)
        return;
    // The report prints the period as run() settled it, while the other options stay as they were
    // when the button was pressed, even if the user touched the panel during the gathering.
    ReportRequest shown = req;
    if (ui_->Period) {
        shown.fromText = ui_->DatPedIni->text();
        shown.toText = ui_->DatPedFin->text();
        shown.from = CalendarDates::fromField(shown.fromText);
        shown.to = CalendarDates::fromField(shown.toText);
    }
    // The result is kept in the window, replacing the former one, and output() works on the kept
    // copy. A refused or failed run returned above, so it leaves the former result in place.
    last_ = std::move(result);
    output(Output::Report, shown, *last_);
    showProblems(*last_);
}

void ReportWindow::SpeedButton2Click()
{
    sayingUndeclared([this] { writeWorkbook(); });
}

void ReportWindow::writeWorkbook()
{
    if (!def_.sheet)
        return;
    ReportRequest req = request();
    // The definition may change the request for the sheet before it is checked and gathered, so
    // the workbook can hold other rows than the printed report.
    if (def_.sheetRequest)
        req = def_.sheetRequest(req);
    std::optional<ReportResult> result = run(req);
    if (!result)
        return;
    req.fromText = ui_->DatPedIni ? ui_->DatPedIni->text() : QString();
    req.toText = ui_->DatPedFin ? ui_->DatPedFin->text() : QString();
    last_ = std::move(result);
    output(Output::Sheet, req, *last_);
    showProblems(*last_);
}

void ReportWindow::showProblems(const ReportResult& result)
{
    // the rows a run could not take are named once, after the report
    if (!result.problems.isEmpty())
        ShowMessageForm(QStringLiteral("PEDIDOS COM PROBLEMAS:\n") + result.problems.join(u'\n'));
}

// A hook, where there is one, decides alone. Otherwise both tables must be empty: no rows but 3
// items still prints, and so does an empty result when printsWhenEmpty is set. The worker calls
// this too, so the hook must not touch the widgets.
bool ReportWindow::nothingToPrint(const ReportResult& result) const
{
    if (def_.hooks.nothingToShow)
        return def_.hooks.nothingToShow(result);
    return !def_.printsWhenEmpty && result.rows.rows.empty() && result.items.rows.empty();
}

void ReportWindow::sayNothingToPrint()
{
    ShowMessageForm(nothingToPrintMessage());
    if (ui_->DatPedFin)
        ui_->DatPedFin->setFocus(Qt::OtherFocusReason);
}

// The sheet branch ends by itself. For a report the order is: a result the window shows in its own
// way, then the empty one, then e-mail, then the preview.
void ReportWindow::output(Output o, const ReportRequest& req, ReportResult& result)
{
    // a result for no output is said, whichever output was asked
    if (def_.hooks.nothingToShow && def_.hooks.nothingToShow(result)) {
        sayNothingToPrint();
        return;
    }
    if (o == Output::Sheet) {
        // Needed even when the definition writes its own workbook, because the file name and the
        // closing message are taken from it.
        const SheetLayout layout = sheetOf(def_, req, result);
        try {
            // made and written off the window's thread (a long one would hold it for seconds);
            // the desktop's program is asked from here
            QString path;
            {
                ProgressScope busy(this, ui_->ActivityIndicator2);
                // The work fills `path` through a reference and it is read right after, so this
                // relies on runOffThread() returning only when the work is done.
                runOffThread([&] {
                    sheet::XlsxWriter book;
                    if (def_.own.workbook) {
                        book = def_.own.workbook(req, result);
                    } else {
                        writeSheet(layout, result.rows, book);
                    }
                    path = sheet::writeShownWorkbook(book, layout.baseName);
                });
            }
            // A workbook the desktop cannot open is turned into the same error as one that could
            // not be written, so one message serves both.
            if (!sheet::openWithDesktop(path))
                throw sheet::SheetError(sheet::SheetError::Kind::CannotShow, path);
        } catch (const sheet::SheetError&) {
            Messages::plain(sheetFailedMessage(), QStringLiteral("Erro"), Messages::Icon::Warning);
            return;
        }
        // A definition can give its own closing words. Words given but empty mean silence, while
        // words not given bring the usual message.
        if (const QString words = layout.doneMessage.value_or(sheetDoneMessage()); !words.isEmpty())
            ShowMessageForm(words);
        if (ui_->DatPedFin)
            ui_->DatPedFin->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (showResult(req, result))
        return;
    if (nothingToPrint(result)) {
        sayNothingToPrint();
        return;
    }
    try {
        const LayoutChoice choice = def_.layout ? def_.layout(req, result) : LayoutChoice{};
        // With e-mail ticked, a definition's own mail goes before the general one. If neither
        // applies, for instance because the layout is not mailable, the report is previewed
        // despite the tick.
        if (req.ticked(QStringLiteral("PorEmail")) && def_.own.mail) {
            QString why;
            const QString agency = agencyName(*DMTab, req.codUs);
            // its PDF laid out and written off the window's thread
            std::optional<MailDraft> draft;
            {
                ProgressScope busy(this, ui_->ActivityIndicator2);
                runOffThread([&] { draft = def_.own.mail(req, result, agency, &why); });
            }
            if (!draft) {
                // An own mail may give up without a reason, and then nothing is said.
                if (!why.isEmpty())
                    ShowMessageForm(why);
                return;
            }
            openMailWindow(*draft);
        } else if (req.ticked(QStringLiteral("PorEmail")) && choice.mailable && def_.mail) {
            QString why;
            std::optional<MailHandOff> mail;
            {
                // the PDF laid out and written off the window's thread, on connections of its own
                ProgressScope busy(this, ui_->ActivityIndicator2);
                runOnWorker(*DMTab, [&](TDMTab& dm) {
                    mail = writeMail(def_, req, result, dm, QDateTime::currentDateTime(), &why);
                });
            }
            if (!mail) {
                ShowMessageForm(why);
                return;
            }
            // Read on the window's own connection, after the worker is done, and put in place of
            // whatever recipient the draft had.
            if (def_.mail->recipient)
                mail->draft.to = def_.mail->recipient(*DMTab);
            openMailWindow(mail->draft);
            if (def_.mail->handedOver)
                def_.mail->handedOver(mail->listPath);
        } else if (prepared_) {
            // laid out on the worker with the gathering
            report::PreparedReport pages = std::move(*prepared_);
            // Emptied before the preview opens, so that the moved-out pages cannot be taken a
            // second time.
            prepared_.reset();
            report::showPreview(std::move(pages), this);
        } else if (!preparedError_.isEmpty()) {
            // The rows came in but their pages could not be laid out. The error kept by run() is
            // shown now, and the laying out is not tried again here.
            Messages::plain(preparedError_, QStringLiteral("Erro"), Messages::Icon::Error);
            preparedError_.clear();
            return;
        } else if (def_.own.pages) {
            report::showPreview(def_.own.pages(req, result, agencyName(*DMTab, req.codUs)), this);
        } else {
            // Reached when no pages were laid out along with the gathering and the definition has
            // none of its own: they are prepared here, on the window's thread and its connection.
            const AgencyRecord agency = agencyRecord(*DMTab, req.codUs);
            report::showPreview(preparePages(def_, req, result, agency.name, {}, agency.logo), this);
        }
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // Reached after a preview or a mail window. The returns above, for errors and for a mail that
    // was not made, leave the focus where it is.
    if (ui_->DatPedFin)
        ui_->DatPedFin->setFocus(Qt::OtherFocusReason);
}

} // namespace reports
