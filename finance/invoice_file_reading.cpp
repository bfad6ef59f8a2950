/*
 * Turns an NF-e file into the values an invoice posting proposes and finds the company and
 * customer it belongs to. Reading runs in stages that the outcome's status records: the file's own
 * content is judged first, then the issuer's and addressee's documents, then their rows in the
 * transfer and main databases. The values are handed out once the content has passed, so a caller
 * has them even when a later stage stops. Moving the file away is a separate step that needs no
 * database.
 */
#include "finance/invoice_file_reading.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "platform/core/app_paths.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kNotSelected = QStringLiteral("NOTA NÃO SELECIONADA");

QString digitsOf(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

QString InvoiceFileReading::cnpjPattern(const QString& d)
{
    // The length is not checked: mid() past the end gives an empty piece, so a short string keeps
    // the separators with gaps between them. "12345678901234" becomes "12.345.678/9012-34".
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString InvoiceFileReading::cpfPattern(const QString& d)
{
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString InvoiceFileReading::checkedDocument(const QString& digits)
{
    // The length picks the check, so a CNPJ that lost a leading zero has 13 digits and comes back
    // empty.
    if (digits.size() == 14 && IsValidCnpj(digits))
        return cnpjPattern(digits);
    if (digits.size() == 11 && IsValidCpf(digits))
        return cpfPattern(digits);
    return {};
}

InvoiceFileReading::Outcome InvoiceFileReading::read(const QString& path)
{
    Outcome out;
    // every refusal says why under the message
    const auto notSelected = [&out](const QString& why) {
        // The status is left at its default NotSelected and `values` stays null, so nothing half
        // read reaches the caller.
        out.message = kNotSelected + u'\n' + why;
        return out;
    };
    auto v = std::make_shared<InvoiceFileValues>();
    try {
        v->invoice = nfe::readFile(path);
    } catch (const nfe::NfeRefused& e) {
        return notSelected(e.message());
    }
    const nfe::Invoice& inv = v->invoice;
    if (!inv.isNfeDocument())
        return notSelected(QStringLiteral("O arquivo não é uma NF-e (elemento raiz ou namespace diferente)"));
    v->path = path;
    v->numNota = inv.nNF;
    v->emission = inv.emissionDate();
    if (v->numNota.isEmpty())
        return notSelected(QStringLiteral("A NF-e não tem número (nNF)"));
    if (!v->emission.isValid())
        return notSelected(QStringLiteral("A NF-e não tem data de emissão válida (dhEmi ou dEmi)"));
    v->datEmi = v->emission.toString(QStringLiteral("dd/MM/yyyy"));
    v->hasBilling = inv.hasBilling;
    // vLiq is parsed only when the file has billing data; without it valFat stays at zero and the
    // file is still accepted.
    if (inv.hasBilling && !nfe::parseDecimal(inv.vLiq, &v->valFat))
        return notSelected(QStringLiteral("Valor líquido da fatura inválido (vLiq): \"%1\"").arg(inv.vLiq.left(40)));
    v->valFatText = PostingNumbers::plain(v->valFat);
    const nfe::Carrier& c = inv.carrier;
    v->hasCarrier = c.present;
    if (c.present) {
        const QString cnpj = digitsOf(c.cnpj);
        // The CPF is used only when the CNPJ holds no digit. Only the pattern is applied here: a
        // carrier's document is not put through the check digits as the issuer's is.
        v->cnpjTra = cnpj.isEmpty() && !c.cpf.isEmpty() ? cpfPattern(digitsOf(c.cpf)) : cnpjPattern(cnpj);
        // cut to the carrier registry's widths
        v->nomTra = c.xNome.left(60);
        v->endTra = c.xEnder.left(80);
        v->cidTra = c.xMun.left(60);
        v->ieTra = c.ie.left(18);
        // Tested after the cut, so a character beyond the stored width does not refuse the file.
        for (const QString& t : {v->nomTra, v->endTra, v->cidTra, v->ieTra})
            if (!cp1252::representable(t))
                return notSelected(QStringLiteral("A transportadora tem caracteres que não podem ser gravados: ") + t);
    }
    for (const nfe::Line& l : inv.lines)
        v->qtdFat += l.qCom;
    // The pointer is shared, so cnpjEmi and cnpjCli filled in below still reach the caller. The
    // returns between here and the change to Read all report Stopped.
    out.values = v;
    out.status = Status::Stopped;

    v->cnpjEmi = checkedDocument(digitsOf(inv.emitCnpj.isEmpty() ? inv.emitCpf : inv.emitCnpj));
    if (v->cnpjEmi.isEmpty()) {
        out.message = QStringLiteral("CNPJ/CPF DO EMISSOR INVÁLIDO");
        return out;
    }
    v->cnpjCli = checkedDocument(digitsOf(inv.destCnpj.isEmpty() ? inv.destCpf : inv.destCnpj));
    if (v->cnpjCli.isEmpty()) {
        out.message = QStringLiteral("CNPJ/CPF DO CLIENTE INVÁLIDO");
        return out;
    }
    // When several companies share the CNPJ, the one with the lowest CODIGO is taken; the customer
    // is chosen the same way.
    QSqlQuery rep = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO from REPRES where CNPJ = :Cnpj order by CODIGO"),
                              {{QStringLiteral(":Cnpj"), v->cnpjEmi}});
    if (!rep.next()) {
        out.message = QStringLiteral("REPRESENTADA NÃO ENCONTRADA PELO CNPJ ");
        return out;
    }
    out.codRep = rep.value(0).toInt();
    QSqlQuery cli = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CODIGO from CLIENTE where CGC = :Cgc order by CODIGO"),
                              {{QStringLiteral(":Cgc"), v->cnpjCli}});
    if (!cli.next()) {
        out.message = QStringLiteral("CliRESENTADA NÃO ENCONTRADA PELO CNPJ ");
        return out;
    }
    out.codCli = cli.value(0).toInt();
    out.status = Status::Read;
    out.message.clear();
    return out;
}

bool InvoiceFileReading::moveToDoneFolder(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    const QString folder = AppPaths::findIgnoringCase(file.absolutePath() + QStringLiteral("/FATUFEITO"));
    if (!AppPaths::ensureDir(folder))
        return false;
    const QString target = AppPaths::safeChild(folder, file.fileName());
    if (QFileInfo::exists(AppPaths::findIgnoringCase(target)))
        return false;
    if (QFile::rename(path, target))
        return true;
    // another file system: copy, then remove once the copy is there
    if (!QFile::copy(path, target))
        return false;
    // False here means that both files exist: the copy is in the folder and the original could not
    // be removed.
    return QFile::remove(path);
}
