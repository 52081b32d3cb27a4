// The main screen as the module opens it: connected to the server, on "Gerais" / "Geral (1)"
// with the general parameters loaded and bound to the toolbar.

#include <gtest/gtest.h>

#include "par_geral_fixture_support.h"

namespace vnd::testing {
namespace {

class FrameOpening : public ParGeralFixture {};

TEST_F(FrameOpening, OpensOnTheGeneralParametersLoaded) {
    openScreen();
    EXPECT_EQ(screen->pgcPadrao->currentWidget(), screen->tshParGeral);
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &record("cdsPARAMGERAL"));
    ScreenDriver::expectState(record("cdsPARAMGERAL"), RecordSetState::Browse);
    EXPECT_TRUE(screen->sbtAlterar->isEnabled());
    EXPECT_FALSE(screen->sbtConfirmar->isEnabled());
}

}  // namespace
}  // namespace vnd::testing
