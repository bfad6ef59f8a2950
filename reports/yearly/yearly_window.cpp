/*
 * Takes a typed year, turns it into the period 1 January to 31 December and runs the report over
 * it. The constructor puts the year line into the base window's form and rewires its print button
 * to Executa2Click(), which leads to printYear(). That method checks the year, freezes the
 * request, has the rows gathered and the pages laid out on the worker, then shows preview,
 * problems and order list in that order. A stopped or failed run leaves last_ as it was.
 */
#include "reports/yearly/yearly_window.h"
#include "reports/frame/report_window_p.h"

#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_gather.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace reports::yearly {

// Memo1 and Onde are created only when shape_.orderList is set and stay null otherwise, so code
// that touches them has to test the pointer first.
YearlyFollowUpWindow::YearlyFollowUpWindow(ReportDefinition definition, Shape shape, QWidget* parent)
    : ReportWindow(std::move(definition), parent), shape_(shape)
{
    auto* body = qobject_cast<QVBoxLayout*>(parts().Tela1->layout());
    auto* yearLine = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Informe o ano"), parts().Tela1);
    label->setObjectName(QStringLiteral("Label1"));
    Edit1 = FormWidgets::edit(parts().Tela1, "Edit1", 6);
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    Edit1->setFixedWidth(90);
    Edit1->installEventFilter(this);
    // the period the run gives the statements, shown nowhere
    parts().DatPedIni = new QLineEdit(parts().Tela1);
    parts().DatPedIni->setObjectName(QStringLiteral("DatPedIni"));
    parts().DatPedIni->hide();
    parts().focusAfterLookup = Edit1;
    parts().DatPedFin = new QLineEdit(parts().Tela1);
    parts().DatPedFin->setObjectName(QStringLiteral("DatPedFin"));
    parts().DatPedFin->hide();
    // Setting the text from code does not emit this signal, so printYear() fills both fields again
    // before it reads them.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        parts().DatPedIni->setText(QStringLiteral("01/01/") + Edit1->text());
        parts().DatPedFin->setText(QStringLiteral("31/12/") + Edit1->text());
    });
    yearLine->addWidget(label);
    yearLine->addWidget(Edit1);
    if (shape_.orderList) {
        Onde = new QLabel(parts().Tela1);
        Onde->setObjectName(QStringLiteral("Onde"));
        Onde->setStyleSheet(QStringLiteral("color: red"));
        yearLine->addWidget(Onde, 1);
    } else {
        yearLine->addStretch(1);
    }
    body->insertLayout(0, yearLine);
    if (shape_.orderList) {
        Memo1 = new QPlainTextEdit(parts().Tela1);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->setReadOnly(true);
        Memo1->setPlainText(QStringLiteral("Memo1"));
        Memo1->setMaximumHeight(120);
        Memo1->hide();
        body->insertWidget(body->count() - 1, Memo1);
    }
    // The base's stop button takes over the name SpeedButton2, and both pointers then lead to the
    // same widget. No filter of a yearly definition may use that name for its own button.
    parts().SpeedButton18->setText(QStringLiteral("Cancela Processo"));
    parts().SpeedButton18->setObjectName(QStringLiteral("SpeedButton2"));
    parts().SpeedButton2 = parts().SpeedButton18;
    // Drops the connections already made from this button to this window, so that a click reaches
    // it through Executa2Click() alone.
    disconnect(parts().Executa2, nullptr, this, nullptr);
    connect(parts().Executa2, &QPushButton::clicked, this, &YearlyFollowUpWindow::Executa2Click);
}

// Keys typed in the year field are seen here before the field gets them. Enter is consumed and
// moves the focus on; losing the focus is what makes the field emit editingFinished and fill the
// period.
bool YearlyFollowUpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

// One or two characters count from 2000: "24" gives 2024 and "0" gives 2000. Longer text is taken
// literally, so "1999" stays 1999 and "024" is the year 24. Empty text, "0000" and "12345" give
// nothing, the last two by the range 1 to 9999.
std::optional<int> YearlyFollowUpWindow::yearOf(const QString& text)
{
    bool ok = false;
    int year = text.trimmed().toInt(&ok);
    if (!ok || text.trimmed().isEmpty() || year < 0)
        return std::nullopt;
    if (text.trimmed().size() <= 2)
        year += 2000;
    if (year < 1 || year > 9999)
        return std::nullopt;
    return year;
}

void YearlyFollowUpWindow::Executa2Click()
{
    sayingUndeclared([this] { printYear(); });
}

void YearlyFollowUpWindow::printYear()
{
    if (!DMTab)
        return;
    const QString typed = Edit1->text().trimmed();
    bool whole = false;
    typed.toLongLong(&whole);
    // Empty text is stopped here when the shape asks for the check; without it, yearOf() refuses
    // the same text below with the other message. "12345" passes this test and fails there.
    if (shape_.wholeYearCheck && !whole) {
        ShowMessageForm(invalidYearMessage());
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Memo1)
        Memo1->clear();
    parts().DatPedIni->setText(QStringLiteral("01/01/") + Edit1->text());
    parts().DatPedFin->setText(QStringLiteral("31/12/") + Edit1->text());
    // A stop left from an earlier run would otherwise discard this one, since the flag is joined
    // to the worker's answer below.
    CanImp = false;
    const std::optional<int> year = yearOf(typed);
    if (!year) {
        ShowMessageForm(invalidDateMessage());
        return;
    }
    // filters and options as they stand now hold for the whole run
    ReportRequest req = request();
    // The texts keep the year as typed while the dates carry the completed one: "24" gives
    // "01/01/24" beside 1 January 2024.
    req.fromText = parts().DatPedIni->text();
    req.toText = parts().DatPedFin->text();
    req.from = QDate(*year, 1, 1);
    req.to = QDate(*year, 12, 31);
    // once shown, the list stays in view and each run fills it, ticked or not
    if (Memo1 && !Memo1->isHidden())
        req.options.insert(QStringLiteral("Ver"), true);

    std::optional<ReportResult> result;
    std::optional<report::PreparedReport> pages;
    QString pagesError;
    {
        // every control but the stop is inert and the window stays open until the run ends
        ProgressScope busy(this, parts().ActivityIndicator2, parts().SpeedButton18);
        if (Onde)
            Onde->setText(QStringLiteral("Processando..."));
        // the pages laid out on the worker too, after a whole gathering
        Gathered o = gatherOnWorker(definition(), req, [this, req](ReportResult& r, TDMTab& dm) {
            return preparePages(definition(), req, r, agencyName(dm, req.codUs));
        });
        if (!o.error.isEmpty()) {
            if (Onde)
                Onde->clear();
            Messages::plain(o.error, QStringLiteral("Erro"), Messages::Icon::Error);
            return;
        }
        result = o.result ? std::move(o.result) : std::optional<ReportResult>(ReportResult{});
        result->stopped = o.stopped || CanImp;
        pages = std::move(o.pages);
        pagesError = o.pagesError;
        if (Onde)
            Onde->clear();
    }
    // Leaves before last_ is assigned, so lastResult() still returns the previous finished run.
    if (result->stopped) {
        CanImp = false;
        ShowMessageForm(cancelledMessage());
        return;
    }
    // the list is filled where it is seen: a hidden one of many orders would hold the window
    if (Memo1 && req.ticked(QStringLiteral("Ver")))
        Memo1->setPlainText(selectedOrders(*result).join(u'\n'));
    last_ = std::move(result);
    if (nothingToPrint(*last_))
        sayNothingToPrint();
    else if (pages)
        report::showPreview(std::move(*pages), this);
    else if (!pagesError.isEmpty())
        Messages::plain(pagesError, QStringLiteral("Erro"), Messages::Icon::Error);
    // Orders left out are reported even when there was nothing to print.
    if (!last_->problems.isEmpty())
        ShowMessageForm(problemsHeading() + u'\n' + last_->problems.join(u'\n'));
    if (Memo1 && req.ticked(QStringLiteral("Ver")))
        Memo1->show();
}

} // namespace reports::yearly
