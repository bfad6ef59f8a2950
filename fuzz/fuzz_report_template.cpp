// Report templates (JSON): any input either gives a template or a TemplateError.
#include "platform/report/report_error.h"
#include "platform/report/template.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const report::Template t = report::parseTemplate(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
            QStringLiteral("fuzz.json"), QString());
        (void)t;
    } catch (const report::ReportError&) {
        return 0; // the refusal is the reader\'s answer to bad bytes: the outcome sought
    }
    return 0;
}
