#include "server/openscorestore.h"

#include <gtest/gtest.h>

#include "server/storeerror.h"
#include "testserver.h"

TEST(openScoreStore, DefaultIsSqliteInANewDataFolderAndUnknownKindsAreRefused)
{
    TempFolder folder;
    const auto data = folder.path() / "new" / "data";
    auto store = openScoreStore("", data, 1);
    store->add({"Ann", "3/7/26", 1});
    EXPECT_TRUE(std::filesystem::exists(data / kSqliteFileName));
    EXPECT_NO_THROW((void)openScoreStore("sqlite:" + (folder.path() / "other.db").string(), data, 1));
    EXPECT_THROW((void)openScoreStore("mysql://u@h/db", data, 1), StoreError);
}

TEST(describeDatabase, NeverShowsThePassword)
{
    EXPECT_EQ(describeDatabase("postgresql://user:secret@db.example:5433/scores", "."),
              "PostgreSQL postgresql://user@db.example:5433/scores");
    EXPECT_EQ(describeDatabase("postgres://user@db/scores", "."), "PostgreSQL postgres://user@db/scores");
    EXPECT_EQ(describeDatabase("", "/srv/p"), "SQLite /srv/p/pelbixsolo-scores.sqlite3");
}
