#pragma once
// The usual ways to fill the settings of a code lookup field from a page built from a .ui file:
// its three controls found by name, and its list on a lookup query or on a remote method.

#include <QString>
#include <string>
#include <vector>

#include "framework/controls/data_registry.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/query_lookup_list.h"
#include "framework/lookup/remote_lookup_list.h"

namespace vnd::fw {

// Settings with the code edit, the name edit and the search button found by object name under
// `root` (std::logic_error naming a missing one) and the message table of the lookup.
LookupField::Settings lookupControls(const QWidget* root, const char* codeEdit,
                                     const char* nameEdit, const char* searchButton,
                                     const TMessages* messages);

// The list is a lookup query in the shape "((CODE = :CODE) OR (:TCODE = 'T'))", its code
// parameter and list field `listCode`, its name field `listName`. The query must outlive the
// lookup.
void listOnQuery(LookupField::Settings& settings, TADOIBQuery& query, const QString& listCode,
                 const QString& listName, QueryLookupList::ParentKeys parents = {});

// The list is the answer of a remote method, loaded into the auxiliary record set `auxiliary`
// that is registered here in the screen's registry (cdsTipoReti, cdsSetor, ...).
void listOnRemote(LookupField::Settings& settings, DataRegistry& registry,
                  RemoteLookupList::ConnectionSource connection, std::string method,
                  RemoteLookupList::Arguments arguments, const QString& auxiliary,
                  const QString& listCode, const QString& listName, int waitKind);

// Remote arguments: the code and the all flag as two texts (getTipoReti, GetSetor).
std::vector<std::string> codeAndAllFlag(const QString& code, const QString& allFlag);
// Remote arguments: one text, the code, or "T" for every row (getVerbaConsumo,
// getLocalConsumo).
std::vector<std::string> codeOrAll(const QString& code, const QString& allFlag);

}  // namespace vnd::fw
