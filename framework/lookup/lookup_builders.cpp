/*
 * Builds the settings of a code lookup field for a page made from a form. lookupControls fills the
 * three controls by name and the message table. listOnQuery or listOnRemote then adds the list and
 * the names of its code and name fields to the same settings. codeAndAllFlag and codeOrAll are two
 * ready ways to turn a code and an all flag into the text arguments of a remote method.
 */
#include "framework/lookup/lookup_builders.h"

#include <QLineEdit>
#include <memory>

#include "framework/controls/required_control.h"

namespace vnd::fw {

LookupField::Settings lookupControls(const QWidget* root, const char* codeEdit,
                                     const char* nameEdit, const char* searchButton,
                                     const TMessages* messages) {
    LookupField::Settings settings;
    settings.codeEdit = requiredControl<QLineEdit>(root, codeEdit);
    settings.nameEdit = requiredControl<QLineEdit>(root, nameEdit);
    settings.searchButton = requiredControl<TBtnPesquisa>(root, searchButton);
    settings.messages = messages;
    return settings;
}

void listOnQuery(LookupField::Settings& settings, TADOIBQuery& query, const QString& listCode,
                 const QString& listName, QueryLookupList::ParentKeys parents) {
    // The all-flag parameter is named by putting "T" before the code parameter, so a list code
    // CDCAIXA gives the parameters CDCAIXA and TCDCAIXA. The code parameter also serves as the
    // list's code field.
    settings.list = std::make_unique<QueryLookupList>(
        query, listCode, QStringLiteral("T") + listCode, std::move(parents));
    settings.listCodeField = listCode;
    settings.listNameField = listName;
}

void listOnRemote(LookupField::Settings& settings, DataRegistry& registry,
                  RemoteLookupList::ConnectionSource connection, std::string method,
                  RemoteLookupList::Arguments arguments, const QString& auxiliary,
                  const QString& listCode, const QString& listName, int waitKind) {
    // The record set is registered before dataSourceOf is asked for it, and the result of that
    // call is dereferenced here.
    registry.addRecordSet(auxiliary);
    settings.list = std::make_unique<RemoteLookupList>(std::move(connection), std::move(method),
                                                       std::move(arguments),
                                                       *registry.dataSourceOf(auxiliary), waitKind);
    settings.listCodeField = listCode;
    settings.listNameField = listName;
}

std::vector<std::string> codeAndAllFlag(const QString& code, const QString& allFlag) {
    return {code.toStdString(), allFlag.toStdString()};
}

std::vector<std::string> codeOrAll(const QString& code, const QString& allFlag) {
    // For code "12": the flag "T" gives {"T"}, and an empty flag gives {"12"}.
    return {allFlag == QLatin1String("T") ? allFlag.toStdString() : code.toStdString()};
}

}  // namespace vnd::fw
