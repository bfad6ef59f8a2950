/*
 * Reads the agency name, prepares the report and previews it inside one try block, so a database
 * or report error from any step becomes a message.
 */
#include "tools/tools_templates.h"

#include "data/db_error.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/messages.h"

void previewShown(const std::function<report::PreparedReport(const QString& agency)>& prepare, QWidget* parent)
{
    try {
        report::showPreview(prepare(agencyName()), parent);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
    }
}
