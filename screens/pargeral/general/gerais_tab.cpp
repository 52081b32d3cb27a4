/*
 * Builds the "Gerais" tab over three record sets registered in the screen's data. The constructor
 * wires their record events, edit exits and buttons, then installs key filters, field
 * translations, the seller lookup and the rule runners. Changing sub-tab rebinds the screen's
 * dtsPadrao to that sub-tab's record set and loads it when inactive, and then locks the other
 * sub-tabs while it edits. Before-post handlers run the rules, and the after-edit and after-cancel
 * handlers keep the password snapshot and the unbound tax box in step with the row.
 */
#include "screens/pargeral/general/gerais_tab.h"

#include <QComboBox>

#include "framework/controls/control_page.h"
#include "framework/controls/data_source.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/read_only_input.h"
#include "framework/controls/record_set_row.h"
#include "framework/core/cipher.h"
#include "framework/core/consiste_error.h"
#include "framework/core/dialogs.h"
#include "framework/lookup/query_lookup_list.h"
#include "rules/directory_text.h"
#include "rules/general/param_geral_rules.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/general/general_messages.h"
#include "ui_gerais_tab.h"

namespace vnd::screens {
namespace {

// Cipher mode of the site-sale password CDSENHAUTVND.
constexpr int kSiteSalePasswordMode = 1;

// Characters that a directory (or a user name, a password, an address typed like one) cannot
// hold; the Jenkins server address takes slashes but no backslash.
const QString kDirectoryRefused = QStringLiteral("\"*/<>|");
const QString kServerAddressRefused = QStringLiteral("\"*<>\\|");

// With TCDVENDEDOR set to 'T' the code test is bypassed and every seller is listed; otherwise only
// the row of the given code is returned.
const QString kSellerSql = QStringLiteral(
    "SELECT CDVENDEDOR, NMRAZSOCVEN FROM VENDEDOR WHERE ((CDVENDEDOR = :CDVENDEDOR) OR "
    "(:TCDVENDEDOR = 'T')) ORDER BY CDVENDEDOR");

// Reads a value as text: a value holding a string gives that string, and null or any other kind
// gives an empty string.
std::string stored(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

}  // namespace

// The record sets are added to the screen's data before any member that uses them, following the
// order in which the members are declared.
GeraisTab::GeraisTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral)
    : cdsPARAMGERAL(screen.data().addRecordSet(QStringLiteral("cdsPARAMGERAL"))),
      cdsPARAMFISCAL(screen.data().addRecordSet(QStringLiteral("cdsPARAMFISCAL"))),
      cdsGERPARAMGERAL(screen.data().addRecordSet(QStringLiteral("cdsGERPARAMGERAL"))),
      screen_(screen),
      ui_(std::make_unique<Ui::GeraisTab>()),
      messages_(generalMessages()),
      paramGeral_(cdsPARAMGERAL, netParGeral, {"getPARAMGERAL", "setPARAMGERAL"}, &screen),
      paramFiscal_(cdsPARAMFISCAL, netParGeral, {"getPARAMFISCAL", "setPARAMFISCAL"}, &screen),
      gerParamGeral_(cdsGERPARAMGERAL, netParGeral, {"getGERPARAMGERAL", "setGERPARAMGERAL"},
                     &screen),
      qryVENDEDOR_(kSellerSql) {
    // Must come first, because every later step reaches widgets through ui_.
    ui_->setupUi(page);
    // cdsGERPARAMGERAL uses the same key field name as cdsPARAMGERAL.
    cdsPARAMGERAL.setKeyFields({"CDPARGERAL"});
    cdsPARAMFISCAL.setKeyFields({"CDPARFISCAL"});
    cdsGERPARAMGERAL.setKeyFields({"CDPARGERAL"});

    RecordSetEvents& geral = cdsPARAMGERAL.events();
    geral.beforePost = [this](RecordSet&) { cdsPARAMGERALBeforePost(); };
    geral.afterScroll = [this](RecordSet&) { cdsPARAMGERALAfterScroll(); };
    geral.afterEdit = [this](RecordSet&) { cdsPARAMGERALAfterEdit(); };
    geral.afterCancel = [this](RecordSet&) { cdsPARAMGERALAfterCancel(); };
    cdsPARAMFISCAL.events().beforePost = [this](RecordSet&) { cdsPARAMFISCALBeforePost(); };
    cdsPARAMFISCAL.events().onNewRecord = [this](RecordSet&) { cdsPARAMFISCALNewRecord(); };

    fw::DataSource* geralSource = screen.data().dataSourceOf(QStringLiteral("cdsPARAMGERAL"));
    // The tax box is not bound: it follows the row through the handlers above, and the user
    // changes it only while the record is edited.
    fw::setInputReadOnly(ui_->grbProdSemImp, true);
    // The box becomes writable only while cdsPARAMGERAL is in an editing state, and is read-only
    // again once the record is posted or cancelled.
    connect(geralSource, &fw::DataSource::stateChanged, this,
            [this] { fw::setInputReadOnly(ui_->grbProdSemImp, !editingParamGeral()); });
    // Built over the data source of cdsPARAMGERAL, so its enabling rules follow that record's
    // changes.
    rotinas_ = std::make_unique<RotinasAutomaticas>(*ui_, *geralSource);

    connect(ui_->pgcParGeral, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParGeralChange(); }));
    connect(ui_->btnDirArqMagnetico, &QToolButton::clicked, this,
            fw::guarded([this] { btnDirArqMagneticoClick(); }));
    // This handler checks the record state itself; the two below check it here, so leaving those
    // edits while browsing runs no rule.
    fw::onExit(ui_->dbeHRENVCUPOMEMAIL, [this] { dbeHRENVCUPOMEMAILExit(); });
    fw::onExit(ui_->dbeDirTC, [this] {
        if (editingParamGeral()) VdDirTc();
    });
    fw::onExit(ui_->dbeDSDIRARQXMLNFCE, [this] {
        if (editingParamGeral()) Vd_DirNFCe();
    });
    installKeyFilters();
    installTranslations();
    installSellerLookup();

    // Created after the controls are set up, because the rules are given the page that holds the
    // bound controls.
    geralRules_ = std::make_unique<fw::ScreenRules>(
        cdsPARAMGERAL, QStringLiteral("cdsPARAMGERAL"), page, page, rules::paramGeralRules(),
        rules::generalRuleMessages());
    fiscalRules_ = std::make_unique<fw::ScreenRules>(
        cdsPARAMFISCAL, QStringLiteral("cdsPARAMFISCAL"), page, page, rules::paramFiscalRules(),
        rules::generalRuleMessages());
    // Must follow the creation of geralRules_, since the steps are added to it.
    addScreenSteps();
}

GeraisTab::~GeraisTab() = default;

void GeraisTab::installKeyFilters() {
    for (QWidget* edit :
         {ui_->dbeDSDIRARQXMLNFCE, ui_->dbeDirArqPhp, ui_->dbeDirInstalPhp, ui_->dbeUserNameJenkins,
          ui_->dbeApiTokenJenkins, ui_->dbeDSSMTPSERVER, ui_->dbeDSSMTPLOGIN, ui_->dbeDSSMTPPASS,
          ui_->dbeNRSMTPPORT, ui_->dbeDSEMAILFROM, ui_->dbeDSDIRPRJENVCUP, ui_->dbeDirCat52,
          ui_->dbeDirTC}) {
        // Each of these edits refuses the characters in kDirectoryRefused as they are typed.
        fw::installKeyFilter(edit, fw::rejecting(kDirectoryRefused));
    }
    fw::installKeyFilter(ui_->dbeEndSrvJenkis, fw::rejecting(kServerAddressRefused));
    // The minimum-sale field accepts digits only.
    fw::installKeyFilter(ui_->dbeNRMINVENDALOEXP, fw::digitsOnly());
}

void GeraisTab::installTranslations() {
    const QString none = messages_.Msg(QStringLiteral("SEMCRIPT"));
    const QString ssl = messages_.Msg(QStringLiteral("SSL"));
    const QString tls = messages_.Msg(QStringLiteral("TLS"));
    // The items are added in the order none, SSL, TLS; the translations below map between these
    // texts and the stored codes.
    ui_->dbcDSSMTPCRIPT->addItems({none, ssl, tls});
    FieldProperties& cript = cdsPARAMGERAL.fieldProperties("DSSMTPCRIPT");
    // The stored code "SSL" shows the SSL text and "TLS" shows the TLS text; null, an empty value
    // or any other code shows the "no encryption" text.
    cript.displayTranslation = [none, ssl, tls](const Value& value) {
        const std::string code = stored(value);
        const QString& shown = code == "SSL" ? ssl : code == "TLS" ? tls : none;
        return shown.toStdString();
    };
    // Choosing the "no encryption" text, or any unknown text, stores null rather than a code.
    cript.inputTranslation = [ssl, tls](std::string_view typed) -> Value {
        const QString text = QString::fromUtf8(typed.data(), qsizetype(typed.size()));
        if (text == ssl) return std::string("SSL");
        if (text == tls) return std::string("TLS");
        return Value{};
    };

    // The site-sale password is stored enciphered with mode 1 and shown deciphered in its edit.
    FieldProperties& password = cdsPARAMGERAL.fieldProperties("CDSENHAUTVND");
    password.displayTranslation = [](const Value& value) {
        try {
            return fw::Uncripto(QString::fromStdString(stored(value)), kSiteSalePasswordMode)
                .toStdString();
        } catch (const fw::CipherError&) {
            return std::string();  // a damaged text shows nothing rather than ciphertext
        }
    };
    password.inputTranslation = [](std::string_view typed) -> Value {
        // An empty entry stores null, so clearing the edit clears the field instead of storing the
        // cipher of an empty text.
        if (typed.empty()) return Value{};
        return fw::Cripto(QString::fromUtf8(typed.data(), qsizetype(typed.size())),
                          kSiteSalePasswordMode)
            .toStdString();
    };
}

void GeraisTab::installSellerLookup() {
    fw::LookupField::Settings seller;
    seller.codeEdit = ui_->dbeCdVendedor;
    seller.nameEdit = ui_->dbeNmVendedor;
    seller.searchButton = ui_->btnVendedorDlv;
    // The lookup list fills CDVENDEDOR from the typed code and sets TCDVENDEDOR to list all
    // sellers.
    seller.list = std::make_unique<fw::QueryLookupList>(qryVENDEDOR_, QStringLiteral("CDVENDEDOR"),
                                                        QStringLiteral("TCDVENDEDOR"));
    seller.listCodeField = QStringLiteral("CDVENDEDOR");
    seller.listNameField = QStringLiteral("NMRAZSOCVEN");
    seller.width = 4;
    seller.messages = &messages_;
    seller.notFoundKey = QStringLiteral("VEND_N_CAD");
    sellerLookup_ = new fw::LookupField(std::move(seller));
}

// The "Geral (3)" sub-tab binds cdsGERPARAMGERAL and "Fiscal" binds cdsPARAMFISCAL. Any other
// sub-tab, for example "Rotinas Automáticas", binds cdsPARAMGERAL and runs tshGeral1Enter.
void GeraisTab::pgcParGeralChange() {
    QWidget* current = ui_->pgcParGeral->currentWidget();
    screen_.setNameField(QString());
    if (current == ui_->tshGeral3) {
        screen_.dtsPadrao.setRecordSet(&cdsGERPARAMGERAL);
        tshGeral3Enter();
    } else if (current == ui_->tshFiscal) {
        screen_.dtsPadrao.setRecordSet(&cdsPARAMFISCAL);
        tshFiscalEnter();
    } else {
        screen_.dtsPadrao.setRecordSet(&cdsPARAMGERAL);
        tshGeral1Enter();
    }
    // Runs after the rebinding, so the lock reflects the editing state of the newly bound record
    // set.
    lock(screen_.dtsPadrao.editing());
}

void GeraisTab::lock(bool editingHere) { lockSiblingPages(ui_->pgcParGeral, editingHere); }

void GeraisTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsPARAMGERAL, {.toolbar = kSingleRow, .history = "PARAMGERAL"});
    declarations.recordSet(cdsGERPARAMGERAL, {.toolbar = kSingleRow, .history = "GERPARAMGERAL"});
    declarations.recordSet(cdsPARAMFISCAL, {.toolbar = kSingleRow, .history = "PARAMFISCAL"});
    // These five sub-tabs share cdsPARAMGERAL, so reloading from any of them fetches the same
    // record again.
    for (QWidget* page : {ui_->tshGeral1, ui_->tshGeral2, ui_->tshIntegracaoSite,
                          ui_->tshRotinasAutomaticas, ui_->tshEnvioCupomEmail}) {
        declarations.page(page, &cdsPARAMGERAL, [this] { paramGeral_.reload(); });
    }
    declarations.page(ui_->tshGeral3, &cdsGERPARAMGERAL, [this] { gerParamGeral_.reload(); });
    declarations.page(ui_->tshFiscal, &cdsPARAMFISCAL, [this] { paramFiscal_.reload(); });
}

// Each of these loads its record set only when it is not yet active, so returning to a sub-tab
// keeps pending edits.
void GeraisTab::tshGeral1Enter() { paramGeral_.loadIfInactive(); }
void GeraisTab::tshGeral3Enter() { gerParamGeral_.loadIfInactive(); }
void GeraisTab::tshFiscalEnter() { paramFiscal_.loadIfInactive(); }

void GeraisTab::cdsPARAMGERALAfterScroll() {
    // The box is checked only for "S"; "N", null or any other value leaves it unchecked. The post
    // stores it back as S or N.
    ui_->grbProdSemImp->setChecked(text("IDBLOQSEMIMP") == QLatin1String("S"));
}

void GeraisTab::cdsPARAMGERALAfterEdit() {
    // Keeps the password as stored when editing starts; before post, a password still equal to
    // this snapshot is not enciphered again.
    passwordAtEdit_ = cdsPARAMGERAL.field("DSSMTPPASS").asString();
}

void GeraisTab::cdsPARAMGERALAfterCancel() {
    // Dropping the snapshot means the next edit takes a fresh one; the box is then reset from the
    // restored row.
    passwordAtEdit_.reset();
    cdsPARAMGERALAfterScroll();
}

void GeraisTab::cdsPARAMFISCALBeforePost() { fiscalRules_->run(); }

// The single fiscal row is always created with the key "1".
void GeraisTab::cdsPARAMFISCALNewRecord() { cdsPARAMFISCAL.field("CDPARFISCAL").setString("1"); }

void GeraisTab::btnDirArqMagneticoClick() {
    // The record is put in edit before the dialog opens, so it stays in edit even when the dialog
    // is cancelled.
    if (!isEditing(cdsPARAMFISCAL.state())) cdsPARAMFISCAL.edit();
    const RecordField directory = cdsPARAMFISCAL.field("DSDIRARQMAG");
    const std::optional<QString> chosen = fw::dialogs().chooseDirectory(
        messages_.Msg(QStringLiteral("DIRARQMAG")), QString::fromStdString(directory.asString()));
    // A cancelled dialog (no value) or an empty choice leaves the field as it was.
    if (chosen && !chosen->isEmpty()) {
        directory.setString(rules::withTrailingSeparator(chosen->toStdString()));
    }
}

// Both helpers act only on cdsPARAMGERAL, addressing a field by its name.
QString GeraisTab::text(const char* field) const { return fw::fieldText(cdsPARAMGERAL, field); }

void GeraisTab::store(const char* field, const QString& value) {
    fw::storeFieldText(cdsPARAMGERAL, field, value);
}

bool GeraisTab::editingParamGeral() const { return isEditing(cdsPARAMGERAL.state()); }

void GeraisTab::failAt(QWidget* control, const QString& key) {
    // The refusal is raised against the parent of the sub-tab control, which lets it reach a
    // control on a locked sub-tab.
    fw::refuseAt(control, ui_->pgcParGeral->parentWidget(), messages_.Msg(key));
}

}  // namespace vnd::screens
