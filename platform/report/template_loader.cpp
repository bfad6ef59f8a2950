// Template files (JSON). The root holds "name", "units" ("px", report units of 1/96 inch,
// the default; or "mm" for band and object geometry in millimetres), "page", an optional
// default "font" and the "bands" in print order. "comment" is allowed everywhere and ignored;
// any other unknown key refuses the template, so a misspelt property never goes unnoticed.
//
//   "page": {"paper": "A4" | "width": 297, "height": 220, "orientation": "portrait"|"landscape",
//            "margins": 10 | [l, t, r, b] | {"left":..}, (mm)
//            "columns": {"count": 5, "width": .., "positions": [..]}}
//   band:   {"type": "reportTitle"|"pageHeader"|"groupHeader"|"masterData"|"groupFooter"|
//                    "reportSummary"|"pageFooter", "name", "height", "visible",
//            "dataset" (masterData), "columns": {"count", "width", "gap"}, "keepFooter",
//            "condition" (groupHeader), "group" (groupFooter: its header), "font", "objects"}
//   object: {"type": "text"|"picture"|"line"|"shape"|"barcode", "name", "left", "top", "width",
//            "height", "visible", "frame": "all" | {"sides": "all"|[..], "width", "color"},
//            "fill", "stretchToBand", "shift", and per type (colours: names, "#RRGGBB", and the
//            Windows colours "btnFace", "inactiveCaption"):
//            text: "text", "dataset", "field", "format": "##0.00" | {"number"|"date": ..},
//                  "font": {"name", "size" (pt) | "sizePx", "bold", "italic", "underline",
//                  "strikeOut", "color"}, "align", "valign", "wordWrap", "grow", "autoWidth",
//                  "expressions", "padding": [x, y]
//            picture: "dataset", "field", "file", "fit": "contain"|"stretch"|"none", "center"
//            line: "lineWidth" (pt), "color"
//            shape: "shape": "rectangle"|"roundRect"|"ellipse", "gradientEnd", "gradient"
//            barcode: "symbology": "code128b", "text", "dataset", "field", "gs1", "showText",
//                     "color", "font"}
//
// Composition: a template may start from another and list only its differences.
//   "base": "frxReport1.json"        the base template (a file in the same folder, or in the
//                                    folder of bases the loading code names); "name",
//                                    "font" and the "page" keys given here replace the base's
//   "bands": [..]                    a band named like one of the base replaces it; another is
//                                    added ("after" / "before": a band name; else at the end)
//   {"fragment": "f.json", "band": "ReportTitle1", "as": "ReportTitle2", "after": ..}
//                                    a band copied from another template file (also without base)
//   "changes": {"Memo12": {"text": "..", "left": 10, "visible": false}, "MasterData1": {..}}
//                                    properties set on objects or bands found by name
//   "add": {"PageHeader1": [objects]} objects added to a band
//   "remove": ["Memo3", "PageFooter1"] objects or bands left out
// Composition is applied in the order base, bands, remove, add, changes.
#include "platform/report/report_error.h"
#include "platform/report/template.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPageSize>
#include <QSet>

namespace report {

namespace {

// Columns of a page or band: more than any label sheet has, and each one is laid out.
constexpr int kMaxTemplateColumns = 100;

QString jsonErrorText(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("objeto sem fechamento");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("falta \":\" depois de um nome");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("lista sem fechamento");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("falta \",\" entre valores");
    case QJsonParseError::IllegalValue: return QStringLiteral("valor inválido");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("número incompleto no fim do arquivo");
    case QJsonParseError::IllegalNumber: return QStringLiteral("número inválido");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("sequência de escape inválida");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("texto que não é UTF-8");
    case QJsonParseError::UnterminatedString: return QStringLiteral("texto sem aspas de fechamento");
    case QJsonParseError::MissingObject: return QStringLiteral("falta o objeto");
    case QJsonParseError::DeepNesting: return QStringLiteral("aninhamento profundo demais");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("arquivo grande demais");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("texto a mais no fim do arquivo");
    case QJsonParseError::NoError: break;
    }
    return QStringLiteral("JSON inválido");
}

// Composition of templates, on the JSON before it is read.
class Composer {
public:
    // bases: where the file's own "base" and "fragment" names are read; its folder when empty.
    explicit Composer(const QString& file, const QString& bases = QString()) : file_(file), bases_(bases) {}

    // Works out the finished template from root, as plain JSON. A root with no composition key
    // comes back untouched; otherwise out starts from the composed base, or from root's own keys,
    // and the bands, remove, add and changes steps run on a local copy of the band list. No
    // composition key is left at the root of the result, which is what lets Loader::keys() accept
    // it. depth counts the nested files.
    QJsonObject compose(QJsonObject root, int depth = 0)
    {
        const bool composed = root.contains(QLatin1String("base")) || root.contains(QLatin1String("changes")) ||
                              root.contains(QLatin1String("add")) || root.contains(QLatin1String("remove")) ||
                              hasFragments(root);
        if (!composed)
            return root;
        // The file being loaded is depth 0, so a chain may nest eight deep. A template naming
        // itself as base is read nine times and stopped here at depth 9 instead of recursing
        // without end. A plain template returns above and is not counted against the limit.
        if (depth > 8)
            fail(QStringLiteral("composição de modelos aninhada demais (um modelo que se inclui?)"));
        QJsonObject out;
        if (root.contains(QLatin1String("base"))) {
            out = read(root.value(QLatin1String("base")), depth);
            const QString units = root.value(QLatin1String("units")).toString(QStringLiteral("px"));
            // The result keeps the base's units, and the numbers written here are later scaled by
            // them. A differing "units" would misread one side: left 10 is 10 report units in "px"
            // but 37.8 in "mm". Leaving the key out accepts the base's units.
            if (root.contains(QLatin1String("units")) && units != out.value(QLatin1String("units")).toString(QStringLiteral("px")))
                fail(QStringLiteral("as unidades (\"units\") diferem das do modelo base"));
            for (const char* key : {"name", "font"})
                if (root.contains(QLatin1String(key))) out.insert(QLatin1String(key), root.value(QLatin1String(key)));
            if (root.contains(QLatin1String("page"))) {
                QJsonObject page = out.value(QLatin1String("page")).toObject();
                const QJsonObject mine = root.value(QLatin1String("page")).toObject();
                // Merged key by key, but only one level deep. A base with margins of 10 on each
                // side and a page here of "margins": {"left": 5} ends with left 5 and the other
                // three 0, as page() reads an object's omitted sides as 0.
                for (auto it = mine.begin(); it != mine.end(); ++it) page.insert(it.key(), it.value());
                out.insert(QLatin1String("page"), page);
            }
        } else {
            // Without a base the other keys are copied as they stand, misspelt ones too, so that
            // Loader::keys() still refuses them. "bands" is held back because the loop below adds
            // them one at a time to a list that starts empty.
            for (auto it = root.begin(); it != root.end(); ++it)
                if (it.key() != u"changes" && it.key() != u"add" && it.key() != u"remove" && it.key() != u"bands")
                    out.insert(it.key(), it.value());
        }
        QJsonArray bands = out.value(QLatin1String("bands")).toArray();
        for (const QJsonValue& v : root.value(QLatin1String("bands")).toArray()) {
            QJsonObject b = v.toObject();
            // Taken out before fragment() and Loader::band() see the band, as both refuse keys
            // they do not know.
            QString after = b.take(QLatin1String("after")).toString();
            QString before = b.take(QLatin1String("before")).toString();
            if (b.contains(QLatin1String("fragment")))
                b = fragment(b, depth);
            const QString name = b.value(QLatin1String("name")).toString();
            const int same = bandIndex(bands, name);
            // Same name and no position asked for: the band takes over the old one's place, so the
            // print order does not change.
            if (same >= 0 && after.isEmpty() && before.isEmpty()) {
                bands[same] = b;
                continue;
            }
            // The old band goes before the reference is looked up, so that the index found is
            // right for the insert. With A, B, C and a new A after C, the list becomes B, C; C is
            // at 1, the insert at 2, giving B, C, A. A band cannot name itself as the reference,
            // since it is no longer in the list.
            if (same >= 0)
                bands.removeAt(same);
            int at = int(bands.size());
            if (!after.isEmpty() || !before.isEmpty()) {
                // When both are given, "after" wins. The reference may also be a band added
                // earlier in this same loop.
                const int ref = bandIndex(bands, after.isEmpty() ? before : after);
                if (ref < 0)
                    fail(QStringLiteral("a banda \"%1\" (after/before) não existe").arg(after.isEmpty() ? before : after));
                at = after.isEmpty() ? ref : ref + 1;
            }
            bands.insert(at, b);
        }
        // A name is tried as a band first, then as an object of the remaining bands. Running
        // before "add" means an added object is never the one removed, so a template can swap an
        // object for a new one of the same name.
        for (const QJsonValue& v : root.value(QLatin1String("remove")).toArray()) {
            const QString name = v.toString();
            const int bi = bandIndex(bands, name);
            if (bi >= 0) {
                bands.removeAt(bi);
                continue;
            }
            if (!editObject(bands, name, [](QJsonArray& objects, int i) { objects.removeAt(i); }))
                fail(QStringLiteral("\"remove\": o objeto ou banda \"%1\" não existe").arg(name));
        }
        const QJsonObject add = root.value(QLatin1String("add")).toObject();
        for (auto it = add.begin(); it != add.end(); ++it) {
            const int bi = bandIndex(bands, it.key());
            if (bi < 0)
                fail(QStringLiteral("\"add\": a banda \"%1\" não existe").arg(it.key()));
            // Qt's JSON types are values: b and objects are copies, and the edit is lost unless
            // objects goes back into b and b into bands.
            QJsonObject b = bands[bi].toObject();
            QJsonArray objects = b.value(QLatin1String("objects")).toArray();
            for (const QJsonValue& o : it.value().toArray()) objects.append(o);
            b.insert(QLatin1String("objects"), objects);
            bands[bi] = b;
        }
        // Applied last, so changes also reach bands and objects brought in by "bands", fragments
        // or "add".
        const QJsonObject changes = root.value(QLatin1String("changes")).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QJsonObject props = it.value().toObject();
            // Properties overwrite one by one, but a nested value is replaced whole. Changing
            // "font" to {"bold": true} on a text drops the size it had, and Loader::font() then
            // starts again from the band's default font.
            auto merge = [&](QJsonObject target) {
                for (auto p = props.begin(); p != props.end(); ++p) target.insert(p.key(), p.value());
                return target;
            };
            const int bi = bandIndex(bands, it.key());
            if (bi >= 0) {
                if (props.contains(QLatin1String("objects")))
                    fail(QStringLiteral("\"changes\" de uma banda não troca seus objetos (use \"bands\")"));
                bands[bi] = merge(bands[bi].toObject());
                continue;
            }
            if (!editObject(bands, it.key(), [&](QJsonArray& objects, int i) { objects[i] = merge(objects[i].toObject()); }))
                fail(QStringLiteral("\"changes\": o objeto ou banda \"%1\" não existe").arg(it.key()));
        }
        out.insert(QLatin1String("bands"), bands);
        out.remove(QLatin1String("base"));
        return out;
    }

private:
    // Reports against the file this Composer works on, so a mistake in a base's own composition
    // names the base and not the file being loaded.
    [[noreturn]] void fail(const QString& reason) const { throw TemplateError(file_, reason); }

    static bool hasFragments(const QJsonObject& root)
    {
        for (const QJsonValue& v : root.value(QLatin1String("bands")).toArray())
            if (v.toObject().contains(QLatin1String("fragment"))) return true;
        return false;
    }

    // Case is ignored, as it is in Template's lookups. An empty name matches nothing, so an
    // unnamed band is not mistaken for another and goes on to Loader::band(), which refuses it.
    static int bandIndex(const QJsonArray& bands, const QString& name)
    {
        if (name.isEmpty()) return -1;
        for (int i = 0; i < bands.size(); ++i)
            if (bands[i].toObject().value(QLatin1String("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Finds the first object with the name, in band order, and passes edit its list and position.
    // edit works on a copy, which is then stored back through the band into bands; both the
    // removal and the merge of "changes" rely on that. False means no band has such an object, and
    // nothing was touched.
    template <typename F>
    static bool editObject(QJsonArray& bands, const QString& name, F&& edit)
    {
        for (int bi = 0; bi < bands.size(); ++bi) {
            QJsonObject b = bands[bi].toObject();
            QJsonArray objects = b.value(QLatin1String("objects")).toArray();
            for (int i = 0; i < objects.size(); ++i) {
                if (objects[i].toObject().value(QLatin1String("name")).toString().compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                edit(objects, i);
                b.insert(QLatin1String("objects"), objects);
                bands[bi] = b;
                return true;
            }
        }
        return false;
    }

    // Another template of the same folder, itself composed.
    QJsonObject read(const QJsonValue& nameValue, int depth)
    {
        // Only a bare file name passes: "../a.json" fails on the slash and ".a.json" on the
        // leading dot. The value may be missing or no text at all; toString() then gives an empty
        // name, refused here too.
        const QString name = nameValue.toString();
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            fail(QStringLiteral("\"%1\" não é o nome de um modelo da mesma pasta").arg(name));
        const QString path = (bases_.isEmpty() ? QFileInfo(file_).path() : bases_) + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("o modelo \"%1\" não pode ser lido").arg(name));
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            fail(QStringLiteral("o modelo \"%1\" não é um JSON válido").arg(name));
        // inner gets no folder of bases, so names inside the file just read are looked up in that
        // file's own folder. depth + 1 is what brings a circular reference to the limit in
        // compose().
        Composer inner(path);
        return inner.compose(doc.object(), depth + 1);
    }

    // Copies one band out of another template, which is composed first, so the band may itself
    // come from that file's base. Only the band travels: the other file's root "font" and "units"
    // stay behind, so its numbers are read in the receiving template's units and texts without a
    // font take that template's default.
    QJsonObject fragment(const QJsonObject& ref, int depth)
    {
        for (auto it = ref.begin(); it != ref.end(); ++it)
            if (it.key() != u"fragment" && it.key() != u"band" && it.key() != u"as" && it.key() != u"comment")
                fail(QStringLiteral("propriedade desconhecida \"%1\" numa referência a fragmento").arg(it.key()));
        const QJsonObject other = read(ref.value(QLatin1String("fragment")), depth);
        const QJsonArray bands = other.value(QLatin1String("bands")).toArray();
        const int bi = bandIndex(bands, ref.value(QLatin1String("band")).toString());
        if (bi < 0)
            fail(QStringLiteral("o fragmento \"%1\" não tem a banda \"%2\"")
                     .arg(ref.value(QLatin1String("fragment")).toString(), ref.value(QLatin1String("band")).toString()));
        QJsonObject b = bands[bi].toObject();
        // Renames the band alone. Its named objects keep their names, so copying one such band
        // twice into a template ends in claim() refusing the repeated names.
        if (ref.contains(QLatin1String("as")))
            b.insert(QLatin1String("name"), ref.value(QLatin1String("as")));
        return b;
    }

    QString file_;
    QString bases_;
};

// Turns the composed JSON into a Template, refusing it with a TemplateError at the first mistake.
// The helpers share state that load() fills in order: scale_ and baseDir_ before page and bands
// are read, names_ as bands and objects appear. Nothing resets scale_ or names_, so a Loader
// serves one load() call.
class Loader {
public:
    explicit Loader(const QString& file, const QString& bases = QString()) : file_(file), bases_(bases) {}

    Template load(const QByteArray& json, const QString& baseDir)
    {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
        if (pe.error != QJsonParseError::NoError)
            fail(QStringLiteral("JSON inválido na posição %1: %2").arg(pe.offset).arg(jsonErrorText(pe.error)));
        if (!doc.isObject())
            fail(QStringLiteral("a raiz deve ser um objeto JSON"));
        // Composition comes first, so everything below judges the finished template, whatever file
        // a part came from, and its errors name file_ for parts of a base as well.
        const QJsonObject root = Composer(file_, bases_).compose(doc.object());
        keys(root, {"name", "units", "page", "font", "bands"}, QStringLiteral("raiz"));

        Template t;
        t.file = file_;
        t.baseDir = baseDir;
        baseDir_ = baseDir;
        t.name = str(root, "name", QStringLiteral("raiz"));
        const QString units = root.value(QLatin1String("units")).toString(QStringLiteral("px"));
        // scale_ has to be set before page() and band(), which multiply geometry by it. In "mm" a
        // left of 10 becomes 37.8 report units; in "px" scale_ stays 1. Paper size, margins, font
        // sizes and line widths are not touched by it.
        if (units == u"mm") scale_ = kUnitsPerMm;
        else if (units != u"px") fail(QStringLiteral("unidade desconhecida \"%1\" (use \"px\" ou \"mm\")").arg(units));

        FontInfo rootFont;
        QColor rootColor = Qt::black;
        if (root.contains(QLatin1String("font")))
            font(root.value(QLatin1String("font")), rootFont, rootColor, QStringLiteral("raiz"));
        if (root.contains(QLatin1String("page")))
            page(object(root.value(QLatin1String("page")), QStringLiteral("page")), t.page);

        const QJsonValue bandsValue = root.value(QLatin1String("bands"));
        if (!bandsValue.isArray())
            fail(QStringLiteral("falta a lista \"bands\""));
        for (const QJsonValue& bv : bandsValue.toArray())
            t.bands.push_back(band(object(bv, QStringLiteral("banda")), rootFont, rootColor));
        // Needs the full band list, as headers, footers and aggregates refer to one another across
        // bands.
        structure(t);
        return t;
    }

private:
    // Being [[noreturn]] lets frameSides(), choice() and format() end in fail() without a return
    // value.
    [[noreturn]] void fail(const QString& reason) const { throw TemplateError(file_, reason); }

    // Refuses a key outside allowed, comparing case too, so "Left" fails where "left" is known. A
    // new property therefore needs both an entry in its reader's list and the code that reads it.
    void keys(const QJsonObject& o, std::initializer_list<const char*> allowed, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == u"comment") continue;
            bool ok = false;
            for (const char* a : allowed)
                if (it.key() == QLatin1String(a)) { ok = true; break; }
            if (!ok)
                fail(QStringLiteral("propriedade desconhecida \"%1\" em %2").arg(it.key(), where));
        }
    }

    // Checks the kind only; the overload further down builds a ReportObject from the JSON object
    // this returns.
    QJsonObject object(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject())
            fail(QStringLiteral("%1 deve ser um objeto JSON").arg(where));
        return v.toObject();
    }

    QString str(const QJsonObject& o, const char* key, const QString& where, const QString& def = QString()) const
    {
        // null counts as absent here and in number() and boolean(), so "changes" can put a base's
        // property back to its default with null. Any other wrong kind is an error and is not
        // converted.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) return def;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" deve ser um texto em %2").arg(QLatin1String(key), where));
        return v.toString();
    }

    // With geometry set, the value is converted from the template's units to report units. def is
    // returned as given, so a caller must pass it in report units already, as page() does with the
    // column width.
    double number(const QJsonObject& o, const char* key, const QString& where, double def, bool geometry = false) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) return def;
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" deve ser um número em %2").arg(QLatin1String(key), where));
        const double d = v.toDouble();
        return geometry ? d * scale_ : d;
    }

    // For sizes, which may not be negative; left and top go through number() because an object may
    // start above or left of its band's corner.
    double length(const QJsonObject& o, const char* key, const QString& where, double def = 0) const
    {
        const double d = number(o, key, where, def, true);
        if (d < 0)
            fail(QStringLiteral("\"%1\" negativo em %2").arg(QLatin1String(key), where));
        return d;
    }

    bool boolean(const QJsonObject& o, const char* key, const QString& where, bool def) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) return def;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" deve ser true ou false em %2").arg(QLatin1String(key), where));
        return v.toBool();
    }

    QColor color(const QJsonValue& v, const QString& where) const
    {
        // The Windows system colours the order templates name, as Windows paints them by default.
        static const QHash<QString, QColor> palette{{QStringLiteral("btnface"), QColor(0xF0, 0xF0, 0xF0)},
                                                    {QStringLiteral("inactivecaption"), QColor(0xBF, 0xCD, 0xDB)},
                                                    {QStringLiteral("silver"), QColor(0xC0, 0xC0, 0xC0)},
                                                    {QStringLiteral("maroon"), QColor(0x80, 0x00, 0x00)}};
        // The palette is looked up in lower case, so "btnFace" finds "btnface"; anything else goes
        // to QColor. A colour that is returned is always valid, so the invalid fill that means no
        // background comes only from leaving the key out.
        const auto known = palette.constFind(v.toString().toLower());
        if (known != palette.constEnd())
            return *known;
        const QColor c = QColor::fromString(v.toString());
        if (!v.isString() || !c.isValid())
            fail(QStringLiteral("cor inválida \"%1\" em %2").arg(v.toVariant().toString(), where));
        return c;
    }

    // f and c come in holding the inherited font and colour, and only the keys given overwrite
    // them: {"bold": true} under a band font of Arial 12 gives Arial 12 bold. Callers that inherit
    // pass a copy, so the default itself stays as it was.
    void font(const QJsonValue& v, FontInfo& f, QColor& c, const QString& where) const
    {
        const QJsonObject o = object(v, QStringLiteral("a fonte de %1").arg(where));
        keys(o, {"name", "size", "sizePx", "bold", "italic", "underline", "strikeOut", "color"},
             QStringLiteral("a fonte de %1").arg(where));
        f.family = str(o, "name", where, f.family);
        f.size = number(o, "size", where, f.size);
        // Pixels of 1/96 inch to points: 16 / (96/72) = 12. sizePx wins when "size" is given too,
        // and "mm" units do not affect it.
        if (o.contains(QLatin1String("sizePx")))
            f.size = number(o, "sizePx", where, 0) / kUnitsPerPoint;
        if (f.size <= 0)
            fail(QStringLiteral("tamanho de fonte inválido em %1").arg(where));
        f.bold = boolean(o, "bold", where, f.bold);
        f.italic = boolean(o, "italic", where, f.italic);
        f.underline = boolean(o, "underline", where, f.underline);
        f.strikeOut = boolean(o, "strikeOut", where, f.strikeOut);
        if (o.contains(QLatin1String("color")))
            c = color(o.value(QLatin1String("color")), where);
    }

    // Reads paper, then margins, then columns, an order that matters: the printable area needs the
    // first two, and the default column width needs the printable area.
    void page(const QJsonObject& o, PageSetup& p) const
    {
        const QString where = QStringLiteral("page");
        keys(o, {"paper", "width", "height", "orientation", "margins", "columns"}, where);
        QSizeF size(210, 297);
        if (o.contains(QLatin1String("paper"))) {
            const QString paper = str(o, "paper", where);
            const QHash<QString, QPageSize::PageSizeId> known = {
                {QStringLiteral("a4"), QPageSize::A4}, {QStringLiteral("a5"), QPageSize::A5},
                {QStringLiteral("a3"), QPageSize::A3}, {QStringLiteral("letter"), QPageSize::Letter},
                {QStringLiteral("legal"), QPageSize::Legal}};
            if (!known.contains(paper.toLower()))
                fail(QStringLiteral("papel desconhecido \"%1\"").arg(paper));
            size = QPageSize(known.value(paper.toLower())).size(QPageSize::Millimeter);
        }
        size.setWidth(number(o, "width", where, size.width()));
        size.setHeight(number(o, "height", where, size.height()));
        if (size.width() <= 0 || size.height() <= 0)
            fail(QStringLiteral("tamanho de papel inválido"));
        // Without an orientation the size stands as written.
        const QString orient = str(o, "orientation", where);
        // Turned only when the sides are the wrong way round: A4 as landscape becomes 297 x 210,
        // while 297 x 220 is left alone.
        if (orient == u"landscape") {
            if (size.width() < size.height()) size.transpose();
        } else if (orient == u"portrait") {
            if (size.width() > size.height()) size.transpose();
        } else if (!orient.isEmpty()) {
            fail(QStringLiteral("orientação desconhecida \"%1\"").arg(orient));
        }
        p.paperMm = size;

        // Margins left out keep PageSetup's 10 mm. In the object form a side left out is 0
        // instead.
        const QJsonValue m = o.value(QLatin1String("margins"));
        if (m.isDouble()) {
            const double d = m.toDouble();
            p.marginsMm = QMarginsF(d, d, d, d);
        } else if (m.isArray()) {
            const QJsonArray a = m.toArray();
            if (a.size() != 4)
                fail(QStringLiteral("\"margins\" deve ter quatro números (esquerda, topo, direita, base)"));
            p.marginsMm = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
        } else if (m.isObject()) {
            const QJsonObject mo = m.toObject();
            keys(mo, {"left", "top", "right", "bottom"}, QStringLiteral("margins"));
            p.marginsMm = QMarginsF(number(mo, "left", where, 0), number(mo, "top", where, 0),
                                    number(mo, "right", where, 0), number(mo, "bottom", where, 0));
        } else if (!m.isUndefined()) {
            fail(QStringLiteral("\"margins\" inválido"));
        }
        if (p.printableUnits().width() <= 0 || p.printableUnits().height() <= 0)
            fail(QStringLiteral("as margens não deixam área para imprimir"));

        if (o.contains(QLatin1String("columns"))) {
            const QJsonObject c = object(o.value(QLatin1String("columns")), QStringLiteral("page.columns"));
            keys(c, {"count", "width", "positions"}, QStringLiteral("page.columns"));
            const double count = number(c, "count", where, 1);
            if (!(count >= 1 && count <= kMaxTemplateColumns))   // also NaN and past int
                fail(QStringLiteral("número de colunas da página inválido"));
            p.columns = int(count);
            // The width is in the template's units. Left out, the printable width is shared out:
            // A4 with 10 mm margins and 3 columns gives 718.1 / 3 = 239.4 report units each.
            p.columnWidth = length(c, "width", QStringLiteral("page.columns"), p.printableUnits().width() / p.columns);
            const QJsonArray pos = c.value(QLatin1String("positions")).toArray();
            if (!pos.isEmpty() && pos.size() != p.columns)
                fail(QStringLiteral("\"positions\" deve ter uma posição por coluna"));
            // Without positions the columns stand side by side, at 0, 239.4 and 478.7 units in
            // that A4 example. Given positions are scaled like other geometry, and the count check
            // above keeps pos[i] in range.
            for (int i = 0; i < p.columns; ++i)
                p.columnPositions << (pos.isEmpty() ? i * p.columnWidth : pos[i].toDouble() * scale_);
        }
    }

    // fontDef and colorDef are copies, so a band's own "font" changes the default for its objects
    // and not for the next band. References to other bands ("group", aggregates) are only stored
    // here; structure() checks them once all bands are read.
    Band band(const QJsonObject& o, FontInfo fontDef, QColor colorDef)
    {
        const QString typeName = str(o, "type", QStringLiteral("banda"));
        static const QHash<QString, BandType> types = {
            {QStringLiteral("reportTitle"), BandType::ReportTitle}, {QStringLiteral("pageHeader"), BandType::PageHeader},
            {QStringLiteral("groupHeader"), BandType::GroupHeader}, {QStringLiteral("masterData"), BandType::MasterData},
            {QStringLiteral("groupFooter"), BandType::GroupFooter}, {QStringLiteral("reportSummary"), BandType::ReportSummary},
            {QStringLiteral("pageFooter"), BandType::PageFooter}};
        if (!types.contains(typeName))
            fail(QStringLiteral("tipo de banda desconhecido \"%1\"").arg(typeName));
        const QString name = str(o, "name", QStringLiteral("banda"));
        if (name.isEmpty())
            fail(QStringLiteral("banda \"%1\" sem nome").arg(typeName));
        const QString where = QStringLiteral("banda %1").arg(name);
        keys(o, {"type", "name", "height", "visible", "dataset", "columns", "keepFooter", "condition", "group", "font", "objects"}, where);
        claim(name);

        Band b(types.value(typeName), name);
        b.setHeight(length(o, "height", where));
        b.setVisible(boolean(o, "visible", where, true));
        b.setDataset(str(o, "dataset", where));
        b.setKeepFooter(boolean(o, "keepFooter", where, false));
        if (o.contains(QLatin1String("columns"))) {
            const QJsonObject c = object(o.value(QLatin1String("columns")), where + QStringLiteral(".columns"));
            keys(c, {"count", "width", "gap"}, where + QStringLiteral(".columns"));
            const double count = number(c, "count", where, 1);
            if (!(count >= 1 && count <= kMaxTemplateColumns))
                fail(QStringLiteral("número de colunas inválido em %1").arg(where));
            b.setColumns(int(count), length(c, "width", where), length(c, "gap", where));
        }
        if (o.contains(QLatin1String("condition"))) {
            const QString err = b.setCondition(str(o, "condition", where));
            if (!err.isEmpty())
                fail(QStringLiteral("condição inválida em %1: %2").arg(where, err));
        }
        b.setGroupHeader(str(o, "group", where));
        // Has to come before the object loop, which hands these defaults on.
        if (o.contains(QLatin1String("font")))
            font(o.value(QLatin1String("font")), fontDef, colorDef, where);

        const QJsonValue objs = o.value(QLatin1String("objects"));
        if (!objs.isUndefined() && !objs.isArray())
            fail(QStringLiteral("\"objects\" deve ser uma lista em %1").arg(where));
        // The inner object() checks the JSON kind, the outer one builds the item. b takes
        // ownership, and the list order is kept.
        for (const QJsonValue& ov : objs.toArray())
            b.add(object(object(ov, QStringLiteral("objeto de %1").arg(where)), name, fontDef, colorDef));
        return b;
    }

    // Bands and objects share one set of names, because "changes" and "remove" look for both by
    // name. Case is ignored: "Memo1" and "MEMO1" clash. Objects may be unnamed, any number of
    // them; band() has already refused an unnamed band.
    void claim(const QString& name)
    {
        if (name.isEmpty()) return;
        if (names_.contains(name.toLower()))
            fail(QStringLiteral("nome repetido \"%1\"").arg(name));
        names_.insert(name.toLower());
    }

    // Sets what the object kinds have in common. It would read "frame" and "fill" for lines too,
    // but a line's key list leaves those out, so they are refused before getting here.
    void common(const QJsonObject& o, ReportObject& obj, const QString& where) const
    {
        obj.setGeometry(QRectF(number(o, "left", where, 0, true), number(o, "top", where, 0, true),
                               length(o, "width", where), length(o, "height", where)));
        obj.setVisible(boolean(o, "visible", where, true));
        obj.setStretchToBand(boolean(o, "stretchToBand", where, false));
        obj.setShift(boolean(o, "shift", where, true));
        if (o.contains(QLatin1String("fill")))
            obj.setFill(color(o.value(QLatin1String("fill")), where));
        const QJsonValue fv = o.value(QLatin1String("frame"));
        if (!fv.isUndefined()) {
            Frame f;
            // A bare string or list gives the sides alone, with the 1 pt and black of Frame. An
            // object may leave the sides out, which means all: {"width": 2} is a 2 pt frame all
            // round. The width is points and so not scaled.
            QJsonValue sides = fv;
            if (fv.isObject()) {
                const QJsonObject fo = fv.toObject();
                keys(fo, {"sides", "width", "color"}, QStringLiteral("a moldura de %1").arg(where));
                sides = fo.value(QLatin1String("sides"));
                if (sides.isUndefined()) sides = QStringLiteral("all");
                f.width = number(fo, "width", where, 1);
                if (fo.contains(QLatin1String("color")))
                    f.color = color(fo.value(QLatin1String("color")), where);
            }
            f.sides = frameSides(sides, where);
            obj.setFrame(f);
        }
    }

    // Sides combine as bits: ["left", "top"] is 1 | 2 = 3, and "all" is 15. An empty list gives 0,
    // no frame.
    int frameSides(const QJsonValue& v, const QString& where) const
    {
        auto side = [&](const QString& s) {
            if (s == u"all") return int(Frame::All);
            if (s == u"none") return 0;
            if (s == u"left") return int(Frame::Left);
            if (s == u"top") return int(Frame::Top);
            if (s == u"right") return int(Frame::Right);
            if (s == u"bottom") return int(Frame::Bottom);
            fail(QStringLiteral("lado de moldura desconhecido \"%1\" em %2").arg(s, where));
        };
        if (v.isString()) return side(v.toString());
        if (v.isArray()) {
            int s = 0;
            for (const QJsonValue& x : v.toArray()) s |= side(x.toString());
            return s;
        }
        fail(QStringLiteral("moldura inválida em %1").arg(where));
    }

    // Maps a word to a value of E, which may be an enum or, for the gradient, a bool. Only an
    // absent key gives def; a null or an unknown word fails, the match being exact in case.
    template <typename E>
    E choice(const QJsonObject& o, const char* key, const QString& where, E def,
             std::initializer_list<std::pair<const char*, E>> options) const
    {
        if (!o.contains(QLatin1String(key))) return def;
        const QString v = str(o, key, where);
        for (const auto& [n, e] : options)
            if (v == QLatin1String(n)) return e;
        fail(QStringLiteral("valor \"%1\" inválido para \"%2\" em %3").arg(v, QLatin1String(key), where));
    }

    // Builds one object by its type. Each branch checks its own key list first, so a property of
    // another kind, such as "grow" on a picture, is refused. Then it fills the object and moves it
    // into out; the name is set at the end for all kinds.
    std::unique_ptr<ReportObject> object(const QJsonObject& o, const QString& bandName, const FontInfo& fontDef,
                                         const QColor& colorDef)
    {
        const QString type = str(o, "type", QStringLiteral("objeto da banda %1").arg(bandName));
        const QString name = str(o, "name", QStringLiteral("objeto da banda %1").arg(bandName));
        const QString where = name.isEmpty() ? QStringLiteral("objeto %1 da banda %2").arg(type, bandName)
                                             : QStringLiteral("objeto %1").arg(name);
        claim(name);
        std::unique_ptr<ReportObject> out;
        if (type == u"text") {
            keys(o, {"type", "name", "left", "top", "width", "height", "visible", "frame", "fill", "stretchToBand", "shift",
                     "text", "dataset", "field", "format", "font", "align", "valign", "wordWrap", "grow", "autoWidth",
                     "expressions", "padding"}, where);
            auto t = std::make_unique<TextObject>();
            common(o, *t, where);
            // Must precede templateText(): with expressions off the text is taken literally,
            // whereas parsing it first would refuse a malformed bracket the template means to
            // print.
            t->setExpressionsEnabled(boolean(o, "expressions", where, true));
            templateText(o, where, *t);
            dataField(o, where, *t);
            t->setFormat(format(o.value(QLatin1String("format")), where));
            FontInfo f = fontDef;
            QColor c = colorDef;
            if (o.contains(QLatin1String("font")))
                font(o.value(QLatin1String("font")), f, c, where);
            t->setFont(f);
            t->setFontColor(c);
            t->setHAlign(choice(o, "align", where, HAlign::Left,
                                {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}));
            t->setVAlign(choice(o, "valign", where, VAlign::Top,
                                {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}));
            t->setWordWrap(boolean(o, "wordWrap", where, true));
            t->setGrow(boolean(o, "grow", where, false));
            t->setAutoWidth(boolean(o, "autoWidth", where, false));
            if (o.contains(QLatin1String("padding"))) {
                const QJsonArray p = o.value(QLatin1String("padding")).toArray();
                if (p.size() != 2)
                    fail(QStringLiteral("\"padding\" deve ter dois números em %1").arg(where));
                // Scaled as geometry: [1, 0.5] in "mm" gives 3.8 and 1.9 report units. Left out,
                // TextObject's 2 and 1 stand, in report units whatever the template's.
                t->setPadding(p[0].toDouble() * scale_, p[1].toDouble() * scale_);
            }
            out = std::move(t);
        } else if (type == u"picture") {
            keys(o, {"type", "name", "left", "top", "width", "height", "visible", "frame", "fill", "stretchToBand", "shift",
                     "dataset", "field", "file", "fit", "center"}, where);
            auto p = std::make_unique<PictureObject>();
            common(o, *p, where);
            dataField(o, where, *p);
            const QString file = str(o, "file", where);
            // A picture file that is missing leaves the frame empty; it is no template error.
            if (!file.isEmpty())
                p->loadFile(QFileInfo(file).isRelative() && !baseDir_.isEmpty() ? baseDir_ + u'/' + file : file);
            p->setFit(choice(o, "fit", where, PictureObject::Fit::Contain,
                             {{"contain", PictureObject::Fit::Contain}, {"stretch", PictureObject::Fit::Stretch},
                              {"none", PictureObject::Fit::None}}));
            p->setCentered(boolean(o, "center", where, true));
            out = std::move(p);
        } else if (type == u"line") {
            keys(o, {"type", "name", "left", "top", "width", "height", "visible", "stretchToBand", "shift", "lineWidth", "color"}, where);
            auto l = std::make_unique<LineObject>();
            common(o, *l, where);
            l->setLineWidth(number(o, "lineWidth", where, 1));
            if (o.contains(QLatin1String("color")))
                l->setColor(color(o.value(QLatin1String("color")), where));
            out = std::move(l);
        } else if (type == u"shape") {
            keys(o, {"type", "name", "left", "top", "width", "height", "visible", "frame", "fill", "stretchToBand", "shift",
                     "shape", "gradientEnd", "gradient"}, where);
            auto s = std::make_unique<ShapeObject>();
            common(o, *s, where);
            s->setShape(choice(o, "shape", where, ShapeObject::Shape::Rectangle,
                               {{"rectangle", ShapeObject::Shape::Rectangle}, {"roundRect", ShapeObject::Shape::RoundRect},
                                {"ellipse", ShapeObject::Shape::Ellipse}}));
            if (o.contains(QLatin1String("gradientEnd")))
                s->setGradientEnd(color(o.value(QLatin1String("gradientEnd")), where));
            s->setGradientVertical(choice(o, "gradient", where, true, {{"vertical", true}, {"horizontal", false}}));
            out = std::move(s);
        } else if (type == u"barcode") {
            keys(o, {"type", "name", "left", "top", "width", "height", "visible", "frame", "fill", "stretchToBand", "shift",
                     "symbology", "text", "dataset", "field", "gs1", "showText", "color", "font"}, where);
            auto bc = std::make_unique<BarcodeObject>();
            common(o, *bc, where);
            const QString sym = str(o, "symbology", where, QStringLiteral("code128b"));
            if (sym != u"code128b")
                fail(QStringLiteral("código de barras \"%1\" não suportado em %2").arg(sym, where));
            templateText(o, where, *bc);
            dataField(o, where, *bc);
            bc->setGs1(boolean(o, "gs1", where, false));
            bc->setShowText(boolean(o, "showText", where, false));
            if (o.contains(QLatin1String("color")))
                bc->setColor(color(o.value(QLatin1String("color")), where));
            FontInfo f = fontDef;
            QColor c = colorDef;
            if (o.contains(QLatin1String("font")))
                font(o.value(QLatin1String("font")), f, c, where);
            bc->setFont(f);
            out = std::move(bc);
        } else {
            fail(QStringLiteral("tipo de objeto desconhecido \"%1\" na banda %2").arg(type, bandName));
        }
        out->setName(name);
        return out;
    }

    void dataField(const QJsonObject& o, const QString& where, DataBinding& obj) const
    {
        const QString ds = str(o, "dataset", where), f = str(o, "field", where);
        // Both or neither: DataBinding counts as bound only with both names, so a lone one would
        // leave the object unbound without a word.
        if (ds.isEmpty() != f.isEmpty())
            fail(QStringLiteral("\"dataset\" e \"field\" vêm juntos em %1").arg(where));
        if (!ds.isEmpty())
            obj.setDataField(ds, f);
    }

    void templateText(const QJsonObject& o, const QString& where, ExpressionText& obj) const
    {
        const QString err = obj.setTemplateText(str(o, "text", where));
        if (!err.isEmpty())
            fail(QStringLiteral("%1 em %2").arg(err, where));
    }

    // A plain string is a number pattern, the same as {"number": ..}; a date needs the object
    // form. With both keys "number" wins, and an empty object falls through to the error.
    DisplayFormat format(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined() || v.isNull()) return {};
        if (v.isString()) return DisplayFormat::number(v.toString());
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            keys(o, {"number", "date"}, QStringLiteral("o formato de %1").arg(where));
            if (o.contains(QLatin1String("number"))) return DisplayFormat::number(str(o, "number", where));
            if (o.contains(QLatin1String("date"))) return DisplayFormat::date(str(o, "date", where));
        }
        fail(QStringLiteral("formato inválido em %1").arg(where));
    }

    // Band order: group headers come before the data band they group, footers after it, and
    // every aggregate names a data band.
    void structure(const Template& t) const
    {
        // The first pass tracks the band order. Headers wait in pendingHeaders until a data band
        // takes them over as openHeaders; footers may then close only those. So Header1, Data1,
        // Footer1 is fine, but with Data2 between Data1 and Footer1 the open list is replaced by
        // Data2's own headers, here none, and Footer1 is refused. Title, summary and page bands do
        // not affect this state.
        QSet<BandType> single;
        QStringList pendingHeaders;
        QStringList openHeaders;
        QSet<QString> masters;
        QString firstMaster;
        for (const Band& b : t.bands) {
            switch (b.type()) {
            case BandType::ReportTitle: case BandType::PageHeader: case BandType::PageFooter: case BandType::ReportSummary:
                if (single.contains(b.type()))
                    fail(QStringLiteral("a banda %1 repete um tipo que só pode aparecer uma vez").arg(b.name()));
                single.insert(b.type());
                break;
            case BandType::GroupHeader:
                if (b.conditionExpression().isNull())
                    fail(QStringLiteral("o cabeçalho de grupo %1 não tem \"condition\"").arg(b.name()));
                pendingHeaders << b.name().toLower();
                break;
            case BandType::MasterData:
                if (b.dataset().isEmpty())
                    fail(QStringLiteral("a banda de dados %1 não tem \"dataset\"").arg(b.name()));
                openHeaders = pendingHeaders;
                pendingHeaders.clear();
                masters.insert(b.name().toLower());
                if (firstMaster.isEmpty()) firstMaster = b.name();
                break;
            case BandType::GroupFooter:
                // A footer without "group" gives an empty name, which no header has, and is
                // refused as well.
                if (!openHeaders.contains(b.groupHeader().toLower()))
                    fail(QStringLiteral("o rodapé de grupo %1 não fecha um cabeçalho de grupo da banda de dados anterior (\"group\": \"%2\")")
                             .arg(b.name(), b.groupHeader()));
                break;
            }
        }
        if (!pendingHeaders.isEmpty())
            fail(QStringLiteral("o cabeçalho de grupo %1 não tem banda de dados depois dele").arg(pendingHeaders.first()));
        // A second pass, because a title or header may total a data band that comes later in the
        // list.
        for (const Band& b : t.bands) {
            for (const auto& obj : b.objects()) {
                const ParsedText* pt = nullptr;
                if (obj->kind() == ReportObject::Kind::Text)
                    pt = &static_cast<const TextObject&>(*obj).parsedText();
                else if (obj->kind() == ReportObject::Kind::Barcode)
                    pt = &static_cast<const BarcodeObject&>(*obj).parsedText();
                if (!pt) continue;
                for (const auto& part : pt->parts()) {
                    if (!part.expr) continue;
                    for (const expr::Node* n : part.expr->aggregates()) {
                        // An aggregate that names no band needs at least one data band in the
                        // template; one that names a band must hit a data band, ignoring case. The
                        // name of a header or footer is refused.
                        if (n->band.isEmpty() ? firstMaster.isEmpty() : !masters.contains(n->band.toLower()))
                            fail(QStringLiteral("%1 em %2 não nomeia uma banda de dados").arg(n->source, obj->name()));
                    }
                }
            }
        }
    }

    QString file_;
    QString bases_;
    QString baseDir_;
    double scale_ = 1;
    QSet<QString> names_;
};

} // namespace

// fileName is more than a label: when the template has a "base" or fragments, they are looked up
// in its folder. baseDir serves picture files only. Nothing is cached.
Template parseTemplate(const QByteArray& json, const QString& fileName, const QString& baseDir)
{
    Loader l(fileName);
    return l.load(json, baseDir);
}

Template loadTemplate(const QString& path)
{
    return loadTemplate(path, QString());
}

Template loadTemplate(const QString& path, const QString& bases)
{
    // The program's own templates are resources, the same for the whole run: each is read and
    // composed once (every print of an order opened one and its base), later loads copy it.
    const bool resource = path.startsWith(u':') && (bases.isEmpty() || bases.startsWith(u':'));
    static QMutex lock;
    static QHash<QString, Template> loaded;
    // bases is part of the key, since the same file composed over another folder's base is a
    // different template.
    const QString key = path + u'\n' + bases;
    if (resource) {
        // Held for the lookup and the copy only, never while a file is parsed. Two threads may
        // both miss and parse the same resource; the second insert then replaces an equal entry.
        const QMutexLocker guard(&lock);
        const auto it = loaded.constFind(key);
        if (it != loaded.constEnd())
            return *it;
    }
    QFile f(path);
    if (!f.exists())
        throw TemplateError(path, QStringLiteral("o arquivo não existe"));
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(path, QStringLiteral("o arquivo não pode ser lido"));
    Loader l(path, bases);
    // A mistake throws out of here before the insert, so a refused template is not remembered and
    // is read again next time.
    Template t = l.load(f.readAll(), QFileInfo(path).absolutePath());
    if (resource) {
        const QMutexLocker guard(&lock);
        // Stores a copy; t itself goes to the caller, who may alter its objects without touching
        // the cached ones.
        loaded.insert(key, t);
    }
    return t;
}

} // namespace report
