#pragma once
#include <QString>

class TDMTab;
struct Session;

// The positions of the parameter string `Par` that some window sets or reads. Counted from 1.
enum class ParPos : int {
    Verificar = 5,   // "Não verificar a existência do produto" (entry windows)
    GarantiaSemImpostos = 11, // written by the warranty entry with its tax boxes; read by none
    Limpar = 14,     // "Desejo Limpar  a ref. do produto"
    IncItens = 15,   // "não incida sobre os itens (des.mult/tot)"
    PreAnt = 19,     // "Não quero verificar preço anterior"
    CalDes = 30,     // "Desejo que o sistema calcule o desconto "
    SB = 34,         // "sem sub.tributária"
    SI = 35,         // "sem ipi"
    Preposto = 38,   // seller's copy
    Cnpj = 39,       // "Gravar clientes sómente com cnpj válido"
    Enviar = 40,     // quote entry: mail the quote
    CpfCnpjFormat = 41, // a digit: "1" CPF, "2" CNPJ, "3" free
    AviPed = 42,     // the main timer watches for waiting orders
    Aviso = 43,      // inverted: "S" or "0" offers the backup at exit, "N" does not
    FecPed = 44,
    St = 45,         // "Desejo que a última st lançada permaneça"
    OrcPorPro = 50,
    Ani = 52,        // birthdays panel at start
    VenCli = 57,     // "Sómente vend. associado ao cliente"
    LanQtd = 63,     // order package windows: anything but "S" = touch keyboard layout
    EnvPed = 65,     // send orders whatever their programmed date
    MosTotPed = 66,  // recalculate the order after each item
    DebCre = 67,     // "Débito e credito incide nos impostos"
    AprPed = 80,     // anything but "N": preview after calculating
    CopAut = 81,     // anything but "N": PDF copy after calculating
    CpoBai = 82,     // invoice posting: all fields
    NaoCopCli = 83,  // "Não enviar cópia para os clientes"
};

// A parameter string: one character per position, "S" on, "N" off, "0" never set. Positions
// past the end of the text read "0"; setting one pads the text with "0".
class ParString {
public:
    static constexpr int kLength = 100;    // a new row, and the length a loaded text is padded to
    static constexpr int kMaxLength = 120; // the column's width

    ParString() : text_(kLength, u'0') {}
    explicit ParString(const QString& text);

    QChar at(int position) const;
    QChar at(ParPos p) const { return at(int(p)); }
    bool isOn(ParPos p) const { return at(p) == u'S'; }     // tested against "S"
    bool notOff(ParPos p) const { return at(p) != u'N'; }   // tested against "N"
    // The backup reminder: "S" or "0" offers it.
    bool offersBackupAtExit() const { return at(ParPos::Aviso) == u'S' || at(ParPos::Aviso) == u'0'; }

    // Sets one position; positions outside 1..kMaxLength are refused (std::out_of_range).
    void set(int position, QChar c);
    void set(ParPos p, QChar c) { set(int(p), c); }
    void setSwitch(ParPos p, bool on, QChar off = u'N') { set(p, on ? QChar(u'S') : off); }

    const QString& text() const { return text_; }

private:
    QString text_;
};

// The `Parrametro` row of one agency record (local database), read and written back to the
// same row. A window that changes positions rereads the row just before (update()), so that
// positions set meanwhile by other windows survive.
class ParameterRow {
public:
    // Reads the row `codigo`; a missing row reads as 100 "0" (exists() false). Throws DbError.
    static ParameterRow read(TDMTab& dm, int codigo);

    int codigo() const { return codigo_; }
    bool exists() const { return exists_; }
    ParString& par() { return par_; }
    const ParString& par() const { return par_; }

    // Writes the string to the row it was read from (inserting it when it did not exist).
    void write(TDMTab& dm);

    // Rereads the row, applies `change`, writes it back and returns the string as stored.
    template <class F>
    static ParString update(TDMTab& dm, int codigo, F&& change)
    {
        ParameterRow row = read(dm, codigo);
        change(row.par());
        row.write(dm);
        return row.par();
    }

private:
    int codigo_ = 0;
    bool exists_ = false;
    ParString par_;
};

// The session's copy: `Par` of the current agency record.
namespace Parameters {
// The session's `Par` as a typed string.
ParString current();
ParString current(const Session& s);
// Loads `Par` of `CodUS` into the session (padded to 100 positions); returns whether the row
// existed. SouPreposto becomes 1 when position 38 is "S" (never set back here).
bool loadIntoSession(TDMTab& dm, Session& s);
}
