/*
 * Checks that CodePicture derives its level count and running code lengths from a mask, and that
 * setHostValues makes the host's values visible through the module's accessors. The first test
 * loops over mask cases. The second fills a HostValues, installs it, reads each value back, then
 * installs an empty one.
 */
#include <gtest/gtest.h>

#include "framework/core/host_values.h"

using namespace vnd::fw;

TEST(CoreHostValues, CodePictureReadsLevelsFromTheMask) {
    struct Case {
        QString mask;
        int levels;
        std::vector<int> lengths;  // TamAcNivel of levels 1..n
    };
    // Each expected length is a running sum of group widths. For example, 99.99.999 gives 2, then
    // 2+2=4, then 4+3=7. Separators and the text after the first ';' add nothing, and neither do
    // the leading !> of the third mask.
    for (const Case& c :
         {Case{"99.99.999;0; ", 3, {2, 4, 7}}, Case{"9.99.999.9999;0;_", 4, {1, 3, 6, 10}},
          Case{"!>AA-000;1;_", 2, {2, 5}}, Case{"9999", 1, {4}}, Case{"", 0, {}}}) {
        CodePicture picture(c.mask);
        EXPECT_EQ(picture.GetTtNiveis(), c.levels) << c.mask.toStdString();
        for (int level = 1; level <= c.levels; ++level) {
            EXPECT_EQ(picture.TamAcNivel(level), c.lengths[std::size_t(level - 1)])
                << c.mask.toStdString() << " level " << level;
        }
        // Level 0 gives 0, and any level past the last gives the full code length. An empty mask
        // has no levels, so both give 0.
        EXPECT_EQ(picture.TamAcNivel(0), 0);
        EXPECT_EQ(picture.TamAcNivel(c.levels + 1), c.levels ? c.lengths.back() : 0);
    }
}

TEST(CoreHostValues, TheHostFillsTheValuesTheModuleReads) {
    QStringList refreshed;
    HostValues values;
    values.operatorCode = "000000000001";
    values.branchCode = "0001";
    values.branchLocked = true;
    values.serverHost = "127.0.0.1";
    values.serverPort = 8211;
    values.codePictures[0] = "99.99.999;0; ";
    values.refreshLocalCache = [&](const QStringList& tables) { refreshed << tables; };
    setHostValues(values);

    EXPECT_EQ(Operador(), "000000000001");
    EXPECT_EQ(FiliProc(), "0001");
    EXPECT_TRUE(ModuFili());
    EXPECT_EQ(WebURL(), "127.0.0.1");
    EXPECT_EQ(WebPort(), 8211);
    EXPECT_EQ(DBPict(0), "99.99.999;0; ");
    // An index that was given no picture reads back as an empty string.
    EXPECT_EQ(DBPict(5), "");
    EXPECT_EQ(DBPictObj(0).TamAcNivel(DBPictObj(0).GetTtNiveis()), 7);
    AtualizaLocalCache({"LOJA"});
    EXPECT_EQ(refreshed, QStringList({"LOJA"}));

    // Installing default values drops the refresh callback. AtualizaLocalCache must then do
    // nothing rather than throw, so the list from the first refresh stays at one entry.
    setHostValues({});
    EXPECT_NO_THROW(AtualizaLocalCache({"LOJA"}));
    EXPECT_EQ(refreshed.size(), 1);
}
