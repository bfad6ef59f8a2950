// The XML parts of an .xlsx, fuzzed past the zip layer (whose CRCs would refuse nearly every
// mutated package before any XML is read): the first byte picks the part, the rest is its
// text, and the other parts are those of a small sound workbook.
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>
#include <zip.h>

namespace {

// One entry of the package: its path inside the zip and its default text. The length is taken with
// strlen, so a default text cannot hold a zero byte; the fuzzed text comes with its own size and
// can.
struct Part {
    const char* name;
    const char* text;
};

// The order matters: the first input byte picks a part by its index, so moving or adding one
// changes what saved inputs mean. The parts also lean on each other. In sheet1, t="s" cells index
// the shared strings, and s="1" and s="2" index cellXfs, where formats 14 and 164 are dates: 45356
// is 5 March 2024, and 45356.75 the same day at 18:00. The last four cells of row 2 carry no
// reference, so their column has to follow from their position.
Part parts[] = {
    {"[Content_Types].xml",
     R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
    {"_rels/.rels",
     R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
    {"xl/workbook.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="0"/><sheets><sheet name="Plan1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
    {"xl/sharedStrings.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>um_x000D_</t></si><si><r><t>do</t></r><r><t>is</t></r><rPh><t>x</t></rPh></si></sst>)"},
    {"xl/styles.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)"},
    {"xl/worksheets/sheet1.xml",
     R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" s="1"><v>45356</v></c></row><row r="2"><c r="A2"><v>12.5</v></c><c r="B2" t="inlineStr"><is><t>x</t></is></c><c r="C2" s="2"><f>C1</f><v>45356.75</v></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c><c t="str"><v>a&amp;b</v></c><c t="d"><v>2024-03-05T10:00:00</v></c></row></sheetData></worksheet>)"},
};

const QString& scratchPath()
{
    // Worked out once, at the first call, and rewritten for each input after that. The process id
    // keeps fuzzers running side by side from overwriting each other's file.
    static const QString path = [] {
        const QByteArray dir = qgetenv("KQ_FUZZ_SCRATCH");
        return (dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir))
               + QStringLiteral("/fuzz_xlsx_xml_%1.xlsx").arg(getpid());
    }();
    return path;
}

// Builds the whole package anew, with the fuzzed bytes in place of one part's text. A size of 0 is
// allowed and gives an empty part.
bool writePackage(size_t replaced, const char* data, size_t size)
{
    int err = 0;
    // ZIP_TRUNCATE drops the entries of the previous input, so no run depends on the one before
    // it.
    zip_t* zip = zip_open(QFile::encodeName(scratchPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip)
        return false;
    for (size_t i = 0; i < std::size(parts); ++i) {
        const char* text = i == replaced ? data : parts[i].text;
        const size_t len = i == replaced ? size : strlen(parts[i].text);
        // The last argument, 0, leaves the buffer with the caller. libzip does not copy it and
        // reads it only at zip_close, so the text must stay alive until then, as the static texts
        // and the fuzzer's input do.
        zip_source_t* src = zip_source_buffer(zip, text, len, 0);
        const zip_int64_t index = src ? zip_file_add(zip, parts[i].name, src, ZIP_FL_OVERWRITE) : -1;
        // The archive owns the source only once zip_file_add has succeeded; on failure it is still
        // ours to free, and zip_source_free accepts null. zip_discard then drops the archive
        // without writing it.
        if (index < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
        // Stored, not deflated: the XML is the target here, and compressing would only slow each
        // run.
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    return zip_close(zip) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is nothing to pick a part with.
    if (size < 1)
        return 0;
    // With seven parts, a first byte of 9 gives 9 % 7 = 2, and the rest of the input becomes
    // xl/workbook.xml.
    const size_t replaced = data[0] % std::size(parts);
    // A scratch file that cannot be written says nothing about the reader, so the input is passed
    // over and not reported.
    if (!writePackage(replaced, reinterpret_cast<const char*>(data + 1), size - 1))
        return 0;
    // Only SheetError counts as a refusal; any other exception leaves the function and ends the
    // run as a crash.
    try {
        const sheet::SheetGrid grid = sheet::detail::readXlsx(scratchPath());
        if (grid.area() <= sheet::kMaxCells)
            for (int r = 0; r < grid.rowCount(); ++r)
                (void)grid.row(r);
    } catch (const sheet::SheetError&) {
        return 0; // the refusal is the reader\'s answer to bad bytes: the outcome sought
    }
    return 0;
}
