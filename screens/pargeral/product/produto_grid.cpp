/*
 * Sets up and drives the product grid over cdsPRODUTO. Columns come from a fixed table, key
 * presses become stored codes, leaving a code column checks it against the server, and a button
 * picks a fiscal rule. The constructor routes the grid's key presses, column exits and lookup
 * clicks to the public methods. Every check fails through Impl::refuse, which focuses the column
 * and never returns, so a failure inside checkCodes also stops the post that called it.
 * cdsRegraFisPdv is shared by the column check and the button's pick dialog.
 */
#include "screens/pargeral/product/produto_grid.h"

#include <QKeyEvent>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/data_source.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/record_set_model.h"
#include "framework/controls/record_set_row.h"
#include "framework/core/consiste_text.h"
#include "framework/core/host_wait_indicator.h"
#include "framework/core/search_lists.h"
#include "gateway/remote_record_set.h"
#include "screens/pargeral/product/produto_display.h"

namespace vnd::screens {
namespace {

// Columns whose letters S and N store S and N.
constexpr const char* kFlagColumns[] = {"IDPESAPROD", "IDSOLLOCIMP", "IDCOBTXSERV",
                                        "IDCONTROLAREFIL", "IDIMPQRCODECAT"};
// Columns chosen from their pick list only.
constexpr const char* kPickOnlyColumns[] = {"IDUNPORCAOVND", "IDPADEMEDCASVND", "IDTIPOMEDCASVND",
                                            "SGUNIDADE", "IDTPPRODDEBCONS"};

// The auto parameter makes this an abbreviated template, so one body serves both name arrays.
bool listed(const QString& field, const auto& names) {
    for (const char* name : names) {
        if (field == QLatin1String(name)) return true;
    }
    return false;
}

// A readOnly column gets no pick list. A column with digits set gets a digits-only key filter.
struct Column {
    const char* field;
    const char* title;
    bool readOnly = false;
    bool digits = false;
};

// Grid columns in the order of the product's data.
constexpr Column kColumns[] = {
    {"IDPRODATIV", "Ativo na Filial", true},
    {"IDPRODATIVPR", "Ativo", true},
    {"CDREGRAFISPDV", "Regra Fiscal"},
    {"CDARVPROD", "Código", true},
    {"NMPRODUTO", "Nome", true},
    {"SGUNIDADE", "UN", true},
    {"IDPESAPROD", "Pesa"},
    {"QTTARAPROD", "Tara"},
    {"CDBARPRODUTO", "Código de Barras"},
    {"IDREFQRCODECAT", "ID Refeição (QR-Code Catraca)"},
    {"NMPRODIMPFIS", "Nome Abreviado"},
    {"IDCOBTXSERV", "Cobra Tx.Serviço"},
    {"IDTIPOPROD", "Grupo Prod.Combinado", false, true},
    {"IDCONTROLAREFIL", "Controla Refil"},
    {"IDTPPRODDEBCONS", "Tipo Prod. Déb. Cons."},
    {"VRMINCONSUMODEB", "Vr. Mín. Consumo Déb. Cons."},
    {"CDPROTECLADO", "Código (Teclado)", false, true},
    {"IDIMPPRODUTO", "Imprime"},
    {"IDIMPRODUVEZ", "Imp. Produção"},
    {"IDSOLLOCIMP", "Solicita Local de Impressão"},
    {"DSDADOSFORNVND", "Dados do Fornecedor"},
    {"QTDIAVALPRODVND", "Dias Validade", false, true},
    {"DSINFADIPRODVND", "Informações Adicionais"},
    {"QTPORCAOVND", "Qtde. Porção", false, true},
    {"IDUNPORCAOVND", "Unidade de Porção"},
    {"QTMEDCASVND", "Parte Inteira da Medida", false, true},
    {"IDPADEMEDCASVND", "Parte Decimal da Medida"},
    {"IDTIPOMEDCASVND", "Medida Caseira"},
    {"IDORIGPRODPR", "Tipo Produção"},
    {"IDIMPQRCODECAT", "Imp. QrCode Catraca"},
    {"IDIMPDTEMBALAGEM", "Data de embalagem"},
    {"QTMAXOBSERV", "Qt. Obs. Pedido"},
};

// The pick list of IDTIPOPROD: the ten texts "0" to "9".
QStringList digitTexts() {
    QStringList digits;
    for (char d = '0'; d <= '9'; ++d) digits << QString(QLatin1Char(d));
    return digits;
}

}  // namespace

struct ProdutoGrid::Impl {
    Impl(fw::TfrmPadraoGrid& screen, fw::DataGrid* grid, RecordSet& cdsPRODUTO,
         const fw::TMessages& messages, ConnectionSource net)
        : screen(screen),
          grid(grid),
          cdsPRODUTO(cdsPRODUTO),
          messages(messages),
          net(std::move(net)),
          wait(&screen) {}

    fw::TfrmPadraoGrid& screen;
    fw::DataGrid* grid;
    RecordSet& cdsPRODUTO;
    const fw::TMessages& messages;
    ConnectionSource net;
    // Wait indicator on the screen, passed to every loadRecordSet call.
    fw::HostWaitIndicator wait;
    RecordSet cdsRegraFisPdv{"cdsRegraFisPdv"};
    RecordSet cdsCodigos{"cdsCodigosProduto"};  // other products that use a code
    fw::DataSource rulesSource;
    // rulesList reads cdsRegraFisPdv through rulesSource, which the constructor binds. Pesquisar
    // shows rulesList when the fiscal-rule button is clicked.
    fw::RecordSetModel rulesList{&rulesSource};

    bool editing() const { return isEditing(cdsPRODUTO.state()); }
    QString text(const char* field) const { return fw::fieldText(cdsPRODUTO, field); }
    void set(const char* field, const char* value) { cdsPRODUTO.field(field).setString(value); }
    // The column is focused first so the refusal leaves the cursor on it. refuseAt does not return
    // here.
    [[noreturn]] void refuse(const char* field, const char* key) {
        grid->focusField(QString::fromLatin1(field));
        fw::refuseAt(grid, grid, messages.Msg(QString::fromLatin1(key)));
    }
    // Fails with `key` when another product uses the code of `field`.
    void checkUnique(const char* field, const char* method, const char* key) {
        // A row that is not being edited is not checked, and neither is an empty code.
        if (!isEditing(cdsPRODUTO.state())) return;
        const QString code = text(field);
        if (code.trimmed().isEmpty()) return;
        // The server gets the code and this product's CDPRODUTO, and returns the other products
        // using that code. cdsCodigos is closed before refusing, so each check starts with it
        // closed.
        loadRecordSet(net(), method, {code.toStdString(), text("CDPRODUTO").toStdString()},
                      cdsCodigos, wait);
        const bool used = cdsCodigos.rowCount() > 0;
        cdsCodigos.close();
        if (used) refuse(field, key);
    }
};

ProdutoGrid::ProdutoGrid(fw::TfrmPadraoGrid& screen, fw::DataGrid* grid, RecordSet& cdsPRODUTO,
                         const fw::TMessages& messages, ConnectionSource netParGeral)
    : impl_(std::make_unique<Impl>(screen, grid, cdsPRODUTO, messages, std::move(netParGeral))) {
    impl_->rulesSource.setRecordSet(&impl_->cdsRegraFisPdv);
    grid->setKeyPressHandler([this](const QString& field, QKeyEvent& key) {
        const QString typed = key.text();
        // A key with no text, or with a control character, counts as no character, and the handler
        // then gets the Qt key code. For example, Backspace types "\b", which is below 0x20, so
        // Qt::Key_Backspace is passed on.
        const bool character = !typed.isEmpty() && typed.front().unicode() >= 0x20;
        return dbgProdutoKeyPress(field, character ? int(typed.front().unicode()) : key.key());
    });
    grid->setColumnExitHandler([this](const QString& field) { dbgProdutoColExit(field); });
    // Only CDREGRAFISPDV has a lookup button, so only its clicks open the rule search.
    QObject::connect(grid, &fw::DataGrid::lookupClicked, grid, [this](const QString& field) {
        if (field == QLatin1String("CDREGRAFISPDV")) btnRegraFisPdvClick();
    });
}

ProdutoGrid::~ProdutoGrid() = default;

void ProdutoGrid::installColumns() {
    QList<fw::GridColumn> columns;
    for (const Column& c : kColumns) {
        fw::GridColumn column{.field = QString::fromLatin1(c.field),
                              .title = QString::fromUtf8(c.title),
                              .readOnly = c.readOnly};
        // An editable column with a translation offers its shown texts; any other editable column
        // gets an empty list.
        if (!c.readOnly) column.pickList = produtoShownTexts(column.field, impl_->messages);
        // IDTIPOPROD has no translation, so its digit list is set separately here.
        if (column.field == QLatin1String("IDTIPOPROD")) column.pickList = digitTexts();
        if (c.digits) column.keyFilter = fw::digitsOnly();
        if (column.field == QLatin1String("CDBARPRODUTO")) column.keyFilter = fw::rejecting(" ");
        // The only column with a button, which matches the lookupClicked filter in the
        // constructor.
        column.lookupButton = column.field == QLatin1String("CDREGRAFISPDV");
        columns << column;
    }
    impl_->grid->setColumns(columns);
}

// `key` is the character typed, or the Qt key code of a key that types none. True swallows the
// key.
bool ProdutoGrid::dbgProdutoKeyPress(const QString& field, int key) {
    RecordSet& set = impl_->cdsPRODUTO;
    // Codes below 0x20 are control characters, and codes from 0x01000000 up are Qt's codes for
    // keys that type nothing. What lies between is a typed character.
    const bool printable = key >= 0x20 && key < 0x01000000;
    const bool erasing = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    // Pick-only columns swallow every character and erasing key, so their values come only from
    // the pick list. Arrows and other keys still reach the grid.
    if (listed(field, kPickOnlyColumns)) return printable || erasing;
    const bool flag = listed(field, kFlagColumns);
    const bool lettered =
        flag || field == QLatin1String("IDIMPPRODUTO") || field == QLatin1String("IDIMPRODUVEZ") ||
        field == QLatin1String("IDIMPDTEMBALAGEM") || field == QLatin1String("IDORIGPRODPR");
    // Columns that are not lettered let every key through. Lettered columns swallow Backspace and
    // Delete and pass other non-printable keys. With no current row, a printable key is passed to
    // the grid.
    if (!lettered || !printable || set.currentRow() < 0) return lettered && erasing;
    // A browsed row is put into edit so that the stored code is posted later.
    if (!isEditing(set.state())) set.edit();
    // Upper-cased, so typing s acts like S.
    const QChar letter = QChar(char32_t(key)).toUpper();
    const std::string name = field.toStdString();
    auto store = [&](const char* value) { impl_->set(name.c_str(), value); };
    if (field == QLatin1String("IDIMPPRODUTO")) {
        if (letter == u'S') store("1");
        // N stores "2" and also forces IDIMPRODUVEZ to N, even though that column was not typed
        // in.
        if (letter == u'N') {
            store("2");
            impl_->set("IDIMPRODUVEZ", "N");
        }
    } else if (field == QLatin1String("IDIMPRODUVEZ")) {
        // While IDIMPPRODUTO is not "1", every printable key is swallowed and the value stays as
        // it is.
        if (impl_->text("IDIMPPRODUTO") != QLatin1String("1")) return true;
        if (letter == u'S') store("S");
        if (letter == u'N') store("N");
    } else if (field == QLatin1String("IDIMPDTEMBALAGEM")) {
        if (letter == u'S') store("1");
        if (letter == u'N') store("0");
    } else if (field == QLatin1String("IDORIGPRODPR")) {
        if (letter == u'T') store("T");
        if (letter == u'P') store("P");
    } else {
        if (letter == u'S') store("S");
        if (letter == u'N') store("N");
    }
    // Any other letter is swallowed as well and leaves the value unchanged. For example, typing X
    // on Pesa changes nothing.
    return true;
}

void ProdutoGrid::dbgProdutoColExit(const QString& field) {
    if (field == QLatin1String("CDPROTECLADO")) Vd_Teclado();
    if (field == QLatin1String("CDBARPRODUTO")) Vd_CodBarra();
    if (field == QLatin1String("CDREGRAFISPDV")) Vd_RegraFisPdv();
}

void ProdutoGrid::Vd_Teclado() {
    impl_->checkUnique("CDPROTECLADO", "getCDPROTECLADO", "CDTECLADOJCAD");
}

void ProdutoGrid::Vd_CodBarra() {
    impl_->checkUnique("CDBARPRODUTO", "getCDBARPRODUTO", "CDBARRAJCAD");
}

void ProdutoGrid::Vd_RegraFisPdv() {
    Impl& d = *impl_;
    // Runs only in Edit state exactly, whereas the code checks test isEditing.
    if (d.cdsPRODUTO.state() != RecordSetState::Edit) return;
    const QString typed = d.text("CDREGRAFISPDV");
    if (typed.trimmed().isEmpty()) return;
    // The padded code is written into the row before the lookup. The row therefore keeps the
    // padded form even when the lookup then refuses it.
    const QString code = fw::Ajusta(typed, 10);
    fw::storeFieldText(d.cdsPRODUTO, "CDREGRAFISPDV", code);
    // An empty second argument looks up only this code. The button passes an empty code with "T"
    // to list every rule.
    loadRecordSet(d.net(), "GetRegraFisPdv", {code.toStdString(), std::string()}, d.cdsRegraFisPdv,
                  d.wait);
    // cdsRegraFisPdv stays loaded with the result, so the button reloads it before showing the
    // list.
    const bool found = d.cdsRegraFisPdv.rowCount() > 0;
    if (!found) d.refuse("CDREGRAFISPDV", "CDREGRA_NCAD");
}

void ProdutoGrid::btnRegraFisPdvClick() {
    Impl& d = *impl_;
    loadRecordSet(d.net(), "GetRegraFisPdv", {std::string(), std::string("T")}, d.cdsRegraFisPdv,
                  d.wait);
    const QString title = d.messages.Msg(QStringLiteral("REGRAFISPDV"));
    const std::optional<int> row =
        fw::Pesquisar(d.rulesList, title + QStringLiteral("|Nenhuma regra fiscal cadastrada."));
    // Cancelling the search leaves the row untouched.
    if (!row) return;
    // Moves to the chosen row so that fieldText below reads that rule's code.
    d.cdsRegraFisPdv.moveTo(*row);
    // A browsed row is put into edit before the code is stored.
    if (!d.editing()) d.cdsPRODUTO.edit();
    // The code is written without Vd_RegraFisPdv, since it comes from the server's own list.
    fw::storeFieldText(d.cdsPRODUTO, "CDREGRAFISPDV",
                       fw::fieldText(d.cdsRegraFisPdv, "CDREGRAFISPDV"));
}

// The order matters: the first check that fails refuses and never returns, so the later checks do
// not run.
void ProdutoGrid::checkCodes() {
    Vd_RegraFisPdv();
    Vd_Teclado();
    Vd_CodBarra();
}

}  // namespace vnd::screens
