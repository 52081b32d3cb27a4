/*
 * Defines the general parameter tables and the bank's site-sale fields from the column builders,
 * and general() returns the four together. The list after each table's columns names its key, and
 * every name in it must be a column of that table. Three parameter tables hold a single row that
 * the migration history inserts with a fixed key: "0001" for both general tables and "1" for the
 * fiscal one.
 */
#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

// The key need not come first: the two memo columns precede CDPARGERAL, and stored columns appear
// in CREATE TABLE in this order. DSSMTPCRIPT is the one column here wrapped in notSecret, with its
// reason given as text.
TableDef paramGeral() {
    return {"PARAMGERAL",
            {
                memo("TXHELPNFPSITE", 4000),
                memo("TXHELPREFEXSITE", 4000),
                key(text("CDPARGERAL", 4)),
                flag("IDCADPRODCMP"),
                text("DSEMAISACVND", 50),
                text("DSEMAILAUVND", 50),
                secret(text("CDSENHAUTVND", 250)),
                text("DSSMTPAUTVND", 40),
                text("DSPREVCONSPDV", 250),
                text("DSDIRSALVCAT", 100),
                flag("IDUTTABPRECLVDC"),
                text("NRPORTAAUTVND", 5),
                text("DSDIRDESTARQTC", 250),
                flag("IDBLOQSEMIMP"),
                references(text("CDVENDEDORDLV", 4), "VENDEDOR", "CDVENDEDOR",
                           "Vendedor não cadastrado."),
                display(text("NMRAZSOCVEN", 50)),
                flag("IDEXCONSATGER"),
                option("IDVALIDAATEN", 1, "B"),
                text("CDLOJAESITEF", 15),
                text("DSDIRARQXMLNFCE", 100),
                flag("IDINFPRODPRODUZ"),
                flag("IDATUPRODATIVFI"),
                text("DSDIRINSTALPHP", 200),
                text("DSDIRARQRECPHP", 200),
                flag("IDUTILTRANSAUTO"),
                option("IDHRTRANSAUTO", 1, "H"),
                text("HRTRANSAUTO", 4),
                text("DSDIRARQPHPTRANS", 250),
                option("IDPERFILJENKINS", 1, "A"),
                integer("NRMINVENDALOEXT"),
                text("DSENDSRVJENKINS", 250),
                text("DSDIRARQAJUPHP", 255),
                flag("IDBLOQCDIDCONS"),
                text("DSDIRARQZERASALD", 255),
                text("DSUSERNAMEJENKINS", 50),
                secret(text("DSAPITOKENJENKINS", 255)),
                text("HRFISCOAUTO", 4),
                text("DSDIRARQPHPFISCO", 250),
                flag("IDUTILTRANSFISCO"),
                flag("IDATUPRODADIC"),
                text("DSSMTPSERVER", 100),
                integer("NRSMTPPORT"),
                text("DSSMTPLOGIN", 100),
                secret(text("DSSMTPPASS", 250)),
                text("DSEMAILFROM", 100),
                text("DSMSGCUPOMEMAIL", 250),
                notSecret(text("DSSMTPCRIPT", 3),
                          "the kind of encryption of the mail connection (SSL, TLS), not a key"),
                text("DSDIRPROJENVCUP", 255),
                text("HRENVCUPOMEMAIL", 4),
            },
            {"CDPARGERAL"}};
}

// Uses the same key name and width as PARAMGERAL; its single row is inserted by the migration with
// key "0001".
TableDef gerParamGeral() {
    return {"GERPARAMGERAL",
            {
                key(text("CDPARGERAL", 4)),
                text("CDURLFIDONLINE", 250),
                flag("IDSOLICTELGER"),
            },
            {"CDPARGERAL"}};
}

// The key is one character wide, which fits the "1" that the migration step creating this table
// inserts.
TableDef paramFiscal() {
    return {"PARAMFISCAL",
            {
                key(text("CDPARFISCAL", 1)),
                text("DSDIRARQMAG", 100),
                flag("IDREPPARAMVENDALO"),
            },
            {"CDPARFISCAL"}};
}

// Its key is the three-character CDBANCO. DSKEYCRIPVND is wrapped in secret and takes up to 500
// characters.
TableDef banco() {
    // The bank's code and name belong to the bank register; here only the site-sale fields
    // change.
    return {"BANCO",
            {
                key(text("CDBANCO", 3)),
                readOnly(text("NMBANCO", 30)),
                text("DSINSCEMPVND", 50),
                secret(text("DSKEYCRIPVND", 500)),
                text("DSURLRETVND", 100),
            },
            {"CDBANCO"}};
}

}  // namespace

// Each call builds new TableDef values, in the order PARAMGERAL, GERPARAMGERAL, PARAMFISCAL,
// BANCO.
std::vector<TableDef> general() { return {paramGeral(), gerParamGeral(), paramFiscal(), banco()}; }

}  // namespace vnd::server::tables
