// The access token: made once, private to its owner, the same on every later start, and
// compared exactly.

#include "server/http/access_token.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "server_test_support.h"

namespace vnd::server {
namespace {

TEST(AccessTokenTest, FirstStartMakesAPrivateTokenThatLaterStartsReuse) {
    testing::TempDir dir;
    // The data subdirectory does not exist yet; the stat below shows that loadOrCreateToken
    // creates it.
    const auto dataDir = dir.path() / "data";
    const std::string token = loadOrCreateToken(dataDir);
    EXPECT_EQ(token.size(), 64u);
    struct stat status {};
    ASSERT_EQ(::stat((dataDir / "server.token").c_str(), &status), 0);
    // Only the owner's read and write bits may be set.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(loadOrCreateToken(dataDir), token);

    testing::TempDir other;
    // A fresh directory yields a different token, so the token is not a fixed value.
    EXPECT_NE(loadOrCreateToken(other.path()), token);
}

TEST(AccessTokenTest, TokenFileReadableByOthersIsRefused) {
    testing::TempDir dir;
    loadOrCreateToken(dir.path());
    // Adding read permission for others alone is enough to make the next load throw.
    std::filesystem::permissions(dir.path() / "server.token", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    EXPECT_THROW(loadOrCreateToken(dir.path()), std::runtime_error);
}

TEST(AccessTokenTest, AuthorizationMustBeTheBearerTokenExactly) {
    const std::string token(64, 'a');
    struct Case {
        std::string header;
        bool accepted;
    };
    // The scheme word matches in any case, but the token must match exactly. A token one character
    // short, one character long or with one character changed is refused, and so is the token with
    // no scheme.
    const Case cases[] = {
        {"Bearer " + token, true},
        {"", false},
        {token, false},
        {"bearer " + token, true},
        {"Basic " + token, false},
        {"Bearer " + token.substr(1), false},
        {"Bearer " + token + "a", false},
        {"Bearer " + std::string(63, 'a') + "b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(authorizationMatches(c.header, token), c.accepted) << c.header;
    // An empty expected token accepts nothing.
    EXPECT_FALSE(authorizationMatches("Bearer ", ""));
}

}  // namespace
}  // namespace vnd::server
