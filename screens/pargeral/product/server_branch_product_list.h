#pragma once
// A per-branch product list's rules' view of the stored lists, on the screen: whether the branch
// lists a product already (the list's getVal method, by the product's tree code, under the wait
// animation) and whether a product is of the tree's last level (a lookup query).

#include <QWidget>
#include <string>

#include "framework/core/host_wait_indicator.h"
#include "framework/core/lookup_query.h"
#include "gateway/record_set.h"
#include "rules/product/branch_product_list.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class ServerBranchProductList : public rules::BranchProductList {
public:
    // `listedMethod` (getValPERCACRPROD, getValPRODEXTERNO) takes a branch and a tree code.
    ServerBranchProductList(ConnectionSource connection, std::string listedMethod,
                            QWidget* mainWindow);

    bool holds(const std::string& branch, const std::string& product) override;
    bool lastLevel(const std::string& product) override;

private:
    // Moves the query to the product; false when no product has that key.
    bool find(const std::string& product);

    ConnectionSource connection_;
    std::string listedMethod_;
    fw::TADOIBQuery product_;
    RecordSet listed_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
